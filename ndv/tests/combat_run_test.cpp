// The character the game made and played once, on open ground laid round
// him, headless: facing a wolf he strikes with his spear through the aspect
// and zone menus to a told exchange, throws it, takes up an arrow beside his
// crossbow and shoots it (both at an open square: the struck wolf goes where
// it will); a wolf coming at him from afar is shot at with a bow, its bite met
// with the defence menu, the wolf killed with the spear, and the bite's
// bleeding stopped through his physician's skill and healing by the next
// morning; and a day of standing by heals two old wounds, as the wound list
// shows. The saved record and object file hold what changed. On the same
// ground: a trader in sight offers what is taken in his shop from the first
// key after a load, an elk's trail end is drawn, a cottage's groundwork at the
// map's top edge is laid whole or refused, a forager walks round stones to
// the plant he finds, a bolt that kills a sleeping wolf lies where it fell,
// and a key tried on a door ends his hiding.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <span>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/base/record_bytes.h"
#include "ndv/creatures/creature.h"
#include "ndv/items/object_database.h"
#include "ndv/items/object_record.h"
#include "ndv/world/thing_record.h"
#include "ndv/world/view_layers.h"
#include "ndv/tests/program_fixture.h"
#include "ndv/tests/saved_character_fixture.h"
#include "ndv/tests/world_walk_fixture.h"
#include "platform/tests/run_program.h"

namespace {

namespace fs = std::filesystem;
using ndv_program::Image;
using ndv_program::read_png;
using ndv_program::SavedCharacterTest;
using pc::testing::write_file;

using ndv_program::kLoadAndPlay;
using ndv_program::kSaveAndQuit;
using ndv_program::kGround;

ndv::ObjectRecord weapon(uint8_t object_class, uint8_t type, const char* name, const char* group, uint8_t point,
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
  return o;
}

// The character the game made and played once, on open ground in daylight
// laid over the map he stands on, the creatures and things of each test
// beside him, and the weapons each test gives him as all his pack: no key of
// a player lays the ground or fills his pack, and the fixture's name says so.
class CombatRunOnLaidGround : public SavedCharacterTest {
 protected:
  void SetUp() override {
    SavedCharacterTest::SetUp();
    ASSERT_TRUE(start_from_played_save());
    std::tie(x_, y_) = his_map_cell();
    ASSERT_TRUE(x_ >= 7 && x_ <= 42 && y_ >= 5 && y_ <= 22) << "the tests' ground fits round him at " << x_ << "," << y_;
    lay_open_ground();
    // The wolf, the first of his area's creatures, placed by each test.
    ASSERT_NO_FATAL_FAILURE(put_creature(strong_wolf()));
    lay_his_things({});
    // The spear in hand, the crossbow in the other, five arrows in the pack.
    give_pack({{weapon(1, 2, "Hunting spear", "SPEAR", 9, 4.0f, ndv::kWieldedPrimary, 4), 1},
               {weapon(1, 5, "Crossbow", "CROSSBOW", 8, 6.0f, ndv::kWieldedSecondary, 8), 1},
               {weapon(1, 6, "Arrow", "BOW", 0, 0.1f, 0, 0), 5}});
  }
  // A strong wolf that stands where it is put (his world's wolves rush at him).
  static ndv::Creature strong_wolf() {
    ndv::Creature wolf{};
    wolf.body = ndv::kBodyWolf;
    wolf.picture = 129;
    std::strcpy(wolf.shown_name, "Wolf");
    wolf.size = 60;
    wolf.strength = wolf.endurance = wolf.dexterity = wolf.agility = 80;
    wolf.speed = 12;
    std::strcpy(wolf.cries[0], "howl");
    std::strcpy(wolf.cries[1], "growl");
    return wolf;
  }
  // Open ground in daylight over his whole map.
  void lay_open_ground(const std::vector<std::pair<int, int>>& stones = {}) {
    std::vector<std::string> rows(23, std::string(48, char(kGround)));
    for (auto [x, y] : stones) rows[size_t(y - 1)][size_t(x - 1)] = char(17);
    lay_his_map("LOCAL!", rows);
  }
  // The objects given as all his pack, each with its count.
  std::vector<int32_t> give_pack(const std::vector<std::pair<ndv::ObjectRecord, int32_t>>& objects) {
    std::vector<int32_t> ids;
    for (const auto& [object, count] : objects) ids.push_back(add_own_object(object));
    ndv::Player p = record();
    std::memset(p.inventory_ids, 0, sizeof p.inventory_ids);
    std::memset(p.inventory_counts, 0, sizeof p.inventory_counts);
    for (size_t row = 0; row < ids.size(); ++row) {
      p.inventory_ids[row] = ids[row];
      p.inventory_counts[row] = objects[row].second;
    }
    store(p);
    return ids;
  }
  // The creature as record 0 of his area's creature file.
  void put_creature(const ndv::Creature& c) {
    const fs::path file = fs::path("AINO") / "AINO.CRS";
    std::vector<ndv::Creature> area = creature_file(file);
    ASSERT_FALSE(area.empty());
    area[0] = c;
    store_creatures(file, area, {0});
  }
  // The creature stands west of the player, next to him unless told.
  void place_wolf(int squares_west = 1) {
    lay_his_things({{uint8_t(x_ - squares_west), uint8_t(y_), ndv::kThingCreature, 1, ndv::kCreatureIdBase + 0}});
  }
  // The title's keys, his load, and the turns that face him west.
  std::string load_facing_west() { return std::string(kLoadAndPlay) + turn_to(4); }
  // A run from a set moment of the clock the game seeds its draws from: the
  // same draws on every run.
  pc::testing::ProgramRun play(const std::string& keys, const char* moment = "2026-01-10T10:20:30") {
    return run(keys, {{"NDV_CLOCK", moment}});
  }
  // The moment of the wolf's fight: its draws bring the wolf's bite once
  // before his spear is in hand.
  static constexpr const char* kFightMoment = "2026-01-10T10:20:31";
  // How many of his pack's objects are named so.
  int carried(const ndv::Player& p, const std::string& name) {
    int n = 0;
    for (int row = 0; row < ndv::kInventoryRows; ++row)
      if (p.inventory_ids[row] >= ndv::kFirstInstanceId &&
          field(own_object(p.inventory_ids[row]).name, sizeof(ndv::ObjectRecord::name)) == name)
        n += p.inventory_counts[row];
    return n;
  }
  // The steps of the fight with a wolf coming in (below).
  void set_up_a_wolf_made_to_come_in_at_a_man_made_tough_and_sure();
  void fight_the_wolf_and_tend_the_bite(std::map<std::string, Image>& snaps);
  void check_the_death_and_the_wound_list(std::map<std::string, Image>& snaps);
  void check_the_tended_record(int* bite_injury);
  void stand_by_to_the_morning(int bite_injury);

