// A saved character on open ground, headless: facing a wolf he strikes with his
// spear through the aspect and zone menus to a told exchange, throws it, takes
// up an arrow beside his crossbow and shoots it (both at an open square: the
// struck wolf goes where it will); a wolf coming at him from afar is shot at
// with a bow, its bite met with the defence menu, the wolf killed with the
// spear, and the bite's bleeding stopped through his physician's skill and
// healing by the next morning; and a day of standing by heals his old wounds,
// as the wound list shows. The saved record and object file hold what changed.
// On the same ground: a trader in sight offers what is taken in his shop from
// the first key after a load, an elk's trail end is drawn, and a cottage's
// groundwork at the map's top edge is laid whole or refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/base/record_bytes.h"
#include "ndv/creatures/creature.h"
#include "ndv/items/object_database.h"
#include "ndv/items/object_record.h"
#include "ndv/shell/game_course.h"
#include "ndv/world/thing_record.h"
#include "ndv/tests/program_fixture.h"
#include "ndv/tests/world_walk_fixture.h"
#include "platform/tests/run_program.h"

namespace {

namespace fs = std::filesystem;
using ndv_program::Image;
using ndv_program::NdvProgramTest;
using ndv_program::read_png;
using pc::testing::write_file;

using ndv_program::kLoadAndPlay;
using ndv_program::kSaveAndQuit;
using ndv_program::kGround;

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

// An area's things file: the things given, the rest of its list empty.
std::string things_file(std::vector<ndv::Thing> things = {}) {
  std::vector<uint8_t> bytes(ndv::kThingBytes * ndv::kThingListSize, 0);
  for (size_t n = 0; n < things.size(); ++n)
    ndv::write_thing(things[n], std::span<uint8_t, ndv::kThingBytes>(bytes.data() + n * ndv::kThingBytes, ndv::kThingBytes));
  return std::string(bytes.begin(), bytes.end());
}

// The course data of the free game.
std::string free_game_course() {
  std::vector<uint8_t> bytes(ndv::kTaskStateBytes);
  ndv::write_task_state(ndv::TaskState{}, std::span<uint8_t, ndv::kTaskStateBytes>(bytes.data(), bytes.size()));
  return std::string(bytes.begin(), bytes.begin() + long(ndv::task_state_file_bytes(ndv::TaskState{})));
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
    put_creature(wolf);
    write_file(folder_ / "AINO" / "NDVAA.DAT", things_file());
    // The spear in hand, the crossbow in the other, five arrows in the pack.
    write_file(folder_ / "AINO" / "AINO.OBJ",
               object_bytes(1, 2, "Hunting spear", "SPEAR", 9, 4.0f, ndv::kWieldedPrimary, 4) +
                   object_bytes(1, 5, "Crossbow", "CROSSBOW", 8, 6.0f, ndv::kWieldedSecondary, 8) +
                   object_bytes(1, 6, "Arrow", "BOW", 0, 0.1f, 0, 0));
    write_file(folder_ / "AINO" / "CONSTANT.OBJ", std::string(ndv::kObjectRecordBytes * ndv::kTemplateCount, '\0'));
    write_file(folder_ / "AINO" / "TASKDATA", free_game_course());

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
      p.inventory_ids[row] = ndv::kFirstInstanceId + row;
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
  // The creature as record 0 of the area's creature file, of twenty.
  void put_creature(const ndv::Creature& c) {
    std::vector<uint8_t> creatures(ndv::kCreatureRecordBytes * 20, 0);
    ndv::write_creature_record(c, std::span<uint8_t, ndv::kCreatureRecordBytes>(creatures.data(),
                                                                                 ndv::kCreatureRecordBytes));
    write_file(folder_ / "AINO" / "AINO.CRS", std::string(creatures.begin(), creatures.end()));
  }
  // The wolf stands west of the player, next to him unless told.
  void place_wolf(int x = 9) {
    // Map x, y: the player stands at (10, 8); one creature, record 0 of the file.
    write_file(folder_ / "AINO" / "NDVAA.DAT",
               things_file({{uint8_t(x), 8, ndv::kThingCreature, 1, ndv::kCreatureIdBase + 0}}));
  }
  // A run from a set moment of the clock the game seeds its draws from: the
  // same draws on every run.
  pc::testing::ProgramRun play(const std::string& keys) { return run(keys, {{"NDV_CLOCK", "2026-01-10T10:20:30"}}); }
  // The steps of the fight with a wolf coming in (below).
  void set_up_a_wolf_coming_in();
  void fight_the_wolf_and_tend_the_bite(std::map<std::string, Image>& snaps);
  void check_the_death_and_the_wound_list(std::map<std::string, Image>& snaps);
  void check_the_tended_record(int* bite_injury);
  void stand_by_to_the_morning(int bite_injury);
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
  auto result = play(keys);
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
    if (id < ndv::kFirstInstanceId) continue;
    const std::string name =
        objects.substr(size_t(id - ndv::kFirstInstanceId) * ndv::kObjectRecordBytes + ndv::object_offset::name, 30);
    if (name.rfind("Arrow", 0) == 0) arrows += p.inventory_counts[row];
    if (name.rfind("Hunting spear", 0) == 0) spears += p.inventory_counts[row];
    if (name.rfind("Crossbow", 0) == 0) bows += p.inventory_counts[row];
  }
  EXPECT_EQ(spears, 0) << "the spear was thrown";
  EXPECT_EQ(bows, 1) << "the crossbow stays";
  EXPECT_EQ(arrows, 4) << "one arrow shot";
}

