#include "engine/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/assets.h"
#include "engine/log.h"

namespace engine {
namespace {

// Emitters made since the process (or the last App::reset) began; each seeds its own random
// numbers from its file's name and its place in this count, so runs repeat exactly.
uint64_t emittersMade = 0;

// What every emitter together holds, and what they have made in this frame.
struct SharedCount {
    size_t alive = 0;
    double bornThisFrame = 0.0;
    bool boundReported = false;
};
SharedCount shared;

// How many more particles the emitters together may make now, in a frame of dt seconds; said
// once when the bounds hold one back.
size_t roomInAll(float dt, size_t wanted) {
    double born = std::floor(kMostParticlesBornPerSecondInAll * dt - shared.bornThisFrame);
    double alive =
        static_cast<double>(kMostParticlesAliveInAll) - static_cast<double>(shared.alive);
    size_t room = static_cast<size_t>(std::max(0.0, std::min(born, alive)));
    if (wanted > room && !shared.boundReported) {
        shared.boundReported = true;
        log("particles: every emitter together holds at most %zu particles and makes at most %.0f "
            "a second; more are not born",
            kMostParticlesAliveInAll, kMostParticlesBornPerSecondInAll);
    }
    return std::min(wanted, room);
}

uint64_t hashName(const std::string& s) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

uint64_t splitMix(uint64_t& state) {
    uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

Color4F operator-(const Color4F& a, const Color4F& b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
Color4F scaled(const Color4F& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}
void addTo(Color4F& c, const Color4F& d) {
    c.r += d.r, c.g += d.g, c.b += d.b, c.a += d.a;
}

Vec2 normalized(Vec2 v) {
    float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0.0f ? v * (1.0f / length) : Vec2{};
}

// Corners of a particle's quad (top-left, top-right, bottom-left, bottom-right) and their
// picture coordinates.
struct Corner {
    float x, y, u, v;
};
constexpr Corner kCorners[4] = {{-1.0f, 1.0f, 0.0f, 0.0f},
                                {1.0f, 1.0f, 1.0f, 0.0f},
                                {-1.0f, -1.0f, 0.0f, 1.0f},
                                {1.0f, -1.0f, 1.0f, 1.0f}};

}  // namespace

void resetParticles() {
    emittersMade = 0;
    // The particles alive are not counted again: every emitter takes its own away as it goes.
    shared.bornThisFrame = 0.0;
    shared.boundReported = false;
}

void startParticleFrame() {
    shared.bornThisFrame = 0.0;
}

size_t liveParticleCount() {
    return shared.alive;
}

std::unique_ptr<ParticleEmitter> ParticleEmitter::create(const std::string& file) {
    return std::make_unique<ParticleEmitter>(file);
}

ParticleEmitter::ParticleEmitter(std::string file) : file_(std::move(file)) {
    description_ = assets().particles(file_);
    randomState_ = hashName(file_) ^ (++emittersMade * 0xd1b54a32d192ed03ull);
    active_ = emitting_ = description_ && description_->maxParticles > 0;
}

ParticleEmitter::~ParticleEmitter() {
    shared.alive -= particles_.size();
}

float ParticleEmitter::random() {
    // 24 random bits to [-1, 1].
    return static_cast<float>(splitMix(randomState_) >> 40) / 8388607.5f - 1.0f;
}

Color4F ParticleEmitter::pickColor(const ColorSpread& s) {
    // A braced list is evaluated left to right, so the draws come in channel order.
    return {
        clamp01(s.base.r + s.variance.r * random()), clamp01(s.base.g + s.variance.g * random()),
        clamp01(s.base.b + s.variance.b * random()), clamp01(s.base.a + s.variance.a * random())};
}

void ParticleEmitter::update(float dt) {
    if (!active_ || dt <= 0.0f) return;
    stepParticles(dt);
    if (emitting_) emit(dt);
    if (!emitting_ && particles_.empty()) finish();
}

void ParticleEmitter::stepParticles(float dt) {
    const ParticleDescription& d = *description_;
    size_t kept = 0;
    for (Particle& p : particles_) {
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) continue;
        if (d.mode == EmitterMode::Gravity) {
            Vec2 radial = normalized(p.offset);
            Vec2 tangential{-radial.y, radial.x};
            Vec2 acceleration =
                d.gravity + radial * p.radialAcceleration + tangential * p.tangentialAcceleration;
            p.velocity = p.velocity + acceleration * dt;
            p.offset = p.offset + p.velocity * dt;
        } else {
            p.angle += p.angleDelta * dt;
            p.radius += p.radiusDelta * dt;
            p.offset = p.centre + Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
        }
        addTo(p.color, scaled(p.colorDelta, dt));
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.spin += p.spinDelta * dt;
        // Kept in birth order, so overlapping particles keep their stacking.
        particles_[kept++] = p;
    }
    shared.alive -= particles_.size() - kept;
    particles_.resize(kept);
}

void ParticleEmitter::emit(float dt) {
    const ParticleDescription& d = *description_;
    float span = dt;
    if (d.duration != kEndlessDuration) span = std::clamp(d.duration - elapsed_, 0.0f, dt);
    elapsed_ += dt;
    // Frame times add up with rounding; a duration of whole frames ends on its last frame.
    if (d.duration != kEndlessDuration && elapsed_ >= d.duration - 1e-5f) emitting_ = false;

    // Whole particles due by now; what a full emitter cannot take is not saved for later.
    double room = static_cast<double>(d.maxParticles - static_cast<int>(particles_.size()));
    emitCredit_ = std::min(emitCredit_ + static_cast<double>(span) * d.emissionRate(), room + 1.0);
    double due = std::floor(emitCredit_ + 1e-9);
    emitCredit_ = std::max(0.0, emitCredit_ - due);
    size_t count = static_cast<size_t>(std::min(room, due));
    if (count == 0) return;
    count = roomInAll(dt, count);
    shared.bornThisFrame += static_cast<double>(count);
    Affine place = nodeToParent();
    size_t before = particles_.size();
    for (size_t i = 0; i < count; ++i)
        emitOne({place.tx, place.ty});
    shared.alive += particles_.size() - before;
}

void ParticleEmitter::emitOne(Vec2 origin) {
    const ParticleDescription& d = *description_;
    Particle p{};
    p.origin = origin;
    p.offset = {d.sourceVariance.x * random(), d.sourceVariance.y * random()};
    float life = pick(d.life);

    float startSize = std::max(0.0f, pick(d.startSize));
    float finishSize =
        d.finishSize.base == kKeepStartSize ? startSize : std::max(0.0f, pick(d.finishSize));
    Color4F startColor = pickColor(d.startColor);
    Color4F finishColor = pickColor(d.finishColor);
    float startSpin = pick(d.startSpin);
    float finishSpin = pick(d.finishSpin);
    float angle = degreesToRadians(pick(d.angle));

    if (d.mode == EmitterMode::Gravity) {
        p.velocity = Vec2{std::cos(angle), std::sin(angle)} * pick(d.speed);
        p.radialAcceleration = pick(d.radialAcceleration);
        p.tangentialAcceleration = pick(d.tangentialAcceleration);
    } else {
        p.centre = p.offset;
        p.radius = pick(d.maxRadius);
        p.radiusDelta = (pick(d.minRadius) - p.radius) / std::max(life, 1e-6f);
        p.angle = angle;
        p.angleDelta = degreesToRadians(pick(d.rotatePerSecond));
        p.offset = p.centre + Vec2{std::cos(angle), std::sin(angle)} * p.radius;
    }
    // Every draw above happens whatever the life, so the sequence stays the same.
    if (life <= 0.0f) return;
    p.timeToLive = life;
    p.color = startColor;
    p.colorDelta = scaled(finishColor - startColor, 1.0f / life);
    p.size = startSize;
    p.sizeDelta = (finishSize - startSize) / life;
    p.spin = startSpin;
    p.spinDelta = (finishSpin - startSpin) / life;
    particles_.push_back(p);
}

void ParticleEmitter::stop() {
    emitting_ = false;
    if (active_ && particles_.empty()) finish();
}

void ParticleEmitter::finish() {
    active_ = false;
    if (removedWhenFinished_ && description_ && description_->duration != kEndlessDuration) {
        removeFromParent();
        return;
    }
    // A finished emitter keeps nothing but its place in the tree.
    std::vector<Particle>().swap(particles_);
    std::vector<Vertex>().swap(vertices_);
    std::vector<int>().swap(indices_);
}

void ParticleEmitter::draw(Renderer& renderer, const Affine& toPixels) {
    if (particles_.empty() || opacity() == 0) return;
    buildVertices(toPixels);
    const ParticleDescription& d = *description_;
    int quads = static_cast<int>(particles_.size());
    renderer.drawTriangles(d.texture.get(), vertices_.data(), quads * 4, indices_.data(), quads * 6,
                           d.blend);
}

void ParticleEmitter::buildVertices(const Affine& toPixels) {
    size_t quads = particles_.size();
    size_t indexed = indices_.size() / 6;
    if (indexed < quads) {
        indices_.resize(quads * 6);
        for (size_t q = indexed; q < quads; ++q)
            quadIndices(static_cast<int>(q * 4), &indices_[q * 6]);
    }
    vertices_.resize(quads * 4);

    // A particle born before the emitter moved is drawn where it was born: its origin, taken
    // back into the emitter's units.
    Affine place = nodeToParent();
    Vec2 here{place.tx, place.ty};
    place.tx = place.ty = 0.0f;
    Affine toUnits = place.inverse();
    float opacity = static_cast<float>(this->opacity()) / 255.0f;

    Vertex* out = vertices_.data();
    for (const Particle& p : particles_) {
        Vec2 centre = p.offset;
        if (p.origin != here) centre = centre + toUnits.apply(p.origin - here);
        float half = p.size * 0.5f;
        float rad = degreesToRadians(p.spin);
        float cs = std::cos(rad) * half, sn = std::sin(rad) * half;
        Color4F color{clamp01(p.color.r), clamp01(p.color.g), clamp01(p.color.b),
                      clamp01(p.color.a) * opacity};
        for (const Corner& k : kCorners) {
            // Clockwise turn with y up.
            Vec2 corner{k.x * cs + k.y * sn, -k.x * sn + k.y * cs};
            *out++ = {toPixels.apply(centre + corner), {k.u, k.v}, color};
        }
    }
}

}  // namespace engine
