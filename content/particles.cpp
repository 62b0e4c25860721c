/*
 * Turns named particle effects into property list text, and holds the gzip and base64 helpers that
 * this needs. A name is looked up in a constant table of looks, the row found is written out key
 * by key, and the texture's file name is added. The image itself can be embedded too, compressed
 * first and then encoded as text. The decoding helpers undo those two steps in the opposite order.
 * Nothing is shared between calls except constant tables and a key list built once.
 */
#include "content/particles.h"

#include <zlib.h>

#include <cstdio>
#include <stdexcept>

namespace content {

namespace {

// OpenGL blend factors. Source alpha with one adds light, so overlapping particles grow brighter;
// source alpha with one minus source alpha covers what lies behind, as the dust, tiles and water
// need.
constexpr int kSrcAlpha = 770;
constexpr int kOneMinusSrcAlpha = 771;
constexpr int kOne = 1;

// Channels run from 0 to 1. The same type holds the variances, where a value is a spread and not a
// colour.
struct Rgba {
    float r, g, b, a;
};

// One look: every value of the key set. Angles are degrees with 90 straight up.
struct Look {
    const char* name;
    int emitterType;  // 0 gravity, 1 radius
    int maxParticles;
    float duration;  // seconds, -1 for ever
    // Each variance field is the spread around the value it is named after, here and in the fields
    // below.
    float life, lifeVariance;
    float angle, angleVariance;
    float sourceVarianceX, sourceVarianceY;
    float startSize, startSizeVariance, finishSize, finishSizeVariance;
    Rgba startColor, startColorVariance, finishColor, finishColorVariance;
    float rotationStart, rotationStartVariance, rotationEnd, rotationEndVariance;
    int blendSource, blendDestination;
    // gravity mode
    float gravityX, gravityY, speed, speedVariance;
    // Zero in every row of kLooks, but still written out so that the key set stays complete.
    float radialAccel, radialAccelVariance, tangentialAccel, tangentialAccelVariance;
    // radius mode
    float maxRadius, maxRadiusVariance, minRadius, minRadiusVariance;
    // Degrees per second around the emitter. Only the rows with emitterType 1 set the radius
    // fields; the gravity rows leave them at zero.
    float rotatePerSecond, rotatePerSecondVariance;
};

// Rows are filled by position, so a field added to or moved within Look must change in each row at
// the same place; a slip between two floats would still compile. Source variances reach both ways
// from the emitter: ambient's 512 and 384 cover a 1024 x 768 screen from its centre.
const Look kLooks[] = {
    // soft sparkles drifting up over the home screen, for ever
    {"ambient",
     0,
     60,
     -1,
     6,
     2,
     90,
     30,
     512,
     384,
     24,
     12,
     8,
     4,
     {1, 0.9f, 0.6f, 0.7f},
     {0, 0.1f, 0.3f, 0.2f},
     {1, 1, 1, 0},
     {0, 0, 0, 0},
     0,
     0,
     180,
     90,
     kSrcAlpha,
     kOne,
     0,
     10,
     20,
     10,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0},
    // wood dust falling from the saw while it cuts (shown and hidden by the level)
    {"sawdust",
     0,
     80,
     -1,
     0.8f,
     0.3f,
     270,
     60,
     10,
     4,
     8,
     4,
     4,
     2,
     {0.76f, 0.55f, 0.3f, 1},
     {0.08f, 0.08f, 0.05f, 0},
     {0.6f, 0.42f, 0.2f, 0},
     {0, 0, 0, 0},
     0,
     180,
     360,
     180,
     kSrcAlpha,
     kOneMinusSrcAlpha,
     0,
     -400,
     120,
     60,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0},
    // a burst of golden stars when a job is done
    {"stars",
     0,
     40,
     0.25f,
     0.9f,
     0.3f,
     90,
     180,
     20,
     20,
     30,
     10,
     6,
     2,
     {1, 0.9f, 0.3f, 1},
     {0, 0.1f, 0.2f, 0},
     {1, 1, 1, 0},
     {0, 0, 0, 0},
     0,
     180,
     360,
     180,
     kSrcAlpha,
     kOne,
     0,
     -100,
     180,
     60,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0},
    // chips of broken tile flung out and falling
    {"tiles",
     0,
     30,
     0.12f,
     1.0f,
     0.3f,
     90,
     70,
     8,
     8,
     14,
     6,
     10,
     4,
     {0.75f, 0.9f, 1, 1},
     {0.1f, 0.1f, 0, 0},
     {0.75f, 0.9f, 1, 0},
     {0, 0, 0, 0},
     0,
     180,
     720,
     360,
     kSrcAlpha,
     kOneMinusSrcAlpha,
     0,
     -900,
     260,
     80,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0},
    // white stars spiralling out from the middle of the screen
    {"whitestars",
     1,
     50,
     0.4f,
     1.2f,
     0.3f,
     0,
     360,
     0,
     0,
     28,
     8,
     4,
     2,
     {1, 1, 1, 1},
     {0, 0, 0, 0},
     {0.8f, 0.9f, 1, 0},
     {0, 0, 0, 0},
     0,
     180,
     360,
     180,
     kSrcAlpha,
     kOne,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     220,
     40,
     10,
     0,
     120,
     30},
    // water spraying from the hose to the left into the pool
    {"shower",
     0,
     150,
     3.0f,
     0.9f,
     0.2f,
     165,
     12,
     4,
     4,
     14,
     6,
     20,
     6,
     {0.5f, 0.8f, 1, 0.9f},
     {0, 0.1f, 0, 0.1f},
     {0.7f, 0.9f, 1, 0},
     {0, 0, 0, 0},
     0,
     0,
     0,
     0,
     kSrcAlpha,
     kOneMinusSrcAlpha,
     0,
     -500,
     330,
     40,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0},
    // a small pink-gold burst over a garment
    {"sparkle",
     0,
     24,
     0.2f,
     0.7f,
     0.2f,
     90,
     180,
     12,
     12,
     22,
     8,
     4,
     2,
     {1, 0.8f, 0.4f, 1},
     {0, 0.2f, 0.3f, 0},
     {1, 0.5f, 0.9f, 0},
     {0, 0, 0, 0},
     0,
     180,
     360,
     180,
     kSrcAlpha,
     kOne,
     0,
     0,
     110,
     40,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0},
    // a tiny twinkle circling an earring or the glasses
    {"twinkle",
     1,
     16,
     0.25f,
     0.6f,
     0.2f,
     0,
     360,
     0,
     0,
     14,
     4,
     2,
     1,
     {1, 1, 0.8f, 1},
     {0, 0, 0.2f, 0},
     {1, 1, 1, 0},
     {0, 0, 0, 0},
     0,
     90,
     180,
     90,
     kSrcAlpha,
     kOne,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     40,
     10,
     0,
     0,
     200,
     50},
};

// Exact, case-sensitive search. The pointer leads into the constant table, so callers may keep it
// and must not free it. An unknown name gives nullptr, which isParticleLook reports as false and
// particlePlist turns into an exception.
const Look* findLook(const std::string& name) {
    for (const Look& look : kLooks) {
        if (name == look.name) return &look;
    }
    return nullptr;
}

// Collects entries in body_ in the order of the calls; finish() puts the header and footer around
// them. One writer makes one document.
class PlistWriter {
  public:
    void real(const char* key, float value) {
        char buffer[64];
        // Six significant digits hide the noise of float storage: 0.76f is really 0.7599999905 but
        // comes out as 0.76, and -1 stays -1.
        std::snprintf(buffer, sizeof buffer, "%.6g", static_cast<double>(value));
        entry(key, "real", buffer);
    }
    void integer(const char* key, int value) { entry(key, "integer", std::to_string(value)); }
    void string(const char* key, const std::string& value) { entry(key, "string", value); }
    // Expands one prefix into four keys, startColor into startColorRed to startColorAlpha.
    // particleKeys builds the same names in the same order.
    void color(const char* prefix, const Rgba& c) {
        const std::string p = prefix;
        real((p + "Red").c_str(), c.r);
        real((p + "Green").c_str(), c.g);
        real((p + "Blue").c_str(), c.b);
        real((p + "Alpha").c_str(), c.a);
    }
    // Leaves body_ untouched, so calling it does not close the writer.
    std::string finish() const {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
               "<plist version=\"1.0\">\n<dict>\n" +
               body_ + "</dict>\n</plist>\n";
    }

