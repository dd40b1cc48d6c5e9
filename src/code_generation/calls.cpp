// Calls: the dispatch of the standard routines by key, and the call
// sequence of declared routines, routine parameters and the external
// functions: mst, the actual parameters in order, then cup, cip or csp.
#include "code_generation/calls.h"

#include <utility>
#include <vector>

#include "code_generation/code_writer.h"
#include "code_generation/expressions.h"
#include "code_generation/load_store.h"
#include "code_generation/standard_routines.h"
#include "front_end/diagnostics.h"
#include "front_end/lexer.h"
#include "front_end/predeclared.h"
#include "front_end/symbol_table.h"
#include "front_end/type_model.h"

namespace w3pc {

namespace {

using enum symbol_kind;

// The state of one call sequence.
struct declared_call {
  symbol_set followers;
  std::int32_t parameter_size = 0;  // bytes of actuals pushed so far
};

// Cells of actual parameters are whole multiples of the cell type's
// alignment; wraps rather than overflows on absurd parameter lists.
void add_cell(compiler& c, declared_call& call, std::int32_t bytes) {
  call.parameter_size =
      align_up(static_cast<std::int64_t>(call.parameter_size) + bytes, alignment_of(c, c.cell_type));
}

// The run-time routine that computes an external function.
standard_routine run_time_routine(external_function_key key) {
  switch (key) {
    case external_function_key::sin: return standard_routine::sin;
    case external_function_key::cos: return standard_routine::cos;
    case external_function_key::exp: return standard_routine::exp;
    case external_function_key::sqrt: return standard_routine::sqt;
    case external_function_key::ln: return standard_routine::log;
    case external_function_key::arctan: return standard_routine::atn;
  }
  return standard_routine::sin;  // no other key is made
}

void require_left_parenthesis(compiler& c) {
  if (c.current_symbol == left_parenthesis)
    read_next_symbol(c);
  else
    note_error(c, error_code::left_parenthesis_expected);
}

void require_right_parenthesis(compiler& c) {
  if (c.current_symbol == right_parenthesis)
    read_next_symbol(c);
  else
    note_error(c, error_code::right_parenthesis_expected);
}

// How a parameter is passed: by value, by address, or as a procedure or
// function.
enum class parameter_kind : std::uint8_t { value, var, procedure, function };

parameter_kind kind_of(const identifier_entry* p) {
  switch (p->category) {
    case identifier_category::procedure:
      return parameter_kind::procedure;
    case identifier_category::function:
      return parameter_kind::function;
    default:
      return p->variable_passing == passing_kind::formal ? parameter_kind::var : parameter_kind::value;
  }
}

// Two parameter lists agree pair by pair and in length, as deep as the
// headings go: each pair in kind and type, and two routine parameters in
// their own lists as well. Headings nest as deeply as the nesting limit
// lets them, so the walk keeps its own stack of lists still to compare.
bool lists_congruous(const compiler& c, const identifier_entry* p, const identifier_entry* q) {
  std::vector<std::pair<const identifier_entry*, const identifier_entry*>> pending{{p, q}};
  while (!pending.empty()) {
    auto [a, b] = pending.back();
    pending.pop_back();
    for (; a != nullptr && b != nullptr; a = a->next, b = b->next) {
      if (kind_of(a) != kind_of(b) || !types_compatible(c, a->type, b->type)) return false;
      if (is_routine(a)) pending.emplace_back(a->parameters, b->parameters);
    }
    if (a != nullptr || b != nullptr) return false;
  }
  return true;
}

// A pair must agree in kind as well as in type: a routine that takes a var
// parameter, called through a formal whose parameter is a value, would store
// through that value. Two routine parameters must agree in their own lists,
// for the same reason one level further in.
bool parameters_congruous(const compiler& c, const identifier_entry* p, const identifier_entry* q) {
  if (kind_of(p) != kind_of(q) || !types_compatible(c, p->type, q->type)) return false;
  return !is_routine(p) || lists_congruous(c, p->parameters, q->parameters);
}

// The parameter lists of a routine parameter and of the routine passed for
// it, pair by pair (one error for each pair that fails, at any depth), then
// the lengths.
void check_parameter_congruence(compiler& c, const identifier_entry* p, const identifier_entry* q) {
  for (; p != nullptr && q != nullptr; p = p->next, q = q->next) {
    if (!parameters_congruous(c, p, q))
      note_error(c, error_code::parameter_lists_of_formal_and_actual_parameters_not_congruous);
  }
  if (p != nullptr || q != nullptr)
    note_error(c, error_code::parameter_lists_of_formal_and_actual_parameters_not_congruous);
}

// The actual for a procedure or function parameter g: the name of a routine.
void compile_routine_actual(compiler& c, body_context& b, declared_call& call, const identifier_entry* g) {
  const symbol_set recovery = call.followers + right_parenthesis + comma;
  if (c.current_symbol != identifier) {
    note_error(c, error_code::identifier_expected);
    skip_to_followers(c, recovery);
    return;
  }
  const bool wants_function = g->category == identifier_category::function;
  identifier_entry* a = lookup_identifier(c, current_name(c),
                                          wants_function ? category_set{identifier_category::function}
                                                         : category_set{identifier_category::procedure});
  // A standard routine has no entry label or level, and an external
  // function's label is a run-time routine number: neither can be passed.
  if (a->routine_origin == declaration_kind::standard ||
      (a->routine_passing == passing_kind::actual && a->is_external)) {
    note_error(c, error_code::substitution_of_standard_routine_not_allowed);
  } else {
    if (wants_function && !types_compatible(c, a->type, g->type))
      note_error(c, error_code::result_type_of_parameter_function_does_not_agree_with_declaration);
    check_parameter_congruence(c, g->parameters, a->parameters);
    const std::int32_t level_difference = c.routine_level - a->declared_level;
    if (a->routine_passing == passing_kind::actual) {
      emit_procedure_address(c, b.emitter, a->entry_label, level_difference);
    } else {
      // A routine parameter of an enclosing routine: its cell is passed on.
      emit_two_operands(c, b.emitter, opcode::lip, level_difference, a->parameter_slot);
    }
    add_cell(c, call, 8);
  }
  read_next_symbol(c);
  if (!recovery.contains(c.current_symbol)) {
    note_error(c, error_code::illegal_symbol);
    skip_to_followers(c, recovery);
  }
}

// The actual for a value or var parameter g, or for no formal at all (g none).
void compile_expression_actual(compiler& c, body_context& b, declared_call& call, const identifier_entry* g) {
  compile_expression(c, b, call.followers + right_parenthesis + comma);
  if (c.current_attribute.type == nullptr || g == nullptr || g->type == nullptr) return;
  structure_record* formal_type = g->type;
  if (g->variable_passing == passing_kind::formal) {
    if (c.current_attribute.kind == attribute_kind::variable) {
      emit_address_load(c, b.emitter);
      add_cell(c, call, 4);
    } else {
      note_error(c, error_code::actual_parameter_must_be_a_variable);
    }
  } else if (!is_structured(formal_type)) {
    emit_load(c, b.emitter);
    if (c.option_debug) emit_bounds_check(c, b.emitter, formal_type);
    if (types_compatible(c, c.real_type, formal_type) && c.current_attribute.type == c.integer_type) {
      emit_no_operand(c, b.emitter, opcode::flt);
      c.current_attribute.type = c.real_type;
    }
    add_cell(c, call, formal_type->byte_size);
  } else {
    // The callee copies a structured value at its entry.
    emit_address_load(c, b.emitter);
    add_cell(c, call, 4);
  }
  if (!types_compatible(c, formal_type, c.current_attribute.type))
    note_error(c, error_code::illegal_actual_parameter_substitution);
}

void compile_declared_call(compiler& c, body_context& b, const call_activation& activation) {
  identifier_entry* r = activation.routine;
  declared_call call{activation.followers};
  const identifier_entry* f = r->parameters;
  const bool external = r->routine_passing == passing_kind::actual && r->is_external;
  if (!external) emit_one_operand(c, b.emitter, opcode::mst, c.routine_level - r->declared_level);
  if (c.current_symbol == left_parenthesis) {
    do {
      if (f == nullptr) note_error(c, error_code::number_of_parameters_does_not_agree_with_declaration);
      read_next_symbol(c);
      if (f != nullptr && is_routine(f))
        compile_routine_actual(c, b, call, f);
      else
        compile_expression_actual(c, b, call, f);
      if (f != nullptr) f = f->next;
    } while (c.current_symbol == comma);
    require_right_parenthesis(c);
  }
  // Formals left without actuals, also in a call through a routine
  // parameter: the routine passed would read cells that nothing filled.
  if (f != nullptr) note_error(c, error_code::number_of_parameters_does_not_agree_with_declaration);
  if (r->routine_passing == passing_kind::formal) {
    // The routine passed lies in the parameter's cell.
    emit_two_operands(c, b.emitter, opcode::lda, c.routine_level - r->declared_level, r->parameter_slot);
    emit_one_operand(c, b.emitter, opcode::cip, call.parameter_size);
  } else {
    if (external)
      emit_one_operand(c, b.emitter, opcode::csp,
                       static_cast<std::int32_t>(run_time_routine(static_cast<external_function_key>(r->entry_label))));
    else
      emit_call_or_entry(c, b.emitter, opcode::cup, call.parameter_size, r->entry_label);
  }
  c.current_attribute.type = r->type;
}

void compile_standard_procedure(compiler& c, body_context& b, const call_activation& call) {
  using enum standard_procedure_key;
  const auto key = static_cast<standard_procedure_key>(call.current_standard_key);
  const bool own_parentheses = key == read || key == write || key == readln || key == writeln || key == page;
  if (!own_parentheses) require_left_parenthesis(c);
  switch (key) {
    case get:
    case put:
    case reset:
    case rewrite:
      compile_file_procedure(c, b, call);
      break;
    case read:
    case readln:
      compile_read(c, b, call);
      break;
    case write:
    case writeln:
      compile_write(c, b, call);
      break;
    case page:
      compile_page(c, b, call);
      break;
    case pack:
      compile_pack(c, b, call);
      break;
    case unpack:
      compile_unpack(c, b, call);
      break;
    case new_:
    case dispose:
      compile_new_dispose(c, b, call);
      break;
  }
  if (!own_parentheses) require_right_parenthesis(c);
}

void compile_standard_function(compiler& c, body_context& b, const call_activation& call) {
  using enum standard_function_key;
  const auto key = static_cast<standard_function_key>(call.current_standard_key);
  const bool own_parentheses = key == eof || key == eoln;
  if (!own_parentheses) {
    require_left_parenthesis(c);
    compile_expression(c, b, call.followers + right_parenthesis);
    emit_load(c, b.emitter);
  }
  switch (key) {
    case abs:
      compile_abs(c, b);
      break;
    case sqr:
      compile_sqr(c, b);
      break;
    case trunc:
      compile_trunc(c, b);
      break;
    case round:
      compile_round(c, b);
      break;
    case odd:
      compile_odd(c, b);
      break;
    case ord:
      compile_ord(c, b);
      break;
    case chr:
      compile_chr(c, b);
      break;
    case pred:
    case succ:
      compile_pred_succ(c, b, call);
      break;
    case eof:
    case eoln:
      compile_eof_eoln(c, b, call);
      break;
  }
  if (!own_parentheses) require_right_parenthesis(c);
}

}  // namespace

void compile_routine_call(compiler& c, body_context& b, symbol_set followers, identifier_entry* routine) {
  call_activation call{routine, followers};
  if (routine->routine_origin == declaration_kind::declared) {
    compile_declared_call(c, b, call);
    return;
  }
  call.current_standard_key = routine->standard_key;
  if (routine->category == identifier_category::procedure)
    compile_standard_procedure(c, b, call);
  else
    compile_standard_function(c, b, call);
}

}  // namespace w3pc
