// A character made from the title menu walks the world headless: he steps and
// turns on the world map, walks off his start sheet onto the next and is saved
// there; zooms into his cell and out again; goes into a forest, a village and
// a cave, each map made as he comes; journeys over the world's edge into a
// new world; and meets a bear, which stands on the local map he is brought
// to; loaded again in the same run, he stands where he was saved. Each test's
// runs share its folder, so each run goes on from what the one before saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/creatures/creature.h"
#include "ndv/world/map_kinds.h"
#include "ndv/world/sight_line_bits.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/thing_record.h"
#include "ndv/world/view.h"
#include "ndv/world/area_persistence.h"
#include "ndv/tests/world_walk_fixture.h"

namespace {

namespace fs = std::filesystem;
using ndv_program::Image;
using ndv_program::read_png;
using ndv_program::WorldWalk;
using namespace ndv_program;

// The first row of the map information window's body, under its title bar.
constexpr int kMapInformationBody = 507;

// The cells the sight lines reach from each cell of the open row from
// first_x to last_x, looking east at three in the morning, on the sheets
// move_to_a_world_of_known_sheets_before_the_first_chance_roll lays out: the
// same 46 lines of each of the four octants ahead, each as long as
// "linedist.arr" makes it and seeing as far as the light of the hour, stopped
// by the conifers; and the cells he stood on.
std::vector<std::vector<bool>> cells_in_sight(int month, int hour, int first_x, int last_x) {
  std::vector<std::vector<bool>> reached(48, std::vector<bool>(89, false));
  auto conifers = [](int x, int y) {
    if (x < 21 || y < 13) return false;  // no sheet west or north of the start
    return y != 24 && !(x == 45 && y == 25);  // the open row, the village
  };
  std::ifstream lengths_file(fs::path(NDV_GAME_DIR) / "linedist.arr");
  int lengths[ndv::kSightLines];
  for (int& length : lengths) {
    float value = 0;
    lengths_file >> value;
    length = int(std::ceil(double(value) * 9.0));  // the world map's radius of 10, less one
  }
  const int radius = std::max(1, int(std::ceil(10.0 * double(ndv::daylight_for(hour, month)))));
  // The octants east of him: steps along x and y, and whether x is the main axis.
  const int octants[4][3] = {{1, 1, 0}, {1, 1, 1}, {1, -1, 1}, {1, -1, 0}};
  for (int px = first_x; px <= last_x; ++px) {
    reached[24][size_t(px)] = true;
    for (const auto& o : octants) {
      for (int line = 0; line < ndv::kSightLines; ++line) {
        int x = px, y = 24;
        for (int i = 0;; ++i) {
          const bool side = ndv::sight_line_bit(line, i % ndv::kSightLineSteps) != 0;
          if (o[2] != 0) x += o[0], y += side ? o[1] : 0;
          else y += o[1], x += side ? o[0] : 0;
          if (x < 1 || x > 88 || y < 1 || y > 47) break;
          if (i < radius) reached[size_t(y)][size_t(x)] = true;
          if (conifers(x, y) || i >= lengths[line]) break;
        }
      }
    }
  }
  return reached;
}

// The walk off the start sheet, step by step (below).
class StartSheetWalk : public WorldWalk {
 protected:
  void a_creature_waits_on_the_start_sheet(ndv::Creature* waiting);
  void a_stand_by_broken_off();
  void east_off_the_sheet(ndv::Player* before);
  void check_the_time_and_needs_of_the_steps(const ndv::Player& before);
  void check_both_sheets_kept(const ndv::Creature& kind);
  void check_what_the_start_sheet_remembers(const ndv::Player& before);
  void check_the_view_and_the_help(const ndv::Player& before);
};

// A creature of his world's file on the start sheet, far off the path.
void StartSheetWalk::a_creature_waits_on_the_start_sheet(ndv::Creature* waiting) {
  // A creature of his world's file waits on the start sheet, far off the path.
  const std::string roster = text_of(fs::path("AINO") / "CONSTANT.CRE");
  int number = 1;
  ndv::Creature kind{};
  for (; size_t(number + 1) * ndv::kCreatureRecordBytes <= roster.size(); ++number) {
    kind = ndv::read_creature_record(std::span<const uint8_t, ndv::kCreatureRecordBytes>(
        reinterpret_cast<const uint8_t*>(roster.data()) + number * ndv::kCreatureRecordBytes, ndv::kCreatureRecordBytes));
    if (kind.body != 0 && kind.shown_name[0] != 0) break;
  }
  ASSERT_NE(kind.body, 0) << "his world's creature file holds creatures";
  *waiting = kind;
  std::string things(ndv::kThingBytes * ndv::kThingListSize, '\0');
  ndv::write_thing(ndv::Thing{10, 3, ndv::kThingCreature, 1, number},
                   std::span<uint8_t, ndv::kThingBytes>(reinterpret_cast<uint8_t*>(things.data()), ndv::kThingBytes));
  write_file(folder_ / "WORLD" / "NDVAA.DAT", things);
}

void StartSheetWalk::a_stand_by_broken_off() {
  // First a stand-by, its window on the screen, broken off with Escape after
  // a few minutes: the walk that follows ends before four, when the night's
  // first chance event is rolled.
  auto waited = run(std::string(kLoadAndPlay) + "{snap view}-{wait 40}{snap standby}{Esc}{wait 1000}" + kSaveAndQuit);
  ASSERT_EQ(waited.exit_code, 0) << waited.output;
  Image view, standby;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "view.png", &view));
  ASSERT_TRUE(read_png(folder_ / "snaps" / "standby.png", &standby));
  EXPECT_GT(differing_pixels(view, standby, 505, 300, 790, 380), 5000) << "the window of the stand-by";
  EXPECT_EQ(differing_pixels(view, standby, 14, 24, 465, 485), 0) << "the view as it was";
  const ndv::Player rested = record();
  EXPECT_EQ(rested.hour, 3) << "broken off after a few minutes";
  EXPECT_GT(rested.minute, 0);
  EXPECT_LT(rested.minute, 5);
}

