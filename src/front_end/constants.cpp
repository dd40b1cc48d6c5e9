/*
 * Parses constants in declarations and types, and creates the records that hold constants too big
 * for a plain value. parse_constant yields a type and a value and leaves the symbol after the
 * constant current; a null type tells the caller that no usable constant was found. Signs are
 * applied on the way: integers are negated by value, reals by changing the sign character in their
 * digit text. New records are chained to the innermost scope's list and counted in
 * constant_balance.
 */
#include "front_end/constants.h"

#include "front_end/blocks.h"
#include "front_end/diagnostics.h"
#include "front_end/lexer.h"
#include "front_end/symbol_table.h"
#include "front_end/text_chain.h"
#include "front_end/type_model.h"

namespace w3pc {

namespace {

// Wraps instead of overflowing; no integer constant reaches the minimum.
std::int32_t negated(std::int32_t v) {
  // Unsigned subtraction is defined for every input: 5 gives 4294967291, which converts to -5, and
  // the minimum gives itself.
  return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(v));
}

text_chain digits_of(const value_record& v) {
  return v.constant != nullptr && v.constant->kind == constant_kind::real ? v.constant->digits : nullptr;
}

// A negated real constant identifier: a record of its own with the sign
// turned, so the declared constant keeps its text.
value_record negated_real(compiler& c, const value_record& v) {
  text_chain text = digits_of(v);
  constant_record* r = make_constant_record(c, constant_kind::real);
  // Position 1 holds the sign, and anything but '-' there counts as positive. Negating twice
  // therefore leaves '+', even if the first text had a blank.
  set_chain_char(c, r->digits, 1, chain_char(text, 1) == '-' ? '+' : '-');
  for (std::int32_t p = 2; p <= long_text_width; ++p) set_chain_char(c, r->digits, p, chain_char(text, p));
  value_record result = v;
  result.value = r->identity;
  result.constant = r;
  return result;
}

// The constant identifier just read, with its sign applied.
constant_result signed_identifier(compiler& c, operator_kind sign) {
  identifier_entry* entry = lookup_identifier(c, current_name(c), {identifier_category::constant});
  constant_result result{entry->type, entry->value};
  // A plus changes no value but is still checked, so a sign before a char or string constant is an
  // error either way.
  if (sign != operator_kind::none) {
    if (result.type == c.integer_type) {
      // result holds a copy, so the declared constant keeps its own value.
      if (sign == operator_kind::minus) result.value.value = negated(result.value.value);
    } else if (result.type == c.real_type) {
      if (sign == operator_kind::minus) result.value = negated_real(c, result.value);
    } else {
      note_error(c, error_code::sign_not_allowed);
    }
  }
  return result;
}

}  // namespace

constant_record* make_constant_record(compiler& c, constant_kind kind) {
  auto* r = c.heap.make<constant_record>();
  r->kind = kind;
  display_entry& scope = c.display[static_cast<std::size_t>(c.display_top)];
  r->next = scope.constants;
  scope.constants = r;
  ++c.constant_balance;
  return r;
}

// constant = [ "+" | "-" ] ( constant_identifier | unsigned_number ) | string
constant_result parse_constant(compiler& c, symbol_set followers) {
  using enum symbol_kind;
  constant_result result;
  if (!symbol_sets::constant_start.contains(c.current_symbol)) {
    note_error(c, error_code::error_in_constant);
    // Stopping at a constant start as well lets a constant behind stray symbols still be parsed.
    skip_to_followers(c, followers + symbol_sets::constant_start);
    if (!symbol_sets::constant_start.contains(c.current_symbol)) return result;
  }
  if (c.current_symbol == string_constant) {
    if (c.string_length == 1) {
      result.type = c.char_type;
    } else {
      // 'abc' becomes a packed array of char with byte_size 3; a single character is a plain char
      // instead.
      structure_record* s = make_structure(c, structure_form::array, c.display_top);
      s->is_packed = true;
      s->element_type = c.char_type;
      s->byte_size = c.string_length;
      result.type = s;
    }
    // After error 205 the analyser's value is left from an earlier
    // constant; the empty string refers to no record.
    if (c.string_length != 0) result.value = c.constant_value;
    read_next_symbol(c);
  } else {
    operator_kind sign = operator_kind::none;
    // Any other adding operator is not consumed and ends in the default case below.
    if (c.current_symbol == adding_operator &&
        (c.current_operator == operator_kind::plus || c.current_operator == operator_kind::minus)) {
      sign = c.current_operator;
      read_next_symbol(c);
    }
    switch (c.current_symbol) {
      case identifier:
        // The name must be looked up before the next symbol is read, which may overwrite the
        // identifier buffer.
        result = signed_identifier(c, sign);
        read_next_symbol(c);
        break;
      case integer_constant:
        if (sign == operator_kind::minus) c.constant_value.value = negated(c.constant_value.value);
        result.type = c.integer_type;
        result.value = c.constant_value;
        read_next_symbol(c);
        break;
      case real_constant:
        // The literal's own record takes the sign.
        if (sign == operator_kind::minus && c.constant_value.constant != nullptr)
          set_chain_char(c, c.constant_value.constant->digits, 1, '-');
        result.type = c.real_type;
        result.value = c.constant_value;
        read_next_symbol(c);
        break;
      default:
        note_error(c, error_code::number_expected);
        skip_to_followers(c, followers);
        break;
    }
  }
  // An illegal symbol after the constant is reported, yet the constant already parsed is still
  // returned.
  if (!followers.contains(c.current_symbol)) {
    note_error(c, error_code::illegal_symbol);
    skip_to_followers(c, followers);
  }
  return result;
}

}  // namespace w3pc
