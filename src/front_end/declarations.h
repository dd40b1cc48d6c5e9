// The label, constant, type and variable parts of a block.
#pragma once

#include "front_end/compiler.h"

namespace w3pc {

// Each is given the block's followers and expects the symbol after its
// keyword to be current.
void parse_label_part(compiler& c, symbol_set followers);
void parse_constant_part(compiler& c, symbol_set followers);
void parse_type_part(compiler& c, symbol_set followers);
void parse_variable_part(compiler& c, symbol_set followers);

}  // namespace w3pc
