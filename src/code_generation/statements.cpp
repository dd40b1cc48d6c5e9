// The statement dispatcher, the label rules and the goto statement.
//
// A label is set once in its block, and a goto may not lead into a
// statement it is not inside; label_record holds what the rules are
// checked with.
#include "code_generation/statements.h"

#include <algorithm>
#include <cstdint>

#include "code_generation/calls.h"
#include "code_generation/code_writer.h"
#include "code_generation/statement_compilers.h"
#include "front_end/diagnostics.h"
#include "front_end/lexer.h"
#include "front_end/symbol_table.h"

namespace w3pc {

namespace {

using enum symbol_kind;

// The labels that label prefixes look for and set, that error 167 enters
// and that leaving a statement level closes stand in the scope at
// routine_level: the block's own, below any with scopes; but in a routine
// nested past the routine level limit (error 251) the scope of the routine
// at the limit, while gotos and the report of undefined labels take the
// block's own scope there.
label_table& level_labels(compiler& c) {
  const std::int32_t d = std::min(c.routine_level, block_scope_index(c));
  return c.display[static_cast<std::size_t>(d)].labels;
}

// After error 167 the number is entered as an undefined label, so that
// later uses find it and the end of the body reports it when no label
// prefix defines it.
void enter_undeclared_label(compiler& c, std::int32_t value) { level_labels(c).enter(c, value); }

// label_prefix = integer ":"
void compile_label_prefix(compiler& c, body_context& b) {
  const std::int32_t value = c.constant_value.value;
  label_table& labels = level_labels(c);
  label_record* l = labels.find(value);
  if (l == nullptr) {
    note_error(c, error_code::undeclared_label);
    enter_undeclared_label(c, value);
  } else {
    if (l->defined) note_error(c, error_code::multidefined_label);
    const std::int32_t level = b.block.statement_level;
    labels.set_at_level(l, level);
    // A goto from a nested routine can only reach the outermost statement
    // list; an earlier goto must not have come from a shallower level.
    if (l->goto_from_nested_routine && level > 1)
      note_error(c, error_code::interprocedure_goto_does_not_reference_outer_block_of_destination);
    else if (l->lowest_goto_level < level)
      note_error(c, error_code::label_referenced_by_goto_at_lesser_statement_level);
    emit_label_definition(c, l->internal);
  }
  read_next_symbol(c);
  if (c.current_symbol == colon) read_next_symbol(c);
  else note_error(c, error_code::colon_expected);
}

// goto_statement = "goto" integer
void compile_goto_statement(compiler& c, body_context& b) {
  if (c.current_symbol != integer_constant) {
    note_error(c, error_code::integer_expected);
    return;
  }
  const std::int32_t value = c.constant_value.value;
  // The with scopes above the block hold none of its labels.
  const std::int32_t home = block_scope_index(c);
  label_record* l = nullptr;
  std::int32_t found_at = home;
  for (std::int32_t d = home; d >= 1 && l == nullptr; --d) {
    l = c.display[static_cast<std::size_t>(d)].labels.find(value);
    found_at = d;
  }
  if (l == nullptr) {
    note_error(c, error_code::undeclared_label);
    enter_undeclared_label(c, value);
  } else {
    const std::int32_t level = b.block.statement_level;
    if (l->defined) {
      if (l->set_statement_level > level) note_error(c, error_code::goto_references_deeper_nested_statement);
      else if (l->set_statement_level > 1 && !l->set_statement_open)
        note_error(c, error_code::goto_references_label_in_different_nested_statement);
    }
    l->lowest_goto_level = std::min(l->lowest_goto_level, level);
    if (found_at == home) {
      emit_jump(c, b.emitter, opcode::ujp, l->internal);
    } else {
      // Out of this routine into an enclosing block.
      emit_level_label_instruction(c, b.emitter, opcode::ipj, c.routine_level - l->declaring_routine_level,
                                   l->internal);
      l->goto_from_nested_routine = true;
    }
  }
  read_next_symbol(c);
}

// The first symbol has been read; the current symbol is the one after it.
void dispatch_keyword(compiler& c, body_context& b, symbol_set followers, symbol_kind first) {
  switch (first) {
    case begin:
      compile_compound_statement(c, b, followers);
      break;
    case if_:
      compile_if_statement(c, b, followers);
      break;
    case case_:
      compile_case_statement(c, b, followers);
      break;
    case repeat:
      compile_repeat_statement(c, b, followers);
      break;
    case while_:
      compile_while_statement(c, b, followers);
      break;
    case for_:
      compile_for_statement(c, b, followers);
      break;
    case with:
      compile_with_statement(c, b, followers);
      break;
    case goto_:
      compile_goto_statement(c, b);
      break;
    default:
      break;
  }
}

}  // namespace

// statement = [label_prefix] [simple_statement | structured_statement]
void compile_statement(compiler& c, body_context& b, symbol_set followers) {
  // Every structured statement comes back here for the statements it holds.
  nesting_guard nesting(c);
  if (c.current_symbol == integer_constant) compile_label_prefix(c, b);
  if (!followers.contains(c.current_symbol) && c.current_symbol != identifier) {
    note_error(c, error_code::illegal_symbol);
    skip_to_followers(c, followers);
  }
  const symbol_kind first = c.current_symbol;
  if (first == identifier) {
    using enum identifier_category;
    identifier_entry* entry = lookup_identifier(c, current_name(c), {variable, field, procedure, function});
    read_next_symbol(c);
    // A function name at the start of a statement is the target of an
    // assignment to its result.
    if (entry->category == procedure) compile_routine_call(c, b, followers, entry);
    else compile_assignment(c, b, followers, entry);
  } else if (symbol_sets::statement_start.contains(first)) {
    read_next_symbol(c);
    dispatch_keyword(c, b, followers, first);
  } else {
    return;  // the empty statement
  }
  const symbol_kind after = c.current_symbol;
  if (after != semicolon && after != end && after != else_ && after != until) {
    note_error(c, error_code::illegal_symbol);
    skip_to_followers(c, followers);
  }
}

void enter_statement_level(body_context& b) { ++b.block.statement_level; }

void leave_statement_level(compiler& c, body_context& b) {
  level_labels(c).close_above(--b.block.statement_level);
}

}  // namespace w3pc
