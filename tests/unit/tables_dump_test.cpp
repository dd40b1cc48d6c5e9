/*
 * Checks the text that dump_tables writes for scopes, name entries and structures. Each test
 * builds its records by hand in a predeclared world, dumps them and compares the listing, in which
 * records refer to one another by identity number. Those numbers are serial, so the order in which
 * a test makes its records decides the expected text. Entries come out in pre-order, the
 * structures an entry leads to come after its subtrees, and a structure is written once per dump.
 */
#include "front_end/tables_dump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "front_end/constants.h"
#include "front_end/release.h"
#include "front_end/symbol_table.h"
#include "front_end/text_chain.h"
#include "front_end/type_model.h"
#include "predeclared_world.h"

namespace {

using w3pc::constant_kind;
using w3pc::constant_record;
using w3pc::identifier_entry;
using w3pc::passing_kind;
using w3pc::structure_form;
using w3pc::structure_record;
using enum w3pc::identifier_category;

// Brings text to the fixed length the chain builder takes: the rest is filled with blanks, and
// text longer than the array is cut off at its end.
w3pc::long_text padded(std::string_view s) {
  w3pc::long_text t;
  t.fill(' ');
  for (std::size_t i = 0; i < s.size() && i < t.size(); ++i) t[i] = s[i];
  return t;
}

// The predeclared world with scope 1 innermost. Identity numbers are serial
// numbers in the order of making: 1..7 the standard structures, 8..55 the
// predeclared entries (each external function's parameter just before it),
// 56..61 the placeholders, so the first record a test makes is 62.
struct world : w3pc::testing::predeclared_world {
  // The level given is that of the innermost scope at the time of the call, so a structure for
  // another scope must be made while that scope is innermost. Making it uses up the next identity
  // number.
  structure_record* structure(structure_form form, std::int32_t size) {
    structure_record* s = w3pc::make_structure(c, form, c.display_top);
    s->byte_size = size;
    return s;
  }
  // declare hangs the entry into the innermost scope's tree by its name, so the order of calls
  // shapes the tree as well as the numbers.
  identifier_entry* entry(std::string_view name, w3pc::identifier_category cat, structure_record* type) {
    identifier_entry* e = declare(name, cat);
    e->type = type;
    return e;
  }
  // An entry in no scope (a field, which its record's tree holds).
  identifier_entry* unscoped(std::string_view name, w3pc::identifier_category cat, structure_record* type) {
    // The entry gets an identity number but no place in a tree; the caller links it itself,
    // through field_tree, through left and right, or as the root of a scope.
    identifier_entry* e = w3pc::make_identifier(c, cat);
    e->name = w3pc::chain_from_long_text(c, padded(name));
    e->type = type;
    return e;
  }
  constant_record* real_constant(std::string_view digits) {
    constant_record* r = w3pc::make_constant_record(c, constant_kind::real);
    r->digits = w3pc::chain_from_long_text(c, padded(digits));
    return r;
  }
  constant_record* string_constant(std::string_view characters) {
    constant_record* r = w3pc::make_constant_record(c, constant_kind::string);
    // The length is taken before padding, so a trailing blank that belongs to the string still
    // counts: "hello world " has 12 characters.
    r->length = static_cast<std::int32_t>(characters.size());
    r->characters = w3pc::chain_from_long_text(c, padded(characters));
    return r;
  }

  // Every structure of the open scopes, those that records own included.
  std::vector<const structure_record*> all_structures() const {
    std::vector<const structure_record*> found;
    // Heads of lists still to be walked. A stack instead of recursion keeps deep nesting of
    // records off the call stack; an empty list pushed here just ends the inner loop at once.
    std::vector<const structure_record*> lists;
    for (std::int32_t d = 0; d <= c.display_top; ++d) lists.push_back(c.display[static_cast<std::size_t>(d)].structures);
    while (!lists.empty()) {
      const structure_record* s = lists.back();
      lists.pop_back();
      for (; s != nullptr; s = s->next) {
        found.push_back(s);
        // A record's owned structures hang in a separate list that the walk along next does not
        // reach, so without this step their marks would go unchecked.
        if (s->form == structure_form::record) lists.push_back(s->owned_structures);
      }
    }
    return found;
  }

