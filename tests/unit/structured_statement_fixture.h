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
#include "hand_made_world.h"

namespace w3pc::testing {

// ------------------------------------------------ expected lines, by form
inline std::string right(std::int64_t n, std::size_t width) {
  std::string s = std::to_string(n);
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}
// The pieces of a line one after the other. Appended rather than added to
// a literal: GCC 12 warns falsely (-Wrestrict) where a literal is put in
// front of a temporary string.
inline std::string joined(std::initializer_list<std::string_view> pieces) {
  std::string s;
  for (std::string_view piece : pieces) s += piece;
  return s;
}
// A line as written after its leading blank: "sbi", "ordc", "ldcc 'a'".
inline std::string op(std::string_view text) { return joined({" ", text}); }
// ldo, sro, ind, inc, dec: the letter, a blank, q:11.
inline std::string one(std::string_view mnemonic, std::int64_t q) {
  return joined({" ", mnemonic, " ", right(q, 11)});
}
// lod, str, chk: the letter, a blank, p:3 (8 from 100 up), q:11.
inline std::string two(std::string_view mnemonic, std::int64_t p, std::int64_t q) {
  return joined({" ", mnemonic, " ", right(p, std::llabs(p) >= 100 ? 8 : 3), right(q, 11)});
}
inline std::string ldci(std::int64_t q) { return one("ldci", q); }
// ujp, fjp, tjp, xjp: " l" in width 8, the label:4.
inline std::string jump(std::string_view mnemonic, std::int64_t label) {
  return joined({" ", mnemonic, "       l", right(label, 4)});
}
inline std::string label(std::int64_t n) { return joined({"l", right(n, 4)}); }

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

// Types are the innermost scope's when they are made.
struct structured_statement_world : hand_made_world {
  explicit structured_statement_world(std::string text)
      : hand_made_world(std::move(text), {.owned_by_innermost_scope = true}) {}
  ~structured_statement_world() {
    EXPECT_EQ(c.display_top, c.routine_level) << "a scope of the statement was left open";
    release_world();
    EXPECT_EQ(counters(), all_zero) << "string, constant, structure, identifier, label, file, case";
  }

  // A procedure's block, one level further in, becomes the innermost scope;
  // its variables begin at 32.
  void enter_routine() {
    identifier_entry* p = declare("proc", identifier_category::procedure);
    p->routine_origin = declaration_kind::declared;
    p->declared_level = c.routine_level;
    hand_made_world::enter_routine(p);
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

  // The instruction and label lines written since the last call.
  code_lines code() {
    code_lines out = instruction_lines(prr(), true);
    prr_sink.text.clear();
    return out;
  }
};

// The variables of the program that most cases use (level 1), where their
// declarations in this order would put them; the frame ends at 101.
struct program_frame {
  explicit program_frame(structured_statement_world& w)
      : color(w.enumeration({"red", "green", "blue"})),
        small(w.subrange(w.c.integer_type, 1, 10)),
        letters(w.subrange(w.c.char_type, 97, 99)),
        record(w.record_of({{"a", w.c.integer_type, 0}, {"b", w.c.char_type, 4}}, 5)) {
    w.variable("i", w.c.integer_type, 1, 40);
    w.variable("ch", w.c.char_type, 1, 44);
    w.variable("bo", w.c.boolean_type, 1, 45);
    w.variable("r", w.c.real_type, 1, 48);
    w.variable("k", small, 1, 56);
    w.variable("col", color, 1, 60);
    w.variable("s", w.set_of(small), 1, 64);
    w.variable("rec", record, 1, 96);
    w.frame_ends_at(101);
  }
  structure_record* color;
  structure_record* small;
  structure_record* letters;  // 'a'..'c', for the cases that declare a variable of it
  structure_record* record;
};

// A statement of a table of cases, compiled in the program's frame, with
// the code and the errors it should give.
struct statement_row {
  const char* source;
  code_lines code;
  error_numbers errors;
};

// Each row's code and errors, and its end read; `also` is what the file
// checks of the world after each row besides.
inline void check_statement_rows(const std::vector<statement_row>& rows,
                                 void (*also)(const structured_statement_world&)) {
  for (const statement_row& r : rows) {
    SCOPED_TRACE(r.source);
    structured_statement_world w(std::string(r.source) + " ;");
    program_frame frame(w);
    EXPECT_EQ(w.compile(), r.code);
    EXPECT_EQ(w.errors(), r.errors);
    also(w);
    EXPECT_EQ(w.c.current_symbol, symbol_kind::semicolon) << "the statement's end is read";
  }
}

}  // namespace w3pc::testing
