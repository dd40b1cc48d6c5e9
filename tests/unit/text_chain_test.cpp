/*
 * Builds texts as linked chunks of ten characters and checks how they are made, compared,
 * lengthened and released. The tests go from a plain string through a blank-padded fixed text to a
 * chain, then read the chunks back or compare the chain with another chain or text. The compiler's
 * string_balance rises by one for each chunk made and falls on release, so several tests end by
 * expecting zero. The last two tests hold the three-way comparison and the packed name keys to the
 * order that the chain comparisons define.
 */
#include "front_end/text_chain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using w3pc::long_text;
using w3pc::text_chain;

// Blanks fill the rest of the text, and characters past its fixed length are dropped, so an
// oversized argument is cut without notice.
long_text long_of(std::string_view s) {
  long_text t;
  t.fill(' ');
  for (std::size_t i = 0; i < s.size() && i < t.size(); ++i) t[i] = s[i];
  return t;
}

// The chain is passed by value, so the walk moves only a local pointer and the caller can still
// release the whole chain. A null chain gives an empty list.
std::vector<std::string> chunks_of(text_chain chain) {
  std::vector<std::string> chunks;
  for (; chain != nullptr; chain = chain->next) chunks.emplace_back(chain->text.data(), chain->text.size());
  return chunks;
}

// c refers into r, so r must stay declared before it: members are initialized in the order of
// their declaration.
struct chains : ::testing::Test {
  w3pc::testing::reader r{""};
  w3pc::compiler& c = r.c;
  text_chain from(std::string_view s) { return w3pc::chain_from_long_text(c, long_of(s)); }
};

TEST_F(chains, built_from_fixed_texts_without_trailing_blanks) {
  struct row {
    std::string text;
    std::vector<std::string> chunks;
  };
  const std::string letters250 = [] {
    std::string s;
    for (int i = 0; i < 250; ++i) s.push_back(static_cast<char>('a' + i % 26));
    return s;
  }();
  // Trailing blanks make no chunk, but a chunk once begun is padded to ten: eleven letters give
  // "abcdefghij" and then "k" with nine blanks. Inner and leading blanks are kept.
  const row rows[] = {
      {"", {}},
      {std::string(250, ' '), {}},
      {"x", {"x         "}},
      {"abcdefghij", {"abcdefghij"}},
      {"abcdefghijk", {"abcdefghij", "k         "}},
      {"a b", {"a b       "}},
      {" lead", {" lead     "}},
  };
  // The row named r hides the fixture's reader of the same name; c still reaches the compiler.
  for (const row& r : rows) {
    text_chain chain = from(r.text);
    EXPECT_EQ(chunks_of(chain), r.chunks) << '"' << r.text << '"';
    EXPECT_EQ(c.string_balance, static_cast<std::int32_t>(r.chunks.size())) << '"' << r.text << '"';
    w3pc::release_chain(c, chain);
    // Releasing also clears the caller's pointer, so the variable reads as an empty chain
    // afterwards.
    EXPECT_EQ(chain, nullptr);
    EXPECT_EQ(c.string_balance, 0);
  }

  // With no trailing blank, 250 characters fill exactly 25 chunks, and the last one holds the
  // characters from index 240 on.
  text_chain full = from(letters250);
  ASSERT_EQ(chunks_of(full).size(), 25u);
  EXPECT_EQ(chunks_of(full).back(), letters250.substr(240));
  EXPECT_EQ(c.string_balance, 25);
  w3pc::release_chain(c, full);
}

// A short text is one position less than a chunk, so a name in it needs at most one chunk, whose
// tenth character is a blank. Nine blanks give the null chain.
TEST_F(chains, short_texts_are_nine_characters) {
  text_chain blank = w3pc::chain_from_short_text(c, "         ");
  EXPECT_EQ(blank, nullptr);
  text_chain name = w3pc::chain_from_short_text(c, "arctan");
  EXPECT_EQ(chunks_of(name), std::vector<std::string>{"arctan    "});
  EXPECT_EQ(c.string_balance, 1);
  w3pc::release_chain(c, name);
}

