// The emitter state of one routine body. The routine-body compiler makes a
// fresh one for each activation, starting from the values below; every
// writer, load and statement compiler of that body updates it through a
// reference.
#pragma once

#include <cstdint>
#include <vector>

#include "front_end/records.h"

namespace w3pc {

inline constexpr std::int32_t long_constant_limit = 4000;

struct routine_emitter {
  std::int32_t stack_depth = 32;      // after the instructions counted so far
  std::int32_t max_stack_depth = 32;  // the value of the body's stack label
  // The reals, sets and strings that this body's ldc and lca lines write,
  // numbered from 1: index k is long_constants[k - 1]. References only; the
  // records belong to their scopes. Entries beyond the count are stale.
  std::int32_t long_constant_count = 0;
  std::vector<constant_record*> long_constants;
  std::int32_t max_location = 0;  // highest frame address; gives the frame size
};

// The constant at index (from 1), or none when the index is not in use.
inline constant_record* long_constant_at(const routine_emitter& e, std::int32_t index) {
  if (index < 1 || index > e.long_constant_count) return nullptr;
  if (static_cast<std::size_t>(index) > e.long_constants.size()) return nullptr;
  return e.long_constants[static_cast<std::size_t>(index) - 1];
}

}  // namespace w3pc
