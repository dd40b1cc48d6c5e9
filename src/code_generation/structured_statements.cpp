// The compound, if, repeat and while statements. Each wraps the statements
// it contains in a statement level of their own, which the label rules use
// to tell where a goto may lead.
#include <cstdint>

#include "code_generation/code_writer.h"
#include "code_generation/expressions.h"
#include "code_generation/load_store.h"
#include "code_generation/statement_compilers.h"
#include "code_generation/statements.h"
#include "front_end/diagnostics.h"
#include "front_end/lexer.h"

namespace w3pc {

namespace {

using enum symbol_kind;
using symbol_sets::statement_start;

// One statement at a statement level of its own.
void compile_nested_statement(compiler& c, body_context& b, symbol_set followers) {
  enter_statement_level(b);
  compile_statement(c, b, followers);
  leave_statement_level(c, b);
}

// statement {";" statement}, the statements of a compound statement or of
// a repeat body: one statement level for them all. A statement starter
// where the semicolon should stand follows the dispatcher's error 6 and
// begins the next statement; the repeat body notes 14 for it as well.
void compile_statement_sequence(compiler& c, body_context& b, symbol_set inner, bool semicolon_error) {
  enter_statement_level(b);
  for (;;) {
    compile_statement(c, b, inner);
    while (statement_start.contains(c.current_symbol)) {
      if (semicolon_error) note_error(c, error_code::semicolon_expected);
      compile_statement(c, b, inner);
    }
    if (c.current_symbol != semicolon) break;
    read_next_symbol(c);
  }
  leave_statement_level(c, b);
}

}  // namespace

// compound_statement = "begin" statement {";" statement} "end"
// No code of its own.
void compile_compound_statement(compiler& c, body_context& b, symbol_set followers) {
  compile_statement_sequence(c, b, followers + semicolon + end, false);
  if (c.current_symbol == end) read_next_symbol(c);
  else note_error(c, error_code::end_expected);
}

// if_statement = "if" expression "then" statement ["else" statement]
// Code: condition, fjp F, then-statement, [ujp E], F:, [else-statement, E:].
void compile_if_statement(compiler& c, body_context& b, symbol_set followers) {
  compile_expression(c, b, followers + then);
  const std::int32_t false_label = new_label(c);
  emit_false_jump(c, b.emitter, false_label);
  if (c.current_symbol == then) read_next_symbol(c);
  else note_error(c, error_code::then_expected);
  // With else among its followers, an inner if takes the else itself.
  compile_nested_statement(c, b, followers + else_);
  if (c.current_symbol == else_) {
    const std::int32_t exit_label = new_label(c);
    emit_jump(c, b.emitter, opcode::ujp, exit_label);
    emit_label_definition(c, false_label);
    read_next_symbol(c);
    compile_nested_statement(c, b, followers);
    emit_label_definition(c, exit_label);
  } else {
    emit_label_definition(c, false_label);
  }
}

// repeat_statement = "repeat" statement {";" statement} "until" expression
// Code: T:, body, condition, fjp T. The body is one statement level, as
// the list of a compound statement is: a goto may lead back to a label on
// an earlier statement of the same body.
void compile_repeat_statement(compiler& c, body_context& b, symbol_set followers) {
  const std::int32_t top_label = new_label(c);
  emit_label_definition(c, top_label);
  compile_statement_sequence(c, b, followers + semicolon + until, true);
  if (c.current_symbol == until) {
    read_next_symbol(c);
    compile_expression(c, b, followers);
    emit_false_jump(c, b.emitter, top_label);
  } else {
    note_error(c, error_code::until_expected);
  }
}

// while_statement = "while" expression "do" statement
// Code: T:, condition, fjp X, body, ujp T, X:.
void compile_while_statement(compiler& c, body_context& b, symbol_set followers) {
  const std::int32_t top_label = new_label(c);
  emit_label_definition(c, top_label);
  compile_expression(c, b, followers + do_);
  const std::int32_t exit_label = new_label(c);
  emit_false_jump(c, b.emitter, exit_label);
  if (c.current_symbol == do_) read_next_symbol(c);
  else note_error(c, error_code::do_expected);
  compile_nested_statement(c, b, followers);
  emit_jump(c, b.emitter, opcode::ujp, top_label);
  emit_label_definition(c, exit_label);
}

}  // namespace w3pc
