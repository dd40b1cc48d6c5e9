// The statement part of a block with its entry and exit code and the values
// of its frame-size and stack labels; after the program's statement part
// also the start-up code, the checks of the program parameters and the
// dump of all tables.
#include "code_generation/routine_body.h"

#include <string_view>

#include "code_generation/body_context.h"
#include "code_generation/code_writer.h"
#include "code_generation/statements.h"
#include "front_end/diagnostics.h"
#include "front_end/frame_layout.h"
#include "front_end/symbol_table.h"
#include "front_end/tables_dump.h"
#include "front_end/text_chain.h"
#include "front_end/type_model.h"

namespace w3pc {

namespace {

// A value parameter passed as the address of its value has a cell for that
// address and a copy among the routine's variables, filled here. The cells
// are found again as the declaration laid them out.
void copy_structured_value_parameters(compiler& c, routine_emitter& e, const identifier_entry* routine) {
  // Each copy leaves the stack depth unchanged: lda pushes the address of the copy (+1), lod
  // pushes the address held in the parameter's cell (+1), and mov takes both (-2). The level
  // difference 0 addresses the routine's own frame, and nil_type makes lod fetch the cell as an
  // address.
  for_each_parameter_cell(routine, [&c, &e](const identifier_entry* p, std::int64_t cell) {
    if (!is_copied_value_parameter(p)) return;
    emit_two_operands(c, e, opcode::lda, 0, p->variable_address);
    emit_typed_two_operands(c, e, opcode::lod, 0, static_cast<std::int32_t>(cell), c.nil_type);
    emit_one_operand(c, e, opcode::mov, p->type->byte_size);
  });
}

// Every label of the block's own scope that no label prefix has set.
void report_undefined_labels(compiler& c) {
  const label_table& labels = c.display[static_cast<std::size_t>(block_scope_index(c))].labels;
  for (const label_record* l = labels.newest(); l != nullptr; l = l->next) {
    if (l->defined) continue;
    note_error(c, error_code::undefined_label);
    c.out.line_end();
    c.out.text(" label ");
    c.out.number(l->label_value, 11);
    c.out.line_end();
    // The echo of the current source line goes on in its own column.
    c.out.blanks(c.column + 16);
  }
}

void write_start_code_mark(compiler& c) {
  if (!c.option_code) return;
  c.prr->text("q");
  c.prr->line_end();
}

// The program's entry label is known only to its own body, so this code is written after it: mst
// prepares the call, cup enters the body, and stp ends the run on return.
void write_start_up_code(compiler& c, routine_emitter& e, std::int32_t program_label) {
  write_start_code_mark(c);
  c.instruction_counter = 0;
  emit_one_operand(c, e, opcode::mst, 0);
  emit_call_or_entry(c, e, opcode::cup, 0, program_label);
  emit_no_operand(c, e, opcode::stp);
  write_start_code_mark(c);
}

// input, output, prd and prr, letter case ignored.
bool names_a_predeclared_file(const long_text& name) {
  constexpr std::string_view files[] = {"input", "output", "prd", "prr"};
  for (std::size_t i = 9; i < name.size(); ++i)
    if (name[i] != ' ') return false;
  for (std::string_view file : files) {
    bool same = true;
    for (std::size_t i = 0; i < 9 && same; ++i) same = fold(name[i]) == (i < file.size() ? file[i] : ' ');
    if (same) return true;
  }
  return false;
}

// Counts one error, without a mark.
void write_external_file_error(compiler& c, std::string_view text, const long_text& name) {
  c.out.line_end();
  c.out.text(text);
  c.out.text(std::string_view(name.data(), name.size()), 8);
  c.out.character('\'');
  c.out.line_end();
  count_error(c);
}

void check_and_release_program_parameters(compiler& c) {
  while (c.external_file_list != nullptr) {
    external_file_record* file = c.external_file_list;
    // Any other name counts as an error even if a file variable of that name is declared; the
    // lookup can only add further errors.
    if (!names_a_predeclared_file(file->name)) {
      write_external_file_error(c, "**** Error: external file unknown '", file->name);
      search_result found = find_identifier(c, padded_name(file->name), {identifier_category::variable});
      if (found.wrong_category) note_error(c, error_code::identifier_is_not_of_appropriate_class);
      const identifier_entry* variable = found.entry;
      if (variable == nullptr) {
        write_external_file_error(c, "**** Error: Undeclared external file '", file->name);
        variable = c.undeclared_variable;
      }
      if (variable->type != nullptr && variable->type->form != structure_form::file)
        write_external_file_error(c, "**** Error: Undeclared external file '", file->name);
    }
    // The head moves on before the record is released, so next is never read from released storage
    // and the list ends up empty.
    c.external_file_list = file->next;
    c.heap.release(file);
    --c.file_balance;
  }
}

}  // namespace

void compile_routine_body(compiler& c, block_context& block, symbol_set followers) {
  routine_emitter emitter;
  body_context b{block, emitter};
  const identifier_entry* routine = block.routine;

  const std::int32_t entry_label = routine != nullptr ? routine->entry_label : new_label(c);
  emit_label_definition(c, entry_label);
  const std::int32_t frame_size_label = new_label(c);
  const std::int32_t stack_label = new_label(c);
  emit_call_or_entry(c, emitter, opcode::ent, 1, frame_size_label);
  emit_call_or_entry(c, emitter, opcode::ent, 2, stack_label);
  if (routine != nullptr) copy_structured_value_parameters(c, emitter, routine);
  emitter.max_location = c.location_counter;

  // statement_part = statement {";" statement} "end"
  compile_compound_statement(c, b, followers);
  report_undefined_labels(c);

  if (routine != nullptr && routine->type != nullptr) emit_typed_no_operand(c, emitter, opcode::ret, routine->type);
  else emit_one_operand(c, emitter, opcode::ret, 'p');
  emitter.max_location = align_up(emitter.max_location, 4);
  emit_label_value(c, frame_size_label, static_cast<std::uint32_t>(emitter.max_location));
  emit_label_value(c, stack_label, emitter.max_stack_depth);
  if (routine != nullptr) return;

  write_start_up_code(c, emitter, entry_label);
  check_and_release_program_parameters(c);
  if (c.option_tables) {
    c.out.line_end();
    dump_tables(c, true);
  }
}

}  // namespace w3pc
