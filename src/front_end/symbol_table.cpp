#include "front_end/symbol_table.h"

#include "front_end/diagnostics.h"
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

// The key of a name in a scope's index: folded, trailing blanks dropped.
// Names hold letters and digits only, so the byte order of the keys, a
// shorter key first, is the order of the chains.
std::string index_key(text_chain chain) {
  std::string key;
  for (const text_chunk* chunk = chain; chunk != nullptr; chunk = chunk->next)
    for (char ch : chunk->text) key.push_back(static_cast<char>(fold(ch)));
  key.erase(key.find_last_not_of(' ') + 1);
  return key;
}

std::string index_key(name_text name) {
  std::size_t length = std::min(name.text.size(), static_cast<std::size_t>(std::max(name.length, 0)));
  while (length > 0 && name.text[length - 1] == ' ') --length;
  std::string key(length, ' ');
  for (std::size_t i = 0; i < length; ++i) key[i] = static_cast<char>(fold(name.text[i]));
  return key;
}

// Where the tree walk would attach a new entry, found through the index: in
// tree order (name, then age) its neighbours are the newest entry not after
// it and the oldest entry after it, and of two neighbours in a search tree
// one is the other's descendant, with the free side towards the new entry.
identifier_entry** attach_place(display_entry& scope, const std::string& key) {
  auto& by_name = scope.index->by_name;
  auto after = by_name.upper_bound(key);
  identifier_entry* successor = after == by_name.end() ? nullptr : after->second.front();
  identifier_entry* predecessor = after == by_name.begin() ? nullptr : std::prev(after)->second.back();
  if (predecessor != nullptr && predecessor->right == nullptr) return &predecessor->right;
  if (successor != nullptr) return &successor->left;
  return &scope.names;
}

// The tree walk of an insertion, for a scope without an index.
void insert_by_walk(compiler& c, display_entry& scope, identifier_entry* entry) {
  identifier_entry** place = &scope.names;
  while (*place != nullptr) {
    identifier_entry* node = *place;
    int order = compare_entries(*node, *entry);
    if (order == 0) {
      // Later entries of the same name stand to the right.
      note_error(c, error_code::identifier_declared_twice);
      place = &node->right;
    } else if (order < 0) {
      place = &node->right;
    } else {
      place = &node->left;
    }
  }
  *place = entry;
}

// From this many names on, a grown scope keeps an index.
constexpr std::int32_t index_threshold = 32;

void add_to_index(scope_index& index, std::string key, identifier_entry* entry) {
  auto [list, made] = index.by_name.try_emplace(std::move(key));
  list->second.push_back(entry);
  if (made) index.add(entry->key, &*list);
}

std::size_t slot_of(const name_key& key, std::size_t slot_count) {
  std::uint64_t h = (key.high ^ (key.low * 0x9E3779B97F4A7C15ULL)) * 0xFF51AFD7ED558CCDULL;
  return static_cast<std::size_t>(h >> 32) & (slot_count - 1);
}

// The index of a tree: its in-order walk lists the entries of each name
// oldest first, since later ones stand in the right subtrees of earlier ones.
void build_index(display_entry& scope) {
  scope.index = std::make_unique<scope_index>();
  std::vector<identifier_entry*> stack;
  identifier_entry* node = scope.names;
  while (node != nullptr || !stack.empty()) {
    while (node != nullptr) {
      stack.push_back(node);
      node = node->left;
    }
    node = stack.back();
    stack.pop_back();
    add_to_index(*scope.index, index_key(node->name), node);
    node = node->right;
  }
}

}  // namespace

const scope_index::entry_list* scope_index::find(const name_key& key, const std::string& folded_name) const {
  if (slots.empty()) return nullptr;
  for (std::size_t i = slot_of(key, slots.size());; i = (i + 1) & (slots.size() - 1)) {
    const slot& s = slots[i];
    if (s.named == nullptr) return nullptr;
    if (s.high != key.high) continue;
    const name_key& other = s.named->second.front()->key;
    if (other.low == key.low && other.longer == key.longer && (!key.longer || s.named->first == folded_name))
      return &s.named->second;
  }
}

void scope_index::add(const name_key& key, const named_list* named) {
  if (4 * (used + 1) > 3 * slots.size()) {
    std::vector<slot> old = std::move(slots);
    slots.assign(old.empty() ? 64 : 2 * old.size(), slot{});
    used = 0;
    for (const slot& s : old)
      if (s.named != nullptr) add(s.named->second.front()->key, s.named);
  }
  std::size_t i = slot_of(key, slots.size());
  while (slots[i].named != nullptr) i = (i + 1) & (slots.size() - 1);
  slots[i] = slot{key.high, named};
  ++used;
}