TEST_F(chains, compare_with_letters_folded) {
  text_chain abc = from("Abc");
  EXPECT_TRUE(w3pc::chain_equals_text(abc, long_of("ABC")));
  EXPECT_FALSE(w3pc::chain_less_than_text(abc, long_of("ABC")));
  EXPECT_TRUE(w3pc::chain_less_than_text(abc, long_of("abd")));
  EXPECT_FALSE(w3pc::chain_less_than_text(abc, long_of("ab")));  // a blank is below every letter
  EXPECT_FALSE(w3pc::chain_equals_text(abc, long_of("ab")));

  // Both chains are one chunk long, so the third position decides: the blank after "AB" against
  // the letter c.
  text_chain ab = from("AB");
  EXPECT_TRUE(w3pc::chain_less_than_chain(ab, abc));
  EXPECT_FALSE(w3pc::chain_less_than_chain(abc, ab));
  EXPECT_FALSE(w3pc::chains_equal(ab, abc));
  text_chain abc2 = from("aBC");
  EXPECT_TRUE(w3pc::chains_equal(abc, abc2));
  // Chains that differ only in case are equal, so neither may order before the other.
  EXPECT_FALSE(w3pc::chain_less_than_chain(abc, abc2));
  EXPECT_FALSE(w3pc::chain_less_than_chain(abc2, abc));
  for (text_chain* p : {&abc, &ab, &abc2}) w3pc::release_chain(c, *p);
}

// The result must be compared as an unsigned code: where char is signed, the byte 0xC1 is negative
// and would order before the letters.
TEST(fold, only_a_to_z_to_lower_case_as_unsigned_codes) {
  EXPECT_EQ(w3pc::fold('A'), 'a');
  EXPECT_EQ(w3pc::fold('Z'), 'z');
  EXPECT_EQ(w3pc::fold('a'), 'a');
  EXPECT_EQ(w3pc::fold('@'), '@');
  EXPECT_EQ(w3pc::fold('['), '[');
  EXPECT_EQ(w3pc::fold('7'), '7');
  EXPECT_EQ(w3pc::fold(static_cast<char>(0xC1)), 0xC1) << "a byte above 127 stays, as an unsigned code";
}

TEST_F(chains, only_a_to_z_fold_and_codes_order_as_unsigned_bytes) {
  // '[' lies between 'Z' and 'a': folded, "A" reads as "a" and orders after it.
  text_chain upper_a = from("A");
  EXPECT_FALSE(w3pc::chain_less_than_text(upper_a, long_of("[")));
  text_chain bracket = from("[");
  EXPECT_TRUE(w3pc::chain_less_than_chain(bracket, upper_a));
  // A code above 127 orders after every letter.
  text_chain high = from("\xE9");
  EXPECT_FALSE(w3pc::chain_less_than_text(high, long_of("z")));
  text_chain z = from("z");
  EXPECT_TRUE(w3pc::chain_less_than_text(z, long_of("\xE9")));
  EXPECT_TRUE(w3pc::chain_less_than_chain(z, high));
  // A letter with an accent is not folded.
  text_chain upper_high = from("\xC9");
  EXPECT_FALSE(w3pc::chains_equal(upper_high, high));
  for (text_chain* p : {&upper_a, &bracket, &high, &z, &upper_high}) w3pc::release_chain(c, *p);
}

// The difference sits at index 249, the last character of the 25th chunk, so a walk that stops a
// chunk early would call the texts equal. Folding matters too: unfolded, 'B' (66) would come
// before 'a' (97), the reverse of the expected order.
TEST_F(chains, full_length_texts_differ_in_their_last_position) {
  std::string a(250, 'q'), b(250, 'q');
  a[249] = 'a';
  b[249] = 'B';
  text_chain ca = from(a), cb = from(b);
  EXPECT_FALSE(w3pc::chains_equal(ca, cb));
  EXPECT_TRUE(w3pc::chain_less_than_chain(ca, cb));
  EXPECT_FALSE(w3pc::chain_less_than_chain(cb, ca));
  EXPECT_FALSE(w3pc::chain_equals_text(ca, long_of(b)));
  EXPECT_TRUE(w3pc::chain_less_than_text(ca, long_of(b)));
  EXPECT_TRUE(w3pc::chain_equals_text(cb, long_of(std::string(249, 'Q') + "b")));
  w3pc::release_chain(c, ca);
  w3pc::release_chain(c, cb);
}

