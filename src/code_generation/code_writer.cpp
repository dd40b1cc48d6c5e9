/*
 * Turns each instruction into one line of assembler text on c.prr and keeps the running counts
 * that go with it. An instruction writer asks begin_instruction whether to write, puts out the
 * mnemonic and the operands in the layout its opcode needs, ends the line, and then calls
 * account_instruction. That last call stands outside the test, so the instruction count and the
 * stack depth advance even while option_code is off. The instruction writers share
 * c.instruction_counter and the depth fields of the routine_emitter. The label writers at the end
 * produce text only and leave both alone.
 */
#include "code_generation/code_writer.h"

#include <cstdlib>

#include "front_end/diagnostics.h"
#include "front_end/type_model.h"

namespace w3pc {

namespace {

// Step 1 of every instruction writer: whether the line is to be written,
// with the count mark written first when its number is a multiple of 10.
bool begin_instruction(compiler& c) {
  if (!c.option_code) return false;
  // The counter is raised only after the line is written, so the mark carries the number of the
  // instruction about to follow: with the counter at 20, "i" and 20 come just before instruction
  // 20.
  if (c.instruction_counter % 10 == 0) {
    c.prr->character('i');
    c.prr->number(c.instruction_counter, 5);
    c.prr->line_end();
  }
  return true;
}

// Steps 2 and 3, whether or not the line was written. The counters run for
// the whole run; they wrap rather than overflow.
void account_instruction(compiler& c, routine_emitter& e, std::int32_t stack_effect) {
  c.instruction_counter = wrapping_add(c.instruction_counter, 1);
  e.stack_depth = wrapping_add(e.stack_depth, stack_effect);
  // The maximum only rises. From depth 3 and maximum 5, an effect of +1 gives depth 4 and leaves
  // 5, while +3 gives depth 6 and moves the maximum to 6.
  if (e.stack_depth > e.max_stack_depth) e.max_stack_depth = e.stack_depth;
}

// For opcodes whose effect is fixed; csp passes its effect in by number, because that depends on
// the routine called.
void account_instruction(compiler& c, routine_emitter& e, opcode op) {
  account_instruction(c, e, instruction_stack_effect(op));
}

void write_mnemonic(compiler& c, opcode op) { c.prr->text(instruction_mnemonic(op)); }

// The last position (from 1) of a chain that holds a non-blank, 0 if none.
std::int32_t last_non_blank(text_chain chain) {
  std::int32_t last = 0;
  std::int32_t base = 0;
  for (const text_chunk* chunk = chain; chunk != nullptr; chunk = chunk->next) {
    for (std::int32_t i = 0; i < 10; ++i) {
      // Blanks inside the text do not end the search, so all chunks are walked. With "abc" in the
      // first chunk and a "d" at index 2 of the second, the result is 10 + 2 + 1 = 13.
      if (chunk->text[static_cast<std::size_t>(i)] != ' ') last = base + i + 1;
    }
    base += 10;
  }
  return last;
}

// Positions 1..n of a chain, each quote written twice when asked.
void write_chain(compiler& c, text_chain chain, std::int32_t n, bool double_quotes) {
  // Counts characters taken from the chain, not characters put out, so a doubled quote uses up one
  // position: n = 4 on it's writes it''s. A chain shorter than n simply ends the loop.
  std::int32_t written = 0;
  for (const text_chunk* chunk = chain; chunk != nullptr && written < n; chunk = chunk->next) {
    for (std::int32_t i = 0; i < 10 && written < n; ++i, ++written) {
      char ch = chunk->text[static_cast<std::size_t>(i)];
      c.prr->character(ch);
      if (double_quotes && ch == '\'') c.prr->character(ch);
    }
  }
}

constant_record* long_constant_of_kind(const routine_emitter& e, std::int32_t index, constant_kind kind) {
  constant_record* r = long_constant_at(e, index);
  // A missing record and one of another kind both give null, and the callers then write an empty
  // operand instead of reading fields that belong to another kind.
  return r != nullptr && r->kind == kind ? r : nullptr;
}

// " lca", the length, and the quoted characters up to the last non-blank.
void write_lca(compiler& c, const routine_emitter& e, std::int32_t index) {
  const constant_record* r = long_constant_of_kind(e, index, constant_kind::string);
  c.prr->character(' ');
  // The length is taken from the record, so neither the trailing blanks dropped from the text nor
  // the quotes doubled in it change the number.
  c.prr->number(r != nullptr ? r->length : 0, 4);
  c.prr->text(" '");
  if (r != nullptr) write_chain(c, r->characters, last_non_blank(r->characters), true);
  c.prr->character('\'');
}

// What follows " ldc", by its kind.
void write_ldc_operands(compiler& c, const routine_emitter& e, std::int32_t kind, std::int32_t q) {
  // The kind decides what q is: for a real or a set it is the index of a long constant held by the
  // emitter, for nil it is ignored, and otherwise it is the value itself.
  switch (kind) {
    case static_cast<std::int32_t>(ldc_kind::real): {
      c.prr->text("r ");
      if (const constant_record* r = long_constant_of_kind(e, q, constant_kind::real)) {
        write_chain(c, r->digits, last_non_blank(r->digits), false);
      }
      break;
    }
    case static_cast<std::int32_t>(ldc_kind::boolean):
      c.prr->text("b ");
      c.prr->number(q, 11);
      break;
    case static_cast<std::int32_t>(ldc_kind::nil):
      c.prr->character('n');
      break;
    case static_cast<std::int32_t>(ldc_kind::set): {
      c.prr->character('(');
      if (const constant_record* r = long_constant_of_kind(e, q, constant_kind::set)) {
        // Members come out in ascending order, so a set of 3 and 1 is written as 1, then 3. An
        // empty set leaves just the parentheses.
        for (std::size_t k = 0; k < r->members.size(); ++k) {
          if (r->members.test(k)) c.prr->number(static_cast<std::int64_t>(k), 7);
        }
      }
      c.prr->character(')');
      break;
    }
    case static_cast<std::int32_t>(ldc_kind::char_):
      c.prr->text("c '");
      c.prr->character(static_cast<char>(static_cast<unsigned char>(q)));
      c.prr->character('\'');
      break;
    default:  // integer
      c.prr->text("i ");
      c.prr->number(q, 11);
      break;
  }
}

bool is_comparison(opcode op) {
  switch (op) {
    case opcode::equ: case opcode::neq: case opcode::les:
    case opcode::leq: case opcode::grt: case opcode::geq:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Does not test option_code itself, so the writers here call it only once begin_instruction has
// returned true. A subrange, however deeply nested, takes the letter of its host type; no type at
// all writes no letter.
void emit_type_letter(compiler& c, const structure_record* type) {
  while (type != nullptr && type->form == structure_form::subrange) type = type->host_type;
  if (type == nullptr) return;
  char letter = 0;
  // These three are recognised by identity before the form is looked at, because the switch below
  // can give a scalar only 'i' or 'r'.
  if (type == c.integer_type) letter = 'i';
  else if (type == c.boolean_type) letter = 'b';
  else if (type == c.char_type) letter = 'c';
  else {
    switch (type->form) {
      case structure_form::scalar:
        letter = type->scalar_origin == declaration_kind::declared ? 'i' : 'r';
        break;
      case structure_form::pointer:
      case structure_form::file:
        letter = 'a';
        break;
      case structure_form::set:
        letter = 's';
        break;
      case structure_form::array:
      case structure_form::record:
        letter = 'm';
        break;
      case structure_form::subrange:  // passed over above
      case structure_form::tagfld:
      case structure_form::variant:
        note_error(c, error_code::compiler_internal_error_in_type_letter);
        return;
    }
  }
  c.prr->character(letter);
}

void emit_no_operand(compiler& c, routine_emitter& e, opcode op) {
  if (begin_instruction(c)) {
    write_mnemonic(c, op);
    c.prr->line_end();
  }
  account_instruction(c, e, op);
}

void emit_typed_no_operand(compiler& c, routine_emitter& e, opcode op, const structure_record* type) {
  if (begin_instruction(c)) {
    write_mnemonic(c, op);
    emit_type_letter(c, type);
    c.prr->line_end();
  }
  account_instruction(c, e, op);
}

void emit_one_operand(compiler& c, routine_emitter& e, opcode op, std::int32_t q) {
  if (begin_instruction(c)) {
    write_mnemonic(c, op);
    switch (op) {
      case opcode::csp:
        // The number is tested before the cast to standard_routine; one that names no routine is
        // written as a plain number.
        if (is_standard_routine_number(q)) {
          c.prr->text(standard_routine_mnemonic(static_cast<standard_routine>(q)), 12);
        } else {
          c.prr->number(q, 12);
        }
        break;
      case opcode::lca:
        write_lca(c, e, q);
        break;
      case opcode::ret:
        // Here q is a character code, written as a single character directly after the mnemonic.
        c.prr->character(static_cast<char>(static_cast<unsigned char>(q)));
        break;
      case opcode::cip:
        c.prr->number(q, 4);
        break;
      default:  // ixa, dmp, swp, mst, mov, lao
        c.prr->number(q, 12);
        break;
    }
    c.prr->line_end();
  }
  if (op == opcode::csp) {
    // The same test as for the text: a number that names no routine counts as no change of depth.
    account_instruction(c, e, is_standard_routine_number(q)
                                  ? standard_routine_stack_effect(static_cast<standard_routine>(q))
                                  : 0);
  } else {
    account_instruction(c, e, op);
  }
}

void emit_one_operand(compiler& c, routine_emitter& e, opcode op, standard_routine r) {
  emit_one_operand(c, e, op, static_cast<std::int32_t>(r));
}

void emit_typed_one_operand(compiler& c, routine_emitter& e, opcode op, std::int32_t q,
                            const structure_record* type) {
  if (begin_instruction(c)) {
    write_mnemonic(c, op);
    emit_type_letter(c, type);
    c.prr->character(' ');
    c.prr->number(q, 11);
    c.prr->line_end();
  }
  account_instruction(c, e, op);
}

void emit_two_operands(compiler& c, routine_emitter& e, opcode op, std::int32_t p, std::int32_t q) {
  if (begin_instruction(c)) {
    write_mnemonic(c, op);
    // The opcode settles what p means: the constant's kind for ldc, the type letter for a
    // comparison, and a plain number for the rest, such as the level difference passed with lip.
    if (op == opcode::ldc) {
      write_ldc_operands(c, e, p, q);
    } else if (is_comparison(op)) {
      c.prr->character(static_cast<char>(static_cast<unsigned char>(p)));
      // Only a comparison with letter 'm' writes q; with another letter q is dropped.
      if (p == 'm') {
        c.prr->character(' ');
        c.prr->number(q, 11);
      }
    } else {  // lda, pck, upk, lip
      c.prr->character(' ');
      c.prr->number(p, 3);
      c.prr->number(q, 8);
    }
    c.prr->line_end();
  }
  account_instruction(c, e, op);
}

void emit_two_operands(compiler& c, routine_emitter& e, opcode op, ldc_kind p, std::int32_t q) {
  emit_two_operands(c, e, op, static_cast<std::int32_t>(p), q);
}

void emit_typed_two_operands(compiler& c, routine_emitter& e, opcode op, std::int32_t p,
                             std::int32_t q, const structure_record* type) {
  if (begin_instruction(c)) {
    write_mnemonic(c, op);
    emit_type_letter(c, type);
    c.prr->character(' ');
    // A bound of up to two digits gets 3 places and a larger one 8, so 99 takes 3 while 100 and
    // -100 take 8. The magnitude is taken in 64 bits because that of the smallest 32-bit integer
    // does not fit in 32.
    c.prr->number(p, std::llabs(static_cast<long long>(p)) >= 100 ? 8 : 3);
    c.prr->number(q, 11);
    c.prr->line_end();
  }
  account_instruction(c, e, op);
}

// The label may still be undefined: the case statement jumps to its jump code before it has
// compiled the arms that precede it.
void emit_jump(compiler& c, routine_emitter& e, opcode op, std::int32_t label) {
  if (begin_instruction(c)) {
    write_mnemonic(c, op);
    c.prr->text(" l", 8);
    c.prr->number(label, 4);
    c.prr->line_end();
  }
  account_instruction(c, e, op);
}

void emit_call_or_entry(compiler& c, routine_emitter& e, opcode op, std::int32_t p, std::int32_t label) {
  if (begin_instruction(c)) {
    write_mnemonic(c, op);
    // For ent, p only selects the letter, 's' for 1 and 'e' otherwise; for cup it is the size of
    // the actual parameters in bytes.
    if (op == opcode::ent) {
      c.prr->character(p == 1 ? 's' : 'e');
      c.prr->text("l", 8);
    } else {  // cup
      c.prr->number(p, 4);
      c.prr->text("l", 4);
    }
    c.prr->number(label, 4);
    c.prr->line_end();
  }
  account_instruction(c, e, op);
}

// Serves a routine whose entry label is known. A routine parameter that is passed on has no such
// label and goes through lip in emit_two_operands.
void emit_procedure_address(compiler& c, routine_emitter& e, std::int32_t label,
                            std::int32_t level_difference) {
  if (begin_instruction(c)) {
    write_mnemonic(c, opcode::lpa);
    c.prr->number(level_difference, 4);
    c.prr->text("l", 4);
    c.prr->number(label, 4);
    c.prr->line_end();
  }
  account_instruction(c, e, opcode::lpa);
}

void emit_level_label_instruction(compiler& c, routine_emitter& e, opcode op, std::int32_t p,
                                  std::int32_t label) {
  if (begin_instruction(c)) {
    write_mnemonic(c, op);
    c.prr->number(p, 4);
    c.prr->text(" l", 8);
    c.prr->number(label, 4);
    c.prr->line_end();
  }
  account_instruction(c, e, op);
}

void emit_bounds_check(compiler& c, routine_emitter& e, const structure_record* type) {
  // Not is_ordinal_type: only the real structure itself goes unchecked, so
  // a subrange of real (error 399 where it is declared) gets its chk.
  if (type == nullptr || type == c.integer_type || type == c.real_type || !is_ordinal_form(type)) return;
  // Reached only for ordinal forms. A subrange 1..10 of integer is a structure of its own, not
  // integer_type, so it gets a chk with bounds 1 and 10 and the letter 'i' of its host.
  const ordinal_bounds k = bounds_of(c, type);
  emit_typed_two_operands(c, e, opcode::chk, k.low, k.high, type);
}

void emit_label_definition(compiler& c, std::int32_t label) {
  // A label is not an instruction: it takes no number and has no stack effect, so defining one
  // never shifts the count marks.
  if (!c.option_code) return;
  c.prr->character('l');
  c.prr->number(label, 4);
  c.prr->line_end();
}

void emit_label_value(compiler& c, std::int32_t label, std::int64_t value) {
  if (!c.option_code) return;
  c.prr->character('l');
  c.prr->number(label, 4);
  // The equals sign ties the label to a number, where emit_label_definition ties it to its place
  // in the text.
  c.prr->character('=');
  c.prr->number(value, 11);
  c.prr->line_end();
}

}  // namespace w3pc
