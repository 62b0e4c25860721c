/*
 * Looks up pictures and particle files by name, reading a file only when its cache has no entry.
 * For a picture only the header is read here; the cached image keeps a pointer back to this
 * object, through which readPicture and refusePicture serve it later. The picture map, the recency
 * list and the byte total describe the same set and must change together, which forget sees to.
 * Failures of every kind meet in noteFailure. Two things shrink the caches: the picture budget,
 * checked after each new picture, and the relief callback registered with the memory budget.
 */
#include "engine/assets.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/png_file.h"

namespace engine {
namespace {

// The header of a picture file; why the file cannot be used, or nothing when it can.
std::string readPictureHeader(const AssetFiles& files, const std::string& file,
                              const std::string& path, PngHeader* header) {
    std::string error;
    std::vector<uint8_t> head;
    if (!files.read(path, &head, kPngHeaderBytes, &error))
        return "cannot open " + file + ": " + error;
    if (head.empty()) return file + " is empty";
    std::optional<PngHeader> read = pngHeader(head.data(), head.size());
    if (!read) return file + " is not a PNG picture";
    *header = *read;
    return pictureProblem(file, *header);
}

// Whether a name stays below the folder it is looked up in, as written: not absolute, and no
// ".." among its parts.
bool staysBelow(const std::string& name) {
    if (name.empty() || name[0] == '/') return false;
    // Checks one part between slashes at a time: "a/../b" gives "a", then "..", and is refused,
    // while "a..b" is a single part and passes. After the last part `to` is the name's length, so
    // `from` moves past it and the loop ends.
    for (size_t from = 0; from <= name.size();) {
        size_t to = std::min(name.find('/', from), name.size());
        if (name.compare(from, to - from, "..") == 0) return false;
        from = to + 1;
    }
    return true;
}

}  // namespace

Assets& assets() {
    static Assets process;
    return process;
}

Assets::Assets() {
    relief_ = memoryBudget().addRelief(ReliefOrder::Cache,
                                       [this](size_t wanted) { letGoUnused(wanted); });
}

Assets::~Assets() {
    // The relief callback captures `this`, so it must not outlive the object.
    memoryBudget().removeRelief(relief_);
}

std::string Assets::pathOf(const std::string& file) const {
    if (file.empty() || file[0] == '/' || root_.empty()) return file;
    return root_ + "/" + file;
}

ImagePtr Assets::picture(const std::string& file) {
    auto found = pictures_.find(file);
    if (found != pictures_.end()) {
        // splice relinks the list node without copying it, so the iterator stored in the map entry
        // stays valid.
        recency_.splice(recency_.begin(), recency_, found->second.recency);
        return found->second.image;
    }
    std::string path = pathOf(file);
    PngHeader header;
    std::string error = readPictureHeader(*files_, file, path, &header);
    // A file that fails still gets an entry, a 0 by 0 image, so the next request is a cache hit
    // and the file is not read again.
    ImagePtr image = error.empty() ? std::make_shared<Image>(file, path, header, this)
                                   : std::make_shared<Image>(file, 0, 0);
    if (!error.empty()) refusePicture(file, error);
    recency_.push_front(file);
    pictures_.emplace(file, CachedPicture{image, recency_.begin()});
    pictureBytes_ += image->bytes();
    // `image` is a second owner here, so the new picture is never dropped by this call, even when
    // it alone exceeds the budget.
    keepToBudget();
    return image;
}

void Assets::setPictureBudget(size_t bytes) {
    budget_ = bytes;
    keepToBudget();
}

// Oldest first. A picture that a node still shows (anyone but the cache holds it) stays, and so
// does a failed one, which costs nothing and keeps its failure said once.
void Assets::keepToBudget() {
    auto it = recency_.end();
    while (pictureBytes_ > budget_ && it != recency_.begin()) {
        --it;
        auto entry = pictures_.find(*it);
        if (entry->second.image.use_count() > 1 || entry->second.image->bytes() == 0) continue;
        // forget erases the list node `it` points to, so its neighbour is taken first; the next
        // --it then lands on the next more recent file.
        auto older = std::next(it);
        forget(entry);
        it = older;
    }
}

void Assets::forget(std::map<std::string, CachedPicture>::iterator it) {
    // The size and the list position are both read through the map entry, so that entry goes last.
    pictureBytes_ -= it->second.image->bytes();
    recency_.erase(it->second.recency);
    pictures_.erase(it);
}

void Assets::letGoUnused(size_t wanted) {
    // A count of one means only this map holds the description. Null entries, the remembered
    // failures, are kept.
    for (auto it = particleFiles_.begin(); it != particleFiles_.end();)
        it = it->second && it->second.use_count() == 1 ? particleFiles_.erase(it) : std::next(it);
    size_t freed = 0;
    for (auto it = recency_.end(); freed < wanted && it != recency_.begin();) {
        --it;
        auto entry = pictures_.find(*it);
        if (entry->second.image.use_count() > 1 || entry->second.image->bytes() == 0) continue;
        // Only picture bytes count towards `wanted`; the particle files dropped above are not
        // measured.
        freed += entry->second.image->bytes();
        auto older = std::next(it);
        forget(entry);
        it = older;
    }
}

ParticleDescriptionPtr Assets::particles(const std::string& file) {
    auto found = particleFiles_.find(file);
    if (found != particleFiles_.end()) return found->second;
    bool wantedRoom = false;
    ParticleDescriptionPtr loaded = readParticleFile(
        *files_, pathOf(file), file,
        [this](const std::string& name) { return contentPicture(name); }, &wantedRoom);
    // Refused for want of memory, it is read again when next asked for.
    if (wantedRoom) return nullptr;
    if (!loaded) noteFailure(file);
    // A null result is stored too, which is what makes a failure final until clear().
    particleFiles_.emplace(file, loaded);
    return loaded;
}

ImagePtr Assets::contentPicture(const std::string& name) {
    if (!staysBelow(name) || !files_->staysInside(root_, pathOf(name))) return nullptr;
    return picture(name);
}

std::string Assets::soundPath(const std::string& file) {
    std::string path = pathOf(file);
    // insert reports true only for a new name, so the existence check runs once per file.
    if (soundsChecked_.insert(file).second) {
        if (!files_->exists(path)) noteFailure(file);
    }
    return path;
}

bool Assets::noteFailure(const std::string& file) {
    if (!failedSet_.insert(file).second) return false;
    failed_.push_back(file);
    return true;
}

bool Assets::readPicture(const std::string& path, std::vector<uint8_t>* bytes, size_t most,
                         std::string* why) const {
    return files_->readWhole(path, bytes, most, why);
}

void Assets::refusePicture(const std::string& file, const std::string& why) {
    if (noteFailure(file)) log("image: %s", why.c_str());
}

void Assets::clear() {
    // Pictures still held elsewhere live on through their shared pointers; only the cache's share
    // is given up.
    pictures_.clear();
    recency_.clear();
    pictureBytes_ = 0;
    budget_ = kDefaultPictureBudget;
    particleFiles_.clear();
    soundsChecked_.clear();
    failed_.clear();
    failedSet_.clear();
    root_ = ".";
    files_ = std::make_unique<DiskFiles>();
}

}  // namespace engine
