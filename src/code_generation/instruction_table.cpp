// Compile-time checks of the instruction tables: a misplaced row would give
// an instruction another's mnemonic or stack effect without any test
// noticing for most programs.
#include "code_generation/instruction_table.h"

namespace w3pc {

namespace {

constexpr bool is_mnemonic(std::string_view m) {
  if (m.size() != 4 || m[0] != ' ') return false;
  for (std::size_t i = 1; i < 4; ++i) {
    if (m[i] < 'a' || m[i] > 'z') return false;
  }
  return true;
}

constexpr bool instruction_rows_in_order() {
  for (std::size_t i = 0; i < instruction_table.size(); ++i) {
    if (static_cast<std::size_t>(instruction_table[i].op) != i) return false;
    if (!is_mnemonic(instruction_table[i].mnemonic)) return false;
  }
  return true;
}

constexpr bool standard_routine_rows_in_order() {
  for (std::size_t i = 0; i < standard_routine_table.size(); ++i) {
    if (static_cast<std::size_t>(standard_routine_table[i].routine) != i + 1) return false;
    if (!is_mnemonic(standard_routine_table[i].mnemonic)) return false;
  }
  return true;
}

static_assert(instruction_rows_in_order());
static_assert(standard_routine_rows_in_order());
static_assert(instruction_mnemonic(opcode::lod) == " lod");
static_assert(instruction_mnemonic(opcode::lip) == " lip");
static_assert(standard_routine_mnemonic(standard_routine::sin) == " sin");
static_assert(static_cast<int>(standard_routine::sin) == 15);
static_assert(static_cast<int>(standard_routine::atn) == 20);

}  // namespace

}  // namespace w3pc
