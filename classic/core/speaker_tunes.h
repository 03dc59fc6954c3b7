// The PC-speaker player: named tunes played from blank-separated lists, the
// warbled note, and the speaker switched on and off through PIT channel 2.
#pragma once
#include <cstdint>
#include <string>

namespace classic {

// Starts a tone (below 19 Hz nothing sounds) and leaves it on.
void speaker_tone(unsigned hz);
void speaker_off();
// A tone held for `ms` milliseconds, then silence.
void speaker_beep(unsigned hz, unsigned ms);

// One warbled note: `count` rounds of 3 ms, then 60 ms of pause; a waiting key
// ends it at once.
void speaker_note(unsigned hz, unsigned count);
// Plays the tunes of a blank-separated list; a key typed meanwhile ends them,
// and is read and kept in game.key_during_sounds, so that it answers no message
// shown after the sounds. With the music off nothing plays and no key is read.
void play_sound_list(const std::string& list);
// The first position (1-based) at or after `position` holding a blank, or length + 1.
size_t next_blank(const std::string& text, size_t position);

}  // namespace classic
