// The line forms of the intermediate-code writers, the count marks, and the
// instruction counter and stack depth with option c on and off.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "code_generation/code_writer.h"
#include "emitter_fixture.h"

namespace {

using namespace w3pc;
using w3pc::testing::prr_lines;

// Runs the emit functions one at a time and compares the text they write, blank for blank, with
// the expected line, along with the instruction counter, the stack depth and its maximum. Simple
// forms sit in tables that check works through: it presets the shared state in c and e, calls the
// writer and takes the output. Tests about count marks, labels, option c, type letters and bounds
// checks set that state themselves. A string, real or set constant has to pass through enter
// first, because the instruction names it by the index enter returns.
class code_writer : public w3pc::testing::emitter_fixture {
 public:
  // One row of a table: the writer call, the line it must produce and its effect on the stack. The
  // call receives the fixture as a parameter, so a lambda needs to capture only what its own test
  // made, such as a type or a constant's index.
  struct line_case {
    std::string name;
    std::function<void(code_writer&)> write;
    std::string line;  // ␣ for blanks, without the line end
    // Change in stack depth, negative when the instruction takes off more than it puts on. With -3
    // for csp wrs, the depth goes from 32 to 29.
    std::int32_t stack_effect;
  };

  // Expects exactly one instruction line per case and no error across the whole table. Label lines
  // do not fit here, because they leave the counter where it was and the expectation of 2 would
  // fail.
  void check(const std::vector<line_case>& cases) {
    for (const line_case& k : cases) {
      SCOPED_TRACE(k.name);
      // Resetting to 1 keeps the cases independent and keeps count marks out of the output. If the
      // counter ran on through a long table, the case that met 10 would get an extra mark line and
      // fail.
      c.instruction_counter = 1;
      e.stack_depth = 32;
      e.max_stack_depth = 32;
      k.write(*this);
      // Taking the output also empties it, so the next case sees only its own line.
      EXPECT_EQ(take_prr(), prr_lines({k.line}));
      EXPECT_EQ(c.instruction_counter, 2);
      EXPECT_EQ(e.stack_depth, 32 + k.stack_effect);
      // The maximum moves only when the depth rises above it. An effect of 2 gives depth 34 and
      // maximum 34, while -3 gives depth 29 and leaves the maximum at 32.
      EXPECT_EQ(e.max_stack_depth, 32 + (k.stack_effect > 0 ? k.stack_effect : 0));
    }
    EXPECT_EQ(c.total_errors, 0);
  }