  private:
    // Key and value go in without XML escaping, so they have to be free of characters such as &
    // and <. Numbers and base64 text are.
    void entry(const std::string& key, const char* type, const std::string& value) {
        body_ += "\t<key>" + key + "</key>\n\t<" + type + ">" + value + "</" + type + ">\n";
    }
    std::string body_;
};

// Writes every field whatever the emitter type, 49 keys in all. Their spelling is irregular
// (radialAcceleration but radialAccelVariance, lower-case x and y at the end) and must stay as it
// is. A key added or renamed here needs the same change in particleKeys.
void writeLook(PlistWriter& w, const Look& l) {
    w.integer("emitterType", l.emitterType);
    w.integer("maxParticles", l.maxParticles);
    w.real("duration", l.duration);
    w.real("particleLifespan", l.life);
    w.real("particleLifespanVariance", l.lifeVariance);
    w.real("angle", l.angle);
    w.real("angleVariance", l.angleVariance);
    w.real("sourcePositionVariancex", l.sourceVarianceX);
    w.real("sourcePositionVariancey", l.sourceVarianceY);
    w.real("startParticleSize", l.startSize);
    w.real("startParticleSizeVariance", l.startSizeVariance);
    w.real("finishParticleSize", l.finishSize);
    w.real("finishParticleSizeVariance", l.finishSizeVariance);
    w.color("startColor", l.startColor);
    w.color("startColorVariance", l.startColorVariance);
    w.color("finishColor", l.finishColor);
    w.color("finishColorVariance", l.finishColorVariance);
    w.real("rotationStart", l.rotationStart);
    w.real("rotationStartVariance", l.rotationStartVariance);
    w.real("rotationEnd", l.rotationEnd);
    w.real("rotationEndVariance", l.rotationEndVariance);
    w.integer("blendFuncSource", l.blendSource);
    w.integer("blendFuncDestination", l.blendDestination);
    w.real("gravityx", l.gravityX);
    w.real("gravityy", l.gravityY);
    w.real("speed", l.speed);
    w.real("speedVariance", l.speedVariance);
    w.real("radialAcceleration", l.radialAccel);
    w.real("radialAccelVariance", l.radialAccelVariance);
    w.real("tangentialAcceleration", l.tangentialAccel);
    w.real("tangentialAccelVariance", l.tangentialAccelVariance);
    w.real("maxRadius", l.maxRadius);
    w.real("maxRadiusVariance", l.maxRadiusVariance);
    w.real("minRadius", l.minRadius);
    w.real("minRadiusVariance", l.minRadiusVariance);
    w.real("rotatePerSecond", l.rotatePerSecond);
    w.real("rotatePerSecondVariance", l.rotatePerSecondVariance);
}

}  // namespace

bool isParticleLook(const std::string& look) {
    return findLook(look) != nullptr;
}

// Lists the 50 keys that particlePlist always writes, in the same order: 13 basic ones, 16 colour
// channels and 21 others including textureFileName. textureImageData is left out because it is
// optional.
const std::vector<std::string>& particleKeys() {
    // The lambda runs once, on the first call, and later calls return the same vector, so the
    // reference stays valid.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (const char* key :
             {"emitterType", "maxParticles", "duration", "particleLifespan",
              "particleLifespanVariance", "angle", "angleVariance", "sourcePositionVariancex",
              "sourcePositionVariancey", "startParticleSize", "startParticleSizeVariance",
              "finishParticleSize", "finishParticleSizeVariance"}) {
            k.push_back(key);
        }
        for (const char* colour :
             {"startColor", "startColorVariance", "finishColor", "finishColorVariance"}) {
            for (const char* channel : {"Red", "Green", "Blue", "Alpha"}) {
                k.push_back(std::string(colour) + channel);
            }
        }
        for (const char* key : {"rotationStart",
                                "rotationStartVariance",
                                "rotationEnd",
                                "rotationEndVariance",
                                "blendFuncSource",
                                "blendFuncDestination",
                                "gravityx",
                                "gravityy",
                                "speed",
                                "speedVariance",
                                "radialAcceleration",
                                "radialAccelVariance",
                                "tangentialAcceleration",
                                "tangentialAccelVariance",
                                "maxRadius",
                                "maxRadiusVariance",
                                "minRadius",
                                "minRadiusVariance",
                                "rotatePerSecond",
                                "rotatePerSecondVariance",
                                "textureFileName"}) {
            k.push_back(key);
        }
        return k;
    }();
    return keys;
}

