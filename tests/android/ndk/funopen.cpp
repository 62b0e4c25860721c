// funopen as the phone's C library has it, for the calls the game makes of it: a stream that
// reads or writes through the given functions (seeking is not stood in).
#include "bionic.h"

#include <cerrno>
#include <list>
#include <mutex>

namespace {

struct Calls {
    void* cookie;
    int (*read)(void*, char*, int);
    int (*write)(void*, const char*, int);
    int (*close)(void*);
};

// The calls of every stream open, kept where the process can find them (a log stream stays open
// for good).
std::mutex gOpenMutex;
std::list<Calls>* gOpen = new std::list<Calls>;

int clampedSize(size_t size) {
    return size > 1u << 30 ? 1 << 30 : static_cast<int>(size);
}

ssize_t readThrough(void* calls, char* buffer, size_t size) {
    Calls* c = static_cast<Calls*>(calls);
    return c->read(c->cookie, buffer, clampedSize(size));
}

ssize_t writeThrough(void* calls, const char* buffer, size_t size) {
    Calls* c = static_cast<Calls*>(calls);
    int wrote = c->write(c->cookie, buffer, clampedSize(size));
    // fopencookie's writer says 0 for an error.
    return wrote < 0 ? 0 : wrote;
}

void forget(Calls* calls) {
    std::lock_guard<std::mutex> lock(gOpenMutex);
    gOpen->remove_if([&](const Calls& c) { return &c == calls; });
}

int closeThrough(void* calls) {
    Calls* c = static_cast<Calls*>(calls);
    int result = c->close ? c->close(c->cookie) : 0;
    forget(c);
    return result;
}

}  // namespace

extern "C" FILE* funopen(const void* cookie, int (*readFn)(void*, char*, int),
                         int (*writeFn)(void*, const char*, int),
                         fpos_t (*seekFn)(void*, fpos_t, int), int (*closeFn)(void*)) {
    if ((!readFn && !writeFn) || seekFn) {
        errno = EINVAL;
        return nullptr;
    }
    Calls* calls = nullptr;
    {
        std::lock_guard<std::mutex> lock(gOpenMutex);
        gOpen->push_back({const_cast<void*>(cookie), readFn, writeFn, closeFn});
        calls = &gOpen->back();
    }
    cookie_io_functions_t io{};
    if (readFn) io.read = readThrough;
    if (writeFn) io.write = writeThrough;
    io.close = closeThrough;
    FILE* stream = fopencookie(calls, readFn && writeFn ? "r+" : readFn ? "r" : "w", io);
    if (!stream) forget(calls);
    return stream;
}
