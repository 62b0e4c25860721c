/*
 * Reads one particle file through the engine's reader and turns the outcome into a record,
 * findings and, on failure, a problem text. The reader calls back with the texture name it wants;
 * the callback decides whether that name may be looked up in the pack and remembers it for the
 * record. While the reader runs, a listener on the trace channel gathers log lines. A description
 * that was read is then measured against the emitter's limits.
 */
#include "assets_check/particles.h"

#include <cstdio>
#include <string>
#include <vector>

#include "assets_check/named_files.h"
#include "engine/log.h"
#include "engine/particle_file.h"
#include "engine/trace.h"

namespace assets_check {
namespace {

// The engine says why it refuses a file in a log line; this hears the lines said while it lives.
class LogLines {
  public:
    LogLines() {
        // The sink holds a pointer to this object, so the destructor must take it off the channel.
        // It clears the channel and restores no earlier sink, so the lives of two such objects
        // must not overlap.
        engine::traceChannel().setSink([this](const engine::TraceEvent& e) {
            if (e.event == "log") lines_.push_back(e.text("text"));
        });
    }
    ~LogLines() { engine::traceChannel().setSink(nullptr); }
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    std::vector<std::string> lines_;
};

std::string formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void judgeParticles(const engine::ParticleDescription& d, ParticleRecord& record, Report& report) {
    if (d.askedParticles > engine::kMostParticlesAlive)
        report.find(Area::Particles, Weight::ReachesPlayer, record.name,
                    "asks for " + std::to_string(d.askedParticles) +
                        " particles at once; an emitter holds " +
                        std::to_string(engine::kMostParticlesAlive) +
                        ", so the effect shows fewer than it was made with");
    // A full set of particles is replaced once per lifetime: 300 asked with a life of 0.5 s means
    // 600 born a second. A life of zero gives 0, which avoids the division.
    const double asked = d.life.base > 0 ? d.askedParticles / d.life.base : 0.0;
    if (asked > engine::kMostParticlesBornPerSecond)
        report.find(Area::Particles, Weight::ReachesPlayer, record.name,
                    "asks for " + formatted("%.0f", asked) +
                        " particles a second; an emitter makes " +
                        formatted("%.0f", engine::kMostParticlesBornPerSecond) +
                        ", so the effect shows fewer than it was made with");
}

}  // namespace

ParticleRecord checkParticleFile(PackFolder& pack, const std::string& name, Report& report,
                                 std::set<std::string>* textures, std::string* problem) {
    ParticleRecord record;
    record.name = name;
    std::string named;
    bool outside = false;
    engine::ParticleDescriptionPtr d;
    LogLines said;
    d = engine::readParticleFile(pack.assets().files(), pack.pathOf(name), name,
                                 [&](const std::string& texture) -> engine::ImagePtr {
                                     named = texture;
                                     if (!isPlainFileName(texture)) {
                                         outside = true;
                                         return nullptr;
                                     }
                                     // Added before the picture is decoded, so a texture that
                                     // turns out unusable still counts as named.
                                     textures->insert(texture);
                                     return pack.picture(texture);
                                 });
    if (outside)
        report.find(Area::Particles, Weight::ReachesPlayer, name,
                    "names its texture \"" + named +
                        "\", outside the content folder: the checker does not read it, and a "
                        "phone's assets hold no such file");
    // The last log line heard is taken as the reason, and the record's measures stay at their
    // defaults.
    if (!d) {
        *problem = said.lines().empty() ? "cannot be read" : said.lines().back();
        return record;
    }
    record.readable = true;
    record.asked = d->askedParticles;
    record.held = d->maxParticles;
    record.lifeSeconds = d->life.base;
    record.bornPerSecond = d->emissionRate();
    record.texture = named.empty() ? "(embedded)" : named;
    if (d->texture) {
        record.textureWidth = d->texture->width();
        record.textureHeight = d->texture->height();
    }
    judgeParticles(*d, record, report);
    return record;
}

}  // namespace assets_check
