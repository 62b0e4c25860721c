// What a test needs besides the game library to play the part of an Android GL view: a GL ES 2
// context of its own (EGL with no display, as GLSurfaceView makes one on the phone, one for each
// GL thread), the frame's pixels read back through it, and a look at the engine (game time, the
// screen, its nodes, the trace), taken while the game stands still, from whichever thread asks.
#include <jni.h>

#include <GLES2/gl2.h>

#include <memory>
#include <string>
#include <vector>

#include "app/screen.h"
#include "backends/gles/headless_gl.h"
#include "embed/game_host.h"
#include "engine/app.h"
#include "jni/java_strings.h"

namespace {

using embed::GameHost;

// Each GL thread's own: two activities' views may each have a GL thread, for a while.
thread_local std::unique_ptr<gles::HeadlessGl> tContext;
// Written by the game, read by the test's threads: both with the game held.
std::vector<engine::TraceEvent> gTrace;

// The trace events of these kinds since the last call, each as `line` writes it; the others stay.
template <class Line>
std::vector<std::string> takeEvents(std::initializer_list<const char*> kinds, Line line) {
    std::vector<std::string> lines;
    GameHost::get().inspect([&] {
        std::vector<engine::TraceEvent> rest;
        for (const engine::TraceEvent& e : gTrace) {
            bool wanted = false;
            for (const char* kind : kinds)
                wanted = wanted || e.event == kind;
            if (wanted)
                lines.push_back(line(e));
            else
                rest.push_back(e);
        }
        gTrace.swap(rest);
    });
    return lines;
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_makeover_game_GlViewProbe_makeContext(JNIEnv*, jclass,
                                                                          jint width, jint height) {
    tContext.reset();
    std::string error;
    tContext = gles::HeadlessGl::create(width, height, engine::SurfaceAttributes{}, &error);
    if (!tContext) std::fprintf(stderr, "probe: %s\n", error.c_str());
    return tContext ? JNI_TRUE : JNI_FALSE;
}

// The context goes as a phone's does when its surface is lost: with everything in it.
JNIEXPORT void JNICALL Java_com_makeover_game_GlViewProbe_loseContext(JNIEnv*, jclass) {
    tContext.reset();
}

// The frame last drawn, RGBA rows from the top.
JNIEXPORT jbyteArray JNICALL Java_com_makeover_game_GlViewProbe_readFrame(JNIEnv* env, jclass) {
    if (!tContext) return nullptr;
    gles::PixelSize size = tContext->pixelSize();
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
    GameHost::get().inspect([] {
        gTrace.clear();
        engine::App::get().setTraceSink([](const engine::TraceEvent& e) { gTrace.push_back(e); });
    });
}

// The sound events ("music" and "effects" with their op) since the last call.
JNIEXPORT jobjectArray JNICALL Java_com_makeover_game_GlViewProbe_takeSoundEvents(JNIEnv* env,
                                                                                  jclass) {
    return jni_testing::javaStrings(
        env, takeEvents({"music", "effects"},
                        [](const engine::TraceEvent& e) { return e.event + " " + e.text("op"); }));
}

// The log lines since the last call.
JNIEXPORT jobjectArray JNICALL Java_com_makeover_game_GlViewProbe_takeLogLines(JNIEnv* env,
                                                                               jclass) {
    return jni_testing::javaStrings(
        env, takeEvents({"log"}, [](const engine::TraceEvent& e) { return e.text("text"); }));
}

JNIEXPORT jdouble JNICALL Java_com_makeover_game_GlViewProbe_gameTime(JNIEnv*, jclass) {
    double time = 0.0;
    GameHost::get().inspect([&] { time = engine::App::get().time(); });
    return time;
}

JNIEXPORT jstring JNICALL Java_com_makeover_game_GlViewProbe_screenName(JNIEnv* env, jclass) {
    std::string name;
    GameHost::get().inspect([&] {
        engine::Scene* scene = engine::App::get().currentScene();
        game::Screen* screen = scene && !scene->children().empty()
                                   ? dynamic_cast<game::Screen*>(scene->children().front())
                                   : nullptr;
        if (screen) name = screen->screenName();
    });
    return env->NewStringUTF(name.c_str());
}

// Whether the running scene has a node of this name, shown.
JNIEXPORT jboolean JNICALL Java_com_makeover_game_GlViewProbe_nodeShown(JNIEnv* env, jclass,
                                                                        jstring name) {
    const char* chars = env->GetStringUTFChars(name, nullptr);
    if (!chars) return JNI_FALSE;
    std::string wanted(chars);
    env->ReleaseStringUTFChars(name, chars);
    bool shown = false;
    GameHost::get().inspect([&] {
        engine::Scene* scene = engine::App::get().currentScene();
        engine::Node* node = scene ? scene->findByName(wanted) : nullptr;
        shown = node && node->isVisible();
    });
    return shown ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_com_makeover_game_GlViewProbe_visibleSize(JNIEnv* env, jclass) {
    engine::Size s;
    GameHost::get().inspect([&] { s = engine::App::get().visibleSize(); });
    std::string text = std::to_string(static_cast<long long>(s.width)) + "x" +
                       std::to_string(static_cast<long long>(s.height));
    return env->NewStringUTF(text.c_str());
}

}  // extern "C"
