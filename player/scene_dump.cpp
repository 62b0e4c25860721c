/*
 * Builds one JSON string by appending to it piece by piece, then hands the finished text to the
 * output writer. The scale between pixels and design points is worked out once from the app, and a
 * recursive walk from the scene root passes it down unchanged while adding each node to the same
 * string. Small helpers return text that is already valid JSON, quoted or a bare null, so callers
 * append it as it is.
 */
#include "player/scene_dump.h"

#include "app/screen.h"
#include "backends/headless/session.h"
#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "player/output_file.h"

namespace player {
namespace {

using engine::jsonNumber;

std::string pair(double a, double b) {
    return "[" + jsonNumber(a) + "," + jsonNumber(b) + "]";
}

std::string boolean(bool b) {
    return b ? "true" : "false";
}

// The class name of the screen a scene holds, if it holds one.
std::string screenNameOf(const engine::Scene* scene) {
    // Only direct children are looked at, and the first one that is a screen gives the name.
    if (!scene) return "null";
    for (const engine::Node* child : scene->children())
        if (auto screen = dynamic_cast<const game::Screen*>(child))
            return engine::jsonQuote(screen->screenName());
    return "null";
}

// The picture a node shows: a button's normal picture, a sprite's picture.
std::string imageOf(const engine::Node& node) {
    if (auto button = dynamic_cast<const engine::ImageButton*>(&node))
        return engine::jsonQuote(button->normalPicture());
    if (auto sprite = dynamic_cast<const engine::Sprite*>(&node))
        return engine::jsonQuote(sprite->picture());
    return "null";
}

// Pixels per design point on each axis. The default of 1 leaves positions unchanged and keeps the
// divisions in appendNode away from zero.
struct DesignScale {
    double x = 1.0;
    double y = 1.0;
};

// Appends the node and, depth first, everything below it. Only the position is divided by the
// scale: with scale.x at 2, an x of 300 is written as 150, while the content size goes out as the
// node holds it.
void appendNode(const engine::Node& node, DesignScale scale, std::string& out) {
    out += "{\"name\":" + engine::jsonQuote(node.name());
    out += ",\"type\":" + engine::jsonQuote(node.typeName());
    out += ",\"image\":" + imageOf(node);
    out += ",\"x\":" + jsonNumber(node.position().x / scale.x);
    out += ",\"y\":" + jsonNumber(node.position().y / scale.y);
    out += ",\"scaleX\":" + jsonNumber(node.scaleX());
    out += ",\"scaleY\":" + jsonNumber(node.scaleY());
    out += ",\"rotation\":" + jsonNumber(node.rotation());
    out += ",\"anchor\":" + pair(node.anchor().x, node.anchor().y);
    out += ",\"size\":" + pair(node.contentSize().width, node.contentSize().height);
    out += ",\"visible\":" + boolean(node.isVisible());
    out += ",\"opacity\":" + std::to_string(node.opacity());
    out += ",\"z\":" + std::to_string(node.zOrder());
    // "enabled" and "file" appear only on nodes of these types, so a reader of the dump must treat
    // both keys as optional.
    if (auto button = dynamic_cast<const engine::ImageButton*>(&node))
        out += ",\"enabled\":" + boolean(button->isEnabled());
    if (auto emitter = dynamic_cast<const engine::ParticleEmitter*>(&node))
        out += ",\"file\":" + engine::jsonQuote(emitter->file());
    out += ",\"children\":[";
    bool first = true;
    for (const engine::Node* child : node.children()) {
        if (!first) out += ",";
        first = false;
        appendNode(*child, scale, out);
    }
    out += "]}";
}

}  // namespace

std::string sceneDumpJson(const engine::App& app) {
    const engine::Scene* scene = app.currentScene();
    engine::Size visible = app.visibleSizeOf(scene);
    DesignScale scale;
    // Without a view or with an empty visible size the scale stays 1 by 1. Otherwise a visible
    // width of 2048 over a canvas 1024 wide gives 2.
    if (app.view() && visible.width > 0.0f && visible.height > 0.0f) {
        engine::Size canvas = engine::designCanvas(app, scene);
        scale = {visible.width / static_cast<double>(canvas.width),
                 visible.height / static_cast<double>(canvas.height)};
    }
    std::string out = "{\"screen\":" + screenNameOf(scene);
    out += ",\"visible\":" + pair(visible.width, visible.height);
    out += ",\"designScale\":" + pair(scale.x, scale.y);
    out += ",\"t\":" + jsonNumber(app.time());
    out += ",\"nodes\":[";
    // The scene itself is the single top entry of "nodes"; with no scene the array stays empty.
    if (scene) appendNode(*scene, scale, out);
    out += "]}\n";
    return out;
}

// `error` may be null, and is left untouched on success.
bool writeSceneDump(const engine::App& app, const std::string& file, std::string* error) {
    std::string json = sceneDumpJson(app), why;
    if (!writeOutput(file, json.data(), json.size(), &why)) {
        if (error) *error = "cannot write the scene dump to " + file + ": " + why;
        return false;
    }
    return true;
}

}  // namespace player
