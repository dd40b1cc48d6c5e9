/*
 * Turns fixed-width texts into chains of 10-character chunks, compares them, edits them and turns
 * them back. A chain that runs out is read as blanks by the comparisons with texts, the ordering
 * of two chains and the readers of characters. Name comparisons first weigh a key made from the
 * first 16 positions, folded and packed into two integers, and walk the chunks when the keys tie
 * and a name goes on past them. The making and releasing of chunks here keep string_balance in
 * step, so a chain built must later go through release_chain.
 */
#include "front_end/text_chain.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace w3pc {

namespace {

// A run of blanks as long as the longest text, to compare tails against.
constexpr long_text all_blanks = [] {
  long_text a{};
  for (char& ch : a) ch = ' ';
  return a;
}();

// The length of a fixed-width text without its trailing blanks.
int trimmed_length(const char* text, int width) {
  // Blanks are dropped eight at a time while a whole word of them fits, then singly. Eight equal
  // bytes form the same word in either byte order, so no swap is needed.
  int n = width;
  while (n >= 8) {
    std::uint64_t word;
    std::memcpy(&word, text + n - 8, 8);
    if (word != 0x2020202020202020ULL) break;
    n -= 8;
  }
  while (n > 0 && text[n - 1] == ' ') --n;
  return n;
}

text_chain chain_from_text(compiler& c, const char* text, int width) {
  int n = trimmed_length(text, width);
  if (n == 0) return nullptr;
  text_chain first = nullptr;
  text_chunk* current = nullptr;
  // Starting at a full chunk makes the first character allocate one. 23 characters give three
  // chunks, the last holding 3 characters and 7 blanks.
  int used = 10;
  for (int i = 0; i < n; ++i) {
    if (used == 10) {
      auto* chunk = c.heap.make<text_chunk>();
      chunk->text.fill(' ');
      ++c.string_balance;
      if (current == nullptr) first = chunk;
      else current->next = chunk;
      current = chunk;
      used = 0;
    }
    current->text[static_cast<std::size_t>(used++)] = text[i];
  }
  return first;
}

// Walks a chain position by position, blanks after its end.
class chain_cursor {
 public:
  explicit chain_cursor(text_chain chain) : chunk_(chain) {}
  char next() {
    if (chunk_ == nullptr) return ' ';
    char ch = chunk_->text[static_cast<std::size_t>(place_)];
    // Moves on as soon as the tenth character is taken, so ended() is true right after the last
    // chunk's last character.
    if (++place_ == 10) {
      chunk_ = chunk_->next;
      place_ = 0;
    }
    return ch;
  }
  bool ended() const { return chunk_ == nullptr; }

 private:
  text_chunk* chunk_;
  int place_ = 0;
};

}  // namespace

text_chain chain_from_short_text(compiler& c, std::string_view text) {
  std::array<char, 9> padded;
  padded.fill(' ');
  for (std::size_t i = 0; i < text.size() && i < padded.size(); ++i) padded[i] = text[i];
  return chain_from_text(c, padded.data(), 9);
}

text_chain chain_from_long_text(compiler& c, const long_text& text) {
  return chain_from_text(c, text.data(), long_text_width);
}

// Positions of the chain past the text's width are not looked at.
bool chain_equals_text(text_chain chain, const long_text& text) {
  std::size_t position = 0;
  for (; chain != nullptr && position < text.size(); chain = chain->next) {
    for (std::size_t i = 0; i < 10 && position < text.size(); ++i, ++position)
      if (fold(chain->text[i]) != fold(text[position])) return false;
  }
  // Beyond the chain's end its positions read as blanks.
  return position >= text.size() ||
         std::memcmp(text.data() + position, all_blanks.data(), text.size() - position) == 0;
}

