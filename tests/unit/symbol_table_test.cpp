/*
 * Checks how names are stored and searched: the binary tree of entries in each scope, the walk
 * over the display from the innermost scope out to scope 0, the error numbers noted on the way,
 * and the opening of scopes. A test declares names into the innermost scope, puts the name to look
 * for in the compiler with set_identifier, and passes current_name to find_identifier,
 * lookup_identifier or find_in_tree. The tests share no state, since the fixture builds a new
 * world for each.
 */
#include "front_end/symbol_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "predeclared_world.h"

namespace {

using w3pc::identifier_category;
using w3pc::identifier_entry;
using enum identifier_category;

struct symbol_table : ::testing::Test, w3pc::testing::predeclared_world {
  // Releasing comes first: the counters return to zero only once the entries still standing in the
  // scopes' trees are given back.
  void TearDown() override {
    release_world();
    EXPECT_EQ(counters(), w3pc::testing::all_zero);
  }
  const identifier_entry* program_root() const { return c.display[1].names; }
};

TEST_F(symbol_table, names_order_with_letters_folded_and_blanks_lowest) {
  identifier_entry* a = declare("a", variable);
  identifier_entry* b = declare("b", variable);
  // A1 goes right at a, then left at b, so it hangs under b and a's left link stays empty.
  identifier_entry* upper_a = declare("A1", variable);
  EXPECT_EQ(a->right, b);
  EXPECT_EQ(b->left, upper_a) << "A1 folds to a1, after a and before b";
  EXPECT_EQ(a->left, nullptr);

  w3pc::open_scope(c, w3pc::scope_kind::block);
  declare("x", variable);
  declare("xa", variable);
  declare("x1", variable);
  // x1 goes right at x because a longer name follows its own prefix, then left at xa because a
  // digit orders before a letter.
  EXPECT_EQ(w3pc::testing::tree_shape(c.display[2].names), "x(-,xa(x1,-))")
      << "x orders before x1 and x1 before xa";
  EXPECT_TRUE(errors().empty());
}

TEST_F(symbol_table, duplicates_go_right_and_note_101_per_earlier_entry) {
  identifier_entry* first = declare("Count", variable);
  EXPECT_TRUE(errors().empty());
  identifier_entry* second = declare("COUNT", variable);
  EXPECT_EQ(errors(), std::vector<std::int32_t>{101});
  identifier_entry* d = declare("d", variable);
  // The walk meets Count, then COUNT, noting 101 and going right at each, and ends left of d.
  // Together with the one 101 from the second declaration that makes three.
  identifier_entry* third = declare("count", type);
  EXPECT_EQ(errors(), (std::vector<std::int32_t>{101, 101, 101})) << "once for each of Count and COUNT";
  EXPECT_EQ(first->right, second);
  EXPECT_EQ(second->right, d);
  EXPECT_EQ(d->left, third);
  EXPECT_EQ(program_root(), first);

  set_identifier("count");
  w3pc::search_result found = w3pc::find_identifier(c, w3pc::current_name(c), {variable});
  EXPECT_EQ(found.entry, first);
  EXPECT_FALSE(found.wrong_category);
  // The search does not stop at the two variables: it sets wrong_category, goes on to the right
  // and still returns the type. The flag therefore tells what was passed over, not that the search
  // failed.
  found = w3pc::find_identifier(c, w3pc::current_name(c), {type});
  EXPECT_EQ(found.entry, third) << "a later entry of the name stands to the right";
  EXPECT_TRUE(found.wrong_category);
  EXPECT_EQ(c.display_index_found, 1);
}

TEST_F(symbol_table, insertion_clears_the_entry_links) {
  identifier_entry* e = w3pc::make_identifier(c, variable);
  e->name = w3pc::chain_from_short_text(c, "m");
  e->left = e->right = e;  // stale links from an earlier tree
  // Called directly, as the links must be set before the insertion. Were they kept, a walk to
  // either side of this entry would come back to it for ever.
  w3pc::insert_identifier(c, e);
  EXPECT_EQ(e->left, nullptr);
  EXPECT_EQ(e->right, nullptr);
}

TEST_F(symbol_table, wrong_category_does_not_hide_an_outer_entry) {
  identifier_entry* outer = declare("x", type);
  w3pc::open_scope(c, w3pc::scope_kind::block);
  identifier_entry* inner = declare("x", variable);
  EXPECT_TRUE(errors().empty()) << "a different scope is no duplicate";

  set_identifier("X");
  w3pc::search_result found = w3pc::find_identifier(c, w3pc::current_name(c), {type});
  EXPECT_EQ(found.entry, outer);
  EXPECT_TRUE(found.wrong_category);
  EXPECT_EQ(c.display_index_found, 1);
  // find_identifier only reports the wrong category in its result, while lookup_identifier notes
  // it as 103, even when an outer scope supplies a fitting entry.
  EXPECT_EQ(w3pc::lookup_identifier(c, w3pc::current_name(c), {type}), outer);
  EXPECT_EQ(errors(), std::vector<std::int32_t>{103});

  // The variable is met first in scope 2, so nothing is passed over and the list of errors stays
  // as it was.
  EXPECT_EQ(w3pc::lookup_identifier(c, w3pc::current_name(c), {variable}), inner);
  EXPECT_EQ(c.display_index_found, 2);
  EXPECT_EQ(errors(), std::vector<std::int32_t>{103});
}

TEST_F(symbol_table, predeclared_names_are_found_in_scope_0_and_may_be_hidden) {
  set_identifier("MaxInt");
  identifier_entry* maxint = w3pc::lookup_identifier(c, w3pc::current_name(c), {constant});
  EXPECT_EQ(maxint->value.value, 2147483647);
  EXPECT_EQ(c.display_index_found, 0);

  identifier_entry* own = declare("integer", variable);
  set_identifier("integer");
  EXPECT_EQ(w3pc::lookup_identifier(c, w3pc::current_name(c), {variable}), own);
  // The own variable in scope 1 is passed over with a 103, and the search ends at the predeclared
  // type in scope 0.
  EXPECT_EQ(w3pc::lookup_identifier(c, w3pc::current_name(c), {type})->type, c.integer_type);
  EXPECT_EQ(errors(), std::vector<std::int32_t>{103});
}

TEST_F(symbol_table, undeclared_names_yield_a_placeholder_of_a_category_asked_for) {
  struct row {
    w3pc::category_set categories;
    // A pointer to member, so that the table can name a field of the compiler and each row read it
    // from c.
    identifier_entry* w3pc::compiler::*placeholder;
  };
  // With several categories asked for, variable, type and field each go before constant, constant
  // before procedure, and procedure before function. The function placeholder also serves the
  // empty set.
  const row rows[] = {
      {{constant, variable, field, function}, &w3pc::compiler::undeclared_variable},
      {{type, constant}, &w3pc::compiler::undeclared_type},
      {{field, constant}, &w3pc::compiler::undeclared_field},
      {{constant, procedure}, &w3pc::compiler::undeclared_constant},
      {{procedure, function}, &w3pc::compiler::undeclared_procedure},
      {{procedure}, &w3pc::compiler::undeclared_procedure},
      {{function}, &w3pc::compiler::undeclared_function},
      {{}, &w3pc::compiler::undeclared_function},
  };
  set_identifier("nowhere");
  for (const row& r : rows) {
    c.line_error_count = 0;
    // A value the lookup must overwrite: the 0 expected below cannot be left over from the row
    // before.
    c.display_index_found = 7;
    EXPECT_EQ(w3pc::lookup_identifier(c, w3pc::current_name(c), r.categories), c.*r.placeholder);
    EXPECT_EQ(errors(), std::vector<std::int32_t>{104});
    EXPECT_EQ(c.display_index_found, 0);
  }
  // Placeholders stand in no scope: the next use is undeclared again.
  c.line_error_count = 0;
  w3pc::lookup_identifier(c, w3pc::current_name(c), {variable});
  EXPECT_EQ(errors(), std::vector<std::int32_t>{104});
}

TEST_F(symbol_table, a_name_only_of_a_wrong_category_notes_103_and_104) {
  declare("t", type);
  set_identifier("t");
  // 103 is noted for the type passed over, then 104 because no scope had a variable of that name.
  // The caller still gets an entry, never null.
  EXPECT_EQ(w3pc::lookup_identifier(c, w3pc::current_name(c), {variable}), c.undeclared_variable);
  EXPECT_EQ(errors(), (std::vector<std::int32_t>{103, 104}));
  EXPECT_EQ(c.display_index_found, 0);
}

TEST_F(symbol_table, find_in_tree_meets_the_first_entry_of_the_name) {
  ASSERT_TRUE(w3pc::open_scope(c, w3pc::scope_kind::record_declaration));
  // The two names differ only in their 31st character, so a comparison that stopped earlier would
  // take one for the other.
  const std::string long_a = std::string(30, 'q') + "a";
  const std::string long_b = std::string(30, 'q') + "b";
  identifier_entry* first = declare("Count", field);
  declare("alpha", field);
  identifier_entry* second = declare("count", field);
  identifier_entry* la = declare(long_a, field);
  identifier_entry* lb = declare(long_b, field);
  identifier_entry* root = c.display[2].names;
  struct row {
    std::string name;
    const identifier_entry* found;
  };
  const row rows[] = {
      {"COUNT", first},  // second stands to its right
      {long_a, la},
      {"QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQB", lb},
      {"beta", nullptr},
      {"coun", nullptr},
  };
  for (const row& r : rows) {
    set_identifier(r.name);
    EXPECT_EQ(w3pc::find_in_tree(root, w3pc::current_name(c)), r.found) << r.name;
  }
  EXPECT_EQ(first->right, second);
  EXPECT_EQ(root, first);
  EXPECT_EQ(w3pc::find_in_tree(nullptr, w3pc::current_name(c)), nullptr);
}

TEST_F(symbol_table, find_in_tree_walks_a_tree_as_deep_as_it_is_long) {
  ASSERT_TRUE(w3pc::open_scope(c, w3pc::scope_kind::record_declaration));
  constexpr int count = 100000;
  // Padding to seven characters makes text order equal to number order: 42 becomes 0000042, then
  // f000042. It needs i below 1000000, so that the first character is a padding zero.
  auto name = [](int i) {  // f000000, f000001, ...: ascending
    std::string s = std::to_string(i);
    s.insert(0, 7 - s.size(), '0');
    s[0] = 'f';
    return s;
  };
  identifier_entry* last = nullptr;
  for (int i = 0; i < count; ++i) last = declare(name(i), field);  // each right of the one before
  set_identifier(name(count - 1));
  // The wanted entry is the last of a chain of 100000 right links, so a search that called itself
  // for each entry would need as many stack frames.
  EXPECT_EQ(w3pc::find_in_tree(c.display[2].names, w3pc::current_name(c)), last);
}

TEST_F(symbol_table, open_scope_gives_an_empty_entry_until_the_display_is_full) {
  c.display[2].names = c.display[1].names;  // left over from an earlier scope at 2
  c.display[2].routine = c.undeclared_procedure;
  ASSERT_TRUE(w3pc::open_scope(c, w3pc::scope_kind::record_declaration));
  EXPECT_EQ(c.display_top, 2);
  EXPECT_EQ(c.display[2].kind, w3pc::scope_kind::record_declaration);
  EXPECT_EQ(c.display[2].names, nullptr);
  EXPECT_EQ(c.display[2].routine, nullptr);
  EXPECT_EQ(c.display[2].labels.newest(), nullptr);
  EXPECT_EQ(c.display[2].constants, nullptr);
  EXPECT_EQ(c.display[2].structures, nullptr);

  while (c.display_top < 300) ASSERT_TRUE(w3pc::open_scope(c, w3pc::scope_kind::block));
  EXPECT_TRUE(errors().empty());
  // 300 is the highest display index. A refused scope leaves display_top alone, so a caller must
  // test the result before it uses or closes the scope.
  EXPECT_FALSE(w3pc::open_scope(c, w3pc::scope_kind::block));
  EXPECT_EQ(c.display_top, 300);
  EXPECT_EQ(errors(), std::vector<std::int32_t>{250});
}

TEST_F(symbol_table, the_block_scope_lies_below_the_with_and_record_scopes_above_it) {
  using enum w3pc::scope_kind;
  EXPECT_EQ(w3pc::block_scope_index(c), 1) << "the program's";
  struct step {
    w3pc::scope_kind opened;
    std::int32_t block;
  };
  // The scopes stay open from step to step: display_top runs from 2 to 8, and the answer changes
  // only at 4 and 7, where a block is opened.
  for (step s : {step{record_declaration, 1}, {record_declaration, 1}, {block, 4}, {with_direct, 4},
                 {with_indirect, 4}, {block, 7}, {with_indirect, 7}}) {
    ASSERT_TRUE(w3pc::open_scope(c, s.opened));
    EXPECT_EQ(w3pc::block_scope_index(c), s.block) << "display_top " << c.display_top;
  }
}

}  // namespace
