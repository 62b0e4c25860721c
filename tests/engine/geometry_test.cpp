#include <gtest/gtest.h>

#include "backends/headless/session.h"
#include "engine/sprite.h"
#include "support/png_fixture.h"

using namespace engine;

namespace {

void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.minX(), x, 1e-3f);
    EXPECT_NEAR(r.minY(), y, 1e-3f);
    EXPECT_NEAR(r.size.width, w, 1e-3f);
    EXPECT_NEAR(r.size.height, h, 1e-3f);
}

TEST(RectTest, EdgesCountAsInsideForPointsAndRectangles) {
    Rect r(10, 10, 20, 10);
    EXPECT_TRUE(r.containsPoint({10, 10}));
    EXPECT_TRUE(r.containsPoint({30, 20}));
    EXPECT_FALSE(r.containsPoint({30.01f, 20}));
    EXPECT_TRUE(r.intersectsRect(Rect(30, 20, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(30.5f, 0, 5, 50)));
    EXPECT_TRUE(r.intersectsRect(Rect(15, 12, 1, 1)));
}

class BoundingBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pictures.write("box.png", 40, 20);
        session.app().assets().setRoot(pictures.path());
        sprite = Sprite::create("box.png");
        sprite->setPosition(100, 100);
    }
    testing_support::PngFolder pictures;
    headless::Session session;
    std::unique_ptr<Sprite> sprite;
};

TEST_F(BoundingBoxTest, FollowsAnchorScaleAndRotation) {
    expectRect(sprite->boundingBox(), 80, 90, 40, 20);
    sprite->setAnchor({0, 0});
    expectRect(sprite->boundingBox(), 100, 100, 40, 20);
    sprite->setAnchor({0.5f, 0.5f});
    sprite->setScale(2.0f, 0.5f);
    expectRect(sprite->boundingBox(), 60, 95, 80, 10);
    sprite->setScale(1.0f);
    sprite->setRotation(90.0f);
    expectRect(sprite->boundingBox(), 90, 80, 20, 40);
    sprite->setRotation(45.0f);
    float side = (40.0f + 20.0f) * 0.70710678f;
    expectRect(sprite->boundingBox(), 100 - side / 2, 100 - side / 2, side, side);
}

TEST_F(BoundingBoxTest, IgnoresVisibilityAndOpacity) {
    sprite->setVisible(false);
    sprite->setOpacity(0);
    expectRect(sprite->boundingBox(), 80, 90, 40, 20);
}

TEST_F(BoundingBoxTest, PositiveRotationIsClockwise) {
    sprite->setAnchor({0, 0.5f});
    sprite->setRotation(90.0f);
    // The right-hand end of the picture now points down the screen (y grows upwards).
    Vec2 end = sprite->convertToWorldSpace({40, 10});
    EXPECT_NEAR(end.x, 100.0f, 1e-3f);
    EXPECT_NEAR(end.y, 60.0f, 1e-3f);
}

TEST_F(BoundingBoxTest, NewPictureTakesItsFullSizeAndKeepsPlacement) {
    pictures.write("wide.png", 90, 30);
    sprite->setScale(2.0f);
    sprite->setPicture("wide.png");
    EXPECT_EQ(sprite->contentSize(), Size(90, 30));
    EXPECT_EQ(sprite->position(), Vec2(100, 100));
    EXPECT_FLOAT_EQ(sprite->scaleX(), 2.0f);
}

// A sprite inside a scaled, turned and moved panel: its box in the panel's parent, in the world
// and in a sibling's space, and the hit tests there.
TEST_F(BoundingBoxTest, InAnyNodesSpaceTheBoxIsTheOneDrawnThere) {
    auto world = Node::create();
    Node* panel = world->add(Node::create());
    panel->setAnchor({0, 0});
    panel->setPosition(300, 200);
    panel->setScale(2.0f);
    panel->setRotation(90.0f);  // clockwise: the panel's x axis points down the screen
    Sprite* inside = panel->add(Sprite::create("box.png"));
    inside->setPosition(10, 0);  // 40 x 20 about (10, 0) in the panel

    expectRect(inside->boundingBoxIn(panel), -10, -10, 40, 20);
    // The panel's (x, y) lands at (300 + 2y, 200 - 2x): the box turns upright and doubles.
    expectRect(inside->boundingBoxIn(world.get()), 280, 140, 40, 80);
    expectRect(inside->boundingBoxIn(nullptr), 280, 140, 40, 80);

    Node* other = world->add(Node::create());
    other->setAnchor({0, 0});
    other->setPosition(280, 140);
    other->setScale(0.5f);
    expectRect(inside->boundingBoxIn(other), 0, 0, 80, 160);

    EXPECT_TRUE(boxHolds(*inside, {300, 180}, world.get()));
    EXPECT_FALSE(boxHolds(*inside, {300, 130}, world.get()));
    Sprite* probe = world->add(Sprite::create("box.png"));
    probe->setPosition(339, 230);  // from (319, 220): the corner of the two boxes touches
    EXPECT_TRUE(boxesMeet(*inside, *probe, world.get()));
    probe->setPosition(341, 230);
    EXPECT_FALSE(boxesMeet(*inside, *probe, world.get()));
}

