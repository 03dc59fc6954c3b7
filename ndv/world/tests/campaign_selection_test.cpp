// The world screen of a new game, run headless with a key script: a random
// world made, shown, saved and entered; saved worlds listed, chosen, deleted;
// names for saved worlds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ndv/base/map_descriptions.h"
#include "ndv/base/random.h"
#include "ndv/interface/tests/graphics_fixture.h"
#include "ndv/shell/character_files.h"
#include "ndv/world/campaign_selection.h"
#include "ndv/world/world_generator.h"
#include "ndv/world/world_overview.h"

namespace ndv {
namespace {

namespace fs = std::filesystem;

// Each test's keys, with the screens it keeps as snapshots. A key the screen
// ignores lets a fade-in that tests the keyboard pass before a snapshot.
std::string script_for(const std::string& test) {
  if (test == "ARandomWorldIsShownSavedAndEntered") return "Rx{snap world_overview}SMYWORLD{Enter}{snap world_saved}Y";
  if (test == "SavedWorldsAreListedChosenAndDeleted")
    return "L{snap saved_world_list}{Enter}{snap saved_world_shown}D{snap after_delete}L{snap no_saved_worlds}{Enter}{Esc}RY";
  return "";
}

class CampaignSelectionTest : public testing::GraphicsTest {
 protected:
  void Configure(pc::Config& c) override {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    snaps_ = fs::path(NDV_BUILD_DIR) / "snaps" / "world";
    fs::create_directories(snaps_);
    const fs::path keys = drive() / "keys.txt";
    std::ofstream(keys) << script_for(test);
    c.keys_path = keys.string();
    c.snaps_dir = snaps_.string();
  }
  void SetUp() override {
    GraphicsTest::SetUp();
    fs::copy_file(fs::path(NDV_GAME_DIR) / "allmap.dat", drive() / "allmap.dat");
    fs::copy_file(fs::path(NDV_GAME_DIR) / "RNDCAMP.0", drive() / "RNDCAMP.0");
    current_character.char_dir = "HERO";
    seed_random(21);
  }
  void put(const fs::path& path, const std::string& text) {
    fs::create_directories((drive() / path).parent_path());
    std::ofstream(drive() / path, std::ios::binary) << text;
  }
  int sheet_files(const fs::path& folder) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(drive() / folder)) n += entry.path().extension() == ".MAP";
    return n;
  }
  fs::path snaps_;
};

TEST_F(CampaignSelectionTest, ARandomWorldIsShownSavedAndEntered) {
  campaign_selection("HERO");
  EXPECT_EQ(world_menu.world_state, 0);  // saved
  EXPECT_EQ(sheet_files("HERO"), 400);
  EXPECT_TRUE(fs::exists(drive() / "HERO/STARTMAP"));
  EXPECT_TRUE(fs::exists(drive() / "HERO/GLOBNFO.NFO"));
  EXPECT_EQ(sheet_files("MYWORLD"), 400);
  for (const char* file : {"STARTMAP", "GLOBNFO.NFO", "RNDCAMP.0"}) {
    EXPECT_EQ(testing::read_file(drive() / "MYWORLD" / file), testing::read_file(drive() / "HERO" / file)) << file;
  }
  // The overview shows the last sheet's cells in their colours.
  std::string sheet = testing::read_file(drive() / "HERO/NDVTT.MAP");
  std::vector<std::string> rows;
  for (size_t at = sheet.find('\n') + 1; at < sheet.size(); at = sheet.find('\n', at) + 1) {
    rows.push_back(sheet.substr(at + 1, 48));
  }
  ASSERT_EQ(rows.size(), 24u);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 48; ++x) {
      const int right_x = int(39 * 19 + 11 + 0.82 * (x + 1));
      if (right_x == int(39 * 19 + 11 + 0.82 * x)) continue;  // the next cell draws over it
      EXPECT_EQ(vram(int(39 * 19 + 11 + 0.82 * x), 24 * 19 + 31 + y),
                minimap_colour(static_cast<unsigned char>(rows[size_t(y)][size_t(x)])))
          << x << "," << y;
    }
  }
  for (const char* snap : {"world_overview.png", "world_saved.png"}) EXPECT_TRUE(fs::exists(snaps_ / snap));
}

// A saved world copied into the character's folder brings its description
// index: the next look-up answers from it.
TEST_F(CampaignSelectionTest, ACopiedInWorldsIndexIsSeenAtTheNextLookUp) {
  world_generation.directory = "HERO";
  put("HERO/GLOBNFO.NFO", "---\r\nNDVBC.NFO\r\nKIVIJOKI\r\n---\r\n");
  put("OLDWORLD/STARTMAP", "NDVBC\r\n");
  put("OLDWORLD/GLOBNFO.NFO", "---\r\nNDVBC.NFO\r\nELOJOKI\r\n---\r\n");
  description_index_replaced();
  EXPECT_EQ(get_map_description("NDVBC", ""), "KIVIJOKI");
  copy_world_in("OLDWORLD");
  EXPECT_EQ(get_map_description("NDVBC", ""), "ELOJOKI");
}

