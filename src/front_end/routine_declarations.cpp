// Stand-in until routine declarations are built: walks over the heading and
// compiles the routine's block.
#include "front_end/routine_declarations.h"

#include "front_end/blocks.h"
#include "front_end/lexer.h"

namespace w3pc {

void compile_routine_declaration(compiler& c, symbol_kind, symbol_set block_followers) {
  using enum symbol_kind;
  std::int32_t saved_location = c.location_counter;
  c.location_counter = 32;
  int depth = 0;
  while (!c.source.at_end() && !(depth == 0 && c.current_symbol == semicolon)) {
    if (c.current_symbol == left_parenthesis) ++depth;
    if (c.current_symbol == right_parenthesis) --depth;
    read_next_symbol(c);
  }
  if (c.current_symbol == semicolon) read_next_symbol(c);
  bool forward = c.current_symbol == identifier && identifier_equals(c, "forward");
  if (forward) {
    read_next_symbol(c);
    if (c.current_symbol == semicolon) read_next_symbol(c);
  } else {
    compile_block(c, block_followers, semicolon, nullptr);
    if (c.current_symbol == semicolon) read_next_symbol(c);
  }
  c.location_counter = saved_location;
}

}  // namespace w3pc
