/*
 * Compares a content folder with the names the game uses and gathers all findings in one Report.
 * FolderCheck goes from the particle files to the named files, then to the textures those particle
 * files brought in, and last to whatever the folder holds that nobody named. That order matters,
 * because each pass fills the maps the next one reads. The layout, screen and play-through checks
 * follow on the same report, and an unreadable folder ends the check before any of them.
 */
#include "assets_check/check.h"

#include <map>
#include <set>

#include "assets_check/layout.h"
#include "assets_check/named_files.h"
#include "assets_check/pack_folder.h"
#include "assets_check/particles.h"
#include "assets_check/pictures.h"
#include "assets_check/screens.h"
#include "assets_check/sounds.h"
#include "content/generator.h"

namespace assets_check {
namespace {

// Used for files the game doesn't name, where the extension is the only clue to the kind; a named
// file brings its kind with it.
FileKind kindByExtension(const std::string& name) {
    if (endsCaseless(name, ".png")) return FileKind::Picture;
    if (endsCaseless(name, ".mp3") || endsCaseless(name, ".wav")) return FileKind::Sound;
    if (endsCaseless(name, ".plist")) return FileKind::ParticleFile;
    return FileKind::Other;
}

class FolderCheck {
  public:
    // Keeps references to the pack and the report, so both must outlive the check. The sheet may
    // be null.
    FolderCheck(PackFolder& pack, Report& report, SheetFolder* sheet)
        : pack_(pack), report_(report), sheet_(sheet) {}

    void run() {
        for (const NamedFile& f : gameNames())
            named_.emplace(f.name, f.kind);
        // The particle files first: the textures they name are named too.
        for (const NamedFile& f : gameNames())
            if (f.kind == FileKind::ParticleFile && usable(f.name)) checkParticles(f.name);
        // A particle file that could be read was judged in the pass above, and checkNamed only
        // picks up the problem stored for it.
        for (const NamedFile& f : gameNames())
            checkNamed(f.name, f.kind);
        // emplace reports true only for a new name, so a texture the game also names itself is not
        // checked twice. It also enters the texture in named_, which keeps the next loop from
        // listing it as unused.
        for (const std::string& texture : textures_)
            if (named_.emplace(texture, FileKind::Picture).second)
                checkNamed(texture, FileKind::Picture);
        for (const auto& [name, regular] : pack_.entries())
            if (!named_.count(name) && name != content::kPackListFile) checkUnnamed(name, regular);
        // Runs last because it needs the records of all the sounds.
        judgeLoudness(report_);
    }

  private:
    // An entry's value tells whether it is a regular file, so a folder called "saw.png" is present
    // in the pack but not usable.
    bool usable(const std::string& name) const {
        auto found = pack_.entries().find(name);
        return found != pack_.entries().end() && found->second;
    }

    void checkParticles(const std::string& name) {
        std::string problem;
        report_.particles.push_back(checkParticleFile(pack_, name, report_, &textures_, &problem));
        problems_[name] = problem;
    }

    void checkNamed(const std::string& name, FileKind kind) {
        // The record starts with no problem. The branches below fill one in, and the record is
        // stored whatever they find, so each call adds exactly one.
        FileRecord file{name, kind, true, usable(name), {}, {}};
        if (!pack_.holds(name)) {
            file.problem = "missing";
            std::string what = "missing";
            // On a disk that ignores case the game would still find the twin, so the finding names
            // it and says why it fails on Android.
            if (std::optional<std::string> twin = pack_.sameButCase(name)) {
                file.sameButCase = *twin;
                what += ": the folder has \"" + *twin +
                        "\", which differs only in case (Android's asset names are case-sensitive)";
            }
            report_.find(Area::Files, Weight::ReachesPlayer, name, what);
        } else if (!file.present) {
            file.problem = "not a regular file";
        } else if (kind == FileKind::Picture) {
            report_.pictures.push_back(checkPicture(pack_, name, report_, sheet_, &file.problem));
        } else if (kind == FileKind::Sound) {
            report_.sounds.push_back(checkSound(pack_, name, report_, sheet_, &file.problem));
        } else if (kind == FileKind::ParticleFile) {
            file.problem = problems_[name];
        }
        // A missing file was already reported above, so only files the pack holds get this second
        // kind of finding.
        if (pack_.holds(name) && !file.problem.empty())
            report_.find(Area::Files, Weight::ReachesPlayer, name,
                         "cannot be used: " + file.problem);
        report_.files.push_back(file);
    }

    void checkUnnamed(const std::string& name, bool regular) {
        FileRecord file{name, regular ? kindByExtension(name) : FileKind::Other, false, regular, {},
                        {}};
        // The loop doesn't stop at a match: if several game names differ only in case, the last in
        // the map's order is kept.
        for (const auto& [wanted, kind] : named_)
            if (lowerCase(wanted) == lowerCase(name)) file.sameButCase = wanted;
        std::string what = regular ? "the game never names it (it only takes room in the app)"
                                   : "not a file: the game reads nothing in a folder";
        // With "Saw.png" in the folder and "saw.png" named by the game, this text replaces the
        // plain "never names it". The warning about overwriting is added only when the folder
        // holds both spellings.
        if (!file.sameButCase.empty())
            what = "differs only in case from \"" + file.sameButCase + "\", which the game names" +
                   (pack_.holds(file.sameButCase)
                        ? ": on a disk that ignores case one of the two overwrites the other"
                        : "");
        report_.find(Area::Files, Weight::Note, name, what);
        if (regular && file.kind == FileKind::Picture && sheet_) {
            // Shown on the sheet like the others, but never judged: the game never shows it.
            Report scratch;
            std::string problem;
            report_.pictures.push_back(checkPicture(pack_, name, scratch, sheet_, &problem));
        }
        report_.files.push_back(file);
    }

    PackFolder& pack_;
    Report& report_;
    SheetFolder* sheet_;
    std::map<std::string, FileKind> named_;
    std::set<std::string> textures_;
    std::map<std::string, std::string> problems_;
};

}  // namespace

Report checkFolder(const std::string& folder, const PlayThrough& play, SheetFolder* sheet) {
    Report report;
    report.folder = folder;
    PackFolder pack;
    // On failure the report carries only the folder's name and the problem, with its lists empty,
    // so a caller has to look at folderUnreadable before reading empty lists as a good result.
    if (!pack.open(folder, &report.folderProblem)) {
        report.folderUnreadable = true;
        return report;
    }
    FolderCheck(pack, report, sheet).run();
    measureLayout(folder, report);
    checkScreens(folder, report, sheet);
    checkPlayThrough(folder, play, report, sheet);
    return report;
}

}  // namespace assets_check
