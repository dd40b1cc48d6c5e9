// The buffered output files: texts and numbers in their field widths, and
// the same bytes whether or not a write meets the end of the buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "front_end/text_files.h"

namespace {

using w3pc::string_sink;
using w3pc::text_output;

TEST(text_output, numbers_right_aligned_and_never_cut) {
  struct row {
    std::int64_t n;
    int width;
    const char* expected;
  };
  const row rows[] = {
      {0, 0, "0"},
      {7, 1, "7"},
      {7, 4, "   7"},
      {-5, 3, " -5"},
      {-5, 1, "-5"},
      {10, 2, "10"},
      {99, 3, " 99"},
      {100, 2, "100"},
      {4096, 11, "       4096"},
      {65535, 16, "           65535"},
      {100, 17, "              100"},
      {-1, 20, "                  -1"},
      {2147483647, 11, " 2147483647"},
      {-2147483648, 11, "-2147483648"},
      {4294967295, 4, "4294967295"},
      {123456789012, 5, "123456789012"},
      {INT64_MAX, 0, "9223372036854775807"},
      {INT64_MIN, 1, "-9223372036854775808"},
      {42, -3, "42"},
  };
  for (const row& r : rows) {
    string_sink sink;
    {
      text_output out(sink);
      out.number(r.n, r.width);
      out.flush();
    }
    EXPECT_EQ(sink.text, r.expected) << r.n << " in " << r.width;
  }
}

TEST(text_output, texts_cut_to_their_width_or_padded) {
  string_sink sink;
  text_output out(sink);
  out.text("");
  out.text("abc");
  out.text("defghijkl", 4);
  out.text("x", 3);
  out.text("0123456789abcdefg");  // longer than the short copy
  out.character('!');
  out.character('y', 2);
  out.blanks(2);
  out.number(12);
  out.flush();
  EXPECT_EQ(sink.text, "abcdefg  x0123456789abcdefg! y  12");
}

// Every kind of write, begun at each place just before the buffer is full.
TEST(text_output, writes_across_the_end_of_the_buffer_lose_nothing) {
  const std::size_t capacity = 1 << 16;
  for (std::size_t before = capacity - 24; before <= capacity; ++before) {
    string_sink sink;
    text_output out(sink);
    const std::string filler(before, '.');
    out.text(filler);
    out.text("abcdefghijk");
    out.number(-123456, 12);
    out.text("0123456789abcdefghij");
    out.text("xyz", 5);
    out.number(5, 18);
    out.blanks(3);
    out.character('\n');
    out.flush();
    EXPECT_EQ(sink.text, filler + "abcdefghijk" + "     -123456" + "0123456789abcdefghij" + "  xyz" +
                             std::string(17, ' ') + "5" + "   \n")
        << "after " << before << " bytes";
  }
}

}  // namespace
