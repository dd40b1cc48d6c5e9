// A compiler in the predeclared world that the main program builds, with a
// prr held in memory, for driving the code writers and the loads one call
// at a time. Types and constants are made as the declarations and the
// lexical analyser make them, in the program's scope; when a case ends
// everything is released and every record counter must be back at 0.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "code_generation/emitter.h"
#include "front_end/compiler.h"
#include "front_end/constants.h"
#include "front_end/text_chain.h"
#include "hand_made_world.h"

namespace w3pc::testing {

// Expected lines are written with ␣ for each blank, one line per element.
inline std::string prr_lines(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view line : lines) {
    for (std::size_t i = 0; i < line.size();) {
      if (line.substr(i, 3) == "\u2423") {
        out += ' ';
        i += 3;
      } else {
        out += line[i++];
      }
    }
    out += '\n';
  }
  return out;
}

class emitter_fixture : public ::testing::Test {
 public:
  // Counts from a number that no count mark falls on.
  emitter_fixture() { c.instruction_counter = 1; }
  void TearDown() override {
    world.release_world();
    EXPECT_EQ(world.counters(), all_zero) << "string, constant, structure, identifier, label, file, case";
  }

  // ------------------------------------------------------------ types
  structure_record* structure(structure_form form, std::int32_t size) { return world.type(form, size); }
  // A declared enumeration of the names given; none, as "()" leaves it.
  structure_record* enumeration(std::initializer_list<std::string_view> names) {
    return world.enumeration(names);
  }
  structure_record* subrange(structure_record* host, std::int32_t low, std::int32_t high) {
    return world.subrange(host, low, high);
  }
  // The type of a string constant: a packed array of char without index type.
  structure_record* string_type(std::int32_t length) {
    structure_record* s = structure(structure_form::array, length);
    s->is_packed = true;
    s->element_type = c.char_type;
    return s;
  }

  // -------------------------------------------------------- constants
  text_chain chain_of(std::string_view text, std::int32_t positions) {
    text_chain chain = nullptr;
    for (std::int32_t k = 1; k <= positions; ++k) {
      char ch = static_cast<std::size_t>(k) <= text.size() ? text[static_cast<std::size_t>(k) - 1] : ' ';
      set_chain_char(c, chain, k, ch);
    }
    return chain;
  }
  // digits: the sign position and the literal, as the lexical analyser keeps them.
  constant_record* real_constant(std::string_view digits) {
    constant_record* r = make_constant_record(c, constant_kind::real);
    r->digits = chain_of(digits, static_cast<std::int32_t>(digits.size()));
    return r;
  }
  constant_record* string_constant(std::string_view text) {
    constant_record* r = make_constant_record(c, constant_kind::string);
    r->length = static_cast<std::int32_t>(text.size());
    r->characters = chain_of(text, long_text_width);
    return r;
  }
  constant_record* set_constant(std::initializer_list<int> members) {
    constant_record* r = make_constant_record(c, constant_kind::set);
    for (int m : members) r->members.set(static_cast<std::size_t>(m));
    return r;
  }

  // What prr has received since the last call.
  std::string take_prr() {
    world.prr_stream.flush();
    std::string s = std::move(world.prr_sink.text);
    world.prr_sink.text.clear();
    return s;
  }

  hand_made_world world{"", {}};
  compiler& c = world.c;
  routine_emitter e;
};

}  // namespace w3pc::testing
