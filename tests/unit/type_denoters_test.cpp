// Type denoters: the structures they make, their sizes, the errors with the
// columns they are noted at, and where the structures and constants go.
#include "front_end/type_denoters.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "declarations_fixture.h"
#include "front_end/symbol_table.h"
#include "front_end/type_model.h"

namespace {

using namespace w3pc;
using w3pc::testing::noted;
using enum symbol_kind;

// One denoter followed by "; ." on a single line, so that the errors are
// still those of the current line when the analysis has ended.
struct denoter : w3pc::testing::declarations_world {
  explicit denoter(const std::string& text) : declarations_world(text + "; .") {}
  // The parsers are given the semicolon as the symbol to stop at, and the tests expect it to be
  // current afterwards.
  type_result parse() { return parse_type(c, {semicolon}); }
  type_result parse_simple() { return parse_simple_type(c, {semicolon}); }
};

// The size must agree in two places, the returned result and the structure itself, while the
// alignment is computed from the structure.
TEST(type_denoters, sizes_and_alignments) {
  struct row {
    const char* source;
    std::int32_t size;
    std::int32_t alignment;
  };
  // Array sizes are the number of elements times the element size: three enumeration values of
  // real give 3 * 8 = 24. A set takes 32 bytes, one bit for each of 256 values, and a file takes
  // one byte more than its component, so a file of integer has 5.
  const row rows[] = {
      {"integer", 4, 4},
      {"char", 1, 1},
      {"text", 2, 1},
      {"1..10", 4, 4},
      {"'a'..'z'", 4, 1},
      {"(red, green, blue)", 4, 4},
      {"array [1..10] of integer", 40, 4},
      {"array [1..3] of char", 3, 1},
      {"packed array [1..3] of char", 3, 1},
      {"array [boolean] of integer", 8, 4},
      {"array [char] of char", 256, 1},
      {"array [(a, b, c)] of real", 24, 4},
      {"array [1..2, 1..3] of integer", 24, 4},
      {"array [1..2] of array [1..3] of char", 6, 1},
      // A char subrange takes 4 bytes although it aligns to 1.
      {"array [1..3] of 'a'..'c'", 12, 1},
      {"array [1..3] of boolean", 3, 1},
      {"set of char", 32, 1},
      {"set of 0..255", 32, 1},
      {"file of integer", 5, 1},
      {"file of char", 2, 1},
      {"record end", 0, 4},
      // Never raised to a multiple of the alignment.
      {"record a: integer; b: char end", 5, 4},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.source);
    // Each row gets a fresh compiler, so neither marks nor declarations carry over from the row
    // before.
    denoter t(r.source);
    type_result result = t.parse();
    ASSERT_NE(result.type, nullptr);
    EXPECT_EQ(result.size, r.size);
    EXPECT_EQ(result.type->byte_size, r.size);
    EXPECT_EQ(alignment_of(t.c, result.type), r.alignment);
    EXPECT_EQ(t.marks(), std::vector<noted>{});
    EXPECT_EQ(t.c.current_symbol, semicolon);
  }
}

// For a subrange or an enumeration this parser returns size 1, although parse_type gives 4 for the
// same "1..10". A caller that needs the real size must not take it from this result. An undeclared
// name also gives 1.
TEST(type_denoters, simple_types_size_is_that_of_a_named_type_only) {
  struct row {
    const char* source;
    std::int32_t size;
  };
  const row rows[] = {{"integer", 4}, {"real", 8}, {"char", 1}, {"text", 2}, {"1..10", 1}, {"(a, b)", 1}, {"zz", 1}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.source);
    denoter t(r.source);
    EXPECT_EQ(t.parse_simple().size, r.size);
  }
}

