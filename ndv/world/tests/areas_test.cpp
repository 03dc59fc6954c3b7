// Areas over time: the visit file, the region files, the things and creatures
// of an area kept through a save and a load, entering an area, and the moves
// between maps.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "ndv/base/character_dir.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/safe_file.h"
#include "ndv/base/text_lines.h"
#include "ndv/base/shell_calls.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/notebox.h"
#include "ndv/shell/character_files.h"
#include "ndv/shell/call_tables.h"
#include "ndv/shell/startup.h"
#include "ndv/shell/turn_loop.h"
#include "ndv/world/area_entry.h"
#include "ndv/world/area_persistence.h"
#include "ndv/world/arrival.h"
#include "ndv/world/carried_things.h"
#include "ndv/world/map_editing.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/map_names.h"
#include "ndv/world/map_transitions.h"
#include "ndv/world/player_movement.h"
#include "ndv/world/region_flags.h"
#include "ndv/world/scene_upkeep.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/tests/local_area_fixture.h"
#include "ndv/world/tests/map_text.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/thing_record.h"
#include "ndv/world/view.h"
#include "ndv/world/world_cell_marks.h"
#include "ndv/tests/support/recorded_deaths.h"
#include "ndv/tests/support/blank_area_creatures.h"
#include "platform/pc.h"
#include "platform/tests/run_program.h"
#include "platform/tests/test_machine.h"