  int x_ = 0, y_ = 0;  // the map cell he stands on
  std::vector<int32_t> fight_pack_;  // the bow, the arrows and the spear of the fight with a wolf coming in
};

TEST_F(CombatRunOnLaidGround, AWolfIsStruckSpearedAndShot) {
  place_wolf();
  const std::string keys = load_facing_west() +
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
  EXPECT_GT(differing_notebox_pixels(start, strike), 200) << "the exchange is told in the notebox";

  const ndv::Player p = record();
  EXPECT_EQ(carried(p, "Hunting spear"), 0) << "the spear was thrown";
  EXPECT_EQ(carried(p, "Crossbow"), 1) << "the crossbow stays";
  EXPECT_EQ(carried(p, "Arrow"), 4) << "one arrow shot";
}

// A wolf set on him beside him stops the use of a skill: "Not now, with an
// enemy in sight!" when it stands ahead of him, where he sees it; when it
// stands behind him, out of his sight, he is told that something he cannot
// see attacks him.
TEST_F(CombatRunOnLaidGround, ASkillRefusedForAnEnemyInSightOnlyWhenHeSeesIt) {
  const int heading = record().saved_heading;
  const struct {
    const char* where;
    int heading;  // from him to the wolf
    const char* told;
  } cases[] = {{"ahead", heading, "Not now, with an enemy in sight!"},
               {"behind", (heading + 4) % 8, "Not now: something you cannot see is attacking you!"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    ASSERT_TRUE(start_from_played_save());
    lay_open_ground();
    ndv::Creature wolf = strong_wolf();
    wolf.mode = ndv::kModeAttacking;
    ASSERT_NO_FATAL_FAILURE(put_creature(wolf));
    lay_his_things({{uint8_t(x_ + ndv::heading_dx(c.heading)), uint8_t(y_ + ndv::heading_dy(c.heading)), ndv::kThingCreature, 1,
                     ndv::kCreatureIdBase + 0}});
    // On the skills screen n is SKIING.
    auto result = play(std::string(kLoadAndPlay) + "{snap start}Sn{wait 3000}{snap refused}");
    ASSERT_EQ(result.exit_code, 3) << result.output;
    std::string told = ndv_program::notebox_text(snap("refused"), text_of("NDV.FNT"));
    std::replace(told.begin(), told.end(), '\n', ' ');
    EXPECT_NE(told.find(c.told), std::string::npos) << told;
    EXPECT_EQ(told.find("Using: SKIING"), std::string::npos) << told;
  }
}

// A shot with the bow and with the crossbow is told once the target is chosen
// and the arrow flies: not while he aims, nor when he lowers it with Esc.
TEST_F(CombatRunOnLaidGround, AShotIsToldOnlyWhenItFlies) {
  const struct {
    const char* launcher;
    const char* told;
  } cases[] = {{"Hunting bow", "You draw the bow and let the arrow fly."}, {"Crossbow", "You shoot your Crossbow."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.launcher);
    ASSERT_TRUE(start_from_played_save());
    lay_open_ground();
    lay_his_things({});
    give_pack({{weapon(1, 5, c.launcher, "BOW", 7, 2.0f, ndv::kWieldedSecondary, 8), 1},
               {weapon(1, 6, "Arrow", "BOW", 0, 0.1f, ndv::kWieldedPrimary, 0), 5}});
    // Aimed and lowered, then aimed at an open square north-west and shot.
    auto result = play(std::string(kLoadAndPlay) + "t{wait 1000}{snap aiming}{Esc}{wait 1000}{snap lowered}" +
                       "t{wait 1000}{Home}{Home}{Enter}{wait 1000}{snap shot}" + kSaveAndQuit);
    ASSERT_EQ(result.exit_code, 0) << result.output;
    const std::string font = text_of("NDV.FNT");
    const auto notes = [&](const char* shot) {
      std::string told = ndv_program::notebox_text(snap(shot), font);
      std::replace(told.begin(), told.end(), '\n', ' ');
      return told;
    };
    EXPECT_EQ(notes("aiming").find(c.told), std::string::npos) << notes("aiming");
    const std::string lowered = notes("lowered");
    EXPECT_NE(lowered.find("Aborted!"), std::string::npos) << lowered;
    EXPECT_EQ(lowered.find(c.told), std::string::npos) << lowered;
    const std::string shot = notes("shot");
    EXPECT_EQ(shot.find(c.told), shot.rfind(c.told)) << "told once: " << shot;
    EXPECT_NE(shot.find(c.told), std::string::npos) << shot;
    EXPECT_EQ(carried(record(), "Arrow"), 4) << "one arrow shot";
  }
}

// A small wolf asleep beside him, shot dead with the crossbow: the bolt that
// killed it lies on its square beside the carcass, once, and the pack holds
// one bolt less.
TEST_F(CombatRunOnLaidGround, ABoltThatKillsLiesWhereTheWolfFell) {
  ndv::Creature wolf{};
  wolf.body = ndv::kBodyWolf;
  wolf.picture = 129;
  std::strcpy(wolf.shown_name, "Wolf");
  wolf.size = 5;
  wolf.strength = wolf.dexterity = wolf.agility = 5;
  wolf.endurance = 1;
  wolf.speed = 12;
  wolf.mode = ndv::kModeAsleep;
  std::strcpy(wolf.cries[0], "howl");
  std::strcpy(wolf.cries[1], "growl");
  ASSERT_NO_FATAL_FAILURE(put_creature(wolf));
  place_wolf();
  give_pack({{weapon(1, 5, "Crossbow", "CROSSBOW", 80, 6.0f, ndv::kWieldedSecondary, 8), 1},
             {weapon(1, 6, "Arrow", "BOW", 0, 0.1f, ndv::kWieldedPrimary, 0), 5}});
  auto result = play(load_facing_west() + "{snap start}t{Left}{Enter}{wait 1000}b{wait 2000}{snap shot}" + kSaveAndQuit);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  Image shot;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "shot.png", &shot));
  std::string told = ndv_program::notebox_text(shot, text_of("NDV.FNT"));
  std::replace(told.begin(), told.end(), '\n', ' ');
  ASSERT_TRUE(told.find("Wolf dies.") != std::string::npos || told.find("dead still.") != std::string::npos) << told;