int chain_compare_text(text_chain chain, const long_text& text) {
  std::size_t position = 0;
  for (; chain != nullptr && position < text.size(); chain = chain->next) {
    for (std::size_t i = 0; i < 10 && position < text.size(); ++i, ++position) {
      unsigned char a = fold(chain->text[i]);
      unsigned char b = fold(text[position]);
      if (a != b) return a < b ? -1 : 1;
    }
  }
  // A quick test for the common tail of blanks; the loop below runs only when some byte differs.
  if (position >= text.size() ||
      std::memcmp(text.data() + position, all_blanks.data(), text.size() - position) == 0)
    return 0;
  // Beyond the chain's end its positions read as blanks.
  for (; position < text.size(); ++position) {
    unsigned char b = fold(text[position]);
    // A tail byte below the blank, such as a tab, puts the chain after the text; a letter or digit
    // puts it before.
    if (b != ' ') return ' ' < b ? -1 : 1;
  }
  return 0;
}

bool chain_less_than_text(text_chain chain, const long_text& text) {
  chain_cursor cursor(chain);
  for (char t : text) {
    unsigned char a = fold(cursor.next());
    unsigned char b = fold(t);
    if (a != b) return a < b;
  }
  return false;
}

// The chunk counts must match too: a surplus chunk makes the chains unequal even if it is all
// blank.
bool chains_equal(text_chain a, text_chain b) {
  while (a != nullptr && b != nullptr) {
    for (std::size_t i = 0; i < 10; ++i)
      if (fold(a->text[i]) != fold(b->text[i])) return false;
    a = a->next;
    b = b->next;
  }
  return a == nullptr && b == nullptr;
}

bool chain_less_than_chain(text_chain a, text_chain b) {
  chain_cursor ca(a), cb(b);
  // Runs until both chains have ended, the shorter one supplying blanks meanwhile.
  while (!ca.ended() || !cb.ended()) {
    unsigned char x = fold(ca.next());
    unsigned char y = fold(cb.next());
    if (x != y) return x < y;
  }
  return false;
}

namespace {

constexpr std::size_t key_width = 16;

// Eight bytes at once: the letters A..Z among them to lower case, any
// other byte as it is.
std::uint64_t fold_word(std::uint64_t x) {
  constexpr std::uint64_t ones = 0x0101010101010101ULL;
  constexpr std::uint64_t high_bits = 0x8080808080808080ULL;
  // With the top bits cleared, the additions below cannot carry into a neighbouring byte: the
  // largest sum is 0x7F + 0x3F = 0xBE.
  std::uint64_t seven = x & ~high_bits;
  std::uint64_t from_a = seven + (0x80 - 'A') * ones;     // high bit: at least 'A'
  std::uint64_t past_z = seven + (0x80 - 'Z' - 1) * ones;  // high bit: past 'Z'
  // For 'A' (0x41) the sums are 0x80 and 0x66, so its mark is set and 0x20 is added, giving 0x61.
  // The term ~x keeps out bytes from 0x80 up.
  std::uint64_t upper = from_a & ~past_z & ~x & high_bits;
  return x | (upper >> 2);  // 0x80 >> 2 is the case bit
}

// Eight positions of a text as a key word: the first in the highest byte,
// those from `length` on blank.
std::uint64_t key_word(const char* text, std::int32_t length) {
  constexpr std::uint64_t blanks = 0x2020202020202020ULL;
  if (length <= 0) return blanks;
  std::uint64_t x;
  std::memcpy(&x, text, 8);
  if constexpr (std::endian::native == std::endian::big) x = __builtin_bswap64(x);
  if (length < 8) {
    // The first character is in the lowest byte here, so length 3 keeps the mask 0xFFFFFF. A
    // length of 8 must not come here, as a shift by 64 is undefined.
    std::uint64_t kept = (std::uint64_t{1} << (8 * length)) - 1;
    x = (x & kept) | (blanks & ~kept);
  }
  // With the first character in the highest byte, comparing two words as integers orders them as
  // their folded bytes would.
  return __builtin_bswap64(fold_word(x));
}

}  // namespace

