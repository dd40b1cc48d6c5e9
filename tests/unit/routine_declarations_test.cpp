/*
 * Compiles short Pascal routine declarations and checks the errors noted, the parameter entries
 * built, the addresses laid out and the stack code written to prr. A case gives its source to
 * routine_world, runs one of the two declare methods, then reads the compiler state in w.c, looks
 * entries up by name and searches the code text. Labels count on from one routine to the next
 * within a world, so an expected label depends on what was declared earlier in the same source.
 * Many cases also check that a declaration, even a faulty one, leaves the display, the routine
 * level, the location counter and the placeholder for nameless routines as it found them.
 */
#include "front_end/routine_declarations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "declarations_fixture.h"
#include "front_end/blocks.h"
#include "front_end/declarations.h"
#include "front_end/frame_layout.h"
#include "front_end/lexer.h"

namespace {

using w3pc::identifier_entry;
using w3pc::passing_kind;
using w3pc::symbol_kind;
using enum symbol_kind;
using category = w3pc::identifier_category;
using w3pc::testing::name_of;

// The program's declaration part reduced to its routine declarations: each
// source is a row of them, ended by begin. Everything is released when a
// case ends, and every record counter must then be back at 0.
struct routine_world : w3pc::testing::declarations_world {
  using declarations_world::declarations_world;

  // The type part and the routine declarations get this same set, so a source is compiled with the
  // same followers whichever of the two declare methods runs it.
  static constexpr w3pc::symbol_set program_followers =
      w3pc::symbol_sets::block_start + w3pc::symbol_sets::statement_start - case_;

  // The current symbol must already be procedure or function on entry, otherwise the loop does
  // nothing. Each turn compiles one declaration with its body or its forward, and the first symbol
  // that starts no routine ends the loop, which in these sources is meant to be the closing begin.
  void declare_routines() {
    while (c.current_symbol == procedure || c.current_symbol == function) {
      // The keyword is copied first because reading on replaces current_symbol, and the
      // declaration needs to know later whether a result type belongs to it.
      symbol_kind keyword = c.current_symbol;
      w3pc::read_next_symbol(c);
      w3pc::compile_routine_declaration(c, keyword, program_followers);
    }
  }

  // A source that begins with a type part: the types, then the routines.
  void declare_types_and_routines() {
    // Steps over the word type, so that the type part starts at the first type name.
    w3pc::read_next_symbol(c);
    w3pc::parse_type_part(c, program_followers);
    declare_routines();
  }

  // Gives null when no procedure or function has the name; sources with faulty headings rely on
  // this to tell whether a routine was entered at all.
  identifier_entry* routine(std::string_view name) { return find(name, {category::procedure, category::function}); }

  // Follows the next links only, so names that went onto the extra list of unlisted parameters do
  // not show up here. A null list gives an empty vector, which is what a routine without
  // parameters is compared with.
  static std::vector<std::string> names(const identifier_entry* list) {
    std::vector<std::string> result;
    for (; list != nullptr; list = list->next) result.push_back(name_of(list));
    return result;
  }
};

// Cells are laid out in source order from 32, and value parameters too large for a cell get their
// copy after the last cell. The parameters belong to the body's level, one more than the level at
// which p itself is declared.
TEST(routine_declarations, parameter_cells_copies_and_levels) {
  routine_world w(
      "type rec = record a, b, c: integer end; "
      "procedure p(a, b: integer; var c: real; d: char; procedure q(x: integer); r: rec); begin end; begin");
  w.declare_types_and_routines();
  EXPECT_EQ(w.errors(), std::vector<std::int32_t>{});
  identifier_entry* p = w.routine("p");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->entry_label, 3) << "the placeholders took 1 and 2";
  EXPECT_EQ(p->declared_level, 1);
  EXPECT_FALSE(p->is_forward);
  ASSERT_EQ(routine_world::names(p->parameters), (std::vector<std::string>{"a", "b", "c", "d", "q", "r"}));

