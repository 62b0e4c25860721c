// makeover-assets check DIR [--json FILE] [--html DIR] [--player FILE] [--scripts DIR]
//                           [--reference DIR]
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "assets_check/played_through.h"

namespace assets_check {

struct Options {
    bool help = false;
    std::string folder;
    std::optional<std::string> json;
    std::optional<std::string> html;
    PlayThrough play;
};

// `defaults` gives the player, the scripts and the reference pack where the command line does
// not; false and the reason in `error` for a command line that is wrong.
bool parseOptions(const std::vector<std::string>& args, const PlayThrough& defaults, Options* out,
                  std::string* error);

std::string usage();

// Whether `path` (which need not exist yet) lies in `folder` or is it.
bool isInside(const std::string& path, const std::string& folder);

}  // namespace assets_check
