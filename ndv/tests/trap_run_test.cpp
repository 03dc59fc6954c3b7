// A character of the title menu, of the first start scenario, played once:
// headless he sets the Big lever-trap his scenario gave him beside him, steps
// onto it and is caught, then bumps into a fence that stands beyond it. The
// trap that holds him bites no more at a refused step, his wounds stay as
// they were, and a step to open ground takes him off it. Another, of the
// abandoned building site's start, asks for the cottage's next wall while he
// stands on its cell: refused until he steps aside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/creatures/creature.h"
#include "ndv/items/object_record.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_record.h"
#include "ndv/tests/world_walk_fixture.h"

namespace {

namespace fs = std::filesystem;
using ndv_program::Image;
using ndv_program::WorldWalk;

class TrapRun : public WorldWalk {
 protected:
  // The character made and played once, set down on open ground the test
  // lays over the map he stands on, a fence two cells east of him, with the
  // Big lever-trap his start scenario gave him as all his pack: the clearing
  // and the pack are what no key of a player gives him, and the name says so.
  void set_down_by_a_laid_fence_with_only_his_lever_trap() {
    ASSERT_TRUE(start_from_played_save());
    const auto [x, y] = his_map_cell();
    ASSERT_TRUE(x >= 1 && x + 2 <= 48 && y >= 1 && y + 1 <= 23) << "the clearing fits round him at " << x << "," << y;
    std::vector<std::string> rows(23, std::string(48, char(ndv_program::kGround)));
    rows[size_t(y - 1)][size_t(x + 1)] = char(ndv_program::kFence);
    lay_his_map("LOCAL!", rows);
    lay_his_things({});
    const ndv::Player p = record();
    int32_t trap = 0;
    for (int row = 0; row < ndv::kInventoryRows && trap == 0; ++row)
      if (p.inventory_ids[row] >= ndv::kFirstInstanceId &&
          field(own_object(p.inventory_ids[row]).name, sizeof(ndv::ObjectRecord::name)) == "Big lever-trap")
        trap = p.inventory_ids[row];
    ASSERT_NE(trap, 0) << "the first start scenario gives him a Big lever-trap";
    carry_only(trap);
  }
  // The notebox's lines in a snapshot, joined into one.
  std::string notes_in(const Image& shot) {
    std::string notes = ndv_program::notebox_text(shot, text_of("NDV.FNT"));
    std::replace(notes.begin(), notes.end(), '\n', ' ');
    return notes;
  }
  static int count_of(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  static int wound_severity(const ndv::Player& p) {
    int sum = 0;
    for (int slot = 0; slot < ndv::kPlayerWoundSlots; ++slot) sum += p.player_wound_table.severity[slot];
    return sum;
  }
};

TEST_F(TrapRun, AHeldManBumpingIntoAFenceIsNotBittenAgainAndAStepFreesHim) {
  ASSERT_NO_FATAL_FAILURE(set_down_by_a_laid_fence_with_only_his_lever_trap());
  const auto [x, y] = his_map_cell();
  // Apply the trap, set east of him; face east and step onto it.
  auto caught = run(std::string(ndv_program::kLoadAndPlay) + "{snap start}a{wait 1000}{Enter}{wait 1000}6{wait 3000}" +
                    "{snap set}" + turn_to(0) + "{Up}{wait 3000}{snap caught}" + ndv_program::kSaveAndQuit);
  ASSERT_EQ(caught.exit_code, 0) << caught.output;
  const std::string caught_notes = notes_in(snap("caught"));
  ASSERT_EQ(count_of(caught_notes, "Trap snaps around your foot!"), 1) << notes_in(snap("set")) << " / " << caught_notes;
  ASSERT_EQ(his_map_cell(), std::make_pair(x + 1, y)) << "on the trap";
  const ndv::Player held = record();

  // Twice into the fence east of the trap; then south, to open ground.
  auto bumped = run(std::string(ndv_program::kLoadAndPlay) + "{snap loaded}{Up}{wait 3000}{snap bump1}{Up}{wait 3000}" +
                    "{snap bump2}" + turn_keys(0, 6) + "{Up}{wait 3000}{snap off}" + ndv_program::kSaveAndQuit);
  ASSERT_EQ(bumped.exit_code, 0) << bumped.output;
  // The trap let go springs empty ("Clang!"), but it takes no foot again.
  for (const char* shot : {"bump1", "bump2", "off"}) {
    const std::string notes = notes_in(snap(shot));
    EXPECT_EQ(count_of(notes, "Trap snaps"), 0) << shot << ": " << notes;
  }
  EXPECT_NE(notes_in(snap("bump1")).find("You manage to loosen the trap and set yourself free."), std::string::npos)
      << notes_in(snap("bump1"));
  const ndv::Player after = record();
  EXPECT_EQ(wound_severity(after), wound_severity(held)) << "no blow more";
  EXPECT_EQ(his_map_cell(), std::make_pair(x + 1, y + 1)) << "stepped off, south";
}

// A timid wolf of his world, weak and awake, held in a Big lever-trap laid
// five steps east of him in the clearing (no key of a player sets a wolf in
// his trap, and the name says so): he passes twelve turns watching it. It
// startles at him again and again, but the trap holds it where it is, and no
// note says it moved.
TEST_F(TrapRun, AWolfHeldInATrapLaidForItIsNeverSaidToMoveFurther) {
  ASSERT_NO_FATAL_FAILURE(set_down_by_a_laid_fence_with_only_his_lever_trap());
  const auto [x, y] = his_map_cell();
  ASSERT_LE(x + 5, 48);
  const ndv::Player p = record();
  const int32_t trap = p.inventory_ids[0];
  const fs::path roster = fs::path("AINO") / "CONSTANT.CRE";
  std::vector<ndv::Creature> all = creature_file(roster);
  const int wolf = first(all, [](const ndv::Creature& c) { return field(c.shown_name, sizeof c.shown_name) == "Wolf"; });
  ASSERT_GT(wolf, 0);
  ndv::Creature& w = all[size_t(wolf)];
  w.mode = ndv::kModeIdle;
  w.activity = 4;  // awake at any hour
  w.posture = 0;
  w.temperament = ndv::kTemperamentSkittish;
  w.strength = w.intelligence = 5;
  store_creatures(roster, all, {wolf});
  lay_his_things({{uint8_t(x + 5), uint8_t(y), ndv::kThingTrap, 1, trap},
                  {uint8_t(x + 5), uint8_t(y), ndv::kThingCreature, 1, wolf}});
  std::string keys = std::string(ndv_program::kLoadAndPlay) + turn_to(0);
  for (int turn = 0; turn < 12; ++turn) keys += ".{wait 300}{snap turn" + std::to_string(turn) + "}";
  auto watched = run(keys + ndv_program::kSaveAndQuit);
  ASSERT_EQ(watched.exit_code, 0) << watched.output;
  std::string notes;
  for (int turn = 0; turn < 12; ++turn) notes += notes_in(snap("turn" + std::to_string(turn))) + " / ";
  EXPECT_NE(notes.find("Wolf"), std::string::npos) << "the wolf is seen: " << notes;
  EXPECT_EQ(notes.find("Wolf startles and moves further."), std::string::npos) << notes;
  // Still in the trap.
  const std::string things = text_of(his_map_file(".DAT").lexically_relative(folder_));
  bool held = false;
  for (size_t at = 0; at + ndv::kThingBytes <= things.size(); at += ndv::kThingBytes) {
    const ndv::Thing t = ndv::read_thing(std::span<const uint8_t, ndv::kThingBytes>(
        reinterpret_cast<const uint8_t*>(things.data() + at), ndv::kThingBytes));
    held |= t.kind == ndv::kThingCreature && t.x == x + 5 && t.y == y;
  }
  EXPECT_TRUE(held) << "the wolf stays on the trap";
}

// Running on, he runs a step east and looks at the ground there (a note
// repeated at once is not told again), then runs into the fence laid beyond
// it: that step is refused and nothing says he ran; then a step south onto
// open ground, which he runs.
TEST_F(TrapRun, RunningIntoTheLaidFenceIsNotToldAsARun) {
  ASSERT_NO_FATAL_FAILURE(set_down_by_a_laid_fence_with_only_his_lever_trap());
  const auto [x, y] = his_map_cell();
  auto ran = run(std::string(ndv_program::kLoadAndPlay) + turn_to(0) + "R{wait 500}{Up}{wait 500}{snap ran}" +
                 ":{wait 500}{Up}{wait 500}{snap fence}" + turn_keys(0, 6) + "{Up}{wait 500}{snap ground}" +
                 ndv_program::kSaveAndQuit);
  ASSERT_EQ(ran.exit_code, 0) << ran.output;
  const std::string notes[] = {notes_in(snap("ran")), notes_in(snap("fence")), notes_in(snap("ground"))};
  EXPECT_NE(notes[0].find("Running started."), std::string::npos) << notes[0];
  EXPECT_EQ(count_of(notes[0], "You run."), 1) << notes[0];
  EXPECT_EQ(count_of(notes[1], "You run."), 1) << "the fence's refusal: " << notes[1];
  EXPECT_EQ(count_of(notes[2], "You run."), 2) << notes[2];
  EXPECT_EQ(his_map_cell(), std::make_pair(x + 1, y + 1)) << "a step east and one south";
}

// A character of the title menu who takes the start scenario of the abandoned
// building site: a cottage whose groundwork is laid and whose first two walls
// stand, its next wall's cell (17,13 of the map) open, logs lying south-east
// of that cell. Headless he walks onto that cell and asks to continue
// building: the job is refused with its note and nothing is raised or used
// up; one step south, beside the same logs, and the wall goes up where he
// stood, taking seven of them.
class BuildingSiteRun : public ndv_program::SavedCharacterTest {
 protected:
  // A file of the map he stands on, as the game named it in his folder (its
  // ending in either case).
  std::string his_map_text(const std::string& ending) {
    const fs::path upper = his_map_file(ending);
    for (const auto& file : fs::directory_iterator(upper.parent_path())) {
      std::string name = file.path().filename().string();
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::toupper(c)); });
      if (name == upper.filename().string()) return text_of(fs::relative(file.path(), folder_));
    }
    return {};
  }
  // The terrain byte of a cell of the map he stands on, as its file holds it.
  int terrain_at(int x, int y) {
    const std::string map = his_map_text(".MAP");
    size_t at = 0;
    for (int line = 0; line < y; ++line) at = map.find('\n', at) + 1;
    return uint8_t(map[at + size_t(x)]);
  }
  // The logs lying on a cell of the map he stands on (the things of the map
  // file stand on its cells), as the site's maker lays them: of the log's
  // template.
  int logs_at(int x, int y) {
    const std::string catalogue = text_of(fs::path("AINO") / "CONSTANT.OBJ");
    const auto is_log = [&](int32_t id) {
      const size_t at = size_t(id) * ndv::kObjectRecordBytes;
      if (id <= 0 || at + ndv::kObjectRecordBytes > catalogue.size()) return false;
      std::vector<uint8_t> record(catalogue.begin() + long(at), catalogue.begin() + long(at + ndv::kObjectRecordBytes));
      const ndv::ObjectRecord o = ndv::read_object_record(std::span<const uint8_t, ndv::kObjectRecordBytes>(record.data(), record.size()));
      return field(o.name, sizeof o.name) == "Log";
    };
    const std::string bytes = his_map_text(".DAT");
    int logs = 0;
    for (size_t n = 0; n + ndv::kThingBytes <= bytes.size(); n += ndv::kThingBytes) {
      std::vector<uint8_t> record(bytes.begin() + long(n), bytes.begin() + long(n + ndv::kThingBytes));
      const ndv::Thing t = ndv::read_thing(std::span<const uint8_t, ndv::kThingBytes>(record.data(), ndv::kThingBytes));
      if (t.kind == ndv::kThingItem && t.x == x && t.y == y && is_log(t.id)) logs += t.count;
    }
    return logs;
  }
};

