/*
 * Opens an OpenGL ES 2 context without a window system and keeps it, its pbuffer and its renderer
 * together in one object. Creation runs in a fixed order: display, config, pbuffer, context, then
 * making it current, and the first step that fails ends it with a reason. The renderer is built
 * later, on request, in whatever context is then current. A separate probe runs the same start-up
 * in a forked child, so that a driver crash kills the child and not the caller.
 */
#include "backends/gles/headless_gl.h"

#include <EGL/eglext.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

namespace gles {
namespace {

// eglGetError hands over the thread's last error and resets it, so this must run before any other
// EGL call. A bad config gives "cannot make a pbuffer (EGL error 0x3005)".
std::string eglError(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " (EGL error " + code + ")";
}

// Matches whole names only: "EGL_KHR_image" is not found in "EGL_KHR_image_base", because the
// character after the match is neither a space nor the end.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + n, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

EGLDisplay surfacelessDisplay(std::string* error) {
    // With no display given, EGL lists its client extensions, or returns null if it has none to
    // list; hasExtension takes null as not found.
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasExtension(client, "EGL_MESA_platform_surfaceless")) {
        if (error) *error = "EGL has no surfaceless platform (install libegl-mesa0)";
        return EGL_NO_DISPLAY;
    }
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        if (error) *error = "EGL offers no eglGetPlatformDisplayEXT";
        return EGL_NO_DISPLAY;
    }
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        if (error) *error = eglError("cannot open EGL's surfaceless display");
        return EGL_NO_DISPLAY;
    }
    return display;
}

// Of the configs EGL offers (deepest colour first), the first whose colour is exactly what was
// asked for; else the first.
bool chooseConfig(EGLDisplay display, const std::vector<EGLint>& wanted,
                  const engine::SurfaceAttributes& a, EGLConfig* out) {
    EGLint count = 0;
    if (!eglChooseConfig(display, wanted.data(), nullptr, 0, &count) || count <= 0) return false;
    std::vector<EGLConfig> configs(static_cast<size_t>(count));
    eglChooseConfig(display, wanted.data(), configs.data(), count, &count);
    *out = configs[0];
    // EGL treats the colour sizes as minimums, so a request for 5, 6, 5, 0 can list an 8, 8, 8, 8
    // config first; the loop passes over it to reach an exact match. Depth, stencil and samples
    // are not compared here.
    for (EGLint i = 0; i < count; ++i) {
        EGLint r = 0, g = 0, b = 0, alpha = 0;
        eglGetConfigAttrib(display, configs[i], EGL_RED_SIZE, &r);
        eglGetConfigAttrib(display, configs[i], EGL_GREEN_SIZE, &g);
        eglGetConfigAttrib(display, configs[i], EGL_BLUE_SIZE, &b);
        eglGetConfigAttrib(display, configs[i], EGL_ALPHA_SIZE, &alpha);
        if (r == a.red && g == a.green && b == a.blue && alpha == a.alpha) {
            *out = configs[i];
            break;
        }
    }
    return true;
}

}  // namespace

std::string headlessGlProblem(int width, int height, const engine::SurfaceAttributes& attributes) {
    rlimit space{};
    if (getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur == RLIM_INFINITY) return {};
    // Bytes to megabytes: 2147483648 >> 20 gives "2048 MB".
    const std::string limit =
        std::to_string(static_cast<unsigned long long>(space.rlim_cur >> 20)) + " MB";
    pid_t child = fork();
    if (child < 0) return {};
    if (child == 0) {
        std::string error;
        std::unique_ptr<HeadlessGl> gl = HeadlessGl::create(width, height, attributes, &error);
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run or be written twice.
        _exit(gl && gl->renderer(&error) ? 0 : 1);
    }
    int status = 0;
    // A signal handled by the parent can interrupt the wait, which is then started again.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status))
        return "the GL driver died (" + std::string(strsignal(WTERMSIG(status))) +
               ") as it started, with the " + limit + " of address space this process may use";
    // A driver that fails without crashing says why in the process itself.
    return {};
}