  struct expected {
    std::int32_t address;
    passing_kind passing;
  };
  // Four bytes each: two integers, the address of the var parameter c, and the char d raised to a
  // full cell. That puts the next free address at 48, where q begins.
  const expected variables[] = {{32, passing_kind::actual}, {36, passing_kind::actual},
                                {40, passing_kind::formal}, {44, passing_kind::actual}};
  identifier_entry* e = p->parameters;
  for (const expected& x : variables) {
    EXPECT_EQ(e->category, category::variable) << name_of(e);
    EXPECT_EQ(e->variable_address, x.address) << name_of(e);
    EXPECT_EQ(e->variable_passing, x.passing) << name_of(e);
    EXPECT_EQ(e->variable_level, 2) << name_of(e);
    EXPECT_TRUE(e->is_parameter);
    e = e->next;
  }
  // The loop has stepped past the four plain variables, so e now stands at the fifth parameter.
  identifier_entry* q = e;
  EXPECT_EQ(q->category, category::procedure);
  EXPECT_EQ(q->routine_passing, passing_kind::formal);
  EXPECT_EQ(q->parameter_slot, 48);
  EXPECT_EQ(q->declared_level, 2);
  ASSERT_EQ(routine_world::names(q->parameters), std::vector<std::string>{"x"});
  // q's cell takes 8 bytes, 48 to 55, so its own parameter x is placed at 56. That space is free
  // again once q's list is done, which is why r's cell begins at 56 as well.
  EXPECT_EQ(q->parameters->variable_address, 56) << "given back afterwards, meaning nothing";
  EXPECT_EQ(q->parameters->variable_level, 3);
  identifier_entry* r = q->next;
  // r's cell at 56 holds only an address and ends at 60. The copy of three integers fills 60 to
  // 71, hence the 72 expected as the frame size below.
  EXPECT_EQ(r->variable_address, 60) << "the copy after all cells";
  EXPECT_EQ(r->type, w.type_named("rec")->type);
  EXPECT_EQ(w.c.location_counter, 40) << "put back after the declaration";

  // The body copies r from its cell at 56, and the variables would begin at 72.
  const std::string& code = w.prr();
  // The copy's address is loaded first, then the caller's address out of r's cell, and mov moves
  // the 12 bytes. Label 4 is the frame size because p's entry took label 3.
  EXPECT_NE(code.find(" lda   0      60\n loda   0         56\n mov          12\n"), std::string::npos) << code;
  EXPECT_NE(code.find("l   4=         72\n"), std::string::npos) << code;
}

// Declaration and body must agree on where each argument lies. The walk over the cells is
// therefore compared with the addresses stored in the entries, for a mix of sizes that would
// expose a difference in either.
TEST(routine_declarations, the_body_finds_the_cells_the_declaration_laid_out) {
  routine_world w(
      "type rec = record a, b, c: integer end; s = set of char; "
      "procedure p(a: integer; b: real; var c: real; d: char; procedure q(x: integer); r: rec; t: s); "
      "begin end; begin");
  w.declare_types_and_routines();
  EXPECT_EQ(w.errors(), std::vector<std::int32_t>{});
  identifier_entry* p = w.routine("p");
  ASSERT_NE(p, nullptr);

  struct cell {
    std::string name;
    std::int64_t address;
    std::int64_t size;
    bool copied;
    // Lets the two vectors be compared as a whole, order included.
    bool operator==(const cell&) const = default;
  };
  std::vector<cell> cells;
  w3pc::for_each_parameter_cell(p, [&cells](const identifier_entry* e, std::int64_t address) {
    cells.push_back({name_of(e), address, w3pc::parameter_cell_size(e), w3pc::is_copied_value_parameter(e)});
    // Where the value or its address lies; a copy lies elsewhere.
    if (e->category == category::variable && !w3pc::is_copied_value_parameter(e)) {
      EXPECT_EQ(e->variable_address, address) << name_of(e);
    }
  });
  // The var real c takes 4 bytes where the value real b takes 8, since only an address is passed.
  // The set t lies in its cell with all 32 bytes, while the record r has a 4-byte cell and a copy.
  const std::vector<cell> expected{{"a", 32, 4, false}, {"b", 36, 8, false}, {"c", 44, 4, false},
                                   {"d", 48, 4, false}, {"q", 52, 8, false}, {"r", 60, 4, true},
                                   {"t", 64, 32, false}};
  EXPECT_EQ(cells, expected);
  // Five steps from a lead to r. The last cell, t's, runs from 64 to 95, so the copy begins at 96.
  EXPECT_EQ(p->parameters->next->next->next->next->next->variable_address, 96) << "r's copy after all cells";

  // Besides the record, a missing type and a file also come to 4 bytes; a missing type must still
  // give a size, because a parameter of unknown type stays in the list and takes a cell.
  EXPECT_EQ(w3pc::variable_cell_size(passing_kind::formal, w.type_named("rec")->type), 4);
  EXPECT_EQ(w3pc::variable_cell_size(passing_kind::actual, w.type_named("rec")->type), 4);
  EXPECT_EQ(w3pc::variable_cell_size(passing_kind::actual, nullptr), 4);
  EXPECT_EQ(w3pc::variable_cell_size(passing_kind::actual, w.c.boolean_type), 4) << "raised to a multiple of 4";
  EXPECT_EQ(w3pc::variable_cell_size(passing_kind::actual, w.c.real_type), 8);
  EXPECT_EQ(w3pc::variable_cell_size(passing_kind::formal, w.c.real_type), 4);
  EXPECT_EQ(w3pc::variable_cell_size(passing_kind::actual, w.c.text_type), 4);
}