  EXPECT_EQ(carried(record(), "Arrow"), 4) << "one bolt shot";
  const std::string saved = pc::testing::read_file(his_map_file(".DAT"));
  ASSERT_EQ(saved.size(), size_t(ndv::kThingBytes * ndv::kThingListSize));
  int bolts = 0, carcasses = 0;
  for (size_t n = 0; n < size_t(ndv::kThingListSize); ++n) {
    std::array<uint8_t, ndv::kThingBytes> bytes{};
    std::copy_n(saved.begin() + std::ptrdiff_t(n * ndv::kThingBytes), ndv::kThingBytes, bytes.begin());
    const ndv::Thing t = ndv::read_thing(bytes);
    if (t.x != x_ - 1 || t.y != y_) continue;
    if (t.kind == ndv::kThingCarcass) ++carcasses;
    if (t.kind == ndv::kThingItem && field(own_object(t.id).name, sizeof(ndv::ObjectRecord::name)) == "Arrow")
      bolts += t.count;
  }
  EXPECT_EQ(carcasses, 1) << "the wolf lies dead west of him";
  EXPECT_EQ(bolts, 1) << "the bolt lies there, once";
}

// A closed door west of him for cover and a key as all his pack: hidden, he
// tries the key on the door and locks it, and the panel no longer shows him
// hiding, as after any other tool.
TEST_F(CombatRunOnLaidGround, TryingAKeyEndsHiding) {
  std::vector<std::string> rows(23, std::string(48, char(kGround)));
  rows[size_t(y_ - 1)][size_t(x_ - 2)] = char(254);  // a closed door
  lay_his_map("LOCAL!", rows);
  ndv::ObjectRecord key{};
  key.object_class = ndv::kClassTool;
  key.type = 100;
  std::strcpy(key.name, "Iron key");
  key.weight = key.full_weight = 0.1f;
  carry_only(add_own_object(key));
  auto result = play(std::string(kLoadAndPlay) + "{snap start}h{wait 10000}{snap hidden}a{wait 1000}a{wait 1000}4{wait 2000}{snap locked}" +
                     kSaveAndQuit);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  Image start, hidden, locked;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "start.png", &start));
  ASSERT_TRUE(read_png(folder_ / "snaps" / "hidden.png", &hidden));
  ASSERT_TRUE(read_png(folder_ / "snaps" / "locked.png", &locked));
  std::string told = ndv_program::notebox_text(locked, text_of("NDV.FNT"));
  std::replace(told.begin(), told.end(), '\n', ' ');
  EXPECT_NE(told.find("Click! You lock the door."), std::string::npos) << told;
  // The posture's label under his picture: "Walking", "Hiding", "Walking".
  EXPECT_GT(differing_pixels(start, hidden, 676, 162, 784, 175), 20) << "hiding";
  EXPECT_EQ(differing_pixels(start, locked, 676, 162, 784, 175), 0) << "no longer hiding";
}

