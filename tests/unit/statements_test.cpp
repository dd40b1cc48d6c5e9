// Statements compiled in a minimal setting: the predeclared world, the
// program's scope (or a routine's opened on top of it) with declarations
// read from the source, and a statement list compiled as a routine body
// compiles its own. Each case compares the instruction and label lines that
// reach prr, derived by hand, and the errors noted.
#include "code_generation/statements.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "declarations_fixture.h"
#include "emitter_fixture.h"
#include "front_end/declarations.h"
#include "front_end/lexer.h"
#include "front_end/release.h"
#include "front_end/symbol_table.h"
#include "test_support.h"

namespace {

using namespace w3pc;
using w3pc::testing::prr_lines;
using enum symbol_kind;

// What the block compiler hands a body (the program's followers plus case),
// and what the body adds for its statement list.
constexpr symbol_set body_followers = symbol_sets::block_start + symbol_sets::statement_start;
constexpr symbol_set list_followers = body_followers + semicolon + end;

struct statement_world : w3pc::testing::declarations_world {
  explicit statement_world(std::string text) : declarations_world(std::move(text)) {}

  // Label, constant, type and variable parts, as many as stand here; a
  // begin after them is passed over (a variable part would take a statement
  // that begins with a name for the next declaration).
  void declarations() {
    const symbol_set followers = body_followers - case_;
    for (bool any = false;; any = true) {
      const symbol_kind keyword = c.current_symbol;
      if (keyword != label && keyword != const_ && keyword != type && keyword != var) {
        if (any && keyword == begin) read_next_symbol(c);
        return;
      }
      read_next_symbol(c);
      if (keyword == label) parse_label_part(c, followers);
      else if (keyword == const_) parse_constant_part(c, followers);
      else if (keyword == type) parse_type_part(c, followers);
      else parse_variable_part(c, followers);
    }
  }

  // "procedure name ;" or "function name : type ;": the routine's entry in
  // the current scope, then its block opened as the routine declarations do.
  identifier_entry* open_routine() {
    const bool is_function = c.current_symbol == function;
    read_next_symbol(c);
    std::string name(c.identifier_buffer.begin(), c.identifier_buffer.end());
    name.erase(name.find_last_not_of(' ') + 1);
    identifier_entry* r = declare(name, is_function ? identifier_category::function : identifier_category::procedure);
    r->routine_origin = declaration_kind::declared;
    r->declared_level = c.routine_level;
    r->entry_label = new_label(c);
    read_next_symbol(c);
    if (is_function) {
      EXPECT_EQ(c.current_symbol, colon);
      read_next_symbol(c);
      std::string type_name(c.identifier_buffer.begin(), c.identifier_buffer.end());
      type_name.erase(type_name.find_last_not_of(' ') + 1);
      r->type = type_named(type_name)->type;
      read_next_symbol(c);
    }
    EXPECT_EQ(c.current_symbol, semicolon);
    read_next_symbol(c);
    EXPECT_TRUE(open_scope(c, scope_kind::block));
    c.display[static_cast<std::size_t>(c.display_top)].routine = r;
    ++c.routine_level;
    saved_locations.push_back(c.location_counter);
    c.location_counter = 32;
    return r;
  }
  void close_routine() {
    release_scope(c, c.display_top);
    --c.display_top;
    --c.routine_level;
    c.location_counter = saved_locations.back();
    saved_locations.pop_back();
  }

  // A statement list as a body compiles it, at statement level 1; gives the
  // code lines written (count marks and source line marks left out).
  std::string compile() {
    enter_statement_level(b);
    for (;;) {
      compile_statement(c, b, list_followers);
      while (symbol_sets::statement_start.contains(c.current_symbol)) compile_statement(c, b, list_followers);
      if (c.current_symbol != semicolon) break;
      read_next_symbol(c);
    }
    leave_statement_level(c, b);
    EXPECT_EQ(block.statement_level, 0);
    return code();
  }

  std::string code() {
    std::string all = prr();
    std::string lines;
    for (std::size_t at = 0; at < all.size();) {
      std::size_t end_of_line = all.find('\n', at);
      if (end_of_line == std::string::npos) end_of_line = all.size();
      if (all[at] == ' ' || all[at] == 'l') lines += all.substr(at, end_of_line - at) + "\n";
      at = end_of_line + 1;
    }
    prr_sink.text.clear();
    return lines;
  }

  // The label of the block at routine_level with the value, or none.
  label_record* label_of(std::int32_t value, std::int32_t scope = -1) {
    const auto d = static_cast<std::size_t>(scope < 0 ? c.routine_level : scope);
    for (label_record* l = c.display[d].labels.newest(); l != nullptr; l = l->next)
      if (l->label_value == value) return l;
    return nullptr;
  }

