/*
 * Turns the text of a particle property list into a checked ParticleDescription, or into one log
 * line and nullptr. Both public readers end in parse, which builds a dictionary of views into the
 * text, reads typed values from it through one KeyReader, and fetches the texture last. Problems
 * are not returned step by step: the reader keeps the first one, later reads yield fallbacks, and
 * parse looks at the outcome once at the end. The text buffer is overwritten by the XML parser and
 * must outlive the document and the dictionary. Memory is reserved for the file's text while it is
 * read and for an embedded picture as long as it is kept.
 */
#include "engine/particle_file.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>
#include <vector>

#include "engine/asset_files.h"
#include "engine/log.h"
#include "engine/memory_budget.h"
#include "engine/packed_data.h"
#include "engine/png_file.h"

namespace engine {
namespace {

// One value of the property list's top dictionary: its element name and its text, as the parsed
// document holds them (a value is never copied whole: a base64 texture may be megabytes).
struct PlistValue {
    std::string tag;
    // Points into the parsed buffer, so it is valid only while that buffer and its document live.
    std::string_view text;
};
using PlistDict = std::map<std::string, PlistValue>;

std::string_view trimmed(std::string_view s) {
    size_t from = 0, to = s.size();
    while (from < to && std::isspace(static_cast<unsigned char>(s[from])))
        ++from;
    while (to > from && std::isspace(static_cast<unsigned char>(s[to - 1])))
        --to;
    return s.substr(from, to - from);
}

// Whether `text` opens more than `most` elements: every "<" that a name follows (one inside a
// comment counts too, which only tells against files that look nothing like a real one).
bool hasMoreElementsThan(const char* text, size_t size, size_t most) {
    // Jumps from one "<" to the next with memchr and stops at the first element over the limit, so
    // a huge file costs little. Closing tags, "<?xml" and "<!DOCTYPE" are not counted, because
    // "/", "?" and "!" start no name.
    const char* end = text + size;
    size_t count = 0;
    for (const char* at = text; at < end; ++at) {
        at = static_cast<const char*>(std::memchr(at, '<', static_cast<size_t>(end - at)));
        if (!at) break;
        // A "<" as the very last byte has nothing after it; the 0 stands in for the next character
        // and counts as no name.
        unsigned char next = at + 1 < end ? static_cast<unsigned char>(at[1]) : 0;
        bool name = std::isalpha(next) || next == '_' || next == ':' || next >= 0x80;
        if (name && ++count > most) return true;
    }
    return false;
}

// The top dictionary of the property list in `text`, parsed in place into `doc`, which holds the
// dictionary's texts; an empty error when it was read.
PlistDict readPlistDict(pugi::xml_document& doc, char* text, size_t size, std::string& error) {
    PlistDict dict;
    // Must come before the parse, since the document's nodes take memory for each element.
    if (hasMoreElementsThan(text, size, kMaxPlistElements)) {
        error = "more than " + std::to_string(kMaxPlistElements) + " XML elements";
        return dict;
    }
    // The parser writes into `text` and its nodes point there, which is why the buffer may be
    // neither freed nor reused while `doc` is in use.
    pugi::xml_parse_result parsed = doc.load_buffer_inplace(text, size);
    if (!parsed) {
        error = std::string("not XML (") + parsed.description() + ")";
        return dict;
    }
    pugi::xml_node top = doc.child("plist").child("dict");
    if (!top) {
        error = "not a property list with a dictionary";
        return dict;
    }
    // Keys and values are siblings in a flat list, so a value is the first element after its key.
    // Two keys in a row mean that the first has no value, which is an error and not an empty text.
    for (pugi::xml_node key = top.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        while (value && value.type() != pugi::node_element)
            value = value.next_sibling();
        if (!value || std::string(value.name()) == "key") {
            error = std::string("key ") + key.text().get() + " has no value";
            return dict;
        }
        // emplace keeps the first value when a key is repeated. A value with no text of its own,
        // such as an empty element, is stored with an empty view.
        dict.emplace(trimmed(key.text().get()), PlistValue{value.name(), value.text().get()});
    }
    return dict;
}

// Reads typed values out of the dictionary; the first problem met is kept as the error and
// every later read just returns its fallback.
class KeyReader {
  public:
    explicit KeyReader(const PlistDict& dict) : dict_(dict) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Later problems are dropped, as they are often mere results of the first.
    void fail(std::string why) {
        if (error_.empty()) error_ = std::move(why);
    }