// The wolf set on him six squares west, big stones beside him, his bow, arrows
// and spear, and the physician's and the spear's skills.
void CombatRun::set_up_a_wolf_coming_in() {
  ndv::Creature wolf{};
  wolf.body = ndv::kBodyWolf;
  wolf.picture = 129;
  std::strcpy(wolf.shown_name, "Wolf");
  wolf.size = 25;
  wolf.strength = 14, wolf.endurance = 1, wolf.agility = 14, wolf.smell = 20, wolf.hearing = 19;
  wolf.speed = 12;
  wolf.courage = 5, wolf.resolve = 1, wolf.temperament = 3, wolf.approach = 1;
  wolf.mode = ndv::kModeAttacking;
  wolf.alert = 1;
  wolf.protection[4] = 45;  // pierced only by more than a bow's 7 and five dice
  // A piercing bite of 21 and more: a deep wound that bleeds on every part,
  // severs none, and kills only past 30 (five dice).
  std::strcpy(wolf.attack_name[0], "bite");
  wolf.attack_bonus[0] = 21, wolf.attack_kind[0] = 4, wolf.attack_chance[0] = 95;
  std::strcpy(wolf.cries[0], "growl");
  std::strcpy(wolf.cries[1], "howl");
  put_creature(wolf);
  place_wolf(4);
  // Big stones north-east and south-east of him: the wolf comes to his side
  // that he faces, in sight.
  std::string map = "LOCAL!\n";
  for (int row = 1; row <= 23; ++row) {
    std::string cells(48, char(kGround));
    if (row == 7 || row == 9) cells[10] = char(17);
    map += " " + cells + "\n";
  }
  write_file(folder_ / "AINO" / "NDVAA.MAP", map);
  // The bow in the second hand, the arrows in the first, the spear in the pack.
  write_file(folder_ / "AINO" / "AINO.OBJ",
             object_bytes(1, 5, "Hunting bow", "BOW", 7, 2.0f, ndv::kWieldedSecondary, 8) +
                 object_bytes(1, 6, "Arrow", "BOW", 0, 0.1f, ndv::kWieldedPrimary, 0) +
                 object_bytes(1, 2, "Boar spear", "SPEAR", 80, 4.0f, 0, 4));
  ndv::Player p = saved();
  std::memset(p.inventory_ids, 0, sizeof p.inventory_ids);
  std::memset(p.inventory_counts, 0, sizeof p.inventory_counts);
  p.inventory_ids[0] = ndv::kFirstInstanceId + 0, p.inventory_counts[0] = 1;
  p.inventory_ids[1] = ndv::kFirstInstanceId + 1, p.inventory_counts[1] = 5;
  p.inventory_ids[2] = ndv::kFirstInstanceId + 2, p.inventory_counts[2] = 1;
  // No old wounds: the bite is the first in his list. Endurance 50 outlasts
  // the bite's shock and bleeding and makes its mornings heal.
  p.player_wound_table = {};
  std::memset(p.wound_healing, 0, sizeof p.wound_healing);
  p.pain = 0;
  p.endurance = 50;
  p.month = 7;  // midsummer: no cold to wake him in the night
  std::strcpy(p.skill_table.names[0], "PHYSICIAN");
  p.skill_table.level[0] = 95;
  std::strcpy(p.skill_table.names[1], "SPEAR");
  p.skill_table.level[1] = 150;
  store(p);
}