  block_context block;
  routine_emitter emitter;
  body_context b{block, emitter};
  std::vector<std::int32_t> saved_locations;
};

// A table row: declarations and statements on one line (followed by "end"),
// the code lines written, and the error numbers noted, in order.
struct row {
  const char* source;
  std::vector<std::string_view> code;
  std::vector<std::int32_t> errors;
};

void check_rows(const std::vector<row>& rows) {
  for (const row& r : rows) {
    SCOPED_TRACE(r.source);
    statement_world t(std::string(r.source) + " end");
    t.declarations();
    std::string expected;
    for (std::string_view line : r.code) expected += prr_lines({line});
    EXPECT_EQ(t.compile(), expected);
    EXPECT_EQ(t.errors(), r.errors);
    EXPECT_EQ(t.c.total_errors, static_cast<std::int32_t>(r.errors.size()));
  }
}

// Label 10 is the first label taken after the placeholders' 1 and 2.
TEST(statement_dispatcher, label_prefix_goto_and_error_recovery) {
  check_rows({
      {"label 10; begin 10:", {"l␣␣␣3"}, {}},
      {"label 10; begin 10: ; goto 10", {"l␣␣␣3", "␣ujp␣␣␣␣␣␣␣l␣␣␣3"}, {}},
      {"label 10; begin 10 goto 10", {"l␣␣␣3", "␣ujp␣␣␣␣␣␣␣l␣␣␣3"}, {5}},
      {"label 10; begin 10: ; 10:", {"l␣␣␣3", "l␣␣␣3"}, {165}},
      // Only one prefix: the second number is skipped like any illegal symbol.
      {"label 10, 20; begin 10: 20: ;", {"l␣␣␣3"}, {6}},
      // The skip stops at a statement starter, which is then compiled.
      {"label 10; begin ) goto 10", {"␣ujp␣␣␣␣␣␣␣l␣␣␣3"}, {6}},
      {"label 10; begin begin goto 10 goto 10 end", {"␣ujp␣␣␣␣␣␣␣l␣␣␣3", "␣ujp␣␣␣␣␣␣␣l␣␣␣3"}, {6}},
      {"goto x", {}, {15, 6}},
      {"begin end", {}, {}},
      {"; ;", {}, {}},
  });
}

TEST(statement_dispatcher, undeclared_labels_are_entered_after_error_167) {
  check_rows({
      // The record entered by the prefix is found by the goto and by the
      // second prefix, which defines it.
      {"9: goto 9; 9:", {"␣ujp␣␣␣␣␣␣␣l␣␣␣3", "l␣␣␣3"}, {167}},
      // A goto entered it: no jump then, one the second time.
      {"goto 7; goto 7; 7:", {"␣ujp␣␣␣␣␣␣␣l␣␣␣3", "l␣␣␣3"}, {167}},
  });

  statement_world t("label 10; begin 9: ; goto 8 end");
  t.declarations();
  EXPECT_EQ(t.compile(), "");
  EXPECT_EQ(t.errors(), (std::vector<std::int32_t>{167, 167}));
  EXPECT_EQ(t.c.label_balance, 3);
  // Newest first, in the block's list.
  const label_record* l = t.c.display[1].labels.newest();
  ASSERT_NE(l, nullptr);
  for (std::int32_t value : {8, 9}) {
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->label_value, value);
    EXPECT_EQ(l->internal, value == 9 ? 4 : 5);
    EXPECT_FALSE(l->defined);
    EXPECT_EQ(l->declaring_routine_level, 1);
    EXPECT_EQ(l->set_statement_level, 0);
    EXPECT_FALSE(l->goto_from_nested_routine);
    EXPECT_EQ(l->lowest_goto_level, 2147483647);
    EXPECT_FALSE(l->set_statement_open);
    l = l->next;
  }
  EXPECT_EQ(l, t.label_of(10));
}

