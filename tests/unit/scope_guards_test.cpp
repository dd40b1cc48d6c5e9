/*
 * Checks the guards that put a value, the display and the routine level back when a block is left.
 * They are tried with a call of close, with an early return, with a display that has already sunk
 * too low, and with an exception, which is the one way out that restores nothing. The tests run on
 * a world of predeclared names, and its counters show whether closed scopes were released as well
 * as taken off the display.
 */
#include "front_end/scope_guards.h"

#include <gtest/gtest.h>

#include "predeclared_world.h"

namespace {

using w3pc::display_guard;
using w3pc::routine_scope_guard;
using w3pc::value_guard;
using enum w3pc::identifier_category;

// The world is released after the body of each test, so scopes that a test leaves open on purpose
// are still given back before the counters are compared with zero.
struct scope_guards : ::testing::Test, w3pc::testing::predeclared_world {
  void TearDown() override {
    release_world();
    EXPECT_EQ(counters(), w3pc::testing::all_zero);
  }
  void open_block() { ASSERT_TRUE(w3pc::open_scope(c, w3pc::scope_kind::block)); }
};

struct thrown {};

TEST_F(scope_guards, a_value_is_put_back_at_close_and_only_then) {
  c.location_counter = 40;
  {
    value_guard location(c.location_counter);
    c.location_counter = 96;
    location.close();
    EXPECT_EQ(c.location_counter, 40);
    // A value unlike both earlier ones, so that a second restore at the end of the block would
    // show up as 40.
    c.location_counter = 12;
  }
  EXPECT_EQ(c.location_counter, 12) << "closed once, the guard's end puts nothing back";
}

TEST_F(scope_guards, a_value_is_put_back_when_the_block_is_left_without_close) {
  c.location_counter = 40;
  auto early_return = [this] {
    value_guard location(c.location_counter);
    c.location_counter = 96;
    // The condition always holds here, so close is not reached and the guard's destructor has to
    // do the work.
    if (c.location_counter > 0) return;
    location.close();
  };
  early_return();
  EXPECT_EQ(c.location_counter, 40);
}

TEST_F(scope_guards, the_display_loses_the_scopes_opened_above_it) {
  const std::int32_t identifiers = c.identifier_balance;
  {
    display_guard display(c);
    EXPECT_EQ(display.top(), 1);
    open_block();
    declare("inner", variable);
    open_block();
    declare("innermost", variable);
    display.close();
    EXPECT_EQ(c.display_top, 1);
    EXPECT_EQ(c.identifier_balance, identifiers) << "both scopes released";
    EXPECT_EQ(c.display[2].names, nullptr);
  }
  EXPECT_EQ(c.display_top, 1);
}

TEST_F(scope_guards, an_early_return_closes_the_display) {
  const std::int32_t identifiers = c.identifier_balance;
  auto early_return = [this] {
    display_guard display(c);
    open_block();
    declare("inner", variable);
    if (c.display_top > 1) return;
    display.close();
  };
  early_return();
  EXPECT_EQ(c.display_top, 1);
  EXPECT_EQ(c.identifier_balance, identifiers);
}

TEST_F(scope_guards, a_routine_scope_puts_the_level_and_the_display_back) {
  {
    routine_scope_guard scope(c);
    ++c.routine_level;
    open_block();
    declare("parameter", variable);
    scope.close();
    EXPECT_EQ(c.routine_level, 1);
    EXPECT_EQ(c.display_top, 1);
    // The display stays at 1, and only the level is changed, to reveal a second restore.
    c.routine_level = 7;
  }
  EXPECT_EQ(c.routine_level, 7) << "closed once, the guard's end puts nothing back";
  c.routine_level = 1;
  auto early_return = [this] {
    routine_scope_guard scope(c);
    ++c.routine_level;
    open_block();
    if (c.display_top > 1) return;
    scope.close();
  };
  early_return();
  EXPECT_EQ(c.routine_level, 1);
  EXPECT_EQ(c.display_top, 1);
}

TEST_F(scope_guards, a_display_top_below_the_kept_one_is_the_internal_failure) {
  open_block();
  display_guard display(c);
  // The guard was made with the top at 2, so it now finds fewer scopes than it has to keep.
  c.display_top = 1;
  EXPECT_THROW(display.close(), w3pc::internal_failure);
  EXPECT_EQ(out(), "*** Error: Compiler internal error\n");
  display.close();
  EXPECT_EQ(out(), "*** Error: Compiler internal error\n") << "a guard closes once";
  // The block's scope was never closed, only hidden by the lowered top. Raising the top again lets
  // the release at the end of the test reach it.
  c.display_top = 2;
}

// An exception ends the compilation: what it leaves is left as it is, and
// the scopes are released with the rest at the end.
TEST_F(scope_guards, an_exception_puts_nothing_back) {
  c.location_counter = 40;
  EXPECT_THROW(
      {
        value_guard location(c.location_counter);
        routine_scope_guard scope(c);
        c.location_counter = 96;
        ++c.routine_level;
        open_block();
        declare("kept", variable);
        throw thrown{};
      },
      thrown);
  // Both guards were destroyed while the exception passed through, and still the counter, the
  // level and the open scope with its entry are as they were at the throw.
  EXPECT_EQ(c.location_counter, 96);
  EXPECT_EQ(c.routine_level, 2);
  EXPECT_EQ(c.display_top, 2);
  EXPECT_EQ(w3pc::testing::tree_shape(c.display[2].names), "kept");
}

}  // namespace