TEST(NodeTreeTest, ChildrenDrawInZOrderWithArrivalBreakingTies) {
    headless::Session session;
    auto root = Node::create();
    Node* a = root->add(Node::create(), 2, "a");
    Node* b = root->add(Node::create(), 1, "b");
    Node* c = root->add(Node::create(), 2, "c");
    EXPECT_EQ(root->children(), (std::vector<Node*>{b, a, c}));
    root->reorderChild(b, 5);
    EXPECT_EQ(root->children(), (std::vector<Node*>{a, c, b}));
    // A child reordered to its own z goes after its equals, as one that has just arrived.
    root->reorderChild(a, 2);
    EXPECT_EQ(root->children(), (std::vector<Node*>{c, a, b}));
    Node* d = root->add(Node::create(), -1, "d");
    Node* e = root->add(Node::create(), 2, "e");
    EXPECT_EQ(root->children(), (std::vector<Node*>{d, c, a, e, b}));
    EXPECT_EQ(root->findByName("c"), c);
    EXPECT_EQ(root->findByName("nobody"), nullptr);
    c->removeFromParent();
    EXPECT_EQ(root->children(), (std::vector<Node*>{d, a, e, b}));
    EXPECT_EQ(root->findByName("c"), nullptr);
}

struct ViewCase {
    Size window;
    Size visible;
    float designScaleX;
};

class ViewTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ViewTest, FixedHeightKeepsHeight768AndRoundsTheWidthUp) {
    View view("t", GetParam().window);
    view.setDesignResolution({1024, 768}, ResolutionPolicy::FixedHeight);
    EXPECT_EQ(view.visibleSize(), GetParam().visible);
    EXPECT_FLOAT_EQ(view.visibleSize().width / 1024.0f, GetParam().designScaleX);
    // A view location and its drawing coordinates go back and forth.
    Vec2 d = view.toDrawing({10, 20});
    Vec2 p = view.toPixels(d);
    EXPECT_NEAR(p.x, 10.0f, 1e-3f);
    EXPECT_NEAR(p.y, 20.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Windows, ViewTest,
                         ::testing::Values(ViewCase{{1024, 768}, {1024, 768}, 1.0f},
                                           ViewCase{{1366, 768}, {1366, 768}, 1.333984375f},
                                           ViewCase{{1920, 1080}, {1366, 768}, 1.333984375f},
                                           ViewCase{{2048, 1536}, {1024, 768}, 1.0f},
                                           ViewCase{{800, 800}, {768, 768}, 0.75f}));

struct RefitCase {
    Size layout;      // the frame the scene was laid out for
    Size frame;       // the frame now
    Vec2 bottomLeft;  // where the drawing origin is shown, in pixels
    Vec2 topRight;    // where the far corner of the visible area is shown
};

class RefitTest : public ::testing::TestWithParam<RefitCase> {};

// A scene keeps the visible area it was laid out for when the frame changes under it: it is
// shown whole, as large as fits, in the middle, and a touch reaches what is drawn under it.
TEST_P(RefitTest, AResizedFrameShowsTheSceneWholeAndCentredWithBars) {
    const RefitCase& c = GetParam();
    View view("t", c.frame);
    view.setDesignResolution({1024, 768}, ResolutionPolicy::FixedHeight);
    Size visible = view.visibleSizeFor(c.layout);
    Affine toPixels = view.drawingToPixels(c.layout);
    Vec2 origin = toPixels.apply({0, 0});
    Vec2 corner = toPixels.apply({visible.width, visible.height});
    EXPECT_NEAR(origin.x, c.bottomLeft.x, 1e-3f);
    EXPECT_NEAR(origin.y, c.bottomLeft.y, 1e-3f);
    EXPECT_NEAR(corner.x, c.topRight.x, 1e-3f);
    EXPECT_NEAR(corner.y, c.topRight.y, 1e-3f);
    Vec2 middle = view.toDrawing({c.frame.width / 2, c.frame.height / 2}, c.layout);
    EXPECT_NEAR(middle.x, visible.width / 2, 1e-2f);
    EXPECT_NEAR(middle.y, visible.height / 2, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Frames, RefitTest,
                         ::testing::Values(
                             // Unchanged: the scene fills the frame.
                             RefitCase{{1024, 768}, {1024, 768}, {0, 768}, {1024, 0}},
                             // Wider: bars left and right.
                             RefitCase{{1024, 768}, {1280, 720}, {160, 720}, {1120, 0}},
                             // Square: bars above and below.
                             RefitCase{{1024, 768}, {700, 700}, {0, 612.5f}, {700, 87.5f}},
                             // Twice as large: the same picture, twice the pixels.
                             RefitCase{{1366, 768}, {2732, 1536}, {0, 1536}, {2732, 0}}));

}  // namespace
