// The compiler descends recursively as deeply as the program nests; it runs
// on a thread whose stack holds the deepest nesting it accepts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace w3pc {

// The smallest stack the compilation is run on.
inline constexpr std::size_t least_stack_bytes = std::size_t{4} << 20;

// The deepest nesting a stack of this many bytes holds; never more than an
// ordinary host's 500000.
std::int32_t nesting_limit_for(std::size_t stack_bytes);

// Runs work on a thread with as large a stack as the host gives and waits
// for it; work is given that stack's nesting limit. An exception thrown by
// work is thrown again here.
void run_on_deep_stack(const std::function<void(std::int32_t nesting_limit)>& work);

// Ends the run as exhausted memory does, from however deep the descent is.
// It does not return, but is not declared so: AddressSanitizer would then
// try to clean the whole deep stack before the call, and fail.
void throw_nesting_too_deep();

}  // namespace w3pc
