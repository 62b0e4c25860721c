/*
 * Makes particle emitters from a file, places and scales them, and moves them into the screen.
 * bellBurst goes through burst, which converts the design point, to burstAt; keptEmitter builds
 * its own, because it must switch off the removal at the end that the bursts rely on.
 */
#include "levels/kit/bursts.h"

#include "levels/kit/sounds.h"

namespace game::kit {

void burstAt(Screen& screen, const std::string& file, engine::Vec2 position, int z, float scale) {
    auto emitter = engine::ParticleEmitter::create(file);
    // A burst that could never play would stay in the level for good.
    if (!emitter->description()) return;
    emitter->setPosition(position);
    emitter->setScale(scale);
    screen.add(std::move(emitter), z);
}

void burst(Screen& screen, const std::string& file, engine::Vec2 designPoint, int z, float scale) {
    burstAt(screen, file, screen.designPoint(designPoint), z, scale);
}

void bellBurst(Screen& screen, const std::string& file, engine::Vec2 designPoint, int z,
               float scale) {
    bell();
    burst(screen, file, designPoint, z, scale);
}

engine::ParticleEmitter* keptEmitter(Screen& screen, const std::string& name,
                                     const std::string& file, engine::Vec2 designPoint, int z,
                                     float scale) {
    auto emitter = engine::ParticleEmitter::create(file);
    // With removal left on, the pointer the level keeps would dangle once the particles had
    // finished.
    emitter->setRemovedWhenFinished(false);
    emitter->setPosition(screen.designPoint(designPoint));
    emitter->setScale(scale);
    return screen.add(std::move(emitter), z, name);
}

}  // namespace game::kit