void StartSheetWalk::east_off_the_sheet(ndv::Player* before) {
  *before = record();
  // The help section and its two pages on the way, which take no time. The
  // first step waits for the game screen to fade back in: a key typed during
  // the fade is dropped with the type-ahead when the next command is read.
  std::string keys = std::string(kLoadAndPlay) + "{snap start}oc?{wait 1000}{snap help}1{snap help1}2{snap help2}{Esc}{wait 1000}";
  for (int i = 0; i < 24; ++i) keys += "{Up}";
  keys += "{snap neighbour}{Left}{Left}{Up}{snap north}";
  keys += kSaveAndQuit;
  auto result = run(keys);
  ASSERT_EQ(result.exit_code, 0) << result.output;
}

void StartSheetWalk::check_the_time_and_needs_of_the_steps(const ndv::Player& before) {
  const ndv::Player saved = record();
  EXPECT_EQ(field(saved.map_name, sizeof saved.map_name), "NDVBA");
  EXPECT_EQ(saved.saved_x, 21) << "on the west edge of the next sheet";
  EXPECT_EQ(saved.saved_y, 23) << "and a step north";
  EXPECT_EQ(saved.saved_heading, 2);
  // 24 steps over open ground, 100 m at 0.9 a step: 1.5, two minutes; the
  // last into the conifers at 1.2, which in single precision is a little
  // over and makes three. Hunger grows 2.5 a minute, thirst 2.3 and
  // tiredness 1.8, each cut down to a whole number each step.
  const int steps = 25;
  const int minutes = before.hour * 60 + before.minute + 24 * 2 + 3;
  EXPECT_EQ(saved.hour * 60 + saved.minute, minutes) << "none for the refusals and the turns";
  EXPECT_NEAR(saved.distance_km - before.distance_km, 0.1 * steps, 1e-3);
  EXPECT_EQ(saved.hunger - before.hunger, 24 * 5 + 7);
  EXPECT_EQ(saved.thirst - before.thirst, 24 * 4 + 6);
  EXPECT_EQ(saved.tiredness - before.tiredness, 24 * 3 + 5);
}

void StartSheetWalk::check_both_sheets_kept(const ndv::Creature& kind) {
  // Both sheets are kept, in the order they were left, each with its files.
  const std::string visits = text_of(fs::path("AINO") / "GLOBAL.INF");
  ASSERT_GE(visits.size(), 2u * ndv::kAreaVisitBytes);
  auto visit = [&](size_t n) {
    return ndv::read_area_visit(std::span<const uint8_t, ndv::kAreaVisitBytes>(
        reinterpret_cast<const uint8_t*>(visits.data()) + n * ndv::kAreaVisitBytes, ndv::kAreaVisitBytes));
  };
  EXPECT_EQ(field(visit(0).area_name, ndv::kAreaNameBytes), "NDVAA");
  EXPECT_EQ(field(visit(1).area_name, ndv::kAreaNameBytes), "NDVBA");
  for (const char* sheet : {"NDVAA", "NDVBA"}) {
    for (const char* ending : {".REG", ".DAT", ".PLM", ".MAP"})
      EXPECT_TRUE(exists(fs::path("AINO") / (std::string(sheet) + ending))) << sheet << ending;
    EXPECT_EQ(fs::file_size(folder_ / "AINO" / (std::string(sheet) + ".DAT")), ndv::kThingBytes * ndv::kThingListSize);
  }
  // The creature stays on the start sheet by its number in the area's file,
  // its record there a copy of its kind's.
  const std::string kept = text_of(fs::path("AINO") / "NDVAA.DAT");
  const ndv::Thing creature = ndv::read_thing(
      std::span<const uint8_t, ndv::kThingBytes>(reinterpret_cast<const uint8_t*>(kept.data()), ndv::kThingBytes));
  EXPECT_EQ(creature.kind, ndv::kThingCreature);
  EXPECT_TRUE(creature.x >= 1 && creature.x <= 48 && creature.y >= 1 && creature.y <= 23)
      << "in map coordinates, where it went: " << int(creature.x) << "," << int(creature.y);
  ASSERT_GE(creature.id, ndv::kCreatureIdBase);
  const std::string area_creatures = text_of(fs::path("AINO") / "AINO.CRS");
  ASSERT_LE(size_t(creature.id - ndv::kCreatureIdBase + 1) * ndv::kCreatureRecordBytes, area_creatures.size());
  const ndv::Creature stored = ndv::read_creature_record(std::span<const uint8_t, ndv::kCreatureRecordBytes>(
      reinterpret_cast<const uint8_t*>(area_creatures.data()) + size_t(creature.id - ndv::kCreatureIdBase) * ndv::kCreatureRecordBytes,
      ndv::kCreatureRecordBytes));
  EXPECT_EQ(field(stored.shown_name, sizeof stored.shown_name), field(kind.shown_name, sizeof kind.shown_name));
  EXPECT_EQ(stored.body, kind.body);
}

void StartSheetWalk::check_what_the_start_sheet_remembers(const ndv::Player& before) {
  // The start sheet remembers what he saw looking east, and nothing behind
  // him: each line of the memory is a blank, then glyph and state a cell.
  const std::string memory = cr_less(fs::path("AINO") / "NDVAA.PLM");
  std::vector<std::string> rows;
  for (size_t at = 0; at < memory.size();) {
    const size_t end = memory.find('\n', at);
    rows.push_back(memory.substr(at, end - at));
    at = end == std::string::npos ? memory.size() : end + 1;
  }
  ASSERT_GE(rows.size(), 47u);
  auto seen = [&](int x, int y) { return rows[size_t(y - 1)][size_t(2 * x - 1)] != ' '; };
  for (int x = 46; x <= 68; ++x) EXPECT_TRUE(seen(x, 24)) << "the open row ahead, at " << x;
  for (int y = 1; y <= 47; ++y)
    for (int x = 1; x <= 44; ++x) ASSERT_FALSE(seen(x, y)) << "behind him at " << x << "," << y;
  // Cell for cell, what the sight lines reached from each cell he stood on,
  // the last the first of the next sheet's, whence he passed onto it.
  const auto reached = cells_in_sight(before.month, before.hour, 45, 69);
  for (int y = 1; y <= 47; ++y)
    for (int x = 1; x <= 88; ++x)
      EXPECT_EQ(seen(x, y), reached[size_t(y)][size_t(x)]) << "at " << x << "," << y;
}