name_key key_of_text(const long_text& text, std::int32_t length) {
  name_key key;
  key.high = key_word(text.data(), length);
  // A name of 8 characters or fewer passes a length of 0 or less, which gives a word of blanks; a
  // length of 11 gives 3 characters.
  key.low = key_word(text.data() + 8, length - 8);
  // A negative length is raised to 0 before the cast, which would otherwise make it huge.
  const std::size_t end = std::min(text.size(), static_cast<std::size_t>(std::max(length, 0)));
  for (std::size_t i = key_width; i < end && !key.longer; ++i) key.longer = text[i] != ' ';
  return key;
}

// Chains hold no trailing blanks beyond their last chunk: a third chunk
// has something that is not blank.
name_key key_of_chain(text_chain chain) {
  static_assert(std::tuple_size_v<decltype(text_chunk::text)> == 10);
  std::array<char, key_width> first;
  first.fill(' ');
  bool longer = false;
  if (chain != nullptr) {
    std::memcpy(first.data(), chain->text.data(), 10);
    if (const text_chunk* second = chain->next; second != nullptr) {
      std::memcpy(first.data() + 10, second->text.data(), key_width - 10);
      longer = second->next != nullptr;
      // The key takes 6 characters of the second chunk; its last four, positions 17 to 20, still
      // decide whether the name is longer.
      for (std::size_t i = key_width - 10; i < 10 && !longer; ++i) longer = second->text[i] != ' ';
    }
  }
  name_key key;
  key.high = key_word(first.data(), 8);
  key.low = key_word(first.data() + 8, 8);
  key.longer = longer;
  return key;
}

int compare_long_entry_with_text(const identifier_entry& entry, const long_text& text) {
  return chain_compare_text(entry.name, text);
}

int compare_entries(const identifier_entry& a, const identifier_entry& b) {
  int order = compare_keys(a.key, b.key);
  // When neither name goes past position 16 the keys hold all of both, so a tie means equal names.
  if (order != 0 || (!a.key.longer && !b.key.longer)) return order;
  if (chains_equal(a.name, b.name)) return 0;
  return chain_less_than_chain(a.name, b.name) ? -1 : 1;
}

// The chain is passed by reference because an empty one receives its first chunk here. Position 23
// passes two chunks, adding blank ones where missing, and stores at index 2 of the third.
void set_chain_char(compiler& c, text_chain& chain, std::int32_t position, char ch) {
  auto blank_chunk = [&c] {
    auto* chunk = c.heap.make<text_chunk>();
    chunk->text.fill(' ');
    ++c.string_balance;
    return chunk;
  };
  if (position < 1) return;  // names no place of any chain
  if (chain == nullptr) chain = blank_chunk();
  text_chunk* chunk = chain;
  std::int32_t place = position;
  while (place > 10) {
    if (chunk->next == nullptr) chunk->next = blank_chunk();
    chunk = chunk->next;
    place -= 10;
  }
  chunk->text[static_cast<std::size_t>(place - 1)] = ch;
}

void release_chain(compiler& c, text_chain& chain) {
  while (chain != nullptr) {
    // The link must be read before the chunk is released. The caller's chain ends up null, so
    // releasing it again does nothing.
    text_chunk* next = chain->next;
    c.heap.release(chain);
    --c.string_balance;
    chain = next;
  }
}

char chain_char(text_chain chain, std::int32_t position) {
  // Position 10 still belongs to the first chunk, so only larger positions step on.
  while (chain != nullptr && position > 10) {
    chain = chain->next;
    position -= 10;
  }
  if (chain == nullptr || position < 1) return ' ';
  return chain->text[static_cast<std::size_t>(position - 1)];
}

std::string chain_prefix(text_chain chain, std::int32_t n) {
  std::string s;
  chain_cursor cursor(chain);
  // The result has exactly n characters, or none when n is 0 or negative; letter case is kept.
  for (std::int32_t i = 0; i < n; ++i) s.push_back(cursor.next());
  return s;
}

long_text chain_to_long_text(text_chain chain) {
  long_text t;
  chain_cursor cursor(chain);
  // Characters of the chain past the width of a long_text are dropped.
  for (char& ch : t) ch = cursor.next();
  return t;
}

}  // namespace w3pc
