/*
 * Decodes each sound to interleaved floats, measures them and puts what a player would notice into
 * the report. checkSound() handles one file: the player's own reader gives the header, decodeMp3()
 * or decodeWav() the samples, and measureLoudness() the levels. When a step up to decoding fails,
 * it returns early with the reason in `problem` and the record not marked readable.
 * judgeLoudness() must run after every record is in report.sounds, because it compares each sound
 * with the rest.
 */
#include "assets_check/sounds.h"

#include <SDL.h>
#include <ebur128.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "assets_check/named_files.h"
#include "backends/sdl/sound_file.h"
#include "engine/audio.h"

namespace assets_check {
namespace {

// The sign is always printed, so 12 becomes "+12.0 LU" and -18 becomes "-18.0 LUFS".
std::string decibels(double v, const char* unit) {
    char text[48];
    std::snprintf(text, sizeof text, "%+.1f %s", v, unit);
    return text;
}

struct Mpg123Deleter {
    void operator()(mpg123_handle* h) const { mpg123_delete(h); }
};

// Float output at whatever rate and channels the file has.
void acceptNativeFloat(mpg123_handle* mh) {
    // The accepted formats are emptied first. If another encoding were left in the list, the
    // decoder could choose it and decodeMp3() would misread its bytes as floats.
    mpg123_format_none(mh);
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i)
        mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
}

// Walks each channel by itself, stepping over the others' samples, and counts neighbours at full
// scale; one lower sample restarts the count. The threshold is just under 1 because the highest
// 16-bit sample, 32767, becomes 32767/32768 as a float. In stereo 1, 0.2, 1, 0.1, 1, 0.3 the left
// channel reaches a run of 3, so the answer is true.
bool flatTopped(const std::vector<float>& samples, int channels) {
    for (int c = 0; c < channels; ++c) {
        int run = 0;
        for (size_t i = static_cast<size_t>(c); i < samples.size();
             i += static_cast<size_t>(channels)) {
            run = std::fabs(samples[i]) >= 32767.0f / 32768.0f ? run + 1 : 0;
            if (run >= kFlatTopSamples) return true;
        }
    }
    return false;
}

// Needs at least one value, since an empty list would be indexed out of range. An even count
// averages the middle two: -20, -18, -16, -14 gives -17.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

DecodedSound decodeMp3(const std::vector<uint8_t>& bytes) {
    DecodedSound out;
    std::unique_ptr<mpg123_handle, Mpg123Deleter> mh(mpg123_new(nullptr, nullptr));
    if (!mh) {
        out.problem = "the MP3 decoder cannot start";
        return out;
    }
    // Set before the stream is opened. Gapless decoding leaves the encoder's delay and padding out
    // of the samples when the file states them, so the length and loudness are those of the sound
    // itself.
    mpg123_param(mh.get(), MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    acceptNativeFloat(mh.get());
    if (mpg123_open_feed(mh.get()) != MPG123_OK ||
        mpg123_feed(mh.get(), bytes.data(), bytes.size()) != MPG123_OK) {
        out.problem = "the MP3 decoder cannot read it";
        return out;
    }
    std::vector<unsigned char> chunk(1 << 16);
    // The whole file was fed at once, so a request for more data means the end. Samples are stored
    // before the status is looked at, because a read can deliver some along with its final status.
    // A new format is no failure: it announces the rate and channels, and reading goes on.
    for (;;) {
        size_t got = 0;
        const int status = mpg123_read(mh.get(), chunk.data(), chunk.size(), &got);
        const auto* floats = reinterpret_cast<const float*>(chunk.data());
        out.samples.insert(out.samples.end(), floats, floats + got / sizeof(float));
        if (status == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(mh.get(), &rate, &channels, &encoding);
            out.rate = static_cast<int>(rate);
            out.channels = channels;
        } else if (status != MPG123_OK) {
            break;
        }
    }
    // Both stay negative when the file carries no gap information, which makes gapInfo false
    // rather than unset.
    long delay = -1, padding = -1;
    double unused = 0;
    mpg123_getstate(mh.get(), MPG123_ENC_DELAY, &delay, &unused);
    mpg123_getstate(mh.get(), MPG123_ENC_PADDING, &padding, &unused);
    out.gapInfo = delay >= 0 && padding >= 0;
    if (out.rate == 0 || out.channels == 0 || out.samples.empty())
        out.problem = "no audio could be decoded from it";
    return out;
}

DecodedSound decodeWav(const std::vector<uint8_t>& bytes) {
    DecodedSound out;
    SDL_AudioSpec shape{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* data = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream over to SDL, which closes it on failure too.
    if (!SDL_LoadWAV_RW(data, 1, &shape, &buffer, &length)) {
        out.problem = std::string("the WAV reader cannot read it: ") + SDL_GetError();
        return out;
    }
    SDL_AudioCVT cvt;
    // Only the sample format changes; channels and rate stay the file's own, so nothing is mixed
    // or resampled before it is measured.
    if (SDL_BuildAudioCVT(&cvt, shape.format, shape.channels, shape.freq, AUDIO_F32SYS,
                          shape.channels, shape.freq) < 0) {
        SDL_FreeWAV(buffer);
        out.problem = std::string("cannot convert its samples: ") + SDL_GetError();
        return out;
    }
    // SDL converts in place, so the buffer must already have room for the result: 1000 bytes of
    // 16-bit samples grow to 2000 bytes of floats.
    std::vector<uint8_t> work(static_cast<size_t>(length) *
                              static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::copy(buffer, buffer + length, work.begin());
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        out.problem = std::string("cannot convert its samples: ") + SDL_GetError();
        return out;
    }
    // len_cvt is filled in by the conversion alone; samples that were floats already keep their
    // original length.
    const size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    const auto* floats = reinterpret_cast<const float*>(work.data());
    out.samples.assign(floats, floats + converted / sizeof(float));
    out.rate = shape.freq;
    out.channels = shape.channels;
    if (out.samples.empty()) out.problem = "it holds no samples";
    return out;
}

// Gives nothing when the sound has no usable shape or samples, or when the library fails.
std::optional<Loudness> measureLoudness(const DecodedSound& sound) {
    if (sound.channels <= 0 || sound.rate <= 0 || sound.samples.empty()) return std::nullopt;
    std::unique_ptr<ebur128_state, void (*)(ebur128_state*)> st(
        ebur128_init(static_cast<unsigned>(sound.channels), static_cast<unsigned long>(sound.rate),
                     EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK),
        [](ebur128_state* s) { ebur128_destroy(&s); });
    if (!st) return std::nullopt;
    const size_t frames = sound.samples.size() / static_cast<size_t>(sound.channels);
    ebur128_add_frames_float(st.get(), sound.samples.data(), frames);
    Loudness l;
    // Under one 0.4 s block there is nothing to integrate: the sound followed by silence to fill
    // one block, which is how loud it is heard.
    const size_t block = static_cast<size_t>(sound.rate) * 4 / 10;
    // At 44100 Hz a block is 17640 frames, so a sound of 4410 frames is followed by 13230 frames
    // of silence.
    if (frames < block) {
        std::vector<float> silence((block - frames) * static_cast<size_t>(sound.channels), 0.0f);
        ebur128_add_frames_float(st.get(), silence.data(), block - frames);
        l.shortWindow = true;
    }
    if (ebur128_loudness_global(st.get(), &l.integrated) != EBUR128_SUCCESS) return std::nullopt;
    // The integrated measure ignores blocks below its gate and is minus infinity when none passes.
    // The momentary one has no gate and covers the last 0.4 s, which for a padded sound is exactly
    // the filled block. Digital silence stays minus infinity, and checkSound() relies on that.
    if (l.shortWindow || !std::isfinite(l.integrated))
        if (ebur128_loudness_momentary(st.get(), &l.integrated) != EBUR128_SUCCESS)
            return std::nullopt;
    double peak = 0;
    for (int c = 0; c < sound.channels; ++c) {
        double p = 0;
        if (ebur128_true_peak(st.get(), static_cast<unsigned>(c), &p) == EBUR128_SUCCESS)
            peak = std::max(peak, p);
    }
    // The peak is linear: 1 gives 0 dBTP and 0.5 about -6. Zero has no logarithm, so it is set to
    // minus infinity directly.
    l.truePeak = peak > 0 ? 20.0 * std::log10(peak) : -HUGE_VAL;
    l.flatTopped = flatTopped(sound.samples, sound.channels);
    return l;
}

SoundRecord checkSound(PackFolder& pack, const std::string& name, Report& report,
                       SheetFolder* sheet, std::string* problem) {
    SoundRecord s;
    s.name = name;
    s.music = isMusic(name);
    s.loops = isLooped(name);
    std::string why;
    std::optional<sdl::SoundFile> file = sdl::openSoundFile(
        pack.pathOf(name), s.music ? sdl::SoundUse::Music : sdl::SoundUse::Effect, &why);
    if (!file) {
        *problem = why;
        return s;
    }
    // The player's reader is wanted for its verdict and the header alone; the bytes are read
    // separately through the pack below.
    SDL_RWclose(file->data);
    s.format = file->format == sdl::SoundFormat::Mp3 ? "MP3" : "WAV";
    s.rate = file->shape.rate;
    s.channels = file->shape.channels;
    std::vector<uint8_t> bytes;
    if (!pack.read(name, &bytes, engine::kMaxSoundFileBytes, &why)) {
        *problem = why;
        return s;
    }
    const DecodedSound decoded =
        file->format == sdl::SoundFormat::Mp3 ? decodeMp3(bytes) : decodeWav(bytes);
    if (!decoded.problem.empty()) {
        *problem = decoded.problem;
        return s;
    }
    s.readable = true;
    // Samples count every channel: 88200 of them in stereo at 44100 Hz last one second.
    s.seconds = static_cast<double>(decoded.samples.size()) / decoded.channels / decoded.rate;
    s.gapInfo = decoded.gapInfo;
    // A WAV leaves gapInfo unset, and unset does not equal false, so WAVs pass here. Writing
    // !s.gapInfo instead would report every looped WAV.
    if (s.loops && s.gapInfo == false)
        report.find(Area::Sounds, Weight::ReachesPlayer, name,
                    "loops, but this MP3 has no encoder gap information (a LAME/Xing info "
                    "frame with its delay and padding): every loop clicks at its seam");
    std::optional<Loudness> l = measureLoudness(decoded);
    // A silent sound keeps its loudness unset, as does one that could not be measured. That keeps
    // minus infinity out of the medians in judgeLoudness().
    if (l && !std::isfinite(l->integrated)) {
        report.find(Area::Sounds, Weight::ReachesPlayer, name,
                    "is silent: the game plays it where a child expects to hear something");
    } else if (l) {
        s.loudness = l->integrated;
        s.shortForIntegrated = l->shortWindow;
        s.truePeak = l->truePeak;
        if (l->truePeak > kClippingTruePeakDb || l->flatTopped)
            report.find(Area::Sounds, Weight::ReachesPlayer, name,
                        "clips: true peak " + decibels(l->truePeak, "dBTP") +
                            (l->flatTopped ? ", its waves cut flat at full scale" : ""));
    }
    if (sheet) {
        s.copy = sheet->freshName("sounds", knownExtension(name));
        // An empty copy name records that no copy was written.
        if (!sheet->write(s.copy, bytes)) s.copy.clear();
    }
    return s;
}

// With others at -20, -18 and -16 LUFS the middle is -18, so a sound at -7 is 11 LU above it and
// reported, while one at exactly -8 is not.
void judgeLoudness(Report& report) {
    report.louderThanOthersLu = kLouderThanOthersLu;
    for (const SoundRecord& s : report.sounds) {
        if (!s.loudness) continue;
        std::vector<double> others;
        // The sound itself is left out so that it cannot pull the middle towards its own level.
        // Comparing addresses singles out this very record, whatever the names are.
        for (const SoundRecord& o : report.sounds)
            if (&o != &s && o.loudness) others.push_back(*o.loudness);
        if (others.empty()) continue;
        const double middle = median(others);
        if (*s.loudness > middle + kLouderThanOthersLu)
            report.find(Area::Sounds, Weight::ReachesPlayer, s.name,
                        decibels(*s.loudness - middle, "LU") +
                            " louder than the middle of the "
                            "other sounds (" +
                            decibels(*s.loudness, "LUFS") + " against " + decibels(middle, "LUFS") +
                            "): children hear it at that volume");
    }
}

}  // namespace assets_check
