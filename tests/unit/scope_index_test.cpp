// The index beside a scope's tree must give exactly what the tree walks
// give: the same tree shape, the same count of error 101, the same entry
// found and the same wrong-category report.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "front_end/symbol_table.h"
#include "predeclared_world.h"

namespace {

using w3pc::category_set;
using w3pc::identifier_category;
using w3pc::identifier_entry;

// The walks of an insertion and of a search, over the tree alone.
struct walked_tree {
  identifier_entry* root = nullptr;
  int duplicates = 0;

  // Walks with a pointer to the link to be filled, so an empty tree needs no case of its own.
  // Equal names go to the right, and each one passed counts as a duplicate: a third entry of the
  // same name adds two if it meets both others.
  void insert(identifier_entry* e) {
    identifier_entry** place = &root;
    while (*place != nullptr) {
      if (w3pc::chains_equal((*place)->name, e->name)) {
        ++duplicates;
        place = &(*place)->right;
      } else if (w3pc::chain_less_than_chain((*place)->name, e->name)) {
        place = &(*place)->right;
      } else {
        place = &(*place)->left;
      }
    }
    *place = e;
  }
  w3pc::search_result find(const w3pc::long_text& name, category_set cats) const {
    w3pc::search_result r;
    for (identifier_entry* n = root; n != nullptr;) {
      if (w3pc::chain_equals_text(n->name, name)) {
        if (cats.contains(n->category)) {
          r.entry = n;
          return r;
        }
        // The name was found with a category that is not wanted. An equal name entered later lies
        // somewhere to the right, so the search goes on there, and the mark stays set only for a
        // search that finds no entry or finds one further on.
        r.wrong_category = true;
        n = n->right;
      } else {
        n = w3pc::chain_less_than_text(n->name, name) ? n->right : n->left;
      }
    }
    return r;
  }
};

// Draws from just 16 spellings, so that with up to 64 entries in a scope duplicates are frequent.
std::string random_name(std::mt19937& random) {
  // Long names share their first 16 letters, which the searches key on.
  static constexpr const char* pieces[] = {"a", "B", "ab", "Ab", "aB", "b", "x1", "X1", "xa", "z", "zz",
                                           "abcdefghijklmnop", "abcdefghijklmnopq", "ABCDEFGHIJKLMNOPQ",
                                           "abcdefghijklmnopr", "abcdefghijklmnopqrstuvwxyz0123"};
  return pieces[random() % std::size(pieces)];
}

TEST(scope_index, finds_and_places_exactly_as_the_tree_walks) {
  // The fixed seeds give the same sequences in every run, and the failure messages name the seed.
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::mt19937 random(seed);
    w3pc::testing::predeclared_world w;
    ASSERT_TRUE(w3pc::open_scope(w.c, w3pc::scope_kind::block));
    walked_tree mirror;
    std::vector<identifier_entry*> mirrors;
    int entries = 5 + static_cast<int>(random() % 60);
    for (int i = 0; i < entries; ++i) {
      std::string name = random_name(random);
      auto category = static_cast<identifier_category>(random() % 6);
      std::int32_t errors_before = w.c.total_errors;
      w.declare(name, category);
      // The mirror entry lives in no scope; it is released with the world.
      identifier_entry* m = w3pc::make_identifier(w.c, category);
      // The text is filled with blanks first, so that letters beyond the end of the name have a
      // defined value.
      w3pc::long_text text;
      text.fill(' ');
      for (std::size_t k = 0; k < name.size(); ++k) text[k] = name[k];
      m->name = w3pc::chain_from_long_text(w.c, text);
      int duplicates_before = mirror.duplicates;
      mirror.insert(m);
      mirrors.push_back(m);
      // Compares what this one insertion added on both sides, which points to the first entry
      // where they differ.
      EXPECT_EQ(w.c.total_errors - errors_before, mirror.duplicates - duplicates_before) << "seed " << seed;
    }
    EXPECT_EQ(w3pc::testing::tree_shape(w.c.display[2].names), w3pc::testing::tree_shape(mirror.root))
        << "seed " << seed;
    for (const char* query : {"a", "ab", "AB", "b", "x1", "xa", "z", "zz", "q", "abcdefghijklmnop",
                              "ABCDEFGHIJKLMNOPq", "abcdefghijklmnopr", "abcdefghijklmnopqrstuvwxyz0123",
                              "abcdefghijklmnopqrstuvwxyz012", "abcdefghijklmno"}) {
      for (int k = 0; k < 6; ++k) {
        // Two categories out of six, the second wrapping round: k = 4 gives 4 and 0. Searches thus
        // often meet the right name with the wrong category.
        category_set cats{static_cast<identifier_category>(k), static_cast<identifier_category>((k + 2) % 6)};
        w.set_identifier(query);
        w3pc::search_result got = w3pc::find_identifier(w.c, w3pc::current_name(w.c), cats);
        // Reads the buffer that set_identifier filled, so both searches start from the same text.
        w3pc::search_result want = mirror.find(w.c.identifier_buffer, cats);
        EXPECT_EQ(got.wrong_category, want.wrong_category) << query << " seed " << seed;
        if (want.entry != nullptr) {
          ASSERT_NE(got.entry, nullptr) << query << " seed " << seed;
          // The block opened above is scope 2, on top of scopes 0 and 1.
          EXPECT_EQ(w.c.display_index_found, 2);
          // The two entries are separate records and their pointers can never be equal. The shape
          // of the tree below them and the category show that they hold the same place.
          EXPECT_EQ(w3pc::testing::tree_shape(got.entry), w3pc::testing::tree_shape(want.entry));
          EXPECT_EQ(got.entry->category, want.entry->category);
        } else {
          EXPECT_EQ(got.entry, nullptr) << "no outer scope holds these names";
        }
      }
    }
    // These entries hang in the mirror tree and not in the display, so they are released one by
    // one, before the counters are compared.
    for (identifier_entry* m : mirrors) w3pc::release_identifier(w.c, m);
    w.release_world();
    EXPECT_EQ(w.counters(), w3pc::testing::all_zero);
  }
}

}  // namespace
