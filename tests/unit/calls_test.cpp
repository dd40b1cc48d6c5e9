// Calls of declared routines, routine parameters and the external functions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "call_fixture.h"
#include "test_support.h"

namespace {

using namespace w3pc;
using w3pc::testing::call_world;
using w3pc::testing::error_list;
using w3pc::testing::lines;
using w3pc::testing::program_variables;
using enum identifier_category;

// The mst line carries the caller's routine_level less the level at which the routine is declared.
// p0 is declared at level 1, so a call from the program gives 1 - 1 = 0 and a call from its own
// body gives 2 - 1 = 1. The cup line carries the bytes of parameters, here 0, and the entry label
// 7.
TEST(calls, procedure_without_parameters) {
  // From the program, and from its own body one level down.
  for (std::int32_t level : {1, 2}) {
    SCOPED_TRACE(level);
    call_world w("p0;");
    w.procedure("p0", 7);
    w.c.routine_level = level;
    const std::string mst = level == 1 ? "␣mst␣␣␣␣␣␣␣␣␣␣␣0" : "␣mst␣␣␣␣␣␣␣␣␣␣␣1";
    EXPECT_EQ(w.compile(), lines({mst, "␣cup␣␣␣0␣␣␣l␣␣␣7"}));
    EXPECT_EQ(w.errors(), error_list{});
    EXPECT_TRUE(w.at_semicolon());
  }
}

TEST(calls, value_parameters_are_loaded_and_take_whole_cells) {
  for (bool checks : {true, false}) {
    SCOPED_TRACE(checks);
    call_world w("q(i, 'a', true, s, a, rec, k);");
    // The variables come before the procedure because its formals for s, a, rec and k are given
    // the very structure records that these variables have.
    program_variables v(w);
    w.procedure(
        "q", 8,
        {w.value_parameter(w.c.real_type), w.value_parameter(w.c.char_type),
         w.value_parameter(w.c.boolean_type), w.value_parameter(v.integer_set),
         w.value_parameter(v.ten_integers), w.value_parameter(v.record12), w.value_parameter(v.small)});
    w.c.option_debug = checks;
    std::vector<std::string> expected = {"␣mst␣␣␣␣␣␣␣␣␣␣␣0",
                                         // integer for real: converted, 8 bytes
                                         "␣ldoi␣␣␣␣␣␣␣␣␣␣40", "␣flt",
                                         // char and boolean: 4 bytes each, checked
                                         "␣ldcc␣'a'", "␣chkc␣␣␣0␣␣␣␣␣␣␣␣255", "␣ldcb␣␣␣␣␣␣␣␣␣␣␣1",
                                         "␣chkb␣␣␣0␣␣␣␣␣␣␣␣␣␣1",
                                         // a set: 32 bytes
                                         "␣ldos␣␣␣␣␣␣␣␣␣␣64",
                                         // array and record: their addresses, 4 bytes each
                                         "␣lao␣␣␣␣␣␣␣␣␣120", "␣lao␣␣␣␣␣␣␣␣␣160",
                                         // a subrange: 4 bytes, checked
                                         "␣ldoi␣␣␣␣␣␣␣␣␣␣56", "␣chki␣␣␣1␣␣␣␣␣␣␣␣␣10",
                                         // 8 + 4 + 4 + 32 + 4 + 4 + 4
                                         "␣cup␣␣60␣␣␣l␣␣␣8"};
    // With the option off only the chkc, chkb and chki lines go. The loads, the conversion to real
    // and the 60 bytes in cup stay as they are.
    if (!checks) {
      std::erase_if(expected, [](const std::string& line) { return line.starts_with("␣chk"); });
    }
    EXPECT_EQ(w.compile(), expected);
    EXPECT_EQ(w.errors(), error_list{});
  }
}

// A var parameter is passed as a 4-byte address whatever the size of the variable, so the integer
// and the array of 40 bytes give 4 + 4 = 8 in cup.
TEST(calls, var_parameters_take_addresses) {
  call_world w("v(i, a);");
  program_variables v(w);
  w.procedure("v", 9, {w.var_parameter(w.c.integer_type), w.var_parameter(v.ten_integers)});
  EXPECT_EQ(w.compile(),
            lines({"␣mst␣␣␣␣␣␣␣␣␣␣␣0", "␣lao␣␣␣␣␣␣␣␣␣␣40", "␣lao␣␣␣␣␣␣␣␣␣120", "␣cup␣␣␣8␣␣␣l␣␣␣9"}));
  EXPECT_EQ(w.errors(), error_list{});
}

// A value given for a var parameter is reported with 154 and adds no bytes, so cup shows 0. The
// sum i + 1 still leaves code because the addition has to load its operands, while the constants 7
// and 'x' standing alone write no line. r is a variable, so its address is pushed and counted as 4
// bytes, and only its type is reported, with 142.
TEST(calls, var_parameter_given_a_value) {
  struct value_case {
    const char* text;
    std::vector<std::string> code;
    error_list errors;
  };
  const std::vector<value_case> cases = {
      // The expression is compiled; nothing is pushed for it.
      {"v(i + 1);",
       {"␣mst␣␣␣␣␣␣␣␣␣␣␣0", "␣ldoi␣␣␣␣␣␣␣␣␣␣40", "␣ldci␣␣␣␣␣␣␣␣␣␣␣1", "␣adi", "␣cup␣␣␣0␣␣␣l␣␣␣9"},
       {154}},
      {"v(7);", {"␣mst␣␣␣␣␣␣␣␣␣␣␣0", "␣cup␣␣␣0␣␣␣l␣␣␣9"}, {154}},
      // The types are judged as well.
      {"v('x');", {"␣mst␣␣␣␣␣␣␣␣␣␣␣0", "␣cup␣␣␣0␣␣␣l␣␣␣9"}, {154, 142}},
      // A variable of another type is passed all the same.
      {"v(r);", {"␣mst␣␣␣␣␣␣␣␣␣␣␣0", "␣lao␣␣␣␣␣␣␣␣␣␣48", "␣cup␣␣␣4␣␣␣l␣␣␣9"}, {142}},
  };
  for (const value_case& k : cases) {
    SCOPED_TRACE(k.text);
    // Each row has a world of its own: compile() uses up the source text, and the destructor
    // checks at the end of the row that every record was released.
    call_world w(k.text);
    program_variables v(w);
    w.procedure("v", 9, {w.var_parameter(w.c.integer_type)});
    EXPECT_EQ(w.compile(), k.code);
    EXPECT_EQ(w.errors(), k.errors);
  }
}

// Each mismatch is reported with 142, but both actuals are still pushed and counted, 4 bytes for
// the char and 4 for the record's address. The two record types have the same size, 12, and are
// different types all the same.
TEST(calls, value_parameter_of_another_type) {
  call_world w("q('a', rec);");
  program_variables v(w);
  w.procedure("q", 8,
              {w.value_parameter(w.c.integer_type), w.value_parameter(w.type(structure_form::record, 12))});
  EXPECT_EQ(w.compile(), lines({"␣mst␣␣␣␣␣␣␣␣␣␣␣0", "␣ldcc␣'a'", "␣lao␣␣␣␣␣␣␣␣␣160", "␣cup␣␣␣8␣␣␣l␣␣␣8"}));
  EXPECT_EQ(w.errors(), (error_list{142, 142}));
}

// Two integer formals take 4 + 4 = 8 bytes, and cup counts only the actuals that have a formal. In
// the first row the third actual leaves code because of its addition, while the fourth, a variable
// standing alone, is reported but never loaded. With one or with both actuals left out there is a
// single 126.
TEST(calls, number_of_actuals) {
  struct count_case {
    const char* text;
    std::vector<std::string> code;
    error_list errors;
  };
  const std::vector<count_case> cases = {
      // Each extra actual is reported and still compiled, and counts nothing.
      {"two(i, i, i + 1, i);",
       {"␣mst␣␣␣␣␣␣␣␣␣␣␣0", "␣ldoi␣␣␣␣␣␣␣␣␣␣40", "␣ldoi␣␣␣␣␣␣␣␣␣␣40", "␣ldoi␣␣␣␣␣␣␣␣␣␣40",
        "␣ldci␣␣␣␣␣␣␣␣␣␣␣1", "␣adi", "␣cup␣␣␣8␣␣␣l␣␣12"},
       {126, 126}},
      // Formals left over are reported once.
      {"two(i);", {"␣mst␣␣␣␣␣␣␣␣␣␣␣0", "␣ldoi␣␣␣␣␣␣␣␣␣␣40", "␣cup␣␣␣4␣␣␣l␣␣12"}, {126}},
      {"two;", {"␣mst␣␣␣␣␣␣␣␣␣␣␣0", "␣cup␣␣␣0␣␣␣l␣␣12"}, {126}},
      // A list not closed.
      {"two(i, i;", {"␣mst␣␣␣␣␣␣␣␣␣␣␣0", "␣ldoi␣␣␣␣␣␣␣␣␣␣40", "␣ldoi␣␣␣␣␣␣␣␣␣␣40", "␣cup␣␣␣8␣␣␣l␣␣12"}, {4}},
  };
  for (const count_case& k : cases) {
    SCOPED_TRACE(k.text);
    call_world w(k.text);
    program_variables v(w);
    w.procedure("two", 12, {w.value_parameter(w.c.integer_type), w.value_parameter(w.c.integer_type)});
    EXPECT_EQ(w.compile(), k.code);
    EXPECT_EQ(w.errors(), k.errors);
    // Whatever was wrong with the list, the call must stop at the semicolon, so that a statement
    // after it could be compiled.
    EXPECT_TRUE(w.at_semicolon());
  }
}

// The call leaves the function's result type in current_attribute, so result_type() is read after
// compile(). The real actual counts 8 bytes in cup.
TEST(calls, function_result_type) {
  call_world w("half(r);");
  program_variables v(w);
  w.function("half", 13, w.c.real_type, {w.value_parameter(w.c.real_type)});
  EXPECT_EQ(w.compile(), lines({"␣mst␣␣␣␣␣␣␣␣␣␣␣0", "␣ldor␣␣␣␣␣␣␣␣␣␣48", "␣cup␣␣␣8␣␣␣l␣␣13"}));
  EXPECT_EQ(w.result_type(), w.c.real_type);
}

// These functions are already in the predeclared world, so no routine is declared here. The real
// argument is loaded and a csp line naming the run-time routine follows, in place of the mst and
// cup of a declared routine.
TEST(calls, external_functions_are_run_time_routines) {
  struct external_case {
    const char* text;
    const char* routine;
  };
  const std::vector<external_case> cases = {
      {"sin(r);", "␣csp␣␣␣␣␣␣␣␣␣sin"},  {"cos(r);", "␣csp␣␣␣␣␣␣␣␣␣cos"}, {"exp(r);", "␣csp␣␣␣␣␣␣␣␣␣exp"},
      {"sqrt(r);", "␣csp␣␣␣␣␣␣␣␣␣sqt"}, {"ln(r);", "␣csp␣␣␣␣␣␣␣␣␣log"},  {"arctan(r);", "␣csp␣␣␣␣␣␣␣␣␣atn"},
  };
  for (const external_case& k : cases) {
    SCOPED_TRACE(k.text);
    call_world w(k.text);
    program_variables v(w);
    w.c.routine_level = 3;  // no mst, whatever the level
    EXPECT_EQ(w.compile(), lines({"␣ldor␣␣␣␣␣␣␣␣␣␣48", k.routine}));
    EXPECT_EQ(w.result_type(), w.c.real_type);
    EXPECT_EQ(w.errors(), error_list{});
  }
  // An integer argument is loaded as an integer and then converted by flt, as for a real value
  // parameter. The source names no variable, so program_variables is not needed.
  call_world w("sqrt(2);");
  EXPECT_EQ(w.compile(), lines({"␣ldci␣␣␣␣␣␣␣␣␣␣␣2", "␣flt", "␣csp␣␣␣␣␣␣␣␣␣sqt"}));
  EXPECT_EQ(w.result_type(), w.c.real_type);
  EXPECT_EQ(w.errors(), error_list{});
}

// One argument too many and one too few each give a single 126, and the csp line is written in
// both cases. The second r, a variable standing alone, is not loaded, so there is only one ldor
// line.
TEST(calls, external_function_argument_count) {
  call_world w("sqrt(r, r);");
  program_variables v(w);
  EXPECT_EQ(w.compile(), lines({"␣ldor␣␣␣␣␣␣␣␣␣␣48", "␣csp␣␣␣␣␣␣␣␣␣sqt"}));
  EXPECT_EQ(w.errors(), error_list{126});
  call_world none("sqrt;");
  EXPECT_EQ(none.compile(), lines({"␣csp␣␣␣␣␣␣␣␣␣sqt"}));
  EXPECT_EQ(none.errors(), error_list{126});
}

// A routine with one routine parameter, and routines to pass for it.
struct routine_parameters : call_world {
  explicit routine_parameters(std::string text) : call_world(std::move(text)) {
    v = std::make_unique<program_variables>(*this);
    using cat = identifier_category;
    procedure("takesproc", 10, {routine_parameter(cat::procedure, {value_parameter(c.integer_type)})});
    function("takesfunc", 14, c.integer_type,
             {routine_parameter(cat::function, {value_parameter(c.integer_type)}, c.integer_type)});
    procedure(
        "takespair", 15,
        {routine_parameter(cat::procedure, {value_parameter(c.integer_type), value_parameter(c.char_type)})});
    procedure("pint", 11, {value_parameter(c.integer_type)});
    procedure("preal", 16, {value_parameter(c.real_type)});
    procedure("pnone", 17);
    procedure("ppair", 18, {value_parameter(c.real_type), value_parameter(c.boolean_type)});
    procedure("pvar", 19, {var_parameter(c.integer_type)});
    function("fint", 20, c.integer_type, {value_parameter(c.integer_type)});
    function("freal", 21, c.real_type, {value_parameter(c.integer_type)});
    procedure("takesvar", 22, {routine_parameter(cat::procedure, {var_parameter(c.integer_type)})});
    procedure("pproc", 23, {routine_parameter(cat::procedure, {})});
    procedure("pfunc", 24, {routine_parameter(cat::function, {}, c.integer_type)});
    // Routine parameters whose own parameters are routines: their lists are
    // compared in turn, as deep as they go.
    const auto takes_int = [&] { return routine_parameter(cat::procedure, {value_parameter(c.integer_type)}); };
    procedure("takesnest", 25, {routine_parameter(cat::procedure, {takes_int()})});
    procedure("nestval", 26, {routine_parameter(cat::procedure, {value_parameter(c.integer_type)})});
    procedure("nestvar", 27, {routine_parameter(cat::procedure, {var_parameter(c.integer_type)})});
    procedure("nestlong", 28,
              {routine_parameter(cat::procedure, {value_parameter(c.integer_type), value_parameter(c.integer_type)})});
    procedure("nestshort", 29, {routine_parameter(cat::procedure, {})});
    procedure("nestpair", 30, {routine_parameter(cat::procedure, {var_parameter(c.integer_type)}),
                               routine_parameter(cat::procedure, {value_parameter(c.integer_type)})});
    procedure("takespairnest", 31, {routine_parameter(cat::procedure, {takes_int(), takes_int()})});
    procedure("takesfnest", 32,
              {routine_parameter(cat::procedure, {routine_parameter(cat::function, {}, c.integer_type)})});
    procedure("fnestint", 33, {routine_parameter(cat::function, {}, c.integer_type)});
    procedure("fnestreal", 34, {routine_parameter(cat::function, {}, c.real_type)});
    // Three lists deep: the difference lies in the innermost one only.
    const auto two_deep = [&](structure_record* innermost) {
      return routine_parameter(cat::procedure,
                               {routine_parameter(cat::procedure, {value_parameter(innermost)})});
    };
    procedure("takesdeep", 35, {routine_parameter(cat::procedure, {two_deep(c.integer_type)})});
    procedure("deepint", 36, {two_deep(c.integer_type)});
    procedure("deepchar", 37, {two_deep(c.char_type)});
  }
  std::unique_ptr<program_variables> v;
};

TEST(calls, routine_actuals) {
  struct routine_case {
    const char* text;
    std::vector<std::string> code;
    error_list errors;
  };
  const std::string mst = "␣mst␣␣␣␣␣␣␣␣␣␣␣0";
  const std::vector<routine_case> cases = {
      {"takesproc(pint);", {mst, "␣lpa␣␣␣0␣␣␣l␣␣11", "␣cup␣␣␣8␣␣␣l␣␣10"}, {}},
      // Each pair must also be passed the same way: value, var, procedure
      // or function (a procedure parameter has no type to compare).
      {"takesproc(pvar);", {mst, "␣lpa␣␣␣0␣␣␣l␣␣19", "␣cup␣␣␣8␣␣␣l␣␣10"}, {189}},
      {"takesvar(pvar);", {mst, "␣lpa␣␣␣0␣␣␣l␣␣19", "␣cup␣␣␣8␣␣␣l␣␣22"}, {}},
      {"takesvar(pint);", {mst, "␣lpa␣␣␣0␣␣␣l␣␣11", "␣cup␣␣␣8␣␣␣l␣␣22"}, {189}},
      {"takesproc(pproc);", {mst, "␣lpa␣␣␣0␣␣␣l␣␣23", "␣cup␣␣␣8␣␣␣l␣␣10"}, {189}},
      {"takesproc(pfunc);", {mst, "␣lpa␣␣␣0␣␣␣l␣␣24", "␣cup␣␣␣8␣␣␣l␣␣10"}, {189}},
      {"takesproc(preal);", {mst, "␣lpa␣␣␣0␣␣␣l␣␣16", "␣cup␣␣␣8␣␣␣l␣␣10"}, {189}},
      {"takesproc(pnone);", {mst, "␣lpa␣␣␣0␣␣␣l␣␣17", "␣cup␣␣␣8␣␣␣l␣␣10"}, {189}},
      {"takespair(ppair);", {mst, "␣lpa␣␣␣0␣␣␣l␣␣18", "␣cup␣␣␣8␣␣␣l␣␣15"}, {189, 189}},
      {"takespair(pint);", {mst, "␣lpa␣␣␣0␣␣␣l␣␣11", "␣cup␣␣␣8␣␣␣l␣␣15"}, {189}},
      {"takesfunc(fint);", {mst, "␣lpa␣␣␣0␣␣␣l␣␣20", "␣cup␣␣␣8␣␣␣l␣␣14"}, {}},
      {"takesfunc(freal);", {mst, "␣lpa␣␣␣0␣␣␣l␣␣21", "␣cup␣␣␣8␣␣␣l␣␣14"}, {128}},
      // The parameters of routine parameters, compared as deep as they go:
      // one 189 for the outer pair, whatever fails inside it.
      {"takesnest(nestval);", {mst, "␣lpa␣␣␣0␣␣␣l␣␣26", "␣cup␣␣␣8␣␣␣l␣␣25"}, {}},
      {"takesnest(nestvar);", {mst, "␣lpa␣␣␣0␣␣␣l␣␣27", "␣cup␣␣␣8␣␣␣l␣␣25"}, {189}},
      {"takesnest(nestlong);", {mst, "␣lpa␣␣␣0␣␣␣l␣␣28", "␣cup␣␣␣8␣␣␣l␣␣25"}, {189}},
      {"takesnest(nestshort);", {mst, "␣lpa␣␣␣0␣␣␣l␣␣29", "␣cup␣␣␣8␣␣␣l␣␣25"}, {189}},
      {"takespairnest(nestpair);", {mst, "␣lpa␣␣␣0␣␣␣l␣␣30", "␣cup␣␣␣8␣␣␣l␣␣31"}, {189}},
      {"takesfnest(fnestint);", {mst, "␣lpa␣␣␣0␣␣␣l␣␣33", "␣cup␣␣␣8␣␣␣l␣␣32"}, {}},
      {"takesfnest(fnestreal);", {mst, "␣lpa␣␣␣0␣␣␣l␣␣34", "␣cup␣␣␣8␣␣␣l␣␣32"}, {189}},
      {"takesdeep(deepint);", {mst, "␣lpa␣␣␣0␣␣␣l␣␣36", "␣cup␣␣␣8␣␣␣l␣␣35"}, {}},
      {"takesdeep(deepchar);", {mst, "␣lpa␣␣␣0␣␣␣l␣␣37", "␣cup␣␣␣8␣␣␣l␣␣35"}, {189}},
      // Undeclared: the placeholder (declared at level 0, label 1) is passed.
      {"takesproc(nothing);", {mst, "␣lpa␣␣␣1␣␣␣l␣␣␣1", "␣cup␣␣␣8␣␣␣l␣␣10"}, {104, 189}},
      {"takesproc(i);", {mst, "␣lpa␣␣␣1␣␣␣l␣␣␣1", "␣cup␣␣␣8␣␣␣l␣␣10"}, {103, 104, 189}},
      {"takesfunc(nothing);", {mst, "␣lpa␣␣␣1␣␣␣l␣␣␣2", "␣cup␣␣␣8␣␣␣l␣␣14"}, {104, 189}},
      // Standard and external routines cannot be passed: nothing is pushed.
      {"takesproc(write);", {mst, "␣cup␣␣␣0␣␣␣l␣␣10"}, {164}},
      {"takesfunc(abs);", {mst, "␣cup␣␣␣0␣␣␣l␣␣14"}, {164}},
      {"takesfunc(sqrt);", {mst, "␣cup␣␣␣0␣␣␣l␣␣14"}, {164}},
      // Not a name: skipped to the closing parenthesis.
      {"takesproc(3 + 4);", {mst, "␣cup␣␣␣0␣␣␣l␣␣10"}, {2}},
      // Something after the name.
      {"takesproc(pint 5);", {mst, "␣lpa␣␣␣0␣␣␣l␣␣11", "␣cup␣␣␣8␣␣␣l␣␣10"}, {6}},
  };
  for (const routine_case& k : cases) {
    SCOPED_TRACE(k.text);
    routine_parameters w(k.text);
    EXPECT_EQ(w.compile(), k.code);
    EXPECT_EQ(w.errors(), k.errors);
    EXPECT_TRUE(w.at_semicolon());
  }
}

// A routine parameter passed on is loaded from its cell by lip, since its entry label is not known
// when the call is compiled. takesproc is declared at level 1, so mst shows 2 - 1 = 1, while qq
// belongs to level 2 itself and lip shows 0.
TEST(calls, routine_parameter_passed_on) {
  // In the body of a routine at level 2 whose procedure parameter qq has
  // its cell at 32.
  routine_parameters w("takesproc(qq);");
  w.visible_routine_parameter("qq", procedure, 2, 32, {w.value_parameter(w.c.integer_type)});
  w.c.routine_level = 2;
  EXPECT_EQ(w.compile(), lines({"␣mst␣␣␣␣␣␣␣␣␣␣␣1", "␣lip␣␣␣0␣␣␣␣␣␣32", "␣cup␣␣␣8␣␣␣l␣␣10"}));
  EXPECT_EQ(w.errors(), error_list{});
}

TEST(calls, through_a_routine_parameter) {
  struct formal_case {
    const char* text;
    std::int32_t routine_level;
    std::vector<std::string> code;
    error_list errors;
  };
  const std::vector<formal_case> cases = {
      {"qq(i);", 2, {"␣mst␣␣␣␣␣␣␣␣␣␣␣0", "␣ldoi␣␣␣␣␣␣␣␣␣␣40", "␣lda␣␣␣0␣␣␣␣␣␣40", "␣cip␣␣␣4"}, {}},
      // From a routine nested one level deeper.
      {"qq(i);", 3, {"␣mst␣␣␣␣␣␣␣␣␣␣␣1", "␣ldoi␣␣␣␣␣␣␣␣␣␣40", "␣lda␣␣␣1␣␣␣␣␣␣40", "␣cip␣␣␣4"}, {}},
      // Formals left over are reported once, as for a declared routine.
      {"qq;", 2, {"␣mst␣␣␣␣␣␣␣␣␣␣␣0", "␣lda␣␣␣0␣␣␣␣␣␣40", "␣cip␣␣␣0"}, {126}},
      {"qq(i, i);", 2, {"␣mst␣␣␣␣␣␣␣␣␣␣␣0", "␣ldoi␣␣␣␣␣␣␣␣␣␣40", "␣lda␣␣␣0␣␣␣␣␣␣40", "␣cip␣␣␣4"}, {126}},
  };
  for (const formal_case& k : cases) {
    SCOPED_TRACE(k.text);
    call_world w(k.text);
    program_variables v(w);
    w.visible_routine_parameter("qq", procedure, 2, 40, {w.value_parameter(w.c.integer_type)});
    w.c.routine_level = k.routine_level;
    EXPECT_EQ(w.compile(), k.code);
    EXPECT_EQ(w.errors(), k.errors);
  }
  call_world w("ff(r);");
  program_variables v(w);
  w.visible_routine_parameter("ff", function, 2, 32, {w.value_parameter(w.c.real_type)}, w.c.char_type);
  w.c.routine_level = 2;
  EXPECT_EQ(w.compile(), lines({"␣mst␣␣␣␣␣␣␣␣␣␣␣0", "␣ldor␣␣␣␣␣␣␣␣␣␣48", "␣lda␣␣␣0␣␣␣␣␣␣32", "␣cip␣␣␣8"}));
  EXPECT_EQ(w.result_type(), w.c.char_type);
}

TEST(calls, counter_and_depth_follow_the_call) {
  call_world w("two(i, r);");
  program_variables v(w);
  w.procedure("two", 12, {w.value_parameter(w.c.integer_type), w.value_parameter(w.c.real_type)});
  // Starting at 8, the four instructions are numbered 8 to 11, so the call crosses 10 and the
  // counter ends at 12. The count mark written there is neither counted nor among the lines that
  // compile() returns.
  w.c.instruction_counter = 8;
  const std::vector<std::string> code = w.compile();
  // mst, ldoi, ldor, cup: a count mark falls before the third.
  EXPECT_EQ(code.size(), 4u);
  EXPECT_EQ(w.c.instruction_counter, 12);
  // ldo twice raises the depth by 2; mst and cup leave it.
  EXPECT_EQ(w.emitter.stack_depth, 34);
  // Nothing in this call lowers the depth, so the maximum equals the final depth, 32 + 1 + 1. The
  // integer of 4 bytes and the real of 8 each add 1.
  EXPECT_EQ(w.emitter.max_stack_depth, 34);
}

}  // namespace

