// One call compiled in a minimal setting: the predeclared world, variables,
// types and routines made by hand in the program's scope, and the emitter
// and contexts of a routine body. The source text holds the call and a
// semicolon on one line; compile() starts at its first symbol, the
// routine's name, and returns the instruction lines written, each blank
// shown as ␣. When the case ends everything is released and every record
// counter must be back at 0.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "code_generation/body_context.h"
#include "code_generation/calls.h"
#include "front_end/lexer.h"
#include "hand_made_world.h"

namespace w3pc::testing {

using error_list = std::vector<std::int32_t>;

inline std::vector<std::string> lines(std::initializer_list<std::string_view> expected) {
  return {expected.begin(), expected.end()};
}

// Types are the program's scope's.
struct call_world : hand_made_world {
  explicit call_world(std::string text) : hand_made_world(std::move(text), {}) {
    c.input_in_heading = true;
    c.output_in_heading = true;
  }
  ~call_world() {
    release_world();
    EXPECT_EQ(counters(), all_zero) << "string, constant, structure, identifier, label, file, case";
  }

  // ------------------------------------------------------------- types
  // A tagfld whose tag field has no name (the tagfld owns it).
  structure_record* variant_part(structure_record* tag_type, std::int32_t size) {
    structure_record* s = type(structure_form::tagfld, size);
    if (tag_type != nullptr) {
      s->tag_field = make_identifier(c, identifier_category::field);
      s->tag_field->type = tag_type;
    }
    return s;
  }
  // Appended to the part's variants.
  structure_record* variant(structure_record* part, std::int32_t selector, std::int32_t size) {
    structure_record* v = type(structure_form::variant, size);
    v->selector_value.value = selector;
    structure_record** link = &part->first_variant;
    while (*link != nullptr) link = &(*link)->next_variant;
    *link = v;
    return v;
  }

  // ------------------------------------------------ variables and routines
  // The address first: most are the program's.
  identifier_entry* variable(std::string_view name, structure_record* t, std::int32_t address,
                             std::int32_t level = 1, passing_kind passing = passing_kind::actual) {
    return hand_made_world::variable(name, t, level, address, passing);
  }

  // Parameter entries: they belong to their routine's list, not to a scope.
  identifier_entry* value_parameter(structure_record* t) { return parameter(t, passing_kind::actual); }
  identifier_entry* var_parameter(structure_record* t) { return parameter(t, passing_kind::formal); }
  identifier_entry* routine_parameter(identifier_category cat,
                                      std::initializer_list<identifier_entry*> params,
                                      structure_record* result = nullptr) {
    identifier_entry* e = make_identifier(c, cat);
    e->is_parameter = true;
    return declared_routine(e, passing_kind::formal, params, result);
  }

  // A declared routine of the program (or of the level given).
  identifier_entry* routine(std::string_view name, identifier_category cat, std::int32_t label,
                            std::initializer_list<identifier_entry*> params = {},
                            structure_record* result = nullptr, std::int32_t level = 1) {
    identifier_entry* e = declare(name, cat);
    e->declared_level = level;
    e->entry_label = label;
    return declared_routine(e, passing_kind::actual, params, result);
  }
  identifier_entry* procedure(std::string_view name, std::int32_t label,
                              std::initializer_list<identifier_entry*> params = {}) {
    return routine(name, identifier_category::procedure, label, params);
  }
  identifier_entry* function(std::string_view name, std::int32_t label, structure_record* result,
                             std::initializer_list<identifier_entry*> params = {}) {
    return routine(name, identifier_category::function, label, params, result);
  }
  // A routine parameter as seen in the body of its routine (body level
  // `level`, cell at `slot`); entered in the scope so that calls find it.
  identifier_entry* visible_routine_parameter(std::string_view name, identifier_category cat,
                                              std::int32_t level, std::int32_t slot,
                                              std::initializer_list<identifier_entry*> params = {},
                                              structure_record* result = nullptr) {
    identifier_entry* e = declare(name, cat);
    e->declared_level = level;
    e->parameter_slot = slot;
    return declared_routine(e, passing_kind::formal, params, result);
  }

  // ------------------------------------------------------------ the call
  // Reads the routine's name, looks it up as a statement or factor does and
  // compiles the call; the instruction lines written are the result.
  std::vector<std::string> compile() {
    read_next_symbol(c);
    identifier_entry* r =
        lookup_identifier(c, current_name(c), {identifier_category::procedure, identifier_category::function});
    read_next_symbol(c);
    take_prr_text();
    compile_routine_call(c, body, followers, r);
    std::vector<std::string> result;
    for (const std::string& line : instruction_lines(take_prr_text())) {
      std::string shown;
      for (char ch : line) shown += ch == ' ' ? std::string("\u2423") : std::string(1, ch);
      result.push_back(shown);
    }
    return result;
  }

  // The type that the call leaves in current_attribute.
  structure_record* result_type() const { return c.current_attribute.type; }
  // Whether the call stopped at the semicolon after it.
  bool at_semicolon() const { return c.current_symbol == symbol_kind::semicolon; }

  symbol_set followers{symbol_kind::semicolon};
  block_context block{};
  routine_emitter emitter;
  body_context body{block, emitter};

 private:
  identifier_entry* parameter(structure_record* t, passing_kind passing) {
    identifier_entry* e = make_identifier(c, identifier_category::variable);
    e->is_parameter = true;
    e->type = t;
    e->variable_passing = passing;
    return e;
  }
  // What every routine entry here has: declared, with its passing, result
  // type and parameter list.
  static identifier_entry* declared_routine(identifier_entry* e, passing_kind passing,
                                            std::initializer_list<identifier_entry*> params,
                                            structure_record* result) {
    e->routine_origin = declaration_kind::declared;
    e->routine_passing = passing;
    e->type = result;
    identifier_entry** link = &e->parameters;
    for (identifier_entry* p : params) {
      *link = p;
      link = &p->next;
    }
    return e;
  }
  std::string take_prr_text() {
    prr_stream.flush();
    return std::exchange(prr_sink.text, std::string());
  }
};

// The variables that most cases use, all of the program (level 1).
struct program_variables {
  explicit program_variables(call_world& w)
      : color(w.enumeration({"red", "green", "blue"})),
        small(w.subrange(w.c.integer_type, 1, 10)),
        int_file(w.file_of(w.c.integer_type)),
        string5(w.array(w.subrange(w.c.integer_type, 1, 5), w.c.char_type, 5, true)),
        ten_integers(w.array(w.subrange(w.c.integer_type, 1, 10), w.c.integer_type, 40)),
        record12(w.type(structure_form::record, 12)),
        integer_set(w.set_of(w.c.integer_type)) {
    w.variable("i", w.c.integer_type, 40);
    w.variable("ch", w.c.char_type, 44);
    w.variable("bo", w.c.boolean_type, 45);
    w.variable("r", w.c.real_type, 48);
    w.variable("k", small, 56);
    w.variable("col", color, 60);
    w.variable("s", integer_set, 64);
    w.variable("p", w.pointer_to(w.c.integer_type), 96);
    w.variable("f", int_file, 100);
    w.variable("t", w.c.text_type, 108);
    w.variable("str5", string5, 112);
    w.variable("a", ten_integers, 120);
    w.variable("rec", record12, 160);
  }
  structure_record* color;
  structure_record* small;
  structure_record* int_file;
  structure_record* string5;
  structure_record* ten_integers;
  structure_record* record12;
  structure_record* integer_set;
};

}  // namespace w3pc::testing
