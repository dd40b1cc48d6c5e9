#include "front_end/symbol_table.h"

#include "front_end/source_listing.h"
#include "front_end/text_chain.h"

namespace w3pc {

namespace {

constexpr std::int32_t display_limit = 300;

// The placeholder handed out for an undeclared name: the first of type,
// variable, field, constant, procedure that was asked for, else function.
identifier_entry* placeholder_for(const compiler& c, category_set categories) {
  using enum identifier_category;
  if (categories.contains(type)) return c.undeclared_type;
  if (categories.contains(variable)) return c.undeclared_variable;
  if (categories.contains(field)) return c.undeclared_field;
  if (categories.contains(constant)) return c.undeclared_constant;
  if (categories.contains(procedure)) return c.undeclared_procedure;
  return c.undeclared_function;
}

}  // namespace

void insert_identifier(compiler& c, identifier_entry* entry) {
  entry->left = nullptr;
  entry->right = nullptr;
  identifier_entry** place = &c.display[static_cast<std::size_t>(c.display_top)].names;
  while (*place != nullptr) {
    identifier_entry* node = *place;
    if (chains_equal(node->name, entry->name)) {
      // Later entries of the same name stand to the right.
      note_error(c, 101);
      place = &node->right;
    } else if (chain_less_than_chain(node->name, entry->name)) {
      place = &node->right;
    } else {
      place = &node->left;
    }
  }
  *place = entry;
}

search_result find_identifier(compiler& c, category_set categories) {
  search_result result;
  for (std::int32_t d = c.display_top; d >= 0; --d) {
    identifier_entry* node = c.display[static_cast<std::size_t>(d)].names;
    while (node != nullptr) {
      if (chain_equals_text(node->name, c.identifier_buffer)) {
        if (categories.contains(node->category)) {
          c.display_index_found = d;
          result.entry = node;
          return result;
        }
        // A wrong category does not hide an outer entry of the right one.
        result.wrong_category = true;
        node = node->right;
      } else if (chain_less_than_text(node->name, c.identifier_buffer)) {
        node = node->right;
      } else {
        node = node->left;
      }
    }
  }
  c.display_index_found = 0;
  return result;
}

identifier_entry* lookup_identifier(compiler& c, category_set categories) {
  search_result found = find_identifier(c, categories);
  if (found.wrong_category) note_error(c, 103);
  if (found.entry != nullptr) return found.entry;
  // Placeholders stand in no scope, so each later use reports 104 again.
  note_error(c, 104);
  return placeholder_for(c, categories);
}

bool open_scope(compiler& c, scope_kind kind) {
  if (c.display_top >= display_limit) {
    note_error(c, 250);
    return false;
  }
  ++c.display_top;
  display_entry& scope = c.display[static_cast<std::size_t>(c.display_top)];
  scope = display_entry{};
  scope.kind = kind;
  return true;
}

}  // namespace w3pc
