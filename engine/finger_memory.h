// Where the finger last was, and what the last touch brought under it there. A child's double tap
// lands where its first tap did, up to half a second later; whatever the first tap brings under
// the finger in that time (a button sliding in, a button shown or enabled there, the next
// screen) must not take the second. So a node that comes under the spot within a double tap's
// reach of the finger's last contact takes no touch there until it has stood under it for
// `kSettleSeconds`. What comes later (a tool back in its slot a second after the tap) is not the
// tap's doing and answers at once.
#pragma once

#include <vector>

#include "engine/geometry.h"

namespace engine {

class Node;

class FingerMemory {
  public:
    // How long a node the finger's last touch brought under it takes no touch there: the reach
    // of a double tap (Android's double-tap timeout is 0.3 s).
    static constexpr double kSettleSeconds = 0.5;
    // What comes under the spot this long after the finger was last down or lifted counts as
    // brought there by that touch: the reach of a double tap, and the frame in which the next
    // screen shows once its fade is over.
    static constexpr double kReachSeconds = kSettleSeconds + 1.0 / 60.0;
    // A touch this near the spot (drawing units) lands on it: a fingertip's wobble.
    static constexpr float kSameSpot = 30.0f;

    // No spot: what lies under the next touch has been there all along.
    void forget();
    // A touch begins at `location` (world coordinates) in `scene` at game time `now`. Away from
    // the spot it starts a new one, and what lies under it then has been there all along.
    void touchBegan(const Node* scene, Vec2 location, double now);
    // The touch in progress moved or ended there; a finger that wanders off the spot takes it
    // along, and what it finds there has been there all along.
    void touchWentOn(Vec2 location, double now);
    // After each frame: what has come under the spot in the scene being played (nullptr: none,
    // during a fade), and what has left it. Every node of a new scene comes under it anew.
    void follow(const Node* scene, double now);
    // Whether the last touch brought `node` under the spot less than `kSettleSeconds` before
    // `now`.
    bool cameUnderLately(const Node& node, double now) const;

  private:
    struct Under {
        const Node* node;
        double since;
    };
    void startSpot(const Node* scene, Vec2 location);
    // What stands under the spot in `scene` now: what stood there before keeps its time, the
    // rest is there since `arrived`.
    std::vector<Under> underSpot(const Node* scene, double arrived) const;
    bool anyArrivedLately(double now) const;

    bool hasSpot_ = false;
    // The finger has moved the spot this frame: what lies under it is taken after the frame.
    bool wandered_ = false;
    Vec2 spot_;
    double lastContact_ = 0.0;
    const Node* scene_ = nullptr;
    std::vector<Under> under_;
};

}  // namespace engine
