// The statement dispatcher, labels and goto, and the statement compilers.
#pragma once

#include "code_generation/body_context.h"

namespace w3pc {

// Compiles one statement, possibly empty, with its label prefix.
void compile_statement(compiler& c, body_context& b, symbol_set followers);

// The statements of a compound statement up to its end, its begin read.
// A body's statement part is one: its statements stand at level 1.
void compile_compound_statement(compiler& c, body_context& b, symbol_set followers);

void enter_statement_level(body_context& b);
// Lowers the level and closes the labels set on statements deeper than it.
void leave_statement_level(compiler& c, body_context& b);

}  // namespace w3pc
