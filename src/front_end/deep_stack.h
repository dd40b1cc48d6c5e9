// The compiler descends recursively as deeply as the program nests; it runs
// on a thread whose stack holds the deepest nesting it accepts.
#pragma once

#include <functional>

namespace w3pc {

// Runs work on a thread with a large stack and waits for it; an exception
// thrown by work is thrown again here.
void run_on_deep_stack(const std::function<void()>& work);

// Ends the run as exhausted memory does, from however deep the descent is.
// It does not return, but is not declared so: AddressSanitizer would then
// try to clean the whole deep stack before the call, and fail.
void throw_nesting_too_deep();

}  // namespace w3pc
