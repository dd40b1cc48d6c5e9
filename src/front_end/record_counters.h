// The record counters of a compilation, in the order in which the end of
// the run reports them, each with the word that names its kind of record.
// Whatever checks the counters walks this one list.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "front_end/compiler.h"

namespace w3pc {

struct record_counter {
  std::string_view word;
  std::int32_t compiler::*balance;
};

inline constexpr std::array<record_counter, 7> record_counters{{
    {"string", &compiler::string_balance},
    {"constant", &compiler::constant_balance},
    {"structure", &compiler::structure_balance},
    {"identifier", &compiler::identifier_balance},
    {"label", &compiler::label_balance},
    {"file", &compiler::file_balance},
    {"case", &compiler::case_balance},
}};

}  // namespace w3pc
