// A scope that has taken 32 names keeps an index beside its tree, and a block
// that has declared 32 labels keeps one beside its list; both must find just
// what the walks find. So each program here is compiled again and again with
// filler declarations that take no part, from none to far past the threshold,
// and must give the same error marks every time: marks worked out by hand
// from the rules for the program without fillers.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "test_support.h"

namespace {

// An error mark of the listing: the source line, the column noted, the number.
struct mark {
  int line;
  int column;
  int number;
  bool operator==(const mark&) const = default;
};

std::ostream& operator<<(std::ostream& out, const mark& m) {
  return out << "line " << m.line << " column " << m.column << ": " << m.number;
}

// The marks of every error-mark line. A caret for column c stands at c past
// the 15 leading characters, and a comma repeats the column before it; the
// programs below keep their marks apart, so no caret is pushed right.
std::vector<mark> marks_of(const std::string& listing) {
  std::vector<mark> marks;
  std::istringstream lines(listing);
  for (std::string text; std::getline(lines, text);) {
    if (text.size() < 15 || text.compare(6, 9, "   ****  ") != 0) continue;
    const int line = std::stoi(text.substr(0, 6));
    int column = 0;
    for (std::size_t i = 15; i < text.size();) {
      if (text[i] == '^') column = static_cast<int>(i) - 14;
      if (std::isdigit(static_cast<unsigned char>(text[i]))) {
        std::size_t end = text.find_first_not_of("0123456789", i);
        if (end == std::string::npos) end = text.size();
        marks.push_back({line, column, std::stoi(text.substr(i, end - i))});
        i = end;
      } else {
        ++i;
      }
    }
  }
  return marks;
}

// The source with every line that starts with @ replaced by the rest of the
// line written n times, # standing for 1 to n: the fillers keep to their own
// line, so that the other lines keep their numbers and columns.
std::string padded(std::string_view source, int n) {
  std::string out;
  while (!source.empty()) {
    std::size_t end = source.find('\n');
    std::string_view line = source.substr(0, end);
    source = end == std::string_view::npos ? std::string_view{} : source.substr(end + 1);
    if (line.starts_with('@')) {
      for (int k = 1; k <= n; ++k)
        for (char ch : line.substr(1)) out += ch == '#' ? std::to_string(k) : std::string(1, ch);
    } else {
      out += line;
    }
    out += '\n';
  }
  return out;
}

struct program_case {
  const char* what;
  std::string source;
  std::vector<mark> marks;
};

// Small scopes; every count from below the thresholds to past them, so that
// the index is made before, among or after a program's own declarations; and
// a scope far larger, whose index has had to grow its table of slots.
std::vector<int> filler_counts() {
  std::vector<int> counts{0, 8, 16};
  for (int n = 24; n <= 40; ++n) counts.push_back(n);
  counts.push_back(300);
  return counts;
}

void expect_the_same_marks_at_every_size(const std::vector<program_case>& cases) {
  for (const program_case& k : cases) {
    for (int n : filler_counts()) {
      w3pc::testing::compilation run(padded(k.source, n));
      run.run();
      EXPECT_EQ(marks_of(run.listing()), k.marks) << k.what << ", fillers: " << n;
      EXPECT_NE(run.listing().find("\nErrors in program: " + std::to_string(k.marks.size()) + "\n"),
                std::string::npos)
          << k.what << ", fillers: " << n;
    }
  }
}

TEST(large_scopes, a_name_declared_again_is_error_101_once_per_earlier_entry) {
  expect_the_same_marks_at_every_size({
      {"variables",
       "program p(output);\n"
       "var\n"
       "@fill#, \n"
       "  a, b, A: integer;\n"
       "  x, y, x, v, w, X: char;\n"
       "begin end.\n",
       // Under A; under the second x, then twice under X.
       {{4, 10, 101}, {5, 10, 101}, {5, 19, 101}, {5, 19, 101}}},
      {"constants and types, entered after their definitions",
       "program p(output);\n"
       "const\n"
       "@fill# = 0; \n"
       "  k = 1; K = 2;\n"
       "type\n"
       "  t = integer; k = char;\n"
       "begin end.\n",
       // Under the semicolon that ends each definition; the type k passes k and K.
       {{4, 16, 101}, {6, 25, 101}, {6, 25, 101}}},
      {"parameters",
       "program p(output);\n"
       "procedure q(\n"
       "@fill#: integer; \n"
       "  x: integer; var y, X: char);\n"
       "begin\n"
       "  x := 1;\n"
       "  z := 2\n"
       "end;\n"
       "begin end.\n",
       // x is the integer written first, so its assignment is no type conflict.
       {{4, 23, 101}, {7, 4, 104}}},
      {"fields, and enumeration constants, which go to the block",
       "program p(output);\n"
       "var\n"
       "@fill#, \n"
       "  s: integer;\n"
       "  r: record\n"
       "@fill#: integer; \n"
       "    a, b: integer; A: char;\n"
       "    c: (red, green, red)\n"
       "  end;\n"
       "  red: integer;\n"
       "begin\n"
       "  r.a := r.d;\n"
       "  with r do begin a := b; d := 1; red := 2 end\n"
       "end.\n",
       // Under A and the second red; the variable red passes both constants.
       // Then no field d (152 under d); in the with statement d is not declared
       // and red is found past the two constants of its name (103).
       {{7, 21, 101}, {8, 24, 101}, {10, 6, 101}, {10, 6, 101}, {12, 13, 152}, {13, 28, 104}, {13, 38, 103}}},
  });
}

TEST(large_scopes, searches_find_the_oldest_entry_of_the_category_asked_for) {
  expect_the_same_marks_at_every_size({
      {"wrong categories here and in outer scopes",
       "program p(output);\n"
       "type t = integer;\n"
       "var\n"
       "  g: integer;\n"
       "@fill#, \n"
       "  s: integer;\n"
       "procedure q;\n"
       "const\n"
       "  k = 1;\n"
       "@fill# = 0; \n"
       "  m = 2;\n"
       "var\n"
       "  k: integer; t: t; v: t;\n"
       "begin\n"
       "  k := 2;\n"
       "  v := t;\n"
       "  g := k + h\n"
       "end;\n"
       "begin end.\n",
       // The variable t does not hide the outer type t, but is reported (103)
       // each time; k := 2 passes the constant k on its way to the variable;
       // as a value, t is the inner variable and k the constant; h is not
       // declared. g and the constant k come before the fillers, the rest after.
       {{13, 4, 101}, {13, 19, 103}, {13, 25, 103}, {15, 4, 103}, {17, 13, 104}}},
      {"the tree of a completed forward declaration, with many parameters",
       "program p(output);\n"
       "procedure q(\n"
       "@fill#: integer; \n"
       "  x: integer; var y: char); forward;\n"
       "procedure q;\n"
       "var\n"
       "@local#, \n"
       "  y, z: integer;\n"
       "begin\n"
       "  x := y;\n"
       "  z := w\n"
       "end;\n"
       "begin end.\n",
       // The parameters stand in the reopened scope: y is declared again, and
       // in x := y it is still the char parameter (129 after the expression).
       {{8, 4, 101}, {10, 10, 129}, {11, 9, 104}}},
      {"the search of the declaring scope for a forward declaration",
       "program p(output);\n"
       "var\n"
       "@fill#, \n"
       "  q: integer;\n"
       "procedure q; forward;\n"
       "procedure q; begin end;\n"
       "function f: integer; forward;\n"
       "procedure f; forward;\n"
       "function f; begin f := 1 end;\n"
       "procedure abcdefghijklmnopqrstuvwxyz; forward;\n"
       "procedure ABCDEFGHIJKLMNOPQRSTUVWXYz; begin end;\n"
       "begin end.\n",
       // Each search meets the oldest entry: the variable q both times, then
       // the forward function f, which the body completes; the long name is
       // completed too. The procedures q and f stay forward (117 each where
       // the program's statement part begins).
       {{5, 12, 160},
        {5, 12, 101},
        {6, 12, 160},
        {6, 12, 101},
        {6, 12, 101},
        {8, 12, 160},
        {8, 12, 101},
        {12, 6, 117},
        {12, 6, 117}}},
  });
}

TEST(large_scopes, names_differ_in_any_of_their_250_positions) {
  const std::string a249(249, 'a'), a250(250, 'a');
  expect_the_same_marks_at_every_size({
      {"names about the 16 positions of the keys",
       "program p(output);\n"
       "var\n"
       "@fill#, \n"
       "  abcdefghijklmnopq,\n"
       "  ABCDEFGHIJKLMNOPQ,\n"
       "  abcdefghijklmnopr,\n"
       "  zyxwvutsrqponmlkj,\n"
       "  zyxwvutsrqponmlk,\n"
       "  ZYXWVUTSRQPONMLK,\n"
       "  abcdefghijklmnopqrstuvwxyz0123456789: integer;\n"
       "begin\n"
       "  abcdefghijklmnopQ := abcdefghijklmnopR;\n"
       "  zyxwvutsrqponmlK := zyxwvutsrqponmlkJ;\n"
       "  abcdefghijklmnop := 1;\n"
       "  abcdefghijklmnops := 2;\n"
       "  abcdefghijklmnopqrstuvwxyz012345678 := 3;\n"
       "  abcdefghijklmnopqrstuvwxyz01234567890 := 4\n"
       "end.\n",
       // Letter case aside, only lines 5 and 9 repeat a name; of the names
       // used, those of lines 14 to 17 are declared only as parts of longer
       // names or with more after them.
       {{5, 20, 101}, {9, 19, 101}, {14, 19, 104}, {15, 20, 104}, {16, 38, 104}, {17, 40, 104}}},
      {"names of 250 positions and longer",
       "program p(output);\n"
       "var\n"
       "@fill#, \n"
       "  " + a249 + "b,\n"
       "  " + a249 + "c,\n"
       "  " + a249 + "B,\n"
       "  " + a250 + "x,\n"
       "  " + a250 + ": integer;\n"
       "begin\n"
       "  " + a249 + "C := " + a250 + "z\n"
       "end.\n",
       // Beyond 250 positions a name is cut (182 under its 251st character),
       // so lines 7 and 8 declare one name and line 10 finds it.
       {{6, 253, 101}, {7, 253, 182}, {8, 253, 101}, {10, 507, 182}}},
  });
}

TEST(large_scopes, labels_are_found_by_value_however_many_a_block_declares) {
  expect_the_same_marks_at_every_size({
      {"declarations, definitions and gotos, also from a nested routine",
       "program p(output);\n"
       "label\n"
       "@100#, \n"
       "  1, 2, 3, 2;\n"
       "procedure r;\n"
       "begin goto 3 end;\n"
       "begin\n"
       "@100#: ; \n"
       "  1: goto 3;\n"
       "  1: goto 4;\n"
       "  3:\n"
       "end.\n",
       // 2 declared again (166); 1 set again (165); 4 not declared (167), and
       // neither 2 nor 4 ever set (168 twice, when the block ends).
       {{4, 13, 166}, {10, 4, 165}, {10, 12, 167}, {12, 5, 168}, {12, 5, 168}}},
  });
}

}  // namespace
