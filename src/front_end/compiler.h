// One compilation: every piece of state that the compiler's operations share.
// A new object is one run; nothing survives it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "code_generation/attribute.h"
#include "front_end/deep_stack.h"
#include "front_end/records.h"
#include "front_end/text_files.h"
#include "front_end/tokens.h"

namespace w3pc {

// Thrown only by the internal consistency failure; caught where
// compiler_main ends.
struct internal_failure {};

// One error mark of the current source line.
struct line_error {
  std::int32_t column = 0;
  std::int32_t number = 0;  // 1..500, or 255 for the overflow mark
};

struct compiler {
  // The host hands over the standard input and output and a way to open
  // prr, which is asked for only after the banner has been written.
  compiler(byte_source& input, text_output& output, std::function<text_output&()> open_prr)
      : source(input), out(output), open_prr(std::move(open_prr)) {
    identifier_buffer.fill(' ');
  }
  compiler(const compiler&) = delete;
  compiler& operator=(const compiler&) = delete;

  // Host files.
  source_text source;
  text_output& out;
  std::function<text_output&()> open_prr;
  text_output* prr = nullptr;

  // Options.
  bool option_listing = true;
  bool option_code = true;
  bool option_debug = true;
  bool option_tables = false;

  // Source reading, listing and error marks.
  char current_char = ' ';
  bool at_line_end = true;
  std::int32_t column = 0;
  std::int32_t line_number = 0;
  std::array<line_error, 10> line_errors{};
  std::int32_t line_error_count = 0;
  std::array<bool, 501> error_seen{};  // 1..500
  std::int32_t total_errors = 0;

  // Lexical analyser results.
  symbol_kind current_symbol = symbol_kind::other;
  operator_kind current_operator = operator_kind::none;
  value_record constant_value;
  std::int32_t string_length = 0;
  long_text identifier_buffer{};  // position k is index k - 1
  std::int32_t identifier_length = long_text_width;

  // Program heading and blocks.
  external_file_record* external_file_list = nullptr;
  bool input_in_heading = false;
  bool output_in_heading = false;
  bool in_declarations = true;

  // Scopes.
  std::array<display_entry, 301> display{};
  std::int32_t display_top = 0;
  std::int32_t display_index_found = 0;
  std::int32_t routine_level = 0;

  // Standard structures, the entries of the default files and the placeholders.
  structure_record* integer_type = nullptr;
  structure_record* real_type = nullptr;
  structure_record* char_type = nullptr;
  structure_record* boolean_type = nullptr;
  structure_record* nil_type = nullptr;
  structure_record* cell_type = nullptr;
  structure_record* text_type = nullptr;
  identifier_entry* input_entry = nullptr;
  identifier_entry* output_entry = nullptr;
  identifier_entry* undeclared_type = nullptr;
  identifier_entry* undeclared_constant = nullptr;
  identifier_entry* undeclared_variable = nullptr;
  identifier_entry* undeclared_field = nullptr;
  identifier_entry* undeclared_procedure = nullptr;
  identifier_entry* undeclared_function = nullptr;

  // Declarations.
  identifier_entry* pending_pointer_types = nullptr;
  std::int32_t location_counter = 40;
  std::int32_t last_label_number = 0;

  // Code generation.
  std::int32_t instruction_counter = 3;
  attribute current_attribute;

  // Record counters, the compiler's own leak check.
  std::int32_t string_balance = 0;
  std::int32_t constant_balance = 0;
  std::int32_t structure_balance = 0;
  std::int32_t identifier_balance = 0;
  std::int32_t label_balance = 0;
  std::int32_t file_balance = 0;
  std::int32_t case_balance = 0;

  // How deeply the recursive descent is nested now (factors, statements,
  // type denoters, field lists, blocks, parameter lists), and how deeply
  // the stack it runs on lets it nest: run_on_deep_stack tells; until then
  // the smallest stack's limit holds. Deeper programs end the run as
  // exhausted memory does.
  std::int32_t nesting_depth = 0;
  std::int32_t nesting_limit = nesting_limit_for(least_stack_bytes);

  record_heap heap;
};

// Counts one level of the recursive descent for as long as it lives.
class nesting_guard {
 public:
  explicit nesting_guard(compiler& c) : c_(c) {
    if (++c_.nesting_depth > c_.nesting_limit) throw_nesting_too_deep();
  }
  ~nesting_guard() { --c_.nesting_depth; }
  nesting_guard(const nesting_guard&) = delete;
  nesting_guard& operator=(const nesting_guard&) = delete;

 private:
  compiler& c_;
};

// Runs the whole compilation: banner, listing, code, end-of-run report.
void compiler_main(compiler& c);

// Hands out the next internal label number.
inline std::int32_t new_label(compiler& c) { return ++c.last_label_number; }

}  // namespace w3pc