TEST(label_rules, gotos_within_a_block) {
  check_rows({
      // Backward in the same list; to a label of the outermost list from deep
      // inside; forward out of a nested statement.
      {"label 10; begin begin 10: ; goto 10 end", {"l␣␣␣3", "␣ujp␣␣␣␣␣␣␣l␣␣␣3"}, {}},
      {"label 10; begin 10: ; begin begin goto 10 end end", {"l␣␣␣3", "␣ujp␣␣␣␣␣␣␣l␣␣␣3"}, {}},
      {"label 10; begin begin begin goto 10 end; 10: end", {"␣ujp␣␣␣␣␣␣␣l␣␣␣3", "l␣␣␣3"}, {}},
      {"label 10; begin begin goto 10; 10: end", {"␣ujp␣␣␣␣␣␣␣l␣␣␣3", "l␣␣␣3"}, {}},
      // Into a statement already closed, from a shallower level (185) or the
      // same or a deeper one (187); into a deeper statement from before it (186).
      {"label 10; begin begin begin 10: end; goto 10 end", {"l␣␣␣3", "␣ujp␣␣␣␣␣␣␣l␣␣␣3"}, {185}},
      {"label 10; begin begin begin 10: end; begin goto 10 end end", {"l␣␣␣3", "␣ujp␣␣␣␣␣␣␣l␣␣␣3"}, {187}},
      {"label 10; begin begin goto 10; begin 10: end end", {"␣ujp␣␣␣␣␣␣␣l␣␣␣3", "l␣␣␣3"}, {186}},
      {"label 10; var b: boolean; begin if b then begin 10: end; goto 10",
       {"␣ldob␣␣␣␣␣␣␣␣␣␣40", "␣fjp␣␣␣␣␣␣␣l␣␣␣4", "l␣␣␣3", "l␣␣␣4", "␣ujp␣␣␣␣␣␣␣l␣␣␣3"},
       {185}},
      {"label 10; var b: boolean; begin if b then begin 10: end; begin begin goto 10 end end",
       {"␣ldob␣␣␣␣␣␣␣␣␣␣40", "␣fjp␣␣␣␣␣␣␣l␣␣␣4", "l␣␣␣3", "l␣␣␣4", "␣ujp␣␣␣␣␣␣␣l␣␣␣3"},
       {187}},
      {"label 10; var b: boolean; begin goto 10; if b then begin 10: end",
       {"␣ujp␣␣␣␣␣␣␣l␣␣␣3", "␣ldob␣␣␣␣␣␣␣␣␣␣40", "␣fjp␣␣␣␣␣␣␣l␣␣␣4", "l␣␣␣3", "l␣␣␣4"},
       {186}},
      // A repeat body is one level, as a compound statement's list is: back
      // to an earlier statement of it, also from inside a later one; but not
      // into it once it is closed.
      {"label 10; var b: boolean; begin repeat 10: ; goto 10 until b",
       {"l␣␣␣4", "l␣␣␣3", "␣ujp␣␣␣␣␣␣␣l␣␣␣3", "␣ldob␣␣␣␣␣␣␣␣␣␣40", "␣fjp␣␣␣␣␣␣␣l␣␣␣4"},
       {}},
      {"label 10; var b: boolean; begin repeat 10: ; if b then goto 10 until b",
       {"l␣␣␣4", "l␣␣␣3", "␣ldob␣␣␣␣␣␣␣␣␣␣40", "␣fjp␣␣␣␣␣␣␣l␣␣␣5", "␣ujp␣␣␣␣␣␣␣l␣␣␣3", "l␣␣␣5",
        "␣ldob␣␣␣␣␣␣␣␣␣␣40", "␣fjp␣␣␣␣␣␣␣l␣␣␣4"},
       {}},
      {"label 10; var b: boolean; begin repeat 10: until b; goto 10",
       {"l␣␣␣4", "l␣␣␣3", "␣ldob␣␣␣␣␣␣␣␣␣␣40", "␣fjp␣␣␣␣␣␣␣l␣␣␣4", "␣ujp␣␣␣␣␣␣␣l␣␣␣3"},
       {185}},
      {"label 10; var b: boolean; begin repeat 10: until b; begin goto 10 end",
       {"l␣␣␣4", "l␣␣␣3", "␣ldob␣␣␣␣␣␣␣␣␣␣40", "␣fjp␣␣␣␣␣␣␣l␣␣␣4", "␣ujp␣␣␣␣␣␣␣l␣␣␣3"},
       {187}},
  });
}

TEST(label_rules, leaving_a_level_closes_the_labels_set_deeper) {
  statement_world t("label 1, 2, 3; begin begin 1: ; begin 2: ; begin 3: end end end end");
  t.declarations();
  enter_statement_level(t.b);
  compile_statement(t.c, t.b, list_followers);
  EXPECT_EQ(t.label_of(1)->set_statement_level, 2);
  EXPECT_EQ(t.label_of(2)->set_statement_level, 3);
  EXPECT_EQ(t.label_of(3)->set_statement_level, 4);
  EXPECT_FALSE(t.label_of(1)->set_statement_open);
  EXPECT_FALSE(t.label_of(2)->set_statement_open);
  EXPECT_FALSE(t.label_of(3)->set_statement_open);
  EXPECT_EQ(t.block.statement_level, 1);

  // Open again, each filed under the level it was set at as a label prefix
  // files it: lowering the level to 2 closes only what was set above 2.
  label_table& labels = t.c.display[static_cast<std::size_t>(t.c.routine_level)].labels;
  for (std::int32_t v : {1, 2, 3}) {
    label_record* l = t.label_of(v);
    labels.set_at_level(l, l->set_statement_level);
  }
  t.block.statement_level = 3;
  leave_statement_level(t.c, t.b);
  EXPECT_EQ(t.block.statement_level, 2);
  EXPECT_TRUE(t.label_of(1)->set_statement_open);
  EXPECT_FALSE(t.label_of(2)->set_statement_open);
  EXPECT_FALSE(t.label_of(3)->set_statement_open);
  enter_statement_level(t.b);
  EXPECT_EQ(t.block.statement_level, 3);
  EXPECT_EQ(t.errors(), std::vector<std::int32_t>{});
  t.block.statement_level = 0;
}

