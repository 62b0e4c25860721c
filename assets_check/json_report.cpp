/*
 * Writes a Report as JSON text. toJson fills one Object for the document, and list makes an array
 * out of each of the report's vectors by handing a new Object and a row to a small lambda. The
 * finished text of one level goes into the next through raw, so nesting is plain string building
 * from the inside out. Fields appear in the order of the calls, which makes the output stable for
 * the same report.
 */
#include "assets_check/json_report.h"

#include <sstream>

#include "engine/trace.h"

namespace assets_check {
namespace {

using engine::jsonNumber;
using engine::jsonQuote;

// One JSON object, its fields written in the order they are given.
class Object {
  public:
    Object& text(const char* key, const std::string& v) { return raw(key, jsonQuote(v)); }
    Object& number(const char* key, double v) { return raw(key, jsonNumber(v)); }
    Object& flag(const char* key, bool v) { return raw(key, v ? "true" : "false"); }
    Object& size(const char* key, engine::Size s) {
        return raw(key, "[" + jsonNumber(s.width) + "," + jsonNumber(s.height) + "]");
    }
    // An absent value is written as null and its key stays, so a reader can tell "not measured"
    // from zero. Present values go through double, whatever their type.
    template <class T>
    Object& maybe(const char* key, const std::optional<T>& v) {
        return v ? number(key, static_cast<double>(*v)) : raw(key, "null");
    }
    // The other field methods end here. `json` must already be valid JSON, since it goes in as it
    // is, while the key is quoted. Returning the object itself allows the chained calls below. A
    // key given twice is written twice, with no check.
    Object& raw(const char* key, const std::string& json) {
        out_ << (first_ ? "" : ",") << jsonQuote(key) << ":" << json;
        first_ = false;
        return *this;
    }
    // The stream holds just the fields, and the braces are added on each call, so an object
    // without fields gives {} and calling this does not change the object.
    std::string str() const { return "{" + out_.str() + "}"; }

