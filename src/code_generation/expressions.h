// Expressions; on return current_attribute describes the result.
#pragma once

#include "code_generation/body_context.h"

namespace w3pc {

void compile_expression(compiler& c, body_context& b, symbol_set followers);

}  // namespace w3pc
