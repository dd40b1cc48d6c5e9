/*
 * Handles source reading at line boundaries and the listing lines written there. A line is
 * finished only when the character after its end is requested, so errors noted at the line end
 * still reach its mark line. Finishing clears the marks and restarts the column count.
 */
#include "front_end/source_listing.h"

namespace w3pc {

namespace {

int minimal_width(std::int32_t n) { return n <= 9 ? 1 : n <= 99 ? 2 : 3; }

// The marks of the line just finished, each caret under the character
// before the marked column.
void write_error_mark_line(compiler& c) {
  c.out.number(c.line_number, 6);
  c.out.text(" ****  ", 9);
  std::int32_t p = 1;
  std::int32_t previous = 0;
  for (std::int32_t i = 0; i < c.line_error_count; ++i) {
    const line_error& mark = c.line_errors[static_cast<std::size_t>(i)];
    // Errors at one column share a caret: 6 and 104 give ^6,104.
    if (mark.column == previous) {
      c.out.character(',');
    } else {
      while (p < mark.column) {
        c.out.character(' ');
        ++p;
      }
      c.out.character('^');
      previous = mark.column;
    }
    c.out.number(mark.number);
    // Counts the caret or comma plus the digits: error 104 at column 5 moves p from 5 to 9.
    p += minimal_width(mark.number) + 1;
  }
  c.out.line_end();
}

}  // namespace

void finish_source_line(compiler& c) {
  if (c.line_error_count > 0) {
    write_error_mark_line(c);
    c.line_error_count = 0;
  }
  ++c.line_number;
  // After the last line, line_number still advances but no prefix or prr mark follows.
  bool more = !c.source.at_end();
  if (c.option_listing && more) {
    c.out.number(c.line_number, 6);
    c.out.text("  ");
    c.out.number(c.in_declarations ? c.location_counter : c.instruction_counter, 7);
    c.out.character(' ');
  }
  if (more) {
    c.prr->character(':');
    c.prr->number(c.line_number);
    c.prr->line_end();
  }
  c.column = 0;
}

void read_source_char_at_boundary(compiler& c, bool* continue_skipping) {
  if (c.at_line_end) {
    // Ends the echoed line first, so the marks get a line of their own.
    if (c.option_listing) c.out.line_end();
    finish_source_line(c);
  }
  char ch;
  bool line_end;
  if (!c.source.next(ch, line_end)) {
    c.out.text("   *** eof encountered");
    c.out.line_end();
    if (continue_skipping != nullptr) *continue_skipping = false;
    return;
  }
  c.at_line_end = line_end;
  c.current_char = ch;
  if (c.option_listing) c.out.character(ch);
  ++c.column;
}

}  // namespace w3pc
