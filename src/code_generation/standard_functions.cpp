// The standard functions abs, sqr, trunc, round, odd, ord, chr, pred, succ,
// eof and eoln. All but eof and eoln find their argument's value loaded;
// they test its type against the standard structures themselves, write the
// instruction and leave the result type. An argument without type is never
// reported.
#include "code_generation/code_writer.h"
#include "code_generation/load_store.h"
#include "code_generation/standard_routines.h"
#include "code_generation/variable_access.h"
#include "front_end/diagnostics.h"
#include "front_end/lexer.h"
#include "front_end/predeclared.h"
#include "front_end/type_model.h"

namespace w3pc {

namespace {

structure_record*& argument_type(compiler& c) { return c.current_attribute.type; }

// An argument with a type other than wanted is noted; the instruction is
// written all the same.
void require_type(compiler& c, const structure_record* wanted) {
  if (argument_type(c) != nullptr && argument_type(c) != wanted)
    note_error(c, error_code::error_in_type_of_standard_function_parameter);
}

// abs and sqr work on integers and reals alike; anything else is noted,
// writes nothing and counts as an integer.
void compile_integer_or_real(compiler& c, body_context& b, opcode on_integer, opcode on_real) {
  structure_record* type = argument_type(c);
  if (type == nullptr) return;
  if (type == c.integer_type) {
    emit_no_operand(c, b.emitter, on_integer);
  } else if (type == c.real_type) {
    emit_no_operand(c, b.emitter, on_real);
  } else {
    note_error(c, error_code::error_in_type_of_standard_function_parameter);
    argument_type(c) = c.integer_type;
  }
}

void compile_real_to_integer(compiler& c, body_context& b, opcode op) {
  require_type(c, c.real_type);
  emit_no_operand(c, b.emitter, op);
  argument_type(c) = c.integer_type;
}

}  // namespace

void compile_abs(compiler& c, body_context& b) { compile_integer_or_real(c, b, opcode::abi, opcode::abr); }

void compile_sqr(compiler& c, body_context& b) { compile_integer_or_real(c, b, opcode::sqi, opcode::sqr); }

void compile_trunc(compiler& c, body_context& b) { compile_real_to_integer(c, b, opcode::trc); }

void compile_round(compiler& c, body_context& b) { compile_real_to_integer(c, b, opcode::rnd); }

void compile_odd(compiler& c, body_context& b) {
  require_type(c, c.integer_type);
  emit_no_operand(c, b.emitter, opcode::odd);
  argument_type(c) = c.boolean_type;
}

void compile_ord(compiler& c, body_context& b) {
  const structure_record* type = argument_type(c);
  if (type == c.real_type) {
    // A real has no ordinal: an ord would leave its 8 bytes where an
    // integer is expected.
    note_error(c, error_code::error_in_type_of_standard_function_parameter);
  } else {
    if (type != nullptr && !is_ordinal_form(type) && type->form != structure_form::pointer)
      note_error(c, error_code::error_in_type_of_standard_function_parameter);
    emit_typed_no_operand(c, b.emitter, opcode::ord, type);
  }
  argument_type(c) = c.integer_type;
}

void compile_chr(compiler& c, body_context& b) {
  require_type(c, c.integer_type);
  emit_no_operand(c, b.emitter, opcode::chr);
  argument_type(c) = c.char_type;
}

void compile_pred_succ(compiler& c, body_context& b, const call_activation& call) {
  const structure_record* type = argument_type(c);
  if (type != nullptr && type->form != structure_form::scalar)
    note_error(c, error_code::error_in_type_of_standard_function_parameter);
  const bool pred = call.current_standard_key == static_cast<std::int32_t>(standard_function_key::pred);
  emit_typed_one_operand(c, b.emitter, pred ? opcode::dec : opcode::inc, 1, type);
}

void compile_eof_eoln(compiler& c, body_context& b, const call_activation& call) {
  if (c.current_symbol == symbol_kind::left_parenthesis) {
    read_next_symbol(c);
    compile_variable_reference(c, b, call.followers + symbol_kind::right_parenthesis);
    if (c.current_symbol == symbol_kind::right_parenthesis)
      read_next_symbol(c);
    else
      note_error(c, error_code::right_parenthesis_expected);
  } else {
    if (!c.input_in_heading) note_error(c, error_code::missing_file_input_in_program_heading);
    attribute input;
    input.type = c.text_type;
    input.kind = attribute_kind::variable;
    input.access = access_kind::direct;
    input.level = c.input_entry->variable_level;
    input.displacement = c.input_entry->variable_address;
    c.current_attribute = input;
  }
  emit_address_load(c, b.emitter);
  const bool eoln = call.current_standard_key == static_cast<std::int32_t>(standard_function_key::eoln);
  const structure_record* type = argument_type(c);
  if (type != nullptr) {
    if (type->form != structure_form::file)
      note_error(c, error_code::error_in_type_of_standard_function_parameter);
    else if (eoln && type != c.text_type)
      note_error(c, error_code::error_in_type_of_standard_procedure_parameter);
  }
  if (eoln)
    emit_one_operand(c, b.emitter, opcode::csp, standard_routine::eln);
  else
    emit_no_operand(c, b.emitter, type == c.text_type ? opcode::eof : opcode::efb);
  argument_type(c) = c.boolean_type;
}

}  // namespace w3pc
