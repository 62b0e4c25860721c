// The sounds of the pack: what the player's reader makes of each header (format, rate, channels,
// length against what an effect may last), whether a looped MP3 carries its encoder's gap
// information, and each file's loudness as EBU R128 measures it, decoded as the desktop's mixer
// decodes it (mpg123 for MP3, SDL's reader for WAV). Then every file much louder than the others,
// and every file that clips.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assets_check/pack_folder.h"
#include "assets_check/report.h"
#include "assets_check/sheet_folder.h"

namespace assets_check {

// A file this much louder than the middle of the others stands out when children play with the
// volume up (10 LU is about twice as loud).
constexpr double kLouderThanOthersLu = 10.0;
// Above this true peak the sound is cut off when it is decoded or resampled.
constexpr double kClippingTruePeakDb = 0.0;
// As many samples in a row at full scale, the top of a wave cut flat.
constexpr int kFlatTopSamples = 3;

struct DecodedSound {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved, full scale at 1
    std::optional<bool> gapInfo;
    std::string problem;
};

DecodedSound decodeMp3(const std::vector<uint8_t>& bytes);
DecodedSound decodeWav(const std::vector<uint8_t>& bytes);

struct Loudness {
    double integrated = 0;  // LUFS
    bool shortWindow = false;
    double truePeak = 0;  // dBTP
    bool flatTopped = false;
};
std::optional<Loudness> measureLoudness(const DecodedSound& sound);

// Reads and measures `name`; why the game cannot play it goes to `problem`. With a sheet, a
// copy of the file is written into it for the sheet's player.
SoundRecord checkSound(PackFolder& pack, const std::string& name, Report& report,
                       SheetFolder* sheet, std::string* problem);

// Once every sound is measured: the ones much louder than the others.
void judgeLoudness(Report& report);

}  // namespace assets_check
