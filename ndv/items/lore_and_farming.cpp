/*
 * Skill actions done with the pack and the land: reading the weather, preparing soil and planting
 * crops, and carving wooden items. Each action checks its preconditions and gives a note when one
 * fails. It then rolls skill_check, whose result picks the time, the yield or the quality, and
 * spends time through spend before it changes the world or the object. Farming is a fixed
 * sequence: burn the ground so that ashes lie there, prepare the soil with a shovel, wait until
 * the ashes are gone, then plant a seed within its months. Planting leaves crop things that ripen
 * in the month ripening_month computes.
 */
#include "ndv/items/lore_and_farming.h"

#include <string>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/sleep_state.h"
#include "ndv/base/text_case.h"
#include "ndv/base/text_lines.h"
#include "ndv/base/word_list.h"
#include "ndv/creatures/protection.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/interface/status_panel.h"
#include "ndv/items/condition.h"
#include "ndv/items/inventory.h"
#include "ndv/items/item_chooser.h"
#include "ndv/items/object_database.h"
#include "ndv/items/skills.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/weather.h"

namespace ndv {

namespace {

// Sown goods are planted a portion at a time.
constexpr int kSownGoodsType = 29;
// The carved quality: 146 ruined .. 149 beautiful; 146 or more is carved.
constexpr int kCarvedQuality = 146;
// A food whose days field holds this value is spoiled and cannot be planted.
constexpr int kSpoiled = 255;

// Ashes on the player's square are needed to prepare soil and forbid planting.
bool ashes_here() { return find_thing(kThingAshes, player_position.player_x, player_position.player_y) != kNone; }

void prepare_soil() {
  if (preferred_weapon("SHOVEL") == 0) {
    print_note("!You need to wield a shovel before you can prepare the soil!");
    return;
  }
  if (get_terrain(player_position.player_x, player_position.player_y) != terrain_byte::kGround) {
    print_note("!You can't prepare the soil here! There should be empty ground under your feet.");
    return;
  }
  if (!ashes_here()) {
    print_note("!You must first burn over the ground here!");
    print_note("Fall down some trees and set them on fire.");
    print_note("When the ground has been burnt over and only the remainding of fire are left then prepare the soil.");
    return;
  }
  // The skill result picks the minutes, from 20 for a result of 0 down to 5 for 3; r & 3 keeps the
  // index inside the table.
  static constexpr int kMinutes[] = {20, 15, 10, 5};
  const int r = skill_check(total_penalty(), "AGRICULTURE", 0);
  // An interrupted spend leaves the terrain unchanged.
  if (spend(kMinutes[r & 3], "PREPARING THE SOIL") != 1) return;
  set_terrain(player_position.player_x, player_position.player_y, terrain_byte::kPreparedSoil);
  print_note(":The soil here is now prepared.");
  print_note(":Now wait until the ground cools down and the remainding of fire are gone. Then you can plant/sow something.");
}

void plant_crop() {
  if (ashes_here()) {
    print_note("!The ground is still very warm. You can't plant/sow anything before it cools down.");
    return;
  }
  // Planting needs prepared soil with no things on the square, so an earlier crop there blocks a
  // second sowing.
  if (get_terrain(player_position.player_x, player_position.player_y) != terrain_byte::kPreparedSoil ||
      count_things_at(player_position.player_x, player_position.player_y) != 0) {
    print_note("!You can't plant anything here! The soil under your feet is not prepared or clear of items.");
    return;
  }
  const int row = choose_item("Select a crop to plant/sow?", kClassFood);
  if (row == kNoRow) return;
  AnyObj(player.inventory_ids[row]);
  // Kept as a copy because remove_object below changes the pack before the seed's fields are used.
  const ObjectRecord seed = object_store.current_object;
  if (seed.days == kSpoiled) {
    print_note("!" + field_text(seed.name) + " is spoiled! There's no use to plant it.");
    return;
  }
  // Class bytes 3, 4 and 5 hold the months needed to grow and the first and last planting months.
  const int growth = seed.class_bytes[3], first = seed.class_bytes[4], last = seed.class_bytes[5];
  // What grows from it must be a thing of the catalogue, or nothing would.
  const int crop = find_object(field_text(seed.second_text), 1);
  if (seed.object_class != kClassFood || first == 0 || seed.cover[2] == 0 || crop == 0) {
    print_note("!You can't plant that!");
    return;
  }
  // Planting is allowed from month first up to, but not including, month last.
  if (player.month < first) {
    print_note("!It's too early to plant that! It won't survive in this time of year.");
    return;
  }
  if (player.month >= last) {
    print_note("!It's too late to plant that this year! It won't survive in this weather.");
    return;
  }
  const int r = skill_check(total_penalty(), "AGRICULTURE", 0);
  // Sown goods ask remove_object for 1000 of the row; any other seed is removed one at a time.
  remove_object(row, seed.type == kSownGoodsType ? 1000 : 1);
  int crops = 1, months = growth;
  // A failed check (0) still plants one crop, but it takes twice as long to ripen; better results
  // plant more crops.
  switch (r) {
    case 0: months = 2 * growth; break;
    case 1: crops = rnd(2) + 1; break;
    case 2: crops = rnd(2) + 2; break;
    default: crops = rnd(4) + 3; break;
  }
  // Each crop thing stores the catalogue index and its ripening month.
  for (int i = 0; i < crops; ++i) add_thing(kThingCrop, player_position.player_x, player_position.player_y, crop, ripening_month(player.month, months));
  print_note(":" + field_text(object_store.object_templates[crop].name) + " planted.");
}

}  // namespace

// Months run 1..12 and wrap, so month 11 plus 3 months gives (10 + 3) % 12 + 1 = 2.
int ripening_month(int month, int growth_months) { return (month - 1 + growth_months) % 12 + 1; }

std::string temperature_word(float degrees) {
  // Each bound is exclusive: exactly -15 is "cold" and exactly 20 is "very warm".
  if (degrees < -15.0f) return "freezing";
  if (degrees < 0) return "cold";
  if (degrees < 5) return "chilly";
  if (degrees < 10) return "cool";
  if (degrees < 20) return "warm";
  return "very warm";
}

std::string sky_text(int cloudiness) {
  // Cloudiness above 100 gives the small-clouds text.
  if (cloudiness < 50) return ", the sky is clear and there are no clouds.";
  if (cloudiness < 70) return "and dry. The sky is partly clouded.";
  if (cloudiness <= 85) return "and it's pretty cloudy.";
  if (cloudiness <= 100) return ", there are some big and dark clouds.";
  return ", small clouds sail across the vault of heaven.";
}

void forecast_weather() {
  const int r = skill_check(0, "WEATHERLORE", 0);
  const int c = weather.cloudiness;
  const std::string sky = sky_text(c);
  const std::string word = temperature_word(weather.outdoor_temperature);
  print_note(":You smell the air and look up to the sky as predicting the weather...");
  // Each step of the skill result saves 3 minutes, and an interrupted spend tells nothing.
  if (spend(rnd(10) + 10 - 3 * r, "PREDICTING THE WEATHER") != 1) return;
  print_note("The weather is " + word + " " + sky);
  // Results 0 and 1 add a doubt line and then a random guess about rain; results of 2 and up read
  // the rain from the weather.
  if (r <= 1) print_note("You are not very sure about this forecast but...");
  print_note(temperature_trend.direction == -1 ? "You think the weather is going to get colder."
                                               : "You think the weather is getting warmer.");
  if (r >= 2) {
    if (weather.raining) {
      const char* rain = "About the rain...well, it's raining now.";
      // Later tests override earlier ones: cloudiness 120 gives the easing text and 80 the
      // continuing one.
      if (c > 75) rain = "It will continue raining for some time.";
      if (c > 115) rain = "The rain will ease a bit soon.";
      print_note(rain);
    } else if (weather.weather_change == 0) {
      print_note("It seems like it's not going to rain today.");
    } else {
      print_note("There's a possibility of rain today.");
      // Cloudiness from 60 to 80 adds no timing line.
      if (c > 80) print_note("Looks like it may start to rain within an hour.");
      if (c < 60) print_note("Although it probably won't rain for few more hours.");
    }
    return;
  }
  if (weather.raining)
    print_note(rnd(2) == 0 ? "The rain will continue and maybe get even harder." : "The rain will stop soon.");
  else
    print_note(rnd(2) == 0 ? "It's possible that it's going to rain soon." : "You think it's not going to rain today.");
}

void agriculture() {
  // The menu result is compared with the first character of each option.
  switch (choice_menu(2, "Agriculture option", "1.Prepare the soil", "2.Plant/sow something")) {
    case '1': prepare_soil(); break;
    case '2': plant_crop(); break;
    default: break;
  }
}

void woodcarving() {
  // preferred_weapon must return 1 for the listed cutting weapons.
  if (preferred_weapon(" DAGGER AXE SWORD ") != 1) {
    print_note("!Wield some cutting weapon first.");
    return;
  }
  const int row = choose_item("Which item you wish to decorate?", 0);
  if (row == kNoRow) return;
  AnyObj(player.inventory_ids[row]);
  const std::string name = field_text(object_store.current_object.name);
  // The uppercased name must match the star-separated pattern list of wooden words.
  if (!star_list_match("WOOD*CLUB*BOW*ARROW*STAFF*TRUNK*SKIS*STICK*ROD*LAUTA*PUNT*SESTA*SPEAR*",
                       text_upper(name).c_str())) {
    print_note("!You must select a wooden item!");
    return;
  }
  // Carving sets the quality to 146 or more, so an object can be carved only once.
  if (object_store.current_object.quality >= kCarvedQuality) {
    print_note("!This item has already been carved and can't be decorated anymore.");
    return;
  }
  // One object of the stack is carved; the rest stay as they were.
  split_stack(row);
  if (pack_entry(row) == PackEntry::kTemplate) {
    // A template in the pack gets an instance of its own to carve.
    const int32_t id = create_object(player.inventory_ids[row]);
    if (id == 0) return;
    player.inventory_ids[row] = id;
  }
  // A count over one after the split means the rest of the stack found no row.
  if (player.inventory_counts[row] > 1) {
    print_note("!Your pack is full.");
    return;
  }
  const int32_t id = player.inventory_ids[row];
  timed_action.activity_sound = "VUOLU";
  show_status_picture(108);
  if (spend(40 + rnd(60), "WOODCARVING") != 1) return;
  // The object must still be in the pack after the time has passed.
  if (row_after_time(id, name) == kNoRow) return;
  int r = skill_check(0, "WOODCARVING", 0);
  // A result of 1 is raised to 2 when rnd(3) gives 0.
  if (r == 1 && rnd(3) == 0) r = 2;
  ObjectRecord& carved = object_store.object_instances[id - kFirstInstanceId];
  // Quality 146 + r is what object_line shows as bad decoration (146, 147) or decorated (148,
  // 149).
  carved.quality = uint8_t(kCarvedQuality + r);
  static constexpr float kValueFactor[] = {0.0f, 0.5f, 1.5f, 2.0f};
  // The value is multiplied by 0, 0.5, 1.5 or 2 according to the result, so a ruined object
  // becomes worthless.
  carved.value *= kValueFactor[r & 3];
  switch (r) {
    case 0: print_note("+You ruin this " + name + " with badly failed carvings."); break;
    case 1: print_note("+Unfortunately this " + name + " doesn't look any better after your clumsy carvings."); break;
    case 2: print_note("+You manage to carve some fairly good decorations to this " + name + "."); break;
    default: print_note("+You carve this " + name + " most succesfully and make it look very beautiful."); break;
  }
}

}  // namespace ndv