TEST(label_rules, goto_out_of_a_routine) {
  // Label 10 takes 3 and p's entry 4.
  statement_world t("label 10; procedure p; goto 10 end begin 10: end end 10: end");
  t.declarations();
  t.open_routine();
  EXPECT_EQ(t.compile(), prr_lines({"␣ipj␣␣␣1␣␣␣␣␣␣␣l␣␣␣3"}));
  label_record* l = t.label_of(10, 1);
  ASSERT_NE(l, nullptr);
  EXPECT_TRUE(l->goto_from_nested_routine);
  EXPECT_EQ(l->lowest_goto_level, 1);
  EXPECT_EQ(t.c.display[2].labels.newest(), nullptr);
  read_next_symbol(t.c);
  t.close_routine();
  // Reachable from the inner routine only in the outermost list.
  EXPECT_EQ(t.compile(), prr_lines({"l␣␣␣3"}));
  EXPECT_EQ(t.errors(), std::vector<std::int32_t>{184});
  read_next_symbol(t.c);
  EXPECT_EQ(t.compile(), prr_lines({"l␣␣␣3"}));
  EXPECT_EQ(t.errors(), (std::vector<std::int32_t>{184, 165}));
}

TEST(label_rules, a_long_label_part_keeps_the_rules) {
  // Enough labels for the block to find them by value rather than by a walk
  // of its list: 1 to 40 take 3 to 42, the if statement's exit label 43.
  std::string text = "label ";
  for (int v = 1; v <= 40; ++v) text += std::to_string(v) + ", ";
  text += "7; var b: boolean; begin if b then begin 39: end; goto 39; 40: ; 40: ; goto 41; 41: ; goto 1 end";
  statement_world t(text);
  t.declarations();
  EXPECT_EQ(t.compile(), prr_lines({"␣ldob␣␣␣␣␣␣␣␣␣␣40", "␣fjp␣␣␣␣␣␣␣l␣␣43", "l␣␣41", "l␣␣43", "␣ujp␣␣␣␣␣␣␣l␣␣41",
                                    "l␣␣42", "l␣␣42", "l␣␣44", "␣ujp␣␣␣␣␣␣␣l␣␣␣3"}));
  // 7 declared again; into the closed if statement; 40 set twice; 41 not
  // declared, entered by its goto and then found by its prefix.
  EXPECT_EQ(t.errors(), (std::vector<std::int32_t>{166, 185, 165, 167}));
  EXPECT_EQ(t.c.label_balance, 41);
  EXPECT_EQ(t.label_of(7)->internal, 9);
  EXPECT_EQ(t.label_of(41)->internal, 44);
  EXPECT_TRUE(t.label_of(41)->defined);
  EXPECT_FALSE(t.label_of(39)->set_statement_open);
  EXPECT_FALSE(t.label_of(1)->defined);
}

TEST(label_rules, routines_and_with_scopes) {
  // Two levels out, and a label of the routine's own block.
  statement_world t("label 10; procedure p; procedure q; label 20; begin goto 10; goto 20; 20: ; 10: end");
  t.declarations();
  t.open_routine();
  t.open_routine();
  t.declarations();
  EXPECT_EQ(t.compile(), prr_lines({"␣ipj␣␣␣2␣␣␣␣␣␣␣l␣␣␣3", "␣ujp␣␣␣␣␣␣␣l␣␣␣6", "l␣␣␣6"}));
  // A prefix looks in the block's own list only: 10 is entered there.
  EXPECT_EQ(t.errors(), std::vector<std::int32_t>{167});
  ASSERT_NE(t.label_of(10, 3), nullptr);
  EXPECT_EQ(t.label_of(10, 3)->internal, 7);
  EXPECT_FALSE(t.label_of(10, 3)->defined);
  EXPECT_FALSE(t.label_of(10, 1)->defined);

  // Inside a with statement the block's list is still the one searched and
  // the one that takes an undeclared number.
  statement_world w("label 10; begin goto 10; goto 7; goto 7; 7: end");
  w.declarations();
  ASSERT_TRUE(open_scope(w.c, scope_kind::with_direct));
  EXPECT_EQ(w.compile(), prr_lines({"␣ujp␣␣␣␣␣␣␣l␣␣␣3", "␣ujp␣␣␣␣␣␣␣l␣␣␣4", "l␣␣␣4"}));
  EXPECT_EQ(w.errors(), std::vector<std::int32_t>{167});
  EXPECT_EQ(w.c.display[2].labels.newest(), nullptr);
  ASSERT_NE(w.label_of(7, 1), nullptr);
  EXPECT_TRUE(w.label_of(7, 1)->defined);
}

