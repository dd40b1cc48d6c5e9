/*
 * Checks what set_up_predeclared_world leaves in the compiler state: the structures, names,
 * placeholders, labels and record counters a program starts with. The fixture's base class builds
 * the world afresh for each fixture test, which reads it back by name through entry() or through
 * the pointers held in c. Two tests go on to the end of a run, one by releasing the world itself
 * and one by compiling a whole program, and both expect the counters back at zero. Many expected
 * values follow from the order in which entries are made, so reordering the set-up changes tree
 * shapes, identities and labels.
 */
#include "front_end/predeclared.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front_end/symbol_table.h"
#include "predeclared_world.h"

namespace {

using w3pc::identifier_category;
using w3pc::identifier_entry;
using w3pc::structure_form;
using w3pc::structure_record;
using enum identifier_category;

// The lookup takes a set of accepted categories. With all six in it, an entry of the wrong
// category is still found and then fails the category check of its own test.
constexpr w3pc::category_set every_category{type, constant, variable, field, procedure, function};

struct predeclared : ::testing::Test, w3pc::testing::predeclared_world {
  identifier_entry* entry(std::string_view name) {
    // The lookup below reads the current name from the compiler state, so the buffer has to be
    // filled first.
    set_identifier(name);
    identifier_entry* e = w3pc::find_identifier(c, w3pc::current_name(c), every_category).entry;
    // Scope 1 is open but empty, so a predeclared name must be found at index 0. A fatal assertion
    // cannot be used in a function that returns a value, so callers check the pointer for null
    // themselves.
    EXPECT_EQ(c.display_index_found, 0) << name;
    return e;
  }
};

TEST_F(predeclared, the_set_up_leaves_scope_1_open_and_empty_for_the_program) {
  // Both counters already stand at the program's level, although everything entered so far lies
  // one scope further out.
  EXPECT_EQ(c.display_top, 1);
  EXPECT_EQ(c.routine_level, 1);
  const w3pc::display_entry& program = c.display[1];
  EXPECT_EQ(program.names, nullptr);
  EXPECT_EQ(program.labels.newest(), nullptr);
  EXPECT_EQ(program.constants, nullptr);
  EXPECT_EQ(program.structures, nullptr);
  EXPECT_EQ(program.routine, nullptr);
  EXPECT_NE(c.display[0].names, nullptr);
  EXPECT_EQ(c.display[0].constants, nullptr) << "true, false and maxint need no constant record";
  EXPECT_EQ(c.undeclared_type->category, type);
}

TEST_F(predeclared, standard_structures_head_scope_0_newest_first) {
  struct row {
    structure_record* type;
    structure_form form;
    std::int32_t size;
  };
  // The list grows at its head, so the structure made last, text, comes first and integer comes
  // last.
  const row rows[] = {
      {c.text_type, structure_form::file, 2},    {c.cell_type, structure_form::scalar, 4},
      {c.nil_type, structure_form::pointer, 4},  {c.boolean_type, structure_form::scalar, 1},
      {c.char_type, structure_form::scalar, 1},  {c.real_type, structure_form::scalar, 8},
      {c.integer_type, structure_form::scalar, 4},
  };
  const structure_record* s = c.display[0].structures;
  for (const row& r : rows) {
    // Fatal, because a list that ends early would give a null s, which the lines below
    // dereference.
    ASSERT_EQ(s, r.type);
    EXPECT_EQ(s->form, r.form);
    EXPECT_EQ(s->byte_size, r.size);
    EXPECT_FALSE(s->is_packed);
    EXPECT_FALSE(s->visit_mark);
    s = s->next;
  }
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(c.structure_balance, 7);
  // Identities grow as records are made, so integer, at the tail of the list, has a lower one than
  // text at its head.
  EXPECT_LT(c.integer_type->identity, c.text_type->identity) << "made in the order of the table";

  // Boolean counts as declared because its values are named constants, reached from last_constant:
  // true first, then false through next.
  EXPECT_EQ(c.boolean_type->scalar_origin, w3pc::declaration_kind::declared);
  for (structure_record* t : {c.integer_type, c.real_type, c.char_type, c.cell_type})
    EXPECT_EQ(t->scalar_origin, w3pc::declaration_kind::standard);
  EXPECT_EQ(c.boolean_type->last_constant, entry("true"));
  EXPECT_EQ(c.text_type->component_type, c.char_type);
  EXPECT_EQ(c.nil_type->target_type, nullptr);
}

// Smaller names go left and larger ones right, with no rebalancing, so the shape records the order
// of insertion. For example, false is smaller than integer and larger than char, so it becomes
// char's right child; input then passes integer, char and false and lands to the right of false.
TEST_F(predeclared, scope_0_tree_has_the_shape_of_the_entering_order) {
  // Worked out by hand from the order integer, real, char, boolean, text,
  // false, true, input, output, prd, prr, get .. writeln, abs .. eoln,
  // sin .. arctan, maxint, round, page, dispose.
  EXPECT_EQ(w3pc::testing::tree_shape(c.display[0].names),
            "integer("
            "char(boolean(abs(-,arctan),-),"
            "false(chr(-,eof(cos(-,dispose),eoln(-,exp))),input(get,-))),"
            "real("
            "output(new(ln(-,maxint),odd(-,ord)),prd(pack(-,page),prr(pred,put(-,read(-,readln))))),"
            "text(reset(-,rewrite(-,sqr(sin(round,-),succ(sqrt,-)))),"
            "true(-,write(unpack(trunc,-),writeln)))))");
  EXPECT_TRUE(errors().empty());
  // 42 entries, each name in one chunk; the six parameter entries and the
  // six placeholders stand in no tree and have no name.
  EXPECT_EQ(c.identifier_balance, 42 + 6 + 6);
  // The 42 names are 5 types, 3 constants, 4 files, 13 standard procedures, 11 standard functions
  // and 6 external functions.
  EXPECT_EQ(c.string_balance, 42);
}

TEST_F(predeclared, types_constants_and_files) {
  struct type_row {
    const char* name;
    structure_record* type;
  };
  for (const type_row& r : {type_row{"integer", c.integer_type}, type_row{"real", c.real_type},
                            type_row{"char", c.char_type}, type_row{"boolean", c.boolean_type},
                            type_row{"text", c.text_type}}) {
    identifier_entry* e = entry(r.name);
    ASSERT_NE(e, nullptr) << r.name;
    EXPECT_EQ(e->category, type) << r.name;
    EXPECT_EQ(e->type, r.type) << r.name;
  }

  identifier_entry* no = entry("false");
  identifier_entry* yes = entry("true");
  identifier_entry* maxint = entry("maxint");
  EXPECT_EQ(no->category, constant);
  EXPECT_EQ(no->type, c.boolean_type);
  EXPECT_EQ(no->value.value, 0);
  EXPECT_EQ(no->next, nullptr);
  EXPECT_EQ(yes->value.value, 1);
  // The constants of a scalar type are chained from newest to oldest, so true, with value 1, leads
  // to false, with value 0, where the chain ends.
  EXPECT_EQ(yes->next, no);
  EXPECT_EQ(maxint->category, constant);
  EXPECT_EQ(maxint->type, c.integer_type);
  EXPECT_EQ(maxint->value.value, 2147483647);
  // The value is held in the entry itself, which is why scope 0 owns no constant record.
  EXPECT_EQ(maxint->value.constant, nullptr);

  struct file_row {
    const char* name;
    std::int32_t address;
  };
  // Addresses start at 32 and advance by 2, the byte size of the text type: 32, 34, 36, 38.
  for (const file_row& r : {file_row{"input", 32}, file_row{"output", 34}, file_row{"prd", 36},
                            file_row{"prr", 38}}) {
    identifier_entry* e = entry(r.name);
    ASSERT_NE(e, nullptr) << r.name;
    EXPECT_EQ(e->category, variable) << r.name;
    EXPECT_EQ(e->type, c.text_type) << r.name;
    EXPECT_EQ(e->variable_passing, w3pc::passing_kind::actual) << r.name;
    // The files are found in scope 0 but are addressed as variables of level 1, the program's own
    // level.
    EXPECT_EQ(e->variable_level, 1) << r.name;
    EXPECT_EQ(e->variable_address, r.address) << r.name;
  }
  EXPECT_EQ(c.input_entry, entry("input"));
  EXPECT_EQ(c.output_entry, entry("output"));
}

TEST_F(predeclared, standard_routines_carry_their_keys) {
  struct row {
    const char* name;
    identifier_category category;
    std::int32_t key;
  };
  // Procedures and functions are numbered separately: get and abs both have key 1, so a key has a
  // meaning only together with the category. The numbers are not contiguous either, as no
  // procedure here has key 10.
  const row rows[] = {
      {"get", procedure, 1},  {"put", procedure, 2},      {"reset", procedure, 3},
      {"rewrite", procedure, 4}, {"read", procedure, 5},  {"write", procedure, 6},
      {"pack", procedure, 7}, {"unpack", procedure, 8},   {"new", procedure, 9},
      {"readln", procedure, 11}, {"writeln", procedure, 12}, {"page", procedure, 17},
      {"dispose", procedure, 18},
      {"abs", function, 1},   {"sqr", function, 2},       {"trunc", function, 3},
      {"odd", function, 4},   {"ord", function, 5},       {"chr", function, 6},
      {"pred", function, 7},  {"succ", function, 8},      {"eof", function, 9},
      {"eoln", function, 10}, {"round", function, 16},
  };
  for (const row& r : rows) {
    identifier_entry* e = entry(r.name);
    ASSERT_NE(e, nullptr) << r.name;
    EXPECT_EQ(e->category, r.category) << r.name;
    EXPECT_EQ(e->routine_origin, w3pc::declaration_kind::standard) << r.name;
    EXPECT_EQ(e->standard_key, r.key) << r.name;
    // Neither a result type nor a parameter list is recorded for a standard routine, so the entry
    // identifies it by category and key alone.
    EXPECT_EQ(e->type, nullptr) << r.name;
    EXPECT_EQ(e->parameters, nullptr) << r.name;
    EXPECT_FALSE(e->is_parameter) << r.name;
  }
  // Ties the literal keys of the table to the enumerators, which would otherwise be free to drift
  // apart.
  EXPECT_EQ(static_cast<std::int32_t>(w3pc::standard_procedure_key::dispose), 18);
  EXPECT_EQ(static_cast<std::int32_t>(w3pc::standard_function_key::round), 16);
}

TEST_F(predeclared, external_functions_have_one_real_value_parameter) {
  struct row {
    const char* name;
    std::int32_t routine;
  };
  const row rows[] = {{"sin", 15}, {"cos", 16}, {"exp", 17}, {"sqrt", 18}, {"ln", 19}, {"arctan", 20}};
  for (const row& r : rows) {
    identifier_entry* e = entry(r.name);
    ASSERT_NE(e, nullptr) << r.name;
    EXPECT_EQ(e->category, function) << r.name;
    EXPECT_EQ(e->routine_origin, w3pc::declaration_kind::declared) << r.name;
    EXPECT_EQ(e->routine_passing, w3pc::passing_kind::actual) << r.name;
    EXPECT_EQ(e->type, c.real_type) << r.name;
    EXPECT_EQ(e->declared_level, 0) << r.name;
    // For these functions entry_label holds a fixed routine number from 15 to 20. None of them
    // draws on the label counter, which is why the placeholders can still get labels 1 and 2.
    EXPECT_EQ(e->entry_label, r.routine) << r.name;
    EXPECT_TRUE(e->is_external) << r.name;
    EXPECT_FALSE(e->is_forward) << r.name;
    const identifier_entry* p = e->parameters;
    ASSERT_NE(p, nullptr) << r.name;
    EXPECT_EQ(p->category, variable) << r.name;
    EXPECT_EQ(p->name, nullptr) << r.name;
    EXPECT_EQ(p->type, c.real_type) << r.name;
    EXPECT_EQ(p->variable_passing, w3pc::passing_kind::actual) << r.name;
    EXPECT_EQ(p->variable_level, 1) << r.name;
    EXPECT_EQ(p->variable_address, 0) << r.name;
    EXPECT_EQ(p->next, nullptr) << r.name;
    // The flag stays false although the entry is a parameter; it stands in no scope tree, so no
    // tree release has to pass over it.
    EXPECT_FALSE(p->is_parameter) << r.name;
    EXPECT_LT(p->identity, e->identity) << r.name << ": the parameter is made first";
  }
}

TEST_F(predeclared, placeholders_stand_in_no_scope_and_take_labels_1_and_2) {
  struct row {
    identifier_entry* entry;
    identifier_category category;
  };
  const row rows[] = {
      {c.undeclared_type, type},        {c.undeclared_constant, constant},
      {c.undeclared_variable, variable}, {c.undeclared_field, field},
      {c.undeclared_procedure, procedure}, {c.undeclared_function, function},
  };
  for (const row& r : rows) {
    ASSERT_NE(r.entry, nullptr);
    EXPECT_EQ(r.entry->category, r.category);
    EXPECT_EQ(r.entry->name, nullptr);
    EXPECT_EQ(r.entry->type, nullptr);
    EXPECT_EQ(r.entry->value.value, 0);
    EXPECT_EQ(r.entry->parameters, nullptr);
  }
  // The procedure placeholder takes its label before the function placeholder, so swapping their
  // creation swaps the numbers.
  EXPECT_EQ(c.undeclared_procedure->entry_label, 1);
  EXPECT_EQ(c.undeclared_function->entry_label, 2);
  for (identifier_entry* e : {c.undeclared_procedure, c.undeclared_function}) {
    EXPECT_EQ(e->routine_origin, w3pc::declaration_kind::declared);
    EXPECT_EQ(e->routine_passing, w3pc::passing_kind::actual);
    EXPECT_EQ(e->declared_level, 0);
    EXPECT_FALSE(e->is_forward);
    EXPECT_FALSE(e->is_external);
  }
  // This call itself uses up label 3, so it has to follow the checks above.
  EXPECT_EQ(w3pc::new_label(c), 3) << "the program's own labels begin at 3";
}

TEST_F(predeclared, releasing_scope_0_and_the_placeholders_brings_every_counter_to_0) {
  // A nameless routine heading may have left a parameter list on the
  // function placeholder, with a routine parameter of its own.
  identifier_entry* value_parameter = make_identifier(c, variable);
  // Entries from make_identifier are in no tree, so the links set below are the only way for the
  // release to reach them.
  identifier_entry* routine_parameter = make_identifier(c, procedure);
  identifier_entry* nested = make_identifier(c, variable);
  for (identifier_entry* e : {value_parameter, routine_parameter, nested}) {
    e->is_parameter = true;
    e->name = w3pc::chain_from_short_text(c, "p");
  }
  routine_parameter->parameters = nested;
  value_parameter->next = routine_parameter;
  // The placeholder now leads to value_parameter, then routine_parameter, and from there down to
  // nested. A release that misses the nested list leaves both the identifier and the string
  // counter above zero.
  c.undeclared_function->parameters = value_parameter;

  release_world();
  EXPECT_EQ(counters(), w3pc::testing::all_zero);
  // The pointer is cleared along with the record, so nothing is left pointing at a released entry.
  EXPECT_EQ(c.undeclared_function, nullptr);
}

// Covers the same balance through a complete compilation, where the main program does the
// releasing; a leftover record would show both in the listing and in the counters.
TEST(predeclared_run, the_empty_program_ends_with_no_record_counter_line) {
  w3pc::testing::compilation run("program p; begin end.\n");
  run.run();
  EXPECT_EQ(run.listing().find("recycle balance"), std::string::npos) << run.listing();
  EXPECT_EQ(run.c.string_balance, 0);
  EXPECT_EQ(run.c.constant_balance, 0);
  EXPECT_EQ(run.c.structure_balance, 0);
  EXPECT_EQ(run.c.identifier_balance, 0);
  EXPECT_EQ(run.c.label_balance, 0);
}

}  // namespace