TEST(routine_declarations, heading_and_parameter_list_errors) {
  // The errors are compared in the order in which they were noted. The parameters are compared
  // only if a routine p or f was entered, so they stay empty in the rows without a name.
  struct row {
    const char* source;
    std::vector<std::int32_t> errors;
    std::vector<std::string> parameters;  // of the routine named p, or f
  };
  // A name whose type is missing falls out of the list, as a and b do in "a, b integer", whereas
  // one with an undeclared type name stays, as x does in "x: nothing". A name given twice is
  // reported with 101 but keeps both places in the list.
  const row rows[] = {
      {"procedure p(var : integer); begin end; begin", {}, {}},
      {"procedure p(function : integer); begin end; begin", {2}, {}},
      {"procedure p(procedure (x: integer)); begin end; begin", {2}, {}},
      {"procedure p(a: integer var b: char); begin end; begin", {}, {"a", "b"}},
      {"procedure p(a: integer x: char); begin end; begin", {7}, {"a"}},
      {"procedure p(a, b integer); begin end; begin", {7, 5}, {}},
      {"procedure p(a: ; b: char); begin end; begin", {2}, {"b"}},
      {"procedure p(a: integer; begin end; begin", {4, 14}, {"a"}},
      {"procedure p x; begin end; begin", {7}, {}},
      {"procedure p(x: integer) y; begin end; begin", {6}, {"x"}},
      {"procedure p(; x: integer); begin end; begin", {7}, {"x"}},
      {"procedure p(a: integer; a: real); begin end; begin", {101}, {"a", "a"}},
      {"procedure p(f: text); begin end; begin", {121}, {"f"}},
      {"procedure p(function g: text); begin end; begin", {120}, {"g"}},
      {"procedure p(function g); begin end; begin", {7, 5}, {"g"}},
      {"procedure p(procedure q(a; b: char); c: char); begin end; begin", {7, 5}, {"q", "c"}},
      {"procedure p(x: nothing); begin end; begin", {104}, {"x"}},
      {"procedure p; begin end; procedure p; begin end; begin", {160, 101}, {}},
      {"function f; begin end; begin", {123}, {}},
      {"function f: text; begin end; begin", {120}, {}},
      {"function f: 5; begin end; begin", {2}, {}},
      {"function f(x: integer) integer; begin end; begin", {6, 123}, {"x"}},
      {"procedure ; begin end; begin", {2}, {}},
      {"function (x: integer): real; begin end; begin", {2}, {}},
      {"procedure p; forward; x begin", {6}, {}},
      {"procedure p; begin end var x: integer; begin end; begin", {6, 14}, {}},
      {"function f: integer; forward; procedure f; begin end; begin", {160, 101}, {}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.source);
    routine_world w(r.source);
    w.declare_routines();
    EXPECT_EQ(w.errors(), r.errors);
    // Recovery has to bring each row to a begin, also where stray symbols such as the x after
    // forward must be skipped.
    EXPECT_EQ(w.c.current_symbol, begin);
    identifier_entry* e = w.routine("p");
    // Both lookups may fail, in the rows whose heading has no name; this is no error here, so the
    // null is tested instead of asserted.
    if (e == nullptr) e = w.routine("f");
    if (e != nullptr) {
      EXPECT_EQ(routine_world::names(e->parameters), r.parameters);
    }
    EXPECT_EQ(w.c.undeclared_function->parameters, nullptr) << "a nameless routine's list is nobody's";
    EXPECT_EQ(w.c.undeclared_function->type, nullptr);
    // These are the values from before the declaration. A heading that fails halfway must still
    // close its scope and put the level and counter back, or the next routine would be placed
    // wrongly.
    EXPECT_EQ(w.c.display_top, 1);
    EXPECT_EQ(w.c.routine_level, 1);
    EXPECT_EQ(w.c.location_counter, 40);
  }
}

