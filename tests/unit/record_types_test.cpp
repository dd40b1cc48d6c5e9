// Record types: field offsets, variant parts and their structures, tags,
// and the errors of field lists with the columns they are noted at.
#include "front_end/record_types.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "declarations_fixture.h"
#include "front_end/type_denoters.h"
#include "front_end/type_model.h"

namespace {

using namespace w3pc;
using w3pc::testing::field_of;
using w3pc::testing::noted;
using enum symbol_kind;

// A record type followed by "; ." on one line.
struct record_type : w3pc::testing::declarations_world {
  // The semicolon gives the parser a symbol to stop at after the type. Since the text comes first
  // on the line, error columns can be counted directly in the test's source string.
  explicit record_type(const std::string& text) : declarations_world(text + "; .") {}
  structure_record* parse() {
    // The semicolon is passed as the symbol that may follow the type, so error recovery has a
    // place to stop.
    structure_record* r = parse_type(c, {semicolon}).type;
    EXPECT_NE(r, nullptr);
    if (r != nullptr) {
      EXPECT_EQ(r->form, structure_form::record);
    }
    return r;
  }
  std::int32_t offset_of(const structure_record* r, const std::string& name) {
    identifier_entry* f = field_of(r, name);
    EXPECT_NE(f, nullptr) << name;
    // Real offsets start at 0, so -1 cannot match an expected one, and a missing field shows up as
    // a failed comparison instead of a null dereference.
    return f == nullptr ? -1 : f->field_offset;
  }
};

TEST(record_types, field_offsets_and_sizes) {
  struct row {
    const char* source;
    std::map<std::string, std::int32_t> offsets;
    std::int32_t size;
  };
  // Offsets come from a counter that is aligned for each field and then advanced by its size. In
  // the row with x and y, c takes 0 and t takes 1, leaving the counter at 2. The arm of x aligns
  // to 4 and ends at 8; the arm of y starts again from 2 and ends at 3. The record gets the larger
  // end, 8. Sizes are not padded at the end, as 9 and 13 show, and a real is aligned to 4 although
  // it takes 8 bytes.
  const row rows[] = {
      {"record end", {}, 0},
      // The last name of a section gets the lowest offset.
      {"record a, b: integer; c: char end", {{"a", 4}, {"b", 0}, {"c", 8}}, 9},
      {"record c: char; i: integer end", {{"c", 0}, {"i", 4}}, 8},
      {"record a: char;; b: char; end", {{"a", 0}, {"b", 1}}, 2},
      {"record a: char; r: record b: char; i: integer end; z: char end", {{"a", 0}, {"r", 4}, {"z", 12}}, 13},
      {"record c: char; case t: boolean of true: (x: integer); false: (y: char) end",
       {{"c", 0}, {"t", 1}, {"x", 4}, {"y", 2}},
       8},
      // An anonymous tag takes no room but aligns the counter.
      {"record c: char; case integer of 1: (d: char) end", {{"c", 0}, {"d", 4}}, 5},
      {"record case b: boolean of end", {{"b", 0}}, 1},
      {"record case b: boolean of ; ; end", {{"b", 0}}, 1},
      {"record case a: boolean of true: (case b: boolean of true: (x: integer); false: (y: char)); "
       "false: (z: real) end",
       {{"a", 0}, {"b", 1}, {"x", 4}, {"y", 2}, {"z", 4}},
       12},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.source);
    record_type t(r.source);
    structure_record* record = t.parse();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->byte_size, r.size);
    // Fields of variant arms are looked up in the same way as fixed ones, because all fields of a
    // record share one tree.
    for (const auto& [name, offset] : r.offsets) EXPECT_EQ(t.offset_of(record, name), offset) << name;
    EXPECT_EQ(t.marks(), std::vector<noted>{});
    // The scope opened for the fields must be closed again, leaving the program's scope innermost.
    EXPECT_EQ(t.c.display_top, 1);
  }
}