namespace ndv {
namespace {

namespace fs = std::filesystem;
using pc::testing::read_file;

Creature roster_creature(const char* name, int body, int group_role) {
  Creature c{};
  c.body = uint8_t(body);
  std::strncpy(c.shown_name, name, sizeof c.shown_name - 1);
  c.group_role = uint8_t(group_role);
  return c;
}

class AreasTest : public LocalAreaTest {
 protected:
  // The world sheet NDVBB loaded, the player on open ground at (40, 20).
  static void stand_on_open_ground_of_ndvbb() {
    std::strcpy(player.map_name, "NDVBB");
    std::strcpy(player.world_sheet, "NDVBB");
    load_area("NDVBB");
    player_position.player_x = 40;
    player_position.player_y = 20;
    set_terrain(40, 20, 250);
  }
  void SetUp() override {
    LocalAreaTest::SetUp();
    hand_in_call_tables();
    current_character.char_name = "HERO";
    std::strcpy(player.map_name, "NDVBB");
    player.month = 6;
    player.day_counter = 40;
    player.world_columns = 3;
    player.world_rows = 3;
    region_flags = Region_flags{};
    loaded_map.map_level = kWorldMapKind;
    init_terrain_types(kWorldMapKind, 6, "NDVBB");
    seed_random(7);
    // The roster: 1 a wolf alone, 2 a reindeer of a herd, 3 a person.
    std::vector<uint8_t> roster(8 * kCreatureRecordBytes, 0);
    put_record(roster, 1, roster_creature("Wolf", kBodyWolf, 1));
    put_record(roster, 2, roster_creature("Reindeer", kBodyDeer, 2));
    put_record(roster, 3, roster_creature("Hunter", kBodyHuman, 1));
    write("HERO/CONSTANT.CRE", std::string(roster.begin(), roster.end()));
    ASSERT_EQ(testing::write_blank_area_creatures(), 0);
    for (const char* sheet : {"NDVAA", "NDVBA", "NDVCA", "NDVAB", "NDVBB", "NDVCB", "NDVAC", "NDVBC", "NDVCC"}) {
      write(std::string("WORLD/") + sheet + ".MAP", map_text("WILDERNESS!", char(250)));
    }
  }
  static void put_record(std::vector<uint8_t>& file, int n, const Creature& c) {
    write_creature_record(c, std::span<uint8_t, kCreatureRecordBytes>(file.data() + n * kCreatureRecordBytes,
                                                                      kCreatureRecordBytes));
  }
  void write(const std::string& path, const std::string& bytes) {
    std::ofstream(drive() / path, std::ios::binary) << bytes;
  }
  std::string file(const std::string& path) { return read_file(drive() / path); }
  // A text file without its carriage returns.
  std::string text(const std::string& path) {
    std::string t = file(path);
    std::erase(t, '\r');
    return t;
  }
  Creature crs_record(int position) {
    Creature c{};
    read_creature_file_record("HERO\\HERO.CRS", position, c);
    return c;
  }
  void put_crs(int position, const Creature& c) { write_creature_file_record("HERO\\HERO.CRS", position, c); }
  int count_kind(int kind) {
    int n = 0;
    for (const Thing& t : thing_list) n += t.kind == kind;
    return n;
  }
};

TEST_F(AreasTest, VisitRecordsKeepTheirOrderAndAnUnknownAreaCountsAsVisitedToday) {
  area_store.area_visit.visit_day = 5;
  area_visit_record("NDVBB", 1);
  area_store.area_visit.visit_day = 7;
  area_visit_record("TBB2010", 1);
  area_store.area_visit.visit_day = 9;
  area_visit_record("NDVBB", 1);
  std::string bytes = file("HERO/GLOBAL.INF");
  ASSERT_EQ(bytes.size(), 36u);
  EXPECT_EQ(bytes.substr(0, 10), std::string("\x09\0\0\0NDVBB\0", 10));
  EXPECT_EQ(bytes.substr(18, 11), std::string("\x07\0\0\0TBB2010", 11));

  struct Case { const char* name; int day; } cases[] = {{"NDVBB", 9}, {"TBB2010", 7}, {"NDVZZ", 40}};
  for (const Case& c : cases) {
    area_store.area_visit.visit_day = -1;
    area_visit_record(c.name, 0);
    EXPECT_EQ(area_store.area_visit.visit_day, c.day) << c.name;
  }
  // A cut-off last record is dropped; the next record written takes its place.
  write("HERO/GLOBAL.INF", bytes + "\x03\0\0");
  area_store.area_visit.visit_day = 12;
  area_visit_record("NDVCC", 1);
  EXPECT_EQ(file("HERO/GLOBAL.INF").size(), 54u);
  area_visit_record("NDVCC", 0);
  EXPECT_EQ(area_store.area_visit.visit_day, 12);
}

// Region files of random bytes, bounded as a load bounds them: each end is a
// day the game writes, where a season added to it still fits.
TEST(RegionFlags, ARandomRegionFilesEndsAreDaysOnceLoaded) {
  std::mt19937 gen(31);
  for (int round = 0; round < 300; ++round) {
    std::array<uint8_t, kRegionFlagBytes> bytes;
    for (auto& b : bytes) b = uint8_t(gen());
    Region_flags flags = read_region_flags(bytes);
    bound_region_flags(flags);
    for (int32_t end : {flags.epidemic_end, flags.scarcity_end}) {
      ASSERT_GE(end, 0) << round;
      ASSERT_LE(end, kLargestBodyValue + 60) << round;
    }
  }
}

TEST_F(AreasTest, RegionFlagsGoToTheSheetAndAShortFileReadsAsClear) {
  region_flags = Region_flags{1, 50, 1, 0x000F0304, 3};
  ASSERT_TRUE(write_saved_file(region_flags_file()));
  EXPECT_EQ(file("HERO/NDVBB.REG"), std::string("\x01\x32\0\0\0\x01\x04\x03\x0F\0\x03", 11));
  // Off the world map the flags are the sheet's the player is inside of.
  loaded_map.map_level = kLocalMapKind;
  std::strcpy(player.world_sheet, "NDVBB");
  region_flags = Region_flags{};
  load_region_flags("TBB2010");
  EXPECT_EQ(region_flags.scarcity_end, 0x000F0304);
  EXPECT_EQ(region_flags.villain_count, 3);
  write("HERO/NDVBB.REG", "\x01\x32");
  load_region_flags("TBB2010");
  EXPECT_EQ(region_flags.epidemic, 0);
  fs::remove(drive() / "HERO/NDVBB.REG");
  region_flags.villain_count = 9;
  load_region_flags("TBB2010");
  EXPECT_EQ(region_flags.villain_count, 0);
}

TEST_F(AreasTest, AnAreaKeepsItsThingsAndCreaturesThroughASaveAndALoad) {
  load_area("NDVBB");
  put_crs(5, roster_creature("Old bear", kBodyBear, 1));
  scene_creatures.creature_table[0] = crs_record(5);
  scene_creatures.slot_numbers[0] = 1005;
  thing_list[0] = Thing{25, 15, kThingItem, 3, 77};
  thing_list[1] = Thing{30, 20, kThingCreature, 1, 1000};
  thing_list[2] = Thing{68, 35, kThingFire, 40, 0};
  region_flags.game_scarcity = 1;
  region_flags.scarcity_end = 60;
  player.day_counter = 44;
  shell_calls.save_game_files();
  const std::string saved = file("HERO/NDVBB.DAT");
  ASSERT_EQ(saved.size(), 2200u);
  EXPECT_EQ(saved.substr(0, 11), std::string("\x05\x03\x01\x03\0\0\0\x4d\0\0\0", 11));
  EXPECT_EQ(saved.substr(11, 11), std::string("\x0a\x08\x04\x01\0\0\0\xed\x03\0\0", 11));  // number 1005
  EXPECT_EQ(crs_record(5).day_stamp, 44);
  EXPECT_NE(file("CRESAV.DEB").find("Saving [#0 Old bear] to rcpos 5"), std::string::npos);
  area_visit_record("NDVBB", 0);
  EXPECT_EQ(area_store.area_visit.visit_day, 44);

  scene_creatures.creature_table[0].body = 0;
  region_flags = Region_flags{};
  load_area("NDVBB");
  load_area_creatures();
  EXPECT_EQ(region_flags.scarcity_end, 60);
  EXPECT_EQ(thing_list[0].x, 25);
  EXPECT_EQ(thing_list[1].id, 1000);
  EXPECT_EQ(scene_creatures.slot_numbers[0], 1005);
  EXPECT_EQ(field_text(scene_creatures.creature_table[0].shown_name), "Old bear");
  EXPECT_EQ(thing_list[2].y, 35);
  shell_calls.save_game_files();
  EXPECT_EQ(file("HERO/NDVBB.DAT"), saved);
}

// Every thing of the file is read, also after a free entry; a creature that
// stands on a neighbour's edge is kept at the nearest cell of its own map, and
// a load and save keeps every creature.
TEST_F(AreasTest, EveryThingAndCreatureOfTheFileIsKeptThroughLoadAndSave) {
  put_crs(5, roster_creature("Old bear", kBodyBear, 1));
  put_crs(8, roster_creature("Hunter", kBodyHuman, 1));
  std::string bytes(2200, '\0');
  const Thing stored[] = {{5, 5, kThingItem, 1, 12}, {}, {6, 6, kThingItem, 2, 13}, {}, {10, 10, kThingCreature, 1, 1005},
                          {12, 10, kThingCreature, 1, 1008}};
  for (size_t i = 0; i < std::size(stored); ++i)
    write_thing(stored[i], std::span<uint8_t, kThingBytes>(reinterpret_cast<uint8_t*>(bytes.data()) + i * kThingBytes, kThingBytes));
  write("HERO/NDVBB.DAT", bytes);
  load_area("NDVBB");
  load_area_creatures();
  EXPECT_EQ(count_kind(kThingItem), 2);
  EXPECT_EQ(count_kind(kThingCreature), 2);
  EXPECT_EQ(thing_list[1].id, 13);
  EXPECT_EQ(scene_creatures.slot_numbers[0], 1005);
  EXPECT_EQ(scene_creatures.slot_numbers[1], 1008);
  // The hunter walks onto the western neighbour's edge.
  thing_list[3].x = 19;
  thing_list[3].y = 12;
  shell_calls.save_game_files();
  const std::string saved = file("HERO/NDVBB.DAT");
  EXPECT_EQ(saved.substr(33, 11), std::string("\x01\x01\x04\x01\0\0\0\xf0\x03\0\0", 11));  // number 1008 at (1, 1)
  load_area("NDVBB");
  load_area_creatures();
  EXPECT_EQ(count_kind(kThingCreature), 2);
  EXPECT_EQ(scene_creatures.slot_numbers[1], 1008);
  EXPECT_EQ(field_text(scene_creatures.creature_table[1].shown_name), "Hunter");
  shell_calls.save_game_files();
  EXPECT_EQ(file("HERO/NDVBB.DAT"), saved);
}

// Entering an area (here without the arrival's catch-up, in which the
// creatures take a turn), a creature stays on any cell its own steps may take
// it to: open ground, a table, a fence it may cross. Only one that stands
// where it cannot (on a rock, in water, on a fence too high for it) walks off
// onto open ground. Saved, entered and saved again, the area's things file is
// as it was.
TEST_F(AreasTest, ACreatureIsEnteredWhereItStandsUnlessItCannotStandThere) {
  struct Case {
    const char* name;
    int body, size, mode;
    uint8_t terrain;
    bool stays;
  };
  const Case cases[] = {
      {"Villager on open ground", kBodyHuman, 70, kModeIdle, terrain_byte::kGround, true},
      {"Villager on a table", kBodyHuman, 70, kModeIdle, terrain_byte::kTable, true},
      {"Hare on a fence", kBodyHare, 5, kModeIdle, 42, true},
      {"Fleeing man on a fence", kBodyHuman, 70, kModeFleeing, 42, true},
      {"Bear on a fence", kBodyBear, 60, kModeIdle, 42, false},
      {"Wolf on a big rock", kBodyWolf, 30, kModeIdle, 39, false},
      {"Bear in the lake", kBodyBear, 60, kModeIdle, 247, false},
  };
  // Each on a cell of his own, a column apart, on a sheet of open ground.
  std::vector<std::string> rows(23, " " + std::string(48, char(250)));
  std::string bytes(2200, '\0');
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    Creature record = roster_creature(c.name, c.body, 1);
    record.size = uint8_t(c.size);
    record.mode = uint8_t(c.mode);
    record.day_stamp = int16_t(player.day_counter);  // as the save that filed him stamps him
    put_crs(int(i), record);
    const int x = 10 + 4 * int(i), y = 12;
    rows[size_t(y - 1)][size_t(x)] = char(c.terrain);
    write_thing(Thing{uint8_t(x), uint8_t(y), kThingCreature, 1, int32_t(1000 + i)},
                std::span<uint8_t, kThingBytes>(reinterpret_cast<uint8_t*>(bytes.data()) + i * kThingBytes, kThingBytes));
  }
  std::string map = "WILDERNESS!\n";
  for (const std::string& row : rows) map += row + "\n";
  write("WORLD/NDVBB.MAP", map);
  write("HERO/NDVBB.DAT", bytes);
  fs::copy_file(fs::path(NDV_GAME_DIR) / "linedist.arr", drive() / "linedist.arr");  // the view's sight lines
  std::strcpy(player.world_sheet, "NDVBB");
  player_position.player_x = 60;
  player_position.player_y = 30;

