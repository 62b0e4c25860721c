#include "backends/sdl/shade.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sdl {
namespace {

// x / 255 rounded down, for x up to 255 x 255, without a division.
inline unsigned divideBy255(unsigned x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// What each of a pixel's four bytes is multiplied by (then divided by 255) and what is added to
// it: a channel the surface does not have is multiplied by 255 and given nothing, so it stays.
struct ByteBlend {
    uint8_t times[4];
    uint8_t plus[4];
};

void shadeRow(uint8_t* bytes, int pixels, const ByteBlend& b) {
    int i = 0;
#if defined(__SSE2__)
    // Four pixels a step, each byte widened to 16 bits: x * times / 255 + plus.
    const __m128i times = _mm_setr_epi16(b.times[0], b.times[1], b.times[2], b.times[3], b.times[0],
                                         b.times[1], b.times[2], b.times[3]);
    const __m128i plus = _mm_setr_epi8(
        static_cast<char>(b.plus[0]), static_cast<char>(b.plus[1]), static_cast<char>(b.plus[2]),
        static_cast<char>(b.plus[3]), static_cast<char>(b.plus[0]), static_cast<char>(b.plus[1]),
        static_cast<char>(b.plus[2]), static_cast<char>(b.plus[3]), static_cast<char>(b.plus[0]),
        static_cast<char>(b.plus[1]), static_cast<char>(b.plus[2]), static_cast<char>(b.plus[3]),
        static_cast<char>(b.plus[0]), static_cast<char>(b.plus[1]), static_cast<char>(b.plus[2]),
        static_cast<char>(b.plus[3]));
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    auto weigh = [&](__m128i wide) {
        __m128i x = _mm_mullo_epi16(wide, times);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    };
    for (; i + 4 <= pixels; i += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(bytes + i * 4);
        __m128i d = _mm_loadu_si128(at);
        __m128i low = weigh(_mm_unpacklo_epi8(d, zero)), high = weigh(_mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(at, _mm_add_epi8(_mm_packus_epi16(low, high), plus));
    }
#endif
    for (; i < pixels; ++i)
        for (int k = 0; k < 4; ++k) {
            uint8_t& v = bytes[i * 4 + k];
            v = static_cast<uint8_t>(divideBy255(v * b.times[k]) + b.plus[k]);
        }
}

}  // namespace

int channelByte(Uint32 mask) {
    for (int k = 0; k < 4; ++k) {
        Uint32 inMemory = 0;
        reinterpret_cast<uint8_t*>(&inMemory)[k] = 0xff;
        if (mask == inMemory) return k;
    }
    return -1;
}

bool shadeRectangle(SDL_Surface* surface, const SDL_Rect& area, SDL_Color colour) {
    const SDL_PixelFormat* f = surface->format;
    if (f->BytesPerPixel != 4) return false;
    const int channel[4] = {channelByte(f->Rmask), channelByte(f->Gmask), channelByte(f->Bmask),
                            f->Amask ? channelByte(f->Amask) : -2};
    for (int c : channel)
        if (c == -1) return false;
    ByteBlend blend{{255, 255, 255, 255}, {0, 0, 0, 0}};
    const uint8_t given[4] = {colour.r, colour.g, colour.b, 255};
    const unsigned keep = 255u - colour.a;
    for (int c = 0; c < 4; ++c) {
        if (channel[c] < 0) continue;
        blend.times[channel[c]] = static_cast<uint8_t>(keep);
        // SDL weighs the colour by its alpha rounding down, as here.
        blend.plus[channel[c]] = static_cast<uint8_t>(given[c] * colour.a / 255u);
    }
    SDL_Rect whole{0, 0, surface->w, surface->h}, clipped;
    if (!SDL_IntersectRect(&area, &whole, &clipped)) return true;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    auto* rows = static_cast<uint8_t*>(surface->pixels);
    for (int y = clipped.y; y < clipped.y + clipped.h; ++y)
        shadeRow(rows + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch) +
                     static_cast<size_t>(clipped.x) * 4,
                 clipped.w, blend);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

}  // namespace sdl