// The fight and the care, each step's snapshot told apart from the one before.
void CombatRun::fight_the_wolf_and_tend_the_bite(std::map<std::string, Image>& snaps) {
  const std::string fight =
      std::string(kLoadAndPlay) +
      // The arrow at the wolf, six squares west, at its body; the wolf rushes in.
      "{snap start}t{Left}{Left}{Left}{Left}{Left}{Left}{Enter}{wait 1000}b{wait 1000}{snap shot}" +
      // The arrows put away and the spear taken in hand: the wolf bites, met
      // with the defence menu and ignored.
      "Tb{wait 5000}{Esc}{wait 1000}wb{wait 5000}{Esc}{wait 1000}{snap defend}I{wait 1000}{snap bitten}" +
      // The spear's point at the wolf's body: it sinks down and dies.
      "14{wait 500}{snap aspect}p{wait 500}b{wait 2000}{snap strike}" +
      // The physician's skill, the bite from the wound list.
      "S{wait 1000}{snap skills}{Enter}{wait 2000}{snap list}{Enter}{wait 1000}{snap tended}" + kSaveAndQuit;
  auto result = play(fight);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  for (const char* name : {"start", "shot", "defend", "bitten", "aspect", "strike", "skills", "list", "tended"})
    ASSERT_TRUE(read_png(folder_ / "snaps" / (std::string(name) + ".png"), &snaps[name])) << name;
  EXPECT_GT(differing_pixels(snaps["start"], snaps["shot"], 502, 406, 783, 540), 200) << "the shot is told";
  EXPECT_GT(differing_pixels(snaps["start"], snaps["defend"], 510, 195, 690, 260), 2000) << "the bite met with the menu";
  EXPECT_LT(differing_pixels(snaps["start"], snaps["bitten"], 510, 195, 690, 260), 2000) << "and answered";
  // The bite is on the panel at once: its Injury gauge no longer shows the
  // "None" it showed before the bite.
  EXPECT_GT(differing_pixels(snaps["start"], snaps["bitten"], 596, 93, 655, 106), 20) << "the Injury gauge";
  EXPECT_GT(differing_pixels(snaps["start"], snaps["aspect"], 510, 195, 690, 260), 2000) << "the aspect menu";
  EXPECT_GT(differing_pixels(snaps["aspect"], snaps["strike"], 502, 406, 783, 540), 200) << "the blow is told";
  EXPECT_GT(differing_pixels(snaps["strike"], snaps["skills"], 15, 25, 460, 480), 20000) << "his skills listed";
  EXPECT_GT(differing_pixels(snaps["skills"], snaps["list"], 15, 60, 460, 120), 2000) << "then his wounds";
  EXPECT_GT(differing_pixels(snaps["list"], snaps["tended"], 502, 406, 783, 540), 200) << "the care told";
}

