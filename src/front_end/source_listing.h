// Source reading, the listing, the source line marks of prr and error marks.
#pragma once

#include <cstdint>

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

// Line-end processing: the mark line of the line just finished, then the
// next line's number, listing prefix and source line mark.
void finish_source_line(compiler& c);

// Records error n (1..500) at the current column; never interrupts the caller.
void note_error(compiler& c, std::int32_t n);

}  // namespace w3pc
