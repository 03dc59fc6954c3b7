// The game screen of ndv as a whole: the map view on the left, the status panel
// and the notebox on the right; the story and welcome screens shown before play;
// and the screen caches the character screens draw over.
#pragma once
#include <string>

#include "ndv/world/view.h"

namespace ndv {

// Draws the game screen as redraw_mode asks (kRedrawAll, kRedrawBlankView or
// kRedrawMapSetUpOnly).
void redraw_game_screen();
// The scenario's story from "story.txt" in the world directory; 0 when there
// is none.
int show_story();
// The same from the folder a new game is set up in (a journey's too, inside
// his own).
int show_story_of(const std::string& dir);
// The first-entry welcome (then the game-info browser), and the story.
void welcome_screens();
// The screen caches' state, kept for the whole run.
struct ScreenCaches {
  // The notice that screens are being drawn for the first time is shown once.
  bool first_run_notice_shown = false;
};
extern ScreenCaches screen_caches;

// Draws and saves each missing screen cache ("TASKER.SCR", "ARMOURC.SCR",
// "WOUNDS.SCR", "SKILLS.SCR", "RELIGIOUS.SCR", "PROFILE.SCR").
void make_screen_caches();

}  // namespace ndv
