#include "front_end/release.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "front_end/constants.h"
#include "front_end/record_counters.h"
#include "front_end/sanitizer.h"
#include "front_end/symbol_table.h"
#include "front_end/type_model.h"
#include "predeclared_world.h"

namespace {

using w3pc::identifier_entry;
using w3pc::structure_form;
using w3pc::structure_record;
using enum w3pc::identifier_category;

struct release : ::testing::Test, w3pc::testing::predeclared_world {
  // Initialised after the base class has built the world and before the test body runs. The
  // indexes used below follow counters(): 0 is string and 3 is identifier.
  std::array<std::int32_t, 7> baseline = counters();  // the predeclared world alone

  // Releases whatever display_top still covers, so a test must leave display_top and the lists
  // consistent with what it has already released.
  void TearDown() override {
    release_world();
    EXPECT_EQ(counters(), w3pc::testing::all_zero);
  }

  // A marked entry stays in the tree of its scope, but releasing that scope passes over it; it is
  // given back through the parameters list of its routine. A test must therefore link it there.
  identifier_entry* parameter(std::string_view name, w3pc::identifier_category cat) {
    identifier_entry* e = declare(name, cat);
    e->is_parameter = true;
    return e;
  }
  void open_block() { ASSERT_TRUE(w3pc::open_scope(c, w3pc::scope_kind::block)); }
};

TEST_F(release, make_identifier_counts_a_nameless_entry) {
  identifier_entry* e = w3pc::make_identifier(c, field);
  EXPECT_EQ(e->category, field);
  EXPECT_EQ(e->name, nullptr);
  EXPECT_EQ(e->type, nullptr);
  EXPECT_FALSE(e->is_parameter);
  EXPECT_EQ(c.identifier_balance, baseline[3] + 1);
  w3pc::release_identifier(c, e);
  EXPECT_EQ(counters(), baseline);
}

TEST_F(release, make_named_entry_takes_the_current_identifier) {
  set_identifier("Counter");
  identifier_entry* e = w3pc::make_named_entry(c, variable);
  EXPECT_EQ(e->category, variable);
  // The prefix is padded with blanks to the length asked for, and the case of the letters is kept.
  EXPECT_EQ(w3pc::chain_prefix(e->name, 10), "Counter   ");
  EXPECT_EQ(c.identifier_balance, baseline[3] + 1);
  EXPECT_EQ(c.string_balance, baseline[0] + 1) << "one chunk for the name";
  w3pc::release_identifier(c, e);
  EXPECT_EQ(counters(), baseline);
}

TEST_F(release, make_named_entry_of_a_short_text_leaves_the_current_identifier_alone) {
  set_identifier("Counter");
  identifier_entry* e = w3pc::make_named_entry(c, function, "arctan");
  EXPECT_EQ(e->category, function);
  EXPECT_EQ(w3pc::chain_prefix(e->name, 10), "arctan    ");
  EXPECT_EQ(c.string_balance, baseline[0] + 1) << "one chunk for the name";
  EXPECT_EQ(std::string(c.identifier_buffer.data(), 8), "Counter ");
  w3pc::release_identifier(c, e);
  EXPECT_EQ(counters(), baseline);
}

TEST_F(release, a_scope_gives_back_its_tree_labels_constants_and_structures) {
  open_block();
  declare("alpha", variable);
  declare("abcdefghijklmnopqrstu", variable);  // three chunks
  for (int i = 0; i < 3; ++i) c.display[2].labels.enter(c, i);
  w3pc::constant_record* real = w3pc::make_constant_record(c, w3pc::constant_kind::real);
  w3pc::set_chain_char(c, real->digits, 12, '5');
  w3pc::constant_record* string = w3pc::make_constant_record(c, w3pc::constant_kind::string);
  w3pc::set_chain_char(c, string->characters, 250, ' ');
  w3pc::make_constant_record(c, w3pc::constant_kind::set);
  w3pc::make_structure(c, structure_form::set, 2);
  w3pc::make_structure(c, structure_form::pointer, 2);
  EXPECT_EQ(c.string_balance, baseline[0] + 1 + 3 + 2 + 25);

  w3pc::release_scope(c, 2);
  EXPECT_EQ(counters(), baseline);
  EXPECT_EQ(c.display[2].labels.newest(), nullptr);
  EXPECT_EQ(c.display[2].constants, nullptr);
  EXPECT_EQ(c.display[2].structures, nullptr);
  c.display_top = 1;
}

TEST_F(release, parameters_go_with_their_routine_not_with_its_scope) {
  identifier_entry* routine = declare("p", procedure);
  routine->routine_origin = w3pc::declaration_kind::declared;
  open_block();
  identifier_entry* a = parameter("a", variable);
  identifier_entry* q = parameter("q", procedure);
  // The tree has a at the root, q to its right, m left of q and z right of q. Both locals are thus
  // reached only through entries that must be kept.
  declare("m", variable);  // a local between the parameters in the tree
  declare("z", variable);
  // q's own parameter list, made in a scope of its own that is closed already.
  open_block();
  identifier_entry* x = parameter("x", variable);
  // Closing the scope of x leaves x alive because it is marked, so it can be linked to q
  // afterwards.
  w3pc::release_scopes_above(c, 2);
  c.display_top = 2;
  q->parameters = x;
  a->next = q;
  routine->parameters = a;

  const identifier_entry* a_left = a->left;
  const identifier_entry* a_right = a->right;
  const std::int32_t entries = c.identifier_balance;
  w3pc::release_scopes_above(c, 1);
  c.display_top = 1;
  EXPECT_EQ(c.identifier_balance, entries - 2) << "m and z only";
  EXPECT_EQ(a->left, a_left) << "the tree links stay for a reopened forward declaration";
  EXPECT_EQ(a->right, a_right);
  EXPECT_EQ(routine->parameters, a);

  // Taking the routine now also takes a and q from its list, and x from the list of q.
  w3pc::release_scope(c, 1);
  EXPECT_EQ(counters(), baseline);
}

TEST_F(release, parameters_in_the_tree_of_their_own_routine) {
  // With no display entry left, a routine's parameters go into the scope
  // that holds the routine; the release must take each entry once.
  declare("m", variable);
  identifier_entry* routine = declare("b", function);
  identifier_entry* z = parameter("z", variable);
  identifier_entry* a = parameter("a", variable);
  routine->parameters = z;
  z->next = a;
  // z and a can be reached twice, through the tree and through the parameter list of the routine;
  // a double release would push the identifier count below the baseline.
  w3pc::release_scope(c, 1);
  EXPECT_EQ(counters(), baseline);
}

TEST_F(release, trees_as_deep_as_they_are_long) {
  // Names declared in order: each entry is the right (or left) child of the
  // one before. Linked directly; inserting this many would take a while.
  for (bool rightwards : {true, false}) {
    open_block();
    identifier_entry* previous = nullptr;
    // A release that called itself once per level would need a million nested calls here, so the
    // walk must not use stack in proportion to the depth, in either direction.
    for (int i = 0; i < 1000000; ++i) {
      identifier_entry* e = w3pc::make_identifier(c, variable);
      if (previous == nullptr) c.display[2].names = e;
      else (rightwards ? previous->right : previous->left) = e;
      previous = e;
    }
    w3pc::release_scopes_above(c, 1);
    c.display_top = 1;
    EXPECT_EQ(counters(), baseline) << (rightwards ? "right" : "left");
  }
}

TEST_F(release, a_record_takes_its_fields_and_structures_with_it) {
  // record n: integer; inner: record f: char end;
  //   case t: boolean of true: (x: integer);
  //   case char of 'a': () end
  // built as the type analysis hands it over: fields and structures of the
  // record's scope moved into the record structure.
  ASSERT_TRUE(w3pc::open_scope(c, w3pc::scope_kind::record_declaration));
  declare("n", field);
  ASSERT_TRUE(w3pc::open_scope(c, w3pc::scope_kind::record_declaration));
  declare("f", field);
  structure_record* inner = w3pc::make_structure(c, structure_form::record, 2);
  inner->field_tree = c.display[3].names;
  // The tree now belongs to the record structure. Clearing the scope's pointer keeps the release
  // of scope 3 from taking "f" as well.
  c.display[3].names = nullptr;
  w3pc::release_scopes_above(c, 2);
  c.display_top = 2;
  declare("inner", field)->type = inner;

  structure_record* named = w3pc::make_structure(c, structure_form::tagfld, 2);
  // "t" can be reached both from the field tree and from this tag structure, yet must be released
  // once.
  named->tag_field = declare("t", field);
  declare("x", field);
  structure_record* variant = w3pc::make_structure(c, structure_form::variant, 2);
  named->first_variant = variant;
  structure_record* anonymous = w3pc::make_structure(c, structure_form::tagfld, 2);
  // This tag has no name and is in no tree, so the tag structure is the only way to it and has to
  // release it.
  anonymous->tag_field = w3pc::make_identifier(c, field);
  variant->nested_variant_part = anonymous;
  w3pc::make_structure(c, structure_form::tagfld, 2);  // after an error in the tag: no tag field

  structure_record* outer = w3pc::make_structure(c, structure_form::record, 1);
  outer->field_tree = c.display[2].names;
  outer->owned_structures = c.display[2].structures;
  // A second path to a structure that owned_structures already holds; it must not lead to a second
  // release.
  outer->variant_part = named;
  c.display[2].names = nullptr;
  c.display[2].structures = nullptr;
  w3pc::release_scopes_above(c, 1);
  c.display_top = 1;

  const std::int32_t structures = c.structure_balance;
  w3pc::release_structure(c, outer);
  // Releasing a single structure does not unlink it from its scope, so the stale pointer is
  // cleared before TearDown walks the list.
  c.display[1].structures = nullptr;  // outer was its only structure
  // The outer and inner records, the three tag structures and the one variant.
  EXPECT_EQ(structures - c.structure_balance, 6);
  EXPECT_EQ(counters(), baseline);
}

TEST_F(release, scopes_above_a_level_are_released_innermost_first) {
  open_block();
  declare("kept", variable);
  open_block();
  declare("one", variable);
  open_block();
  declare("two", variable);
  const std::int32_t entries = c.identifier_balance;

  w3pc::release_scopes_above(c, 4);
  EXPECT_EQ(c.identifier_balance, entries) << "nothing above display_top";
  EXPECT_EQ(c.display_top, 4) << "display_top is the caller's to set";

  // Levels 4 and 3 go, with "two" and "one"; level 2 is the limit and keeps its names.
  w3pc::release_scopes_above(c, 2);
  EXPECT_EQ(c.display_top, 4);
  EXPECT_EQ(c.identifier_balance, entries - 2);
  EXPECT_NE(c.display[2].names, nullptr);
  c.display_top = 2;
  EXPECT_TRUE(out().empty());
}

TEST_F(release, a_level_above_display_top_is_an_internal_failure) {
  open_block();
  // Only scope 2 is open, so 3 is out of range, whereas a level equal to display_top is accepted
  // and does nothing. The failure leaves display_top unchanged.
  EXPECT_THROW(w3pc::release_scopes_above(c, 3), w3pc::internal_failure);
  EXPECT_EQ(out(), "*** Error: Compiler internal error\n");
  EXPECT_EQ(c.display_top, 2);
}

// The list that the report, the fuzzer and the fixtures walk: each word
// with its own counter, in the order of the report's lines.
// Under the sanitizer the heap gives a released block back at once, so that
// a use of a released record is reported instead of reading a block kept for
// the next record of its size.
TEST(record_heap, a_use_of_a_released_record_is_reported_under_the_sanitizer) {
  if (!w3pc::address_sanitizer) GTEST_SKIP() << "only the sanitizer build sees it";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        w3pc::record_heap heap;
        identifier_entry* entry = heap.make<identifier_entry>();
        // Read as bytes, through an address the compiler's own use-after-free
        // warning cannot follow: a member access would be refused first, by
        // the check of the object's dynamic type.
        std::uintptr_t address = reinterpret_cast<std::uintptr_t>(entry);
        heap.release(entry);
        asm volatile("" : "+r"(address));
        const volatile unsigned char* bytes = reinterpret_cast<const volatile unsigned char*>(address);
        std::fprintf(stderr, "read %d unseen\n", static_cast<int>(bytes[sizeof(void*)]));
      },
      "heap-use-after-free");
}

// The list that the report, the fuzzer and the fixtures walk: each word
// with its own counter, in the order of the report's lines.
TEST(record_counters, each_word_names_its_own_counter_in_the_report_order) {
  w3pc::testing::reader r("");
  // Every counter gets a different value, so two words that had their counters swapped would show
  // up. The negative one checks that the sign survives.
  r.c.string_balance = 1;
  r.c.constant_balance = 2;
  r.c.structure_balance = 3;
  r.c.identifier_balance = 4;
  r.c.label_balance = 5;
  r.c.file_balance = 6;
  r.c.case_balance = -7;
  std::vector<std::pair<std::string_view, std::int32_t>> listed;
  for (const w3pc::record_counter& k : w3pc::record_counters) listed.emplace_back(k.word, r.c.*k.balance);
  const std::vector<std::pair<std::string_view, std::int32_t>> expected{
      {"string", 1}, {"constant", 2}, {"structure", 3}, {"identifier", 4},
      {"label", 5},  {"file", 6},     {"case", -7}};
  EXPECT_EQ(listed, expected);
}

}  // namespace
