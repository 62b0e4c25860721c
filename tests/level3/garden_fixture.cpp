/*
 * Plays level 3 by sending touches to a game session and reading back what the level did. SetUp
 * launches the game and stores the level pointer that the later checks read. Each task helper
 * starts from the state the one before it left, so they work only in the game's order, which
 * playUpTo keeps. Waits between them let a timed change-over end before the next touch. The last
 * functions read sprites, sound events and emitters without changing the game.
 */
#include "level3/garden_fixture.h"

#include <algorithm>

#include "app/screen_table.h"
#include "app/sound_switch.h"

namespace level3_test {

const Vec2 kTowelHomes[4] = {{357, 436}, {650, 457}, {835, 427}, {440, 507}};
const Vec2 kTrashHomes[5] = {{866, 140}, {308, 143}, {546, 451}, {686, 148}, {541, 138}};
const Vec2 kTwigHomes[6] = {{281, 606}, {348, 605}, {455, 621}, {507, 617}, {721, 620}, {777, 605}};
const Vec2 kAlgaeHomes[4] = {{228, 401}, {640, 413}, {885, 351}, {408, 150}};
const Vec2 kDirtHomes[3] = {{240, 450}, {330, 525}, {600, 504}};

void GardenTest::SetUp() {
    ASSERT_TRUE(session.launch());
    ASSERT_TRUE(game::changeScreen(game::ScreenId::Level3));
    session.finishScreenChange();
    level = session.screenAs<game::LevelScreen_3>();
    ASSERT_NE(level, nullptr);
    // Drops what launching and entering the level recorded, so a test counts only its own events.
    session.clearRecords();
}

void GardenTest::moveAlong(Vec2 from, Vec2 to, int steps) {
    // Starts at 1 because the touch is already at the start; the last step has t = 1 and so ends
    // on the target.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        session.move(from + (to - from) * t);
    }
}

void GardenTest::carry(Vec2 icon, Vec2 item, Vec2 drop) {
    // The finger stands 80 right of and 80 above the item: for the first towel at (357, 436) it
    // goes to (437, 516).
    const Vec2 grip = touchFor(item, kJaws);
    session.down(icon);
    // A single jump, so the jaws meet no other piece on the way to this one.
    session.move(grip);
    moveAlong(grip, drop, 30);
    session.up(drop);
}

// Each towel let go at its own place in the basket, so that none lies where the next one
// comes in.
void GardenTest::clearTowels() {
    const Vec2 drops[] = {{960, 560}, {975, 575}, {990, 590}, {1005, 605}};
    for (int k = 0; k < 4; ++k)
        carry(kUpperSlot, kTowelHomes[k], drops[k]);
    ASSERT_TRUE(level->state().garbageEnabled);
}

// The marker is small: each piece is let go on it, a little beside the last one.
void GardenTest::dropTrash() {
    // The unshifted touch (1006, 606) puts the jaws at (926, 526), the marker's centre; a nudge
    // moves them 3 at most on each axis.
    const Vec2 nudges[] = {{0, 0}, {3, 3}, {-3, -3}, {3, -3}, {-3, 3}};
    for (int k = 0; k < 5; ++k)
        carry(kLowerSlot, kTrashHomes[k], kCanMarkerTouch + nudges[k]);
}

void GardenTest::clearTrash() {
    dropTrash();
    ASSERT_FALSE(level->state().garbageEnabled);
    session.seconds(1.05f);
    ASSERT_TRUE(level->state().netStepEnabled[1]);
    session.seconds(0.55f);  // the net's icon comes into its slot
}

void GardenTest::scoopLeaves() {
    for (int k = 0; k < 4; ++k) {
        session.tap(kUpperSlot);
        session.seconds(0.95f);
    }
    session.seconds(2.55f);
    ASSERT_TRUE(level->state().trimmerEnabled);
}

void GardenTest::cutTwigs() {
    // One touch is held through all six twigs, each path starting where the last ended.
    session.down(kLowerSlot);
    Vec2 at = kLowerSlot;
    for (const Vec2& twig : kTwigHomes) {
        const Vec2 next = touchFor(twig, kBlades);
        moveAlong(at, next, 12);
        at = next;
    }
    session.up(at);
    session.seconds(1.05f);
    ASSERT_TRUE(level->state().spongeEnabled);
    session.seconds(0.55f);  // the sponge's icon comes into its slot
}

