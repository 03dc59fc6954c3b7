// The front menu: the hand-over file "$$$.NDV", the title screen with its logo
// band and tune on the timer tick, the story file and the character creator.
#pragma once
#include <string>

#include "platform/pc.h"

namespace classic {

// True to play, false to end the program.
bool front_menu(int argc, char** argv);
// The save name the hand-over file carries for the command line ("*" for none).
std::string hand_over_name(int argc, char** argv);
void show_title_screen();
void show_story_file();
void hook_title_timer();
void unhook_title_timer();

struct TitleState {
  int marquee_pos = 0;
  int band_colour_mode = 1;
  int tune_pos = 1;
  bool tune_half = false;
  bool hooked = false;
  // The timer vectors the title's hook replaced, put back when it goes.
  pc::FarPtr saved_1c{}, saved_64{};
};
extern TitleState title_state;

}  // namespace classic
