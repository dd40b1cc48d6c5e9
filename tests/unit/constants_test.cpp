/*
 * Runs the constant parser on short source texts and checks the type, the value, the noted error
 * numbers and the symbol it leaves current. A case builds its own world, whose constructor has
 * read the first symbol already, so parse() can start at once; a later constant in the same text
 * needs its first symbol read before the next call. New structures and constant records are looked
 * for at the head of the lists in display[1]. At the end the world is released and its counters
 * must be zero, so a leaked record fails the case that made it.
 */
#include "front_end/constants.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front_end/lexer.h"
#include "front_end/type_model.h"
#include "predeclared_world.h"

namespace {

using w3pc::constant_result;
using w3pc::structure_record;
using w3pc::symbol_kind;
using enum symbol_kind;

struct constants : w3pc::testing::predeclared_world {
  explicit constants(std::string text) : predeclared_world(std::move(text)) { w3pc::read_next_symbol(c); }
  ~constants() {
    release_world();
    // The counters are compared only after the release, since records still held by the scopes
    // would be counted. EXPECT is used because an ASSERT cannot return from a destructor.
    EXPECT_EQ(counters(), w3pc::testing::all_zero);
  }
  // The semicolon is the only follower, so recovery reads on to it: "5 x y;" yields 5, notes 6 and
  // ends with the semicolon current.
  constant_result parse() { return w3pc::parse_constant(c, {semicolon}); }
  // The first n positions of a real constant's text.
  static std::string text_of(const w3pc::value_record& v, std::int32_t n = 6) {
    // Position 1 holds the sign and the literal begins at 2, which is why 1.5 reads " 1.5  " in
    // six positions.
    return v.constant == nullptr ? "(no record)" : w3pc::chain_prefix(v.constant->digits, n);
  }
};

TEST(parse_constant, signs_numbers_identifiers_and_errors) {
  struct row {
    const char* source;
    // A pointer to a member, because the standard types are structures of one compiler and the
    // table is built before any compiler exists.
    structure_record* w3pc::compiler::*type;  // nullptr: none
    std::int32_t value;
    std::vector<std::int32_t> errors;
    symbol_kind after = semicolon;
  };
  // A sign before an operand that is not numeric but has a type keeps the value and notes 105, so
  // "-true" is still 1. Where no constant can start after the sign, 106 is noted and the result
  // has neither type nor value. In "begin 7;" the wrong start is noted as 50 and skipped, and 7 is
  // still parsed.
  const row rows[] = {
      {"-maxint;", &w3pc::compiler::integer_type, -2147483647, {}},
      {"+maxint;", &w3pc::compiler::integer_type, 2147483647, {}},
      {"-\n  5;", &w3pc::compiler::integer_type, -5, {}},
      {"+5;", &w3pc::compiler::integer_type, 5, {}},
      {"'a';", &w3pc::compiler::char_type, 97, {}},
      {"'''';", &w3pc::compiler::char_type, 39, {}},
      {"true;", &w3pc::compiler::boolean_type, 1, {}},
      {"-true;", &w3pc::compiler::boolean_type, 1, {105}},
      {"+false;", &w3pc::compiler::boolean_type, 0, {105}},
      {"-'ab';", nullptr, 0, {106}},
      {"- -5;", nullptr, 0, {106}},
      {"or;", nullptr, 0, {106}},
      {"-or 5;", nullptr, 0, {106}},
      {"nowhere;", nullptr, 0, {104}},
      {"-nowhere;", nullptr, 0, {104, 105}},
      {"integer;", nullptr, 0, {103, 104}},
      {"begin 7;", &w3pc::compiler::integer_type, 7, {50}},
      {"begin;", nullptr, 0, {50}},
      {"5 x y;", &w3pc::compiler::integer_type, 5, {6}},
      {"-", nullptr, 0, {106, 6}, other},  // the input ends after the sign
  };
  for (const row& r : rows) {
    constants t(r.source);
    constant_result result = t.parse();
    structure_record* expected = r.type == nullptr ? nullptr : t.c.*r.type;
    EXPECT_EQ(result.type, expected) << r.source;
    EXPECT_EQ(result.value.value, r.value) << r.source;
    EXPECT_EQ(result.value.constant, nullptr) << r.source;
    EXPECT_EQ(t.errors(), r.errors) << r.source;
    EXPECT_EQ(t.c.current_symbol, r.after) << r.source;
  }
}

TEST(parse_constant, an_integer_constant_keeps_its_value_when_negated) {
  constants t("-k;");
  // The entry can be made after the first symbol was read: that symbol is the minus, and k is
  // looked up during the parse.
  w3pc::identifier_entry* k = t.declare("k", w3pc::identifier_category::constant);
  k->type = t.c.integer_type;
  k->value.value = 7;
  constant_result result = t.parse();
  EXPECT_EQ(result.value.value, -7);
  EXPECT_EQ(k->value.value, 7);
}

TEST(parse_constant, strings_of_two_or_more_characters_get_a_type_of_their_own) {
  constants t("'ab';");
  // The lexer has already made the record while reading the literal. It is taken here because the
  // parse reads on past the string.
  w3pc::constant_record* literal = t.c.constant_value.constant;
  ASSERT_NE(literal, nullptr);
  std::int32_t structures = t.c.structure_balance;
  constant_result result = t.parse();
  ASSERT_NE(result.type, nullptr);
  EXPECT_EQ(result.type->form, w3pc::structure_form::array);
  EXPECT_TRUE(result.type->is_packed);
  EXPECT_EQ(result.type->element_type, t.c.char_type);
  EXPECT_EQ(result.type->index_type, nullptr);
  EXPECT_EQ(result.type->byte_size, 2);
  EXPECT_EQ(t.c.display[1].structures, result.type) << "owned by the innermost scope";
  EXPECT_EQ(t.c.structure_balance, structures + 1);
  EXPECT_TRUE(w3pc::is_string_type(t.c, result.type));
  EXPECT_EQ(result.value.constant, literal);
  EXPECT_EQ(result.value.value, literal->identity);
  EXPECT_TRUE(t.errors().empty());
}

TEST(parse_constant, the_empty_string_refers_to_no_record) {
  constants t("'ab' '';");
  // The next string is given as the follower, so it stays current without an error. The record of
  // 'ab' has then been through the compiler, and the second result must not refer to it.
  w3pc::parse_constant(t.c, {string_constant});
  constant_result result = t.parse();
  EXPECT_EQ(t.errors(), std::vector<std::int32_t>{205});
  ASSERT_NE(result.type, nullptr);
  EXPECT_EQ(result.type->form, w3pc::structure_form::array);
  EXPECT_EQ(result.type->byte_size, 0);
  EXPECT_EQ(result.value.constant, nullptr);
  EXPECT_EQ(result.value.value, 0);
}

TEST(parse_constant, a_real_literal_takes_its_sign_in_its_own_record) {
  struct row {
    const char* source;
    const char* text;
  };
  // A minus is written into position 1 of the literal's own record; a plus leaves the blank there.
  // The third text is simply cut at six positions.
  const row rows[] = {{"-1.5;", "-1.5  "}, {"+1.5;", " 1.5  "}, {"2.5e-3;", " 2.5e-"}};
  for (const row& r : rows) {
    constants t(r.source);
    constant_result result = t.parse();
    EXPECT_EQ(result.type, t.c.real_type) << r.source;
    EXPECT_EQ(constants::text_of(result.value), r.text) << r.source;
    EXPECT_EQ(t.c.display[1].constants, result.value.constant) << r.source;
    EXPECT_EQ(t.c.constant_balance, 1) << r.source << ": no record beyond the literal's";
  }
}

TEST(parse_constant, a_negated_real_constant_identifier_gets_a_new_record) {
  constants t("-2.5; -r; +r; 3.0; -s;");
  constant_result declared = t.parse();
  w3pc::identifier_entry* r = t.declare("r", w3pc::identifier_category::constant);
  r->type = declared.type;
  r->value = declared.value;
  w3pc::read_next_symbol(t.c);

  // Both balances are taken after -2.5 has its record, so the differences below belong to the
  // negation alone.
  std::int32_t chunks = t.c.string_balance;
  std::int32_t records = t.c.constant_balance;
  constant_result negated = t.parse();
  EXPECT_EQ(negated.type, t.c.real_type);
  ASSERT_NE(negated.value.constant, nullptr);
  EXPECT_NE(negated.value.constant, declared.value.constant);
  EXPECT_EQ(negated.value.value, negated.value.constant->identity);
  EXPECT_EQ(negated.value.constant->kind, w3pc::constant_kind::real);
  EXPECT_EQ(t.c.display[1].constants, negated.value.constant);
  // Negating turns the stored '-' into '+', not into a blank. The copy keeps r intact for later
  // uses of the name.
  EXPECT_EQ(constants::text_of(negated.value), "+2.5  ");
  EXPECT_EQ(t.c.constant_balance, records + 1);
  EXPECT_EQ(t.c.string_balance, chunks + 25) << "all 250 positions are stored";
  EXPECT_EQ(constants::text_of(r->value), "-2.5  ") << "the declared constant is unchanged";
  w3pc::read_next_symbol(t.c);

  constant_result plus = t.parse();
  // A plus changes nothing, so the result shares the declared record and no copy is made.
  EXPECT_EQ(plus.value.constant, declared.value.constant);
  w3pc::read_next_symbol(t.c);

  constant_result unsigned_real = t.parse();
  w3pc::identifier_entry* s = t.declare("s", w3pc::identifier_category::constant);
  s->type = unsigned_real.type;
  s->value = unsigned_real.value;
  w3pc::read_next_symbol(t.c);
  // The third sign case: 3.0 was stored with a blank in position 1, and negation makes that a '-'.
  EXPECT_EQ(constants::text_of(t.parse().value), "-3.0  ");
  EXPECT_TRUE(t.errors().empty());
}

}  // namespace
