// What every sound device plays for the pan and gain the game asks: in range, and nonsense (not a
// number) is the middle, and silence.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio.h"

namespace engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Asked {
    float pan, gain;
    float playedPan, playedGain;
    StereoVolumes sides;
};

const Asked kAsked[] = {
    {0.0f, 1.0f, 0.0f, 1.0f, {1.0f, 1.0f}},    {-0.5f, 0.8f, -0.5f, 0.8f, {0.8f, 0.4f}},
    {0.25f, 1.0f, 0.25f, 1.0f, {0.75f, 1.0f}}, {-3.0f, 2.0f, -1.0f, 1.0f, {1.0f, 0.0f}},
    {kNaN, 0.5f, 0.0f, 0.5f, {0.5f, 0.5f}},    {1.0f, kNaN, 1.0f, 0.0f, {0.0f, 0.0f}},
    {0.0f, -1.0f, 0.0f, 0.0f, {0.0f, 0.0f}},
};

TEST(PlayedSound, PanAndGainAreInRangeAndNonsenseIsTheMiddleAndSilence) {
    for (const Asked& a : kAsked) {
        SCOPED_TRACE(testing::Message() << "pan " << a.pan << ", gain " << a.gain);
        EXPECT_EQ(playablePan(a.pan), a.playedPan);
        EXPECT_EQ(playableGain(a.gain), a.playedGain);
        StereoVolumes sides = stereoVolumes(a.pan, a.gain);
        EXPECT_FLOAT_EQ(sides.left, a.sides.left);
        EXPECT_FLOAT_EQ(sides.right, a.sides.right);
    }
}

}  // namespace
}  // namespace engine
