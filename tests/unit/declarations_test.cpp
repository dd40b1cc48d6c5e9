// The label, constant, type and variable parts of a block: what they enter
// into the block's scope, the frame addresses, and their errors with the
// columns they are noted at.
#include "front_end/declarations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "declarations_fixture.h"
#include "front_end/symbol_table.h"

namespace {

using namespace w3pc;
using w3pc::testing::noted;
using enum symbol_kind;

// All four parts are analysed with this one set of followers, from which case is taken out of the
// symbols that can start a statement.
constexpr symbol_set block_followers = symbol_sets::block_start + symbol_sets::statement_start - case_;

// A source that begins with a part's keyword; each part() reads over the
// keyword that is current and analyses the part with the block's followers.
struct block_scope : w3pc::testing::declarations_world {
  explicit block_scope(std::string text) : declarations_world(std::move(text)) {}
  // The keyword is not checked, so the caller must pass the parser that fits it. Calls can follow
  // one another because a part stops with the next part's keyword, or begin, as the current
  // symbol.
  void part(void (*parse)(compiler&, symbol_set)) {
    // The constructor has already read the keyword. Without this step the parser would meet the
    // keyword itself where it expects the first name or label.
    read_next_symbol(c);
    parse(c, block_followers);
  }
  // Follows the chain of the innermost open scope from its newest record, so the order is the
  // reverse of the source: "label 10, 20;" gives 20, then 10.
  std::vector<const label_record*> labels() const {
    std::vector<const label_record*> list;
    for (const label_record* l = c.display[static_cast<std::size_t>(c.display_top)].labels.newest(); l != nullptr; l = l->next)
      list.push_back(l);
    return list;
  }
};

TEST(label_part, labels_take_consecutive_internal_numbers) {
  block_scope t("label 10, 20; begin");
  t.part(parse_label_part);
  auto labels = t.labels();
  // An assertion that ends the case, because the lines below index both elements.
  ASSERT_EQ(labels.size(), 2u);
  // Labels 1 and 2 went to the placeholders.
  EXPECT_EQ(labels[0]->label_value, 20);
  // Internal numbers follow the order of declaration, not the label's value: 10 is read first and
  // takes 3, then 20 takes 4.
  EXPECT_EQ(labels[0]->internal, 4);
  EXPECT_EQ(labels[1]->label_value, 10);
  EXPECT_EQ(labels[1]->internal, 3);
  for (const label_record* l : labels) {
    EXPECT_FALSE(l->defined);
    EXPECT_EQ(l->declaring_routine_level, 1);
    EXPECT_EQ(l->set_statement_level, 0);
    EXPECT_FALSE(l->goto_from_nested_routine);
    // The lowest level starts at the largest signed 32-bit integer, so no level can lie above it
    // before a goto has been seen.
    EXPECT_EQ(l->lowest_goto_level, 2147483647);
    EXPECT_FALSE(l->set_statement_open);
  }
  // The part must leave begin unread for whatever analyses the rest of the block.
  EXPECT_EQ(t.c.current_symbol, begin);
  EXPECT_EQ(t.marks(), std::vector<noted>{});
}

TEST(label_part, errors) {
  struct row {
    const char* source;
    std::vector<noted> errors;
    std::vector<std::int32_t> labels;  // newest first
  };
  // Columns count from 1 and lie one past the symbol that is current when the error is noted: the
  // second 10 of the first row fills columns 11 and 12, so 166 stands at 13. A duplicate is not
  // entered again, the stray x and 6 are not entered at all, and both 0 and 2147483647 are
  // accepted. One symbol can draw two errors, as x does with 15 and 6.
  const row rows[] = {
      {"label 10, 10; begin", {{166, 13}}, {10}},
      {"label x; begin", {{15, 8}, {6, 8}}, {}},
      {"label 5 6; begin", {{6, 10}}, {5}},
      {"label 1 begin", {{14, 14}}, {1}},
      {"label 0, 2147483647; begin", {}, {2147483647, 0}},
  };
  for (const row& r : rows) {
    // Declared before the block scope and so destroyed after it: a failure in that destructor's
    // counter checks still names the row's source.
    SCOPED_TRACE(r.source);
    block_scope t(r.source);
    t.part(parse_label_part);
    EXPECT_EQ(t.marks(), r.errors);
    std::vector<std::int32_t> values;
    for (const label_record* l : t.labels()) values.push_back(l->label_value);
    EXPECT_EQ(values, r.labels);
    // Each row, with or without errors, must recover to the same point, so that one bad label does
    // not upset the rest of the block.
    EXPECT_EQ(t.c.current_symbol, begin);
  }
}

TEST(constant_part, constants_take_type_and_value) {
  block_scope t("const a = 5; b = 'xy'; c = -2.5; d = a; e = 'q'; begin");
  t.part(parse_constant_part);
  EXPECT_EQ(t.marks(), std::vector<noted>{});
  identifier_entry* a = t.constant("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->type, t.c.integer_type);
  EXPECT_EQ(a->value.value, 5);
  identifier_entry* b = t.constant("b");
  // A string of two characters gets a structure of its own and keeps its text in a constant
  // record; both pointers are checked before they are followed.
  ASSERT_NE(b->type, nullptr);
  EXPECT_EQ(b->type->byte_size, 2);
  ASSERT_NE(b->value.constant, nullptr);
  EXPECT_EQ(chain_prefix(b->value.constant->characters, 2), "xy");
  identifier_entry* c = t.constant("c");
  EXPECT_EQ(c->type, t.c.real_type);
  // The sign takes the first position of the digits, so "-2.5" needs four characters.
  EXPECT_EQ(chain_prefix(c->value.constant->digits, 4), "-2.5");
  // A constant defined by another constant takes over its value: d becomes 5 through a.
  EXPECT_EQ(t.constant("d")->value.value, 5);
  EXPECT_EQ(t.constant("e")->type, t.c.char_type);
  // A single quoted character is no string: its type is char and its code stands directly in the
  // value, without a constant record.
  EXPECT_EQ(t.constant("e")->value.value, 'q');
  // The index is left by the latest search, here the one for e, so it has to be read before
  // another name is looked up.
  EXPECT_EQ(t.c.display_index_found, 1);
  EXPECT_EQ(t.c.current_symbol, begin);
}

TEST(constant_part, the_name_is_entered_after_its_constant) {
  // The c on the right, in column 11, finds nothing, hence 104 at column 12. The name is entered
  // all the same, without a type and with value 0, so later uses of it still find an entry.
  block_scope undeclared("const c = c; begin");
  undeclared.part(parse_constant_part);
  EXPECT_EQ(undeclared.marks(), (std::vector<noted>{{104, 12}}));
  identifier_entry* c = undeclared.constant("c");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->type, nullptr);
  EXPECT_EQ(c->value.value, 0);

  block_scope outer("const c = 7; const c = c; begin");
  outer.part(parse_constant_part);
  // The first part has stopped at the second const. The new scope must be opened at this point: in
  // the same scope the second c would be a duplicate.
  ASSERT_TRUE(open_scope(outer.c, scope_kind::block));
  outer.part(parse_constant_part);
  EXPECT_EQ(outer.marks(), std::vector<noted>{});
  c = outer.constant("c");
  // Both entries named c hold 7, so only the index shows that the search found the inner one. Its
  // value came from the outer c, which was still the only one visible while the constant was read.
  EXPECT_EQ(outer.c.display_index_found, 2);
  EXPECT_EQ(c->value.value, 7);
  EXPECT_EQ(c->type, outer.c.integer_type);
}

TEST(constant_part, errors) {
  struct row {
    const char* source;
    std::vector<noted> errors;
    std::vector<const char*> declared;
  };
  // A missing equals sign or semicolon does not lose the constant before it. The duplicate a is
  // noted at column 20, one past the semicolon in column 19, because a name is entered, and found
  // to be taken, only after its value has been read.
  const row rows[] = {
      {"const k 5; begin", {{16, 10}}, {"k"}},
      {"const a = 1 b = 2; begin", {{6, 14}}, {"a"}},
      {"const 5; begin", {{2, 8}}, {}},
      {"const a = 1 begin", {{14, 18}}, {"a"}},
      {"const a = 1; a = 2; begin", {{101, 20}}, {"a"}},
      {"const x = 1; ; begin", {{6, 15}}, {"x"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.source);
    block_scope t(r.source);
    t.part(parse_constant_part);
    EXPECT_EQ(t.marks(), r.errors);
    // Only names that must exist are looked up; the second row makes no statement about b.
    for (const char* name : r.declared) EXPECT_NE(t.constant(name), nullptr) << name;
    EXPECT_EQ(t.c.current_symbol, begin);
  }
}

TEST(type_part, pointer_targets_are_resolved_when_the_part_ends) {
  // When ^node is read there is no node yet, so the target has to wait. The record can use p at
  // once, because p has been entered by then.
  block_scope t("type p = ^node; node = record next: p end; begin");
  t.part(parse_type_part);
  EXPECT_EQ(t.marks(), std::vector<noted>{});
  identifier_entry* p = t.type_named("p");
  identifier_entry* node = t.type_named("node");
  ASSERT_NE(p, nullptr);
  ASSERT_NE(node, nullptr);
  ASSERT_EQ(p->type->form, structure_form::pointer);
  EXPECT_EQ(p->type->target_type, node->type);
  // This closes the cycle: p leads to the record, and the record's field has the very structure of
  // p, not a copy.
  EXPECT_EQ(w3pc::testing::field_of(node->type, "next")->type, p->type);
  EXPECT_EQ(t.c.current_symbol, begin);
}

TEST(type_part, a_target_is_the_innermost_type_of_its_name_when_the_part_ends) {
  // At ^integer only the predeclared integer exists, but the name is looked up at the end of the
  // part. By then the block's own integer hides it, so p points to char.
  block_scope t("type p = ^integer; integer = char; begin");
  t.part(parse_type_part);
  EXPECT_EQ(t.type_named("p")->type->target_type, t.c.char_type);
}

TEST(type_part, the_name_is_entered_after_its_type) {
  // The integer on the right is still the predeclared one. Index 1 then shows that the entry found
  // is the new one in the program's scope.
  block_scope outer("type integer = integer; begin");
  outer.part(parse_type_part);
  EXPECT_EQ(outer.marks(), std::vector<noted>{});
  EXPECT_EQ(outer.type_named("integer")->type, outer.c.integer_type);
  EXPECT_EQ(outer.c.display_index_found, 1);

  block_scope undeclared("type t = t; begin");
  undeclared.part(parse_type_part);
  EXPECT_EQ(undeclared.marks(), (std::vector<noted>{{104, 11}}));
  ASSERT_NE(undeclared.type_named("t"), nullptr);
  // The failed definition leaves an entry whose type is null, so users of a type entry must allow
  // for that.
  EXPECT_EQ(undeclared.type_named("t")->type, nullptr);
}

TEST(type_part, unresolved_targets_are_reported_once_with_a_line_each) {
  // Two targets stay open, but 117 is noted once. The lines come out newest first and give each
  // name 10 positions: "alsomissing" loses its last letter and "missing" gains three blanks.
  const std::string source = "type a = ^missing; b = ^alsomissing; c = integer; begin";
  block_scope t(source);
  t.part(parse_type_part);
  const std::string& out = t.out();
  const std::string lines =
      "\n*** undefined type-id forward reference: alsomissin\n"
      "*** undefined type-id forward reference: missing   \n";
  // Keeps the subtraction below from wrapping round when the output is shorter than expected. Only
  // the end of the output is compared, so earlier text does not matter.
  ASSERT_GE(out.size(), lines.size());
  EXPECT_EQ(out.substr(out.size() - lines.size()), lines);
  // Noted when the part has ended, after the line-end blank behind begin.
  EXPECT_EQ(t.marks(), (std::vector<noted>{{117, static_cast<std::int32_t>(source.size() + 1)}}));
  EXPECT_EQ(t.type_named("a")->type->target_type, nullptr);
}

TEST(type_part, a_name_of_another_category_is_no_target) {
  block_scope t("const k = 1; type p = ^k; begin");
  // The parts must run in source order, since each call reads over the keyword that the one before
  // it stopped at.
  t.part(parse_constant_part);
  t.part(parse_type_part);
  EXPECT_NE(t.out().find("*** undefined type-id forward reference: k         \n"), std::string::npos);
  // The search asks for types only, so the constant k does not count although it stands in the
  // same scope.
  EXPECT_EQ(t.type_named("p")->type->target_type, nullptr);
}

TEST(type_part, errors) {
  struct row {
    const char* source;
    std::vector<noted> errors;
  };
  // A subrange with its bounds reversed is still entered under its name, and using it notes 102
  // again: once at column 18 for bad itself, once at 27 for t. The duplicate a is noted only after
  // its type has been read, one past the semicolon in column 27.
  const row rows[] = {
      {"type bad = 10..1; t = bad; begin", {{102, 18}, {102, 27}}},
      {"type t 1..2; begin", {{16, 9}}},
      {"type t = 1..2 begin", {{14, 20}}},
      {"type a = integer; a = char; begin", {{101, 28}}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.source);
    block_scope t(r.source);
    t.part(parse_type_part);
    EXPECT_EQ(t.marks(), r.errors);
    EXPECT_EQ(t.c.current_symbol, begin);
  }
}

TEST(variable_part, the_last_name_of_a_group_gets_the_lowest_address) {
  // Trace from 40: c takes 1 byte, which leaves 41; the integers are aligned to 4, so j gets 44
  // and i 48; r follows at 52 with 8 bytes, which ends at 60.
  block_scope t("var c: char; i, j: integer; r: real; begin");
  t.part(parse_variable_part);
  EXPECT_EQ(t.marks(), std::vector<noted>{});
  EXPECT_EQ(t.variable("c")->variable_address, 40);
  EXPECT_EQ(t.variable("j")->variable_address, 44);
  EXPECT_EQ(t.variable("i")->variable_address, 48);
  EXPECT_EQ(t.variable("r")->variable_address, 52);
  EXPECT_EQ(t.c.location_counter, 60);
  identifier_entry* i = t.variable("i");
  EXPECT_EQ(i->type, t.c.integer_type);
  EXPECT_EQ(i->variable_level, 1);
  EXPECT_EQ(i->variable_passing, passing_kind::actual);
  EXPECT_FALSE(i->is_parameter);
  // Each name leads to the one written before it in its group.
  EXPECT_EQ(i->next, nullptr);
  // The chain starts at the last name of the group. Addresses handed out along it therefore rise
  // from the last name to the first.
  EXPECT_EQ(t.variable("j")->next, i);
  EXPECT_EQ(t.variable("c")->next, nullptr);
  EXPECT_EQ(t.c.current_symbol, begin);
}

// Unlike a constant or a type, a variable is entered before its type is read, which is why "var
// integer: integer" meets its own entry.
TEST(variable_part, addresses) {
  struct row {
    const char* source;
    std::int32_t start;
    std::vector<std::pair<const char*, std::int32_t>> addresses;
    std::int32_t end;
    std::vector<noted> errors;
  };
  // The set and the file in the row that starts at 41 need no alignment: 41 + 32 = 73, then 73 + 2
  // = 75. In the last row a ends at 40 + 2147483647 = 2147483687, which becomes -2147483609 in 32
  // bits; b brings that to 38, and c is aligned up to 40. Names without a usable type still take 1
  // byte.
  const row rows[] = {
      {"var a, b, c: integer; begin", 32, {{"c", 32}, {"b", 36}, {"a", 40}}, 44, {}},
      {"var b: boolean; x: integer; begin", 40, {{"b", 40}, {"x", 44}}, 48, {}},
      // A type that is none takes 1 byte, aligned to 1.
      {"var x: zz; y: char; begin", 40, {{"x", 40}, {"y", 41}}, 42, {{104, 10}}},
      // The type search passes over the new variable, noting 103 for it.
      {"var integer: integer; begin", 40, {{"integer", 40}}, 44, {{103, 21}}},
      {"var s: set of char; t: text; begin", 41, {{"s", 41}, {"t", 73}}, 75, {}},
      // Given to nobody.
      {"var array [1..2] of char; begin", 40, {}, 40, {{2, 10}, {5, 10}}},
      {"var x integer; begin", 40, {{"x", 40}}, 41, {{6, 14}, {5, 15}, {10, 15}}},
      {"var x: integer begin", 40, {{"x", 40}}, 44, {{14, 21}}},
      {"var x: integer; ; begin", 40, {{"x", 40}}, 44, {{6, 18}}},
      {"var x; begin", 40, {{"x", 40}}, 41, {{6, 7}, {5, 7}, {10, 7}}},
      // Addresses are kept to their low 32 bits.
      {"var a: array [1..maxint] of char; b: array [1..maxint] of char; c: integer; begin",
       40,
       {{"a", 40}, {"b", -2147483609}, {"c", 40}},
       44,
       {}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.source);
    block_scope t(r.source);
    // Must be set before the part runs, because addresses are handed out from this counter.
    t.c.location_counter = r.start;
    t.part(parse_variable_part);
    for (const auto& [name, address] : r.addresses) {
      identifier_entry* v = t.variable(name);
      // A failure here leaves the whole test, so the rows after it are not run.
      ASSERT_NE(v, nullptr) << name;
      EXPECT_EQ(v->variable_address, address) << name;
    }
    EXPECT_EQ(t.c.location_counter, r.end);
    EXPECT_EQ(t.marks(), r.errors);
    EXPECT_EQ(t.c.current_symbol, begin);
  }
}

TEST(variable_part, pointer_targets_are_resolved_when_the_part_ends) {
  block_scope t("type node = integer; var p, q: ^node; begin");
  t.part(parse_type_part);
  t.part(parse_variable_part);
  structure_record* p = t.variable("p")->type;
  ASSERT_NE(p, nullptr);
  // The type is analysed once for the group, so both names share one pointer structure.
  EXPECT_EQ(t.variable("q")->type, p);
  EXPECT_EQ(p->target_type, t.c.integer_type);
  // Two pointers of 4 bytes each: 40 + 8 = 48.
  EXPECT_EQ(t.c.location_counter, 48);
}

}  // namespace
