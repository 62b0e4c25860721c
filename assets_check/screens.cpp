/*
 * Builds each installed screen with the pack, lets it settle, and records what its pictures cost
 * and how many atlas pages its first frame needs. checkScreens drives this with two separate runs
 * per screen: one for the picture count and, when a sheet is wanted, the screenshot and outlines,
 * and another for the atlas. The outlines take their flags from findings already in the report, so
 * the checks of targets and hands have to fill the same report beforehand. Screens that cannot be
 * built or go over the memory ceiling become findings that reach the player.
 */
#include "assets_check/screens.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <set>

#include "assets_check/game_run.h"
#include "assets_check/pictures.h"
#include "backends/gles/headless_gl.h"
#include "backends/sdl/offscreen_canvas.h"
#include "engine/frame_capture.h"
#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/hint_hands.h"
#include "game/screen_list.h"
#include "game/touch_targets.h"

namespace assets_check {
namespace {

constexpr int kFrameWidth = 1024, kFrameHeight = 768;
// The fingertip's mark on a screenshot, in pixels a side.
constexpr float kTipMark = 10.0f;

// Shown on the screen as far as its parents go.
bool parentsShown(const engine::Node* node) {
    // Starts at the parent, so callers test the node's own visibility themselves.
    for (const engine::Node* p = node->parent(); p; p = p->parent())
        if (!p->isVisible()) return false;
    return true;
}

// A box partly on the frame counts, but one that only touches an edge does not: with minX at 1024
// it is out.
bool onFrame(const engine::Rect& px) {
    return px.maxX() > 0 && px.minX() < kFrameWidth && px.maxY() > 0 && px.minY() < kFrameHeight;
}

// Notes do not flag an outline; it takes a finding of the same area that reaches the player.
bool flagged(const Report& report, Area area, const std::string& subject) {
    for (const Finding* f : report.findingsAbout(subject))
        if (f->area == area && f->weight == Weight::ReachesPlayer) return true;
    return false;
}

// Counts distinct images by address, so two sprites sharing one image add its bytes once.
// Visibility is not asked, so the pictures of hidden nodes count as well.
void countPictures(game::Screen& screen, ScreenRecord& record) {
    std::set<const engine::Image*> held;
    forEachNode(&screen, [&](engine::Node* n) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(n)) held.insert(sprite->image());
        if (auto* emitter = dynamic_cast<engine::ParticleEmitter*>(n))
            if (emitter->description()) held.insert(emitter->description()->texture.get());
    });
    // Sprites and particle descriptions without an image put a null in the set, which must go
    // before the loop below reads through each pointer.
    held.erase(nullptr);
    for (const engine::Image* image : held) {
        ++record.pictures;
        record.pictureBytes += image->bytes();
    }
}

void outlineTargets(const GameRun& run, game::ScreenId id, const Report& report,
                    ScreenRecord& record) {
    for (const game::TouchTarget& row : game::touchTargets()) {
        if (row.screen != id) continue;
        for (const std::string& name : game::targetNodes(row)) {
            // What a child sees on the screen as it opens: hit dots under the background (z
            // below 0) and the pieces of popups not open yet are left out.
            engine::Node* node = run.find(name);
            if (!node || !node->isVisible() || node->zOrder() < 0 || !parentsShown(node)) continue;
            // The box is taken in the screen's space first, as toPixels starts from there.
            const engine::Rect px = run.toPixels(node->boundingBoxIn(run.screen()));
            if (onFrame(px))
                record.outlines.push_back(
                    {name, px, "target", flagged(report, Area::Targets, name)});
        }
    }
    // The second pass goes over the nodes themselves and so finds image buttons whether or not the
    // table names them. It makes no test of z order.
    forEachNode(run.screen(), [&](engine::Node* n) {
        auto* button = dynamic_cast<engine::ImageButton*>(n);
        if (!button || !button->isVisible() || !parentsShown(button)) return;
        const engine::Rect px = run.toPixels(button->boundingBoxIn(run.screen()));
        if (onFrame(px))
            record.outlines.push_back(
                {button->name(), px, "button", flagged(report, Area::Targets, button->name())});
    });
}