// b at 40, i at 44.
TEST(structured_statements, code_and_label_order) {
  constexpr const char* d = "label 10; var b: boolean; i: integer; begin ";
  auto with = [&](const char* s) { return std::string(d) + s; };
  const std::string sources[] = {
      with("if b then i := 1 else i := 2"),
      with("if b then"),
      with("if b then if b then i := 1 else i := 2"),
      with("if b then while b do"),
      with("while b do i := 1"),
      with("repeat i := 1; i := 2 until b"),
      with("begin i := 1; begin end; i := 2 end"),
      with("while b do repeat if b then until b"),
  };
  const std::vector<std::vector<std::string_view>> code = {
      {"␣ldob␣␣␣␣␣␣␣␣␣␣40", "␣fjp␣␣␣␣␣␣␣l␣␣␣4", "␣ldci␣␣␣␣␣␣␣␣␣␣␣1", "␣sroi␣␣␣␣␣␣␣␣␣␣44",
       "␣ujp␣␣␣␣␣␣␣l␣␣␣5", "l␣␣␣4", "␣ldci␣␣␣␣␣␣␣␣␣␣␣2", "␣sroi␣␣␣␣␣␣␣␣␣␣44", "l␣␣␣5"},
      {"␣ldob␣␣␣␣␣␣␣␣␣␣40", "␣fjp␣␣␣␣␣␣␣l␣␣␣4", "l␣␣␣4"},
      // The else belongs to the inner if.
      {"␣ldob␣␣␣␣␣␣␣␣␣␣40", "␣fjp␣␣␣␣␣␣␣l␣␣␣4", "␣ldob␣␣␣␣␣␣␣␣␣␣40", "␣fjp␣␣␣␣␣␣␣l␣␣␣5",
       "␣ldci␣␣␣␣␣␣␣␣␣␣␣1", "␣sroi␣␣␣␣␣␣␣␣␣␣44", "␣ujp␣␣␣␣␣␣␣l␣␣␣6", "l␣␣␣5", "␣ldci␣␣␣␣␣␣␣␣␣␣␣2",
       "␣sroi␣␣␣␣␣␣␣␣␣␣44", "l␣␣␣6", "l␣␣␣4"},
      {"␣ldob␣␣␣␣␣␣␣␣␣␣40", "␣fjp␣␣␣␣␣␣␣l␣␣␣4", "l␣␣␣5", "␣ldob␣␣␣␣␣␣␣␣␣␣40", "␣fjp␣␣␣␣␣␣␣l␣␣␣6",
       "␣ujp␣␣␣␣␣␣␣l␣␣␣5", "l␣␣␣6", "l␣␣␣4"},
      {"l␣␣␣4", "␣ldob␣␣␣␣␣␣␣␣␣␣40", "␣fjp␣␣␣␣␣␣␣l␣␣␣5", "␣ldci␣␣␣␣␣␣␣␣␣␣␣1", "␣sroi␣␣␣␣␣␣␣␣␣␣44",
       "␣ujp␣␣␣␣␣␣␣l␣␣␣4", "l␣␣␣5"},
      {"l␣␣␣4", "␣ldci␣␣␣␣␣␣␣␣␣␣␣1", "␣sroi␣␣␣␣␣␣␣␣␣␣44", "␣ldci␣␣␣␣␣␣␣␣␣␣␣2", "␣sroi␣␣␣␣␣␣␣␣␣␣44",
       "␣ldob␣␣␣␣␣␣␣␣␣␣40", "␣fjp␣␣␣␣␣␣␣l␣␣␣4"},
      {"␣ldci␣␣␣␣␣␣␣␣␣␣␣1", "␣sroi␣␣␣␣␣␣␣␣␣␣44", "␣ldci␣␣␣␣␣␣␣␣␣␣␣2", "␣sroi␣␣␣␣␣␣␣␣␣␣44"},
      // while takes 4 and 5 around its condition, repeat 6, if 7.
      {"l␣␣␣4", "␣ldob␣␣␣␣␣␣␣␣␣␣40", "␣fjp␣␣␣␣␣␣␣l␣␣␣5", "l␣␣␣6", "␣ldob␣␣␣␣␣␣␣␣␣␣40", "␣fjp␣␣␣␣␣␣␣l␣␣␣7",
       "l␣␣␣7", "␣ldob␣␣␣␣␣␣␣␣␣␣40", "␣fjp␣␣␣␣␣␣␣l␣␣␣6", "␣ujp␣␣␣␣␣␣␣l␣␣␣4", "l␣␣␣5"},
  };
  std::vector<row> rows;
  for (std::size_t k = 0; k < code.size(); ++k) rows.push_back({sources[k].c_str(), code[k], {}});
  check_rows(rows);
}