    float number(const std::string& key) { return readNumber(key, true, 0.0f); }
    float optionalNumber(const std::string& key, float fallback = 0.0f) {
        return readNumber(key, false, fallback);
    }
    // The base is required and the variance is not: without it the spread is 0 and every particle
    // gets the base value. The braces read the base first, so that is the key named when it is
    // missing.
    Spread spread(const std::string& base, const std::string& variance) {
        return {number(base), optionalNumber(variance)};
    }
    Spread optionalSpread(const std::string& base, const std::string& variance) {
        return {optionalNumber(base), optionalNumber(variance)};
    }
    // The text of a <string> (or base64 <data>) value; empty when the key is absent.
    std::string_view optionalText(const std::string& key) {
        const PlistValue* v = find(key, false);
        if (!v) return {};
        if (v->tag != "string" && v->tag != "data") {
            fail(key + " is a <" + v->tag + ">, not a <string>");
            return {};
        }
        return v->text;
    }

  private:
    // Returns nullptr both for an absent key and after any failure, so callers treat the two alike
    // and use their fallback. Only a required key turns absence into an error.
    const PlistValue* find(const std::string& key, bool required) {
        if (failed()) return nullptr;
        auto found = dict_.find(key);
        if (found != dict_.end()) return &found->second;
        if (required) fail("missing key " + key);
        return nullptr;
    }

    float readNumber(const std::string& key, bool required, float fallback) {
        const PlistValue* v = find(key, required);
        if (!v) return fallback;
        if (v->tag != "real" && v->tag != "integer") {
            fail(key + " is a <" + v->tag + ">, not a number");
            return fallback;
        }
        std::string_view written = trimmed(v->text);
        // Refused before the copy below, so an oversized text is neither duplicated nor quoted in
        // the log. 64 characters still pass and 65 do not.
        if (written.size() > kLongestNumberText) {
            fail(key + " holds " + std::to_string(written.size()) +
                 " characters, more than a number has");
            return fallback;
        }
        // strtod needs a terminator, and a trimmed view may be followed by whitespace instead.
        std::string text(written);
        char* end = nullptr;
        double value = std::strtod(text.c_str(), &end);
        // Each test catches something strtod lets through: an empty text leaves `end` on the
        // terminator as a full match does, "12px" stops at the "p", and "nan" and "inf" are read
        // as values. The bound of 1e30 keeps the result well inside the range of float, so the
        // cast below cannot overflow.
        if (text.empty() || *end != '\0' || !std::isfinite(value) || std::fabs(value) > 1e30) {
            fail(key + " holds \"" + text + "\", not a number");
            return fallback;
        }
        return static_cast<float>(value);
    }

