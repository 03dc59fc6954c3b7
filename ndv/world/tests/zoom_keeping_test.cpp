// What a zoom keeps whatever stops it: a character of a random world (his
// world's sheets in his own folder) drops his knife on the world map, zooms
// into the cell and saves there, and the machine is switched off, or the disk
// is full, on the way: at every file-changing call around each commit of a
// set of his files, and at calls spread over the rest. At the next start his
// folder holds one moment of his game: the knife in his pack or on the
// ground, never both nor neither; every map he can reach loads; the regions
// keep their names; and the next zoom goes in.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/text_lines.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/creature.h"
#include "ndv/items/inventory.h"
#include "ndv/items/object_database.h"
#include "ndv/shell/character_files.h"
#include "ndv/world/area_entry.h"
#include "ndv/world/area_persistence.h"
#include "ndv/world/map_editing.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/map_names.h"
#include "ndv/world/map_transitions.h"
#include "ndv/world/region_flags.h"
#include "ndv/world/scene_upkeep.h"
#include "ndv/world/tests/local_area_fixture.h"
#include "ndv/world/tests/map_text.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/world_cell_marks.h"
#include "ndv/tests/support/blank_area_creatures.h"
#include "platform/dos/file_faults_internal.h"
#include "platform/pc.h"
#include "platform/tests/kill_points.h"

namespace ndv {
namespace {

namespace fs = std::filesystem;

constexpr int kCellX = 40, kCellY = 20;  // the world cell of NDVBB he zooms into
constexpr int32_t kKnife = kFirstInstanceId + 7;

class ZoomKeeping : public LocalAreaTest {
 protected:
  using Folder = std::map<std::string, std::string>;

  void SetUp() override {
    LocalAreaTest::SetUp();
    fs::copy_file(fs::path(NDV_GAME_DIR) / "linedist.arr", drive() / "linedist.arr");
    current_character.char_name = "HERO";
    // His world is kept in his own folder, as a random world is.
    std::vector<std::pair<std::string, std::string>> regions;
    for (const char* sheet : {"NDVAA", "NDVBA", "NDVCA", "NDVAB", "NDVBB", "NDVCB", "NDVAC", "NDVBC", "NDVCC"}) {
      std::ofstream(drive() / "HERO" / (std::string(sheet) + ".map"), std::ios::binary)
          << map_text("WILDERNESS!", char(terrain_byte::kSpruce));
      regions.emplace_back(sheet, std::string("KIVIJOKI ") + sheet);
    }
    write_map_descriptions("HERO", regions);
    std::ofstream(drive() / "HERO" / "CONSTANT.CRE", std::ios::binary) << std::string(4 * kCreatureRecordBytes, '\0');
    ASSERT_EQ(testing::write_blank_area_creatures(), 0);
    pc::reset_run_state();
    ASSERT_EQ(load_templates("HERO"), 0);  // the catalogue the fixture made
    std::strcpy(player.name, "HERO");
    std::strcpy(player.world_dir, "HERO");
    std::strcpy(player.map_name, "NDVBB");
    std::strcpy(player.world_sheet, "NDVBB");
    player.month = 6;
    player.hour = 12;
    player.day_counter = 40;
    player.world_columns = 3;
    player.world_rows = 3;
    ObjectRecord& knife = object_store.object_instances[kKnife - kFirstInstanceId];
    knife.object_class = kClassWeapon;
    std::strcpy(knife.name, "Knife");
    knife.weight = 0.3f;
    player.inventory_ids[0] = kKnife;
    player.inventory_counts[0] = 1;
    player_position.player_x = kCellX;
    player_position.player_y = kCellY;
    region_flags = Region_flags{};
    enter_area(AreaEntryMode::kArrive);
    ASSERT_TRUE(save_character_files());
  }
  void TearDown() override {
    pc::clear_file_fault_plan();
    LocalAreaTest::TearDown();
  }

