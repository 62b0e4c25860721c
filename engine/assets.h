// The game's files: the folder they live in, the pictures, particle files and sounds read from
// it, and the list of files that could not be used.
//
// Pictures are read once per file and shared. The picture cache keeps to a memory budget: when
// what its pictures cost decoded goes over it, the pictures asked for least recently that no
// node shows any more are let go, so a long session stays bounded however many pictures it
// tries, while a screen visited again soon still builds from pictures already read. When the
// process's memory budget (memory_budget.h) finds no room, the cache lets go of what no node
// shows at once: the particle files no emitter uses, then the pictures.
//
// Names a content file gives (a particle file's texture) are read inside the content folder only:
// a name that is absolute, climbs out with "..", or leads out through a link names no texture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/asset_files.h"
#include "engine/image.h"
#include "engine/particle_file.h"

namespace engine {

constexpr size_t kDefaultPictureBudget = size_t{128} << 20;

class Assets : public PictureSource {
  public:
    Assets();
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    void setRoot(std::string dir) { root_ = std::move(dir); }
    const std::string& root() const { return root_; }
    // Where a named file lives: in the folder, unless the name is an absolute path.
    std::string pathOf(const std::string& file) const;
    // What reads the files (the disk unless a platform says otherwise).
    void setFiles(std::unique_ptr<AssetFiles> files) { files_ = std::move(files); }
    const AssetFiles& files() const { return *files_; }

    // --- Pictures --------------------------------------------------------------------------
    // The picture of a file. A missing or unreadable file gives an empty picture, one log line
    // and one entry in failedFiles(), however often it is asked for.
    ImagePtr picture(const std::string& file);
    void setPictureBudget(size_t bytes);
    size_t pictureBudget() const { return budget_; }
    // What the kept pictures cost once decoded (as pixels or textures).
    size_t pictureBytes() const { return pictureBytes_; }
    size_t pictureCount() const { return pictures_.size(); }
    bool hasPicture(const std::string& file) const { return pictures_.count(file) != 0; }

    // --- Particle files --------------------------------------------------------------------
    // Each file read once; one that cannot be used gives nullptr, and stays so (one refused for
    // want of memory is read again when it is next asked for).
    ParticleDescriptionPtr particles(const std::string& file);
    // The picture a content file names: nullptr when the name leads outside the content folder.
    ImagePtr contentPicture(const std::string& name);
    size_t particleFileCount() const { return particleFiles_.size(); }

    // --- Sounds ----------------------------------------------------------------------------
    // The path a sound is played from; a file that is not there is noted once in failedFiles()
    // (the device then plays nothing for it).
    std::string soundPath(const std::string& file);

    // --- Failures --------------------------------------------------------------------------
    // Every file that could not be used, once each, in the order they failed.
    const std::vector<std::string>& failedFiles() const { return failed_; }
    // Returns true the first time a file is noted.
    bool noteFailure(const std::string& file);

    // What a picture read later asks of its folder: the file's bytes, and a failure noted and
    // logged once.
    bool readPicture(const std::string& path, std::vector<uint8_t>* bytes, size_t most,
                     std::string* why) const override;
    void refusePicture(const std::string& file, const std::string& why) override;

    // As in a fresh process: nothing read, nothing failed, the current folder on disk, the
    // default budget.
    void clear();

  private:
    struct CachedPicture {
        ImagePtr image;
        std::list<std::string>::iterator recency;
    };

    void keepToBudget();
    void forget(std::map<std::string, CachedPicture>::iterator it);
    // Lets go of particle files no emitter uses, then of pictures no node shows, oldest first,
    // until what they cost comes to `wanted`.
    void letGoUnused(size_t wanted);

    std::string root_ = ".";
    std::unique_ptr<AssetFiles> files_ = std::make_unique<DiskFiles>();
    size_t budget_ = kDefaultPictureBudget;
    size_t pictureBytes_ = 0;
    std::map<std::string, CachedPicture> pictures_;
    // Files by when they were last asked for, most recent first.
    std::list<std::string> recency_;
    std::map<std::string, ParticleDescriptionPtr> particleFiles_;
    std::set<std::string> soundsChecked_;
    std::vector<std::string> failed_;
    std::set<std::string> failedSet_;
    int relief_ = 0;
};

// The process's assets: what every sprite, emitter and sound is made from.
Assets& assets();

}  // namespace engine
