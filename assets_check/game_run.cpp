/*
 * Runs the game headless so that its screens can be measured. The constructor resets the game's
 * process state and installs the screens, start launches the game and waits out the scene change,
 * and place and toPixels then translate between coordinate spaces. Those two use the current
 * screen without a null check, so call them only after start has returned true.
 */
#include "assets_check/game_run.h"

#include <memory>

#include "game/screen_list.h"

namespace assets_check {

GameRun::GameRun(engine::Size framePixels, const std::string& assetsDir)
    : headless::Session(framePixels, assetsDir) {
    // The layout check builds many GameRuns in one process, so state from the previous one has to
    // go first.
    game::resetProcessState();
    game::installScreens();
}

bool GameRun::start(game::ScreenId id) {
    if (!launch(delegate_)) return false;
    if (id != game::ScreenId::Home && !game::changeScreen(id)) return false;
    // Gives the scene change at most 120 frames; one still going after that counts as a failure.
    for (int i = 0; i < 120 && app().isChangingScene(); ++i)
        frames(1);
    return screen() != nullptr && !app().isChangingScene();
}

game::Screen* GameRun::screen() const {
    engine::Scene* scene = engine::App::get().currentScene();
    // The Screen is expected as the scene's first child; anything else there gives null.
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<game::Screen*>(scene->children().front());
}

void GameRun::place(engine::Node* node, engine::Vec2 design) const {
    game::Screen* s = screen();
    const engine::Vec2 at = s->designPoint(design);
    engine::Node* parent = node->parent();
    // setPosition works in the parent's space, so a node deeper in the tree needs the point taken
    // through world space first.
    node->setPosition(parent == s ? at : parent->convertToNodeSpace(s->convertToWorldSpace(at)));
}

engine::Rect GameRun::toPixels(const engine::Rect& box) const {
    const engine::Scene* scene = engine::App::get().currentScene();
    const engine::Size frame = engine::App::get().layoutOf(scene);
    const engine::Size visible = engine::App::get().visibleSizeOf(scene);
    const float kx = frame.width / visible.width, ky = frame.height / visible.height;
    const game::Screen* s = screen();
    const engine::Vec2 low = s->convertToWorldSpace(box.origin);
    const engine::Vec2 high = s->convertToWorldSpace({box.maxX(), box.maxY()});
    // Flips y: with a scale of 1 and a frame 768 high, a box from y 100 to 150 gets its top at
    // 618.
    return {low.x * kx, frame.height - high.y * ky, (high.x - low.x) * kx, (high.y - low.y) * ky};
}

void forEachNode(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
    visit(node);
    for (engine::Node* child : node->children())
        forEachNode(child, visit);
}

std::string screenName(game::ScreenId id) {
    if (id == game::ScreenId::Home) return "HelloWorld";
    if (id == game::ScreenId::Map) return "LevelScreen";
    return "LevelScreen_" + std::to_string(game::levelNumber(id));
}

}  // namespace assets_check
