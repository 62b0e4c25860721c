// Calls into the app's Java host: a static method without arguments or result.
#pragma once

#include <string>

namespace engine {

class HostBridge {
  public:
    virtual ~HostBridge() = default;
    // Calls the static "()V" method `method` of the class at `classPath` ("com/x/Activity").
    // Returns false (having logged why) when the class or method cannot be found.
    virtual bool callStaticVoid(const std::string& classPath, const std::string& method) = 0;
};

// Without a Java host (the desktop) each call becomes a "host" trace event.
class TraceHostBridge : public HostBridge {
  public:
    bool callStaticVoid(const std::string& classPath, const std::string& method) override;
};

}  // namespace engine
