// The top of the parser: the program heading, blocks and error recovery.
#pragma once

#include <cstdint>

#include "front_end/compiler.h"
#include "front_end/diagnostics.h"

namespace w3pc {

// The state of one block's activation, read by the operations it calls.
struct block_context {
  symbol_set followers;
  symbol_kind terminator = symbol_kind::period;
  identifier_entry* routine = nullptr;  // none for the program
  std::int32_t statement_level = 0;
};

void compile_program(compiler& c, symbol_set followers);
void compile_block(compiler& c, symbol_set followers, symbol_kind terminator, identifier_entry* routine);

// After a syntax error: read on to a symbol of followers (or the end of the
// input); a symbol already in followers is never passed over.
void skip_to_followers(compiler& c, symbol_set followers);

// The follower check of many parsing routines: when the current symbol is not
// in s, note the error and skip to s.
void check_followers(compiler& c, symbol_set s, error_code e = error_code::illegal_symbol);

}  // namespace w3pc
