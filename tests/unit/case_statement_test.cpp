// The case statement, one statement at a time, in the program's frame of
// structured_statement_fixture.h (i integer at 40, ch char at 44, bo
// Boolean at 45, r real at 48, k 1..10 at 56, col (red, green, blue) at 60,
// s a set at 64). Labels 1 and 2 are the placeholders', so every case takes
// J = 3 and X = 4, then one label per arm from 5, then T.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "structured_statement_fixture.h"

namespace {

using namespace w3pc;
using namespace w3pc::testing;

// Every case record a row makes is released by its end.
void check_rows(const std::vector<statement_row>& rows) {
  check_statement_rows(rows, [](const structured_statement_world& w) { EXPECT_EQ(w.c.case_balance, 0); });
}

// The jump code of a table from min to max: check, bias, indexed jump.
code_lines jump_code(std::int64_t min, std::int64_t max, std::int32_t table) {
  return {label(3), two("chki", min, max), ldci(min), op("sbi"), jump("xjp", table), label(table)};
}

TEST(case_statement, selectors_and_tables) {
  check_rows({
      // A gap in the labels is a ujc line.
      {"case i of 1: i := 0; 3: i := 1 end",
       code_of(one("ldoi", 40), jump("ujp", 3), label(5), ldci(0), one("sroi", 40), jump("ujp", 4), label(6),
               ldci(1), one("sroi", 40), jump("ujp", 4), jump_code(1, 3, 7), jump("ujp", 5), op("ujc"),
               jump("ujp", 6), label(4)),
       {}},
      // A char selector is an ordinal first; the labels of one arm jump alike,
      // whatever their order.
      {"case ch of 'a': ; 'c', 'b': end",
       code_of(one("ldoc", 44), op("ordc"), jump("ujp", 3), label(5), jump("ujp", 4), label(6), jump("ujp", 4),
               jump_code(97, 99, 7), jump("ujp", 5), jump("ujp", 6), jump("ujp", 6), label(4)),
       {}},
      {"case col of blue: ; red: end",
       code_of(one("ldoi", 60), op("ordi"), jump("ujp", 3), label(5), jump("ujp", 4), label(6), jump("ujp", 4),
               jump_code(0, 2, 7), jump("ujp", 6), op("ujc"), jump("ujp", 5), label(4)),
       {}},
      {"case bo of true: end",
       code_of(one("ldob", 45), op("ordb"), jump("ujp", 3), label(5), jump("ujp", 4), jump_code(1, 1, 6),
               jump("ujp", 5), label(4)),
       {}},
      // A subrange variable comes as its host, an integer: no ord.
      {"case k of 1, 2, 3: end",
       code_of(one("ldoi", 56), jump("ujp", 3), label(5), jump("ujp", 4), jump_code(1, 3, 6), jump("ujp", 5),
               jump("ujp", 5), jump("ujp", 5), label(4)),
       {}},
      // Negative labels: the check shows -2 in width 3.
      {"case i of -2: ; 2: end",
       code_of(one("ldoi", 40), jump("ujp", 3), label(5), jump("ujp", 4), label(6), jump("ujp", 4),
               jump_code(-2, 2, 7), jump("ujp", 5), op("ujc"), op("ujc"), op("ujc"), jump("ujp", 6), label(4)),
       {}},
      // The running value goes past maxint without overflow.
      {"case i of 2147483646, 2147483647: end",
       code_of(one("ldoi", 40), jump("ujp", 3), label(5), jump("ujp", 4), jump_code(2147483646, 2147483647, 6),
               jump("ujp", 5), jump("ujp", 5), label(4)),
       {}},
  });
}

TEST(case_statement, the_chk_line_in_width_three_and_eight) {
  EXPECT_EQ(two("chki", 1, 12), " chki   1         12");
  EXPECT_EQ(two("chki", -200, 12), " chki     -200         12");
  EXPECT_EQ(jump("xjp", 7), " xjp       l   7");
}

TEST(case_statement, empty_arms_take_a_label_and_write_nothing) {
  check_rows({
      {"case i of ; 1: ; ; end",
       code_of(one("ldoi", 40), jump("ujp", 3), label(6), jump("ujp", 4), jump_code(1, 1, 9), jump("ujp", 6),
               label(4)),
       {}},
      // No label at all: no table and no exit; the jump code is the table
      // line of a value without an arm.
      {"case i of end", code_of(one("ldoi", 40), jump("ujp", 3), label(3), op("ujc")), {}},
      {"case ch of ; ; end", code_of(one("ldoc", 44), op("ordc"), jump("ujp", 3), label(3), op("ujc")), {}},
  });
}

TEST(case_statement, wrong_selectors_and_labels) {
  check_rows({
      // No entries: the arms are compiled, without jumps to the exit, and
      // there is no table.
      {"case r of 1: ; 2: i := 0 end",
       code_of(one("ldor", 48), jump("ujp", 3), label(5), label(6), ldci(0), one("sroi", 40), label(3)),
       {144}},
      {"case s of 1: end", code_of(one("ldos", 64), jump("ujp", 3), label(5), label(3)), {144}},
      {"case r of end", code_of(one("ldor", 48), jump("ujp", 3), label(3)), {144}},
      // A selector without type, after an error of its own.
      {"case zz of end", code_of(jump("ujp", 3), label(3)), {104}},
      // A label of another type makes no entry; its arm jumps nowhere.
      {"case i of 'a': ; 1: end",
       code_of(one("ldoi", 40), jump("ujp", 3), label(5), label(6), jump("ujp", 4), jump_code(1, 1, 7),
               jump("ujp", 6), label(4)),
       {147}},
      {"case ch of 'a', 1: end",
       code_of(one("ldoc", 44), op("ordc"), jump("ujp", 3), label(5), jump("ujp", 4), jump_code(97, 97, 6),
               jump("ujp", 5), label(4)),
       {147}},
  });
}

TEST(case_statement, a_repeated_value_gets_a_table_line_after_its_first_occurrence) {
  check_rows({
      {"case i of 1: ; 1, 2: end",
       code_of(one("ldoi", 40), jump("ujp", 3), label(5), jump("ujp", 4), label(6), jump("ujp", 4),
               jump_code(1, 2, 7), jump("ujp", 5), jump("ujp", 6), jump("ujp", 6), label(4)),
       {156}},
      // 3 first for arm 5, again for arm 6: arm 5's line comes first, and
      // the lines after it move down.
      {"case i of 3: ; 1, 3: ; 2: end",
       code_of(one("ldoi", 40), jump("ujp", 3), label(5), jump("ujp", 4), label(6), jump("ujp", 4), label(7),
               jump("ujp", 4), jump_code(1, 3, 8), jump("ujp", 6), jump("ujp", 7), jump("ujp", 5), jump("ujp", 6),
               label(4)),
       {156}},
  });
}

TEST(case_statement, tables_of_more_than_ten_thousand_lines_are_refused) {
  check_rows({
      {"case i of 0: ; 10000: end",
       code_of(one("ldoi", 40), jump("ujp", 3), label(5), jump("ujp", 4), label(6), jump("ujp", 4), label(3)),
       {157}},
      // The span is taken without overflow.
      {"case i of -2147483647: ; 2147483647: end",
       code_of(one("ldoi", 40), jump("ujp", 3), label(5), jump("ujp", 4), label(6), jump("ujp", 4), label(3)),
       {157}},
      {"case i of 5, -2147483647, 2147483647, 6: end",
       code_of(one("ldoi", 40), jump("ujp", 3), label(5), jump("ujp", 4), label(3)), {157}},
  });

  structured_statement_world w("case i of 0: ; 9999: end ;");
  program_frame frame(w);
  code_lines expected = code_of(one("ldoi", 40), jump("ujp", 3), label(5), jump("ujp", 4), label(6), jump("ujp", 4),
                                jump_code(0, 9999, 7), jump("ujp", 5));
  for (int k = 1; k < 9999; ++k) expected.push_back(op("ujc"));
  expected.push_back(jump("ujp", 6));
  expected.push_back(label(4));
  EXPECT_EQ(w.compile(), expected);
  EXPECT_EQ(w.errors(), error_numbers{});
}

TEST(case_statement, the_table_check_is_written_whatever_option_d_says) {
  structured_statement_world w("case i of 1: end ;");
  program_frame frame(w);
  w.c.option_debug = false;
  EXPECT_EQ(w.compile(), code_of(one("ldoi", 40), jump("ujp", 3), label(5), jump("ujp", 4), jump_code(1, 1, 6),
                                 jump("ujp", 5), label(4)));
  // The selector is taken by the indexed jump.
  EXPECT_EQ(w.emitter.stack_depth, 32);
  EXPECT_EQ(w.emitter.max_stack_depth, 34);
}

TEST(case_statement, syntax_errors) {
  check_rows({
      // The arms are read from where of should have been.
      {"case i ; 1: end",
       code_of(one("ldoi", 40), jump("ujp", 3), label(6), jump("ujp", 4), jump_code(1, 1, 7), jump("ujp", 6),
               label(4)),
       {8}},
      {"case i of 1 begin i := 0 end end",
       code_of(one("ldoi", 40), jump("ujp", 3), label(5), ldci(0), one("sroi", 40), jump("ujp", 4),
               jump_code(1, 1, 6), jump("ujp", 5), label(4)),
       {5}},
      // Statements of an arm not parted by semicolons are all compiled.
      {"case i of 1: i := 0 begin i := 1 end end",
       code_of(one("ldoi", 40), jump("ujp", 3), label(5), ldci(0), one("sroi", 40), ldci(1), one("sroi", 40),
               jump("ujp", 4), jump_code(1, 1, 6), jump("ujp", 5), label(4)),
       {6}},
  });

  // A missing end is not consumed: here the enclosing if takes the else.
  // Labels: the if's 3, the case's 4 to 7, the if's exit 8.
  structured_statement_world w("if bo then case i of 1: i := 0 else i := 1 ;");
  program_frame frame(w);
  EXPECT_EQ(w.compile(), code_of(one("ldob", 45), jump("fjp", 3), one("ldoi", 40), jump("ujp", 4), label(6), ldci(0),
                                 one("sroi", 40), jump("ujp", 5), label(4), two("chki", 1, 1), ldci(1), op("sbi"),
                                 jump("xjp", 7), label(7), jump("ujp", 6), label(5), jump("ujp", 8), label(3),
                                 ldci(1), one("sroi", 40), label(8)));
  EXPECT_EQ(w.errors(), error_numbers{13});
}

TEST(case_statement, nested_case_statements_keep_their_own_labels) {
  check_rows({
      {"case i of 1: case ch of 'a': end end",
       code_of(one("ldoi", 40), jump("ujp", 3), label(5),                                   // outer
               one("ldoc", 44), op("ordc"), jump("ujp", 6), label(8), jump("ujp", 7),     // inner arm
               label(6), two("chki", 97, 97), ldci(97), op("sbi"), jump("xjp", 9), label(9), jump("ujp", 8),
               label(7),                                                                  // inner exit
               jump("ujp", 4), jump_code(1, 1, 10), jump("ujp", 5), label(4)),
       {}},
  });
}

}  // namespace
