// The heap records of the symbol table: text chains, identifier entries,
// structures (types), constants, labels and program parameters, and the
// heap that makes and releases them.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>
#include <type_traits>
#include <unordered_map>

#include "front_end/sanitizer.h"

namespace w3pc {

// Every record carries the links of the heap's list of live records and, for
// identifier entries, structures and constants, the identity number that the
// tables dump shows, so that a compilation abandoned
// by the internal consistency failure still gives all its memory back.
struct heap_record {
  heap_record() = default;
  heap_record(const heap_record&) = delete;
  heap_record& operator=(const heap_record&) = delete;
  virtual ~heap_record() = default;
  heap_record* live_prev = nullptr;
  heap_record* live_next = nullptr;
  std::int32_t identity = 0;
  std::uint32_t block_size = 0;  // of the whole record, for its heap
};

// A 10-character piece of stored text; a chain is a pointer to its first chunk.
struct text_chunk : heap_record {
  std::array<char, 10> text{};
  text_chunk* next = nullptr;
};
using text_chain = text_chunk*;

// A blank padded text of fixed width: the identifier buffer, the texts of
// literals and the program's parameters. An identifier or literal longer
// than the width keeps no more than the width.
inline constexpr std::int32_t long_text_width = 250;
using long_text = std::array<char, long_text_width>;

struct constant_record;
struct structure_record;
struct identifier_entry;
struct compiler;

// The value of a constant. `value` is the ordinal for integers, chars,
// Booleans and enumerations; for a real, set or long string it is the
// identity of the constant record that `constant` points to.
struct value_record {
  std::int32_t value = 0;
  constant_record* constant = nullptr;
};

enum class constant_kind : std::int32_t { real, set, string };
using ordinal_set = std::bitset<256>;

struct constant_record : heap_record {
  constant_record* next = nullptr;
  constant_kind kind = constant_kind::real;
  text_chain digits = nullptr;      // real: sign position, then the literal as written
  ordinal_set members;              // set
  std::int32_t length = 0;          // string: 2..long_text_width
  text_chain characters = nullptr;  // string: every position of its long_text
};

enum class structure_form : std::int32_t {
  scalar, subrange, pointer, set, array, record, file, tagfld, variant,
};
enum class declaration_kind : std::uint8_t { standard, declared };
enum class passing_kind : std::uint8_t { actual, formal };

struct structure_record : heap_record {
  structure_record* next = nullptr;
  bool visit_mark = false;
  std::int32_t byte_size = 0;
  bool is_packed = false;
  // array: the alignment of its elements, kept so that arrays of arrays do
  // not walk their whole chain each time; 0 where it was not worked out.
  std::int8_t array_alignment = 0;
  structure_form form = structure_form::scalar;
  // scalar
  declaration_kind scalar_origin = declaration_kind::standard;
  identifier_entry* last_constant = nullptr;
  // subrange
  structure_record* host_type = nullptr;
  value_record low_bound, high_bound;
  // pointer
  structure_record* target_type = nullptr;
  // set and array
  structure_record* element_type = nullptr;
  bool packing_matters = false;
  structure_record* index_type = nullptr;
  // record
  identifier_entry* field_tree = nullptr;
  structure_record* variant_part = nullptr;
  structure_record* owned_structures = nullptr;
  // file
  structure_record* component_type = nullptr;
  // tagfld
  identifier_entry* tag_field = nullptr;
  structure_record* first_variant = nullptr;
  // variant
  structure_record* next_variant = nullptr;
  structure_record* nested_variant_part = nullptr;
  value_record selector_value;
};

enum class identifier_category : std::uint8_t { type, constant, variable, field, procedure, function };

class category_set {
 public:
  constexpr category_set() = default;
  constexpr category_set(std::initializer_list<identifier_category> cats) {
    for (auto c : cats) bits_ |= static_cast<std::uint8_t>(1u << static_cast<int>(c));
  }
  constexpr bool contains(identifier_category c) const {
    return (bits_ >> static_cast<int>(c)) & 1u;
  }

