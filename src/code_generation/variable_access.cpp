// Stand-in until variable access is built.
#include "code_generation/variable_access.h"

#include "front_end/lexer.h"

namespace w3pc {

void compile_variable_access(compiler& c, body_context&, symbol_set, identifier_entry* entry) {
  c.current_attribute = attribute{};
  c.current_attribute.type = entry->type;
}

void compile_variable_reference(compiler& c, body_context& b, symbol_set followers) {
  if (c.current_symbol == symbol_kind::identifier) read_next_symbol(c);
  c.current_attribute = attribute{};
  (void)b;
  (void)followers;
}

}  // namespace w3pc