  // Where each stands in the scene; (0, 0) when he is not in it.
  auto cell_of = [](size_t i) {
    for (const Thing& t : thing_list)
      if (t.kind == kThingCreature && t.id == kCreatureIdOffset + int(i)) return std::pair(int(t.x), int(t.y));
    return std::pair(0, 0);
  };
  auto cells = [&] {
    std::vector<std::pair<int, int>> all;
    for (size_t i = 0; i < std::size(cases); ++i) all.push_back(cell_of(i));
    return all;
  };

  enter_area(AreaEntryMode::kKeepPlayer);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const std::pair put(10 + 4 * int(i) + kMapOffsetX, 12 + kMapOffsetY);
    const auto [x, y] = cell_of(i);
    ASSERT_NE(x, 0) << c.name;
    EXPECT_EQ(field_text(scene_creatures.creature_table[i].shown_name), c.name);
    if (c.stays) {
      EXPECT_EQ(std::pair(x, y), put) << c.name;
    } else {
      EXPECT_NE(std::pair(x, y), put) << c.name;
      EXPECT_EQ(get_terrain(x, y), terrain_byte::kGround) << c.name;
    }
  }
  // Saved, loaded and saved at once: everyone where he stood.
  const std::vector<std::pair<int, int>> entered = cells();
  ASSERT_TRUE(shell_calls.save_game_files());
  const std::string saved = file("HERO/NDVBB.DAT");
  enter_area(AreaEntryMode::kKeepPlayer);
  EXPECT_EQ(cells(), entered);
  ASSERT_TRUE(shell_calls.save_game_files());
  EXPECT_TRUE(file("HERO/NDVBB.DAT") == saved);
}

// The first area a game enters (his load, also after another game of the
// same run of the program) is the scene as it was saved: no creature takes a
// turn, and a wolf that was rushing at him still is. Walked into later, an
// area lives through the world updates of the time he was away.
TEST_F(AreasTest, TheGamesFirstEntryFindsTheSceneAsSavedAndALaterOneLivesOn) {
  Creature wolf = roster_creature("Wolf", kBodyWolf, 1);
  wolf.mode = kModeAttacking;
  wolf.alert = 1;
  Creature hunter = roster_creature("Hunter", kBodyHuman, 1);
  hunter.activity = 4;  // awake at any hour
  for (Creature* c : {&wolf, &hunter}) c->day_stamp = int16_t(player.day_counter);
  put_crs(0, wolf);
  put_crs(1, hunter);
  std::string bytes(2200, '\0');
  const Thing filed[] = {{10, 12, kThingCreature, 1, 1000}, {30, 8, kThingCreature, 1, 1001}};
  for (size_t i = 0; i < std::size(filed); ++i)
    write_thing(filed[i], std::span<uint8_t, kThingBytes>(reinterpret_cast<uint8_t*>(bytes.data()) + i * kThingBytes, kThingBytes));
  write("HERO/NDVBB.DAT", bytes);
  fs::copy_file(fs::path(NDV_GAME_DIR) / "linedist.arr", drive() / "linedist.arr");  // the view's sight lines
  std::strcpy(player.world_sheet, "NDVBB");
  player_position.player_x = 60;
  player_position.player_y = 30;
  auto cells = [] {
    std::vector<std::pair<int, int>> all;
    for (const Thing& t : thing_list)
      if (t.kind == kThingCreature) all.emplace_back(t.x - kMapOffsetX, t.y - kMapOffsetY);
    return all;
  };
  const std::vector<std::pair<int, int>> as_filed = {{10, 12}, {30, 8}};

  enter_area(AreaEntryMode::kArrive);
  EXPECT_EQ(cells(), as_filed) << "his load";
  EXPECT_EQ(scene_creatures.creature_table[0].mode, kModeAttacking) << "the wolf still rushing at him";
  ASSERT_TRUE(shell_calls.save_game_files());

  // Back to the title and loaded again in the same run.
  pc::reset_run_state();
  ASSERT_TRUE(settle_character_folder("HERO"));
  ASSERT_TRUE(load_character_files());
  ASSERT_EQ(load_templates("HERO"), 0);
  enter_area(AreaEntryMode::kArrive);
  EXPECT_EQ(cells(), as_filed) << "loaded again";
  EXPECT_EQ(scene_creatures.creature_table[0].mode, kModeAttacking);

  // Entered once more, as when he walks in: the world updates run.
  enter_area(AreaEntryMode::kArrive);
  EXPECT_NE(cells(), as_filed) << "walked into";
  EXPECT_NE(scene_creatures.creature_table[0].mode, kModeAttacking) << "the wolf lost him while he was away";
}

TEST_F(AreasTest, TheFirstVisitReadsTheWorldsThingsAndLaterOnesTheCharactersOwn) {
  ThingList world{};
  world[0] = Thing{4, 4, kThingItem, 1, 12};
  std::string bytes(2200, '\0');
  write_thing(world[0], std::span<uint8_t, kThingBytes>(reinterpret_cast<uint8_t*>(bytes.data()), kThingBytes));
  write("WORLD/NDVBB.DAT", bytes);
  load_area("NDVBB");
  EXPECT_EQ(thing_list[0].x, 24);
  thing_list[0].id = 13;
  shell_calls.save_game_files();
  load_area("NDVBB");
  EXPECT_EQ(thing_list[0].id, 13);
  // No file at all: the area has no things, and no file is made for it, in
  // his folder or in the world's; the save that keeps the area writes his.
  load_area("NDVCC");
  EXPECT_FALSE(exists("WORLD/NDVCC.DAT"));
  EXPECT_FALSE(exists("HERO/NDVCC.DAT"));
  EXPECT_EQ(thing_list[0].kind, 0);
}

