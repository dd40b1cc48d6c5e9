// Stand-in until calls are built: walks over the actual parameter list.
#include "code_generation/calls.h"

#include "front_end/lexer.h"

namespace w3pc {

void compile_routine_call(compiler& c, body_context&, symbol_set, identifier_entry* routine) {
  using enum symbol_kind;
  if (c.current_symbol == left_parenthesis) {
    int depth = 0;
    do {
      if (c.current_symbol == left_parenthesis) ++depth;
      if (c.current_symbol == right_parenthesis) --depth;
      read_next_symbol(c);
    } while (depth > 0 && !c.source.at_end());
  }
  c.current_attribute = attribute{};
  c.current_attribute.type = routine->type;
}

}  // namespace w3pc