// Columns count the look-ahead character: with "10..1; ." the check after
// the high bound is made once the semicolon has been read, at column 7.
TEST(type_denoters, errors_and_their_columns) {
  struct row {
    const char* source;
    std::vector<noted> errors;
    bool type_is_none = false;
  };
  // Each pair is an error number and its column, in the order noted. For "(a, a)" the second a
  // stands at column 5 and the look-ahead is the parenthesis at 6, so 101 is noted there. One
  // mistake may note several errors, as "1 2" does, and their order is part of the check.
  const row rows[] = {
      {"10..1", {{102, 7}}},
      {"true..false", {{102, 13}}},
      {"1..'z'", {{107, 8}}},
      {"1.0..2.0", {{399, 10}}},
      {"'ab'..'cd'", {{148, 7}, {107, 12}}},
      {"1 2", {{6, 4}, {5, 5}, {50, 5}, {107, 5}, {102, 5}}},
      {"maxint", {{5, 8}, {50, 8}, {107, 8}, {102, 8}}},
      {"zz", {{104, 3}}, true},
      {"input", {{103, 6}, {104, 6}}, true},
      {"(a, b", {{4, 7}}},
      {"(a, a)", {{101, 6}}},
      {"^", {{2, 3}}},
      {"array [integer] of char", {{149, 16}}},
      {"array [real] of char", {{109, 13}}},
      {"array [text] of char", {{113, 13}}},
      {"array 1..2] of char", {{11, 8}}},
      {"array [1..2 of char", {{12, 15}}},
      {"array [1..2] char", {{8, 18}}},
      {"set of integer", {{169, 16}}},
      {"set of 0..300", {{169, 15}}},
      {"set of -1..3", {{169, 14}}},
      {"set of real", {{114, 13}}},
      {"set of text", {{115, 13}}},
      {"set char", {{8, 9}}},
      {"file of text", {{190, 14}}},
      {"file of array [1..2] of text", {{190, 30}}},
      {"file char", {{8, 10}}},
      {"packed integer", {{10, 15}}, true},
      {"begin", {{10, 6}}, true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.source);
    denoter t(r.source);
    type_result result = t.parse();
    EXPECT_EQ(t.marks(), r.errors);
    // Most errors still leave a structure to go on with; only the rows marked true give none, and
    // then the size falls back to 1.
    EXPECT_EQ(result.type == nullptr, r.type_is_none);
    if (result.type == nullptr) {
      EXPECT_EQ(result.size, 1);
    }
    // This comes after the marks are compared, so anything noted while resolving pointers is not
    // part of the expected list.
    resolve_pointer_targets(t.c);
  }
}

TEST(type_denoters, a_subrange_type_is_checked_again_at_each_use) {
  denoter t("bad");
  // The structure is built by hand with its bounds reversed, 10 to 1, so that the error can come
  // only from the use of the name and not from the parsing of a subrange.
  structure_record* bad = make_structure(t.c, structure_form::subrange, 1);
  bad->host_type = t.c.integer_type;
  bad->byte_size = 4;
  bad->low_bound.value = 10;
  bad->high_bound.value = 1;
  t.declare("bad", identifier_category::type)->type = bad;
  type_result result = t.parse();
  // The named type is returned as the same structure, not a copy, even though 102 is noted. The
  // name ends at column 3 and the semicolon follows, so the look-ahead is at 5.
  EXPECT_EQ(result.type, bad);
  EXPECT_EQ(result.size, 4);
  EXPECT_EQ(t.marks(), (std::vector<noted>{{102, 5}}));
}

TEST(type_denoters, subranges_take_the_type_of_their_low_bound) {
  denoter t("'a'..'z'");
  structure_record* s = t.parse().type;
  ASSERT_EQ(s->form, structure_form::subrange);
  EXPECT_EQ(s->host_type, t.c.char_type);
  EXPECT_EQ(s->low_bound.value, 'a');
  EXPECT_EQ(s->high_bound.value, 'z');

  // String bounds are refused, but a subrange structure still results, with no host type. Code
  // that uses host_type must allow for null.
  denoter strings("'ab'..'cd'");
  EXPECT_EQ(strings.parse().type->host_type, nullptr);

  // The sign applies to a named constant as well, so -maxint gives -2147483647. The reversed
  // bounds are noted as 102 but kept as written, not swapped.
  denoter negative("-5..-maxint");
  s = negative.parse().type;
  EXPECT_EQ(s->low_bound.value, -5);
  EXPECT_EQ(s->high_bound.value, -2147483647);
  EXPECT_EQ(negative.marks(), (std::vector<noted>{{102, 13}}));
}

