// A machine with a character "HERO" in a world "WORLD", the game's culture
// file and a fresh object catalogue, for the local-area generators; and the
// request file, maps and object files as the tests write and read them.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/random.h"
#include "ndv/items/object_catalogue.h"
#include "ndv/items/object_database.h"
#include "ndv/shell/character_files.h"
#include "ndv/world/generator_buffer.h"
#include "ndv/world/local_area_generator.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/thing_list.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace ndv {

// A map file as the tests read it: the header and the rows without line ends.
struct MapFile {
  std::string header;
  std::vector<std::string> rows;
  bool exists = false;
  // Counts the cells equal to glyph, skipping index 0 of every row, the leading column before
  // column 1; a row " \xEE\xEE" adds 2 for glyph 238.
  int count(uint8_t glyph) const {
    int n = 0;
    for (const std::string& row : rows)
      for (size_t x = 1; x < row.size(); ++x) n += uint8_t(row[x]) == glyph;
    return n;
  }
  // y counts from 1, as rows[0] is map row 1, while x indexes the row text directly, so column 1
  // is the character after the leading one; both must lie within what was read.
  uint8_t at(int x, int y) const { return uint8_t(rows[size_t(y - 1)][size_t(x)]); }
};

class LocalAreaTest : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    namespace fs = std::filesystem;
    fs::create_directories(drive() / "HERO");
    fs::create_directories(drive() / "WORLD");
    // The generators read the culture file from the drive's root, so it is copied from the game's
    // folder before any request is built.
    fs::copy_file(fs::path(NDV_GAME_DIR) / "COMMON.cul", drive() / "COMMON.cul");
    current_character.char_dir = "HERO";
    pc::reset_run_state();
    std::strcpy(player.world_dir, "WORLD");
    std::strcpy(player.map_name, "NDVKK");
    // A fixed seed makes the generated maps the same on every run.
    seed_random(5);
    // The catalogue is created before the templates are loaded into it; a failed ASSERT here skips
    // the test body.
    ASSERT_EQ(create_catalogue("HERO"), 0);
    ASSERT_EQ(load_templates("HERO"), 0);
    // Clears the generator's state, such as cave_level and cave_flag, so no earlier build carries
    // into this test.
    local_area_generation = LocalAreaGeneration{};
  }

  // Writes "RNDHOUSE.DAT" as the map transitions do.
  void write_request(const std::string& place_line, const std::string& kind, const std::string& number,
                     const std::string& month, const std::string& new_map, const std::string& current_map,
                     const std::string& region, const std::string& world = "WORLD") {
    // Binary mode keeps each "\r\n" as written; the ten lines go in a fixed order, with the
    // character folder fixed as "HERO" and the ninth line left empty.
    std::ofstream out(drive() / "RNDHOUSE.DAT", std::ios::binary);
    out << place_line << "\r\n"
        << kind << "\r\n"
        << number << "\r\n"
        << month << "\r\n"
        << new_map << "\r\n"
        << "HERO\r\n"
        << world << "\r\n"
        << current_map << "\r\n"
        << "\r\n"
        << region << "\r\n";
  }
  void request_place(const std::string& place_line, const std::string& new_map,
                     const std::string& region = "KIVIJOKI", const std::string& current_map = "") {
    write_request(place_line, "", "", "", new_map, current_map, region);
  }
  void request_terrain(const std::string& word, const std::string& kind, int number, int month,
                       const std::string& new_map, const std::string& region = "KIVIJOKI") {
    // request_terrain("CONIFEREOUS", "ZOOM", 0, 6, "TKK0505") writes "CONIFEREOUS#", "ZOOM", "0"
    // and "6", with "NDVKK" as the current map.
    write_request(word + "#", kind, std::to_string(number), std::to_string(month), new_map, "NDVKK", region);
  }

  std::string host_file(const std::string& path) {
    std::ifstream in(drive() / path, std::ios::binary);
    // A missing file reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool exists(const std::string& path) { return std::filesystem::exists(drive() / path); }

  MapFile read_map(const std::string& path) {
    MapFile map;
    std::string text = host_file(path);
    // Checked apart from the text, since an empty string cannot tell a missing file from an empty
    // one.
    map.exists = exists(path);
    size_t at = 0;
    bool first = true;
    // Lines split on LF with one trailing CR dropped; a last line without LF is kept, and a final
    // LF adds no empty row.
    while (at < text.size()) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(at, end - at);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (first) map.header = line;
      else map.rows.push_back(line);
      first = false;
      at = end + 1;
    }
    return map;
  }
  ThingList read_things(const std::string& path) {
    ThingList things{};
    std::string bytes = host_file(path);
    // Only whole kThingBytes records are read: a shorter tail is ignored and the remaining entries
    // stay empty.
    for (size_t i = 0; i < things.size() && (i + 1) * kThingBytes <= bytes.size(); ++i) {
      things[i] = read_thing(std::span<const uint8_t, kThingBytes>(
          reinterpret_cast<const uint8_t*>(bytes.data()) + i * kThingBytes, kThingBytes));
    }
    return things;
  }
  static int count_kind(const ThingList& things, int kind) {
    int n = 0;
    for (const Thing& t : things) n += t.kind == kind;
    return n;
  }
  std::string description_of(const std::string& name) { return get_map_description(name, ""); }
};

}  // namespace ndv
