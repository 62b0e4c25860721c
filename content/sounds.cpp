/*
 * Makes sound effects and music from formulas and packs them as WAV or MP3 bytes in memory. A
 * voice name is looked up in a table that pairs it with a generator function and a default length;
 * the generator fills a float buffer, synthesize turns that into 16-bit samples, and encodeSound
 * picks the encoder from the file name. Noise and filter state live inside one generator call, so
 * the same voice and length give the same samples again. The one thing calls share and change is
 * the lock around the MP3 encoder.
 */
#include "content/sounds.h"

#include <lame/lame.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace content {

namespace {

constexpr float kTau = 6.28318530718f;

// A repeatable noise source, so every build writes the same files.
class Noise {
  public:
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        // The low bits of such a generator repeat soonest, so the top 24 are used; dividing by
        // 2^23 and taking 1 away gives a value from -1 up to, but not including, 1.
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

  private:
    uint32_t state_ = 12345;
};

// A one-pole low-pass filter.
class LowPass {
  public:
    float step(float input, float cutoffHz) {
        // The cutoff is taken anew at every step, so a caller may sweep it. At 2500 Hz k is about
        // 0.51: the output moves half of the way to the input with each sample.
        float k = 1.0f - std::exp(-kTau * cutoffHz / kSampleRate);
        value_ += k * (input - value_);
        return value_;
    }

