/*
 * Answers questions about types and creates the structures that represent them. The queries only
 * read structure_record graphs and compare types by pointer identity with the predeclared ones
 * held in the compiler. Sizes depend on one another: alignment_of finds the boundary, align_up
 * rounds to it, and aligned_size joins the two. The walks over nested types are loops instead of
 * recursion, so deep nesting costs no call stack. Only make_structure changes compiler state.
 */
#include "front_end/type_model.h"

#include <unordered_set>
#include <vector>

namespace w3pc {

namespace {

// These two forms describe the variant part of a record and are not types of values, so
// types_compatible refuses them before any other rule.
bool is_variant_structure(const structure_record* s) {
  return s != nullptr && (s->form == structure_form::tagfld || s->form == structure_form::variant);
}

}  // namespace

bool is_ordinal_form(const structure_record* type) {
  return type != nullptr && (type->form == structure_form::scalar || type->form == structure_form::subrange);
}

bool is_ordinal_type(const compiler& c, const structure_record* type) {
  if (!is_ordinal_form(type) || type == c.real_type) return false;
  return type->form != structure_form::subrange || type->host_type != c.real_type;
}

bool is_structured(const structure_record* type) {
  return type != nullptr && (type->form == structure_form::array || type->form == structure_form::record ||
                             type->form == structure_form::file);
}

bool is_routine(const identifier_entry* entry) {
  return entry->category == identifier_category::procedure || entry->category == identifier_category::function;
}

ordinal_bounds bounds_of(const compiler& c, const structure_record* type) {
  if (type->form == structure_form::subrange) return {type->low_bound.value, type->high_bound.value};
  if (type == c.char_type) return {0, 255};
  // Constants are numbered from 0, so the last one's value is the upper bound: 2 for (red, green,
  // blue).
  if (type->last_constant != nullptr) return {0, type->last_constant->value.value};
  return {0, 0};
}

std::int32_t alignment_of(const compiler& c, const structure_record* type) {
  // Arrays and subranges take the alignment of what they are made of.
  while (type != nullptr) {
    switch (type->form) {
      case structure_form::scalar:
        if (type == c.integer_type) return 4;
        // Boolean has to come before the test for declared scalars, which would answer 4 if
        // boolean were marked as one.
        if (type == c.boolean_type) return 1;
        if (type->scalar_origin == declaration_kind::declared) return 4;
        if (type == c.char_type) return 1;
        return 4;
      case structure_form::subrange:
        // The host decides, not the size: 'a'..'z' occupies 4 bytes yet aligns to 1, as char does.
        type = type->host_type;
        break;
      case structure_form::pointer:
      case structure_form::record:
        return 4;
      case structure_form::set:
      case structure_form::file:
        return 1;
      case structure_form::array:
        // parse_array_type stores this once the component is known. Zero means that nothing was
        // stored, and the element type is followed instead.
        if (type->array_alignment != 0) return type->array_alignment;
        type = type->element_type;
        break;
      case structure_form::tagfld:
      case structure_form::variant:
        return 1;
    }
  }
  // Reached when there is no type, or when a subrange or array leads to none.
  return 1;
}

bool types_compatible(const compiler& c, const structure_record* a, const structure_record* b) {
  // Tested ahead of the identity and null rules below, so a variant part is not even compatible
  // with itself or with a missing type.
  if (is_variant_structure(a) || is_variant_structure(b)) return false;
  // Sets of sets are walked element by element without recursion.
  for (;;) {
    if (a == b) return true;
    if (a == nullptr || b == nullptr) return true;
    if (a->form != b->form) {
      // A subrange goes with its own host, so 1..10 matches integer in either order. Any other
      // pair of different forms fails.
      if (a->form == structure_form::subrange) return a->host_type == b;
      if (b->form == structure_form::subrange) return b->host_type == a;
      return false;
    }
    switch (a->form) {
      case structure_form::scalar:
        // Identical scalars were accepted above, so two enumerations never match here, nor do
        // integer and real.
        return false;
      case structure_form::subrange:
        // Only the hosts count, not the bounds: 1..10 and 5..20 are compatible, both being of
        // integer.
        return a->host_type == b || b->host_type == a || a->host_type == b->host_type;
      case structure_form::pointer:
        // Two distinct pointer types match only if one has no target. Pointers to the same type
        // that were written separately are not compatible.
        return a->target_type == nullptr || b->target_type == nullptr;
      case structure_form::set:
        // A null element type matches every set; parse_set_type leaves one after a rejected base.
        if (a->element_type == nullptr || b->element_type == nullptr) return true;
        // Packing separates two sets only when both ask for it to count, so a set without
        // packing_matters goes with packed and unpacked ones alike.
        if (a->is_packed != b->is_packed && a->packing_matters && b->packing_matters) return false;
        // The check at the top runs only once, so the element types need it again before the loop
        // compares them.
        if (is_variant_structure(a->element_type) || is_variant_structure(b->element_type)) return false;
        a = a->element_type;
        b = b->element_type;
        break;
      case structure_form::array:
        // Arrays are otherwise compatible only by identity. Strings need equal sizes, so strings
        // of 5 and 6 characters do not match.
        return is_string_type(c, a) && is_string_type(c, b) && a->byte_size == b->byte_size;
      case structure_form::record:
      case structure_form::file:
      case structure_form::tagfld:
      case structure_form::variant:
        return false;
    }
  }
}

bool contains_file(const structure_record* type) {
  // Every assignment asks: answer the types without fields at once.
  while (type != nullptr && type->form == structure_form::array) type = type->element_type;
  if (type == nullptr) return false;
  if (type->form == structure_form::file) return true;
  if (type->form != structure_form::record) return false;
  // Record types may share field types at every level, so each structure is
  // looked into once; field trees may be as deep as they are long, so the
  // walk keeps its own stack.
  std::vector<const structure_record*> types;
  std::vector<const identifier_entry*> fields;
  std::unordered_set<const structure_record*> seen;
  // Queues a type the first time it is met. Null types are dropped here, so callers need not test
  // for them.
  auto visit = [&](const structure_record* t) {
    if (t != nullptr && seen.insert(t).second) types.push_back(t);
  };
  visit(type);
  while (!types.empty()) {
    const structure_record* t = types.back();
    types.pop_back();
    switch (t->form) {
      case structure_form::file:
        return true;
      case structure_form::array:
        visit(t->element_type);
        break;
      case structure_form::record:
        if (t->field_tree != nullptr) fields.push_back(t->field_tree);
        // The record's whole field tree is emptied before the next type is taken, so this stack is
        // empty again for each record. Fields only queue their types, which keeps the order of the
        // walk irrelevant to the answer.
        while (!fields.empty()) {
          const identifier_entry* e = fields.back();
          fields.pop_back();
          visit(e->type);
          if (e->left != nullptr) fields.push_back(e->left);
          if (e->right != nullptr) fields.push_back(e->right);
        }
        break;
      // A pointer is not followed, which keeps a record that points to itself, or to a file, from
      // counting as holding one.
      case structure_form::scalar:
      case structure_form::subrange:
      case structure_form::pointer:
      case structure_form::set:
      case structure_form::tagfld:
      case structure_form::variant:
        break;
    }
  }
  return false;
}

bool is_string_type(const compiler& c, const structure_record* type) {
  if (type == nullptr || type->form != structure_form::array || !type->is_packed) return false;
  const structure_record* index = type->index_type;
  // A null index type is what parse_array_type leaves after an index error, and it passes as 1 to
  // avoid further errors.
  bool indexed_from_1 = index == nullptr ||
                        (index->form == structure_form::subrange && index->low_bound.value == 1);
  // char itself: a subrange of char takes 4 bytes a value. A component
  // type that is none, after an error, is taken as char.
  const structure_record* component = type->element_type;
  return indexed_from_1 && (component == nullptr || component == c.char_type);
}

std::int32_t align_up(std::int64_t offset, std::int32_t alignment) {
  // Guards the remainder below against division by zero; an alignment under 1 leaves the offset
  // unchanged.
  const std::int64_t a = alignment < 1 ? 1 : alignment;
  std::int64_t remainder = offset % a;
  // C++ gives a remainder the sign of the offset. For -3 with alignment 4 it is -3, which becomes
  // 1, and adding 3 gives 0. For 5 the remainder is 1 and the result is 8.
  if (remainder < 0) remainder += a;  // taken in 0 .. a - 1
  const std::uint64_t raised =
      static_cast<std::uint64_t>(offset) + static_cast<std::uint64_t>(remainder == 0 ? 0 : a - remainder);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(raised));
}

std::int32_t aligned_size(const compiler& c, const structure_record* type) {
  // A record of 5 bytes aligns to 4 and so occupies 8 in an array.
  return align_up(type->byte_size, alignment_of(c, type));
}

structure_record* make_structure(compiler& c, structure_form form, std::int32_t scope) {
  auto* s = c.heap.make<structure_record>();
  s->form = form;
  display_entry& owner = c.display[static_cast<std::size_t>(scope)];
  // The list is the scope's record of what it owns. Code that hands structures to another owner,
  // as parse_record_type does, must take them off it.
  s->next = owner.structures;
  owner.structures = s;
  // Goes up once per structure made, so whatever releases a structure has to bring it down again
  // for the balance to return to zero.
  ++c.structure_balance;
  return s;
}

}  // namespace w3pc
