// Expressions: the code of each operator family with its conversions and
// letters, set constructors, factors and the recovery of the factor loop.
// Expected code is written in the short forms of code_fixture.h; each
// expression is loaded at the end as a consumer of its value would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code_fixture.h"

namespace {

using namespace w3pc;
using namespace w3pc::testing::code_shape;

// The program's variables, all at level 1.
struct program : program_world {
  // The addresses given here reappear in the expected code of nearly every row, as in "ldoi 40"
  // for i, so moving a variable means changing those rows too. They leave room for each size: the
  // sets at 68, 100 and 132 take 32 bytes each, and w ends at 202, after which rec1 starts at the
  // next multiple of 4.
  explicit program(std::string text) : program_world(std::move(text)) {
    structure_record* small = subrange(integer, 0, 20);
    structure_record* pair = record_of({{"k", integer, 0}, {"l", integer, 4}}, 8);
    structure_record* int_pointer = pointer_to(integer);
    structure_record* char_file = file_of(c.char_type);  // 2 bytes, like text
    structure_record* string10 = string_of(10);
    variable("i", integer, 1, 40);
    variable("j", integer, 1, 44);
    variable("r", c.real_type, 1, 48);
    variable("x", c.real_type, 1, 56);
    variable("b", c.boolean_type, 1, 64);
    variable("q", c.boolean_type, 1, 65);
    variable("ch", c.char_type, 1, 66);
    // s and t share one set structure over 0..20, while cs has a base type of its own, which makes
    // mixing cs with s an error.
    structure_record* small_set = set_of(small);
    variable("s", small_set, 1, 68);
    variable("t", small_set, 1, 100);
    variable("cs", set_of(c.char_type), 1, 132);
    variable("p", int_pointer, 1, 164);
    variable("pq", int_pointer, 1, 168);
    variable("u", string10, 1, 172);
    variable("v", string10, 1, 182);
    // As long as u and v, but built as an ordinary array with an index type. That is enough to
    // make "u = w" incompatible and "w = w" an error.
    variable("w", array_of(subrange(integer, 1, 10), c.char_type, 10), 1, 192);
    variable("rec1", pair, 1, 204);
    variable("rec2", pair, 1, 212);
    variable("f1", char_file, 1, 220);
    variable("f2", char_file, 1, 222);
    variable("col", colour, 1, 224);
    variable("sub", subrange(integer, 1, 10), 1, 228);
    variable("csub", subrange(c.char_type, 'a', 'z'), 1, 232);
    // A minus sign inside a set constructor makes an expression, so a named constant is what
    // brings a negative constant element into the rows.
    constant("minusone", integer, -1);
    // Its result type is a subrange, to show that the call yields the host type.
    function("fsub", subrange(integer, 1, 10), 1);
  }
};

// The result type expected of a row: i, r, b, c (the standard types),
// s (some set), n (none), - (not checked).
void expect_type(const program& w, char expected) {
  // Types are compared by identity, so a subrange of integer does not pass as 'i': the analyser
  // must have replaced it by its host.
  const structure_record* type = w.result.type;
  switch (expected) {
    case 'i': EXPECT_EQ(type, w.c.integer_type); break;
    case 'r': EXPECT_EQ(type, w.c.real_type); break;
    case 'b': EXPECT_EQ(type, w.c.boolean_type); break;
    case 'c': EXPECT_EQ(type, w.c.char_type); break;
    case 'n': EXPECT_EQ(type, nullptr); break;
    case 's':
      // Leaves only this helper, not the calling test, but keeps the next line from following a
      // null pointer.
      ASSERT_NE(type, nullptr);
      EXPECT_EQ(type->form, structure_form::set);
      break;
    // Catches '-', for rows whose type has no letter here, such as nil or an enumeration constant.
    default: break;
  }
}

struct expression_case {
  const char* source;
  std::vector<std::string> code;
  std::vector<std::int32_t> errors;
  char type;
};

// Adds the check of the result type to the shared comparison, which is given the source, code and
// errors of each row.
void check_cases(const std::vector<expression_case>& cases) {
  check_code_cases<program>(cases, &program::expression,
                            [](const program& w, const expression_case& k) { expect_type(w, k.type); });
}

TEST(expressions, multiplying_operators) {
  // flt converts the value on top of the stack and flo the one beneath it. In "i * r" the integer
  // lies under the real, so flo is needed; in "r * i" it is on top, so flt is. A type error leaves
  // the operands loaded, writes no operation and gives a result without a type, which keeps one
  // mistake from being reported again further out.
  check_cases({
      {"i * j;", lines({"ldoi 40", "ldoi 44", "mpi"}), {}, 'i'},
      {"i * r;", lines({"ldoi 40", "ldor 48", "flo", "mpr"}), {}, 'r'},
      {"r * i;", lines({"ldor 48", "ldoi 40", "flt", "mpr"}), {}, 'r'},
      {"r * x;", lines({"ldor 48", "ldor 56", "mpr"}), {}, 'r'},
      {"s * t;", lines({"ldos 68", "ldos 100", "int"}), {}, 's'},
      // The conversion comes before the types are judged further.
      {"i * s;", lines({"ldoi 40", "ldos 68", "flo"}), {134}, 'n'},
      {"s * i;", lines({"ldos 68", "ldoi 40", "flt"}), {134}, 'n'},
      {"b * q;", lines({"ldob 64", "ldob 65"}), {134}, 'n'},
      // Both operands of / may need converting, the top one first.
      {"i / j;", lines({"ldoi 40", "ldoi 44", "flt", "flo", "dvr"}), {}, 'r'},
      {"r / i;", lines({"ldor 48", "ldoi 40", "flt", "dvr"}), {}, 'r'},
      {"i / r;", lines({"ldoi 40", "ldor 48", "flo", "dvr"}), {}, 'r'},
      {"r / x;", lines({"ldor 48", "ldor 56", "dvr"}), {}, 'r'},
      {"s / t;", lines({"ldos 68", "ldos 100"}), {134}, 'n'},
      {"i div j;", lines({"ldoi 40", "ldoi 44", "dvi"}), {}, 'i'},
      {"r div i;", lines({"ldor 48", "ldoi 40"}), {134}, 'n'},
      {"i mod j;", lines({"ldoi 40", "ldoi 44", "mod"}), {}, 'i'},
      {"i mod r;", lines({"ldoi 40", "ldor 48"}), {134}, 'n'},
      {"b and q;", lines({"ldob 64", "ldob 65", "and"}), {}, 'b'},
      {"i and b;", lines({"ldoi 40", "ldob 64"}), {134}, 'n'},
      {"i * j * 2;", lines({"ldoi 40", "ldoi 44", "mpi", "ldci 2", "mpi"}), {}, 'i'},
      // An operand without type makes the operation write and report nothing.
      {"zz * i;", lines({"ldoi 40"}), {104}, 'n'},
      {"zz * i * j;", lines({"ldoi 40", "ldoi 44"}), {104}, 'n'},
  });
}

TEST(expressions, adding_operators) {
  // The order of the code shows the grouping: in "i + j * 2" mpi comes before adi, while in "i - j
  // - 1" the first sbi is written before 1 is loaded. The empty set has no element type and so
  // joins with s, but cs and s have different base types and are refused with 134.
  check_cases({
      {"i + j;", lines({"ldoi 40", "ldoi 44", "adi"}), {}, 'i'},
      {"i + 1;", lines({"ldoi 40", "ldci 1", "adi"}), {}, 'i'},
      {"i + r;", lines({"ldoi 40", "ldor 48", "flo", "adr"}), {}, 'r'},
      {"r + i;", lines({"ldor 48", "ldoi 40", "flt", "adr"}), {}, 'r'},
      {"r + x;", lines({"ldor 48", "ldor 56", "adr"}), {}, 'r'},
      {"s + t;", lines({"ldos 68", "ldos 100", "uni"}), {}, 's'},
      {"s + [];", lines({"ldos 68", "ldc(", "uni"}), {}, 's'},
      {"i - j;", lines({"ldoi 40", "ldoi 44", "sbi"}), {}, 'i'},
      {"i - r;", lines({"ldoi 40", "ldor 48", "flo", "sbr"}), {}, 'r'},
      {"r - i;", lines({"ldor 48", "ldoi 40", "flt", "sbr"}), {}, 'r'},
      {"s - t;", lines({"ldos 68", "ldos 100", "dif"}), {}, 's'},
      {"b or q;", lines({"ldob 64", "ldob 65", "ior"}), {}, 'b'},
      {"i or j;", lines({"ldoi 40", "ldoi 44"}), {134}, 'n'},
      {"s + i;", lines({"ldos 68", "ldoi 40", "flt"}), {134}, 'n'},
      {"cs + s;", lines({"ldos 132", "ldos 68"}), {134}, 'n'},
      {"i + j * 2;", lines({"ldoi 40", "ldoi 44", "ldci 2", "mpi", "adi"}), {}, 'i'},
      {"i - j - 1;", lines({"ldoi 40", "ldoi 44", "sbi", "ldci 1", "sbi"}), {}, 'i'},
  });
}

TEST(expressions, signs) {
  // Negation is an instruction after the operand, even for a literal: "-5" loads 5 and then
  // negates it. In contrast to the two-operand operators, a sign before an operand without type
  // does report, so "-zz" gives 134 on top of 104.
  check_cases({
      {"-i;", lines({"ldoi 40", "ngi"}), {}, 'i'},
      {"-r;", lines({"ldor 48", "ngr"}), {}, 'r'},
      {"-5;", lines({"ldci 5", "ngi"}), {}, 'i'},
      // The sign applies to the first term.
      {"-i * j;", lines({"ldoi 40", "ldoi 44", "mpi", "ngi"}), {}, 'i'},
      {"-5 + i;", lines({"ldci 5", "ngi", "ldoi 40", "adi"}), {}, 'i'},
      // A plus sign writes and checks nothing.
      {"+i;", lines({"ldoi 40"}), {}, 'i'},
      {"+b;", lines({"ldob 64"}), {}, 'b'},
      {"-b;", lines({"ldob 64"}), {134}, 'n'},
      {"-zz;", lines({}), {104, 134}, 'n'},
      // A leading or is no sign: the factor rejects it.
      {"or b;", lines({"ldob 64"}), {58}, 'n'},
  });
  // Without the final load, the variable is still just a description with its address, and no code
  // has been written. The plus sign must not force it onto the stack.
  program w("+i;");
  w.expression_attribute();
  EXPECT_EQ(w.result.kind, attribute_kind::variable);
  EXPECT_EQ(w.result.displacement, 40);
  EXPECT_EQ(w.code(), lines({}));
}

TEST(expressions, relational_operators) {
  // The last letter of a comparison names the operand type, so "less" is les with s for sets.
  // Errors 131 to 134 still write the comparison, since the operands agree in type and the stack
  // stays balanced; 129 writes none. The result is boolean in every row, so a condition built on a
  // faulty comparison draws no second error.
  check_cases({
      {"i = j;", lines({"ldoi 40", "ldoi 44", "equi"}), {}, 'b'},
      {"i <> j;", lines({"ldoi 40", "ldoi 44", "neqi"}), {}, 'b'},
      {"i < j;", lines({"ldoi 40", "ldoi 44", "lesi"}), {}, 'b'},
      {"i <= j;", lines({"ldoi 40", "ldoi 44", "leqi"}), {}, 'b'},
      {"i >= j;", lines({"ldoi 40", "ldoi 44", "geqi"}), {}, 'b'},
      {"i > j;", lines({"ldoi 40", "ldoi 44", "grti"}), {}, 'b'},
      {"ch < 'x';", lines({"ldoc 66", "ldcc 'x'", "lesc"}), {}, 'b'},
      {"b = q;", lines({"ldob 64", "ldob 65", "equb"}), {}, 'b'},
      {"r = x;", lines({"ldor 48", "ldor 56", "equr"}), {}, 'b'},
      {"i = r;", lines({"ldoi 40", "ldor 48", "flo", "equr"}), {}, 'b'},
      {"r < i;", lines({"ldor 48", "ldoi 40", "flt", "lesr"}), {}, 'b'},
      {"col = green;", lines({"ldoi 224", "ldci 1", "equi"}), {}, 'b'},
      // Subrange variables compare as their hosts.
      {"sub = 5;", lines({"ldoi 228", "ldci 5", "equi"}), {}, 'b'},
      {"csub = 'q';", lines({"ldoc 232", "ldcc 'q'", "equc"}), {}, 'b'},
      {"p = nil;", lines({"ldoa 164", "ldcn", "equa"}), {}, 'b'},
      {"p <> pq;", lines({"ldoa 164", "ldoa 168", "neqa"}), {}, 'b'},
      {"p < pq;", lines({"ldoa 164", "ldoa 168", "lesa"}), {131}, 'b'},
      {"p >= pq;", lines({"ldoa 164", "ldoa 168", "geqa"}), {131}, 'b'},
      {"s <= t;", lines({"ldos 68", "ldos 100", "leqs"}), {}, 'b'},
      {"s >= t;", lines({"ldos 68", "ldos 100", "geqs"}), {}, 'b'},
      {"s = t;", lines({"ldos 68", "ldos 100", "equs"}), {}, 'b'},
      {"s < t;", lines({"ldos 68", "ldos 100", "less"}), {132}, 'b'},
      {"s > t;", lines({"ldos 68", "ldos 100", "grts"}), {132}, 'b'},
      // Blocks are compared by address, with their size.
      {"u = v;", lines({"lao 172", "lao 182", "equm 10"}), {}, 'b'},
      {"u < v;", lines({"lao 172", "lao 182", "lesm 10"}), {}, 'b'},
      {"u = 'abcdefghij';", lines({"lao 172", " lca   10 'abcdefghij'", "equm 10"}), {}, 'b'},
      {"w = w;", lines({"lao 192", "lao 192", "equm 10"}), {134}, 'b'},
      {"rec1 = rec2;", lines({"lao 204", "lao 212", "equm 8"}), {134}, 'b'},
      {"f1 = f2;", lines({"lao 220", "lao 222", "equf"}), {133}, 'b'},
      // Incompatible operands: the conversion, then no comparison.
      {"i = ch;", lines({"ldoi 40", "ldoc 66", "flo"}), {129}, 'b'},
      {"ch = i;", lines({"ldoc 66", "ldoi 40", "flt"}), {129}, 'b'},
      {"u = w;", lines({"lao 172", "lao 192"}), {129}, 'b'},
      {"zz = i;", lines({"ldoi 40"}), {104}, 'b'},
      {"i + 1 = j;", lines({"ldoi 40", "ldci 1", "adi", "ldoi 44", "equi"}), {}, 'b'},
      {"b = (i < j);", lines({"ldob 64", "ldoi 40", "ldoi 44", "lesi", "equb"}), {}, 'b'},
  });
  // Even a refused comparison must not pass on the left operand's attribute, which would let the
  // result be taken for the variable i.
  program w("i = ch;");
  w.expression_attribute();
  EXPECT_EQ(w.result.kind, attribute_kind::expression);
}

TEST(expressions, membership) {
  // Anything but an integer on the left is turned into its ordinal, by ord with the type's letter,
  // before the set is loaded. For that reason ordc is already written in "ch in s" when the
  // mismatch shows. Enumeration values are loaded like integers but still get ordi. The range
  // red..blue is worked out during analysis and gives the members 0, 1 and 2.
  check_cases({
      {"3 in s;", lines({"ldci 3", "ldos 68", "inn"}), {}, 'b'},
      {"ch in cs;", lines({"ldoc 66", "ordc", "ldos 132", "inn"}), {}, 'b'},
      {"col in [red..blue];", lines({"ldoi 224", "ordi", "ldc( 0 1 2", "inn"}), {}, 'b'},
      {"b in [b, q];", lines({"ldob 64", "ordb", "ldob 64", "ordb", "sgs", "ldob 65", "ordb", "sgs", "uni", "inn"}),
       {}, 'b'},
      {"i in [];", lines({"ldoi 40", "ldc(", "inn"}), {}, 'b'},
      {"i in i;", lines({"ldoi 40", "ldoi 40"}), {130}, 'b'},
      {"ch in s;", lines({"ldoc 66", "ordc", "ldos 68"}), {129}, 'b'},
      // A real is a member of no set, not even of the empty one.
      {"r in s;", lines({"ldor 48", "ordr", "ldos 68"}), {129}, 'b'},
      {"r in [];", lines({"ldor 48", "ordr", "ldc("}), {129}, 'b'},
  });
}

TEST(expressions, set_constructors) {
  // rgs expects the lower bound beneath the upper. In "[1..i]" the constant is held back until i
  // is loaded, so it lands on top, and swp 4 exchanges the two. A held-back 'a' is already a
  // number and appears as ldci 97, whereas 'z' as an upper bound after ch is loaded as a character
  // and converted by ordc. A constant part without members is left out when other elements have
  // code, so "[i, 5..3]" ends with sgs. A range that leaves 0..255 is dropped whole: "[1..300]"
  // does not keep 1..255.
  check_cases({
      {"[];", lines({"ldc("}), {}, 's'},
      {"[1, 3..5];", lines({"ldc( 1 3 4 5"}), {}, 's'},
      {"[5..3];", lines({"ldc("}), {}, 's'},
      {"[i];", lines({"ldoi 40", "sgs"}), {}, 's'},
      {"[ch];", lines({"ldoc 66", "ordc", "sgs"}), {}, 's'},
      // Elements with code first, in source order, then the constant part.
      {"[i, j, 1];", lines({"ldoi 40", "sgs", "ldoi 44", "sgs", "uni", "ldc( 1", "uni"}), {}, 's'},
      {"[1, i];", lines({"ldoi 40", "sgs", "ldc( 1", "uni"}), {}, 's'},
      {"[i..j];", lines({"ldoi 40", "ldoi 44", "rgs"}), {}, 's'},
      {"[i..5];", lines({"ldoi 40", "ldci 5", "rgs"}), {}, 's'},
      // A constant lower bound goes beneath the upper one.
      {"[1..i];", lines({"ldoi 40", "ldci 1", "swp 4", "rgs"}), {}, 's'},
      {"['a'..ch];", lines({"ldoc 66", "ordc", "ldci 97", "swp 4", "rgs"}), {}, 's'},
      {"[ch..'z'];", lines({"ldoc 66", "ordc", "ldcc 'z'", "ordc", "rgs"}), {}, 's'},
      {"[i, 5..3];", lines({"ldoi 40", "sgs"}), {}, 's'},
      // Constant elements outside 0..255 add nothing.
      {"[256];", lines({"ldc("}), {304}, 's'},
      {"[minusone];", lines({"ldc("}), {304}, 's'},
      {"[1..300];", lines({"ldc("}), {304}, 's'},
      {"[1.5];", lines({"ldc("}), {304}, 's'},
      // A signed number is an expression, not a constant.
      {"[-1];", lines({"ldci 1", "ngi", "sgs"}), {}, 's'},
      {"[1, 'a'];", lines({}), {137}, 'n'},
      {"[p];", lines({}), {136}, 'n'},
      // An upper bound in error: the range adds nothing, the set type stands.
      {"[i..p];", lines({"ldoi 40", "ldc("}), {136}, 's'},
      {"[i..j, 2..4, ch];", lines({"ldoi 40", "ldoi 44", "rgs", "ldc( 2 3 4", "uni"}), {137}, 'n'},
      {"[1, 2;", lines({"ldc( 1 2"}), {12}, 's'},
      // The constructor's element type decides its compatibility.
      {"cs = [ch];", lines({"ldos 132", "ldoc 66", "ordc", "sgs", "equs"}), {}, 'b'},
      {"s = ['a'];", lines({"ldos 68", "ldc( 97"}), {129}, 'b'},
      {"s = [];", lines({"ldos 68", "ldc(", "equs"}), {}, 'b'},
  });
}

TEST(expressions, set_constructor_attributes_and_ownership) {
  {
    program w("[];");
    w.expression_attribute();
    ASSERT_NE(w.result.type, nullptr);
    EXPECT_EQ(w.result.kind, attribute_kind::constant);
    // No element type marks the empty set, which the rows above accept beside sets of any of their
    // base types.
    EXPECT_EQ(w.result.type->element_type, nullptr);
    // One bit for each possible member 0..255 makes 256 bits, or 32 bytes.
    EXPECT_EQ(w.result.type->byte_size, 32);
    EXPECT_FALSE(w.result.type->is_packed);
    EXPECT_FALSE(w.result.type->packing_matters);
    ASSERT_NE(w.result.value.constant, nullptr);
    EXPECT_TRUE(w.result.value.constant->members.none());
  }
  {
    // A constructor of constants alone writes nothing: it is a constant.
    program w("[1, 3..5];");
    w.expression_attribute();
    // Nothing is written until a consumer loads the constant.
    EXPECT_EQ(w.code(), lines({}));
    ASSERT_NE(w.result.value.constant, nullptr);
    EXPECT_EQ(w.result.kind, attribute_kind::constant);
    // The value carries the number of the constant record, in step with the pointer to it.
    EXPECT_EQ(w.result.value.value, w.result.value.constant->identity);
    // The text form puts member 255 first and member 0 last, so the last six characters stand for
    // 5, 4, 3, 2, 1 and 0. Members 5, 4, 3 and 1 are present, which reads 111010.
    EXPECT_EQ(w.result.value.constant->members.to_string().substr(256 - 6), "111010");
    EXPECT_EQ(w.result.type->element_type, w.c.integer_type);
  }
  {
    // Structure and constant go to the innermost scope.
    program w("[1, i];");
    identifier_entry* proc = w.declare("proc", identifier_category::procedure);
    // Opens the scope at index 2, so the result must hang there and not at index 1 with the
    // program's variables.
    w.enter_routine(proc);
    w.expression_attribute();
    EXPECT_EQ(w.result.kind, attribute_kind::expression);
    // The set type is the newest structure of the scope and therefore the head of its list.
    EXPECT_EQ(w.c.display[2].structures, w.result.type);
    ASSERT_NE(w.c.display[2].constants, nullptr);
    EXPECT_EQ(w.c.display[2].constants->kind, constant_kind::set);
    // The constant part, member 1, has been written with the code and takes the first place in the
    // table of long constants, which is numbered from 1. The table refers to the record in the
    // scope's list and holds no second one.
    EXPECT_EQ(w.emitter.long_constant_count, 1);
    EXPECT_EQ(long_constant_at(w.emitter, 1), w.c.display[2].constants);
  }
  {
    // The table of long constants full: the constant part is not written.
    program w("[i, 1];");
    // The count is raised to the limit before the analysis, so the first constant that needs a
    // place finds none.
    w.emitter.long_constant_count = long_constant_limit;
    w.expression_attribute();
    // The union has to go together with the constant: a uni without its second operand would take
    // a value too many from the stack.
    EXPECT_EQ(w.code(), lines({"ldoi 40", "sgs"}));
    EXPECT_EQ(w.errors(), std::vector<std::int32_t>{254});
    EXPECT_EQ(w.result.kind, attribute_kind::expression);
  }
}

TEST(expressions, factors) {
  // In "1 2" the first number disappears without code, because a constant is written only when it
  // is loaded and the second factor replaces it before that. "* 2" and ") i" both draw 58, but the
  // star is taken as an operator whose left operand has no type, so the result has none, while the
  // bracket is skipped and i becomes the factor. The not instruction is written even after an
  // operand of the wrong type or of none.
  check_cases({
      {"nil;", lines({"ldcn"}), {}, '-'},
      {"maxint;", lines({"ldci 2147483647"}), {}, 'i'},
      {"green;", lines({"ldci 1"}), {}, '-'},
      {"1.5;", lines({" ldcr  1.5"}), {}, 'r'},
      {"'a';", lines({"ldcc 'a'"}), {}, 'c'},
      {"not b;", lines({"ldob 64", "not"}), {}, 'b'},
      {"not not b;", lines({"ldob 64", "not", "not"}), {}, 'b'},
      {"not b and q;", lines({"ldob 64", "not", "ldob 65", "and"}), {}, 'b'},
      {"not 5;", lines({"ldci 5", "not"}), {135}, 'n'},
      {"not zz;", lines({"not"}), {104}, 'n'},
      {"(i + 1) * 2;", lines({"ldoi 40", "ldci 1", "adi", "ldci 2", "mpi"}), {}, 'i'},
      {"(i;", lines({"ldoi 40"}), {4}, 'i'},
      {"sub;", lines({"ldoi 228"}), {}, 'i'},
      {"csub;", lines({"ldoc 232"}), {}, 'c'},
      // The factor loop: a factor starter after a factor begins another.
      {"1 2;", lines({"ldci 2"}), {6}, 'i'},
      {"1 ) 2;", lines({"ldci 2"}), {6}, 'i'},
      {"* 2;", lines({"ldci 2"}), {58}, 'n'},
      {";", lines({}), {58}, 'n'},
      {") i;", lines({"ldoi 40"}), {58}, 'i'},
      // An empty string has no constant: no type, no code.
      {"'';", lines({}), {205}, 'n'},
  });
}

TEST(expressions, factor_attributes) {
  {
    program w("nil;");
    w.expression_attribute();
    EXPECT_EQ(w.result.type, w.c.nil_type);
    EXPECT_EQ(w.result.kind, attribute_kind::constant);
    // The attribute holds 1 for nil, although its load is the separate instruction ldcn and shows
    // no number.
    EXPECT_EQ(w.result.value.value, 1);
  }
  {
    program w("green;");
    w.expression_attribute();
    EXPECT_EQ(w.result.type, w.colour);
    // Enumeration constants count from 0, so green, after red, is 1. Its type stays the
    // enumeration and is not turned into integer.
    EXPECT_EQ(w.result.value.value, 1);
  }
  {
    // A parenthesised variable stays a variable, a constant a constant.
    program w("(i);");
    w.expression_attribute();
    // A parenthesis must not load what is inside it, or the address would be lost.
    EXPECT_EQ(w.result.kind, attribute_kind::variable);
    EXPECT_EQ(w.result.displacement, 40);
    EXPECT_EQ(w.code(), lines({}));
  }
  {
    program w("((1));");
    w.expression_attribute();
    EXPECT_EQ(w.result.kind, attribute_kind::constant);
    // Nested parentheses pass the constant through unchanged, so its value is still known during
    // analysis.
    EXPECT_EQ(w.result.value.value, 1);
  }
  {
    // A string of 3 characters: a packed array of char of its own, a constant.
    program w("'abc';");
    w.expression_attribute();
    ASSERT_NE(w.result.type, nullptr);
    EXPECT_EQ(w.result.kind, attribute_kind::constant);
    EXPECT_EQ(w.result.type->form, structure_form::array);
    EXPECT_TRUE(w.result.type->is_packed);
    EXPECT_EQ(w.result.type->element_type, w.c.char_type);
    // No index type tells the type of a literal apart from a declared string such as u, yet the
    // two can be compared when their lengths agree.
    EXPECT_EQ(w.result.type->index_type, nullptr);
    EXPECT_EQ(w.result.type->byte_size, 3);
    // The type made for the literal is put in the scope's list of structures, through which it can
    // be reached when the scope is released.
    EXPECT_EQ(w.c.display[1].structures, w.result.type);
    ASSERT_NE(w.result.value.constant, nullptr);
    EXPECT_EQ(w.result.value.constant->length, 3);
  }
  {
    // A function whose result is a subrange yields an integer operand.
    program w("fsub;");
    w.expression_attribute();
    // The call has left a value on the stack, so the kind is expression, and the host type
    // replaces 1..10.
    EXPECT_EQ(w.result.type, w.c.integer_type);
    EXPECT_EQ(w.result.kind, attribute_kind::expression);
  }
  {
    program w("csub;");
    w.expression_attribute();
    EXPECT_EQ(w.result.type, w.c.char_type);
    // Replacing the subrange by char changes the type alone: the operand is still an unloaded
    // variable.
    EXPECT_EQ(w.result.kind, attribute_kind::variable);
  }
}

// Checks that each instruction changes the depth by the right amount, and that the highest depth
// on the way is kept after operations have taken values off again.
TEST(expressions, stack_depth) {
  struct depth_case {
    const char* source;
    std::int32_t depth;
    std::int32_t max;
  };
  // The depth counts values, not bytes: one loaded value, even a set of 32 bytes, raises it from
  // 32 to 33. In "i + (j + (i + j))" four operands are loaded before the first adi, hence 32 + 4 =
  // 36, and three additions bring it back to 33. In "[i, j, 1]" the first uni runs before the
  // constant is loaded, so no more than two values are ever on the stack.
  const std::vector<depth_case> cases = {
      {"i + 1;", 33, 34},
      {"i / j;", 33, 34},
      {"i + (j + (i + j));", 33, 36},
      {"[1..i];", 33, 34},
      {"[i, j, 1];", 33, 34},
      {"u = v;", 33, 34},
      {"3 in s;", 33, 34},
      {"[1, 3..5];", 33, 33},
  };
  for (const depth_case& k : cases) {
    SCOPED_TRACE(k.source);
    program w(k.source);
    // The expression has to be loaded here: a constant set such as "[1, 3..5]" would otherwise
    // leave the depth unchanged.
    w.expression();
    EXPECT_EQ(w.errors(), std::vector<std::int32_t>{});
    EXPECT_EQ(w.emitter.stack_depth, k.depth);
    EXPECT_EQ(w.emitter.max_stack_depth, k.max);
  }
}

TEST(expressions, locals_of_a_routine) {
  // x := a + 1 in a procedure at level 2 whose a lies at 32.
  program w("a + 1;");
  identifier_entry* proc = w.declare("proc", identifier_category::procedure);
  // The routine must be entered before its variable is declared, so that a lands in the routine's
  // own scope.
  w.enter_routine(proc);
  w.variable("a", w.c.integer_type, 2, 32);
  // A local is loaded by lod with two numbers: 0, the difference between the current level and the
  // level of a, and its address 32. Variables at level 1 use ldo with the address alone.
  EXPECT_EQ(w.expression(), lines({"lodi 0 32", "ldci 1", "adi"}));
  EXPECT_EQ(w.errors(), std::vector<std::int32_t>{});
}

}  // namespace
