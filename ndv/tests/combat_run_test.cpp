// A saved character on open ground, headless: facing a wolf he strikes with his
// spear through the aspect and zone menus to a told exchange, throws it, takes
// up an arrow beside his crossbow and shoots it (both at an open square: the
// struck wolf goes where it will); a wolf coming at him from afar is shot with
// a bow and its bites met with the defence menu; without the wolf, his old cut
// bleeds and is tended through his physician's skill, and a day of standing
// by heals his old wounds, as the wound list shows. The saved record and
// object file hold what changed.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/base/record_bytes.h"
#include "ndv/creatures/creature.h"
#include "ndv/items/object_record.h"
#include "ndv/tests/program_fixture.h"
#include "platform/tests/run_program.h"

namespace {

namespace fs = std::filesystem;
using ndv_program::Image;
using ndv_program::NdvProgramTest;
using ndv_program::read_png;
using pc::testing::write_file;

using ndv_program::kLoadAndPlay;
using ndv_program::kSaveAndQuit;
constexpr int kGround = 250;

std::string object_bytes(uint8_t object_class, uint8_t type, const char* name, const char* group, uint8_t point,
                         float weight, uint8_t flags, uint8_t range_class) {
  ndv::ObjectRecord o{};
  o.object_class = object_class;
  o.type = type;
  ndv::record_bytes::set_text(o.name, sizeof o.name, name);
  ndv::record_bytes::set_text(o.second_text, sizeof o.second_text, group);
  o.class_bytes[0] = o.class_bytes[1] = 200;
  o.class_bytes[2] = point;
  o.flags = flags;
  o.cover[2] = range_class;
  o.quality = 9;
  o.weight = o.full_weight = weight;
  std::vector<uint8_t> bytes(ndv::kObjectRecordBytes);
  ndv::write_object_record(o, std::span<uint8_t, ndv::kObjectRecordBytes>(bytes.data(), bytes.size()));
  return std::string(bytes.begin(), bytes.end());
}

class CombatRun : public NdvProgramTest {
 protected:
  void SetUp() override {
    NdvProgramTest::SetUp();
    for (const char* file : {"notes.std", "GAME.NFO", "NDVSTR.DAT"})
      fs::copy_file(fs::path(NDV_GAME_DIR) / file, folder_ / file);
    fs::create_directories(folder_ / "AINO");
    // A local map of open ground in daylight.
    std::string map = "LOCAL!\n";
    for (int row = 0; row < 23; ++row) map += " " + std::string(48, char(kGround)) + "\n";
    write_file(folder_ / "AINO" / "NDVAA.MAP", map);
    // The wolf: record 0 of the area's creature file, west of the player.
    ndv::Creature wolf{};
    wolf.body = ndv::kBodyWolf;
    wolf.picture = 129;
    std::strcpy(wolf.shown_name, "Wolf");
    wolf.size = 60;
    wolf.strength = wolf.endurance = wolf.dexterity = wolf.agility = 80;
    wolf.speed = 12;
    std::strcpy(wolf.cries[0], "howl");
    std::strcpy(wolf.cries[1], "growl");
    std::vector<uint8_t> creatures(ndv::kCreatureRecordBytes * 20, 0);
    ndv::write_creature_record(wolf, std::span<uint8_t, ndv::kCreatureRecordBytes>(creatures.data(),
                                                                                    ndv::kCreatureRecordBytes));
    write_file(folder_ / "AINO" / "AINO.CRS", std::string(creatures.begin(), creatures.end()));
    write_file(folder_ / "AINO" / "NDVAA.DAT", std::string(11 * 200, '\0'));
    // The spear in hand, the crossbow in the other, five arrows in the pack.
    write_file(folder_ / "AINO" / "AINO.OBJ",
               object_bytes(1, 2, "Hunting spear", "SPEAR", 9, 4.0f, ndv::kWieldedPrimary, 4) +
                   object_bytes(1, 5, "Crossbow", "CROSSBOW", 8, 6.0f, ndv::kWieldedSecondary, 8) +
                   object_bytes(1, 6, "Arrow", "BOW", 0, 0.1f, 0, 0));
    write_file(folder_ / "AINO" / "CONSTANT.OBJ", std::string(79 * 400, '\0'));
    std::string task(16, '\0');
    task[0] = task[4] = char(0xE8);  // the free game
    task[1] = task[5] = 3;
    write_file(folder_ / "AINO" / "TASKDATA", task);

    ndv::Player p{};
    std::strcpy(p.name, "Aino");
    std::strcpy(p.culture_name, "Lakeside");
    std::strcpy(p.map_name, "NDVAA");
    std::strcpy(p.world_sheet, "NDVAA");
    p.saved_x = 30;
    p.saved_y = 20;
    p.saved_heading = 4;  // facing west
    p.hour = 9;
    p.day = 3;
    p.month = 4;
    p.year = 1;
    p.strength = p.endurance = p.dexterity = p.agility = 12;
    p.speed = 10;
    const int32_t counts[] = {1, 1, 5};
    for (int row = 0; row < 3; ++row) {
      p.inventory_ids[row] = 50000 + row;
      p.inventory_counts[row] = counts[row];
    }
    // Two old wounds: a cut not yet tended, and a bruise whose treatment failed.
    ndv::WoundTable& w = p.player_wound_table;
    w.kind[1] = 2, w.severity[1] = 2, w.injury[1] = 4, w.body_part[1] = 13, w.side[1] = 0;
    w.kind[2] = 1, w.severity[2] = 1, w.injury[2] = 3, w.body_part[2] = 5, w.side[2] = 1;
    p.wound_healing[2] = 100;
    p.pain = 7;
    std::vector<uint8_t> image(ndv::kPlayerBytes, 0);
    ndv::write_player(p, std::span<uint8_t, ndv::kPlayerBytes>(image.data(), ndv::kPlayerBytes));
    write_file(folder_ / "AINO" / "AINO.NVS", std::string(image.begin(), image.end()));
  }
  // The wolf stands west of the player, next to him unless told.
  void place_wolf(int x = 9) {
    std::string things(11 * 200, '\0');
    things[0] = char(x);  // map x, y: the player stands at (10, 8)
    things[1] = 8;
    things[2] = 4;  // a creature
    things[3] = 1;  // one
    things[7] = char(0xE8);  // creature number 1000: record 0
    things[8] = 3;
    write_file(folder_ / "AINO" / "NDVAA.DAT", things);
  }
  ndv::Player saved() {
    const std::string bytes = text_of(fs::path("AINO") / "AINO.NVS");
    EXPECT_EQ(bytes.size(), ndv::kPlayerBytes);
    std::vector<uint8_t> image(ndv::kPlayerBytes, 0);
    std::memcpy(image.data(), bytes.data(), std::min(bytes.size(), image.size()));
    return ndv::read_player(std::span<const uint8_t, ndv::kPlayerBytes>(image.data(), ndv::kPlayerBytes));
  }
  void store(const ndv::Player& p) {
    std::vector<uint8_t> image(ndv::kPlayerBytes, 0);
    ndv::write_player(p, std::span<uint8_t, ndv::kPlayerBytes>(image.data(), ndv::kPlayerBytes));
    write_file(folder_ / "AINO" / "AINO.NVS", std::string(image.begin(), image.end()));
  }
};

TEST_F(CombatRun, AWolfIsStruckSpearedAndShot) {
  place_wolf();
  const std::string keys = std::string(kLoadAndPlay) +
                           // A blow with the spear: the wolf to the west, its point, at the body.
                           "{snap start}14p{snap aspect}b{wait 2000}{snap strike}" +
                           // The spear thrown from the first hand, and an arrow taken up
                           // beside the crossbow and shot, both at an open square north-west,
                           // away from the wolf, which goes where it will once struck.
                           "t1{Home}{Home}{Enter}{wait 1000}{snap throw}" +
                           "wb{wait 5000}{Esc}{wait 1000}{Esc}t{Home}{Home}{Enter}{wait 1000}{snap shoot}" + kSaveAndQuit;
  auto result = run(keys);
  EXPECT_EQ(result.exit_code, 0) << result.output;
  for (const char* snap : {"start", "shoot", "aspect", "strike", "throw"})
    EXPECT_TRUE(fs::exists(folder_ / "snaps" / (std::string(snap) + ".png"))) << snap;
  Image start, strike;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "start.png", &start));
  ASSERT_TRUE(read_png(folder_ / "snaps" / "strike.png", &strike));
  EXPECT_GT(differing_pixels(start, strike, 502, 406, 783, 540), 200) << "the exchange is told in the notebox";

  const ndv::Player p = saved();
  int arrows = 0, spears = 0, bows = 0;
  const std::string objects = text_of(fs::path("AINO") / "AINO.OBJ");
  for (int row = 0; row < ndv::kInventoryRows; ++row) {
    const int32_t id = p.inventory_ids[row];
    if (id < 50000) continue;
    const std::string name = objects.substr(size_t(id - 50000) * 79 + 2, 30);
    if (name.rfind("Arrow", 0) == 0) arrows += p.inventory_counts[row];
    if (name.rfind("Hunting spear", 0) == 0) spears += p.inventory_counts[row];
    if (name.rfind("Crossbow", 0) == 0) bows += p.inventory_counts[row];
  }
  EXPECT_EQ(spears, 0) << "the spear was thrown";
  EXPECT_EQ(bows, 1) << "the crossbow stays";
  EXPECT_EQ(arrows, 4) << "one arrow shot";
}

