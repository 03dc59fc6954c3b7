// How long the knowledge writer takes to compose a partner's general topics
// with all 121 sheets around the player present, each with a lake, a cave
// and a village on it.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ndv/base/character_dir.h"
#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/record_bytes.h"
#include "ndv/bench/bench_machine.h"
#include "ndv/creatures/creature.h"
#include "ndv/talk/knowledge_writer.h"
#include "ndv/world/terrain_types.h"

namespace {

namespace fs = std::filesystem;

void prepare_knowledge_writer() {
  // Runs once per program: the folder and its files are shared by every iteration.
  static bool ready = false;
  if (ready) return;
  ready = true;
  const fs::path here = ndv_bench::enter_bench_folder("NDVTALK");
  fs::create_directories(here / "HERO");
  ndv::current_character.char_name = "HERO";
  ndv::current_character.char_dir = "HERO";
  std::vector<std::pair<std::string, std::string>> names;
  // Rows and columns F to P give 11 by 11, 121 sheets named NDV, column, row; K is the middle
  // letter, so the player's NDVKK is the centre sheet.
  for (char row = 'F'; row <= 'P'; ++row) {
    for (char column = 'F'; column <= 'P'; ++column) {
      const std::string sheet = std::string("NDV") + column + row;
      std::string text = "WORLD SHEET\r\n";
      // A heading line, then 24 rows of a leading space and 48 '.' cells; every sheet gets the
      // same one water, one cave and one village byte.
      for (int y = 1; y <= 24; ++y) {
        std::string line = " " + std::string(48, '.');
        if (y == 5) line[7] = char(ndv::terrain_byte::kWater);
        if (y == 9) line[30] = char(ndv::terrain_byte::kCave);
        if (y == 20) line[44] = char(ndv::terrain_byte::kVillage);
        text += line + "\r\n";
      }
      std::ofstream(here / "HERO" / (sheet + ".MAP"), std::ios::binary) << text;
      names.emplace_back(sheet + ".MAP", "REGION " + sheet);
    }
  }
  // The index lists all 121 sheets under their .MAP file names.
  ndv::write_map_descriptions(ndv::current_character.char_dir, names);
  ndv::record_bytes::set_text(ndv::player.name, 13, "Kaleva");
  ndv::record_bytes::set_text(ndv::player.world_sheet, 12, "NDVKK");
  ndv::record_bytes::set_text(ndv::player.map_name, 12, "NDVKK");
  ndv::Creature partner{};
  partner.body = ndv::kBodyHuman;
  partner.knowledge = 5;
  partner.attitude = ndv::kAttitudePolite;
  partner.patience = 3;
  ndv::record_bytes::set_text(partner.shown_name, 40, "Villager");
  ndv::record_bytes::set_text(partner.personal_name, 16, "Aino");
  // The partner is stored as one creature record of kCreatureRecordBytes bytes in TEMP.CRE.
  std::array<uint8_t, ndv::kCreatureRecordBytes> bytes{};
  ndv::write_creature_record(partner, bytes);
  std::ofstream(here / "TEMP.CRE", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // These files, like the sheets, end their lines with CR LF.
  std::ofstream(here / "EQU.DAT", std::ios::binary) << "0.5\r\n0\r\n3.0\r\n1.0\r\n3\r\n2\r\n0\r\n0\r\n";
  std::ofstream(here / "CHATTER.DAT", std::ios::binary) << "RPJ\r\n";
}

void BM_WriteGeneralTopics(benchmark::State& state) {
  prepare_knowledge_writer();
  // Nothing is restored between iterations, so each pass runs over the files as the setup and
  // earlier passes left them.
  for (auto _ : state) ndv::write_general_topics();
}
BENCHMARK(BM_WriteGeneralTopics)->Unit(benchmark::kMillisecond);

}  // namespace
