#include "backends/gles/shelf_packer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using gles::ShelfPacker;
using gles::Slot;

bool overlap(const Slot& a, const Slot& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Every place lies on the page, has the size asked for, and touches no other place.
void expectApart(const std::vector<Slot>& slots, int side) {
    for (size_t i = 0; i < slots.size(); ++i) {
        const Slot& s = slots[i];
        ASSERT_TRUE(s.x >= 0 && s.y >= 0 && s.x + s.width <= side && s.y + s.height <= side)
            << s.x << "," << s.y << " " << s.width << "x" << s.height;
        for (size_t j = i + 1; j < slots.size(); ++j)
            ASSERT_FALSE(overlap(s, slots[j])) << "places " << i << " and " << j;
    }
}

TEST(ShelfPacker, FillsAPageWithPicturesOfOneSizeAlmostWhollyAndThenSaysNo) {
    ShelfPacker page(1024);
    std::vector<Slot> slots;
    while (auto s = page.place(102, 102))
        slots.push_back(*s);
    expectApart(slots, 1024);
    // Ten to a row, rows rounded up to 104 texels: nine rows and no room for a tenth.
    EXPECT_EQ(slots.size(), 90u);
    EXPECT_EQ(page.placed(), 90);
    EXPECT_FALSE(page.place(102, 102));
    // A smaller picture still finds the room left at the right and at the foot.
    EXPECT_TRUE(page.place(4, 4));
}

TEST(ShelfPacker, RefusesWhatCanNeverFit) {
    ShelfPacker page(256);
    EXPECT_FALSE(page.place(257, 10));
    EXPECT_FALSE(page.place(10, 257));
    EXPECT_FALSE(page.place(0, 10));
    EXPECT_TRUE(page.place(256, 256));
    EXPECT_FALSE(page.place(1, 1));
}

TEST(ShelfPacker, GivesBackPlacesAndTakesAWholePagePictureOnceEmptyAgain) {
    ShelfPacker page(512);
    std::vector<Slot> slots;
    for (int h : {30, 60, 30, 100, 12, 60})
        for (int i = 0; i < 5; ++i)
            slots.push_back(*page.place(90, h));
    expectApart(slots, 512);
    EXPECT_FALSE(page.place(512, 512));
    // Given back in a muddled order.
    for (size_t i = 0; i < slots.size(); i += 2)
        page.release(slots[i]);
    for (size_t i = 1; i < slots.size(); i += 2)
        page.release(slots[i]);
    EXPECT_EQ(page.placed(), 0);
    EXPECT_TRUE(page.place(512, 512));
}

TEST(ShelfPacker, AFreedPlaceIsGivenOutAgainBeforeTheRestOfThePage) {
    ShelfPacker page(512);
    Slot a = *page.place(100, 50), b = *page.place(100, 50);
    page.place(100, 50);
    page.release(b);
    Slot again = *page.place(100, 50);
    EXPECT_EQ(again.x, b.x);
    EXPECT_EQ(again.y, b.y);
    EXPECT_EQ(a.y, b.y);
}

// Pictures of icon sizes coming and going at random for a long time, as screens come and go:
// places never meet, the page is at least half full whenever it says no, and it is whole again
// once every picture has gone.
TEST(ShelfPacker, StaysSoundThroughALongChurnOfPictures) {
    const int side = 2048;
    ShelfPacker page(side);
    std::mt19937 random(26);
    std::uniform_int_distribution<int> size(4, 128), coin(0, 2);
    std::vector<Slot> slots;
    long area = 0;
    for (int round = 0; round < 20000; ++round) {
        if (coin(random) != 0 || slots.empty()) {
            int w = size(random), h = size(random);
            if (auto s = page.place(w, h)) {
                slots.push_back(*s);
                area += static_cast<long>(w) * h;
            } else {
                ASSERT_GT(area, static_cast<long>(side) * side / 2) << "round " << round;
            }
        } else {
            size_t i = std::uniform_int_distribution<size_t>(0, slots.size() - 1)(random);
            page.release(slots[i]);
            area -= static_cast<long>(slots[i].width) * slots[i].height;
            slots.erase(slots.begin() + static_cast<long>(i));
        }
    }
    expectApart(slots, side);
    EXPECT_EQ(page.placed(), static_cast<int>(slots.size()));
    for (const Slot& s : slots)
        page.release(s);
    EXPECT_TRUE(page.place(side, side));
}

}  // namespace
