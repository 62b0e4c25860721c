// Whether the tests run in the build with the address sanitizer: its shadow memory and its
// quarantine are no measure of the game's memory, and it needs terabytes of address space.
#pragma once

namespace testing_support {

#if defined(__SANITIZE_ADDRESS__)  // GCC's way of saying so
constexpr bool kUnderSanitizers = true;
#elif defined(__has_feature)  // clang's
constexpr bool kUnderSanitizers = __has_feature(address_sanitizer);
#else
constexpr bool kUnderSanitizers = false;
#endif

}  // namespace testing_support