std::string particlePlist(const std::string& look, const std::string& textureFile,
                          const std::vector<uint8_t>& embeddedPng) {
    const Look* l = findLook(look);
    // The look is checked before any text is made, so an unknown name never yields a partial
    // document.
    if (!l) throw std::invalid_argument("unknown particle look '" + look + "'");
    PlistWriter w;
    writeLook(w, *l);
    w.string("textureFileName", textureFile);
    // An empty vector means no embedded image, and then the key is absent rather than present with
    // an empty value. Gzip has to come first, since base64 output is text for the XML.
    if (!embeddedPng.empty()) w.string("textureImageData", base64(gzip(embeddedPng)));
    return w.finish();
}

std::vector<uint8_t> gzip(const std::vector<uint8_t>& data) {
    // Zeroing the struct also clears the allocator pointers, which tells zlib to use its own.
    z_stream s{};
    // Adding 16 to the window bits asks for a gzip header and trailer instead of the zlib ones;
    // gunzip below expects the same.
    if (deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::runtime_error("gzip: cannot start the compressor");
    }
    // deflateBound gives the worst case for this stream, so a single deflate call with Z_FINISH
    // has room to complete. The vector is cut to the real length afterwards.
    std::vector<uint8_t> out(deflateBound(&s, static_cast<uLong>(data.size())) + 32);
    // zlib declares its input pointer non-const but does not write through it.
    s.next_in = const_cast<Bytef*>(data.data());
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    int status = deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    // Runs before the status check so that the compressor's memory is released on failure too.
    // Anything but Z_STREAM_END means the output is incomplete.
    deflateEnd(&s);
    if (status != Z_STREAM_END) throw std::runtime_error("gzip: compression failed");
    return out;
}