  // What one dump writes; afterwards no mark may be left set and no record
  // made or released.
  std::string dump(bool all) {
    // The output gathers the text of all dumps of a world, so the part written before this call is
    // cut off.
    const std::size_t before = out().size();
    const auto counters_before = counters();
    w3pc::dump_tables(c, all);
    std::string text = out().substr(before);
    // A dump must leave the marks clear, since a later dump of the same tables is expected to
    // write the same lines again.
    for (const structure_record* s : all_structures()) EXPECT_FALSE(s->visit_mark) << s->identity;
    EXPECT_EQ(counters(), counters_before);
    return text;
  }
};

// The helpers live in world and not in this fixture, so a plain TEST can make several worlds, one
// after the other.
struct tables_dump : ::testing::Test, world {
  // The expected texts hold literal identity numbers that depend on how many records the
  // predeclared world makes. If that count changes, this assertion stops the test before its body
  // runs, and the numbers in the texts have to move with it.
  void SetUp() override { ASSERT_EQ(c.undeclared_function->identity, 61); }
  void TearDown() override {
    release_world();
    EXPECT_EQ(counters(), w3pc::testing::all_zero);
  }
};

// The heading tells the two modes apart: this one is for the innermost scope only, all_heading for
// the open scopes together.
const std::string local_heading = "\n\n\n local tables \n\n";
const std::string all_heading = "\n\n\n tables \n\n";

TEST_F(tables_dump, an_empty_scope_gives_the_heading_and_a_line_end) {
  EXPECT_EQ(dump(false), local_heading + "\n");
}

TEST_F(tables_dump, in_the_middle_of_a_line_the_dump_keeps_the_echo_in_its_column) {
  // Inside a line, the dump ends with 16 blanks plus the current column: 16 + 5 = 21, and 16 alone
  // for column 0. At a line end nothing follows, whatever the column says.
  c.at_line_end = false;
  c.column = 5;
  EXPECT_EQ(dump(false), local_heading + "\n" + std::string(21, ' '));
  c.column = 0;
  EXPECT_EQ(dump(false), local_heading + "\n" + std::string(16, ' '));
  c.at_line_end = true;
  c.column = 5;
  EXPECT_EQ(dump(false), local_heading + "\n");
}

// The tree: middle(alpha(-, averyverylongname(-, beta(-, func(ext, gamma)))),
// zeta(noval(-, proc), -)).
TEST_F(tables_dump, entry_lines_of_every_category_in_pre_order_with_types_after_subtrees) {
  // A constant's line shows only the first nine characters of a real's text, here -123.4567, so
  // the last three digits must not appear.
  constant_record* digits = real_constant("-123.4567891");                   // 62
  constant_record* characters = string_constant("hello world ");             // 63
  structure_record* string = structure(structure_form::array, 12);           // 64
  string->is_packed = true;
  string->element_type = c.char_type;

  // Declared first, middle becomes the root. The calls below are ordered to give the tree sketched
  // above; another order would change both the links and the identity numbers.
  identifier_entry* middle = entry("middle", variable, c.integer_type);     // 65
  middle->variable_level = 1;
  middle->variable_address = 40;
  identifier_entry* alpha = entry("alpha", variable, c.integer_type);       // 66
  alpha->variable_passing = passing_kind::formal;
  alpha->variable_level = 2;
  // Addresses are written as unsigned 32-bit numbers, so -1 shows as 4294967295 and the offset -4
  // of noval as 4294967292.
  alpha->variable_address = -1;
  // next is shown as a number only, the 65 after formal; it does not affect the order of the
  // lines.
  alpha->next = middle;
  identifier_entry* zeta = entry("zeta", constant, nullptr);                // 67
  zeta->value.value = 7;  // not shown: the type is none
  // Names are cut to nine characters, so this one shows as averyvery.
  identifier_entry* avery = entry("averyverylongname", constant, c.integer_type);  // 68
  avery->value.value = -42;
  identifier_entry* beta = entry("beta", constant, c.real_type);            // 69
  beta->value = w3pc::value_of_record(digits);
  identifier_entry* noval = entry("noval", field, c.char_type);             // 70
  noval->field_offset = -4;
  identifier_entry* proc = entry("proc", procedure, nullptr);               // 71
  // A declared routine's line goes on with next, level and entry label. The standard routines of
  // scope 0 show a single number there instead.
  proc->routine_origin = w3pc::declaration_kind::declared;
  proc->declared_level = 1;
  proc->entry_label = 3;
  proc->is_forward = true;
  identifier_entry* func = entry("func", function, c.real_type);            // 72
  func->routine_origin = w3pc::declaration_kind::declared;
  // The line of a formal routine ends with the word formal; forward and extern are shown for the
  // actual ones, proc and ext.
  func->routine_passing = passing_kind::formal;
  func->declared_level = 2;
  func->entry_label = 12;
  identifier_entry* ext = entry("ext", function, c.real_type);              // 73
  ext->routine_origin = w3pc::declaration_kind::declared;
  ext->entry_label = 15;
  ext->is_external = true;
  identifier_entry* gamma = entry("gamma", constant, string);               // 74
  gamma->value = w3pc::value_of_record(characters);
  // Confirms the numbers noted beside the calls before the long text is compared, which makes a
  // shift in numbering easy to tell from a wrong layout.
  ASSERT_EQ(gamma->identity, 74);
  ASSERT_TRUE(errors().empty());

  // An entry line holds identity, name, left, right and type, with 0 for none, then what its
  // category needs. beta, func and ext are all real, but the real line follows ext: types wait for
  // the subtrees, and ext is the first of the three to be finished. In the same way integer
  // follows gamma's lines, once everything below averyverylongname is written. char is there
  // already through gamma's array, so noval adds no line for it.
  EXPECT_EQ(dump(false),
            local_heading +
                "             65 middle                66             67              1  variable    actual              0          1        40\n"
                "             66 alpha                  0             68              1  variable    formal             65          2    4294967295\n"
                "             68 averyvery              0             69              1  constant              0        -42\n"
                "             69 beta                   0             72              2  constant              0 -123.4567\n"
                "             72 func                  73             74              2  function  declared              0          2        12    formal\n"
                "             73 ext                    0              0              2  function  declared              0          0        15    actualnotforward    extern\n"
                "              2         8    scalar  standard\n"
                "             74 gamma                  0              0             64  constant              0 hello world \n"
                "             64        12     array              3         0\n"
                "              3         1    scalar  standard\n"
                "              1         4    scalar  standard\n"
                "             67 zeta                  70              0              0  constant              0\n"
                "             70 noval                  0             71              3     field              0    4294967292\n"
                "             71 proc                   0              0              0 procedure  declared              0          1         3    actual   forwardnot extern\n"
                "\n");
}

// One type entry t (made last) and the structures its type leads to, each
// case in a world of its own, so identities start at 62 in every case.
TEST(tables_dump_forms, structure_lines_of_every_form_and_the_order_of_their_parts) {
  struct form_case {
    const char* what;
    // A function and not a ready structure, because the structures belong to a world that is made
    // only when the case runs.
    std::function<structure_record*(world&)> build;  // returns t's type
    std::string expected;
  };
  const form_case cases[] = {
      {"a declared scalar shows its last constant",
       [](world& w) {
         // color and blue refer to each other. The dump shows 63 at the end of color's line as a
         // number; blue's own line comes from the scope's tree, and color is written once although
         // both blue and t have it as type.
         structure_record* color = w.structure(structure_form::scalar, 4);
         color->scalar_origin = w3pc::declaration_kind::declared;
         identifier_entry* blue = w.entry("blue", constant, color);
         blue->value.value = 1;
         color->last_constant = blue;
         return color;
       },
       "             63 blue                   0             64             62  constant              0          1\n"
       "             64 t                      0              0             62      type\n"
       "             62         4    scalar  declared             63\n"},
      {"a subrange shows host and bounds, then the host's line",
       [](world& w) {
         structure_record* s = w.structure(structure_form::subrange, 4);
         s->host_type = w.c.integer_type;
         s->low_bound.value = -5;
         s->high_bound.value = 10;
         return s;
       },
       "             63 t                      0              0             62      type\n"
       "             62         4  subrange         1         -5         10\n"
       "              1         4    scalar  standard\n"},
      {"a real subrange shows the first 9 characters of each bound's text",
       [](world& w) {
         // The text 1.5 with its leading blank is filled up to nine characters, and -12345.678901
         // is cut to -12345.67. The two records also take numbers 62 and 63, which moves the
         // subrange to 64.
         constant_record* low = w.real_constant(" 1.5");
         constant_record* high = w.real_constant("-12345.678901");
         structure_record* s = w.structure(structure_form::subrange, 4);
         s->host_type = w.c.real_type;
         s->low_bound = w3pc::value_of_record(low);
         s->high_bound = w3pc::value_of_record(high);
         return s;
       },
       "             65 t                      0              0             64      type\n"
       "             64         4  subrange         2  1.5      -12345.67\n"
       "              2         8    scalar  standard\n"},
      {"a real subrange without both constant records shows no bounds",
       [](world& w) {
         constant_record* low = w.real_constant(" 1.5");
         structure_record* s = w.structure(structure_form::subrange, 4);
         s->host_type = w.c.real_type;
         s->low_bound = w3pc::value_of_record(low);
         // This bound holds a plain number and no record. One such bound is enough to leave out
         // both, the low one's text included.
         s->high_bound.value = 2;
         return s;
       },
       "             64 t                      0              0             63      type\n"
       "             63         4  subrange         2\n"
       "              2         8    scalar  standard\n"},
      {"a subrange without host shows its bounds as numbers",
       [](world& w) {
         structure_record* s = w.structure(structure_form::subrange, 4);
         // With no host the column shows 0, and the bounds are printed as whole numbers rather
         // than as text.
         s->low_bound.value = 1;
         s->high_bound.value = 3;
         return s;
       },
       "             63 t                      0              0             62      type\n"
       "             62         4  subrange         0          1          3\n"},
      {"a pointer shows its target but does not lead to it",
       [](world& w) {
         // The set takes number 62 and shows up as such in the pointer's line, but neither it nor
         // char gets a line.
         structure_record* target = w.structure(structure_form::set, 32);
         target->element_type = w.c.char_type;
         structure_record* p = w.structure(structure_form::pointer, 4);
         p->target_type = target;
         return p;
       },
       "             64 t                      0              0             63      type\n"
       "             63         4   pointer             62\n"},
      {"a set leads to its element type",
       [](world& w) {
         structure_record* s = w.structure(structure_form::set, 32);
         s->element_type = w.c.char_type;
         return s;
       },
       "             63 t                      0              0             62      type\n"
       "             62        32       set              3\n"
       "              3         1    scalar  standard\n"},
      {"an array leads to its element type, then to its index type",
       [](world& w) {
         // The index type is made before the array, so it is 62 and the array 63, yet its line
         // comes after that of the element type. Its bounds print as character codes, 97 and 122.
         structure_record* index = w.structure(structure_form::subrange, 4);
         index->host_type = w.c.char_type;
         index->low_bound.value = 'a';
         index->high_bound.value = 'z';
         structure_record* a = w.structure(structure_form::array, 104);
         a->element_type = w.c.integer_type;
         a->index_type = index;
         return a;
       },
       "             64 t                      0              0             63      type\n"
       "             63       104     array              1        62\n"
       "              1         4    scalar  standard\n"
       "             62         4  subrange         3         97        122\n"
       "              3         1    scalar  standard\n"},
      {"a size beyond 31 bits shows as unsigned, filling its field",
       [](world& w) {
         // Read as unsigned, INT32_MIN is 2147483648. Its ten digits take the whole size field, so
         // they follow the identity 62 with no blank between.
         structure_record* a = w.structure(structure_form::array, INT32_MIN);
         a->element_type = w.c.integer_type;
         return a;
       },
       "             63 t                      0              0             62      type\n"
       "             622147483648     array              1         0\n"
       "              1         4    scalar  standard\n"},
      {"a file leads to its component type",
       [](world& w) {
         structure_record* f = w.structure(structure_form::file, 5);
         f->component_type = w.c.integer_type;
         return f;
       },
       "             63 t                      0              0             62      type\n"
       "             62         5      file              1\n"
       "              1         4    scalar  standard\n"},
      {"a record leads to its fields, then its variant part; a tagfld to its variants only",
       [](world& w) {
         structure_record* r = w.structure(structure_form::record, 12);        // 62
         structure_record* tag = w.structure(structure_form::tagfld, 4);       // 63
         structure_record* zero = w.structure(structure_form::variant, 8);     // 64
         structure_record* minus = w.structure(structure_form::variant, 12);   // 65
         structure_record* inner = w.structure(structure_form::tagfld, 12);    // 66
         structure_record* hidden = w.structure(structure_form::set, 32);      // 67
         // If the dump followed the tag field's entry, a line for 67 would turn up in the text,
         // and one for char after it; their absence is what this part checks.
         hidden->element_type = w.c.char_type;
         identifier_entry* kind = w.unscoped("kind", field, w.c.boolean_type);  // 68
         identifier_entry* x = w.unscoped("x", field, w.c.integer_type);        // 69
         x->field_offset = 4;
         // next shows as 68 in x's line, while right decides the walk: kind comes first, then x in
         // its right subtree. Therefore integer, the type of x, precedes kind's boolean.
         x->next = kind;
         kind->right = x;
         identifier_entry* anonymous = w3pc::make_identifier(w.c, field);      // 70
         anonymous->type = hidden;  // a tag field's entry is not followed
         anonymous->field_offset = 8;
         r->field_tree = kind;
         r->variant_part = tag;
         // kind is both a field in the tree and the tag field. The tagfld line repeats its number
         // 68 only; kind itself was written with the record's fields.
         tag->tag_field = kind;
         // The list of variants starts at minus, 65, and goes on to zero, 64, so the numbers in
         // the text run against the order of making.
         tag->first_variant = minus;
         minus->next_variant = zero;
         // The next variant in the list comes before the nested part: 64 is written ahead of 66.
         minus->nested_variant_part = inner;
         minus->selector_value.value = -1;
         inner->tag_field = anonymous;
         return r;
       },
       "             71 t                      0              0             62      type\n"
       "             62        12    record             68             63\n"
       "             68 kind                   0             69              4     field              0         0\n"
       "             69 x                      0              0              1     field             68         4\n"
       "              1         4    scalar  standard\n"
       "              4         1    scalar  declared             14\n"
       "             63         4    tagfld             68             65\n"
       "             65        12   variant             64             66         -1\n"
       "             64         8   variant              0              0          0\n"
       "             66        12    tagfld             70              0\n"},
  };
  for (const form_case& k : cases) {
    // Names the case in each failure message, since all cases share the same assertions.
    SCOPED_TRACE(k.what);
    world w;
    ASSERT_EQ(w.c.undeclared_function->identity, 61);
    structure_record* t_type = k.build(w);
    // t is declared after build has finished, so its number is one above the last record of the
    // case.
    w.entry("t", type, t_type);
    ASSERT_TRUE(w.errors().empty());
    EXPECT_EQ(w.dump(false), local_heading + k.expected + "\n");
    // No fixture looks after this world, so the release and the check that nothing is left are
    // done in each round.
    w.release_world();
    EXPECT_EQ(w.counters(), w3pc::testing::all_zero);
  }
}

TEST_F(tables_dump, a_pointer_target_is_written_when_an_entry_leads_to_it_otherwise) {
  structure_record* target = structure(structure_form::set, 32);  // 62
  target->element_type = c.char_type;
  structure_record* p = structure(structure_form::pointer, 4);    // 63
  p->target_type = target;
  entry("p", type, p);       // 64
  // q hangs to the right of p, so it is finished first: the set and char follow q's line, and p's
  // pointer comes last. The set is there because of q, since the pointer names it only as 62.
  entry("q", type, target);  // 65
  EXPECT_EQ(dump(false),
            local_heading +
                "             64 p                      0             65             63      type\n"
                "             65 q                      0              0             62      type\n"
                "             62        32       set              3\n"
                "              3         1    scalar  standard\n"
                "             63         4   pointer             62\n"
                "\n");
}

// Scope 0's tree in pre-order (shape in predeclared_test.cpp); the standard
// structures follow where the first entry leading to them has its type
// dumped; nil and the cell type are reached by no entry.
const std::vector<std::string> scope_0_lines = {
    "              8 integer               10              9              1      type\n",
    "             10 char                  11             13              3      type\n",
    "             11 boolean               30              0              4      type\n",
    "             30 abs                    0             51              0  function  standard         1\n",
    "             51 arctan                 0              0              2  function  declared              0          0        20    actualnotforward    extern\n",
    "              2         8    scalar  standard\n",
    "              4         1    scalar  declared             14\n",
    "             13 false                 35             15              4  constant              0          0\n",
    "             35 chr                    0             38              0  function  standard         6\n",
    "             38 eof                   43             39              0  function  standard         9\n",
    "             43 cos                    0             55              2  function  declared              0          0        16    actualnotforward    extern\n",
    "             55 dispose                0              0              0 procedure  standard        18\n",
    "             39 eoln                   0             45              0  function  standard        10\n",
    "             45 exp                    0              0              2  function  declared              0          0        17    actualnotforward    extern\n",
    "             15 input                 19              0              7  variable    actual              0          1        32\n",
    "             19 get                    0              0              0 procedure  standard         1\n",
    "              7         2      file              3\n",
    "              3         1    scalar  standard\n",
    "              9 real                  16             12              2      type\n",
    "             16 output                27             17              7  variable    actual              0          1        34\n",
    "             27 new                   49             33              0 procedure  standard         9\n",
    "             49 ln                     0             52              2  function  declared              0          0        19    actualnotforward    extern\n",
    "             52 maxint                 0              0              1  constant              0 2147483647\n",
    "              1         4    scalar  standard\n",
    "             33 odd                    0             34              0  function  standard         4\n",
    "             34 ord                    0              0              0  function  standard         5\n",
    "             17 prd                   25             18              7  variable    actual              0          1        36\n",
    "             25 pack                   0             54              0 procedure  standard         7\n",
    "             54 page                   0              0              0 procedure  standard        17\n",
    "             18 prr                   36             20              7  variable    actual              0          1        38\n",
    "             36 pred                   0              0              0  function  standard         7\n",
    "             20 put                    0             23              0 procedure  standard         2\n",
    "             23 read                   0             28              0 procedure  standard         5\n",
    "             28 readln                 0              0              0 procedure  standard        11\n",
    "             12 text                  21             14              7      type\n",
    "             21 reset                  0             22              0 procedure  standard         3\n",
    "             22 rewrite                0             31              0 procedure  standard         4\n",
    "             31 sqr                   41             37              0  function  standard         2\n",
    "             41 sin                   53              0              2  function  declared              0          0        15    actualnotforward    extern\n",
    "             53 round                  0              0              0  function  standard        16\n",
    "             37 succ                  47              0              0  function  standard         8\n",
    "             47 sqrt                   0              0              2  function  declared              0          0        18    actualnotforward    extern\n",
    "             14 true                   0             24              4  constant             13          1\n",
    "             24 write                 26             29              0 procedure  standard         6\n",
    "             26 unpack                32              0              0 procedure  standard         8\n",
    "             32 trunc                  0              0              0  function  standard         3\n",
    "             29 writeln                0              0              0 procedure  standard        12\n",
};
// Must match its line in scope_0_lines to the character, because joined drops lines by comparing
// whole strings.
const std::string integer_line = "              1         4    scalar  standard\n";

// Puts lines together in one text and leaves out those equal to skip, for a dump in which another
// scope has already caused that structure to be written.
std::string joined(const std::vector<std::string>& lines, std::string_view skip = {}) {
  std::string s;
  for (const std::string& l : lines)
    if (l != skip) s += l;
  return s;
}

TEST_F(tables_dump, all_tables_end_with_the_predeclared_identifiers) {
  // The heading is followed directly by scope 0, because the empty scope 1 adds no line of its
  // own.
  EXPECT_EQ(dump(true), all_heading + joined(scope_0_lines) + "\n");
  // A second dump finds everything as the first left it.
  EXPECT_EQ(dump(true), all_heading + joined(scope_0_lines) + "\n");
}

TEST_F(tables_dump, scopes_go_from_the_innermost_outwards_and_share_the_structures_written) {
  entry("y", variable, c.integer_type);  // 62, scope 1
  ASSERT_TRUE(w3pc::open_scope(c, w3pc::scope_kind::block));
  entry("x", variable, c.integer_type);  // 63, scope 2
  const std::string x_line =
      "             63 x                      0              0              1  variable    actual              0          0         0\n";
  const std::string y_line =
      "             62 y                      0              0              1  variable    actual              0          0         0\n";
  // The local dump stops at scope 2 and leaves y out.
  EXPECT_EQ(dump(false), local_heading + x_line + integer_line + "\n");
  // Integer is written after x and then not again: neither after y nor after maxint, where it
  // stands when scope 0 is the first to reach it. That it appears in this dump as well as the one
  // before shows that the marks were cleared in between.
  EXPECT_EQ(dump(true), all_heading + x_line + integer_line + y_line + joined(scope_0_lines, integer_line) + "\n");
}

// Names declared in alphabetical order make a list; type denoters nest.
TEST_F(tables_dump, deep_trees_and_deeply_nested_structures_keep_their_order) {
  // Deep enough that a walk with one call per level would need 20000 nested calls.
  constexpr int depth = 20000;
  std::vector<identifier_entry*> names;
  for (int i = 0; i < depth; ++i) {
    char name[16];
    // Zero-padded to five digits, so that alphabetical order is the order of i.
    std::snprintf(name, sizeof name, "n%05d", i);
    names.push_back(unscoped(name, variable, c.integer_type));
    // Linked by hand into the chain that declaring them in order would give. Inserting from the
    // root would pass all earlier names each time, close to 200 million steps in total.
    if (i > 0) names[static_cast<std::size_t>(i - 1)]->right = names.back();
  }
  // Scope 1 is still empty here, so replacing its root loses no entries.
  c.display[1].names = names.front();
  std::string text = dump(false);
  ASSERT_EQ(text.substr(0, local_heading.size()), local_heading);
  std::size_t at = local_heading.size();
  for (int i = 0; i < depth; ++i) {
    const std::size_t end = text.find('\n', at);
    ASSERT_NE(end, std::string::npos);
    char name[16];
    std::snprintf(name, sizeof name, "n%05d", i);
    // The identity takes 15 columns and a blank follows, so the name starts at 16; its field of
    // nine holds the six characters and three blanks.
    ASSERT_EQ(text.substr(at + 16, 9), std::string(name) + "   ") << i;
    at = end + 1;
  }
  // Every entry's type comes after its subtrees: the integer line after the last entry.
  EXPECT_EQ(text.substr(at), integer_line + "\n");

  // An array of arrays as deep as that, and records nested in records.
  ASSERT_TRUE(w3pc::open_scope(c, w3pc::scope_kind::block));
  std::vector<structure_record*> arrays;
  for (int i = 0; i < depth; ++i) {
    arrays.push_back(structure(structure_form::array, 4));
    // Each array becomes the element type of the one before, so front() is the outermost and only
    // the last leads to integer.
    if (i > 0) arrays[static_cast<std::size_t>(i - 1)]->element_type = arrays.back();
  }
  arrays.back()->element_type = c.integer_type;
  std::vector<structure_record*> records;
  for (int i = 0; i < depth; ++i) {
    structure_record* r = structure(structure_form::record, 4);
    r->field_tree = unscoped("f", field, nullptr);
    // Runs before the push below, so back() is still the record of the previous round; its field
    // gets the new record as its type.
    if (i > 0) records.back()->field_tree->type = r;
    records.push_back(r);
  }
  records.back()->field_tree->type = c.char_type;
  // The two go into scope 2, opened above, which keeps the 20000 names of scope 1 out of the local
  // dump. a is the root and r its right subtree, so the type of r is written first.
  entry("a", type, arrays.front());
  entry("r", type, records.front());
  text = dump(false);
  std::vector<std::int32_t> identities;
  std::vector<char> kinds;  // s structure, e entry
  // Takes the listing line by line; the bound stops short of the single line end that closes the
  // dump.
  for (std::size_t p = local_heading.size(); p + 1 < text.size();) {
    const std::size_t end = text.find('\n', p);
    ASSERT_NE(end, std::string::npos);
    const std::string line = text.substr(p, end - p);
    // The identity is right-aligned in the first 15 columns; stoi skips the blanks that remain in
    // front of it.
    identities.push_back(std::stoi(line.substr(4, 11)));
    kinds.push_back(line.size() > 15 && line[15] == ' ' ? 'e' : 's');
    p = end + 1;
  }
  // a, and r in a's right subtree, whose type comes first: each record
  // followed by its field, char; then a's arrays outermost first, integer.
  ASSERT_EQ(identities.size(), static_cast<std::size_t>(2 + 2 * depth + 1 + depth + 1));
  // 2 entries, 40000 lines for records and their fields, 1 for char, 20000 for arrays and 1 for
  // integer make 60004 lines. k moves through them in that order.
  std::size_t k = 0;
  EXPECT_EQ(kinds[k++], 'e');
  EXPECT_EQ(kinds[k++], 'e');
  for (int i = 0; i < depth; ++i) {
    // A field has the next record as its type, and a type follows its entry, so record and field
    // lines alternate all the way down.
    ASSERT_EQ(identities[k++], records[static_cast<std::size_t>(i)]->identity);
    ASSERT_EQ(identities[k++], records[static_cast<std::size_t>(i)]->field_tree->identity);
  }
  // Only the innermost field leads here. The walk then comes back up to a's type, and the arrays
  // begin.
  EXPECT_EQ(identities[k++], c.char_type->identity);
  for (int i = 0; i < depth; ++i, ++k) ASSERT_EQ(identities[k], arrays[static_cast<std::size_t>(i)]->identity);
  EXPECT_EQ(identities[k++], c.integer_type->identity);
}

TEST_F(tables_dump, record_types_shared_by_many_fields_are_written_once) {
  // Each record has two fields of the next record type: 2^40 paths.
  constexpr int levels = 40;
  std::vector<structure_record*> records;
  for (int i = 0; i < levels; ++i) records.push_back(structure(structure_form::record, 8));
  for (int i = 0; i < levels; ++i) {
    // The chain of records ends in integer, so the last record's two fields need one further line
    // between them.
    structure_record* next = i + 1 < levels ? records[static_cast<std::size_t>(i + 1)] : c.integer_type;
    identifier_entry* a = unscoped("a", field, next);
    identifier_entry* b = unscoped("b", field, next);
    // b hangs in a's right subtree, so both fields have lines of their own and both lead to the
    // same next record.
    a->right = b;
    records[static_cast<std::size_t>(i)]->field_tree = a;
  }
  entry("t", type, records.front());
  const std::string text = dump(false);
  std::size_t lines = 0;
  for (char ch : text) lines += ch == '\n';
  // heading (5 line ends), t, each record with its two fields, integer, the last line end
  EXPECT_EQ(lines, 5u + 1 + 3 * levels + 1 + 1);
  const std::string r39 = std::to_string(records.back()->identity) + "         8    record";
  // The first and last match agree only if there is one, or none at all, which the next line rules
  // out. The number searched for is 62 + 39 = 101, and the blanks after it belong to the
  // ten-column size field.
  EXPECT_EQ(text.find(r39), text.rfind(r39));
  EXPECT_NE(text.find(r39), std::string::npos);
}

}  // namespace
