#include "engine/particles.h"

namespace engine {

// Loading and simulation arrive with the particle system; until then an emitter is inert.
std::unique_ptr<ParticleEmitter> ParticleEmitter::create(const std::string& file) {
    return std::make_unique<ParticleEmitter>(file);
}

ParticleEmitter::ParticleEmitter(std::string file) : file_(std::move(file)) {}
ParticleEmitter::~ParticleEmitter() = default;

bool ParticleEmitter::isActive() const {
    return false;
}
size_t ParticleEmitter::particleCount() const {
    return 0;
}
void ParticleEmitter::update(float) {}
void ParticleEmitter::draw(Renderer&, const Affine&) {}

}  // namespace engine