// The new creatures' records go into the area creature file with the save
// that keeps the area, and not before: loaded and left unsaved, the area
// leaves the file as it was, and loaded again it gives the same records.
TEST_F(AreasTest, HerdsBecomeIndividualsAndNewCreaturesTakeFreeRecords) {
  load_area("NDVBB");
  put_crs(0, roster_creature("Taken", kBodyBear, 1));
  thing_list[0] = Thing{30, 20, kThingCreature, 5, 2};  // a herd of reindeer
  thing_list[1] = Thing{40, 20, kThingCreature, 3, 1};  // a lone wolf: no herd
  const ThingList unsaved = thing_list;
  const std::string filed = file("HERO/HERO.CRS");
  seed_random(7);
  load_area_creatures();
  const int creatures = count_kind(kThingCreature);
  EXPECT_GE(creatures, 2 + 3);
  EXPECT_LE(creatures, 2 + 10);
  for (int i = 0; i < creatures; ++i) {
    EXPECT_EQ(thing_list[size_t(i)].count, 1);
    EXPECT_EQ(thing_list[size_t(i)].id, 1000 + i);
    EXPECT_EQ(scene_creatures.slot_numbers[i], 1001 + i);  // record 0 was taken
  }
  EXPECT_EQ(field_text(scene_creatures.creature_table[0].shown_name), "Reindeer");
  EXPECT_EQ(field_text(scene_creatures.creature_table[1].shown_name), "Wolf");
  EXPECT_EQ(file("HERO/HERO.CRS"), filed) << "nothing filed before the save";

  // Left unsaved and loaded again: the same records, none taken twice.
  load_area("NDVBB");
  thing_list = unsaved;
  seed_random(7);
  load_area_creatures();
  EXPECT_EQ(count_kind(kThingCreature), creatures);
  EXPECT_EQ(scene_creatures.slot_numbers[creatures - 1], 1000 + creatures);
  EXPECT_EQ(file("HERO/HERO.CRS"), filed);

  ASSERT_TRUE(shell_calls.save_game_files());
  EXPECT_EQ(field_text(crs_record(1).shown_name), "Reindeer");
  EXPECT_EQ(field_text(crs_record(2).shown_name), "Wolf");
  EXPECT_EQ(crs_record(creatures + 1).body, kBodyNone) << "no record past the area's creatures";
}

TEST_F(AreasTest, SickLookingPersonsAreKeptLikeAnyOtherCreature) {
  load_area("NDVBB");
  region_flags.epidemic = 1;
  region_flags.epidemic_end = 100;
  thing_list[0] = Thing{30, 20, kThingCreature, 1, 3};
  int sick = 0;
  for (int round = 0; round < 40 && sick == 0; ++round) {
    shell_calls.save_game_files();
    load_area("NDVBB");
    region_flags.epidemic = 1;
    load_area_creatures();
    ASSERT_EQ(thing_list[0].id, 1000);
    ASSERT_EQ(scene_creatures.slot_numbers[0], 1000);
    sick += thing_list[0].kind == kThingHiddenPerson;
  }
  ASSERT_EQ(sick, 1);
  shell_calls.save_game_files();
  EXPECT_EQ(thing_list[0].kind, kThingCreature);
  EXPECT_EQ(thing_list[0].id, 1000);
  EXPECT_EQ(crs_record(0).day_stamp, 40);
}

TEST_F(AreasTest, TheHundredAndFirstCreatureKeepsItsNumberWithoutASlot) {
  ThingList stored{};
  for (int i = 0; i < 101; ++i) {
    put_crs(i, roster_creature("Vole", kBodyRodent, 1));
    stored[size_t(i)] = Thing{uint8_t(1 + i % 48), uint8_t(1 + i / 48), kThingCreature, 1, 1000 + i};
  }
  write_map_things("HERO\\NDVBB.DAT", stored);
  load_area("NDVBB");
  load_area_creatures();
  EXPECT_EQ(scene_creatures.slot_numbers[99], 1099);
  EXPECT_EQ(thing_list[99].id, 1099);
  EXPECT_EQ(thing_list[100].id, -1100);
  shell_calls.save_game_files();
  EXPECT_EQ(thing_list[99].id, 1099);
  EXPECT_EQ(thing_list[100].id, 1100);
}

TEST_F(AreasTest, AFullCreatureFileRefusesANewcomer) {
  std::vector<uint8_t> full(2 * kCreatureRecordBytes, 0);
  put_record(full, 0, roster_creature("Bear", kBodyBear, 1));
  put_record(full, 1, roster_creature("Bear", kBodyBear, 1));
  write("HERO/HERO.CRS", std::string(full.begin(), full.end()));
  load_area("NDVBB");
  thing_list[0] = Thing{30, 20, kThingCreature, 1, 1};
  thing_list[1] = Thing{31, 20, kThingCreature, 1, 1001};
  load_area_creatures();
  EXPECT_EQ(thing_list[0].kind, kThingRemoved);
  EXPECT_EQ(thing_list[1].id, 1000);
  EXPECT_EQ(scene_creatures.slot_numbers[0], 1001);
}

// Damaged area files are refused or read sanely, never a crash or a hang.
TEST_F(AreasTest, DamagedAreaFilesAreReadSanely) {
  load_area("NDVBB");
  put_crs(3, roster_creature("Old bear", kBodyBear, 1));
  scene_creatures.creature_table[0] = crs_record(3);
  scene_creatures.slot_numbers[0] = 1003;
  thing_list[0] = Thing{25, 15, kThingItem, 3, 77};
  thing_list[1] = Thing{30, 20, kThingCreature, 4, 1000};
  thing_list[2] = Thing{31, 20, kThingCreature, 6, 2};
  shell_calls.save_game_files();
  const std::string files[] = {"HERO/NDVBB.DAT", "HERO/GLOBAL.INF", "HERO/NDVBB.REG"};
  std::string good[3];
  for (int f = 0; f < 3; ++f) good[f] = file(files[f]);
  const std::string crs = file("HERO/HERO.CRS");
  std::mt19937 random(11);
  for (int round = 0; round < 2000; ++round) {
    const int f = int(random() % 3);
    std::string bytes = good[f];
    if (random() % 4 == 0) {
      bytes.resize(random() % (bytes.size() + 1));
    } else {
      for (int n = int(random() % 6) + 1; n > 0 && !bytes.empty(); --n) bytes[random() % bytes.size()] = char(random());
    }
    write(files[f], bytes);
    if (f == 0) {
      const bool cut_creatures = random() % 8 == 0;
      if (cut_creatures) write("HERO/HERO.CRS", crs.substr(0, random() % crs.size()));
      load_area_things("NDVBB");
      load_area_creatures();
      for (const Thing& t : thing_list) {
        if (ends_list(t)) break;
        ASSERT_LE(t.x, kGridColumns);
        ASSERT_LE(t.y, kGridRows);
      }
      if (cut_creatures) write("HERO/HERO.CRS", crs);
    } else {
      area_visit_record("NDVBB", 0);
      load_region_flags("NDVBB");
      area_visit_record("NDVCC", 1);
    }
    write(files[f], good[f]);
  }
}

