/*
 * Compiles short sources in a fresh world for each case and checks how a program heading is taken
 * and how symbols are skipped up to a follower. The source goes in as text and one symbol is read
 * ahead, because the routine under test starts from the current symbol. Results are taken from the
 * state left in run.c and from the printed listing, where the error numbers are picked out as
 * text.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "front_end/blocks.h"
#include "front_end/lexer.h"
#include "predeclared_world.h"

namespace {

using w3pc::symbol_kind;
using enum symbol_kind;

// The first n numbers of the mark line of line 1 in the listing.
std::vector<std::int32_t> first_errors(const std::string& listing, std::size_t n) {
  std::vector<std::int32_t> numbers;
  std::size_t at = listing.find("     1   ****  ");
  if (at == std::string::npos) return numbers;
  // The mark searched for is 15 characters long, and the numbers follow it up to the end of the
  // line. If no line end follows, the count becomes very large and substr takes whatever is left.
  std::string marks = listing.substr(at + 15, listing.find('\n', at) - at - 15);
  std::size_t i = 0;
  while (i < marks.size() && numbers.size() < n) {
    if (std::isdigit(static_cast<unsigned char>(marks[i]))) {
      // A whole run of digits is one number, so 14 is not read as 1 and 4.
      std::size_t end = marks.find_first_not_of("0123456789", i);
      numbers.push_back(std::stoi(marks.substr(i, end - i)));
      i = end == std::string::npos ? marks.size() : end;
    } else {
      ++i;
    }
  }
  return numbers;
}

TEST(program_heading, default_file_flags_and_the_heading_errors) {
  struct row {
    std::string source;
    bool input, output;
    std::vector<std::int32_t> errors;  // the heading's own, first on the line
  };
  const row rows[] = {
      {"program p; begin end.", false, false, {}},
      {"program p(INPUT, Output); begin end.", true, true, {}},
      {"program p(input, data, input); begin end.", true, false, {}},
      {"program p(prd, prr, output); begin end.", false, true, {}},
      {"program p(input; var x: integer; begin end.", true, false, {20, 4, 14}},
      {"program p(,x); begin end.", false, false, {2}},
      {"program 5; begin end.", false, false, {2}},
      {"program p input; begin end.", false, false, {14, 14}},
  };
  for (const row& r : rows) {
    w3pc::testing::predeclared_world run(r.source);
    w3pc::read_next_symbol(run.c);
    w3pc::compile_program(run.c, w3pc::symbol_sets::block_start + w3pc::symbol_sets::statement_start - case_);
    EXPECT_EQ(run.c.file_balance, 0) << "released with the program's statement part";
    EXPECT_EQ(run.c.input_in_heading, r.input) << r.source;
    EXPECT_EQ(run.c.output_in_heading, r.output) << r.source;
    // Only as many numbers are read as the row expects, since the block after the heading can add
    // its own errors to the same line.
    EXPECT_EQ(first_errors(run.out(), r.errors.size()), r.errors) << r.source;
  }
}

TEST(skip_to_followers, never_passes_a_follower_and_reads_nothing_at_the_end) {
  w3pc::testing::predeclared_world run("a b ; c");
  w3pc::read_next_symbol(run.c);
  w3pc::skip_to_followers(run.c, {identifier});
  EXPECT_EQ(run.c.column, 2) << "a follower already current is kept";
  // b is passed over, and the semicolon itself stays current for the caller.
  w3pc::skip_to_followers(run.c, {semicolon});
  EXPECT_EQ(run.c.current_symbol, semicolon);
  w3pc::skip_to_followers(run.c, {begin});
  EXPECT_EQ(run.c.current_symbol, other) << "the input ended first: one more read passes over c";
  EXPECT_NE(run.out().find("*** eof encountered"), std::string::npos);
  std::int32_t lines = run.c.line_number;
  w3pc::skip_to_followers(run.c, {begin});
  EXPECT_EQ(run.c.line_number, lines) << "at the end nothing more is read";
}

}  // namespace