TEST(type_denoters, enumerations_declare_their_constants_in_order) {
  denoter t("(red, green, blue)");
  structure_record* s = t.parse().type;
  ASSERT_EQ(s->form, structure_form::scalar);
  EXPECT_EQ(s->scalar_origin, declaration_kind::declared);
  identifier_entry* red = t.constant("red");
  identifier_entry* green = t.constant("green");
  identifier_entry* blue = t.constant("blue");
  ASSERT_NE(red, nullptr);
  ASSERT_NE(green, nullptr);
  ASSERT_NE(blue, nullptr);
  // Values count from 0 in the order written.
  EXPECT_EQ(red->value.value, 0);
  EXPECT_EQ(green->value.value, 1);
  EXPECT_EQ(blue->value.value, 2);
  for (identifier_entry* e : {red, green, blue}) EXPECT_EQ(e->type, s);
  // The constants are linked backwards: the type points to the last one, and next leads from blue
  // to green to red. A walk from last_constant therefore meets the values in falling order.
  EXPECT_EQ(s->last_constant, blue);
  EXPECT_EQ(blue->next, green);
  EXPECT_EQ(green->next, red);
  EXPECT_EQ(red->next, nullptr);
  EXPECT_EQ(t.structures_of(1), std::vector<structure_record*>{s});
}

TEST(type_denoters, an_enumeration_in_a_record_belongs_to_the_block) {
  denoter t("record c: (red, green) end");
  structure_record* r = t.parse().type;
  ASSERT_EQ(r->form, structure_form::record);
  identifier_entry* c_field = w3pc::testing::field_of(r, "c");
  ASSERT_NE(c_field, nullptr);
  structure_record* colours = c_field->type;
  // The constants are declared in the enclosing block, not among the fields, so they can be found
  // without naming the record.
  EXPECT_EQ(w3pc::testing::field_of(r, "red"), nullptr);
  identifier_entry* red = t.constant("red");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->type, colours);
  EXPECT_EQ(t.c.display_index_found, 1);
  // The enumeration was made first, the record when its fields were done.
  EXPECT_EQ(t.structures_of(1), (std::vector<structure_record*>{r, colours}));
  // The enumeration is in the block's list, so the record must not own it as well.
  EXPECT_EQ(r->owned_structures, nullptr);
  EXPECT_EQ(r->byte_size, 4);
}

TEST(type_denoters, arrays_make_one_structure_per_index_in_the_order_written) {
  denoter t("array [1..2, 1..3] of integer");
  structure_record* outer = t.parse().type;
  ASSERT_EQ(outer->form, structure_form::array);
  structure_record* inner = outer->element_type;
  ASSERT_NE(inner, nullptr);
  ASSERT_EQ(inner->form, structure_form::array);
  EXPECT_EQ(inner->element_type, t.c.integer_type);
  // The size is worked out from the inside: 3 integers of 4 bytes make 12, and two such rows make
  // 24.
  EXPECT_EQ(outer->byte_size, 24);
  EXPECT_EQ(inner->byte_size, 12);
  EXPECT_EQ(outer->index_type->high_bound.value, 2);
  EXPECT_EQ(inner->index_type->high_bound.value, 3);
  EXPECT_FALSE(outer->is_packed);
  // Each array is made before its index type.
  EXPECT_EQ(t.structures_of(1), (std::vector<structure_record*>{inner->index_type, inner, outer->index_type, outer}));
  // Identities rise in the order of creation: the outer array, its index type, then the inner
  // array. The list above shows the same order reversed, newest first.
  EXPECT_LT(outer->identity, outer->index_type->identity);
  EXPECT_LT(outer->index_type->identity, inner->identity);

  // The word packed reaches the array of each index in the list, not just the outer one. The size
  // is 2 * 256 * 1 = 512.
  denoter packed("packed array [boolean, char] of char");
  outer = packed.parse().type;
  EXPECT_TRUE(outer->is_packed);
  EXPECT_TRUE(outer->element_type->is_packed);
  EXPECT_EQ(outer->index_type, packed.c.boolean_type);
  EXPECT_EQ(outer->element_type->index_type, packed.c.char_type);
  EXPECT_EQ(outer->byte_size, 512);
}

