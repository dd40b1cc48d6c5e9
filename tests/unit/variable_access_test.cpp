// Variable access: the initial access of each kind of entry, the index,
// field, pointer and file-buffer selectors, and their errors. Expected code
// is written in the short forms of code_fixture.h.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "code_fixture.h"

namespace {

using namespace w3pc;
using namespace w3pc::testing::code_shape;

// The program's variables, all at level 1.
struct program : program_world {
  // The last argument of variable is the displacement, which reappears in the expected code. The
  // layout is kept by hand: a takes 40 bytes from 40, so i stands at 80, and zero ends at 246, so
  // flags starts at the next multiple of 4, 248. Moving one variable means changing the expected
  // lines that mention it.
  explicit program(std::string text) : program_world(std::move(text)) {
    structure_record* ch_type = c.char_type;
    rec = record_of({{"f", integer, 0}, {"g", ch_type, 4}, {"arr", array_of(subrange(integer, 1, 3), integer, 3), 8}},
                    20);
    // The size of 6 is no multiple of 4, so the step between elements of recs must be raised to 8.
    structure_record* six = record_of({{"c1", ch_type, 0}, {"n2", subrange(integer, 0, 9), 4}}, 6);
    variable("a", array_of(subrange(integer, 1, 10), integer, 10), 1, 40);
    variable("i", integer, 1, 80);
    variable("ch", ch_type, 1, 84);
    variable("bo", c.boolean_type, 1, 85);
    variable("letters", array_of(subrange(ch_type, 'a', 'z'), integer, 26), 1, 88);
    variable("neg", array_of(subrange(integer, -5, 5), integer, 11), 1, 192);
    variable("zero", array_of(subrange(integer, 0, 9), ch_type, 10), 1, 236);
    variable("flags", array_of(c.boolean_type, c.boolean_type, 2), 1, 248);
    variable("m", array_of(subrange(integer, 1, 3), array_of(subrange(integer, 1, 4), integer, 4), 3), 1, 252);
    variable("recs", array_of(subrange(integer, 1, 5), six, 5), 1, 300);
    variable("sets", array_of(subrange(integer, 1, 2), set_of(ch_type), 2), 1, 340);
    variable("chars", string_of(10), 1, 404);
    variable("colours", array_of(colour, integer, 3), 1, 416);
    variable("x", c.real_type, 1, 428);
    variable("s", set_of(ch_type), 1, 436);
    variable("r", rec, 1, 468);
    variable("p", pointer_to(rec), 1, 488);
    variable("fi", file_of(integer), 1, 492);  // 5 bytes: the integer and a byte
    variable("ptrs", array_of(subrange(integer, 1, 4), pointer_to(integer), 4), 1, 500);
  }
  // Kept so that a test can compare the type reached by an access with this very structure.
  structure_record* rec;
};

// The expected code and errors are compared in order; an empty list means that nothing may be
// written or reported.
struct access_case {
  const char* source;
  std::vector<std::string> code;
  std::vector<std::int32_t> errors;
};

void check_cases(const std::vector<access_case>& cases) {
  // The cases of this function need no scopes beyond those of program, so the callback that could
  // prepare one is empty.
  check_code_cases<program>(cases, &program::access, [](const program&, const access_case&) {});
}

// The other tests compare whole lines made by this helper, so its column widths are pinned here
// first; a mistake in them would otherwise show up as failures everywhere.
TEST(variable_access, the_lines_of_the_short_forms) {
  // The short forms against lines written out blank by blank.
  EXPECT_EQ(w3pc::testing::code_shape::line("chki 1 10"), " chki   1         10");
  EXPECT_EQ(w3pc::testing::code_shape::line("deci 1"), " deci           1");
  EXPECT_EQ(w3pc::testing::code_shape::line("ixa 4"), " ixa           4");
  EXPECT_EQ(w3pc::testing::code_shape::line("loda 1 32"), " loda   1         32");
  EXPECT_EQ(w3pc::testing::code_shape::line("chka 1 2147483647"), " chka   1 2147483647");
  EXPECT_EQ(w3pc::testing::code_shape::line("lao 40"), " lao          40");
  EXPECT_EQ(w3pc::testing::code_shape::line("lda 0 32"), " lda   0      32");
  EXPECT_EQ(w3pc::testing::code_shape::line("equm 10"), " equm          10");
  // The short form leaves out the closing parenthesis, and line adds it.
  EXPECT_EQ(w3pc::testing::code_shape::line("ldc( 1 3"), " ldc(      1      3)");
}

// An index selector loads the array's address, then the index, checks it against the bounds, makes
// it count from 0 and lets ixa scale it by the element size. For a[i] that is address 40, the
// value at 80, bounds 1 .. 10, minus 1, times 4.
TEST(variable_access, index_selectors) {
  // The step that makes the index count from 0 depends on the low bound: deci for 1, inci 5 for
  // -5, and nothing for 0. The option {$d-} drops only the check. For m the first index steps over
  // whole rows, 4 integers or 16 bytes, and both ways of writing two indices give the same code.
  check_cases({
      {"a[i];", lines({"lao 40", "ldoi 80", "chki 1 10", "deci 1", "ixa 4"}), {}},
      {"{$d-} a[i];", lines({"lao 40", "ldoi 80", "deci 1", "ixa 4"}), {}},
      // A char index gets its ordinal first; the bounds are those of 'a'..'z'.
      {"letters[ch];", lines({"lao 88", "ldoc 84", "ordc", "chki 97 122", "deci 97", "ixa 4"}), {}},
      {"neg[i];", lines({"lao 192", "ldoi 80", "chki -5 5", "inci 5", "ixa 4"}), {}},
      {"zero[i];", lines({"lao 236", "ldoi 80", "chki 0 9", "ixa 1"}), {}},
      {"flags[bo];", lines({"lao 248", "ldob 85", "ordb", "chki 0 1", "ixa 1"}), {}},
      {"colours[green];", lines({"lao 416", "ldci 1", "ordi", "chki 0 2", "ixa 4"}), {}},
      // A constant index is loaded and checked like any other.
      {"a[3];", lines({"lao 40", "ldci 3", "chki 1 10", "deci 1", "ixa 4"}), {}},
      // Element sizes raised to the element's alignment.
      {"recs[i];", lines({"lao 300", "ldoi 80", "chki 1 5", "deci 1", "ixa 8"}), {}},
      {"sets[i];", lines({"lao 340", "ldoi 80", "chki 1 2", "deci 1", "ixa 32"}), {}},
      {"chars[i];", lines({"lao 404", "ldoi 80", "chki 1 10", "deci 1", "ixa 1"}), {}},
      // Each index is one pass; the element reached is already addressed.
      {"m[i, 2];", lines({"lao 252", "ldoi 80", "chki 1 3", "deci 1", "ixa 16", "ldci 2", "chki 1 4", "deci 1", "ixa 4"}),
       {}},
      {"m[i][2];", lines({"lao 252", "ldoi 80", "chki 1 3", "deci 1", "ixa 16", "ldci 2", "chki 1 4", "deci 1", "ixa 4"}),
       {}},
      // A field of a direct record is folded into the displacement.
      {"r.arr[i];", lines({"lao 476", "ldoi 80", "chki 1 3", "deci 1", "ixa 4"}), {}},
      // ... and of an indirect one into the offset, added before indexing.
      {"p^.arr[i];",
       lines({"ldoa 488", "chka 1 2147483647", "inca 8", "ldoi 80", "chki 1 3", "deci 1", "ixa 4"}), {}},
      {"ptrs[i]^;", lines({"lao 500", "ldoi 80", "chki 1 4", "deci 1", "ixa 4", "inda 0", "chka 1 2147483647"}), {}},
  });
}

TEST(variable_access, index_errors) {
  // When the index type does not fit, the bounds check and the deci are left out, as the bounds
  // mean nothing for it, but ixa is still written. A missing bracket is reported after the index
  // has been compiled in full.
  check_cases({
      // Not an array: the address is loaded and the index compiled all the same.
      {"i[1];", lines({"lao 80", "ldci 1"}), {138}},
      // A real index is scalar: ord, then the incompatibility.
      {"a[x];", lines({"lao 40", "ldor 428", "ordr", "ixa 4"}), {139}},
      {"a[ch];", lines({"lao 40", "ldoc 84", "ordc", "ixa 4"}), {139}},
      {"a[s];", lines({"lao 40", "ldos 436", "ixa 4"}), {113, 139}},
      {"a[i ;", lines({"lao 40", "ldoi 80", "chki 1 10", "deci 1", "ixa 4"}), {12}},
      {"a[1] i;", lines({"lao 40", "ldci 1", "chki 1 10", "deci 1", "ixa 4"}), {6}},
  });
  // On an integer, the selectors .f and ^ would give errors 140 and 141 of their own, so a list
  // with 138 alone shows that they stay silent once the type is gone.
  program w("i[1].f^;");
  w.access();
  // After error 138 nothing further is written or reported for the access.
  EXPECT_EQ(w.errors(), std::vector<std::int32_t>{138});
  EXPECT_EQ(w.result.type, nullptr);
}

TEST(variable_access, index_stack_depth) {
  program w("m[i, 2];");
  w.access();
  // The element's address is left on the stack; two entries at most.
  EXPECT_EQ(w.emitter.stack_depth, 33);
  EXPECT_EQ(w.emitter.max_stack_depth, 34);
  EXPECT_EQ(w.result.kind, attribute_kind::variable);
  EXPECT_EQ(w.result.access, access_kind::indirect);
  EXPECT_EQ(w.result.offset, 0);
  EXPECT_EQ(w.result.type, w.c.integer_type);
}

// A field selector writes no code. It only moves the displacement of a direct access or the offset
// of an indirect one.
TEST(variable_access, field_selectors) {
  {
    program w("r.g;");
    EXPECT_EQ(w.access(), lines({}));
    EXPECT_EQ(w.result.type, w.c.char_type);
    EXPECT_EQ(w.result.access, access_kind::direct);
    EXPECT_EQ(w.result.level, 1);
    // The record lies at 468 and g at 4 within it.
    EXPECT_EQ(w.result.displacement, 472);
  }
  {
    program w("p^.g;");
    EXPECT_EQ(w.access(), lines({"ldoa 488", "chka 1 2147483647"}));
    EXPECT_EQ(w.result.type, w.c.char_type);
    EXPECT_EQ(w.result.access, access_kind::indirect);
    // The address of the record is already on the stack, so the field's 4 is kept in the attribute
    // for the later load to use.
    EXPECT_EQ(w.result.offset, 4);
  }
  // A name that is no field, a variable that is no record and a missing name each have their own
  // error. The last case shows that the case of letters does not matter.
  check_cases({
      {"r.zz;", {}, {152}},
      {"i.f;", {}, {140}},
      {"r.1;", {}, {2, 6}},
      {"R.G;", {}, {}},
  });
  program w("r.zz;");
  w.access();
  // Without a type, the selectors that follow have nothing to complain about, so one wrong field
  // name gives one error.
  EXPECT_EQ(w.result.type, nullptr);
}

TEST(variable_access, pointer_and_file_selectors) {
  {
    program w("p^;");
    // The check accepts addresses from 1 upwards, so a pointer holding 0 is caught before it is
    // used.
    EXPECT_EQ(w.access(), lines({"ldoa 488", "chka 1 2147483647"}));
    EXPECT_EQ(w.result.type, w.rec);
    EXPECT_EQ(w.result.access, access_kind::indirect);
    EXPECT_EQ(w.result.offset, 0);
  }
  {
    program w("{$d-}p^;");
    // The option that drops the index check drops the pointer check as well.
    EXPECT_EQ(w.access(), lines({"ldoa 488"}));
  }
  {
    program w("input^;");
    // For a text file fbv needs no size. The inca steps over the one byte that stands before the
    // buffer, so the address left is that of the character itself.
    EXPECT_EQ(w.access(), lines({"lao 32", "fbv", "inca 1"}));
    EXPECT_EQ(w.result.type, w.c.char_type);
    EXPECT_EQ(w.result.access, access_kind::indirect);
    EXPECT_EQ(w.result.offset, 0);
  }
  {
    program w("fi^;");
    // For other files the component's size, 4 here, is pushed for fvb. It is the second stack
    // entry behind the maximum of 34 below, and it is gone again when 33 remains.
    EXPECT_EQ(w.access(), lines({"lao 492", "ldci 4", "fvb", "inca 1"}));
    EXPECT_EQ(w.result.type, w.c.integer_type);
    EXPECT_EQ(w.emitter.stack_depth, 33);
    EXPECT_EQ(w.emitter.max_stack_depth, 34);
  }
  {
    // Neither file nor pointer: the integer variable is left as it was.
    program w("i^;");
    EXPECT_EQ(w.access(), lines({}));
    // Unlike errors 138 and 152, this one keeps the type, so whatever follows treats the access as
    // the plain variable i.
    EXPECT_EQ(w.errors(), std::vector<std::int32_t>{141});
    EXPECT_EQ(w.result.type, w.c.integer_type);
    EXPECT_EQ(w.result.access, access_kind::direct);
    EXPECT_EQ(w.result.displacement, 80);
  }
}

TEST(variable_access, symbol_errors_after_the_identifier) {
  // The wrong symbol is reported once and skipped up to the semicolon, which is among the symbols
  // that may follow.
  check_cases({
      {"i j;", {}, {59}},
      {"i ) ;", {}, {59}},
  });
}

TEST(variable_access, loaded_through_an_expression) {
  // The attribute left by the access is what the loads work on.
  struct loaded_case {
    const char* source;
    std::vector<std::string> code;
  };
  // A direct access is loaded by its displacement in one instruction, as with 472 for r.g. An
  // indirect one already has its address on the stack, so the load takes the offset instead: 4 for
  // p^.g, and 0 after an index or a file buffer.
  const std::vector<loaded_case> cases = {
      {"r.g;", lines({"ldoc 472"})},
      {"p^.g;", lines({"ldoa 488", "chka 1 2147483647", "indc 4"})},
      {"a[i];", lines({"lao 40", "ldoi 80", "chki 1 10", "deci 1", "ixa 4", "indi 0"})},
      {"input^;", lines({"lao 32", "fbv", "inca 1", "indc 0"})},
  };
  for (const loaded_case& k : cases) {
    SCOPED_TRACE(k.source);
    program w(k.source);
    EXPECT_EQ(w.expression(), k.code);
    EXPECT_EQ(w.errors(), std::vector<std::int32_t>{});
  }
}

// Parameters and locals of routines.
struct routines : code_world {
  // outer and inner are not nested by their declarations here; the order in which a test enters
  // them decides the levels. The fields of rec lie at 0, 8 and 12, and arr's 40 bytes bring its
  // size to 52.
  explicit routines(std::string text) : code_world(std::move(text)) {
    g = variable("g", c.integer_type, 1, 40);
    outer = declare("outer", identifier_category::procedure);
    inner = declare("inner", identifier_category::procedure);
    f = function("f", c.integer_type, 1);
    h = function("h", c.integer_type, 1);
    rec = record_of({{"k", c.integer_type, 0}, {"h8", c.integer_type, 8},
                     {"arr", array_of(subrange(c.integer_type, 1, 10), c.integer_type, 10), 12}},
                    52);
  }
  // outer at level 2 with its parameters and locals.
  void in_outer() {
    // The routine is entered before its variables are declared, so that they belong to its scope
    // at level 2. Those marked formal hold an address and not the value.
    enter_routine(outer);
    variable("v", c.integer_type, 2, 32, passing_kind::formal);
    variable("loc", c.integer_type, 2, 36);
    variable("va", array_of(subrange(c.integer_type, 1, 10), c.integer_type, 10), 2, 40, passing_kind::formal);
  }
  identifier_entry* g;
  identifier_entry* outer;
  identifier_entry* inner;
  identifier_entry* f;
  identifier_entry* h;
  structure_record* rec;
};

TEST(variable_access, variables_and_parameters) {
  {
    routines w("v;");
    w.in_outer();
    // A formal parameter is reached by loading the address it holds, which makes the access
    // indirect. The first operand counts the levels between the current routine and the owner, 0
    // here.
    EXPECT_EQ(w.access(), lines({"loda 0 32"}));
    EXPECT_EQ(w.result.access, access_kind::indirect);
    EXPECT_EQ(w.result.offset, 0);
    EXPECT_EQ(w.result.type, w.c.integer_type);
  }
  {
    routines w("v;");
    w.in_outer();
    w.enter_routine(w.inner);
    // inner runs at level 3 and v belongs to level 2, so the operand becomes 1.
    EXPECT_EQ(w.access(), lines({"loda 1 32"}));
  }
  {
    routines w("loc;");
    w.in_outer();
    w.enter_routine(w.inner);
    // A local of an enclosing routine stays direct and writes nothing yet. The attribute keeps the
    // absolute level 2, and the difference is formed only when the value is loaded, as in lodi 1
    // 36 below.
    EXPECT_EQ(w.access(), lines({}));
    EXPECT_EQ(w.result.access, access_kind::direct);
    EXPECT_EQ(w.result.level, 2);
    EXPECT_EQ(w.result.displacement, 36);
  }
  struct loaded_case {
    const char* source;
    bool nested;
    std::vector<std::string> code;
  };
  // Program variables are loaded without a level operand, as g is by ldoi 40. In the last case the
  // two 40s are unrelated: the first is the place of va in outer's frame, the second that of g.
  const std::vector<loaded_case> cases = {
      {"v + 1;", false, lines({"loda 0 32", "indi 0", "ldci 1", "adi"})},
      {"loc + g;", true, lines({"lodi 1 36", "ldoi 40", "adi"})},
      {"va[g];", false, lines({"loda 0 40", "ldoi 40", "chki 1 10", "deci 1", "ixa 4", "indi 0"})},
  };
  for (const loaded_case& k : cases) {
    SCOPED_TRACE(k.source);
    routines w(k.source);
    w.in_outer();
    if (k.nested) w.enter_routine(w.inner);
    EXPECT_EQ(w.expression(), k.code);
    EXPECT_EQ(w.errors(), std::vector<std::int32_t>{});
  }
}

TEST(variable_access, fields_of_with_scopes) {
  {
    // A record variable at level 2, displacement 40; the field at offset 8.
    routines w("h8;");
    w.in_outer();
    // With the record's place known, the field becomes an ordinary variable at 40 + 8 = 48, and no
    // code is needed.
    w.with_direct(w.rec, 2, 40);
    EXPECT_EQ(w.access(), lines({}));
    EXPECT_EQ(w.result.access, access_kind::direct);
    EXPECT_EQ(w.result.level, 2);
    EXPECT_EQ(w.result.displacement, 48);
  }
  {
    routines w("arr[g];");
    w.in_outer();
    w.with_direct(w.rec, 2, 40);
    // The field arr lies at 12, so its address is 40 + 12 = 52, taken with lda because the record
    // belongs to a routine and not to the program.
    EXPECT_EQ(w.access(), lines({"lda 0 52", "ldoi 40", "chki 1 10", "deci 1", "ixa 4"}));
  }
  {
    // The record's address in a temporary at 60 of a routine at level 3.
    routines w("h8;");
    w.in_outer();
    w.enter_routine(w.inner);
    // Here only the address of the record is at hand, so it is loaded from the temporary and the
    // field's 8 becomes the offset of an indirect access.
    w.with_indirect(w.rec, 60);
    EXPECT_EQ(w.access(), lines({"loda 0 60"}));
    EXPECT_EQ(w.result.access, access_kind::indirect);
    EXPECT_EQ(w.result.offset, 8);
  }
  {
    routines w("h8 + 1;");
    w.in_outer();
    w.enter_routine(w.inner);
    w.with_indirect(w.rec, 60);
    EXPECT_EQ(w.expression(), lines({"loda 0 60", "indi 8", "ldci 1", "adi"}));
  }
  {
    // In the program's statement part the temporary is a program variable.
    routines w("h8;");
    w.with_indirect(w.rec, 60);
    EXPECT_EQ(w.access(), lines({"ldoa 60"}));
    EXPECT_EQ(w.result.offset, 8);
  }
  {
    // Nested with scopes: the field is found in the innermost that has it.
    routines w("k;");
    w.in_outer();
    w.with_direct(w.rec, 2, 40);
    // Both scopes have a field k. The scope opened last must win, and the code shows which did,
    // since the direct one would write nothing.
    w.with_indirect(w.rec, 60);
    EXPECT_EQ(w.access(), lines({"loda 0 60"}));
    EXPECT_EQ(w.result.offset, 0);
  }
}

// The name of a function stands for its result only while that function is active. It may be used
// from routines and with statements inside it, while elsewhere error 192 is given and the
// attribute is still filled in.
TEST(variable_access, function_results) {
  struct result_case {
    const char* name;
    // Opens the scopes for a case; it runs after the world is built and before the access is
    // compiled.
    std::function<void(routines&)> setting;
    std::vector<std::int32_t> errors;
  };
  const std::vector<result_case> cases = {
      {"inside f", [](routines& w) { w.enter_routine(w.f); }, {}},
      {"in a procedure nested in f",
       [](routines& w) {
         w.enter_routine(w.f);
         w.enter_routine(w.inner);
       },
       {}},
      {"in a with statement inside f",
       [](routines& w) {
         w.enter_routine(w.f);
         w.with_direct(w.rec, 2, 40);
       },
       {}},
      {"in the program", [](routines&) {}, {192}},
      {"in another function", [](routines& w) { w.enter_routine(w.h); }, {192}},
      {"in a routine nested in another function",
       [](routines& w) {
         w.enter_routine(w.h);
         w.enter_routine(w.inner);
       },
       {192}},
  };
  for (const result_case& k : cases) {
    SCOPED_TRACE(k.name);
    routines w("f;");
    k.setting(w);
    EXPECT_EQ(w.access(), lines({}));
    EXPECT_EQ(w.errors(), k.errors);
    // The result cell of f's own frame, also after the error.
    EXPECT_EQ(w.result.type, w.c.integer_type);
    EXPECT_EQ(w.result.kind, attribute_kind::variable);
    EXPECT_EQ(w.result.access, access_kind::direct);
    // f is declared at level 1, so its own frame, with the result cell at displacement 0, is one
    // level further in. The level is the same however deeply the access is nested.
    EXPECT_EQ(w.result.level, 2);
    EXPECT_EQ(w.result.displacement, 0);
  }
  {
    // A function parameter of a routine at level 2.
    routines w("fp;");
    w.in_outer();
    w.function("fp", w.c.integer_type, 2, passing_kind::formal);
    EXPECT_EQ(w.access(), lines({}));
    EXPECT_EQ(w.errors(), std::vector<std::int32_t>{151});
    // The parameter itself is at level 2, and the frame of the function it stands for counts as
    // one more. As with error 192, the place is set although the access is refused.
    EXPECT_EQ(w.result.level, 3);
    EXPECT_EQ(w.result.displacement, 0);
  }
  {
    routines w("abs;");
    EXPECT_EQ(w.access(), lines({}));
    EXPECT_EQ(w.errors(), std::vector<std::int32_t>{150});
    // A predeclared function has no result cell to name, so unlike the cases above no type is
    // left.
    EXPECT_EQ(w.result.type, nullptr);
  }
}

TEST(variable_access, variable_references) {
  {
    program w("i;");
    // compile_variable_reference expects the first symbol to have been read already.
    read_next_symbol(w.c);
    compile_variable_reference(w.c, w.body, w.followers);
    EXPECT_EQ(w.c.current_attribute.type, w.c.integer_type);
    EXPECT_EQ(w.c.current_attribute.displacement, 80);
    // The semicolon is left as the current symbol for the caller to take.
    EXPECT_TRUE(w.at(symbol_kind::semicolon));
  }
  {
    // No identifier: the placeholder, and the symbol is an error in variable.
    program w("5;");
    // Error 2 is for the missing identifier and 59 for the number found in its place, which is
    // then skipped.
    read_next_symbol(w.c);
    compile_variable_reference(w.c, w.body, w.followers);
    EXPECT_EQ(w.errors(), (std::vector<std::int32_t>{2, 59}));
    EXPECT_EQ(w.c.current_attribute.type, nullptr);
    EXPECT_TRUE(w.at(symbol_kind::semicolon));
  }
  {
    program w("zz[1];");
    read_next_symbol(w.c);
    compile_variable_reference(w.c, w.body, w.followers);
    EXPECT_EQ(w.errors(), std::vector<std::int32_t>{104});
    // The index is compiled all the same.
    EXPECT_EQ(w.code(), lines({"ldci 1"}));
    EXPECT_EQ(w.c.current_attribute.type, nullptr);
  }
}

TEST(variable_access, an_entry_of_another_category_writes_nothing) {
  program w("green;");
  read_next_symbol(w.c);
  // The name must be looked up before the next symbol is read, because current_name refers to the
  // symbol in hand.
  identifier_entry* green = lookup_identifier(w.c, current_name(w.c), {identifier_category::constant});
  read_next_symbol(w.c);
  // The entry is handed over directly so that a constant reaches the access routine at all. Error
  // 400 must leave no type and no code behind.
  compile_variable_access(w.c, w.body, w.followers, green);
  EXPECT_EQ(w.errors(), std::vector<std::int32_t>{400});
  EXPECT_EQ(w.c.current_attribute.type, nullptr);
  EXPECT_EQ(w.code(), lines({}));
}

}  // namespace