// Killed outright, the wolf does nothing more; the wound list's bar frames
// the bite's row.
void CombatRun::check_the_death_and_the_wound_list(std::map<std::string, Image>& snaps) {
  // Killed outright, the wolf does nothing more: no flight, no rush, no
  // escape is told after its death.
  std::string told = ndv_program::read_text(snaps["strike"], text_of("NDV.FNT"), 502, 406, 783, 540);
  std::replace(told.begin(), told.end(), '\n', ' ');
  const size_t death = told.find("dead still.");
  ASSERT_NE(death, std::string::npos) << told;
  for (const char* reaction : {"running away", "rushes at", "escapes", "flees"})
    EXPECT_EQ(told.find(reaction, death), std::string::npos) << told;
  // The wound list's bar frames the bite's row (text on y 71..81) in white,
  // clear of the header above it.
  const Image& list = snaps["list"];
  auto white_line = [&](int y) {
    for (int x = 19; x <= 300; ++x)
      if (list.at(x, y) != 0xFFFFFF) return false;
    return true;
  };
  EXPECT_TRUE(white_line(70)) << "above the row";
  EXPECT_TRUE(white_line(82)) << "below the row";
  for (int y = 55; y < 70; ++y) EXPECT_FALSE(white_line(y)) << "through the header at y " << y;
  for (int y = 71; y < 82; ++y) EXPECT_FALSE(white_line(y)) << "through the row's text at y " << y;
}

// The record saved after the care: the bite his only wound, no longer
// bleeding, one arrow shot, the bow and the spear in hand.
void CombatRun::check_the_tended_record(int* bite_injury) {
  const ndv::Player tended = saved();
  const ndv::WoundTable& w = tended.player_wound_table;
  *bite_injury = w.injury[1];
  EXPECT_EQ(w.kind[1], 3) << "the bite's puncture, his only wound";
  EXPECT_EQ(w.kind[2], 0);
  EXPECT_GT(w.injury[1], 0);
  EXPECT_EQ(w.bleeding[1], 0) << "stopped, which no one does with a wolf beside him";
  EXPECT_GT(tended.blood_loss, 0) << "it bled";
  EXPECT_EQ(tended.wound_healing[1], 0) << "not yet a morning";
  const std::string objects = text_of(fs::path("AINO") / "AINO.OBJ");
  int arrows = 0;
  for (int row = 0; row < ndv::kInventoryRows; ++row) {
    const int32_t id = tended.inventory_ids[row];
    if (id >= ndv::kFirstInstanceId &&
        objects.substr(size_t(id - ndv::kFirstInstanceId) * ndv::kObjectRecordBytes + ndv::object_offset::name, 5) == "Arrow")
      arrows += tended.inventory_counts[row];
  }
  EXPECT_EQ(arrows, 4) << "one arrow shot";
  ASSERT_GE(objects.size(), 3 * ndv::kObjectRecordBytes);
  auto flags_of = [&](size_t record) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(objects.data()) + record * ndv::kObjectRecordBytes;
    return ndv::read_object_record(std::span<const uint8_t, ndv::kObjectRecordBytes>(bytes, ndv::kObjectRecordBytes))
        .flags;
  };
  EXPECT_EQ(flags_of(0), ndv::kWieldedSecondary) << "the bow stays in hand";
  EXPECT_EQ(flags_of(2), ndv::kWieldedPrimary) << "the spear in the first hand";
}

void CombatRun::stand_by_to_the_morning(int bite_injury) {
  // A day standing by, into the sleep of the weary (F1 goes on past a full
  // notebox on waking, or else opens the game's help, which Escape leaves):
  // the morning sets how the bite heals and takes a point or two off it.
  const std::string night = std::string(kLoadAndPlay) + "#W{wait 2000}{snap wounds}{Esc}{wait 1000}" +
                            ".{wait 1000}-{wait 60000}{F1}{wait 2000}{Esc}{wait 1000}" +
                            "#W{wait 2000}{snap healed}{Esc}{wait 1000}" + kSaveAndQuit;
  auto result = play(night);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  Image wounds, healed;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "wounds.png", &wounds));
  ASSERT_TRUE(read_png(folder_ / "snaps" / "healed.png", &healed));
  EXPECT_GT(differing_pixels(wounds, healed, 20, 60, 40, 80), 20) << "the bite's state square";
  const ndv::Player morning = saved();
  EXPECT_EQ(morning.player_wound_table.kind[1], 3);
  EXPECT_NE(morning.wound_healing[1], 0) << "its first morning set how it heals";
  EXPECT_LT(morning.player_wound_table.injury[1], bite_injury) << "and it healed";
  EXPECT_EQ(morning.player_wound_table.bleeding[1], 0);
}