  private:
    std::ostringstream out_;
    // True until the first field is written; it keeps a comma from coming before that field.
    bool first_ = true;
};

// Builds an array with one object to a line. `write` is called with a fresh Object and the row,
// and must add that row's fields. No rows give [] on one line; with rows, each object after the
// first is preceded by a comma and a line break, and the closing bracket gets its own line.
template <class Row, class Write>
std::string list(const std::vector<Row>& rows, Write write) {
    std::string out = "[";
    for (size_t i = 0; i < rows.size(); ++i) {
        Object o;
        write(o, rows[i]);
        out += (i ? ",\n  " : "\n  ") + o.str();
    }
    return out + (rows.empty() ? "]" : "\n]");
}

}  // namespace

std::string toJson(const Report& r) {
    Object doc;
    doc.text("folder", r.folder).number("status", r.exitStatus());
    // The top-level problem key exists only when the folder could not be read, so its presence is
    // itself the signal. File and script records differ: they carry the key even when its text is
    // empty.
    if (r.folderUnreadable) doc.text("problem", r.folderProblem);
    doc.raw("findings", list(r.findings, [](Object& o, const Finding& f) {
                o.text("area", areaName(f.area))
                    .flag("reachesPlayer", f.weight == Weight::ReachesPlayer)
                    .text("subject", f.subject)
                    .text("what", f.what);
            }));
    doc.raw("files", list(r.files, [](Object& o, const FileRecord& f) {
                o.text("name", f.name).text("kind", fileKindName(f.kind)).flag("named", f.named);
                o.flag("present", f.present)
                    .text("problem", f.problem)
                    .text("sameButCase", f.sameButCase);
            }));
    doc.raw(
        "pictures", list(r.pictures, [](Object& o, const PictureRecord& p) {
            o.text("name", p.name).number("width", p.width).number("height", p.height);
            // Byte counts are cast because number takes a double, which holds whole numbers
            // exactly up to 2 to the power 53.
            o.number("fileBytes", static_cast<double>(p.fileBytes)).flag("readable", p.readable);
        }));
    doc.raw("targets", list(r.targets, [](Object& o, const TargetRecord& t) {
                o.text("screen", t.screen)
                    .text("what", t.what)
                    .text("node", t.node)
                    .text("carried", t.carried);
                o.text("aspect", t.aspect).flag("found", t.found).size("reach", t.reach);
                // The key is left out when there is no figure for the game's own pictures, the
                // same test of the width that the contact sheet makes.
                if (t.laidOut.width > 0) o.size("laidOut", t.laidOut);
            }));
    doc.raw(
        "hands", list(r.hands, [](Object& o, const HandRecord& h) {
            o.text("screen", h.screen)
                .text("hand", h.hand)
                .text("target", h.target)
                .text("aspect", h.aspect);
            // worstOut says something about the fingertip only when both flags are true, because
            // the measuring loop does not run otherwise.
            o.flag("found", h.found).flag("tipFound", h.tipFound).number("worstOut", h.worstOut);
        }));
    doc.raw("drags", list(r.drags, [](Object& o, const DragRecord& d) {
                o.text("screen", d.screen)
                    .text("what", d.what)
                    .text("carried", d.carried)
                    .text("target", d.target);
                o.text("aspect", d.aspect)
                    .flag("found", d.found)
                    .flag("meetAtOnce", d.meetAtOnce)
                    .flag("canMeet", d.canMeet);
            }));
    doc.number("memoryCeiling", static_cast<double>(r.memoryCeiling));
    doc.raw("screens", list(r.screens, [](Object& o, const ScreenRecord& s) {
                o.text("name", s.name)
                    .number("pictures", s.pictures)
                    .number("pictureBytes", static_cast<double>(s.pictureBytes));
                o.maybe("atlasPages", s.atlasPages).number("atlasPageSide", s.atlasPageSide);
            }));
    doc.number("louderThanOthersLu", r.louderThanOthersLu);
    doc.raw("sounds", list(r.sounds, [](Object& o, const SoundRecord& s) {
                o.text("name", s.name)
                    .flag("music", s.music)
                    .flag("loops", s.loops)
                    .flag("readable", s.readable);
                o.text("format", s.format)
                    .number("rate", s.rate)
                    .number("channels", s.channels)
                    .number("seconds", s.seconds);
                o.maybe("loudness", s.loudness)
                    .flag("shortForIntegrated", s.shortForIntegrated)
                    .maybe("truePeak", s.truePeak);
                // Unlike loudness and true peak, which become null, an absent gapInfo drops its
                // key altogether.
                if (s.gapInfo) o.flag("gapInfo", *s.gapInfo);
            }));
    doc.raw("particles", list(r.particles, [](Object& o, const ParticleRecord& p) {
                o.text("name", p.name)
                    .flag("readable", p.readable)
                    .number("asked", p.asked)
                    .number("held", p.held);
                o.number("bornPerSecond", p.bornPerSecond)
                    .number("lifeSeconds", p.lifeSeconds)
                    .text("texture", p.texture);
                o.number("textureWidth", p.textureWidth).number("textureHeight", p.textureHeight);
            }));
    doc.raw(
        "scripts", list(r.scripts, [](Object& o, const ScriptRecord& s) {
            o.text("script", s.script).text("problem", s.problem).text("lastScreen", s.lastScreen);
            o.text("expectedLastScreen", s.expectedLastScreen);
            // The levels are a list inside a list: the inner lambda writes to its own Object `l`,
            // and the finished array enters the script's object through raw.
            o.raw("levels", list(s.levels, [](Object& l, const LevelRun& run) {
                      l.text("screen", run.screen).flag("finished", run.finished);
                      // The place and time of the stop are written only for a level that did not
                      // finish, so a reader should look at `finished` before asking for them.
                      if (!run.finished)
                          l.number("line", run.line)
                              .text("step", run.step)
                              .text("expected", run.expected)
                              .number("t", run.t);
                  }));
        }));
    return doc.str() + "\n";
}

}  // namespace assets_check
