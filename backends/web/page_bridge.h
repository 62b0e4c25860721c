// The host calls in a web browser. There is no Java activity there: each call is written to the
// trace as on the desktop and handed to the page as a "makeoverhost" event on its window (detail:
// {classPath, method}), for the page to answer as a browser can.
#pragma once

#include <string>

#include "engine/host_bridge.h"

namespace web {

class PageBridge : public engine::TraceHostBridge {
  public:
    bool callStaticVoid(const std::string& classPath, const std::string& method) override;
};

}  // namespace web
