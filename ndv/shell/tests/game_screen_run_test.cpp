// A headless run of the game screen with a key script: the full screen with the
// status panel, gauges, sky, date line and a note of every class; then the
// game-info browser opened on START, a link followed, and the screen given back.
// The snapshots land in the build folder (snapshots/game_screen) for a look.
#include <gtest/gtest.h>

#include <cstring>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/graphics_mode.h"
#include "ndv/interface/info_browser.h"
#include "ndv/interface/map_view.h"
#include "ndv/interface/note_catalogue.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/player_log.h"
#include "ndv/interface/status_panel.h"
#include "ndv/interface/tests/graphics_fixture.h"
#include "ndv/shell/game_screen.h"
#include "ndv/shell/startup.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/weather.h"
#include "platform/pc.h"

namespace ndv::testing {
namespace {

const fs::path kSnaps = fs::path(NDV_BUILD_DIR) / "snapshots" / "game_screen";

class GameScreenRun : public GraphicsTest {
 protected:
  void Configure(pc::Config& c) override {
    fs::remove_all(kSnaps);
    fs::create_directories(kSnaps);
    script_ = fs::temp_directory_path() / ("ndv-game-screen-keys-" + std::to_string(::getpid()));
    // Each snapshot is taken when the program next reads a key, or tests for
    // one, as the fades do: a long wait first holds it back to the next read.
    write_file(script_,
                  "{wait 60000}{snap game_screen}x"
                  "{wait 60000}{snap info_start}{Enter}{snap info_picture}{Left}{snap info_back}{Down}{Enter}"
                  "{snap info_link}{Esc}"
                  "{wait 60000}{snap game_screen_again}x");
    c.keys_path = script_.string();
    c.snaps_dir = kSnaps.string();
  }
  void SetUp() override {
    start_graphics_ = false;
    GraphicsTest::SetUp();
    fs::path game = NDV_GAME_DIR;
    for (const char* f : {"notes.std", "GAME.NFO", "linedist.arr"}) fs::copy_file(game / f, drive() / f);
    initgr();
  }
  void TearDown() override {
    pc::reset_run_state();
    note_texts.note_catalogue.fill(" ");
    info_browser_state.game_info_index.fill("");
    GraphicsTest::TearDown();
    fs::remove(script_);
  }
  fs::path script_;
};

void make_player() {
  pc::reset_run_state();
  std::strcpy(player.name, "Aslak");
  std::strcpy(player.culture_name, "Kaumolainen");
  player.endurance = 12;
  player.speed = 18;
  player.day = 7;
  player.month = 9;
  player.year = 1;
  player.hour = 14;
  player.carried_weight = 23.5f;
  player.fatigue = 6.4f;
  player.pain = 12;
  player.blood_loss = 3;
  player.hunger = 1200;
  player.thirst = 2100;
  player_position.player_heading = 1;
  loaded_map.map_level = kLocalMapKind;
  weather.cloudiness = 105;
}

// A stretch of forest by a lake, the wanderer in the middle.
void make_view() {
  for (int r = 1; r <= kViewTileRows; ++r)
    for (int c = 1; c <= kViewTileColumns; ++c) {
      put_view_tile(c, r, r > 16 && c > 14 ? 233 : 229, 1);
      if ((c * 7 + r * 3) % 11 == 0) put_view_tile(c, r, 15, kTileOverlay);
      else if ((c * 5 + r) % 13 == 0) put_view_tile(c, r, 14, kTileOverlay);
      else if (c < 5 && r > 18) put_view_tile(c, r, 9, kTileOverlay);
    }
  put_view_tile(13, 12, 64, kTileOverlay);
  put_view_tile(15, 10, 30, kTileOverlay);
}

TEST_F(GameScreenRun, TheGameScreenAndTheInfoBrowser) {
  make_player();
  make_view();
  load_notes();
  load_info_topics();
  game_screen_flags.redraw_mode = kRedrawAll;
  redraw_game_screen();
  print_note(":You are in the birch wood east of the lake.");
  print_note("*XB");
  print_note("?Which way will you go?");
  print_note("#@You have now built the cellar.");
  print_note("+You managed to make a fire.");
  print_note("!You are very hungry!");
  print_note("The wind turns to the north.");
  EXPECT_EQ(player_log.last_log_entry, "#@You have now built the cellar.");
  // The panel: the notebox parchment, the sky of the afternoon, the hunger bar.
  EXPECT_EQ(vram(600, 420), kNoteboxBackground);
  EXPECT_NE(vram(620, 220), 0);
  EXPECT_EQ(vram(status_panel.panel_gauges[9].x + 10, status_panel.panel_gauges[9].y + 4), 4);
  EXPECT_EQ(get_key(), 'x');

  show_info_topic("START");
  EXPECT_EQ(info_browser_state.info_history.back(), "SEASONS") << "back to START, then the second link";
  EXPECT_EQ(info_browser_state.info_history[kInfoHistory - 2], "START");
  EXPECT_EQ(vram(600, 420), kNoteboxBackground) << "the game screen is back";
  EXPECT_EQ(get_key(), 'x');

  for (const char* snap : {"game_screen", "info_start", "info_picture", "info_back", "info_link", "game_screen_again"})
    EXPECT_GT(fs::file_size(kSnaps / (std::string(snap) + ".png")), 5000u) << snap;
}

}  // namespace
}  // namespace ndv::testing