void StartSheetWalk::check_the_view_and_the_help(const ndv::Player& before) {
  // The view: what he sees is drawn round him, the rest of the window dark.
  Image start;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "start.png", &start));
  EXPECT_NE(start.at(300, 255), start.at(60, 255)) << "the open row ahead drawn, nothing behind";
  // The open ground of his row, a tile of 18 by 20 from (15, 25) each, his the
  // 13th of the 12th row: alike near him, shaded towards the edge of sight.
  auto ground = [&](int column) {
    std::vector<uint32_t> pixels;
    for (int y = 246; y < 264; ++y)
      for (int x = 15 + 18 * (column - 1) + 1; x < 15 + 18 * column - 1; ++x) pixels.push_back(start.at(x, y));
    return pixels;
  };
  const int radius = std::max(1, int(std::ceil(10.0 * double(ndv::daylight_for(before.hour, before.month)))));
  EXPECT_EQ(ground(14), ground(15)) << "the same ground, unshaded";
  EXPECT_NE(ground(14), ground(13 + radius - 1)) << "the next to last cell in sight shaded";
  EXPECT_NE(ground(13 + radius - 1), ground(13 + radius)) << "and the last more";
  // Three screens of help, each its own.
  Image help[3];
  const char* pages[3] = {"help", "help1", "help2"};
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(read_png(folder_ / "snaps" / (std::string(pages[i]) + ".png"), &help[i]));
  EXPECT_GT(differing_pixels(help[0], start, 0, 0, 799, 599), 100000) << "the help section fills the screen";
  EXPECT_GT(differing_pixels(help[1], help[2], 0, 0, 799, 599), 2000) << "two pages";
}

// A stand-by broken off, then steps east along the open row to the sheet's
// edge and one more: the next sheet, on its west edge. "o" and "c" are refused
// on the world map and take no time; each step takes the two minutes of open
// ground. The start sheet's memory holds what the sight lines reached.
TEST_F(StartSheetWalk, AMadeCharacterWalksOffHisStartSheetAndIsSaved) {
  ASSERT_NO_FATAL_FAILURE(move_to_a_world_of_known_sheets_before_the_first_chance_roll());
  ndv::Creature kind{};
  ASSERT_NO_FATAL_FAILURE(a_creature_waits_on_the_start_sheet(&kind));
  ASSERT_NO_FATAL_FAILURE(a_stand_by_broken_off());
  ndv::Player before{};
  ASSERT_NO_FATAL_FAILURE(east_off_the_sheet(&before));
  ASSERT_NO_FATAL_FAILURE(check_the_time_and_needs_of_the_steps(before));
  ASSERT_NO_FATAL_FAILURE(check_both_sheets_kept(kind));
  ASSERT_NO_FATAL_FAILURE(check_what_the_start_sheet_remembers(before));
  ASSERT_NO_FATAL_FAILURE(check_the_view_and_the_help(before));
}

// In from the world cell he stands on and out again: the request for that
// cell, its local map and its neighbours' made, and the player back on the cell.
TEST_F(WorldWalk, ZoomingIntoTheStartCellAndOutAgain) {
  ASSERT_NO_FATAL_FAILURE(move_to_a_world_of_known_sheets_before_the_first_chance_roll());
  give_map();
  // First his map read: the chooser of written things, the scroll and its key.
  const std::string keys = std::string(kLoadAndPlay) + "{snap before}r{wait 1000}{Enter}{wait 2000}{snap map} {wait 1000}" +
                           "{Left}{Left}{Up}{Enter}{wait 2000}{snap arrival} {wait 2000}" +
                           "{snap local}{Enter}{wait 2000}{snap back}" + kSaveAndQuit;
  auto result = run(keys);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const ndv::Player saved = record();
  EXPECT_EQ(field(saved.map_name, sizeof saved.map_name), "NDVAA");
  EXPECT_EQ(saved.saved_x, 45);
  EXPECT_EQ(saved.saved_y, 23);
  const std::string request = cr_less("RNDHOUSE.DAT");
  EXPECT_EQ(request.substr(0, request.find('\n')), "Conifereous#");
  EXPECT_NE(request.find("\nZOOM\n0\n"), std::string::npos) << request;
  EXPECT_NE(request.find("\nTAA4523\n"), std::string::npos) << request;
  EXPECT_NE(request.find("\nWORLD\nNDVAA\n"), std::string::npos) << request;
  // The cell's map and its neighbours', but for the cave west of the start:
  // a place is made when it is entered.
  for (const char* map : {"TAA4523", "TAA4422", "TAA4522", "TAA4622", "TAA4423", "TAA4623", "TAA4524", "TAA4624"})
    EXPECT_TRUE(exists(fs::path("WORLD") / (std::string(map) + ".map"))) << map;
  EXPECT_FALSE(exists(fs::path("WORLD") / "TAA4424.map"));
  // The scroll over the map view, the sheets of the world drawn on it.
  Image before, map;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "before.png", &before));
  ASSERT_TRUE(read_png(folder_ / "snaps" / "map.png", &map));
  EXPECT_GT(differing_pixels(before, map, 45, 60, 45 + 96 * 2, 60 + 48 * 2), 10000) << "the map is read";
  // The forest's picture stands where the local map is drawn after its key.
  Image arrival, local;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "arrival.png", &arrival));
  ASSERT_TRUE(read_png(folder_ / "snaps" / "local.png", &local));
  EXPECT_GT(differing_pixels(arrival, local, 40, 105, 440, 405), 60000) << "the arrival scene is shown";
}