  // Enters a constant record the way the loads do, for the ldc and lca forms.
  std::int32_t enter(constant_record* r) {
    // The list and its count must grow together, since writers find the constant by the returned
    // index. That index is the count after the increase, so two constants entered in a row get
    // consecutive numbers.
    e.long_constants.push_back(r);
    return ++e.long_constant_count;
  }
};

// The typed form appends a letter taken from the type: i for integer, c for char, r for real, a
// for nil. An enumeration shares i with integer. The opcodes and_, int_ and not_ carry an
// underscore because the plain words are reserved in C++; the written mnemonic has none.
TEST_F(code_writer, no_operand_and_typed_no_operand_lines) {
  structure_record* enumeration_type = enumeration({"red", "green", "blue", "white"});
  check({
      {"adi", [](code_writer& t) { emit_no_operand(t.c, t.e, opcode::adi); }, "␣adi", -1},
      {"stp", [](code_writer& t) { emit_no_operand(t.c, t.e, opcode::stp); }, "␣stp", 0},
      {"ujc", [](code_writer& t) { emit_no_operand(t.c, t.e, opcode::ujc); }, "␣ujc", 0},
      {"and", [](code_writer& t) { emit_no_operand(t.c, t.e, opcode::and_); }, "␣and", -1},
      {"int", [](code_writer& t) { emit_no_operand(t.c, t.e, opcode::int_); }, "␣int", -1},
      {"not", [](code_writer& t) { emit_no_operand(t.c, t.e, opcode::not_); }, "␣not", 0},
      {"fvb", [](code_writer& t) { emit_no_operand(t.c, t.e, opcode::fvb); }, "␣fvb", -1},
      {"stoi", [](code_writer& t) { emit_typed_no_operand(t.c, t.e, opcode::sto, t.c.integer_type); },
       "␣stoi", -2},
      {"stoa", [](code_writer& t) { emit_typed_no_operand(t.c, t.e, opcode::sto, t.c.nil_type); },
       "␣stoa", -2},
      {"ordc", [](code_writer& t) { emit_typed_no_operand(t.c, t.e, opcode::ord, t.c.char_type); },
       "␣ordc", 0},
      {"ord of an enumeration",
       [enumeration_type](code_writer& t) { emit_typed_no_operand(t.c, t.e, opcode::ord, enumeration_type); },
       "␣ordi", 0},
      {"reti", [](code_writer& t) { emit_typed_no_operand(t.c, t.e, opcode::ret, t.c.integer_type); },
       "␣reti", 0},
      {"retr", [](code_writer& t) { emit_typed_no_operand(t.c, t.e, opcode::ret, t.c.real_type); },
       "␣retr", 0},
  });
}

// The operand is not always written as a number. For csp it selects a routine, whose name is
// written and which also decides the stack effect, from -3 for wrs to 0 for eln; for ret it is the
// letter itself. The numeric operands are right-aligned to 12 columns, but cip uses 4, so 12345
// follows the mnemonic without a blank.
TEST_F(code_writer, one_operand_lines) {
  check({
      {"csp wrs", [](code_writer& t) { emit_one_operand(t.c, t.e, opcode::csp, standard_routine::wrs); },
       "␣csp␣␣␣␣␣␣␣␣␣wrs", -3},
      {"csp eln", [](code_writer& t) { emit_one_operand(t.c, t.e, opcode::csp, standard_routine::eln); },
       "␣csp␣␣␣␣␣␣␣␣␣eln", 0},
      // sin is called by the number its entry label holds
      {"csp sin", [](code_writer& t) { emit_one_operand(t.c, t.e, opcode::csp, 15); },
       "␣csp␣␣␣␣␣␣␣␣␣sin", 0},
      {"csp new", [](code_writer& t) { emit_one_operand(t.c, t.e, opcode::csp, standard_routine::new_); },
       "␣csp␣␣␣␣␣␣␣␣␣new", -2},
      {"csp wro", [](code_writer& t) { emit_one_operand(t.c, t.e, opcode::csp, standard_routine::wro); },
       "␣csp␣␣␣␣␣␣␣␣␣wro", -3},
      {"csp pbf", [](code_writer& t) { emit_one_operand(t.c, t.e, opcode::csp, standard_routine::pbf); },
       "␣csp␣␣␣␣␣␣␣␣␣pbf", -2},
      {"retp", [](code_writer& t) { emit_one_operand(t.c, t.e, opcode::ret, 'p'); }, "␣retp", 0},
      {"cip", [](code_writer& t) { emit_one_operand(t.c, t.e, opcode::cip, 3); }, "␣cip␣␣␣3", -1},
      {"cip wide", [](code_writer& t) { emit_one_operand(t.c, t.e, opcode::cip, 12345); }, "␣cip12345", -1},
      {"mst", [](code_writer& t) { emit_one_operand(t.c, t.e, opcode::mst, 0); }, "␣mst␣␣␣␣␣␣␣␣␣␣␣0", 0},
      {"lao", [](code_writer& t) { emit_one_operand(t.c, t.e, opcode::lao, 40); }, "␣lao␣␣␣␣␣␣␣␣␣␣40", 1},
      {"ixa", [](code_writer& t) { emit_one_operand(t.c, t.e, opcode::ixa, 4); }, "␣ixa␣␣␣␣␣␣␣␣␣␣␣4", -1},
      {"mov", [](code_writer& t) { emit_one_operand(t.c, t.e, opcode::mov, 12); }, "␣mov␣␣␣␣␣␣␣␣␣␣12", -2},
      {"dmp", [](code_writer& t) { emit_one_operand(t.c, t.e, opcode::dmp, 8); }, "␣dmp␣␣␣␣␣␣␣␣␣␣␣8", -1},
      {"swp", [](code_writer& t) { emit_one_operand(t.c, t.e, opcode::swp, 4); }, "␣swp␣␣␣␣␣␣␣␣␣␣␣4", 0},
      {"mov negative", [](code_writer& t) { emit_one_operand(t.c, t.e, opcode::mov, -2147483647 - 1); },
       "␣mov␣-2147483648", -2},
  });
}

// The number before the text is the constant's full length, not the count of characters written.
// "ab  " gives 4 with 'ab', so a reader has to restore two blanks, and "it's" also gives 4
// although its doubled quote makes five characters. Only trailing blanks are dropped; the one
// inside "a b  " stays.
TEST_F(code_writer, lca_drops_trailing_blanks_and_doubles_quotes) {
  std::int32_t hello = enter(string_constant("hello"));
  std::int32_t trailing = enter(string_constant("ab  "));
  std::int32_t blanks = enter(string_constant("   "));
  std::int32_t quote = enter(string_constant("it's"));
  std::int32_t inner = enter(string_constant("a b  "));
  std::int32_t quotes_only = enter(string_constant("''"));
  // 249 letters and a quote make 250 characters. Doubling the quote puts 251 between the
  // delimiters while the length still reads 250, so a buffer sized by the length alone would be
  // too short for the written text.
  std::int32_t full = enter(string_constant(std::string(249, 'x') + "'"));
  auto lca = [](std::int32_t index) {
    // The index is captured by value because the returned writer runs later, inside check, when
    // the parameter of the outer lambda no longer exists.
    return [index](code_writer& t) { emit_one_operand(t.c, t.e, opcode::lca, index); };
  };
  check({
      {"hello", lca(hello), "␣lca␣␣␣␣5␣'hello'", 1},
      {"trailing blanks", lca(trailing), "␣lca␣␣␣␣4␣'ab'", 1},
      {"blanks only", lca(blanks), "␣lca␣␣␣␣3␣''", 1},
      {"quote doubled", lca(quote), "␣lca␣␣␣␣4␣'it''s'", 1},
      {"inner blank kept", lca(inner), "␣lca␣␣␣␣5␣'a␣b'", 1},
      {"two quotes", lca(quotes_only), "␣lca␣␣␣␣2␣''''''", 1},
      {"250 characters", lca(full), "␣lca␣␣250␣'" + std::string(249, 'x') + "'''", 1},
  });
}

// After the type letter come a blank and the operand in 11 columns, enough for 2147483647 with a
// blank to spare. A null type leaves the letter out without padding, so the sro line is one column
// shorter than the sror line.
TEST_F(code_writer, typed_one_operand_lines) {
  check({
      {"ldoi", [](code_writer& t) { emit_typed_one_operand(t.c, t.e, opcode::ldo, 40, t.c.integer_type); },
       "␣ldoi␣␣␣␣␣␣␣␣␣␣40", 1},
      {"inci", [](code_writer& t) { emit_typed_one_operand(t.c, t.e, opcode::inc, 1, t.c.integer_type); },
       "␣inci␣␣␣␣␣␣␣␣␣␣␣1", 0},
      {"deci", [](code_writer& t) { emit_typed_one_operand(t.c, t.e, opcode::dec, 1, t.c.integer_type); },
       "␣deci␣␣␣␣␣␣␣␣␣␣␣1", 0},
      {"inda", [](code_writer& t) { emit_typed_one_operand(t.c, t.e, opcode::ind, 8, t.c.nil_type); },
       "␣inda␣␣␣␣␣␣␣␣␣␣␣8", 0},
      {"sror", [](code_writer& t) { emit_typed_one_operand(t.c, t.e, opcode::sro, 48, t.c.real_type); },
       "␣sror␣␣␣␣␣␣␣␣␣␣48", -1},
      {"sro without type",
       [](code_writer& t) { emit_typed_one_operand(t.c, t.e, opcode::sro, 48, nullptr); },
       "␣sro␣␣␣␣␣␣␣␣␣␣48", -1},
      {"ldo wide", [](code_writer& t) { emit_typed_one_operand(t.c, t.e, opcode::ldo, 2147483647, t.c.char_type); },
       "␣ldoc␣␣2147483647", 1},
  });
}

// The address forms write the first operand in 3 columns and the second in 8. The comparisons use
// the first operand as a type letter and write the second, a size, only for 'm': equ with 'i' and
// 0 is just equi, while 'm' and 12 adds the 12.
TEST_F(code_writer, two_operand_lines) {
  check({
      {"lda", [](code_writer& t) { emit_two_operands(t.c, t.e, opcode::lda, 0, 32); }, "␣lda␣␣␣0␣␣␣␣␣␣32", 1},
      // p keeps width 3 here; a wider number is written whole
      {"lda 100", [](code_writer& t) { emit_two_operands(t.c, t.e, opcode::lda, 100, 32); },
       "␣lda␣100␣␣␣␣␣␣32", 1},
      {"lda 1234", [](code_writer& t) { emit_two_operands(t.c, t.e, opcode::lda, 1234, 32); },
       "␣lda␣1234␣␣␣␣␣␣32", 1},
      {"pck", [](code_writer& t) { emit_two_operands(t.c, t.e, opcode::pck, 0, 36); }, "␣pck␣␣␣0␣␣␣␣␣␣36", -3},
      {"upk", [](code_writer& t) { emit_two_operands(t.c, t.e, opcode::upk, 1, 36); }, "␣upk␣␣␣1␣␣␣␣␣␣36", -3},
      {"lip", [](code_writer& t) { emit_two_operands(t.c, t.e, opcode::lip, 1, 40); }, "␣lip␣␣␣1␣␣␣␣␣␣40", 2},
      {"equi", [](code_writer& t) { emit_two_operands(t.c, t.e, opcode::equ, 'i', 0); }, "␣equi", -1},
      {"equm", [](code_writer& t) { emit_two_operands(t.c, t.e, opcode::equ, 'm', 12); }, "␣equm␣␣␣␣␣␣␣␣␣␣12", -1},
      {"neqb", [](code_writer& t) { emit_two_operands(t.c, t.e, opcode::neq, 'b', 0); }, "␣neqb", -1},
      {"lesr", [](code_writer& t) { emit_two_operands(t.c, t.e, opcode::les, 'r', 0); }, "␣lesr", -1},
      {"leqs", [](code_writer& t) { emit_two_operands(t.c, t.e, opcode::leq, 's', 0); }, "␣leqs", -1},
      {"grtc", [](code_writer& t) { emit_two_operands(t.c, t.e, opcode::grt, 'c', 0); }, "␣grtc", -1},
      {"geqm", [](code_writer& t) { emit_two_operands(t.c, t.e, opcode::geq, 'm', 250); }, "␣geqm␣␣␣␣␣␣␣␣␣250", -1},
  });
}

// The meaning of q depends on the kind. For integer, boolean and char it is the value itself, for
// real and set it is an index obtained from enter, and for nil it is not written. A quote stands
// undoubled in ldcc, unlike in lca, because the character between the delimiters is always a
// single one.
TEST_F(code_writer, ldc_lines) {
  std::int32_t unsigned_real = enter(real_constant(" 1.5"));
  std::int32_t signed_real = enter(real_constant("-2.5e3"));
  // Seven characters and 243 blanks fill 250; the blanks must not reach the line.
  std::int32_t padded_real = enter(real_constant("+3.0e-7" + std::string(243, ' ')));
  std::int32_t two_members = enter(set_constant({1, 3}));
  std::int32_t empty_set = enter(set_constant({}));
  // Given in descending order to show that members come out ascending, 0 before 255, whatever the
  // order they were entered in.
  std::int32_t ends = enter(set_constant({255, 0}));
  auto ldc = [](ldc_kind kind, std::int32_t q) {
    return [kind, q](code_writer& t) { emit_two_operands(t.c, t.e, opcode::ldc, kind, q); };
  };
  check({
      {"integer", ldc(ldc_kind::integer, 1), "␣ldci␣␣␣␣␣␣␣␣␣␣␣1", 1},
      {"integer negative", ldc(ldc_kind::integer, -7), "␣ldci␣␣␣␣␣␣␣␣␣␣-7", 1},
      {"integer lowest", ldc(ldc_kind::integer, -2147483647 - 1), "␣ldci␣-2147483648", 1},
      {"boolean", ldc(ldc_kind::boolean, 1), "␣ldcb␣␣␣␣␣␣␣␣␣␣␣1", 1},
      {"char", ldc(ldc_kind::char_, 'A'), "␣ldcc␣'A'", 1},
      {"char quote not doubled", ldc(ldc_kind::char_, '\''), "␣ldcc␣'''", 1},
      {"nil", ldc(ldc_kind::nil, 0), "␣ldcn", 1},
      {"real unsigned", ldc(ldc_kind::real, unsigned_real), "␣ldcr␣␣1.5", 1},
      {"real signed", ldc(ldc_kind::real, signed_real), "␣ldcr␣-2.5e3", 1},
      {"real padded to 250", ldc(ldc_kind::real, padded_real), "␣ldcr␣+3.0e-7", 1},
      {"set", ldc(ldc_kind::set, two_members), "␣ldc(␣␣␣␣␣␣1␣␣␣␣␣␣3)", 1},
      {"empty set", ldc(ldc_kind::set, empty_set), "␣ldc()", 1},
      {"set 0 and 255", ldc(ldc_kind::set, ends), "␣ldc(␣␣␣␣␣␣0␣␣␣␣255)", 1},
  });
}

// The first operand takes 3 columns while its magnitude is below 100 and 8 from there on. So 99
// and -99 stay narrow, whereas 100 and -100 widen, although 100 itself would still fit in 3. The
// second operand has 11 columns in both cases.
TEST_F(code_writer, typed_two_operand_lines) {
  check({
      {"lodi", [](code_writer& t) { emit_typed_two_operands(t.c, t.e, opcode::lod, 0, 32, t.c.integer_type); },
       "␣lodi␣␣␣0␣␣␣␣␣␣␣␣␣32", 1},
      {"lodr", [](code_writer& t) { emit_typed_two_operands(t.c, t.e, opcode::lod, 1, 48, t.c.real_type); },
       "␣lodr␣␣␣1␣␣␣␣␣␣␣␣␣48", 1},
      {"lod 99", [](code_writer& t) { emit_typed_two_operands(t.c, t.e, opcode::lod, 99, 32, t.c.integer_type); },
       "␣lodi␣␣99␣␣␣␣␣␣␣␣␣32", 1},
      {"lod 100 widens", [](code_writer& t) { emit_typed_two_operands(t.c, t.e, opcode::lod, 100, 32, t.c.integer_type); },
       "␣lodi␣␣␣␣␣␣100␣␣␣␣␣␣␣␣␣32", 1},
      {"lod -99", [](code_writer& t) { emit_typed_two_operands(t.c, t.e, opcode::lod, -99, 32, t.c.integer_type); },
       "␣lodi␣-99␣␣␣␣␣␣␣␣␣32", 1},
      {"chk -100 widens", [](code_writer& t) { emit_typed_two_operands(t.c, t.e, opcode::chk, -100, 5, t.c.integer_type); },
       "␣chki␣␣␣␣␣-100␣␣␣␣␣␣␣␣␣␣5", 0},
      {"chk lowest", [](code_writer& t) {
         // The lowest value has no positive counterpart in 32 bits, so the choice of width cannot
         // rest on negating it as a 32-bit number. Its 11 characters exceed even the 8 columns and
         // are written whole. The subtraction is there because 2147483648 does not fit in an int
         // literal.
         emit_typed_two_operands(t.c, t.e, opcode::chk, -2147483647 - 1, 2147483647, t.c.integer_type); },
       "␣chki␣-2147483648␣2147483647", 0},
      {"stri", [](code_writer& t) { emit_typed_two_operands(t.c, t.e, opcode::str, 0, 36, t.c.integer_type); },
       "␣stri␣␣␣0␣␣␣␣␣␣␣␣␣36", -1},
      {"chkc", [](code_writer& t) { emit_typed_two_operands(t.c, t.e, opcode::chk, 0, 255, t.c.char_type); },
       "␣chkc␣␣␣0␣␣␣␣␣␣␣␣255", 0},
      {"chka", [](code_writer& t) { emit_typed_two_operands(t.c, t.e, opcode::chk, 1, 2147483647, t.c.nil_type); },
       "␣chka␣␣␣1␣2147483647", 0},
  });
}

// Labels are an l and 4 columns, and from 10000 on they simply run longer. For ent the first
// operand is not written but picks the letter: 1 gives ents, 2 gives ente. Mind the argument order
// of emit_procedure_address, which takes the label before the level although the line shows the
// level first.
TEST_F(code_writer, jump_call_entry_and_address_lines) {
  check({
      {"ujp", [](code_writer& t) { emit_jump(t.c, t.e, opcode::ujp, 7); }, "␣ujp␣␣␣␣␣␣␣l␣␣␣7", 0},
      {"fjp", [](code_writer& t) { emit_jump(t.c, t.e, opcode::fjp, 12); }, "␣fjp␣␣␣␣␣␣␣l␣␣12", -1},
      {"tjp", [](code_writer& t) { emit_jump(t.c, t.e, opcode::tjp, 9999); }, "␣tjp␣␣␣␣␣␣␣l9999", -1},
      {"xjp above 9999", [](code_writer& t) { emit_jump(t.c, t.e, opcode::xjp, 12345); }, "␣xjp␣␣␣␣␣␣␣l12345", -1},
      {"cup", [](code_writer& t) { emit_call_or_entry(t.c, t.e, opcode::cup, 0, 3); }, "␣cup␣␣␣0␣␣␣l␣␣␣3", 0},
      {"cup wide", [](code_writer& t) { emit_call_or_entry(t.c, t.e, opcode::cup, 12345, 123456); },
       "␣cup12345␣␣␣l123456", 0},
      {"ents", [](code_writer& t) { emit_call_or_entry(t.c, t.e, opcode::ent, 1, 4); }, "␣ents␣␣␣␣␣␣␣l␣␣␣4", 0},
      {"ente", [](code_writer& t) { emit_call_or_entry(t.c, t.e, opcode::ent, 2, 5); }, "␣ente␣␣␣␣␣␣␣l␣␣␣5", 0},
      {"ent above 9999", [](code_writer& t) { emit_call_or_entry(t.c, t.e, opcode::ent, 2, 10000); },
       "␣ente␣␣␣␣␣␣␣l10000", 0},
      {"lpa", [](code_writer& t) { emit_procedure_address(t.c, t.e, 7, 1); }, "␣lpa␣␣␣1␣␣␣l␣␣␣7", 2},
      {"lpa above 9999", [](code_writer& t) { emit_procedure_address(t.c, t.e, 54321, 0); },
       "␣lpa␣␣␣0␣␣␣l54321", 2},
      {"ipj", [](code_writer& t) { emit_level_label_instruction(t.c, t.e, opcode::ipj, 1, 9); },
       "␣ipj␣␣␣1␣␣␣␣␣␣␣l␣␣␣9", 0},
      {"ipj above 9999", [](code_writer& t) { emit_level_label_instruction(t.c, t.e, opcode::ipj, 2, 99999); },
       "␣ipj␣␣␣2␣␣␣␣␣␣␣l99999", 0},
  });
}

// Label writers take only c and not the emitter, so they have no stack depth to change. The value
// after the equals sign has 11 columns and is wider than 32 bits: 4294967292 must come out
// positive.
TEST_F(code_writer, label_lines_are_written_but_not_counted) {
  struct label_case {
    std::function<void(code_writer&)> write;
    std::string line;
  };
  const std::vector<label_case> cases = {
      {[](code_writer& t) { emit_label_definition(t.c, 7); }, "l␣␣␣7"},
      {[](code_writer& t) { emit_label_definition(t.c, 12345); }, "l12345"},
      {[](code_writer& t) { emit_label_value(t.c, 4, 40); }, "l␣␣␣4=␣␣␣␣␣␣␣␣␣40"},
      {[](code_writer& t) { emit_label_value(t.c, 8, -5); }, "l␣␣␣8=␣␣␣␣␣␣␣␣␣-5"},
      {[](code_writer& t) { emit_label_value(t.c, 10001, 4294967292LL); }, "l10001=␣4294967292"},
  };
  for (const label_case& k : cases) {
    SCOPED_TRACE(k.line);
    c.instruction_counter = 10;  // no count mark: label lines are not instructions
    k.write(*this);
    EXPECT_EQ(take_prr(), prr_lines({k.line}));
    // Staying at 10 matters for the count marks: a label that advanced the counter would shift the
    // number of the instructions behind it.
    EXPECT_EQ(c.instruction_counter, 10);
    EXPECT_EQ(e.stack_depth, 32);
  }
  // Option c off silences label lines as well as instructions.
  c.option_code = false;
  emit_label_definition(c, 7);
  emit_label_value(c, 4, 40);
  EXPECT_EQ(take_prr(), "");
}

// The mark shows the number of the instruction that follows it, so it is written before the
// counter moves on. Starting at 8, two lines take 8 and 9, then the mark for 10 precedes the
// third, and the counter ends at 11.
TEST_F(code_writer, count_mark_before_each_multiple_of_ten) {
  c.instruction_counter = 8;
  for (int k = 0; k < 3; ++k) emit_no_operand(c, e, opcode::adi);
  EXPECT_EQ(take_prr(), prr_lines({"␣adi", "␣adi", "i␣␣␣10", "␣adi"}));
  EXPECT_EQ(c.instruction_counter, 11);

  // Zero is a multiple of ten too, so the very first instruction of a program gets a mark.
  c.instruction_counter = 0;
  emit_one_operand(c, e, opcode::mst, 0);
  EXPECT_EQ(take_prr(), prr_lines({"i␣␣␣␣0", "␣mst␣␣␣␣␣␣␣␣␣␣␣0"}));

  // The number in a mark has 5 columns, one more than a label's, and six digits are written whole.
  c.instruction_counter = 123450;
  emit_no_operand(c, e, opcode::stp);
  EXPECT_EQ(take_prr(), prr_lines({"i123450", "␣stp"}));
}

// The mark belongs to the instruction and not to the counter's arrival at 40. A label defined at
// that point therefore comes first, and the mark stands between it and the jump.
TEST_F(code_writer, count_mark_follows_a_label_line) {
  c.instruction_counter = 40;
  emit_label_definition(c, 7);
  emit_jump(c, e, opcode::ujp, 7);
  EXPECT_EQ(take_prr(), prr_lines({"l␣␣␣7", "i␣␣␣40", "␣ujp␣␣␣␣␣␣␣l␣␣␣7"}));
}

// Silent instructions still count, and a mark that falls among them is lost, not made up for
// later. Here 40 passes unmarked and the next mark is 50.
TEST_F(code_writer, count_marks_resume_with_the_counter_after_option_c_off) {
  c.instruction_counter = 38;
  emit_no_operand(c, e, opcode::adi);  // 38
  c.option_code = false;
  for (int k = 0; k < 4; ++k) emit_no_operand(c, e, opcode::adi);  // 39..42, 40 unmarked
  c.option_code = true;
  // A different opcode from the silent ones, so that an adi leaking out of the silent stretch
  // would show in the text.
  for (int k = 0; k < 9; ++k) emit_no_operand(c, e, opcode::sbi);  // 43..51
  std::string expected = prr_lines({"␣adi"});
  for (int k = 43; k <= 51; ++k) {
    if (k == 50) expected += prr_lines({"i␣␣␣50"});
    expected += prr_lines({"␣sbi"});
  }
  EXPECT_EQ(take_prr(), expected);
  EXPECT_EQ(c.instruction_counter, 52);
}

// One body's worth of code through every writer, so that a writer that
// skips its counting or accounting with option c off shows.
TEST_F(code_writer, counter_and_depth_run_identically_with_option_c_off) {
  // Both constants are entered once, outside the lambda, so the two runs use the same indices and
  // the second adds nothing to the list.
  std::int32_t text_index = enter(string_constant("hello"));
  std::int32_t real_index = enter(real_constant(" 1.5"));
  auto body = [&](bool code_on) {
    c.option_code = code_on;
    // From 3, the 18 instructions end at 21, and the two label lines add nothing. The marks fall
    // before ldoi, which is number 10, and before retp, which is number 20.
    c.instruction_counter = 3;
    e.stack_depth = 32;
    e.max_stack_depth = 32;
    emit_label_definition(c, 3);
    emit_call_or_entry(c, e, opcode::ent, 1, 4);
    emit_call_or_entry(c, e, opcode::ent, 2, 5);
    emit_procedure_address(c, e, 7, 1);                        // +2 -> 34
    emit_two_operands(c, e, opcode::lip, 1, 40);                // +2 -> 36
    emit_one_operand(c, e, opcode::lca, text_index);            // +1 -> 37
    emit_two_operands(c, e, opcode::ldc, ldc_kind::real, real_index);  // 38
    emit_typed_two_operands(c, e, opcode::lod, 0, 32, c.integer_type); // 39
    emit_typed_one_operand(c, e, opcode::ldo, 40, c.integer_type);     // 40
    emit_one_operand(c, e, opcode::csp, standard_routine::wrs);        // 37
    emit_two_operands(c, e, opcode::upk, 0, 36);                // 34
    emit_typed_no_operand(c, e, opcode::sto, c.integer_type);  // 32
    emit_one_operand(c, e, opcode::mov, 8);                     // 30
    emit_no_operand(c, e, opcode::adi);                         // 29
    emit_jump(c, e, opcode::fjp, 12);                           // 28
    emit_level_label_instruction(c, e, opcode::ipj, 1, 9);      // 28
    emit_two_operands(c, e, opcode::equ, 'i', 0);               // 27
    emit_bounds_check(c, e, c.char_type);                       // 27
    emit_one_operand(c, e, opcode::ret, 'p');
    emit_label_value(c, 4, 40);
  };
  body(true);
  // Output, counter and depths have to be saved before the second run, which presets the same c
  // and e again.
  std::string written = take_prr();
  const std::int32_t counter_on = c.instruction_counter;
  const std::int32_t depth_on = e.stack_depth;
  const std::int32_t max_on = e.max_stack_depth;
  body(false);
  EXPECT_EQ(take_prr(), "");
  EXPECT_EQ(c.instruction_counter, counter_on);
  EXPECT_EQ(e.stack_depth, depth_on);
  EXPECT_EQ(e.max_stack_depth, max_on);
  // Worked by hand from the stack effects above.
  EXPECT_EQ(written, prr_lines({
                         "l␣␣␣3",
                         "␣ents␣␣␣␣␣␣␣l␣␣␣4",
                         "␣ente␣␣␣␣␣␣␣l␣␣␣5",
                         "␣lpa␣␣␣1␣␣␣l␣␣␣7",
                         "␣lip␣␣␣1␣␣␣␣␣␣40",
                         "␣lca␣␣␣␣5␣'hello'",
                         "␣ldcr␣␣1.5",
                         "␣lodi␣␣␣0␣␣␣␣␣␣␣␣␣32",
                         "i␣␣␣10",
                         "␣ldoi␣␣␣␣␣␣␣␣␣␣40",
                         "␣csp␣␣␣␣␣␣␣␣␣wrs",
                         "␣upk␣␣␣0␣␣␣␣␣␣36",
                         "␣stoi",
                         "␣mov␣␣␣␣␣␣␣␣␣␣␣8",
                         "␣adi",
                         "␣fjp␣␣␣␣␣␣␣l␣␣12",
                         "␣ipj␣␣␣1␣␣␣␣␣␣␣l␣␣␣9",
                         "␣equi",
                         "␣chkc␣␣␣0␣␣␣␣␣␣␣␣255",
                         "i␣␣␣20",
                         "␣retp",
                         "l␣␣␣4=␣␣␣␣␣␣␣␣␣40",
                     }));
  // Fixed numbers are needed besides the comparison of the two runs, which would also agree if
  // both were wrong in the same way. The maximum of 40 is reached at ldo, after five single steps
  // or pairs have raised the depth from 32.
  EXPECT_EQ(counter_on, 21);
  EXPECT_EQ(depth_on, 27);
  EXPECT_EQ(max_on, 40);
}

// Uses ord as a carrier, since it writes nothing but the mnemonic and the letter. A subrange takes
// the letter of its host, pointers, nil and files share a, and arrays and records share m. Without
// a type, or with a subrange that has no host, the letter is left out and no error is noted.
TEST_F(code_writer, type_letters) {
  structure_record* enumeration_type = enumeration({"red", "green", "blue", "white", "black"});
  structure_record* pointer = world.pointer_to(c.integer_type);
  structure_record* data_file = world.file_of(c.integer_type);
  structure_record* set_type = world.set_of(c.char_type);
  structure_record* array_type = world.array_of(subrange(c.integer_type, 1, 10), c.char_type, 10);
  structure_record* record_type = world.record_of({{"k", c.integer_type, 0}, {"x", c.real_type, 4}}, 12);
  structure_record* hostless = subrange(c.integer_type, 1, 10);
  hostless->host_type = nullptr;  // its host was lost to an error
  struct letter_case {
    const char* name;
    const structure_record* type;
    const char* line;
  };
  const std::vector<letter_case> cases = {
      {"none", nullptr, "␣ord"},
      {"integer", c.integer_type, "␣ordi"},
      {"boolean", c.boolean_type, "␣ordb"},
      {"char", c.char_type, "␣ordc"},
      {"enumeration", enumeration_type, "␣ordi"},
      {"real", c.real_type, "␣ordr"},
      {"subrange of char", subrange(c.char_type, 97, 122), "␣ordc"},
      {"subrange of boolean", subrange(c.boolean_type, 0, 1), "␣ordb"},
      {"subrange of an enumeration", subrange(enumeration_type, 1, 3), "␣ordi"},
      {"subrange of integer", subrange(c.integer_type, 1, 10), "␣ordi"},
      {"subrange without host", hostless, "␣ord"},
      {"pointer", pointer, "␣orda"},
      {"nil", c.nil_type, "␣orda"},
      {"file", data_file, "␣orda"},
      {"text", c.text_type, "␣orda"},
      {"set", set_type, "␣ords"},
      {"array", array_type, "␣ordm"},
      {"record", record_type, "␣ordm"},
  };
  for (const letter_case& k : cases) {
    SCOPED_TRACE(k.name);
    // With 18 cases, a counter left running would reach 10 and put a mark into one of the outputs.
    c.instruction_counter = 1;
    emit_typed_no_operand(c, e, opcode::ord, k.type);
    EXPECT_EQ(take_prr(), prr_lines({k.line}));
  }
  EXPECT_EQ(c.total_errors, 0);
}

// These two forms have no letter. Looking one up notes error 500, yet the line is still written
// without it. The lookup happens only when a line is really written, so with option c off the same
// type passes without an error.
TEST_F(code_writer, tagfld_and_variant_letters_note_500_only_when_written) {
  for (structure_form form : {structure_form::tagfld, structure_form::variant}) {
    structure_record* part = structure(form, 8);
    // Taken anew in each pass, because the first form has already raised the total. The second
    // must raise it again, even though 500 has been seen by then.
    const std::int32_t errors = c.total_errors;
    emit_typed_one_operand(c, e, opcode::ind, 0, part);
    EXPECT_EQ(take_prr(), prr_lines({"␣ind␣␣␣␣␣␣␣␣␣␣␣0"}));
    EXPECT_EQ(c.total_errors, errors + 1);
    EXPECT_TRUE(c.error_seen[500]);

    c.option_code = false;
    emit_typed_two_operands(c, e, opcode::lod, 0, 32, part);
    EXPECT_EQ(c.total_errors, errors + 1);
    // Switched back on so that the next form's first line is written.
    c.option_code = true;
  }
}

// A check is written for char, boolean, enumerations and subranges, with the limits drawn from the
// type. The upper limit of an enumeration is the ordinal of its last constant, so five colours
// give 0 to 4. Limits follow the width rule of typed two-operand lines, which is why -200 takes 8
// columns and 97 takes 3.
TEST_F(code_writer, bounds_checks) {
  structure_record* enumeration_type = enumeration({"red", "green", "blue", "white", "black"});
  // With no constants there is no last one to take the limit from, and the expected range is 0 to
  // 0.
  structure_record* bare_enumeration = enumeration({});
  struct bounds_case {
    const char* name;
    const structure_record* type;
    const char* line;  // nullptr: nothing written or counted
  };
  const std::vector<bounds_case> cases = {
      {"none", nullptr, nullptr},
      {"integer", c.integer_type, nullptr},
      {"real", c.real_type, nullptr},
      {"pointer", c.nil_type, nullptr},
      {"set", world.set_of(c.char_type), nullptr},
      {"array", world.array_of(subrange(c.integer_type, 1, 10), c.char_type, 10), nullptr},
      {"char", c.char_type, "␣chkc␣␣␣0␣␣␣␣␣␣␣␣255"},
      {"boolean", c.boolean_type, "␣chkb␣␣␣0␣␣␣␣␣␣␣␣␣␣1"},
      {"enumeration", enumeration_type, "␣chki␣␣␣0␣␣␣␣␣␣␣␣␣␣4"},
      {"enumeration without constants", bare_enumeration, "␣chki␣␣␣0␣␣␣␣␣␣␣␣␣␣0"},
      {"integer subrange", subrange(c.integer_type, -200, 200), "␣chki␣␣␣␣␣-200␣␣␣␣␣␣␣␣200"},
      {"char subrange", subrange(c.char_type, 'a', 'z'), "␣chkc␣␣97␣␣␣␣␣␣␣␣122"},
      {"subrange of integer from 1", subrange(c.integer_type, 1, 10), "␣chki␣␣␣1␣␣␣␣␣␣␣␣␣10"},
      // Only the real structure itself goes unchecked.
      {"subrange of real", subrange(c.real_type, 3, 5), "␣chkr␣␣␣3␣␣␣␣␣␣␣␣␣␣5"},
  };
  for (const bounds_case& k : cases) {
    SCOPED_TRACE(k.name);
    c.instruction_counter = 1;
    emit_bounds_check(c, e, k.type);
    EXPECT_EQ(take_prr(), k.line == nullptr ? "" : prr_lines({k.line}));
    // A type without a check must leave no gap in the numbering, so the counter stays at 1. The
    // depth is the same either way, because chk leaves the value it tests on the stack.
    EXPECT_EQ(c.instruction_counter, k.line == nullptr ? 1 : 2);
    EXPECT_EQ(e.stack_depth, 32);
  }
}

}  // namespace
