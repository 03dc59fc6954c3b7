/*
 * Plays the game's sounds through the shared sound_system state. sound_init starts the driver and
 * loads bank 0. play_sound finds a name in sound_table, swaps the resident bank when the name
 * lives in another, and starts a voice for the bank entry with that name. exclusive_mode holds a
 * started mode-2 or mode-3 sound and refuses weaker requests until stop_all_sounds, a matching
 * fade_out_sounds or sound_shutdown clears it.
 */
#include "ndv/interface/sound_system.h"

#include <cstring>

#include "ndv/interface/mixer.h"
#include "ndv/interface/sound_banks.h"
#include "ndv/interface/sound_blaster.h"

namespace ndv {

SoundSystem sound_system;

namespace {

constexpr uint32_t kFadeStepMs = 3;
constexpr int kFullVolume = 255;

const SoundEntry* find_sound(const char* name) {
  for (const SoundEntry& row : sound_table)
    if (std::strcmp(row.name, name) == 0) return &row;
  return nullptr;
}

}  // namespace

int sound_init() {
  // A second init shuts the running system down first, so the old bank is freed before bank 0
  // loads again.
  if (sound_system.started) sound_shutdown();
  if (!start_sound_driver()) return 0;
  load_sound_bank(0);
  set_mix_volume(mixer.master_volume);
  sound_system.started = true;
  return 1;
}

void sound_off() {
  if (!sound_system.nosound) sound_shutdown();
}

void sound_on() {
  if (!sound_system.nosound) sound_init();
}

void music_start(bool force, const char* name) {
  if (!sound_system.sound_effects) return;
  if (sound_playing()) {
    if (!force) return;
    fade_out_sounds(0);
    sound_system.music = false;
  }
  play_sound(name, kPlayLooped);
  sound_system.music = true;
}

void music_stop() {
  if (!sound_system.music) return;
  fade_out_sounds(0);
  sound_system.music = false;
}

void play_sound(const char* name, int mode) {
  SoundSystem& s = sound_system;
  // Exclusive modes play only while background music is on. While one plays, a looped request is
  // refused, and a mode-3 request yields to a mode-2 sound; mode 0 still passes.
  if ((mode == kPlayExclusive || mode == kPlayExclusiveMinor) && !s.background_music) return;
  if (s.exclusive_mode == kPlayExclusive || s.exclusive_mode == kPlayExclusiveMinor) {
    if (mode == kPlayLooped) return;
    if (mode == kPlayExclusiveMinor && s.exclusive_mode == kPlayExclusive) return;
  }
  if (!sound_card.driver_on) return;

  // A repeat of the last name is dropped only while something still plays. last_name is stored
  // before the lookup, so an unknown name also becomes the last one.
  if (s.last_name == name && sound_playing()) return;
  s.last_name = name;

  const SoundEntry* row = find_sound(name);
  if (!row) return;
  // Loading another bank stops every voice first, so a sound from a different bank cuts off
  // whatever was playing.
  if (row->bank != sound_banks.resident_bank.number) {
    stop_all_sounds();
    free_sound_bank();
    load_sound_bank(row->bank);
  }

  SoundBank& bank = sound_banks.resident_bank;
  for (int id = 0; id < bank.count; ++id) {
    if (std::strcmp(bank.sounds[id].name, name) != 0) continue;
    if (!bank.sounds[id].sample) return;
    const bool started = start_voice(bank.sounds[id].sample, id, kFullVolume, mode != kPlayOnce);
    if (started && (mode == kPlayExclusive || mode == kPlayExclusiveMinor)) s.exclusive_mode = mode;
    return;
  }
}

void stop_all_sounds() {
  if (!sound_card.driver_on) return;
  sound_system.exclusive_mode = 0;
  InterruptsOff off;
  for (int id = 0; id < sound_banks.resident_bank.count; ++id) stop_sound_id(id);
}

int sound_playing() {
  if (!sound_card.driver_on) return 0;
  InterruptsOff off;
  for (int id = 0; id < sound_banks.resident_bank.count; ++id)
    if (sound_id_playing(id)) return 1;
  return 0;
}

void fade_out_sounds(int mode) {
  SoundSystem& s = sound_system;
  // Mode 0 fades whatever plays. A nonzero mode fades only when it matches the current exclusive
  // sound, or when no exclusive sound is set.
  if (s.exclusive_mode != 0 && mode != 0) {
    if (mode != s.exclusive_mode) return;
    s.exclusive_mode = 0;
  }
  if (!sound_playing()) return;
  // Each step lowers the mix by one level and waits kFadeStepMs; a master volume of 100 takes
  // about 300 ms.
  for (int level = mixer.master_volume; level >= 1; --level) {
    set_mix_volume(level);
    pc::delay_ms(kFadeStepMs);
  }
  stop_all_sounds();
  set_mix_volume(mixer.master_volume);
}

void forget_last_sound() { sound_system.last_name.clear(); }

void sound_shutdown() {
  if (sound_card.driver_on) {
    sb_close();
    free_sound_bank();
  }
  sound_system.started = false;
  sound_system.exclusive_mode = 0;  // nothing plays any more
  sound_card.driver_on = false;
}

}  // namespace ndv
