// Stand-in until the statement compilers are built: walks over one statement.
#include "code_generation/statements.h"

#include "front_end/lexer.h"

namespace w3pc {

void compile_statement(compiler& c, body_context&, symbol_set followers) {
  using enum symbol_kind;
  int depth = 0;
  for (;;) {
    if (depth == 0 && (followers.contains(c.current_symbol) || c.current_symbol == semicolon ||
                       c.current_symbol == end))
      return;
    if (c.source.at_end()) return;
    if (c.current_symbol == begin || c.current_symbol == case_) ++depth;
    if (c.current_symbol == end) --depth;
    read_next_symbol(c);
  }
}

void enter_statement_level(body_context& b) { ++b.block.statement_level; }
void leave_statement_level(compiler&, body_context& b) { --b.block.statement_level; }

}  // namespace w3pc
