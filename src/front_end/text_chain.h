// Stored text as chains of 10-character chunks, compared with the letters
// A..Z folded to lower case and codes ordered as unsigned bytes; positions
// beyond the end of a chain read as blanks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "front_end/compiler.h"

namespace w3pc {

// The letters A..Z to lower case, any other byte as it is, as an unsigned
// code: the comparisons of names ignore letter case.
inline unsigned char fold(char ch) {
  auto u = static_cast<unsigned char>(ch);
  return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

// Build a chain from a fixed-width text, trailing blanks dropped; an all-blank
// text gives the empty chain. Each chunk made raises string_balance.
text_chain chain_from_short_text(compiler& c, std::string_view text);  // up to 9 characters
text_chain chain_from_long_text(compiler& c, const long_text& text);

// Equality and order one position at a time. The compiler itself compares
// through the name keys and chain_compare_text; only the tests call these,
// as the plain reference that those comparisons are held against.
bool chain_equals_text(text_chain chain, const long_text& text);
bool chain_less_than_text(text_chain chain, const long_text& text);
// Both in one walk: negative when the chain orders before the text, 0 when
// they are equal, positive when it orders after.
int chain_compare_text(text_chain chain, const long_text& text);
bool chains_equal(text_chain a, text_chain b);

name_key key_of_chain(text_chain chain);
// The key of the text's first length positions; the rest are blank.
name_key key_of_text(const long_text& text, std::int32_t length);
// As chain_compare_text and chains_equal with chain_less_than_chain, after
// a look at the keys.
inline int compare_keys(const name_key& a, const name_key& b) {
  if (a.high != b.high) return a.high < b.high ? -1 : 1;
  if (a.low != b.low) return a.low < b.low ? -1 : 1;
  return 0;
}
int compare_long_entry_with_text(const identifier_entry& entry, const long_text& text);
inline int compare_entry_with_text(const identifier_entry& entry, const name_key& key, const long_text& text) {
  int order = compare_keys(entry.key, key);
  if (order != 0 || (!entry.key.longer && !key.longer)) return order;
  return compare_long_entry_with_text(entry, text);
}
int compare_entries(const identifier_entry& a, const identifier_entry& b);
bool chain_less_than_chain(text_chain a, text_chain b);

// Store ch at position (from 1), lengthening the chain with blank chunks.
void set_chain_char(compiler& c, text_chain& chain, std::int32_t position, char ch);

// Release every chunk, lowering string_balance for each.
void release_chain(compiler& c, text_chain& chain);

// The character at position (from 1), a blank beyond the end.
char chain_char(text_chain chain, std::int32_t position);
// The chain's first n characters, blank padded.
std::string chain_prefix(text_chain chain, std::int32_t n);
// The chain's text, blank padded to a long_text.
long_text chain_to_long_text(text_chain chain);

}  // namespace w3pc
