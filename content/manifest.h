// The content manifest: one line per asset file (or per family of files named by a rule).
//
//   image    NAME  WxH  PAINTER  [key=value ...]
//   particle NAME  LOOK         [key=value ...]
//   sound    NAME  VOICE        [key=value ...]
//
// NAME may be quoted ("Button Tap.wav") and may hold range groups that expand it into a family:
// {F=1-5} counts 1 to 5, {NN=01-15} counts with the width of the lower bound, {K=01,02,05}
// lists values. Every group's variable can be used as {F} inside the values of the line.
// '#' starts a comment; blank lines are ignored.
#pragma once

#include <istream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace content {

// A line that cannot be used; what() is "FILE:LINE: what is wrong".
class ManifestError : public std::runtime_error {
  public:
    ManifestError(const std::string& file, int line, const std::string& what);
    int line() const { return line_; }

  private:
    int line_;
};

struct Point {
    float x = 0;
    float y = 0;
};

// The key=value settings of one line, after the line's variables are substituted.
class Params {
  public:
    void set(const std::string& key, const std::string& value) { values_[key] = value; }
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    // Each getter throws std::invalid_argument naming the key when the value is missing
    // (without a fallback) or not of the asked type.
    std::string text(const std::string& key) const;
    std::string text(const std::string& key, const std::string& fallback) const;
    int integer(const std::string& key) const;
    int integer(const std::string& key, int fallback) const;
    float number(const std::string& key, float fallback) const;
    Point point(const std::string& key) const;
    const std::map<std::string, std::string>& all() const { return values_; }

  private:
    std::map<std::string, std::string> values_;
};

enum class Kind { Image, Particle, Sound };

// One file to generate.
struct Entry {
    Kind kind = Kind::Image;
    std::string name;
    int width = 0;  // images only
    int height = 0;
    std::string how;  // painter, particle look or sound voice
    Params params;
    int line = 0;
};

struct Manifest {
    std::string file;
    std::vector<Entry> entries;  // in manifest order, families expanded
};

Manifest parseManifest(std::istream& in, const std::string& fileName);
Manifest loadManifest(const std::string& path);

// Every file name the manifest produces, in manifest order.
std::vector<std::string> manifestNames(const Manifest& manifest);
// The same for the game's own manifest (the one the build generates the content pack from).
std::vector<std::string> manifestNames();
// Where the game's own manifest lives.
std::string defaultManifestPath();

}  // namespace content