TEST_F(BuildingSiteRun, NoWallGoesUpOnTheCellHeStandsOnAndOneStepAsideItDoes) {
  std::string create = ndv_program::kCreateAndQuit;
  const std::string first = "y{wait 2000}0{Enter}";
  create.replace(create.find(first), first.size(), "y{wait 2000}4{Enter}");
  auto made = run(create);
  ASSERT_EQ(made.exit_code, 0) << made.output;
  // His first load: the welcome, the browser, the story, and the notes of
  // his way into the site ahead of a more-prompt.
  auto played = run(std::string(ndv_program::kFirstLoadAndPlay) + " {wait 2000}" + ndv_program::kSaveAndQuit);
  ASSERT_EQ(played.exit_code, 0) << played.output;
  ASSERT_EQ(his_map_cell(), std::make_pair(24, 11)) << "east of the groundwork";
  constexpr int kWallX = 17, kWallY = 13, kGroundworkFloor = ndv::terrain_byte::kGroundworkFloor;
  constexpr int kCottageCorner = 192;  // the wall that goes up there: the cottage's south-west corner
  ASSERT_EQ(terrain_at(kWallX, kWallY), kGroundworkFloor);
  const int logs = logs_at(18, 14);
  ASSERT_GE(logs, 7);

  // West along his row over the groundwork, south onto the wall's cell; then
  // Make, "Buildings & Misc.", "Continue building".
  const std::string build = "M{wait 500}8{wait 500}4{wait 1000}";
  auto refused = run(std::string(ndv_program::kLoadAndPlay) + turn_to(4) + "{Up}{Up}{Up}{Up}{Up}{Up}{Up}" +
                     ndv_program::SavedCharacterTest::turn_keys(4, 6) + "{Up}{Up}{wait 1000}" + build +
                     "{snap refused}" + ndv_program::kSaveAndQuit);
  ASSERT_EQ(refused.exit_code, 0) << refused.output;
  ASSERT_EQ(his_map_cell(), std::make_pair(kWallX, kWallY));
  std::string notes = ndv_program::notebox_text(snap("refused"), text_of("NDV.FNT"));
  std::replace(notes.begin(), notes.end(), '\n', ' ');
  EXPECT_NE(notes.find("You are standing where the building goes up"), std::string::npos) << notes;
  EXPECT_EQ(terrain_at(kWallX, kWallY), kGroundworkFloor) << "no wall under him";
  EXPECT_EQ(logs_at(18, 14), logs) << "the logs stay";

  auto built = run(std::string(ndv_program::kLoadAndPlay) + "{Up}{wait 1000}" + build + "{wait 100000}{snap built}" +
                   ndv_program::kSaveAndQuit);
  ASSERT_EQ(built.exit_code, 0) << built.output;
  ASSERT_EQ(his_map_cell(), std::make_pair(kWallX, kWallY + 1));
  EXPECT_EQ(terrain_at(kWallX, kWallY), kCottageCorner) << "the wall up where he stood";
  EXPECT_EQ(logs_at(18, 14), logs - 7);
}

}  // namespace
