// The poolside scene: the lifeguard and the broken chair, the pool wall, the two speakers, the
// warning sign on the empty pool and the hose waiting off-screen, each with the hint hand that
// shows it when its turn comes; and the backdrop the three popups share.
#include "levels/kit/hints.h"
#include "levels/level1/level_screen_1.h"

namespace game {
namespace {

// Every hint hand of the poolside bobs 10 units in 0.4 s each way, for ever, shown or not.
constexpr float kHandSeconds = 0.4f;
// The speaker's hand stands 40 units nearer the broken speaker than the game first put it, so
// that its fingertip lies on the speaker all through its bob.
constexpr engine::Vec2 kSpeakerHandRest{665, 520};
constexpr engine::Vec2 kSpeakerHandNudge{675, 520};

}  // namespace

using L = LevelScreen_1;

// Each stretch in building order; the popups' sprites are built between them.
void LevelScreen_1::buildPoolside(Poolside stretch) {
    switch (stretch) {
        case Poolside::ChairAndBackdrop: {
            // clang-format off
            static constexpr SpriteRow<L> kChairAndBackdrop[] = {
                {slot<&L::background>,      "background",      "level_1_bg.png",            kViewCentre,  0},
                {slot<&L::lifeguard>,       "lifeguard",       "lifeguard.png",             {130, 450},   2},
                {slot<&L::brokenChair>,     "brokenChair",     "lifeguardChair_broken.png", {227, 533},   2},
                {slot<&L::fixedChair>,      "fixedChair",      "lifeguardChair_fixed.png",  {228, 533},   2,   kHidden},
                {slot<&L::chairHand>,       "chairHand",       "Left_Hand.png",             {355, 535},   50},
                {slot<&L::popupBackground>, "popupBackground", "popup_bg.png",              kViewCentre,  100, kHidden},
                {slot<&L::popupFrame>,      "popupFrame",      "popup_back.png",            kViewCentre,  105, kHidden},
            };
            // clang-format on
            build(kChairAndBackdrop);
            kit::bob(*this, chairHand, {345, 535}, {355, 535}, kHandSeconds);
            break;
        }
        case Poolside::PoolWall: {
            // clang-format off
            static constexpr SpriteRow<L> kPoolWall[] = {
                {slot<&L::brokenPoolPart>,  "brokenPoolPart",  "fixPoolBack_part.png",      {547.94f, 241.24f}, 2},
                {slot<&L::poolHand>,        "poolHand",        "Down_Hand.png",             {522, 330},         50, kHidden},
                {slot<&L::poolTapDot>,      "poolTapDot",      "dott_sprite.png",           {525, 240},         0,  kHidden},
            };
            // clang-format on
            build(kPoolWall);
            kit::bob(*this, poolHand, {522, 340}, {522, 330}, kHandSeconds);
            break;
        }
        case Poolside::Speakers: {
            // clang-format off
            static constexpr SpriteRow<L> kSpeakers[] = {
                {slot<&L::brokenSpeaker>,   "brokenSpeaker",   "speaker_broken.png",        {763.59f, 523.77f}, 2},
                {slot<&L::workingSpeaker>,  "workingSpeaker",  "speaker_fixed.png",         {851.44f, 515.78f}, 2},
                {slot<&L::speakerHand>,     "speakerHand",     "Right_Hand.png",            kSpeakerHandRest,   50, kHidden},
            };
            // clang-format on
            build(kSpeakers);
            kit::bob(*this, speakerHand, kSpeakerHandNudge, kSpeakerHandRest, kHandSeconds);
            break;
        }
        case Poolside::Hose: {
            // The hose panel waits off-screen at the right until the speaker is mended.
            // clang-format off
            static constexpr SpriteRow<L> kHose[] = {
                {slot<&L::warningSign>,     "warningSign",     "warning.png",               {936.30f, 454.88f}, 2},
                {slot<&L::hosePanel>,       "hosePanel",       "hose_panel.png",            {1500, 400.88f},    2},
                {slot<&L::hoseHand>,        "hoseHand",        "Down_Hand.png",             {950, 460},         50, kHidden},
            };
            // clang-format on
            build(kHose);
            kit::bob(*this, hoseHand, {950, 470}, {950, 460}, kHandSeconds);
            break;
        }
    }
}

}  // namespace game
