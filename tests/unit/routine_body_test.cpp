#include "code_generation/routine_body.h"

#include <gtest/gtest.h>

#include <string>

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
