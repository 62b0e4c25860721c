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

    engine::FrameCapture endAndCapture() {
        renderer().captureNextFrame();
        renderer().endFrame();
        auto frame = renderer().takeCapture();
        EXPECT_TRUE(frame);
        return frame ? *frame : engine::FrameCapture{};
    }

    headless::Session session;

  private:
    int width_, height_;
    std::unique_ptr<gles::HeadlessGl> gl_;
};

}  // namespace gles_testing