TEST_F(AreasTest, MapNamesAndExitMarkers) {
  std::strcpy(player.world_sheet, "NDVBC");
  EXPECT_EQ(local_map_name(5, 23), "TBC0523");
  EXPECT_EQ(local_map_name(40, 13), "TBC4013");
  struct Case { int delta; const char* from; const char* to; } levels[] = {
      {1, "7m01", "7m02"}, {1, "12m09", "12m10"}, {-1, "7m02", "7m01"}};
  for (const Case& c : levels) EXPECT_EQ(level_map_name(c.delta, c.from), c.to);
  player.place_serial = 6;
  EXPECT_EQ(next_cave_name() + "01", "7m01");
  const std::string header = "WILDERNESS!>30,14:7m01!>3,14:TBC0314!";
  EXPECT_EQ(exit_target_name(30, 14, header), "7m01");
  EXPECT_EQ(exit_target_name(3, 14, header), "TBC0314");
  EXPECT_EQ(exit_target_name(30, 15, header), "");
  std::strcpy(player.map_name, "TBC0314");
  EXPECT_EQ(on_local_map(), 1);
}

TEST_F(AreasTest, TheRequestFileHoldsItsLinesInOrder) {
  write_map_request("CAVE", "\n\n\n", "7m01");
  const std::string cave = "CAVE\n\n\n\n7m01\nHERO\nWORLD\nNDVBB\n\n";
  EXPECT_EQ(text("RNDHOUSE.DAT").substr(0, cave.size()), cave);
  request_local_map("SPRUCE FOREST", "ZOOM", 0, 6, "TBB2010");
  const std::string zoom = "SPRUCE#\nZOOM\n0\n6\nTBB2010\nHERO\nWORLD\nNDVBB\n\n";
  EXPECT_EQ(text("RNDHOUSE.DAT").substr(0, zoom.size()), zoom);
}

TEST_F(AreasTest, WalkingOffASheetLeadsToItsNeighbour) {
  struct Case { int x, y; const char* sheet; int to_x, to_y; } cases[] = {
      {69, 20, "NDVCB", 21, 20}, {20, 20, "NDVAB", 68, 20}, {30, 12, "NDVBA", 30, 35},
      {30, 36, "NDVBC", 30, 13}, {69, 36, "NDVCC", 21, 13}};
  for (const Case& c : cases) {
    std::strcpy(player.map_name, "NDVBB");
    load_area("NDVBB");
    movement.previous_x = uint8_t(c.x < 21 ? 21 : c.x > 68 ? 68 : c.x);
    movement.previous_y = uint8_t(c.y < 13 ? 13 : c.y > 35 ? 35 : c.y);
    walk_off_map_edge(c.x, c.y);
    EXPECT_EQ(field_text(player.map_name), c.sheet);
    EXPECT_EQ(player_position.player_x, c.to_x);
    EXPECT_EQ(player_position.player_y, c.to_y);
    EXPECT_EQ(turn_flags.area_change, 1);
  }
}

TEST_F(AreasTest, LeavingALocalMapStepsOffTheReturnedCell) {
  struct Case { int x, y, heading, to_x, to_y; } cases[] = {
      {20, 20, -1, 39, 20},  {69, 20, -1, 41, 20}, {30, 12, -1, 40, 19},  {30, 36, -1, 40, 21},
      {20, 12, -1, 39, 19},  {40, 25, 0, 41, 20},  {40, 25, 3, 39, 19},   {40, 25, -1, 40, 20},
      {21, 25, 4, 40, 20}};
  for (const Case& c : cases) {
    std::strcpy(player.map_name, "TBB4020");
    std::strcpy(player.world_sheet, "NDVBB");
    player.world_cell_x = 40;
    player.world_cell_y = 20;
    player.return_level = kWorldMapKind;
    arrival_state.last_step_heading = c.heading;
    world_cell_marks.arrival_pending = c.heading == -1 && (c.x == 40 || c.x == 21) ? 0 : 1;
    pc::reset_scene_state();
    leave_local_map(c.x, c.y);
    EXPECT_EQ(field_text(player.map_name), "NDVBB");
    EXPECT_EQ(player_position.player_x, c.to_x) << c.x << "," << c.y << " heading " << c.heading;
    EXPECT_EQ(player_position.player_y, c.to_y) << c.x << "," << c.y << " heading " << c.heading;
    EXPECT_EQ(world_cell_marks.arrival_pending, 0);
  }
}

TEST_F(AreasTest, AFollowerGoesAlongAndStandsOneCellEast) {
  load_area("NDVBB");
  player_position.player_x = 40;
  player_position.player_y = 20;
  scene_creatures.creature_table[0] = roster_creature("Dog", kBodyDog, 1);
  scene_creatures.creature_table[0].mode = kModePartyMember;
  scene_creatures.slot_numbers[0] = 1004;
  scene_creatures.creature_table[1] = roster_creature("Elk", kBodyDeer, 1);
  scene_creatures.slot_numbers[1] = 1005;
  thing_list[0] = Thing{45, 25, kThingCreature, 1, 1000};
  thing_list[1] = Thing{46, 25, kThingCreature, 1, 1001};
  thing_list[2] = Thing{40, 20, kThingItem, 1, 12};
  movement_flags.dragging = 0;
  Creature_swap();
  EXPECT_EQ(thing_list[0].kind, kThingGone);
  EXPECT_EQ(thing_list[1].kind, kThingCreature);
  EXPECT_EQ(thing_list[2].kind, kThingItem);  // not dragged
  pc::reset_scene_state();
  player_position.player_x = 30;
  player_position.player_y = 15;
  place_carried_things();
  EXPECT_EQ(thing_list[0].x, 31);
  EXPECT_EQ(thing_list[0].id, 1004);
  EXPECT_EQ(read_carried_things()[0].kind, 0);
}

TEST_F(AreasTest, ALogHouseRisesPieceByPiece) {
  load_area("NDVBB");
  set_terrain(30, 20, 192);
  for (int i = 0; i < 12; ++i) dress_local_map(8);
  EXPECT_EQ(get_terrain(34, 17), 191);  // the frame's last piece
  EXPECT_NE(get_terrain(32, 20), 254);
  dress_local_map(8);
  EXPECT_EQ(get_terrain(32, 20), 254);
  EXPECT_EQ(get_terrain(33, 19), 240);
}