// Zoomed into the forest north of the start on a June night, he looks north,
// then turns round to the south. The ground he saw ahead and now has behind
// him keeps its remembered look: drawn, in dim greys, not the pale blue-white
// of snow, while the summer forest ahead of him stays green.
TEST_F(WorldWalk, GroundBehindHimLooksRememberedNotSnowyInSummer) {
  ASSERT_NO_FATAL_FAILURE(move_to_a_world_of_known_sheets_before_the_first_chance_roll());
  const std::string keys = std::string(kLoadAndPlay) + "{Left}{Left}{Up}{Enter}{wait 2000} {wait 2000}{snap ahead}" +
                           "{Left}{Left}{Left}{Left}{wait 500}{snap turned}" + kSaveAndQuit;
  auto result = run(keys);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  ASSERT_EQ(int(record().month), 6) << "June";
  const Image ahead = snap("ahead"), turned = snap("turned");
  // The view's tiles are 18 by 20 from (15, 25); his is the 13th of the 12th
  // row. The inner 16 by 18 pixels of a tile, as red, green and blue.
  auto tile = [](const Image& image, int column, int row) {
    std::vector<std::array<int, 3>> pixels;
    const int x0 = 15 + 18 * (column - 1), y0 = 25 + 20 * (row - 1);
    for (int y = y0 + 1; y < y0 + 19; ++y)
      for (int x = x0 + 1; x < x0 + 17; ++x) {
        const uint32_t p = image.at(x, y);
        pixels.push_back({int(p >> 16), int(p >> 8 & 255), int(p & 255)});
      }
    return pixels;
  };
  auto drawn = [](const std::vector<std::array<int, 3>>& pixels) {
    return std::any_of(pixels.begin(), pixels.end(), [](const auto& p) { return p[0] + p[1] + p[2] > 0; });
  };
  // Two rows and more north of him: seen while he looked north, behind him now.
  int remembered = 0;
  for (int row = 1; row <= 10; ++row)
    for (int column = 1; column <= 25; ++column) {
      if (!drawn(tile(ahead, column, row))) continue;
      const auto pixels = tile(turned, column, row);
      ASSERT_TRUE(drawn(pixels)) << "remembered, not forgotten: tile " << column << "," << row;
      ++remembered;
      for (const auto& [r, g, b] : pixels) {
        ASSERT_FALSE(std::min({r, g, b}) >= 150) << "near white at tile " << column << "," << row;
        ASSERT_LE(std::max({r, g, b}) - std::min({r, g, b}), 12) << "grey, not tinted, at tile " << column << "," << row;
      }
    }
  EXPECT_GT(remembered, 20) << "he saw a good stretch of forest ahead";
  // The forest he now faces, south of him, in its summer green.
  int green = 0;
  for (int row = 13; row <= 23; ++row)
    for (int column = 1; column <= 25; ++column)
      for (const auto& [r, g, b] : tile(turned, column, row)) green += g > r + 20 && g > b + 20;
  EXPECT_GT(green, 5000);
}

// Zoomed into his cell, saved to the title and loaded again in the same run:
// he stands where he was saved, not where the zoom of the game before had
// brought him in, and the map round him looks as it did.
TEST_F(WorldWalk, LoadedAgainInTheSameRunHeStandsWhereHeWasSaved) {
  ASSERT_NO_FATAL_FAILURE(move_to_a_world_of_known_sheets_before_the_first_chance_roll());
  // In, two steps north, saved to the title; loaded again, his story's key.
  const std::string keys = std::string(kLoadAndPlay) + "{Left}{Left}{Up}{Enter}{wait 2000} {wait 2000}" +
                           "{Up}{wait 1000}{Up}{wait 1000}{snap local}" + kSaveToTheTitleAndLoadAgain + "{snap again}" +
                           kSaveAndQuit;
  auto result = run(keys);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const ndv::Player saved = record();
  EXPECT_EQ(field(saved.map_name, sizeof saved.map_name), "TAA4523") << "the local map of his cell";
  const Image local = snap("local"), again = snap("again");
  EXPECT_EQ(differing_pixels(local, again, 15, 25, 464, 484), 0) << "the map view round him";
}

// North into the forest and out; south onto the village, which takes him in,
// and out over its north edge (its people keep him from zooming out), a step
// north of it on the world map; then west onto the cave, which takes him down. Each map is made as
// he comes, in the world's folder for the forest and his own for the places,
// and each looks different on the screen.
TEST_F(WorldWalk, AForestAVillageAndACaveAreMadeAsHeComes) {
  ASSERT_NO_FATAL_FAILURE(move_to_a_world_of_known_sheets_before_the_first_chance_roll());
  const std::string keys = std::string(kLoadAndPlay) + "{Left}{Left}{Up}{Enter}{wait 2000} {wait 2000}{snap forest}" +
                           "{Enter}{wait 2000}{Left}{Left}{Left}{Left}{Up}{Up}{wait 2000} {wait 2000}" +
                           "{snap village}{Left}{Left}{Left}{Left}{Up}{Up}y{wait 2000}{Left}{Left}{Up}" +
                           "{wait 2000}{snap cave}" + kSaveAndQuit;
  auto result = run(keys);
  ASSERT_EQ(result.exit_code, 0) << result.output;

  const ndv::Player saved = record();
  EXPECT_EQ(field(saved.map_name, sizeof saved.map_name), "1m01") << "in the first level of his first cave";
  EXPECT_EQ(saved.return_level, ndv::kWorldMapKind);
  EXPECT_EQ(saved.world_cell_x, 44);
  EXPECT_EQ(saved.world_cell_y, 24);
  auto map_of = [&](const fs::path& file) {
    std::string text = cr_less(file);
    return std::pair{text.substr(0, text.find('\n')), text.substr(text.find('\n') + 1)};
  };
  auto [forest_header, forest] = map_of(fs::path("WORLD") / "TAA4523.map");
  EXPECT_EQ(forest_header, "LOCAL!~EXIT~");
  EXPECT_GT(std::count(forest.begin(), forest.end(), char(kGround)), 100);
  auto [village_header, village] = map_of(fs::path("AINO") / "TAA4525.map");
  EXPECT_EQ(village_header, "LOCAL!");
  EXPECT_GT(std::count(village.begin(), village.end(), char(42)), 10) << "fences";
  EXPECT_GT(std::count(village.begin(), village.end(), char(254)), 3) << "doors of houses";
  auto [cave_header, cave] = map_of(fs::path("AINO") / "1m01.map");
  EXPECT_EQ(cave_header, "INTERIOR!");
  EXPECT_EQ(std::count(cave.begin(), cave.end(), char(29)), 1) << "one way out";

  Image shots[3];
  const char* names[3] = {"forest", "village", "cave"};
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(read_png(folder_ / "snaps" / (std::string(names[i]) + ".png"), &shots[i]));
  // By night a cave may show him only the few cells round him: a few thousand
  // pixels still tell it from the forest.
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
      EXPECT_GT(differing_pixels(shots[i], shots[j], 14, 24, 465, 485), 4000) << names[i] << " and " << names[j];
}

