// Symbols of the language as the lexical analyser delivers them, and the
// symbol sets that the parser uses as starter and follower sets.
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

namespace w3pc {

// The order is fixed: members 4 and 19..47 are reserved words.
enum class symbol_kind : std::uint8_t {
  identifier, integer_constant, real_constant, string_constant, not_,
  multiplying_operator, adding_operator, relational_operator,
  left_parenthesis, right_parenthesis, left_bracket, right_bracket, comma,
  semicolon, period, arrow, colon, becomes, range,
  label, const_, type, var, function, program, procedure, set, packed,
  array, record, file, begin, if_, case_, repeat, while_, for_, with, goto_,
  end, else_, until, of, do_, to, downto, then, nil, other,
};
// One more than the position of other, which is 48, so it must follow every change to the list
// above. symbol_set gives a kind the bit of its position, so the list may grow to 64 members and
// no further.
inline constexpr int symbol_kind_count = 49;

enum class operator_kind : std::uint8_t {
  multiply, real_divide, and_, div, mod, plus, minus, or_, less, less_equal,
  greater_equal, greater, not_equal, equal, in, none,
};

// A set kept as one 64-bit mask and passed by value. The operators build a new set and leave their
// operands as they were, so a parsing method can widen the followers it was given without touching
// its caller's.
class symbol_set {
 public:
  constexpr symbol_set() = default;
  constexpr symbol_set(std::initializer_list<symbol_kind> kinds) {
    for (symbol_kind k : kinds) bits_ |= bit(k);
  }
  constexpr bool contains(symbol_kind k) const { return (bits_ & bit(k)) != 0; }
  constexpr symbol_set operator+(symbol_set other) const { return from_bits(bits_ | other.bits_); }
  constexpr symbol_set operator+(symbol_kind k) const { return from_bits(bits_ | bit(k)); }
  // Taking out kinds that are not in the set changes nothing.
  constexpr symbol_set operator-(symbol_set other) const { return from_bits(bits_ & ~other.bits_); }
  constexpr symbol_set operator-(symbol_kind k) const { return from_bits(bits_ & ~bit(k)); }
  constexpr bool operator==(const symbol_set&) const = default;

 private:
  // The one must be 64 bits wide before the shift: if_ stands at position 32, beyond a 32-bit int.
  static constexpr std::uint64_t bit(symbol_kind k) { return std::uint64_t{1} << static_cast<int>(k); }
  static constexpr symbol_set from_bits(std::uint64_t b) {
    symbol_set s;
    s.bits_ = b;
    return s;
  }
  std::uint64_t bits_ = 0;
};

// The eight fixed symbol sets, each built from the one above it.
namespace symbol_sets {
using enum symbol_kind;
inline constexpr symbol_set constant_start{identifier, integer_constant, real_constant,
                                           string_constant, adding_operator};
inline constexpr symbol_set simple_type_start = constant_start + left_parenthesis;
inline constexpr symbol_set type_start =
    simple_type_start + symbol_set{arrow, set, packed, array, record, file};
// packed is left out, since parse_type tests for one of these after it has read packed, and packed
// may not be repeated.
inline constexpr symbol_set structured_type_start{set, array, record, file};
inline constexpr symbol_set block_start{label, const_, type, var, function, procedure, begin};
inline constexpr symbol_set selector_start{left_bracket, period, arrow};
inline constexpr symbol_set factor_start{identifier,       integer_constant, real_constant,
                                         string_constant,  not_,             left_parenthesis,
                                         left_bracket,     nil};
// An identifier is not in it, so whoever also accepts statements that begin with one must add it.
inline constexpr symbol_set statement_start{begin, if_, case_, repeat, while_, for_, with, goto_};
}  // namespace symbol_sets

}  // namespace w3pc
