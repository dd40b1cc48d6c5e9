// Type denoters: simple types (enumerations, subranges, type identifiers),
// pointer, array, record, set and file types, and the queue of pointer
// targets that waits for the end of a type or variable part.
#pragma once

#include <cstdint>

#include "front_end/compiler.h"

namespace w3pc {

// size: the type's byte_size, or 1 when the type is none.
struct type_result {
  structure_record* type = nullptr;
  std::int32_t size = 1;
};

// Any type denoter, from the current symbol to the first symbol after it.
type_result parse_type(compiler& c, symbol_set followers);

// An enumeration, a subrange or a type identifier. The size is the named
// type's byte_size for a type identifier, 1 in every other case.
type_result parse_simple_type(compiler& c, symbol_set followers);

// Gives every queued pointer its target, the innermost type of its name that
// is visible now, and empties the queue; names not found are reported.
void resolve_pointer_targets(compiler& c);

}  // namespace w3pc
