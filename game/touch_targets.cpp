/*
 * Holds the measurements against which the taps and drops of the screens can be checked, and turns
 * a row into the node names it stands for. A reader walks the table from touchTargets, passes each
 * row to targetNodes, and looks for the names on that row's screen. The screen matters, because
 * names repeat: homeButton is a target on both Map and Level2. A row with no carried name is a
 * tap; the rows that name one are drops, and those alone give a DragStart. The table is constant
 * once built, so the two functions can be called in any order and as often as needed.
 */
#include "game/touch_targets.h"

#include "levels/kit/numbered.h"

namespace game {

using engine::Vec2;

// The buttons of menus (the level frame's column, the completion popup) claim a touch by their
// box as the engine's menu does; whoever measures a screen finds them there, so they need no row.
const std::vector<TouchTarget>& touchTargets() {
    // Fills two different places in a row: no design point, and no drag. Fields are set by
    // position and family comes last, so a family row has to write the empty drag to reach its
    // count. Some points depend on others. The basket's drag starts at (437, 516), which is towel
    // 1 at (357, 436) less the picker's offset of (-80, -80); the garbage can's start follows from
    // trash 2 in the same way, so moving either item means working out the next start again. The
    // hose and hammer points also stand in the hint hands' table and must change in both.
    constexpr auto none = std::nullopt;
    // clang-format off
    static const std::vector<TouchTarget> kTargets = {
        // The home screen and the level map.
        {ScreenId::Home,   "the play button",              nullptr,          "playButton",       Vec2{516, 199},         {99,    49.5f}},
        {ScreenId::Home,   "the more-games button",        nullptr,          "moreGamesButton",  Vec2{970, 700},         {42,    42}},
        {ScreenId::Home,   "the rate button",              nullptr,          "rateButton",       Vec2{970, 600},         {42,    42}},
        {ScreenId::Map,    "the map's home button",        nullptr,          "homeButton",       Vec2{96, 636},          {42,    42}},
        {ScreenId::Map,    "the house of level 1",         nullptr,          "level1House",      Vec2{266.4f, 228.3f},   {85,    75}},
        {ScreenId::Map,    "the house of level 2",         nullptr,          "level2House",      Vec2{146.6f, 419.9f},   {85,    75}},
        {ScreenId::Map,    "the house of level 3",         nullptr,          "level3House",      Vec2{450.1f, 464.9f},   {85,    75}},
        {ScreenId::Map,    "the house of level 4",         nullptr,          "level4House",      Vec2{605.8f, 657.6f},   {85,    75}},
        {ScreenId::Map,    "the house of level 5",         nullptr,          "level5House",      Vec2{876, 411},         {85,    75}},
        // Level 1: the poolside's taps.
        {ScreenId::Level1, "the broken chair",             nullptr,          "brokenChair",      Vec2{227, 533},         {75,    120}},
        {ScreenId::Level1, "the pool wall",                nullptr,          "poolTapDot",       Vec2{525, 240},         {24,    24}},
        {ScreenId::Level1, "the broken speaker",           nullptr,          "brokenSpeaker",    Vec2{763.59f, 523.77f}, {40,    65}},
        {ScreenId::Level1, "the hose",                     nullptr,          "hosePanel",        Vec2{926.30f, 350.88f}, {60,    75}},
        // The chair popup.
        {ScreenId::Level1, "the saw on the cut",           "saw",            "cutMarker",        Vec2{428, 447},         {119,   56},    DragStart{{675, 400}, {-93.333f, 7.5f}}},
        {ScreenId::Level1, "the new leg's slot",           "legDot",         "legSlotDot",       Vec2{428, 333},         {48,    48},    DragStart{{725, 402}, {-10, -40}}},
        {ScreenId::Level1, "the nail's place",             "nails[0]",       "nails[1]",         Vec2{422, 496},         {64,    24},    DragStart{{720, 378}, {0, 0}}},
        {ScreenId::Level1, "the hammer",                   nullptr,          "hammer",           Vec2{525, 465},         {45,    55}},
        {ScreenId::Level1, "the chair popup's close",      nullptr,          "chairCloseButton", Vec2{795, 624},         {32.4f, 32.4f}},
        // The pool popup: the drill's bit on a broken tile, the new pieces' dots on their slots.
        {ScreenId::Level1, "broken tile 1 under the bit",  "drillDot",       "brokenTiles[1]",   Vec2{332.30f, 444.90f}, {44,    44},    DragStart{{490, 225}, {-124, 70}}},
        {ScreenId::Level1, "broken tile 11 under the bit", "drillDot",       "brokenTiles[11]",  Vec2{713.67f, 483.84f}, {44,    44},    DragStart{{490, 225}, {-124, 70}}},
        {ScreenId::Level1, "tile piece 1's slot",          "pieceDots[1]",   "pieceSlotDots[1]", Vec2{357.26f, 374.02f}, {48,    48},    DragStart{{467, 257}, {1, 1}}},
        {ScreenId::Level1, "tile piece 4's slot",          "pieceDots[4]",   "pieceSlotDots[4]", Vec2{713.67f, 483.84f}, {48,    48},    DragStart{{723, 202}, {1, 1}}},
        {ScreenId::Level1, "the pool popup's close",       nullptr,          "popupCloseButton", Vec2{795, 624},         {32.4f, 32.4f}},
        // The speaker popup: the screwdriver's tip on a hole and on a screw, a wire's end.
        {ScreenId::Level1, "screw 1's hole",               "screwdriverDot", "screwDots[1]",     Vec2{381.22f, 527.76f}, {33.6f, 33.6f}, DragStart{{724.65f, 209.29f}, {-55, -47}}},
        {ScreenId::Level1, "screw 4's hole",               "screwdriverDot", "screwDots[4]",     Vec2{380.22f, 223.26f}, {33.6f, 33.6f}, DragStart{{724.65f, 209.29f}, {-55, -47}}},
        {ScreenId::Level1, "screw 1, screwed in",          "screwdriverDot", "screws[1]",        Vec2{381.22f, 527.76f}, {24.6f, 24.6f}, DragStart{{724.65f, 209.29f}, {-55, -47}}},
        {ScreenId::Level1, "the red wire's first end",     nullptr,          "cutWires[red1]",   Vec2{377.22f, 447.90f}, {35,    16}},
        // Level 2: the buttons at the right edge, the tool column, the item panel.
        {ScreenId::Level2, "the nail shop's home button",  nullptr,          "homeButton",       Vec2{963, 640},         {40,    40}},
        {ScreenId::Level2, "the nail shop's restart",      nullptr,          "restartButton",    Vec2{963, 408},         {42,    42}},
        {ScreenId::Level2, "the nail shop's next",         nullptr,          "nextButton",       Vec2{963, 300},         {42,    42}},
        {ScreenId::Level2, "apply to all",                 nullptr,          "applyAllButton",   Vec2{963, 640},         {40,    40}},
        {ScreenId::Level2, "apply to this finger",         nullptr,          "applyOneButton",   Vec2{963, 520},         {40,    40}},
        {ScreenId::Level2, "the tool column's up arrow",   nullptr,          "toolUpArrow",      Vec2{65.7f, 657.6f},    {32,    25}},
        {ScreenId::Level2, "the tool column's down arrow", nullptr,          "toolDownArrow",    Vec2{65.7f, 115.4f},    {32,    25}},
        {ScreenId::Level2, "the background tool",          nullptr,          "backgroundTool",   Vec2{65.7f, 565.7f},    {50,    45}},
        {ScreenId::Level2, "the skin tool",                nullptr,          "skinTool",         Vec2{65.7f, 466.8f},    {50,    45}},
        {ScreenId::Level2, "the nail clipper",             nullptr,          "nailClipperTool",  Vec2{65.7f, 346},       {50,    45}},
        {ScreenId::Level2, "the finger tool",              nullptr,          "fingerTool",       Vec2{65.7f, 221.3f},    {50,    45}},
        {ScreenId::Level2, "the polish tool",              nullptr,          "polishTool",       Vec2{65.7f, 555.7f},    {50,    45}},
        {ScreenId::Level2, "the stamp tool",               nullptr,          "stampTool",        Vec2{65.7f, 436.8f},    {50,    45}},
        {ScreenId::Level2, "the tips tool",                nullptr,          "tipsTool",         Vec2{65.7f, 316},       {50,    45}},
        {ScreenId::Level2, "the stickers tool",            nullptr,          "stickersTool",     Vec2{65.7f, 211.3f},    {50,    45}},
        {ScreenId::Level2, "the item panel's up arrow",    nullptr,          "itemsUpArrow",     Vec2{195, 623},         {32,    25}},
        {ScreenId::Level2, "the item panel's down arrow",  nullptr,          "itemsDownArrow",   Vec2{195, 147},         {32,    25}},
        {ScreenId::Level2, "the background thumbnails",    nullptr,          "backgroundThumbs", none,                   {50,    50},    none, 9},
        {ScreenId::Level2, "the skin thumbnails",          nullptr,          "skinThumbs",       none,                   {50,    50},    none, 5},
        {ScreenId::Level2, "the nail shape thumbnails",    nullptr,          "shapeThumbs",      none,                   {50,    50},    none, 5},
        {ScreenId::Level2, "the polish thumbnails",        nullptr,          "polishThumbs",     none,                   {50,    50},    none, 6},
        {ScreenId::Level2, "the stamp thumbnails",         nullptr,          "stampThumbs",      none,                   {50,    50},    none, 15},
        {ScreenId::Level2, "the tip thumbnails",           nullptr,          "tipThumbs",        none,                   {50,    50},    none, 15},
        {ScreenId::Level2, "the sticker thumbnails",       nullptr,          "stickerThumbs",    none,                   {50,    50},    none, 15},
        // Level 3: the panel's icons, the pickers' jaws on what they take and where they drop it.
        {ScreenId::Level3, "the laundry picker's icon",    nullptr,          "laundryThumb",     Vec2{70, 474},          {45,    45}},
        {ScreenId::Level3, "towel 1 in the jaws",          "laundryDot",     "towels[1]",        Vec2{357, 436},         {59.6f, 39.6f}, DragStart{{70, 474}, {-80, -80}}},
        {ScreenId::Level3, "the laundry basket",           "laundryDot",     "laundryBasket",    Vec2{910, 490},         {89.6f, 79.6f}, DragStart{{437, 516}, {-80, -80}}},
        {ScreenId::Level3, "trash 2 in the jaws",          "garbageDot",     "trashItems[2]",    Vec2{308, 143},         {44.6f, 39.6f}, DragStart{{70, 254}, {-80, -80}}},
        {ScreenId::Level3, "the garbage can's mouth",      "garbageDot",     "garbageCanDot",    Vec2{926, 526},         {21.6f, 21.6f}, DragStart{{388, 223}, {-80, -80}}},
        // The net's icon, the trimmer's dot on a twig, the sponge on algae, the broom's dot on dirt.
        {ScreenId::Level3, "the net's icon",               nullptr,          "netThumb",         Vec2{70, 474},          {50,    50}},
        {ScreenId::Level3, "twig 1 under the trimmer",     "trimmerDot",     "treeCuts[1]",      Vec2{281, 606},         {31.6f, 31.6f}, DragStart{{70, 254}, {-100, 50}}},
        {ScreenId::Level3, "algae 1 under the sponge",     "sponge",         "algae[1]",         Vec2{228, 401},         {95,    65},    DragStart{{70, 474}, {0, 0}}},
        {ScreenId::Level3, "dirt 1 under the broom",       "broomDot",       "dirtPatches[1]",   Vec2{240, 450},         {59.6f, 39.6f}, DragStart{{70, 254}, {-10, -100}}},
        // Level 4: the category panel and its arrows, the side desk's arrows and thumbnails.
        {ScreenId::Level4, "the category panel's up arrow",   nullptr,       "pageUpButton",     Vec2{65.7f, 657.6f},    {32,    25}},
        {ScreenId::Level4, "the category panel's down arrow", nullptr,       "pageDownButton",   Vec2{65.7f, 115.4f},    {32,    25}},
        {ScreenId::Level4, "the category buttons",         nullptr,          "categoryButtons",  none,                   {50,    50},    none, 6},
        {ScreenId::Level4, "the side desk's up arrow",     nullptr,          "deskUpArrow",      Vec2{195, 657.6f},      {32,    25}},
        {ScreenId::Level4, "the side desk's down arrow",   nullptr,          "deskDownArrow",    Vec2{195, 115.4f},      {32,    25}},
        {ScreenId::Level4, "the umbrella thumbnails",      nullptr,          "thumbs[1]",        none,                   {50,    50},    none, 8},
        {ScreenId::Level4, "the chair thumbnails",         nullptr,          "thumbs[2]",        none,                   {50,    50},    none, 8},
        {ScreenId::Level4, "the decoration thumbnails",    nullptr,          "thumbs[3]",        none,                   {50,    50},    none, 5},
        {ScreenId::Level4, "the drink thumbnails",         nullptr,          "thumbs[4]",        none,                   {50,    50},    none, 8},
        {ScreenId::Level4, "the food stand thumbnails",    nullptr,          "thumbs[5]",        none,                   {50,    50},    none, 8},
        {ScreenId::Level4, "the centrepiece thumbnails",   nullptr,          "thumbs[6]",        none,                   {50,    50},    none, 7},
        {ScreenId::Level4, "the last centrepiece",         nullptr,          "thumbs[6][8]",     none,                   {80,    50}},
        // Level 5: the category panel's arrows and its eight buttons.
        {ScreenId::Level5, "the wardrobe's up arrow",      nullptr,          "pageUpButton",     Vec2{65.7f, 657.6f},    {32,    25}},
        {ScreenId::Level5, "the wardrobe's down arrow",    nullptr,          "pageDownButton",   Vec2{65.7f, 115.4f},    {32,    25}},
        {ScreenId::Level5, "the hair button",              nullptr,          "hairThumb",        Vec2{65.7f, 546},       {50,    45}},
        {ScreenId::Level5, "the top button",               nullptr,          "topThumb",         Vec2{65.7f, 436},       {50,    45}},
        {ScreenId::Level5, "the bottom button",            nullptr,          "bottomThumb",      Vec2{65.7f, 330},       {50,    45}},
        {ScreenId::Level5, "the dress button",             nullptr,          "dressThumb",       Vec2{65.7f, 226},       {50,    45}},
        {ScreenId::Level5, "the necklace button",          nullptr,          "necklaceThumb",    Vec2{65.7f, 546},       {50,    45}},
        {ScreenId::Level5, "the earring button",           nullptr,          "earringThumb",     Vec2{65.7f, 436},       {50,    45}},
        {ScreenId::Level5, "the shoes button",             nullptr,          "shoesThumb",       Vec2{65.7f, 330},       {50,    45}},
        {ScreenId::Level5, "the glasses button",           nullptr,          "glassesThumb",     Vec2{65.7f, 226},       {50,    45}},
    };
    // clang-format on
    return kTargets;
}

// The names returned share everything else in their row, above all one forgives, so a family may
// hold only members of the same reach. That is why the centrepieces take two rows: thumbs[6] with
// a count of 7 forgives 50 sideways, while thumbs[6][8] forgives 80 and stands alone. The family
// rows give no design point either, since one point could not fit several nodes, so each name has
// to be measured where its screen puts it. The function only builds text: it does not check that a
// node of that name exists on the screen.
std::vector<std::string> targetNodes(const TouchTarget& row) {
    // Zero is the default, so a row that leaves family out gives its target text unchanged, even
    // when that text already holds an index: brokenTiles[11] is one tile and not eleven, and
    // thumbs[6][8] is one thumbnail. A count of 1 would not do the same, as it goes on to the loop
    // and gets a number added. The target must not be null, because a string is built from it here
    // and again for each member below.
    if (row.family == 0) return {row.target};
    std::vector<std::string> names;
    // Members are numbered from 1 and family is the last number itself, hence the <=. For
    // skinThumbs with a count of 5, n runs from 1 to 5 and gives five names; stopping at n <
    // family would drop the fifth without any sign of it. In the same way, a count set lower than
    // the number of thumbnails a screen has leaves the last ones out of the list, so the two must
    // be changed together. A target may itself end in an index: thumbs[1] with a count of 8 stands
    // for eight members under thumbs[1]. A negative count would skip the loop and give an empty
    // list.
    for (int n = 1; n <= row.family; ++n)
        names.push_back(kit::itemName(row.target, n));
    // The names are in number order with no gaps, so the entry at index i is member i + 1: for
    // polishThumbs, with a count of 6, index 0 is member 1 and index 5 is member 6. A caller can
    // rely on that to tell which member a measurement belongs to. The strings are the caller's own
    // copies and do not point into the row.
    return names;
}

}  // namespace game
