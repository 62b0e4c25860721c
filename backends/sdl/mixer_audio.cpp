#include "backends/sdl/mixer_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "backends/sdl/sound_file.h"
#include "engine/log.h"

namespace sdl {
namespace {

constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 256;

// Pan -1 (left) .. 1 (right) as the mixer's left and right volumes.
void setPan(int channel, float pan) {
    engine::StereoVolumes sides = engine::stereoVolumes(pan, 1.0f);
    auto volume = [](float k) { return static_cast<Uint8>(std::lround(255.0f * k)); };
    Mix_SetPanning(channel, volume(sides.left), volume(sides.right));
}

Mix_MusicType musicType(SoundFormat format) {
    return format == SoundFormat::Wav ? MUS_WAV : MUS_MP3;
}

int mixerVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no sound device: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_FLAC);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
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
        Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::reportMissing(const std::string& path, const char* why) {
    if (reported_.insert(path).second) engine::log("sound: cannot play %s: %s", path.c_str(), why);
}

void MixerAudio::playMusic(const std::string& path, bool loop) {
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
            music_ = Mix_LoadMUSType_RW(file->data, musicType(file->format), 1);
            if (!music_) error = Mix_GetError();
        }
        if (!music_) {
            reportMissing(path, error.c_str());
            return;
        }
    }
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
    if (found != chunks_.end()) return found->second;
    std::string error;
    // Refused before the mixer decodes (and resamples) the whole of it, when it would cost more
    // than an effect may.
    std::optional<SoundFile> file = openSoundFile(path, SoundUse::Effect, &error);
    Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file->data, 1) : nullptr;
    if (file && !chunk) error = Mix_GetError();
    if (!chunk) reportMissing(path, error.c_str());
    // A file that cannot be used is remembered as such and not read again.
    chunks_.emplace(path, chunk);
    return chunk;
}

void MixerAudio::preloadEffect(const std::string& path) {
    chunkFor(path);
}

int MixerAudio::freeChannel() {
    int count = static_cast<int>(channelOwner_.size());
    for (int c = 0; c < count; ++c)
        if (!Mix_Playing(c)) return c;
    if (count >= kMostChannels) return -1;
    int grown = Mix_AllocateChannels(std::min(count * 2, kMostChannels));
    channelOwner_.resize(static_cast<size_t>(grown), 0);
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
    if (channel < 0) return;
    setPan(channel, pan);
    Mix_Volume(channel, mixerVolume(gain));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return;
    channelOwner_[static_cast<size_t>(channel)] = id;
}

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
