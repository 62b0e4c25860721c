/*
 * Sends a host call to the trace first, then synchronously to the page's listeners.
 */
#include "backends/web/page_bridge.h"

#include <emscripten/emscripten.h>

namespace web {
namespace {

// clang-format off
EM_JS(void, dispatchHostCall, (const char* classPath, const char* method), {
    window.dispatchEvent(new CustomEvent('makeoverhost', {
        detail: {classPath: UTF8ToString(classPath), method: UTF8ToString(method)}
    }));
});
// clang-format on

}  // namespace

bool PageBridge::callStaticVoid(const std::string& classPath, const std::string& method) {
    engine::TraceHostBridge::callStaticVoid(classPath, method);
    dispatchHostCall(classPath.c_str(), method.c_str());
    // True even when nothing on the page listens: neither the trace's result nor dispatchEvent's
    // is looked at.
    return true;
}

}  // namespace web
