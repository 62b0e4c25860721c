// The process-wide sound switch: 1 = sound on (every launch starts so), 0 = off.
#pragma once

#include <cstdint>

// Written only by a level's sound button; read before every sound call of every screen.
extern int32_t MUSIC;

namespace game {

constexpr const char* kBackgroundMusic = "news_intro.mp3";
constexpr const char* kTapSound = "Button Tap.wav";

// Every effect a screen of the game plays. A phone's player decodes an effect a while after it is
// asked to, so each is loaded at launch, before any screen plays it.
extern const char* const kEffectFiles[8];
void preloadEffects();

// Plays an effect (no loop, pitch 1, pan 0, gain 1) when the sound is on; returns its id or 0.
int playEffectIfSoundOn(const char* file, bool loop = false);

// What keeps a sound of its own going while the sound is on (a level's looped rubbing): it hears
// when the sound is turned off, from its construction to its destruction, so that it never counts
// on a sound that no longer plays.
class SoundOffListener {
  public:
    SoundOffListener(const SoundOffListener&) = delete;
    SoundOffListener& operator=(const SoundOffListener&) = delete;

    virtual void soundTurnedOff() = 0;

  protected:
    SoundOffListener();
    ~SoundOffListener();
};

// The switch turned off, as the sound button does it: MUSIC is 0, and every listener has heard
// it before the call returns.
void turnSoundOff();

}  // namespace game
