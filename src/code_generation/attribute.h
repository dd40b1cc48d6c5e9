// The operand attribute: what is known of the operand compiled last.
// Compiling a variable or constant writes no code; the operation that
// consumes the operand loads it, takes its address or stores into it.
#pragma once

#include <cstdint>

#include "front_end/records.h"

namespace w3pc {

//   kind        live fields
//   constant    value (an ordinal, or the constant record of a real, set or long string)
//   variable    access direct: level, displacement; access indirect: offset
//               (added to the address on top of the stack)
//   expression  none: the value is on top of the stack
enum class attribute_kind : std::uint8_t { constant, variable, expression };
enum class access_kind : std::uint8_t { direct, indirect };

struct attribute {
  structure_record* type = nullptr;  // none after an error: loads and stores do nothing
  attribute_kind kind = attribute_kind::constant;
  value_record value;
  access_kind access = access_kind::direct;
  std::int32_t level = 0;
  std::int32_t displacement = 0;
  std::int32_t offset = 0;
};

}  // namespace w3pc