// The return instruction follows the result type: the enumeration gives reti, the subrange of
// characters retc, the pointer reta and real retr. The array is refused with 120, and its function
// then returns like a procedure.
TEST(routine_declarations, result_types) {
  routine_world w(
      "type colour = (red, green); letter = 'a'..'z'; link = ^colour; row = array [1..2] of char; "
      "function a: colour; begin end; function b: letter; begin end; function c: link; begin end; "
      "function d: row; begin end; function e: real; begin end; begin");
  w.declare_types_and_routines();
  EXPECT_EQ(w.errors(), std::vector<std::int32_t>{120});
  EXPECT_EQ(w.routine("a")->type, w.type_named("colour")->type);
  EXPECT_EQ(w.routine("b")->type, w.type_named("letter")->type);
  EXPECT_EQ(w.routine("c")->type, w.type_named("link")->type);
  EXPECT_EQ(w.routine("d")->type, nullptr) << "an array result is dropped";
  EXPECT_EQ(w.routine("e")->type, w.c.real_type);
  const std::string& code = w.prr();
  for (const char* ret : {" reti\n", " retc\n", " reta\n", " retr\n"}) EXPECT_NE(code.find(ret), std::string::npos) << ret;
  EXPECT_NE(code.find(" retp\n"), std::string::npos) << "d has no result type left";
}

TEST(routine_declarations, forward_declarations_and_their_completion) {
  struct row {
    const char* source;
    std::vector<std::int32_t> errors;
    std::vector<std::string> parameters;  // of p or f afterwards
    const char* frame;                    // the value line of the completion's frame-size label
  };
  // The frame shows where the variables were placed. In the third row the cells lie at 32 and 36,
  // the file's copy of 2 bytes at 40 and v at 42, and the end at 43 is raised to 44. In the
  // fourth, x ends at 36, the dropped y: real still takes 36 to 43, and v ends at 48.
  const row rows[] = {
      // Labels: p 3, the completion's body 4 and 5.
      {"procedure p(x: integer); forward; procedure p; var v: integer; begin end; begin", {}, {"x"},
       "l   4=         40"},
      {"procedure p(procedure q); forward; procedure p; var v: integer; begin end; begin", {}, {"q"},
       "l   4=         44"},
      {"procedure p(f: text; c: char); forward; procedure p; var v: char; begin end; begin", {121}, {"f", "c"},
       "l   4=         44"},
      // The repeated list is analysed with the location counter where the
      // first one left it, and dropped.
      {"procedure p(x: integer); forward; procedure p(y: real); var v: integer; begin end; begin", {119}, {"x"},
       "l   4=         48"},
      {"procedure p(x: integer); forward; procedure p(x: integer); begin end; begin", {119, 101}, {"x"},
       "l   4=         40"},
      {"function f(x: integer): integer; forward; function f(y: real): real; begin end; begin", {119, 122},
       {"x"}, "l   4=         44"},
      {"function f: integer; forward; function f; begin end; begin", {}, {}, "l   4=         32"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.source);
    routine_world w(r.source);
    w.declare_routines();
    EXPECT_EQ(w.errors(), r.errors);
    identifier_entry* e = w.routine("p");
    if (e == nullptr) e = w.routine("f");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->entry_label, 3) << "kept from the forward declaration";
    EXPECT_FALSE(e->is_forward);
    EXPECT_EQ(routine_world::names(e->parameters), r.parameters);
    EXPECT_NE(w.prr().find(std::string(r.frame) + "\n"), std::string::npos) << w.prr();
    // The first and the last place found are the same, so label 3 is not set a second time by the
    // completion.
    EXPECT_EQ(w.prr().find("l   3\n"), w.prr().rfind("l   3\n")) << "one body at the forward label";
  }
}

