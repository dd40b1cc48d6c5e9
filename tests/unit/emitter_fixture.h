// A compiler with its own standard structures and a prr held in memory, for
// driving the code writers and the loads one call at a time.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "code_generation/emitter.h"
#include "front_end/compiler.h"
#include "front_end/text_chain.h"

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
  emitter_fixture() {
    c.prr = &prr_stream;
    c.integer_type = scalar(declaration_kind::standard, 4);
    c.real_type = scalar(declaration_kind::standard, 8);
    c.char_type = scalar(declaration_kind::standard, 1);
    c.boolean_type = enumeration(1);
    c.nil_type = structure(structure_form::pointer, 4);
    c.text_type = structure(structure_form::file, 2);
    c.text_type->component_type = c.char_type;
    // Counts from a number that no count mark falls on.
    c.instruction_counter = 1;
    c.routine_level = 1;
  }

  structure_record* structure(structure_form form, std::int32_t size) {
    auto* s = c.heap.make<structure_record>();
    s->form = form;
    s->byte_size = size;
    return s;
  }
  structure_record* scalar(declaration_kind origin, std::int32_t size) {
    auto* s = structure(structure_form::scalar, size);
    s->scalar_origin = origin;
    return s;
  }
  // A declared enumeration whose last constant has position last.
  structure_record* enumeration(std::int32_t last) {
    auto* s = scalar(declaration_kind::declared, 1);
    auto* entry = c.heap.make<identifier_entry>();
    entry->category = identifier_category::constant;
    entry->type = s;
    entry->value.value = last;
    s->last_constant = entry;
    return s;
  }
  structure_record* subrange(structure_record* host, std::int32_t low, std::int32_t high) {
    auto* s = structure(structure_form::subrange, host->byte_size);
    s->host_type = host;
    s->low_bound.value = low;
    s->high_bound.value = high;
    return s;
  }
  // The type of a string constant: a packed array of char without index type.
  structure_record* string_type(std::int32_t length) {
    auto* s = structure(structure_form::array, length);
    s->is_packed = true;
    s->element_type = c.char_type;
    return s;
  }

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
    auto* r = c.heap.make<constant_record>();
    r->kind = constant_kind::real;
    r->digits = chain_of(digits, static_cast<std::int32_t>(digits.size()));
    return r;
  }
  constant_record* string_constant(std::string_view text) {
    auto* r = c.heap.make<constant_record>();
    r->kind = constant_kind::string;
    r->length = static_cast<std::int32_t>(text.size());
    r->characters = chain_of(text, 250);
    return r;
  }
  constant_record* set_constant(std::initializer_list<int> members) {
    auto* r = c.heap.make<constant_record>();
    r->kind = constant_kind::set;
    for (int m : members) r->members.set(static_cast<std::size_t>(m));
    return r;
  }

  // What prr has received since the last call.
  std::string take_prr() {
    prr_stream.flush();
    std::string s = std::move(prr_sink.text);
    prr_sink.text.clear();
    return s;
  }

  string_source input{""};
  string_sink listing_sink;
  string_sink prr_sink;
  text_output listing_stream{listing_sink};
  text_output prr_stream{prr_sink};
  compiler c{input, listing_stream, [this]() -> text_output& { return prr_stream; }};
  routine_emitter e;
};

}  // namespace w3pc::testing