TEST(record_types, fixed_part_fields_are_linked_in_the_order_written) {
  record_type t("record a, b: integer; c: char; case boolean of true: (d, e: char) end");
  structure_record* r = t.parse();
  identifier_entry* a = field_of(r, "a");
  identifier_entry* b = field_of(r, "b");
  // This local c is a field entry; the compiler state is reached as t.c throughout the test.
  identifier_entry* c = field_of(r, "c");
  identifier_entry* d = field_of(r, "d");
  identifier_entry* e = field_of(r, "e");
  // The links follow the source order even though offsets within a section run the other way: a is
  // at 4 and its successor b at 0.
  EXPECT_EQ(a->next, b);
  EXPECT_EQ(b->next, c);
  // The fixed part's chain stops before the variant part, and each arm has a chain of its own,
  // here d and then e.
  EXPECT_EQ(c->next, nullptr);
  EXPECT_EQ(d->next, e);
  EXPECT_EQ(e->next, nullptr);
  EXPECT_EQ(a->type, t.c.integer_type);
  EXPECT_EQ(c->type, t.c.char_type);
  EXPECT_EQ(a->category, identifier_category::field);
}

TEST(record_types, a_variant_part_with_a_named_tag) {
  record_type t("record c: char; case t: boolean of true: (x: integer); false: (y: char) end");
  structure_record* r = t.parse();
  structure_record* tag = r->variant_part;
  ASSERT_NE(tag, nullptr);
  ASSERT_EQ(tag->form, structure_form::tagfld);
  // The size on the tag structure is the counter after the tag: c at 0 and t at 1 give 2, which is
  // where every arm begins.
  EXPECT_EQ(tag->byte_size, 2);
  EXPECT_EQ(tag->tag_field, field_of(r, "t"));
  EXPECT_EQ(tag->tag_field->type, t.c.boolean_type);
  structure_record* second = tag->first_variant;  // the newest
  ASSERT_NE(second, nullptr);
  structure_record* first = second->next_variant;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->next_variant, nullptr);
  // Selectors are ordinal values, so true is 1 and false is 0. As variants are linked newest
  // first, the arm written first is the last in the list.
  EXPECT_EQ(first->selector_value.value, 1);
  // A variant's size is measured from the start of the record, so 8 includes the fixed part and
  // the tag, not just the 4 bytes of x.
  EXPECT_EQ(first->byte_size, 8);
  EXPECT_EQ(second->selector_value.value, 0);
  EXPECT_EQ(second->byte_size, 3);
  EXPECT_EQ(first->nested_variant_part, nullptr);
  EXPECT_EQ(second->nested_variant_part, nullptr);
  // What the fields made belongs to the record, in the order made.
  EXPECT_EQ(r->owned_structures, second);
  // The ownership chain through next is separate from next_variant. It also runs newest first, so
  // the tag structure, made before its variants, comes last.
  EXPECT_EQ(second->next, first);
  EXPECT_EQ(first->next, tag);
  EXPECT_EQ(tag->next, nullptr);
  // The inner structures have left the scope's list, so each has one owner and goes when the
  // record goes.
  EXPECT_EQ(t.structures_of(1), std::vector<structure_record*>{r});
}

TEST(record_types, labels_of_one_arm_share_its_nested_part_and_size) {
  record_type t("record case integer of 1, 2: (c: char; case boolean of true: ()); 3: () end");
  structure_record* r = t.parse();
  // Every label gets a variant structure of its own, so the two arms yield three, starting from
  // the last label.
  structure_record* three = r->variant_part->first_variant;
  structure_record* two = three->next_variant;
  structure_record* one = two->next_variant;
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->next_variant, nullptr);
  EXPECT_EQ(one->selector_value.value, 1);
  EXPECT_EQ(two->selector_value.value, 2);
  EXPECT_EQ(three->selector_value.value, 3);
  ASSERT_NE(one->nested_variant_part, nullptr);
  // Labels 1 and 2 point to the same nested structure, so code that walks the variants meets it
  // twice.
  EXPECT_EQ(one->nested_variant_part, two->nested_variant_part);
  EXPECT_EQ(one->nested_variant_part->form, structure_form::tagfld);
  EXPECT_EQ(one->byte_size, 1);
  EXPECT_EQ(two->byte_size, 1);
  EXPECT_EQ(three->nested_variant_part, nullptr);
  // This arm is empty and the anonymous integer tag takes no room, so the counter is still 0. The
  // record's size of 1 comes from the first arm.
  EXPECT_EQ(three->byte_size, 0);
  EXPECT_EQ(r->byte_size, 1);
}