TEST(structured_statements, missing_symbols) {
  check_rows({
      {"label 10; begin begin goto 10 until", {"␣ujp␣␣␣␣␣␣␣l␣␣␣3"}, {13}},
      {"label 10; var b: boolean; begin if b goto 10",
       {"␣ldob␣␣␣␣␣␣␣␣␣␣40", "␣fjp␣␣␣␣␣␣␣l␣␣␣4", "␣ujp␣␣␣␣␣␣␣l␣␣␣3", "l␣␣␣4"},
       {52}},
      {"var i: integer; begin repeat i := 1", {"l␣␣␣3", "␣ldci␣␣␣␣␣␣␣␣␣␣␣1", "␣sroi␣␣␣␣␣␣␣␣␣␣40"}, {53}},
      {"label 10; var b: boolean; begin while b goto 10",
       {"l␣␣␣4", "␣ldob␣␣␣␣␣␣␣␣␣␣40", "␣fjp␣␣␣␣␣␣␣l␣␣␣5", "␣ujp␣␣␣␣␣␣␣l␣␣␣3", "␣ujp␣␣␣␣␣␣␣l␣␣␣4", "l␣␣␣5"},
       {54}},
      // A keyword after a statement without a semicolon: error 6 and, in a
      // repeat body only, 14; the statement is compiled.
      {"label 10; var b: boolean; i: integer; begin repeat i := 1 goto 10 until b",
       {"l␣␣␣4", "␣ldci␣␣␣␣␣␣␣␣␣␣␣1", "␣sroi␣␣␣␣␣␣␣␣␣␣44", "␣ujp␣␣␣␣␣␣␣l␣␣␣3", "␣ldob␣␣␣␣␣␣␣␣␣␣40",
        "␣fjp␣␣␣␣␣␣␣l␣␣␣4"},
       {6, 14}},
      {"label 10; var i: integer; begin begin i := 1 goto 10 end",
       {"␣ldci␣␣␣␣␣␣␣␣␣␣␣1", "␣sroi␣␣␣␣␣␣␣␣␣␣40", "␣ujp␣␣␣␣␣␣␣l␣␣␣3"},
       {6}},
      // A condition that is not Boolean: the jump is written all the same.
      {"var i: integer; begin while i do", {"l␣␣␣3", "␣ldoi␣␣␣␣␣␣␣␣␣␣40", "␣fjp␣␣␣␣␣␣␣l␣␣␣4", "␣ujp␣␣␣␣␣␣␣l␣␣␣3", "l␣␣␣4"},
       {144}},
  });
}

// The program's variables, from 40: b 40, i 44, r 48, ch 56, s 60, p 64,
// a 68 (20 bytes), r2 88 and r1 100 (12 bytes each), w 112, g 117, f 119,
// su 121 and st 153.
constexpr const char* program_variables =
    "type rec = record x, y, z: integer end; "
    "var b: boolean; i: integer; r: real; ch: char; s: 1..10; p: ^integer; "
    "a: array [1..5] of integer; r1, r2: rec; w: packed array [1..5] of char; "
    "f, g: text; st, su: set of char; begin ";