// A wolf made for the fight, set on him six squares west, big stones beside
// him, his bow, arrows and spear given; and what no key of a player gives
// him, as the name says: an endurance of 50 that outlasts the bite's shock and
// bleeding and makes its mornings heal, and the physician's and the spear's
// skills sure, as all he knows (the physician's first on the skills page).
void CombatRunOnLaidGround::set_up_a_wolf_made_to_come_in_at_a_man_made_tough_and_sure() {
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
  ASSERT_NO_FATAL_FAILURE(put_creature(wolf));
  place_wolf(6);
  // Big stones north-east and south-east of him: the wolf comes to his side
  // that he faces, in sight.
  lay_open_ground({{x_ + 1, y_ - 1}, {x_ + 1, y_ + 1}});
  // The bow in the second hand, the arrows in the first, the spear in the pack.
  fight_pack_ = give_pack({{weapon(1, 5, "Hunting bow", "BOW", 7, 2.0f, ndv::kWieldedSecondary, 8), 1},
                           {weapon(1, 6, "Arrow", "BOW", 0, 0.1f, ndv::kWieldedPrimary, 0), 5},
                           {weapon(1, 2, "Boar spear", "SPEAR", 80, 4.0f, 0, 4), 1}});
  ndv::Player p = record();
  ASSERT_EQ(p.player_wound_table.kind[1], 0) << "no old wounds: the bite is the first in his list";
  p.endurance = 50;
  p.skill_table = ndv::SkillTable{};
  ndv::record_bytes::set_text(p.skill_table.names[0], ndv::kSkillNameBytes, "PHYSICIAN");
  p.skill_table.level[0] = 95;
  ndv::record_bytes::set_text(p.skill_table.names[1], ndv::kSkillNameBytes, "SPEAR");
  p.skill_table.level[1] = 150;
  store(p);
}

