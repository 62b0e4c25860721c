// Whether this program is built with the address sanitizer (and so has its leak checker),
// whichever compiler built it: GCC says so with __SANITIZE_ADDRESS__, clang only through
// __has_feature. Its shadow memory and its quarantine are no measure of the game's memory, and it
// needs terabytes of address space.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define MAKEOVER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MAKEOVER_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef MAKEOVER_ADDRESS_SANITIZER
#define MAKEOVER_ADDRESS_SANITIZER 0
#endif

namespace testing_support {

constexpr bool kUnderSanitizers = MAKEOVER_ADDRESS_SANITIZER;

}  // namespace testing_support
