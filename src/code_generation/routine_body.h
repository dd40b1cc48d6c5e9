// The statement part of a block, with its entry and exit code; for the
// program also the start-up code and the end-of-program checks.
#pragma once

#include "front_end/blocks.h"

namespace w3pc {

void compile_routine_body(compiler& c, block_context& block, symbol_set followers);

}  // namespace w3pc
