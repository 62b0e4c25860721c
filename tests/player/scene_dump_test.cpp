/*
 * Checks the JSON text that sceneDumpJson writes about a running app: first the screen, visible
 * size, scale and time, then the tree of nodes. The fixture builds one small scene in a headless
 * session and starts the loop without running a frame, so a test that needs time to pass runs its
 * own frames. The checks compare raw text instead of parsing it, so they pin field order and
 * number format as well as values.
 */
#include "player/scene_dump.h"

#include <gtest/gtest.h>

#include "app/screen.h"
#include "backends/headless/session.h"
#include "engine/menu.h"
#include "engine/particles.h"
#include "support/png_fixture.h"

namespace {

// Keeps the pointer it is given, not a copy, so the text must outlive the node; the tests pass
// string literals.
class NamedScreen : public game::Screen {
  public:
    explicit NamedScreen(const char* name) : name_(name) {}
    const char* screenName() const override { return name_; }

  private:
    const char* name_;
};

// The node is named "screen" while screenName() returns the name passed in, so a dump shows which
// of the two its "screen" field comes from.
std::unique_ptr<engine::Scene> sceneWithScreen(const char* name) {
    auto scene = engine::Scene::create();
    scene->add(std::make_unique<NamedScreen>(name), 0, "screen");
    return scene;
}

// A 16:9 view, so design points and drawing units differ.
class SceneDumpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pngs.write("red.png", 4, 2);
        pngs.write("normal.png", 8, 8);
        session.app().assets().setRoot(pngs.path());
        session.app()
            .createView("Tutorial")
            ->setDesignResolution({1024, 768}, engine::ResolutionPolicy::FixedHeight);
        auto scene = sceneWithScreen("LevelScreen_5");
        engine::Node* screen = scene->children().front();

        engine::Sprite* hair = screen->add(engine::Sprite::create("red.png"), 2, "hairSprite");
        // The view shows 1366 units across for 1024 design points: 1366 / 1024 = 1.333984375, and
        // 970 * 1.333984375 = 1293.96484375. The vertical scale is 1, so y is the same in both.
        hair->setPosition(1293.96484375f, 700.0f);  // design point (970, 700)
        hair->setScale(1.333984375f, 1.0f);
        hair->setRotation(30.0f);
        hair->setOpacity(128);

        // Added after the sprite but with a lower z, so insertion order and drawing order differ.
        screen->add(engine::Node::create(), -1, "under");
        screen->add(std::make_unique<engine::ParticleEmitter>("Bell.plist"), 3, "burst");
        engine::Menu* menu = screen->add(engine::Menu::create(), 5, "hudMenu");
        engine::ImageButton* button = menu->addButton(
            engine::ImageButton::create("normal.png", "pressed.png", nullptr), 0, "settingsButton");
        button->setEnabled(false);
        button->setVisible(false);
        session.app().runWithScene(std::move(scene));
        session.app().startLoop();
    }

    // Declared before the session, so it is destroyed after it and the asset root outlives the
    // app.
    testing_support::PngFolder pngs;
    headless::Session session{{1366, 768}};
};

// Thirty frames of 1/60 s give t = 0.5. Searching with rfind from position 0 can match only at the
// very start, which makes it a prefix test.
TEST_F(SceneDumpTest, GivesTheScreenTheVisibleSizeAndTheTime) {
    session.frames(30);
    std::string dump = player::sceneDumpJson(session.app());
    EXPECT_EQ(dump.rfind("{\"screen\":\"LevelScreen_5\",\"visible\":[1366,768],"
                         "\"designScale\":[1.3339844,1],\"t\":0.5,\"nodes\":[{\"name\":\"\","
                         "\"type\":\"scene\"",
                         0),
              0u)
        << dump;
}

// Only the position is converted: scaleX keeps the node's own 1.333984375, written as 1.3339844,
// and size stays the picture's 4 by 2.
TEST_F(SceneDumpTest, WritesEveryFieldOfASpriteInDesignPoints) {
    std::string dump = player::sceneDumpJson(session.app());
    EXPECT_NE(dump.find("{\"name\":\"hairSprite\",\"type\":\"sprite\",\"image\":\"red.png\","
                        "\"x\":970,\"y\":700,\"scaleX\":1.3339844,\"scaleY\":1,\"rotation\":30,"
                        "\"anchor\":[0.5,0.5],\"size\":[4,2],\"visible\":true,\"opacity\":128,"
                        "\"z\":2,\"children\":[]}"),
              std::string::npos)
        << dump;
}

TEST_F(SceneDumpTest, MarksButtonsEnabledAndParticlesWithTheirFileOnly) {
    std::string dump = player::sceneDumpJson(session.app());
    EXPECT_NE(
        dump.find("{\"name\":\"settingsButton\",\"type\":\"button\",\"image\":\"normal.png\""),
        std::string::npos)
        << dump;
    EXPECT_NE(dump.find("\"visible\":false,\"opacity\":255,\"z\":0,\"enabled\":false,"
                        "\"children\":[]}"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("{\"name\":\"burst\",\"type\":\"particles\",\"image\":null"),
              std::string::npos);
    EXPECT_NE(dump.find("\"z\":3,\"file\":\"Bell.plist\",\"children\":[]}"), std::string::npos)
        << dump;
    // Nothing else carries either field.
    EXPECT_EQ(dump.find("\"enabled\""), dump.rfind("\"enabled\""));
    EXPECT_EQ(dump.find("\"file\""), dump.rfind("\"file\""));
}

TEST_F(SceneDumpTest, ListsChildrenInDrawingOrder) {
    std::string dump = player::sceneDumpJson(session.app());
    size_t under = dump.find("\"under\""), hair = dump.find("\"hairSprite\""),
           burst = dump.find("\"burst\""), menu = dump.find("\"hudMenu\"");
    // npos is the largest size_t, so once the menu is known to be found, the chain of comparisons
    // also fails if one of the other names is absent.
    ASSERT_NE(menu, std::string::npos);
    EXPECT_LT(under, hair);
    EXPECT_LT(hair, burst);
    EXPECT_LT(burst, menu);
}

TEST_F(SceneDumpTest, ShowsTheSceneBeingEnteredDuringAFade) {
    session.app().replaceScene(sceneWithScreen("HelloWorld"), 0.5f);
    // Ten frames are about 0.17 s of the 0.5 s fade, so the change is still under way when the
    // dump is taken.
    session.frames(10);
    ASSERT_TRUE(session.app().isChangingScene());
    std::string dump = player::sceneDumpJson(session.app());
    EXPECT_EQ(dump.rfind("{\"screen\":\"HelloWorld\"", 0), 0u) << dump;
    EXPECT_EQ(dump.find("hairSprite"), std::string::npos);
}

// Uses a session of its own with no view and no scene, and compares the whole text, closing
// newline included.
TEST(SceneDump, HasNoScreenAndNoNodesWithoutAScene) {
    headless::Session session;
    EXPECT_EQ(player::sceneDumpJson(session.app()),
              "{\"screen\":null,\"visible\":[0,0],\"designScale\":[1,1],\"t\":0,\"nodes\":[]}\n");
}

}  // namespace