TEST_F(AreasTest, ZoomingInIsRefusedOnWaterAndOffTheWorldMap) {
  load_area("NDVBB");
  player_position.player_x = 40;
  player_position.player_y = 20;
  int water = 0;
  while (water < 255 && terrain_has_flag(water, kTerrainWater) == 0) ++water;
  set_terrain(40, 20, water);
  zoom_map();
  EXPECT_EQ(turn_flags.area_change, 0);
  loaded_map.map_level = kInteriorMapKind;
  set_terrain(40, 20, 250);
  zoom_map();
  EXPECT_EQ(turn_flags.area_change, 0);
}

// An encounter from the world map brings its creature into the cell's local
// area, a first visit's and one the player keeps his own copy of alike, with
// what his copy held (which is not written before the area's save); in a
// world kept in his own folder, where the world's copy is his, the creature
// met stands there once.
TEST_F(AreasTest, AnEncounterBringsItsCreatureIntoTheLocalArea) {
  auto creatures_numbered = [](int number) {
    int n = 0;
    for (const Thing& t : thing_list) n += t.kind == kThingCreature && t.id == number;
    return n;
  };
  struct Case {
    bool visited, own_world;
  } cases[] = {{false, false}, {true, false}, {false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.visited ? "visited before" : "first visit")
                                      << (c.own_world ? ", a world of his folder" : ""));
    std::strcpy(player.world_dir, c.own_world ? "HERO" : "WORLD");
    if (c.own_world) write("HERO/NDVBB.MAP", file("WORLD/NDVBB.MAP"));
    stand_on_open_ground_of_ndvbb();
    fs::remove(drive() / "HERO" / "TBB4020.DAT");
    if (c.visited) {
      ThingList own{};
      own[0] = Thing{7, 7, kThingItem, 1, 12};  // what he left there
      ASSERT_TRUE(write_map_things("HERO\\TBB4020.DAT", own));
    }
    const std::string own_copy = c.visited ? file("HERO/TBB4020.DAT") : "";
    zoom_into_encounter(1);  // the wolf
    ASSERT_EQ(field_text(player.map_name), "TBB4020");
    // His copy gets the wolf with the save that keeps the area, not before.
    if (c.visited) {
      EXPECT_EQ(file("HERO/TBB4020.DAT"), own_copy);
    }
    load_area_things("TBB4020");
    EXPECT_EQ(creatures_numbered(1), 1) << "the wolf met stands there";
    bool left_there = false;
    for (const Thing& t : thing_list) left_there = left_there || (t.kind == kThingItem && t.id == 12);
    EXPECT_EQ(left_there, c.visited) << "his own copy is the one read";
  }
}

// What the player's cell leads into: caves, camps and villages from the world
// map, stairs inside, and the exit whose "no" still counts as the key's use;
// only a place that showed its arrival picture waits for a key over it.
TEST_F(AreasTest, EnteringThePlaceUnderThePlayerByItsTerrain) {
  struct Case {
    int level;
    int terrain;
    char answer;  // to the question the place asks, 0 for none
    int result;
    const char* map_after;
    int arrival_code;
  } cases[] = {
      {1, 250, 0, 0, "NDVBB", 0},       {1, 94, 0, 0, "NDVBB", 0},        {1, 18, 0, 1, "7m01", 0},
      {1, 30, 0, 1, "TBB4020", 0},      {1, 239, 0, 1, "TBB4020", 0},     {2, 239, 0, 0, "TBB4020", 0},
      {2, 62, 0, 1, "7m01", 0},         {0, 62, 'n', 0, "7m02", 0},       {0, 62, 'y', 1, "7m03", '>'},
      {0, 60, 'n', 0, "7m02", 0},       {0, 60, 'y', 1, "7m01", '<'},     {0, 18, 0, 1, "7m03", 0},
      {0, 126, 0, 1, "7m01", '^'},      {1, 60, 0, 0, "NDVBB", 0},        {0, 29, 'n', 1, "7m02", 0},
      // A new settled area and a dwelling on open ground show no picture to wait for.
      {1, 86, 0, 1, "TBB4020", 0},      {1, 87, 0, 1, "TBB4020", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "terrain " << c.terrain << " on level " << c.level);
    const char* here = c.level == 1 ? "NDVBB" : c.level == 2 ? "TBB4020" : "7m02";
    std::strcpy(player.world_sheet, "NDVBB");
    std::strcpy(player.map_name, "NDVBB");
    load_area("NDVBB");
    std::strcpy(player.map_name, here);
    loaded_map.map_level = c.level;
    loaded_map.map_header = c.level == 0 ? "CAVE!" : "WILDERNESS!";
    player.place_serial = 6;
    player_position.player_x = 40;
    player_position.player_y = 20;
    set_terrain(40, 20, c.terrain);
    turn_flags.area_change = 0;
    scene_flags.arrival_picture_shown = 0;
    if (c.answer != 0) {
      const pc::KeyStroke k = pc::key_for_char(uint8_t(c.answer));
      ASSERT_TRUE(pc::keyboard_store(k.scan, k.ascii));
    }
    EXPECT_EQ(enter_place(), c.result);
    EXPECT_EQ(field_text(player.map_name), c.map_after);
    EXPECT_EQ(player.arrival_code, c.arrival_code);
    const bool moved = c.map_after != std::string(here);
    EXPECT_EQ(turn_flags.area_change, moved ? 1 : 0);
    if (moved) { EXPECT_EQ(exit_target_name(40, 20, loaded_map.map_header), c.map_after) << "the way back in is marked"; }
    EXPECT_EQ(scene_flags.arrival_picture_shown, c.terrain == 239 && c.result == 1 ? 1 : 0);
  }
}

// A bad floor in a cave gives way under him and the fall kills him: the game
// is over there, and no level below is made or entered.
TEST_F(AreasTest, AFatalFallThroughABadFloorEntersNoLevelBelow) {
  const ndv::testing::RecordedDeaths deaths;
  std::strcpy(player.world_sheet, "NDVBB");
  std::strcpy(player.map_name, "NDVBB");
  load_area("NDVBB");
  std::strcpy(player.map_name, "7m02");
  loaded_map.map_level = kInteriorMapKind;
  loaded_map.map_header = "CAVE!";
  player_position.player_x = 40;
  player_position.player_y = 20;
  set_terrain(40, 20, terrain_byte::kBadFloor);
  turn_flags.area_change = 0;
  player.endurance = 0;
  scripted_results.draws = {9, 0};   // a fall of four metres, onto his skull
  scripted_results.dice = {30, 30};  // its damage; its fatal dice
  EXPECT_EQ(enter_place(), 1);
  scripted_results = ScriptedResults{};
  ASSERT_EQ(deaths.causes(), std::vector<std::string>{"You got a fatal wound."});
  EXPECT_EQ(field_text(player.map_name), "7m02");
  EXPECT_EQ(turn_flags.area_change, 0);
  EXPECT_EQ(loaded_map.map_header.find(">40,20"), std::string::npos) << "no way made to a level below";
}