TEST_F(CampaignSelectionTest, SavedWorldsAreListedChosenAndDeleted) {
  put("OLDWORLD/STARTMAP", "NDVBC\r\n\r");
  put("OLDWORLD/NDVBC.MAP", "WILDERNESS!\n");
  put("OLDWORLD/GLOBNFO.NFO", "---\n");
  put("OLDWORLD/RNDCAMP.0", "A start\n");
  put("OLDWORLD/NOTES.TXT", "the player's own notes\n");
  put("OLDWORLD/NOTES.MAP", "the player's own map\n");
  put("HEROX/STARTMAP", "NDVKK\r\n");  // a character's folder
  put("HEROX/PLAYER.PIC", "picture");
  put("JUNK/README", "no world");
  put("MY-WORLD/STARTMAP", "NDVKK\r\n");  // not a name a save makes
  put("HERO/NDVBC.MAP", "old sheet");
  put("AUX/STARTMAP", "NDVKK\r\n");  // a device's name
  campaign_selection("HERO");
  EXPECT_EQ(campaign_choice.selected_world, "OLDWORLD");  // the only one listed, so the first
  EXPECT_TRUE(fs::exists(drive() / "MY-WORLD/STARTMAP"));
  EXPECT_FALSE(fs::exists(drive() / "OLDWORLD/STARTMAP"));
  EXPECT_FALSE(fs::exists(drive() / "OLDWORLD/NDVBC.MAP"));
  EXPECT_FALSE(fs::exists(drive() / "OLDWORLD/GLOBNFO.NFO"));
  EXPECT_FALSE(fs::exists(drive() / "OLDWORLD/RNDCAMP.0"));
  EXPECT_TRUE(fs::exists(drive() / "OLDWORLD/NOTES.TXT"));  // not a world's file: kept, and the folder
  EXPECT_TRUE(fs::exists(drive() / "OLDWORLD/NOTES.MAP"));
  EXPECT_TRUE(fs::exists(drive() / "HEROX/STARTMAP"));
  EXPECT_EQ(world_menu.world_state, 1);  // in the end a random world was entered
  EXPECT_EQ(sheet_files("HERO"), 400);
  for (const char* snap : {"saved_world_list.png", "saved_world_shown.png", "after_delete.png", "no_saved_worlds.png"})
    EXPECT_TRUE(fs::exists(snaps_ / snap)) << snap;
}

TEST_F(CampaignSelectionTest, SavedWorldNamesAreShortPlainWords) {
  const struct {
    const char* name;
    bool valid;
  } cases[] = {{"A", true},        {"MY_WORLD", true}, {"world2", true},   {"", false},
               {"NINECHARS", false}, {"..", false},     {"A\\B", false},    {"C:X", false},
               {"A.B", false},     {"A B", false},      {"*", false},      {"CON", false},
               {"nul", false},     {"COM3", false},     {"Lpt2", false},   {"PRN", false},
               {"AUX", false},     {"COM5", true},      {"CONSOLE", true}};
  for (const auto& c : cases) EXPECT_EQ(valid_world_name(c.name), c.valid) << c.name;
  world_generation.directory = "HERO";
  put("HERO/STARTMAP", "NDVKK\r\n");
  EXPECT_FALSE(save_world_as("..\\X"));
  EXPECT_FALSE(save_world_as("HERO"));  // the folder exists
  EXPECT_FALSE(save_world_as("con"));
  EXPECT_FALSE(fs::exists(drive() / "con"));
  delete_saved_world("..");
  delete_saved_world("");
  EXPECT_TRUE(fs::exists(drive() / "allmap.dat"));
}

// Removing a saved world takes the files a save of a world wrote there, by
// their names, and then the folder; a file of another name is the player's,
// whatever its extension: it stays, and the folder with it.
TEST_F(CampaignSelectionTest, RemovingASavedWorldTakesOnlyTheFilesASaveWrote) {
  const std::vector<std::string> world = {"STARTMAP", "GLOBNFO.NFO", "RNDCAMP.0", "NDVAA.MAP",
                                          "NDVAA.NFO", "ndvtt.map", "NDVTT.NFO"};
  const struct {
    const char* what;
    std::vector<std::string> own;  // the player's files in the world's folder
  } cases[] = {{"the world's files alone", {}},
               {"with files of the player's own",
                {"NOTES.MAP", "MYMAP.MAP", "NDVAU.MAP", "NDVAA.DAT", "DIARY.NFO", "STARTMAP.TXT", "RNDCAMP.1"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(drive() / "OLDWORLD");
    for (const std::string& file : world) put("OLDWORLD/" + file, "the world's " + file);
    for (const std::string& file : c.own) put("OLDWORLD/" + file, "the player's " + file);
    delete_saved_world("OLDWORLD");
    for (const std::string& file : world) EXPECT_FALSE(fs::exists(drive() / "OLDWORLD" / file)) << file;
    for (const std::string& file : c.own)
      EXPECT_EQ(testing::read_file(drive() / "OLDWORLD" / file), "the player's " + file) << file;
    EXPECT_EQ(fs::exists(drive() / "OLDWORLD"), !c.own.empty()) << "the folder goes when nothing else is in it";
  }
}

// A saved world's name that is a link to a character's folder: removing the
// world takes nothing of his through it.
TEST_F(CampaignSelectionTest, ASavedWorldThatIsALinkTakesNothingThroughIt) {
  put("HERO/STARTMAP", "NDVKK\r\n");
  put("HERO/NDVAA.MAP", "map");
  fs::create_directory_symlink(drive() / "HERO", drive() / "LINKED");
  delete_saved_world("LINKED");
  EXPECT_TRUE(fs::exists(drive() / "HERO/STARTMAP"));
  EXPECT_TRUE(fs::exists(drive() / "HERO/NDVAA.MAP"));
}

}  // namespace
}  // namespace ndv
