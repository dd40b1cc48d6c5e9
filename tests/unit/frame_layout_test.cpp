/*
 * Checks how the location counter turns into addresses for parameters: cells for value and var
 * parameters, the two-word cell of a routine parameter, and the copy of a structured value. Each
 * case builds fresh entries, sets the counter by hand, calls one placement function and compares
 * both the address left in the entry and the counter afterwards. Every table also has a row that
 * runs past the largest 32-bit address and expects the counter to wrap.
 */
#include "front_end/frame_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "front_end/type_model.h"
#include "predeclared_world.h"

namespace {

using w3pc::identifier_entry;
using w3pc::passing_kind;
using w3pc::structure_form;
using w3pc::structure_record;
using category = w3pc::identifier_category;

// Parameter entries and types made by hand in the program's scope, placed
// with the location counter set as each case needs.
struct frame_layout : ::testing::Test, w3pc::testing::predeclared_world {
  // The world is released before the counters are read, so an entry or type that a test leaves
  // outside a scope shows up here as a nonzero balance.
  void TearDown() override {
    release_world();
    EXPECT_EQ(counters(), w3pc::testing::all_zero);
  }

  // The size is taken as given and not worked out from the element, which lets a row ask for an
  // array of 2147483647 bytes. The element matters for alignment.
  structure_record* make(structure_form form, std::int32_t size, structure_record* element = nullptr) {
    structure_record* s = w3pc::make_structure(c, form, c.display_top);
    s->byte_size = size;
    s->element_type = element;
    return s;
  }

  // A parameter of a name not used before, so that none is declared twice.
  identifier_entry* parameter(category kind) {
    std::string name = "p";
    name += std::to_string(++made);
    return declare(name, kind);
  }

  // A group of names as the declaration holds it, the one written last first.
  identifier_entry* group(std::int32_t names, passing_kind passing, structure_record* type) {
    identifier_entry* head = nullptr;
    for (std::int32_t i = 0; i < names; ++i) {
      identifier_entry* e = parameter(category::variable);
      e->variable_passing = passing;
      e->type = type;
      // Linking at the head reverses the order: three names p1, p2, p3 give the list p3, p2, p1.
      e->next = head;
      head = e;
    }
    return head;
  }

  std::int32_t made = 0;
};

TEST_F(frame_layout, a_group_of_value_or_var_parameters) {
  structure_record* record12 = make(structure_form::record, 12);
  structure_record* set32 = make(structure_form::set, 32);
  struct row {
    const char* what;
    std::int32_t counter;
    std::int32_t names;
    passing_kind passing;
    structure_record* type;
    std::vector<std::int32_t> cells;  // in the order written
    std::int32_t end;
  };
  // The counter is first raised to a multiple of 4, then each cell takes its size rounded up to 4.
  // From 38, three reals of 8 bytes lie at 40, 48 and 56 and end at 64. Raising 2147483645 gives
  // 2147483648, which wraps to the lowest integer. Below 0 the raise still goes upwards, -7 to -4.
  const row rows[] = {
      {"reals from a counter off a multiple of 4", 38, 3, passing_kind::actual, c.real_type, {40, 48, 56}, 64},
      {"chars raised to cells of 4", 40, 2, passing_kind::actual, c.char_type, {40, 44}, 48},
      {"var parameters hold addresses", 32, 2, passing_kind::formal, c.real_type, {32, 36}, 40},
      {"a record value's cell holds its address", 44, 1, passing_kind::actual, record12, {44}, 48},
      {"sets", 32, 2, passing_kind::actual, set32, {32, 64}, 96},
      {"no names: the counter is raised all the same", 38, 0, passing_kind::formal, c.real_type, {}, 40},
      {"no type after an error", 33, 1, passing_kind::actual, nullptr, {36}, 40},
      {"past the largest address", 2147483645, 2, passing_kind::actual, c.real_type,
       {-2147483647 - 1, -2147483640}, -2147483632},
      {"a counter that wrapped below 0", -7, 1, passing_kind::actual, c.char_type, {-4}, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    identifier_entry* g = group(r.names, r.passing, r.type);
    c.location_counter = r.counter;
    w3pc::place_variable_cells(c, g);
    std::vector<std::int32_t> cells;
    // Inserting at the front undoes the list's reversal, so the cells compare in the order
    // written.
    for (const identifier_entry* e = g; e != nullptr; e = e->next) cells.insert(cells.begin(), e->variable_address);
    EXPECT_EQ(cells, r.cells);
    EXPECT_EQ(c.location_counter, r.end);
  }
}

// The slot is the counter as found, the cell's 8 bytes begin at the next
// multiple of 4.
TEST_F(frame_layout, a_routine_parameter) {
  struct row {
    std::int32_t counter;
    std::int32_t slot;
    std::int32_t end;
  };
  // From 38 the slot stays 38, but the cell runs from 40 to 48, so slot and cell start differ by
  // the gap.
  const row rows[] = {{40, 40, 48}, {38, 38, 48}, {2147483644, 2147483644, -2147483644},
                      {2147483645, 2147483645, -2147483640}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.counter);
    identifier_entry* q = parameter(category::procedure);
    c.location_counter = r.counter;
    w3pc::place_routine_cell(c, q);
    EXPECT_EQ(q->parameter_slot, r.slot);
    EXPECT_EQ(c.location_counter, r.end);
    EXPECT_EQ(w3pc::parameter_cell_size(q), 8);
  }
}

TEST_F(frame_layout, the_copy_of_a_structured_value) {
  struct row {
    const char* what;
    structure_record* type;
    std::int32_t counter;
    std::int32_t copy;
    std::int32_t end;
  };
  // The end is not rounded: 40 + 2147483647 wraps to -2147483609, no multiple of 4.
  const row rows[] = {
      {"a text file, aligned to 1", c.text_type, 38, 38, 40},
      {"a record, aligned to 4", make(structure_form::record, 12), 39, 40, 52},
      {"an array of chars takes their alignment", make(structure_form::array, 3, c.char_type), 41, 41, 44},
      {"past the largest address", make(structure_form::array, 2147483647, c.boolean_type), 40, 40, -2147483609},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    identifier_entry* e = group(1, passing_kind::actual, r.type);
    ASSERT_TRUE(w3pc::is_copied_value_parameter(e));
    c.location_counter = r.counter;
    w3pc::place_copy(c, e);
    // The copy's address goes into the same field that place_variable_cells fills with the cell's
    // address.
    EXPECT_EQ(e->variable_address, r.copy);
    EXPECT_EQ(c.location_counter, r.end);
  }
  // A copy needs both value passing and a structured type; an entry whose type is null after an
  // error must be accepted and gets none.
  EXPECT_FALSE(w3pc::is_copied_value_parameter(group(1, passing_kind::formal, c.text_type))) << "a var parameter";
  EXPECT_FALSE(w3pc::is_copied_value_parameter(group(1, passing_kind::actual, c.real_type)));
  EXPECT_FALSE(w3pc::is_copied_value_parameter(group(1, passing_kind::actual, nullptr)));
}

}  // namespace