// In the forest north of the start, whose world is named KIESSENKAARRE, a
// hidden cave laid a step east of him (no key of a player lays one there):
// he steps into it, and the region line names the cave within the forest
// within the region whole, however long the name.
TEST_F(WorldWalk, ACaveWithinAPlaceIsNamedWholeOnTheRegionLine) {
  ASSERT_NO_FATAL_FAILURE(move_to_a_world_of_known_sheets_before_the_first_chance_roll());
  write_file(folder_ / "AINO" / "GLOBNFO.NFO", "NDVAA.NFO\nKIESSENKAARRE\n");
  auto zoomed = run(std::string(kLoadAndPlay) + "{Left}{Left}{Up}{Enter}{wait 2000} {wait 2000}" + kSaveAndQuit);
  ASSERT_EQ(zoomed.exit_code, 0) << zoomed.output;
  ASSERT_EQ(his_map_name(), "TAA4523");
  const auto [x, y] = his_map_cell();
  std::vector<std::string> rows = map_rows(his_map_file(".MAP").lexically_relative(folder_));
  ASSERT_GT(rows.size(), size_t(y));
  rows[size_t(y)][size_t(x + 1)] = char(242);  // the line after the header, a blank before the cells
  store_map_rows(his_map_file(".MAP").lexically_relative(folder_), rows);
  // The cave's creatures may come for him at once: the run ends with the
  // look at the cave.
  auto entered = run(std::string(kLoadAndPlay) + "{snap forest}" + turn_to(0) + "{Up}{wait 2000}{snap cave}");
  ASSERT_EQ(entered.exit_code, 3) << entered.output;
  const std::string font = text_of("NDV.FNT");
  EXPECT_GE(ndv_program::find_outlined_text(snap("forest"), font, "\"CONIFEREOUS FOREST AT KIESSENKAARRE\"", 20, 505, 460,
                                            530).ink, 0);
  EXPECT_GE(ndv_program::find_outlined_text(snap("cave"), font, "HIDDEN_CAVE ON CONIFEREOUS FOREST AT KIESSENKAARRE", 20,
                                            505, 460, 530).ink, 0);
}

// His bark map read: the sheets of his world, of the 23 rows a sheet the game
// saves holds, are drawn one under the other with no band of the bark between
// them: the two pixel rows under a sheet's last row are drawn as that row.
TEST_F(WorldWalk, AReadMapShowsItsSheetsWithoutAGapBetweenThem) {
  ASSERT_NO_FATAL_FAILURE(move_to_a_world_of_known_sheets_before_the_first_chance_roll());
  give_map();
  auto result = run(std::string(kLoadAndPlay) + "r{wait 1000}{Enter}{wait 2000}{snap map} {wait 1000}" + kSaveAndQuit);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const Image map = snap("map");
  ASSERT_GT(map.width, 0);
  // Sheet NDVAA at (45, 60), NDVAB under it at (45, 108): the rows between.
  for (int x = 45; x < 45 + 96; ++x) {
    EXPECT_EQ(map.at(x, 106), map.at(x, 104)) << x;
    EXPECT_EQ(map.at(x, 107), map.at(x, 104)) << x;
  }
}

// Round the village to the cell south of it, then a step north onto it: he
// comes into the village on its south edge, where its fence runs, and stands
// on a cell he can stand on beside the fence, not on it.
TEST_F(WorldWalk, AVillageEnteredFromTheSouthPutsHimBesideItsFenceNotOnIt) {
  ASSERT_NO_FATAL_FAILURE(move_to_a_world_of_known_sheets_before_the_first_chance_roll());
  // South-east, south-west, then north onto the village.
  const std::string keys = std::string(kLoadAndPlay) + "{Right}{Up}{Right}{Right}{Up}{Right}{Right}{Right}{Up}" +
                           "{wait 2000} {wait 2000}{snap village}:{wait 500}{snap here}" + kSaveAndQuit;
  auto result = run(keys);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const ndv::Player saved = record();
  ASSERT_EQ(field(saved.map_name, sizeof saved.map_name), "TAA4525") << "in the village";
  EXPECT_GE(saved.saved_y, 33) << "on its south edge";
  const std::string village = cr_less(fs::path("AINO") / "TAA4525.map");
  std::vector<std::string> rows;
  for (size_t at = village.find('\n') + 1; at < village.size(); at = village.find('\n', at) + 1) {
    rows.push_back(village.substr(at, village.find('\n', at) - at));
    if (village.find('\n', at) == std::string::npos) break;
  }
  ASSERT_GE(rows.size(), size_t(saved.saved_y - ndv::kMapOffsetY));
  const std::string& row = rows[size_t(saved.saved_y - ndv::kMapOffsetY - 1)];
  ASSERT_GT(row.size(), size_t(saved.saved_x - ndv::kMapOffsetX));
  const int under = uint8_t(row[size_t(saved.saved_x - ndv::kMapOffsetX)]);
  EXPECT_NE(under, kFence) << "he stands on " << under;
  EXPECT_GT(std::count(village.begin(), village.end(), char(kFence)), 10) << "the village has its fence";
  const std::string here = ndv_program::notebox_text(snap("here"), text_of("NDV.FNT"));
  EXPECT_EQ(here.find("Fence"), std::string::npos) << here;
}