// A wolf four squares west, already set on him: an arrow shot from the bow at
// it (a bow is drawn only with no foe beside him), and its bites met with the
// "Defend Maneuver" menu, each answered with "Ignore", as it closes in.
TEST_F(CombatRun, AWolfAtRangeIsShotAndItsBitesMet) {
  ndv::Creature wolf{};
  wolf.body = ndv::kBodyWolf;
  wolf.picture = 129;
  std::strcpy(wolf.shown_name, "Wolf");
  wolf.size = 25;
  wolf.strength = 14, wolf.endurance = 13, wolf.agility = 14, wolf.smell = 20, wolf.hearing = 19;
  wolf.speed = 65;
  wolf.dodge = 70;
  wolf.courage = 4, wolf.resolve = 2, wolf.temperament = 3, wolf.approach = 1;
  wolf.mode = ndv::kModeAttacking;
  wolf.alert = 1;
  std::strcpy(wolf.attack_name[0], "bite");
  wolf.attack_bonus[0] = 0, wolf.attack_kind[0] = 3, wolf.attack_chance[0] = 80;
  std::strcpy(wolf.cries[0], "growl");
  std::strcpy(wolf.cries[1], "howl");
  std::vector<uint8_t> creatures(ndv::kCreatureRecordBytes * 20, 0);
  ndv::write_creature_record(wolf, std::span<uint8_t, ndv::kCreatureRecordBytes>(creatures.data(),
                                                                                  ndv::kCreatureRecordBytes));
  write_file(folder_ / "AINO" / "AINO.CRS", std::string(creatures.begin(), creatures.end()));
  place_wolf(6);
  // Big stones north-east and south-east of him: the wolf comes to his side
  // that he faces, in sight.
  std::string map = "LOCAL!\n";
  for (int row = 1; row <= 23; ++row) {
    std::string cells(48, char(kGround));
    if (row == 7 || row == 9) cells[10] = char(17);
    map += " " + cells + "\n";
  }
  write_file(folder_ / "AINO" / "NDVAA.MAP", map);
  // The bow in the second hand, the arrows in the first.
  write_file(folder_ / "AINO" / "AINO.OBJ",
             object_bytes(1, 5, "Hunting bow", "BOW", 7, 2.0f, ndv::kWieldedSecondary, 8) +
                 object_bytes(1, 6, "Arrow", "BOW", 0, 0.1f, ndv::kWieldedPrimary, 0));
  ndv::Player p = saved();
  std::memset(p.inventory_ids, 0, sizeof p.inventory_ids);
  std::memset(p.inventory_counts, 0, sizeof p.inventory_counts);
  p.inventory_ids[0] = 50000, p.inventory_counts[0] = 1;
  p.inventory_ids[1] = 50001, p.inventory_counts[1] = 5;
  store(p);

  // The arrow at the wolf, four squares west, at its body; then turns passed,
  // each followed by "Ignore" for the bite that may come (a key the game's
  // own turn does not take).
  std::string keys = std::string(kLoadAndPlay) + "{snap start}t{Left}{Left}{Left}{Left}{Enter}{wait 1000}{snap shoot}" +
                     "b{wait 1000}{snap shot}I";
  constexpr int kTurns = 6;
  for (int i = 0; i < kTurns; ++i) keys += ".{wait 500}{snap turn" + std::to_string(i) + "}I";
  keys += "III";
  keys += kSaveAndQuit;
  auto result = run(keys);
  ASSERT_EQ(result.exit_code, 0) << result.output;

  Image start, shoot;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "start.png", &start));
  ASSERT_TRUE(read_png(folder_ / "snaps" / "shoot.png", &shoot));
  EXPECT_GT(differing_pixels(start, shoot, 502, 406, 783, 540), 200) << "the shot is told in the notebox";
  int menus = 0;
  for (int i = 0; i < kTurns; ++i) {
    Image turn;
    ASSERT_TRUE(read_png(folder_ / "snaps" / ("turn" + std::to_string(i) + ".png"), &turn));
    menus += differing_pixels(start, turn, 510, 195, 690, 260) > 2000;
  }
  EXPECT_GE(menus, 1) << "the wolf's bite met with the defence menu";

  const ndv::Player after = saved();
  EXPECT_EQ(after.inventory_ids[1], 50001);
  EXPECT_EQ(after.inventory_counts[1], 4) << "one arrow shot";
  EXPECT_EQ(after.inventory_ids[0], 50000);
  const std::string objects = text_of(fs::path("AINO") / "AINO.OBJ");
  ASSERT_GE(objects.size(), ndv::kObjectRecordBytes);
  const ndv::ObjectRecord bow = ndv::read_object_record(std::span<const uint8_t, ndv::kObjectRecordBytes>(
      reinterpret_cast<const uint8_t*>(objects.data()), ndv::kObjectRecordBytes));
  EXPECT_EQ(bow.flags, ndv::kWieldedSecondary) << "the bow stays in hand";
}