TEST_F(chains, a_blank_chunk_more_is_not_equal_between_chains) {
  text_chain plain = from("abcdefghij");
  text_chain longer = from("abcdefghij");
  // Position 15 lies past the only chunk, so writing even a blank there adds a second chunk.
  w3pc::set_chain_char(c, longer, 15, ' ');
  ASSERT_EQ(chunks_of(longer).size(), 2u);
  // Between chains the number of chunks counts for equality but not for order here: the two are
  // unequal, yet neither is less. Code that takes "not less either way" for equality would
  // therefore differ from chains_equal.
  EXPECT_FALSE(w3pc::chains_equal(plain, longer));
  EXPECT_FALSE(w3pc::chain_less_than_chain(plain, longer));
  EXPECT_FALSE(w3pc::chain_less_than_chain(longer, plain));
  // Against a text the trailing blanks do not count.
  EXPECT_TRUE(w3pc::chain_equals_text(longer, long_of("abcdefghij")));
  w3pc::release_chain(c, plain);
  w3pc::release_chain(c, longer);
  EXPECT_EQ(c.string_balance, 0);
}

// Null is a valid operand on either side and equals a blank text, so callers need no test for it.
TEST_F(chains, empty_chain_reads_as_blanks) {
  EXPECT_TRUE(w3pc::chain_equals_text(nullptr, long_of("")));
  EXPECT_TRUE(w3pc::chain_less_than_text(nullptr, long_of("a")));
  EXPECT_FALSE(w3pc::chain_less_than_text(nullptr, long_of("")));
  EXPECT_TRUE(w3pc::chains_equal(nullptr, nullptr));
  EXPECT_FALSE(w3pc::chain_less_than_chain(nullptr, nullptr));
}

TEST_F(chains, set_char_lengthens_with_blank_chunks) {
  text_chain sign = nullptr;
  w3pc::set_chain_char(c, sign, 1, '-');
  EXPECT_EQ(chunks_of(sign), std::vector<std::string>{"-         "});
  EXPECT_EQ(c.string_balance, 1);

  text_chain one = from("x");
  // Positions count from 1: 12 is the second character of the second chunk, which is added for it.
  w3pc::set_chain_char(c, one, 12, '*');
  EXPECT_EQ(chunks_of(one), (std::vector<std::string>{"x         ", " *        "}));
  w3pc::set_chain_char(c, one, 10, '!');
  // Position 31 opens the fourth chunk, so a blank third one is put in between. The balance is
  // then 5: four chunks here and one in sign.
  w3pc::set_chain_char(c, one, 31, '#');
  EXPECT_EQ(chunks_of(one), (std::vector<std::string>{"x        !", " *        ", "          ", "#         "}));
  EXPECT_EQ(c.string_balance, 5);

  // A position before the first names no place and changes nothing.
  text_chain none = nullptr;
  w3pc::set_chain_char(c, none, 0, '-');
  w3pc::set_chain_char(c, one, -3, '-');
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(c.string_balance, 5);

  w3pc::release_chain(c, sign);
  w3pc::release_chain(c, one);
  EXPECT_EQ(c.string_balance, 0);
}

}  // namespace

