// The pack's sizes make every task playable where the game puts its pictures: things touched on
// one page never overlap, hit dots are fingertips small against the scene, and pictures drawn in
// design points are not cut.
#include <gtest/gtest.h>

#include <map>

#include "content/generator.h"
#include "support/suite_set_up.h"

namespace content {
namespace {

// A picture by its manifest name and the design point its centre is put at. The name has to be in
// the manifest, since boxOf looks its size up there.
struct Placed {
    std::string name;
    float x, y;
};

// An upright rectangle with y growing upwards. Its edges belong to nothing: a point on an edge is
// outside, and two boxes that share only an edge do not overlap.
struct Box {
    float left, bottom, right, top;
    bool contains(float x, float y) const { return x > left && x < right && y > bottom && y < top; }
    // Boxes overlap only when their spans cross on both axes. Spans 0 to 10 and 10 to 20 do not
    // cross, because 10 < 10 is false, so neighbours may stand flush.
    bool overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

// Loads the manifest once for the whole suite and shares it through static members. The tests only
// read it, so they can run in any order.
class GameGeometry : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        loaded_.run([] {
            manifest_ = loadManifest(defaultManifestPath());
            // The loop variable must stay a reference: a copy would leave the map with pointers to
            // an object that is gone. If two entries share a name, the later one wins.
            for (const Entry& e : manifest_.entries)
                entries_[e.name] = &e;
        });
    }
    void SetUp() override { loaded_.check(); }

    // Uses find and throws, because operator[] would add a null pointer for an unknown name. A
    // misspelt name therefore ends the test with a message that shows it.
    static const Entry& entry(const std::string& name) {
        auto it = entries_.find(name);
        if (it == entries_.end()) throw std::runtime_error("not in the manifest: " + name);
        return *it->second;
    }

    // The box of a sprite centred on its design point at design scale 1.
    static Box boxOf(const Placed& p) {
        const Entry& e = entry(p.name);
        // Dividing by 2.0f keeps the half of an odd size: a picture 45 wide at x 195 spans 172.5
        // to 217.5.
        return {p.x - e.width / 2.0f, p.y - e.height / 2.0f, p.x + e.width / 2.0f,
                p.y + e.height / 2.0f};
    }

    // Compares each pair of the group once, so five things make ten comparisons. EXPECT lets the
    // loop go on after a failure, so one run lists every pair that meets; `what` tells which group
    // it was.
    static void expectApart(const std::string& what, const std::vector<Placed>& group) {
        for (size_t i = 0; i < group.size(); ++i) {
            Box a = boxOf(group[i]);
            // A centre lies inside its own box unless the picture has no width or height. Without
            // this check such a picture could pass as apart from everything.
            EXPECT_TRUE(a.contains(group[i].x, group[i].y)) << what << ": " << group[i].name;
            for (size_t j = i + 1; j < group.size(); ++j) {
                EXPECT_FALSE(a.overlaps(boxOf(group[j])))
                    << what << ": " << group[i].name << " meets " << group[j].name;
            }
        }
    }

