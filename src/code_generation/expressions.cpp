// Stand-in until expressions are built.
#include "code_generation/expressions.h"

#include "front_end/lexer.h"

namespace w3pc {

void compile_expression(compiler& c, body_context&, symbol_set followers) {
  while (!followers.contains(c.current_symbol) && !c.source.at_end()) read_next_symbol(c);
  c.current_attribute = attribute{};
}

}  // namespace w3pc
