// Error message texts.
#pragma once

#include <cstdint>
#include <string_view>

#include "front_end/compiler.h"

namespace w3pc {

// The text of an error number; empty for a number without one.
std::string_view error_text(std::int32_t number);

// Writes the text of an error number to the standard output, no line end.
void write_error_text(compiler& c, std::int32_t number);

// The end-of-run report: the error total, then each number noted in the run,
// once and in ascending order, with its text.
void write_error_summary(compiler& c);

}  // namespace w3pc
