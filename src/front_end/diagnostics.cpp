// The texts of the error numbers and the end-of-run list of the numbers seen.
#include "front_end/diagnostics.h"

#include <algorithm>
#include <iterator>

namespace w3pc {

namespace {

// Keeps the compiler's record of errors and turns it into text. The error list of the header is
// expanded here into a constant table sorted by number, which is checked at compile time and
// searched by bisection. Noting an error updates three things held in the compiler state: the
// flags of the numbers seen in the whole run, the marks of the current source line, and the
// running total. The report at the end reads the flags and the total and takes its texts from the
// table, so it is meaningful only once all errors have been noted.
struct error_message {
  std::int32_t number;
  std::string_view text;
};

// The rows come out in the order in which the header lists them, and the name argument is dropped.
// A new error must therefore be inserted there at its place by number; appended out of order, it
// stops the build at the assertion below.
constexpr error_message error_messages[] = {
#define W3PC_ERROR_MESSAGE(number, name, text) {number, text},
    W3PC_ERRORS(W3PC_ERROR_MESSAGE)
#undef W3PC_ERROR_MESSAGE
};

// Strictly ascending, so each number has one name and one text, and each
// is one that the report lists (1..500).
constexpr bool numbers_ascend_within_range() {
  // Starting from 0 makes the one comparison below reject a first number under 1 as well as any
  // repeated or descending one. For 107 followed by 109 the check passes, since gaps are allowed;
  // for 109 followed by 109 it fails.
  std::int32_t previous = 0;
  for (const error_message& m : error_messages) {
    // The limit 500 is also the one in note_error and in the report's loop. A larger number would
    // be neither flagged as seen nor listed, so the three places must change together.
    if (m.number <= previous || m.number > 500) return false;
    previous = m.number;
  }
  return true;
}
// Being evaluated by the compiler, this costs nothing at run time, and the binary search in
// error_text can rely on the order without checking it.
static_assert(numbers_ascend_within_range());

}  // namespace

std::string_view error_text(std::int32_t number) {
  // Finds the first row whose number is not below the one asked for. That row need not be a match:
  // asking for 108, which has no row, lands on 109, and asking for 501 lands on the end.
  auto it = std::lower_bound(std::begin(error_messages), std::end(error_messages), number,
                             [](const error_message& m, std::int32_t n) { return m.number < n; });
  // The end test must come first, as there is no row to read there. A number that falls into a gap
  // gives an empty view, not the text of its neighbour.
  if (it == std::end(error_messages) || it->number != number) return {};
  // The view refers to a string literal, so it stays valid for the whole run and the caller may
  // keep it.
  return it->text;
}

// Each call adds one to the total, but a source line has only ten slots for marks. The first nine
// errors of a line keep their own numbers in slots 0 to 8; the tenth and all later ones share slot
// 9, which then holds number 255 in place of theirs.
void note_error(compiler& c, error_code e) {
  const auto n = static_cast<std::int32_t>(e);
  // The flag is set for the number really noted, before the line's slots are looked at, so an
  // error that finds the slots full still appears in the final report. The number itself is the
  // index, so the flags must reach index 500.
  if (n >= 1 && n <= 500) c.error_seen[static_cast<std::size_t>(n)] = true;
  // With eight errors on the line, the next one raises the count to 9 and fills slot 8. With nine,
  // the count becomes 10 and slot 9 gets 255. With ten, this branch is taken again and the count
  // stays 10, so no index goes past 9.
  if (c.line_error_count >= 9) {
    c.line_error_count = 10;
    c.line_errors[9].number = static_cast<std::int32_t>(error_code::too_many_errors_on_this_source_line);
  } else {
    ++c.line_error_count;
    c.line_errors[static_cast<std::size_t>(c.line_error_count - 1)].number = n;
  }
  count_error(c);
  // Must follow the branch above, which has just set the count: the slot written is the one chosen
  // there. When the line is full this is slot 9 each time, so its column is that of the latest
  // error, while the first nine slots keep theirs.
  c.line_errors[static_cast<std::size_t>(c.line_error_count - 1)].column = c.column;
}

void write_error_text(compiler& c, std::int32_t number) { c.out.text(error_text(number)); }

// The total and the list measure different things: error 104 noted three times adds three to the
// total but gives one line in the list. Only the output is written to; the flags and the total
// stay as they are.
void write_error_summary(compiler& c) {
  c.out.line_end();
  c.out.text("Errors in program: ");
  c.out.number(c.total_errors);
  c.out.line_end();
  // The heading waits for the first number found, so a run without errors prints the total alone,
  // with neither heading nor the closing empty line.
  bool heading_pending = true;
  // Walking the flags by index gives ascending order and one line per number, whatever the order
  // in which the errors were noted.
  for (std::int32_t n = 1; n <= 500; ++n) {
    if (!c.error_seen[static_cast<std::size_t>(n)]) continue;
    if (heading_pending) {
      c.out.line_end();
      c.out.text("Error numbers in listing:");
      c.out.line_end();
      c.out.text("-------------------------");
      c.out.line_end();
      heading_pending = false;
    }
    c.out.number(n, 3);
    c.out.text("  ");
    write_error_text(c, n);
    c.out.line_end();
  }
  // The flag is false here only if at least one number was listed, so the closing line end belongs
  // to the list.
  if (!heading_pending) c.out.line_end();
}

}  // namespace w3pc
