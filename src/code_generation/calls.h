// Calls of declared routines and of the standard procedures and functions.
#pragma once

#include "code_generation/body_context.h"

namespace w3pc {

// With the symbol after the routine's name current. For a function the type
// in current_attribute is its result type on return.
void compile_routine_call(compiler& c, body_context& b, symbol_set followers, identifier_entry* routine);

}  // namespace w3pc
