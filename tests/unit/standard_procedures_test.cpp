// The standard procedures: files, reading and writing, pack and unpack,
// new and dispose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "call_fixture.h"

namespace {

using namespace w3pc;
using w3pc::testing::call_world;
using w3pc::testing::error_list;
using w3pc::testing::program_variables;

// Procedures leave no result, so a case holds just the source text, the exact lines of code and
// the error numbers, both in the order in which they arise.
struct procedure_case {
  const char* text;
  std::vector<std::string> code;
  error_list errors;
};

// Each case in the program's statement part (level 1) with the program
// variables: i 40, ch 44, bo 45, r 48, k (1..10) 56, col (enumeration) 60,
// s (set) 64, p (pointer to integer) 96, f (file of integer) 100, t (text)
// 108, str5 112, a (array[1..10] of integer) 120, rec 160.
void run_cases(const std::vector<procedure_case>& cases, bool input_named = true, bool output_named = true) {
  for (const procedure_case& k : cases) {
    SCOPED_TRACE(k.text);
    // Each case gets its own world. The variables and both heading flags have to be set before
    // compile(), and the errors and the current symbol are looked at after it. Even a faulty call
    // must end at the semicolon, so that the next statement can be compiled.
    call_world w(k.text);
    program_variables v(w);
    w.c.input_in_heading = input_named;
    w.c.output_in_heading = output_named;
    EXPECT_EQ(w.compile(), k.code);
    EXPECT_EQ(w.errors(), k.errors);
    EXPECT_TRUE(w.at_semicolon());
  }
}

// The default files are addressed by level difference and offset, unlike the program variables
// below, which use lao. The 0 holds for level 1, where these cases run; from level 3 it becomes 2.
const std::string lda_input = "␣lda␣␣␣0␣␣␣␣␣␣32";
const std::string lda_output = "␣lda␣␣␣0␣␣␣␣␣␣34";
// When the first item turns out not to be a file, it is already on the stack, so the default
// file's address is pushed after it and swapped beneath. The 4 is the size of the item on top.
const std::string swp4 = "␣swp␣␣␣␣␣␣␣␣␣␣␣4";
// The file's address stays at the bottom while the items are handled, and this line drops it at
// the end of a read or write. Without it each such statement would leave 4 bytes on the stack.
const std::string dmp4 = "␣dmp␣␣␣␣␣␣␣␣␣␣␣4";
const std::string address_of_f = "␣lao␣␣␣␣␣␣␣␣␣100";
const std::string address_of_t = "␣lao␣␣␣␣␣␣␣␣␣108";
const std::string address_of_i = "␣lao␣␣␣␣␣␣␣␣␣␣40";
const std::string load_i = "␣ldoi␣␣␣␣␣␣␣␣␣␣40";

// The padding is fixed, so the routine name has to have three letters for the line to match.
std::string csp(const char* routine) { return std::string("␣csp␣␣␣␣␣␣␣␣␣") + routine; }

// For a file that isn't text, get and put also push the component size, 4 for a file of integer,
// before gbf or pbf; text files and the reset and rewrite calls need none. A variable that is no
// file goes the way of a non-text file, but without a size line.
TEST(standard_procedures, get_put_reset_rewrite) {
  run_cases({
      {"get(f);", {address_of_f, "␣ldci␣␣␣␣␣␣␣␣␣␣␣4", csp("gbf")}, {}},
      {"put(f);", {address_of_f, "␣ldci␣␣␣␣␣␣␣␣␣␣␣4", csp("pbf")}, {}},
      {"get(t);", {address_of_t, csp("get")}, {}},
      {"put(t);", {address_of_t, csp("put")}, {}},
      {"reset(f);", {address_of_f, csp("rsb")}, {}},
      {"reset(t);", {address_of_t, csp("rsf")}, {}},
      {"rewrite(f);", {address_of_f, csp("rwb")}, {}},
      {"rewrite(t);", {address_of_t, csp("rwf")}, {}},
      // Not a file: no component size to give.
      {"get(i);", {address_of_i, csp("gbf")}, {116}},
      {"put(i);", {address_of_i, csp("pbf")}, {116}},
      {"reset(i);", {address_of_i, csp("rsb")}, {116}},
      // Without type, after an error of its own.
      {"get(nothing);", {csp("gbf")}, {104}},
      // The parentheses are required.
      {"get t;", {address_of_t, csp("get")}, {9, 4}},
      {"rewrite(t;", {address_of_t, csp("rwf")}, {4}},
  });
}

// page takes its one file straight from the stack: no swap is needed, as no item comes before the
// file, and no dmp follows. The second run shows that 176 depends on output being used by default;
// page(t) passes without it.
TEST(standard_procedures, page) {
  run_cases({
      {"page;", {lda_output, csp("pag")}, {}},
      {"page(t);", {address_of_t, csp("pag")}, {}},
      {"page(f);", {address_of_f, csp("pag")}, {116}},
      {"page(t;", {address_of_t, csp("pag")}, {4}},
  });
  run_cases({{"page;", {lda_output, csp("pag")}, {176}}, {"page(t);", {address_of_t, csp("pag")}, {}}}, true,
            false);
}

// In readln(i, ch) the address of i comes first, then that of input, and swp puts input beneath it
// for rdi. For ch the file already lies there, so its address and rdc are enough. A file named by
// the program is pushed before the items and needs no swap. From a non-text file the size passed
// to rbf is that of the file's component: read(f, ch) gives 4, though ch takes one byte.
TEST(standard_procedures, read_and_readln) {
  run_cases({
      {"readln;", {lda_input, csp("rln"), dmp4}, {}},
      {"read;", {lda_input, dmp4}, {116}},
      {"readln(i, ch);",
       {address_of_i, lda_input, swp4, csp("rdi"), "␣lao␣␣␣␣␣␣␣␣␣␣44", csp("rdc"), csp("rln"), dmp4},
       {}},
      {"read(r);", {"␣lao␣␣␣␣␣␣␣␣␣␣48", lda_input, swp4, csp("rdr"), dmp4}, {}},
      // A subrange of integer is read as an integer.
      {"read(k);", {"␣lao␣␣␣␣␣␣␣␣␣␣56", lda_input, swp4, csp("rdi"), dmp4}, {}},
      // Booleans and enumerations have no text form.
      {"read(col);", {"␣lao␣␣␣␣␣␣␣␣␣␣60", lda_input, swp4, dmp4}, {399}},
      {"read(bo);", {"␣lao␣␣␣␣␣␣␣␣␣␣45", lda_input, swp4, dmp4}, {399}},
      {"read(a);", {"␣lao␣␣␣␣␣␣␣␣␣120", lda_input, swp4, dmp4}, {116}},
      // From an explicit text file.
      {"readln(t);", {address_of_t, csp("rln"), dmp4}, {}},
      {"read(t);", {address_of_t, dmp4}, {116}},
      {"read(t, i);", {address_of_t, address_of_i, csp("rdi"), dmp4}, {}},
      // From a file of integer: whole components.
      {"read(f, i);", {address_of_f, address_of_i, "␣ldci␣␣␣␣␣␣␣␣␣␣␣4", csp("rbf"), dmp4}, {}},
      {"read(f, ch);", {address_of_f, "␣lao␣␣␣␣␣␣␣␣␣␣44", "␣ldci␣␣␣␣␣␣␣␣␣␣␣4", csp("rbf"), dmp4}, {129}},
      {"readln(f);", {address_of_f, csp("rln"), dmp4}, {116}},
      {"readln(f, i);",
       {address_of_f, address_of_i, "␣ldci␣␣␣␣␣␣␣␣␣␣␣4", csp("rbf"), csp("rln"), dmp4},
       {116}},
      // Neither a comma nor a closing parenthesis after the file.
      {"read(t;", {address_of_t, dmp4}, {116, 4}},
      // An item without type still has the default file pushed beneath it.
      {"read(nothing);", {lda_input, swp4, dmp4}, {104}},
      {"readln(i;", {address_of_i, lda_input, swp4, csp("rdi"), csp("rln"), dmp4}, {4}},
  });
}

// The heading is checked when the default file is pushed, so read without items notes 175 before
// the 116 for the missing item. Naming t avoids the check, and the code is the same as with input
// in the heading.
TEST(standard_procedures, input_not_in_the_heading) {
  run_cases(
      {
          {"readln;", {lda_input, csp("rln"), dmp4}, {175}},
          {"read;", {lda_input, dmp4}, {175, 116}},
          // Once per statement.
          {"readln(i, ch);",
           {address_of_i, lda_input, swp4, csp("rdi"), "␣lao␣␣␣␣␣␣␣␣␣␣44", csp("rdc"), csp("rln"), dmp4},
           {175}},
          {"readln(t, i);", {address_of_t, address_of_i, csp("rdi"), csp("rln"), dmp4}, {}},
      },
      false, true);
}

// A value is loaded before output is pushed beneath it, so the swap depends on its size: 8 for a
// real, otherwise 4, even for a char. Without a width the defaults are 11 for integers, 22 for
// reals, 1 for chars, 5 for booleans and the length for strings. A string has its length as a
// second number: 'hello':10 gives 10, then 5. Two widths select wrf for a real, and in write(i, r)
// the second item needs no swap.
TEST(standard_procedures, write_and_writeln_to_output) {
  run_cases({
      {"writeln;", {lda_output, csp("wln"), dmp4}, {}},
      {"write;", {lda_output, dmp4}, {116}},
      // The example: a string with its default width and length, an
      // integer with a width.
      {"writeln('sum', i:6);",
       {"␣lca␣␣␣␣3␣'sum'", lda_output, swp4, "␣ldci␣␣␣␣␣␣␣␣␣␣␣3", "␣ldci␣␣␣␣␣␣␣␣␣␣␣3", csp("wrs"), load_i,
        "␣ldci␣␣␣␣␣␣␣␣␣␣␣6", csp("wri"), csp("wln"), dmp4},
       {}},
      {"write(i);", {load_i, lda_output, swp4, "␣ldci␣␣␣␣␣␣␣␣␣␣11", csp("wri"), dmp4}, {}},
      {"write(k);", {"␣ldoi␣␣␣␣␣␣␣␣␣␣56", lda_output, swp4, "␣ldci␣␣␣␣␣␣␣␣␣␣11", csp("wri"), dmp4}, {}},
      // A real is swapped by its size.
      {"write(r);",
       {"␣ldor␣␣␣␣␣␣␣␣␣␣48", lda_output, "␣swp␣␣␣␣␣␣␣␣␣␣␣8", "␣ldci␣␣␣␣␣␣␣␣␣␣22", csp("wrr"), dmp4},
       {}},
      {"write(r:8:2);",
       {"␣ldor␣␣␣␣␣␣␣␣␣␣48", lda_output, "␣swp␣␣␣␣␣␣␣␣␣␣␣8", "␣ldci␣␣␣␣␣␣␣␣␣␣␣8", "␣ldci␣␣␣␣␣␣␣␣␣␣␣2",
        csp("wrf"), dmp4},
       {}},
      {"write(r:8);",
       {"␣ldor␣␣␣␣␣␣␣␣␣␣48", lda_output, "␣swp␣␣␣␣␣␣␣␣␣␣␣8", "␣ldci␣␣␣␣␣␣␣␣␣␣␣8", csp("wrr"), dmp4},
       {}},
      {"write(i:8:2);",
       {load_i, lda_output, swp4, "␣ldci␣␣␣␣␣␣␣␣␣␣␣8", "␣ldci␣␣␣␣␣␣␣␣␣␣␣2", csp("wri"), dmp4},
       {124}},
      {"write(ch);", {"␣ldoc␣␣␣␣␣␣␣␣␣␣44", lda_output, swp4, "␣ldci␣␣␣␣␣␣␣␣␣␣␣1", csp("wrc"), dmp4}, {}},
      {"write(bo);", {"␣ldob␣␣␣␣␣␣␣␣␣␣45", lda_output, swp4, "␣ldci␣␣␣␣␣␣␣␣␣␣␣5", csp("wrb"), dmp4}, {}},
      {"write('hello');",
       {"␣lca␣␣␣␣5␣'hello'", lda_output, swp4, "␣ldci␣␣␣␣␣␣␣␣␣␣␣5", "␣ldci␣␣␣␣␣␣␣␣␣␣␣5", csp("wrs"), dmp4},
       {}},
      {"write('hello':10);",
       {"␣lca␣␣␣␣5␣'hello'", lda_output, swp4, "␣ldci␣␣␣␣␣␣␣␣␣␣10", "␣ldci␣␣␣␣␣␣␣␣␣␣␣5", csp("wrs"), dmp4},
       {}},
      {"write(str5);",
       {"␣lao␣␣␣␣␣␣␣␣␣112", lda_output, swp4, "␣ldci␣␣␣␣␣␣␣␣␣␣␣5", "␣ldci␣␣␣␣␣␣␣␣␣␣␣5", csp("wrs"), dmp4},
       {}},
      // A character constant is a char, not a string.
      {"write('x');", {"␣ldcc␣'x'", lda_output, swp4, "␣ldci␣␣␣␣␣␣␣␣␣␣␣1", csp("wrc"), dmp4}, {}},
      {"write(i, r);",
       {load_i, lda_output, swp4, "␣ldci␣␣␣␣␣␣␣␣␣␣11", csp("wri"), "␣ldor␣␣␣␣␣␣␣␣␣␣48", "␣ldci␣␣␣␣␣␣␣␣␣␣22",
        csp("wrr"), dmp4},
       {}},
  });
}

// An item of a type that can't be written still loads something and has the file swapped beneath
// it, but no width and no csp line follow. For the pointer, set, array and record that something
// is the address, by lao, and for the enumeration the value. A bad width, in contrast, only notes
// 116 and the write call is still made.
TEST(standard_procedures, write_errors) {
  run_cases({
      {"write(col);", {"␣ldoi␣␣␣␣␣␣␣␣␣␣60", lda_output, swp4, dmp4}, {399}},
      {"write(p);", {"␣lao␣␣␣␣␣␣␣␣␣␣96", lda_output, swp4, dmp4}, {116}},
      {"write(s);", {"␣lao␣␣␣␣␣␣␣␣␣␣64", lda_output, swp4, dmp4}, {116}},
      {"write(a);", {"␣lao␣␣␣␣␣␣␣␣␣120", lda_output, swp4, dmp4}, {116}},
      {"write(rec);", {"␣lao␣␣␣␣␣␣␣␣␣160", lda_output, swp4, dmp4}, {116}},
      // A width that is no integer is loaded all the same.
      {"write(i:ch);", {load_i, lda_output, swp4, "␣ldoc␣␣␣␣␣␣␣␣␣␣44", csp("wri"), dmp4}, {116}},
      {"write(r:8:r);",
       {"␣ldor␣␣␣␣␣␣␣␣␣␣48", lda_output, "␣swp␣␣␣␣␣␣␣␣␣␣␣8", "␣ldci␣␣␣␣␣␣␣␣␣␣␣8", "␣ldor␣␣␣␣␣␣␣␣␣␣48",
        csp("wrf"), dmp4},
       {116}},
      // An item without type pushes nothing, not even a swap.
      {"write(nothing);", {lda_output, dmp4}, {104}},
      {"writeln(i;", {load_i, lda_output, swp4, "␣ldci␣␣␣␣␣␣␣␣␣␣11", csp("wri"), csp("wln"), dmp4}, {4}},
  });
  // With output absent from the heading, two items give a single 176, as the file is pushed only
  // once. A write to t notes nothing.
  run_cases(
      {
          {"writeln;", {lda_output, csp("wln"), dmp4}, {176}},
          {"writeln(i, i);",
           {load_i, lda_output, swp4, "␣ldci␣␣␣␣␣␣␣␣␣␣11", csp("wri"), load_i, "␣ldci␣␣␣␣␣␣␣␣␣␣11",
            csp("wri"), csp("wln"), dmp4},
           {176}},
          {"write(t, i);", {address_of_t, load_i, "␣ldci␣␣␣␣␣␣␣␣␣␣11", csp("wri"), dmp4}, {}},
      },
      true, false);
}

// The type of the file decides the form. A text file gets widths and the wr routines; a file of
// integer gets the wb routines without widths, with the item's own type letter, so ch gives wbc
// along with the 129. An array is passed by address, and wbf gets the component size 4 of the
// file, not the 40 bytes of the array. The file comes first, so there is no swap anywhere.
TEST(standard_procedures, write_to_files) {
  run_cases({
      {"write(t, i);", {address_of_t, load_i, "␣ldci␣␣␣␣␣␣␣␣␣␣11", csp("wri"), dmp4}, {}},
      {"writeln(t);", {address_of_t, csp("wln"), dmp4}, {}},
      {"write(t);", {address_of_t, dmp4}, {116}},
      {"write(f, i);", {address_of_f, load_i, csp("wbi"), dmp4}, {}},
      {"write(f, 1.5);", {address_of_f, "␣ldcr␣␣1.5", csp("wbr"), dmp4}, {129}},
      {"write(f, ch);", {address_of_f, "␣ldoc␣␣␣␣␣␣␣␣␣␣44", csp("wbc"), dmp4}, {129}},
      {"write(f, bo);", {address_of_f, "␣ldob␣␣␣␣␣␣␣␣␣␣45", csp("wbb"), dmp4}, {129}},
      {"write(f, col);", {address_of_f, "␣ldoi␣␣␣␣␣␣␣␣␣␣60", csp("wbi"), dmp4}, {129}},
      {"write(f, a);", {address_of_f, "␣lao␣␣␣␣␣␣␣␣␣120", "␣ldci␣␣␣␣␣␣␣␣␣␣␣4", csp("wbf"), dmp4}, {129}},
      {"writeln(f, i);", {address_of_f, load_i, csp("wbi"), csp("wln"), dmp4}, {116}},
      {"write(t;", {address_of_t, dmp4}, {116, 4}},
  });
}

TEST(standard_procedures, no_widths_for_a_non_text_file) {
  // The colon ends the list; it is left for the statement to deal with.
  call_world w("write(f, i:3);");
  program_variables v(w);
  EXPECT_EQ(w.compile(), (std::vector<std::string>{address_of_f, load_i, csp("wbi"), dmp4}));
  EXPECT_EQ(w.errors(), error_list{4});
  // Compiling stops on the colon and not on the semicolon, so this case can't stand in the tables,
  // whose loop requires a semicolon.
  EXPECT_EQ(w.c.current_symbol, symbol_kind::colon);
}

// --------------------------------------------------------- pack, unpack

// Arrays for pack and unpack, in the program's frame.
struct packing_world : call_world {
  // The base world and the member v are both complete before the body runs. This order matters: v
  // enters its variables into the base, and the array types below take their index type from
  // v.color.
  explicit packing_world(std::string text) : call_world(std::move(text)), v(*this) {
    structure_record* one_to_four = subrange(c.integer_type, 1, 4);
    // The addresses are set by hand and follow from the sizes, so that no array overlaps another:
    // 200 + 16 is 216, 216 + 4 is 220, and 220 + 26 is 246, raised to 248. A changed size means
    // moving the later ones and the addresses in the expected code.
    variable("z", array(one_to_four, c.integer_type, 16, true), 200);
    variable("zc", array(one_to_four, c.char_type, 4, true), 216);
    variable("lc", array(subrange(c.char_type, 'a', 'z'), c.char_type, 26), 220);
    variable("ac", array(c.char_type, c.boolean_type, 256), 248);
    variable("ab", array(c.boolean_type, c.integer_type, 8), 504);
    variable("ae", array(v.color, c.integer_type, 12), 512);
    // Records of 5 bytes lie 8 bytes apart.
    structure_record* record5 = type(structure_form::record, 5);
    variable("ar", array(subrange(c.integer_type, 0, 2), record5, 24), 524);
    // Four packed records take 4 * 5 = 20 bytes without gaps, while the three unpacked ones above
    // take 3 * 8 = 24.
    variable("zr", array(one_to_four, record5, 20, true), 548);
  }
  program_variables v;
};

void run_packing_cases(const std::vector<procedure_case>& cases) {
  for (const procedure_case& k : cases) {
    SCOPED_TRACE(k.text);
    // This world brings the program variables with it, so none are entered here; a second set
    // would repeat their names.
    packing_world w(k.text);
    EXPECT_EQ(w.compile(), k.code);
    EXPECT_EQ(w.errors(), k.errors);
    EXPECT_TRUE(w.at_semicolon());
  }
}

const std::string address_of_a = "␣lao␣␣␣␣␣␣␣␣␣120";
const std::string address_of_z = "␣lao␣␣␣␣␣␣␣␣␣200";
const std::string sbi = "␣sbi";
const std::string mpi = "␣mpi";
// The caller supplies the number padded to 11 columns; a shorter field would make the expected
// line too short to match.
std::string ldci(const char* field_of_11) { return std::string("␣ldci␣") + field_of_11; }

// The start index becomes a byte offset: for index 3 with lowest bound 1 and 4-byte elements it is
// (3 - 1) * 4 = 8. No addition is written; the address and the offset stay separate on the stack.
// The final line gives the size of the packed array first, then that of the unpacked one, for pack
// and unpack alike. Only the order of the operands follows the order of the arguments.
TEST(standard_procedures, pack_and_unpack) {
  run_packing_cases({
      {"pack(a, 3, z);",
       {address_of_a, ldci("␣␣␣␣␣␣␣␣␣␣3"), ldci("␣␣␣␣␣␣␣␣␣␣1"), sbi, ldci("␣␣␣␣␣␣␣␣␣␣4"), mpi, address_of_z,
        "␣pck␣␣16␣␣␣␣␣␣40"},
       {}},
      {"unpack(z, a, 3);",
       {address_of_z, address_of_a, ldci("␣␣␣␣␣␣␣␣␣␣3"), ldci("␣␣␣␣␣␣␣␣␣␣1"), sbi, ldci("␣␣␣␣␣␣␣␣␣␣4"), mpi,
        "␣upk␣␣16␣␣␣␣␣␣40"},
       {}},
      // The index expression has the subrange's host type.
      {"pack(a, k, z);",
       {address_of_a, "␣ldoi␣␣␣␣␣␣␣␣␣␣56", ldci("␣␣␣␣␣␣␣␣␣␣1"), sbi, ldci("␣␣␣␣␣␣␣␣␣␣4"), mpi, address_of_z,
        "␣pck␣␣16␣␣␣␣␣␣40"},
       {}},
      // The lowest index of a char subrange is the bound's code.
      {"pack(lc, 'c', zc);",
       {"␣lao␣␣␣␣␣␣␣␣␣220", "␣ldcc␣'c'", ldci("␣␣␣␣␣␣␣␣␣97"), sbi, ldci("␣␣␣␣␣␣␣␣␣␣1"), mpi,
        "␣lao␣␣␣␣␣␣␣␣␣216", "␣pck␣␣␣4␣␣␣␣␣␣26"},
       {}},
  });
}

// The subtraction is written even when the lowest index is 0. For green the offset is (1 - 0) * 4
// = 4. The last case fails on the element types alone, and upk is still written with both sizes.
TEST(standard_procedures, pack_index_types_that_are_no_subrange_start_at_0) {
  // As indexing counts them: char, boolean and enumerations from 0.
  run_packing_cases({
      {"unpack(z, ab, true);",
       {address_of_z, "␣lao␣␣␣␣␣␣␣␣␣504", "␣ldcb␣␣␣␣␣␣␣␣␣␣␣1", ldci("␣␣␣␣␣␣␣␣␣␣0"), sbi, ldci("␣␣␣␣␣␣␣␣␣␣4"),
        mpi, "␣upk␣␣16␣␣␣␣␣␣␣8"},
       {}},
      {"unpack(z, ae, green);",
       {address_of_z, "␣lao␣␣␣␣␣␣␣␣␣512", ldci("␣␣␣␣␣␣␣␣␣␣1"), ldci("␣␣␣␣␣␣␣␣␣␣0"), sbi, ldci("␣␣␣␣␣␣␣␣␣␣4"),
        mpi, "␣upk␣␣16␣␣␣␣␣␣12"},
       {}},
      {"unpack(z, ac, 'a');",
       {address_of_z, "␣lao␣␣␣␣␣␣␣␣␣248", "␣ldcc␣'a'", ldci("␣␣␣␣␣␣␣␣␣␣0"), sbi, ldci("␣␣␣␣␣␣␣␣␣␣1"), mpi,
        "␣upk␣␣16␣␣␣␣␣256"},
       {116}},  // elements boolean and integer
  });
}

// The factor is the distance between unpacked elements, 8, and not the record size 5: index 1
// starts at (1 - 0) * 8 = 8. The sizes in pck, 20 and 24, are those of the whole arrays.
TEST(standard_procedures, pack_element_size_is_aligned) {
  run_packing_cases({
      {"pack(ar, 1, zr);",
       {"␣lao␣␣␣␣␣␣␣␣␣524", ldci("␣␣␣␣␣␣␣␣␣␣1"), ldci("␣␣␣␣␣␣␣␣␣␣0"), sbi, ldci("␣␣␣␣␣␣␣␣␣␣8"), mpi,
        "␣lao␣␣␣␣␣␣␣␣␣548", "␣pck␣␣20␣␣␣␣␣␣24"},
       {}},
  });
}

// A wrong type notes 116 and the code runs on to pck or upk with the sizes of whatever was named,
// such as 4 for i. An argument without type drops that last instruction. The arithmetic is kept
// even then: with an untyped index, sbi and mpi follow although no index was loaded.
TEST(standard_procedures, pack_errors) {
  run_packing_cases({
      {"pack(a, s, z);",
       {address_of_a, "␣ldos␣␣␣␣␣␣␣␣␣␣64", ldci("␣␣␣␣␣␣␣␣␣␣1"), sbi, ldci("␣␣␣␣␣␣␣␣␣␣4"), mpi, address_of_z,
        "␣pck␣␣16␣␣␣␣␣␣40"},
       {116}},
      {"pack(a, p, z);",
       {address_of_a, "␣ldoa␣␣␣␣␣␣␣␣␣␣96", ldci("␣␣␣␣␣␣␣␣␣␣1"), sbi, ldci("␣␣␣␣␣␣␣␣␣␣4"), mpi, address_of_z,
        "␣pck␣␣16␣␣␣␣␣␣40"},
       {116}},
      {"pack(a, 'c', z);",
       {address_of_a, "␣ldcc␣'c'", ldci("␣␣␣␣␣␣␣␣␣␣1"), sbi, ldci("␣␣␣␣␣␣␣␣␣␣4"), mpi, address_of_z,
        "␣pck␣␣16␣␣␣␣␣␣40"},
       {116}},
      // Not an array: lowest index 1, element size 1.
      {"pack(i, 1, z);",
       {address_of_i, ldci("␣␣␣␣␣␣␣␣␣␣1"), ldci("␣␣␣␣␣␣␣␣␣␣1"), sbi, ldci("␣␣␣␣␣␣␣␣␣␣1"), mpi, address_of_z,
        "␣pck␣␣16␣␣␣␣␣␣␣4"},
       {116}},
      {"pack(a, 1, zc);",
       {address_of_a, ldci("␣␣␣␣␣␣␣␣␣␣1"), ldci("␣␣␣␣␣␣␣␣␣␣1"), sbi, ldci("␣␣␣␣␣␣␣␣␣␣4"), mpi,
        "␣lao␣␣␣␣␣␣␣␣␣216", "␣pck␣␣␣4␣␣␣␣␣␣40"},
       {116}},
      {"pack(a, 1, i);",
       {address_of_a, ldci("␣␣␣␣␣␣␣␣␣␣1"), ldci("␣␣␣␣␣␣␣␣␣␣1"), sbi, ldci("␣␣␣␣␣␣␣␣␣␣4"), mpi, address_of_i,
        "␣pck␣␣␣4␣␣␣␣␣␣40"},
       {116}},
      // Without type: no pck.
      {"pack(a, 1, nothing);",
       {address_of_a, ldci("␣␣␣␣␣␣␣␣␣␣1"), ldci("␣␣␣␣␣␣␣␣␣␣1"), sbi, ldci("␣␣␣␣␣␣␣␣␣␣4"), mpi},
       {104}},
      {"unpack(zc, a, 1);",
       {"␣lao␣␣␣␣␣␣␣␣␣216", address_of_a, ldci("␣␣␣␣␣␣␣␣␣␣1"), ldci("␣␣␣␣␣␣␣␣␣␣1"), sbi, ldci("␣␣␣␣␣␣␣␣␣␣4"),
        mpi, "␣upk␣␣␣4␣␣␣␣␣␣40"},
       {116}},
      {"unpack(i, a, 1);",
       {address_of_i, address_of_a, ldci("␣␣␣␣␣␣␣␣␣␣1"), ldci("␣␣␣␣␣␣␣␣␣␣1"), sbi, ldci("␣␣␣␣␣␣␣␣␣␣4"), mpi,
        "␣upk␣␣␣4␣␣␣␣␣␣40"},
       {116}},
      {"unpack(z, i, 1);",
       {address_of_z, address_of_i, ldci("␣␣␣␣␣␣␣␣␣␣1"), ldci("␣␣␣␣␣␣␣␣␣␣1"), sbi, ldci("␣␣␣␣␣␣␣␣␣␣1"), mpi,
        "␣upk␣␣16␣␣␣␣␣␣␣4"},
       {116}},
      // An index without type: no upk.
      {"unpack(z, a, nothing);",
       {address_of_z, address_of_a, ldci("␣␣␣␣␣␣␣␣␣␣1"), sbi, ldci("␣␣␣␣␣␣␣␣␣␣4"), mpi},
       {104}},
  });
}

// After a the closing parenthesis is met, which gives 20 for the comma, 58 for the index
// expression, 20 again for the second comma and 2 for the missing array name. The parenthesis is
// never skipped, so it still closes the call. No pck follows, as the last argument has no type.
TEST(standard_procedures, pack_missing_commas) {
  // Each missing comma is noted and the next argument compiled at once.
  run_packing_cases({
      {"pack(a);", {address_of_a, ldci("␣␣␣␣␣␣␣␣␣␣1"), sbi, ldci("␣␣␣␣␣␣␣␣␣␣4"), mpi}, {20, 58, 20, 2}},
  });
}

// --------------------------------------------------------- new, dispose

// pv points to a record with a fixed part of 8 bytes, an integer tag
// (the part before the variants 12 bytes) and the variants 1 (16 bytes,
// with a nested part tagged by a char: 17 bytes, variants 'x' 20 and 'y'
// 24) and 2 (24 bytes).
struct heap_world : call_world {
  // The base and the program variables exist before the body runs, which adds pointers at
  // addresses from 300 on. Each points to a record shaped to lead new and dispose down a different
  // path.
  explicit heap_world(std::string text) : call_world(std::move(text)), v(*this) {
    structure_record* r = type(structure_form::record, 24);
    // The second argument is the size up to the variants: 8 bytes of fixed part and 4 for the
    // integer tag. A variant's own size counts from the start of the record, so it includes these
    // 12 bytes.
    r->variant_part = variant_part(c.integer_type, 12);
    structure_record* first = variant(r->variant_part, 1, 16);
    variant(r->variant_part, 2, 24);
    // The nested part starts after the 16 bytes of variant 1, and its char tag makes that 17.
    first->nested_variant_part = variant_part(c.char_type, 17);
    variant(first->nested_variant_part, 'x', 20);
    variant(first->nested_variant_part, 'y', 24);
    variable("pv", pointer_to(r), 300);
    variable("pr", pointer_to(v.record12), 304);
    // Records whose variant part was rejected in their declaration.
    structure_record* untagged = type(structure_form::record, 10);
    // The variant part exists but has no tag type, so a selector has nothing to be checked
    // against. new(pu, 1) expects the 10 bytes and no further error.
    untagged->variant_part = variant_part(nullptr, 10);
    variable("pu", pointer_to(untagged), 308);
    structure_record* odd = type(structure_form::record, 10);
    // The place of the variant part is taken by a record of the form variant, which is not what a
    // selector looks for; new(po, 1) expects 162.
    odd->variant_part = type(structure_form::variant, 10);
    variable("po", pointer_to(odd), 312);
    // A pointer whose target type is missing: new expects the size 0 and no error.
    structure_record* target_rejected = pointer_to(nullptr);
    variable("pn", target_rejected, 316);
  }
  program_variables v;
};

// The size starts as that of the whole record, 24 for pv, and each selector that fits replaces it:
// 1 gives 16, then 'x' gives 20. A value matching no variant gives the size before the variants,
// 12 or 17. One more selector after that, or after a variant with no nested part, notes 158. A
// rejected selector leaves size and position alone, so in new(pv, 'x', 1, 'x') the 1 is still
// matched against the outer tag. dispose works out its size in the same way.
TEST(standard_procedures, new_and_dispose) {
  const std::string address_of_pv = "␣lao␣␣␣␣␣␣␣␣␣300";
  const std::vector<procedure_case> cases = {
      {"new(pr);", {"␣lao␣␣␣␣␣␣␣␣␣304", ldci("␣␣␣␣␣␣␣␣␣12"), csp("new")}, {}},
      {"dispose(pr);", {"␣lao␣␣␣␣␣␣␣␣␣304", ldci("␣␣␣␣␣␣␣␣␣12"), csp("dsp")}, {}},
      {"new(p);", {"␣lao␣␣␣␣␣␣␣␣␣␣96", ldci("␣␣␣␣␣␣␣␣␣␣4"), csp("new")}, {}},
      {"new(pv);", {address_of_pv, ldci("␣␣␣␣␣␣␣␣␣24"), csp("new")}, {}},
      {"new(pv, 1);", {address_of_pv, ldci("␣␣␣␣␣␣␣␣␣16"), csp("new")}, {}},
      {"new(pv, 2);", {address_of_pv, ldci("␣␣␣␣␣␣␣␣␣24"), csp("new")}, {}},
      {"dispose(pv, 1, 'x');", {address_of_pv, ldci("␣␣␣␣␣␣␣␣␣20"), csp("dsp")}, {}},
      {"new(pv, 1, 'y');", {address_of_pv, ldci("␣␣␣␣␣␣␣␣␣24"), csp("new")}, {}},
      // A value that selects no variant: the part before the variants.
      {"new(pv, 3);", {address_of_pv, ldci("␣␣␣␣␣␣␣␣␣12"), csp("new")}, {}},
      {"new(pv, 1, 'q');", {address_of_pv, ldci("␣␣␣␣␣␣␣␣␣17"), csp("new")}, {}},
      {"new(pv, 3, 1);", {address_of_pv, ldci("␣␣␣␣␣␣␣␣␣12"), csp("new")}, {158}},
      {"new(pv, 2, 1);", {address_of_pv, ldci("␣␣␣␣␣␣␣␣␣24"), csp("new")}, {158}},
      {"new(pv, 1.5);", {address_of_pv, ldci("␣␣␣␣␣␣␣␣␣24"), csp("new")}, {159}},
      {"new(pv, 'ab');", {address_of_pv, ldci("␣␣␣␣␣␣␣␣␣24"), csp("new")}, {159}},
      {"new(pv, 'x');", {address_of_pv, ldci("␣␣␣␣␣␣␣␣␣24"), csp("new")}, {116}},
      // After an error the next selector starts where the last good one left.
      {"new(pv, 'x', 1, 'x');", {address_of_pv, ldci("␣␣␣␣␣␣␣␣␣20"), csp("new")}, {116}},
      {"new(p, 1);", {"␣lao␣␣␣␣␣␣␣␣␣␣96", ldci("␣␣␣␣␣␣␣␣␣␣4"), csp("new")}, {158}},
      {"new(pu, 1);", {"␣lao␣␣␣␣␣␣␣␣␣308", ldci("␣␣␣␣␣␣␣␣␣10"), csp("new")}, {}},
      {"new(po, 1);", {"␣lao␣␣␣␣␣␣␣␣␣312", ldci("␣␣␣␣␣␣␣␣␣10"), csp("new")}, {162}},
      {"new(pn);", {"␣lao␣␣␣␣␣␣␣␣␣316", ldci("␣␣␣␣␣␣␣␣␣␣0"), csp("new")}, {}},
      {"new(i);", {address_of_i, ldci("␣␣␣␣␣␣␣␣␣␣0"), csp("new")}, {116}},
      {"new(nothing);", {ldci("␣␣␣␣␣␣␣␣␣␣0"), csp("new")}, {104}},
      {"new pr;", {"␣lao␣␣␣␣␣␣␣␣␣304", ldci("␣␣␣␣␣␣␣␣␣12"), csp("new")}, {9, 4}},
  };
  for (const procedure_case& k : cases) {
    SCOPED_TRACE(k.text);
    heap_world w(k.text);
    EXPECT_EQ(w.compile(), k.code);
    EXPECT_EQ(w.errors(), k.errors);
    EXPECT_TRUE(w.at_semicolon());
  }
}

// The first number of lda is the routine level less the program's level 1: 3 - 1 = 2 for writeln
// and 2 - 1 = 1 for readln. The offsets 34 and 32 don't change.
TEST(standard_procedures, default_files_from_a_nested_routine) {
  call_world w("writeln;");
  w.c.routine_level = 3;
  EXPECT_EQ(w.compile(), (std::vector<std::string>{"␣lda␣␣␣2␣␣␣␣␣␣34", csp("wln"), dmp4}));
  call_world r("readln;");
  r.c.routine_level = 2;
  EXPECT_EQ(r.compile(), (std::vector<std::string>{"␣lda␣␣␣1␣␣␣␣␣␣32", csp("rln"), dmp4}));
}

TEST(standard_procedures, stack_depth_of_a_write) {
  // lca +1, lda +1, ldc +1 twice, wrs -3, dmp -1: back where it began.
  call_world w("write('abc');");
  w.compile();
  // The depth starts at 32, so the four pushes reach 36, and the swap changes nothing. wrs takes
  // the string address, the width and the length but leaves the file, which dmp removes.
  EXPECT_EQ(w.emitter.stack_depth, 32);
  EXPECT_EQ(w.emitter.max_stack_depth, 36);
}

}  // namespace
