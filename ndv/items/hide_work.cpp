/*
 * Turns a carcass beside the player into meat, fat and a hide, and works a carried hide through
 * curing and tanning. Each command first runs need_check, whose special_row names the carcass in
 * thing_list or the hide's inventory row. It then spends the action's minutes and stops if spend
 * returns anything but 1. Finished goods are built in object_store.new_object and handed over by
 * give_or_lay_down. A worked hide is re-made as a kThingPreparing thing on the player's cell,
 * whose count is the day it is ready; since time passes in spend, carcasses and hides are looked
 * for again afterwards.
 */
#include "ndv/items/hide_work.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/record_bytes.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/sleep_state.h"
#include "ndv/base/text_lines.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/notebox.h"
#include "ndv/items/inventory.h"
#include "ndv/items/need_lists.h"
#include "ndv/items/object_catalogue.h"
#include "ndv/items/object_database.h"
#include "ndv/items/skills.h"
#include "ndv/world/area_persistence.h"
#include "ndv/world/thing_list.h"

namespace ndv {

namespace {

constexpr uint8_t kFoodGlyph = 145, kHideGlyph = 57;
constexpr uint8_t kRawMeatType = 4, kFatType = 27;

bool contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

void set_name(ObjectRecord& o, const std::string& name) { record_bytes::set_text(o.name, sizeof o.name, name.c_str()); }

// The carcass the requirement check found beside the player, its animal read
// into scene_creatures.partner_record; -1 after a note when there is none to work on.
int carcass_at_hand() {
  const int index = need.special_row;
  // special_row is read as a thing_list index here but as an inventory row in hide_id; the carcass
  // thing's count names the creature to load.
  if (index < 0 || index >= kThingListSize || thing_list[index].kind != kThingCarcass) {
    print_note("!There is no carcass beside you.");
    return -1;
  }
  if (load_roster_creature(thing_list[index].count) != 0) {
    print_note("!Nothing can be made of this carcass.");
    return -1;
  }
  return index;
}

// The marker that lies with the carcass, or kNone.
int carcass_marker(const Thing& carcass) { return find_thing(kThingDeathMark, carcass.x, carcass.y); }

// A piece of food cut from the animal: its name, type, freshness and weight.
void make_food(const std::string& name, uint8_t type, uint8_t days, float weight, float value) {
  object_store.new_object = cleared_object_record(kClassFood);
  set_name(object_store.new_object, name);
  object_store.new_object.type = type;
  object_store.new_object.glyph = kFoodGlyph;
  object_store.new_object.quality = 1;
  object_store.new_object.days = days;
  object_store.new_object.weight = object_store.new_object.full_weight = weight;
  object_store.new_object.value = value;
  object_store.new_object.extra = 0;
}

// The object id of the hide the requirement check took as its special object;
// 0 after a note when there is none.
int32_t hide_id() {
  const int row = need.special_row;
  if (row < 0 || row >= kInventoryRows || player.inventory_ids[row] == 0) {
    print_note("!You have no hide to work on.");
    return 0;
  }
  return player.inventory_ids[row];
}

// One hide of that id leaves the pack and comes back as a new hide of that
// name, worked, lying on the player's cell until the day counter reaches the
// days. The hide is looked for by its id, as the rows may have moved; false
// after a note when it is gone or has no room.
bool hang_up_hide(int32_t hide, const std::string& name, int days) {
  AnyObj(hide);
  // The first load only supplies the name for the note when the hide has left the pack meanwhile.
  const int row = row_after_time(hide, field_text(object_store.current_object.name));
  if (row == kNoRow) return false;
  AnyObj(hide);
  object_store.new_object = object_store.current_object;
  // The worked copy is neither wielded nor worn, and cover[0] = 1 marks it worked, where make_hide
  // leaves 0.
  object_store.new_object.flags = uint8_t(object_store.new_object.flags & ~(kWieldedPrimary | kWieldedSecondary | kWorn));
  set_name(object_store.new_object, name);
  object_store.new_object.cover[0] = 1;
  const int32_t id = create_object(0);
  // The thing's count holds the ready day: day_counter 40 and 3 days give 43.
  if (id == 0 || !add_thing(kThingPreparing, player_position.player_x, player_position.player_y, id, player.day_counter + days)) {
    print_note("!There is no room left here to hang the hide up.");
    return false;
  }
  // The pack row is taken only after the new hide lies on the ground, so a failure above leaves
  // the hide in the pack.
  remove_object(row, 1);
  return true;
}

}  // namespace

// Size 50 gives 50 plus rnd(10) cuts.
int carcass_cuts(int size) { return size + rnd(size / 5); }

// Cuts plus 30 minutes up to 200, beyond that 120 + rnd(60): 100 cuts take 130 minutes, 180 cuts
// take 120 + rnd(60).
int butchering_minutes(int cuts) { return cuts + 30 > 200 ? 120 + rnd(60) : cuts + 30; }

// Size 90 takes 195 minutes; size 93 would take 201 and so takes 120 + rnd(60).
int skinning_minutes(int size) { return 2 * size + 15 > 200 ? 120 + rnd(60) : 2 * size + 15; }

float hide_value(float weight, int quality, int body, std::string_view shown_name) {
  // The weight sets the base unless a body kind or name matches; the checks run in order, so a
  // later match wins, e.g. a name containing "Squirrel" overrides any body kind above it.
  float base = std::floor(weight * 2.0f);
  if (body == kBodyLynx) base = 100;
  if (body == kBodyBeaver) base = 90;
  if (body == kBodyWolf || body == kBodyBear) base = 70;
  if (body == kBodyFox || contains(shown_name, "Otter")) base = 70;
  if (body == kBodyDeer) base = 60;
  if (contains(shown_name, "Ermine") || contains(shown_name, "Weasel")) base = 11;
  if (contains(shown_name, "Squirrel")) base = 6;
  if (contains(shown_name, "Pine-marten")) base = 84;
  // Worked, for a lynx (base 100): quality 1 gives 50 + 50 = 100, halved to 50; quality 2 gives
  // 100 + 50 = 150; quality 3 gives 150 + 50 = 200, doubled to 400.
  float value = std::floor(float(quality) * base) * 0.5f + std::floor(base * 0.5f);
  if (quality == 0) value = 0;
  if (quality == 1) value *= 0.5f;
  if (quality == 3) value *= 2.0f;
  return value;
}

void make_hide(const Creature& animal, int quality) {
  std::string shown = field_text(animal.shown_name);
  // Shown names over 18 characters keep their first 13 for the hide's name; the full name goes to
  // second_text.
  const std::string species = shown.size() > 18 ? shown.substr(0, 13) : shown;
  object_store.new_object = cleared_object_record(kClassSkin);
  set_name(object_store.new_object, species + kHideSuffix);
  record_bytes::set_text(object_store.new_object.second_text, sizeof object_store.new_object.second_text, shown.c_str());
  object_store.new_object.type = 0;
  object_store.new_object.glyph = kHideGlyph;
  object_store.new_object.quality = uint8_t(quality);
  object_store.new_object.days = 3;
  // One weight unit per 8 of size, at least 1: size 40 gives 5, size 5 gives 1.
  object_store.new_object.weight = object_store.new_object.full_weight = std::max(1.0f, std::floor(animal.size / 8.0f));
  object_store.new_object.value = hide_value(object_store.new_object.weight, quality, animal.body, shown);
  object_store.new_object.extra = animal.body;
  object_store.new_object.cover[0] = 0;  // not cured
  object_store.new_object.cover[1] = animal.routine;  // the fur
  object_store.new_object.cover[2] = 0;
  // The animal's own protection, by kind of blow.
  const uint8_t* p = animal.protection;
  // class_bytes[0..5] take protection bytes 0, 2, 4, 3 and 1 in that order, then skin_protection.
  const uint8_t from[6] = {p[0], p[2], p[4], p[3], p[1], animal.skin_protection};
  std::copy(std::begin(from), std::end(from), object_store.new_object.class_bytes);
}

void butcher_carcass() {
  if (need_check("cut the carcass\nCUTTING WEAPON\nCARCASS\n") == -1) return;
  const int index = carcass_at_hand();
  if (index < 0) return;
  // The animal and carcass are copied now, so the values used after spend are those read before
  // the time passed.
  const Creature animal = scene_creatures.partner_record;
  const Thing carcass = thing_list[index];
  const int cuts = carcass_cuts(animal.size);
  timed_action.activity_sound = "SLITS";
  if (spend(butchering_minutes(cuts), "CUTTING THE CARCASS") != 1) return;
  const std::string shown = field_text(animal.shown_name);
  // The cut is built once and given cuts times as one stack; a human carcass's meat is worth 0.
  make_food(shown + kCutSuffix, kRawMeatType, 3, 1.0f, animal.body == kBodyHuman ? 0.0f : 1.0f);
  if (cuts > 0) give_or_lay_down(cuts);
  print_note("You got " + std::to_string(cuts) + " edible cuts of " + shown + " meat plus the fat from the carcass.");
  // Integer division: 45 cuts give 2 fat, 15 give 0 and so 0.5, and 130 give 6, capped at 5.
  const float fat = std::min(5.0f, float(cuts / 20));
  make_food(shown + kFatSuffix, kFatType, 5, fat == 0 ? 0.5f : fat, 1.0f);
  give_or_lay_down(1);
  // The carcass and its marker are used up, looked for again where they lay,
  // since the list of things may have moved while the time passed.
  const int marker = carcass_marker(carcass);
  if (marker != kNone) thing_list[marker].kind = kThingGone;
  const int still = find_thing(kThingCarcass, carcass.x, carcass.y);
  if (still != kNone) thing_list[still].kind = kThingGone;
}

void skin_carcass() {
  if (need_check("skin the carcass\nCUTTING WEAPON\nCARCASS\n") == -1) return;
  const int index = carcass_at_hand();
  if (index < 0) return;
  const Creature animal = scene_creatures.partner_record;
  if (animal.body == kBodyHuman) {
    print_note("!Skinning a human is too crude and difficult to do!");
    return;
  }
  const Thing carcass = thing_list[index];
  int marker = carcass_marker(carcass);
  // A marker with count 1 records that the carcass was skinned.
  if (marker != kNone && thing_list[marker].count == 1) {
    print_note("!The carcass is already skinned!");
    return;
  }
  timed_action.activity_sound = "SLITS";
  if (spend(skinning_minutes(animal.size), "SKINNING THE CARCASS") != 1) return;
  // A carcass without its marker gets one, so that it is skinned only once.
  marker = carcass_marker(carcass);
  if (marker != kNone) thing_list[marker].count = 1;
  else add_thing(kThingDeathMark, carcass.x, carcass.y, 0, 1);
  // The skill result masked to 0..3 picks both the note and the hide's quality, so the two match.
  const int q = skill_check(0, "HIDEWORKING", 0) & 3;
  constexpr const char* kSkinningNotes[] = {"*sS", "*sT", "*sU", "*sV"};
  print_note(kSkinningNotes[q]);
  make_hide(animal, q);
  print_note("+You got a " + field_text(object_store.new_object.name) + ".");
  give_or_lay_down(1);
}

void cure_hide() {
  if (need_check("cure the skin\nCUTTING WEAPON\nANIMAL SKIN\nWATER\n") == -1) return;
  const int32_t hide = hide_id();
  if (hide == 0) return;
  // An eighth of the hide's weight rounded down, at least 1: weight 20 gives 2 days, weight 7
  // gives 1, with 15 minutes of work per day.
  const int days = std::max(1, int(std::trunc(std::floor(need.piece_weight * 0.125f))));
  AnyObj(hide);
  const std::string name = field_text(object_store.current_object.name);
  if (contains(name, "Cured")) {
    print_note("!This skin is already cured!");
    return;
  }
  print_note("You start to scrape the hide clean from remaindings of flesh, fat and membrane.");
  if (spend(15 * days, "CURING THE HIDE") != 1) return;
  if (!hang_up_hide(hide, kCuredPrefix + name, days)) return;
  print_note("You have now cured the hide and hang it out to dry completely.");
  print_note("+You can come to pick up the hide after " + std::to_string(days) + " days.");
}

void tan_hide() {
  if (need_check("Tan the skin\nCUTTING WEAPON\nWATER\nANIMAL SKIN\nTANNING MATERIAL^\n") == -1) return;
  const int32_t hide = hide_id();
  if (hide == 0) return;
  // Checks need.piece_name, not the record's name, for the capitalised "TANNED".
  if (contains(need.piece_name, "TANNED")) {
    print_note("!This skin is already tanned!");
    return;
  }
  print_note("You scrape the skin clean and carefully rub the tanning material on the skin.");
  // Work takes the piece weight rounded down plus 80 minutes: weight 12.5 gives 92.
  if (spend(int(std::trunc(std::floor(need.piece_weight) + 80)), "Tanning the skin") != 1) return;
  AnyObj(hide);
  // Drying days are a quarter of the record's weight rounded down, at least 1: weight 10 gives 2
  // days.
  const int days = std::max(1, int(std::trunc(std::floor(object_store.current_object.weight * 0.25f))));
  if (!hang_up_hide(hide, tanned_name(need.piece_name), days)) return;
  print_note(
      "The skin is now completely rubbed with the tanning material. You fold the skin up and leave it be for some "
      "time.");
  print_note("+The hide will be tanned after " + std::to_string(days) + " day(s).");
}

}  // namespace ndv
