// OpenGL ES 2 with no display at all: EGL on Mesa's surfaceless platform, drawing into a pbuffer
// of a fixed size that is read back, never shown. What the tests, the benchmarks and a headless
// player draw on.
#pragma once

#include <EGL/egl.h>

#include <memory>
#include <string>

#include "backends/gles/gles_renderer.h"
#include "engine/app.h"

namespace gles {

class HeadlessGl : public Surface {
  public:
    // A w x h pbuffer with an OpenGL ES 2 context, current on this thread, its config chosen by
    // the drawing-surface attributes; nullptr, and the reason in `error`, when EGL cannot make it.
    static std::unique_ptr<HeadlessGl> create(int width, int height,
                                              const engine::SurfaceAttributes& attributes,
                                              std::string* error);
    ~HeadlessGl() override;
    HeadlessGl(const HeadlessGl&) = delete;
    HeadlessGl& operator=(const HeadlessGl&) = delete;

    PixelSize pixelSize() const override { return size_; }
    // A pbuffer is read back, not shown: the frame only has to be finished (so that a frame
    // timed is a frame drawn).
    void present() override;

    // Makes this context current on the calling thread again.
    bool makeCurrent();
    // "OpenGL ES 3.2 Mesa 22.3.6" and the like.
    std::string version() const;
    // The renderer made on this context (made on first use).
    GlesRenderer* renderer(std::string* error = nullptr);

  private:
    HeadlessGl(EGLDisplay display, EGLSurface surface, EGLContext context, PixelSize size);

    EGLDisplay display_;
    EGLSurface surface_;
    EGLContext context_;
    PixelSize size_;
    std::unique_ptr<GlesRenderer> renderer_;
};

// Why headless OpenGL ES 2 cannot start in this process; empty when it can, or may. Where the
// process's address space is limited, a GL driver short of it may crash as it starts, so it is
// started first in a child process of its own (with nothing running but this thread, as before a
// headless run's GL opens); with no limit, nothing is tried.
std::string headlessGlProblem(int width, int height, const engine::SurfaceAttributes& attributes);

// The EGL config attributes for the drawing-surface attributes, ending in EGL_NONE.
std::vector<EGLint> configAttributes(const engine::SurfaceAttributes& a, EGLint surfaceType);

}  // namespace gles
