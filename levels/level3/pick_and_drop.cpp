// The first two tasks, one mechanism: a picker taken from the panel brings its container in,
// carries whatever its jaws meet and drops it where its jaws meet the container; let go, it
// puts back what it did not drop. Four towels go into the laundry basket, then five pieces of
// trash into the garbage can (whose mouth is a small unseen marker).
#include "levels/kit/drag.h"
#include "levels/kit/hints.h"
#include "levels/level3/garden_rows.h"

namespace game {
namespace level3 {
namespace {

// Item n stands at homes[n - 1].
constexpr engine::Vec2 kTowelHomes[] = {
    {357.0f, 436.0f}, {650.0f, 457.0f}, {835.0f, 427.0f}, {440.0f, 507.0f}};
constexpr engine::Vec2 kTrashHomes[] = {
    {866.0f, 140.0f}, {308.0f, 143.0f}, {546.0f, 451.0f}, {686.0f, 148.0f}, {541.0f, 138.0f}};

constexpr engine::Vec2 kPickerOffset{1.0f, 1.0f};
constexpr engine::Vec2 kJawsOffset{-80.0f, -80.0f};
constexpr int kCarriedZ = 19;
constexpr float kContainerSeconds = 0.5f;
constexpr float kDropSeconds = 0.2f;
// Where a whole task's items go when it is done.
constexpr engine::Vec2 kDoneItemsPlace{2000.0f, 2000.0f};

}  // namespace

// A container (or its mouth) that comes in while its picker is held.
struct ContainerMove {
    engine::Sprite* L::*container;  // null: no second one
    engine::Vec2 in;
    engine::Vec2 out;
};

struct PickRow {
    bool L::*enabled;
    engine::Sprite* L::*icon;
    int tool;
    engine::Sprite* L::*picker;
    engine::Sprite* L::*dot;
    ItemsOf items;
    const engine::Vec2* homes;
    // The box the dot must meet for a carried item to count.
    engine::Sprite* L::*target;
    ContainerMove containers[2];
    // The grab, as the game names it, run on the picker on every move that carries an item.
    const char* grab;
    const char* closedFrame;
    const char* openFrame;
    // When every item is in: the tool offered next, and the callback that follows (null: none).
    bool L::*nextEnabled;
    engine::Sprite* L::*nextIcon;
    void (L::*then)(float);
    float thenDelay;
};

}  // namespace level3

// The level's own rows and places.
using namespace level3;

void LevelScreen_3::buildPickers() {
    // clang-format off
    static constexpr SpriteRow<L> kPickers[] = {
        {slot<&L::laundryThumb>,  "laundryThumb",  "laundryPicker_thumb.png", kUpperSlot,        kToolZ},
        {slot<&L::laundryPicker>, "laundryPicker", "laundryPicker_open.png",  kUpperSlot,        kToolZ, kHidden},
        hitDot(slot<&L::laundryDot>, "laundryDot"),
        {slot<&L::laundryBasket>, "laundryBasket", "laundryBasket.png",       {1500.0f, 490.0f}, 4},
        {slot<&L::garbageThumb>,  "garbageThumb",  "garbagePicker_thumb.png", kLowerSlot,        kToolZ},
        {slot<&L::garbagePicker>, "garbagePicker", "garbagePicker_open.png",  kLowerSlot,        kToolZ, kHidden},
        hitDot(slot<&L::garbageDot>, "garbageDot"),
        {slot<&L::garbageCan>,    "garbageCan",    "garbageCan.png",          {1500.0f, 490.0f}, 4},
        {slot<&L::garbageCanDot>, "garbageCanDot", "dott_sprite.png",         {1500.0f, 526.0f}, kDotZ, kHidden, 255, 0.5f},
    };
    // clang-format on
    build(kPickers);
    pulseIcon(laundryThumb);
}

void LevelScreen_3::buildPickItems() {
    // clang-format off
    static constexpr SpriteRow<L> kTowels[] = {
        {slot<&L::towels, 1>, "towels[1]", "dirtyTowel_1.png", kTowelHomes[0], kItemZ},
        {slot<&L::towels, 2>, "towels[2]", "dirtyTowel_2.png", kTowelHomes[1], kItemZ},
        {slot<&L::towels, 3>, "towels[3]", "dirtyTowel_3.png", kTowelHomes[2], kItemZ},
        {slot<&L::towels, 4>, "towels[4]", "dirtyTowel_4.png", kTowelHomes[3], kItemZ},
    };
    static constexpr HandRow kTowelHands[] = {
        {slot<&L::towelHands, 1>, "towelHands[1]", "Down_Hand.png", {330.0f, 534.0f}, {330.0f, 524.0f}, {330.0f, 534.0f}},
        {slot<&L::towelHands, 2>, "towelHands[2]", "Down_Hand.png", {648.0f, 539.0f}, {648.0f, 529.0f}, {648.0f, 539.0f}},
        {slot<&L::towelHands, 3>, "towelHands[3]", "Down_Hand.png", {828.0f, 513.0f}, {828.0f, 503.0f}, {828.0f, 513.0f}},
        {slot<&L::towelHands, 4>, "towelHands[4]", "Down_Hand.png", {417.0f, 603.0f}, {417.0f, 593.0f}, {417.0f, 603.0f}},
    };
    static constexpr SpriteRow<L> kTrash[] = {
        {slot<&L::trashItems, 1>, "trashItems[1]", "trash_1.png", kTrashHomes[0], kItemZ},
        {slot<&L::trashItems, 2>, "trashItems[2]", "trash_2.png", kTrashHomes[1], kItemZ},
        {slot<&L::trashItems, 3>, "trashItems[3]", "trash_3.png", kTrashHomes[2], kItemZ},
        {slot<&L::trashItems, 4>, "trashItems[4]", "trash_4.png", kTrashHomes[3], kItemZ},
        {slot<&L::trashItems, 5>, "trashItems[5]", "trash_5.png", kTrashHomes[4], kItemZ},
    };
    // Hand 3 starts at 521 but bobs between 530 and 520: its first move is 9 long, the others 10.
    static constexpr HandRow kTrashHands[] = {
        {slot<&L::trashHands, 1>, "trashHands[1]", "Down_Hand.png", {855.0f, 225.0f}, {855.0f, 235.0f}, {855.0f, 225.0f}},
        {slot<&L::trashHands, 2>, "trashHands[2]", "Down_Hand.png", {304.0f, 220.0f}, {304.0f, 230.0f}, {304.0f, 220.0f}},
        {slot<&L::trashHands, 3>, "trashHands[3]", "Down_Hand.png", {542.0f, 521.0f}, {542.0f, 530.0f}, {542.0f, 520.0f}},
        {slot<&L::trashHands, 4>, "trashHands[4]", "Down_Hand.png", {677.0f, 234.0f}, {677.0f, 244.0f}, {677.0f, 234.0f}},
        {slot<&L::trashHands, 5>, "trashHands[5]", "Down_Hand.png", {532.0f, 225.0f}, {532.0f, 235.0f}, {532.0f, 225.0f}},
    };
    // clang-format on
    build(kTowels);
    buildHands(*this, kTowelHands);
    build(kTrash);
    buildHands(*this, kTrashHands);
}

const PickRow& LevelScreen_3::pickRow(PickTask task) {
    // clang-format off
    static const PickRow kRows[] = {
        {&L::laundryEnabled, &L::laundryThumb, kLaundryTool, &L::laundryPicker, &L::laundryDot,
         [](L& l) { return ItemSet(l.towels, l.towelHands, l.towelDone); }, kTowelHomes,
         &L::laundryBasket,
         {{&L::laundryBasket, {910.0f, 490.0f}, {1500.0f, 490.0f}}, {nullptr, {}, {}}},
         "Laundry", "laundryPicker_closed.png", "laundryPicker_open.png",
         &L::garbageEnabled, &L::garbageThumb, nullptr, 0.0f},
        {&L::garbageEnabled, &L::garbageThumb, kGarbageTool, &L::garbagePicker, &L::garbageDot,
         [](L& l) { return ItemSet(l.trashItems, l.trashHands, l.trashDone); }, kTrashHomes,
         &L::garbageCanDot,
         {{&L::garbageCan, {910.0f, 490.0f}, {1500.0f, 490.0f}}, {&L::garbageCanDot, {926.0f, 526.0f}, {1500.0f, 526.0f}}},
         "Garbage", "garbagePicker_closed.png", "garbagePicker_open.png",
         nullptr, nullptr, &L::ToolHidePhase1, 1.0f},
    };
    // clang-format on
    return kRows[static_cast<int>(task)];
}

TouchChecks<L> LevelScreen_3::pickAndDropChecks() {
    return {
        {&L::laundryEnabled, &L::laundryThumb, &L::takePicker<PickTask::Laundry>},
        {&L::garbageEnabled, &L::garbageThumb, &L::takePicker<PickTask::Garbage>},
    };
}

ToolBranches<L> LevelScreen_3::pickAndDropBranches() {
    return {
        {kLaundryTool, &L::movePicker<PickTask::Laundry>, &L::releasePicker<PickTask::Laundry>},
        {kGarbageTool, &L::movePicker<PickTask::Garbage>, &L::releasePicker<PickTask::Garbage>},
    };
}

template <PickTask T>
void LevelScreen_3::takePicker() {
    const PickRow& row = pickRow(T);
    clickedSound();
    row.items(*this).showHandsOfUndone();
    for (const ContainerMove& c : row.containers)
        if (c.container)
            (this->*c.container)
                ->runAction(engine::act::moveTo(kContainerSeconds, designPoint(c.in)));
    activeTool = row.tool;
}

// Only the first item in the order that the jaws meet is taken. One already in its container is
// not tried any more: it lies unseen where it was dropped, and the next item brought to that
// very spot counts too.
template <PickTask T>
void LevelScreen_3::movePicker() {
    const PickRow& row = pickRow(T);
    engine::Sprite* picker = this->*row.picker;
    engine::Sprite* jaws = this->*row.dot;
    (this->*row.icon)->setVisible(false);
    picker->setVisible(true);
    kit::follow(*this, {picker, kPickerOffset, jaws, kJawsOffset});

    const ItemSet items = row.items(*this);
    const int n = items.firstUndoneMet(*this, jaws);
    if (n == 0) return;
    engine::Sprite* item = items.item(n);
    items.hand(n)->setVisible(false);
    playToolFrames(picker, row.closedFrame, row.openFrame);
    reorderChild(item, kCarriedZ);
    item->setPosition(jaws->position());
    if (boxesMeet(jaws, this->*row.target)) {
        item->runAction(engine::act::scaleTo(kDropSeconds, 0.0f));
        items.done(n) = 1;
    }
}

template <PickTask T>
void LevelScreen_3::releasePicker() {
    const PickRow& row = pickRow(T);
    (this->*row.icon)->setVisible(true);
    (this->*row.picker)->setVisible(false);
    for (const ContainerMove& c : row.containers)
        if (c.container)
            (this->*c.container)
                ->runAction(engine::act::moveTo(kContainerSeconds, designPoint(c.out)));

    const ItemSet items = row.items(*this);
    items.hideHands();
    for (int n = 1; n <= items.count(); ++n) {
        if (items.done(n) == 1) continue;
        reorderChild(items.item(n), kItemZ);
        kit::snapBack(*this, items.item(n), row.homes[n - 1]);
    }

    if (items.allDone()) {
        kit::stopPulse(*this, this->*row.icon);
        for (int n = 1; n <= items.count(); ++n)
            items.item(n)->setPosition(kDoneItemsPlace);
        this->*row.enabled = false;
        if (row.nextEnabled) offerTool(row.nextEnabled, row.nextIcon);
        if (row.then) schedule(row.then, row.thenDelay);
    }
    activeTool = kNoTool;
}

}  // namespace game
