// Particle emitters loaded from particle description files (.plist).
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"

namespace engine {

class ParticleEmitter : public Node {
  public:
    // An emitter for `file`; a file that cannot be used gives an emitter that shows nothing.
    static std::unique_ptr<ParticleEmitter> create(const std::string& file);
    explicit ParticleEmitter(std::string file);
    ~ParticleEmitter() override;

    const char* typeName() const override { return "particles"; }
    const std::string& file() const { return file_; }

    // Still emitting or with particles alive; a finished emitter costs nothing per frame.
    bool isActive() const;
    size_t particleCount() const;

    bool needsUpdate() const override { return isActive(); }
    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& toPixels) override;

  private:
    std::string file_;
};

}  // namespace engine
