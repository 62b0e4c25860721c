#include "backends/sdl/shade.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

// One surface of noise, and the same noise on a second drawn by SDL's software renderer.
class TwoSurfaces {
  public:
    TwoSurfaces(Uint32 format, int w, int h)
        : byHand_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)),
          bySdl_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)) {
        if (!byHand_ || !bySdl_) return;
        std::mt19937 random(11);
        auto* bytes = static_cast<uint8_t*>(byHand_->pixels);
        for (size_t i = 0; i < static_cast<size_t>(byHand_->pitch) * h; ++i)
            bytes[i] = static_cast<uint8_t>(random());
        std::memcpy(bySdl_->pixels, byHand_->pixels, static_cast<size_t>(byHand_->pitch) * h);
        renderer_ = SDL_CreateSoftwareRenderer(bySdl_);
    }
    ~TwoSurfaces() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(byHand_);
        SDL_FreeSurface(bySdl_);
    }
    bool made() const { return renderer_ != nullptr; }
    SDL_Surface* byHand() { return byHand_; }
    // What SDL's renderer draws for a blended rectangle of `colour`.
    void fillBySdl(const SDL_Rect& area, SDL_Color colour) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRect(renderer_, &area);
        SDL_RenderFlush(renderer_);
    }
    // Pixels where the two differ in a channel the format has.
    int differing() const {
        const SDL_PixelFormat* f = byHand_->format;
        const Uint32 channels = f->Rmask | f->Gmask | f->Bmask | f->Amask;
        int n = 0;
        for (int y = 0; y < byHand_->h; ++y)
            for (int x = 0; x < byHand_->w; ++x)
                n += ((at(byHand_, x, y) ^ at(bySdl_, x, y)) & channels) != 0;
        return n;
    }

  private:
    static Uint32 at(const SDL_Surface* s, int x, int y) {
        Uint32 v;
        std::memcpy(&v, static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
        return v;
    }
    SDL_Surface* byHand_;
    SDL_Surface* bySdl_;
    SDL_Renderer* renderer_ = nullptr;
};

// The veil gives the very bytes SDL's own blended fill gives, in every channel the surface has,
// over any rectangle: ones narrower than the four pixels it takes at a time, ones past the edges,
// the whole surface.
TEST(Shade, GivesTheBytesOfSdlsBlendedFill) {
    struct Case {
        const char* what;
        Uint32 format;
        SDL_Rect area;
        SDL_Color colour;
    };
    // clang-format off
    const Case cases[] = {
        {"the popup's veil over all", SDL_PIXELFORMAT_ARGB8888, {0, 0, 37, 23}, {20, 33, 61, 153}},
        {"half black", SDL_PIXELFORMAT_ARGB8888, {3, 2, 20, 9}, {0, 0, 0, 128}},
        {"almost clear", SDL_PIXELFORMAT_ARGB8888, {1, 1, 35, 20}, {255, 255, 255, 1}},
        {"almost opaque", SDL_PIXELFORMAT_ABGR8888, {5, 4, 13, 7}, {250, 7, 90, 254}},
        {"opaque", SDL_PIXELFORMAT_ARGB8888, {0, 0, 37, 23}, {9, 99, 199, 255}},
        {"three pixels wide", SDL_PIXELFORMAT_ARGB8888, {30, 0, 3, 23}, {200, 100, 50, 77}},
        {"past every edge", SDL_PIXELFORMAT_RGBA8888, {-10, -5, 60, 40}, {40, 80, 120, 200}},
        {"wholly off", SDL_PIXELFORMAT_ARGB8888, {50, 0, 10, 10}, {40, 80, 120, 200}},
        {"no alpha channel", SDL_PIXELFORMAT_RGB888, {2, 3, 30, 17}, {20, 33, 61, 153}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoSurfaces s(c.format, 37, 23);
        ASSERT_TRUE(s.made()) << SDL_GetError();
        ASSERT_TRUE(sdl::shadeRectangle(s.byHand(), c.area, c.colour));
        s.fillBySdl(c.area, c.colour);
        EXPECT_EQ(s.differing(), 0);
    }
}

TEST(Shade, RefusesASurfaceNotOfThirtyTwoBits) {
    SDL_Surface* narrow = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565);
    ASSERT_TRUE(narrow);
    EXPECT_FALSE(sdl::shadeRectangle(narrow, {0, 0, 8, 8}, {0, 0, 0, 128}));
    SDL_FreeSurface(narrow);
}

}  // namespace