// One fight told from start to end, the same on every run: the virtual clock
// the game seeds its draws from is set, and the fixture makes each step hold
// whatever the draws. A wolf six squares west, already set on him and never
// backing off, shrugs off an arrow from his bow (its hide turns anything a
// bow can give) and comes in; its bite, met with "Defend Maneuver" and
// "Ignore", goes deep enough to bleed every time and never deep enough to
// kill or knock out so tough a man. With his spear in hand he strikes it
// through the aspect and zone menus; the spear goes through that hide, and
// so frail a wolf dies of any wound. Then "S", the physician's skill and the
// bite in the wound list stop the bleeding, and a day of standing by brings
// the morning that sets how the bite heals and takes a point off it.
// Chance still leads the keys (a bite that misses, a notebox that fills, a
// stand-by a scare cuts short): the set clock keeps it the same.
TEST_F(CombatRun, AWolfComesInBitesIsKilledAndTheBiteTended) {
  ASSERT_NO_FATAL_FAILURE(set_up_a_wolf_coming_in());
  std::map<std::string, Image> snaps;
  ASSERT_NO_FATAL_FAILURE(fight_the_wolf_and_tend_the_bite(snaps));
  ASSERT_NO_FATAL_FAILURE(check_the_death_and_the_wound_list(snaps));
  int bite_injury = 0;
  ASSERT_NO_FATAL_FAILURE(check_the_tended_record(&bite_injury));
  ASSERT_NO_FATAL_FAILURE(stand_by_to_the_morning(bite_injury));
}

TEST_F(CombatRun, OldWoundsAreListedAndHealOverNight) {
  const std::string keys = std::string(kLoadAndPlay) +
                           // The wound list; a turn passed marks the day; a day of
                           // standing by brings the morning that heals; the list again.
                           "#W{wait 2000}{snap wounds}{Esc}{wait 1000}.{wait 1000}-{wait 60000}" +
                           "#W{wait 2000}{snap healed}{Esc}{wait 1000}" + kSaveAndQuit;
  auto result = play(keys);
  EXPECT_EQ(result.exit_code, 0) << result.output;
  Image wounds, healed;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "wounds.png", &wounds));
  ASSERT_TRUE(read_png(folder_ / "snaps" / "healed.png", &healed));
  EXPECT_GT(differing_pixels(wounds, healed, 15, 60, 460, 120), 20) << "the cut's state square and the bruise's bar";
  // The state words beside the legend's squares read light red, outlined in
  // black, on the bark.
  int light_red = 0, black = 0;
  for (int y = 408; y <= 522; ++y)
    for (int x = 555; x <= 660; ++x) {
      const uint32_t c = wounds.at(x, y);
      const int r = int(c >> 16), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
      light_red += r >= 200 && g < 130 && b < 130;
      black += c == 0;
    }
  EXPECT_GT(light_red, 150) << "the state words";
  EXPECT_GT(black, 150) << "their outline";
  const ndv::Player p = saved();
  EXPECT_EQ(p.wound_healing[1], 4) << "the cut's first morning set how it heals";
  EXPECT_LE(p.player_wound_table.injury[1], 4);
  EXPECT_EQ(p.player_wound_table.injury[2], 2) << "the bruise heals a point a morning";
}

