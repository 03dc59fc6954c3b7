// The rituals as the player performs them: the chooser, the permissions and
// the greeting with their words, the sacrifices, the favour a ritual needs,
// the skill bonuses, the fire token and the spirits' daily word.
#include "ndv/tests/support/call_tables_filled.h"
#include "ndv/items/rituals.h"

#include <string>
#include <vector>

#include "ndv/items/guardians.h"
#include "ndv/interface/status_panel.h"
#include "ndv/interface/vesa.h"
#include "ndv/items/inventory.h"
#include "ndv/items/ritual_screen.h"
#include "ndv/items/status_drawing.h"
#include "ndv/items/tests/pack_fixture.h"
#include "ndv/world/player_movement.h"

namespace ndv::testing {
namespace {

// Every code that the ritual code passes to shell_calls.task_event, in order. SetUp clears it, and
// tests compare it with lists such as {21} or {44}.
std::vector<int> course_events;

// PackTest with the ritual files on the drive and both favours at 20. Each timed step is logged in
// spent instead of being passed, and each task event is logged in course_events.
class RitualsTest : public PackTest {
 protected:
  void SetUp() override {
    PackTest::SetUp();
    namespace fs = std::filesystem;
    // The rituals read these files from the test drive, so they are copied there from the game
    // folder; tests that need other ritual files copy those themselves.
    for (const char* f : {"SLEEPP.RIT", "GREET.RIT", "HUNT.RIT", "BLOODS.RIT", "NSAFE.RIT", "FORIGIN.RIT"})
      fs::copy_file(fs::path(NDV_GAME_DIR) / f, drive() / f);
    // Twenty is well above the favour of four or less that the refusal test shows is turned away,
    // so favour refuses a ritual only where a test lowers it.
    player.forest_favour = 20;
    player.water_favour = 20;
    course_events.clear();
    // With record_time each timed step is appended to spent and passes at once, so minutes_each()
    // lists every duration a ritual asked for, e.g. {10} for one permission.
    shell_calls.spend_time = record_time;
    // Logs the code and hands it back unchanged, so the ritual code carries on past the event.
    shell_calls.task_event = [](int code) {
      course_events.push_back(code);
      return code;
    };
  }
  // SetUp replaced spend_time and task_event in shell_calls, so the test call tables are filled
  // again before PackTest's own TearDown runs.
  void TearDown() override {
    ndv::testing::fill_test_call_tables();
    PackTest::TearDown();
  }
  // Writes the ids into rituals_known from slot 0 on, in list order; later slots keep what they
  // held. The chooser lists them in that order, so know({2, 4}) makes ritual 4 the second row.
  static void know(std::initializer_list<int> ids) {
    int slot = 0;
    for (int id : ids) player.rituals_known[slot++] = uint8_t(id);
  }
  // Sets only the slot's name and level; its bonus and bonus_minutes are left as they were.
  static void set_skill(int slot, const char* name, int level) {
    record_bytes::set_text(player.skill_table.names[slot], kSkillNameBytes, name);
    player.skill_table.level[slot] = uint8_t(level);
  }
};

TEST_F(RitualsTest, APermissionIsChosenOnTheScreenAndShowsItsWords) {
  know({2, 4});
  // Down to the second ritual, Enter, and a key after its words.
  pc::keyboard_store(pc::scan::kDown, 0);
  ASSERT_NO_FATAL_FAILURE(keys("\r "));
  notebox_state.notebox_lines = 0;
  // The stored Down moves the chooser to ritual 4, Enter picks it and the space answers its words,
  // so the call runs without waiting on the keyboard.
  ritual_command();
  EXPECT_EQ(player.obligations[4], 200);
  EXPECT_EQ(player.guardian_acts, 1);
  EXPECT_EQ(minutes_each(), std::vector<int>{10});
  EXPECT_EQ(course_events, std::vector<int>{21});
  EXPECT_EQ(player.forest_favour, 20) << "a permission costs nothing when asked";
  EXPECT_FALSE(pc::keyboard_peek()) << "the words waited for their key";
}

TEST_F(RitualsTest, TheChooserWrapsAndAnUnlearntRitualCannotBeChosen) {
  know({4, 41, 16});
  // Slot 1 holds 41, the greeting, so this flag makes that row one that Enter cannot choose.
  player.rituals_unlearnt[1] = 1;
  // Down past the last row comes back to the first; Enter on the unlearnt
  // greeting does nothing; End, Enter chooses the last.
  for (uint8_t scan : {pc::scan::kDown, pc::scan::kDown, pc::scan::kDown, pc::scan::kDown})
    pc::keyboard_store(scan, 0);
  // Four Downs over three rows go 0, 1, 2, 0, 1, so this Enter lands on the unlearnt greeting and
  // is ignored.
  ASSERT_NO_FATAL_FAILURE(keys("\r"));
  pc::keyboard_store(pc::scan::kEnd, 0);
  ASSERT_NO_FATAL_FAILURE(keys("\r"));
  // End jumps to row 2, ritual 16, and the second Enter returns its id.
  EXPECT_EQ(ritual_screen(RitualScreenMode::kChoose), 16);
  ASSERT_NO_FATAL_FAILURE(keys("\x1b"));
  EXPECT_EQ(ritual_screen(RitualScreenMode::kChoose), kNoRitualChosen);
  // In kShow mode the screen returns 253 rather than a ritual id.
  EXPECT_EQ(ritual_screen(RitualScreenMode::kShow), 253);
}

TEST_F(RitualsTest, TheGreetingWorksOncePerArea) {
  // The first greeting comforts and counts a guardian act. A second one in the same area is called
  // meaningless and still spends its 10 minutes, but it raises no second event 21 and no further
  // act.
  know({41});
  ASSERT_NO_FATAL_FAILURE(keys("\r "));
  notebox_state.notebox_lines = 0;
  ritual_command();
  EXPECT_TRUE(told(":You feel more comfortable."));
  EXPECT_EQ(player.guardian_acts, 1);
  ASSERT_NO_FATAL_FAILURE(keys("\r "));
  notebox_state.notebox_lines = 0;
  ritual_command();
  EXPECT_EQ(notebox_state.lastnote, "!Doing this ritual feels meaningless.");
  EXPECT_EQ(minutes_each(), (std::vector<int>{10, 10})) << "the second greeting takes its time too";
  EXPECT_EQ(course_events, std::vector<int>{21});
  EXPECT_EQ(player.guardian_acts, 1);
}

TEST_F(RitualsTest, TheGeneralSacrificeWithAndWithoutAnObligation) {
  know({2});
  // Three berries in the first row; "\ra" picks the only known ritual with Enter and the first
  // pack row with a.
  const int32_t berries = carry("Lingonberries", kClassFood, 0.5f, 3);
  ASSERT_NO_FATAL_FAILURE(keys("\ra"));
  notebox_state.notebox_lines = 0;
  ritual_command();
  // Without an obligation the ritual is meaningless, yet it still takes one berry of three and
  // leaves favour at 20.
  EXPECT_EQ(notebox_state.lastnote, "!Doing this ritual feels meaningless.");
  EXPECT_EQ(player.inventory_counts[row_of(berries)], 2) << "the food is given all the same";
  EXPECT_EQ(player.forest_favour, 20);
  player.obligations[1] = 3;  // three kills not atoned
  ASSERT_NO_FATAL_FAILURE(keys("\ra"));
  notebox_state.notebox_lines = 0;
  ritual_command();
  // With three unatoned kills the sacrifice clears obligations[1] and raises both favours by two,
  // 20 to 22. Only this sacrifice raises event 21, and neither one spends time.
  EXPECT_EQ(player.obligations[1], 0);
  EXPECT_EQ(player.forest_favour, 22);
  EXPECT_EQ(player.water_favour, 22);
  EXPECT_EQ(course_events, std::vector<int>{21});
  EXPECT_TRUE(minutes_each().empty()) << "a sacrifice takes no time";
}

TEST_F(RitualsTest, TheRightSacrificeFeelsComfortableAndAnyPleases) {
  // Each case gives one food of a type to sacrifice_object of a kind. Going by the case notes,
  // kind 1 wants type 18, kind 0 wants type 4 and kind 2 takes any type.
  struct Case {
    int kind, food_type;
    const char* feeling;
  } const cases[] = {
      {1, 18, "#You feel comfortable."},      // a fish for the water
      {1, 0, "#You feel a bit unsteady."},    // a berry for the water
      {0, 4, "#You feel comfortable."},       // raw meat for the forest
      {2, 0, "#You feel comfortable."},       // any food in thanks
  };
  for (const Case& c : cases) {
    // Emptying every id puts each new offering in row 0, so a picks it; the counts are left, but
    // carry sets row 0's count.
    for (auto& id : player.inventory_ids) id = 0;
    const int32_t food = carry("Offering", kClassFood, 1.0f, 1, nullptr);
    object(food).type = uint8_t(c.food_type);
    notebox_state.notebox_lines = 0;
    ASSERT_NO_FATAL_FAILURE(keys("a"));
    // A return of 1 means the food was given; its row empties because its count was 1.
    EXPECT_EQ(sacrifice_object(c.kind), 1);
    EXPECT_TRUE(told("+You gently set the Offering on the ground as a sacrifice."));
    EXPECT_EQ(notebox_state.lastnote, c.feeling) << c.kind << " " << c.food_type;
    EXPECT_EQ(row_of(food), kNoRow);
  }
  // With an empty pack, Escape leaves the chooser and sacrifice_object returns 0.
  for (auto& id : player.inventory_ids) id = 0;
  ASSERT_NO_FATAL_FAILURE(keys("\x1b"));
  EXPECT_EQ(sacrifice_object(0), 0) << "nothing given";
}

// The panel's Carrying gauge shows the weight without the sacrifice at once:
// drawing the panel afresh changes nothing on it.
TEST_F(RitualsTest, TheCarriedWeightOnThePanelDropsWithTheSacrifice) {
  draw_panel_layout();
  // Two foods, 1.5 and 4.0, weigh 5.5 together; count_weight and draw_status put that on the panel
  // first.
  carry("Rye bread", kClassFood, 1.5f);
  carry("Dried fish", kClassFood, 4.0f);
  count_weight();
  draw_status();
  const GaugePlace& g = status_panel.panel_gauges[0];
  // Reads the first gauge's box with a two-pixel margin: 67 columns by 15 rows, 1005 values
  // compared as a whole.
  auto gauge = [&] {
    std::vector<int> pixels;
    for (int y = g.y - 2; y <= g.y + 12; ++y)
      for (int x = g.x - 2; x <= g.x + 64; ++x) pixels.push_back(get_pixel(x, y));
    return pixels;
  };
  const std::vector<int> before = gauge();
  // a picks row 0, the rye bread, so the carried weight drops by 1.5 to 4.0.
  keys("a");
  ASSERT_EQ(sacrifice_object(2), 1);
  const std::vector<int> shown = gauge();
  EXPECT_NE(shown, before) << "the gauge changed with the pack";
  // Redrawing must leave the gauge unchanged, which shows that the sacrifice already drew the new
  // weight.
  draw_status();
  EXPECT_EQ(shown, gauge()) << "and showed the new weight already";
}

TEST_F(RitualsTest, AFavourOfFourOrLessRefusesAndCostsNothing) {
  player.forest_favour = 6;
  player.water_favour = 2;
  notebox_state.notebox_lines = 0;
  // Each refusal returns 0 with its own note and spends neither time nor favour.
  EXPECT_EQ(perform_ritual(0, 0, 15, "NSAFE.RIT"), 0);
  EXPECT_TRUE(told("You dare not to approach the dwellers and guardians of the tundravale yet."));
  EXPECT_EQ(notebox_state.lastnote, "You need to please them more and get closer to them.");
  notebox_state.notebox_lines = 0;
  EXPECT_EQ(perform_ritual(2, 0, 15, "NSAFE.RIT"), 0);
  EXPECT_TRUE(told("You dare not to approach the dwellers and guardians of water yet."));
  notebox_state.notebox_lines = 0;
  // Here it is the second argument of 1 that is refused, as off the wilderness map.
  EXPECT_EQ(perform_ritual(1, 1, 15, "NSAFE.RIT"), 0) << "off the wilderness map";
  EXPECT_EQ(notebox_state.lastnote, "!The ritual must be performed on the wilderness map!");
  EXPECT_TRUE(minutes_each().empty());
  EXPECT_EQ(player.forest_favour, 6);
  // The space waits for the words of the one call that goes through.
  ASSERT_NO_FATAL_FAILURE(keys(" "));
  notebox_state.notebox_lines = 0;
  // Kind 1 with a second argument of 0 goes through. It costs 4 forest favour, 6 to 2, leaves
  // water at 2 and raises event 44.
  EXPECT_EQ(perform_ritual(1, 0, 15, "NSAFE.RIT"), 1);
  EXPECT_EQ(player.forest_favour, 2);
  EXPECT_EQ(player.water_favour, 2);
  EXPECT_EQ(course_events, std::vector<int>{44});
}

TEST_F(RitualsTest, EffectsOfTheIncantations) {
  know({6, 10, 16, 30});
  set_skill(0, "TRACKING", 40);
  player.hour = 12;
  notebox_state.notebox_lines = 0;
  // At hour 12 ritual 6 is refused. At hour 6 it lifts TRACKING by 30, to 70, for 240 minutes.
  ritual_effect(6);
  EXPECT_EQ(notebox_state.lastnote, "!This incantation must be performed early in the morning.");
  player.hour = 6;
  ASSERT_NO_FATAL_FAILURE(keys(" "));
  notebox_state.notebox_lines = 0;
  ritual_effect(6);
  EXPECT_EQ(player.skill_table.level[0], 70);
  EXPECT_EQ(player.skill_table.bonus_minutes[0], 240);
  EXPECT_EQ(player.forest_favour, 20 - 4 + 1) << "the forest is paid and then pleased";
  // Two wound slots bleed, 3 and 19; ritual 10 stanches both.
  player.player_wound_table.bleeding[3] = 5;
  player.player_wound_table.bleeding[19] = 1;
  ASSERT_NO_FATAL_FAILURE(keys(" "));
  notebox_state.notebox_lines = 0;
  ritual_effect(10);
  EXPECT_EQ(player.player_wound_table.bleeding[3], 0);
  EXPECT_EQ(player.player_wound_table.bleeding[19], 0);
  EXPECT_EQ(minutes_each(), std::vector<int>{15}) << "the stanching words take no time";
  ASSERT_NO_FATAL_FAILURE(keys(" "));
  notebox_state.notebox_lines = 0;
  ritual_effect(16);
  // Ritual 16 leaves night_safety at 1.
  EXPECT_EQ(ritual_state.night_safety, 1);
  ASSERT_NO_FATAL_FAILURE(keys(" "));
  notebox_state.notebox_lines = 0;
  ritual_effect(30);
  // Ritual 30 leaves a token for fire 30: the first take returns 1 and the next returns 0.
  EXPECT_EQ(take_fire_token(30), 1);
  EXPECT_EQ(take_fire_token(30), 0) << "the token serves one fire";
}

TEST_F(RitualsTest, RitualsThatAskForAPlaceOrAThing) {
  // These files are not among those SetUp copies.
  for (const char* f : {"FOXREQ.RIT", "FTRAP.RIT", "PIKE.RIT"})
    std::filesystem::copy_file(std::filesystem::path(NDV_GAME_DIR) / f, drive() / f);
  struct Refusal {
    int id;
    const char* note;
  } const refusals[] = {
      {15, "!You should stand by the water."},
      {21, "!You should stand by the fishy water!"},
      {43, "!You should stand by the fishy water!"},
  };
  // No water lies beside the player on the open map, so 15 asks for water, 21 and 43 ask for fishy
  // water, and each is refused with its note.
  for (const Refusal& r : refusals) {
    notebox_state.notebox_lines = 0;
    ritual_effect(r.id);
    EXPECT_EQ(notebox_state.lastnote, r.note) << r.id;
  }
  // A weapon not of iron is refused before anything is asked for.
  carry("Oaken club", kClassWeapon, 3.0f, 1,
        [](ObjectRecord& o) { record_bytes::set_text(o.second_text, sizeof o.second_text, "CLUB"); });
  // a picks the club, whose second text CLUB keeps it from counting as iron, so ritual 40 refuses
  // without spending time.
  ASSERT_NO_FATAL_FAILURE(keys("a"));
  ritual_effect(40);
  EXPECT_EQ(notebox_state.lastnote, "!This weapon is not of iron!");
  EXPECT_TRUE(minutes_each().empty());

  // The trap's blessing: on the chosen cell beside the player, once.
  pc::keyboard_store(pc::scan::kRight, 0);
  // The stored Right chooses the cell east of the player; no trap lies there yet, so ritual 42
  // refuses.
  notebox_state.notebox_lines = 0;
  ritual_effect(42);
  EXPECT_EQ(notebox_state.lastnote, "!You must have a trap set before you can do this ritual!");
  // A trap east of the player; the loop then blesses it twice, with a Right and a space each time.
  add_thing(kThingTrap, player_position.player_x + 1, player_position.player_y, 0, 1);
  for (int time = 0; time < 2; ++time) {
    pc::keyboard_store(pc::scan::kRight, 0);
    ASSERT_NO_FATAL_FAILURE(keys(" "));
    notebox_state.notebox_lines = 0;
    ritual_effect(42);
  }
  // Only one blessed-trap mark, with count 30, stands on that cell, though the blessing ran twice.
  int marks = 0;
  for (const Thing& t : thing_list)
    if (t.kind == kThingBlessedTrap && t.x == player_position.player_x + 1 && t.y == player_position.player_y) {
      ++marks;
      EXPECT_EQ(t.count, 30);
    }
  EXPECT_EQ(marks, 1);
  // Forest 20 - 4 + 1 - 4 = 13: the first blessing costs 4 and pleases by 1, and the second costs
  // 4 only.
  EXPECT_EQ(player.forest_favour, 20 - 4 + 1 - 4) << "the second blessing is paid for but adds nothing";

  // The fox comes only out on the wilderness map.
  notebox_state.notebox_lines = 0;
  ritual_effect(20);
  EXPECT_EQ(notebox_state.lastnote, "!The ritual must be performed on the wilderness map!");
  // The fox comes only once the loaded map is the world map.
  loaded_map.map_level = kWorldMapKind;
  ASSERT_NO_FATAL_FAILURE(keys(" "));
  notebox_state.notebox_lines = 0;
  ritual_effect(20);
  EXPECT_EQ(notebox_state.lastnote, ":You hear a fox yelping nearby and notice fresh tracks beside your feet.");
  EXPECT_EQ(event_flags.pending_event, 4);
  EXPECT_GE(event_flags.trail_creature, 416) << "a fox's number is more than a byte holds";
  EXPECT_LE(event_flags.trail_creature, 418);
}

TEST_F(RitualsTest, TheOathOfIronIsSwornByTheFire) {
  for (const char* f : {"OIRON.RIT", "PIKE.RIT"})
    std::filesystem::copy_file(std::filesystem::path(NDV_GAME_DIR) / f, drive() / f);
  // An axe with second text AXE, and a fire east of the player.
  const int32_t axe = carry("Iron axe", kClassWeapon, 4.0f, 1,
                            [](ObjectRecord& o) { record_bytes::set_text(o.second_text, sizeof o.second_text, "AXE"); });
  add_thing(kThingFire, player_position.player_x + 1, player_position.player_y, 0, 1);
  ASSERT_NO_FATAL_FAILURE(keys("a  "));  // the axe, the end of the fire's check, the end of the words
  notebox_state.notebox_lines = 0;
  ritual_effect(40);
  EXPECT_EQ(row_of(axe), kNoRow) << "the old blade is gone";
  // The old id has left the pack, so the sworn axe is looked for by name among the instance rows.
  int32_t sworn = 0;
  for (int row = 0; row < kInventoryRows; ++row)
    if (pack_entry(row) == PackEntry::kInstance && name_of(player.inventory_ids[row]) == "Iron axe")
      sworn = player.inventory_ids[row];
  ASSERT_NE(sworn, 0);
  EXPECT_EQ(object(sworn).days, 10);
  EXPECT_EQ(field_text_of(object(sworn).second_text), "AXE");
  EXPECT_EQ(minutes_each(), std::vector<int>{15});
}

// One axe of two in a full pack: the sworn one has no row of its own and is
// laid down beside him, never lost.
TEST_F(RitualsTest, TheSwornWeaponOfAStackInAFullPackIsLaidDown) {
  std::filesystem::copy_file(std::filesystem::path(NDV_GAME_DIR) / "OIRON.RIT", drive() / "OIRON.RIT");
  // Two axes share one row.
  const int32_t axes = carry("Iron axe", kClassWeapon, 4.0f, 2,
                             [](ObjectRecord& o) { record_bytes::set_text(o.second_text, sizeof o.second_text, "AXE"); });
  // Stones fill row 1 to the last, so no row is free for the sworn axe once it leaves the stack.
  for (int row = 1; row < kInventoryRows; ++row) carry(("Stone " + std::to_string(row)).c_str(), kClassTool, 1.0f);
  add_thing(kThingFire, player_position.player_x + 1, player_position.player_y, 0, 1);
  ASSERT_NO_FATAL_FAILURE(keys("a  "));
  notebox_state.notebox_lines = 0;
  ritual_effect(40);
  EXPECT_EQ(player.inventory_counts[row_of(axes)], 1) << "the other axe stays in the pack";
  int laid = 0;
  // The sworn axe is looked for on the ground as an instance named Iron axe with days 10; counts
  // are summed so that more than one would show.
  for (const auto& thing : thing_list)
    if (thing.kind == kThingItem && is_instance_id(thing.id) && name_of(thing.id) == "Iron axe") {
      EXPECT_EQ(object(thing.id).days, 10);
      EXPECT_EQ(thing.x, player_position.player_x);
      EXPECT_EQ(thing.y, player_position.player_y);
      laid += thing.count;
    }
  EXPECT_EQ(laid, 1) << "the sworn axe lies beside him";
}

TEST_F(RitualsTest, ThePikesCarryHimOverTheWater) {
  // The pikes carry him one step out onto the water, and on.
  terrain_state.terrain_types[kOpen + 1].flags = kTerrainWater | kTerrainFishWater;
  set_terrain(player_position.player_x + 1, player_position.player_y, kOpen + 1);
  const int x = player_position.player_x;
  ASSERT_NO_FATAL_FAILURE(keys("\x1b"));
  ride_giant_pikes();
  EXPECT_EQ(movement_flags.riding_pikes, 0) << "no direction, no pikes";
  // Right gives the direction: he rides one step east onto the water.
  pc::keyboard_store(pc::scan::kRight, 0);
  notebox_state.notebox_lines = 0;
  ride_giant_pikes();
  EXPECT_EQ(movement_flags.riding_pikes, 1);
  EXPECT_EQ(player_position.player_x, x + 1);
  EXPECT_EQ(notebox_state.lastnote, "Move normally to explore waterways.");
  pc::reset_run_state();
}

TEST_F(RitualsTest, ACappedBonusNeverLowersTheSkillForGood) {
  set_skill(0, "PHYSICIAN", 80);
  set_skill(1, "SWIMMING", 30);
  // 80 plus 50 is capped at 95, so only 15 is recorded as the bonus, for 60 minutes.
  give_skill_bonus("PHYSICIAN", 50, 60);
  EXPECT_EQ(player.skill_table.level[0], 95);
  EXPECT_EQ(player.skill_table.bonus[0], 15);
  give_skill_bonus("SWIMMING", 50, 120);
  // 30 plus 50 gives 80; the repeat while the bonus runs adds nothing.
  give_skill_bonus("SWIMMING", 50, 120);
  EXPECT_EQ(player.skill_table.level[1], 80) << "a running bonus is not given twice";
  give_skill_bonus("SWIM", 50, 120);
  // Twice the minute is set to 60 and the clock advanced. The test expects this to outlast both
  // the 60- and 120-minute bonuses, leaving 80 and 30 with no minutes left.
  for (int hour = 0; hour < 2; ++hour) {
    player.minute = 60;
    advance_clock();
  }
  EXPECT_EQ(player.skill_table.level[0], 80);
  EXPECT_EQ(player.skill_table.level[1], 30);
  EXPECT_EQ(player.skill_table.bonus_minutes[1], 0);
}

TEST_F(RitualsTest, TheDailyWordOfTheSpirits) {
  // The favours sit on both sides of changes in the word: 15 and 16, and -10 and -11.
  struct Case {
    int favour;
    const char* word;
  } const cases[] = {
      {0, "!You feel pleasant."},
      {6, "!You feel comfortable."},
      {15, "!You feel comfortable and safe."},
      {16, "!You feel unity with the world."},
      {-5, "!You feel a bit scary."},
      {-10, "!The forest looks frightening."},
      {-11, "!You feel very scared and frightened."},
      {-40, "!The noctural forest around you looks extremely hostile."},
  };
  know({4, 41});
  // With two rituals known the offer needs 2 × 6 = 12 days, and 11 falls short.
  player.day_counter = 11;  // not yet the days for a third ritual
  for (const Case& c : cases) {
    player.forest_favour = c.favour;
    // Each report clears guardian_acts; setting it to 17 shows that.
    player.guardian_acts = 17;
    ASSERT_NO_FATAL_FAILURE(keys(" "));  // the more-prompt
    notebox_state.notebox_lines = 0;
    daily_favour_report();
    EXPECT_TRUE(told(c.word)) << c.favour;
    EXPECT_EQ(player.guardian_acts, 0);
  }
  // After six days a ritual for every one known, a new one is offered.
  player.day_counter = 12;
  // Day 12 reaches the mark. Two spaces and Escape answer the offer's prompts, and the new ritual
  // lands in slot 2, still unlearnt.
  ASSERT_NO_FATAL_FAILURE(keys("  \x1b"));
  notebox_state.notebox_lines = 0;
  daily_favour_report();
  EXPECT_NE(player.rituals_known[2], 0);
  EXPECT_EQ(player.rituals_unlearnt[2], 1) << "its words are still to be taught";
}

TEST_F(RitualsTest, EveryRitualHasItsPageAndAMissingTextShowsNothing) {
  EXPECT_TRUE(topic_in_index("RITUALS"));
  int named = 0;
  // Ids 1 to 50 are scanned. Each one named by ritual_text(id, 0) must have an index topic and a
  // non-empty text 1, and 17 are named.
  for (int id = 1; id <= 50; ++id) {
    const std::string name = ritual_text(id, 0);
    if (name.empty()) continue;
    ++named;
    EXPECT_TRUE(topic_in_index(name)) << name;
    EXPECT_FALSE(std::string(ritual_text(id, 1)).empty()) << name;
  }
  EXPECT_EQ(named, 17);
  // A missing file shows nothing and returns 0, and so does a name with a folder part, though
  // SLEEPP.RIT is on the drive.
  EXPECT_EQ(show_ritual_file("NOSUCH.RIT"), 0);
  EXPECT_EQ(show_ritual_file("..\\SLEEPP.RIT"), 0) << "only a plain name of the game folder";
}

}  // namespace
}  // namespace ndv::testing