// A list repeated at a completion is placed from where the first list
// left the counter, which need not be a multiple of 4 after a copy: a
// routine parameter's slot is that counter, its cell begins at the next
// multiple of 4, and the body's calls through it use the slot. The counter
// there is the largest end of a cell or copy, also when a copy wrapped.
TEST(routine_declarations, a_completion_places_from_the_end_of_the_first_list) {
  {
    // f: cell 32, copy 36 and 37. q: slot 38, cell 40 to 47.
    routine_world w("procedure p(f: text); forward; procedure p(procedure q); begin q end; begin");
    w.declare_routines();
    // 121 is for the file passed by value, 119 for the list given again at the completion.
    EXPECT_EQ(w.errors(), (std::vector<std::int32_t>{121, 119}));
    const std::string& code = w.prr();
    // The call through q loads the slot, 38, and not the raised address 40 at which the cell
    // begins.
    EXPECT_NE(code.find(" mst           0\n lda   0      38\n"), std::string::npos) << code;
    EXPECT_NE(code.find("l   4=         48\n"), std::string::npos) << code;
  }
  {
    // Cells 32 and 36; b's copy at 40, a's at 40 + 2147483647 wrapped,
    // -2147483609, ending at 38. The largest end, 40 + 2147483647, wraps to
    // where v lies; the frame ends after v, at 2147483688 read unsigned.
    routine_world w(
        "type big = array [1..2147483647] of boolean; procedure p(a, b: big); forward; "
        "procedure p; var v: char; begin v := 'x' end; begin");
    w.declare_types_and_routines();
    // Sizes this large wrap the 32-bit counter without an error being noted, so the wrapped
    // addresses are part of the expected code.
    EXPECT_EQ(w.errors(), std::vector<std::int32_t>{});
    const std::string& code = w.prr();
    // 40 + 2147483647 is 2147483687, and less 4294967296 that is -2147483609. The minus sign fills
    // the last blank of the address field, so no space is left before it.
    EXPECT_NE(code.find(" lda   0-2147483609\n loda   0         32\n"), std::string::npos) << code;
    EXPECT_NE(code.find(" strc   0-2147483609\n"), std::string::npos) << code;
    // v's address read unsigned is 2147483687; its one byte brings the end to 2147483688, already
    // a multiple of 4.
    EXPECT_NE(code.find("l   4= 2147483688\n"), std::string::npos) << code;
  }
}

// Unlike a repeated parameter list, which is dropped, a repeated result type replaces the first
// one although 122 is noted, and the return instruction follows it.
TEST(routine_declarations, a_completion_takes_the_new_result_type) {
  routine_world w("function f: integer; forward; function f: real; begin end; begin");
  w.declare_routines();
  EXPECT_EQ(w.errors(), std::vector<std::int32_t>{122});
  EXPECT_EQ(w.routine("f")->type, w.c.real_type);
  EXPECT_NE(w.prr().find(" retr\n"), std::string::npos);
}

// 119 is for the repeated list and 161 for the second forward. The routine stays open all the
// same, so the third declaration completes it without a further error.
TEST(routine_declarations, forward_again_keeps_the_routine_open) {
  routine_world w("procedure p(a: integer); forward; procedure p(b: char); forward; procedure p; begin end; begin");
  w.declare_routines();
  EXPECT_EQ(w.errors(), (std::vector<std::int32_t>{119, 161}));
  identifier_entry* p = w.routine("p");
  EXPECT_FALSE(p->is_forward) << "completed by the third declaration";
  EXPECT_EQ(routine_world::names(p->parameters), std::vector<std::string>{"a"});
}