// In a shop, loaded with a trader in sight three squares off and a fur cap
// at his feet: the first key picks the cap up, and the trader offers it for
// sale at once, where no theft is asked about.
TEST_F(CombatRun, TheFirstThingTakenAfterALoadInAShopIsOfferedBySight) {
  ndv::Creature trader{};
  trader.body = ndv::kBodyHuman;
  trader.picture = 1;
  std::strcpy(trader.shown_name, "Trader");
  std::strcpy(trader.personal_name, "Aslak");
  trader.size = 70;
  trader.strength = trader.endurance = trader.dexterity = trader.agility = 12;
  trader.speed = 10;
  trader.mode = ndv::kModeTrading;
  trader.activity = 1;  // up by day
  put_creature(trader);
  place_wolf(7);  // the trader, three squares west
  std::string things = text_of(fs::path("AINO") / "NDVAA.DAT");
  things[11 + 0] = 10;  // the cap on the player's square
  things[11 + 1] = 8;
  things[11 + 2] = char(ndv::kThingItem);
  things[11 + 3] = 1;
  things[11 + 7] = char(0x53);  // object 50003: the cap
  things[11 + 8] = char(0xC3);
  write_file(folder_ / "AINO" / "NDVAA.DAT", things);
  write_file(folder_ / "AINO" / "AINO.OBJ", text_of(fs::path("AINO") / "AINO.OBJ") +
                                                object_bytes(2, 1, "Fur cap", "CAP", 0, 0.5f, 0, 0));
  ndv::Player p = saved();
  p.in_shop = 1;
  store(p);

  auto result = play(std::string(kLoadAndPlay) + "{snap start},{wait 3000}{snap offer}");
  EXPECT_EQ(result.exit_code, 3) << result.output;
  Image offer;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "offer.png", &offer));
  std::string speech = ndv_program::read_text(offer, text_of("NDV.FNT"), 25, 305, 605, 535);
  std::replace(speech.begin(), speech.end(), '\n', ' ');
  EXPECT_NE(speech.find("that Fur cap"), std::string::npos) << speech;
  Image start;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "start.png", &start));
  const std::string notes = ndv_program::read_text(start, text_of("NDV.FNT"), 502, 406, 783, 540);
  EXPECT_EQ(notes.find("steal"), std::string::npos) << notes;
}

// An elk's trail end two squares west is drawn as the elk of the roster
// (record 407 of "CONSTANT.CRE", big enough to show); the same ground without
// it differs from it in that one square only.
TEST_F(CombatRun, AnElksTrailEndIsDrawnOnItsSquare) {
  ndv::Creature elk{};
  elk.body = ndv::kBodyDeer;
  elk.picture = 136;
  std::strcpy(elk.shown_name, "Elk");
  elk.size = 120;
  std::vector<uint8_t> roster(ndv::kCreatureRecordBytes * 410, 0);
  ndv::write_creature_record(elk, std::span<uint8_t, ndv::kCreatureRecordBytes>(
                                      roster.data() + 407 * ndv::kCreatureRecordBytes, ndv::kCreatureRecordBytes));
  write_file(folder_ / "AINO" / "CONSTANT.CRE", std::string(roster.begin(), roster.end()));
  std::map<bool, Image> shots;
  for (const bool trail : {false, true}) {
    // Two squares west of the player at (10, 8), a trail end that stays until
    // it moves, of the roster's elk.
    std::vector<ndv::Thing> things;
    if (trail) things.push_back({8, 8, ndv::kThingTrailEnd, 0, 407});
    write_file(folder_ / "AINO" / "NDVAA.DAT", things_file(things));
    auto result = play(std::string(kLoadAndPlay) + "{snap view}" + kSaveAndQuit);
    ASSERT_EQ(result.exit_code, 0) << result.output;
    ASSERT_TRUE(read_png(folder_ / "snaps" / "view.png", &shots[trail]));
  }
  int x1 = 800, y1 = 600, x2 = -1, y2 = -1;
  for (int y = 25; y <= 484; ++y)
    for (int x = 15; x <= 464; ++x)
      if (shots[false].at(x, y) != shots[true].at(x, y))
        x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
  ASSERT_GE(x2, 0) << "the trail end is drawn";
  EXPECT_LT(x2 - x1, 18) << "on one square";
  EXPECT_LT(y2 - y1, 20) << "on one square";
  EXPECT_GT(differing_pixels(shots[false], shots[true], x1, y1, x2, y2), 40) << "an elk's figure";
}

