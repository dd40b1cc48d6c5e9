#include "front_end/release.h"

#include <vector>

#include "front_end/text_chain.h"
#include "front_end/type_model.h"

namespace w3pc {

namespace {

void release_entry_itself(compiler& c, identifier_entry* e) {
  release_chain(c, e->name);
  c.heap.release(e);
  --c.identifier_balance;
}

void release_constant(compiler& c, constant_record* r) {
  switch (r->kind) {
    case constant_kind::real:
      release_chain(c, r->digits);
      break;
    case constant_kind::string:
      release_chain(c, r->characters);
      break;
    case constant_kind::set:
      break;
  }
  c.heap.release(r);
  --c.constant_balance;
}

}  // namespace

identifier_entry* make_identifier(compiler& c, identifier_category cat) {
  auto* e = c.heap.make<identifier_entry>();
  e->category = cat;
  ++c.identifier_balance;
  return e;
}

identifier_entry* make_named_entry(compiler& c, identifier_category cat) {
  identifier_entry* e = make_identifier(c, cat);
  e->name = chain_from_long_text(c, c.identifier_buffer);
  return e;
}

identifier_entry* make_named_entry(compiler& c, identifier_category cat, std::string_view name) {
  identifier_entry* e = make_identifier(c, cat);
  e->name = chain_from_short_text(c, name);
  return e;
}

void release_identifier(compiler& c, identifier_entry* entry) {
  if ((!is_routine(entry) || entry->parameters == nullptr) && entry->unlisted_parameters == nullptr) {
    release_entry_itself(c, entry);
    return;
  }
  // Routine parameters have parameter lists of their own; each list is
  // given back first parameter first, then the entries of the declaration
  // that no list holds, and an entry after all of these.
  std::vector<identifier_entry*> pending{entry};
  while (!pending.empty()) {
    identifier_entry* e = pending.back();
    if (is_routine(e) && e->parameters != nullptr) {
      identifier_entry* first = e->parameters;
      e->parameters = first->next;
      pending.push_back(first);
      continue;
    }
    if (e->unlisted_parameters != nullptr) {
      identifier_entry* first = e->unlisted_parameters;
      e->unlisted_parameters = first->next_unlisted;
      pending.push_back(first);
      continue;
    }
    pending.pop_back();
    release_entry_itself(c, e);
  }
}

void release_identifier_tree(compiler& c, identifier_entry* root) {
  // Left subtree, right subtree, then the node, on a stack of our own: names
  // declared in order make a tree as deep as the scope is large. The whole
  // tree is walked before anything goes: a routine entry takes its parameter
  // entries with it, and they may stand in this same tree (when no scope was
  // left for the routine).
  struct visit {
    identifier_entry* node;
    bool subtrees_done;
  };
  std::vector<visit> pending;
  std::vector<identifier_entry*> order;
  if (root != nullptr) pending.push_back({root, false});
  while (!pending.empty()) {
    visit& top = pending.back();
    identifier_entry* node = top.node;
    if (!top.subtrees_done) {
      top.subtrees_done = true;
      // Pushed right first, so the left subtree comes first.
      if (node->right != nullptr) pending.push_back({node->right, false});
      if (node->left != nullptr) pending.push_back({node->left, false});
      continue;
    }
    pending.pop_back();
    if (!node->is_parameter) order.push_back(node);
  }
  for (identifier_entry* node : order) release_identifier(c, node);
}

void release_structure(compiler& c, structure_record* s) {
  // A record's owned structures include nested records; each structure is
  // given back after what it owns.
  std::vector<structure_record*> pending{s};
  while (!pending.empty()) {
    structure_record* t = pending.back();
    if (t->form == structure_form::record && t->owned_structures != nullptr) {
      structure_record* first = t->owned_structures;
      t->owned_structures = first->next;
      pending.push_back(first);
      continue;
    }
    pending.pop_back();
    if (t->form == structure_form::record) {
      release_identifier_tree(c, t->field_tree);
      t->field_tree = nullptr;
    }
    // An anonymous tag field stands in no tree; its tagfld owns it.
    if (t->form == structure_form::tagfld && t->tag_field != nullptr && t->tag_field->name == nullptr) {
      release_identifier(c, t->tag_field);
      t->tag_field = nullptr;
    }
    c.heap.release(t);
    --c.structure_balance;
  }
}

void release_scope(compiler& c, std::int32_t d) {
  display_entry& scope = c.display[static_cast<std::size_t>(d)];
  release_identifier_tree(c, scope.names);
  scope.names = nullptr;
  scope.index.reset();
  scope.grown_from_empty = false;
  scope.insertions = 0;
  scope.labels.release(c);
  while (scope.constants != nullptr) {
    constant_record* r = scope.constants;
    scope.constants = r->next;
    release_constant(c, r);
  }
  while (scope.structures != nullptr) {
    structure_record* s = scope.structures;
    scope.structures = s->next;
    release_structure(c, s);
  }
}

void release_scopes_above(compiler& c, std::int32_t level) {
  if (level > c.display_top) {
    c.out.text("*** Error: Compiler internal error");
    c.out.line_end();
    throw internal_failure{};
  }
  for (std::int32_t d = c.display_top; d > level && d >= 0; --d) release_scope(c, d);
}

}  // namespace w3pc
