// Whether this build runs under AddressSanitizer. GCC says so with
// __SANITIZE_ADDRESS__; clang, which builds the fuzz target, only through
// __has_feature. Every place that behaves differently under the sanitizer
// asks here.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define W3PC_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define W3PC_ADDRESS_SANITIZER 1
#endif
#endif

namespace w3pc {

#if defined(W3PC_ADDRESS_SANITIZER)
inline constexpr bool address_sanitizer = true;
#else
inline constexpr bool address_sanitizer = false;
#endif

}  // namespace w3pc
