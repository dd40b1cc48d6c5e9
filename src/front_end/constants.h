// Constant values and the constant records of reals, sets and long strings.
#pragma once

#include "front_end/compiler.h"

namespace w3pc {

// A constant record of the given kind at the head of the constants list of
// the innermost scope; raises constant_balance.
constant_record* make_constant_record(compiler& c, constant_kind kind);

// A value that refers to a constant record.
inline value_record value_of_record(constant_record* r) {
  value_record v;
  v.value = r->identity;
  v.constant = r;
  return v;
}

// type is none after an error.
struct constant_result {
  structure_record* type = nullptr;
  value_record value;
};

// An optionally signed constant identifier or number, or a string. Starts at
// the current symbol and leaves the symbol after the constant current.
constant_result parse_constant(compiler& c, symbol_set followers);

}  // namespace w3pc