TEST(type_denoters, a_dropped_index_keeps_the_size_of_its_analysis) {
  // The real index is dropped: its dimension keeps the size 8 of real and
  // the dimension before it multiplies the element size current before it.
  denoter t("array [1..10, real] of integer");
  structure_record* outer = t.parse().type;
  structure_record* inner = outer->element_type;
  EXPECT_EQ(inner->index_type, nullptr);
  EXPECT_EQ(inner->byte_size, 8);
  EXPECT_EQ(inner->element_type, t.c.integer_type);
  // The outer size is 10 * 4, from the integer element, and not 10 * 8 from the size left by real.
  EXPECT_EQ(outer->byte_size, 40);
  EXPECT_EQ(t.marks(), (std::vector<noted>{{109, 20}}));
}

TEST(type_denoters, sets_and_files) {
  denoter t("packed set of 'a'..'z'");
  structure_record* s = t.parse().type;
  ASSERT_EQ(s->form, structure_form::set);
  EXPECT_TRUE(s->is_packed);
  EXPECT_TRUE(s->packing_matters);
  ASSERT_NE(s->element_type, nullptr);
  EXPECT_EQ(s->element_type->host_type, t.c.char_type);
  // The set is made after its base.
  EXPECT_EQ(t.structures_of(1), (std::vector<structure_record*>{s, s->element_type}));

  // Both bases are noted as error 169 in the table of errors, but the subrange stays as the
  // element type while plain integer is dropped. A null element type is thus possible in a set
  // structure.
  denoter kept("set of 0..300");
  EXPECT_NE(kept.parse().type->element_type, nullptr);
  denoter dropped("set of integer");
  EXPECT_EQ(dropped.parse().type->element_type, nullptr);

  // A file of files is noted as error 190, yet the component type is kept and the size is computed
  // as usual: 2 for text plus 1.
  denoter f("file of text");
  structure_record* file = f.parse().type;
  EXPECT_EQ(file->component_type, f.c.text_type);
  EXPECT_EQ(file->byte_size, 3);
}

TEST(type_denoters, huge_sizes_keep_their_low_32_bits) {
  struct row {
    const char* source;
    std::int32_t size;
  };
  // Sizes wrap and are then read as signed. In the second row 2147483647 characters and the file's
  // extra byte make 2 to the 31, which reads as INT_MIN.
  const row rows[] = {
      // 4294967295 elements of 4 bytes: 0x3fffffffc.
      {"array [-maxint..maxint] of integer", -4},
      {"file of array [1..maxint] of char", INT_MIN},
      // The inner size is -8; -8 times 2147483647 is 8 modulo 2 to the 32.
      {"array [1..maxint] of array [1..maxint] of real", 8},
      // -4 times 4294967295 is 4 modulo 2 to the 32.
      {"array [-maxint..maxint, -maxint..maxint] of integer", 4},
      // b ends at -2 (4294967294); c is aligned up to 0 and the record ends at 4.
      {"record a: array [1..maxint] of char; b: array [1..maxint] of char; c: integer end", 4},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.source);
    denoter t(r.source);
    type_result result = t.parse();
    EXPECT_EQ(result.size, r.size);
    // The wrap is silent: no error is noted, so a negative or small size can come from a valid
    // denoter.
    EXPECT_EQ(t.marks(), std::vector<noted>{});
  }
}

TEST(type_denoters, pointers_wait_for_the_end_of_the_part) {
  denoter t("^integer");
  structure_record* p = t.parse().type;
  ASSERT_EQ(p->form, structure_form::pointer);
  EXPECT_EQ(p->byte_size, 4);
  // Even a name that is already declared, such as integer, is not looked up at once. The target
  // stays null and an entry with the name waits in the pending list until the resolution fills it
  // in and empties the list.
  EXPECT_EQ(p->target_type, nullptr);
  ASSERT_NE(t.c.pending_pointer_types, nullptr);
  EXPECT_EQ(t.c.pending_pointer_types->type, p);
  EXPECT_EQ(w3pc::testing::name_of(t.c.pending_pointer_types), "integer");
  resolve_pointer_targets(t.c);
  EXPECT_EQ(p->target_type, t.c.integer_type);
  EXPECT_EQ(t.c.pending_pointer_types, nullptr);
}