std::vector<EGLint> configAttributes(const engine::SurfaceAttributes& a, EGLint surfaceType) {
    // Name and value pairs with no length passed, so EGL_NONE has to come last. Multisampling 4
    // asks for 1 sample buffer with 4 samples; 0 asks for neither.
    return {EGL_SURFACE_TYPE,
            surfaceType,
            EGL_RENDERABLE_TYPE,
            EGL_OPENGL_ES2_BIT,
            EGL_RED_SIZE,
            a.red,
            EGL_GREEN_SIZE,
            a.green,
            EGL_BLUE_SIZE,
            a.blue,
            EGL_ALPHA_SIZE,
            a.alpha,
            EGL_DEPTH_SIZE,
            a.depth,
            EGL_STENCIL_SIZE,
            a.stencil,
            EGL_SAMPLE_BUFFERS,
            a.multisampling > 0 ? 1 : 0,
            EGL_SAMPLES,
            a.multisampling,
            EGL_NONE};
}

std::unique_ptr<HeadlessGl> HeadlessGl::create(int width, int height,
                                               const engine::SurfaceAttributes& attributes,
                                               std::string* error) {
    EGLDisplay display = surfacelessDisplay(error);
    if (display == EGL_NO_DISPLAY) return nullptr;
    EGLConfig config = nullptr;
    if (!chooseConfig(display, configAttributes(attributes, EGL_PBUFFER_BIT), attributes,
                      &config)) {
        if (error) *error = eglError("no EGL config fits the drawing-surface attributes");
        return nullptr;
    }
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, size);
    if (surface == EGL_NO_SURFACE) {
        if (error) *error = eglError("cannot make a pbuffer");
        return nullptr;
    }
    // eglCreateContext makes a context for the API bound on this thread, so the binding comes
    // first.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, version);
    if (context == EGL_NO_CONTEXT) {
        if (error) *error = eglError("cannot make an OpenGL ES 2 context");
        eglDestroySurface(display, surface);
        return nullptr;
    }
    // From here the object owns the surface and context, so a failure below frees both through the
    // destructor.
    std::unique_ptr<HeadlessGl> gl(new HeadlessGl(display, surface, context, {width, height}));
    if (!gl->makeCurrent()) {
        if (error) *error = eglError("cannot make the OpenGL ES 2 context current");
        return nullptr;
    }
    return gl;
}

HeadlessGl::HeadlessGl(EGLDisplay display, EGLSurface surface, EGLContext context, PixelSize size)
    : display_(display), surface_(surface), context_(context), size_(size) {}

HeadlessGl::~HeadlessGl() {
    // The renderer lets go of its textures in its own context.
    if (renderer_ && makeCurrent()) renderer_.reset();
    // Still set only if the context could not be made current; its GL names must then not be
    // deleted in another context.
    if (renderer_) renderer_->abandonContext();
    renderer_.reset();
    // EGL puts off destroying a context or surface while it is current, so both are released
    // first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    eglDestroySurface(display_, surface_);
    // The display stays initialised: other contexts of this process may still use it.
}

bool HeadlessGl::makeCurrent() {
    return eglMakeCurrent(display_, surface_, surface_, context_) == EGL_TRUE;
}

void HeadlessGl::present() {
    glFinish();
}

std::string HeadlessGl::version() const {
    const GLubyte* v = glGetString(GL_VERSION);
    return v ? reinterpret_cast<const char*>(v) : "";
}

// A failed build leaves the pointer null, so the next call tries again. The object keeps ownership
// of what it returns.
GlesRenderer* HeadlessGl::renderer(std::string* error) {
    if (!renderer_) renderer_ = GlesRenderer::create(*this, error);
    return renderer_.get();
}

}  // namespace gles
