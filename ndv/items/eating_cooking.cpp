/*
 * Food comes and goes through the pack here. Eating takes a portion sized by hunger from a food
 * row. Cooking runs a recipe chosen in two menus through a need list, which it writes to kNeedFile
 * before need_check. Both spend game time through shell_calls.spend_time, so rows are found again
 * afterwards by id and name with row_after_time. cook_recipe leaves a solid dish in
 * object_store.new_object for cooking_menu to price and hand out, or fills a container itself for
 * a liquid; cooking_menu turns smoked and dried products into things that ripen on the player's
 * cell instead.
 */
#include "ndv/items/eating_cooking.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/record_bytes.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/sleep_state.h"
#include "ndv/base/text_lines.h"
#include "ndv/creatures/needs.h"
#include "ndv/creatures/reactions.h"
#include "ndv/creatures/skill_roll.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/interface/status_panel.h"
#include "ndv/items/drinks.h"
#include "ndv/items/inventory.h"
#include "ndv/items/need_lists.h"
#include "ndv/items/object_database.h"
#include "ndv/items/recipe_table.h"
#include "ndv/items/status_drawing.h"
#include "ndv/base/course_progress.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "platform/pc.h"

namespace ndv {

namespace {

// Type codes of raw food; eating one first needs a success on a will roll.
constexpr int kRawMeat = 4, kRawFish = 18;
// The bagged goods: their int16 at +65 counts portions, not a poison.
constexpr int kFlourBag = 8, kSaltBag = 97, kTeaBag = 98;
// Glyphs of a cooked dish; the fish glyph is used when the recipe's name holds "fish".
constexpr int kDishGlyph = 145, kFishDishGlyph = 121;

// Food hung up to ripen: the product, the days it takes and its notes.
struct Ripening {
  const char* product;
  // Added to player.day_counter to give the ready day, which is stored as the hung thing's count.
  int days;
  // Printed in order, and a nullptr slot is skipped.
  const char* notes[3];
};
// Matched by exact upper-case name against the cooked product in cooking_menu.
constexpr Ripening kRipening[] = {
    {"SMOKED MEAT", 16,
     {"You've heated up the fireplace and hung up the cuts of meat to get them smoked and dried.",
      "+The meat should be ready after 16 days.",
      "+You should heat the fireplace up from time to time during this process."}},
    {"DRIED MEAT", 30,
     {"You've hung the cuts of meat up to the wall to get them dried.", "+The meat should be ready after 30 days.",
      nullptr}},
    {"DRIED FISH", 20,
     {"You've hung the fish up to the wall to get them dried.", "+The fish should be ready after 20 days.",
      nullptr}},
};

// Linear search of kRecipes by exact name; it returns nullptr when no recipe has that name.
const Recipe* find_recipe(std::string_view name) {
  for (const Recipe& r : kRecipes)
    if (name == r.name) return &r;
  return nullptr;
}

// Terrain with the roofed flag counts as a building.
bool has_shelter(int x, int y) { return terrain_has_flag(get_terrain(x, y), kTerrainRoofed) != 0; }

// Drying wants the cold months and a wall outside: 1 when this is such a place.
int drying_place_ok(std::string_view recipe) {
  const bool fish = recipe == "DRIED FISH";
  // Months 5 through 9 refuse drying outright, before the place is checked.
  if (player.month >= 5 && player.month <= 9) {
    print_note(fish ? "!Preparing dried fish is not possible at this time of the year."
                    : "!Preparing dried meat is not possible at this time of the year.");
    print_note("!The climate now is too hot and humid.");
    return 0;
  }
  print_note(fish ? "To dry the fish you need to hang them on the wall outside of some building."
                  : "To dry the meat you need to hang them on the wall outside of some building.");
  // The player's own cell must be unroofed, and at least one of the four side neighbours must be
  // roofed: standing against a wall from outside.
  if (has_shelter(player_position.player_x, player_position.player_y)) {
    print_note("!You should be outside of the building!");
    return 0;
  }
  if (!has_shelter(player_position.player_x, player_position.player_y - 1) && !has_shelter(player_position.player_x, player_position.player_y + 1) &&
      !has_shelter(player_position.player_x + 1, player_position.player_y) && !has_shelter(player_position.player_x - 1, player_position.player_y)) {
    print_note("!You should be standing beside the building!");
    return 0;
  }
  return 1;
}

// The recipe chosen through the two menus, "" when a menu was left.
std::string choose_recipe() {
  // Each case compares the key choice_menu returned; any other key, such as leaving a menu, gives
  // "".
  const int category = choice_menu(5, "Cooking Category", "Meat recipes", "Fish recipes", "Soups and drinks",
                                   "Vegetarian recipes", "Additional");
  switch (category) {
    case 'M':
      switch (choice_menu(5, "Choose Recipe", "1.Roasted meat", "2.Meat dish", "3.Salted meat", "4.Smoked meat",
                          "5.Dried meat")) {
        case '1': return "ROASTED MEAT";
        case '2': return "MEAT DISH";
        case '3': return "SALTED MEAT";
        case '4': return "SMOKED MEAT";
        case '5': return "DRIED MEAT";
        default: return "";
      }
    case 'F':
      switch (choice_menu(3, "Fish recipes", "Roasted Fish", "Salted Fish", "Dried fish")) {
        case 'R': return "ROASTED FISH";
        case 'S': return "SALTED FISH";
        case 'D': return "DRIED FISH";
        default: return "";
      }
    case 'S':
      switch (choice_menu(5, "Soups and drinks", "Tea", "Berry soup", "Fish soup", "Vegetable soup", "Pea soup")) {
        case 'T': return "TEA";
        case 'B': return "BERRY SOUP";
        case 'F': return "FISH SOUP";
        case 'V': return "VEGETABLE SOUP";
        case 'P': return "PEA SOUP";
        default: return "";
      }
    case 'V':
      switch (choice_menu(4, "Vegetarian recipes", "1.Boiled mushrooms", "2.Vegetarian dish", "3.Boiled turnips",
                          "4.Stewed turnips")) {
        case '1': return "BOILED MUSHROOM";
        case '2': return "VEGETARIAN DISH";
        case '3': return "BOILED TURNIP";
        case '4': return "STEWED TURNIP";
        default: return "";
      }
    case 'A':
      switch (choice_menu(2, "Additional", "1.Porridge", "2.Flat rye bread")) {
        case '1': return "PORRIDGE";
        case '2': return "FLAT RYE BREAD";
        default: return "";
      }
    default: return "";
  }
}

}  // namespace

void eat_object(int row) {
  if (pack_entry(row) != PackEntry::kInstance) return;
  const int32_t id = player.inventory_ids[row];
  AnyObj(id);
  const ObjectRecord food = object_store.current_object;
  const std::string name = field_text(food.name);
  // The integer division comes first. Hunger 2500 gives a portion of 2; hunger 800 gives 0, which
  // is raised to 1. The portion is then capped at the food's weight.
  float portion = float(player.hunger / 1000);
  if (portion == 0) portion = 1.0f;
  if (portion > food.weight) portion = food.weight;
  if (food.type == kRawMeat || food.type == kRawFish) {
    // Raw meat or fish needs a success on a roll whose value rises with will and hunger. A failure
    // leaves the food uneaten and spends no time.
    if (skill_roll(0, player.will * 3 + player.hunger / 100) < kSuccess) {
      print_note("*FA");
      return;
    }
    print_note("*FB");
  }
  // Ten minutes per unit of weight, at least one: a portion of 2 takes 20 minutes.
  const int minutes = std::max(1, int(portion * 10.0));
  if (food.quality == 0) print_note("*FC");
  else if (food.quality == 1) print_note("*FD");
  else if (food.quality <= 3) print_note("*FE");
  else if (food.quality <= 5) print_note("*FF");
  else print_note("*FG");
  timed_action.activity_sound = "EAT";
  if (shell_calls.spend_time(minutes, "eating") != 1) return;
  // The row may have moved while time passed; kNoRow means the food is gone and nothing is eaten.
  row = row_after_time(id, name);
  if (row == kNoRow) return;
  // The meal is told first, then what is left of the food.
  const bool rest = food.weight > portion;
  print_note(":You finish eating the " + name + ".");
  if (rest) print_note("+You can't eat the whole " + name + " at a time.");
  // Each unit of portion takes 1000 hunger, plus 50 for the meal: 2500 - (2000 + 50) leaves 450.
  const float left = float(player.hunger) - (1000.0f * portion + 50.0f);
  player.hunger = int32_t(left);
  remove_object(row, 1);
  // The rest goes back as a copy of the food with the portion's weight taken off. A meal that
  // could not finish the food also leaves hunger at 0.
  if (rest) {
    object_store.new_object = food;
    object_store.new_object.weight = food.weight - portion;
    give_or_lay_down(1);
    player.hunger = 0;
  }
  if (player.hunger < 1) {
    player.hunger = 0;
    print_note("*FH");
  }
  // For bagged goods extra counts portions, so it never poisons.
  const bool bagged = food.type == kFlourBag || food.type == kSaltBag || food.type == kTeaBag;
  if (food.extra != 0 && !bagged) food_poisoning(food.extra);
  draw_status();
}

// Writes the need list as a header line, the recipe's needs and an *END* line, then spends the
// cooking time and makes the product. Any refusal or interruption returns 0.
int cook_recipe(std::string_view recipe, int r) {
  need.food_weight = 1.0f;
  const Recipe* found = find_recipe(recipe);
  pc::DosFile* file = pc::dos_fopen(kNeedFile, "wt");
  if (file == nullptr) return 0;
  write_text_line(file, "prepare a " + ascii_lower(recipe));
  // The drying place is checked after the file is opened, so this path closes the file too.
  if ((recipe == "DRIED MEAT" || recipe == "DRIED FISH") && !drying_place_ok(recipe)) {
    pc::dos_fclose(file);
    return 0;
  }
  if (found != nullptr) {
    pc::dos_fputs(found->needs, file);
    // A recipe weight of 0 keeps the default of 1.0 for the product.
    if (found->weight != 0) need.food_weight = found->weight;
  }
  write_text_line(file, "*END*");
  pc::dos_fclose(file);
  // An unknown recipe still leaves a need file holding only the header and end lines.
  if (found == nullptr) return 0;

  if (recipe == "MEAT DISH" || recipe == "VEGETARIAN DISH") need.amount = 1;
  if (need_check("") == -1) return 0;
  // The container is followed by its id: the rows may close up while it cooks.
  const int32_t vessel = need.special_id;
  std::string vessel_name;
  if (vessel != 0) {
    AnyObj(vessel);
    vessel_name = field_text(object_store.current_object.name);
  }
  int16_t poison = 0;
  if (recipe == "BOILED MUSHROOM") {
    const int c = need.food_poison;
    // Only a boiled mushroom carries poison. A need.food_poison of 23 to 29 is lowered by 3 (25
    // gives 22); anything else gives 0.
    poison = int16_t(c >= 20 && c < 30 && c - 3 >= 20 ? c - 3 : 0);
  }
  // Soups and dishes always make a single portion, whatever need_check left in need.amount.
  if (recipe == "MEAT DISH" || recipe.find("SOUP") != std::string_view::npos ||
      recipe.find("DISH") != std::string_view::npos)
    need.amount = 1;
  int minutes = found->minutes;
  // Five or more portions stretch the time in proportion: 30 minutes for 7 portions becomes 30 * 7
  // / 5 = 42.
  if (need.amount >= 5) minutes = minutes * need.amount / 5;
  // A spouse beside the player halves the time and lifts a failed result to kSuccess.
  if (spouse_adjacent()) {
    minutes /= 2;
    if (r < kSuccess) r = kSuccess;
  }
  if (shell_calls.spend_time(minutes, "COOKING") != 1) return 0;

  if (found->liquid == 0) {
    // A dish starts from a clean record: nothing of what object_store.new_object held before
    // (a mark, a protection, a cover) comes with it.
    object_store.new_object = ObjectRecord{};
    object_store.new_object.object_class = kClassFood;
    object_store.new_object.type = 0;
    object_store.new_object.full_weight = need.food_weight;
    object_store.new_object.glyph = kDishGlyph;
    object_store.new_object.quality = uint8_t(r + 1);
    object_store.new_object.extra = poison;
    const std::string name = dish_name(r, recipe);
    // A fish recipe swaps in the fish glyph after the dish name is made.
    if (ascii_lower(recipe).find("fish") != std::string::npos) object_store.new_object.glyph = kFishDishGlyph;
    record_bytes::set_text(object_store.new_object.name, sizeof object_store.new_object.name, name.c_str());
  } else {
    // A liquid needs the container need_check chose. Without one, or when it is gone after the
    // time, nothing is made.
    const int row = vessel == 0 ? kNoRow : row_after_time(vessel, vessel_name);
    if (row == kNoRow) return 0;
    make_liquid(row, found->liquid);
  }
  // These fields are set on new_object on the liquid path too, although make_liquid has already
  // placed the liquid.
  object_store.new_object.days = uint8_t(found->freshness);
  object_store.new_object.weight = need.food_weight;
  object_store.new_object.value = need.food_weight * found->value_factor;
  return 1;
}

void cooking_menu(int r) {
  // Keeps the result within 0..3, so it can index kTasteValue.
  r &= 3;
  const std::string recipe = choose_recipe();
  if (cook_recipe(recipe, r) != 1) return;
  // The price scales with the cookery result.
  object_store.new_object.value *= kTasteValue[r];
  const std::string name = field_text(object_store.new_object.name);
  const std::string upper = ascii_upper(name);
  for (const Ripening& ripe : kRipening) {
    if (upper != ripe.product) continue;
    // One object is created, and each portion is hung as a separate kThingPreparing thing whose
    // count is its ready day; pick_up_at subtracts the day counter from that count.
    const int32_t id = create_object(0);
    for (int i = 0; i < need.amount; ++i)
      if (id == 0 || !add_thing(kThingPreparing, player_position.player_x, player_position.player_y, id, player.day_counter + ripe.days)) {
        print_note("!There is no room left here to hang them all up.");
        break;
      }
    for (const char* note : ripe.notes)
      if (note != nullptr) print_note(note);
    return;
  }
  // A need.amount of 0 still reports and gives one portion.
  const int portions = std::max(1, int(need.amount));
  if (portions > 1) print_note("+You cooked yourself " + std::to_string(portions) + " * " + name + ".");
  else print_note("+You cooked yourself one " + name + ".");
  if (upper.find("ROASTED MEAT") != std::string::npos) task_event(kRoastedMeatEvent);
  task_event(kCookedEvent);
  const Recipe* found = find_recipe(recipe);
  // Only a solid dish is handed out here; a liquid already sits in its container.
  if (found != nullptr && found->liquid == 0) give_or_lay_down(portions);
}

}  // namespace ndv
