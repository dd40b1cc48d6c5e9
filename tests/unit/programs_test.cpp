// End-to-end cases: each tests/programs/<topic>/<name>.pas is compiled in
// process and its listing and prr are compared byte for byte with
// <name>.lst and <name>.prr, both written by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as they are, which the byte comparison needs. A file that cannot be
// opened gives an empty string.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> program_cases() {
  std::vector<std::string> cases;
  for (const auto& e : fs::recursive_directory_iterator(W3PC_TEST_PROGRAMS))
    if (e.is_regular_file() && e.path().extension() == ".pas")
      cases.push_back(fs::relative(e.path(), W3PC_TEST_PROGRAMS).replace_extension().string());
  // Directory iteration has no fixed order; sorting keeps the test order the same between runs.
  std::sort(cases.begin(), cases.end());
  return cases;
}

class program_case : public ::testing::TestWithParam<std::string> {};

TEST_P(program_case, listing_and_prr_match) {
  fs::path base = fs::path(W3PC_TEST_PROGRAMS) / GetParam();
  fs::path lst = base.string() + ".lst", prr = base.string() + ".prr";
  // Checked first because a missing file would read as empty and so match an empty output.
  ASSERT_TRUE(fs::exists(lst)) << "missing " << lst;
  ASSERT_TRUE(fs::exists(prr)) << "missing " << prr;
  w3pc::testing::compilation run(read_file(base.string() + ".pas"));
  run.run();
  EXPECT_EQ(run.listing(), read_file(lst));
  EXPECT_EQ(run.prr(), read_file(prr));
}

std::string case_name(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  // Test names may hold only letters, digits and underscores, so "a/b-c" becomes "a_b_c". Paths
  // must still differ after this.
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

// The directory is read when the tests are registered at run time, so a new case needs no change
// here.
INSTANTIATE_TEST_SUITE_P(programs, program_case, ::testing::ValuesIn(program_cases()), case_name);

}  // namespace
