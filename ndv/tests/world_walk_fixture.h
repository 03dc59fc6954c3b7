// A character made from the title menu, moved into a small world of the
// test's own sheets, then loaded and played headless: the fixture of the walks
// through the world and of the runs that go on from where a walk saved him.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/creatures/creature.h"
#include "ndv/items/object_database.h"
#include "ndv/items/object_record.h"
#include "ndv/world/map_kinds.h"
#include "ndv/world/thing_record.h"
#include "ndv/tests/program_fixture.h"
#include "ndv/tests/saved_character_fixture.h"
#include "platform/tests/run_program.h"

namespace ndv_program {

inline constexpr int kForest = 15, kGround = 250, kVillage = 239, kCave = 18;
inline constexpr int kLake = 247;
inline constexpr int kFence = 42;  // a fence: no way through, a clear view over
inline constexpr int kTable = 240;  // a table: no open ground, yet a person may stand at it

// A sheet of the world: conifer forest with a row of open ground through its
// middle (view row 24), and the places given in view coordinates.
inline std::string world_sheet(std::vector<std::pair<std::pair<int, int>, int>> places = {}) {
  std::vector<std::string> rows(23, std::string(48, char(kForest)));
  rows[11] = std::string(48, char(kGround));
  for (auto [cell, terrain] : places) rows[size_t(cell.second - 13)][size_t(cell.first - 21)] = char(terrain);
  std::string map = "WILDERNESS!\n";
  for (const std::string& row : rows) map += " " + row + "\n";
  return map;
}

class WorldWalk : public SavedCharacterTest {
 protected:
  // A bark map of the test's world, the only thing in his pack.
  void give_map() {
    ndv::ObjectRecord map{};
    map.object_class = ndv::kClassWritten;
    map.type = 1;
    std::strcpy(map.name, "Bark map");
    std::strcpy(map.second_text, "NDVAA.MAP");
    map.weight = 0.2f;
    carry_only(add_own_object(map));
  }

  // The character as the title menu makes him, played once and saved, then
  // moved to a world of two by two sheets of the test's own, whose land the
  // walks know (a made world's land is drawn at random), at the start the
  // game gives a character who journeys into a new world (the cell asked for
  // with 100). His clock is set to three in the morning of his June night,
  // light enough to see: the game rolls for a chance event once four hours
  // have passed since midnight, so none comes in these walks. No key of a
  // player makes his world or turns his clock back: the name says both.
  void move_to_a_world_of_known_sheets_before_the_first_chance_roll() {
    ASSERT_TRUE(start_from_played_save());
    ASSERT_TRUE(exists("AINO/AINO.NVS"));
    // His folder is cleared of his world's sheets and areas as a journey into
    // a new world clears it (the game reads a sheet from his folder before
    // the world's), and the visits and descriptions go with them.
    for (const auto& entry : fs::directory_iterator(folder_ / "AINO")) {
      const std::string ending = entry.path().extension().string();
      for (const char* cleared : {".MAP", ".TLK", ".DAT", ".PLM", ".INF", ".POP", ".NFO", ".REG"})
        if (ending == cleared) fs::remove(entry.path());
    }
    fs::create_directories(folder_ / "WORLD");
    write_file(folder_ / "WORLD" / "NDVAA.MAP", world_sheet({{{45, 25}, kVillage}, {{44, 24}, kCave}}));
    for (const char* sheet : {"NDVBA", "NDVAB", "NDVBB"}) write_file(folder_ / "WORLD" / (std::string(sheet) + ".MAP"), world_sheet());
    ASSERT_TRUE(exists("AINO/AINO.CRS"));
    ndv::Player p = record();
    ASSERT_EQ(p.pending_scenario, 0) << "his start scenario set up on his first load";
    std::strcpy(p.world_dir, "WORLD");
    std::strcpy(p.world_dir_upper, "WORLD");
    std::strcpy(p.map_name, "NDVAA");
    std::strcpy(p.world_sheet, "NDVAA");
    p.world_columns = 2;
    p.world_rows = 2;
    p.return_level = ndv::kWorldMapKind;
    p.saved_x = 100;
    p.saved_y = 0;
    p.saved_heading = 0;
    p.hour = 3;
    p.minute = 0;
    store(p);
  }

