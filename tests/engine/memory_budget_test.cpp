// The memory budget: one ceiling for everything decoded. Pictures count in it whether a screen
// shows them or not, so past it a picture waits for room instead of going over; what is kept only
// to be quick is let go first, and an embedded texture is kept as its small file.
#include "engine/memory_budget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "backends/headless/session.h"
#include "content/particles.h"
#include "engine/assets.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "support/png_fixture.h"

using namespace engine;

namespace {

class MemoryBudgetTest : public ::testing::Test {
  protected:
    void TearDown() override {
        for (int id : reliefs)
            memoryBudget().removeRelief(id);
        memoryBudget().startAgain();
    }
    MemoryBudget& budget() { return memoryBudget(); }
    int logLinesStarting(const std::string& text) const {
        auto lines = session.logLines();
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const auto& l) { return l.rfind(text, 0) == 0; }));
    }

    headless::Session session;
    std::vector<int> reliefs;
};

TEST_F(MemoryBudgetTest, AsksWhatIsKeptToBeQuickFirstAndRefusesWhatStillDoesNotFit) {
    budget().setCeiling(budget().held() + 100);
    const size_t pixelsBefore = budget().held(MemoryUse::Pixels);
    std::vector<std::string> asked;
    Reservation copies = Reservation::take(MemoryUse::ScaledCopies, 30);
    Reservation cached = Reservation::take(MemoryUse::Textures, 30);
    reliefs.push_back(budget().addRelief(ReliefOrder::Cache, [&](size_t wanted) {
        asked.push_back("cache " + std::to_string(wanted));
        cached.reset();
    }));
    reliefs.push_back(budget().addRelief(ReliefOrder::ScaledCopies, [&](size_t wanted) {
        asked.push_back("copies " + std::to_string(wanted));
        copies.reset();
    }));
    // What only makes drawing quicker asks nobody.
    EXPECT_FALSE(Reservation::take(MemoryUse::ScaledCopies, 50, false));
    EXPECT_TRUE(asked.empty());

    Reservation pixels = Reservation::take(MemoryUse::Pixels, 50);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(asked, std::vector<std::string>{"copies 10"}) << "the copies were enough";
    asked.clear();
    Reservation more = Reservation::take(MemoryUse::Pixels, 40);
    ASSERT_TRUE(more);
    EXPECT_EQ(asked, (std::vector<std::string>{"copies 20", "cache 20"}));
    EXPECT_FALSE(Reservation::take(MemoryUse::Pixels, 20)) << "nobody has more to give";
    EXPECT_FALSE(Reservation::take(MemoryUse::Pixels, 101)) << "more than the ceiling ever holds";
    EXPECT_EQ(budget().held(MemoryUse::Pixels), pixelsBefore + 90);
    more.reset();
    EXPECT_EQ(budget().held(MemoryUse::Pixels), pixelsBefore + 50);
}

TEST_F(MemoryBudgetTest, SaysOncePerFileThatItFoundNoRoom) {
    EXPECT_TRUE(budget().sayNoRoom("a.png", "decoding it", 3u << 20));
    EXPECT_FALSE(budget().sayNoRoom("a.png", "its texture", 1u << 20));
    EXPECT_TRUE(budget().sayNoRoom("b.png", "its texture", 1u << 20));
    EXPECT_EQ(logLinesStarting("memory: no room for a.png: decoding it takes 3 MB"), 1);
    EXPECT_EQ(logLinesStarting("memory: no room for "), 2);
}

// Four pictures, room for two shown at once: the third waits (once said) until one of the first
// two is shown no more; it is never decoded over the ceiling.
TEST_F(MemoryBudgetTest, PicturesShownCountAndOneWithoutRoomWaitsForIt) {
    testing_support::PngFolder pictures;
    for (const char* name : {"a.png", "b.png", "c.png"})
        pictures.writeTwoColours(name, 64, 64, 0x102030ffu, 0x405060ffu);
    session.app().assets().setRoot(pictures.path());
    auto a = Sprite::create("a.png"), b = Sprite::create("b.png"), c = Sprite::create("c.png");
    const size_t pixels = 64 * 64 * 4;
    const Image* third = c->image();
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(DiskFiles().readWhole(pictures.path() + "/c.png", &file, 1 << 20, &error));
    const size_t decoding = decodingBytes(*pngHeader(file.data(), file.size()), file.size());
    budget().setCeiling(budget().held() + 2 * pixels + decoding - 1);

    EXPECT_FALSE(a->image()->pixels().empty());
    EXPECT_FALSE(b->image()->pixels().empty());
    for (int again = 0; again < 3; ++again) {
        EXPECT_TRUE(third->pixels().empty());
        EXPECT_TRUE(third->waitsForRoom());
    }
    EXPECT_EQ(logLinesStarting("memory: no room for c.png: decoding it takes"), 1)
        << testing::PrintToString(session.logLines());
    EXPECT_LE(budget().held(), budget().ceiling());

    a.reset();  // the cache lets it go once something else needs the room
    EXPECT_FALSE(third->pixels().empty());
    EXPECT_FALSE(third->waitsForRoom());
    EXPECT_FALSE(session.app().assets().hasPicture("a.png"));
    EXPECT_TRUE(session.app().assets().failedFiles().empty()) << "waiting is no failure";
}

