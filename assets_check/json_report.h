// The report as one JSON document, for CI and other tools: the verdict, every finding, and every
// figure measured.
#pragma once

#include <string>

#include "assets_check/report.h"

namespace assets_check {

std::string toJson(const Report& report);

}  // namespace assets_check