// The walk into the village and on into the cave writes two entries in his
// log. The log screen (L, and the LOG of his profile, p) shows them from the
// top, each line on the next row of the text grid: the cave's entry first, its
// header as a key button on row 3 and its text on row 4; a row of space, then
// the village's header on row 6 and its text on row 7.
TEST_F(WorldWalk, HisLogShowsItsLinesOnTheRowsOfTheTextGridOneAfterAnother) {
  ASSERT_NO_FATAL_FAILURE(move_to_a_world_of_known_sheets_before_the_first_chance_roll());
  const std::string keys = std::string(kLoadAndPlay) + "{Left}{Left}{Up}{Enter}{wait 2000} {wait 2000}" +
                           "{Enter}{wait 2000}{Left}{Left}{Left}{Left}{Up}{Up}{wait 2000} {wait 2000}" +
                           "{Left}{Left}{Left}{Left}{Up}{Up}y{wait 2000}{Left}{Left}{Up}{wait 2000}" +
                           "L{wait 500}{snap log}{Esc}{wait 500}p{wait 500}{Right}{Right}{Right}{Enter}{wait 500}"
                           "{snap profile_log}{Esc}{wait 500}{Esc}{wait 500}" + kSaveAndQuit;
  auto result = run(keys);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const std::string log = cr_less(fs::path("AINO") / "PLAYER.LOG");
  ASSERT_NE(log.find("You enter a cave."), std::string::npos) << log;
  ASSERT_NE(log.find("You enter settled area."), std::string::npos) << log;

  const std::string font = text_of("NDV.FNT");
  // Whether the text stands at (x, y) in one colour: every pixel of its
  // glyphs' ink in that colour, every other one not. A key button's lower
  // edge may touch the top row of the cells of the line under it, so that
  // row is not read.
  auto stands_at = [&](const Image& shot, const std::string& text, int x, int y) {
    int64_t ink = -1;
    for (size_t i = 0; i < text.size(); ++i)
      for (int row = 1; row < 10; ++row)
        for (int col = 0; col < 8; ++col) {
          const uint32_t pixel = shot.at(x + 8 * int(i) + col, y + row);
          if (font[size_t(uint8_t(text[i]) * 80 + row * 8 + col)] == 1) {
            if (ink < 0) ink = pixel;
            if (pixel != ink) return false;
          } else if (pixel == ink) {
            return false;
          }
        }
    return ink >= 0;
  };
  // The row of the grid (ceil(11.75 k)) on which the text stands, from x;
  // -1 when none.
  auto row_of = [&](const Image& shot, const std::string& text, int x) {
    for (int k = 1; k < 47; ++k)
      if (stands_at(shot, text, x, (47 * k + 3) / 4)) return k;
    return -1;
  };
  for (const char* name : {"log", "profile_log"}) {
    SCOPED_TRACE(name);
    const Image shot = snap(name);
    ASSERT_GT(shot.width, 0);
    // (He comes into the village beside its fence, on its top row, a step
    // nearer its edge than the fence he once stood on.)
    const int cave_header = row_of(shot, "Log entry at time 03:10", 13);
    EXPECT_EQ(cave_header, 3);
    EXPECT_EQ(row_of(shot, "You enter a cave.", 10), cave_header + 1);
    EXPECT_EQ(row_of(shot, "Log entry at time 03:07", 13), cave_header + 3);
    EXPECT_EQ(row_of(shot, "You enter settled area.", 10), cave_header + 4);
  }
}

// North to the edge of the world: "no" keeps him on his sheet as he was; "yes"
// takes him over it into a new world, made for him as a new game makes one (a
// random world entered, the first start scenario, the creatures copied), and
// he stands on its start sheet.
TEST_F(WorldWalk, OverTheWorldsEdgeIntoANewWorld) {
  ASSERT_NO_FATAL_FAILURE(move_to_a_world_of_known_sheets_before_the_first_chance_roll());
  std::string keys = std::string(kLoadAndPlay) + "{Left}{Left}";
  for (int i = 0; i < 12; ++i) keys += "{Up}";
  keys += "{wait 1000}{snap edge}n{wait 1000}{snap stayed}{Up}{wait 1000}y{wait 3000}"
          "r{wait 5000}y{wait 2000}0{Enter}{wait 2000}{snap preview}y{wait 3000}q{wait 2000}x{wait 3000}"
          "x{wait 3000}{snap new}";  // his new start's story: no first-time welcome, no browser
  keys += kSaveAndQuit;
  auto result = run(keys);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  // The new world's scenario is shown with its story before he takes it, as
  // for a new character.
  const Image preview = snap("preview");
  ASSERT_GT(preview.width, 0);
  EXPECT_GT(colours_in(preview, 10, 30, 180, 40), 2) << "the question, seen";
  EXPECT_GT(colours_in(preview, 10, 340, 600, 480), 10) << "its story on the picture";

  Image edge, stayed, arrived;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "edge.png", &edge));
  ASSERT_TRUE(read_png(folder_ / "snaps" / "stayed.png", &stayed));
  ASSERT_TRUE(read_png(folder_ / "snaps" / "new.png", &arrived));
  EXPECT_EQ(differing_pixels(edge, stayed, 14, 24, 465, 485), 0) << "\"no\" leaves him and his view as they were";
  EXPECT_GT(differing_pixels(stayed, arrived, 14, 24, 465, 485), 20000) << "another land";

  const ndv::Player saved = record();
  std::string start = cr_less(fs::path("AINO") / "STARTMAP");
  start = start.substr(0, start.find('\n'));
  EXPECT_EQ(field(saved.map_name, sizeof saved.map_name), start) << "on the new world's start sheet";
  EXPECT_EQ(saved.world_columns, 20);
  EXPECT_NE(field(saved.world_dir, 9), "WORLD") << "a world of his own";
  EXPECT_TRUE(exists(fs::path("AINO") / (start + ".PLM"))) << "saved where he now stands";
}

