// Types: making structures, their alignment and the compatibility rules.
// Types are compared by identity, and a type that is none (after an error)
// is compatible with every type.
#pragma once

#include <cstdint>

#include "front_end/compiler.h"

namespace w3pc {

// 1 or 4.
std::int32_t alignment_of(const compiler& c, const structure_record* type);
// Symmetric in a and b.
bool types_compatible(const compiler& c, const structure_record* a, const structure_record* b);
// A value of the type is or holds a file (a pointer to a file does not).
bool contains_file(const structure_record* type);
// A packed array of characters indexed from 1.
bool is_string_type(const compiler& c, const structure_record* type);

// The smallest multiple of alignment not below offset, computed in 64 bits,
// kept to the low 32 bits (two's complement).
std::int32_t align_up(std::int64_t offset, std::int32_t alignment);

// A new structure of the form, linked at the head of the structures list of
// display entry `scope`, counted in structure_balance.
structure_record* make_structure(compiler& c, structure_form form, std::int32_t scope);

}  // namespace w3pc
