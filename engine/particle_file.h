// Particle description files: XML property lists in the particle designers' common key set,
// parsed once per file and shared by every emitter of that file.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/renderer.h"

namespace engine {

// A value picked per particle: base + variance × r, with r uniform in [-1, 1].
struct Spread {
    float base = 0.0f;
    float variance = 0.0f;
};

struct ColorSpread {
    Color4F base;
    Color4F variance{0.0f, 0.0f, 0.0f, 0.0f};
};

enum class EmitterMode { Gravity = 0, Radius = 1 };

constexpr float kEndlessDuration = -1.0f;
// A finish size of -1 keeps every particle at its start size.
constexpr float kKeepStartSize = -1.0f;
// Embedded textures inflate to at most this many bytes.
constexpr size_t kMaxEmbeddedTextureBytes = 16u << 20;
// A number is a few digits: one of more characters than this is refused before it is read (a
// particle file of 32 MB could hold a number of 31 million digits).
constexpr size_t kLongestNumberText = 64;
// A particle file larger than this is not read (an embedded texture of the largest size above,
// in base64, fits well within it).
constexpr size_t kMaxParticleFileBytes = 32u << 20;
// A particle file is some seventy keys and their values: a property list of more elements than
// this is none, and is refused before it is parsed (the size above holds seven million empty
// ones, half a gigabyte parsed).
constexpr size_t kMaxPlistElements = 4096;
// More particles than this in one emitter is not an effect but a mistake in the file.
constexpr int kMaxParticlesPerEmitter = 100000;

// What particles may cost, whatever a file asks; the game's own effects hold a few hundred. One
// emitter holds at most kMostParticlesAlive (a file asking for more is held to it and fills it
// over the same lifespan) and makes at most kMostParticlesBornPerSecond (particles that live
// no time at all would otherwise be born by the hundred thousand every frame). Every emitter
// together holds at most kMostParticlesAliveInAll and makes at most
// kMostParticlesBornPerSecondInAll. Past them particles are not born, so no file can stall a
// frame (a hundred thousand particles took the software renderer half a second a frame).
constexpr int kMostParticlesAlive = 5000;
constexpr float kMostParticlesBornPerSecond = 10000.0f;
constexpr size_t kMostParticlesAliveInAll = 10000;
constexpr double kMostParticlesBornPerSecondInAll = 20000.0;

struct ParticleDescription {
    std::string file;
    EmitterMode mode = EmitterMode::Gravity;
    int maxParticles = 0;    // alive at once: what the file asks, up to kMostParticlesAlive
    int askedParticles = 0;  // what the file asks
    float duration = kEndlessDuration;  // seconds
    Spread life;                        // seconds
    Spread angle;                       // degrees, counter-clockwise from +x
    Vec2 sourceVariance;                // half extent of the emission area
    Spread startSize, finishSize;       // units across
    Spread startSpin, finishSpin;       // degrees, clockwise
    ColorSpread startColor, finishColor;

    // Gravity mode.
    Vec2 gravity;
    Spread speed;
    Spread radialAcceleration;
    Spread tangentialAcceleration;

    // Radius mode: particles circle the emission point from maxRadius in to minRadius.
    Spread maxRadius;
    Spread minRadius;
    Spread rotatePerSecond;  // degrees

    BlendFunc blend = kBlendNormal;
    ImagePtr texture;

    // Particles emitted per second.
    float emissionRate() const {
        return std::min(static_cast<float>(maxParticles) / life.base, kMostParticlesBornPerSecond);
    }
};

using ParticleDescriptionPtr = std::shared_ptr<const ParticleDescription>;

class AssetFiles;

// The picture a particle file's textureFileName names (the assets give their own); nullptr for a
// name that names no picture the file may use.
using NamedPicture = std::function<ImagePtr(const std::string& name)>;

// Reads `file` from `path`. A file that cannot be used gives nullptr and one log line naming it;
// `wantedRoom`, when given, says whether it was refused only for want of memory.
ParticleDescriptionPtr readParticleFile(const AssetFiles& files, const std::string& path,
                                        const std::string& file, const NamedPicture& named,
                                        bool* wantedRoom = nullptr);
// The same for the text of a particle file already in memory; `file` names it in the log line.
// Without `named`, only an embedded texture can be used.
ParticleDescriptionPtr parseParticleFile(const std::string& file, const void* text, size_t size,
                                         const NamedPicture& named = {},
                                         bool* wantedRoom = nullptr);

}  // namespace engine
