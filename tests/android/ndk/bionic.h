// What the Android-only code takes from the phone's C library (bionic) and glibc has not, for
// compiling it on the desktop (forced in ahead of its first line):
// - the NDK's headers mark functions whose 32-bit builds take 64-bit offsets with bionic's
//   __RENAME_IF_FILE_OFFSET64; a 64-bit phone's build renames nothing, and neither does this;
// - BSD's funopen, made over glibc's fopencookie in funopen.cpp.
#pragma once

#include <stdio.h>

#define __RENAME_IF_FILE_OFFSET64(x)

#ifdef __cplusplus
extern "C" {
#endif

FILE* funopen(const void* cookie, int (*readFn)(void*, char*, int),
              int (*writeFn)(void*, const char*, int), fpos_t (*seekFn)(void*, fpos_t, int),
              int (*closeFn)(void*));

#ifdef __cplusplus
}
#endif
