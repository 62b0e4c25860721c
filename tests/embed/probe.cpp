// What a test needs besides the game library to play the part of an Android GL view: a GL ES 2
// context of its own (EGL with no display, as GLSurfaceView makes one on the phone), the frame's
// pixels read back through it, and a look at the engine: game time, the screen, the trace.
#include <jni.h>

#include <GLES2/gl2.h>

#include <memory>
#include <string>
#include <vector>

#include "app/screen.h"
#include "backends/gles/headless_gl.h"
#include "engine/app.h"

namespace {

std::unique_ptr<gles::HeadlessGl> gContext;
std::vector<engine::TraceEvent> gTrace;

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_makeover_game_GlViewProbe_makeContext(JNIEnv*, jclass,
                                                                          jint width, jint height) {
    gContext.reset();
    std::string error;
    gContext = gles::HeadlessGl::create(width, height, engine::SurfaceAttributes{}, &error);
    if (!gContext) std::fprintf(stderr, "probe: %s\n", error.c_str());
    return gContext ? JNI_TRUE : JNI_FALSE;
}

// The context goes as a phone's does when its surface is lost: with everything in it.
JNIEXPORT void JNICALL Java_com_makeover_game_GlViewProbe_loseContext(JNIEnv*, jclass) {
    gContext.reset();
}

// The frame last drawn, RGBA rows from the top.
JNIEXPORT jbyteArray JNICALL Java_com_makeover_game_GlViewProbe_readFrame(JNIEnv* env, jclass) {
    if (!gContext) return nullptr;
    gles::PixelSize size = gContext->pixelSize();
    size_t row = static_cast<size_t>(size.width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(size.height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    jbyteArray out = env->NewByteArray(static_cast<jsize>(bottomUp.size()));
    if (!out) return nullptr;
    for (int y = 0; y < size.height; ++y)
        env->SetByteArrayRegion(out, static_cast<jsize>(row * static_cast<size_t>(y)),
                                static_cast<jsize>(row),
                                reinterpret_cast<const jbyte*>(
                                    &bottomUp[row * static_cast<size_t>(size.height - 1 - y)]));
    return out;
}

JNIEXPORT void JNICALL Java_com_makeover_game_GlViewProbe_recordTrace(JNIEnv*, jclass) {
    gTrace.clear();
    engine::App::get().setTraceSink([](const engine::TraceEvent& e) { gTrace.push_back(e); });
}

// The sound events ("music" and "effects" with their op) since the last call.
JNIEXPORT jobjectArray JNICALL Java_com_makeover_game_GlViewProbe_takeSoundEvents(JNIEnv* env,
                                                                                  jclass) {
    std::vector<std::string> lines;
    for (const engine::TraceEvent& e : gTrace)
        if (e.event == "music" || e.event == "effects")
            lines.push_back(e.event + " " + e.text("op"));
    gTrace.clear();
    jclass stringClass = env->FindClass("java/lang/String");
    if (!stringClass) return nullptr;
    jobjectArray out = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    for (size_t i = 0; out && i < lines.size(); ++i) {
        jstring s = env->NewStringUTF(lines[i].c_str());
        if (!s) return nullptr;
        env->SetObjectArrayElement(out, static_cast<jsize>(i), s);
        env->DeleteLocalRef(s);
    }
    return out;
}

JNIEXPORT jdouble JNICALL Java_com_makeover_game_GlViewProbe_gameTime(JNIEnv*, jclass) {
    return engine::App::get().time();
}

JNIEXPORT jstring JNICALL Java_com_makeover_game_GlViewProbe_screenName(JNIEnv* env, jclass) {
    engine::Scene* scene = engine::App::get().currentScene();
    game::Screen* screen = scene && !scene->children().empty()
                               ? dynamic_cast<game::Screen*>(scene->children().front())
                               : nullptr;
    return env->NewStringUTF(screen ? screen->screenName() : "");
}

JNIEXPORT jstring JNICALL Java_com_makeover_game_GlViewProbe_visibleSize(JNIEnv* env, jclass) {
    engine::Size s = engine::App::get().visibleSize();
    std::string text = std::to_string(static_cast<int>(s.width)) + "x" +
                       std::to_string(static_cast<int>(s.height));
    return env->NewStringUTF(text.c_str());
}

}  // extern "C"
