/*
 * Puts the engine's live counts into words from one table that gives each count its name, member
 * and group. Both functions walk that table in order, so a count without a row appears in neither
 * text. An empty answer from differences means that nothing in the group moved.
 */
#include "support/live_counts.h"

namespace testing_support {
namespace {

using engine::LiveCounts;

struct CountField {
    const char* name;
    // A pointer to member lets one row read the same count from either side, `before` or `after`.
    size_t LiveCounts::*member;
    CountGroup group;
};

// clang-format off
constexpr CountField kFields[] = {
    {"nodes",            &LiveCounts::nodes,           CountGroup::Screens},
    {"actions",          &LiveCounts::actions,         CountGroup::Screens},
    {"callbacks",        &LiveCounts::callbacks,       CountGroup::Screens},
    {"listeners",        &LiveCounts::listeners,       CountGroup::Screens},
    {"looping effects",  &LiveCounts::loopingEffects,  CountGroup::Screens},
    {"textures",         &LiveCounts::textures,        CountGroup::PictureCache},
    {"pictures",         &LiveCounts::pictures,        CountGroup::PictureCache},
    {"decoded pictures", &LiveCounts::decodedPictures, CountGroup::PictureCache},
    {"cached pictures",  &LiveCounts::cachedPictures,  CountGroup::PictureCache},
    {"picture bytes",    &LiveCounts::pictureBytes,    CountGroup::PictureCache},
};
// clang-format on

bool inGroup(const CountField& f, CountGroup group) {
    // No row carries All itself: it is only a filter that lets each row through.
    return group == CountGroup::All || f.group == group;
}

}  // namespace

std::string describe(const LiveCounts& c) {
    std::string text;
    for (const CountField& f : kFields)
        text +=
            (text.empty() ? "" : ", ") + std::string(f.name) + " " + std::to_string(c.*f.member);
    return text;
}

std::string differences(const LiveCounts& before, const LiveCounts& after, CountGroup group) {
    std::string text;
    for (const CountField& f : kFields) {
        // Falls are reported as well as rises: 121 nodes before and 120 after give "nodes 121 ->
        // 120".
        if (!inGroup(f, group) || before.*f.member == after.*f.member) continue;
        text += (text.empty() ? "" : ", ") + std::string(f.name) + " " +
                std::to_string(before.*f.member) + " -> " + std::to_string(after.*f.member);
    }
    return text;
}

}  // namespace testing_support