    static Manifest manifest_;
    // Borrowed pointers into manifest_.entries. They hold only while that vector is left alone, so
    // nothing may add to it or reload it after the suite is set up.
    static std::map<std::string, const Entry*> entries_;
    static testing_support::SuiteSetUp loaded_;
};

// Defined before entries_, so it is built first and destroyed last, and the map never outlives
// what it points to.
Manifest GameGeometry::manifest_;
std::map<std::string, const Entry*> GameGeometry::entries_;
testing_support::SuiteSetUp GameGeometry::loaded_;

// A hit dot is as large as a child's fingertip on a tablet and still small against the scene.
TEST_F(GameGeometry, HitDotsAreFingertipsSmallAgainstTheScene) {
    // Both limits are inclusive and apply to width and height separately: 30 and 48 pass, 29 and
    // 49 fail.
    for (const char* dot : {"Dot.png", "Dot2.png", "dott_sprite.png"}) {
        EXPECT_GE(entry(dot).width, 30) << dot;
        EXPECT_GE(entry(dot).height, 30) << dot;
        EXPECT_LE(entry(dot).width, 48) << dot;
        EXPECT_LE(entry(dot).height, 48) << dot;
    }
}

// Each call holds things that can be touched at the same time; things in different calls are never
// compared. The positions are written out here rather than read from the game, so a change of
// layout has to be copied here to stay tested.
TEST_F(GameGeometry, ThingsTouchedTogetherNeverOverlap) {
    // The nail shop's thumbnail pages: three slots, or two for skin and nail shape.
    for (const char* thumb :
         {"level_2_nail_section_bg_thumb_01.png", "skin_color_1_thumb.png", "nailShape1_thumb.png",
          "nail_polish_01_thumb.png", "nailPattern1_thumb.png", "tipPattern1_thumb.png",
          "sticker1_thumb.png"}) {
        // One thumbnail fills all three slots. The closest two are at 388 and 270, 118 apart, so a
        // thumbnail up to 118 high clears its neighbour and a higher one meets it.
        expectApart(std::string("nail shop page of ") + thumb, {{"up_btn.png", 195, 623},
                                                                {thumb, 195, 507},
                                                                {thumb, 195, 388},
                                                                {thumb, 195, 270},
                                                                {"down_btn.png", 195, 147}});
    }
    expectApart("nail shop short page",
                {{"skin_color_4_thumb.png", 195, 466}, {"skin_color_5_thumb.png", 195, 306}});
    // Everything in such a column shares this x, so the boxes cross sideways and only the vertical
    // distances keep them apart.
    const float toolX = 65.73539f;
    // The tightest place is the top: 657.55 - 565.69 leaves about 91.9 for half the arrow's height
    // plus half the background tool's.
    expectApart("nail shop tools, page 1", {{"up_btn.png", toolX, 657.550293f},
                                            {"background_tool.png", toolX, 565.693176f},
                                            {"skin_tool.png", toolX, 466.847565f},
                                            {"nailClipper_tool.png", toolX, 346.038086f},
                                            {"finger_tool.png", toolX, 221.268021f},
                                            {"down_btn.png", toolX, 115.44207f}});
    // Here the bottom is tightest: 211.27 - 115.44 leaves about 95.8 for half the stickers tool
    // and half the arrow.
    expectApart("nail shop tools, page 2", {{"up_btn.png", toolX, 657.550293f},
                                            {"polish_tool.png", toolX, 555.693176f},
                                            {"stamp_tool.png", toolX, 436.847565f},
                                            {"tips_tool.png", toolX, 316.038086f},
                                            {"stickers_tool.png", toolX, 211.268021f},
                                            {"down_btn.png", toolX, 115.44207f}});
    // the finger tool's touch must not reach the polish tool, which takes its page-2 place
    expectApart("finger tool and polish tool",
                {{"finger_tool.png", toolX, 221.268021f}, {"polish_tool.png", toolX, 555.693176f}});
    // The centres close up going down, 120, 112 and then 108 apart, so the last two buttons have
    // the least room.
    expectApart("nail shop buttons", {{"apply_to_all_btn.png", 963, 640},
                                      {"right_btn.png", 963, 520},
                                      {"restart.png", 963, 408},
                                      {"next.png", 963, 300}});
    // The lounge's desk pages, with centre piece 8 standing at x 165.
    expectApart("lounge desk page", {{"up_btn.png", 195, 657.550293f},
                                     {"umbrellas_thumb_0.png", 195, 507},
                                     {"umbrellas_thumb_1.png", 195, 388},
                                     {"umbrellas_thumb_2.png", 195, 270},
                                     {"down_btn.png", 195, 115.44207f}});
    expectApart("lounge last page",
                {{"centerPieces_thumb_6.png", 195, 490}, {"centerPieces_thumb_7.png", 165, 348}});
    expectApart("lounge categories", {{"up_btn.png", toolX, 657.550293f},
                                      {"umbrellas_panel.png", toolX, 535.693176f},
                                      {"chairs_panel.png", toolX, 388.847565f},
                                      {"decorations_panel.png", toolX, 241.268021f},
                                      {"down_btn.png", toolX, 115.44207f}});
    // The tightest pair is Bottem_btn.png and dress_thum.png, whose centres are 104 apart.
    expectApart("wardrobe categories", {{"up_btn.png", toolX, 657.550293f},
                                        {"hair_thum.png", toolX, 545.693176f},
                                        {"top_btn.png", toolX, 435.847565f},
                                        {"Bottem_btn.png", toolX, 330.268021f},
                                        {"dress_thum.png", toolX, 226.268021f},
                                        {"down_btn.png", toolX, 115.44207f}});
    expectApart("cleaning tool slots",
                {{"laundryPicker_thumb.png", 70, 474}, {"garbagePicker_thumb.png", 70, 254}});
    // Centres are an even 100 apart, so any two neighbours may have heights adding up to 200 at
    // most.
    expectApart("open column", {{"setting.png", 940, 650},
                                {"home.png", 940, 550},
                                {"music_on.png", 940, 450},
                                {"next.png", 940, 350},
                                {"restart.png", 940, 250}});
    // A row instead of a column, so widths decide: centres are 132 apart, and two neighbours'
    // widths may add up to 264.
    expectApart("completion popup",
                {{"next.png", 380, 270}, {"home.png", 512, 270}, {"restart.png", 644, 270}});
    // These are scattered, and being clear on one axis is enough. The pool to fix and the nail
    // shop are about 120 apart across and 192 up, so either distance can separate them.
    expectApart("level map", {{"home.png", 96, 636},
                              {"level_1_house_fixPool.png", 266.402008f, 228.253235f},
                              {"level_3_house_pool.png", 450.103058f, 464.870575f},
                              {"level_4_house_loungePool.png", 605.846863f, 657.550293f},
                              {"level_2_house_nailShop.png", 146.602356f, 419.941162f},
                              {"level_5_decoratin-house.png", 876.401794f, 410.955963f}});
    expectApart("home screen",
                {{"platBtn.png", 516, 199}, {"more.png", 970, 700}, {"star.png", 970, 600}});
    // Level 1: a drill move takes the piece under its dot; new tiles wait apart on the tray.
    expectApart("broken tiles", {{"1_tile_1.png", 332.30f, 444.90f},
                                 {"1_tile_2.png", 332.30f, 397.97f},
                                 {"1_tile_3.png", 332.30f, 354.04f},
                                 {"1_tile_4.png", 330.30f, 307.13f},
                                 {"1_tile_5.png", 378.22f, 307.13f},
                                 {"2_tile_1.png", 459.09f, 397.98f},
                                 {"2_tile_2.png", 506.01f, 353.05f},
                                 {"3_tile_1.png", 584.88f, 310.12f},
                                 {"3_tile_2.png", 628.81f, 310.12f},
                                 {"3_tile_3.png", 670.74f, 310.12f},
                                 {"4_tile_1.png", 713.67f, 483.84f}});
    // Tiles 3 and 4 lie at the same height, 120 apart, so only their widths matter; tiles 1 and 2
    // are 125 apart across but just 42 up.
    expectApart("tile tray", {{"tiles_01_puzzle_hint.png", 467, 257},
                              {"tiles_02_puzzle_hint.png", 342, 215},
                              {"tiles_03_puzzle_hint.png", 603, 202},
                              {"tiles_04_puzzle.png", 723, 202}});
    expectApart("speaker screws", {{"screw_00.png", 381.22f, 527.76f},
                                   {"screw_00.png", 646.78f, 525.77f},
                                   {"screw_00.png", 647.78f, 222.27f},
                                   {"screw_00.png", 380.22f, 223.26f}});
    // Level 3: the trimmer's dot meets one twig at a time; the sponge one algae patch.
    expectApart("tree twigs", {{"tree1_Cut_1.png", 281, 606},
                               {"tree1_Cut_2.png", 348, 605},
                               {"tree2_Cut_1.png", 455, 621},
                               {"tree2_Cut_2.png", 507, 617},
                               {"tree3_Cut_1.png", 721, 620},
                               {"tree3_Cut_2.png", 777, 605}});
    expectApart("algae", {{"algae_1.png", 228, 401},
                          {"algae_2.png", 640, 413},
                          {"algae_3.png", 885, 351},
                          {"algae_4.png", 408, 150}});
}

// Weaker than expectApart: boxes of two colours may overlap here, as long as no end's own point
// lies in another colour's box. That relation is not symmetric, so both loops run over the full
// list.
TEST_F(GameGeometry, ATouchOnAWireEndHitsNoOtherColour) {
    const std::vector<Placed> ends = {
        {"wire_blue_cutted_01.png", 315.32f, 336.08f},
        {"wire_blue_cutted_02.png", 637.79f, 426.93f},
        {"wire_green_cutted_01.png", 377.22f, 367.03f},
        {"wire_green_cutted_02.png", 640.79f, 488.83f},
        {"wire_purple_cutted_01.png", 329.30f, 386.00f},
        {"wire_purple_cutted_02.png", 642.79f, 319.11f},
        {"wire_red_cutted_01.png", 377.22f, 447.90f},
        {"wire_red_cutted_02.png", 699.69f, 335.08f},
    };
    for (const Placed& touched : ends) {
        for (const Placed& other : ends) {
            // Nine characters are enough to tell these colours apart: "wire_blue", "wire_gree",
            // "wire_purp" and "wire_red_". A new colour must differ within its first four letters.
            // An end compared with itself is skipped here too.
            bool sameColour = touched.name.substr(0, 9) == other.name.substr(0, 9);
            if (sameColour) continue;
            EXPECT_FALSE(boxOf(other).contains(touched.x, touched.y))
                << touched.name << " at its point also hits " << other.name;
        }
    }
}

// Renders each picture of the listed painters and looks at its outermost rows and columns. Paint
// there is taken as a sign that the drawing runs on past its canvas.
TEST_F(GameGeometry, PicturesDrawnInDesignPointsAreNotCutAtTheirEdges) {
    const std::vector<std::string> painters = {"garment", "girl", "handnail", "bignail",
                                               "popupchair"};
    int checked = 0;
    for (const Entry& e : manifest_.entries) {
        if (e.kind != Kind::Image ||
            std::find(painters.begin(), painters.end(), e.how) == painters.end()) {
            continue;
        }
        if (e.how == "wire" && e.params.text("state") != "whole") continue;
        Canvas c = renderImage(manifest_, e);
        const std::vector<uint8_t>& px = c.pixels();
        // Pixels are four bytes each, row by row, with alpha last. At width 10, the alpha of (5,
        // 2) is byte (2 * 10 + 5) * 4 + 3 = 103.
        auto alpha = [&](int x, int y) {
            return px[(static_cast<size_t>(y) * c.width() + x) * 4 + 3];
        };
        // Any alpha above 0 counts, even a faint smoothed edge. A column painted at both top and
        // bottom adds one, and a corner is seen by both loops, so only zero is an exact figure.
        int touching = 0;
        for (int x = 0; x < c.width(); ++x)
            touching += alpha(x, 0) > 0 || alpha(x, c.height() - 1) > 0;
        for (int y = 0; y < c.height(); ++y)
            touching += alpha(0, y) > 0 || alpha(c.width() - 1, y) > 0;
        EXPECT_EQ(touching, 0) << e.name << " is cut at its edge";
        ++checked;
    }
    // Keeps the test from passing on nothing: if a painter were renamed in the manifest, its
    // pictures would be skipped silently and the count would fall.
    EXPECT_GT(checked, 1200);
}

// Each of the five nail shapes of the close-up is a whole nail: opaque down its middle, from its
// cuticle to its free edge.
TEST_F(GameGeometry, EveryNailShapeIsFilledDownItsMiddle) {
    for (const char* name :
         {"level_2_nailShape_01.png", "level_2_nailShape_02.png", "level_2_nailShape_03.png",
          "level_2_nailShape_04.png", "level_2_nailShape_05.png"}) {
        Canvas c = renderImage(manifest_, entry(name));
        int x = c.width() / 2;
        // Multiplying before dividing matters, as 3 / 10 alone is 0 in whole numbers. For a height
        // of 200 this samples rows 60, 70 and so on to 120. Alpha must be exactly 255, so a
        // half-clear pixel fails.
        for (int y = c.height() * 3 / 10; y <= c.height() * 6 / 10; y += 10)
            EXPECT_EQ(c.pixels()[(static_cast<size_t>(y) * c.width() + x) * 4 + 3], 255)
                << name << " at " << x << ", " << y;
    }
}

}  // namespace
}  // namespace content