// A fox of his world's creature file, six cells ahead of the start along the
// open row, penned by big stones that hide nothing: its cell shows the fox
// each time the view is drawn again, never the ground, and an awake fox
// flickers between its picture and its second frame. This world's foxes are
// about at dusk and dawn; this one is made a night hunter, so that it is
// awake at three in the morning, before the night's first chance event is
// rolled at four. Turning on the world map takes no time, so nothing moves.
TEST_F(WorldWalk, AFoxOfHisWorldIsDrawnAsAFoxWithItsFlicker) {
  ASSERT_NO_FATAL_FAILURE(move_to_a_world_of_known_sheets_before_the_first_chance_roll());
  std::string roster = text_of(fs::path("AINO") / "CONSTANT.CRE");
  int fox = 0;
  ndv::Creature c{};
  for (int n = 1; size_t(n + 1) * ndv::kCreatureRecordBytes <= roster.size() && fox == 0; ++n) {
    c = ndv::read_creature_record(std::span<const uint8_t, ndv::kCreatureRecordBytes>(
        reinterpret_cast<const uint8_t*>(roster.data()) + n * ndv::kCreatureRecordBytes, ndv::kCreatureRecordBytes));
    if (c.picture == 144) fox = n;
  }
  ASSERT_NE(fox, 0) << "a fox in his world's creature file";
  c.activity = 0;
  ndv::write_creature_record(c, std::span<uint8_t, ndv::kCreatureRecordBytes>(
                                    reinterpret_cast<uint8_t*>(roster.data()) + fox * ndv::kCreatureRecordBytes,
                                    ndv::kCreatureRecordBytes));
  write_file(folder_ / "AINO" / "CONSTANT.CRE", roster);
  constexpr int kFoxX = 51, kStone = 17;
  std::vector<std::pair<std::pair<int, int>, int>> pen;
  for (int y = 23; y <= 25; ++y)
    for (int x = kFoxX - 1; x <= kFoxX + 1; ++x)
      if (x != kFoxX || y != 24) pen.push_back({{x, y}, kStone});
  write_file(folder_ / "WORLD" / "NDVAA.MAP", world_sheet(pen));
  std::string things(ndv::kThingBytes * ndv::kThingListSize, '\0');
  ndv::write_thing(ndv::Thing{uint8_t(kFoxX - 20), 12, ndv::kThingCreature, 1, fox},
                   std::span<uint8_t, ndv::kThingBytes>(reinterpret_cast<uint8_t*>(things.data()), ndv::kThingBytes));
  write_file(folder_ / "WORLD" / "NDVAA.DAT", things);
  std::string keys = kLoadAndPlay;
  constexpr int kShots = 12;
  for (int i = 0; i < kShots; ++i) keys += "{Left}{Right}{snap fox" + std::to_string(i) + "}";
  keys += kSaveAndQuit;
  auto result = run(keys);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  // The view's tiles are 18 by 20 from (15, 25); the player's is the 13th of
  // its row, the 12th row.
  auto tile = [](const Image& image, int column) {
    std::vector<uint32_t> pixels;
    const int x0 = 15 + 18 * (column - 1), y0 = 25 + 20 * 11;
    for (int y = y0 + 1; y < y0 + 19; ++y)
      for (int x = x0 + 1; x < x0 + 17; ++x) pixels.push_back(image.at(x, y));
    return pixels;
  };
  const int column = 13 + kFoxX - 45;
  std::vector<std::vector<uint32_t>> looks;
  for (int i = 0; i < kShots; ++i) {
    Image shot;
    ASSERT_TRUE(read_png(folder_ / "snaps" / ("fox" + std::to_string(i) + ".png"), &shot));
    const auto fox_tile = tile(shot, column);
    EXPECT_NE(fox_tile, tile(shot, column - 2)) << "the fox is drawn, not the ground";
    if (std::find(looks.begin(), looks.end(), fox_tile) == looks.end()) looks.push_back(fox_tile);
  }
  EXPECT_EQ(looks.size(), 2u) << "the fox and its flicker frame";
}

