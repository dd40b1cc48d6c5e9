// Variable access with index, field and pointer selectors.
#pragma once

#include "code_generation/body_context.h"

namespace w3pc {

// With the symbol after the identifier current; entry is a variable, field
// or function entry (for a field, display_index_found still tells its scope).
void compile_variable_access(compiler& c, body_context& b, symbol_set followers, identifier_entry* entry);

// An identifier looked up among variables and fields, then its selectors.
void compile_variable_reference(compiler& c, body_context& b, symbol_set followers);

}  // namespace w3pc
