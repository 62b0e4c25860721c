#include "backends/sdl/prescaled.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using sdl::PrescaledPictures;

// The clock the copies are aged by, moved by hand.
uint64_t fakeNow = 0;
uint64_t fakeClock() {
    return fakeNow;
}

// Scaled copies of a few pictures on a software renderer of a 64 x 64 frame.
class ScaledCopiesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fakeNow = 5000;
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(surface_);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_TRUE(renderer_);
        for (int i = 0; i < 4; ++i) {
            pictures_.push_back(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                  SDL_TEXTUREACCESS_STATIC, 8, 8));
            ASSERT_TRUE(pictures_.back());
        }
        copies =
            std::make_unique<PrescaledPictures>(renderer_, SDL_PIXELFORMAT_ARGB8888, fakeClock);
    }
    void TearDown() override {
        copies.reset();
        for (SDL_Texture* t : pictures_)
            SDL_DestroyTexture(t);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    // A frame `ms` after the last that draws the pictures `drawn`, each scaled to side x side;
    // how many of them were drawn from a copy.
    int frame(uint64_t ms, const std::vector<int>& drawn, int side = 48, int frameSide = 64) {
        fakeNow += ms;
        copies->beginFrame(frameSide, frameSide);
        int fromCopies = 0;
        for (int i : drawn)
            fromCopies += copies->find(static_cast<uint64_t>(i), pictures_[i], {0, 0, 8, 8}, side,
                                       side, SDL_BLENDMODE_BLEND) != nullptr;
        return fromCopies;
    }

    std::unique_ptr<PrescaledPictures> copies;

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<SDL_Texture*> pictures_;
};

// A copy lives a second after it was last drawn, whether that second held a thousand frames or
// two.
TEST_F(ScaledCopiesTest, AreKeptForASecondAfterTheyWereLastDrawn) {
    EXPECT_EQ(frame(16, {0}), 0) << "a size seen once is not worth a copy";
    EXPECT_EQ(frame(16, {0}), 1);
    for (int i = 0; i < 1000; ++i)
        frame(0, {});
    EXPECT_EQ(copies->count(), 1u) << "frames that take no time age nothing";
    frame(PrescaledPictures::kKeepMilliseconds - 300, {});
    EXPECT_EQ(copies->count(), 1u);
    frame(600, {});
    EXPECT_EQ(copies->count(), 0u);
    EXPECT_EQ(copies->bytes(), 0u);
    // Seen in two frames far apart, it gets its copy, and loses it in two more.
    EXPECT_EQ(frame(5000, {1}), 0);
    EXPECT_EQ(frame(900, {1}), 1);
    frame(900, {});
    frame(900, {});
    EXPECT_EQ(copies->count(), 0u);
}

// The copies hold at most two frames' worth of pixels: a copy drawn in the frame is never let go
// to make room, so what finds none is drawn without one; the next frame that leaves the others
// out makes room by letting go of the copies drawn longest ago.
TEST_F(ScaledCopiesTest, HoldAtMostTwoFramesWorthLettingTheLongestUnusedGoFirst) {
    // 2 x 64 x 64 pixels hold three 48 x 48 copies, not four.
    ASSERT_EQ(frame(16, {0, 1, 2, 3}), 0);
    EXPECT_EQ(frame(16, {0, 1, 2, 3}), 3);
    EXPECT_LE(copies->bytes(), copies->mostBytes());
    EXPECT_EQ(copies->mostBytes(), PrescaledPictures::kMostFrames * 64u * 64u * 4u);
    EXPECT_EQ(frame(16, {3}), 1) << "made in the room of one drawn longest ago";
    EXPECT_EQ(frame(16, {0, 1, 2, 3}), 3);
    EXPECT_LE(copies->bytes(), copies->mostBytes());
    // A picture larger than all the room gets none.
    EXPECT_EQ(frame(16, {2}, 100), 0);
    EXPECT_EQ(frame(16, {2}, 100), 0);
}

TEST_F(ScaledCopiesTest, GoAllAtOnceWhenTheFrameChangesSize) {
    frame(16, {0, 1});
    ASSERT_EQ(frame(16, {0, 1}), 2);
    frame(16, {}, 48, 80);
    EXPECT_EQ(copies->count(), 0u);
    EXPECT_EQ(copies->bytes(), 0u);
    EXPECT_EQ(copies->mostBytes(), PrescaledPictures::kMostFrames * 80u * 80u * 4u);
}

}  // namespace