// The fight and the care, each step's snapshot told apart from the one before.
void CombatRunOnLaidGround::fight_the_wolf_and_tend_the_bite(std::map<std::string, Image>& snaps) {
  const std::string fight =
      load_facing_west() +
      // The arrow at the wolf, six squares west, at its body; the wolf rushes in.
      "{snap start}t{Left}{Left}{Left}{Left}{Left}{Left}{Enter}{wait 1000}b{wait 1000}{snap shot}" +
      // The arrows put away and the spear taken in hand: the wolf bites, met
      // with the defence menu and ignored.
      "Tb{wait 5000}{Esc}{wait 1000}wb{wait 5000}{Esc}{wait 1000}{snap defend}I{wait 1000}{snap bitten}" +
      // The spear's point at the wolf's body: it sinks down and dies.
      "14{wait 500}{snap aspect}p{wait 500}b{wait 2000}{snap strike}" +
      // The physician's skill, the bite from the wound list.
      "S{wait 1000}{snap skills}{Enter}{wait 2000}{snap list}{Enter}{wait 1000}{snap tended}" + kSaveAndQuit;
  auto result = play(fight, kFightMoment);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  for (const char* name : {"start", "shot", "defend", "bitten", "aspect", "strike", "skills", "list", "tended"})
    ASSERT_TRUE(read_png(folder_ / "snaps" / (std::string(name) + ".png"), &snaps[name])) << name;
  EXPECT_GT(differing_notebox_pixels(snaps["start"], snaps["shot"]), 200) << "the shot is told";
  EXPECT_GT(differing_pixels(snaps["start"], snaps["defend"], 510, 195, 690, 260), 2000) << "the bite met with the menu";
  EXPECT_LT(differing_pixels(snaps["start"], snaps["bitten"], 510, 195, 690, 260), 2000) << "and answered";
  // The bite is on the panel at once: its Injury gauge no longer shows the
  // "None" it showed before the bite.
  EXPECT_GT(differing_pixels(snaps["start"], snaps["bitten"], 596, 93, 655, 106), 20) << "the Injury gauge";
  EXPECT_GT(differing_pixels(snaps["start"], snaps["aspect"], 510, 195, 690, 260), 2000) << "the aspect menu";
  EXPECT_GT(differing_notebox_pixels(snaps["aspect"], snaps["strike"]), 200) << "the blow is told";
  EXPECT_GT(differing_pixels(snaps["strike"], snaps["skills"], 15, 25, 460, 480), 20000) << "his skills listed";
  EXPECT_GT(differing_pixels(snaps["skills"], snaps["list"], 15, 60, 460, 120), 2000) << "then his wounds";
  EXPECT_GT(differing_notebox_pixels(snaps["list"], snaps["tended"]), 200) << "the care told";
}

