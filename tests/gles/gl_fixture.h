// Tests of drawing on OpenGL ES 2 with no display: a fresh app and a pbuffer with its renderer.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "backends/gles/headless_gl.h"
#include "backends/headless/session.h"

namespace gles_testing {

struct Rgb {
    int r, g, b;
};

inline Rgb pixelAt(const engine::FrameCapture& f, int x, int y) {
    const uint8_t* p = &f.rgba[(static_cast<size_t>(y) * f.width + x) * 4];
    return {p[0], p[1], p[2]};
}

inline void expectNear(Rgb got, Rgb want, int tolerance = 2) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
}

// A quad from (x0, y0) to (x1, y1) in one colour, the picture upright.
inline void drawQuad(engine::Renderer& r, const engine::Image* image, engine::Color4F c,
                     engine::BlendFunc blend, float x0, float y0, float x1, float y1) {
    engine::Vertex v[4] = {
        {{x0, y0}, {0, 0}, c}, {{x1, y0}, {1, 0}, c}, {{x0, y1}, {0, 1}, c}, {{x1, y1}, {1, 1}, c}};
    int idx[6];
    engine::quadIndices(0, idx);
    r.drawTriangles(image, v, 4, idx, 6, blend);
}

// Ends the frame, reading its pixels back.
inline engine::FrameCapture endAndCapture(engine::CapturingRenderer& r) {
    r.captureNextFrame();
    r.endFrame();
    auto frame = r.takeCapture();
    EXPECT_TRUE(frame);
    return frame ? *frame : engine::FrameCapture{};
}

class HeadlessGlTest : public ::testing::Test {
  protected:
    HeadlessGlTest(int width, int height) : width_(width), height_(height) {}

    void SetUp() override {
        std::string error;
        gl_ = gles::HeadlessGl::create(width_, height_, engine::SurfaceAttributes{}, &error);
        ASSERT_TRUE(gl_) << error;
        ASSERT_TRUE(gl_->renderer(&error)) << error;
    }

    gles::HeadlessGl& gl() { return *gl_; }
    gles::GlesRenderer& renderer() { return *gl_->renderer(); }

    engine::FrameCapture endAndCapture() { return gles_testing::endAndCapture(renderer()); }

    headless::Session session;

  private:
    int width_, height_;
    std::unique_ptr<gles::HeadlessGl> gl_;
};

}  // namespace gles_testing
