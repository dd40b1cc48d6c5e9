// The dump of the symbol table that option t asks for: a line for every
// identifier entry of the scopes dumped and for every structure they lead to.
#pragma once

#include "front_end/compiler.h"

namespace w3pc {

// all: every scope from display_top down to scope 0; otherwise the innermost
// scope only. Changes nothing but the visit marks, which it leaves false.
void dump_tables(compiler& c, bool all);

}  // namespace w3pc
