/*
 * Ignores the class path, traces only the method name and always reports success.
 */
#include "engine/host_bridge.h"

#include "engine/app.h"

namespace engine {

bool TraceHostBridge::callStaticVoid(const std::string& /*classPath*/, const std::string& method) {
    App::get().emit({0.0, "host", {{"method", method}}});
    return true;
}

}  // namespace engine
