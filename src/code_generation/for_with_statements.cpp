// The for and with statements. Both keep temporaries in the current frame
// above the routine's variables: the for statement its initial and final
// values, the with statement the address of a record that is not at a fixed
// place. The temporaries raise the body's max_location and are given back
// when the statement ends.
#include <algorithm>
#include <cstdint>

#include "code_generation/code_writer.h"
#include "code_generation/expressions.h"
#include "code_generation/load_store.h"
#include "code_generation/statement_compilers.h"
#include "code_generation/statements.h"
#include "code_generation/variable_access.h"
#include "front_end/diagnostics.h"
#include "front_end/lexer.h"
#include "front_end/release.h"
#include "front_end/scope_guards.h"
#include "front_end/symbol_table.h"
#include "front_end/type_model.h"

namespace w3pc {

namespace {

using enum symbol_kind;

void raise_max_location(routine_emitter& e, std::int32_t location) {
  e.max_location = std::max(e.max_location, location);
}

// The integer temporaries of the for statement, at level difference 0.
void store_temporary(compiler& c, routine_emitter& e, std::int32_t address) {
  emit_typed_two_operands(c, e, opcode::str, 0, address, c.integer_type);
}
void load_temporary(compiler& c, routine_emitter& e, std::int32_t address) {
  emit_typed_two_operands(c, e, opcode::lod, 0, address, c.integer_type);
}

// What one for statement keeps while it is compiled.
struct for_loop {
  attribute control;
  char letter = 'i';     // of the comparisons
  bool downward = false;  // to, unless downto was read
  // Where no final value was compiled, the code after the body is written
  // all the same: with the address where the temporaries would have gone
  // (nothing reserved) and loop label 0.
  std::int32_t temporaries = 0;  // initial value here, final value 4 above
  std::int32_t loop_label = 0;
};

// A control variable of a type other than integer is taken through ord
// after each load, and so is the final value.
void convert_control_type(compiler& c, routine_emitter& e, const structure_record* type, const for_loop& f) {
  if (!types_compatible(c, f.control.type, c.integer_type)) emit_typed_no_operand(c, e, opcode::ord, type);
}

void load_control_variable(compiler& c, routine_emitter& e, const for_loop& f) {
  c.current_attribute = f.control;
  emit_load(c, e);
  convert_control_type(c, e, f.control.type, f);
}

// The control variable: a local variable of an ordinal type.
void compile_control_variable(compiler& c, symbol_set followers, for_loop& f) {
  attribute& control = f.control;
  control.kind = attribute_kind::variable;
  control.access = access_kind::direct;
  control.level = c.routine_level;
  if (c.current_symbol != identifier) {
    note_error(c, error_code::identifier_expected);
    skip_to_followers(c, followers + becomes + do_ + to + downto);
    return;
  }
  const identifier_entry* entry = lookup_identifier(c, current_name(c), {identifier_category::variable});
  control.type = entry->type;
  if (entry->is_unlisted) {
    // A parameter name that no list holds is a variable without type.
    control.type = nullptr;
  } else if (entry->variable_passing == passing_kind::formal) {
    note_error(c, error_code::control_variable_must_not_be_declared_on_intermediate);
    control.type = nullptr;
  } else {
    control.level = entry->variable_level;
    control.displacement = entry->variable_address;
    if (control.level != c.routine_level) note_error(c, error_code::for_index_variable_must_be_local_to_this_block);
  }
  if (control.type == c.boolean_type) f.letter = 'b';
  else if (control.type == c.char_type) f.letter = 'c';
  if (control.type != nullptr && !is_ordinal_type(c, control.type)) {
    note_error(c, error_code::illegal_type_of_loop_control_variable);
    control.type = nullptr;
  }
  read_next_symbol(c);
}

// A bound of the loop with its value compiled: gives whether it is an
// ordinal value of the control variable's type, which can be stored.
bool bound_fits(compiler& c, const for_loop& f) {
  const structure_record* type = c.current_attribute.type;
  if (type == nullptr) return false;
  if (type->form != structure_form::scalar) {
    note_error(c, error_code::illegal_type_of_expression);
    return false;
  }
  if (!types_compatible(c, type, f.control.type)) {
    note_error(c, error_code::type_conflict);
    return false;
  }
  return true;
}

// The next free temporary, an integer.
std::int32_t temporary_address(compiler& c) {
  c.location_counter = align_up(c.location_counter, alignment_of(c, c.integer_type));
  return c.location_counter;
}

void compile_initial_value(compiler& c, body_context& b, symbol_set followers, const for_loop& f) {
  routine_emitter& e = b.emitter;
  if (c.current_symbol != becomes) {
    note_error(c, error_code::becomes_expected);
    skip_to_followers(c, followers + do_ + to + downto);
    return;
  }
  read_next_symbol(c);
  compile_expression(c, b, followers + do_ + to + downto);
  if (!bound_fits(c, f)) return;
  emit_load(c, e);
  store_temporary(c, e, temporary_address(c));
}

// The final value, the first assignment of the control variable and the
// first comparison, which the fjp after it tests.
void compile_final_value(compiler& c, body_context& b, symbol_set followers, for_loop& f) {
  routine_emitter& e = b.emitter;
  // Where the final value is not compiled, nothing is reserved.
  f.temporaries = align_up(c.location_counter, alignment_of(c, c.integer_type));
  if (c.current_symbol != to && c.current_symbol != downto) {
    note_error(c, error_code::to_or_downto_expected);
    skip_to_followers(c, followers + do_);
    return;
  }
  f.downward = c.current_symbol == downto;
  read_next_symbol(c);
  compile_expression(c, b, followers + do_);
  if (!bound_fits(c, f)) return;
  const structure_record* final_type = c.current_attribute.type;
  emit_load(c, e);
  const std::int32_t s = temporary_address(c);
  f.temporaries = s;
  convert_control_type(c, e, final_type, f);
  store_temporary(c, e, wrapping_add(s, 4));
  load_temporary(c, e, s);
  emit_store(c, e, f.control);
  f.loop_label = new_label(c);
  emit_label_definition(c, f.loop_label);
  load_control_variable(c, e, f);
  load_temporary(c, e, wrapping_add(s, 4));
  c.location_counter = wrapping_add(s, 8);
  raise_max_location(e, c.location_counter);
  emit_two_operands(c, e, f.downward ? opcode::geq : opcode::leq, f.letter, 0);
}

}  // namespace

// for_statement = "for" identifier ":=" expression ("to" | "downto") expression
//                 "do" statement
// Code: initial value, stri s; final value, stri s+4; lodi s, store of the
// control variable; L: control variable, lodi s+4, leq (geq), fjp X; body;
// control variable, lodi s+4, equ, tjp X; control variable, inc (dec),
// store; ujp L; X:. The equality test comes before the step, so the control
// variable never passes the final value.
void compile_for_statement(compiler& c, body_context& b, symbol_set followers) {
  routine_emitter& e = b.emitter;
  value_guard location(c.location_counter);
  for_loop f;
  compile_control_variable(c, followers, f);
  compile_initial_value(c, b, followers, f);
  compile_final_value(c, b, followers, f);
  const std::int32_t exit_label = new_label(c);
  emit_jump(c, e, opcode::fjp, exit_label);
  if (c.current_symbol == do_) read_next_symbol(c);
  else note_error(c, error_code::do_expected);

  enter_statement_level(b);
  compile_statement(c, b, followers);
  leave_statement_level(c, b);

  load_control_variable(c, e, f);
  load_temporary(c, e, wrapping_add(f.temporaries, 4));
  emit_two_operands(c, e, opcode::equ, f.letter, 0);
  emit_jump(c, e, opcode::tjp, exit_label);
  c.current_attribute = f.control;
  emit_load(c, e);
  emit_typed_one_operand(c, e, f.downward ? opcode::dec : opcode::inc, 1, f.control.type);
  emit_store(c, e, f.control);
  emit_jump(c, e, opcode::ujp, f.loop_label);
  emit_label_definition(c, exit_label);
}

// with_statement = "with" variable_access {"," variable_access} "do" statement
// Each record variable opens a scope whose names are the record's fields;
// a record reached through an address keeps it in a temporary (stra), from
// which the fields are reached.
void compile_with_statement(compiler& c, body_context& b, symbol_set followers) {
  routine_emitter& e = b.emitter;
  value_guard location(c.location_counter);
  std::int32_t opened = 0;
  for (;;) {
    compile_variable_reference(c, b, followers + comma + do_);
    const attribute record = c.current_attribute;
    if (record.type != nullptr) {
      if (record.type->form != structure_form::record) {
        note_error(c, error_code::type_of_variable_is_not_record);
      } else if (open_scope(c, scope_kind::with_direct)) {  // else error 250
        ++opened;
        display_entry& scope = c.display[static_cast<std::size_t>(c.display_top)];
        scope.names = record.type->field_tree;
        if (record.access == access_kind::direct) {
          scope.record_level = record.level;
          scope.record_displacement = record.displacement;
        } else {
          emit_address_load(c, e);
          c.location_counter = align_up(c.location_counter, alignment_of(c, c.nil_type));
          emit_typed_two_operands(c, e, opcode::str, 0, c.location_counter, c.nil_type);
          scope.kind = scope_kind::with_indirect;
          scope.pointer_displacement = c.location_counter;
          c.location_counter = wrapping_add(c.location_counter, 4);
          raise_max_location(e, c.location_counter);
        }
      }
    }
    if (c.current_symbol != comma) break;
    read_next_symbol(c);
  }
  if (c.current_symbol == do_) read_next_symbol(c);
  else note_error(c, error_code::do_expected);

  enter_statement_level(b);
  compile_statement(c, b, followers);
  leave_statement_level(c, b);

  // The fields belong to the record type; only what was made while a scope
  // was innermost goes with it.
  for (; opened > 0; --opened) {
    c.display[static_cast<std::size_t>(c.display_top)].names = nullptr;
    release_scope(c, c.display_top);
    --c.display_top;
  }
}

}  // namespace w3pc
