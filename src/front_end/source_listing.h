// Source reading, the listing, the source line marks of prr and error marks.
#pragma once

#include <cstdint>
#include <string_view>

#include "front_end/compiler.h"

namespace w3pc {

void read_source_char_at_boundary(compiler& c, bool* continue_skipping);

// Makes the next source character current, echoing it and keeping column.
// At the end of the input it clears *continue_skipping (when given). Inline
// for the ordinary character in the middle of a line; the rest (line ends,
// the end of the input) is read_source_char_at_boundary.
inline void read_source_char(compiler& c, bool* continue_skipping = nullptr) {
  char ch;
  if (!c.at_line_end && c.source.next_ordinary(ch)) {
    c.current_char = ch;
    if (c.option_listing) c.out.character(ch);
    ++c.column;
    return;
  }
  read_source_char_at_boundary(c, continue_skipping);
}

// Reads at once the run of characters after the current one that a series
// of read_source_char calls would make current one by one while accept
// holds (at most max of them, and none past the line), making the last of
// them current; gives the run, which may be empty. accept must reject the
// line-end bytes.
template <class Accept>
inline std::string_view read_source_run(compiler& c, Accept accept, std::size_t max) {
  if (c.at_line_end) return {};
  std::string_view run = c.source.ordinary_run(accept, max);
  if (run.empty()) return run;
  c.source.skip(run.size());
  if (c.option_listing) c.out.text(run);
  c.column += static_cast<std::int32_t>(run.size());
  c.current_char = run.back();
  return run;
}

// Line-end processing: the mark line of the line just finished, then the
// next line's number, listing prefix and source line mark.
void finish_source_line(compiler& c);

}  // namespace w3pc