TEST(assignment, shapes_conversions_and_checks) {
  const std::vector<std::pair<const char*, std::vector<std::string_view>>> cases = {
      {"i := 1", {"␣ldci␣␣␣␣␣␣␣␣␣␣␣1", "␣sroi␣␣␣␣␣␣␣␣␣␣44"}},
      {"i := s", {"␣ldoi␣␣␣␣␣␣␣␣␣␣60", "␣sroi␣␣␣␣␣␣␣␣␣␣44"}},
      {"r := i", {"␣ldoi␣␣␣␣␣␣␣␣␣␣44", "␣flt", "␣sror␣␣␣␣␣␣␣␣␣␣48"}},
      {"r := 1.5", {"␣ldcr␣␣1.5", "␣sror␣␣␣␣␣␣␣␣␣␣48"}},
      {"ch := 'a'", {"␣ldcc␣'a'", "␣chkc␣␣␣0␣␣␣␣␣␣␣␣255", "␣sroc␣␣␣␣␣␣␣␣␣␣56"}},
      {"s := i", {"␣ldoi␣␣␣␣␣␣␣␣␣␣44", "␣chki␣␣␣1␣␣␣␣␣␣␣␣␣10", "␣sroi␣␣␣␣␣␣␣␣␣␣60"}},
      {"b := true", {"␣ldcb␣␣␣␣␣␣␣␣␣␣␣1", "␣chkb␣␣␣0␣␣␣␣␣␣␣␣␣␣1", "␣srob␣␣␣␣␣␣␣␣␣␣40"}},
      {"p := nil", {"␣ldcn", "␣chka␣␣␣0␣2147483647", "␣sroa␣␣␣␣␣␣␣␣␣␣64"}},
      {"st := su", {"␣ldos␣␣␣␣␣␣␣␣␣121", "␣sros␣␣␣␣␣␣␣␣␣153"}},
      // Indirect targets: the address first, then the value.
      {"a[i] := 0",
       {"␣lao␣␣␣␣␣␣␣␣␣␣68", "␣ldoi␣␣␣␣␣␣␣␣␣␣44", "␣chki␣␣␣1␣␣␣␣␣␣␣␣␣␣5", "␣deci␣␣␣␣␣␣␣␣␣␣␣1", "␣ixa␣␣␣␣␣␣␣␣␣␣␣4",
        "␣ldci␣␣␣␣␣␣␣␣␣␣␣0", "␣stoi"}},
      {"p^ := 5", {"␣ldoa␣␣␣␣␣␣␣␣␣␣64", "␣chka␣␣␣1␣2147483647", "␣ldci␣␣␣␣␣␣␣␣␣␣␣5", "␣stoi"}},
      // Block moves.
      {"r1 := r2", {"␣lao␣␣␣␣␣␣␣␣␣100", "␣lao␣␣␣␣␣␣␣␣␣␣88", "␣mov␣␣␣␣␣␣␣␣␣␣12"}},
      {"w := 'hello'", {"␣lao␣␣␣␣␣␣␣␣␣112", "␣lca␣␣␣␣5␣'hello'", "␣mov␣␣␣␣␣␣␣␣␣␣␣5"}},
  };
  std::vector<row> rows;
  std::vector<std::string> sources;
  sources.reserve(cases.size());
  for (const auto& [statement, code] : cases) sources.push_back(std::string(program_variables) + statement);
  for (std::size_t k = 0; k < cases.size(); ++k) rows.push_back({sources[k].c_str(), cases[k].second, {}});
  check_rows(rows);
}

TEST(assignment, without_run_time_checks) {
  const std::vector<std::pair<const char*, std::vector<std::string_view>>> cases = {
      {"ch := 'a'", {"␣ldcc␣'a'", "␣sroc␣␣␣␣␣␣␣␣␣␣56"}},
      {"s := i", {"␣ldoi␣␣␣␣␣␣␣␣␣␣44", "␣sroi␣␣␣␣␣␣␣␣␣␣60"}},
      {"p := nil", {"␣ldcn", "␣sroa␣␣␣␣␣␣␣␣␣␣64"}},
      {"a[i] := 0",
       {"␣lao␣␣␣␣␣␣␣␣␣␣68", "␣ldoi␣␣␣␣␣␣␣␣␣␣44", "␣deci␣␣␣␣␣␣␣␣␣␣␣1", "␣ixa␣␣␣␣␣␣␣␣␣␣␣4", "␣ldci␣␣␣␣␣␣␣␣␣␣␣0",
        "␣stoi"}},
  };
  for (const auto& [statement, code] : cases) {
    SCOPED_TRACE(statement);
    statement_world t(std::string(program_variables) + statement + " end");
    t.declarations();
    t.c.option_debug = false;
    std::string expected;
    for (std::string_view line : code) expected += prr_lines({line});
    EXPECT_EQ(t.compile(), expected);
    EXPECT_EQ(t.c.total_errors, 0);
  }
}

