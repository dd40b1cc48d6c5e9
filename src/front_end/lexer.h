// The lexical analyser: one symbol per call, always one symbol ahead.
#pragma once

#include <string_view>

#include "front_end/compiler.h"

namespace w3pc {

// Reads one symbol and sets current_symbol, current_operator and, by kind,
// constant_value, string_length, identifier_buffer and identifier_length.
void read_next_symbol(compiler& c);

// Whether identifier_buffer holds word (lower case), letter case ignored.
bool identifier_equals(const compiler& c, std::string_view word);

}  // namespace w3pc
