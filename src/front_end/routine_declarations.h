// Procedure and function declarations with their formal parameters, whose
// cells they place in the frame (frame_layout.h).
#pragma once

#include "front_end/compiler.h"

namespace w3pc {

// Called after the keyword (procedure or function) has been read; block_followers
// are the followers of the block whose declaration part holds the declaration.
void compile_routine_declaration(compiler& c, symbol_kind keyword, symbol_set block_followers);

}  // namespace w3pc
