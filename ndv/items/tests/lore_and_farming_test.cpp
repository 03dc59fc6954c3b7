// Weather lore, agriculture and woodcarving: the forecast's words, crops of
// the season with their months of ripeness, and a carving done once.
#include "ndv/items/lore_and_farming.h"

#include <string>
#include <vector>

#include "ndv/items/tests/pack_fixture.h"

namespace ndv::testing {
namespace {

// Each test records the time spent, and template 1 is set up as the turnip that the seeds grow
// into.
class LoreAndFarmingTest : public PackTest {
 protected:
  // 82 is the terrain value that preparing soil writes and that planting expects.
  static constexpr int kPreparedSoil = 82;

  void SetUp() override {
    PackTest::SetUp();
    // With spend_time sent to record_time, minutes_each() lists each spending of time separately.
    shell_calls.spend_time = record_time;
    // What grows from the seeds.
    ObjectRecord turnip = cleared_object_record(kClassFood);
    record_bytes::set_text(turnip.name, sizeof turnip.name, "TURNIP");
    // Template slot 1 holds the crop, so the planted note can name "TURNIP".
    object_store.object_templates[1] = turnip;
  }
  // Seeds that grow for 3 months, planted from month 5 and too late from 8.
  static int32_t carry_seeds(int count) {
    // class_bytes 3, 4 and 5 hold the growth months, the first month for planting and the first
    // month that is too late. The second text names the crop.
    return carry("Turnip seeds", kClassFood, 0.1f, count, [](ObjectRecord& o) {
      o.class_bytes[3] = 3;
      o.class_bytes[4] = 5;
      o.class_bytes[5] = 8;
      o.cover[2] = 1;
      record_bytes::set_text(o.second_text, sizeof o.second_text, "TURNIP");
    });
  }
  static void wield(const char* name, const char* group) {
    const int32_t id = carry(name, kClassWeapon, 2.0f, 1, nullptr);
    record_bytes::set_text(object(id).second_text, sizeof object(id).second_text, group);
    object(id).flags = kWieldedPrimary;
  }
  // For each crop thing on the player's square this returns its count, which the tests read as the
  // month of ripeness.
  static std::vector<int> crops_here() {
    std::vector<int> months;
    for (const Thing& t : thing_list)
      if (t.kind == kThingCrop && t.x == player_position.player_x && t.y == player_position.player_y) months.push_back(t.count);
    return months;
  }
};

TEST_F(LoreAndFarmingTest, TheForecastsWordsForWarmthAndClouds) {
  struct Case {
    float degrees;
    const char* word;
  } const warmth[] = {{25, "very warm"}, {12, "warm"}, {7, "cool"}, {3, "chilly"}, {-3, "cold"}, {-20, "freezing"}};
  for (const Case& c : warmth) EXPECT_EQ(temperature_word(c.degrees), c.word) << c.degrees;
  struct Sky {
    int clouds;
    const char* text;
  } const skies[] = {
      {40, ", the sky is clear and there are no clouds."}, {60, "and dry. The sky is partly clouded."},
      {80, "and it's pretty cloudy."}, {90, ", there are some big and dark clouds."},
      {120, ", small clouds sail across the vault of heaven."}};
  // Some sky texts begin with a comma, which is why the full forecast reads "warm , small clouds".
  for (const Sky& s : skies) EXPECT_EQ(sky_text(s.clouds), s.text) << s.clouds;
}

TEST_F(LoreAndFarmingTest, ASureForecastAndAGuess) {
  weather.outdoor_temperature = 12;
  weather.cloudiness = 120;
  weather.raining = 1;
  // Roll 3 gives the sure reading, so no doubt is told; the time it takes must be 1 to 10 minutes.
  scripted_results.skill_rolls = {3};
  // Four spaces answer up to four more-prompts in the notebox.
  ASSERT_NO_FATAL_FAILURE(keys("    "));  // the forecast fills the notebox: a space for each more-prompt
  forecast_weather();
  ASSERT_EQ(minutes_each().size(), 1u);
  EXPECT_GE(minutes_each()[0], 1) << "a sure reading is quick";
  EXPECT_LE(minutes_each()[0], 10);
  EXPECT_TRUE(told("The weather is warm , small clouds sail across the vault of heaven."));
  EXPECT_FALSE(told("You are not very sure about this forecast but..."));
  EXPECT_EQ(notebox_state.lastnote, "The rain will ease a bit soon.");

  weather.raining = 0;
  weather.weather_change = 1;
  weather.cloudiness = 50;
  temperature_trend.direction = 1;
  // Roll 1 gives the unsure reading. Temperature trend direction 1 makes the forecast say warmer,
  // and with no rain either of the two rain notes may come last.
  scripted_results.skill_rolls = {1};
  notebox_state.notebox_lines = 0;
  forecast_weather();
  EXPECT_TRUE(told("You are not very sure about this forecast but..."));
  EXPECT_TRUE(told("You think the weather is getting warmer."));
  EXPECT_TRUE(notebox_state.lastnote == "You think it's not going to rain today." ||
              notebox_state.lastnote == "It's possible that it's going to rain soon.")
      << notebox_state.lastnote;
}

TEST_F(LoreAndFarmingTest, CropsOfTheSeasonRipenInTheirMonths) {
  // The player's square is prepared soil, so only the month and the roll decide the result.
  set_terrain(player_position.player_x, player_position.player_y, kPreparedSoil);
  struct Case {
    int month, roll;
    const char* refusal;
    int fewest, most, ripe;
  } const cases[] = {
      {4, 2, "!It's too early to plant that! It won't survive in this time of year.", 0, 0, 0},
      {8, 2, "!It's too late to plant that this year! It won't survive in this weather.", 0, 0, 0},
      {5, 0, nullptr, 1, 1, 11},  // a fumble: one crop, twice the time
      {7, 1, nullptr, 1, 2, 10},
      {7, 2, nullptr, 2, 3, 10},
      {6, 3, nullptr, 3, 6, 9},
  };
  for (const Case& c : cases) {
    // The scene is cleared so crops from an earlier case are not counted here.
    pc::reset_scene_state();
    // Clearing the pack makes the seeds letter a again in each case.
    for (auto& id : player.inventory_ids) id = 0;
    const int32_t seeds = carry_seeds(5);
    player.month = uint8_t(c.month);
    scripted_results.skill_rolls = {c.roll};
    // Option 2 plants, and letter a picks the seeds.
    ASSERT_NO_FATAL_FAILURE(keys("2a"));
    notebox_state.notebox_lines = 0;
    agriculture();
    const std::vector<int> crops = crops_here();
    EXPECT_GE(int(crops.size()), c.fewest) << c.month << " " << c.roll;
    EXPECT_LE(int(crops.size()), c.most) << c.month << " " << c.roll;
    for (int month : crops) EXPECT_EQ(month, c.ripe);
    if (c.refusal) {
      EXPECT_EQ(notebox_state.lastnote, c.refusal) << c.month;
      EXPECT_EQ(player.inventory_counts[row_of(seeds)], 5) << "nothing sown";
    } else {
      EXPECT_EQ(notebox_state.lastnote, ":TURNIP planted.") << c.month;
      // One seed of the five is used for a planting.
      EXPECT_EQ(player.inventory_counts[row_of(seeds)], 4);
    }
  }
  // Ripening months run from 1 to 12: 11 + 3 = 14 becomes 2, 6 + 6 stays 12, and 12 + 1 becomes 1.
  EXPECT_EQ(ripening_month(11, 3), 2) << "the months wrap past twelve";
  EXPECT_EQ(ripening_month(6, 6), 12);
  EXPECT_EQ(ripening_month(12, 1), 1);
}

TEST_F(LoreAndFarmingTest, TheGroundIsBurntOverAndPreparedWithAShovel) {
  notebox_state.notebox_lines = 0;
  // Option 1 prepares the soil, which needs a wielded shovel first.
  ASSERT_NO_FATAL_FAILURE(keys("1"));
  agriculture();
  EXPECT_EQ(notebox_state.lastnote, "!You need to wield a shovel before you can prepare the soil!");
  // The second text "SHOVEL" is what makes the wielded weapon count as a shovel.
  wield("Shovel", "SHOVEL");
  notebox_state.notebox_lines = 0;
  ASSERT_NO_FATAL_FAILURE(keys("1"));
  agriculture();
  EXPECT_EQ(notebox_state.lastnote, "When the ground has been burnt over and only the remainding of fire are left then prepare the soil.");
  // Ashes on the player's square count as burnt-over ground.
  add_thing(kThingAshes, player_position.player_x, player_position.player_y, 0, 1);
  scripted_results.skill_rolls = {3};
  notebox_state.notebox_lines = 0;
  ASSERT_NO_FATAL_FAILURE(keys("1"));
  agriculture();
  EXPECT_EQ(get_terrain(player_position.player_x, player_position.player_y), kPreparedSoil);
  // Preparing took one spending of 5 minutes.
  EXPECT_EQ(minutes_each(), std::vector<int>{5});
  carry_seeds(1);
  notebox_state.notebox_lines = 0;
  ASSERT_NO_FATAL_FAILURE(keys("2"));
  // Sowing right after the burning is refused because the ground is still warm.
  agriculture();
  EXPECT_EQ(notebox_state.lastnote, "!The ground is still very warm. You can't plant/sow anything before it cools down.");
}

TEST_F(LoreAndFarmingTest, ACriticalCarvingDoublesTheValueAndIsDoneOnce) {
  // A stack of two clubs worth 10 each.
  const int32_t club = carry("Birch club", kClassTimber, 3.0f, 2, [](ObjectRecord& o) { o.value = 10; });
  // No cutting weapon is wielded yet, so the carving is refused before any object is asked for.
  woodcarving();
  EXPECT_EQ(notebox_state.lastnote, "!Wield some cutting weapon first.");
  // The group "DAGGER" is what this test uses as a cutting weapon.
  wield("Hunting knife", "DAGGER");
  carry("Iron pot", kClassTool, 3.0f);
  ASSERT_NO_FATAL_FAILURE(keys("b"));
  woodcarving();
  EXPECT_EQ(notebox_state.lastnote, "!You must select a wooden item!") << "the pot is not wooden";
  // Roll 3 is the critical success.
  scripted_results.skill_rolls = {3};
  notebox_state.notebox_lines = 0;
  ASSERT_NO_FATAL_FAILURE(keys("c"));
  woodcarving();
  EXPECT_EQ(notebox_state.lastnote, "+You carve this Birch club most succesfully and make it look very beautiful.");
  // A critical carving sets quality 149 and doubles the value from 10 to 20, on one club only; the
  // row keeps one club.
  EXPECT_EQ(object(club).quality, 149);
  EXPECT_FLOAT_EQ(object(club).value, 20.0f);
  EXPECT_EQ(player.inventory_counts[row_of(club)], 1) << "one club of the two is carved";
  ASSERT_EQ(minutes_each().size(), 1u);
  // The carving took one spending of 40 to 99 minutes.
  EXPECT_GE(minutes_each()[0], 40);
  EXPECT_LT(minutes_each()[0], 100);
  ASSERT_NO_FATAL_FAILURE(keys("c"));
  woodcarving();
  EXPECT_EQ(notebox_state.lastnote, "!This item has already been carved and can't be decorated anymore.");
  // The refusal of a second carving spends no time: the list still holds one entry.
  EXPECT_EQ(minutes_each().size(), 1u);
}

}  // namespace
}  // namespace ndv::testing
