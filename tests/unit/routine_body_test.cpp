#include "code_generation/routine_body.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(program_parameters, only_names_other_than_the_four_files_are_reported) {
  w3pc::testing::compilation run("program p(Input, OUTPUT, prd, Prr, inputs, prdx, outpu); begin end.\n");
  run.run();
  const std::string& out = run.listing();
  EXPECT_EQ(occurrences(out, "external file unknown"), 3u) << out;
  for (const char* name : {"'inputs  '", "'prdx    '", "'outpu   '"})
    EXPECT_EQ(occurrences(out, std::string("**** Error: Undeclared external file ") + name + "\n"), 1u) << name;
  EXPECT_NE(out.find("Errors in program: 6\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("Error numbers in listing"), std::string::npos) << "the lines set no error flag";
  EXPECT_EQ(out.find("recycle balance"), std::string::npos) << out;
}

TEST(program_parameters, are_checked_and_released_once_when_the_program_body_comes_again) {
  w3pc::testing::compilation run("program p(data);\nbegin end;\nbegin end.\n");
  run.run();
  const std::string& out = run.listing();
  EXPECT_EQ(occurrences(out, "'data    '"), 2u) << out;
  EXPECT_EQ(occurrences(run.prr(), "q\ni    0\n mst           0\n"), 2u) << "the start-up code comes with each body";
  EXPECT_EQ(out.find("recycle balance"), std::string::npos) << out;
}

TEST(program_body, option_t_dumps_all_tables_after_the_program_parameter_lines) {
  w3pc::testing::compilation run("program p(data); {$t+} begin end.\n");
  run.run();
  const std::string& out = run.listing();
  // A line end, then the dump's own three line ends and its heading; scope 1
  // is empty, so scope 0 begins at once with its root, integer.
  const std::string expected =
      "**** Error: Undeclared external file 'data    '\n\n\n\n\n tables \n\n              8 integer  ";
  EXPECT_NE(out.find(expected), std::string::npos) << out;
}

}  // namespace

namespace {

// A var group left without its type is a variable without type in the
// body: its use writes no code, not even the load of a cell.
TEST(unlisted_parameters, a_use_writes_no_code) {
  w3pc::testing::compilation run(
      "program p;\nprocedure q(var m; k: integer);\nbegin m := 1; k := 2 end;\nbegin end.\n");
  run.run();
  const std::string& prr = run.prr();
  EXPECT_EQ(prr.find(" loda"), std::string::npos) << prr;
  // The value is still loaded, as for every target without type; no store.
  EXPECT_NE(prr.find(" ldci           1\n ldci           2"), std::string::npos) << prr;
  EXPECT_NE(prr.find(" ldci           2\n stri   0         32"), std::string::npos) << "k := 2 is compiled";
  EXPECT_EQ(run.listing().find("recycle balance"), std::string::npos);
}

}  // namespace

namespace {

// The error numbers of the listing's mark lines (a line number, then
// "****"), in the order marked: each mark is ^ and numbers split by commas.
std::vector<int> marked_errors(const std::string& listing) {
  std::vector<int> numbers;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    int line_number = 0;
    std::string stars;
    if (!(words >> line_number >> stars) || stars != "****") continue;
    for (std::size_t at = line.find('^'); at != std::string::npos; at = line.find('^', at)) {
      do {
        std::size_t used = 0;
        numbers.push_back(std::stoi(line.substr(at + 1), &used));
        at += 1 + used;
      } while (at < line.size() && line[at] == ',');
    }
  }
  return numbers;
}

// Whether the lines stand in prr in this order (others between them).
bool in_order(const std::string& prr, const std::vector<std::string>& lines) {
  std::size_t at = 0;
  for (const std::string& line : lines) {
    at = prr.find("\n" + line + "\n", at);
    if (at == std::string::npos) return false;
    at += line.size() + 1;
  }
  return true;
}

// procedure p1; ... procedure pN; with the labels of p_k declared after its
// heading, then the bodies innermost first. p_k stands at routine level
// k + 1 and its scope at display entry k + 1; entry labels are taken as
// the headings are read, p1's being 3.
std::string nested_routines(int depth, const std::map<int, std::string>& labels,
                            const std::map<int, std::string>& bodies) {
  std::string text = "program t;\n";
  for (int k = 1; k <= depth; ++k) {
    text += "procedure p" + std::to_string(k) + ";";
    if (labels.contains(k)) text += " label " + labels.at(k) + ";";
    text += "\n";
  }
  for (int k = depth; k >= 1; --k) text += "begin " + (bodies.contains(k) ? bodies.at(k) : "") + " end;\n";
  return text + "begin end.\n";
}

// p255 is nested past the routine level limit (error 251): its scope is
// opened at 256, but routine_level stays 255, the level of p254. Its label
// prefixes look in p254's list at 255; its gotos search from its own
// scope down; its undefined labels are those of its own scope.
TEST(labels_past_the_nesting_limits, a_routine_past_the_level_limit_sets_the_labels_at_the_limit) {
  // Entries 3 to 256 for p1 to p254, p254's 5 is 257, p255's entry 258 and
  // its 6 is 259; p255's frame and stack labels 260 and 261.
  w3pc::testing::compilation run(
      nested_routines(255, {{254, "5"}, {255, "6"}}, {{255, "5: ; 6: ; goto 5; goto 6"}, {254, "6: ; 5:"}}));
  run.run();
  // 5: sets p254's 5; 6: is not in p254's list (167, entered there as
  // 262); goto 5 finds p254's 5 below its own scope: ipj, by 255 - 255;
  // goto 6 finds its own undefined 6, which the end of the body reports.
  // In p254's body 6: sets the 6 entered by p255, and 5 was set already.
  EXPECT_EQ(marked_errors(run.listing()), (std::vector<int>{251, 167, 168, 165}));
  EXPECT_EQ(run.c.total_errors, 4);
  EXPECT_NE(run.listing().find("\n label           6\n"), std::string::npos);
  EXPECT_TRUE(in_order(run.prr(), {"l 258", "l 257", " ipj   0       l 257", " ujp       l 259", " retp",
                                   "l 256", "l 262", "l 257", " retp"}))
      << run.prr();
  EXPECT_EQ(run.c.label_balance, 0);
}

// p300 gets no scope of its own either (error 250 after 251): it declares
// its labels into p299's scope at 300, which both bodies report.
TEST(labels_past_the_nesting_limits, a_routine_without_a_scope_shares_the_labels_of_the_one_around_it) {
  // Entries 3 to 301 for p1 to p299, p299's 7 is 302, p300's entry 303 and
  // its 8 is 304; p300's frame and stack labels 305 and 306.
  w3pc::testing::compilation run(nested_routines(300, {{299, "7"}, {300, "8"}}, {{300, "8: ; goto 7"}}));
  run.run();
  // p255 to p300 each note 251. In p300, 8: looks at routine level 255, in
  // p254's list (167, entered there as 307); goto 7 finds p299's 7 in the
  // block's own scope: ujp. The ends of p300 and p299 report 8 and 7 of
  // the shared scope, p254's end the 8 entered into its list.
  std::vector<int> expected(46, 251);
  for (int n : {250, 167, 168, 168, 168, 168, 168}) expected.push_back(n);
  EXPECT_EQ(marked_errors(run.listing()), expected);
  EXPECT_EQ(run.c.total_errors, 53);
  EXPECT_TRUE(in_order(run.prr(), {"l 303", " ujp       l 302", " retp"})) << run.prr();
  EXPECT_EQ(run.prr().find(" ipj"), std::string::npos);
  EXPECT_EQ(run.c.label_balance, 0);
}

}  // namespace