// Over the world's edge: "no" keeps the player, his followers and the scene as
// they were; nothing is saved and no new world begins.
TEST_F(AreasTest, TheWorldsEdgeAnsweredNoKeepsTheSceneWhole) {
  std::strcpy(player.map_name, "NDVAB");
  std::strcpy(player.world_sheet, "NDVAB");
  load_area("NDVAB");
  scene_creatures.creature_table[0] = roster_creature("Dog", kBodyDog, 1);
  scene_creatures.creature_table[0].mode = kModePartyMember;
  scene_creatures.slot_numbers[0] = 1004;
  thing_list[0] = Thing{22, 20, kThingCreature, 1, 1000};
  movement.previous_x = 21;
  movement.previous_y = 20;
  player_position.player_x = 20;
  player_position.player_y = 20;
  const pc::KeyStroke no = pc::key_for_char('n');
  ASSERT_TRUE(pc::keyboard_store(no.scan, no.ascii));
  walk_off_map_edge(20, 20);
  EXPECT_EQ(field_text(player.map_name), "NDVAB");
  EXPECT_EQ(player_position.player_x, 21);
  EXPECT_EQ(player_position.player_y, 20);
  EXPECT_EQ(turn_flags.area_change, 0);
  EXPECT_EQ(turn_flags.redraw_view, 1);
  EXPECT_EQ(thing_list[0].kind, kThingCreature) << "the dog stays beside him";
  EXPECT_EQ(read_carried_things()[0].kind, 0);
  EXPECT_FALSE(exists("HERO/NDVAB.DAT")) << "nothing saved";
}

// Off the local map's edge and back to the wilderness: the save that leaves
// the local map stands him on the cell he stepped from, on the map he left,
// where a load can put him.
TEST_F(AreasTest, OffTheLocalMapsEdgeHeIsSavedOnTheCellHeLeft) {
  std::strcpy(player.world_dir, "WORLD");
  stand_on_open_ground_of_ndvbb();
  zoom_map();
  ASSERT_EQ(field_text(player.map_name), "TBB4020");
  movement.previous_x = 21;
  movement.previous_y = 20;
  player_position.player_x = 20;
  player_position.player_y = 20;
  arrival_state.last_step_heading = 4;
  turn_flags = TurnFlags{};
  const pc::KeyStroke yes = pc::key_for_char('y');
  ASSERT_TRUE(pc::keyboard_store(yes.scan, yes.ascii));
  walk_off_map_edge(20, 20);
  ASSERT_EQ(field_text(player.map_name), "NDVBB") << "back to the wilderness";
  std::array<uint8_t, kPlayerBytes> record{};
  ASSERT_EQ(read_whole_file("HERO\\HERO.NVS", record.data(), record.size()), kReadWhole);
  const Player saved = read_player(record);
  EXPECT_EQ(field_text(saved.map_name), "TBB4020");
  EXPECT_EQ(saved.saved_x, 21);
  EXPECT_EQ(saved.saved_y, 20);
}

// A step onto the next sheet whose save fails leaves him on his cell, and
// what he sees is seen from there at once, not from the cell of the next
// sheet he did not reach: the rest of his turn reads the view.
TEST_F(AreasTest, AFailedStepOntoTheNextSheetSeesFromTheCellHeStaysOn) {
  stand_on_open_ground_of_ndvbb();
  movement.previous_x = 21;
  movement.previous_y = 20;
  player_position.player_x = 20;
  fs::create_directories(drive() / "HERO" / "SAVE.MR$");  // the disk takes no new file
  walk_off_map_edge(20, 20);
  fs::remove_all(drive() / "HERO" / "SAVE.MR$");
  ASSERT_EQ(field_text(player.map_name), "NDVBB");
  ASSERT_EQ(player_position.player_x, 21);
  EXPECT_EQ(get_view_state(21, 20), kPlayerCellState) << "seen from his cell";
  EXPECT_NE(get_view_state(20, 20), kPlayerCellState);
}

// A place whose map cannot be written (here its work file cannot be made) is
// not entered and gets no way into it: he stays, told why, and the next try
// makes it and goes in.
TEST_F(AreasTest, APlaceWhoseMapCannotBeMadeIsNeitherEnteredNorMarked) {
  stand_on_open_ground_of_ndvbb();
  set_terrain(40, 20, terrain_byte::kCamp);
  fs::create_directories(drive() / "HERO" / "TBB4020.ma$");
  notebox_flags.recent.clear();
  EXPECT_EQ(enter_place(), 1) << "the key is used";
  EXPECT_EQ(field_text(player.map_name), "NDVBB");
  EXPECT_EQ(turn_flags.area_change, 0);
  EXPECT_EQ(loaded_map.map_header.find(">40,20"), std::string::npos) << "no way into a place not made";
  bool told = false;
  for (const std::string& note : notebox_flags.recent) told = told || note.find("could not be made whole") != std::string::npos;
  EXPECT_TRUE(told);
  fs::remove(drive() / "HERO" / "TBB4020.ma$");
  stand_on_open_ground_of_ndvbb();
  set_terrain(40, 20, terrain_byte::kCamp);
  EXPECT_EQ(enter_place(), 1);
  EXPECT_EQ(field_text(player.map_name), "TBB4020");
  EXPECT_EQ(turn_flags.area_change, 1);
}