  private:
    float value_ = 0;
};

using Samples = std::vector<float>;

Samples blank(float seconds) {
    // A part of a sample is cut off: 0.09 s is 1984.5 samples and gives 1984.
    return Samples(static_cast<size_t>(seconds * kSampleRate), 0.0f);
}

float timeOf(size_t i) {
    return static_cast<float>(i) / kSampleRate;
}

// A sound made one sample at a time by `sample(t)`, t in seconds from its start.
template <class SampleAt>
Samples sampled(float seconds, SampleAt sample) {
    Samples s = blank(seconds);
    // Strictly in order and once per sample: the callers' lambdas carry noise, filter and phase
    // state from one sample to the next.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = sample(timeOf(i));
    return s;
}

Samples tap(float seconds) {
    Noise noise;
    return sampled(seconds, [&](float t) {
        return 0.6f * std::sin(kTau * 1400 * t) * std::exp(-t * 60) +
               (t < 0.004f ? 0.3f * noise.next() : 0.0f);
    });
}

Samples bell(float seconds) {
    const float partials[] = {1.0f, 2.0f, 2.76f, 5.4f};
    const float gains[] = {0.5f, 0.25f, 0.18f, 0.1f};
    return sampled(seconds, [&](float t) {
        float v = 0.0f;
        for (int k = 0; k < 4; ++k) {
            // Higher partials die sooner: the decay rates are 3, 5.1, 7.2 and 9.3 per second, so
            // the ring grows purer as it fades.
            v += gains[k] * std::sin(kTau * 880 * partials[k] * t) *
                 std::exp(-t * 3 * (1 + k * 0.7f));
        }
        return v;
    });
}

Samples knock(float seconds) {
    Noise noise;
    LowPass lp;
    float phase = 0;
    return sampled(seconds, [&](float t) {
        // The pitch falls from 160 Hz towards 70 Hz, so the phase is summed step by step; sin(kTau
        // * hz * t) with a changing hz would give the wrong pitch.
        phase += kTau * (70 + 90 * std::exp(-t * 30)) / kSampleRate;
        return 0.8f * std::sin(phase) * std::exp(-t * 18) +
               0.6f * lp.step(noise.next(), 2500) * std::exp(-t * 45);
    });
}

Samples air(float seconds) {
    Noise noise;
    LowPass lp;
    return sampled(seconds, [&](float t) {
        float envelope = std::min(1.0f, t / 0.03f) * std::exp(-t * 7);
        return 1.6f * envelope * lp.step(noise.next(), 1800);
    });
}

Samples snip(float seconds) {
    Noise noise;
    return sampled(seconds, [&](float t) {
        // Two clicks 60 ms apart; b stays 0 until the second one starts, and only the first
        // carries the 3000 Hz tone.
        float a = std::exp(-t * 120), b = t > 0.06f ? std::exp(-(t - 0.06f) * 120) : 0;
        return 0.6f * (a + b) * noise.next() + 0.3f * a * std::sin(kTau * 3000 * t);
    });
}

// Rubbing, made to loop: the wobble runs whole cycles over the length.
Samples scrub(float seconds) {
    Noise noise;
    LowPass lp;
    // Rounded to whole cycles and at least one, so the wobble ends where it began: 1 s gives 8
    // cycles, 0.3 s gives 2.
    float cycles = std::max(1.0f, std::round(seconds * 8));
    return sampled(seconds, [&](float t) {
        float wobble = 0.6f + 0.4f * std::sin(kTau * cycles * t / seconds);
        return 0.45f * wobble * lp.step(noise.next(), 3500);
    });
}

Samples slide(float seconds) {
    Noise noise;
    LowPass lp;
    return sampled(seconds, [&](float t) {
        float u = t / seconds;
        float envelope = std::sin(3.14159265f * u);
        return 0.5f * envelope * lp.step(noise.next(), 400 + 5000 * u);
    });
}

// A note that starts and ends at silence, so notes and loops join without clicks.
void addNote(Samples& s, float start, float length, float hz, float gain) {
    size_t from = static_cast<size_t>(start * kSampleRate);
    size_t count = static_cast<size_t>(length * kSampleRate);
    // A note that runs past the end of the buffer is cut there.
    for (size_t k = 0; k < count && from + k < s.size(); ++k) {
        float t = timeOf(k);
        // A 10 ms rise and a 40 ms fall to zero at `length`, over a steady decay.
        float envelope =
            std::min(1.0f, t / 0.01f) * std::min(1.0f, (length - t) / 0.04f) * std::exp(-t * 2);
        float wave = std::sin(kTau * hz * t) + 0.3f * std::sin(kTau * 2 * hz * t) +
                     0.1f * std::sin(kTau * 3 * hz * t);
        // Added to what is there, so overlapping notes mix into chords.
        s[from + k] += gain * std::max(0.0f, envelope) * wave;
    }
}

float midiHz(int note) {
    // Note 69 is 440 Hz and 12 steps double it; note 72 gives about 523 Hz.
    return 440.0f * std::pow(2.0f, (note - 69) / 12.0f);
}

Samples fanfare(float seconds) {
    Samples s = blank(seconds);
    const int notes[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k)
        addNote(s, k * 0.14f, k == 3 ? seconds - 0.45f : 0.16f, midiHz(notes[k]), 0.35f);
    // These two join the last note, which also starts at 3 * 0.14 = 0.42 s, to make the closing
    // chord.
    addNote(s, 0.42f, seconds - 0.45f, midiHz(76), 0.2f);
    addNote(s, 0.42f, seconds - 0.45f, midiHz(79), 0.2f);
    return s;
}

// Four bars of C, A minor, F and G at 120 beats a minute: a bass line and an arpeggio.
Samples tune(float seconds) {
    Samples s = blank(seconds);
    const int roots[] = {48, 45, 41, 43};
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    // The tempo follows the length: 8 s gives 2 s bars and 0.5 s beats, and another length plays
    // the same notes faster or slower.
    float bar = seconds / 4, beat = bar / 4;
    for (int b = 0; b < 4; ++b) {
        for (int q = 0; q < 4; ++q)
            addNote(s, b * bar + q * beat, beat * 0.9f, midiHz(roots[b]), 0.3f);
        for (int e = 0; e < 8; ++e) {
            // The chord is walked round in threes and goes up an octave halfway: the first bar
            // plays 60, 64, 67, 60, 76, 79, 72, 76.
            int note = chords[b][e % 3] + (e >= 4 ? 12 : 0);
            addNote(s, b * bar + e * beat / 2, beat * 0.45f, midiHz(note), 0.16f);
        }
    }
    return s;
}

struct Voice {
    const char* name;
    Samples (*make)(float);
    float seconds;
};

// Each voice keeps its peaks below full scale, with room for what MP3 encoding adds between
// samples, and all of them sound about as loud as one another.
const Voice kVoices[] = {
    {"tap", tap, 0.09f},     {"bell", bell, 1.2f},       {"knock", knock, 0.3f},
    {"air", air, 0.5f},      {"snip", snip, 0.16f},      {"scrub", scrub, 1.0f},
    {"slide", slide, 0.35f}, {"fanfare", fanfare, 1.3f}, {"tune", tune, 8.0f},
};

// The match is exact, case included. The result points into the constant table, so it stays valid
// and nobody frees it.
const Voice* findVoice(const std::string& name) {
    for (const Voice& v : kVoices) {
        if (name == v.name) return &v;
    }
    return nullptr;
}

}  // namespace

