// The case statement. The selector is computed once and a jump leads past
// the arms to the jump code, which checks the selector against the smallest
// and largest label, subtracts the smallest and jumps indexed into a table
// of one line per value: a jump to the value's arm, or ujc where no arm has
// the value.
//
// Code: selector, [ord], ujp J, A1: arm, ujp X, ..., J: chki min max,
// ldci min, sbi, xjp T, T: ujp/ujc per value, X:; without any label,
// selector, [ord], ujp J, J: ujc.
#include <cstdint>

#include "code_generation/code_writer.h"
#include "code_generation/expressions.h"
#include "code_generation/load_store.h"
#include "code_generation/statement_compilers.h"
#include "code_generation/statements.h"
#include "front_end/constants.h"
#include "front_end/diagnostics.h"
#include "front_end/lexer.h"
#include "front_end/type_model.h"

namespace w3pc {

namespace {

using enum symbol_kind;

// Table lines beyond this many are refused (error 157).
constexpr std::int64_t max_table_span = 9999;

// One accepted case label; counted in case_balance while it lives.
struct case_entry : heap_record {
  case_entry* next = nullptr;
  std::int32_t arm_label = 0;
  std::int32_t value = 0;
};

// The labels of one statement, in descending order while the arms are read.
// Whatever is left when the statement ends is given back, so no entry
// outlives its statement.
class case_list {
 public:
  explicit case_list(compiler& c) : c_(c) {}
  case_list(const case_list&) = delete;
  case_list& operator=(const case_list&) = delete;
  ~case_list() { clear(); }

  bool empty() const { return head_ == nullptr; }
  std::int32_t first_value() const { return head_->value; }

  // Goes before the first entry that is not greater; a value already in the
  // list is error 156 and is inserted all the same.
  void insert(std::int32_t value, std::int32_t arm_label) {
    case_entry** link = &head_;
    while (*link != nullptr && (*link)->value > value) link = &(*link)->next;
    if (*link != nullptr && (*link)->value == value) note_error(c_, error_code::multidefined_case_label);
    auto* entry = c_.heap.make<case_entry>();
    ++c_.case_balance;
    entry->value = value;
    entry->arm_label = arm_label;
    entry->next = *link;
    *link = entry;
  }

  void reverse() {
    case_entry* ascending = nullptr;
    while (head_ != nullptr) {
      case_entry* entry = take_first();
      entry->next = ascending;
      ascending = entry;
    }
    head_ = ascending;
  }

  case_entry* take_first() {
    case_entry* entry = head_;
    head_ = entry->next;
    entry->next = nullptr;
    return entry;
  }

  void release(case_entry* entry) {
    c_.heap.release(entry);
    --c_.case_balance;
  }

  void clear() {
    while (head_ != nullptr) release(take_first());
  }

 private:
  compiler& c_;
  case_entry* head_ = nullptr;
};

// The jump code at J, with the table and the exit label X when a table can
// be written. Every entry is given back. A statement without any case label
// has no value with an arm: its jump code is the table line of such a value.
void write_jump_code(compiler& c, routine_emitter& e, case_list& entries, std::int32_t jump_label,
                     std::int32_t exit_label, bool without_labels) {
  emit_label_definition(c, jump_label);
  if (without_labels) emit_no_operand(c, e, opcode::ujc);
  if (entries.empty()) return;
  const std::int32_t max = entries.first_value();
  entries.reverse();
  const std::int32_t min = entries.first_value();
  if (static_cast<std::int64_t>(max) - min > max_table_span) {
    note_error(c, error_code::too_many_cases_in_case_statement);
    entries.clear();
    return;
  }
  // The range check is part of the jump, whatever option d says.
  emit_typed_two_operands(c, e, opcode::chk, min, max, c.integer_type);
  emit_two_operands(c, e, opcode::ldc, ldc_kind::integer, min);
  emit_no_operand(c, e, opcode::sbi);
  const std::int32_t table_label = new_label(c);
  emit_jump(c, e, opcode::xjp, table_label);
  emit_label_definition(c, table_label);
  // The running value goes one past the largest label, maxint included.
  std::int64_t value = min;
  while (!entries.empty()) {
    case_entry* entry = entries.take_first();
    for (; entry->value > value; ++value) emit_no_operand(c, e, opcode::ujc);
    // A repeated value gets a line of its own.
    emit_jump(c, e, opcode::ujp, entry->arm_label);
    ++value;
    entries.release(entry);
  }
  emit_label_definition(c, exit_label);
}

}  // namespace

// case_statement = "case" expression "of" case_arm {";" case_arm} "end"
// case_arm = [constant {"," constant} ":" statement]
void compile_case_statement(compiler& c, body_context& b, symbol_set followers) {
  routine_emitter& e = b.emitter;
  compile_expression(c, b, followers + of + comma + colon);
  emit_load(c, e);
  const std::int32_t jump_label = new_label(c);
  // A subrange selector has reached here as its host type: of the scalars
  // all but real pass.
  structure_record* selector = c.current_attribute.type;
  if (selector != nullptr && !is_ordinal_type(c, selector)) {
    note_error(c, error_code::illegal_type_of_expression);
    selector = nullptr;
  } else if (!types_compatible(c, selector, c.integer_type)) {
    emit_typed_no_operand(c, e, opcode::ord, selector);
  }
  emit_jump(c, e, opcode::ujp, jump_label);
  if (c.current_symbol == of) read_next_symbol(c);
  else note_error(c, error_code::of_expected);

  const std::int32_t exit_label = new_label(c);
  case_list entries(c);
  bool labels_given = false;
  for (;;) {
    // An empty arm takes its label all the same.
    const std::int32_t arm_label = new_label(c);
    if (c.current_symbol != semicolon && c.current_symbol != end) {
      bool made_entry = false;
      for (;;) {
        const constant_result label = parse_constant(c, followers + comma + colon);
        labels_given = true;
        if (selector != nullptr) {
          if (!types_compatible(c, label.type, selector)) {
            note_error(c, error_code::label_type_incompatible_with_selecting_expression);
          } else {
            entries.insert(label.value.value, arm_label);
            made_entry = true;
          }
        }
        if (c.current_symbol != comma) break;
        read_next_symbol(c);
      }
      if (c.current_symbol == colon) read_next_symbol(c);
      else note_error(c, error_code::colon_expected);
      emit_label_definition(c, arm_label);
      do {
        enter_statement_level(b);
        compile_statement(c, b, followers + semicolon);
        leave_statement_level(c, b);
      } while (symbol_sets::statement_start.contains(c.current_symbol));
      if (made_entry) emit_jump(c, e, opcode::ujp, exit_label);
    }
    if (c.current_symbol != semicolon) break;
    read_next_symbol(c);
  }

  // After an error in the selector (144) the code stays as it is.
  write_jump_code(c, e, entries, jump_label, exit_label, selector != nullptr && !labels_given);
  if (c.current_symbol == end) read_next_symbol(c);
  else note_error(c, error_code::end_expected);
}

}  // namespace w3pc
