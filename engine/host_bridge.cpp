/*
 * Reports every call as made, and leaves the class path out of the event.
 */
#include "engine/host_bridge.h"

#include "engine/trace.h"

namespace engine {

bool TraceHostBridge::callStaticVoid(const std::string& /*classPath*/, const std::string& method) {
    traceChannel().emit({0.0, "host", {{"method", method}}});
    return true;
}

}  // namespace engine
