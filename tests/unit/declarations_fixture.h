// A compiler at the start of the program's block, with the first symbol of
// a source text read, for the type denoters and the declaration parts. When
// the case ends, everything is released and every counter must be back at 0.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "front_end/lexer.h"
#include "front_end/type_denoters.h"
#include "predeclared_world.h"

namespace w3pc::testing {

// An error as noted: its number and the column it was noted at.
using noted = std::pair<std::int32_t, std::int32_t>;

struct declarations_world : predeclared_world {
  explicit declarations_world(std::string text) : predeclared_world(std::move(text)) { read_next_symbol(c); }
  ~declarations_world() {
    EXPECT_EQ(c.pending_pointer_types, nullptr);
    release_world();
    EXPECT_EQ(counters(), all_zero) << "string, constant, structure, identifier, label, file, case";
  }

  // The errors of the current source line, in the order noted.
  std::vector<noted> marks() const {
    std::vector<noted> result;
    for (std::int32_t i = 0; i < c.line_error_count; ++i) {
      const line_error& e = c.line_errors[static_cast<std::size_t>(i)];
      result.emplace_back(e.number, e.column);
    }
    return result;
  }

  // The entry that a search of every scope finds for the name.
  identifier_entry* find(std::string_view name, category_set categories) {
    long_text text;
    text.fill(' ');
    for (std::size_t i = 0; i < name.size() && i < text.size(); ++i) text[i] = name[i];
    return find_identifier(c, padded_name(text), categories).entry;
  }
  identifier_entry* variable(std::string_view name) { return find(name, {identifier_category::variable}); }
  identifier_entry* type_named(std::string_view name) { return find(name, {identifier_category::type}); }
  identifier_entry* constant(std::string_view name) { return find(name, {identifier_category::constant}); }

  // The structures list of a scope, head first.
  std::vector<structure_record*> structures_of(std::int32_t d) const {
    std::vector<structure_record*> list;
    for (structure_record* s = c.display[static_cast<std::size_t>(d)].structures; s != nullptr; s = s->next)
      list.push_back(s);
    return list;
  }
};

// The entry of the given name in a record's field tree, or none.
inline identifier_entry* field_of(const structure_record* record, std::string_view name) {
  long_text text;
  text.fill(' ');
  for (std::size_t i = 0; i < name.size() && i < text.size(); ++i) text[i] = name[i];
  identifier_entry* e = record->field_tree;
  while (e != nullptr && !chain_equals_text(e->name, text))
    e = chain_less_than_text(e->name, text) ? e->right : e->left;
  return e;
}

// A name as written, without the blanks after it.
inline std::string name_of(const identifier_entry* e) {
  std::string s = chain_prefix(e->name, long_text_width);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

}  // namespace w3pc::testing
