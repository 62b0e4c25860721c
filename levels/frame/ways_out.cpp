#include "levels/frame/ways_out.h"

namespace game {
namespace {

struct ChainLink {
    ScreenId level;
    ScreenId next;
};
// clang-format off
constexpr ChainLink kLevelChain[] = {
    {ScreenId::Level1, ScreenId::Level3},
    {ScreenId::Level3, ScreenId::Level4},
    {ScreenId::Level4, ScreenId::Level2},
    {ScreenId::Level2, ScreenId::Level5},
};
// clang-format on

}  // namespace

std::optional<ScreenId> nextLevelOf(ScreenId level) {
    for (const ChainLink& link : kLevelChain)
        if (link.level == level) return link.next;
    return std::nullopt;
}

std::optional<ScreenId> wayOutTarget(ScreenId level, WayOut way) {
    switch (way) {
        case WayOut::Home:
            return ScreenId::Home;
        case WayOut::Restart:
            return level;
        case WayOut::Next:
            return nextLevelOf(level);
    }
    return std::nullopt;
}

void takeWayOut(Screen& from, ScreenId level, WayOut way) {
    from.clickedSound();
    if (std::optional<ScreenId> target = wayOutTarget(level, way)) changeScreen(*target);
}

}  // namespace game
