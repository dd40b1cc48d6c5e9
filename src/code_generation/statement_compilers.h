// The compilers of the statement kinds that the dispatcher calls, each with
// the symbol after the statement's first symbol current and the followers
// that the dispatcher received. Internal to the statements files.
#pragma once

#include "code_generation/body_context.h"

namespace w3pc {

// target := expression; entry is the variable, field or function that the
// statement's first identifier named.
void compile_assignment(compiler& c, body_context& b, symbol_set followers, identifier_entry* entry);

void compile_if_statement(compiler& c, body_context& b, symbol_set followers);
void compile_repeat_statement(compiler& c, body_context& b, symbol_set followers);
void compile_while_statement(compiler& c, body_context& b, symbol_set followers);

void compile_case_statement(compiler& c, body_context& b, symbol_set followers);
void compile_for_statement(compiler& c, body_context& b, symbol_set followers);
void compile_with_statement(compiler& c, body_context& b, symbol_set followers);

}  // namespace w3pc