// A bear met in the world the title menu made for him in his own folder: the
// tester's "+" keys, which a "DEVKEYS.TXT" in the game's folder offers, lay a
// bear's trail end where he stands on the world map, and the turn he passes
// there brings the encounter. Zoomed in, the one bear the notebox told of
// stands on the local map: drawn on its cell as he arrives, in the area's
// files when he has saved at once, and named when he examines its cell after
// a load.
TEST_F(WorldWalk, ABearMetOnTheWorldMapStandsOnTheLocalMap) {
  ASSERT_TRUE(start_from_made_save());
  write_file(folder_ / "DEVKEYS.TXT", "zz\r\n");
  // His first load: the welcome, the game-info browser and his story.
  std::string keys = std::string(kFirstLoadAndPlay) +
                     "+zzT{wait 500}BEAR{Enter}{wait 500}.{wait 3000}{snap met} {wait 3000} {wait 3000}";
  // The local map as he arrives, the bear rushing at him; saved at once.
  keys += std::string("{snap local}") + kSaveAndQuit;
  auto result = run(keys);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const std::string font = text_of("NDV.FNT");
  Image met, local;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "met.png", &met));
  ASSERT_TRUE(read_png(folder_ / "snaps" / "local.png", &local));
  std::string told = notebox_text(met, font);
  std::replace(told.begin(), told.end(), '\n', ' ');
  EXPECT_NE(told.find("You encounter something. You have a feeling that it's a Bear..."), std::string::npos) << told;

  // Saved on the local map of the world cell he stood on, the area's beings
  // in his folder.
  const ndv::Player saved = record();
  EXPECT_EQ(saved.return_level, ndv::kWorldMapKind);
  const std::string area = field(saved.map_name, sizeof saved.map_name);
  ASSERT_TRUE(area.starts_with("T")) << "a local map: " << area;
  const fs::path area_things = fs::path("AINO") / (area + ".dat");
  ASSERT_TRUE(exists(area_things));
  const std::string things = text_of(area_things);
  const std::vector<ndv::Creature> beings = creature_file(fs::path("AINO") / "AINO.CRS");
  // The bears of the area, and the first of them in sight: the view's tiles
  // are 18 by 20 from (15, 25), his the 13th of the 12th row.
  int bears = 0, dx = 0, dy = 0;
  bool in_sight = false;
  std::string seen;
  for (size_t at = 0; at + ndv::kThingBytes <= things.size(); at += ndv::kThingBytes) {
    const ndv::Thing t = ndv::read_thing(std::span<const uint8_t, ndv::kThingBytes>(
        reinterpret_cast<const uint8_t*>(things.data() + at), ndv::kThingBytes));
    if (t.kind != ndv::kThingCreature) continue;
    const size_t number = size_t(t.id - ndv::kCreatureIdBase);
    ASSERT_LT(number, beings.size());
    const std::string name = field(beings[number].shown_name, sizeof beings[number].shown_name);
    seen += name + "; ";
    if (name != "Bear") continue;
    ++bears;
    const int column = 13 + t.x + ndv::kMapOffsetX - saved.saved_x, row = 12 + t.y + ndv::kMapOffsetY - saved.saved_y;
    if (in_sight || column < 1 || column > 25 || row < 1 || row > 23) continue;
    in_sight = true;
    dx = column - 13, dy = row - 12;
    // The bear's brown fur over the ground, not the ground alone.
    const int x0 = 15 + 18 * (column - 1), y0 = 25 + 20 * (row - 1);
    int fur = 0;
    for (int y = y0 + 1; y < y0 + 19; ++y)
      for (int x = x0 + 1; x < x0 + 17; ++x) {
        const uint32_t c = local.at(x, y);
        const int r = int(c >> 16), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
        fur += r > g && g > b && r - b > 30;
      }
    EXPECT_GT(fur, 60) << "a bear drawn on its cell " << column << "," << row;
  }
  EXPECT_EQ(bears, 1) << "the one bear met; the area's beings: " << seen;
  ASSERT_TRUE(in_sight) << "the bear in view";

  // Loaded again, the cell examined: the bear is told of, still rushing at him
  // as he was saved.
  keys = std::string(kLoadAndPlay) + "{F3}{wait 500}";
  for (int i = 0; i < std::abs(dx); ++i) keys += dx > 0 ? "{Right}" : "{Left}";
  for (int i = 0; i < std::abs(dy); ++i) keys += dy > 0 ? "{Down}" : "{Up}";
  keys += std::string("{Enter}{wait 1000}{snap examined} {wait 1000}") + kSaveAndQuit;
  auto looked = run(keys);
  ASSERT_EQ(looked.exit_code, 0) << looked.output;
  Image examined;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "examined.png", &examined));
  told = notebox_text(examined, font);
  EXPECT_NE(told.find("ENTER takes it, ESC cancels.\nAggressive Bear\n"), std::string::npos) << told;
  // The more-prompt offers the bear's page in the hint box over the lower part
  // of the map information window: what shows of the window above the box is
  // empty, no caption cut in half.
  EXPECT_EQ(colours_in(examined, 24, kMapInformationBody, 456, 534), 1) << "the window above the hint box";
  EXPECT_GT(colours_in(examined, 10, 540, 470, 590), 3) << "the hint box with its texts";
}

// Loaded standing on the village's cell of the world map, Enter takes him
// into the village with no step to tell the edge he came by: the middle of
// the map, where a small house is laid (his record and the village's map are
// edited only for that). He comes in on its open ground beside the house,
// where he can walk out, not inside on its floor.
TEST_F(WorldWalk, AVillageEnteredByEnterAfterALoadPutsHimOnItsOpenGround) {
  ASSERT_NO_FATAL_FAILURE(walk_into_the_village());
  ndv::Player p = record();
  std::strcpy(p.map_name, "NDVAA");
  p.return_level = ndv::kWorldMapKind;
  p.saved_x = 45;
  p.saved_y = 25;
  store(p);
  const fs::path map_file = fs::path("AINO") / "TAA4525.map";
  std::vector<std::string> rows = map_rows(map_file);
  const int house[3][3] = {{218, 196, 191}, {179, 95, 179}, {192, 208, 217}};  // walls round a floor at (44, 24)
  for (int dy = 0; dy < 3; ++dy)
    for (int dx = 0; dx < 3; ++dx) rows[size_t(23 + dy - ndv::kMapOffsetY)][size_t(43 + dx - ndv::kMapOffsetX)] = char(house[dy][dx]);
  store_map_rows(map_file, rows);
  auto result = run(std::string(kLoadAndPlay) + "{Enter}{wait 2000} {wait 2000}{snap village}" + kSaveAndQuit);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const ndv::Player saved = record();
  ASSERT_EQ(field(saved.map_name, sizeof saved.map_name), "TAA4525") << "in the village";
  const int x = saved.saved_x, y = saved.saved_y;
  EXPECT_FALSE(x >= 43 && x <= 45 && y >= 23 && y <= 25) << "in the house at " << x << "," << y;
  rows = map_rows(map_file);
  EXPECT_EQ(uint8_t(rows[size_t(y - ndv::kMapOffsetY)][size_t(x - ndv::kMapOffsetX)]), kGround) << x << "," << y;
  EXPECT_GT(colours_in(snap("village"), 20, 30, 460, 480), 10) << "the village drawn";
}

}  // namespace