 private:
  std::uint8_t bits_ = 0;
};

// The first 16 positions of a name, folded and blank padded, packed so that
// comparing the words in order compares those positions as bytes; only
// names that go on beyond them need their chains compared.
struct name_key {
  std::uint64_t high = 0x2020202020202020ULL;
  std::uint64_t low = 0x2020202020202020ULL;
  bool longer = false;  // some position after the 16th is not blank
};

struct identifier_entry : heap_record {
  text_chain name = nullptr;
  name_key key;  // of name, set when the entry goes into a tree
  identifier_entry* left = nullptr;
  identifier_entry* right = nullptr;
  structure_record* type = nullptr;
  identifier_entry* next = nullptr;
  // The one-byte fields of every category together, so that no padding
  // comes between them: entries of routines live as long as their scope.
  bool is_parameter = false;
  identifier_category category = identifier_category::type;
  passing_kind variable_passing = passing_kind::actual;  // variable
  declaration_kind routine_origin = declaration_kind::standard;  // procedure and function
  passing_kind routine_passing = passing_kind::actual;
  bool is_forward = false;
  bool is_external = false;
  bool is_unlisted = false;  // on some routine's unlisted_parameters
  // constant
  value_record value;
  // variable
  std::int32_t variable_level = 0;
  std::int32_t variable_address = 0;
  // field
  std::int32_t field_offset = 0;
  // procedure and function
  std::int32_t parameter_slot = 0;
  identifier_entry* parameters = nullptr;
  std::int32_t standard_key = 0;
  std::int32_t declared_level = 0;
  std::int32_t entry_label = 0;
  // Parameter entries of this routine's declaration that no list holds (a
  // group left without its type, a list repeated at a forward completion,
  // the list of a routine parameter without a name): kept alive with the
  // routine, since the tree links of its parameters may lead to them.
  // Linked through next_unlisted, so that their next stays as declared.
  identifier_entry* unlisted_parameters = nullptr;
  identifier_entry* next_unlisted = nullptr;
};

// A declared label. It may be set once, in front of any statement of its
// block; a goto may lead to it from the same or a deeper statement level,
// but never into a structured statement that the goto is not inside, and a
// goto from a nested routine only to the block's outermost statement list.
// The fields after internal are what those rules are checked with.
struct label_record : heap_record {
  label_record* next = nullptr;
  bool defined = false;
  std::int32_t label_value = 0;
  std::int32_t internal = 0;
  // The routine level of the block that declares the label: a goto from a
  // nested routine goes out by the difference to its own level.
  std::int32_t declaring_routine_level = 0;
  // The statement level at which the label was set (0 before it is set).
  std::int32_t set_statement_level = 0;
  // Whether a goto from a nested routine refers to the label.
  bool goto_from_nested_routine = false;
  // The lowest statement level of the gotos that came before the label was
  // set (none yet: the largest level).
  std::int32_t lowest_goto_level = 2147483647;
  // Whether the statement the label was set in is still open: once it is
  // closed, a later goto would lead into a statement it is not inside.
  bool set_statement_open = false;
};

// The labels of one scope. The list holds them newest first, the order in
// which the end of a body reports those never set. Beside a long list an
// index finds them by value (values are unique within a scope), so that
// every label prefix and goto need not walk it. The labels set on
// statements are filed by the statement level they were set at, so that
// leaving a level closes just the labels set above it.
class label_table {
 public:
  // A new label of the value at the head of the list, not yet set, with a
  // fresh internal label at the current routine level; counted in
  // label_balance.
  label_record* enter(compiler& c, std::int32_t value);
  // The label of the value, or none.
  label_record* find(std::int32_t value) const;
  // Sets the label on a statement at the level: defined, and open until the
  // level is left. A label set again stands under each level it was set at.
  void set_at_level(label_record* l, std::int32_t level);
  // Closes the labels set on statements above the level.
  void close_above(std::int32_t level);
  // The newest label; the older ones follow through next.
  label_record* newest() const { return newest_; }
  // Gives every label back and empties the table.
  void release(compiler& c);

 private:
  label_record* newest_ = nullptr;
  std::int32_t count_ = 0;
  std::unique_ptr<std::unordered_map<std::int32_t, label_record*>> by_value_;
  std::map<std::int32_t, std::vector<label_record*>> set_by_level_;
};

// A name of the program heading's parameter list.
struct external_file_record : heap_record {
  long_text name{};
  external_file_record* next = nullptr;
};

enum class scope_kind : std::uint8_t { block, with_direct, with_indirect, record_declaration };

// Beside the search tree of a scope that grew from empty by insertions: its
// entries by folded name, oldest first, in the tree's own order. The tree is
// kept exactly as the insertions shape it (the tables dump shows it); the
// index only finds the same entries and places faster than a walk down a
// tree that may be as deep as it is long.
struct scope_index {
  using entry_list = std::vector<identifier_entry*>;
  std::map<std::string, entry_list> by_name;