void outlineHands(const GameRun& run, game::ScreenId id, const Report& report,
                  ScreenRecord& record) {
    for (const game::HintHand& row : game::hintHands()) {
        if (row.screen != id) continue;
        auto* hand = run.find<engine::Sprite>(row.hand);
        if (!hand || !hand->isVisible() || !parentsShown(hand) || !hand->image()) continue;
        // The tip is found from the hand's image and the way the row says it points; with no tip
        // there is nothing to mark.
        const std::optional<engine::Vec2> tip = game::fingertipOf(*hand->image(), row.points);
        if (!tip) continue;
        // Goes from the hand's own space through the world to the screen's, so the position and
        // any scale or turn of the hand's parents are taken in.
        const engine::Vec2 at = run.screen()->convertToNodeSpace(hand->convertToWorldSpace(*tip));
        // An empty box carries the single point through toPixels. The mark is then centred on it:
        // a tip at 200, 300 gives a 10 by 10 box from 195, 295.
        const engine::Rect px = run.toPixels({at.x, at.y, 0, 0});
        record.outlines.push_back(
            {row.hand,
             {px.origin.x - kTipMark / 2, px.origin.y - kTipMark / 2, kTipMark, kTipMark},
             "tip",
             flagged(report, Area::Hands, row.hand)});
    }
}

// Any step that fails returns quietly and leaves the record without a screenshot name. The frame's
// size is set only together with that name, so the two go hand in hand.
void writeScreenshot(GameRun& run, ScreenRecord& record, SheetFolder& sheet) {
    std::string error;
    std::unique_ptr<sdl::OffscreenCanvas> canvas =
        sdl::OffscreenCanvas::create(kFrameWidth, kFrameHeight, &error);
    if (!canvas) return;
    std::optional<engine::FrameCapture> frame = engine::captureFrame(run.app(), canvas->renderer());
    if (!frame || frame->empty()) return;
    std::vector<uint8_t> png = encodeRgbaPng(frame->rgba, frame->width, frame->height);
    const std::string name = sheet.freshName("screens", ".png");
    if (png.empty() || !sheet.write(name, png)) return;
    record.screenshot = name;
    record.frameWidth = frame->width;
    record.frameHeight = frame->height;
}

// The pages the phone's renderer opens for the screen's first frame, drawn on its own.
void countAtlasPages(const std::string& assets, game::ScreenId id, ScreenRecord& record) {
    GameRun run({kFrameWidth, kFrameHeight}, assets);
    if (!run.start(id)) return;
    run.seconds(kSettleSeconds);
    std::string error;
    std::unique_ptr<gles::HeadlessGl> gl =
        gles::HeadlessGl::create(kFrameWidth, kFrameHeight, run.app().surfaceAttributes(), &error);
    gles::GlesRenderer* renderer = gl ? gl->renderer(&error) : nullptr;
    if (!renderer) return;
    engine::captureFrame(run.app(), *renderer);
    // Read after the capture, since drawing the frame is what opens the pages.
    record.atlasPages = static_cast<int>(renderer->atlasPageCount());
    record.atlasPageSide = renderer->atlasPageSide();
}

// Divides by 1 << 20, so 1572864 bytes read as "1.5 MB".
std::string megabytes(size_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1 << 20));
    return text;
}

}  // namespace

void checkScreens(const std::string& assets, Report& report, SheetFolder* sheet) {
    report.memoryCeiling = kMemoryCeiling;
    // Must come before the loop, which walks the screens this installs.
    game::installScreens();
    for (game::ScreenId id : game::installedScreens()) {
        ScreenRecord record;
        {
            GameRun run({kFrameWidth, kFrameHeight}, assets);
            if (!run.start(id)) {
                report.find(Area::Gpu, Weight::ReachesPlayer, screenName(id),
                            "the screen cannot be built with this pack");
                // A screen that does not start leaves a finding but no ScreenRecord, so
                // report.screens can be shorter than the list of installed screens.
                continue;
            }
            run.seconds(kSettleSeconds);
            // The name is kept in the record because the findings below need it after this run has
            // ended with its block.
            record.name = run.screen()->screenName();
            countPictures(*run.screen(), record);
            if (sheet) {
                writeScreenshot(run, record, *sheet);
                outlineTargets(run, id, report, record);
                outlineHands(run, id, report, record);
            }
        }
        countAtlasPages(assets, id, record);
        // Exactly at the ceiling still passes; only more than that is a finding.
        if (record.pictureBytes > kMemoryCeiling)
            report.find(Area::Gpu, Weight::ReachesPlayer, record.name,
                        "its " + std::to_string(record.pictures) + " pictures take " +
                            megabytes(record.pictureBytes) +
                            " decoded, over the game's ceiling of " + megabytes(kMemoryCeiling));
        // Only a note, because a machine without the renderer says nothing about the pack.
        if (!record.atlasPages)
            report.find(Area::Gpu, Weight::Note, record.name,
                        "the atlas pages were not counted: no OpenGL ES 2 here");
        // The record is moved from here, so it has to be the last use of it.
        report.screens.push_back(std::move(record));
    }
}

}  // namespace assets_check
