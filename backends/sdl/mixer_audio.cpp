#include "backends/sdl/mixer_audio.h"

#include <SDL.h>
#include <dlfcn.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "backends/sdl/sound_file.h"
#include "engine/log.h"

namespace sdl {
namespace {

constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 256;
// The device's format, which effects are decoded to.
constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr size_t kDeviceFrameBytes = 4;

// Pan -1 (left) .. 1 (right) as the mixer's left and right volumes.
void setPan(int channel, float pan) {
    engine::StereoVolumes sides = engine::stereoVolumes(pan, 1.0f);
    // Scales 0..1 to the mixer's 0..255, rounding to nearest: 0.5 gives 128.
    auto volume = [](float k) { return static_cast<Uint8>(std::lround(255.0f * k)); };
    Mix_SetPanning(channel, volume(sides.left), volume(sides.right));
}

// Whatever is not Wav goes to the MP3 decoder.
Mix_MusicType musicType(SoundFormat format) {
    return format == SoundFormat::Wav ? MUS_WAV : MUS_MP3;
}

// Gains outside 0..1 are clamped; with the mixer's maximum of 128, a gain of 0.5 gives 64.
int mixerVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// What an effect holds once decoded to the device's format.
size_t decodedBytes(const SoundShape& shape) {
    return static_cast<size_t>(std::ceil(shape.seconds * kDeviceRate)) * kDeviceFrameBytes;
}

// What the mixer holds at once while it decodes an effect. A WAV's samples are read whole (at
// least a byte each, four for 24 bits) and converted in one buffer as large as the largest step
// of the way (samples as floats, at the file's rate or the device's); an MP3's decoded pieces
// are gathered, then copied into one.
size_t decodingBytes(const SoundFile& file) {
    const SoundShape& s = file.shape;
    const size_t out = decodedBytes(s);
    if (file.format == SoundFormat::Mp3) return out * 2 + out / 32;
    const size_t sampleBytes = s.bits <= 8 ? 1 : s.bits <= 16 ? 2 : 4;
    const double frames = s.seconds * s.rate;
    const size_t read = static_cast<size_t>(frames * s.channels) * sampleBytes;
    const size_t asFloats = static_cast<size_t>(frames * s.channels) * 4;
    const size_t converted = out / 2 * static_cast<size_t>(std::max(s.channels, 2)) * 2;
    return read + std::max({read, asFloats, converted});
}

// The chunk's samples in a buffer of their own size: the mixer leaves them in the buffer it
// converted them in, which may be many times larger.
void trimToItsSound(Mix_Chunk* chunk) {
    if (!chunk || !chunk->allocated || chunk->alen == 0) return;
    if (auto* exact = static_cast<Uint8*>(SDL_malloc(chunk->alen))) {
        SDL_memcpy(exact, chunk->abuf, chunk->alen);
        SDL_free(chunk->abuf);
        chunk->abuf = exact;
    }
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no sound device: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_FLAC);
    if (Mix_OpenAudio(kDeviceRate, MIX_DEFAULT_FORMAT, kDeviceChannels, 1024) != 0) {
        if (error) *error = std::string("cannot open the sound device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudio> audio(new MixerAudio());
    audio->channelOwner_.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
    return audio;
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& entry : chunks_)
        Mix_FreeChunk(entry.second.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::reportMissing(const std::string& path, const char* why) {
    // The insert succeeds only the first time a path is seen, so music and effects together log it
    // once.
    if (reported_.insert(path).second) engine::log("sound: cannot play %s: %s", path.c_str(), why);
}

void MixerAudio::playMusic(const std::string& path, bool loop) {
    // The track already loaded skips all of this and just starts again from its beginning.
    if (!music_ || musicPath_ != path) {
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = nullptr;
        musicPath_ = path;
        // A file that could not be used is not tried again (each try costs the mixer memory).
        if (reported_.count(path)) return;
        std::string error;
        // The decoder is chosen from the content, not the file's extension.
        std::optional<SoundFile> file = openSoundFile(path, SoundUse::Music, &error);
        if (file) {
            // The final 1 hands `file->data` to the mixer, which closes it.
            music_ = Mix_LoadMUSType_RW(file->data, musicType(file->format), 1);
            if (!music_) error = Mix_GetError();
        }
        if (!music_) {
            reportMissing(path, error.c_str());
            return;
        }
    }
    // Here the count is of plays, so 1 is once; Mix_PlayChannel counts repeats, so there once is
    // 0. A failed start counts as stopped, which keeps `resumeMusic` from acting on it.
    musicStopped_ = Mix_PlayMusic(music_, loop ? -1 : 1) != 0;
}

void MixerAudio::pauseMusic() {
    if (music_) Mix_PauseMusic();
}

void MixerAudio::resumeMusic() {
    // A stopped track stays stopped until it is played again.
    if (music_ && !musicStopped_) Mix_ResumeMusic();
}

void MixerAudio::stopMusic() {
    Mix_HaltMusic();
    musicStopped_ = true;
}

Mix_Chunk* MixerAudio::chunkFor(const std::string& path) {
    auto found = chunks_.find(path);
    if (found != chunks_.end()) {
        found->second.lastPlayed = ++plays_;
        return found->second.chunk;
    }
    queued_.erase(std::remove(queued_.begin(), queued_.end(), path), queued_.end());
    Effect effect;
    std::string error;
    bool noRoom = false;
    effect.chunk = load(path, &effect.held, &error, &noRoom);
    // Without room it is tried again when next played; a file that cannot be used is remembered
    // as such and not read again.
    if (noRoom) return nullptr;
    if (!effect.chunk) reportMissing(path, error.c_str());
    effect.lastPlayed = ++plays_;
    effectBytes_ += effect.held.bytes();
    return chunks_.emplace(path, std::move(effect)).first->second.chunk;
}

Mix_Chunk* MixerAudio::load(const std::string& path, engine::Reservation* held, std::string* error,
                            bool* noRoom) {
    // Refused before the mixer decodes (and resamples) the whole of it, when it would cost more
    // than an effect may.
    std::optional<SoundFile> file = openSoundFile(path, SoundUse::Effect, error);
    if (!file) return nullptr;
    const size_t decoded = decodedBytes(file->shape), decoding = decodingBytes(*file);
    engine::Reservation working = engine::Reservation::take(engine::MemoryUse::Decoding, decoding);
    bool effectsRoom = working && makeRoomForEffect(decoded);
    if (!working)
        engine::memoryBudget().sayNoRoom(path, "decoding it", decoding);
    else if (!effectsRoom && noRoomSaid_.insert(path).second)
        engine::log(
            "sound: no room for %s now: it would keep %zu MB decoded, and the effects "
            "playing keep %zu MB of the %zu MB effects may",
            path.c_str(), engine::megabytesOf(decoded), engine::megabytesOf(effectBytes_),
            engine::megabytesOf(kMostEffectBytes));
    if (!effectsRoom) {
        SDL_RWclose(file->data);
        *noRoom = true;
        return nullptr;
    }
    // The stream stays ours: the mixer does not close it on every way it can fail.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file->data, 0);
    SDL_RWclose(file->data);
    if (!chunk) {
        *error = Mix_GetError();
        return nullptr;
    }
    trimToItsSound(chunk);
    working.reset();
    *held = engine::Reservation::hold(engine::MemoryUse::Sounds, chunk->alen);
    return chunk;
}

bool MixerAudio::isPlaying(const Mix_Chunk* chunk) const {
    for (size_t c = 0; c < channelOwner_.size(); ++c)
        if (Mix_Playing(static_cast<int>(c)) && Mix_GetChunk(static_cast<int>(c)) == chunk)
            return true;
    return false;
}

bool MixerAudio::makeRoomForEffect(size_t bytes) {
    while (effectBytes_ + bytes > kMostEffectBytes) {
        auto oldest = chunks_.end();
        for (auto it = chunks_.begin(); it != chunks_.end(); ++it)
            if (it->second.chunk && !isPlaying(it->second.chunk) &&
                (oldest == chunks_.end() || it->second.lastPlayed < oldest->second.lastPlayed))
                oldest = it;
        if (oldest == chunks_.end()) return false;
        forgetEffect(oldest);
    }
    return true;
}

void MixerAudio::forgetEffect(std::map<std::string, Effect>::iterator it) {
    effectBytes_ -= it->second.held.bytes();
    Mix_FreeChunk(it->second.chunk);
    chunks_.erase(it);
}

bool MixerAudio::isEffectLoaded(const std::string& path) const {
    auto found = chunks_.find(path);
    return found != chunks_.end() && found->second.chunk;
}

void MixerAudio::preloadEffect(const std::string& path) {
    if (chunks_.count(path) || std::find(queued_.begin(), queued_.end(), path) != queued_.end())
        return;
    queued_.push_back(path);
}

void MixerAudio::loadAhead() {
    if (queued_.empty()) return;
    std::string next = queued_.front();
    queued_.pop_front();
    chunkFor(next);
}

// Takes the lowest channel that is not playing; a paused one still counts as playing and keeps its
// place. When all are busy the pool doubles, from 16 to 32 and on up to 256, and past that the
// answer is -1.
int MixerAudio::freeChannel() {
    int count = static_cast<int>(channelOwner_.size());
    for (int c = 0; c < count; ++c)
        if (!Mix_Playing(c)) return c;
    if (count >= kMostChannels) return -1;
    int grown = Mix_AllocateChannels(std::min(count * 2, kMostChannels));
    channelOwner_.resize(static_cast<size_t>(grown), 0);
    // The old count is the index of the first new channel: growing from 16 to 32 gives channel 16.
    return grown > count ? count : -1;
}

void MixerAudio::playEffect(int id, const std::string& path, bool loop, float pitch, float pan,
                            float gain) {
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return;
    if (pitch != 1.0f && !pitchReported_) {
        pitchReported_ = true;
        engine::log("sound: the mixer cannot change pitch; effects play at their own pitch");
    }
    int channel = freeChannel();
    // With every channel busy the new effect is dropped, and those playing are left alone.
    if (channel < 0) return;
    setPan(channel, pan);
    // A channel keeps its volume from one effect to the next, so it is set each time, before the
    // sound starts.
    Mix_Volume(channel, mixerVolume(gain));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return;
    // Noted only once the effect has started, so a failed start does not claim the channel.
    channelOwner_[static_cast<size_t>(channel)] = id;
}

// Owners are not erased when an effect ends, so the Mix_Playing test is what tells a sounding
// effect from a finished one.
int MixerAudio::channelOf(int id) const {
    for (size_t c = 0; c < channelOwner_.size(); ++c)
        if (channelOwner_[c] == id && Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
    return -1;
}

void MixerAudio::stopEffect(int id) {
    int channel = channelOf(id);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void MixerAudio::pauseAllEffects() {
    // The mixer marks a paused channel with the time of the pause, and time 0 means "not paused":
    // a pause in SDL's first millisecond would be lost (a trip away at once after the launch).
    while (SDL_GetTicks64() == 0)
        SDL_Delay(1);
    Mix_Pause(-1);
}

void MixerAudio::resumeAllEffects() {
    Mix_Resume(-1);
}

void MixerAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
}

}  // namespace sdl

// The mixer makes an MP3 decoder for every sound it opens with mpg123_new and never asks it to
// keep quiet, and libmpg123 then writes a line of its own to standard error for every tag it
// skips and every damaged frame, from the mixer's thread while music plays: a megabyte of empty
// tags is a hundred thousand lines, and a damaged track that loops says so again on every turn.
// The mixer is linked against libmpg123, so the program's own mpg123_new, this one, is the one
// it calls: the library's, made quiet. Why a file cannot be decoded still reaches the game's
// log, as the mixer's error.
extern "C" mpg123_handle* mpg123_new(const char* decoder, int* error) {
    using New = mpg123_handle* (*)(const char*, int*);
    static const New library = reinterpret_cast<New>(dlsym(RTLD_NEXT, "mpg123_new"));
    if (!library) {
        if (error) *error = MPG123_ERR;
        return nullptr;
    }
    mpg123_handle* handle = library(decoder, error);
    if (handle) mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    return handle;
}
