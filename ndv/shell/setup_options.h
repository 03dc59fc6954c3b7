// The setup options of "SETUP.NDV": the record, reading it (or making it with
// the defaults), applying it, and the SETUP OPTIONS screen.
#pragma once
#include <string>

#include "ndv/base/setup_record.h"

namespace ndv {


// Reads "SETUP.NDV" of the current directory, or makes it with the defaults,
// and applies it: starts the sound device when sound effects are on.
void load_setup();
// "text ... " on the console, flushed: the start-up's progress lines.
void console_progress(const std::string& text);
// Fills the card fields from the BLASTER variable; 0 (sound off) with NOSOUND
// or when the variable does not parse.
int sound_autodetect();
// Writes the setup record to "SETUP.NDV"; false when it could not be written
// whole (the old file then stays).
bool save_setup();
// The next volume step of the option: MED, HI, MAX, MIN, LOW, MED ...
int next_volume(int volume);
// The name of a volume: "MIN", "LOW", "MED", "HI", "MAX".
const char* volume_name(int volume);
// Manual sound texts shorter than 5 characters are cleared.
void check_manual_sound(Setup& record);
// What a field of the manual sound text must hold ('A' port, 'I' IRQ, 'D'
// DMA), as the note of a refused value says it.
const char* blaster_field_rule(char letter);
// The SETUP OPTIONS screen.
void setup_screen();

}  // namespace ndv
