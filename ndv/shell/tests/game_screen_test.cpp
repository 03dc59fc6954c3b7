// The story screen from the world's story file (missing, or a world folder
// name that would leave the game's folders) and the screen caches made once.
#include "ndv/shell/game_screen.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ndv/base/player.h"
#include "ndv/interface/tests/graphics_fixture.h"
#include "platform/pc.h"

namespace ndv::testing {
namespace {

class GameScreenTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    pc::reset_run_state();
  }
  void TearDown() override {
    pc::reset_run_state();
    GraphicsTest::TearDown();
  }
  static int count(int y1, int y2, int colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = 10; x < 400; ++x) n += vram(x, y) == colour;
    return n;
  }
};

TEST_F(GameScreenTest, TheStoryFromTheWorldFolder) {
  pc::reset_run_state();
  std::strcpy(player.world_dir, "WORLD1");
  EXPECT_EQ(show_story(), 0) << "no story file";
  fs::create_directories(drive() / "WORLD1");
  write_file(drive() / "WORLD1" / "story.txt",
                "The Winter Camp\nVALE\nYou wintered with the fishers by the lake.\n"
                "(When the ice broke, you left.)\n");
  ASSERT_EQ(show_story(), 1);
  // On the picture the lines are outlined in black: green, and yellow from
  // the line in brackets on.
  EXPECT_GT(count(340, 350, 10), 50) << "the story in light green";
  EXPECT_GT(count(340, 350, 0), 50) << "outlined";
  EXPECT_GT(count(352, 362, 14), 50) << "from the line with '(' on in yellow";

  std::strcpy(player.world_dir, "..");
  EXPECT_EQ(show_story(), 0) << "a folder outside the game's is not read";
}

TEST_F(GameScreenTest, TheFirstWelcomeOpensTheGameInfo) {
  fs::copy_file(fs::path(NDV_GAME_DIR) / "GAME.NFO", drive() / "GAME.NFO");
  pc::reset_run_state();
  std::strcpy(player.world_dir, "WORLD1");
  player.pending_scenario = 103;
  player.day_counter = 5;
  // A key for the welcome, Escape for the game-info, a key for the story.
  ASSERT_NO_FATAL_FAILURE(type_keys({{0x2D, 'x'}, escape(), {0x2D, 'x'}}));
  welcome_screens();
  EXPECT_EQ(player.pending_scenario, 3);
  EXPECT_EQ(pc::keyboard_count(), 0);
  // Later entries show the story alone.
  ASSERT_NO_FATAL_FAILURE(type_keys({{0x2D, 'x'}}));
  welcome_screens();
  EXPECT_EQ(player.pending_scenario, 3);
  EXPECT_EQ(pc::keyboard_count(), 0);
}

// After a journey to a new world his new start is set up, but he is welcomed
// as no newcomer: the story alone, no game-info browser.
TEST_F(GameScreenTest, AJourneyIsNoFirstGame) {
  fs::copy_file(fs::path(NDV_GAME_DIR) / "GAME.NFO", drive() / "GAME.NFO");
  std::strcpy(player.world_dir, "WORLD1");
  player.pending_scenario = 102;
  player.day_counter = 40;
  player.distance_km = 12.5f;
  // A key for the story; the two after it are left for the game.
  ASSERT_NO_FATAL_FAILURE(type_keys({{0x2D, 'x'}, escape(), {0x2D, 'x'}}));
  welcome_screens();
  EXPECT_EQ(player.pending_scenario, 2);
  EXPECT_EQ(pc::keyboard_count(), 2) << "no welcome and no browser took a key";
}

TEST_F(GameScreenTest, ScreenCachesAreMadeOnce) {
  screen_caches = {};
  ASSERT_NO_FATAL_FAILURE(type_text("x"));  // the first-run notice waits for a key
  make_screen_caches();
  EXPECT_EQ(pc::keyboard_count(), 0);
  for (const char* f : {"TASKER.SCR", "ARMOURC.SCR", "WOUNDS.SCR", "SKILLS.SCR", "RELIGIOUS.SCR", "PROFILE.SCR"})
    EXPECT_EQ(fs::file_size(drive() / f), 480000u) << f;
  // The armour page shows the body figure over its wall.
  std::string armour = read_file(drive() / "ARMOURC.SCR");
  EXPECT_NE(armour[size_t(200) * 800 + 670], armour[size_t(200) * 800 + 100]);
  auto before = fs::last_write_time(drive() / "ARMOURC.SCR");
  make_screen_caches();  // nothing missing: no notice, nothing drawn again
  EXPECT_EQ(fs::last_write_time(drive() / "ARMOURC.SCR"), before);
}

}  // namespace
}  // namespace ndv::testing
