#include "level2/nail_shop_fixture.h"

#include <cmath>

#include "app/screen_table.h"

namespace level2_test {

const char* const kToolNames[8] = {"backgroundTool", "skinTool",    "nailClipperTool",
                                   "fingerTool",     "polishTool",  "stampTool",
                                   "tipsTool",       "stickersTool"};

void NailShopTest::SetUp() {
    ASSERT_TRUE(session.launch());
    ASSERT_TRUE(game::changeScreen(game::ScreenId::Level2));
    session.finishScreenChange();
    level = session.screenAs<game::LevelScreen_2>();
    ASSERT_NE(level, nullptr);
    session.clearRecords();
}

void NailShopTest::tapAndSettle(Vec2 design) {
    session.tap(design);
    session.seconds(kSettled);
}

Vec2 NailShopTest::thumbPoint(int category, int n) {
    const bool twoOnSecondPage = category == 2 || category == 3;
    if (twoOnSecondPage && n > 3) return {kThumbX, kSecondPageSlotY[n - 4]};
    return {kThumbX, kSlotY[(n - 1) % 3]};
}

void NailShopTest::showToolPage(int page) {
    tapAndSettle(page == 1 ? kToolUpArrow : kToolDownArrow);
}

void NailShopTest::reachStep(int category) {
    using Step = void (game::LevelScreen_2::*)();
    const Step transitions[] = {&game::LevelScreen_2::BgSkin,      &game::LevelScreen_2::SkinNail,
                                &game::LevelScreen_2::NailFinger,  nullptr,
                                &game::LevelScreen_2::PolishStamp, &game::LevelScreen_2::StampTips,
                                &game::LevelScreen_2::TipsSticker};
    for (int done = 1; done < category; ++done) {
        if (done == 4)
            tapTool(4);
        else
            (level->*transitions[done - 1])();
    }
    ASSERT_EQ(steps()[category - 1], true) << category;
    session.clearRecords();
}

engine::Sprite* NailShopTest::sprite(const std::string& name) const {
    auto* s = session.find<engine::Sprite>(name);
    EXPECT_NE(s, nullptr) << name;
    return s;
}

Vec2 NailShopTest::designPosition(const engine::Node* node) const {
    return session.designPointOf(node);
}

std::vector<std::string> NailShopTest::effectsPlayed() const {
    return session.effectsPlayed();
}

std::vector<bool> NailShopTest::steps() const {
    return {level->backgroundStep, level->skinStep,  level->shapeStep, level->fingerStep,
            level->polishStep,     level->stampStep, level->tipsStep,  level->stickerStep};
}

std::vector<int> NailShopTest::thumbsShown(const char* family, int count) const {
    std::vector<int> shown;
    for (int n = 1; n <= count; ++n) {
        const std::string name = std::string(family) + "[" + std::to_string(n) + "]";
        if (std::fabs(designPosition(name).x - kThumbX) < 1e-3f) shown.push_back(n);
    }
    return shown;
}

}  // namespace level2_test