// Killed outright, the wolf does nothing more; the wound list's bar frames
// the bite's row.
void CombatRunOnLaidGround::check_the_death_and_the_wound_list(std::map<std::string, Image>& snaps) {
  // Killed outright, the wolf does nothing more: no flight, no rush, no
  // escape is told after its death.
  std::string told = ndv_program::notebox_text(snaps["strike"], text_of("NDV.FNT"));
  std::replace(told.begin(), told.end(), '\n', ' ');
  // Its death is told one way or the other, as it fell or not.
  const size_t death = std::min(told.find("dead still."), told.find("Wolf dies."));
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
void CombatRunOnLaidGround::check_the_tended_record(int* bite_injury) {
  const ndv::Player tended = record();
  const ndv::WoundTable& w = tended.player_wound_table;
  *bite_injury = w.injury[1];
  EXPECT_EQ(w.kind[1], 3) << "the bite's puncture, his only wound";
  EXPECT_EQ(w.kind[2], 0);
  EXPECT_GT(w.injury[1], 0);
  EXPECT_EQ(w.bleeding[1], 0) << "stopped, which no one does with a wolf beside him";
  EXPECT_GT(tended.blood_loss, 0) << "it bled";
  EXPECT_EQ(tended.wound_healing[1], 0) << "not yet a morning";
  EXPECT_EQ(carried(tended, "Arrow"), 4) << "one arrow shot";
  ASSERT_EQ(fight_pack_.size(), 3u);
  EXPECT_EQ(own_object(fight_pack_[0]).flags, ndv::kWieldedSecondary) << "the bow stays in hand";
  EXPECT_EQ(own_object(fight_pack_[2]).flags, ndv::kWieldedPrimary) << "the spear in the first hand";
}

void CombatRunOnLaidGround::stand_by_to_the_morning(int bite_injury) {
  // A day standing by, into the sleep of the weary (F1 goes on past a full
  // notebox on waking, or else opens the game's help, which Escape leaves):
  // the morning the turn after it brings sets how the bite heals and takes a
  // point or two off it.
  const std::string night = std::string(kLoadAndPlay) + "#W{wait 2000}{snap wounds}{Esc}{wait 1000}" +
                            ".{wait 1000}-{wait 60000}{F1}{wait 2000}{Esc}{wait 1000}.{wait 1000}" +
                            "#W{wait 2000}{snap healed}{Esc}{wait 1000}" + kSaveAndQuit;
  auto result = play(night, kFightMoment);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  Image wounds, healed;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "wounds.png", &wounds));
  ASSERT_TRUE(read_png(folder_ / "snaps" / "healed.png", &healed));
  EXPECT_GT(differing_pixels(wounds, healed, 20, 60, 40, 80), 20) << "the bite's state square";
  const ndv::Player morning = record();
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
TEST_F(CombatRunOnLaidGround, AWolfComesInAtAManMadeToughAndSureBitesIsKilledAndTheBiteTended) {
  ASSERT_NO_FATAL_FAILURE(set_up_a_wolf_made_to_come_in_at_a_man_made_tough_and_sure());
  std::map<std::string, Image> snaps;
  ASSERT_NO_FATAL_FAILURE(fight_the_wolf_and_tend_the_bite(snaps));
  ASSERT_NO_FATAL_FAILURE(check_the_death_and_the_wound_list(snaps));
  int bite_injury = 0;
  ASSERT_NO_FATAL_FAILURE(check_the_tended_record(&bite_injury));
  ASSERT_NO_FATAL_FAILURE(stand_by_to_the_morning(bite_injury));
}

// Two old wounds given him, which no fight gives for sure, as the name says:
// a cut not yet tended, and a bruise whose treatment failed.
TEST_F(CombatRunOnLaidGround, TwoOldWoundsGivenHimAreListedAndHealOverNight) {
  ndv::Player given = record();
  ndv::WoundTable& w = given.player_wound_table;
  w.kind[1] = 2, w.severity[1] = 2, w.injury[1] = 4, w.body_part[1] = 13, w.side[1] = 0;
  w.kind[2] = 1, w.severity[2] = 1, w.injury[2] = 3, w.body_part[2] = 5, w.side[2] = 1;
  given.wound_healing[2] = 100;
  given.pain = 7;
  store(given);
  const std::string keys = load_facing_west() +
                           // The wound list; a turn passed marks the day; a day of
                           // standing by, into the sleep of the weary (F1 goes on past
                           // a full notebox on waking, or else opens the game's help,
                           // which Escape leaves); the turn after it brings the
                           // morning that heals; the list again.
                           "#W{wait 2000}{snap wounds}{Esc}{wait 1000}.{wait 1000}-{wait 60000}" +
                           "{F1}{wait 2000}{Esc}{wait 1000}.{wait 1000}" +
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
  const ndv::Player p = record();
  EXPECT_EQ(p.wound_healing[1], 4) << "the cut's first morning set how it heals";
  EXPECT_LE(p.player_wound_table.injury[1], 4);
  EXPECT_EQ(p.player_wound_table.injury[2], 2) << "the bruise heals a point a morning";
}