    const PlistDict& dict_;
    std::string error_;
};

// Pairs the ending of a key with the colour member it fills, so one loop in readColor serves all
// four channels.
struct ColorChannel {
    const char* name;
    float Color4F::*member;
};
constexpr ColorChannel kColorChannels[] = {
    {"Red", &Color4F::r}, {"Green", &Color4F::g}, {"Blue", &Color4F::b}, {"Alpha", &Color4F::a}};

// startColorRed ... startColorAlpha, with startColorVarianceRed ... as spreads.
ColorSpread readColor(KeyReader& keys, const std::string& prefix) {
    ColorSpread c;
    for (const ColorChannel& ch : kColorChannels) {
        c.base.*ch.member = keys.number(prefix + ch.name);
        c.variance.*ch.member = keys.optionalNumber(prefix + "Variance" + ch.name);
    }
    return c;
}

// A GL blend factor: a small whole number.
int readBlendFactor(KeyReader& keys, const std::string& key) {
    float value = keys.number(key);
    // The range is tested before the cast to int, and the floor test refuses fractions: 770 passes
    // and 770.5 does not. After an earlier failure the value is 0, which passes and is returned.
    if (value < 0.0f || value > 65535.0f || value != std::floor(value)) {
        keys.fail(key + " is not a blend factor");
        return 0;
    }
    return static_cast<int>(value);
}

void readGravityMode(KeyReader& keys, ParticleDescription& d) {
    d.gravity = {keys.number("gravityx"), keys.number("gravityy")};
    d.speed = keys.spread("speed", "speedVariance");
    d.radialAcceleration = keys.spread("radialAcceleration", "radialAccelVariance");
    d.tangentialAcceleration = keys.spread("tangentialAcceleration", "tangentialAccelVariance");
}

void readRadiusMode(KeyReader& keys, ParticleDescription& d) {
    d.maxRadius = keys.spread("maxRadius", "maxRadiusVariance");
    d.minRadius = keys.spread("minRadius", "minRadiusVariance");
    d.rotatePerSecond = keys.spread("rotatePerSecond", "rotatePerSecondVariance");
}

void readCommon(KeyReader& keys, ParticleDescription& d) {
    float maxParticles = keys.number("maxParticles");
    d.duration = keys.number("duration");
    d.life = keys.spread("particleLifespan", "particleLifespanVariance");
    d.angle = keys.spread("angle", "angleVariance");
    d.sourceVariance = {keys.optionalNumber("sourcePositionVariancex"),
                        keys.optionalNumber("sourcePositionVariancey")};
    d.startSize = keys.spread("startParticleSize", "startParticleSizeVariance");
    d.finishSize = keys.spread("finishParticleSize", "finishParticleSizeVariance");
    d.startColor = readColor(keys, "startColor");
    d.finishColor = readColor(keys, "finishColor");
    d.startSpin = keys.optionalSpread("rotationStart", "rotationStartVariance");
    d.finishSpin = keys.optionalSpread("rotationEnd", "rotationEndVariance");
    d.blend = {readBlendFactor(keys, "blendFuncSource"),
               readBlendFactor(keys, "blendFuncDestination")};
    // After a failure the numbers may be fallbacks, so they are not judged; the particle counts
    // stay 0.
    if (keys.failed()) return;
    // A count of 0 is accepted and gives an emitter that never becomes active. The lifespan must
    // be above 0 because emissionRate divides by it.
    if (maxParticles < 0.0f || maxParticles > static_cast<float>(kMaxParticlesPerEmitter))
        keys.fail("maxParticles must be between 0 and " + std::to_string(kMaxParticlesPerEmitter));
    else if (d.life.base <= 0.0f)
        keys.fail("particleLifespan must be above 0");
    else
        d.askedParticles = static_cast<int>(maxParticles);
    // The asked count is kept beside the bounded one for reportBounds: a file asking for 8000 gets
    // askedParticles 8000 and maxParticles 5000. A fraction is cut off, so 150.9 asks for 150.
    d.maxParticles = std::min(d.askedParticles, kMostParticlesAlive);
    // Emitters compare the duration with kEndlessDuration exactly, so every negative value is
    // brought to it; -0.5 would otherwise be taken for a finite duration.
    if (d.duration < 0.0f) d.duration = kEndlessDuration;
}

// Said once for a file that asks for more than an emitter may hold or make, the only time it is
// read; its emitters show what the bounds allow.
void reportBounds(const ParticleDescription& d) {
    if (d.askedParticles > d.maxParticles)
        log("particles: %s asks for %d particles at once; an emitter holds at most %d",
            d.file.c_str(), d.askedParticles, d.maxParticles);
    // The test uses the bounded count but the message shows the asked rate. With 8000 asked and a
    // life of 0.25 s, 5000 / 0.25 = 20000 is over the bound and 32000 is logged; with a life of 2
    // s the rate is 2500 and only the first message appears.
    double life = d.life.base, asked = d.askedParticles / life;
    if (d.maxParticles / life > kMostParticlesBornPerSecond)
        log("particles: %s asks for %g particles a second; an emitter makes at most %.0f",
            d.file.c_str(), asked, static_cast<double>(kMostParticlesBornPerSecond));
}

// The named picture: one the content folder has, decoded now unless there is no room for it yet
// (it is then decoded when first drawn).
ImagePtr namedTexture(KeyReader& keys, const std::string& name, const NamedPicture& named) {
    // Without a resolver the image is null and falls through to "cannot be used"; a null from a
    // real resolver means that the name was refused.
    ImagePtr image = named ? named(name) : nullptr;
    if (named && !image) {
        keys.fail("texture " + name + " lies outside the content folder");
        return nullptr;
    }
    // Missing pixels are accepted only while the image waits for room; otherwise they mean that it
    // could not be decoded.
    if (!image || image->empty() || (image->pixels().empty() && !image->waitsForRoom())) {
        keys.fail("texture " + name + " cannot be used");
        return nullptr;
    }
    return image;
}

// The embedded picture: its PNG file kept (it is decoded when drawn, as a picture read from a
// file is), once it is known to decode.
ImagePtr embeddedTexture(KeyReader& keys, const std::string& name, std::string_view base64,
                         bool* wantedRoom) {
    // The steps run in a fixed order: base64, gzip, PNG header, full decode check, then the
    // reservation. Each one works on what the last produced, and a picture that fails reserves
    // nothing.
    auto packed = decodeBase64(base64);
    if (!packed) {
        keys.fail("textureImageData is not base64");
        return nullptr;
    }
    std::string why;
    auto png = gunzip(*packed, kMaxEmbeddedTextureBytes, &why);
    // Frees the compressed bytes before the PNG is examined, so both are not held longer than
    // needed.
    packed.reset();
    if (!png) {
        keys.fail("textureImageData is not gzip data of at most " +
                  std::to_string(kMaxEmbeddedTextureBytes) + " bytes" + (why.empty() ? "" : ": ") +
                  why);
        return nullptr;
    }
    std::string shown = name.empty() ? "embedded texture" : name;
    std::optional<PngHeader> header = pngHeader(png->data(), png->size());
    std::string problem =
        !header ? shown + " is not a PNG picture" : pictureProblem(shown, *header);
    if (problem.empty()) {
        // Runs only once the header has been accepted, so a picture refused by its header is not
        // put through the full check.
        problem = pngProblem(png->data(), png->size());
        if (!problem.empty()) problem = "cannot decode " + shown + ": " + problem;
    }
    if (!problem.empty()) {
        log("image: %s", problem.c_str());
        keys.fail("textureImageData is not a picture we can use");
        return nullptr;
    }
    // Only the PNG file's own size is reserved, not its decoded pixels. The reservation moves into
    // the image together with the bytes it accounts for.
    Reservation kept = Reservation::take(MemoryUse::KeptFiles, png->size());
    if (!kept) {
        memoryBudget().sayNoRoom(shown, "keeping it", png->size());
        // Tells the caller that the file itself may be good and was refused for want of memory;
        // the failures above leave the flag false.
        if (wantedRoom) *wantedRoom = true;
        keys.fail("no room for textureImageData");
        return nullptr;
    }
    return Image::fromPng(shown, *header, std::move(*png), std::move(kept));
}

// The embedded picture when there is one, else the named picture.
ImagePtr readTexture(KeyReader& keys, const NamedPicture& named, bool* wantedRoom) {
    std::string name(keys.optionalText("textureFileName"));
    // Whitespace alone counts as no embedded picture, so the named one is used.
    std::string_view embedded = trimmed(keys.optionalText("textureImageData"));
    // Stops before any decoding or file lookup when an earlier key was bad. The name is required
    // only when nothing is embedded; beside an embedded picture it just labels it.
    if (keys.failed()) return nullptr;
    if (!embedded.empty()) return embeddedTexture(keys, name, embedded, wantedRoom);
    if (name.empty()) {
        keys.fail("missing key textureFileName");
        return nullptr;
    }
    return namedTexture(keys, name, named);
}

// The description in `text`, which is parsed in place.
ParticleDescriptionPtr parse(const std::string& file, char* text, size_t size,
                             const NamedPicture& named, bool* wantedRoom) {
    if (wantedRoom) *wantedRoom = false;
    std::string error;
    pugi::xml_document doc;
    PlistDict dict = readPlistDict(doc, text, size, error);
    KeyReader keys(dict);
    // No early return is needed: with the error set, the reads below find nothing and the texture
    // step gives up at once, so the failure is logged in one place.
    if (!error.empty()) keys.fail(error);

    auto d = std::make_shared<ParticleDescription>();
    d->file = file;
    float type = keys.number("emitterType");
    if (!keys.failed() && type != 0.0f && type != 1.0f) keys.fail("emitterType must be 0 or 1");
    // After a failure `type` is 0 and Gravity is chosen, which does no harm because the
    // description is discarded below.
    d->mode = type == 1.0f ? EmitterMode::Radius : EmitterMode::Gravity;
    readCommon(keys, *d);
    if (d->mode == EmitterMode::Gravity)
        readGravityMode(keys, *d);
    else
        readRadiusMode(keys, *d);
    d->texture = readTexture(keys, named, wantedRoom);

    if (keys.failed()) {
        log("particles: cannot use %s: %s", file.c_str(), keys.error().c_str());
        return nullptr;
    }
    reportBounds(*d);
    return d;
}

}  // namespace

ParticleDescriptionPtr readParticleFile(const AssetFiles& files, const std::string& path,
                                        const std::string& file, const NamedPicture& named,
                                        bool* wantedRoom) {
    // Cleared here as well as in parse, because the returns below come before parse is reached.
    if (wantedRoom) *wantedRoom = false;
    std::string error;
    std::vector<uint8_t> text;
    if (!files.readWhole(path, &text, kMaxParticleFileBytes, &error)) {
        log("particles: cannot use %s: cannot read the file: %s", file.c_str(), error.c_str());
        return nullptr;
    }
    // The text is parsed where it lies, so reading the file holds it once.
    Reservation reading = Reservation::take(MemoryUse::Decoding, text.size());
    // Held until this function returns, so it covers the whole parse. It is sized by the text
    // alone, not by the document's nodes or an inflated picture.
    if (!reading) {
        memoryBudget().sayNoRoom(file, "reading it", text.size());
        if (wantedRoom) *wantedRoom = true;
        return nullptr;
    }
    return parse(file, reinterpret_cast<char*>(text.data()), text.size(), named, wantedRoom);
}

ParticleDescriptionPtr parseParticleFile(const std::string& file, const void* text, size_t size,
                                         const NamedPicture& named, bool* wantedRoom) {
    const char* from = static_cast<const char*>(text);
    // The caller's text is const and the parse overwrites its buffer, so it works on a copy that
    // lives until parse returns. Unlike readParticleFile, this reserves nothing for the text and
    // applies no file size limit.
    std::vector<char> copy(from, from + size);
    return parse(file, copy.data(), copy.size(), named, wantedRoom);
}

}  // namespace engine