std::vector<uint8_t> gunzip(const std::vector<uint8_t>& data) {
    z_stream s{};
    // With 16 added, only gzip data is accepted; a bare zlib stream fails in the loop below.
    if (inflateInit2(&s, 16 + MAX_WBITS) != Z_OK) {
        throw std::runtime_error("gunzip: cannot start the decompressor");
    }
    s.next_in = const_cast<Bytef*>(data.data());
    s.avail_in = static_cast<uInt>(data.size());
    std::vector<uint8_t> out;
    // The unpacked size is not known beforehand, so output is gathered in pieces: 40000 bytes
    // arrive as 16384, 16384 and 7232.
    uint8_t chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        s.next_out = chunk;
        s.avail_out = sizeof chunk;
        status = inflate(&s, Z_NO_FLUSH);
        // Input that is cut short or empty ends here, since inflate reports Z_BUF_ERROR once it
        // can make no progress. Damaged data gives another error code. Both leave the loop and
        // reach the throw, after inflateEnd has freed the state.
        if (status != Z_OK && status != Z_STREAM_END) break;
        // avail_out is the unused part of the chunk, so the difference is what this round
        // produced.
        out.insert(out.end(), chunk, chunk + (sizeof chunk - s.avail_out));
    }
    inflateEnd(&s);
    if (status != Z_STREAM_END) throw std::runtime_error("gunzip: not a whole gzip stream");
    return out;
}

namespace {
// A character's position is its 6-bit value, so the order must not change. Encoder and decoder
// share this table.
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string base64(const std::vector<uint8_t>& data) {
    std::string out;
    // Four characters for each group of three bytes begun: 4 bytes give (4 + 2) / 3 * 4 = 8. Empty
    // input gives an empty string.
    out.reserve((data.size() + 2) / 3 * 4);
    for (size_t i = 0; i < data.size(); i += 3) {
        // Packs up to three bytes into 24 bits, high byte first, with missing ones left as zero.
        // The single byte 0x4D becomes 0x4D0000, whose first two 6-bit groups are 19 and 16, so
        // the result is "TQ==".
        uint32_t n = static_cast<uint32_t>(data[i]) << 16;
        if (i + 1 < data.size()) n |= static_cast<uint32_t>(data[i + 1]) << 8;
        if (i + 2 < data.size()) n |= data[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < data.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < data.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

std::vector<uint8_t> unbase64(const std::string& text) {
    std::vector<uint8_t> out;
    uint32_t bits = 0;
    int count = 0;
    for (char ch : text) {
        // Padding and line breaks are skipped wherever they stand, so wrapped text decodes as
        // well. The number of characters alone decides how many bytes come out.
        if (ch == '=' || ch == '\n' || ch == '\r' || ch == ' ' || ch == '\t') continue;
        // The search stops at 64 to keep the string's closing zero out of the alphabet.
        const char* at = std::char_traits<char>::find(kAlphabet, 64, ch);
        if (!at) throw std::invalid_argument("base64: bad character");
        // Older bits fall off the top of the unsigned value harmlessly, as no more than 12 are
        // ever waiting.
        bits = (bits << 6) | static_cast<uint32_t>(at - kAlphabet);
        count += 6;
        // A byte leaves as soon as 8 bits are there. For "TQ==" the bits are 19 * 64 + 16 = 1232
        // with count 12; shifting right by 4 gives 77, which is 0x4D, and the 4 filler bits left
        // over are dropped.
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<uint8_t>((bits >> count) & 0xff));
        }
    }
    return out;
}

}  // namespace content
