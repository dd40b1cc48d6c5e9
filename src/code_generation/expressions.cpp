// Expressions, level by level: expression, simple expression, term,
// factor. Operands are loaded lazily: an operator loads its left operand
// before the right one is compiled and the right one after it, so the code
// comes out in postfix order.
#include "code_generation/expressions.h"

#include "code_generation/calls.h"
#include "code_generation/code_writer.h"
#include "code_generation/load_store.h"
#include "code_generation/variable_access.h"
#include "front_end/blocks.h"
#include "front_end/constants.h"
#include "front_end/diagnostics.h"
#include "front_end/lexer.h"
#include "front_end/symbol_table.h"
#include "front_end/type_model.h"

namespace w3pc {

namespace {

using enum symbol_kind;
using symbol_sets::factor_start;

void compile_factor(compiler& c, body_context& b, symbol_set followers);

bool is_integer(const compiler& c, const structure_record* t) { return t == c.integer_type; }
bool is_real(const compiler& c, const structure_record* t) { return t == c.real_type; }
bool is_boolean(const compiler& c, const structure_record* t) { return t == c.boolean_type; }
bool is_set(const structure_record* t) { return t->form == structure_form::set; }

attribute constant_attribute(structure_record* type, value_record value) {
  attribute a;
  a.type = type;
  a.kind = attribute_kind::constant;
  a.value = value;
  return a;
}

// Variables, fields and function results never carry a subrange type into
// an operation: the host takes its place.
void replace_subrange_by_host(attribute& a) {
  if (a.type != nullptr && a.type->form == structure_form::subrange) a.type = a.type->host_type;
}

// The ordinal of an operand on the stack, for in, sgs and rgs.
void convert_to_ordinal(compiler& c, routine_emitter& e, const structure_record* type) {
  if (!types_compatible(c, type, c.integer_type)) emit_typed_no_operand(c, e, opcode::ord, type);
}

// string literal; a literal of length 0 comes only after error 205 and has
// no constant of its own, so it gives no type.
attribute string_literal(compiler& c) {
  if (c.string_length == 0) return attribute{};
  if (c.string_length == 1) {
    value_record v;
    v.value = c.constant_value.value;
    return constant_attribute(c.char_type, v);
  }
  structure_record* s = make_structure(c, structure_form::array, c.display_top);
  s->is_packed = true;
  s->element_type = c.char_type;
  s->byte_size = c.string_length;
  return constant_attribute(s, c.constant_value);
}

// What a set constructor gathers while its elements are compiled.
struct set_constructor {
  structure_record* type = nullptr;
  ordinal_set constant_part;
  bool variable_part = false;  // some element has written code
};

// A constant set element must be an ordinal in 0..255; a real is none.
bool is_set_member(const compiler& c, const attribute& a) {
  return !is_real(c, a.type) && a.value.value >= 0 && a.value.value <= 255;
}

// The code of an element that is not a constant has been written: join it
// to the elements before it.
void add_variable_element(compiler& c, routine_emitter& e, set_constructor& s) {
  if (s.variable_part) emit_no_operand(c, e, opcode::uni);
  else s.variable_part = true;
}

void judge_single_element(compiler& c, routine_emitter& e, set_constructor& s) {
  attribute& a = c.current_attribute;
  if (a.kind == attribute_kind::constant) {
    if (is_set_member(c, a)) s.constant_part.set(static_cast<std::size_t>(a.value.value));
    else note_error(c, error_code::element_expression_out_of_range);
    return;
  }
  const structure_record* type = a.type;
  emit_load(c, e);
  convert_to_ordinal(c, e, type);
  emit_no_operand(c, e, opcode::sgs);
  add_variable_element(c, e, s);
}

// low is current; when it is not a constant its ordinal is on the stack.
void judge_range(compiler& c, routine_emitter& e, set_constructor& s, const attribute& high) {
  const attribute low = c.current_attribute;
  if (high.type->form != structure_form::scalar) {
    note_error(c, error_code::set_element_type_must_be_scalar_or_subrange);
    return;
  }
  // The bounds must agree with each other too: while the first element is
  // judged the constructor has no element type yet.
  if (!types_compatible(c, s.type->element_type, high.type) || !types_compatible(c, low.type, high.type)) {
    note_error(c, error_code::set_element_types_not_compatible);
    return;
  }
  if (low.kind == attribute_kind::constant && high.kind == attribute_kind::constant) {
    if (!is_set_member(c, low) || !is_set_member(c, high)) {
      note_error(c, error_code::element_expression_out_of_range);
      return;
    }
    for (std::int32_t k = low.value.value; k <= high.value.value; ++k)
      s.constant_part.set(static_cast<std::size_t>(k));
    return;
  }
  c.current_attribute = high;
  emit_load(c, e);
  convert_to_ordinal(c, e, high.type);
  if (low.kind == attribute_kind::constant) {
    // rgs takes the low bound beneath the high one.
    emit_two_operands(c, e, opcode::ldc, ldc_kind::integer, low.value.value);
    emit_one_operand(c, e, opcode::swp, 4);
  }
  emit_no_operand(c, e, opcode::rgs);
  add_variable_element(c, e, s);
  c.current_attribute = low;
}

// element = expression [".." expression]
void compile_set_element(compiler& c, body_context& b, symbol_set followers, set_constructor& s) {
  routine_emitter& e = b.emitter;
  compile_expression(c, b, followers + comma + right_bracket + range);
  bool has_high = false;
  attribute high;
  if (c.current_symbol == range) {
    read_next_symbol(c);
    if (c.current_attribute.kind != attribute_kind::constant) {
      const structure_record* type = c.current_attribute.type;
      emit_load(c, e);
      convert_to_ordinal(c, e, type);
    }
    const attribute low = c.current_attribute;
    compile_expression(c, b, followers + right_bracket + comma);
    high = c.current_attribute;
    has_high = true;
    c.current_attribute = low;
  }
  attribute& low = c.current_attribute;
  if (low.type == nullptr) return;
  if (low.type->form != structure_form::scalar) {
    note_error(c, error_code::set_element_type_must_be_scalar_or_subrange);
    low.type = nullptr;
    return;
  }
  if (!types_compatible(c, s.type->element_type, low.type)) {
    note_error(c, error_code::set_element_types_not_compatible);
    low.type = nullptr;
    return;
  }
  if (!has_high || high.type == nullptr) judge_single_element(c, e, s);
  else judge_range(c, e, s, high);
  s.type->element_type = c.current_attribute.type;
  c.current_attribute.type = s.type;
}

// set_constructor = "[" [element {"," element}] "]"
void compile_set_constructor(compiler& c, body_context& b, symbol_set followers) {
  routine_emitter& e = b.emitter;
  read_next_symbol(c);
  set_constructor s;
  s.type = make_structure(c, structure_form::set, c.display_top);
  s.type->byte_size = 32;
  if (c.current_symbol == right_bracket) {
    c.current_attribute = attribute{};
    c.current_attribute.type = s.type;
    read_next_symbol(c);
  } else {
    for (;;) {
      compile_set_element(c, b, followers, s);
      if (c.current_symbol != comma) break;
      read_next_symbol(c);
    }
    if (c.current_symbol == right_bracket) read_next_symbol(c);
    else note_error(c, error_code::right_bracket_expected);
  }
  attribute& a = c.current_attribute;
  if (s.variable_part) {
    if (s.constant_part.any()) {
      constant_record* r = make_constant_record(c, constant_kind::set);
      r->members = s.constant_part;
      const std::int32_t index = enter_long_constant(c, e, r);
      if (index != 0) {
        emit_two_operands(c, e, opcode::ldc, ldc_kind::set, index);
        emit_no_operand(c, e, opcode::uni);
      }
    }
    a.kind = attribute_kind::expression;
  } else {
    // Constants alone: the constructor is a set constant and writes no code.
    constant_record* r = make_constant_record(c, constant_kind::set);
    r->members = s.constant_part;
    a.kind = attribute_kind::constant;
    a.value = value_of_record(r);
  }
}

// factor = identifier {selector} | identifier [actual_parameters] | constant
//        | "nil" | "(" expression ")" | "not" factor | set_constructor
void compile_one_factor(compiler& c, body_context& b, symbol_set followers) {
  switch (c.current_symbol) {
    case identifier: {
      using enum identifier_category;
      identifier_entry* entry = lookup_identifier(c, current_name(c), {constant, variable, field, function});
      read_next_symbol(c);
      if (entry->category == function) {
        compile_routine_call(c, b, followers, entry);
        c.current_attribute.kind = attribute_kind::expression;
      } else if (entry->category == constant) {
        c.current_attribute = constant_attribute(entry->type, entry->value);
        return;
      } else {
        compile_variable_access(c, b, followers, entry);
      }
      replace_subrange_by_host(c.current_attribute);
      return;
    }
    case integer_constant:
      c.current_attribute = constant_attribute(c.integer_type, c.constant_value);
      read_next_symbol(c);
      return;
    case real_constant:
      c.current_attribute = constant_attribute(c.real_type, c.constant_value);
      read_next_symbol(c);
      return;
    case string_constant:
      c.current_attribute = string_literal(c);
      read_next_symbol(c);
      return;
    case nil: {
      value_record v;
      v.value = 1;
      c.current_attribute = constant_attribute(c.nil_type, v);
      read_next_symbol(c);
      return;
    }
    case left_parenthesis:
      read_next_symbol(c);
      compile_expression(c, b, followers + right_parenthesis);
      if (c.current_symbol == right_parenthesis) read_next_symbol(c);
      else note_error(c, error_code::right_parenthesis_expected);
      return;
    case not_: {
      read_next_symbol(c);
      compile_factor(c, b, followers);
      emit_load(c, b.emitter);
      emit_no_operand(c, b.emitter, opcode::not_);
      attribute& a = c.current_attribute;
      a.kind = attribute_kind::expression;
      if (a.type != nullptr && !is_boolean(c, a.type)) {
        note_error(c, error_code::type_of_operand_must_be_boolean);
        a.type = nullptr;
      }
      return;
    }
    case left_bracket:
      compile_set_constructor(c, b, followers);
      return;
    default:
      return;  // not a factor starter: the loop never gets here
  }
}

void compile_factor(compiler& c, body_context& b, symbol_set followers) {
  nesting_guard nesting(c);
  if (!factor_start.contains(c.current_symbol)) {
    note_error(c, error_code::error_in_factor);
    skip_to_followers(c, followers + factor_start);
    c.current_attribute = attribute{};
    c.current_attribute.kind = attribute_kind::expression;
  }
  // A factor starter met after a factor begins a further factor, whose
  // attribute takes the place of the one before.
  while (factor_start.contains(c.current_symbol)) {
    compile_one_factor(c, b, followers);
    if (!followers.contains(c.current_symbol)) {
      note_error(c, error_code::illegal_symbol);
      skip_to_followers(c, followers + factor_start);
    }
  }
}

// The integer operand of an arithmetic operation with a real one becomes
// real: flo converts the left operand (beneath the top), flt the right one.
void convert_left(compiler& c, routine_emitter& e, const structure_record*& left) {
  emit_no_operand(c, e, opcode::flo);
  left = c.real_type;
}
void convert_right(compiler& c, routine_emitter& e, const structure_record*& right) {
  emit_no_operand(c, e, opcode::flt);
  right = c.real_type;
}

// The operation of a multiplying or adding operator on two present types:
// the integer form, else the real form after a conversion, else the set
// form. Gives the result type, or none after error 134.
structure_record* arithmetic(compiler& c, routine_emitter& e, const structure_record* left,
                             structure_record* right, opcode integer_op, opcode real_op, opcode set_op) {
  if (is_integer(c, left) && is_integer(c, right)) {
    emit_no_operand(c, e, integer_op);
    return c.integer_type;
  }
  const structure_record* converted_right = right;
  if (is_integer(c, left)) convert_left(c, e, left);
  else if (is_integer(c, right)) convert_right(c, e, converted_right);
  if (is_real(c, left) && is_real(c, converted_right)) {
    emit_no_operand(c, e, real_op);
    return c.real_type;
  }
  if (is_set(left) && types_compatible(c, left, right)) {
    emit_no_operand(c, e, set_op);
    return right;
  }
  note_error(c, error_code::illegal_type_of_operands);
  return nullptr;
}

structure_record* only_for(compiler& c, routine_emitter& e, bool fits, opcode op, structure_record* result) {
  if (fits) {
    emit_no_operand(c, e, op);
    return result;
  }
  note_error(c, error_code::illegal_type_of_operands);
  return nullptr;
}

structure_record* multiplying_operation(compiler& c, routine_emitter& e, operator_kind op,
                                        const structure_record* left, structure_record* right) {
  switch (op) {
    case operator_kind::multiply:
      return arithmetic(c, e, left, right, opcode::mpi, opcode::mpr, opcode::int_);
    case operator_kind::real_divide: {
      // Both operands may need converting; the top one goes first.
      const structure_record* converted_right = right;
      if (is_integer(c, right)) convert_right(c, e, converted_right);
      if (is_integer(c, left)) convert_left(c, e, left);
      return only_for(c, e, is_real(c, left) && is_real(c, converted_right), opcode::dvr, c.real_type);
    }
    case operator_kind::div:
      return only_for(c, e, is_integer(c, left) && is_integer(c, right), opcode::dvi, c.integer_type);
    case operator_kind::mod:
      return only_for(c, e, is_integer(c, left) && is_integer(c, right), opcode::mod, c.integer_type);
    default:  // and
      return only_for(c, e, is_boolean(c, left) && is_boolean(c, right), opcode::and_, c.boolean_type);
  }
}

structure_record* adding_operation(compiler& c, routine_emitter& e, operator_kind op,
                                   const structure_record* left, structure_record* right) {
  switch (op) {
    case operator_kind::plus:
      return arithmetic(c, e, left, right, opcode::adi, opcode::adr, opcode::uni);
    case operator_kind::minus:
      return arithmetic(c, e, left, right, opcode::sbi, opcode::sbr, opcode::dif);
    default:  // or
      return only_for(c, e, is_boolean(c, left) && is_boolean(c, right), opcode::ior, c.boolean_type);
  }
}

// The result of an operator: the right operand's attribute, now a value on
// the stack, with the result type (none after an error).
void set_operation_result(compiler& c, structure_record* type) {
  c.current_attribute.kind = attribute_kind::expression;
  c.current_attribute.type = type;
}

// term = factor {multiplying_operator factor}
void compile_term(compiler& c, body_context& b, symbol_set followers) {
  routine_emitter& e = b.emitter;
  compile_factor(c, b, followers + multiplying_operator);
  while (c.current_symbol == multiplying_operator) {
    emit_load(c, e);
    const structure_record* left = c.current_attribute.type;
    const operator_kind op = c.current_operator;
    read_next_symbol(c);
    compile_factor(c, b, followers + multiplying_operator);
    emit_load(c, e);
    structure_record* right = c.current_attribute.type;
    set_operation_result(c, left != nullptr && right != nullptr ? multiplying_operation(c, e, op, left, right)
                                                                : nullptr);
  }
}

// simple_expression = [sign] term {adding_operator term}
void compile_simple_expression(compiler& c, body_context& b, symbol_set followers) {
  routine_emitter& e = b.emitter;
  bool negative = false;
  // A leading or is no sign: the factor rejects it.
  if (c.current_symbol == adding_operator &&
      (c.current_operator == operator_kind::plus || c.current_operator == operator_kind::minus)) {
    negative = c.current_operator == operator_kind::minus;
    read_next_symbol(c);
  }
  compile_term(c, b, followers + adding_operator);
  if (negative) {
    emit_load(c, e);
    structure_record* type = c.current_attribute.type;
    if (is_integer(c, type)) {
      emit_no_operand(c, e, opcode::ngi);
    } else if (is_real(c, type)) {
      emit_no_operand(c, e, opcode::ngr);
    } else {
      note_error(c, error_code::illegal_type_of_operands);
      type = nullptr;
    }
    set_operation_result(c, type);
  }
  while (c.current_symbol == adding_operator) {
    emit_load(c, e);
    const structure_record* left = c.current_attribute.type;
    const operator_kind op = c.current_operator;
    read_next_symbol(c);
    compile_term(c, b, followers + adding_operator);
    emit_load(c, e);
    structure_record* right = c.current_attribute.type;
    set_operation_result(c, left != nullptr && right != nullptr ? adding_operation(c, e, op, left, right)
                                                                : nullptr);
  }
}

// Operands of a relation are loaded by value, or by address when they are
// blocks compared as a whole.
void load_relation_operand(compiler& c, routine_emitter& e) {
  const structure_record* type = c.current_attribute.type;
  if (type == nullptr) return;
  switch (type->form) {
    case structure_form::scalar:
    case structure_form::subrange:
    case structure_form::pointer:
    case structure_form::set:
      emit_load(c, e);
      break;
    case structure_form::array:
    case structure_form::record:
    case structure_form::file:
      emit_address_load(c, e);
      break;
    case structure_form::tagfld:
    case structure_form::variant:
      break;
  }
}

opcode comparison_of(operator_kind op) {
  switch (op) {
    case operator_kind::less: return opcode::les;
    case operator_kind::less_equal: return opcode::leq;
    case operator_kind::greater_equal: return opcode::geq;
    case operator_kind::greater: return opcode::grt;
    case operator_kind::not_equal: return opcode::neq;
    default: return opcode::equ;
  }
}

bool is_ordering(operator_kind op) {
  return op == operator_kind::less || op == operator_kind::less_equal || op == operator_kind::greater_equal ||
         op == operator_kind::greater;
}

// A comparison of two compatible operands: its letter (and the size of
// compared blocks) come from the left operand's type; some forms allow
// only some comparisons, but the instruction is written all the same.
void write_comparison(compiler& c, routine_emitter& e, operator_kind op, const structure_record* left) {
  while (left->form == structure_form::subrange && left->host_type != nullptr) left = left->host_type;
  char letter = 'i';
  std::int32_t size = 0;
  if (is_real(c, left)) {
    letter = 'r';
  } else if (is_boolean(c, left)) {
    letter = 'b';
  } else if (left == c.char_type) {
    letter = 'c';
  } else {
    switch (left->form) {
      case structure_form::scalar:
      case structure_form::subrange:
        break;
      case structure_form::pointer:
        letter = 'a';
        if (is_ordering(op)) note_error(c, error_code::tests_on_equality_allowed_only);
        break;
      case structure_form::set:
        letter = 's';
        if (op == operator_kind::less || op == operator_kind::greater)
          note_error(c, error_code::strict_inclusion_not_allowed);
        break;
      case structure_form::array:
        letter = 'm';
        size = left->byte_size;
        if (!is_string_type(c, left)) note_error(c, error_code::illegal_type_of_operands);
        break;
      case structure_form::record:
        letter = 'm';
        size = left->byte_size;
        note_error(c, error_code::illegal_type_of_operands);
        break;
      case structure_form::file:
        letter = 'f';
        note_error(c, error_code::file_comparison_not_allowed);
        break;
      case structure_form::tagfld:
      case structure_form::variant:
        return;  // never the type of a value
    }
  }
  emit_two_operands(c, e, comparison_of(op), letter, size);
}

void relation(compiler& c, routine_emitter& e, operator_kind op, const structure_record* left,
              const structure_record* right) {
  if (op == operator_kind::in) {
    // A real is no member of any set, not even of one without element type.
    if (right->form != structure_form::set) note_error(c, error_code::expression_is_not_of_set_type);
    else if (is_real(c, left) || !types_compatible(c, left, right->element_type))
      note_error(c, error_code::type_conflict_of_operands);
    else emit_no_operand(c, e, opcode::inn);
    return;
  }
  if (left != right && is_integer(c, left)) convert_left(c, e, left);
  else if (left != right && is_integer(c, right)) convert_right(c, e, right);
  if (!types_compatible(c, left, right)) note_error(c, error_code::type_conflict_of_operands);
  else write_comparison(c, e, op, left);
}

}  // namespace

// expression = simple_expression [relational_operator simple_expression]
void compile_expression(compiler& c, body_context& b, symbol_set followers) {
  routine_emitter& e = b.emitter;
  compile_simple_expression(c, b, followers + relational_operator);
  if (c.current_symbol != relational_operator) return;
  load_relation_operand(c, e);
  const structure_record* left = c.current_attribute.type;
  const operator_kind op = c.current_operator;
  if (op == operator_kind::in) convert_to_ordinal(c, e, left);
  read_next_symbol(c);
  compile_simple_expression(c, b, followers);
  load_relation_operand(c, e);
  const structure_record* right = c.current_attribute.type;
  if (left != nullptr && right != nullptr) relation(c, e, op, left, right);
  c.current_attribute.type = c.boolean_type;
  c.current_attribute.kind = attribute_kind::expression;
}

}  // namespace w3pc