void insert_identifier(compiler& c, identifier_entry* entry) {
  entry->left = nullptr;
  entry->right = nullptr;
  entry->key = key_of_chain(entry->name);
  display_entry& scope = c.display[static_cast<std::size_t>(c.display_top)];
  if (scope.index == nullptr) {
    if (scope.names == nullptr) scope.grown_from_empty = true;
    insert_by_walk(c, scope, entry);
    if (scope.grown_from_empty && ++scope.insertions >= index_threshold) build_index(scope);
    return;
  }
  // The walk would pass every earlier entry of the name, each an error 101.
  std::string key = index_key(entry->name);
  auto found = scope.index->by_name.find(key);
  if (found != scope.index->by_name.end())
    for (std::size_t i = 0; i < found->second.size(); ++i) note_error(c, error_code::identifier_declared_twice);
  *attach_place(scope, key) = entry;
  add_to_index(*scope.index, std::move(key), entry);
}

name_text padded_name(const long_text& text) {
  std::int32_t length = static_cast<std::int32_t>(text.size());
  while (length > 0 && text[static_cast<std::size_t>(length - 1)] == ' ') --length;
  return {text, length};
}

search_result find_identifier(compiler& c, name_text name, category_set categories) {
  search_result result;
  std::string key;  // the whole folded name, made when a long name meets an index
  const name_key probe = key_of_text(name.text, name.length);
  for (std::int32_t d = c.display_top; d >= 0; --d) {
    const display_entry& scope = c.display[static_cast<std::size_t>(d)];
    if (scope.index != nullptr) {
      // The walk meets the entries of the name oldest first.
      if (probe.longer && key.empty()) key = index_key(name);
      const scope_index::entry_list* found = scope.index->find(probe, key);
      if (found == nullptr) continue;
      for (identifier_entry* node : *found) {
        if (categories.contains(node->category)) {
          c.display_index_found = d;
          result.entry = node;
          return result;
        }
        result.wrong_category = true;
      }
      continue;
    }
    identifier_entry* node = scope.names;
    while (node != nullptr) {
      int order = compare_entry_with_text(*node, probe, name.text);
      if (order == 0) {
        if (categories.contains(node->category)) {
          c.display_index_found = d;
          result.entry = node;
          return result;
        }
        // A wrong category does not hide an outer entry of the right one.
        result.wrong_category = true;
        node = node->right;
      } else {
        node = order < 0 ? node->right : node->left;
      }
    }
  }
  c.display_index_found = 0;
  return result;
}

identifier_entry* lookup_identifier(compiler& c, name_text name, category_set categories) {
  search_result found = find_identifier(c, name, categories);
  if (found.wrong_category) note_error(c, error_code::identifier_is_not_of_appropriate_class);
  if (found.entry != nullptr) return found.entry;
  // Placeholders stand in no scope, so each later use reports 104 again.
  note_error(c, error_code::identifier_not_declared);
  return placeholder_for(c, categories);
}

identifier_entry* find_in_scope(compiler& c, name_text name, std::int32_t d) {
  const display_entry& scope = c.display[static_cast<std::size_t>(d)];
  if (scope.index == nullptr) return find_in_tree(scope.names, name);
  const name_key probe = key_of_text(name.text, name.length);
  std::string key;
  if (probe.longer) key = index_key(name);
  const scope_index::entry_list* found = scope.index->find(probe, key);
  return found == nullptr ? nullptr : found->front();
}

identifier_entry* find_in_tree(identifier_entry* root, name_text name) {
  const name_key probe = key_of_text(name.text, name.length);
  identifier_entry* node = root;
  while (node != nullptr) {
    int order = compare_entry_with_text(*node, probe, name.text);
    if (order == 0) break;
    node = order < 0 ? node->right : node->left;
  }
  return node;
}

std::int32_t block_scope_index(const compiler& c) {
  std::int32_t d = c.display_top;
  while (d > 0 && c.display[static_cast<std::size_t>(d)].kind != scope_kind::block) --d;
  return d;
}

bool open_scope(compiler& c, scope_kind kind) {
  if (c.display_top >= display_limit) {
    note_error(c, error_code::too_many_nested_scopes_of_identifiers);
    return false;
  }
  ++c.display_top;
  display_entry& scope = c.display[static_cast<std::size_t>(c.display_top)];
  scope = display_entry{};
  scope.kind = kind;
  return true;
}

}  // namespace w3pc
