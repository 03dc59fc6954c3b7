// A world of sheets around the player's world sheet "NDVKK", their region
// names, and a partner ready for the knowledge writer, on top of the talk
// fixture's machine and recorded dialogue screen.
#pragma once
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ndv/base/character_dir.h"
#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/random.h"
#include "ndv/base/record_bytes.h"
#include "ndv/creatures/creature.h"
#include "ndv/talk/tests/talk_fixture.h"
#include "ndv/talk/topic_writer.h"
#include "ndv/world/map_grid.h"

namespace ndv::testing {

// World map terrain of the sheets.
constexpr uint8_t kOpenLand = '.';
constexpr uint8_t kLakeCell = 247;
constexpr uint8_t kVillageCell = 239;
constexpr uint8_t kHouseCell = 85;
constexpr uint8_t kCaveCell = 18;
constexpr uint8_t kHiddenCaveCell = 242;

struct SheetMark {
  int x, y;  // 1..48, 1..24
  uint8_t terrain;
};

class KnowledgeTest : public TalkTest {
 protected:
  void SetUp() override {
    TalkTest::SetUp();
    current_character.char_dir = "HERO";
    scripted_results = {};
    record_bytes::set_text(player.name, 13, "Kaleva");
    record_bytes::set_text(player.world_sheet, 12, "NDVKK");
    record_bytes::set_text(player.map_name, 12, "NDVKK");
    scene_creatures.partner_record.knowledge = 4;
    scene_creatures.partner_record.attitude = 3;
    scene_creatures.partner_record.patience = 3;
    load_topic_texts();
  }
  void TearDown() override {
    current_character.char_dir.clear();
    scripted_results = {};
    TalkTest::TearDown();
  }
  // The sheet at grid cell (gx, gy), the player's at (5, 5), as the game
  // writes it: a first line, then 24 rows of a blank and 48 terrain bytes.
  static std::string sheet_name(int gx, int gy) {
    return std::string("NDV") + char('K' + gx - 5) + char('K' + gy - 5);
  }
  static std::string sheet_text(const std::vector<SheetMark>& marks) {
    std::vector<std::string> rows(24, " " + std::string(48, char(kOpenLand)));
    for (const SheetMark& m : marks) rows[size_t(m.y - 1)][size_t(m.x)] = char(m.terrain);
    std::string text = "WORLD SHEET\r\n";
    for (const std::string& r : rows) text += r + "\r\n";
    return text;
  }
  void write_sheet(int gx, int gy, const std::vector<SheetMark>& marks = {}) {
    std::ofstream(drive() / "HERO" / (sheet_name(gx, gy) + ".MAP"), std::ios::binary) << sheet_text(marks);
  }
  static void name_region(int gx, int gy, const std::string& name) {
    set_map_description(sheet_name(gx, gy) + ".MAP", name);
  }
  // The lines written, each without its line feed.
  static std::vector<std::string> script_lines() {
    std::vector<std::string> lines;
    std::string line;
    for (char c : knowledge_state.script) {
      if (c == '\n') {
        lines.push_back(line);
        line.clear();
      } else {
        line += c;
      }
    }
    return lines;
  }
  static bool script_holds(const std::string& text) { return knowledge_state.script.find(text) != std::string::npos; }
  // The partner's "TEMP.CRE", as the conversation's start writes it.
  void write_partner_file() {
    std::array<uint8_t, kCreatureRecordBytes> bytes{};
    write_creature_record(scene_creatures.partner_record, bytes);
    std::ofstream(drive() / "TEMP.CRE", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  void write_equipment(double player_food, double player_drink, double partner_food, double partner_drink,
                       int food_count, int drink_count) {
    std::ofstream(drive() / "EQU.DAT", std::ios::binary)
        << std::to_string(player_food) << "\r\n" << std::to_string(player_drink) << "\r\n"
        << std::to_string(partner_food) << "\r\n" << std::to_string(partner_drink) << "\r\n" << food_count
        << "\r\n" << drink_count << "\r\n0\r\n0\r\n";
  }
};

}  // namespace ndv::testing
