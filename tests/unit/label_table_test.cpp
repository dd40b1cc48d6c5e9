// The label table of a scope on its own: what it enters and finds, short
// and long, and which labels leaving a statement level closes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "front_end/compiler.h"
#include "test_support.h"

namespace {

using w3pc::label_record;
using w3pc::label_table;

struct table_world : w3pc::testing::reader {
  table_world() : reader("") {}
  ~table_world() {
    labels.release(c);
    EXPECT_EQ(c.label_balance, 0);
  }
  std::vector<std::int32_t> values_newest_first() const {
    std::vector<std::int32_t> values;
    for (const label_record* l = labels.newest(); l != nullptr; l = l->next) values.push_back(l->label_value);
    return values;
  }
  label_table labels;
};

// Seven apart from -50 on; 1 and the extremes are never among them.
std::int32_t value_of(std::int32_t i) { return 7 * i - 50; }

TEST(label_table, finds_every_label_entered_below_and_beyond_the_length_of_an_index) {
  for (std::int32_t count : {1, 2, 31, 32, 33, 100}) {
    SCOPED_TRACE(count);
    table_world t;
    t.c.routine_level = 3;
    t.c.last_label_number = 10;
    std::vector<label_record*> entered;
    std::vector<std::int32_t> newest_first;
    for (std::int32_t i = 0; i < count; ++i) {
      entered.push_back(t.labels.enter(t.c, value_of(i)));
      newest_first.insert(newest_first.begin(), value_of(i));
    }
    EXPECT_EQ(t.c.label_balance, count);
    EXPECT_EQ(t.values_newest_first(), newest_first);
    for (std::int32_t i = 0; i < count; ++i) {
      label_record* l = entered[static_cast<std::size_t>(i)];
      EXPECT_EQ(t.labels.find(value_of(i)), l);
      EXPECT_EQ(l->internal, 11 + i) << "fresh internal labels in the order entered";
      EXPECT_EQ(l->declaring_routine_level, 3);
      EXPECT_FALSE(l->defined);
      EXPECT_EQ(l->set_statement_level, 0);
      EXPECT_FALSE(l->set_statement_open);
      EXPECT_FALSE(l->goto_from_nested_routine);
      EXPECT_EQ(l->lowest_goto_level, 2147483647);
    }
    for (std::int32_t absent : {value_of(count), value_of(-1), 1, -2147483647 - 1, 2147483647})
      EXPECT_EQ(t.labels.find(absent), nullptr) << absent;
  }
}

TEST(label_table, a_released_table_is_empty_and_takes_labels_again) {
  table_world t;
  for (std::int32_t i = 0; i < 40; ++i) t.labels.enter(t.c, value_of(i));
  t.labels.set_at_level(t.labels.find(value_of(5)), 2);
  t.labels.release(t.c);
  EXPECT_EQ(t.c.label_balance, 0);
  EXPECT_EQ(t.labels.newest(), nullptr);
  EXPECT_EQ(t.labels.find(value_of(5)), nullptr);

  label_record* again = t.labels.enter(t.c, value_of(5));
  EXPECT_EQ(t.labels.find(value_of(5)), again);
  EXPECT_EQ(t.labels.find(value_of(6)), nullptr);
  EXPECT_EQ(t.values_newest_first(), std::vector<std::int32_t>{value_of(5)});
}

// A label is open from where it is set until a statement level holding that
// statement is left; each closing leaves what it sets alone but openness.
TEST(label_table, leaving_a_level_closes_the_labels_last_set_above_it) {
  table_world t;
  label_record* a = t.labels.enter(t.c, 1);
  label_record* b = t.labels.enter(t.c, 2);
  label_record* k = t.labels.enter(t.c, 3);
  label_record* d = t.labels.enter(t.c, 4);
  label_record* e = t.labels.enter(t.c, 5);
  const auto open = [&] {
    std::vector<bool> o;
    for (const label_record* l : {a, b, k, d, e}) o.push_back(l->set_statement_open);
    return o;
  };

  t.labels.set_at_level(a, 1);
  t.labels.set_at_level(b, 2);
  t.labels.set_at_level(k, 3);
  t.labels.set_at_level(d, 3);
  EXPECT_TRUE(a->defined && b->defined && k->defined && d->defined);
  EXPECT_FALSE(e->defined);
  EXPECT_EQ(k->set_statement_level, 3);
  EXPECT_EQ(open(), (std::vector<bool>{true, true, true, true, false}));

  t.labels.close_above(2);
  EXPECT_EQ(open(), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_TRUE(k->defined);
  EXPECT_EQ(k->set_statement_level, 3);

  // Set again: k lower than before, b deeper; e twice while its first
  // level is still open, the second time lower.
  t.labels.set_at_level(k, 2);
  t.labels.set_at_level(b, 4);
  t.labels.set_at_level(e, 3);
  t.labels.set_at_level(e, 2);
  EXPECT_EQ(open(), (std::vector<bool>{true, true, true, false, true}));
  t.labels.close_above(3);
  EXPECT_EQ(open(), (std::vector<bool>{true, false, true, false, true}));
  t.labels.close_above(2);
  EXPECT_EQ(open(), (std::vector<bool>{true, false, true, false, true})) << "k and e were last set at 2";
  t.labels.close_above(1);
  EXPECT_EQ(open(), (std::vector<bool>{true, false, false, false, false}));
  t.labels.close_above(0);
  EXPECT_EQ(open(), (std::vector<bool>(5, false)));
  EXPECT_EQ(b->set_statement_level, 4);
  EXPECT_EQ(e->set_statement_level, 2);
}

}  // namespace
