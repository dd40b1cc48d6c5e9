// Stand-in until routine bodies are built: walks over the statements to the
// block's end.
#include "code_generation/routine_body.h"

#include "front_end/lexer.h"

namespace w3pc {

namespace {

// The program parameters live until the program's statement part ends.
void release_program_parameters(compiler& c) {
  while (c.external_file_list != nullptr) {
    external_file_record* next = c.external_file_list->next;
    c.heap.release(c.external_file_list);
    --c.file_balance;
    c.external_file_list = next;
  }
}

}  // namespace

void compile_routine_body(compiler& c, block_context& block, symbol_set) {
  using enum symbol_kind;
  int depth = 0;
  for (;;) {
    if (c.current_symbol == end && depth == 0) {
      read_next_symbol(c);
      break;
    }
    if (c.source.at_end()) break;
    if (c.current_symbol == begin || c.current_symbol == case_) ++depth;
    if (c.current_symbol == end) --depth;
    read_next_symbol(c);
  }
  if (block.routine == nullptr) release_program_parameters(c);
}

}  // namespace w3pc
