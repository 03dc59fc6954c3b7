// The game's sound: starting and stopping the sound system, play_sound by name
// with its looped and exclusive background modes, fades and the tunes of some
// screens.
#pragma once
#include <string>

namespace ndv {

// The options the setup applies (defaults until it does), and the state of
// play_sound.
struct SoundSystem {
  bool nosound = false;           // "NOSOUND" on the command line
  bool sound_effects = true;      // the setup's SOUND EFFECTS
  bool background_music = true;   // the setup's BACKGROUND MUSIC: modes 2 and 3 may play
  bool started = false;
  int exclusive_mode = 0;         // 2 or 3 while an exclusive background sound plays
  std::string last_name;          // the last name play_sound was asked for
  bool music = false;             // a tune of music_start may be playing
  int hit_voice = 1;              // which of the player's hurt cries a hit note plays: 1, 2 or 3
};

extern SoundSystem sound_system;

// Modes of play_sound.
constexpr int kPlayOnce = 0;
constexpr int kPlayLooped = 1;
constexpr int kPlayExclusive = 2;
constexpr int kPlayExclusiveMinor = 3;  // yields to a mode-2 sound

int sound_init();
// Stops the card and frees the resident bank; the sound system is off afterwards.
void sound_shutdown();
void sound_off();
void sound_on();
void music_start(bool force, const char* name);
void music_stop();

void play_sound(const char* name, int mode);
void stop_all_sounds();
int sound_playing();
void fade_out_sounds(int mode);
// The next play_sound of the same name plays again.
void forget_last_sound();

}  // namespace ndv