TEST(assignment, errors) {
  std::vector<std::string> sources;
  const std::vector<std::pair<const char*, row>> cases = {
      {"i := r", {"", {"␣ldor␣␣␣␣␣␣␣␣␣␣48"}, {129}}},
      {"w := 'hell'", {"", {"␣lao␣␣␣␣␣␣␣␣␣112", "␣lca␣␣␣␣4␣'hell'"}, {129}}},
      {"f := g", {"", {"␣lao␣␣␣␣␣␣␣␣␣119", "␣lao␣␣␣␣␣␣␣␣␣117"}, {191, 146}}},
      {"i = 1", {"", {}, {59, 51}}},
      {"i ; i := 2", {"", {"␣ldci␣␣␣␣␣␣␣␣␣␣␣2", "␣sroi␣␣␣␣␣␣␣␣␣␣44"}, {51}}},
      // An undeclared target has no type: the value is loaded, nothing more.
      {"zz := 1", {"", {"␣ldci␣␣␣␣␣␣␣␣␣␣␣1"}, {104}}},
  };
  for (const auto& [statement, r] : cases) sources.push_back(std::string(program_variables) + statement);
  std::vector<row> rows;
  for (std::size_t k = 0; k < cases.size(); ++k)
    rows.push_back({sources[k].c_str(), cases[k].second.code, cases[k].second.errors});
  check_rows(rows);
}

TEST(assignment, in_routines) {
  // Locals of a procedure at level 2: a at 32, x at 36.
  statement_world t("procedure p; var x, a: integer; begin x := a + 1 end");
  t.declarations();
  t.open_routine();
  t.declarations();
  EXPECT_EQ(t.compile(), prr_lines({"␣lodi␣␣␣0␣␣␣␣␣␣␣␣␣32", "␣ldci␣␣␣␣␣␣␣␣␣␣␣1", "␣adi", "␣stri␣␣␣0␣␣␣␣␣␣␣␣␣36"}));
  EXPECT_EQ(t.errors(), std::vector<std::int32_t>{});

  // A var parameter: its cell is loaded, the value stored through it.
  statement_world v("procedure p; v := 5 end");
  v.open_routine();
  identifier_entry* param = v.declare("v", identifier_category::variable);
  param->type = v.c.integer_type;
  param->variable_passing = passing_kind::formal;
  param->variable_level = 2;
  param->variable_address = 32;
  EXPECT_EQ(v.compile(), prr_lines({"␣loda␣␣␣0␣␣␣␣␣␣␣␣␣32", "␣ldci␣␣␣␣␣␣␣␣␣␣␣5", "␣stoi"}));
  EXPECT_EQ(v.errors(), std::vector<std::int32_t>{});

  // The result of the function whose body is compiled, also from a routine
  // nested in it.
  statement_world f("function f: integer; f := 3 end procedure q; f := 4 end");
  f.open_routine();
  EXPECT_EQ(f.compile(), prr_lines({"␣ldci␣␣␣␣␣␣␣␣␣␣␣3", "␣stri␣␣␣0␣␣␣␣␣␣␣␣␣␣0"}));
  read_next_symbol(f.c);
  f.open_routine();
  EXPECT_EQ(f.compile(), prr_lines({"␣ldci␣␣␣␣␣␣␣␣␣␣␣4", "␣stri␣␣␣1␣␣␣␣␣␣␣␣␣␣0"}));
  EXPECT_EQ(f.errors(), std::vector<std::int32_t>{});
}

TEST(statement_dispatcher, a_procedure_name_is_a_call) {
  // p's entry label is 3.
  statement_world t("procedure p; end p end");
  t.open_routine();
  EXPECT_EQ(t.compile(), "");
  read_next_symbol(t.c);
  t.close_routine();
  EXPECT_EQ(t.compile(), prr_lines({"␣mst␣␣␣␣␣␣␣␣␣␣␣0", "␣cup␣␣␣0␣␣␣l␣␣␣3"}));
  EXPECT_EQ(t.errors(), std::vector<std::int32_t>{});
}

// Statements nest as deeply as the recursive descent allows: the four
// kinds in turn, 100000 levels, compile without error and take every label.
TEST(structured_statements, deep_nesting) {
  constexpr int depth = 100000;
  const char* openers[] = {"begin ", "if b then ", "while b do ", "repeat "};
  const char* closers[] = {"end ", "", "", "until b "};
  std::string text = "program deep; var b: boolean; begin\n";
  for (int level = 0; level < depth; ++level) {
    text += openers[level % 4];
    if (level % 100 == 99) text += "\n";
  }
  text += "b := true\n";
  for (int level = depth - 1; level >= 0; --level) {
    text += closers[level % 4];
    if (level % 100 == 0) text += "\n";
  }
  text += "end.\n";
  w3pc::testing::compilation run(text);
  run.run();
  const std::string& listing = run.listing();
  EXPECT_NE(listing.find("\nErrors in program: 0\n"), std::string::npos);
  EXPECT_EQ(listing.find("***"), std::string::npos);
  // The placeholders' two, the program's three, then one for each if and
  // repeat and two for each while.
  EXPECT_EQ(run.c.last_label_number, 2 + 3 + depth / 4 * 4);
  EXPECT_EQ(run.c.nesting_depth, 0);
}

}  // namespace