// A grave bruise given him (injury 14, seven squares) and a light cut: the
// wound list counts their injury in squares of colours of its own, none of
// them a colour of the legend beside it, whose colours are the wounds' states.
TEST_F(CombatRunOnLaidGround, TheAmountOfInjuryIsShownInColoursTheStateLegendDoesNotUse) {
  ndv::Player given = record();
  ndv::WoundTable& w = given.player_wound_table;
  w.kind[1] = 1, w.severity[1] = 3, w.injury[1] = 14, w.body_part[1] = 9, w.side[1] = 0;
  w.kind[2] = 2, w.severity[2] = 1, w.injury[2] = 2, w.body_part[2] = 5, w.side[2] = 1;
  given.wound_healing[2] = 3;
  store(given);
  auto result = play(load_facing_west() + "#W{wait 2000}{snap wounds}{Esc}{wait 1000}" + kSaveAndQuit);
  EXPECT_EQ(result.exit_code, 0) << result.output;
  const Image wounds = snap("wounds");
  ASSERT_GT(wounds.width, 0);
  // The legend: eight squares of 15 pixels from (535, 405) down.
  std::set<uint32_t> legend;
  for (int i = 0; i < 8; ++i) legend.insert(wounds.at(535 + 7, 405 + 15 * i + 7));
  ASSERT_EQ(legend.size(), 8u);
  // The last square, black, is the fields' own ground.
  legend.erase(0);
  // The squares of each wound's injury in its field from x 345, under the
  // line of its row: what is not the field's black.
  for (const int slot : {1, 2}) {
    SCOPED_TRACE(slot);
    const int y = int(slot * 11.75 + 57);
    std::set<uint32_t> inks;
    for (int py = y + 1; py <= y + 10; ++py)
      for (int px = 347; px < 347 + 8 * 7; ++px)
        if (wounds.at(px, py) != 0) inks.insert(wounds.at(px, py));
    EXPECT_EQ(inks.size(), slot == 1 ? 4u : 1u) << "the injury is shown";
    for (const uint32_t ink : inks) EXPECT_EQ(legend.count(ink), 0u) << std::hex << ink;
  }
}

// In a shop, loaded with a trader in sight three squares off and a fur cap
// at his feet: the first key picks the cap up, and the trader offers it for
// sale at once, where no theft is asked about. The ground is the test's, not
// a shop a player walks into, so the test marks him in a shop and says so.
TEST_F(CombatRunOnLaidGround, TheFirstThingTakenAfterALoadWhereHeIsMarkedInAShopIsOfferedBySight) {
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
  ASSERT_NO_FATAL_FAILURE(put_creature(trader));
  // The trader three squares west, the cap on the player's square.
  const int32_t cap = add_own_object(weapon(2, 1, "Fur cap", "CAP", 0, 0.5f, 0, 0));
  lay_his_things({{uint8_t(x_ - 3), uint8_t(y_), ndv::kThingCreature, 1, ndv::kCreatureIdBase + 0},
                  {uint8_t(x_), uint8_t(y_), ndv::kThingItem, 1, cap}});
  ndv::Player p = record();
  p.in_shop = 1;
  store(p);

  auto result = play(load_facing_west() + "{snap start},{wait 3000}{snap offer}");
  EXPECT_EQ(result.exit_code, 3) << result.output;
  Image offer;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "offer.png", &offer));
  std::string speech = ndv_program::read_text(offer, text_of("NDV.FNT"), 25, 305, 605, 535);
  std::replace(speech.begin(), speech.end(), '\n', ' ');
  EXPECT_NE(speech.find("that Fur cap"), std::string::npos) << speech;
  Image start;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "start.png", &start));
  const std::string notes = ndv_program::notebox_text(start, text_of("NDV.FNT"));
  EXPECT_EQ(notes.find("steal"), std::string::npos) << notes;
}

