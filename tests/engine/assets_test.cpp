// The asset service: its picture cache keeps to a memory budget without letting go of what is
// shown, textures take over a picture's pixels, and every file that cannot be used is listed.
#include <gtest/gtest.h>

#include "backends/headless/session.h"
#include "engine/audio.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "support/png_fixture.h"

using namespace engine;

namespace {

constexpr size_t kPictureBytes = 8 * 8 * 4;

class AssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png"})
            pictures.write(name, 8, 8, 0x10203040u);
        assets().setRoot(pictures.path());
    }
    Assets& assets() { return session.app().assets(); }

    testing_support::PngFolder pictures;
    headless::Session session;
};

TEST_F(AssetsTest, OverTheBudgetTheLeastRecentlyAskedForPicturesNothingShowsGo) {
    assets().setPictureBudget(3 * kPictureBytes);
    auto shown = Sprite::create("a.png");
    assets().picture("b.png");
    assets().picture("c.png");
    assets().picture("b.png");  // b is now asked for more recently than c
    EXPECT_EQ(assets().pictureBytes(), 3 * kPictureBytes);

    assets().picture("d.png");
    EXPECT_TRUE(assets().hasPicture("a.png")) << "a sprite shows it";
    EXPECT_FALSE(assets().hasPicture("c.png"));
    EXPECT_TRUE(assets().hasPicture("b.png"));
    EXPECT_TRUE(assets().hasPicture("d.png"));

    // Pictures that are shown stay, even when they alone are over the budget.
    auto b = Sprite::create("b.png"), d = Sprite::create("d.png"), e = Sprite::create("e.png");
    EXPECT_EQ(assets().pictureCount(), 4u);
    EXPECT_EQ(assets().pictureBytes(), 4 * kPictureBytes);
    // Once nothing shows them, the next picture asked for brings the cache back to its budget.
    shown.reset();
    b.reset();
    assets().picture("c.png");
    EXPECT_EQ(assets().pictureBytes(), 3 * kPictureBytes);
    EXPECT_FALSE(assets().hasPicture("a.png"));
    EXPECT_FALSE(assets().hasPicture("b.png"));
}

TEST_F(AssetsTest, APictureStillCachedIsTheSameOneAndIsNotReadAgain) {
    ImagePtr first = assets().picture("a.png");
    const uint64_t id = first->id();
    first.reset();
    pictures.write("a.png", 16, 16);  // changed on disk: a cached picture keeps what it read
    EXPECT_EQ(assets().picture("a.png")->id(), id);
    EXPECT_EQ(assets().picture("a.png")->width(), 8);
}

TEST_F(AssetsTest, ATextureTakesOverThePixelsAndGoesWithItsPicture) {
    int freed = 0;
    TextureCache<int> textures([&](int&) { ++freed; });
    ImagePtr fromFile = assets().picture("a.png");
    auto made = Image::fromPixels("made", 2, 2, std::vector<uint8_t>(16, 7));
    ASSERT_EQ(fromFile->pixels().size(), kPictureBytes);
    textures.keep(*fromFile, 1);
    textures.keep(*made, 2);
    EXPECT_FALSE(fromFile->holdsPixels()) << "the texture holds them now";
    EXPECT_TRUE(made->holdsPixels()) << "a picture made in memory cannot be read again";
    // Asked again (a new texture, say), the file's pixels come back as they were.
    ASSERT_EQ(fromFile->pixels().size(), kPictureBytes);
    EXPECT_EQ(fromFile->pixels()[0], 4) << "premultiplied: 0x10 x 0x40 / 255";
    ASSERT_NE(textures.find(*fromFile), nullptr);
    EXPECT_EQ(*textures.find(*fromFile), 1);

    textures.releaseGone();
    EXPECT_EQ(freed, 0);
    made.reset();
    textures.releaseGone();
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(textures.size(), 1u);
    fromFile.reset();
    assets().clear();
    textures.releaseGone();
    EXPECT_EQ(freed, 2);
    EXPECT_EQ(textures.size(), 0u);
}

TEST_F(AssetsTest, EveryFileThatCannotBeUsedIsListedOnceInTheOrderItFailed) {
    Sprite::create("missing.png");
    Sprite::create("missing.png");
    pictures.writeBytes("garbage.png", "not a picture");
    ParticleEmitter::create("nowhere.plist");
    ParticleEmitter::create("nowhere.plist");
    Sprite::create("a.png");
    session.app().audio().playEffect("silence.wav");
    session.app().audio().playEffect("silence.wav");
    session.app().audio().playBackgroundMusic("nothing.mp3");
    Sprite::create("garbage.png");
    EXPECT_EQ(assets().failedFiles(),
              (std::vector<std::string>{"missing.png", "nowhere.plist", "silence.wav",
                                        "nothing.mp3", "garbage.png"}));
    assets().clear();
    EXPECT_TRUE(assets().failedFiles().empty());
}

TEST_F(AssetsTest, APictureCutShortIsListedWhenItsPixelsAreFirstAskedFor) {
    pictures.writeBytes("cut.png", testing_support::pngHeaderClaiming(16, 16));
    ImagePtr cut = assets().picture("cut.png");
    EXPECT_TRUE(assets().failedFiles().empty()) << "its header reads well";
    cut->pixels();
    EXPECT_EQ(assets().failedFiles(), std::vector<std::string>{"cut.png"});
}

}  // namespace
