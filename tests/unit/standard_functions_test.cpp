// The standard functions: instructions, type letters, result types, errors.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "call_fixture.h"

namespace {

using namespace w3pc;
using w3pc::testing::call_world;
using w3pc::testing::error_list;
using w3pc::testing::program_variables;

// The result type expected, picked once the world exists.
using type_of = std::function<structure_record*(call_world&, program_variables&)>;

// These helpers share the signature of type_of, so a table row can name one before any world
// exists. The records they return belong to the world and variables that run_cases builds for that
// row; none stands for an expression without a type.
structure_record* none(call_world&, program_variables&) { return nullptr; }
structure_record* integer(call_world& w, program_variables&) { return w.c.integer_type; }
structure_record* real(call_world& w, program_variables&) { return w.c.real_type; }
structure_record* character(call_world& w, program_variables&) { return w.c.char_type; }
structure_record* boolean(call_world& w, program_variables&) { return w.c.boolean_type; }
structure_record* color(call_world&, program_variables& v) { return v.color; }
structure_record* integer_set(call_world&, program_variables& v) { return v.integer_set; }

// One call with the symbol that follows it, the instruction lines it must write, its result type
// and the error numbers in the order noted. Operands are right-justified, so address 108 has one
// blank less before it than 32.
struct function_case {
  const char* text;
  std::vector<std::string> code;
  type_of result;
  error_list errors;
};

// Each case in the program's statement part with the program variables:
// i 40, ch 44, bo 45, r 48, k (1..10) 56, col (enumeration) 60, s (set) 64,
// p (pointer) 96, f (file of integer) 100, t (text) 108.
void run_cases(const std::vector<function_case>& cases, bool input_named = true) {
  for (const function_case& k : cases) {
    SCOPED_TRACE(k.text);
    // A new world for each case keeps errors and code of one row out of the next. The variables
    // must be declared and the heading flag set before compile() runs.
    call_world w(k.text);
    program_variables v(w);
    w.c.input_in_heading = input_named;
    EXPECT_EQ(w.compile(), k.code);
    // Compares pointers: the result must be the very record of the type, not one that merely looks
    // like it.
    EXPECT_EQ(w.result_type(), k.result(w, v));
    EXPECT_EQ(w.errors(), k.errors);
    // The call must stop on the semicolon without consuming it, after an error too, or the
    // statement that follows would be misread.
    EXPECT_TRUE(w.at_semicolon());
  }
}

const std::string load_i = "␣ldoi␣␣␣␣␣␣␣␣␣␣40";
const std::string load_r = "␣ldor␣␣␣␣␣␣␣␣␣␣48";
// k is a subrange of integer and loads with the letter i of its host type.
const std::string load_k = "␣ldoi␣␣␣␣␣␣␣␣␣␣56";
const std::string load_bo = "␣ldob␣␣␣␣␣␣␣␣␣␣45";

// The argument is compiled first and its type then selects the instruction: abi or abr, sqi or
// sqr. The instruction sqr is thus the real form only.
TEST(standard_functions, abs_and_sqr) {
  run_cases({
      {"abs(i);", {load_i, "␣abi"}, integer, {}},
      {"abs(r);", {load_r, "␣abr"}, real, {}},
      // A subrange argument has its host type.
      {"abs(k);", {load_k, "␣abi"}, integer, {}},
      {"abs(-3);", {"␣ldci␣␣␣␣␣␣␣␣␣␣␣3", "␣ngi", "␣abi"}, integer, {}},
      // Anything else writes nothing and counts as an integer.
      {"abs(bo);", {load_bo}, integer, {125}},
      {"sqr(i);", {load_i, "␣sqi"}, integer, {}},
      {"sqr(r);", {load_r, "␣sqr"}, real, {}},
      {"sqr(ch);", {"␣ldoc␣␣␣␣␣␣␣␣␣␣44"}, integer, {125}},
      // Without type: nothing, no type, no further error.
      {"abs(nothing);", {}, none, {104}},
  });
}

// Each of these has one fixed instruction and one fixed result type, whatever the argument turns
// out to be. So trunc(nothing) still writes trc and gives an integer, where abs(nothing) writes
// nothing and has no type. An integer argument of trunc or round is not converted to real but gets
// error 125.
TEST(standard_functions, trunc_round_odd_chr) {
  run_cases({
      {"trunc(r);", {load_r, "␣trc"}, integer, {}},
      {"round(r);", {load_r, "␣rnd"}, integer, {}},
      // Written all the same after the error.
      {"trunc(3);", {"␣ldci␣␣␣␣␣␣␣␣␣␣␣3", "␣trc"}, integer, {125}},
      {"round(i);", {load_i, "␣rnd"}, integer, {125}},
      {"trunc(nothing);", {"␣trc"}, integer, {104}},
      {"odd(i);", {load_i, "␣odd"}, boolean, {}},
      {"odd(k);", {load_k, "␣odd"}, boolean, {}},
      {"odd(r);", {load_r, "␣odd"}, boolean, {125}},
      {"chr(65);", {"␣ldci␣␣␣␣␣␣␣␣␣␣65", "␣chr"}, character, {}},
      {"chr('A');", {"␣ldcc␣'A'", "␣chr"}, character, {125}},
  });
}

// The letter follows the type of the argument: c, b, a for a pointer, and i for integers and
// enumerations. A set is an error yet keeps its ords, and an argument without type leaves the
// letter off. The result is an integer in every row.
TEST(standard_functions, ord_takes_the_argument_letter) {
  run_cases({
      {"ord('A');", {"␣ldcc␣'A'", "␣ordc"}, integer, {}},
      {"ord(true);", {"␣ldcb␣␣␣␣␣␣␣␣␣␣␣1", "␣ordb"}, integer, {}},
      {"ord(p);", {"␣ldoa␣␣␣␣␣␣␣␣␣␣96", "␣orda"}, integer, {}},
      {"ord(i);", {load_i, "␣ordi"}, integer, {}},
      {"ord(col);", {"␣ldoi␣␣␣␣␣␣␣␣␣␣60", "␣ordi"}, integer, {}},
      {"ord(green);", {"␣ldci␣␣␣␣␣␣␣␣␣␣␣1", "␣ordi"}, integer, {}},
      // A real has no ordinal: no ord is written.
      {"ord(r);", {load_r}, integer, {125}},
      {"ord(s);", {"␣ldos␣␣␣␣␣␣␣␣␣␣64", "␣ords"}, integer, {125}},
      {"ord(nothing);", {"␣ord"}, integer, {104}},
  });
}

// The step is the operand 1, and the result keeps the type of the argument, except that the
// subrange k yields its host type integer. A real passes without error; a set gets 125, but its
// instruction and type stay.
TEST(standard_functions, pred_and_succ) {
  run_cases({
      {"pred(ch);", {"␣ldoc␣␣␣␣␣␣␣␣␣␣44", "␣decc␣␣␣␣␣␣␣␣␣␣␣1"}, character, {}},
      {"succ(k);", {load_k, "␣inci␣␣␣␣␣␣␣␣␣␣␣1"}, integer, {}},
      {"succ(col);", {"␣ldoi␣␣␣␣␣␣␣␣␣␣60", "␣inci␣␣␣␣␣␣␣␣␣␣␣1"}, color, {}},
      {"pred(bo);", {load_bo, "␣decb␣␣␣␣␣␣␣␣␣␣␣1"}, boolean, {}},
      {"pred(r);", {load_r, "␣decr␣␣␣␣␣␣␣␣␣␣␣1"}, real, {}},
      {"succ(s);", {"␣ldos␣␣␣␣␣␣␣␣␣␣64", "␣incs␣␣␣␣␣␣␣␣␣␣␣1"}, integer_set, {125}},
      {"succ(nothing);", {"␣inc␣␣␣␣␣␣␣␣␣␣␣1"}, none, {104}},
  });
}

// Without parentheses the file is input, at address 32. For eof the file type picks the
// instruction, eof for a text and efb for anything else, whereas eoln calls eln in each row and
// reports 116 for a file that is not a text.
TEST(standard_functions, eof_and_eoln) {
  run_cases({
      {"eof;", {"␣lao␣␣␣␣␣␣␣␣␣␣32", "␣eof"}, boolean, {}},
      {"eoln;", {"␣lao␣␣␣␣␣␣␣␣␣␣32", "␣csp␣␣␣␣␣␣␣␣␣eln"}, boolean, {}},
      {"eof(t);", {"␣lao␣␣␣␣␣␣␣␣␣108", "␣eof"}, boolean, {}},
      {"eof(f);", {"␣lao␣␣␣␣␣␣␣␣␣100", "␣efb"}, boolean, {}},
      {"eoln(t);", {"␣lao␣␣␣␣␣␣␣␣␣108", "␣csp␣␣␣␣␣␣␣␣␣eln"}, boolean, {}},
      {"eoln(f);", {"␣lao␣␣␣␣␣␣␣␣␣100", "␣csp␣␣␣␣␣␣␣␣␣eln"}, boolean, {116}},
      {"eof(i);", {"␣lao␣␣␣␣␣␣␣␣␣␣40", "␣efb"}, boolean, {125}},
      {"eoln(i);", {"␣lao␣␣␣␣␣␣␣␣␣␣40", "␣csp␣␣␣␣␣␣␣␣␣eln"}, boolean, {125}},
      {"eof(nothing);", {"␣efb"}, boolean, {104}},
      {"eof(t;", {"␣lao␣␣␣␣␣␣␣␣␣108", "␣eof"}, boolean, {4}},
  });
  // With input absent from the heading only the bare forms get error 175; their code is unchanged,
  // and naming t avoids the error.
  run_cases(
      {
          {"eof;", {"␣lao␣␣␣␣␣␣␣␣␣␣32", "␣eof"}, boolean, {175}},
          {"eoln;", {"␣lao␣␣␣␣␣␣␣␣␣␣32", "␣csp␣␣␣␣␣␣␣␣␣eln"}, boolean, {175}},
          {"eof(t);", {"␣lao␣␣␣␣␣␣␣␣␣108", "␣eof"}, boolean, {}},
      },
      false);
}

TEST(standard_functions, input_from_a_nested_routine) {
  // input is a variable of the program, addressed absolutely.
  call_world w("eof;");
  // Set before compile() so that the call is compiled as if three levels deep; the expected lao
  // still carries the plain address 32 and no level.
  w.c.routine_level = 3;
  EXPECT_EQ(w.compile(), (std::vector<std::string>{"␣lao␣␣␣␣␣␣␣␣␣␣32", "␣eof"}));
}

// A missing parenthesis is noted and compilation goes on as if it stood there: abs i gets 9 for
// the opening one, then 4 for the closing one, and the code is that of abs(i).
TEST(standard_functions, parentheses) {
  run_cases({
      {"abs i;", {load_i, "␣abi"}, integer, {9, 4}},
      {"chr(65;", {"␣ldci␣␣␣␣␣␣␣␣␣␣65", "␣chr"}, character, {4}},
  });
}

}  // namespace
