// Types: making structures, their forms, bounds, sizes and alignment, and
// the compatibility rules; with them the wrapping arithmetic of sizes,
// offsets and addresses. Types are compared by identity, and a type that is
// none (after an error) is compatible with every type.
#pragma once

#include <cstdint>

#include "front_end/compiler.h"

namespace w3pc {

// Scalar or subrange: the forms of the ordinal types. Real is a scalar too,
// which is_ordinal_type leaves out. A type that is none is not.
bool is_ordinal_form(const structure_record* type);
// Of ordinal form and neither real nor a subrange of it (one is declared
// only with an error): a type whose values are ordinals. A subrange whose
// host is none, after an error, counts; a type that is none does not.
bool is_ordinal_type(const compiler& c, const structure_record* type);
// Array, record or file: held, moved and passed by address, and copied at a
// routine's entry when passed by value. A type that is none is not; the
// parts of a variant record (tagfld, variant) are neither, being the type of
// no variable, field or value.
bool is_structured(const structure_record* type);
// A procedure or a function, declared, standard or a parameter.
bool is_routine(const identifier_entry* entry);

// The first and last value of a type of ordinal form (present): a
// subrange's bounds, 0..255 for char, 0 up to its last constant for an
// enumeration or boolean, 0..0 for integer and real.
struct ordinal_bounds {
  std::int32_t low = 0;
  std::int32_t high = 0;
};
ordinal_bounds bounds_of(const compiler& c, const structure_record* type);

// 1 or 4.
std::int32_t alignment_of(const compiler& c, const structure_record* type);
// Symmetric in a and b.
bool types_compatible(const compiler& c, const structure_record* a, const structure_record* b);
// A value of the type is or holds a file (a pointer to a file does not).
bool contains_file(const structure_record* type);
// A packed array of char (not of a subrange of it) indexed from 1.
bool is_string_type(const compiler& c, const structure_record* type);

// The smallest multiple of alignment not below offset, computed in 64 bits,
// kept to the low 32 bits (two's complement).
std::int32_t align_up(std::int64_t offset, std::int32_t alignment);
// The size of the type (present) raised to a multiple of its alignment: how
// far apart the elements of an array of it lie.
std::int32_t aligned_size(const compiler& c, const structure_record* type);
// a + b kept to the low 32 bits (two's complement): sizes, offsets, frame
// addresses and counters of absurd programs wrap rather than overflow.
inline std::int32_t wrapping_add(std::int64_t a, std::int64_t b) {
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b)));
}

// A new structure of the form, linked at the head of the structures list of
// display entry `scope`, counted in structure_balance.
structure_record* make_structure(compiler& c, structure_form form, std::int32_t scope);

}  // namespace w3pc
