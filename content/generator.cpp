/*
 * Turns a parsed manifest into asset files on disk. generatePack checks the names in the manifest,
 * then lets several threads take entries from a shared atomic counter; each entry goes through
 * renderFile to bytes and through writeBytes to its file. Errors met by the threads are kept under
 * a mutex and thrown only after all threads have joined, and the name list is written last.
 * renderFile relies on checkManifest having passed, because it looks up particle textures without
 * testing for null.
 */
#include "content/generator.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "content/painters.h"
#include "content/particles.h"
#include "content/sounds.h"

namespace content {

namespace {

// Where names repeat, the first entry wins. The pointer leads into manifest.entries, so it holds
// only while that vector is unchanged.
const Entry* findEntry(const Manifest& manifest, const std::string& name) {
    for (const Entry& e : manifest.entries) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

ManifestError lineError(const Manifest& manifest, const Entry& entry, const std::string& what) {
    return ManifestError(manifest.file, entry.line, "'" + entry.name + "': " + what);
}

// The file name, broken into lines that fit `width` pixels at one pixel per font unit.
std::vector<std::string> wrapLabel(const std::string& name, float width) {
    // Starting with one empty line keeps lines.back() valid; an empty name gives one empty line.
    std::vector<std::string> lines{""};
    for (char ch : name) {
        std::string longer = lines.back() + ch;
        // The emptiness test lets a character wider than `width` stand alone instead of leaving a
        // blank line before it.
        if (!lines.back().empty() && Canvas::textWidth(longer) > width) {
            lines.push_back(std::string(1, ch));
        } else {
            lines.back() = longer;
        }
    }
    return lines;
}

// A small label with the picture's file name at its bottom-left corner.
// `row` lifts it by whole label heights, so that layers stacked in one place keep their labels
// apart.
void drawLabel(Canvas& canvas, const std::string& name, int row) {
    constexpr float kLineHeight = 9;
    // The plate starts at 2 and is widest + 4 wide, so it ends at widest + 6; hence the 6 pixels
    // held back.
    float room = canvas.width() - 6.0f;
    std::vector<std::string> lines = wrapLabel(name, room);
    // One line needs a height of 33, two need 42 and three need 51; otherwise the picture simply
    // goes without a label.
    if (lines.size() > 3 || canvas.height() < 24 + 9 * static_cast<int>(lines.size())) return;
    float widest = 0;
    for (const std::string& l : lines)
        widest = std::max(widest, Canvas::textWidth(l));
    float block = kLineHeight * lines.size() + 4;
    // Rows stand a two-line label apart, so the labels of pictures stacked on one point (one
    // row each) never cover one another.
    constexpr float kRowPitch = kLineHeight * 2 + 4;
    // Text counts y downwards while rect counts it upwards, so the two must be kept in step. With
    // height 100, row 0 and two lines, block is 22 and top is 78; the plate spans 2 to 22 from the
    // bottom, which is 78 to 98 from the top.
    float top = canvas.height() - kRowPitch * row - block;
    if (top < 0) return;
    // rect follows the canvas's current frame and clip, so a painter has to restore both before it
    // returns or the plate would part from its text.
    canvas.rect(2, kRowPitch * row + 2, widest + 4, block - 2, withAlpha(rgb(0xffffff), 0.7f));
    for (size_t i = 0; i < lines.size(); ++i) {
        canvas.text(lines[i], 4, top + 2 + kLineHeight * i, 1, rgb(0x212529));
    }
}

void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer first, so the single test below catches a failed open, write or
    // flush.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

void checkManifest(const Manifest& manifest) {
    for (const Entry& entry : manifest.entries) {
        switch (entry.kind) {
            case Kind::Image:
                if (!painters().count(entry.how)) {
                    throw lineError(manifest, entry, "unknown painter '" + entry.how + "'");
                }
                break;
            case Kind::Particle: {
                if (!isParticleLook(entry.how)) {
                    throw lineError(manifest, entry, "unknown particle look '" + entry.how + "'");
                }
                if (!entry.params.has("texture")) {
                    throw lineError(manifest, entry, "missing 'texture='");
                }
                const Entry* texture = findEntry(manifest, entry.params.text("texture"));
                // This guarantee lets renderFile dereference the texture's entry directly.
                if (!texture || texture->kind != Kind::Image) {
                    throw lineError(manifest, entry,
                                    "texture '" + entry.params.text("texture") +
                                        "' is not an image of the manifest");
                }
                break;
            }
            case Kind::Sound:
                if (!isSoundVoice(entry.how)) {
                    throw lineError(manifest, entry, "unknown sound voice '" + entry.how + "'");
                }
                break;
        }
    }
}

Canvas renderImage(const Manifest& manifest, const Entry& entry) {
    Canvas canvas(entry.width, entry.height);
    Picture picture{entry.name, entry.width, entry.height, &entry.params};
    try {
        paint(entry.how, canvas, picture);
        if (entry.params.text("label", "yes") != "no" && entry.width >= 48 && entry.height >= 24) {
            drawLabel(canvas, entry.name, entry.params.integer("labelrow", 0));
        }
    } catch (const PaintError& e) {
        // PaintError is a runtime_error and invalid_argument a logic_error, so each needs its own
        // handler to gain the file and line.
        throw lineError(manifest, entry, e.what());
    } catch (const std::invalid_argument& e) {
        throw lineError(manifest, entry, e.what());
    }
    return canvas;
}

std::vector<uint8_t> encodePng(const Canvas& canvas) {
    std::vector<uint8_t> out;
    if (!stbi_write_png_to_func(appendBytes, &out, canvas.width(), canvas.height(), 4,
                                canvas.pixels().data(), canvas.width() * 4)) {
        throw std::runtime_error("PNG encoding failed");
    }
    return out;
}

std::vector<uint8_t> renderFile(const Manifest& manifest, const Entry& entry) {
    switch (entry.kind) {
        case Kind::Image:
            return encodePng(renderImage(manifest, entry));
        case Kind::Particle: {
            std::string textureName = entry.params.text("texture");
            std::vector<uint8_t> embedded;
            if (entry.params.text("embed", "no") == "yes") {
                // The texture is rendered afresh rather than read from the folder, where another
                // thread may not have written it yet. A bad setting in it is reported against the
                // texture's own line.
                embedded = encodePng(renderImage(manifest, *findEntry(manifest, textureName)));
            }
            std::string xml = particlePlist(entry.how, textureName, embedded);
            return std::vector<uint8_t>(xml.begin(), xml.end());
        }
        case Kind::Sound: {
            float seconds = 0;
            try {
                seconds = entry.params.number("seconds", 0);
            } catch (const std::invalid_argument& e) {
                throw lineError(manifest, entry, e.what());
            }
            return encodeSound(entry.name, synthesize(entry.how, seconds), kSampleRate);
        }
    }
    return {};
}

PackSummary generatePack(const Manifest& manifest, const std::string& folder, int threads) {
    // Flat-coloured placeholder art packs smallest unfiltered, and trying every row filter was
    // most of the generator's time.
    stbi_write_force_png_filter = 0;
    // Checking comes before the folder is created, so an unknown name leaves nothing behind.
    checkManifest(manifest);
    std::filesystem::path dir(folder);
    std::filesystem::create_directories(dir);

    std::atomic<size_t> next{0};
    std::mutex failureLock;
    std::optional<ManifestError> badLine;
    std::optional<std::runtime_error> failure;
    auto work = [&] {
        // The atomic post-increment hands each index to exactly one thread. A failed entry doesn't
        // stop the loop, so the remaining files are still attempted.
        for (size_t i = next++; i < manifest.entries.size(); i = next++) {
            const Entry& entry = manifest.entries[i];
            try {
                writeBytes(dir / entry.name, renderFile(manifest, entry));
            } catch (const ManifestError& e) {
                std::lock_guard<std::mutex> lock(failureLock);
                if (!badLine || e.line() < badLine->line()) badLine = e;
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(failureLock);
                if (!failure) failure.emplace(e.what());
            }
        }
    };
    std::vector<std::thread> pool;
    // Counting from 1 leaves a share for the calling thread: 4 threads means 3 started here, and 0
    // or less means none.
    for (int t = 1; t < std::max(1, threads); ++t) {
        // Where no more threads can be had (WebAssembly without threads has none at all), the
        // ones there are do the work.
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    for (std::thread& t : pool)
        t.join();
    // The joins above make these reads valid without the lock. A bad line takes precedence over
    // other failures.
    if (badLine) throw *badLine;
    if (failure) throw *failure;

    std::string names;
    PackSummary summary;
    for (const Entry& entry : manifest.entries) {
        names += entry.name + "\n";
        if (entry.kind == Kind::Image) ++summary.images;
        if (entry.kind == Kind::Particle) ++summary.particles;
        if (entry.kind == Kind::Sound) ++summary.sounds;
    }
    // Reached only when every entry's file was written, so a failed run doesn't update the list.
    writeBytes(dir / kPackListFile, std::vector<uint8_t>(names.begin(), names.end()));
    return summary;
}

}  // namespace content
