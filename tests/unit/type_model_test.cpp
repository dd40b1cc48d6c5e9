/*
 * Checks the rules on types that the compiler builds on: compatibility, string types, alignment
 * and size, the search for files, ordinal bounds and arithmetic kept to 32 bits. The fixture's
 * builders make structure records by hand in the innermost scope, without any source text being
 * compiled, so a test can also form types that are incomplete or lost to an error. Most tests then
 * run a table of rows through one function and name the failing row. The records belong to their
 * scope and are released with the world after each test.
 */
#include "front_end/type_model.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "predeclared_world.h"

namespace {

using w3pc::structure_form;
using w3pc::structure_record;
using enum structure_form;

struct type_model : ::testing::Test, w3pc::testing::predeclared_world {
  void TearDown() override {
    // Structures and the fields hanging on them must all be reachable from the scopes by now, or
    // their counters stay above zero.
    release_world();
    EXPECT_EQ(counters(), w3pc::testing::all_zero);
  }

  // The scope at display_top owns the record, so tests do not release it themselves. The size is
  // simply stored, and a caller whose test depends on it must pass a fitting one.
  structure_record* make(structure_form form, std::int32_t size = 4) {
    structure_record* s = w3pc::make_structure(c, form, c.display_top);
    s->byte_size = size;
    return s;
  }
  // Each call makes a distinct type without any constants, which is why bounds_of gives 0 to 0 for
  // it.
  structure_record* enumeration() {
    structure_record* s = make(scalar);
    s->scalar_origin = w3pc::declaration_kind::declared;
    return s;
  }
  structure_record* subrange(structure_record* host, std::int32_t low, std::int32_t high) {
    // The form is qualified because inside this fixture the plain name subrange means the method.
    structure_record* s = make(structure_form::subrange);
    // The host may be null, as after an error. The size stays 4 whatever the host, so a subrange
    // of char is larger than char itself.
    s->host_type = host;
    s->low_bound.value = low;
    s->high_bound.value = high;
    return s;
  }
  structure_record* pointer_to(structure_record* target) {
    structure_record* s = make(pointer);
    // A null target stands for a pointer whose target type is not resolved.
    s->target_type = target;
    return s;
  }
  // The argument declared sets packing_matters: false makes a set as a constructor in an
  // expression gives it, whose packing is not compared. A null element makes the empty set.
  structure_record* set_of(structure_record* element, bool packed, bool declared) {
    structure_record* s = make(set, 32);
    s->element_type = element;
    s->is_packed = packed;
    s->packing_matters = declared;
    return s;
  }
  // The size is not worked out from index and element. A null index is allowed and leaves
  // byte_size as the only record of the length.
  structure_record* array_of(structure_record* element, structure_record* index, bool packed,
                             std::int32_t size) {
    structure_record* s = make(array, size);
    s->element_type = element;
    s->index_type = index;
    s->is_packed = packed;
    return s;
  }
  structure_record* string_constant(std::int32_t length) {
    // A string constant has no index type. Its characters take one byte each, so its byte size is
    // its length.
    return array_of(c.char_type, nullptr, true, length);
  }
  structure_record* file_of(structure_record* component) {
    structure_record* s = make(file);
    s->component_type = component;
    return s;
  }
  // A record whose fields, in a tree listed left-deep, have these types.
  structure_record* record_of(std::initializer_list<structure_record*> field_types) {
    // Each new field takes the earlier ones as its left subtree, so the last type listed is at the
    // root and the first lies deepest. The fields are in no scope's tree and can be reached only
    // through field_tree.
    structure_record* s = make(record);
    w3pc::identifier_entry* previous = nullptr;
    for (structure_record* t : field_types) {
      w3pc::identifier_entry* f = w3pc::make_identifier(c, w3pc::identifier_category::field);
      f->type = t;
      f->left = previous;
      previous = f;
    }
    s->field_tree = previous;
    return s;
  }
};

TEST_F(type_model, compatibility_table) {
  structure_record* colour = enumeration();
  structure_record* shade = enumeration();
  structure_record* one_to_ten = subrange(c.integer_type, 1, 10);
  structure_record* five_to_twenty = subrange(c.integer_type, 5, 20);
  structure_record* letters = subrange(c.char_type, 'a', 'z');
  structure_record* p = pointer_to(c.integer_type);
  structure_record* q = pointer_to(c.integer_type);
  structure_record* unresolved = pointer_to(nullptr);
  // Two declared sets of one element type must agree in packing, but constructed_chars below fits
  // both of them.
  structure_record* packed_chars = set_of(c.char_type, true, true);
  structure_record* chars = set_of(c.char_type, false, true);
  structure_record* constructed_chars = set_of(c.char_type, false, false);
  // With no element type there is nothing to disagree on, so the empty set fits a set of integer
  // as well.
  structure_record* empty_set = set_of(nullptr, false, false);
  structure_record* small_ints = set_of(one_to_ten, false, true);
  structure_record* ints = set_of(c.integer_type, false, true);
  structure_record* three = string_constant(3);
  structure_record* other_three = string_constant(3);
  structure_record* four = string_constant(4);
  structure_record* packed_1_3 = array_of(c.char_type, subrange(c.integer_type, 1, 3), true, 3);
  structure_record* packed_1_4 = array_of(c.char_type, subrange(c.integer_type, 1, 4), true, 4);
  // Has the same three bytes as packed_1_3 but starts at 0, so only the lower bound can tell that
  // it is no string.
  structure_record* packed_0_2 = array_of(c.char_type, subrange(c.integer_type, 0, 2), true, 3);
  structure_record* unpacked_1_3 = array_of(c.char_type, subrange(c.integer_type, 1, 3), false, 3);
  // Three values of 4 bytes make 12. The string constant of length 12 below has the same byte
  // size, so comparing sizes alone would wrongly match them.
  structure_record* letters_1_3 = array_of(letters, subrange(c.integer_type, 1, 3), true, 12);
  structure_record* other_letters_1_3 = array_of(letters, subrange(c.integer_type, 1, 3), true, 12);
  structure_record* twelve = string_constant(12);
  // Two records of the same shape are still two types: structured types other than strings match
  // only themselves.
  structure_record* r1 = record_of({c.integer_type});
  structure_record* r2 = record_of({c.integer_type});
  structure_record* f1 = file_of(c.integer_type);
  structure_record* f2 = file_of(c.integer_type);

  struct row {
    const char* what;
    structure_record* a;
    structure_record* b;
    bool compatible;
  };
  const row rows[] = {
      {"none with integer", nullptr, c.integer_type, true},
      {"none with a record", nullptr, r1, true},
      {"none with none", nullptr, nullptr, true},
      {"integer with itself", c.integer_type, c.integer_type, true},
      {"integer with real", c.integer_type, c.real_type, false},
      {"two enumerations", colour, shade, false},
      {"enumeration with itself", colour, colour, true},
      {"subranges of one host", one_to_ten, five_to_twenty, true},
      {"char subrange with char", letters, c.char_type, true},
      {"integer subrange with char", one_to_ten, c.char_type, false},
      {"subranges of different hosts", one_to_ten, letters, false},
      {"subrange with a set", one_to_ten, small_ints, false},
      {"pointers with the same target", p, q, false},
      {"nil with a pointer", c.nil_type, p, true},
      {"unresolved pointer with a pointer", unresolved, q, true},
      {"pointer with integer", p, c.integer_type, false},
      {"packed and unpacked declared sets", packed_chars, chars, false},
      {"constructed set with a packed set", constructed_chars, packed_chars, true},
      {"constructed set with an unpacked set", constructed_chars, chars, true},
      {"empty set with any set", empty_set, ints, true},
      {"sets of incompatible elements", chars, ints, false},
      {"sets of compatible elements", small_ints, ints, true},
      {"string with packed [1..3]", three, packed_1_3, true},
      {"strings of one length", three, other_three, true},
      {"strings of two lengths", three, four, false},
      {"string with packed [1..4]", three, packed_1_4, false},
      {"string with packed [0..2]", three, packed_0_2, false},
      {"string with unpacked [1..3]", three, unpacked_1_3, false},
      // Packed arrays of a char subrange are no strings, whatever their size.
      {"string with packed [1..3] of a char subrange", three, letters_1_3, false},
      {"string of its size with packed [1..3] of a char subrange", twelve, letters_1_3, false},
      {"two packed [1..3] of a char subrange", letters_1_3, other_letters_1_3, false},
      {"packed [1..3] of a char subrange with itself", letters_1_3, letters_1_3, true},
      {"records of one shape", r1, r2, false},
      {"record with itself", r1, r1, true},
      {"files of one component", f1, f2, false},
      {"text with text", c.text_type, c.text_type, true},
  };
  for (const row& r : rows) {
    EXPECT_EQ(w3pc::types_compatible(c, r.a, r.b), r.compatible) << r.what;
    // The relation must not depend on the order of its arguments, though the cases that a function
    // tests first often treat the two sides differently.
    EXPECT_EQ(w3pc::types_compatible(c, r.b, r.a), r.compatible) << r.what << ", arguments swapped";
  }
}

// A string type is packed, its component is char itself or lost to an error, and its index is
// either absent or starts at 1. Each row that fails breaks one of these conditions.
TEST_F(type_model, string_types_are_packed_char_arrays_from_1) {
  structure_record* letters = subrange(c.char_type, 'a', 'z');
  struct row {
    const char* what;
    structure_record* type;
    bool is_string;
  };
  const row rows[] = {
      {"none", nullptr, false},
      {"a string constant", string_constant(5), true},
      {"packed [1..5] of char", array_of(c.char_type, subrange(c.integer_type, 1, 5), true, 5), true},
      // A subrange of char takes 4 bytes a value: an ordinary array.
      {"packed [1..5] of a char subrange", array_of(letters, subrange(c.integer_type, 1, 5), true, 20), false},
      // A component type lost to an error raises no further errors.
      {"packed [1..5] of a type that is none", array_of(nullptr, subrange(c.integer_type, 1, 5), true, 0), true},
      {"packed [1..5] of integer", array_of(c.integer_type, subrange(c.integer_type, 1, 5), true, 20), false},
      {"packed [char] of char", array_of(c.char_type, c.char_type, true, 256), false},
      {"packed [2..5] of char", array_of(c.char_type, subrange(c.integer_type, 2, 5), true, 4), false},
      {"unpacked string shape", array_of(c.char_type, nullptr, false, 5), false},
      {"char", c.char_type, false},
  };
  for (const row& r : rows) EXPECT_EQ(w3pc::is_string_type(c, r.type), r.is_string) << r.what;
}

// Alignment follows form and component, not size: a subrange takes its host's, so a char subrange
// of 4 bytes has 1, and an array takes its element's, through nested arrays too. A record has 4
// even if it holds only chars, while sets, files and a missing type have 1.
TEST_F(type_model, alignments) {
  structure_record* letters = subrange(c.char_type, 'a', 'z');
  struct row {
    const char* what;
    structure_record* type;
    std::int32_t alignment;
  };
  const row rows[] = {
      {"none", nullptr, 1},
      {"integer", c.integer_type, 4},
      {"real", c.real_type, 4},
      {"char", c.char_type, 1},
      {"boolean", c.boolean_type, 1},
      {"the cell type", c.cell_type, 4},
      {"an enumeration", enumeration(), 4},
      {"a char subrange", letters, 1},
      {"an integer subrange", subrange(c.integer_type, 0, 9), 4},
      {"a boolean subrange", subrange(c.boolean_type, 0, 1), 1},
      {"a subrange after error 148", subrange(nullptr, 0, 0), 1},
      {"nil", c.nil_type, 4},
      {"a set", set_of(c.integer_type, false, true), 1},
      {"text", c.text_type, 1},
      {"a file of integer", file_of(c.integer_type), 1},
      {"a record of chars", record_of({c.char_type, c.char_type}), 4},
      {"an array of char", string_constant(2), 1},
      {"an array of integer", array_of(c.integer_type, letters, false, 104), 4},
      {"an array of arrays of a char subrange", array_of(array_of(letters, letters, false, 26), letters, false, 676), 1},
      {"an array of none", array_of(nullptr, letters, false, 26), 1},
  };
  for (const row& r : rows) EXPECT_EQ(w3pc::alignment_of(c, r.type), r.alignment) << r.what;
}

TEST_F(type_model, files_are_found_in_arrays_and_records) {
  structure_record* f = file_of(c.integer_type);
  structure_record* with_file = record_of({c.integer_type, c.char_type, f});  // deepest field
  // The search stops at pointers: a record that only points to a file does not hold one.
  structure_record* without_file = record_of({c.integer_type, pointer_to(f)});
  struct row {
    const char* what;
    structure_record* type;
    bool contains;
  };
  const row rows[] = {
      {"none", nullptr, false},
      {"text", c.text_type, true},
      {"a file", f, true},
      {"a record with a file field", with_file, true},
      {"an array of such records", array_of(with_file, c.boolean_type, false, 10), true},
      {"a record without one", without_file, false},
      {"a pointer to a file", pointer_to(f), false},
      {"an array of integer", array_of(c.integer_type, c.boolean_type, false, 8), false},
      {"a set", set_of(c.char_type, false, true), false},
      {"integer", c.integer_type, false},
  };
  for (const row& r : rows) EXPECT_EQ(w3pc::contains_file(r.type), r.contains) << r.what;
}

TEST_F(type_model, records_built_of_records_are_searched_once_each) {
  // Each level has two fields of the level below: walked field by field the
  // search would take 2^60 steps.
  structure_record* level = record_of({c.integer_type});
  structure_record* with_file = record_of({c.text_type});
  structure_record* file_level = with_file;
  // Each round adds one record to either chain, so a chain has 61 records but 2^60 paths down to
  // its lowest one.
  for (int i = 0; i < 60; ++i) {
    level = record_of({level, level});
    file_level = record_of({file_level, file_level});
  }
  auto start = std::chrono::steady_clock::now();
  // The costly answer: false can be given only after everything has been searched, whereas a
  // search for a file may stop at the first one it meets.
  EXPECT_FALSE(w3pc::contains_file(level));
  EXPECT_TRUE(w3pc::contains_file(file_level));
  // The limit is loose on purpose of slow machines: a search of each record once takes far less,
  // and 2^60 steps at a thousand million a second would take over thirty years.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(type_model, a_field_tree_as_deep_as_it_is_long) {
  // Fields declared in order form a list; the search must not recurse on it.
  structure_record* r = make(record);
  w3pc::identifier_entry* previous = nullptr;
  for (int i = 0; i < 1000000; ++i) {
    w3pc::identifier_entry* f = w3pc::make_identifier(c, w3pc::identifier_category::field);
    // The first field made ends up at the far end of the right links, so the search must pass the
    // 999999 integer fields before it meets the file.
    f->type = i == 0 ? c.text_type : c.integer_type;
    f->right = previous;
    previous = f;
  }
  r->field_tree = previous;
  EXPECT_TRUE(w3pc::contains_file(r));
}

// The offset is taken in 64 bits and the result cut to 32. For -5 and 4 the remainder is 3, as -5
// is -8 + 3, so 1 is added and -4 results. The % of C++ would give -1 there and needs correcting.
TEST_F(type_model, offsets_are_raised_to_multiples_of_the_alignment) {
  struct row {
    std::int64_t offset;
    std::int32_t alignment;
    std::int32_t aligned;
  };
  const row rows[] = {
      {0, 4, 0},
      {1, 4, 4},
      {3, 4, 4},
      {4, 4, 4},
      {5, 1, 5},
      {-1, 4, 0},  // remainders are taken in 0 .. alignment - 1
      {-4, 4, -4},
      {-5, 4, -4},
      {2147483645, 4, INT32_MIN},  // 2^31, kept to its low 32 bits
      {(std::int64_t{1} << 32) + 1, 4, 4},
  };
  for (const row& r : rows)
    EXPECT_EQ(w3pc::align_up(r.offset, r.alignment), r.aligned) << r.offset << " to " << r.alignment;
}

// A size is raised by the alignment of its own type: 5 becomes 8 for a record, which has alignment
// 4, and stays 5 for a set, which has 1.
TEST_F(type_model, sizes_are_raised_to_multiples_of_their_alignment) {
  struct row {
    structure_record* type;
    std::int32_t aligned;
  };
  const row rows[] = {
      {make(record, 0), 0},
      {make(record, 5), 8},
      {make(record, -5), -4},
      {make(record, INT32_MAX), INT32_MIN},  // 2^31, kept to its low 32 bits
      {make(set, 5), 5},
      {array_of(c.char_type, nullptr, false, 7), 7},
      {array_of(c.integer_type, nullptr, false, 7), 8},
  };
  for (const row& r : rows) {
    EXPECT_EQ(w3pc::aligned_size(c, r.type), r.aligned) << r.type->byte_size;
    // Ties the function to its two parts, so that a change to the alignment rules cannot leave
    // aligned_size behind.
    EXPECT_EQ(w3pc::aligned_size(c, r.type), w3pc::align_up(r.type->byte_size, w3pc::alignment_of(c, r.type)));
  }
}

// The sum keeps its low 32 bits, read as signed: twice INT32_MAX is 2^32 - 2, which gives -2. For
// INT64_MAX + 1 the bits are those of 2^63, whose low half is 0. A plain signed addition would be
// undefined there, so the sum must be formed unsigned.
TEST_F(type_model, sums_wrap_to_32_bits) {
  struct row {
    std::int64_t a;
    std::int64_t b;
    std::int32_t sum;
  };
  const row rows[] = {
      {1, 2, 3},
      {40, -12, 28},
      {INT32_MAX, 1, INT32_MIN},
      {INT32_MIN, -1, INT32_MAX},
      {INT32_MAX, INT32_MAX, -2},
      {std::int64_t{1} << 32, 5, 5},
      {INT64_MAX, 1, 0},  // no overflow in 64 bits either
  };
  for (const row& r : rows) EXPECT_EQ(w3pc::wrapping_add(r.a, r.b), r.sum) << r.a << " + " << r.b;
}

TEST_F(type_model, forms_of_ordinal_and_structured_types) {
  struct row {
    structure_form form;
    bool ordinal;
    bool structured;
  };
  const row rows[] = {
      {scalar, true, false},   {structure_form::subrange, true, false}, {pointer, false, false},
      {set, false, false},     {array, false, true},                    {record, false, true},
      {file, false, true},     {tagfld, false, false},                  {variant, false, false},
  };
  for (const row& r : rows) {
    // Only the form is set and the links stay null, so both functions must answer from the form
    // alone.
    structure_record* t = make(r.form);
    EXPECT_EQ(w3pc::is_ordinal_form(t), r.ordinal) << static_cast<int>(r.form);
    EXPECT_EQ(w3pc::is_structured(t), r.structured) << static_cast<int>(r.form);
  }
  // Real has the form scalar like integer, so the form cannot tell them apart. is_ordinal_type is
  // the test that leaves real out.
  EXPECT_TRUE(w3pc::is_ordinal_form(c.real_type)) << "a scalar: callers test for real apart";
  EXPECT_FALSE(w3pc::is_ordinal_form(nullptr));
  EXPECT_FALSE(w3pc::is_structured(nullptr));
}

TEST_F(type_model, ordinal_types_leave_out_real_and_its_subranges) {
  structure_record* hostless = subrange(c.integer_type, 1, 10);
  // Only a host that is real makes a subrange unfit. A missing host counts as ordinal, so an error
  // already noted does not lead to another.
  hostless->host_type = nullptr;
  struct row {
    const char* what;
    const structure_record* type;
    bool ordinal;
  };
  const row rows[] = {
      {"integer", c.integer_type, true},
      {"char", c.char_type, true},
      {"boolean", c.boolean_type, true},
      {"an enumeration", enumeration(), true},
      {"a subrange of integer", subrange(c.integer_type, 1, 10), true},
      {"a subrange of char", subrange(c.char_type, 'a', 'z'), true},
      {"a subrange without host, after an error", hostless, true},
      {"real", c.real_type, false},
      {"a subrange of real", subrange(c.real_type, 1, 2), false},
      {"a pointer", c.nil_type, false},
      {"a set", make(set, 32), false},
      {"none", nullptr, false},
  };
  for (const row& r : rows) EXPECT_EQ(w3pc::is_ordinal_type(c, r.type), r.ordinal) << r.what;
}

TEST_F(type_model, routines_are_procedures_and_functions) {
  using category = w3pc::identifier_category;
  for (category k : {category::type, category::constant, category::variable, category::field, category::procedure,
                     category::function}) {
    w3pc::identifier_entry* e = w3pc::make_identifier(c, k);
    EXPECT_EQ(w3pc::is_routine(e), k == category::procedure || k == category::function) << static_cast<int>(k);
    // These entries are put in no scope, so releasing the world would not reach them and the
    // identifier counter would stay above zero.
    w3pc::release_identifier(c, e);
  }
}

// A subrange gives its own bounds, char is 0 to 255, and boolean ends at its last constant.
// Integer and real give 0 to 0, which is no range of theirs: a caller must treat them apart before
// it relies on the bounds.
TEST_F(type_model, bounds_of_ordinal_types) {
  struct row {
    const char* what;
    structure_record* type;
    std::int32_t low;
    std::int32_t high;
  };
  const row rows[] = {
      {"a subrange", subrange(c.integer_type, -3, 7), -3, 7},
      {"a char subrange", subrange(c.char_type, 'a', 'z'), 'a', 'z'},
      {"char", c.char_type, 0, 255},
      {"boolean, to its last constant", c.boolean_type, 0, 1},
      {"an enumeration without constants", enumeration(), 0, 0},
      {"integer", c.integer_type, 0, 0},
      {"real", c.real_type, 0, 0},
  };
  for (const row& r : rows) {
    const w3pc::ordinal_bounds k = w3pc::bounds_of(c, r.type);
    EXPECT_EQ(k.low, r.low) << r.what;
    EXPECT_EQ(k.high, r.high) << r.what;
  }
}

TEST_F(type_model, a_new_structure_heads_its_scope_list) {
  // Read before the new record is made, because that record takes over the head of the list and
  // keeps the old head as its next.
  structure_record* before = c.display[0].structures;
  std::int32_t balance = c.structure_balance;
  // Scope 0 is named outright although the program's scope is further in: the record goes to the
  // scope given, not to the innermost one.
  structure_record* s = w3pc::make_structure(c, set, 0);
  EXPECT_EQ(s->form, set);
  EXPECT_EQ(s->next, before);
  EXPECT_EQ(c.display[0].structures, s);
  // The balance counts live structures: up by one here, and back to zero when the world is
  // released.
  EXPECT_EQ(c.structure_balance, balance + 1);
  // A new record starts blank, so its maker must set size and links. visit_mark in particular must
  // start false, or a search that skips marked records would pass it by.
  EXPECT_EQ(s->byte_size, 0);
  EXPECT_FALSE(s->is_packed);
  EXPECT_FALSE(s->visit_mark);
  EXPECT_EQ(s->element_type, nullptr);
}

}  // namespace
