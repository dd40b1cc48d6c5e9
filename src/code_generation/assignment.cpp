// The assignment statement. Its code has one of three shapes:
//   direct scalar or set target:  value, [chk], sro/str
//   indirect target:              target address, value, [chk], sto
//   array or record target:       target address, source address, mov size
#include <cstdint>

#include "code_generation/code_writer.h"
#include "code_generation/expressions.h"
#include "code_generation/load_store.h"
#include "code_generation/statement_compilers.h"
#include "code_generation/variable_access.h"
#include "front_end/diagnostics.h"
#include "front_end/lexer.h"
#include "front_end/type_model.h"

namespace w3pc {

// assignment = variable_access ":=" expression
void compile_assignment(compiler& c, body_context& b, symbol_set followers, identifier_entry* entry) {
  compile_variable_access(c, b, followers + symbol_kind::becomes, entry);
  if (c.current_symbol != symbol_kind::becomes) {
    note_error(c, error_code::becomes_expected);
    return;
  }
  // An address on the stack must lie beneath the value, so it is loaded
  // before the expression is compiled.
  if (c.current_attribute.type != nullptr &&
      (c.current_attribute.access != access_kind::direct || is_structured(c.current_attribute.type)))
    emit_address_load(c, b.emitter);
  const attribute target = c.current_attribute;

  read_next_symbol(c);
  compile_expression(c, b, followers);
  if (structure_record* type = c.current_attribute.type) {
    switch (type->form) {
      case structure_form::scalar:
      case structure_form::subrange:
      case structure_form::pointer:
      case structure_form::set:
        emit_load(c, b.emitter);
        break;
      case structure_form::array:
      case structure_form::record:
      case structure_form::file:
        emit_address_load(c, b.emitter);
        break;
      case structure_form::tagfld:
      case structure_form::variant:
        break;
    }
  }
  if (target.type == nullptr || c.current_attribute.type == nullptr) return;

  if (types_compatible(c, c.real_type, target.type) && c.current_attribute.type == c.integer_type) {
    emit_no_operand(c, b.emitter, opcode::flt);
    c.current_attribute.type = c.real_type;
  }
  if (!types_compatible(c, target.type, c.current_attribute.type)) {
    note_error(c, error_code::type_conflict_of_operands);
    return;
  }
  if (contains_file(c.current_attribute.type))
    note_error(c, error_code::cannot_assign_from_file_or_component_containing_files);
  // The range check follows the target's type, whatever the value's.
  switch (target.type->form) {
    case structure_form::scalar:
    case structure_form::subrange:
      if (c.option_debug) emit_bounds_check(c, b.emitter, target.type);
      emit_store(c, b.emitter, target);
      break;
    case structure_form::pointer:
      if (c.option_debug) emit_typed_two_operands(c, b.emitter, opcode::chk, 0, 2147483647, c.nil_type);
      emit_store(c, b.emitter, target);
      break;
    case structure_form::set:
      emit_store(c, b.emitter, target);
      break;
    case structure_form::array:
    case structure_form::record:
      emit_one_operand(c, b.emitter, opcode::mov, target.type->byte_size);
      break;
    case structure_form::file:
      note_error(c, error_code::assignment_of_files_not_allowed);
      break;
    case structure_form::tagfld:
    case structure_form::variant:
      break;
  }
}

}  // namespace w3pc