// When the area he leaves cannot be saved (the disk full: here no file can be
// made in his folder), no map change happens: he stays where he was, with his
// dog and the knife he dropped since the last save in the scene as it is in
// memory, and nothing of the area is written.
TEST_F(AreasTest, AMapChangeWhoseSaveFailsLeavesHimWhereHeWasWithAllOfIt) {
  // His own local map of the cell, visited and saved before.
  std::strcpy(player.world_dir, "WORLD");
  stand_on_open_ground_of_ndvbb();
  zoom_map();
  ASSERT_EQ(field_text(player.map_name), "TBB4020");
  constexpr int32_t kKnife = 50007;
  struct Case {
    const char* what;
    bool local;
    void (*change)();
  } const cases[] = {
      {"an encounter on the local map", true, [] { zoom_into_encounter(1); }},
      {"zooming out", true, [] { zoom_map(); }},
      {"over the local map's edge", true, [] { walk_off_map_edge(20, 20); }},
      {"zooming in", false, [] { zoom_map(); }},
      {"onto the next sheet", false, [] { walk_off_map_edge(20, 20); }},
      {"into a camp", false, [] {
         set_terrain(40, 20, 30);
         enter_place();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(drive() / "HERO" / "SAVE.MR$");
    const std::string map = c.local ? "TBB4020" : "NDVBB";
    std::strcpy(player.map_name, map.c_str());
    player.return_level = kWorldMapKind;
    player.world_cell_x = 40;
    player.world_cell_y = 20;
    load_area(map);
    if (!c.local) set_terrain(40, 20, 250);
    pc::reset_scene_state();
    scene_creatures.creature_table[0] = roster_creature("Dog", kBodyDog, 1);
    scene_creatures.creature_table[0].mode = kModePartyMember;
    scene_creatures.slot_numbers[0] = 1004;
    thing_list[0] = Thing{41, 20, kThingCreature, 1, 1000};
    thing_list[1] = Thing{40, 20, kThingItem, 1, kKnife};  // dropped since the last save
    const ThingList before = thing_list;
    const std::string saved_things = exists("HERO/" + map + ".DAT") ? file("HERO/" + map + ".DAT") : "";
    player_position.player_x = 40;
    player_position.player_y = 20;
    movement.previous_x = 40;
    movement.previous_y = 20;
    arrival_state.last_step_heading = -1;
    turn_flags = TurnFlags{};
    // The disk takes no new file.
    fs::create_directories(drive() / "HERO" / "SAVE.MR$");
    notebox_flags.recent.clear();
    player.talk_day_count = 3;  // a day of talk, which leaving a local map would end
    std::array<uint8_t, kPlayerBytes> record_before{}, record_after{};
    write_player(player, record_before);
    pc::keyboard_flush();
    const pc::KeyStroke yes = pc::key_for_char('y');
    ASSERT_TRUE(pc::keyboard_store(yes.scan, yes.ascii));
    c.change();
    pc::keyboard_flush();
    write_player(player, record_after);
    EXPECT_TRUE(record_after == record_before) << "his record as it was";
    EXPECT_EQ(field_text(player.map_name), map);
    EXPECT_EQ(player_position.player_x, 40);
    EXPECT_EQ(player_position.player_y, 20);
    EXPECT_EQ(turn_flags.area_change, 0);
    EXPECT_FALSE(area_entry.zoom_rebuilding);
    for (int i = 0; i < kThingListSize; ++i) {
      const Thing &now = thing_list[size_t(i)], &was = before[size_t(i)];
      EXPECT_TRUE(now.kind == was.kind && now.id == was.id && now.x == was.x && now.y == was.y)
          << "entry " << i << ": kind " << int(now.kind) << " id " << now.id << " at " << int(now.x) << "," << int(now.y);
    }
    EXPECT_EQ(read_carried_things()[0].kind, 0) << "the dog is not taken along";
    EXPECT_EQ(exists("HERO/" + map + ".DAT") ? file("HERO/" + map + ".DAT") : "", saved_things) << "nothing written";
    bool told = false;
    for (const std::string& note : notebox_flags.recent) told = told || note.find("the disk may be full") != std::string::npos;
    EXPECT_TRUE(told);
  }
  fs::remove_all(drive() / "HERO" / "SAVE.MR$");
}

// A damaged visit file, emptied, cut or with days that cannot be: the damage
// is told once, when it can be seen (held while an area loads), and what
// could be read is kept: the whole records, an impossible day read as today.
TEST_F(AreasTest, ADamagedVisitFileIsToldOnceAndWhatCouldBeReadIsKept) {
  const char* names[] = {"NDVBB", "TBB2010", "TBB2011", "NDVCC"};
  for (int i = 0; i < 4; ++i) {
    area_store.area_visit.visit_day = 10 + i;
    area_visit_record(names[i], 1);
  }
  const std::string good = file("HERO/GLOBAL.INF");
  ASSERT_EQ(good.size(), 72u);
  auto told = [] {
    int n = 0;
    for (const std::string& note : notebox_flags.recent) n += note.find("GLOBAL.INF is damaged") != std::string::npos;
    for (const std::string& note : notebox_flags.held) n += note.find("GLOBAL.INF is damaged") != std::string::npos;
    return n;
  };
  std::string future = good;
  future[18 * 2 + 3] = char(0x7F);  // the third area's day far after today
  struct Case {
    const char* what;
    std::string bytes;
    int kept;  // whole records read
  } const cases[] = {
      {"emptied", "", 0}, {"cut to two bytes", good.substr(0, 2), 0}, {"cut in the third record", good.substr(0, 40), 2},
      {"a day after today", future, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    area_damage_told = AreaDamageTold{};
    notebox_flags = NoteboxFlags{};
    write("HERO/GLOBAL.INF", c.bytes);
    // Read while an area loads: held, not lost.
    notebox_flags.notes_suppressed = 1;
    for (const char* name : names) {
      area_store.area_visit.visit_day = -1;
      area_visit_record(name, 0);
      EXPECT_GE(area_store.area_visit.visit_day, 0) << name;
      EXPECT_LE(area_store.area_visit.visit_day, player.day_counter) << name;
    }
    notebox_flags.notes_suppressed = 0;
    EXPECT_EQ(told(), 1);
    print_held_notes();
    for (int i = 0; i < c.kept; ++i) {
      area_visit_record(names[i], 0);
      EXPECT_EQ(area_store.area_visit.visit_day, i == 2 && c.kept == 4 ? player.day_counter : 10 + i) << names[i];
    }
    // The next save writes it whole again, with what was read.
    area_store.area_visit.visit_day = 30;
    area_visit_record("NDVAA", 1);
    const std::string mended = file("HERO/GLOBAL.INF");
    EXPECT_EQ(mended.size(), size_t(c.kept + 1) * 18);
    EXPECT_EQ(mended.substr(0, 18 * size_t(std::min(c.kept, 2))), good.substr(0, 18 * size_t(std::min(c.kept, 2))));
    EXPECT_EQ(told(), 1) << "told once";
  }

  // Seeded corruptions and cuts: every day read lies between the first day
  // and today, the damage is told at most once, and a save leaves a whole file.
  std::mt19937 random(29);
  for (int round = 0; round < 500; ++round) {
    std::string bytes = good;
    if (random() % 3 == 0) {
      bytes.resize(random() % (bytes.size() + 1));
    } else {
      for (int n = int(random() % 8) + 1; n > 0; --n) bytes[random() % bytes.size()] = char(random());
    }
    write("HERO/GLOBAL.INF", bytes);
    area_damage_told = AreaDamageTold{};
    notebox_flags = NoteboxFlags{};
    for (const char* name : names) {
      area_visit_record(name, 0);
      ASSERT_GE(area_store.area_visit.visit_day, 0) << "round " << round;
      ASSERT_LE(area_store.area_visit.visit_day, player.day_counter) << "round " << round;
    }
    area_store.area_visit.visit_day = 30;
    area_visit_record("NDVAA", 1);
    ASSERT_EQ(file("HERO/GLOBAL.INF").size() % 18, 0u) << "round " << round;
    ASSERT_LE(told(), 1) << "round " << round;
  }
}

}  // namespace
}  // namespace ndv