  using named_list = std::map<std::string, entry_list>::value_type;

  // The same lists by the names' keys, for searches (map nodes never move).
  // Open addressing: a power of two slots, at most three quarters used.
  struct slot {
    std::uint64_t high = 0;              // of the key, to pass other names by
    const named_list* named = nullptr;   // none: the slot is free
  };
  std::vector<slot> slots;
  std::size_t used = 0;

  // The list of the name with this key (folded_name is the whole folded
  // name, consulted only when the key is not all of it), or none.
  const entry_list* find(const name_key& key, const std::string& folded_name) const;
  void add(const name_key& key, const named_list* named);
};

struct display_entry {
  identifier_entry* names = nullptr;
  // Made once a scope that grew from empty holds enough names for walks to
  // cost more than it; never for a scope opened on an existing tree.
  std::unique_ptr<scope_index> index;
  bool grown_from_empty = false;  // every entry of the tree came by insertion
  std::int32_t insertions = 0;
  label_table labels;
  constant_record* constants = nullptr;
  structure_record* structures = nullptr;
  scope_kind kind = scope_kind::block;
  identifier_entry* routine = nullptr;          // block
  std::int32_t record_level = 0;                // with_direct
  std::int32_t record_displacement = 0;         // with_direct
  std::int32_t pointer_displacement = 0;        // with_indirect
};

// Makes and releases heap records. The record counters of the compilation
// are kept by the callers; this heap only guarantees that whatever is still
// live when the compilation object goes away is given back.
class record_heap {
 public:
  record_heap() = default;
  record_heap(const record_heap&) = delete;
  record_heap& operator=(const record_heap&) = delete;
  ~record_heap() {
    while (live_ != nullptr) {
      heap_record* r = live_;
      unlink(r);
      r->~heap_record();
      ::operator delete(r);
    }
    for (free_list& list : free_)
      for (void* block : list.blocks) ::operator delete(block);
  }

  template <class T>
  T* make() {
    static_assert(std::is_base_of_v<heap_record, T>);
    T* r = new (take_block(sizeof(T))) T();
    r->block_size = sizeof(T);
    // Only the records that the tables dump shows are numbered.
    if constexpr (std::is_same_v<T, identifier_entry> || std::is_same_v<T, structure_record> ||
                  std::is_same_v<T, constant_record>) {
      last_identity_ = last_identity_ == INT32_MAX ? 1 : last_identity_ + 1;
      r->identity = last_identity_;
    }
    link(r);
    return r;
  }
  void release(heap_record* r) {
    unlink(r);
    std::size_t size = r->block_size;
    r->~heap_record();
    give_block(r, size);
  }

 private:
  // Released blocks are kept for the next record of their size: a
  // compilation makes and releases records of a few sizes all the time. The
  // sanitizer build gives every block back at once, so that a use of a
  // released record is caught.
  struct free_list {
    std::size_t size;
    std::vector<void*> blocks;
  };
  void* take_block(std::size_t size) {
    if constexpr (!address_sanitizer) {
      for (free_list& list : free_)
        if (list.size == size && !list.blocks.empty()) {
          void* block = list.blocks.back();
          list.blocks.pop_back();
          return block;
        }
    }
    return ::operator new(size);
  }
  void give_block(void* block, std::size_t size) {
    if constexpr (address_sanitizer) {
      ::operator delete(block);
      return;
    }
    for (free_list& list : free_)
      if (list.size == size) {
        list.blocks.push_back(block);
        return;
      }
    free_.push_back(free_list{size, {block}});
  }
  void link(heap_record* r) {
    r->live_next = live_;
    if (live_ != nullptr) live_->live_prev = r;
    live_ = r;
  }
  void unlink(heap_record* r) {
    if (r->live_prev != nullptr) r->live_prev->live_next = r->live_next;
    else live_ = r->live_next;
    if (r->live_next != nullptr) r->live_next->live_prev = r->live_prev;
    r->live_prev = r->live_next = nullptr;
  }
  heap_record* live_ = nullptr;
  std::int32_t last_identity_ = 0;
  std::vector<free_list> free_;
};

}  // namespace w3pc
