/*
 * Parses the program heading and blocks, and resynchronises the symbol stream after syntax errors.
 * compile_program reads the heading, then hands over to compile_block, which takes the
 * declarations and then has compile_routine_body compile the statements. All of them work on the
 * one current symbol in the compiler object: a parser starts on a symbol already read and leaves
 * the first one it did not use. The recovery loops also test for the end of the input, since
 * skipping may stop there without having found a wanted symbol.
 */
#include "front_end/blocks.h"

#include <cstddef>
#include <vector>

#include "code_generation/routine_body.h"
#include "front_end/declarations.h"
#include "front_end/diagnostics.h"
#include "front_end/lexer.h"
#include "front_end/routine_declarations.h"
#include "front_end/source_listing.h"
#include "front_end/type_model.h"

namespace w3pc {

namespace {

using enum symbol_kind;

// program_parameters = "(" identifier {"," identifier} ")"
void parse_program_parameters(compiler& c) {
  // The first read passes the left parenthesis, each later one a comma. For "()" the missing
  // identifier is noted, the loop ends and the closing parenthesis is read below.
  do {
    read_next_symbol(c);
    if (c.current_symbol == identifier) {
      auto* file = c.heap.make<external_file_record>();
      file->name = c.identifier_buffer;
      // Each file goes to the front, so the list runs in reverse order of the heading.
      file->next = c.external_file_list;
      c.external_file_list = file;
      ++c.file_balance;
      if (identifier_equals(c, "input")) c.input_in_heading = true;
      else if (identifier_equals(c, "output")) c.output_in_heading = true;
      read_next_symbol(c);
      if (c.current_symbol != right_parenthesis && c.current_symbol != comma) note_error(c, error_code::comma_expected);
    } else {
      note_error(c, error_code::identifier_expected);
    }
  } while (c.current_symbol == comma);
  if (c.current_symbol != right_parenthesis) note_error(c, error_code::right_parenthesis_expected);
  read_next_symbol(c);
}

// A routine declared forward and never completed has no code behind its
// entry label, so a call of it could not be loaded: each one left in the
// block's own scope is an error where the statement part begins. A block
// whose routine got no scope of its own (the display was full) leaves the
// check to the block that owns the scope.
void report_unsatisfied_forward_declarations(compiler& c, const identifier_entry* routine) {
  const display_entry& scope = c.display[static_cast<std::size_t>(c.display_top)];
  if (scope.kind != scope_kind::block || scope.routine != routine) return;
  // The name tree is walked with a stack of its own, so a deep tree does not use up the call
  // stack.
  std::vector<const identifier_entry*> pending;
  if (scope.names != nullptr) pending.push_back(scope.names);
  while (!pending.empty()) {
    const identifier_entry* e = pending.back();
    pending.pop_back();
    // Standard routines and formal parameters never get a block here, so only declared, actual
    // ones can be left unsatisfied.
    if (is_routine(e) && e->routine_origin == declaration_kind::declared &&
        e->routine_passing == passing_kind::actual && e->is_forward)
      note_error(c, error_code::unsatisfied_forward_reference);
    if (e->right != nullptr) pending.push_back(e->right);
    if (e->left != nullptr) pending.push_back(e->left);
  }
}

}  // namespace

void skip_to_followers(compiler& c, symbol_set followers) {
  // At the end of the input nothing is read, so the current symbol may still lie outside followers
  // when this returns.
  if (c.source.at_end()) return;
  while (!followers.contains(c.current_symbol) && !c.source.at_end()) read_next_symbol(c);
  // The loop can also stop because the input ran out; then one last symbol is read.
  if (!followers.contains(c.current_symbol)) read_next_symbol(c);
}

void check_followers(compiler& c, symbol_set s, error_code e) {
  if (s.contains(c.current_symbol)) return;
  note_error(c, e);
  skip_to_followers(c, s);
}

// program = ["program" identifier ["(" program_parameters ")"] ";"] block "."
void compile_program(compiler& c, symbol_set followers) {
  if (c.current_symbol == program) {
    read_next_symbol(c);
    // The program's name is not kept; whatever symbol stands in its place is passed over.
    if (c.current_symbol != identifier) note_error(c, error_code::identifier_expected);
    read_next_symbol(c);
    if (c.current_symbol != left_parenthesis && c.current_symbol != semicolon)
      note_error(c, error_code::semicolon_expected);
    if (c.current_symbol == left_parenthesis) parse_program_parameters(c);
    if (c.current_symbol == semicolon) read_next_symbol(c);
    else note_error(c, error_code::semicolon_expected);
  } else {
    note_error(c, error_code::program_expected);
  }
  // compile_block may also return at a symbol that starts a block. Declarations after the main
  // body are thus noted as a missing period and compiled as one more block, until a period or the
  // end of the input.
  do {
    compile_block(c, followers, period, nullptr);
    if (c.current_symbol != period) note_error(c, error_code::period_expected);
  } while (c.current_symbol != period && !c.source.at_end());
  if (c.option_listing) c.out.line_end();
  // Error marks of the last line are still waiting if the count is not zero, and no further line
  // will bring them out.
  if (c.line_error_count != 0) {
    c.option_listing = false;
    finish_source_line(c);
  }
}

// block = {declaration_part} "begin" statement_part "end"
void compile_block(compiler& c, symbol_set followers, symbol_kind terminator, identifier_entry* routine) {
  nesting_guard nesting(c);
  // The context keeps the plain followers, while the body below is called with case_ added.
  block_context block{followers, terminator, routine, 0};
  c.in_declarations = true;
  // The parts are taken in the order written here. One out of order, such as const after var, is
  // noted as an error, and another round can parse it if skipping stops there.
  do {
    if (c.current_symbol == label) {
      read_next_symbol(c);
      parse_label_part(c, followers);
    }
    if (c.current_symbol == const_) {
      read_next_symbol(c);
      parse_constant_part(c, followers);
    }
    if (c.current_symbol == type) {
      read_next_symbol(c);
      parse_type_part(c, followers);
    }
    if (c.current_symbol == var) {
      read_next_symbol(c);
      parse_variable_part(c, followers);
    }
    while (c.current_symbol == procedure || c.current_symbol == function) {
      // Saved first, because the next read replaces current_symbol.
      symbol_kind keyword = c.current_symbol;
      read_next_symbol(c);
      compile_routine_declaration(c, keyword, followers);
    }
    if (c.current_symbol != begin) {
      note_error(c, error_code::error_in_declaration_part);
      skip_to_followers(c, followers);
    }
  } while (!symbol_sets::statement_start.contains(c.current_symbol) && !c.source.at_end());
  c.in_declarations = false;
  report_unsatisfied_forward_declarations(c, routine);
  // The loop above ends at any statement starter. If that is not begin, the error is noted and the
  // symbol stays current for the body.
  if (c.current_symbol == begin) read_next_symbol(c);
  else note_error(c, error_code::begin_expected);
  // The body is resumed while its terminator is missing, but a symbol that starts a block goes
  // back to the caller.
  do {
    compile_routine_body(c, block, followers + case_);
    if (c.current_symbol != terminator) {
      note_error(c, error_code::illegal_symbol);
      skip_to_followers(c, followers);
    }
  } while (c.current_symbol != terminator && !symbol_sets::block_start.contains(c.current_symbol) &&
           !c.source.at_end());
}

}  // namespace w3pc
