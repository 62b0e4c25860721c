#include "engine/assets.h"

#include "engine/log.h"
#include "engine/png_file.h"

namespace engine {
namespace {

// The size a picture file's header gives; why the file cannot be used, or nothing when it can.
std::string readPictureSize(const AssetFiles& files, const std::string& file,
                            const std::string& path, int* w, int* h) {
    std::string error;
    std::vector<uint8_t> head;
    if (!files.read(path, &head, kPngHeaderBytes, &error))
        return "cannot open " + file + ": " + error;
    if (head.empty()) return file + " is empty";
    std::optional<PngSize> size = pngSize(head.data(), head.size());
    if (!size) return file + " is not a PNG picture";
    *w = size->width;
    *h = size->height;
    if (!acceptablePictureSize(*w, *h))
        return file + " claims " + std::to_string(*w) + "x" + std::to_string(*h) +
               " pixels, refused";
    return {};
}

}  // namespace

Assets& assets() {
    static Assets process;
    return process;
}

std::string Assets::pathOf(const std::string& file) const {
    if (file.empty() || file[0] == '/' || root_.empty()) return file;
    return root_ + "/" + file;
}

ImagePtr Assets::picture(const std::string& file) {
    auto found = pictures_.find(file);
    if (found != pictures_.end()) {
        recency_.splice(recency_.begin(), recency_, found->second.recency);
        return found->second.image;
    }
    std::string path = pathOf(file);
    int w = 0, h = 0;
    std::string error = readPictureSize(*files_, file, path, &w, &h);
    ImagePtr image = error.empty() ? std::make_shared<Image>(file, path, w, h, this)
                                   : std::make_shared<Image>(file, std::string(), 0, 0, nullptr);
    if (!error.empty()) refusePicture(file, error);
    recency_.push_front(file);
    pictures_.emplace(file, CachedPicture{image, recency_.begin()});
    pictureBytes_ += image->bytes();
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
        auto older = std::next(it);
        forget(entry);
        it = older;
    }
}

void Assets::forget(std::map<std::string, CachedPicture>::iterator it) {
    pictureBytes_ -= it->second.image->bytes();
    recency_.erase(it->second.recency);
    pictures_.erase(it);
}

ParticleDescriptionPtr Assets::particles(const std::string& file) {
    auto found = particleFiles_.find(file);
    if (found != particleFiles_.end()) return found->second;
    ParticleDescriptionPtr loaded = readParticleFile(
        *files_, pathOf(file), file, [this](const std::string& name) { return picture(name); });
    if (!loaded) noteFailure(file);
    particleFiles_.emplace(file, loaded);
    return loaded;
}

std::string Assets::soundPath(const std::string& file) {
    std::string path = pathOf(file);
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
    return files_->read(path, bytes, most, why);
}

void Assets::refusePicture(const std::string& file, const std::string& why) {
    if (noteFailure(file)) log("image: %s", why.c_str());
}

void Assets::clear() {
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