void GardenTest::playUpTo(Task next) {
    // Tasks compare in their declared order: Twigs plays towels, trash and leaves, while Towels
    // plays nothing. A failed assertion leaves only its own helper, so the later ones still run.
    if (next > Task::Towels) {
        clearTowels();
        session.seconds(0.6f);  // the basket leaves
    }
    if (next > Task::Trash) clearTrash();
    if (next > Task::Leaves) scoopLeaves();
    if (next > Task::Twigs) cutTwigs();
    if (next > Task::Algae) scrubAlgae();
}

void GardenTest::rub(Vec2 at, int moves) {
    // Alternates between 4 left and 4 right, so each move after the first shifts the tool by 8.
    for (int i = 0; i < moves; ++i)
        session.move(at + Vec2{i % 2 ? 4.0f : -4.0f, 0.0f});
}

void GardenTest::scrubAlgae() {
    session.down(kUpperSlot);
    Vec2 at = kUpperSlot;
    for (const Vec2& patch : kAlgaeHomes) {
        // The sponge needs no offset: the finger goes to the patch itself.
        moveAlong(at, patch, 10);
        rub(patch, 85);
        at = patch;
    }
    session.up(at);
    ASSERT_TRUE(level->state().broomEnabled);
}

void GardenTest::sweepDirt(bool release) {
    session.down(kLowerSlot);
    Vec2 at = kLowerSlot;
    for (const Vec2& patch : kDirtHomes) {
        const Vec2 next = touchFor(patch, kBristles);
        moveAlong(at, next, 10);
        rub(next, 85);
        at = next;
    }
    // Without the release the touch stays down, and the caller has to lift it.
    if (release) session.up(at);
}

// The same taps switch the sound either way, so the callers check which state came out.
void GardenTest::tapSoundButton() {
    session.tap({940.0f, 650.0f});
    session.seconds(0.6f);
    session.tap({940.0f, 450.0f});
    session.tap({940.0f, 650.0f});
    session.seconds(0.6f);
}

void GardenTest::turnSoundOff() {
    tapSoundButton();
    ASSERT_EQ(MUSIC, 0);
    // Removes the sounds of the column's own taps from the records.
    session.clearRecords();
}

void GardenTest::turnSoundOn() {
    tapSoundButton();
    ASSERT_EQ(MUSIC, 1);
}

engine::Sprite* GardenTest::sprite(const std::string& name) const {
    auto* s = session.find<engine::Sprite>(name);
    EXPECT_NE(s, nullptr) << name;
    return s;
}

Vec2 GardenTest::designPosition(const engine::Node* node) const {
    return session.designPointOf(node);
}

float GardenTest::relativeScale(const engine::Node* node) const {
    return node->scaleX() / level->designScaleX;
}

std::vector<std::string> GardenTest::effectsPlayed() const {
    return session.effectsPlayed();
}

namespace {
long long idOf(const engine::TraceEvent& e) {
    return std::get<long long>(*e.field("id"));
}
}  // namespace

std::vector<long long> GardenTest::loopsStarted() const {
    std::vector<long long> ids;
    for (const engine::TraceEvent& e : session.events("effect"))
        if (e.text("op") == "play" && std::get<bool>(*e.field("loop"))) ids.push_back(idOf(e));
    return ids;
}

std::vector<long long> GardenTest::effectsStopped() const {
    std::vector<long long> ids;
    for (const engine::TraceEvent& e : session.events("effect"))
        if (e.text("op") == "stop") ids.push_back(idOf(e));
    return ids;
}

std::vector<engine::ParticleEmitter*> GardenTest::emitters() const {
    return testing_support::emittersOf(*level);
}

std::vector<engine::ParticleEmitter*> GardenTest::newEmitters(
    const std::vector<engine::ParticleEmitter*>& before) const {
    std::vector<engine::ParticleEmitter*> added;
    for (engine::ParticleEmitter* e : emitters())
        if (std::find(before.begin(), before.end(), e) == before.end()) added.push_back(e);
    return added;
}

void expectAt(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

}  // namespace level3_test
