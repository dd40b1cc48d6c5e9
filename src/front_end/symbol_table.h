// The display of scopes and the identifier search trees of each scope.
#pragma once

#include <cstdint>

#include "front_end/compiler.h"
#include "front_end/text_chain.h"

namespace w3pc {

// Enters entry (its name set) into the tree of the innermost scope. A name
// already there notes error 101 once per earlier entry passed; the new entry
// goes right of them all the same.
void insert_identifier(compiler& c, identifier_entry* entry);

// wrong_category: an entry of the name was met whose category is not asked for.
struct search_result {
  identifier_entry* entry = nullptr;
  bool wrong_category = false;
};

// A name to search for: its text, blank from position length + 1 on. The
// length spares the search a look at the blanks.
struct name_text {
  const long_text& text;
  std::int32_t length;
};

// The name of the current symbol, as the lexical analyser leaves it.
inline name_text current_name(const compiler& c) { return {c.identifier_buffer, c.identifier_length}; }

// A blank padded name held elsewhere, its length found from its blanks.
name_text padded_name(const long_text& text);

// Searches every scope, innermost first, for the name; sets
// display_index_found (0 when nothing is found).
search_result find_identifier(compiler& c, name_text name, category_set categories);

// find_identifier with errors 103 and 104; an undeclared name yields a
// placeholder of a category asked for, so the result is never none.
identifier_entry* lookup_identifier(compiler& c, name_text name, category_set categories);

// Opens a new display entry at display_top + 1 of the given kind with empty
// lists (error 250 and returns false when display_top is already 300).
bool open_scope(compiler& c, scope_kind kind);

// The index of the block's own scope: display_top, or below it past the
// with scopes of a statement part and the record scopes of a type.
std::int32_t block_scope_index(const compiler& c);

// The entry of the name that a walk of display entry d's tree meets first,
// whatever its category; none when there is none.
identifier_entry* find_in_scope(compiler& c, name_text name, std::int32_t d);
// The same for the tree below root (which may be none): a record's fields.
identifier_entry* find_in_tree(identifier_entry* root, name_text name);

}  // namespace w3pc