TEST(type_denoters, unresolved_pointer_targets_are_reported_newest_first) {
  denoter t("^abcdefghijklmnop; ^x");
  structure_record* first = t.parse().type;
  // The first parse leaves the semicolon current, so one symbol must be read to reach the second
  // pointer.
  read_next_symbol(t.c);
  structure_record* second = t.parse().type;
  // The current identifier survives the resolution.
  t.set_identifier("current");
  // This has to be a copy. out() returns a reference to the growing text, so through a reference
  // the size taken below would include the new messages and the substring would be empty.
  const std::string before = t.out();
  resolve_pointer_targets(t.c);
  // A message shows the name in ten positions: x is padded and the sixteen-letter name is cut
  // after j.
  EXPECT_EQ(t.out().substr(before.size()),
            "\n*** undefined type-id forward reference: x         \n"
            "*** undefined type-id forward reference: abcdefghij\n");
  EXPECT_EQ(first->target_type, nullptr);
  EXPECT_EQ(second->target_type, nullptr);
  EXPECT_TRUE(identifier_equals(t.c, "current"));
  // Two targets are missing, but 117 is noted once for the pair, at the column the reading has
  // reached.
  EXPECT_EQ(t.marks(), (std::vector<noted>{{117, 23}}));
}

TEST(type_denoters, a_record_without_a_display_entry_gets_no_fields) {
  denoter t("record a: record b: integer end end");
  // Scopes 2 to 299 are open, so the outer record takes the last entry.
  for (std::int32_t d = 2; d <= 299; ++d) t.c.display[static_cast<std::size_t>(d)] = display_entry{};
  t.c.display_top = 299;
  structure_record* outer = t.parse().type;
  // The outer record's display entry is given back when its fields are done, so the top is where
  // it was before.
  EXPECT_EQ(t.c.display_top, 299);
  EXPECT_EQ(t.marks(), (std::vector<noted>{{250, 19}}));
  identifier_entry* a = w3pc::testing::field_of(outer, "a");
  ASSERT_NE(a, nullptr);
  structure_record* inner = a->type;
  ASSERT_EQ(inner->form, structure_form::record);
  // The inner fields are read over without being entered: b leaves no field and adds no size, so
  // the outer record, with a as its only field, also has size 0.
  EXPECT_EQ(inner->field_tree, nullptr);
  EXPECT_EQ(inner->variant_part, nullptr);
  EXPECT_EQ(inner->byte_size, 0);
  EXPECT_EQ(outer->owned_structures, inner);
  EXPECT_EQ(outer->byte_size, 0);
  // Both end symbols have been consumed, so the refused record does not upset the reading of what
  // follows.
  EXPECT_EQ(t.c.current_symbol, semicolon);
}

TEST(type_denoters, constants_made_among_fields_live_as_long_as_the_record) {
  denoter t("record r: 1.0..2.0; case integer of 'ab': () end");
  structure_record* r = t.parse().type;
  EXPECT_EQ(t.marks(), (std::vector<noted>{{399, 20}, {111, 42}}));
  // The errors noted for the real bounds and the string label do not remove their structures, so
  // the constants behind them must still be readable after the record is parsed.
  structure_record* bounds = w3pc::testing::field_of(r, "r")->type;
  ASSERT_EQ(bounds->host_type, t.c.real_type);
  ASSERT_NE(bounds->low_bound.constant, nullptr);
  // The digits of a real start with a blank at the first position, ahead of the number itself, so
  // the prefix of four takes in " 1.0".
  EXPECT_EQ(chain_prefix(bounds->low_bound.constant->digits, 4), " 1.0");
  EXPECT_EQ(chain_prefix(bounds->high_bound.constant->digits, 4), " 2.0");
  const structure_record* label = r->variant_part->first_variant;
  // The label keeps its string constant although 111 was noted for it, and it is reached through
  // the record's variant part rather than its field tree.
  ASSERT_NE(label->selector_value.constant, nullptr);
  EXPECT_EQ(chain_prefix(label->selector_value.constant->characters, 2), "ab");
}

}  // namespace
