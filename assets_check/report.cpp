/*
 * Turns a filled Report into names, an exit status and the terminal text. The weight of a finding
 * decides both outcomes: one that reaches a player makes the exit status fail and is printed in
 * full, while a note is merely counted. An unreadable folder comes before all of that, in
 * exitStatus and in summary alike.
 */
#include "assets_check/report.h"

#include <set>
#include <sstream>

namespace assets_check {

const char* areaName(Area area) {
    switch (area) {
        case Area::Files:
            return "files";
        case Area::Targets:
            return "touch targets";
        case Area::Hands:
            return "hint hands";
        case Area::Drags:
            return "drags";
        case Area::Gpu:
            return "GPU";
        case Area::Sounds:
            return "sounds";
        case Area::Particles:
            return "particles";
        case Area::Scripts:
            return "played through";
    }
    // Reached only by a value outside the enumerators, as the switch has no default.
    return "?";
}

const char* fileKindName(FileKind kind) {
    switch (kind) {
        case FileKind::Picture:
            return "picture";
        case FileKind::ParticleFile:
            return "particle file";
        case FileKind::Sound:
            return "sound";
        case FileKind::Other:
            return "other";
    }
    return "?";
}

bool Report::reachesPlayer() const {
    for (const Finding& f : findings)
        if (f.weight == Weight::ReachesPlayer) return true;
    return false;
}

// The unreadable folder is tested first, so it wins over findings that may also be in the report.
int Report::exitStatus() const {
    if (folderUnreadable) return kExitUnreadable;
    return reachesPlayer() ? kExitFindings : kExitClean;
}

// The pointers lead into findings itself, so they hold only until the next find() or other change
// to that vector.
std::vector<const Finding*> Report::findingsAbout(const std::string& subject) const {
    std::vector<const Finding*> about;
    for (const Finding& f : findings)
        if (f.subject == subject) about.push_back(&f);
    return about;
}

std::string summary(const Report& report) {
    std::ostringstream out;
    if (report.folderUnreadable) {
        out << "makeover-assets: " << report.folderProblem << "\n";
        return out.str();
    }
    int levels = 0, finished = 0;
    // A level is counted once for each script that reaches it: two scripts through the same level
    // add 2 to the total.
    for (const ScriptRecord& s : report.scripts)
        for (const LevelRun& l : s.levels) {
            ++levels;
            finished += l.finished ? 1 : 0;
        }
    // Each target, hand and drag is measured on every screen shape.
    std::set<std::string> targets, hands, drags;
    // The key leaves out the aspect, so one target measured on two screen shapes counts as 1. The
    // line break between the parts keeps "ab" + "c" apart from "a" + "bc".
    for (const TargetRecord& t : report.targets)
        targets.insert(t.screen + "\n" + t.what + "\n" + t.node);
    for (const HandRecord& h : report.hands)
        hands.insert(h.screen + "\n" + h.hand);
    for (const DragRecord& d : report.drags)
        drags.insert(d.screen + "\n" + d.what);
    out << report.folder << ": " << report.files.size() << " files, " << report.pictures.size()
        << " pictures, " << report.sounds.size() << " sounds, " << report.particles.size()
        << " particle files; " << targets.size() << " touch targets, " << hands.size()
        << " hint hands and " << drags.size() << " drags measured, " << report.screens.size()
        << " screens drawn; " << finished << " of " << levels
        << " levels of the played-through scripts finished\n";
    int notes = 0, reaching = 0;
    for (const Finding& f : report.findings) {
        if (f.weight == Weight::Note) {
            ++notes;
            continue;
        }
        ++reaching;
        out << "  " << areaName(f.area) << ": " << f.subject << ": " << f.what << "\n";
    }
    // Notes do not stand in the way of the clean verdict; their number follows it on the same
    // line.
    if (reaching == 0)
        out << "clean: nothing a child would meet";
    else
        out << reaching << (reaching == 1 ? " finding" : " findings") << " a child would meet";
    if (notes > 0) out << "; " << notes << (notes == 1 ? " note" : " notes") << " in the report";
    out << "\n";
    return out.str();
}

}  // namespace assets_check