TEST(record_types, an_anonymous_tag_stands_in_no_tree) {
  record_type t("record c: char; case integer of 1: (d: char) end");
  structure_record* r = t.parse();
  identifier_entry* tag = r->variant_part->tag_field;
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->name, nullptr);
  EXPECT_EQ(tag->type, t.c.integer_type);
  // The char leaves the counter at 1 and aligning for an integer moves it to 4. Nothing is added
  // for the tag, so the tag structure's size is 4 as well.
  EXPECT_EQ(tag->field_offset, 4);
  EXPECT_EQ(r->variant_part->byte_size, 4);
  // The identifier after case was taken as a type name and must not have been entered as a field.
  EXPECT_EQ(field_of(r, "integer"), nullptr);
}

TEST(record_types, tags_of_other_types) {
  struct row {
    const char* source;
    std::vector<noted> errors;
    bool has_tag_field;
  };
  // Each pair is an error number and a column, one past the end of the symbol current when the
  // error was noted. In the second row, of ends at column 19, so error 110 is at 20. A real tag is
  // reported with 109 yet kept, whereas text is refused with 110 and leaves no tag field. A label
  // of the wrong type, as in the last row, does not affect the tag.
  const row rows[] = {
      {"record case r: real of 1.0: () end", {{109, 23}}, true},
      {"record case text of 1: () end", {{110, 20}}, false},
      {"record case t: text of 1: () end", {{110, 23}}, false},
      {"record case true of 1: () end", {{103, 20}}, false},
      {"record case zz of 1: () end", {}, false},
      {"record case t: zz of 1: () end", {{104, 18}}, false},
      {"record case of 1: () end", {{2, 15}}, false},
      {"record case t: of 1: () end", {{2, 18}}, false},
      {"record case i: integer of 'a': () end", {{111, 31}}, true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.source);
    record_type t(r.source);
    structure_record* record = t.parse();
    EXPECT_EQ(t.marks(), r.errors);
    // The tag structure is made even when the tag is refused, so the variants always have
    // something to hang on.
    ASSERT_NE(record->variant_part, nullptr);
    EXPECT_EQ(record->variant_part->tag_field != nullptr, r.has_tag_field);
    // A variant is made for the label whatever became of the tag.
    EXPECT_NE(record->variant_part->first_variant, nullptr);
  }
}

TEST(record_types, a_named_tag_of_a_wrong_type_stays_a_field) {
  record_type t("record case t: text of 1: () end");
  structure_record* r = t.parse();
  identifier_entry* tag = field_of(r, "t");
  ASSERT_NE(tag, nullptr);
  // The name stays in the field tree, where later uses can find it, but it loses its type and the
  // tag structure does not refer to it.
  EXPECT_EQ(tag->type, nullptr);
  EXPECT_EQ(r->variant_part->tag_field, nullptr);
  // A named tag advances the counter by the size of the type it names,
  // also when that type is then refused.
  EXPECT_EQ(r->variant_part->byte_size, 2);
}

TEST(record_types, a_string_tag_is_kept_with_error_399) {
  record_type t("record case s of 'ab': () end");
  // The source can only name the type, so a packed array of two chars is built by hand and
  // declared as s before parsing starts.
  structure_record* s = make_structure(t.c, structure_form::array, 1);
  s->is_packed = true;
  s->element_type = t.c.char_type;
  s->byte_size = 2;
  t.declare("s", identifier_category::type)->type = s;
  structure_record* r = t.parse();
  // The single error also shows that the label 'ab' was accepted as matching the tag's type.
  EXPECT_EQ(t.marks(), (std::vector<noted>{{399, 17}}));
  ASSERT_NE(r->variant_part->tag_field, nullptr);
  EXPECT_EQ(r->variant_part->tag_field->type, s);
}

