// Making identifier entries and giving records back with their owner, each
// counted in its record counter, and the check that scopes are closed in
// the order they were opened.
#pragma once

#include <cstdint>
#include <string_view>

#include "front_end/compiler.h"

namespace w3pc {

// A new entry of the category, without a name; raises identifier_balance.
identifier_entry* make_identifier(compiler& c, identifier_category cat);
// The same, named by the current identifier (identifier_buffer).
identifier_entry* make_named_entry(compiler& c, identifier_category cat);
// The same, named by a text of up to 9 characters: a predeclared name.
identifier_entry* make_named_entry(compiler& c, identifier_category cat, std::string_view name);

// Releases the entry, its name and, for a routine, its parameter entries.
void release_identifier(compiler& c, identifier_entry* entry);
// Releases every entry of the tree (root may be none) but parameter entries,
// which belong to their routine's list and keep their tree links.
void release_identifier_tree(compiler& c, identifier_entry* root);
// Releases the structure and what it owns.
void release_structure(compiler& c, structure_record* s);
// Releases everything display entry d owns and empties it.
void release_scope(compiler& c, std::int32_t d);
// Releases display entries display_top down to level + 1, leaving display_top
// to the caller. A level above display_top means the bookkeeping is broken:
// the internal error line is written and internal_failure thrown.
void release_scopes_above(compiler& c, std::int32_t level);

}  // namespace w3pc