// An elk's trail end two squares west is drawn as the elk of the roster
// (the first elk of his world's "CONSTANT.CRE", big enough to show); the same ground without
// it differs from it in that one square only.
TEST_F(CombatRunOnLaidGround, AnElksTrailEndIsDrawnOnItsSquare) {
  const std::vector<ndv::Creature> roster = creature_file(fs::path("AINO") / "CONSTANT.CRE");
  const int elk = first(roster, [](const ndv::Creature& c) { return field(c.shown_name, sizeof c.shown_name) == "Elk"; });
  ASSERT_GT(elk, 0) << "his world's creatures hold an elk";
  std::map<bool, Image> shots;
  for (const bool trail : {false, true}) {
    // Two squares west of the player, a trail end that stays until it
    // moves, of the roster's elk.
    std::vector<ndv::Thing> things;
    if (trail) things.push_back({uint8_t(x_ - 2), uint8_t(y_), ndv::kThingTrailEnd, 0, elk});
    lay_his_things(things);
    auto result = play(load_facing_west() + "{snap view}" + kSaveAndQuit);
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
TEST_F(CombatRunOnLaidGround, ACottageBegunAtTheTopEdgeIsSavedWhole) {
  for (const int row : {5, 4}) {
    SCOPED_TRACE(row);
    lay_open_ground();
    // He walks north to the row.
    const int steps = his_map_cell().second - row;
    ASSERT_GE(steps, 0);
    std::string walk = turn_to(2);
    for (int n = 0; n < steps; ++n) walk += "{Up}";
    auto result = play(std::string(kLoadAndPlay) + walk +
                       "M{wait 1000}8{wait 1000}1{wait 1000}y{wait 60000}{snap laid}" + kSaveAndQuit);
    ASSERT_EQ(result.exit_code, 0) << result.output;
    EXPECT_EQ(his_map_cell().second, row) << "walked there";
    std::string kept = pc::testing::read_file(his_map_file(".MAP"));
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
    std::string told = ndv_program::notebox_text(laid, text_of("NDV.FNT"));
    std::replace(told.begin(), told.end(), '\n', ' ');
    if (row == 5) {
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
// forager, sure of his skill as no player is (it is all he knows, the first on
// the skills page), walks round the stones and stands beside the plant he
// tells of.
TEST_F(CombatRunOnLaidGround, ASureForagerWalksRoundTheStonesToThePlantHeFinds) {
  std::vector<std::pair<int, int>> stones;
  for (int x = x_ - 5; x <= x_ + 5; ++x) stones.emplace_back(x, y_ - 2);
  lay_open_ground(stones);
  // A turnip growing from May to September, four squares north of him.
  ndv::ObjectRecord turnip{};
  turnip.object_class = 5;
  ndv::record_bytes::set_text(turnip.name, sizeof turnip.name, "Turnip");
  turnip.class_bytes[3] = 1, turnip.class_bytes[4] = 5, turnip.class_bytes[5] = 10;
  turnip.weight = turnip.full_weight = 0.3f;
  lay_his_things({{uint8_t(x_), uint8_t(y_ - 4), ndv::kThingCrop, 2, add_own_object(turnip)}});
  ndv::Player p = record();
  ASSERT_GE(p.month, 5);
  ASSERT_LE(p.month, 9) << "the plant is up";
  p.skill_table = ndv::SkillTable{};
  ndv::record_bytes::set_text(p.skill_table.names[0], ndv::kSkillNameBytes, "FORAGING");
  p.skill_table.level[0] = 150;
  store(p);
  auto result = play(load_facing_west() + "S{wait 1000}{Enter}{wait 5000}{snap foraged}" + kSaveAndQuit);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const auto [x, y] = his_map_cell();
  EXPECT_LE(std::abs(x - x_), 1) << "beside the plant, at x " << x_;
  EXPECT_LE(std::abs(y - (y_ - 4)), 1) << "beside the plant, at y " << y_ - 4;
  EXPECT_LT(y, y_ - 2) << "beyond the stones";
}

// His map's list of things full (200 entries, a heap of stones three cells
// south): a spear thrown at open ground would land on no cell, so it stays in
// his hand and he is told; the list stays as it was.
TEST_F(CombatRunOnLaidGround, ASpearThrownOnAMapWhoseListOfThingsIsFullStaysInHisHand) {
  ndv::ObjectRecord stone{};
  stone.object_class = ndv::kClassTool;
  ndv::record_bytes::set_text(stone.name, sizeof stone.name, "Stone");
  stone.weight = stone.full_weight = 1.0f;
  const int32_t stone_id = add_own_object(stone);
  lay_his_things(std::vector<ndv::Thing>(ndv::kThingListSize,
                                         ndv::Thing{uint8_t(x_), uint8_t(y_ + 3), ndv::kThingItem, 1, stone_id}));
  auto result = play(load_facing_west() + "t1{Home}{Home}{Enter}{wait 1000}{snap throw}" + kSaveAndQuit);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const Image shot = snap("throw");
  ASSERT_FALSE(shot.rgb.empty());
  const std::string told = ndv_program::notebox_text(shot, text_of("NDV.FNT"));
  EXPECT_NE(told.find("There is no room left on this map"), std::string::npos) << told;
  EXPECT_EQ(carried(record(), "Hunting spear"), 1) << "the spear stays";
  EXPECT_EQ(own_object(record().inventory_ids[0]).flags & ndv::kWieldedPrimary, ndv::kWieldedPrimary) << "in his hand";
  const std::string things = text_of(his_map_file(".DAT"));
  ASSERT_EQ(things.size(), size_t(ndv::kThingListSize * ndv::kThingBytes));
  int stones = 0;
  for (size_t at = 0; at < things.size(); at += ndv::kThingBytes)
    stones += ndv::read_thing(std::span<const uint8_t, ndv::kThingBytes>(
                                  reinterpret_cast<const uint8_t*>(things.data() + at), ndv::kThingBytes))
                  .id == stone_id;
  EXPECT_EQ(stones, ndv::kThingListSize) << "the list as it was";
}

}  // namespace
