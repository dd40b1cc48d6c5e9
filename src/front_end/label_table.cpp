// The labels of a scope: entering and finding them, setting them on
// statements, closing them when a statement level is left, giving them back.
#include <iterator>
#include <memory>
#include <unordered_map>

#include "front_end/compiler.h"

namespace w3pc {

namespace {

// Below this many labels a walk of the list costs less than an index.
constexpr std::int32_t index_threshold = 32;

}  // namespace

label_record* label_table::enter(compiler& c, std::int32_t value) {
  auto* l = c.heap.make<label_record>();
  ++c.label_balance;
  l->label_value = value;
  l->internal = new_label(c);
  l->declaring_routine_level = c.routine_level;
  l->next = newest_;
  newest_ = l;
  ++count_;
  if (by_value_ != nullptr) {
    by_value_->emplace(value, l);
  } else if (count_ >= index_threshold) {
    by_value_ = std::make_unique<std::unordered_map<std::int32_t, label_record*>>();
    for (label_record* k = newest_; k != nullptr; k = k->next) by_value_->emplace(k->label_value, k);
  }
  return l;
}

label_record* label_table::find(std::int32_t value) const {
  if (by_value_ != nullptr) {
    auto found = by_value_->find(value);
    return found == by_value_->end() ? nullptr : found->second;
  }
  label_record* l = newest_;
  while (l != nullptr && l->label_value != value) l = l->next;
  return l;
}

void label_table::set_at_level(label_record* l, std::int32_t level) {
  l->defined = true;
  l->set_statement_level = level;
  l->set_statement_open = true;
  set_by_level_[level].push_back(l);
}

// Only labels set at a level above the new one can be closed, and each was
// filed under the level it was set at; one set again since at a level not
// above it stays open.
void label_table::close_above(std::int32_t level) {
  while (!set_by_level_.empty() && set_by_level_.rbegin()->first > level) {
    auto deepest = std::prev(set_by_level_.end());
    for (label_record* l : deepest->second)
      if (l->set_statement_level > level) l->set_statement_open = false;
    set_by_level_.erase(deepest);
  }
}

void label_table::release(compiler& c) {
  by_value_.reset();
  set_by_level_.clear();
  count_ = 0;
  while (newest_ != nullptr) {
    label_record* l = newest_;
    newest_ = l->next;
    c.heap.release(l);
    --c.label_balance;
  }
}

}  // namespace w3pc
