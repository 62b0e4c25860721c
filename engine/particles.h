// Particle emitters loaded from particle description files (.plist).
//
// Particles are emitted at the emitter's position and then move freely in the emitter's parent
// space: moving the emitter later leaves the particles already out where they are. They are
// simulated in the emitter's own units, so its scale and rotation shape the whole effect.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/particle_file.h"
#include "engine/renderer.h"

namespace engine {

class ParticleEmitter : public Node {
  public:
    // An emitter for `file`; a file that cannot be used gives an emitter that shows nothing.
    static std::unique_ptr<ParticleEmitter> create(const std::string& file);
    explicit ParticleEmitter(std::string file);
    ~ParticleEmitter() override;

    const char* typeName() const override { return "particles"; }
    const std::string& file() const { return file_; }
    // The parsed file, shared by every emitter of it; nullptr when the file cannot be used.
    const ParticleDescription* description() const { return description_.get(); }

    // Still emitting or with particles alive; a finished emitter costs nothing per frame.
    bool isActive() const { return active_; }
    bool isEmitting() const { return emitting_; }
    size_t particleCount() const { return particles_.size(); }

    // Emits no more; the particles out already live their lives.
    void stop();
    // A burst (a file with a duration) leaves its parent and frees itself once it has finished,
    // unless it is kept: an emitter that a screen holds on to must say so here, since the node it
    // points to would otherwise go. Endless emitters are never removed by themselves.
    void setRemovedWhenFinished(bool removed) { removedWhenFinished_ = removed; }
    bool isRemovedWhenFinished() const { return removedWhenFinished_; }

    bool needsUpdate() const override { return active_; }
    void update(float dt) override;
    // All living particles as one batch of quads with the file's blend functions.
    void draw(Renderer& renderer, const Affine& toPixels) override;

  private:
    struct Particle {
        Vec2 origin;    // the emitter's place in its parent when the particle was born
        Vec2 offset;    // from the origin, in emitter units
        Vec2 velocity;  // gravity mode
        Vec2 centre;    // radius mode: the centre of the particle's circle, from the origin
        float radialAcceleration, tangentialAcceleration;
        float radius, radiusDelta, angle, angleDelta;  // radius mode, radians
        Color4F color, colorDelta;
        float size, sizeDelta;
        float spin, spinDelta;  // degrees, clockwise
        float timeToLive;
    };

    float random();
    float pick(const Spread& s) { return s.base + s.variance * random(); }
    Color4F pickColor(const ColorSpread& s);
    void stepParticles(float dt);
    void emit(float dt);
    void emitOne(Vec2 origin);
    void finish();
    void buildVertices(const Affine& toPixels);

    // What every frame reads comes first, next to the node's own fields.
    bool active_ = false;
    bool emitting_ = false;
    std::vector<Particle> particles_;
    std::string file_;
    ParticleDescriptionPtr description_;
    uint64_t randomState_ = 0;
    float elapsed_ = 0.0f;
    double emitCredit_ = 0.0;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    bool removedWhenFinished_ = true;
};

// Numbers emitters from the start again, as in a fresh process (App::reset calls it).
void resetParticles();
// A new frame: what the emitters together may make in it is counted afresh (the app calls it as
// each frame starts).
void startParticleFrame();
// The particles alive in every emitter together.
size_t liveParticleCount();

}  // namespace engine
