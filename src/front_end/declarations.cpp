// The label, constant, type and variable parts of a block. Each works on the
// innermost scope, which is the block's own.
#include "front_end/declarations.h"

#include "front_end/blocks.h"
#include "front_end/constants.h"
#include "front_end/diagnostics.h"
#include "front_end/lexer.h"
#include "front_end/release.h"
#include "front_end/symbol_table.h"
#include "front_end/type_denoters.h"
#include "front_end/type_model.h"

namespace w3pc {

namespace {

using enum symbol_kind;

display_entry& innermost_scope(compiler& c) { return c.display[static_cast<std::size_t>(c.display_top)]; }

bool at_equal_sign(const compiler& c) {
  return c.current_symbol == relational_operator && c.current_operator == operator_kind::equal;
}

// The end of one definition or declaration: a semicolon and a check that
// the next one (or the block's next part) follows.
void end_of_declaration(compiler& c, symbol_set followers) {
  if (c.current_symbol == semicolon) {
    read_next_symbol(c);
    check_followers(c, followers + identifier);
  } else {
    note_error(c, error_code::semicolon_expected);
  }
}

}  // namespace

// label_part = integer {"," integer} ";"
void parse_label_part(compiler& c, symbol_set followers) {
  for (;;) {
    if (c.current_symbol == integer_constant) {
      const std::int32_t v = c.constant_value.value;
      label_table& labels = innermost_scope(c).labels;
      if (labels.find(v) != nullptr) note_error(c, error_code::multideclared_label);
      else labels.enter(c, v);
      read_next_symbol(c);
    } else {
      note_error(c, error_code::integer_expected);
    }
    check_followers(c, followers + comma + semicolon);
    if (c.current_symbol != comma) break;
    read_next_symbol(c);
  }
  if (c.current_symbol == semicolon) read_next_symbol(c);
  else note_error(c, error_code::semicolon_expected);
}

// constant_part = identifier "=" constant ";" {identifier "=" constant ";"}
void parse_constant_part(compiler& c, symbol_set followers) {
  if (c.current_symbol != identifier) {
    note_error(c, error_code::identifier_expected);
    skip_to_followers(c, followers + identifier);
  }
  while (c.current_symbol == identifier) {
    identifier_entry* e = make_named_entry(c, identifier_category::constant);
    read_next_symbol(c);
    if (at_equal_sign(c)) read_next_symbol(c);
    else note_error(c, error_code::equal_sign_expected);
    constant_result k = parse_constant(c, followers + semicolon);
    // Entered only now: the name inside its own definition is an outer one.
    insert_identifier(c, e);
    e->type = k.type;
    e->value = k.value;
    end_of_declaration(c, followers);
  }
}

// type_part = identifier "=" type ";" {identifier "=" type ";"}
void parse_type_part(compiler& c, symbol_set followers) {
  if (c.current_symbol != identifier) {
    note_error(c, error_code::identifier_expected);
    skip_to_followers(c, followers + identifier);
  }
  while (c.current_symbol == identifier) {
    identifier_entry* e = make_named_entry(c, identifier_category::type);
    read_next_symbol(c);
    if (at_equal_sign(c)) read_next_symbol(c);
    else note_error(c, error_code::equal_sign_expected);
    type_result t = parse_type(c, followers + semicolon);
    // Entered only now: the name inside its own denoter is an outer one,
    // except after an arrow, where it waits for the end of the part.
    insert_identifier(c, e);
    e->type = t.type;
    end_of_declaration(c, followers);
  }
  resolve_pointer_targets(c);
}

// variable_part = group ";" {group ";"}, group = identifier {"," identifier} ":" type
void parse_variable_part(compiler& c, symbol_set followers) {
  using symbol_sets::structured_type_start;
  for (;;) {
    identifier_entry* group = nullptr;  // the name written last first
    for (;;) {
      if (c.current_symbol == identifier) {
        identifier_entry* e = make_named_entry(c, identifier_category::variable);
        e->variable_passing = passing_kind::actual;
        e->variable_level = c.routine_level;
        e->next = group;
        insert_identifier(c, e);
        group = e;
        read_next_symbol(c);
      } else {
        note_error(c, error_code::identifier_expected);
      }
      if (!(followers + comma + colon + structured_type_start).contains(c.current_symbol)) {
        note_error(c, error_code::illegal_symbol);
        skip_to_followers(c, followers + comma + semicolon + colon + structured_type_start);
      }
      if (c.current_symbol != comma) break;
      read_next_symbol(c);
    }
    if (c.current_symbol == colon) read_next_symbol(c);
    else note_error(c, error_code::colon_expected);
    type_result t = parse_type(c, followers + semicolon + structured_type_start);
    // The last name of the group gets the lowest address. Addresses are
    // computed in 64 bits and kept to their low 32 bits.
    for (identifier_entry* e = group; e != nullptr; e = e->next) {
      c.location_counter = align_up(c.location_counter, alignment_of(c, t.type));
      e->variable_address = c.location_counter;
      e->type = t.type;
      c.location_counter = wrapping_add(c.location_counter, t.size);
    }
    end_of_declaration(c, followers);
    if (c.current_symbol != identifier && !structured_type_start.contains(c.current_symbol)) break;
  }
  resolve_pointer_targets(c);
}

}  // namespace w3pc
