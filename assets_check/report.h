// What a check of a content folder found: for each thing the game names, what was measured, and
// the findings, each saying whether it would reach a player (a child would meet it) or is a note
// for the team. The terminal summary, the JSON and the contact sheet are all written from this.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace assets_check {

enum class Area { Files, Targets, Hands, Drags, Gpu, Sounds, Particles, Scripts };
const char* areaName(Area area);

enum class Weight {
    ReachesPlayer,  // a child would meet it: the check fails (exit status 1)
    Note,           // worth knowing, changes nothing for a child
};

struct Finding {
    Area area;
    Weight weight;
    std::string subject;  // the file, target, screen or script it is about
    std::string what;
};

enum class FileKind { Picture, ParticleFile, Sound, Other };
const char* fileKindName(FileKind kind);

// One file the game names, or one the folder holds that nothing names.
struct FileRecord {
    std::string name;
    FileKind kind = FileKind::Other;
    bool named = false;       // the game (or a particle file of the pack) names it
    bool present = false;     // in the folder under exactly this name
    std::string problem;      // why the game cannot use it; empty when it can
    std::string sameButCase;  // the name in the folder, or the named one, differing only in case
};

struct PictureRecord {
    std::string name;
    int width = 0, height = 0;
    size_t fileBytes = 0;
    bool readable = false;
    std::string thumbnail;  // in the contact sheet's folder, when one was written
};

// The two screens targets are judged on: a 4:3 tablet and a 19.5:9 phone, as design units.
struct Aspect {
    const char* name;
    int width, height;  // the frame, in pixels, with the fixed design height of 768
};

struct TargetRecord {
    std::string screen;
    std::string what;
    std::string node;
    std::string carried;  // empty: a tap
    std::string aspect;
    // What the finger's work may cover and still hit: the target's box, plus the carried box for
    // a drop, at the least through a second of play, in design units of that screen.
    engine::Size reach;
    engine::Size laidOut;  // the same on the game's own pictures (4:3), when the table gives it
    bool found = true;
};

struct HandRecord {
    std::string screen;
    std::string hand;
    std::string target;
    std::string aspect;
    bool found = true;
    bool tipFound = false;
    float worstOut = 0;    // how far outside the target's box the fingertip strays, at worst
    engine::Vec2 worstAt;  // where it is then, in the screen's space
};

struct DragRecord {
    std::string screen;
    std::string what;
    std::string carried, target;
    std::string aspect;
    bool found = true;
    bool meetAtOnce = false;  // the carried box meets the target's as the finger picks it up
    bool canMeet = true;      // a finger on the screen can bring the boxes together
};

// A box outlined on a screen's picture in the contact sheet.
struct Outline {
    std::string label;
    engine::Rect box;  // frame pixels, y down
    std::string kind;  // "target", "button", "hand", "tip"
    bool flagged = false;
};

struct ScreenRecord {
    std::string name;
    int pictures = 0;               // the pictures its nodes hold
    size_t pictureBytes = 0;        // what they cost decoded, as the picture budget counts them
    std::optional<int> atlasPages;  // the GL atlas's pages once it is drawn
    int atlasPageSide = 0;
    std::string screenshot;  // in the contact sheet's folder
    int frameWidth = 0, frameHeight = 0;
    std::vector<Outline> outlines;
};

struct SoundRecord {
    std::string name;
    bool music = false;
    bool loops = false;
    bool readable = false;
    std::string format;  // "MP3", "WAV"
    int rate = 0, channels = 0;
    double seconds = 0;
    std::optional<double> loudness;   // integrated, LUFS
    bool shortForIntegrated = false;  // under 0.4 s: the loudness of its one 0.4 s window
    std::optional<double> truePeak;   // dBTP
    std::optional<bool> gapInfo;      // MP3: the encoder's delay and padding are in the file
    std::string copy;                 // in the contact sheet's folder
};

struct ParticleRecord {
    std::string name;
    bool readable = false;
    int asked = 0, held = 0;
    float bornPerSecond = 0;
    float lifeSeconds = 0;
    std::string texture;  // the file it names, or "(embedded)"
    int textureWidth = 0, textureHeight = 0;
};

// One level as a played-through script reaches it.
struct LevelRun {
    std::string screen;
    bool finished = false;
    int line = 0;          // where the script was when the game parted from its own run
    std::string step;      // the script's heading of that part
    std::string expected;  // what the game did there on its own pictures and not on this pack
    double t = 0;
};

struct ScriptRecord {
    std::string script;
    std::string problem;  // the run itself failed
    std::string lastScreen, expectedLastScreen;
    std::vector<LevelRun> levels;
    // In the contact sheet's folder: the script's screenshots with this pack, and with the
    // game's own pictures (none when the pack is the game's own).
    std::vector<std::string> screenshots, ownScreenshots;
};

struct Report {
    std::string folder;
    bool folderUnreadable = false;
    std::string folderProblem;
    std::vector<Finding> findings;
    std::vector<FileRecord> files;
    std::vector<PictureRecord> pictures;
    std::vector<TargetRecord> targets;
    std::vector<HandRecord> hands;
    std::vector<DragRecord> drags;
    std::vector<ScreenRecord> screens;
    size_t memoryCeiling = 0;
    std::vector<SoundRecord> sounds;
    double louderThanOthersLu = 0;
    std::vector<ParticleRecord> particles;
    std::vector<ScriptRecord> scripts;

    void find(Area area, Weight weight, std::string subject, std::string what) {
        findings.push_back({area, weight, std::move(subject), std::move(what)});
    }
    bool reachesPlayer() const;
    // 0 clean, 1 findings that would reach a player, 2 the folder could not be read.
    int exitStatus() const;
    // The findings about one subject, in the order they were found.
    std::vector<const Finding*> findingsAbout(const std::string& subject) const;
};

constexpr int kExitClean = 0;
constexpr int kExitFindings = 1;
constexpr int kExitUnreadable = 2;

// A few lines for the terminal: what was checked, each finding that reaches a player, the
// notes counted, the verdict.
std::string summary(const Report& report);

}  // namespace assets_check