// The old cut bleeds: a turn passed costs blood; then "S", the physician's
// skill from his list and the cut from the wound list stop it.
TEST_F(CombatRun, ABleedingCutIsTendedThroughThePhysiciansSkill) {
  ndv::Player p = saved();
  std::strcpy(p.skill_table.names[0], "PHYSICIAN");
  p.skill_table.level[0] = 95;
  p.player_wound_table.bleeding[1] = 1;
  store(p);
  const std::string keys = std::string(kLoadAndPlay) + "{snap start}.{wait 1000}{snap bled}S{wait 1000}{snap skills}" +
                           "{Enter}{wait 2000}{snap list}{Enter}{wait 1000}{snap tended}" + kSaveAndQuit;
  auto result = run(keys);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  Image start, skills, list, tended;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "start.png", &start));
  ASSERT_TRUE(read_png(folder_ / "snaps" / "skills.png", &skills));
  ASSERT_TRUE(read_png(folder_ / "snaps" / "list.png", &list));
  ASSERT_TRUE(read_png(folder_ / "snaps" / "tended.png", &tended));
  EXPECT_GT(differing_pixels(start, skills, 15, 25, 460, 480), 20000) << "his skills listed";
  EXPECT_GT(differing_pixels(skills, list, 15, 60, 460, 120), 2000) << "then his wounds";
  EXPECT_GT(differing_pixels(list, tended, 502, 406, 783, 540), 200) << "the care told in the notebox";

  const ndv::Player after = saved();
  EXPECT_EQ(after.blood_loss, 1) << "a turn of bleeding";
  EXPECT_EQ(after.player_wound_table.bleeding[1], 0) << "stopped";
  EXPECT_EQ(after.skill_table.use_count[0], 2) << "the skill checked for the care and for the bleeding";
}

TEST_F(CombatRun, OldWoundsAreListedAndHealOverNight) {
  const std::string keys = std::string(kLoadAndPlay) +
                           // The wound list; a turn passed marks the day; a day of
                           // standing by brings the morning that heals; the list again.
                           "#W{wait 2000}{snap wounds}{Esc}{wait 1000}.{wait 1000}-{wait 60000}" +
                           "#W{wait 2000}{snap healed}{Esc}{wait 1000}" + kSaveAndQuit;
  auto result = run(keys);
  EXPECT_EQ(result.exit_code, 0) << result.output;
  Image wounds, healed;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "wounds.png", &wounds));
  ASSERT_TRUE(read_png(folder_ / "snaps" / "healed.png", &healed));
  EXPECT_GT(differing_pixels(wounds, healed, 15, 60, 460, 120), 20) << "the cut's state square and the bruise's bar";
  const ndv::Player p = saved();
  EXPECT_EQ(p.wound_healing[1], 4) << "the cut's first morning set how it heals";
  EXPECT_LE(p.player_wound_table.injury[1], 4);
  EXPECT_EQ(p.player_wound_table.injury[2], 2) << "the bruise heals a point a morning";
}

}  // namespace
