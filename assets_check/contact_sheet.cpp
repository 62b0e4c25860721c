/*
 * Turns a filled-in Report into one HTML string. contactSheet makes a Page over the report, and
 * its build method runs the section writers in the order they appear on the page, with each
 * appending to one shared stream. The report's strings go through html or link on their way into
 * the markup, so that a file name cannot break it. The picture, sound, particle and target
 * sections also ask the report for findings by subject name, to mark or list them beside the thing
 * they concern. Nothing is written to disk here, and the report is only read.
 */
#include "assets_check/contact_sheet.h"

#include <cstdio>
#include <sstream>

namespace assets_check {
namespace {

// Escapes the five characters that matter in element text and in quoted attribute values, as the
// writers below use the result in both places. It is one pass over the input, so the ampersand
// that an escape brings in is not escaped again. Other bytes pass unchanged, which keeps UTF-8
// names whole.
std::string html(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A relative link to a file of the sheet's folder.
std::string link(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned char because std::isalnum is undefined for negative values,
    // and so that c >> 4 stays within 0 to 15 as an index into hex.
    for (unsigned char c : path) {
        // The slash is kept so that a path into a subfolder still works as a relative link. A
        // question mark or a hash is encoded, since a browser would otherwise end the path there.
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out += static_cast<char>(c);
        } else {
            // The high four bits come first, then the low four: a space is 0x20 and becomes %20,
            // and the two UTF-8 bytes of é become %C3%A9.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return html(out);
}

// `format` must take exactly one double, and may carry a unit after it. The buffer holds 47
// characters and the terminator; snprintf cuts anything longer instead of overrunning.
std::string number(const char* format, double v) {
    char text[48];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// Counts 1024 bytes to the kilobyte, so 1536 bytes read "1.5 KB". The cast comes before the
// division, which keeps the fraction.
std::string kilobytes(size_t bytes) {
    return number("%.1f KB", static_cast<double>(bytes) / 1024);
}
// Divides by 1048576, so a 1024 by 1024 picture at four bytes a pixel reads "4.0 MB".
std::string megabytes(size_t bytes) {
    return number("%.1f MB", static_cast<double>(bytes) / (1 << 20));
}

// The findings about a subject, as a list (empty when there are none).
std::string findingsOf(const Report& report, const std::string& subject) {
    std::string out;
    for (const Finding* f : report.findingsAbout(subject))
        out += std::string("<li class=\"") + (f->weight == Weight::ReachesPlayer ? "bad" : "note") +
               "\">" + html(f->what) + "</li>";
    // With no findings the result is an empty string and not an empty list, so callers can insert
    // it without a check of their own.
    return out.empty() ? out : "<ul class=\"findings\">" + out + "</ul>";
}

// True when at least one finding about the subject would reach the player. A subject with nothing
// but notes stays unmarked, though findingsOf still lists the notes.
bool flaggedSubject(const Report& report, const std::string& subject) {
    for (const Finding* f : report.findingsAbout(subject))
        if (f->weight == Weight::ReachesPlayer) return true;
    return false;
}

// The selectors must match the class names the Page methods write, and those taken from an
// outline's kind. The .box.flagged rule has to stay after .box.button and .box.tip: they are
// equally specific, so the later one wins, and a flagged button is outlined in red and not in
// green.
const char* kStyle = R"css(
body { font: 14px/1.4 sans-serif; margin: 1.5em; color: #222; background: #fafafa; }
h1 { margin: 0 0 .2em; } h2 { margin-top: 2em; border-bottom: 2px solid #ddd; }
.verdict { font-size: 1.2em; font-weight: bold; } .verdict.clean { color: #2a7d2a; } .verdict.bad { color: #b00020; }
li.bad { color: #b00020; } li.note { color: #666; }
.grid { display: flex; flex-wrap: wrap; gap: 10px; }
figure { margin: 0; background: #fff; border: 1px solid #ddd; padding: 6px; }
figure.thumb { width: 170px; } figure.thumb img { max-width: 160px; max-height: 160px; display: block; margin: auto;
  background: repeating-conic-gradient(#eee 0 25%, #fff 0 50%) 0 0 / 16px 16px; }
figure.flagged { border: 2px solid #b00020; }
figcaption { font-size: 12px; word-break: break-all; } figcaption .size { color: #666; }
.shot { position: relative; width: 100%; max-width: 1024px; }
.shot img { width: 100%; display: block; }
.box { position: absolute; box-sizing: border-box; border: 2px solid rgba(0, 200, 255, .9); }
.box.button { border-color: rgba(120, 255, 0, .9); } .box.tip { border-radius: 50%; border-color: #ff0; background: rgba(255, 255, 0, .5); }
.box.flagged { border-color: #ff1744; background: rgba(255, 23, 68, .25); }
table { border-collapse: collapse; background: #fff; } td, th { border: 1px solid #ddd; padding: 3px 6px; text-align: left; }
tr.flagged td { background: #ffe5ea; }
.strip img { height: 150px; margin: 2px; }
)css";

// Writes the page section by section into one stream. It keeps a reference to the report, which
// must outlive it, and is meant for a single build call: a second one would append the whole page
// again after the first.
class Page {
  public:
    explicit Page(const Report& report) : r_(report) {}

    // head opens the html and body elements and the last line here closes them, so any new section
    // has to be written between the two.
    std::string build() {
        head();
        findings();
        screens();
        pictures();
        sounds();
        particles();
        targets();
        scripts();
        out_ << "</body></html>\n";
        return out_.str();
    }

  private:
    void head() {
        // One flag picks both the class and the words of the verdict, so colour and text cannot
        // disagree. The links below it jump to ids that the section methods write, and an id
        // changed there has to be changed here too.
        const bool bad = r_.reachesPlayer();
        out_ << "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Content "
                "check: "
             << html(r_.folder) << "</title><style>" << kStyle << "</style></head><body>\n<h1>"
             << html(r_.folder) << "</h1>\n<p class=\"verdict " << (bad ? "bad" : "clean") << "\">"
             << (bad ? "Findings a child would meet" : "Clean: nothing a child would meet")
             << "</p>\n<p><a href=\"#screens\">Screens</a> · <a href=\"#pictures\">Pictures</a> · "
                "<a href=\"#sounds\">Sounds</a> · <a href=\"#particles\">Particles</a> · "
                "<a href=\"#targets\">Touch targets</a> · <a href=\"#scripts\">Played "
                "through</a></p>\n";
    }

    // Lists each finding in the report's order, including those whose subject has no picture, row
    // or screen of its own further down.
    void findings() {
        out_ << "<h2 id=\"findings\">Findings</h2><ul>";
        for (const Finding& f : r_.findings)
            out_ << "<li class=\"" << (f.weight == Weight::ReachesPlayer ? "bad" : "note")
                 << "\"><b>" << html(areaName(f.area)) << "</b>: " << html(f.subject) << ": "
                 << html(f.what) << "</li>";
        if (r_.findings.empty()) out_ << "<li>none</li>";
        out_ << "</ul>\n";
    }

    void screens() {
        out_ << "<h2 id=\"screens\">Screens</h2><p>Touch targets outlined in blue, menu buttons in "
                "green, hint fingertips in yellow, what falls short in red. The game's memory "
                "ceiling for decoded pictures is "
             << megabytes(r_.memoryCeiling) << ".</p>\n";
        for (const ScreenRecord& s : r_.screens) {
            out_ << "<figure><div class=\"shot\">";
            // The outlines are placed over the screenshot, so without one both are left out. The
            // caption with its figures and findings is written either way.
            if (!s.screenshot.empty()) {
                out_ << "<img src=\"" << link(s.screenshot) << "\" alt=\"" << html(s.name) << "\">";
                for (const Outline& o : s.outlines)
                    box(o, s.frameWidth, s.frameHeight);
            }
            out_ << "</div><figcaption><b>" << html(s.name) << "</b>: " << s.pictures
                 << " pictures, " << megabytes(s.pictureBytes) << " decoded";
            // An absent page count leaves the phrase out, while a count of zero is still printed.
            if (s.atlasPages)
                out_ << ", " << *s.atlasPages << " atlas pages (up to " << s.atlasPageSide
                     << " texels a side)";
            out_ << findingsOf(r_, s.name) << "</figcaption></figure>\n";
        }
    }

    // Places an outline in percent of the frame, so that it stays on its node while the browser
    // scales the screenshot. The box must be in frame pixels with y running down, as
    // GameRun::toPixels gives it, because minY becomes the CSS top. On a 1024-pixel-wide frame, a
    // box at x 512 that is 128 wide gets left 50.000% and width 12.500%.
    void box(const Outline& o, int w, int h) {
        // A frame with no size would make the divisions below meaningless, so its outlines are
        // dropped.
        if (w <= 0 || h <= 0) return;
        const double fw = w, fh = h;
        // The outline's kind goes in as a CSS class, which is how the stylesheet chooses its
        // colour.
        out_ << "<div class=\"box " << html(o.kind) << (o.flagged ? " flagged" : "")
             << "\" title=\"" << html(o.label)
             << "\" style=\"left:" << number("%.3f", o.box.minX() / fw * 100)
             << "%;top:" << number("%.3f", o.box.minY() / fh * 100)
             << "%;width:" << number("%.3f", o.box.size.width / fw * 100)
             << "%;height:" << number("%.3f", o.box.size.height / fh * 100) << "%\"></div>";
    }

    void pictures() {
        out_ << "<h2 id=\"pictures\">Pictures</h2><div class=\"grid\">\n";
        for (const PictureRecord& p : r_.pictures) {
            out_ << "<figure class=\"thumb" << (flaggedSubject(r_, p.name) ? " flagged" : "")
                 << "\">";
            // A picture without a thumbnail keeps its place in the grid, so its name, size and
            // findings still show.
            if (!p.thumbnail.empty())
                out_ << "<img src=\"" << link(p.thumbnail) << "\" alt=\"" << html(p.name) << "\">";
            out_ << "<figcaption>" << html(p.name) << "<br><span class=\"size\">" << p.width
                 << " × " << p.height << " px, " << kilobytes(p.fileBytes) << "</span>"
                 << findingsOf(r_, p.name) << "</figcaption></figure>\n";
        }
        out_ << "</div>\n";
    }

    // The limit in the introduction comes from the report, so the text follows the value stored
    // there. It is rounded to a whole number for display.
    void sounds() {
        out_ << "<h2 id=\"sounds\">Sounds</h2><p>Loudness is EBU R128 integrated loudness; a sound "
             << number("%.0f", r_.louderThanOthersLu)
             << " LU or more above the middle of the others, or clipping, is a finding.</p>"
                "<table><tr><th>Sound</th><th>Played "
                "as</th><th>Format</th><th>Rate</th><th>Channels</th>"
                "<th>Length</th><th>Loudness</th><th>True peak</th><th>Gap "
                "info</th><th>Listen</th><th>Findings</th></tr>\n";
        for (const SoundRecord& s : r_.sounds) {
            // Loudness, true peak and gap info are optional. An absent one leaves its cell blank,
            // which differs from a measured zero, and gap info therefore has three states: blank,
            // no and yes.
            out_ << "<tr" << (flaggedSubject(r_, s.name) ? " class=\"flagged\"" : "") << "><td>"
                 << html(s.name) << "</td><td>" << (s.music ? "music" : "effect")
                 << (s.loops ? ", looped" : "") << "</td><td>" << html(s.format) << "</td><td>"
                 << s.rate << " Hz</td><td>" << s.channels << "</td><td>"
                 << number("%.2f s", s.seconds) << "</td><td>"
                 << (s.loudness ? number("%.1f LUFS", *s.loudness) +
                                      (s.shortForIntegrated ? " (short)" : "")
                                : "")
                 << "</td><td>" << (s.truePeak ? number("%.1f dBTP", *s.truePeak) : "")
                 << "</td><td>" << (s.gapInfo ? (*s.gapInfo ? "yes" : "no") : "") << "</td><td>";
            // The player appears only for a sound with a copy to link to. It is told not to
            // preload, so that opening the page need not fetch each sound at once.
            if (!s.copy.empty())
                out_ << "<audio controls preload=\"none\" src=\"" << link(s.copy) << "\"></audio>";
            out_ << "</td><td>" << findingsOf(r_, s.name) << "</td></tr>\n";
        }
        out_ << "</table>\n";
    }

    void particles() {
        out_ << "<h2 id=\"particles\">Particle files</h2><table><tr><th>File</th><th>Asks for</th>"
                "<th>Holds</th><th>Born a "
                "second</th><th>Life</th><th>Texture</th><th>Findings</th></tr>\n";
        // The texture's size is printed after its name without a check, so a record whose size is
        // zero shows as 0 × 0.
        for (const ParticleRecord& p : r_.particles)
            out_ << "<tr" << (flaggedSubject(r_, p.name) ? " class=\"flagged\"" : "") << "><td>"
                 << html(p.name) << "</td><td>" << p.asked << "</td><td>" << p.held << "</td><td>"
                 << number("%.0f", p.bornPerSecond) << "</td><td>"
                 << number("%.2f s", p.lifeSeconds) << "</td><td>" << html(p.texture) << " ("
                 << p.textureWidth << " × " << p.textureHeight << ")</td><td>"
                 << findingsOf(r_, p.name) << "</td></tr>\n";
        out_ << "</table>\n";
    }

    // A row is one target on one screen shape, but findings are looked up by node name alone. A
    // node that falls short on one shape therefore has its rows marked on both, and a drag finding
    // that reaches the player and names the same node marks them too.
    void targets() {
        out_
            << "<h2 id=\"targets\">Touch targets</h2><p>What the finger's work may cover and still "
               "hit, in design units (768 high), against a 48-unit fingertip.</p><table><tr>"
               "<th>Screen</th><th>Target</th><th>Node</th><th>Carried</th><th>Screen "
               "shape</th><th>Reach</th>"
               "<th>Game's own pictures</th></tr>\n";
        for (const TargetRecord& t : r_.targets) {
            out_ << "<tr" << (flaggedSubject(r_, t.node) ? " class=\"flagged\"" : "") << "><td>"
                 << html(t.screen) << "</td><td>" << html(t.what) << "</td><td>" << html(t.node)
                 << "</td><td>" << html(t.carried) << "</td><td>" << html(t.aspect) << "</td><td>"
                 << number("%.1f", t.reach.width) << " × " << number("%.1f", t.reach.height)
                 << "</td><td>";
            // A width of zero means the record has no figure for the game's own pictures, so the
            // cell stays empty.
            if (t.laidOut.width > 0)
                out_ << number("%.1f", t.laidOut.width) << " × "
                     << number("%.1f", t.laidOut.height);
            out_ << "</td></tr>\n";
        }
        out_ << "</table>\n";
    }

    void scripts() {
        out_ << "<h2 id=\"scripts\">Played through</h2>\n";
        for (const ScriptRecord& s : r_.scripts) {
            out_ << "<h3>" << html(s.script) << "</h3><ul>";
            // A problem with the script as a whole comes first and does not hide the levels that
            // were still recorded.
            if (!s.problem.empty()) out_ << "<li class=\"bad\">" << html(s.problem) << "</li>";
            for (const LevelRun& l : s.levels) {
                out_ << "<li class=\"" << (l.finished ? "" : "bad") << "\">" << html(l.screen)
                     << ": ";
                // A level that stopped shows its line in the script and what the run on the game's
                // own pictures came to there. The step is added only when the record has one.
                if (l.finished)
                    out_ << "finished";
                else
                    out_ << "stopped at line " << l.line
                         << (l.step.empty() ? "" : " (" + html(l.step) + ")")
                         << ", where the game came to " << html(l.expected)
                         << " on its own pictures";
                out_ << "</li>";
            }
            out_ << "</ul>";
            // The two strips follow each other under the same script, so the pack's screenshots
            // can be compared with the game's own.
            strip("With this pack", s.screenshots);
            strip("With the game's own pictures", s.ownScreenshots);
        }
    }

    // Writes nothing for an empty list, not even the title. The title goes in unescaped, so it
    // must be plain text from the code, while the screenshot names are escaped.
    void strip(const char* title, const std::vector<std::string>& shots) {
        if (shots.empty()) return;
        out_ << "<p>" << title << ":</p><div class=\"strip\">";
        for (const std::string& shot : shots)
            out_ << "<img src=\"" << link(shot) << "\" alt=\"" << html(shot) << "\" title=\""
                 << html(shot) << "\">";
        out_ << "</div>\n";
    }

    const Report& r_;
    std::ostringstream out_;
};

}  // namespace

std::string contactSheet(const Report& report) {
    return Page(report).build();
}

}  // namespace assets_check
