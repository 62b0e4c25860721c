#include "backends/gles/current_context.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#else
#include <EGL/egl.h>
#endif

namespace gles {

bool glContextIsCurrent() {
#ifdef __EMSCRIPTEN__
    // The page's WebGL context is made through html5.h, which EGL knows nothing of.
    return emscripten_webgl_get_current_context() != 0;
#else
    return eglGetCurrentContext() != EGL_NO_CONTEXT;
#endif
}

}  // namespace gles