namespace {

// The one-walk comparison agrees with the equality and order tests.
TEST(chain_compare_text, agrees_with_equality_and_order) {
  w3pc::testing::reader r("");
  // Each name is compared with each other name and with itself. The set mixes case variants,
  // prefixes, digits against letters, and names that differ only in the eleventh position, the
  // first of a second chunk.
  const char* names[] = {"", "a", "A", "ab", "aB", "abc", "b", "x1", "xa", "x", "abcdefghij", "abcdefghijk",
                         "ABCDEFGHIJK", "abcdefghija", "z9"};
  for (const char* left : names) {
    w3pc::long_text l;
    l.fill(' ');
    // The copy stops only at the terminating zero, so a name added to the list must fit in a
    // long_text.
    for (std::size_t i = 0; left[i] != 0; ++i) l[i] = left[i];
    w3pc::text_chain chain = w3pc::chain_from_long_text(r.c, l);
    for (const char* right : names) {
      w3pc::long_text t;
      t.fill(' ');
      for (std::size_t i = 0; right[i] != 0; ++i) t[i] = right[i];
      int order = w3pc::chain_compare_text(chain, t);
      EXPECT_EQ(order == 0, w3pc::chain_equals_text(chain, t)) << left << " " << right;
      if (order != 0) {
        // Only the sign of the order is used; its size carries no promise.
        EXPECT_EQ(order < 0, w3pc::chain_less_than_text(chain, t)) << left << " " << right;
      }
    }
    w3pc::release_chain(r.c, chain);
  }
  EXPECT_EQ(r.c.string_balance, 0);
}

// The keys of the symbol table's walks must order names exactly as their
// chains do, at the 16-position boundary of the key and past it too.
TEST(name_keys, order_names_as_their_chains) {
  w3pc::testing::reader r("");
  // Names of 15, 16 and 17 letters surround the key's limit, and the 30-letter pair differs only
  // in its last digit. The codes 0xC1 and 0xE1 lie 32 apart, as cases of a letter do, but must
  // stay distinct.
  const std::vector<std::string> names = {
      "", "a", "A", "Z", "z", "[", "`", "@", "{", "\xC1", "\xE1", "\xE9", "a[", "aZ", "az",
      "abcdefghijklmno", "abcdefghijklmnop", "ABCDEFGHIJKLMNOP", "abcdefghijklmnopq",
      "abcdefghijklmnopQ", "abcdefghijklmnopr", "abcdefghijklmnop1", "abcdefghijklmnopqrstuvwxyz0123",
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "abcdefghijklmnopqrstuvwxyz0124", "x1", "X10", "x9y"};
  auto text_of = [](const std::string& name) {
    w3pc::long_text t;
    t.fill(' ');
    std::copy(name.begin(), name.end(), t.begin());
    return t;
  };
  // The comparisons may return different magnitudes for the same order, so they are reduced to -1,
  // 0 or 1 first.
  auto sign = [](int order) { return order < 0 ? -1 : order > 0 ? 1 : 0; };
  std::vector<w3pc::identifier_entry> entries(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    entries[i].name = w3pc::chain_from_long_text(r.c, text_of(names[i]));
    entries[i].key = w3pc::key_of_chain(entries[i].name);
    // The key is built once from the chain and once from the text with its length; the two must
    // match in each part, or a search by text would go another way than the entries were ordered.
    w3pc::name_key from_text =
        w3pc::key_of_text(text_of(names[i]), static_cast<std::int32_t>(names[i].size()));
    EXPECT_EQ(from_text.high, entries[i].key.high) << names[i];
    EXPECT_EQ(from_text.low, entries[i].key.low) << names[i];
    // Exactly 16 characters still fit in the key; longer is set from the 17th on.
    EXPECT_EQ(from_text.longer, names[i].size() > 16) << names[i];
    EXPECT_EQ(entries[i].key.longer, names[i].size() > 16) << names[i];
  }
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = 0; j < names.size(); ++j) {
      const w3pc::long_text t = text_of(names[j]);
      int expected = sign(w3pc::chain_compare_text(entries[i].name, t));
      // For "abcdefghijklmnopq" against "abcdefghijklmnopr" the first 16 positions tie, so the
      // comparison has to go on to the names themselves. That is why the text is passed along with
      // its key.
      w3pc::name_key probe = w3pc::key_of_text(t, static_cast<std::int32_t>(names[j].size()));
      EXPECT_EQ(sign(w3pc::compare_entry_with_text(entries[i], probe, t)), expected)
          << names[i] << " / " << names[j];
      EXPECT_EQ(sign(w3pc::compare_entries(entries[i], entries[j])), expected) << names[i] << " / " << names[j];
    }
  // The chains were made by this test for bare entries, so they are released here by hand.
  for (w3pc::identifier_entry& e : entries) w3pc::release_chain(r.c, e.name);
  EXPECT_EQ(r.c.string_balance, 0);
}

}  // namespace
