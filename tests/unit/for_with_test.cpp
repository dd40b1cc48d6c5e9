// The for and with statements, one statement at a time, in the program's
// frame of structured_statement_fixture.h (i integer at 40, ch char at 44,
// bo Boolean at 45, r real at 48, k 1..10 at 56, col (red, green, blue) at
// 60, s a set at 64, rec a record of a: integer at 0 and b: char at 4, at
// 96; the frame ends at 101, so temporaries begin at 104). Labels 1 and 2
// are the placeholders', so a for statement takes L = 3 and X = 4.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "structured_statement_fixture.h"

namespace {

using namespace w3pc;
using namespace w3pc::testing;

// A row's temporaries are given back: the frame ends where it began.
void check_rows(const std::vector<statement_row>& rows) {
  check_statement_rows(rows, [](const structured_statement_world& w) { EXPECT_EQ(w.c.location_counter, 101); });
}

// The loop over a control variable with the given load, store and letters,
// temporaries at s and s + 4, and the final value's conversion.
struct loop_shape {
  std::string load, store, step;    // " ldoi 40", " sroi 40", " inci 1"
  std::string ord;                  // after each load of a non-integer ordinal
  char letter;                      // of the comparisons
  std::string compare = "leq";
};

code_lines loop(const loop_shape& l, const code_lines& initial, const code_lines& final_value, std::int32_t s,
                const code_lines& body = {}) {
  const std::string letter(1, l.letter);
  code_lines conversion;
  if (!l.ord.empty()) conversion.push_back(l.ord);
  return code_of(initial, two("stri", 0, s), final_value, conversion, two("stri", 0, s + 4), two("lodi", 0, s),
                 l.store, label(3), l.load, conversion, two("lodi", 0, s + 4), op(l.compare + letter), jump("fjp", 4),
                 body, l.load, conversion, two("lodi", 0, s + 4), op("equ" + letter), jump("tjp", 4), l.load, l.step,
                 l.store, jump("ujp", 3), label(4));
}

TEST(for_statement, loops_over_the_ordinal_types) {
  const loop_shape integer{one("ldoi", 40), one("sroi", 40), one("inci", 1), "", 'i'};
  const loop_shape downward{one("ldoi", 40), one("sroi", 40), one("deci", 1), "", 'i', "geq"};
  const loop_shape character{one("ldoc", 44), one("sroc", 44), one("incc", 1), op("ordc"), 'c'};
  const loop_shape boolean{one("ldob", 45), one("srob", 45), one("incb", 1), op("ordb"), 'b'};
  const loop_shape enumeration{one("ldoi", 60), one("sroi", 60), one("inci", 1), op("ordi"), 'i'};
  const loop_shape small{one("ldoi", 56), one("sroi", 56), one("inci", 1), "", 'i'};
  check_rows({
      {"for i := 1 to 10 do k := i",
       loop(integer, {ldci(1)}, {ldci(10)}, 104, {one("ldoi", 40), two("chki", 1, 10), one("sroi", 56)}),
       {}},
      {"for i := 10 downto 1 do", loop(downward, {ldci(10)}, {ldci(1)}, 104), {}},
      // The initial value is stored as it is; the final one as an ordinal.
      {"for ch := 'a' to 'z' do", loop(character, {op("ldcc 'a'")}, {op("ldcc 'z'")}, 104), {}},
      {"for bo := false to true do", loop(boolean, {one("ldcb", 0)}, {one("ldcb", 1)}, 104), {}},
      {"for col := red to blue do", loop(enumeration, {ldci(0)}, {ldci(2)}, 104), {}},
      {"for k := 1 to i do", loop(small, {ldci(1)}, {one("ldoi", 40)}, 104), {}},
  });

  // lt: 'a'..'c' declared after rec, at 101 (a char subrange aligns to 1)
  // and a word long; the frame ends at 105 and the temporaries lie at 108.
  // A subrange of char keeps the comparison letter i, but is stepped as char.
  structured_statement_world w("for lt := 'a' to 'c' do ;");
  program_frame frame(w);
  w.variable("lt", frame.letters, 1, 101);
  w.frame_ends_at(105);
  const loop_shape letters{one("ldoc", 101), one("sroc", 101), one("incc", 1), op("ordc"), 'i'};
  EXPECT_EQ(w.compile(), loop(letters, {op("ldcc 'a'")}, {op("ldcc 'c'")}, 108));
  EXPECT_EQ(w.errors(), error_numbers{});
  EXPECT_EQ(w.c.location_counter, 105);
  EXPECT_EQ(w.c.current_symbol, symbol_kind::semicolon);
}

TEST(for_statement, the_temporaries_lie_above_the_variables) {
  // The frame ends at 101: the temporaries begin at the next multiple of 4.
  structured_statement_world w("for i := 1 to 2 do ;");
  program_frame frame(w);
  w.frame_ends_at(101);
  const loop_shape integer{one("ldoi", 40), one("sroi", 40), one("inci", 1), "", 'i'};
  EXPECT_EQ(w.compile(), loop(integer, {ldci(1)}, {ldci(2)}, 104));
  EXPECT_EQ(w.c.location_counter, 101);
  EXPECT_EQ(w.emitter.max_location, 112);
  // The comparison's result is taken by the jumps: the loop leaves the stack
  // as it found it, at most two values deep.
  EXPECT_EQ(w.emitter.stack_depth, 32);
  EXPECT_EQ(w.emitter.max_stack_depth, 34);
  EXPECT_EQ(two("stri", 0, 104), " stri   0        104");
}

TEST(for_statement, nested_loops_keep_the_deepest_use) {
  // n at 104, the frame ends at 108: the outer loop's temporaries at 108 and
  // 112, the inner loop's at 116 and 120.
  structured_statement_world w("for i := 1 to 2 do for n := 3 to 4 do ;");
  program_frame frame(w);
  w.variable("n", w.c.integer_type, 1, 104);
  w.frame_ends_at(108);
  EXPECT_EQ(w.compile(),
            code_of(ldci(1), two("stri", 0, 108), ldci(2), two("stri", 0, 112), two("lodi", 0, 108), one("sroi", 40),
                    label(3), one("ldoi", 40), two("lodi", 0, 112), op("leqi"), jump("fjp", 4),
                    // the inner loop
                    ldci(3), two("stri", 0, 116), ldci(4), two("stri", 0, 120), two("lodi", 0, 116), one("sroi", 104),
                    label(5), one("ldoi", 104), two("lodi", 0, 120), op("leqi"), jump("fjp", 6), one("ldoi", 104),
                    two("lodi", 0, 120), op("equi"), jump("tjp", 6), one("ldoi", 104), one("inci", 1),
                    one("sroi", 104), jump("ujp", 5), label(6),
                    // the outer loop's step
                    one("ldoi", 40), two("lodi", 0, 112), op("equi"), jump("tjp", 4), one("ldoi", 40), one("inci", 1),
                    one("sroi", 40), jump("ujp", 3), label(4)));
  EXPECT_EQ(w.c.location_counter, 108);
  EXPECT_EQ(w.emitter.max_location, 124);

  // A later, shallower loop does not lower it; a higher mark stays.
  structured_statement_world v("begin for i := 1 to 2 do for k := 1 to 2 do ; for i := 1 to 2 do end ;");
  program_frame vf(v);
  v.compile();
  EXPECT_EQ(v.c.location_counter, 101) << "back at the frame's end";
  EXPECT_EQ(v.emitter.max_location, 120) << "two loops deep from 104";
  structured_statement_world u("for i := 1 to 2 do ;");
  program_frame uf(u);
  u.emitter.max_location = 200;
  u.compile();
  EXPECT_EQ(u.emitter.max_location, 200);
}

TEST(for_statement, a_local_control_variable_uses_lod_and_str) {
  structured_statement_world w("for j := 10 downto 1 do ;");
  program_frame frame(w);
  w.enter_routine();
  w.variable("j", w.c.integer_type, 2, 32);
  w.frame_ends_at(36);
  const loop_shape local{two("lodi", 0, 32), two("stri", 0, 32), one("deci", 1), "", 'i', "geq"};
  EXPECT_EQ(w.compile(), loop(local, {ldci(10)}, {ldci(1)}, 36));
  EXPECT_EQ(w.errors(), error_numbers{});
  EXPECT_EQ(w.emitter.max_location, 44);
}

TEST(for_statement, control_variables_that_are_refused) {
  // Without a type the control variable is neither loaded nor stored; the
  // step keeps its line without a letter. Temporaries at s and s + 4.
  auto untyped_at = [](std::int32_t s) {
    return code_of(ldci(1), two("stri", 0, s), ldci(2), two("stri", 0, s + 4), two("lodi", 0, s), label(3),
                   two("lodi", 0, s + 4), op("leqi"), jump("fjp", 4), two("lodi", 0, s + 4), op("equi"),
                   jump("tjp", 4), one("inc", 1), jump("ujp", 3), label(4));
  };
  const code_lines untyped = untyped_at(104);
  check_rows({
      {"for := 1 to 2 do", untyped, {2}},
      {"for 5 := 1 to 2 do", untyped, {2}},
      {"for r := 1 to 2 do", untyped, {143}},
      {"for s := 1 to 2 do", untyped, {143}},
      {"for rec := 1 to 2 do", untyped, {143}},
  });

  // A var parameter.
  structured_statement_world w("for v := 1 to 2 do ;");
  program_frame frame(w);
  w.enter_routine();
  w.variable("v", w.c.integer_type, 2, 32, passing_kind::formal);
  w.frame_ends_at(36);
  EXPECT_EQ(w.compile(), untyped_at(36));
  EXPECT_EQ(w.errors(), error_numbers{155});

  // A subrange of real, at 104 (declared only with an error), is refused as
  // real is.
  structured_statement_world x("for x := 1 to 2 do ;");
  program_frame xf(x);
  x.variable("x", x.subrange(x.c.real_type, 1, 2), 1, 104);
  x.frame_ends_at(108);
  EXPECT_EQ(x.compile(), untyped_at(108));
  EXPECT_EQ(x.errors(), error_numbers{143});

  // A variable of the enclosing block: the loop is compiled on it.
  structured_statement_world g("for i := 1 to 2 do ;");
  program_frame gf(g);
  g.enter_routine();
  g.frame_ends_at(32);
  const loop_shape global{one("ldoi", 40), one("sroi", 40), one("inci", 1), "", 'i'};
  EXPECT_EQ(g.compile(), loop(global, {ldci(1)}, {ldci(2)}, 32));
  EXPECT_EQ(g.errors(), error_numbers{183});
}

TEST(for_statement, bounds_that_are_not_stored) {
  const loop_shape integer{one("ldoi", 40), one("sroi", 40), one("inci", 1), "", 'i'};
  // Without an initial value: the final one and the loop as usual.
  code_lines no_initial = code_of(ldci(10), two("stri", 0, 108), two("lodi", 0, 104), one("sroi", 40), label(3),
                                  one("ldoi", 40), two("lodi", 0, 108), op("leqi"), jump("fjp", 4), one("ldoi", 40),
                                  two("lodi", 0, 108), op("equi"), jump("tjp", 4), one("ldoi", 40), one("inci", 1),
                                  one("sroi", 40), jump("ujp", 3), label(4));
  // Without a final value: nothing reserved, the exit label is the first
  // one taken, the loop label 0.
  auto no_final = [](const std::string& step) {
    return code_of(ldci(1), two("stri", 0, 104), jump("fjp", 3), one("ldoi", 40), two("lodi", 0, 108), op("equi"),
                   jump("tjp", 3), one("ldoi", 40), step, one("sroi", 40), jump("ujp", 0), label(3));
  };
  check_rows({
      {"for i 1 to 10 do", no_initial, {51}},
      {"for i := s to 10 do", no_initial, {144}},
      {"for i := 'a' to 10 do", no_initial, {145}},
      {"for i := 1.5 to 10 do", no_initial, {145}},
      {"for i := 1 do", no_final(one("inci", 1)), {55}},
      {"for i := 1 to s do", no_final(one("inci", 1)), {144}},
      {"for i := 1 downto 'z' do", no_final(one("deci", 1)), {145}},
      {"for i := 1 to nothing do", no_final(one("inci", 1)), {104}},
      // The body is compiled from where do should have been.
      {"for i := 1 to 10 begin i := 3 end", loop(integer, {ldci(1)}, {ldci(10)}, 104, {ldci(3), one("sroi", 40)}),
       {54}},
  });
  EXPECT_EQ(jump("ujp", 0), " ujp       l   0");
}

// ------------------------------------------------------------------ with

TEST(with_statement, a_record_at_a_fixed_place_writes_no_code) {
  check_rows({
      {"with rec do i := a", {one("ldoi", 96), one("sroi", 40)}, {}},
      {"with rec do b := 'x'", {op("ldcc 'x'"), two("chkc", 0, 255), one("sroc", 100)}, {}},
      {"with rec do", {}, {}},
  });
}

// p: ^ the record at 104, recs: array [1..3] of the record at 108, last a
// char at 132; the frame ends at 133, and the record's address is kept at
// the next multiple of 4.
struct pointer_frame : program_frame {
  explicit pointer_frame(structured_statement_world& w) : program_frame(w) {
    w.variable("p", w.pointer_to(record), 1, 104);
    w.variable("recs", w.array(w.subrange(w.c.integer_type, 1, 3), record, 24), 1, 108);
    w.variable("last", w.c.char_type, 1, 132);
    w.frame_ends_at(133);
  }
};

TEST(with_statement, a_record_reached_by_address_keeps_it_in_a_temporary) {
  {
    structured_statement_world w("with p^ do i := a ;");
    pointer_frame frame(w);
    EXPECT_EQ(w.compile(), code_of(one("ldoa", 104), two("chka", 1, 2147483647), two("stra", 0, 136),
                                   one("ldoa", 136), one("indi", 0), one("sroi", 40)));
    EXPECT_EQ(w.errors(), error_numbers{});
    EXPECT_EQ(w.c.location_counter, 133);
    EXPECT_EQ(w.emitter.max_location, 140);
  }
  {
    structured_statement_world w("with recs[i] do b := 'x' ;");
    pointer_frame frame(w);
    EXPECT_EQ(w.compile(), code_of(" lao" + right(108, 12), one("ldoi", 40), two("chki", 1, 3), one("deci", 1),
                                   " ixa" + right(8, 12), two("stra", 0, 136), one("ldoa", 136), one("inca", 4),
                                   op("ldcc 'x'"), two("chkc", 0, 255), op("stoc")));
    EXPECT_EQ(w.c.location_counter, 133);
    EXPECT_EQ(w.emitter.max_location, 140);
  }
  {
    // A var parameter of a record type, in a procedure.
    structured_statement_world w("with vr do a := 1 ;");
    program_frame frame(w);
    w.enter_routine();
    w.variable("vr", frame.record, 2, 32, passing_kind::formal);
    w.frame_ends_at(36);
    EXPECT_EQ(w.compile(), code_of(two("loda", 0, 32), two("stra", 0, 36), two("loda", 0, 36), ldci(1), op("stoi")));
    EXPECT_EQ(w.emitter.max_location, 40);
  }
  {
    // The temporaries of a for statement inside go above the address.
    structured_statement_world w("with p^ do for i := 1 to 2 do ;");
    pointer_frame frame(w);
    const loop_shape integer{one("ldoi", 40), one("sroi", 40), one("inci", 1), "", 'i'};
    EXPECT_EQ(w.compile(), code_of(one("ldoa", 104), two("chka", 1, 2147483647), two("stra", 0, 136),
                                   loop(integer, {ldci(1)}, {ldci(2)}, 140)));
    EXPECT_EQ(w.emitter.max_location, 148);
    EXPECT_EQ(w.c.location_counter, 133);
  }
  EXPECT_EQ(two("stra", 0, 44), " stra   0         44");
}

TEST(with_statement, several_records_and_the_later_one_first) {
  structured_statement_world w("begin with rec, other do begin a := 1; b := 'x'; c := 2 end; with other, rec do a := 3 end ;");
  program_frame frame(w);
  // other: a at 0 and c at 4; at 104.
  structure_record* other = w.record_of({{"a", w.c.integer_type, 0}, {"c", w.c.integer_type, 4}}, 8);
  w.variable("other", other, 1, 104);
  w.frame_ends_at(112);
  EXPECT_EQ(w.compile(), code_of(ldci(1), one("sroi", 104), op("ldcc 'x'"), two("chkc", 0, 255), one("sroc", 100),
                                 ldci(2), one("sroi", 108), ldci(3), one("sroi", 96)));
  EXPECT_EQ(w.errors(), error_numbers{});

  // A field of an open with scope names the next record.
  structured_statement_world n("with outer, inner do x := q ;");
  program_frame nf(n);
  structure_record* inner = n.record_of({{"x", n.c.integer_type, 0}}, 4);
  structure_record* outer = n.record_of({{"q", n.c.integer_type, 0}, {"inner", inner, 4}}, 8);
  n.variable("outer", outer, 1, 104);
  EXPECT_EQ(n.compile(), code_of(one("ldoi", 104), one("sroi", 108)));
  EXPECT_EQ(n.errors(), error_numbers{});
}

TEST(with_statement, errors) {
  check_rows({
      // Only the record gets a scope.
      {"with i, rec do a := 1", {ldci(1), one("sroi", 96)}, {140}},
      {"with , rec do a := 1", {ldci(1), one("sroi", 96)}, {2}},
      {"with do", {}, {2}},
      {"with nothing do", {}, {104}},
      {"with rec begin a := 1 end", {ldci(1), one("sroi", 96)}, {54}},
  });

  // No room in the display: the first record gets the last scope, the
  // second none.
  structured_statement_world w("with rec, rec do a := 1 ;");
  program_frame frame(w);
  w.c.display_top = 299;
  EXPECT_EQ(w.compile(), code_of(ldci(1), one("sroi", 96)));
  EXPECT_EQ(w.errors(), error_numbers{250});
  EXPECT_EQ(w.c.display_top, 299);
  w.c.display_top = 1;
}

TEST(with_statement, closing_the_scopes_keeps_the_fields) {
  structured_statement_world w("begin with rec do a := 1; rec.b := 'y'; with rec do r := 1.5 end ;");
  program_frame frame(w);
  const std::int32_t identifiers = w.c.identifier_balance;
  const std::int32_t constants = w.c.constant_balance;
  EXPECT_EQ(w.compile(), code_of(ldci(1), one("sroi", 96), op("ldcc 'y'"), two("chkc", 0, 255), one("sroc", 100),
                                 op("ldcr  1.5"), one("sror", 48)));
  EXPECT_EQ(w.errors(), error_numbers{});
  EXPECT_EQ(w.c.display_top, 1);
  // The fields stay with their record; the real made inside went with the
  // scope.
  EXPECT_EQ(w.c.identifier_balance, identifiers);
  EXPECT_EQ(w.c.constant_balance, constants);
  EXPECT_EQ(w.c.display[1].constants, nullptr);
  ASSERT_NE(frame.record->field_tree, nullptr);
}

}  // namespace