// The completion reopens the scope at the first parameter, through the tree
// links the parameters got when entered; names that went into no list stay
// in that tree, on the routine's extra list, without type or address.
TEST(routine_declarations, a_forward_scope_keeps_its_tree_with_unlisted_names) {
  // In both routines m lacks its colon and type, which gives 7 and 5 each time. It is still
  // entered in the scope's tree, and leaving it out there would cut off the names that hang below
  // it.
  routine_world w("procedure p(m; z, a: integer); forward; procedure q(a: integer; m; z: integer); forward; begin");
  w.declare_routines();
  EXPECT_EQ(w.errors(), (std::vector<std::int32_t>{7, 5, 7, 5}));
  identifier_entry* p = w.routine("p");
  ASSERT_EQ(routine_world::names(p->parameters), (std::vector<std::string>{"z", "a"}));
  EXPECT_TRUE(p->is_forward);
  // m was entered first: z lies right of it, a left, and z roots nothing.
  EXPECT_EQ(w3pc::testing::tree_shape(p->parameters), "z");
  // m takes no cell, so z gets the first address, 32, although it stands second in the source.
  EXPECT_EQ(p->parameters->variable_address, 32);
  EXPECT_EQ(p->parameters->next->variable_address, 36);
  ASSERT_NE(p->unlisted_parameters, nullptr);
  EXPECT_EQ(name_of(p->unlisted_parameters), "m");
  EXPECT_EQ(p->unlisted_parameters->next_unlisted, nullptr);
  EXPECT_EQ(p->unlisted_parameters->type, nullptr);
  EXPECT_TRUE(p->unlisted_parameters->is_parameter);

  identifier_entry* q = w.routine("q");
  ASSERT_EQ(routine_world::names(q->parameters), (std::vector<std::string>{"a", "z"}));
  // Here the first parameter is also the root, so the whole tree is seen from it: z can be reached
  // only through the unlisted m.
  EXPECT_EQ(w3pc::testing::tree_shape(q->parameters), "a(-,m(-,z))");
  ASSERT_NE(q->unlisted_parameters, nullptr);
  EXPECT_EQ(name_of(q->unlisted_parameters), "m");
  EXPECT_EQ(q->parameters->next->variable_address, 36);
}

// No errors are compared, since the point is that every record is given back when the world ends.
// The sources leave unlisted names in a first list, in a repeated one, after a second forward and
// inside parameter routines, and the last one never completes its routine.
TEST(routine_declarations, unlisted_parameters_of_a_forward_declaration_are_released) {
  const char* sources[] = {
      "procedure p(m; z, a: integer); forward; procedure p; var b, y: integer; begin end; begin",
      "procedure p(x: integer); forward; procedure p(w, y: integer; procedure q(s: char); a, b); "
      "var c: char; begin end; begin",
      "procedure p(x: integer); forward; procedure p(y: char); forward; procedure p; var a, z: char; begin end; begin",
      "procedure p(procedure q(a, b; c: char); function (d: integer): real); forward; procedure p; var e: integer; "
      "begin end; begin",
      "procedure p(x: integer); forward; begin",
  };
  for (const char* source : sources) {
    SCOPED_TRACE(source);
    routine_world w(source);
    w.declare_routines();
    EXPECT_EQ(w.c.current_symbol, begin);
  }
}

// The list repeated at a completion goes on the routine's extra list and
// stays in the reopened tree, so a later completion walks through it; the
// nameless routine's extra list goes when its declaration ends.
TEST(routine_declarations, names_in_no_list_live_as_long_as_their_routine) {
  routine_world w(
      "procedure p(x: integer); forward; procedure p(y: char); forward; procedure p; var a: char; begin end; "
      "procedure (f; procedure (g; h: integer)); begin end; begin");
  w.declare_routines();
  // 119 and 161 come from p's second declaration. After that the nameless procedure and the
  // nameless parameter procedure inside it give 2 each, each followed by 7 and 5 for the names f
  // and g without type.
  EXPECT_EQ(w.errors(), (std::vector<std::int32_t>{119, 161, 2, 7, 5, 2, 7, 5}));
  identifier_entry* p = w.routine("p");
  ASSERT_EQ(routine_world::names(p->parameters), (std::vector<std::string>{"x"}));
  ASSERT_NE(p->unlisted_parameters, nullptr);
  EXPECT_EQ(name_of(p->unlisted_parameters), "y");
  EXPECT_EQ(p->unlisted_parameters->type, w.c.char_type);
  // x fills 32 to 35 and the repeated list goes on from there, so y gets 36 even though it is no
  // parameter of p.
  EXPECT_EQ(p->unlisted_parameters->variable_address, 36);
  EXPECT_EQ(p->unlisted_parameters->next_unlisted, nullptr);
  EXPECT_FALSE(p->is_forward);
  EXPECT_EQ(w.c.undeclared_function->parameters, nullptr);
  EXPECT_EQ(w.c.undeclared_function->unlisted_parameters, nullptr);
}

