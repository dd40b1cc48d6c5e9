#include "code_generation/load_store.h"

#include "code_generation/code_writer.h"
#include "front_end/diagnostics.h"
#include "front_end/type_model.h"

namespace w3pc {

namespace {

// The program's variables (level 1 and below) are addressed absolutely,
// from whatever routine level they are reached.
bool is_global_level(std::int32_t level) { return level <= 1; }

std::int32_t level_difference(const compiler& c, std::int32_t level) {
  return c.routine_level - level;
}

// The constant record that a real, set or string attribute refers to, when
// it is one of the kind the instruction writes; anything else (which only an
// earlier error can give) must never reach the long-constant table.
constant_record* record_of_kind(const attribute& a, constant_kind kind) {
  constant_record* r = a.value.constant;
  return r != nullptr && r->kind == kind ? r : nullptr;
}

// ldc of a real or set constant through the long-constant table.
void load_long_constant(compiler& c, routine_emitter& e, constant_record* record, ldc_kind kind) {
  std::int32_t index = enter_long_constant(c, e, record);
  if (index != 0) emit_two_operands(c, e, opcode::ldc, kind, index);
}

void load_constant(compiler& c, routine_emitter& e) {
  const attribute& a = c.current_attribute;
  const structure_record* type = a.type;
  if (type->form == structure_form::scalar && type != c.real_type) {
    ldc_kind kind = type == c.boolean_type ? ldc_kind::boolean
                    : type == c.char_type  ? ldc_kind::char_
                                           : ldc_kind::integer;
    emit_two_operands(c, e, opcode::ldc, kind, a.value.value);
  } else if (type == c.nil_type) {
    emit_two_operands(c, e, opcode::ldc, ldc_kind::nil, 0);
  } else if (type == c.real_type) {
    if (constant_record* r = record_of_kind(a, constant_kind::real)) load_long_constant(c, e, r, ldc_kind::real);
  } else if (type->form == structure_form::set) {
    if (constant_record* r = record_of_kind(a, constant_kind::set)) load_long_constant(c, e, r, ldc_kind::set);
  }
  // A string taken by value (only after the caller's own error) has no ldc
  // form: nothing is written or entered.
}

}  // namespace

std::int32_t enter_long_constant(compiler& c, routine_emitter& e, constant_record* record) {
  if (e.long_constant_count >= long_constant_limit) {
    note_error(c, error_code::too_many_long_constants_in_this_procedure);
    return 0;
  }
  auto slot = static_cast<std::size_t>(e.long_constant_count);
  // Entries beyond the count are stale: the new one takes the first of
  // them, or a new slot.
  if (e.long_constants.size() <= slot) e.long_constants.resize(slot + 1);
  e.long_constants[slot] = record;
  ++e.long_constant_count;
  return e.long_constant_count;
}

void emit_load(compiler& c, routine_emitter& e) {
  attribute& a = c.current_attribute;
  if (a.type == nullptr) return;
  switch (a.kind) {
    case attribute_kind::constant:
      load_constant(c, e);
      break;
    case attribute_kind::variable:
      if (a.access == access_kind::direct) {
        if (is_global_level(a.level)) {
          emit_typed_one_operand(c, e, opcode::ldo, a.displacement, a.type);
        } else {
          emit_typed_two_operands(c, e, opcode::lod, level_difference(c, a.level), a.displacement, a.type);
        }
      } else {
        emit_typed_one_operand(c, e, opcode::ind, a.offset, a.type);
      }
      break;
    case attribute_kind::expression:
      break;
  }
  c.current_attribute.kind = attribute_kind::expression;
}

void emit_address_load(compiler& c, routine_emitter& e) {
  attribute& a = c.current_attribute;
  if (a.type == nullptr) return;
  switch (a.kind) {
    case attribute_kind::constant:
      if (is_string_type(c, a.type)) {
        if (constant_record* r = record_of_kind(a, constant_kind::string)) {
          std::int32_t index = enter_long_constant(c, e, r);
          if (index != 0) emit_one_operand(c, e, opcode::lca, index);
        }
      } else {
        note_error(c, error_code::compiler_internal_error);
      }
      break;
    case attribute_kind::variable:
      if (a.access == access_kind::direct) {
        if (is_global_level(a.level)) {
          emit_one_operand(c, e, opcode::lao, a.displacement);
        } else {
          emit_two_operands(c, e, opcode::lda, level_difference(c, a.level), a.displacement);
        }
      } else if (a.offset != 0) {
        emit_typed_one_operand(c, e, opcode::inc, a.offset, c.nil_type);
      }
      break;
    case attribute_kind::expression:
      note_error(c, error_code::compiler_internal_error);
      break;
  }
  c.current_attribute.kind = attribute_kind::variable;
  c.current_attribute.access = access_kind::indirect;
  c.current_attribute.offset = 0;
}

void emit_store(compiler& c, routine_emitter& e, const attribute& target) {
  if (target.type == nullptr) return;
  if (target.access == access_kind::direct) {
    if (is_global_level(target.level)) {
      emit_typed_one_operand(c, e, opcode::sro, target.displacement, target.type);
    } else {
      emit_typed_two_operands(c, e, opcode::str, level_difference(c, target.level), target.displacement,
                              target.type);
    }
  } else if (target.offset == 0) {
    emit_typed_no_operand(c, e, opcode::sto, target.type);
  } else {
    note_error(c, error_code::compiler_internal_error);
  }
}

void emit_false_jump(compiler& c, routine_emitter& e, std::int32_t label) {
  emit_load(c, e);
  const structure_record* type = c.current_attribute.type;
  if (type != nullptr && type != c.boolean_type) note_error(c, error_code::illegal_type_of_expression);
  emit_jump(c, e, opcode::fjp, label);
}

}  // namespace w3pc