// The groundwork of a cottage, four rows deep to the north: begun with its
// back row on the map's first row it is laid and saved whole; a row further
// north it would reach into the neighbours' edge, and it is refused.
TEST_F(CombatRun, ACottageBegunAtTheTopEdgeIsSavedWhole) {
  for (const int saved_y : {17, 16}) {
    SCOPED_TRACE(saved_y);
    std::string map = "LOCAL!\n";
    for (int row = 0; row < 23; ++row) map += " " + std::string(48, char(kGround)) + "\n";
    write_file(folder_ / "AINO" / "NDVAA.MAP", map);
    ndv::Player p = saved();
    p.saved_y = uint8_t(saved_y);
    store(p);
    auto result = play(std::string(kLoadAndPlay) + "M{wait 1000}8{wait 1000}1{wait 1000}y{wait 60000}{snap laid}" +
                       kSaveAndQuit);
    ASSERT_EQ(result.exit_code, 0) << result.output;
    std::string kept = text_of(fs::path("AINO") / "NDVAA.MAP");
    std::erase(kept, '\r');
    std::vector<std::string> rows;
    for (size_t at = 0; at < kept.size();) {
      const size_t end = kept.find('\n', at);
      rows.push_back(kept.substr(at, end - at));
      at = end == std::string::npos ? kept.size() : end + 1;
    }
    int groundwork = 0, on_top_rows = 0;
    for (size_t row = 1; row < rows.size(); ++row)
      for (char cell : rows[row]) {
        groundwork += uint8_t(cell) == 95;
        on_top_rows += uint8_t(cell) == 95 && row <= 4;
      }
    Image laid;
    ASSERT_TRUE(read_png(folder_ / "snaps" / "laid.png", &laid));
    std::string told = ndv_program::read_text(laid, text_of("NDV.FNT"), 502, 406, 783, 540);
    std::replace(told.begin(), told.end(), '\n', ' ');
    if (saved_y == 17) {
      EXPECT_EQ(groundwork, 6 * 4) << kept;
      EXPECT_EQ(on_top_rows, 6 * 4) << "rows 1 to 4 of the map";
      EXPECT_NE(told.find("groundwork of your cottage has been done"), std::string::npos) << told;
    } else {
      EXPECT_EQ(groundwork, 0) << kept;
      EXPECT_NE(told.find("no room for the cottage"), std::string::npos) << told;
    }
  }
}

// Foraging with a plant four squares north behind a row of big stones: the
// forager walks round the stones and stands beside the plant he tells of.
TEST_F(CombatRun, AForagerWalksRoundTheStonesToThePlantHeFinds) {
  std::string map = "LOCAL!\n";
  for (int row = 1; row <= 23; ++row) {
    std::string cells(48, char(kGround));
    if (row == 6)
      for (int x = 5; x <= 15; ++x) cells[size_t(x - 1)] = char(17);
    map += " " + cells + "\n";
  }
  write_file(folder_ / "AINO" / "NDVAA.MAP", map);
  // The plant at (10, 4), object 50003, the turnip; the player stands at (10, 8).
  write_file(folder_ / "AINO" / "NDVAA.DAT",
             things_file({{10, 4, ndv::kThingCrop, 2, ndv::kFirstInstanceId + 3}}));
  // A turnip growing from May to September.
  ndv::ObjectRecord turnip{};
  turnip.object_class = 5;
  ndv::record_bytes::set_text(turnip.name, sizeof turnip.name, "Turnip");
  turnip.class_bytes[3] = 1, turnip.class_bytes[4] = 5, turnip.class_bytes[5] = 10;
  turnip.weight = turnip.full_weight = 0.3f;
  std::vector<uint8_t> bytes(ndv::kObjectRecordBytes);
  ndv::write_object_record(turnip, std::span<uint8_t, ndv::kObjectRecordBytes>(bytes.data(), bytes.size()));
  write_file(folder_ / "AINO" / "AINO.OBJ",
             text_of(fs::path("AINO") / "AINO.OBJ") + std::string(bytes.begin(), bytes.end()));
  ndv::Player p = saved();
  std::strcpy(p.skill_table.names[0], "FORAGING");
  p.skill_table.level[0] = 150;
  p.month = 7;  // midsummer: the plant is up
  store(p);
  auto result = play(std::string(kLoadAndPlay) + "S{wait 1000}{Enter}{wait 5000}{snap foraged}" + kSaveAndQuit);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const ndv::Player after = saved();
  EXPECT_LE(std::abs(after.saved_x - 30), 1) << "beside the plant, at x 30 (10 on the map)";
  EXPECT_LE(std::abs(after.saved_y - 16), 1) << "beside the plant, at y 16 (4 on the map)";
  EXPECT_LT(after.saved_y, 18) << "beyond the stones";
}

}  // namespace
