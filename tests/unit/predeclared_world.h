// A compiler set up as the main program leaves it before the first symbol:
// scope 0 holds the predeclared world, scope 1 is open for the program.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "front_end/predeclared.h"
#include "front_end/record_counters.h"
#include "front_end/release.h"
#include "front_end/symbol_table.h"
#include "front_end/text_chain.h"
#include "test_support.h"

namespace w3pc::testing {

struct predeclared_world : reader {
  explicit predeclared_world(std::string text = "") : reader(std::move(text)) { set_up_predeclared_world(c); }

  // The name as the lexical analyser leaves it in identifier_buffer.
  void set_identifier(std::string_view name) {
    c.identifier_buffer.fill(' ');
    for (std::size_t i = 0; i < name.size() && i < c.identifier_buffer.size(); ++i)
      c.identifier_buffer[i] = name[i];
    c.identifier_length = static_cast<std::int32_t>(std::min(name.size(), c.identifier_buffer.size()));
  }

  // A named entry inserted into the innermost scope.
  identifier_entry* declare(std::string_view name, identifier_category cat) {
    identifier_entry* e = make_identifier(c, cat);
    long_text text;
    text.fill(' ');
    for (std::size_t i = 0; i < name.size() && i < text.size(); ++i) text[i] = name[i];
    e->name = chain_from_long_text(c, text);
    insert_identifier(c, e);
    return e;
  }

  std::vector<std::int32_t> errors() const {
    std::vector<std::int32_t> numbers;
    for (std::int32_t i = 0; i < c.line_error_count; ++i)
      numbers.push_back(c.line_errors[static_cast<std::size_t>(i)].number);
    return numbers;
  }

  // What the main program does at the end of the run; afterwards every
  // record counter must be back at 0.
  void release_world() {
    for (std::int32_t d = c.display_top; d >= 2; --d) release_scope(c, d);
    release_scope(c, 1);
    release_scope(c, 0);
    release_undeclared_placeholders(c);
  }
  // In the order of record_counters: string, constant, structure,
  // identifier, label, file, case.
  std::array<std::int32_t, record_counters.size()> counters() const {
    std::array<std::int32_t, record_counters.size()> values{};
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = c.*record_counters[i].balance;
    return values;
  }
};

inline constexpr std::array<std::int32_t, record_counters.size()> all_zero{};

// The tree as name(left,right), a leaf as its name alone and a missing
// subtree as -.
inline std::string tree_shape(const identifier_entry* node) {
  if (node == nullptr) return "-";
  std::string name = chain_prefix(node->name, long_text_width);
  name.erase(name.find_last_not_of(' ') + 1);
  if (node->left == nullptr && node->right == nullptr) return name;
  return name + "(" + tree_shape(node->left) + "," + tree_shape(node->right) + ")";
}

}  // namespace w3pc::testing
