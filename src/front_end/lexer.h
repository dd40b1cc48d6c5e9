// The lexical analyser: one symbol per call, always one symbol ahead.
#pragma once

#include <array>
#include <string_view>

#include "front_end/compiler.h"

namespace w3pc {

// Reads one symbol and sets current_symbol, current_operator and, by kind,
// constant_value, string_length, identifier_buffer and identifier_length.
void read_next_symbol(compiler& c);

// Puts a name into identifier_buffer as the analyser would leave it, its
// length in identifier_length, so that a search can be made for it.
void set_identifier(compiler& c, const std::array<char, 250>& name);

// Whether identifier_buffer holds word (lower case), letter case ignored.
bool identifier_equals(const compiler& c, std::string_view word);

}  // namespace w3pc
