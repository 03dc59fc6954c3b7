// A carcass beside the player cut up and skinned, and hides cured and tanned:
// the cuts and minutes by the animal's size, the hide's worth, skinning only
// once, and the hides left to dry on the ground for their days.
#include "ndv/items/hide_work.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "ndv/base/character_dir.h"
#include "ndv/items/object_catalogue.h"
#include "ndv/items/tests/pack_fixture.h"
#include "platform/pc.h"

namespace ndv::testing {
namespace {

// Fixture that writes a creature roster file in the character directory, wields a knife and
// records every spend_time call. Tests can then lay carcasses by roster number and read back the
// minutes and labels spent.
class HideWorkTest : public PackTest {
 protected:
  static constexpr const char* kRoster = "C:\\HERO\\CONSTANT.CRE";
  static constexpr int kLake = 7;
  void SetUp() override {
    PackTest::SetUp();
    // The roster lives in C:\HERO, set as the character directory. Four zeroed records are written
    // first so that records 1 and 2 can be overwritten in place.
    ASSERT_EQ(pc::dos_mkdir("C:\\HERO"), 0);
    current_character.char_dir = "C:\\HERO";
    const int h = pc::dos_creat(kRoster);
    std::vector<uint8_t> zeros(4 * kCreatureRecordBytes);
    pc::dos_write(h, zeros.data(), unsigned(zeros.size()));
    pc::dos_close(h);
    // Record 1 is a human for the refusal test. Record 2 is a size 40 lynx, whose routine,
    // protection bytes and skin protection the skinned hide is checked against.
    ASSERT_NO_FATAL_FAILURE(put_roster(1, kBodyHuman, "Hunter", 30));
    Creature lynx{};
    lynx.body = kBodyLynx;
    std::strcpy(lynx.shown_name, "Lynx");
    lynx.size = 40;
    lynx.routine = 9;
    const uint8_t protection[6] = {1, 2, 3, 4, 5, 6};
    std::memcpy(lynx.protection, protection, 6);
    lynx.skin_protection = 7;
    ASSERT_EQ(write_creature_file_record(kRoster, 2, lynx), 0);
    // record_time appends each (minutes, label) pair to spent, which the tests read back.
    shell_calls.spend_time = record_time;
    wield();
  }
  static void put_roster(int number, uint8_t body, const char* name, uint8_t size) {
    Creature c{};
    c.body = body;
    std::strcpy(c.shown_name, name);
    c.size = size;
    ASSERT_EQ(write_creature_file_record(kRoster, number, c), 0);
  }
  static int32_t wield() {
    const int32_t id = carry("Knife", kClassWeapon, 0.5f);
    // The knife is marked as wielded in the primary hand, with DAGGER as its second text.
    record_bytes::set_text(object(id).second_text, sizeof object(id).second_text, "DAGGER");
    object(id).flags = kWieldedPrimary;
    return id;
  }
  // A carcass of the roster's creature east of the player, with its marker.
  void lay_carcass(int number) {
    // The carcass thing's count is the roster record number, and the death marker sits on the same
    // cell; butchering removes both.
    add_thing(kThingCarcass, player_position.player_x + 1, player_position.player_y, 0, number);
    add_thing(kThingDeathMark, player_position.player_x + 1, player_position.player_y, 0, 0);
  }
  // The pack's objects whose name is the text, counted.
  static int carried(const std::string& name) {
    int n = 0;
    for (int row = 0; row < kInventoryRows; ++row)
      if (player.inventory_ids[row] != 0 && name_of(player.inventory_ids[row]) == name)
        n += player.inventory_counts[row];
    return n;
  }
  // Returns the first instance carrying that name, or 0 when none is carried.
  static int32_t carried_id(const std::string& name) {
    for (int row = 0; row < kInventoryRows; ++row)
      if (player.inventory_ids[row] != 0 && name_of(player.inventory_ids[row]) == name)
        return player.inventory_ids[row];
    return 0;
  }
  // The hide being prepared on the player's cell: its thing, or nullptr.
  static const Thing* preparing() {
    for (const Thing& t : thing_list)
      if (t.kind == kThingPreparing && t.x == player_position.player_x && t.y == player_position.player_y) return &t;
    return nullptr;
  }
  // Terrain type kLake is flagged as water and put on the cell west of the player, beside which
  // curing and tanning are done.
  void water_beside() {
    terrain_state.terrain_types[kLake].flags = kTerrainWater;
    loaded_map.map_grid[player_position.player_y][player_position.player_x - 1] = kLake;
  }
};

TEST_F(HideWorkTest, CutsAndMinutesFollowTheAnimalsSize) {
  struct Case {
    int size, cuts_low, cuts_high, minutes_low, minutes_high;
  } const cases[] = {{40, 40, 47, 70, 77}, {4, 4, 4, 34, 34}, {180, 180, 215, 120, 179}};
  for (const Case& c : cases)
    for (int i = 0; i < 40; ++i) {
      const int cuts = carcass_cuts(c.size);
      EXPECT_GE(cuts, c.cuts_low) << c.size;
      EXPECT_LE(cuts, c.cuts_high) << c.size;
      const int minutes = butchering_minutes(cuts);
      EXPECT_GE(minutes, c.minutes_low) << c.size;
      EXPECT_LE(minutes, c.minutes_high) << c.size;
    }
  // Size 40 skins in exactly 95 minutes, while size 100 varies within 120..179.
  EXPECT_EQ(skinning_minutes(40), 95);
  for (int i = 0; i < 40; ++i) {
    EXPECT_GE(skinning_minutes(100), 120);
    EXPECT_LT(skinning_minutes(100), 180);
  }
}

TEST_F(HideWorkTest, AHidesWorthByItsAnimalAndTheSkinning) {
  struct Case {
    float weight;
    int quality, body;
    const char* name;
    float value;
  } const cases[] = {
      {5, 3, kBodyLynx, "Lynx", 400},   {90, 3, kBodyLynx, "Lynx", 400},
      {5, 0, kBodyLynx, "Lynx", 0},     {5, 1, kBodyWolf, "Wolf", 35},
      {5, 2, kBodyHare, "Hare", 15},    {1, 2, kBodyMustelid, "Ermine", 16},
      {1, 2, kBodyRodent, "Red Squirrel", 9}, {2, 2, kBodyFox, "Otter", 105},
      {2, 2, kBodyMustelid, "Pine-marten", 126},
  };
  // A quality 3 lynx hide is worth 400 at weight 5 or 90, and at quality 0 it is worth nothing.
  // The name counts as well as the body: the fox-bodied Otter is worth 105.
  for (const Case& c : cases)
    EXPECT_EQ(hide_value(c.weight, c.quality, c.body, c.name), c.value) << c.name << " " << c.quality;
}

TEST_F(HideWorkTest, ACarcassIsSkinnedOnceAndStillCutUp) {
  lay_carcass(2);
  // The scripted skill roll of 3 becomes the hide's quality.
  scripted_results.skill_rolls = {3};
  ASSERT_NO_FATAL_FAILURE(keys(" "));
  skin_carcass();
  ASSERT_EQ(spent.size(), 1u);
  EXPECT_EQ(spent[0], std::make_pair(95, std::string("SKINNING THE CARCASS")));
  // The *sV note must be among the recent notes, while the last note names the hide.
  EXPECT_TRUE(notebox_flags.recent.end() !=
              std::find(notebox_flags.recent.begin(), notebox_flags.recent.end(), note("*sV")));
  EXPECT_EQ(notebox_state.lastnote, "+You got a Lynx-skin.");
  const int32_t hide = carried_id("Lynx-skin");
  ASSERT_NE(hide, 0);
  const ObjectRecord& o = object(hide);
  EXPECT_EQ(o.object_class, kClassSkin);
  EXPECT_EQ(o.quality, 3);
  EXPECT_EQ(o.weight, 5.0f);
  EXPECT_EQ(o.value, 400.0f);
  // extra holds the body, and cover[1] holds the lynx's routine, 9.
  EXPECT_EQ(o.extra, kBodyLynx);
  EXPECT_EQ(o.cover[1], 9);
  // The lynx's protection bytes 1..6 come back as 1, 3, 5, 4, 2, followed by its skin_protection
  // 7.
  const uint8_t protection[6] = {1, 3, 5, 4, 2, 7};
  EXPECT_EQ(std::memcmp(o.class_bytes, protection, 6), 0);
  EXPECT_EQ(field_text_of(o.second_text), "Lynx");

  spent.clear();
  ASSERT_NO_FATAL_FAILURE(keys(" "));
  // A second skinning is refused without spending any time.
  skin_carcass();
  EXPECT_EQ(notebox_state.lastnote, "!The carcass is already skinned!");
  EXPECT_TRUE(spent.empty());

  ASSERT_NO_FATAL_FAILURE(keys(" "));
  butcher_carcass();
  ASSERT_EQ(spent.size(), 1u);
  const int cuts = carried("Lynx cut");
  EXPECT_GE(cuts, 40);
  EXPECT_LE(cuts, 47);
  // Butchering spends cuts + 30 minutes, and the fat weighs cuts / 20 in whole numbers: 2 for
  // anything from 40 to 47 cuts.
  EXPECT_EQ(spent[0].first, cuts + 30);
  EXPECT_EQ(carried("Lynx fat"), 1);
  EXPECT_EQ(object(carried_id("Lynx fat")).weight, cuts / 20);
  EXPECT_EQ(notebox_state.lastnote, "You got " + std::to_string(cuts) + " edible cuts of Lynx meat plus the fat from the carcass.");
  for (const Thing& t : thing_list) {
    EXPECT_NE(t.kind, kThingCarcass);
    EXPECT_NE(t.kind, kThingDeathMark);
  }
}

TEST_F(HideWorkTest, AHumanIsNotSkinnedAndALongNameIsCut) {
  lay_carcass(1);
  ASSERT_NO_FATAL_FAILURE(keys(" "));
  // The human in record 1 is refused, and no time is spent.
  skin_carcass();
  EXPECT_EQ(notebox_state.lastnote, "!Skinning a human is too crude and difficult to do!");
  EXPECT_TRUE(spent.empty());
  Creature beast{};
  beast.body = kBodyBear;
  std::strcpy(beast.shown_name, "Great grey cave bear");
  beast.size = 3;
  // "Great grey cave bear" is cut to its first 13 characters, "Great grey ca", before "-skin" is
  // added. A size 3 bear at quality 2 gives a hide weighing 1 and worth 105.
  make_hide(beast, 2);
  EXPECT_EQ(field_text_of(object_store.new_object.name), "Great grey ca-skin");
  EXPECT_EQ(object_store.new_object.weight, 1.0f);
  EXPECT_EQ(object_store.new_object.value, 105.0f);
}

TEST_F(HideWorkTest, ACuredHideDriesForItsDaysOnTheGround) {
  water_beside();
  const int32_t hide = carry("Elk-skin", kClassSkin, 2.0f);
  // "b" picks the hide, carried after the wielded knife, and a space follows.
  ASSERT_NO_FATAL_FAILURE(keys("b "));
  cure_hide();

  ASSERT_EQ(spent.size(), 1u);
  EXPECT_EQ(spent[0], std::make_pair(15, std::string("CURING THE HIDE")));
  EXPECT_EQ(row_of(hide), kNoRow);
  const Thing* drying = preparing();
  ASSERT_NE(drying, nullptr);
  // The drying thing's count is the day it is ready, one day from now, and its cover[0] is set to
  // 1.
  EXPECT_EQ(drying->count, player.day_counter + 1);
  EXPECT_EQ(name_of(drying->id), "Cured Elk-skin");
  EXPECT_EQ(object(drying->id).cover[0], 1);
  EXPECT_EQ(notebox_state.lastnote, "+You can come to pick up the hide after 1 days.");
  // A cured hide is not cured again.
  carry("Cured Elk-skin", kClassSkin, 2.0f);
  spent.clear();
  ASSERT_NO_FATAL_FAILURE(keys("b "));
  cure_hide();

  EXPECT_EQ(notebox_state.lastnote, "!This skin is already cured!");
  EXPECT_TRUE(spent.empty());
}

TEST_F(HideWorkTest, TanningTakesTheMaterialsWeightAndTheHidesDays) {
  water_beside();
  const int32_t hide = carry("Cured Elk-skin", kClassSkin, 8.0f);
  carry("Bark", kClassTimber, 3.5f);
  // "b" picks the cured hide and "c" the bark.
  ASSERT_NO_FATAL_FAILURE(keys("bc "));
  tan_hide();
  ASSERT_EQ(spent.size(), 1u);
  // An 8-weight hide tanned with 3.5 of bark spends 83 minutes.
  EXPECT_EQ(spent[0], std::make_pair(83, std::string("Tanning the skin")));
  EXPECT_EQ(row_of(hide), kNoRow);
  const Thing* drying = preparing();
  ASSERT_NE(drying, nullptr);
  // The tanned hide is ready two days from now.
  EXPECT_EQ(drying->count, player.day_counter + 2);
  EXPECT_EQ(name_of(drying->id), "Tanned elk-skin");
  EXPECT_EQ(notebox_state.lastnote, "+The hide will be tanned after 2 day(s).");
  // tanned_name lowercases the name and puts "Tanned " before it.
  EXPECT_EQ(tanned_name("ELK-SKIN"), "Tanned elk-skin");
}

}  // namespace
}  // namespace ndv::testing
