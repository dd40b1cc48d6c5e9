// Variable access: the initial access of a variable, parameter, field or
// function result, then any number of index, field and pointer selectors.
// Only the code that computes where the variable lies is written; the
// caller loads, stores or takes the address through current_attribute.
#include "code_generation/variable_access.h"

#include "code_generation/code_writer.h"
#include "code_generation/expressions.h"
#include "code_generation/load_store.h"
#include "front_end/diagnostics.h"
#include "front_end/lexer.h"
#include "front_end/symbol_table.h"
#include "front_end/type_model.h"

namespace w3pc {

namespace {

using enum symbol_kind;
using symbol_sets::selector_start;

void make_indirect(attribute& a, std::int32_t offset) {
  a.kind = attribute_kind::variable;
  a.access = access_kind::indirect;
  a.offset = offset;
}

// A function's result can be assigned only inside its own block or a block
// nested in it; with scopes lie above routine_level, so only routine blocks
// are looked at.
bool function_is_active(const compiler& c, const identifier_entry* f) {
  const std::int32_t top = static_cast<std::int32_t>(c.display.size()) - 1;
  for (std::int32_t d = c.routine_level < top ? c.routine_level : top; d >= 2; --d) {
    if (c.display[static_cast<std::size_t>(d)].routine == f) return true;
  }
  return false;
}

void access_variable(compiler& c, body_context& b, const identifier_entry* entry) {
  attribute& a = c.current_attribute;
  if (entry->variable_passing == passing_kind::actual) {
    a.access = access_kind::direct;
    a.level = entry->variable_level;
    a.displacement = entry->variable_address;
    return;
  }
  // A var parameter's cell holds the variable's address.
  emit_typed_two_operands(c, b.emitter, opcode::lod, c.routine_level - entry->variable_level,
                          entry->variable_address, c.nil_type);
  make_indirect(a, 0);
}

void access_field(compiler& c, body_context& b, const identifier_entry* entry) {
  const display_entry& scope = c.display[static_cast<std::size_t>(c.display_index_found)];
  attribute& a = c.current_attribute;
  if (scope.kind == scope_kind::with_direct) {
    a.access = access_kind::direct;
    a.level = scope.record_level;
    a.displacement = wrapping_add(scope.record_displacement, entry->field_offset);
    return;
  }
  // The with statement keeps the record's address in a temporary of the
  // current routine.
  if (c.routine_level == 1) {
    emit_typed_one_operand(c, b.emitter, opcode::ldo, scope.pointer_displacement, c.nil_type);
  } else {
    emit_typed_two_operands(c, b.emitter, opcode::lod, 0, scope.pointer_displacement, c.nil_type);
  }
  make_indirect(a, entry->field_offset);
}

void access_function_result(compiler& c, const identifier_entry* entry) {
  attribute& a = c.current_attribute;
  if (entry->routine_origin == declaration_kind::standard) {
    note_error(c, error_code::assignment_to_standard_function_is_not_allowed);
    a.type = nullptr;
    return;
  }
  if (entry->routine_passing == passing_kind::formal)
    note_error(c, error_code::assignment_to_formal_function_is_not_allowed);
  else if (!function_is_active(c, entry)) note_error(c, error_code::assignment_to_function_that_is_not_active);
  // The result cell at address 0 of the function's own frame, also after an error.
  a.access = access_kind::direct;
  a.level = entry->declared_level + 1;
  a.displacement = 0;
}

// One index expression of an index list: the current attribute is the array.
void compile_index(compiler& c, body_context& b, symbol_set followers) {
  routine_emitter& e = b.emitter;
  attribute array = c.current_attribute;
  if (array.type != nullptr && array.type->form != structure_form::array) {
    note_error(c, error_code::type_of_variable_is_not_array);
    array.type = nullptr;
  }
  emit_address_load(c, e);
  read_next_symbol(c);
  compile_expression(c, b, followers + comma + right_bracket);
  emit_load(c, e);
  const structure_record* index = c.current_attribute.type;
  if (index != nullptr) {
    if (index->form != structure_form::scalar) note_error(c, error_code::index_type_must_be_scalar_or_subrange);
    else if (!types_compatible(c, index, c.integer_type)) emit_typed_no_operand(c, e, opcode::ord, index);
  }
  if (array.type == nullptr) {
    // No element type to go on with: what follows is skipped.
    c.current_attribute = array;
    make_indirect(c.current_attribute, 0);
    return;
  }
  const structure_record* declared_index = array.type->index_type;
  if (types_compatible(c, declared_index, index)) {
    if (declared_index != nullptr) {
      const ordinal_bounds k = bounds_of(c, declared_index);
      if (c.option_debug) emit_typed_two_operands(c, e, opcode::chk, k.low, k.high, c.integer_type);
      if (k.low > 0) {
        emit_typed_one_operand(c, e, opcode::dec, k.low, c.integer_type);
      } else if (k.low < 0) {
        const auto raise = static_cast<std::int32_t>(-static_cast<std::int64_t>(k.low));
        emit_typed_one_operand(c, e, opcode::inc, raise, c.integer_type);
      }
    }
  } else {
    note_error(c, error_code::index_type_is_not_compatible_with_declaration);
  }
  attribute& a = c.current_attribute;
  a = attribute{};
  a.type = array.type->element_type;
  make_indirect(a, 0);
  // Packed or not, the element size comes from the element type alone.
  if (a.type != nullptr) emit_one_operand(c, e, opcode::ixa, aligned_size(c, a.type));
}

// selector = "[" expression {"," expression} "]"
void compile_index_list(compiler& c, body_context& b, symbol_set followers) {
  do {
    compile_index(c, b, followers);
  } while (c.current_symbol == comma);
  if (c.current_symbol == right_bracket) read_next_symbol(c);
  else note_error(c, error_code::right_bracket_expected);
}

// selector = "." identifier
void compile_field_selector(compiler& c) {
  attribute& a = c.current_attribute;
  if (a.type != nullptr && a.type->form != structure_form::record) {
    note_error(c, error_code::type_of_variable_is_not_record);
    a.type = nullptr;
  }
  read_next_symbol(c);
  if (c.current_symbol != identifier) {
    note_error(c, error_code::identifier_expected);
    return;
  }
  if (a.type != nullptr) {
    const identifier_entry* field = find_in_tree(a.type->field_tree, current_name(c));
    if (field == nullptr) {
      note_error(c, error_code::no_such_field_in_this_record);
      a.type = nullptr;
    } else {
      a.type = field->type;
      if (a.access == access_kind::direct) a.displacement = wrapping_add(a.displacement, field->field_offset);
      else a.offset = wrapping_add(a.offset, field->field_offset);
    }
  }
  read_next_symbol(c);
}

// selector = "^"
void compile_pointer_selector(compiler& c, body_context& b) {
  routine_emitter& e = b.emitter;
  structure_record* type = c.current_attribute.type;
  if (type != nullptr) {
    switch (type->form) {
      case structure_form::pointer:
        emit_load(c, e);
        c.current_attribute.type = type->target_type;
        if (c.option_debug) emit_typed_two_operands(c, e, opcode::chk, 1, 2147483647, c.nil_type);
        make_indirect(c.current_attribute, 0);
        break;
      case structure_form::file: {
        emit_address_load(c, e);
        structure_record* component = type->component_type;
        if (type == c.text_type) {
          emit_no_operand(c, e, opcode::fbv);
        } else {
          // A file of an erroneous type has no component and so no size.
          const std::int32_t size = component != nullptr ? component->byte_size : 0;
          emit_two_operands(c, e, opcode::ldc, ldc_kind::integer, size);
          emit_no_operand(c, e, opcode::fvb);
        }
        // The buffer lies one byte after the file's cell.
        emit_typed_one_operand(c, e, opcode::inc, 1, type);
        c.current_attribute.type = component;
        break;
      }
      default:
        note_error(c, error_code::type_of_variable_must_be_file_or_pointer);
        break;
    }
  }
  read_next_symbol(c);
}

}  // namespace

// variable_access = identifier {selector}
void compile_variable_access(compiler& c, body_context& b, symbol_set followers, identifier_entry* entry) {
  c.current_attribute = attribute{};
  c.current_attribute.type = entry->type;
  c.current_attribute.kind = attribute_kind::variable;
  switch (entry->category) {
    case identifier_category::variable:
      // A parameter name that no list holds is a variable without type.
      if (entry->is_unlisted) c.current_attribute.type = nullptr;
      else access_variable(c, b, entry);
      break;
    case identifier_category::field:
      access_field(c, b, entry);
      break;
    case identifier_category::function:
      access_function_result(c, entry);
      break;
    case identifier_category::type:
    case identifier_category::constant:
    case identifier_category::procedure:
      // No caller passes these; should one slip through, nothing is written.
      note_error(c, error_code::compiler_internal_error);
      c.current_attribute.type = nullptr;
      break;
  }
  if (!(selector_start + followers).contains(c.current_symbol)) {
    note_error(c, error_code::error_in_variable);
    skip_to_followers(c, selector_start + followers);
  }
  while (selector_start.contains(c.current_symbol)) {
    switch (c.current_symbol) {
      case left_bracket:
        compile_index_list(c, b, followers);
        break;
      case period:
        compile_field_selector(c);
        break;
      default:
        compile_pointer_selector(c, b);
        break;
    }
    if (!(followers + selector_start).contains(c.current_symbol)) {
      note_error(c, error_code::illegal_symbol);
      skip_to_followers(c, followers + selector_start);
    }
  }
}

void compile_variable_reference(compiler& c, body_context& b, symbol_set followers) {
  identifier_entry* entry = c.undeclared_variable;
  if (c.current_symbol == identifier) {
    entry = lookup_identifier(c, current_name(c), {identifier_category::variable, identifier_category::field});
    read_next_symbol(c);
  } else {
    note_error(c, error_code::identifier_expected);
  }
  compile_variable_access(c, b, followers, entry);
}

}  // namespace w3pc
