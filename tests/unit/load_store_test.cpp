// Loads, stores and address loads by attribute, the jump on a Boolean
// operand, and the long-constant table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code_generation/code_writer.h"
#include "code_generation/load_store.h"
#include "emitter_fixture.h"

namespace {

using namespace w3pc;
using w3pc::testing::prr_lines;

// Builds the attributes that the load and store emitters work on. A test puts one into
// c.current_attribute, calls an emit function with c and the emitter e, and compares what
// take_prr() hands over since the last call with prr_lines, in which a visible mark stands for
// each blank. A builder sets only the fields that matter for its kind and leaves the rest at their
// defaults. Loads and address loads change the current attribute, so tests set it again before the
// next one.
class load_store : public w3pc::testing::emitter_fixture {
 public:
  // Level and displacement locate the variable by themselves, so no address needs to be on the
  // stack.
  attribute direct(structure_record* type, std::int32_t level, std::int32_t displacement) {
    attribute a;
    a.type = type;
    a.kind = attribute_kind::variable;
    a.access = access_kind::direct;
    a.level = level;
    a.displacement = displacement;
    return a;
  }
  // The address is taken to be on the stack already; the offset is what must still be added to it.
  attribute indirect(structure_record* type, std::int32_t offset) {
    attribute a;
    a.type = type;
    a.kind = attribute_kind::variable;
    a.access = access_kind::indirect;
    a.offset = offset;
    return a;
  }
  // A literal 0 selects this overload and not the one for records, because an integer matches it
  // exactly.
  attribute constant(structure_record* type, std::int32_t ordinal) {
    attribute a;
    a.type = type;
    a.kind = attribute_kind::constant;
    a.value.value = ordinal;
    return a;
  }
  // The identity goes into the value beside the pointer, just as the lexer leaves them for a real
  // constant.
  attribute constant(structure_record* type, constant_record* record) {
    attribute a;
    a.type = type;
    a.kind = attribute_kind::constant;
    a.value.value = record->identity;
    a.value.constant = record;
    return a;
  }
  // What an address load must leave behind: a variable reached through the address on the stack,
  // with no offset still to be added. A load or store can then go through it directly.
  void expect_indirect_at_zero() {
    EXPECT_EQ(c.current_attribute.kind, attribute_kind::variable);
    EXPECT_EQ(c.current_attribute.access, access_kind::indirect);
    EXPECT_EQ(c.current_attribute.offset, 0);
  }
};

TEST_F(load_store, direct_variables_by_level) {
  struct level_case {
    const char* name;
    std::int32_t routine_level;
    std::int32_t level;
    const char* load;
    const char* store;
    const char* address;
  };
  // Levels 0 and 1 use the program's own instructions, which carry only the address. Other levels
  // write the difference between routine level and variable level first: 3 - 2 = 1 for the
  // enclosing routine. At 102 - 2 = 100 the load and store use a wider field for the difference,
  // while lda keeps its four columns.
  const std::vector<level_case> cases = {
      {"program variable from the program", 1, 1, "␣ldoi␣␣␣␣␣␣␣␣␣␣40", "␣sroi␣␣␣␣␣␣␣␣␣␣40", "␣lao␣␣␣␣␣␣␣␣␣␣40"},
      {"program variable from a nested routine", 4, 1, "␣ldoi␣␣␣␣␣␣␣␣␣␣40", "␣sroi␣␣␣␣␣␣␣␣␣␣40",
       "␣lao␣␣␣␣␣␣␣␣␣␣40"},
      {"level 0", 2, 0, "␣ldoi␣␣␣␣␣␣␣␣␣␣40", "␣sroi␣␣␣␣␣␣␣␣␣␣40", "␣lao␣␣␣␣␣␣␣␣␣␣40"},
      {"local", 2, 2, "␣lodi␣␣␣0␣␣␣␣␣␣␣␣␣40", "␣stri␣␣␣0␣␣␣␣␣␣␣␣␣40", "␣lda␣␣␣0␣␣␣␣␣␣40"},
      {"enclosing routine", 3, 2, "␣lodi␣␣␣1␣␣␣␣␣␣␣␣␣40", "␣stri␣␣␣1␣␣␣␣␣␣␣␣␣40", "␣lda␣␣␣1␣␣␣␣␣␣40"},
      {"level difference 100", 102, 2, "␣lodi␣␣␣␣␣␣100␣␣␣␣␣␣␣␣␣40", "␣stri␣␣␣␣␣␣100␣␣␣␣␣␣␣␣␣40",
       "␣lda␣100␣␣␣␣␣␣40"},
  };
  for (const level_case& k : cases) {
    SCOPED_TRACE(k.name);
    c.routine_level = k.routine_level;
    // Starting from the same count keeps a case independent of how many instructions the earlier
    // ones emitted.
    c.instruction_counter = 1;
    const attribute x = direct(c.integer_type, k.level, 40);

    c.current_attribute = x;
    emit_load(c, e);
    EXPECT_EQ(take_prr(), prr_lines({k.load}));
    EXPECT_EQ(c.current_attribute.kind, attribute_kind::expression);
    EXPECT_EQ(c.current_attribute.type, c.integer_type);

    // The destination is passed separately, while the value stored is the one that the load above
    // has put on the stack.
    emit_store(c, e, x);
    EXPECT_EQ(take_prr(), prr_lines({k.store}));

    c.current_attribute = x;
    emit_address_load(c, e);
    EXPECT_EQ(take_prr(), prr_lines({k.address}));
    expect_indirect_at_zero();
  }
  EXPECT_EQ(c.total_errors, 0);
}

TEST_F(load_store, letters_follow_the_type) {
  c.routine_level = 2;
  c.current_attribute = direct(c.real_type, 1, 48);
  emit_load(c, e);
  // Two reals are loaded to supply a value for each of the two stores below. The stores still
  // write c and a, so their letter comes from the destination's type, not from the value loaded.
  c.current_attribute = direct(c.real_type, 1, 48);
  emit_load(c, e);
  emit_store(c, e, direct(c.char_type, 2, 33));
  emit_store(c, e, direct(c.nil_type, 1, 44));
  EXPECT_EQ(take_prr(), prr_lines({"␣ldor␣␣␣␣␣␣␣␣␣␣48", "␣ldor␣␣␣␣␣␣␣␣␣␣48", "␣strc␣␣␣0␣␣␣␣␣␣␣␣␣33",
                                   "␣sroa␣␣␣␣␣␣␣␣␣␣44"}));
}

TEST_F(load_store, indirect_variables) {
  c.current_attribute = indirect(c.nil_type, 8);
  emit_load(c, e);
  EXPECT_EQ(take_prr(), prr_lines({"␣inda␣␣␣␣␣␣␣␣␣␣␣8"}));
  EXPECT_EQ(c.current_attribute.kind, attribute_kind::expression);

  c.current_attribute = indirect(c.integer_type, 8);
  emit_load(c, e);
  EXPECT_EQ(take_prr(), prr_lines({"␣indi␣␣␣␣␣␣␣␣␣␣␣8"}));

  // A load writes its offset even when it is 0, unlike the address load below, which then writes
  // nothing.
  c.current_attribute = indirect(c.integer_type, 0);
  emit_load(c, e);
  EXPECT_EQ(take_prr(), prr_lines({"␣indi␣␣␣␣␣␣␣␣␣␣␣0"}));

  // The offset is added with the letter of nil's type whatever the field's type.
  c.current_attribute = indirect(c.integer_type, 8);
  emit_address_load(c, e);
  EXPECT_EQ(take_prr(), prr_lines({"␣inca␣␣␣␣␣␣␣␣␣␣␣8"}));
  expect_indirect_at_zero();
  EXPECT_EQ(c.current_attribute.type, c.integer_type);
  // A second address load finds offset 0: nothing to add.
  const std::int32_t counter = c.instruction_counter;
  emit_address_load(c, e);
  EXPECT_EQ(take_prr(), "");
  EXPECT_EQ(c.instruction_counter, counter);
  expect_indirect_at_zero();

  // These store instructions have no operand, so they can only reach offset 0; the letter again
  // follows the destination's type.
  emit_store(c, e, indirect(c.integer_type, 0));
  emit_store(c, e, indirect(c.nil_type, 0));
  EXPECT_EQ(take_prr(), prr_lines({"␣stoi", "␣stoa"}));
  EXPECT_EQ(c.total_errors, 0);
}

TEST_F(load_store, store_with_an_offset_is_an_internal_error) {
  const std::int32_t counter = c.instruction_counter;
  // The store instruction has no room for the 4, and writing it anyway would store at the wrong
  // place. A destination with an offset must therefore go through emit_address_load first, which
  // adds the offset and leaves 0. The refused store writes and counts nothing.
  emit_store(c, e, indirect(c.integer_type, 4));
  EXPECT_EQ(take_prr(), "");
  EXPECT_EQ(c.instruction_counter, counter);
  EXPECT_EQ(c.total_errors, 1);
  EXPECT_TRUE(c.error_seen[400]);
}

TEST_F(load_store, ordinal_and_nil_constants) {
  // The constants are numbered from 0, so ordinal 3 below is white. An enumeration is loaded with
  // the letter i, as an integer is.
  structure_record* colour = enumeration({"red", "green", "blue", "white", "black", "grey"});
  struct constant_case {
    const char* name;
    attribute a;
    const char* line;
  };
  const std::vector<constant_case> cases = {
      {"boolean", constant(c.boolean_type, 1), "␣ldcb␣␣␣␣␣␣␣␣␣␣␣1"},
      {"char", constant(c.char_type, 'A'), "␣ldcc␣'A'"},
      {"integer", constant(c.integer_type, -2147483647), "␣ldci␣-2147483647"},
      {"enumeration", constant(colour, 3), "␣ldci␣␣␣␣␣␣␣␣␣␣␣3"},
      {"nil", constant(c.nil_type, 0), "␣ldcn"},
  };
  for (const constant_case& k : cases) {
    SCOPED_TRACE(k.name);
    c.current_attribute = k.a;
    emit_load(c, e);
    EXPECT_EQ(take_prr(), prr_lines({k.line}));
    EXPECT_EQ(c.current_attribute.kind, attribute_kind::expression);
  }
  // Ordinals and nil are written out in full in their instruction and take no entry in the table.
  EXPECT_EQ(e.long_constant_count, 0);
  EXPECT_EQ(c.total_errors, 0);
}

TEST_F(load_store, reals_sets_and_strings_take_long_constants) {
  constant_record* half = real_constant(" 1.5");
  constant_record* members = set_constant({1, 3});
  constant_record* hello = string_constant("hello");
  structure_record* set_type = world.set_of(c.integer_type);  // as [1, 3] makes it

  // The same real loaded twice takes two entries.
  c.current_attribute = constant(c.real_type, half);
  emit_load(c, e);
  c.current_attribute = constant(c.real_type, half);
  emit_load(c, e);
  c.current_attribute = constant(set_type, members);
  emit_load(c, e);
  EXPECT_EQ(c.current_attribute.kind, attribute_kind::expression);
  // A string constant is loaded by its address, not by its value, and its length, 5, is written
  // before the text.
  c.current_attribute = constant(string_type(5), hello);
  emit_address_load(c, e);
  expect_indirect_at_zero();
  // The text of a real includes its sign position, so " 1.5" shows two blanks after ldcr, one of
  // them from the constant itself.
  EXPECT_EQ(take_prr(), prr_lines({"␣ldcr␣␣1.5", "␣ldcr␣␣1.5", "␣ldc(␣␣␣␣␣␣1␣␣␣␣␣␣3)", "␣lca␣␣␣␣5␣'hello'"}));
  ASSERT_EQ(e.long_constant_count, 4);
  EXPECT_EQ(long_constant_at(e, 1), half);
  EXPECT_EQ(long_constant_at(e, 2), half);
  EXPECT_EQ(long_constant_at(e, 3), members);
  EXPECT_EQ(long_constant_at(e, 4), hello);
  // Entries are numbered from 1, and asking for one past the count gives null.
  EXPECT_EQ(long_constant_at(e, 5), nullptr);
  EXPECT_EQ(c.total_errors, 0);
}

TEST_F(load_store, a_string_taken_by_value_writes_and_enters_nothing) {
  c.current_attribute = constant(string_type(5), string_constant("hello"));
  // Only the attribute changes. The instruction and the table entry for a string come from
  // emit_address_load, as the test above shows.
  emit_load(c, e);
  EXPECT_EQ(take_prr(), "");
  EXPECT_EQ(e.long_constant_count, 0);
  EXPECT_EQ(c.current_attribute.kind, attribute_kind::expression);
  EXPECT_EQ(c.total_errors, 0);
}

TEST_F(load_store, addresses_of_constants_and_expressions_are_internal_errors) {
  // Only a string constant has an address to load. For the others error 400 is noted, but the
  // attribute still takes the form of a loaded address, so whatever handles it next finds the
  // usual state.
  c.current_attribute = constant(c.integer_type, 7);
  emit_address_load(c, e);
  expect_indirect_at_zero();
  EXPECT_EQ(c.current_attribute.type, c.integer_type);

  c.current_attribute = constant(c.real_type, real_constant(" 2.0"));
  emit_address_load(c, e);
  expect_indirect_at_zero();

  attribute value;
  value.type = c.integer_type;
  value.kind = attribute_kind::expression;
  c.current_attribute = value;
  emit_address_load(c, e);
  expect_indirect_at_zero();

  EXPECT_EQ(take_prr(), "");
  // The real constant was refused before it could take an entry.
  EXPECT_EQ(e.long_constant_count, 0);
  EXPECT_EQ(c.total_errors, 3);
  EXPECT_TRUE(c.error_seen[400]);

  // An expression is already loaded.
  c.current_attribute = value;
  emit_load(c, e);
  EXPECT_EQ(take_prr(), "");
  EXPECT_EQ(c.current_attribute.kind, attribute_kind::expression);
}

TEST_F(load_store, an_attribute_without_type_passes_through) {
  // One attribute of each kind, all with a null type. They must go through load, address load and
  // store untouched, without a further error and without the type being followed.
  std::vector<attribute> untyped = {direct(nullptr, 2, 32), indirect(nullptr, 8), constant(nullptr, 0)};
  untyped.back().kind = attribute_kind::constant;
  for (const attribute& a : untyped) {
    c.current_attribute = a;
    emit_load(c, e);
    EXPECT_EQ(c.current_attribute.kind, a.kind);
    emit_address_load(c, e);
    EXPECT_EQ(c.current_attribute.kind, a.kind);
    EXPECT_EQ(c.current_attribute.access, a.access);
    EXPECT_EQ(c.current_attribute.offset, a.offset);
    emit_store(c, e, a);
  }
  EXPECT_EQ(take_prr(), "");
  // The count and the stack depth are still at their starting values, 1 and 32.
  EXPECT_EQ(c.instruction_counter, 1);
  EXPECT_EQ(e.stack_depth, 32);
  EXPECT_EQ(c.total_errors, 0);
}

TEST_F(load_store, the_4000th_long_constant_is_entered_and_the_4001st_is_error_254) {
  constant_record* filler = real_constant(" 0.5");
  // Enters 3998 constants directly, which is quicker than emitting loads and writes no lines. Each
  // call returns the number of its entry, so the loop also checks the numbering.
  for (int k = 1; k < 3999; ++k) ASSERT_EQ(enter_long_constant(c, e, filler), k);
  constant_record* last = real_constant("-7.25");
  c.current_attribute = constant(c.real_type, filler);
  emit_load(c, e);  // the 3999th
  c.current_attribute = constant(c.real_type, last);
  emit_load(c, e);  // the 4000th
  EXPECT_EQ(take_prr(), prr_lines({"␣ldcr␣␣0.5", "␣ldcr␣-7.25"}));
  EXPECT_EQ(e.long_constant_count, 4000);
  EXPECT_EQ(long_constant_at(e, 4000), last);
  EXPECT_EQ(c.total_errors, 0);

  // From here on the table is full. Count and depth are kept to show at the end that the refused
  // loads changed neither.
  const std::int32_t counter = c.instruction_counter;
  const std::int32_t depth = e.stack_depth;
  c.current_attribute = constant(c.real_type, last);
  emit_load(c, e);
  // The attribute becomes an expression although nothing was loaded, so later steps carry on as
  // after a successful load.
  EXPECT_EQ(c.current_attribute.kind, attribute_kind::expression);
  EXPECT_EQ(c.total_errors, 1);
  EXPECT_TRUE(c.error_seen[254]);

  c.current_attribute = constant(world.set_of(c.integer_type), set_constant({2}));
  emit_load(c, e);
  c.current_attribute = constant(string_type(3), string_constant("abc"));
  emit_address_load(c, e);
  expect_indirect_at_zero();
  // The number 0 means that no entry was made, which cannot be confused with a real entry because
  // those start at 1. This is the fourth error, after the real, the set and the string.
  EXPECT_EQ(enter_long_constant(c, e, last), 0);
  EXPECT_EQ(c.total_errors, 4);

  EXPECT_EQ(take_prr(), "");
  EXPECT_EQ(c.instruction_counter, counter);
  EXPECT_EQ(e.stack_depth, depth);
  EXPECT_EQ(e.long_constant_count, 4000);

  // Ordinal constants never need the table.
  c.current_attribute = constant(c.integer_type, 1);
  emit_load(c, e);
  EXPECT_EQ(take_prr(), prr_lines({"␣ldci␣␣␣␣␣␣␣␣␣␣␣1"}));
  EXPECT_EQ(c.total_errors, 4);
}

TEST_F(load_store, each_body_numbers_its_long_constants_from_1) {
  constant_record* first = real_constant(" 1.0");
  constant_record* second = real_constant(" 2.0");
  EXPECT_EQ(enter_long_constant(c, e, first), 1);
  EXPECT_EQ(enter_long_constant(c, e, first), 2);
  // The next body starts its count again, whether or not the table is cleared.
  e.long_constant_count = 0;
  c.current_attribute = constant(c.real_type, second);
  emit_load(c, e);
  EXPECT_EQ(take_prr(), prr_lines({"␣ldcr␣␣2.0"}));
  EXPECT_EQ(e.long_constant_count, 1);
  EXPECT_EQ(long_constant_at(e, 1), second);
  // Entry 2 belonged to the earlier body; with the count at 1 it must no longer be visible.
  EXPECT_EQ(long_constant_at(e, 2), nullptr);
}

TEST_F(load_store, loads_count_and_account_with_option_c_off) {
  // Without option c no line is written, but instructions, stack depth and long constants must be
  // tracked just the same. The count goes from 1 to 5 for four instructions.
  c.option_code = false;
  c.routine_level = 2;
  c.current_attribute = constant(c.real_type, real_constant(" 1.5"));
  emit_load(c, e);                               // +1
  c.current_attribute = direct(c.integer_type, 2, 32);
  emit_address_load(c, e);                       // +1
  c.current_attribute = constant(c.integer_type, 4);
  emit_load(c, e);                               // +1
  // An indirect store takes both the address and the value off the stack. The depth thus rises
  // from 32 to 35, the maximum, and falls back to 33.
  emit_store(c, e, indirect(c.integer_type, 0));  // -2
  EXPECT_EQ(take_prr(), "");
  EXPECT_EQ(c.instruction_counter, 5);
  EXPECT_EQ(e.stack_depth, 33);
  EXPECT_EQ(e.max_stack_depth, 35);
  EXPECT_EQ(e.long_constant_count, 1);
}

TEST_F(load_store, false_jump_loads_and_checks_its_condition) {
  c.routine_level = 2;
  // The access is left unset; the condition loads as a direct variable, so direct is the default.
  attribute condition;
  condition.type = c.boolean_type;
  condition.kind = attribute_kind::variable;
  condition.level = 2;
  condition.displacement = 36;
  c.current_attribute = condition;
  emit_false_jump(c, e, 12);
  EXPECT_EQ(take_prr(), prr_lines({"␣lodb␣␣␣0␣␣␣␣␣␣␣␣␣36", "␣fjp␣␣␣␣␣␣␣l␣␣12"}));
  EXPECT_EQ(c.current_attribute.kind, attribute_kind::expression);
  // The load raises the depth to 33 and the jump takes the condition off again.
  EXPECT_EQ(e.stack_depth, 32);
  EXPECT_EQ(e.max_stack_depth, 33);
  EXPECT_EQ(c.total_errors, 0);

  // Only the standard boolean structure passes, not a subrange of it.
  condition.type = subrange(c.boolean_type, 0, 1);
  c.current_attribute = condition;
  emit_false_jump(c, e, 13);
  EXPECT_EQ(take_prr(), prr_lines({"␣lodb␣␣␣0␣␣␣␣␣␣␣␣␣36", "␣fjp␣␣␣␣␣␣␣l␣␣13"}));
  EXPECT_EQ(c.total_errors, 1);
  EXPECT_TRUE(c.error_seen[144]);

  // The kind is left unset here, and the load treats the attribute as a constant, which is
  // therefore the default.
  attribute constant;
  constant.type = c.integer_type;
  constant.value.value = 3;
  c.current_attribute = constant;
  emit_false_jump(c, e, 14);
  EXPECT_EQ(take_prr(), prr_lines({"␣ldci␣␣␣␣␣␣␣␣␣␣␣3", "␣fjp␣␣␣␣␣␣␣l␣␣14"}));
  EXPECT_EQ(c.total_errors, 2);

  // Without type: nothing to load, nothing noted, the jump all the same.
  c.current_attribute = attribute{};
  emit_false_jump(c, e, 15);
  EXPECT_EQ(take_prr(), prr_lines({"␣fjp␣␣␣␣␣␣␣l␣␣15"}));
  EXPECT_EQ(c.total_errors, 2);

  // Error 144 does not depend on option c.
  c.option_code = false;
  c.current_attribute = constant;
  // The load and the jump both count, although neither is written.
  const std::int32_t counter = c.instruction_counter;
  emit_false_jump(c, e, 16);
  EXPECT_EQ(take_prr(), "");
  EXPECT_EQ(c.total_errors, 3);
  EXPECT_EQ(c.instruction_counter, counter + 2);
}

}  // namespace