// A texture embedded in a particle file is kept as its PNG file, a fraction of its pixels, and
// decoded when it is drawn, as a picture read from a file is; with its file it is let go once no
// emitter uses it and something needs the room.
TEST_F(MemoryBudgetTest, AnEmbeddedTextureIsKeptAsItsFileAndGoesWithItsParticleFile) {
    testing_support::PngFolder files;
    files.writeTwoColours("dot.png", 32, 32, 0xffffff80u, 0xff000080u);
    std::vector<uint8_t> png;
    std::string error;
    ASSERT_TRUE(DiskFiles().readWhole(files.path() + "/dot.png", &png, 1 << 20, &error));
    files.writeBytes("sparks.plist", content::particlePlist("stars", "dot.png", png));
    session.app().assets().setRoot(files.path());
    const size_t pixelsBefore = budget().held(MemoryUse::Pixels);

    ParticleDescriptionPtr d = session.app().assets().particles("sparks.plist");
    ASSERT_TRUE(d && d->texture) << testing::PrintToString(session.logLines());
    EXPECT_FALSE(d->texture->holdsPixels()) << "not decoded before it is drawn";
    EXPECT_EQ(budget().held(MemoryUse::KeptFiles), png.size());
    ASSERT_EQ(d->texture->pixels().size(), 32u * 32u * 4u);
    EXPECT_EQ(budget().held(MemoryUse::Pixels), pixelsBefore + 32u * 32u * 4u);
    TextureCache<int> textures([](int&) {});
    textures.keep(*d->texture, 1);
    EXPECT_FALSE(d->texture->holdsPixels()) << "the texture holds them now";
    EXPECT_EQ(d->texture->pixels().size(), 32u * 32u * 4u) << "decoded again from its file";

    d.reset();
    textures.clear();
    EXPECT_TRUE(Reservation::take(MemoryUse::Pixels, budget().ceiling() - png.size()));
    EXPECT_EQ(session.app().assets().particleFileCount(), 0u);
    EXPECT_EQ(budget().held(MemoryUse::KeptFiles), 0u);
}

// What the decoder holds at once, from the header, against the default ceiling: 8 bits a channel
// of 4096 x 4096 decode, 16 bits and interlacing weigh more while they decode.
TEST(PictureProblem, RefusesBeforeDecodingWhatDecodingWouldTakeMoreThanTheCeiling) {
    struct Case {
        PngHeader header;
        bool decodes;
    };
    const Case cases[] = {
        {{4096, 4096, 8, 6, false}, true},   // RGBA
        {{4096, 4096, 8, 2, false}, true},   // RGB
        {{4096, 4096, 8, 3, false}, true},   // palette
        {{4096, 4096, 8, 0, false}, true},   // grey
        {{4096, 2048, 16, 6, false}, true},  // half of it at 16 bits
        {{4096, 3072, 8, 6, true}, true},    // three quarters of it interlaced
        {{4096, 4096, 8, 6, true}, false},  {{4096, 4096, 16, 6, false}, false},
        {{4096, 4096, 16, 6, true}, false}, {{4096, 4096, 16, 0, false}, false},
    };
    for (const Case& c : cases) {
        const PngHeader& h = c.header;
        SCOPED_TRACE(testing::Message()
                     << h.width << "x" << h.height << " type " << h.colorType << " depth "
                     << h.bitDepth << (h.interlaced ? " interlaced" : ""));
        EXPECT_EQ(pictureProblem("p.png", h).empty(), c.decodes) << pictureProblem("p.png", h);
        EXPECT_GE(decodingBytes(h, 0), size_t{64} << 20) << "the pixels at least";
    }
}

}  // namespace