  // The walk of the world walk test onto the village south of the start,
  // then saved there.
  void walk_into_the_village() {
    ASSERT_NO_FATAL_FAILURE(move_to_a_world_of_known_sheets_before_the_first_chance_roll());
    const std::string keys = std::string(kLoadAndPlay) +
                             "{Left}{Left}{Up}{Enter}{wait 2000} {wait 2000}{Enter}{wait 2000}"
                             "{Left}{Left}{Left}{Left}{Up}{Up}{wait 2000} {wait 2000}" +
                             kSaveAndQuit;
    auto result = run(keys);
    ASSERT_EQ(result.exit_code, 0) << result.output;
    ASSERT_EQ(his_map_name(), "TAA4525") << "in the village";
  }

  // From where walk_into_the_village leaves him, at the village's north
  // edge, he walks south to row y, then along it to column x, and turns to
  // face east; then he is saved there. The test lays the way he walks as open
  // ground through the village as it was made, and says where he should end.
  void walk_in_the_village_to(int x, int y) {
    const auto [from_x, from_y] = his_map_cell();
    const int start_x = from_x + ndv::kMapOffsetX, start_y = from_y + ndv::kMapOffsetY;
    ASSERT_LE(start_y, y) << "he stands north of the row";
    const fs::path map_file = fs::path("AINO") / "TAA4525.map";
    std::vector<std::string> rows = map_rows(map_file);
    ASSERT_GE(rows.size(), size_t(y - ndv::kMapOffsetY + 1));
    auto open = [&](int cx, int cy) {
      std::string& row = rows[size_t(cy - ndv::kMapOffsetY)];
      ASSERT_GT(row.size(), size_t(cx - ndv::kMapOffsetX)) << "row " << cy << ": " << row;
      row[size_t(cx - ndv::kMapOffsetX)] = char(kGround);
    };
    for (int cy = start_y; cy <= y; ++cy) ASSERT_NO_FATAL_FAILURE(open(start_x, cy));
    for (int cx = std::min(x, start_x); cx <= std::max(x, start_x); ++cx) ASSERT_NO_FATAL_FAILURE(open(cx, y));
    store_map_rows(map_file, rows);
    const int along = x < start_x ? 4 : 0;
    std::string keys = std::string(kLoadAndPlay) + turn_to(6);
    for (int n = start_y; n < y; ++n) keys += "{Up}";
    keys += turn_keys(6, along);
    for (int n = 0; n < std::abs(x - start_x); ++n) keys += "{Up}";
    keys += turn_keys(along, 0) + kSaveAndQuit;
    auto result = run(keys);
    ASSERT_EQ(result.exit_code, 0) << result.output;
    const ndv::Player p = record();
    ASSERT_EQ(p.saved_x, x) << "walked to the cell";
    ASSERT_EQ(p.saved_y, y) << "walked to the cell";
    ASSERT_EQ(p.saved_heading, 0) << "facing east";
  }

  // The lines of a map file of the folder, without their line ends.
  std::vector<std::string> map_rows(const fs::path& file) {
    const std::string map = cr_less(file);
    std::vector<std::string> rows;
    for (size_t at = 0; at < map.size();) {
      const size_t end = map.find('\n', at);
      rows.push_back(map.substr(at, end == std::string::npos ? std::string::npos : end - at));
      at = end == std::string::npos ? map.size() : end + 1;
    }
    return rows;
  }
  // The lines written back as the map file, each ended by CR LF.
  void store_map_rows(const fs::path& file, const std::vector<std::string>& rows) {
    std::string map;
    for (const std::string& row : rows) map += row + "\r\n";
    write_file(folder_ / file, map);
  }
  // The thing record of one being of the creature file's number standing at
  // the cell (the file's cells count from the centre map's corner).
  static std::string being_thing(int number, int x, int y) {
    uint8_t t[ndv::kThingBytes] = {};
    ndv::write_thing({uint8_t(x - ndv::kMapOffsetX), uint8_t(y - ndv::kMapOffsetY), ndv::kThingCreature, 1, number},
                     std::span<uint8_t, ndv::kThingBytes>(t, sizeof t));
    return std::string(reinterpret_cast<const char*>(t), sizeof t);
  }
};

}  // namespace ndv_program