// A packed array of a char subrange is an ordinary array, not a string.
TEST(record_types, a_tag_of_packed_char_subrange_elements_is_not_a_string) {
  record_type t("record case s of 'ab': () end");
  structure_record* letters = make_structure(t.c, structure_form::subrange, 1);
  // The elements are 'a'..'z', hosted by char but not the char type itself. That difference alone
  // turns error 399 into 110 and drops the tag field.
  letters->host_type = t.c.char_type;
  letters->low_bound.value = 'a';
  letters->high_bound.value = 'z';
  letters->byte_size = 4;
  structure_record* s = make_structure(t.c, structure_form::array, 1);
  s->is_packed = true;
  s->element_type = letters;
  s->byte_size = 8;
  t.declare("s", identifier_category::type)->type = s;
  structure_record* r = t.parse();
  EXPECT_EQ(t.marks(), (std::vector<noted>{{110, 17}}));
  EXPECT_EQ(r->variant_part->tag_field, nullptr);
}

TEST(record_types, repeated_labels_are_reported_once_per_earlier_label) {
  record_type t("record case integer of 1: (); 1: (); 1: () end");
  t.parse();
  // The second label matches one earlier label and the third matches two, hence one mark at column
  // 33 and two at column 40.
  EXPECT_EQ(t.marks(), (std::vector<noted>{{178, 33}, {178, 40}, {178, 40}}));
}

TEST(record_types, field_list_errors_and_their_columns) {
  struct row {
    const char* source;
    std::vector<noted> errors;
  };
  // One mistake can cause several marks. In "record a char end" the missing colon is noted at
  // char, column 14; the parser then skips to end and notes 5 and 10 there, both at column 18. The
  // row with error 101 shows that a name in a variant arm clashes with one in the fixed part.
  const row rows[] = {
      {"record ) end", {{19, 9}}},
      {"record a: char; ) end", {{19, 18}}},
      {"record a b: char end", {{6, 11}}},
      {"record a, : char end", {{2, 12}}},
      {"record a char end", {{6, 14}, {5, 18}, {10, 18}}},
      {"record a: char; case b: boolean of true: (a: char) end", {{101, 44}}},
      {"record case b: boolean 1: () end", {{8, 25}, {111, 26}}},
      {"record case boolean of true (x: char) end", {{5, 30}}},
      {"record case boolean of true: x: char) end", {{9, 31}}},
      {"record case boolean of true: (x: char end", {{4, 42}}},
      {"record case boolean of true: (x: char) x end", {{6, 41}}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.source);
    record_type t(r.source);
    t.parse();
    EXPECT_EQ(t.marks(), r.errors);
    // Whatever the error, the parser must come to rest on the semicolon after the type, so that
    // the caller can carry on from there.
    EXPECT_EQ(t.c.current_symbol, semicolon);
  }
}

TEST(record_types, a_missing_end) {
  // Built from the base fixture because record_type would append a semicolon of its own, and here
  // the period has to follow the field list directly.
  w3pc::testing::declarations_world t("record a: integer; .");
  // With the period among the stop symbols, recovery halts at it instead of reading past the end
  // of the source.
  structure_record* r = parse_type(t.c, {semicolon, period}).type;
  EXPECT_EQ(r->byte_size, 4);
  EXPECT_EQ(t.marks(), (std::vector<noted>{{13, 21}}));
  EXPECT_EQ(t.c.current_symbol, period);
}

TEST(record_types, packed_records_and_their_fields) {
  record_type t("packed record a: array [1..2] of char; s: set of char end");
  structure_record* r = t.parse();
  EXPECT_TRUE(r->is_packed);
  // The size is not rounded up to the record's alignment: 34 is no multiple of 4.
  EXPECT_EQ(r->byte_size, 34);
  EXPECT_EQ(alignment_of(t.c, r), 4);
  // The array, its index, then the set; newest first.
  std::vector<structure_form> owned;
  for (structure_record* s = r->owned_structures; s != nullptr; s = s->next) owned.push_back(s->form);
  EXPECT_EQ(owned, (std::vector<structure_form>{structure_form::set, structure_form::subrange, structure_form::array}));
}

}  // namespace
