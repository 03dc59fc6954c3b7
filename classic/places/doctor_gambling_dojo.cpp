// The doctor, the gambling house and the weapon dojo (the location record in
// `current_location` names the place and its prices). Each runs in the
// 42-column service frame over the map area.
#include "classic/places/doctor_gambling_dojo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_panel.h"
#include "classic/core/inventory.h"
#include "classic/core/item_records.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/speaker_tunes.h"
#include "classic/core/text_screen.h"
#include "classic/places/hero_goods.h"
#include "classic/places/locations.h"
#include "classic/places/magic_effects.h"
#include "classic/places/places.h"
#include "classic/places/places_state.h"
#include "platform/pc.h"

namespace classic {
namespace {

using namespace pc::crt;

// say and ask differ only in the flag passed to put_message: ask clears it, then waits on
// get_yes_no and returns its answer.
void say(const std::string& text) { put_message(text, true); }
bool ask(const std::string& question) {
  put_message(question, false);
  return get_yes_no();
}

// The service frame: the title line in yellow on blue over row 1 and rows
// 2..24 cleared to 40 blanks from column 2.
void service_frame(int doubles_before, const std::string& title, int doubles_after) {
  // The title line spans 1 + doubles_before + 1 + title + 1 + doubles_after columns: the doctor's
  // 10, "DOCTOR/HOSPITAL" and 13 give 41, as do the gambling house's 11, 14 and 13 and the dojo's
  // 12, 11 and 15.
  cover_map_area();
  textcolor(kYellow);
  textbackground(kBlue);
  gotoxy(1, 1);
  write("\xC9" + std::string(size_t(doubles_before), '\xCD') + " " + title + " " +
        std::string(size_t(doubles_after), '\xCD'));
  // Only the title line keeps the blue background; the body rows are cleared on black.
  textbackground(kBlack);
  for (int row = 2; row <= 24; ++row) {
    gotoxy(2, row);
    write(std::string(40, ' '));
  }
}

// at sets both colours on every call, so callers never have to restore them between writes.
void at(int column, int row, uint8_t colour, const std::string& text) {
  textcolor(colour);
  textbackground(kBlack);
  gotoxy(column, row);
  write(text);
}

void menu_line(int column, int row, const std::string& text) {
  gotoxy(column, row);
  write_menu_line(text);
}

// Blocks until one of `keys` is pressed; a read of 0 and every unlisted key are swallowed, so
// callers only ever see the keys they offer.
int read_key_of(const char* keys) {
  for (;;) {
    int key = read_plain_key();
    if (key == 0) continue;
    for (const char* k = keys; *k; ++k)
      if (key == *k) return key;
  }
}

// A number typed in the edit line in yellow; `ok` is false after Escape or
// text that is no number.
long edit_number(int max_len, const std::string& initial, bool& ok) {
  // `initial` is placed in the field as its starting text.
  std::string text = edit_field(max_len, kYellow, kBlack, initial);
  char* end = nullptr;
  long n = std::strtol(text.c_str(), &end, 10);
  // Parsing must consume the whole text: "12" passes, while "12x", an empty field or leaving with
  // Escape (key 27) fails whatever was typed.
  ok = edit_end.key != 27 && end && *end == '\0' && !text.empty();
  return n;
}

// When the purse is short, gold stays untouched and false is returned, so callers can refuse a
// service without undoing anything.
bool pay(long price) {
  if (hero.gold < price) return false;
  hero.gold = uint16_t(hero.gold - price);
  return true;
}

// Pairs a hero effect with the doctor's line for curing it; the order of kCures is the order in
// which cure_disease checks effects.
struct Cure {
  int effect;
  const char* text;
};
constexpr std::array<Cure, 6> kCures = {{
    {effect::kWeakness, "[ Doctor cures your weakness ]"},
    {effect::kConfusion, "[ Doctor removes your confusion ]"},
    {effect::kBooze, "[ Doctor cures your intoxication ]"},
    {effect::kGreasyFingers, "[ Doctor wipes your fingers clean - they aren't greasy anymore ]"},
    {effect::kHiccup, "[ Doctor makes you to stop hiccupping ]"},
    {effect::kGroinLouse, "[ Doctor sets you free from groin louses ]"},
}};

// Indexed directly by a reel value 1..8, so the three reels' texts are looked up with no offset.
constexpr std::array<const char*, 9> kReelSymbols = {"",           "--<NYMPH>-", "---<ORC>--",
                                                     "--<TROLL>-", "--<SWORD>-", "-<DAGGER>-",
                                                     "---<GOR>--", "-<KATANA>-", "-<GORDOR>-"};

void heal_injuries() {
  const LocRecord& place = current_location;
  // Full health ends the service before any prompt or charge.
  if (hero.hit_points >= hero.max_hit_points) {
    say("You don't need healing.");
    put_message("", false);
    return;
  }
  for (;;) {
    // The largest heal offered is what is missing: at 18 of 30 hit points it is 12, and 12 is also
    // the field's starting text.
    const int missing = hero.max_hit_points - hero.hit_points;
    put_message("How many points you want to heal (max." + std::to_string(missing) + ")? ", false);
    bool ok = false;
    const long points = edit_number(3, std::to_string(missing), ok);
    // Escape, non-numbers, zero, negatives and anything above `missing` all leave without a
    // charge.
    if (!ok || points <= 0 || points > missing) {
      put_message("", false);
      return;
    }
    // params[2] is the price for each 8 points; doctor_heal_cost does the rounding.
    const long cost = doctor_heal_cost(int(points), place.params[2]);
    if (!pay(cost)) {
      say("\"You ain't rich enough...\"");
      // A cost the hero cannot pay asks again for a number instead of leaving.
      continue;
    }
    // The 255 cap keeps the sum inside the uint8_t field; the min below holds it to
    // max_hit_points.
    hero.hit_points = uint8_t(std::min<long>(255, hero.hit_points + points));
    say("\"It costs you " + std::to_string(cost) + " gold... Thank you\"");
    put_message("[ Doctor starts to heal you ]", false);
    play_sound_list("DragonsBreath");
    say("[ Doctor starts to heal you ]");
    say("[ You feel better ]");
    hero.hit_points = std::min(hero.hit_points, hero.max_hit_points);
    draw_hero_panel();
    say("\"Here you are. It feels better, doesn't it?\"");
    return;
  }
}

void cure_disease() {
  // params[3] is a flat price, charged once whether or not a disease is found.
  const int price = current_location.params[3];
  if (hero.gold < price) {
    say("\"Sorry, we can't heal you if you aren't able to pay enough.\"");
    put_message("", false);
    return;
  }
  say("\"It costs " + std::to_string(price) + " gold pieces, thanks!\"");
  pay(price);
  draw_hero_panel();
  say("[ Doctor starts to check you ]");
  bool cured = false;
  // The loop stops at the first effect the hero has, so one visit cures one disease in kCures
  // order; a hero both weak and confused loses only the weakness.
  for (const Cure& cure : kCures) {
    if (!hero_has_effect(cure.effect)) continue;
    remove_hero_effect(cure.effect);
    // The status line says what the effect's own end would say.
    if (const char* status = kMagicEffects[size_t(cure.effect)].end_status) set_status_text(status);
    draw_hero_panel();
    say(cure.text);
    cured = true;
    break;
  }
  play_sound_list("Music5 Music6");
  say(cured ? "\"How it feels now? I presume that you have one disease less now.\"" : "\"I didn't find any disease.\"");
}

// Gold per mark of the house; a house that names none takes one gold a mark.
int gold_per_mark() { return std::max<int>(1, current_location.params[2]); }

// The house's window: its name and line, the marks and the choices.
void draw_gambling_house() {
  const LocRecord& place = current_location;
  service_frame(11, "GAMBLING HOUSE", 13);
  at(5, 3, kLightCyan, place.name.substr(0, 38));
  at(5, 4, kLightCyan, place.text.substr(0, 38));
  // The count comes from place_state, so each redraw shows the current total.
  at(5, 6, kCyan, "You have " + std::to_string(place_state.playmarks) + " playmarks.");
  menu_line(5, 7, "1Change item to playmarks");
  menu_line(5, 8, "2Change money to playmarks");
  menu_line(5, 9, "3Risk playmarks to slots");
  at(5, 11, kWhite, "Choose option: ");
}

void change_item() {
  // Slot 0 means nothing was chosen.
  const int slot = choose_item_slot("Select item to change:", kAnyItemType);
  std::string answer;
  if (slot == 0) {
    answer = "\"Don't ya have anything to change, poor guy! HAHA!\"";
  } else {
    // Loads the item's record into current_item so its price can be read.
    load_thd_record(hero.items[size_t(slot)]);
    if (current_item.price == 0) {
      // Worthless things are refused.
      answer = "\"Keep your dirty toy, we don't change that kind of item!\"";
    } else {
      // The item is taken at its full price in marks: a 25-gold item at 10 gold a mark gives 3.
      const long k = playmarks_for(current_item.price, gold_per_mark());
      hero.items[size_t(slot)] = 0;
      // Marks saturate at 65535, so the uint16_t counter cannot wrap.
      place_state.playmarks = uint16_t(std::min<long>(65535, place_state.playmarks + k));
      answer = "\"You'll have " + std::to_string(k) + " playmarks...\"";
    }
  }
  // The list gives the map back as it closes; the house's answer is read in
  // the house, which shows the marks it now holds.
  draw_gambling_house();
  say(answer);
}

void change_money() {
  // params[3] is the least amount accepted, and it is also offered as the starting text.
  const int least = current_location.params[3];
  put_message("How many gold pieces you want to change (max." + std::to_string(hero.gold) + "/min." +
                  std::to_string(least) + ")? ",
              false);
  bool ok = false;
  const long amount = edit_number(6, std::to_string(least), ok);
  // The amount <= 0 test still refuses when the least is 0 or below.
  if (!ok || amount < least || amount > hero.gold || amount <= 0) {
    put_message("\"Do I have to throw you out!\"", false);
    return;
  }
  // pay cannot fail here, since amount is at most hero.gold.
  pay(amount);
  draw_hero_panel();
  const long k = playmarks_for(amount, gold_per_mark());
  say("\"Well... you got " + std::to_string(k) + " playmarks, here you are!\"");
  place_state.playmarks = uint16_t(std::min<long>(65535, place_state.playmarks + k));
}

// The slots; false when the hero was not ready and the visit ends.
bool play_slots() {
  // With no marks the visit goes on; only declining the gamble returns false.
  if (place_state.playmarks == 0) {
    say("\"Get some playmarks first.\"");
    return true;
  }
  if (!ask("\"All playmarks are about to risk to slots. Ready?\" (Y/N)? ")) {
    put_message("", false);
    // Declining forfeits every mark and ends the visit, so the house's rule against leaving with
    // marks still holds.
    place_state.playmarks = 0;
    return false;
  }
  const int a = roll(8), b = roll(8), c = roll(8);
  say("Game starts ... ");
  say(std::string("You got: ") + kReelSymbols[size_t(a)] + kReelSymbols[size_t(b)] + kReelSymbols[size_t(c)]);
  const int factor = slot_factor(a, b, c);
  if (factor == 0) {
    put_message("LOSER!", false);
    play_sound_list("MysticTune2");
    say("LOSER!");
  } else {
    // Winnings are paid in gold, not marks.
    const long winnings = slot_winnings(factor, place_state.playmarks);
    put_message("WINNER!", false);
    play_sound_list("EfectThree");
    say("WINNER!");
    give_hero_gold(winnings);
    draw_hero_panel();
    say("You won " + std::to_string(winnings) + " gold pieces!");
  }
  // Every game stakes all marks, whether it is won or lost.
  place_state.playmarks = 0;
  put_message("", false);
  return true;
}

void buy_dojo_weapon(int weapon, const std::string& weapon_name) {
  LocRecord& place = current_location;
  // A zero params[1] means no price is known yet: the weapon record's price is stored into the
  // location record, and later visits use that stored price.
  if (place.params[1] == 0) {
    load_wpd_record(weapon);
    place.params[1] = current_weapon.price;
  }
  const int price = place.params[1];
  if (!ask("\"Our " + weapon_name + "s cost " + std::to_string(price) + " gold pieces. Buy one?\" (Y/N)? ")) {
    say("\"That's low price if you think how well you'll learn to use it!\"");
    say("\"But it's your mistake, if you don't wish to buy it...\"");
    return;
  }
  int slot = 0;
  // Takes the first empty weapon slot among 1..40.
  for (int i = 1; i <= 40 && slot == 0; ++i)
    if (hero.weapons[size_t(i)] == 0) slot = i;
  // A weapon the hero has no room for is not sold.
  if (slot == 0) {
    say("You are carrying too much weapons!");
    return;
  }
  if (!pay(price)) {
    say("\"Sorry, get some gold, poor brave soul.\"");
    return;
  }
  hero.weapons[size_t(slot)] = int16_t(weapon);
  draw_hero_panel();
  say("\"Here you are! Take care about it.\"");
}

void test_skills(int weapon, const std::string& weapon_name) {
  // params[0] is the fee for the test, paid before any result is shown.
  if (!pay(current_location.params[0])) {
    say("\"This costs gold - no words!\"");
    return;
  }
  say("Sensei: \"Go on - show me some techniques...\"");
  say("[ You show what you can do and sensei watches you ]");
  say("Sensei: \"Okay. That's enough... well...\"");
  draw_hero_panel();
  load_wpd_record(weapon);
  // Both figures are 4 percent per point of the weapon value plus short skill, capped at 100:
  // to_hit 10 with skill 8 gives 72%.
  const int hit = std::min(100, 4 * (current_weapon.to_hit + hero.skill_short));
  const int damage = std::min(100, 4 * (current_weapon.damage_bonus + hero.skill_short));
  say("\"Your hitting skills with " + weapon_name + " are " + std::to_string(hit) + "%\"");
  say("\"Your damaging skills with " + weapon_name + " are " + std::to_string(damage) + "%\"");
}

void practise(int weapon, const std::string& weapon_name) {
  load_wpd_record(weapon);
  // The course lasts as many days as short skill and the weapon's two values together; at
  // params[3] = 5 and 20 days it costs 5*20+300 = 400 gold.
  const int days = hero.skill_short + current_weapon.to_hit + current_weapon.damage_bonus;
  const long cost = long(current_location.params[3]) * days + 300;
  if (!ask("Practising period to you costs " + std::to_string(cost) + " gold (" + std::to_string(days) +
           " days).Take it (Y/N)? ")) {
    say("\"Blame yourself then - when you see a dragon!\"");
    return;
  }
  if (!pay(cost)) {
    say("\"Too poor to us!\" ");
    return;
  }
  draw_hero_panel();
  say("< And you started your training ... >");
  say("< Days were long and racking - and nights were so short. >");
  say("< Time after time you did same techniques until sensei said:\"Enough\". >");
  say("< And your training was over ... >");
  play_sound_list("EfectThree");
  load_wpd_record(weapon);
  const int n_hit = random_below(6);
  // The percent told to the hero is n itself, while the value added is n quarters rounded; see
  // practice_gain.
  const int hit_gain = practice_gain(n_hit, current_weapon.to_hit);
  say("You learned " + std::to_string(n_hit) + "% more to hit with " + weapon_name + ".");
  const int n_damage = random_below(6);
  const int damage_gain = practice_gain(n_damage, current_weapon.damage_bonus);
  say("You learned " + std::to_string(n_damage) + "% more to damage with " + weapon_name + ".");
  // Every weapon of that number in the adventure is the better for it.
  load_wpd_record(weapon);
  current_weapon.to_hit = uint8_t(current_weapon.to_hit + hit_gain);
  current_weapon.damage_bonus = uint8_t(current_weapon.damage_bonus + damage_gain);
  save_wpd_record(weapon);
}

}  // namespace

// With params[2] = 10, 12 points are 1.5 eights, rounded to 2, costing 20; 3 points round to 0 and
// cost nothing.
long doctor_heal_cost(int points, int gold_per_8) { return long(gold_per_8) * long(std::floor(points / 8.0 + 0.5)); }

long playmarks_for(long gold, int gold_per_mark) {
  // Both the divisor and the result are at least 1: 4 gold at 10 a mark gives 0.4, raised to 1
  // mark; 25 gold gives 2.5, which lround takes to 3.
  return std::max(1L, std::lround(double(gold) / std::max(1, gold_per_mark)));
}

int slot_factor(int a, int b, int c) {
  // The reels are packed as a three-digit number for whole-line checks and a two-digit one for the
  // first pair: 7,7,3 gives 773 and 77.
  const int reels = a * 100 + b * 10 + c;
  const int first_two = a * 10 + b;
  // A pair of 1s or 7s in the last two reels pays nothing here; as the first two reels it pays 3
  // above.
  auto paying = [](int r) { return r == 2 || r == 3 || r == 4 || r == 5 || r == 6 || r == 8; };
  if (reels == 777) return 5;
  if (reels == 111) return 4;
  if (first_two == 11 || first_two == 77) return 3;
  if (reels == 444 || reels == 555) return 3;
  if (reels == 888 || reels == 666 || reels == 333 || reels == 222) return 2;
  // Example: 2,2,5 pairs the first two reels on a paying symbol and gives 1.
  if (a == b && paying(a)) return 1;
  if (b == c && paying(b)) return 1;
  return 0;
}

// Factor 1 pays three times the marks, more than factor 2: 40 marks win 120 gold at factor 1, 80
// at 2 and 200 at 5.
long slot_winnings(int factor, long playmarks) { return factor == 1 ? 3 * playmarks : factor * playmarks; }

int practice_gain(int n, int value) {
  // Quarters round half up: n = 1 gives 0, n = 2 gives 1 and n = 5 gives 1.
  const int gain = int(std::floor(n * 0.25 + 0.5));
  // The gain never lifts the value past 25 and is never negative: a value of 24 takes at most 1,
  // and one of 25 or more takes 0.
  return std::clamp(25 - value, 0, gain);
}

void doctor_service() {
  const LocRecord& place = current_location;
  // The service area is saved first and restored on leaving, so the map comes back as it was.
  save_screen_box(1, 1, 42, 24);
  for (;;) {
    service_frame(10, "DOCTOR/HOSPITAL", 13);
    at(5, 3, kLightCyan, place.name);
    menu_line(5, 6, "1Heal injuries [" + std::to_string(place.params[2]) + " gold / 8 hp]");
    menu_line(5, 7, "2Cure disease  [" + std::to_string(place.params[3]) + " gold ]");
    at(5, 9, kWhite, "Choose service: ");
    // Only Escape, 1 and 2 get through read_key_of, so the else branch always means key 2.
    const int key = read_key_of("\x1b" "12");
    if (key == 27) break;
    if (key == '1') heal_injuries();
    else cure_disease();
  }
  restore_screen_box();
}

void gambling_house() {
  // Marks never carry over between visits; each visit starts at zero.
  place_state.playmarks = 0;
  save_screen_box(1, 1, 42, 24);
  for (;;) {
    draw_gambling_house();
    const int key = read_key_of("\x1b" "123");
    if (key == 27) {
      // Escape while holding marks is refused, so the only ways out are playing the slots or
      // declining the gamble.
      if (place_state.playmarks == 0) break;
      say("\"Hey, you fool guy! Risk your playmarks before you leave!\"");
      continue;
    }
    if (key == '1') change_item();
    else if (key == '2') change_money();
    else if (!play_slots()) break;
  }
  restore_screen_box();
}

void weapon_dojo() {
  // params[2] names the one weapon this dojo teaches; the menu is drawn once, and only the prompt
  // line is rewritten on each pass.
  const int weapon = current_location.params[2];
  const std::string weapon_name = weapon_name_of(weapon);
  save_screen_box(1, 1, 42, 24);
  service_frame(12, "WEAPON DOJO", 15);
  auto field = [](int row, const std::string& label, const std::string& value) {
    at(2, row, kLightCyan, label);
    textcolor(kLightGray);
    write(value);
  };
  field(3, "  Dojo    : ", current_location.name.substr(0, 28));
  field(4, "  Sensei  : ", current_location.text.substr(0, 28));
  field(6, "  Weapon  : ", weapon_name);
  field(7, "  Cost    : ", "300 gp+" + std::to_string(current_location.params[3]) + " per day");
  menu_line(5, 10, "1Buy a " + weapon_name);
  menu_line(5, 11, "2Test your skills (Costs " + std::to_string(current_location.params[0]) + ")");
  menu_line(5, 12, "3Practice here");
  for (;;) {
    at(5, 14, kWhite, "Option (ESC exists): ");
    const int key = read_key_of("\x1b" "123");
    if (key == 27) break;
    if (key == '1') buy_dojo_weapon(weapon, weapon_name);
    else if (key == '2') test_skills(weapon, weapon_name);
    else practise(weapon, weapon_name);
  }
  restore_screen_box();
  say("\"Sayonara!\"");
}

}  // namespace classic
