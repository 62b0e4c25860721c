#include "embed/game_host.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>

#include "backends/gles/current_context.h"
#include "engine/log.h"
#include "game/screen_list.h"

namespace embed {
namespace {

constexpr float kLongestFrame = 0.25f;

}  // namespace

// What the game's app calls while the game is held: each call waits in the host's list.
class GameHost::QueuedHostBridge : public engine::HostBridge {
  public:
    explicit QueuedHostBridge(std::vector<HostCall>* calls) : calls_(calls) {}
    bool callStaticVoid(const std::string& classPath, const std::string& method) override;

  private:
    std::vector<HostCall>* calls_;
};

bool GameHost::QueuedHostBridge::callStaticVoid(const std::string& classPath,
                                                const std::string& method) {
    calls_->push_back({classPath, method});
    return true;
}

// The game held for one call of the host's. When it is let go, the host calls the game made
// meanwhile are made, in order, on this thread, with the game free for them to call back.
class GameHost::Held {
  public:
    explicit Held(GameHost& host) : host_(host), lock_(host.gameMutex_) {}
    ~Held() {
        std::vector<HostCall> calls;
        calls.swap(host_.hostCalls_);
        std::shared_ptr<engine::HostBridge> bridge = host_.hostBridge_;
        lock_.unlock();
        if (!bridge) return;
        for (const HostCall& call : calls)
            bridge->callStaticVoid(call.classPath, call.method);
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

  private:
    GameHost& host_;
    std::unique_lock<std::mutex> lock_;
};

float frameSeconds(float seconds) {
    // Infinities and NaN count as no time, like negative values; 3 s becomes 0.25 s and 0.016 s
    // passes unchanged.
    if (!std::isfinite(seconds) || seconds < 0.0f) return 0.0f;
    return std::min(seconds, kLongestFrame);
}

GameHost& GameHost::get() {
    static GameHost host;
    return host;
}

Owner GameHost::nextOwner() {
    // Owners start at a random point, so that one kept by an activity of an earlier process is
    // never taken for one of this process.
    if (lastOwner_ == 0) {
        std::random_device random;
        uint64_t start = (uint64_t{random()} << 32 | random()) >> 2;
        lastOwner_ = static_cast<Owner>(start);
    }
    return ++lastOwner_;
}

Owner GameHost::created(PlatformServices services) {
    Held game(*this);
    // A game still there ends as destroyed() ends it.
    dropRenderer();
    setAcceptingInput(false);
    engine::App& app = engine::App::get();
    app.reset();
    game::resetProcessState();
    game::installScreens();
    app.assets().setRoot(services.assetRoot);
    if (services.files) app.assets().setFiles(std::move(services.files));
    app.setLogStream(services.logStream);
    if (services.audio) app.audio().setDevice(std::move(services.audio));
    hostBridge_ = std::move(services.hostBridge);
    hostCalls_.clear();
    if (hostBridge_) app.setHostBridge(std::make_unique<QueuedHostBridge>(&hostCalls_));
    glThread_ = {};
    launched_ = away_ = false;
    std::fill(std::begin(refused_), std::end(refused_), false);
    created_ = true;
    owner_ = nextOwner();
    return owner_;
}

Owner GameHost::takeOver(Owner previous) {
    Held game(*this);
    if (!created_ || previous == 0 || previous != owner_) return 0;
    // The old owner's surface went with it: its GL thread draws no more, and the next
    // surfaceCreated makes the textures again.
    dropRenderer();
    glThread_ = {};
    owner_ = nextOwner();
    return owner_;
}

void GameHost::refuse(Refusal kind, const char* call, const char* because) {
    if (refused_[kind]) return;
    refused_[kind] = true;
    engine::log("host: %s refused: %s", call, because);
}

bool GameHost::onGlThread(Refusal kind, const char* call) {
    if (std::this_thread::get_id() == glThread_) return true;
    refuse(kind, call,
           "it came on another thread than the GL thread, the one that called surfaceCreated");
    return false;
}

void GameHost::surfaceCreated() {
    Held game(*this);
    if (!created_) return;
    // A thread with no context would draw nothing, and take the GL thread's place.
    if (!gles::glContextIsCurrent()) {
        refuse(kRefusedSurfaceCreated, "surfaceCreated",
               "no GL context is current on this thread; the GL thread stays the one it was");
        return;
    }
    glThread_ = std::this_thread::get_id();
    // A context made before this one died with its surface, and every texture with it.
    dropRenderer();
    std::string error;
    renderer_ = gles::GlesRenderer::create(surface_, &error);
    if (!renderer_) engine::log("renderer: cannot draw with OpenGL ES 2: %s", error.c_str());
    engine::App::get().setRenderer(renderer_.get());
}

void GameHost::surfaceChanged(int width, int height) {
    Held game(*this);
    if (!created_ || !onGlThread(kRefusedSurfaceChanged, "surfaceChanged")) return;
    if (width <= 0 || height <= 0) return;
    width = std::min(width, kLargestSurface);
    height = std::min(height, kLargestSurface);
    surface_.setPixelSize({width, height});
    engine::App& app = engine::App::get();
    engine::Size pixels{static_cast<float>(width), static_cast<float>(height)};
    if (launched_) {
        app.view()->setFrameSize(pixels);
        return;
    }
    // The host's surface is there before the game launches, so the game makes no view of its own.
    app.setView(std::make_unique<engine::View>("", pixels));
    app.setDelegate(&delegate_);
    launched_ = app.launch();
    if (!launched_) return;
    // A pause that came before the launch holds for the game it launched.
    if (away_)
        app.enterBackground();
    else
        setAcceptingInput(true);
}

void GameHost::drawFrame(float seconds) {
    Held game(*this);
    if (!created_ || !onGlThread(kRefusedDrawFrame, "drawFrame") || !launched_) return;
    deliverPendingInput();
    engine::App::get().frame(frameSeconds(seconds));
}

void GameHost::touch(engine::TouchPhase phase, float x, float y) {
    queueInput({false, phase, x, y});
}

void GameHost::backKey() {
    // Only isKey matters for a key; the phase and position are fillers.
    queueInput({true, engine::TouchPhase::Began, 0.0f, 0.0f});
}

void GameHost::queueInput(const PendingInput& input) {
    bool overflowed = false;
    {
        std::lock_guard<std::mutex> queue(inputMutex_);
        if (!acceptingInput_) return;
        if (pendingInput_.size() < kMostPendingInput) {
            pendingInput_.push_back(input);
            return;
        }
        // Only the first event dropped since the last delivery is reported.
        overflowed = !inputOverflowLogged_;
        inputOverflowLogged_ = true;
    }
    // Logged after inputMutex_ is released. log() takes gameMutex_, and taking the two locks in
    // the opposite order to the other methods could deadlock.
    if (overflowed)
        log("host: more than " + std::to_string(kMostPendingInput) +
            " touches and keys are waiting for a frame; the rest are dropped");
}

void GameHost::deliverPendingInput() {
    std::vector<PendingInput> input;
    {
        std::lock_guard<std::mutex> queue(inputMutex_);
        // The swap empties the queue in one step, so the lock is free again while the app takes
        // the events.
        input.swap(pendingInput_);
        inputOverflowLogged_ = false;
    }
    engine::App& app = engine::App::get();
    for (const PendingInput& in : input) {
        if (in.isKey)
            app.queueKeyReleased(engine::Key::Back);
        else
            app.queueTouch(in.phase, {in.x, in.y});
    }
}

// The flag and the queue change under one lock, so no event can slip in between closing and
// clearing.
void GameHost::setAcceptingInput(bool accepting) {
    std::lock_guard<std::mutex> queue(inputMutex_);
    acceptingInput_ = accepting;
    // Input that arrived before the app went away, or before a new game, is nobody's.
    if (!accepting) pendingInput_.clear();
}

void GameHost::pause() {
    Held game(*this);
    if (!created_) return;
    away_ = true;
    setAcceptingInput(false);
    if (launched_) engine::App::get().enterBackground();
}

void GameHost::resume() {
    Held game(*this);
    if (!created_) return;
    away_ = false;
    if (!launched_) return;
    engine::App::get().enterForeground();
    setAcceptingInput(true);
}

void GameHost::destroyed(Owner owner) {
    Held game(*this);
    if (!created_) return;
    if (owner != owner_) {
        engine::log("host: destroyed from an owner the game no longer has; the game goes on");
        return;
    }
    setAcceptingInput(false);
    dropRenderer();
    engine::App::get().reset();
    hostBridge_.reset();
    glThread_ = {};
    owner_ = 0;
    created_ = launched_ = away_ = false;
}

bool GameHost::isLaunched() const {
    std::lock_guard<std::mutex> game(gameMutex_);
    return launched_;
}

void GameHost::log(const std::string& line) {
    std::lock_guard<std::mutex> game(gameMutex_);
    // The "%s" keeps percent signs in the line from being read as formatting.
    engine::log("%s", line.c_str());
}

void GameHost::inspect(const std::function<void()>& look) const {
    std::lock_guard<std::mutex> game(gameMutex_);
    look();
}

// Called with gameMutex_ held. The app lets go of its pointer before the renderer is deleted, and
// the context is abandoned first because it may already be gone or belong to another thread.
void GameHost::dropRenderer() {
    if (!renderer_) return;
    engine::App::get().setRenderer(nullptr);
    renderer_->abandonContext();
    renderer_.reset();
}

}  // namespace embed