// Headings may nest as deeply as the nesting limit lets them: two routine
// parameters whose lists go 100000 deep are compared down to the innermost
// parameter without the walk nesting on the stack.
TEST(calls, congruence_of_deeply_nested_headings) {
  constexpr int depth = 100000;
  const auto parameters = [](const char* innermost) {
    std::string s;
    // Names of their own: beyond the display's depth the lists share one
    // scope, where equal names would be declared twice.
    for (int i = 0; i < depth; ++i) s += "procedure p" + std::to_string(i) + "(";
    return s + "n: " + innermost + std::string(depth, ')');
  };
  for (const char* innermost : {"integer", "char"}) {
    SCOPED_TRACE(innermost);
    w3pc::testing::compilation run("program g;\nprocedure a(" + parameters(innermost) + ");\nbegin end;\n" +
                                   "procedure q(procedure r(" + parameters("integer") + "));\nbegin end;\n" +
                                   "begin q(a) end.\n");
    run.run();
    // The headings are too deep for the display (errors 250 and 251); the
    // call is judged all the same.
    const std::string& listing = run.listing();
    const std::size_t call = listing.find("begin q(a) end.");
    ASSERT_NE(call, std::string::npos);
    const bool congruous = std::string(innermost) == "integer";
    EXPECT_EQ(listing.find("^189", call) == std::string::npos, congruous);
    EXPECT_EQ(run.c.identifier_balance, 0);
  }
}