bool isSoundVoice(const std::string& voice) {
    return findVoice(voice) != nullptr;
}

std::vector<int16_t> synthesize(const std::string& voice, float seconds) {
    const Voice* v = findVoice(voice);
    if (!v) throw std::invalid_argument("unknown sound voice '" + voice + "'");
    Samples s = v->make(seconds > 0 ? seconds : v->seconds);
    std::vector<int16_t> out(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // Clamped before scaling, so the cast cannot overflow: 0.5 becomes 15000 and anything
        // above 1 becomes 30000.
        out[i] = static_cast<int16_t>(std::lround(std::max(-1.0f, std::min(1.0f, s[i])) * 30000));
    }
    return out;
}

std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int sampleRate) {
    constexpr size_t kHeaderBytes = 44;
    std::vector<uint8_t> out;
    out.reserve(kHeaderBytes + samples.size() * 2);
    // Numbers go out byte by byte, lowest first, as WAV wants them whatever the machine's own byte
    // order.
    auto u32 = [&](uint32_t v) {
        for (int k = 0; k < 4; ++k)
            out.push_back(static_cast<uint8_t>(v >> (8 * k)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int k = 0; k < 4; ++k)
            out.push_back(static_cast<uint8_t>(t[k]));
    };
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes. Three samples
    // make 6 data bytes, a size of 42 and a file of 50 bytes.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(sampleRate));
    // Bytes per second, then bytes per sample frame and bits per sample; all three must agree with
    // 16-bit mono.
    u32(static_cast<uint32_t>(sampleRate) * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (int16_t v : samples)
        u16(static_cast<uint16_t>(v));
    return out;
}

namespace {

constexpr int kMp3KilobitsPerSecond = 64;

struct LameDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

bool endsWithMp3(const std::string& file) {
    if (file.size() < 4) return false;
    std::string tail = file.substr(file.size() - 4);
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".mp3";
}

}  // namespace

std::vector<uint8_t> encodeMp3(const std::vector<int16_t>& samples, int sampleRate) {
    // The encoder sets up tables shared by every encoder in the process the first time; the pack
    // is written on several threads.
    static std::mutex encoding;
    std::lock_guard<std::mutex> one(encoding);
    // Declared after the lock, so the encoder is closed before the lock is released, also when
    // something below throws.
    std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
    if (!lame) throw std::runtime_error("the MP3 encoder cannot start");
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_in_samplerate(lame.get(), sampleRate);
    lame_set_out_samplerate(lame.get(), sampleRate);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_brate(lame.get(), kMp3KilobitsPerSecond);
    lame_set_quality(lame.get(), 5);
    lame_set_bWriteVbrTag(lame.get(), 1);
    // Keeps ID3 data out of the output, so that the frame held for the Info tag is at offset 0,
    // where the copy below puts it.
    lame_set_write_id3tag_automatic(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0)
        throw std::runtime_error("the MP3 encoder takes no mono sound at " +
                                 std::to_string(sampleRate) + " Hz");
    // What the encoder's documentation asks of the output buffer: 1.25 x the samples + 7200.
    std::vector<uint8_t> out(samples.size() * 5 / 4 + 7200);
    int count = static_cast<int>(samples.size());
    // May return fewer bytes than the samples will need, even 0, since the encoder holds some
    // back; the flush writes the rest straight after them.
    int written = lame_encode_buffer(lame.get(), samples.data(), samples.data(), count, out.data(),
                                     static_cast<int>(out.size()));
    if (written < 0) throw std::runtime_error("the MP3 encoder failed");
    int flushed =
        lame_encode_flush(lame.get(), out.data() + written, static_cast<int>(out.size()) - written);
    if (flushed < 0) throw std::runtime_error("the MP3 encoder failed to finish");
    out.resize(static_cast<size_t>(written + flushed));
    // The first frame was kept for the Info tag, which is known only now.
    uint8_t tag[2880];
    size_t tagBytes = lame_get_lametag_frame(lame.get(), tag, sizeof tag);
    // Overwrites the held frame in place, so the length stays the same; a size of 0 means there is
    // no tag to write.
    if (tagBytes > 0 && tagBytes <= out.size()) std::copy(tag, tag + tagBytes, out.begin());
    return out;
}

std::vector<uint8_t> encodeSound(const std::string& file, const std::vector<int16_t>& samples,
                                 int sampleRate) {
    return endsWithMp3(file) ? encodeMp3(samples, sampleRate) : encodeWav(samples, sampleRate);
}

}  // namespace content
