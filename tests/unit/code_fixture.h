// A minimal setting for compiling one expression or variable access: the
// predeclared world, the program's scope with variables and types made by
// hand, optionally a routine or with scope above it, and a routine body's
// emitter. When the setting ends, everything is released and every record
// counter must be back at 0.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "code_generation/body_context.h"
#include "code_generation/expressions.h"
#include "code_generation/load_store.h"
#include "code_generation/variable_access.h"
#include "front_end/lexer.h"
#include "front_end/symbol_table.h"
#include "hand_made_world.h"

// Its own namespace: other fixtures of the test program have helpers of
// the same names.
namespace w3pc::testing::code_shape {

// An instruction line from a short form, by the line forms of the writer:
//   "adi"           no operand          " adi"
//   "ldoi 40"       typed, one operand  " ldoi", q:11 (ldo sro ind inc dec)
//   "lodi 0 32"     typed, two operands " lodi", p:3 (8 from 100), q:11 (lod str chk)
//   "ixa 4"         one operand         " ixa", q:12 (ixa lao swp mst mov dmp)
//   "lda 0 32"      " lda", p:3, q:8
//   "ldci 5"        " ldci", q:11 (also ldcb); "ldcc 'a'", "ldcn" as written
//   "ldc( 1 3"      a set constant: each member :7, then ")"
//   "equm 10"       a comparison of blocks: " equm", q:11
//   " lca   10 'ab'" a form that begins with a blank is the whole line
// Anything else is the line as written after its leading blank.
inline std::string right(std::int64_t n, int width) {
  std::string s = std::to_string(n);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

inline std::string line(std::string_view form) {
  if (!form.empty() && form[0] == ' ') return std::string(form);
  const std::size_t blank = form.find(' ');
  const std::string head(form.substr(0, blank));
  const std::string rest = blank == std::string_view::npos ? "" : std::string(form.substr(blank + 1));
  const std::string m = head.substr(0, 3);
  std::vector<std::int64_t> numbers;
  auto read_numbers = [&] {
    std::size_t at = 0;
    while (at < rest.size()) {
      std::size_t next = rest.find(' ', at);
      if (next == std::string::npos) next = rest.size();
      if (next > at) numbers.push_back(std::strtoll(rest.substr(at, next - at).c_str(), nullptr, 10));
      at = next + 1;
    }
  };
  if (head == "ldc(") {
    read_numbers();
    std::string s = " ldc(";
    for (std::int64_t k : numbers) s += right(k, 7);
    return s + ")";
  }
  if (rest.empty()) return " " + head;
  if (m == "ldo" || m == "sro" || m == "ind" || m == "inc" || m == "dec" || head == "ldci" || head == "ldcb") {
    read_numbers();
    return " " + head + " " + right(numbers.at(0), 11);
  }
  if (m == "lod" || m == "str" || m == "chk") {
    read_numbers();
    const std::int64_t p = numbers.at(0);
    return " " + head + " " + right(p, std::llabs(p) >= 100 ? 8 : 3) + right(numbers.at(1), 11);
  }
  if (m == "ixa" || m == "lao" || m == "swp" || m == "mst" || m == "mov" || m == "dmp") {
    read_numbers();
    return " " + head + right(numbers.at(0), 12);
  }
  if (head == "lda") {
    read_numbers();
    return " lda " + right(numbers.at(0), 3) + right(numbers.at(1), 8);
  }
  if (head.size() == 4 && head[3] == 'm') {  // equm, neqm, ...
    read_numbers();
    return " " + head + " " + right(numbers.at(0), 11);
  }
  return " " + std::string(form);
}

inline std::vector<std::string> lines(std::initializer_list<std::string_view> forms) {
  std::vector<std::string> out;
  for (std::string_view f : forms) out.push_back(line(f));
  return out;
}

// Types are the program's scope's.
struct code_world : hand_made_world {
  explicit code_world(std::string text) : hand_made_world(std::move(text), {}) {}
  ~code_world() {
    // A with scope shows a record's fields; the record owns them.
    for (std::int32_t d = c.display_top; d >= 2; --d) {
      display_entry& scope = c.display[static_cast<std::size_t>(d)];
      if (scope.kind == scope_kind::with_direct || scope.kind == scope_kind::with_indirect)
        scope.names = nullptr;
    }
    release_world();
    EXPECT_EQ(counters(), all_zero) << "string, constant, structure, identifier, label, file, case";
  }

  // Entries in the innermost scope.
  identifier_entry* constant(std::string_view name, structure_record* type, std::int32_t value) {
    identifier_entry* e = declare(name, identifier_category::constant);
    e->type = type;
    e->value.value = value;
    return e;
  }
  identifier_entry* function(std::string_view name, structure_record* result, std::int32_t declared_level,
                             passing_kind passing = passing_kind::actual) {
    identifier_entry* e = declare(name, identifier_category::function);
    e->type = result;
    e->routine_origin = declaration_kind::declared;
    e->routine_passing = passing;
    e->declared_level = declared_level;
    e->entry_label = new_label(c);
    return e;
  }

  // A with statement's scope on a record variable.
  void with_direct(structure_record* record, std::int32_t level, std::int32_t displacement) {
    ASSERT_TRUE(open_scope(c, scope_kind::with_direct));
    display_entry& scope = c.display[static_cast<std::size_t>(c.display_top)];
    scope.names = record->field_tree;
    scope.record_level = level;
    scope.record_displacement = displacement;
  }
  void with_indirect(structure_record* record, std::int32_t pointer_displacement) {
    ASSERT_TRUE(open_scope(c, scope_kind::with_indirect));
    display_entry& scope = c.display[static_cast<std::size_t>(c.display_top)];
    scope.names = record->field_tree;
    scope.pointer_displacement = pointer_displacement;
  }

  // Compiling. The first symbol is read here, after the setting is made.
  symbol_set followers{symbol_kind::semicolon};
  block_context block;
  routine_emitter emitter;
  body_context body{block, emitter};

  // The expression, loaded as a consumer of its value would.
  std::vector<std::string> expression() {
    read_next_symbol(c);
    compile_expression(c, body, followers);
    result = c.current_attribute;
    emit_load(c, emitter);
    return code();
  }
  // An expression left as it is, for its attribute.
  attribute expression_attribute() {
    read_next_symbol(c);
    compile_expression(c, body, followers);
    result = c.current_attribute;
    return result;
  }
  // A variable access as an assignment target meets it: the identifier
  // looked up among variables, fields and functions.
  std::vector<std::string> access() {
    read_next_symbol(c);
    using enum identifier_category;
    identifier_entry* entry = c.undeclared_variable;
    if (c.current_symbol == symbol_kind::identifier) {
      entry = lookup_identifier(c, current_name(c), {variable, field, function});
      read_next_symbol(c);
    }
    compile_variable_access(c, body, followers, entry);
    result = c.current_attribute;
    return code();
  }

  // The instruction lines written so far.
  std::vector<std::string> code() { return instruction_lines(prr()); }
  bool at(symbol_kind k) const { return c.current_symbol == k; }

  attribute result;
};

// A table of cases, each compiled in a fresh World by `compile` (the
// world's expression or access): its code and errors, what `also` checks
// of the world besides, and the end at the semicolon after it.
template <class World, class Case, class Also>
void check_code_cases(const std::vector<Case>& cases, std::vector<std::string> (code_world::*compile)(),
                      Also also) {
  for (const Case& k : cases) {
    SCOPED_TRACE(k.source);
    World w(k.source);
    EXPECT_EQ((w.*compile)(), k.code);
    EXPECT_EQ(w.errors(), k.errors);
    also(w, k);
    EXPECT_TRUE(w.at(symbol_kind::semicolon));
  }
}

// The program's scope of a file's table of cases: the file's own
// constructor declares the variables, at level 1.
struct program_world : code_world {
  explicit program_world(std::string text) : code_world(std::move(text)) {}
  structure_record* const integer = c.integer_type;
  structure_record* const colour = enumeration({"red", "green", "blue"});
};

}  // namespace w3pc::testing::code_shape