  Folder folder_now() {
    Folder files;
    for (const auto& entry : fs::directory_iterator(drive() / "HERO")) {
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
  }
  void put_folder(const Folder& files) {
    fs::remove_all(drive() / "HERO");
    fs::create_directories(drive() / "HERO");
    for (const auto& [name, bytes] : files) std::ofstream(drive() / "HERO" / name, std::ios::binary) << bytes;
  }

  // The next start of the program: his folder settled, his files loaded and
  // the area he was saved in entered (each of its maps found whole first, as
  // the game would end on one it cannot load).
  void start_again() {
    pc::reset_run_state();
    settle_character_folder("HERO");
    ASSERT_TRUE(load_character_files());
    ASSERT_EQ(load_templates("HERO"), 0);
    ASSERT_TRUE(map_can_be_loaded(field_text(player.map_name), "HERO")) << field_text(player.map_name);
    enter_area(AreaEntryMode::kArrive);
  }

  // What he does: drops his knife where he stands, zooms into the cell,
  // enters it and saves there.
  static void drop_zoom_and_save() {
    remove_object(0, 1);
    drop_object_at(1, kKnife, player_position.player_x, player_position.player_y);
    zoom_map();
    if (turn_flags.area_change == 1) enter_area(AreaEntryMode::kArrive);
    save_character_files();
  }

  // How many knives his folder holds: in his pack, and on the ground of
  // every area it keeps.
  int knives() {
    int n = 0;
    for (int row = 0; row < kInventoryRows; ++row) n += player.inventory_ids[row] == kKnife ? 1 : 0;
    for (const auto& entry : fs::directory_iterator(drive() / "HERO")) {
      if (ascii_upper(entry.path().extension().string()) != ".DAT") continue;
      ThingList things{};
      read_map_things("HERO\\" + entry.path().filename().string(), &things);
      for (const Thing& t : things) n += t.kind == kThingItem && t.id == kKnife ? 1 : 0;
    }
    return n;
  }
};

TEST_F(ZoomKeeping, ADropAZoomAndASaveStoppedAtAnyStepKeepOneWholeMoment) {
  const Folder before = folder_now();
  seed_random(7);
  pc::set_file_fault_plan({});
  drop_zoom_and_save();
  pc::clear_file_fault_plan();
  const long steps = pc::file_changes_counted();
  ASSERT_EQ(field_text(player.map_name), local_map_name(kCellX, kCellY)) << "the zoom went in";
  ASSERT_GT(steps, 20);
  // Every call from a little before each commit to a little after its set
  // is in place, and every third of the rest.
  const auto commits = pc::testing::commits_of(pc::file_names_changed(), {"SAVE.MRK"}, steps);
  ASSERT_GE(commits.size(), 2u) << "the zoom's and the save's";
  std::vector<long> ats = pc::testing::kill_points(0, steps, commits, 3, 3);
  ats.push_back(steps);  // no fault struck
  for (const pc::FileFault fault : {pc::FileFault::kSwitchedOff, pc::FileFault::kFullDisk}) {
    const char* how = fault == pc::FileFault::kSwitchedOff ? "switched off" : "a full disk";
    for (const long at : ats) {
      SCOPED_TRACE(std::string(how) + " at step " + std::to_string(at));
      put_folder(before);
      ASSERT_NO_FATAL_FAILURE(start_again());
      seed_random(7);
      pc::set_file_fault_plan({.at = at, .fault = fault});
      drop_zoom_and_save();
      pc::clear_file_fault_plan();

      ASSERT_NO_FATAL_FAILURE(start_again());
      EXPECT_EQ(knives(), 1) << "on " << field_text(player.map_name);
      EXPECT_EQ(get_map_description("NDVBB", ""), "KIVIJOKI NDVBB");
      EXPECT_NE(current_region_name(), "UNKNOWN") << field_text(player.map_name);
      for (const auto& entry : fs::directory_iterator(drive() / "HERO")) {
        const std::string name = entry.path().filename().string();
        if (ascii_upper(entry.path().extension().string()) != ".MAP") continue;
        std::string header;
        uint8_t rows[kMapRows + 1][kMapColumns + 1];
        EXPECT_TRUE(read_whole_map("HERO\\" + name, &header, rows)) << name << " is whole";
      }
      // The cell is never closed: the next zoom goes in (from the world map,
      // where the old save left him).
      if (field_text(player.map_name) == "NDVBB") {
        player_position.player_x = kCellX;
        player_position.player_y = kCellY;
        zoom_map();
        ASSERT_EQ(turn_flags.area_change, 1);
        enter_area(AreaEntryMode::kArrive);
      }
      EXPECT_EQ(field_text(player.map_name), local_map_name(kCellX, kCellY));
    }
  }
}

// He left his knife in the area of a cell and is back on the world map,
// saved, three cells east, when a fire burns out on that cell. Stopped
// before the next save, his folder holds the cell unburnt with its area and
// the knife in it; the save that keeps the cell burnt takes the area with
// it, and stopped at any step of that save the folder holds one or the
// other, never a burnt cell with its area nor an unburnt one without. A zoom
// into the burnt cell before that save makes its area anew.
TEST_F(ZoomKeeping, AnAreaBurntOnTheWorldMapGoesWithTheSaveThatKeepsItsCellBurnt) {
  zoom_map();
  ASSERT_EQ(turn_flags.area_change, 1);
  enter_area(AreaEntryMode::kArrive);
  const std::string area = local_map_name(kCellX, kCellY);
  ASSERT_EQ(field_text(player.map_name), area);
  remove_object(0, 1);
  drop_object_at(1, kKnife, player_position.player_x, player_position.player_y);
  zoom_map();
  ASSERT_EQ(turn_flags.area_change, 1);
  enter_area(AreaEntryMode::kArrive);
  ASSERT_EQ(field_text(player.map_name), "NDVBB");
  player_position.player_x = kCellX + 3;
  player_position.player_y = kCellY;
  ASSERT_TRUE(save_character_files());
  ASSERT_EQ(knives(), 1);
  const Folder before = folder_now();
  ASSERT_TRUE(before.count(area + ".map") || before.count(area + ".MAP")) << "his area of the cell is kept";

  const auto area_files_kept = [&] {
    int n = 0;
    for (const char* ending : {".MAP", ".DAT", ".PLM"}) n += pc::dos_exists(("HERO\\" + area + ending).c_str()) ? 1 : 0;
    return n;
  };
  const auto burn = [&] {
    seed_random(5);
    add_thing(kThingFire, kCellX, kCellY, 0, 1);
    fire_burns_out(find_thing(kThingFire, kCellX, kCellY));
    ASSERT_EQ(get_terrain(kCellX, kCellY), terrain_byte::kGround) << "burnt";
  };
  // What the next start finds: "unburnt" (the cell, its area and the knife
  // in it) or "burnt" (the cell, without its area), or what is amiss.
  const auto found = [&]() -> std::string {
    start_again();
    if (field_text(player.map_name) != "NDVBB") return "on " + field_text(player.map_name);
    const int kept = area_files_kept();
    if (get_terrain(kCellX, kCellY) == terrain_byte::kSpruce && kept == 3 && knives() == 1) return "unburnt";
    if (get_terrain(kCellX, kCellY) == terrain_byte::kGround && kept == 0 && knives() == 0) return "burnt";
    return "terrain " + std::to_string(get_terrain(kCellX, kCellY)) + ", " + std::to_string(kept) +
           " area files, " + std::to_string(knives()) + " knives";
  };

  ASSERT_NO_FATAL_FAILURE(burn());
  EXPECT_EQ(area_files_kept(), 3) << "the area stays until the save";
  EXPECT_EQ(found(), "unburnt") << "stopped before the save";

  // Zoomed into before the save: the area is made anew, without the knife.
  put_folder(before);
  ASSERT_NO_FATAL_FAILURE(start_again());
  ASSERT_NO_FATAL_FAILURE(burn());
  player_position.player_x = kCellX;
  zoom_map();
  ASSERT_EQ(turn_flags.area_change, 1);
  enter_area(AreaEntryMode::kArrive);
  EXPECT_EQ(field_text(player.map_name), area);
  EXPECT_EQ(knives(), 0) << "burnt with the area";
  EXPECT_EQ(area_files_kept(), 2) << "made anew: its map and things; what he remembers of it goes with a save";

  // The save that keeps the cell burnt, stopped at every step around its
  // commit.
  put_folder(before);
  ASSERT_NO_FATAL_FAILURE(start_again());
  ASSERT_NO_FATAL_FAILURE(burn());
  pc::set_file_fault_plan({});
  ASSERT_TRUE(save_character_files());
  pc::clear_file_fault_plan();
  const long steps = pc::file_changes_counted();
  EXPECT_EQ(found(), "burnt") << "saved";
  const auto commits = pc::testing::commits_of(pc::file_names_changed(), {"SAVE.MRK"}, steps);
  ASSERT_EQ(commits.size(), 1u);
  std::vector<std::string> seen;
  for (const long at : pc::testing::kill_points(0, steps, commits, 3, 3)) {
    SCOPED_TRACE("switched off at step " + std::to_string(at) + " of " + std::to_string(steps));
    put_folder(before);
    ASSERT_NO_FATAL_FAILURE(start_again());
    ASSERT_NO_FATAL_FAILURE(burn());
    pc::set_file_fault_plan({.at = at, .fault = pc::FileFault::kSwitchedOff});
    save_character_files();
    pc::clear_file_fault_plan();
    const std::string world = found();
    EXPECT_TRUE(world == "unburnt" || world == "burnt") << world;
    if (seen.empty() || seen.back() != world) seen.push_back(world);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"unburnt", "burnt"})) << "unburnt up to the commit, burnt after";
}

}  // namespace
}  // namespace ndv
