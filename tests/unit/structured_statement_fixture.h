// One statement compiled in a minimal setting: the predeclared world, the
// program's scope (or a routine's block above it) with types and variables
// made by hand, and the emitter and contexts of a routine body. The source
// text holds the statement; compile() reads its first symbol and compiles it
// at statement level 1, as a body's statement list does, and gives the
// instruction and label lines written. When the setting ends everything is
// released and every record counter must be back at 0.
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
#include "code_generation/statements.h"
#include "front_end/lexer.h"
#include "front_end/release.h"
#include "front_end/symbol_table.h"
#include "front_end/text_chain.h"
#include "front_end/type_model.h"
#include "predeclared_world.h"

namespace w3pc::testing {

// ------------------------------------------------ expected lines, by form
inline std::string right(std::int64_t n, std::size_t width) {
  std::string s = std::to_string(n);
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}
// A line as written after its leading blank: "sbi", "ordc", "ldcc 'a'".
inline std::string op(std::string_view text) { return " " + std::string(text); }
// ldo, sro, ind, inc, dec: the letter, a blank, q:11.
inline std::string one(std::string_view mnemonic, std::int64_t q) {
  return " " + std::string(mnemonic) + " " + right(q, 11);
}
// lod, str, chk: the letter, a blank, p:3 (8 from 100 up), q:11.
inline std::string two(std::string_view mnemonic, std::int64_t p, std::int64_t q) {
  return " " + std::string(mnemonic) + " " + right(p, std::llabs(p) >= 100 ? 8 : 3) + right(q, 11);
}
inline std::string ldci(std::int64_t q) { return one("ldci", q); }
// ujp, fjp, tjp, xjp: " l" in width 8, the label:4.
inline std::string jump(std::string_view mnemonic, std::int64_t label) {
  return " " + std::string(mnemonic) + "       l" + right(label, 4);
}
inline std::string label(std::int64_t n) { return "l" + right(n, 4); }

using code_lines = std::vector<std::string>;
using error_numbers = std::vector<std::int32_t>;

// Joins pieces of expected code: single lines and runs of lines.
inline void append(code_lines& to, const std::string& line) { to.push_back(line); }
inline void append(code_lines& to, const code_lines& lines) { to.insert(to.end(), lines.begin(), lines.end()); }
template <class... Pieces>
code_lines code_of(const Pieces&... pieces) {
  code_lines out;
  (append(out, pieces), ...);
  return out;
}

struct structured_statement_world : predeclared_world {
  explicit structured_statement_world(std::string text) : predeclared_world(std::move(text)) {}
  ~structured_statement_world() {
    EXPECT_EQ(c.display_top, c.routine_level) << "a scope of the statement was left open";
    release_world();
    EXPECT_EQ(counters(), all_zero) << "string, constant, structure, identifier, label, file, case";
  }

  // ------------------------------------------------------------ types
  structure_record* make(structure_form form, std::int32_t size) {
    structure_record* s = make_structure(c, form, c.display_top);
    s->byte_size = size;
    return s;
  }
  structure_record* subrange(structure_record* host, std::int32_t low, std::int32_t high) {
    structure_record* s = make(structure_form::subrange, host->byte_size);
    s->host_type = host;
    s->low_bound.value = low;
    s->high_bound.value = high;
    return s;
  }
  structure_record* enumeration(std::initializer_list<std::string_view> names) {
    structure_record* s = make(structure_form::scalar, 4);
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
  structure_record* array_of(structure_record* index, structure_record* element, std::int32_t size) {
    structure_record* s = make(structure_form::array, size);
    s->index_type = index;
    s->element_type = element;
    return s;
  }
  structure_record* pointer_to(structure_record* target) {
    structure_record* s = make(structure_form::pointer, 4);
    s->target_type = target;
    return s;
  }
  structure_record* set_of(structure_record* element) {
    structure_record* s = make(structure_form::set, 32);
    s->element_type = element;
    return s;
  }
  struct field {
    std::string_view name;
    structure_record* type;
    std::int32_t offset;
  };
  // The fields in a tree as the record declarations build it; the record
  // owns them.
  structure_record* record_of(std::initializer_list<field> fields, std::int32_t size) {
    structure_record* s = make(structure_form::record, size);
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

  // -------------------------------------------------------- variables
  identifier_entry* variable(std::string_view name, structure_record* type, std::int32_t level,
                             std::int32_t address, passing_kind passing = passing_kind::actual) {
    identifier_entry* e = declare(name, identifier_category::variable);
    e->type = type;
    e->variable_level = level;
    e->variable_address = address;
    e->variable_passing = passing;
    return e;
  }

  // A procedure's block, one level further in, becomes the innermost scope;
  // its variables begin at 32.
  void enter_routine() {
    identifier_entry* p = declare("proc", identifier_category::procedure);
    p->routine_origin = declaration_kind::declared;
    p->declared_level = c.routine_level;
    ASSERT_TRUE(open_scope(c, scope_kind::block));
    c.display[static_cast<std::size_t>(c.display_top)].routine = p;
    c.routine_level = c.display_top;
  }

  // ---------------------------------------------------------- compiling
  // What a body hands its statements: the block's followers and its own.
  symbol_set followers = symbol_sets::block_start + symbol_sets::statement_start + symbol_kind::semicolon +
                         symbol_kind::end;
  block_context block;
  routine_emitter emitter;
  body_context body{block, emitter};

  // The frame's variables end here; the statement's temporaries go above.
  void frame_ends_at(std::int32_t location) {
    c.location_counter = location;
    emitter.max_location = location;
  }

  code_lines compile() {
    read_next_symbol(c);
    enter_statement_level(body);
    compile_statement(c, body, followers);
    leave_statement_level(c, body);
    EXPECT_EQ(block.statement_level, 0);
    return code();
  }

  // The instruction and label lines written so far (count marks and source
  // line marks left out).
  code_lines code() {
    code_lines out;
    const std::string& text = prr();
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      std::string l = text.substr(at, end - at);
      if (!l.empty() && (l[0] == ' ' || l[0] == 'l')) out.push_back(l);
      at = end + 1;
    }
    prr_sink.text.clear();
    return out;
  }

 private:
  static long_text text_of(std::string_view name) {
    long_text t;
    t.fill(' ');
    for (std::size_t i = 0; i < name.size() && i < t.size(); ++i) t[i] = name[i];
    return t;
  }
};

// The variables of the program that most cases use (level 1); the frame
// ends at 104.
struct program_frame {
  explicit program_frame(structured_statement_world& w)
      : color(w.enumeration({"red", "green", "blue"})),
        small(w.subrange(w.c.integer_type, 1, 10)),
        letters(w.subrange(w.c.char_type, 97, 99)),
        record(w.record_of({{"a", w.c.integer_type, 0}, {"b", w.c.char_type, 4}}, 8)) {
    w.variable("i", w.c.integer_type, 1, 40);
    w.variable("ch", w.c.char_type, 1, 44);
    w.variable("bo", w.c.boolean_type, 1, 45);
    w.variable("lt", letters, 1, 46);
    w.variable("r", w.c.real_type, 1, 48);
    w.variable("k", small, 1, 56);
    w.variable("col", color, 1, 60);
    w.variable("s", w.set_of(small), 1, 64);
    w.variable("rec", record, 1, 96);
    w.frame_ends_at(104);
  }
  structure_record* color;
  structure_record* small;
  structure_record* letters;
  structure_record* record;
};

}  // namespace w3pc::testing