// A nameless routine borrows the function placeholder as its entry; one
// declared inside another must give the outer one its list and type back.
TEST(routine_declarations, nameless_routines_nest) {
  routine_world w(
      "function (f: text): real; procedure (g: integer); begin end; begin end; "
      "procedure p(h: text); begin end; begin");
  w.declare_routines();
  // The first 121 belongs to the outer routine's f and the last to p's h, so the list of p is
  // analysed normally after both nameless routines.
  EXPECT_EQ(w.errors(), (std::vector<std::int32_t>{2, 121, 2, 121}));
  EXPECT_EQ(w.c.undeclared_function->parameters, nullptr);
  EXPECT_EQ(w.c.undeclared_function->type, nullptr);
  EXPECT_FALSE(w.c.undeclared_function->is_forward);
  // Labels: the placeholder's 2; the inner body 3, 4; the outer body 5, 6; p 7.
  const std::string inner = "l   2\n ents       l   3\n ente       l   4\n retp\n";
  // Copying f from cell 32 to 36 shows that the outer list is back after the inner declaration,
  // and retr shows the same for the type. The inner body ends with retp, so it did not see the
  // outer result type. Both bodies begin at label 2 because they share the placeholder's entry.
  const std::string outer = "l   2\n ents       l   5\n ente       l   6\n lda   0      36\n loda   0         32\n"
                            "i   10\n mov           2\n retr\n";
  const std::string& code = w.prr();
  EXPECT_NE(code.find(inner), std::string::npos) << code;
  EXPECT_NE(code.find(outer), std::string::npos) << code;
}

TEST(routine_declarations, nameless_forward_leaves_the_placeholder_clean) {
  // The second nameless routine must not count as the completion of the first, so nothing beyond
  // the two missing names is noted, and the integer result must not reach the procedure.
  routine_world w("function (x: integer): integer; forward; procedure ; begin end; begin");
  w.declare_routines();
  EXPECT_EQ(w.errors(), (std::vector<std::int32_t>{2, 2}));
  EXPECT_FALSE(w.c.undeclared_function->is_forward);
  EXPECT_EQ(w.c.undeclared_function->parameters, nullptr);
  EXPECT_NE(w.prr().find(" retp\n"), std::string::npos) << "the procedure has no result type";
}

// Writes depth - 1 headings, then the innermost text, then a body for each heading. For depth 3
// that is p1, p2, the innermost, two bodies and the program's begin; the innermost text must
// therefore bring its own body or forward.
std::string nested_routines(int depth, const std::string& innermost) {
  std::string source;
  for (int i = 1; i < depth; ++i) source += "procedure p" + std::to_string(i) + ";\n";
  source += innermost + "\n";
  for (int i = 1; i < depth; ++i) source += "begin end;\n";
  return source + "begin";
}

TEST(routine_declarations, routines_nest_254_levels_deep) {
  // The program stands at level 1, so the body of the 254th nested routine is at level 255, the
  // last one allowed.
  routine_world w(nested_routines(254, "procedure deepest(x: integer); begin end;"));
  w.declare_routines();
  EXPECT_EQ(w.c.total_errors, 0);
  EXPECT_EQ(w.c.routine_level, 1);
}

TEST(routine_declarations, the_255th_level_is_refused) {
  // One routine deeper needs level 256. It is reported once and still compiled to its end, and the
  // level has to return to 1, so leaving the refused routine must not lower it once too often.
  routine_world w(nested_routines(255, "procedure deepest(x: integer); begin end;"));
  w.declare_routines();
  EXPECT_EQ(w.c.total_errors, 1);
  EXPECT_TRUE(w.c.error_seen[251]);
  EXPECT_EQ(w.c.routine_level, 1);
}

// Past the display's 300 entries nothing is opened: parameters, names in no
// list and the routine's own declarations go into the innermost scope.
TEST(routine_declarations, without_a_scope_everything_goes_into_the_innermost_one) {
  // Three declarations stand at depth 300, a forward, its completion and a nameless routine, so
  // each of these ways of opening a scope is tried with the display full.
  routine_world w(nested_routines(
      300,
      "procedure deepest(a: integer; b; procedure q(x; y: char)); forward;\n"
      "procedure deepest(c: real); var v: integer; begin end;\n"
      "procedure (f: text); begin end;"));
  w.declare_routines();
  // Only the flags are looked at, because 251 is noted again for each routine nested past the
  // level limit, well before the display runs out with 250.
  EXPECT_TRUE(w.c.error_seen[250]);
  EXPECT_TRUE(w.c.error_seen[251]);
  // A routine that opened no scope must not close one either, or the display would end below 1.
  EXPECT_EQ(w.c.display_top, 1);
  EXPECT_EQ(w.c.routine_level, 1);
  EXPECT_EQ(w.c.undeclared_function->parameters, nullptr);
}

}  // namespace
