// The setting of the fixtures that compile one statement, call or
// expression without the program's declarations: types and entries made by
// hand in the predeclared world, and the lines of code they write. Types
// made here have the sizes that their declarations would give them; the
// fixtures differ only in which scope owns them, each saying so once, in
// the type_rules it gives.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "front_end/symbol_table.h"
#include "front_end/text_chain.h"
#include "front_end/type_model.h"
#include "predeclared_world.h"

namespace w3pc::testing {

// The instruction lines of prr text (those that begin with a blank), and
// its label lines if asked; count marks and source line marks are left out.
inline std::vector<std::string> instruction_lines(const std::string& text, bool with_labels = false) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string l = text.substr(at, end - at);
    if (!l.empty() && (l[0] == ' ' || (with_labels && l[0] == 'l'))) out.push_back(l);
    at = end + 1;
  }
  return out;
}

struct type_rules {
  // The owner of each type: the program's scope, or the innermost scope at
  // the time it is made (released with that scope).
  bool owned_by_innermost_scope = false;
};

struct hand_made_world : predeclared_world {
  hand_made_world(std::string text, type_rules r) : predeclared_world(std::move(text)), rules(r) {}

  // ------------------------------------------------------------ types
  structure_record* type(structure_form form, std::int32_t size) {
    structure_record* s = make_structure(c, form, rules.owned_by_innermost_scope ? c.display_top : 1);
    s->byte_size = size;
    return s;
  }
  // A word, whatever the host, as a subrange declaration gives it.
  structure_record* subrange(structure_record* host, std::int32_t low, std::int32_t high) {
    structure_record* s = type(structure_form::subrange, 4);
    s->host_type = host;
    s->low_bound.value = low;
    s->high_bound.value = high;
    return s;
  }
  // A declared enumeration, a word as its declaration gives it, with its
  // constants in the innermost scope.
  structure_record* enumeration(std::initializer_list<std::string_view> names) {
    structure_record* s = type(structure_form::scalar, 4);
    s->scalar_origin = declaration_kind::declared;
    std::int32_t position = 0;
    for (std::string_view n : names) {
      identifier_entry* e = declare(n, identifier_category::constant);
      e->type = s;
      e->value.value = position++;
      e->next = s->last_constant;
      s->last_constant = e;
    }
    return s;
  }
  // The size given.
  structure_record* array(structure_record* index, structure_record* element, std::int32_t size,
                          bool packed = false) {
    structure_record* s = type(structure_form::array, size);
    s->index_type = index;
    s->element_type = element;
    s->is_packed = packed;
    return s;
  }
  // The element count given; the size follows the declarations' rule.
  structure_record* array_of(structure_record* index, structure_record* element, std::int32_t count,
                             bool packed = false) {
    const std::int32_t a = alignment_of(c, element);
    const std::int32_t cell = (element->byte_size + a - 1) / a * a;
    return array(index, element, cell * count, packed);
  }
  structure_record* string_of(std::int32_t length) {
    return array_of(subrange(c.integer_type, 1, length), c.char_type, length, true);
  }
  structure_record* pointer_to(structure_record* target) {
    return linked(structure_form::pointer, 4, &structure_record::target_type, target);
  }
  structure_record* set_of(structure_record* element) {
    return linked(structure_form::set, 32, &structure_record::element_type, element);
  }
  // A byte more than its component, as a file declaration gives it.
  structure_record* file_of(structure_record* component) {
    return linked(structure_form::file, component->byte_size + 1, &structure_record::component_type, component);
  }
  struct field {
    std::string_view name;
    structure_record* type;
    std::int32_t offset;
  };
  // The fields in a tree as the record declarations build it; the record
  // owns them.
  structure_record* record_of(std::initializer_list<field> fields, std::int32_t size) {
    structure_record* s = type(structure_form::record, size);
    for (const field& f : fields) {
      identifier_entry* e = make_identifier(c, identifier_category::field);
      e->name = chain_from_long_text(c, text_of(f.name));
      e->type = f.type;
      e->field_offset = f.offset;
      e->key = key_of_chain(e->name);  // as an insertion sets it
      identifier_entry** place = &s->field_tree;
      while (*place != nullptr)
        place = chain_less_than_chain((*place)->name, e->name) ? &(*place)->right : &(*place)->left;
      *place = e;
    }
    return s;
  }

  // ---------------------------------------------------------- entries
  // In the innermost scope.
  identifier_entry* variable(std::string_view name, structure_record* type, std::int32_t level,
                             std::int32_t address, passing_kind passing = passing_kind::actual) {
    identifier_entry* e = declare(name, identifier_category::variable);
    e->type = type;
    e->variable_level = level;
    e->variable_address = address;
    e->variable_passing = passing;
    return e;
  }
  // The block of routine, one level further in, becomes the innermost scope.
  void enter_routine(identifier_entry* routine) {
    ASSERT_TRUE(open_scope(c, scope_kind::block));
    c.display[static_cast<std::size_t>(c.display_top)].routine = routine;
    c.routine_level = c.display_top;
  }

  type_rules rules;

 private:
  // A type with one link to another type.
  structure_record* linked(structure_form form, std::int32_t size, structure_record* structure_record::*link,
                           structure_record* to) {
    structure_record* s = type(form, size);
    s->*link = to;
    return s;
  }
  static long_text text_of(std::string_view name) {
    long_text t;
    t.fill(' ');
    for (std::size_t i = 0; i < name.size() && i < t.size(); ++i) t[i] = name[i];
    return t;
  }
};

}  // namespace w3pc::testing
