/*
 * Checks how noted errors and source lines turn into the listing. A reader over a short source
 * text supplies the context r.c; note_error files an error there under the current column, and
 * finish_source_line or read_source_char then writes the output that out() and prr() hand back.
 * The same noted errors feed two results, the marks under a single line and the summary for the
 * whole program. Because a mark takes its position from the column, the tests set r.c.column
 * before they note an error whose place matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "front_end/diagnostics.h"
#include "front_end/source_listing.h"
#include "test_support.h"

namespace {

// The mark line that the given (column, number) errors of line 12 print.
std::string mark_line(const std::vector<std::pair<int, int>>& errors) {
  // The source is empty and nothing is read from it, so the line number and the columns are set by
  // hand.
  w3pc::testing::reader r("");
  r.c.line_number = 12;
  for (auto [column, number] : errors) {
    r.c.column = column;
    w3pc::note_error(r.c, static_cast<w3pc::error_code>(number));
  }
  // Marks are written even with option_listing off, which leaves the mark line as the whole of the
  // returned text.
  r.c.option_listing = false;
  w3pc::finish_source_line(r.c);
  return r.out();
}

TEST(error_marks, carets_commas_and_the_overflow_mark) {
  // The line number is right-justified in six columns; the marks are counted from the end of this
  // lead.
  const std::string lead = "    12   ****  ";
  struct row {
    std::vector<std::pair<int, int>> errors;
    std::string marks;
  };
  // A caret stands at offset column - 1, if the text before it leaves room. In the first row ^104
  // fills offsets 10 to 13, so column 15 gets its caret at offset 14 without padding. In the third
  // row column 3 already lies behind ^2, so ^4 follows directly. A repeated column gives a comma
  // instead of a caret, and so does column 0 at the start of a line.
  const row rows[] = {
      // x := y + ; with y in column 10 and the semicolon in column 14
      {{{11, 104}, {15, 58}}, std::string(10, ' ') + "^104^58"},
      {{{11, 104}, {11, 6}, {15, 58}}, std::string(10, ' ') + "^104,6^58"},
      {{{5, 2}, {3, 4}}, "    ^2^4"},
      {{{0, 21}}, ",21"},
      {{{1, 399}}, "^399"},
      {{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}},
       "^1^2^3^4^5^6^7^8^9^255"},
  };
  for (const row& r : rows) EXPECT_EQ(mark_line(r.errors), lead + r.marks + "\n");
}

TEST(error_marks, every_error_is_counted_and_flagged_under_its_own_number) {
  w3pc::testing::reader r("");
  // One error more than a line can hold: numbers 101 to 111 in columns 1 to 11.
  for (int n = 1; n <= 11; ++n) {
    r.c.column = n;
    w3pc::note_error(r.c, static_cast<w3pc::error_code>(100 + n));
  }
  EXPECT_EQ(r.c.total_errors, 11);
  EXPECT_EQ(r.c.line_error_count, 10);
  // The tenth entry gives up its own number for 255 and carries the column of the latest error,
  // here 11. The numbers it displaces, 110 and 111, survive only in error_seen, which is why the
  // summary can still list them.
  EXPECT_EQ(r.c.line_errors[9].number, 255);
  EXPECT_EQ(r.c.line_errors[9].column, 11);
  for (int n = 101; n <= 111; ++n) EXPECT_TRUE(r.c.error_seen[static_cast<std::size_t>(n)]) << n;
  EXPECT_FALSE(r.c.error_seen[255]);
}

// A name declared again and again in one scope counts an error for every
// earlier declaration of it: the total of such a program wraps.
TEST(error_marks, the_total_wraps_rather_than_overflows) {
  w3pc::testing::reader r("");
  r.c.total_errors = 2147483647;
  w3pc::note_error(r.c, w3pc::error_code::identifier_declared_twice);
  // Written as a subtraction because 2147483648 does not fit an int, so its negation would not be
  // an int constant either.
  EXPECT_EQ(r.c.total_errors, -2147483647 - 1);
}

TEST(error_marks, a_line_without_marks_writes_none) {
  w3pc::testing::reader r("");
  r.c.option_listing = false;
  w3pc::finish_source_line(r.c);
  EXPECT_EQ(r.out(), "");
  EXPECT_EQ(r.c.line_number, 1);
  EXPECT_EQ(r.prr(), "") << "no source line mark at the end of the input";
}

TEST(listing, prefix_and_line_mark_of_each_line) {
  w3pc::testing::reader r("ab\n\nc");
  for (int i = 0; i < 4; ++i) w3pc::read_source_char(r.c);
  r.c.in_declarations = false;
  r.c.instruction_counter = 1234567;
  w3pc::read_source_char(r.c);
  w3pc::read_source_char(r.c);
  EXPECT_EQ(r.out(), "\n     1       40 ab \n     2       40  \n     3  1234567 c ");
  EXPECT_EQ(r.prr(), ":1\n:2\n:3\n");
  EXPECT_EQ(r.c.column, 2);
  w3pc::read_source_char(r.c);
  w3pc::read_source_char(r.c);
  EXPECT_EQ(r.out(), "\n     1       40 ab \n     2       40  \n     3  1234567 c \n   *** eof encountered\n\n"
                     "   *** eof encountered\n");
  EXPECT_EQ(r.c.line_number, 5) << "each read after the end finishes another line";
  EXPECT_EQ(r.prr(), ":1\n:2\n:3\n");
}

TEST(error_texts, odd_spellings_kept_and_numbers_without_text_write_nothing) {
  EXPECT_EQ(w3pc::error_text(14), "';' expected");
  EXPECT_EQ(w3pc::error_text(21), "'.' expected");
  EXPECT_EQ(w3pc::error_text(136), "Set element type must be scalar nr subrange");
  EXPECT_EQ(w3pc::error_text(155), "Control variable must ~ot be declared on intermediate");
  EXPECT_EQ(w3pc::error_text(175), "Missing file \"input\" in program heading");
  EXPECT_EQ(w3pc::error_text(179), "X-opt of actual proc/funcdoes not match formal declaration");
  EXPECT_EQ(w3pc::error_text(250), "Too many nestedscopes of identifiers");
  EXPECT_EQ(w3pc::error_text(400), w3pc::error_text(500));
  EXPECT_EQ(w3pc::error_text(127), w3pc::error_text(142));
  int with_text = 0;
  // The range runs past both ends of the numbers in use, so negative and too large numbers must
  // give an empty text as well.
  for (int n = -5; n <= 600; ++n) with_text += w3pc::error_text(n).empty() ? 0 : 1;
  EXPECT_EQ(with_text, 148);
  w3pc::testing::reader r("");
  w3pc::write_error_text(r.c, 22);
  w3pc::write_error_text(r.c, 501);
  EXPECT_EQ(r.out(), "");
}

// The first and the last number that can be listed; each listed once
// however often it was noted.
TEST(error_summary, lists_numbers_1_to_500_with_their_texts) {
  w3pc::testing::reader r("");
  using enum w3pc::error_code;
  // 500 is noted first and twice: the total counts all three errors, while the list is in
  // ascending order and shows two numbers.
  for (w3pc::error_code e : {compiler_internal_error_in_type_letter, error_in_simple_type,
                             compiler_internal_error_in_type_letter})
    w3pc::note_error(r.c, e);
  w3pc::write_error_summary(r.c);
  EXPECT_EQ(r.out(),
            "\nErrors in program: 3\n"
            "\nError numbers in listing:\n-------------------------\n"
            "  1  Error in simple type\n"
            "500  Compiler internal error\n\n");
}

// The names stand for the numbers the listing shows, with their texts.
TEST(error_summary, names_give_their_numbers_and_texts) {
  using enum w3pc::error_code;
  const struct {
    w3pc::error_code name;
    int number;
    const char* text;
  } cases[] = {
      {semicolon_expected, 14, "';' expected"},
      {identifier_not_declared, 104, "Identifier not declared"},
      {unsatisfied_forward_reference, 117, "Unsatisfied forward reference"},
      {assignment_to_function_identifier_not_allowed_here, 177, "Assiqnment to function identifier not allowed here"},
      {too_many_errors_on_this_source_line, 255, "Too many errors on this source line"},
      {compiler_internal_error, 400, "Compiler internal error"},
  };
  for (const auto& k : cases) {
    // The number is written out in the table, so an enumerator that moves to another value fails
    // here even if its text still exists.
    EXPECT_EQ(static_cast<int>(k.name), k.number);
    EXPECT_EQ(w3pc::error_text(k.number), k.text);
  }
}

}  // namespace
