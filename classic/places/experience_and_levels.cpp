// Experience, the hero's levels and his titles.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_names.h"
#include "classic/core/hero_panel.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/text_screen.h"
#include "classic/places/hero_goods.h"
#include "classic/places/places.h"
#include "platform/pc.h"

namespace classic {

namespace {

using namespace pc::crt;

// Who may know each magic effect (0 none, 1 Cleric, 2 Mage, 3 Priest) and the
// lowest level at which it is offered.
struct SpellEntry {
  // effect is the spell number, type is compared with caster_type_of_class, and lowest is the
  // lowest hero level at which the entry is offered.
  int effect, type, lowest;
};
// Offers are listed in the order of this table. An entry of type 0 is never offered, because its
// type never equals a nonzero caster type.
constexpr SpellEntry kSpellTable[] = {
    {2, 3, 2},  {3, 2, 8},  {5, 2, 5},  {6, 2, 2},  {8, 3, 4},  {10, 3, 5}, {11, 3, 0}, {12, 1, 2},
    {14, 2, 1}, {16, 3, 3}, {17, 3, 2}, {18, 2, 6}, {20, 1, 3}, {21, 1, 2}, {22, 2, 8}, {24, 3, 2},
    {26, 1, 5}, {27, 3, 5}, {28, 1, 3}, {29, 2, 2}, {30, 2, 2}, {32, 1, 1}, {34, 1, 6}, {36, 2, 4},
    {37, 1, 1}, {39, 2, 2}, {40, 1, 2}, {41, 1, 4}, {42, 1, 3}, {44, 1, 1}, {58, 2, 3}, {59, 0, 2},
};

// The gains of each class at each new level: s short, l long, d defence, A AGI,
// E EXA, S STR, I INT, W WIS, P both speed values.
constexpr std::array<std::array<const char*, 6>, 17> kClassGains = {{
    {}, {},
    {{"sA", "P", "As", "As", "d", "l"}},
    {{"lE", "d", "d", "d", "W", "S"}},
    {{"sd", "sI", "sI", "AE", "I", "A"}},
    {{"S", "W", "W", "P", "P", "P"}},
    {{"A", "I", "I", "s", "s", "l"}},
    {{"E", "l", "l", "l", "l", "d"}},
    {{"d", "d", "d", "d", "d", "s"}},
    {{"l", "s", "s", "A", "I", "A"}},
    {{"sE", "AE", "AE", "P", "WE", "ES"}},
    {{"l", "P", "WE", "d", "S", "P"}},
    {{"d", "S", "S", "S", "S", "S"}},
    {{"S", "d", "d", "I", "I", "l"}},
    {{"s", "s", "s", "l", "l", "A"}},
    {{"AE", "AE", "AE", "AE", "AE", "E"}},
    {{"sl", "Wd", "Ws", "s", "sW", "lP"}},
}};

// The uint8_t cast wraps 255 to 0, so callers that need a limit check it first, as the blessings
// do with 25.
void raise(uint8_t& value) { value = uint8_t(value + 1); }

// Reads the gain string one letter at a time. A null or empty string changes nothing, and an
// unknown letter is skipped. 'P' raises the current speed through change_hero_speed and also
// max_speed.
void apply_gains(const char* gains) {
  for (const char* g = gains; g && *g; ++g) {
    switch (*g) {
      case 's': raise(hero.skill_short); break;
      case 'l': raise(hero.skill_long); break;
      case 'd': raise(hero.skill_defending); break;
      case 'A': raise(hero.attributes[kAgi]); break;
      case 'E': raise(hero.attributes[kExa]); break;
      case 'S': raise(hero.attributes[kStr]); break;
      case 'I': raise(hero.attributes[kInt]); break;
      case 'W': raise(hero.attributes[kWis]); break;
      case 'P':
        change_hero_speed(1);
        raise(hero.max_speed);
        break;
    }
  }
}

// Both sums are limited to 255 before the cast, so a large gain cannot wrap past the byte's range.
void add_max_hit_points(int n) { hero.max_hit_points = uint8_t(std::min(255, hero.max_hit_points + n)); }
void add_hit_points(int n) { hero.hit_points = uint8_t(std::min(255, hero.hit_points + n)); }

void press_any_key() {
  gotoxy(15, 25);
  textcolor(kLightGreen);
  write("Press any key to continue ... ");
  read_plain_key();
}

const char* const kBanner[5] = {
    "   \xDB   \xDB \xDB\xDF\xDF \xDB   \xDB\xDF\xDF \xDB\xDF\xDB \xDB\xDC\xDC\xDB \xDB\xDF\xDF   \xDF\xDB\xDF \xDB\xDF\xDB",
    "   \xDB \xDC \xDB \xDB\xDC  \xDB   \xDB   \xDB \xDB \xDB\xDE\xDD\xDB \xDB\xDC    \xDB  \xDB \xDB",
    "   \xDB\xDE\xDB\xDD\xDB \xDB   \xDB   \xDB   \xDB \xDB \xDB  \xDB \xDB     \xDB  \xDB \xDB",
    "   \xDB\xDD \xDE\xDB \xDB\xDC\xDC \xDB\xDC\xDC \xDB\xDC\xDC \xDB\xDC\xDB \xDB  \xDB \xDB\xDC\xDC   \xDB  \xDB\xDC\xDB",
    "   \xDF   \xDF \xDF\xDF\xDF \xDF\xDF\xDF \xDF\xDF\xDF \xDF\xDF\xDF \xDF  \xDF \xDF\xDF\xDF   \xDF  \xDF\xDF\xDF",
};

// Shows each of the five virtues as a value out of 255 and as a rounded percent. Example: 128
// gives 128 × 100 / 255 = 50.2, shown as 50%.
void virtue_screen() {
  textbackground(kBlack);
  textcolor(kBrown);
  clrscr();
  pc::keyboard_flush();
  for (int i = 0; i < 5; ++i) {
    gotoxy(1, 2 + i);
    write(kBanner[i]);
  }
  gotoxy(1, 8);
  textcolor(kLightRed);
  write("       N E X T   E X P E R I E N C E   L E V E L: ");
  gotoxy(1, 10);
  textcolor(kLightCyan);
  write("       Here are your current virtues: ");
  textcolor(kWhite);
  gotoxy(1, 11);
  write("       \xDA\xC4\xC4 [ Virtue ]\xC4\xC4\xC4\xC2\xC4[ Status ]\xC4\xC2\xC4[ Percents ]\xC4\xC4\xBF");
  for (int r = 12; r <= 16; ++r) {
    gotoxy(1, r);
    write("       \xB3                \xB3            \xB3               \xB3");
  }
  gotoxy(1, 17);
  write("       \xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
        "\xC1\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9");
  const char* labels[5] = {"Spirituality", "   Honor    ", "   Valor    ", "  Honesty   ", "  Justice   "};
  textcolor(kLightGray);
  for (int i = 0; i < 5; ++i) {
    const int v = hero.virtues[size_t(i)];
    gotoxy(10, 12 + i);
    write(labels[i]);
    gotoxy(28, 12 + i);
    write(std::to_string(v) + "/255");
    gotoxy(42, 12 + i);
    write(std::to_string(int(std::lround(v * 100.0 / 255.0))) + "%");
  }
  press_any_key();
}

// Lists the spells offered to this caster type at the hero's current level and reads a field of
// two characters. It repeats until the player enters 0 or an offered number. A chosen spell is
// stored at known_spells[hero.level], so each level holds one spell.
void spell_choice(int caster_type) {
  writeln("[ You will learn a new spell ]");
  for (;;) {
    clrscr();
    textcolor(kLightGreen);
    writeln("\xFE Available Spells \xFE");
    writeln("");
    const std::vector<int> offers = offered_spells(caster_type, hero.level);
    for (int s : offers) {
      textcolor(kYellow);
      write("  " + std::to_string(s) + ".");
      textcolor(kLightGray);
      writeln(effect_name(s));
    }
    gotoxy(1, 24);
    textcolor(kLightBlue);
    write("Spell number <Type 0 to exit for a reason or another>: ");
    const std::string typed = edit_text_field(2, kYellow, kBlack, "");
    // Blanks around the number are dropped; a field of blanks is no number.
    const size_t first = typed.find_first_not_of(' ');
    const std::string number = first == std::string::npos ? "" : typed.substr(first, typed.find_last_not_of(' ') + 1 - first);
    int n = -1;
    // Only text made of digits is parsed. Anything else leaves n at -1, which is neither exit nor
    // offer, so the menu repeats. Example: " 7 " is trimmed to "7", which gives 7.
    if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) n = std::atoi(number.c_str());
    // Typing 0 leaves known_spells[hero.level] as it is, so it may still hold the 0 written after
    // an earlier wrong entry.
    if (n == 0) return;
    if (std::find(offers.begin(), offers.end(), n) != offers.end()) {
      hero.known_spells[hero.level] = uint8_t(n);
      return;
    }
    // A wrong number clears this level's spell slot before the menu is shown again.
    hero.known_spells[hero.level] = 0;
  }
}

}  // namespace

// The numbers match the type column of kSpellTable; 0 marks a class that offered_spells gives
// nothing to.
int caster_type_of_class(int hero_class) {
  return hero_class == heroclass::kPriest   ? 3
         : hero_class == heroclass::kMage   ? 2
         : hero_class == heroclass::kCleric ? 1
                                            : 0;
}

// Keeps the entries whose type matches and whose lowest level is within reach, then drops effects
// already stored in known_spells slots 1 to 20. Example: a type 2 caster at level 2 who knows no
// spells is offered 6, 14, 29, 30 and 39, in table order.
std::vector<int> offered_spells(int caster_type, int level) {
  std::vector<int> out;
  for (const SpellEntry& e : kSpellTable) {
    if (caster_type == 0 || e.type != caster_type || e.lowest > level) continue;
    bool known = false;
    for (size_t k = 1; k <= 20; ++k) known = known || hero.known_spells[k] == e.effect;
    if (!known) out.push_back(e.effect);
  }
  return out;
}

// The first rule in the chain that holds sets the title, and a spirituality above 50 then replaces
// whatever was chosen. Example: spirituality 60, honesty 5 and justice 5 first give "Antisocial",
// which then becomes "Clergyman".
std::string title_for_virtues(const std::array<uint8_t, 5>& v) {
  const int spirituality = v[0], honour = v[1], valor = v[2], honesty = v[3], justice = v[4];
  std::string title;
  if (justice < 10 && honesty < 20) title = "Antisocial";
  else if (valor > 50 && justice > 30) title = "Fearless Orthodox";
  else if (valor > 50 && justice < 10) title = "Master Of Chaos";
  else if (valor < 20) title = "Coward";
  else if (honour > 30) title = "Honourable Hero";
  else if (honesty > 50) title = "Honest Hero";
  else if (honesty < 10) title = "Master Of False";
  else if (spirituality < 21) title = "Atheist";
  else if (spirituality > 20) title = "Believer";
  if (spirituality > 50) title = "Clergyman";
  if (title.empty()) title = "Prospect";
  return title;
}

// Keeps the hero's hit points at the same fraction of the new maximum. Full health, or an old
// maximum of 0, gives the new maximum. Example: 15 of 20 with a new maximum of 24 gives 18.
int rescaled_hit_points(int hp, int max_before, int max_after) {
  if (hp == max_before || max_before == 0) return max_after;
  return int(std::lround(double(hp) / max_before * max_after));
}

// Resets experience, shows the virtues, takes a stats snapshot, sets the title, raises the level
// and applies class and race gains. It then lists the changes, adds blessings, applies the race
// cap, offers a spell and rescales hit points. The old hit points and maximum are saved first
// because the rescale at the end needs them.
void hero_level_up() {
  hero.experience = 0;
  const int hp_before = hero.hit_points, max_before = hero.max_hit_points;
  const int caster = caster_type_of_class(hero.hero_class);
  put_message("There is a feeling that you`re quite tough-guy.", true);
  put_message("You`re about to enter next experience level...", true);
  virtue_screen();

  textbackground(kBlack);
  textcolor(kBrown);
  clrscr();
  // A snapshot taken before the gains. Only entries that differ from the later snapshot are
  // printed, so blessings added after that snapshot are not listed.
  const std::array<uint8_t, 10> before = {hero.skill_short, hero.skill_long, hero.skill_defending,
                                          hero.attributes[kStr], hero.attributes[kInt], hero.attributes[kWis],
                                          hero.attributes[kAgi], hero.attributes[kPhy], hero.max_speed,
                                          hero.attributes[kExa]};
  writeln("");
  writeln("You have got some experience in becoming skills/abilities:");
  writeln("");
  hero.title = title_for_virtues(hero.virtues);
  // The level stops at 16. The class gains row is looked up by the level after this increase.
  if (hero.level < 16) ++hero.level;
  randomize();
  // The hit-point die for each class, indexed by class number.
  constexpr std::array<int, 7> kHitDie = {0, 4, 3, 2, 3, 4, 4};
  if (hero.hero_class >= heroclass::kFirst && hero.hero_class <= heroclass::kLast) {
    add_max_hit_points(roll(kHitDie[hero.hero_class]));
    // Picks the row by the new level and the column by class minus one.
    apply_gains(kClassGains[hero.level][size_t(hero.hero_class - 1)]);
  }
  if (hero.race == herorace::kHalfOrc || hero.race == herorace::kDwarf) add_max_hit_points(1);
  if (hero.race == herorace::kHalfTroll) add_max_hit_points(2);

  writeln("");
  textcolor(kCyan);
  // This limit comes before the blessing and race bonuses below, which can raise the maximum
  // again.
  if (hero.max_hit_points > 49) hero.max_hit_points = 50;
  const std::array<uint8_t, 10> after = {hero.skill_short, hero.skill_long, hero.skill_defending,
                                         hero.attributes[kStr], hero.attributes[kInt], hero.attributes[kWis],
                                         hero.attributes[kAgi], hero.attributes[kPhy], hero.max_speed,
                                         hero.attributes[kExa]};
  const char* lines[10] = {"[ Art     : Fighting with Short-Distance weapons ]",
                           "[ Art     : Fighting with Long-Distance weapons ]",
                           "[ Art     : Defending ]",
                           "[ Ability : Strength ]",
                           "[ Ability : Intelligence ]",
                           "[ Ability : Wisdom ]",
                           "[ Ability : Agility ]",
                           "[ Ability : Physique ]",
                           "[ Ability : Speed ]",
                           "[ Ability : Exactness ]"};
  for (size_t i = 0; i < 10; ++i)
    if (before[i] != after[i]) writeln(lines[i]);

  const int spirituality = hero.virtues[kSpirituality], honour = hero.virtues[kHonour], valor = hero.virtues[kValour],
            honesty = hero.virtues[kHonesty], justice = hero.virtues[kJustice];
  if (valor > 100) {
    writeln("[ Blessing of virtuous life : More Hit Points \xFE " + std::to_string(valor) + " ]");
    // Example: a valor of 170 is not above 200 but is above 150, so the maximum rises by 3.
    add_max_hit_points(valor > 200 ? 5 : valor > 150 ? 3 : 2);
  }
  if (honesty > 100) {
    writeln("[ Blessing of virtuous life : More Gold \xFE " + std::to_string(honesty) + " ]");
    give_hero_gold(honesty);
  }
  if (justice > 100) {
    writeln("[ Blessing of virtuous life : More Charisma \xFE " + std::to_string(justice) + " ]");
    // Each of these attributes is raised only while it is below 25, so a blessing stops at 25.
    if (hero.attributes[kCha] < 25) raise(hero.attributes[kCha]);
  }
  if (spirituality > 100) {
    writeln("[ Blessing of virtuous life : More Intelligence \xFE " + std::to_string(spirituality) + " ]");
    if (hero.attributes[kInt] < 25) raise(hero.attributes[kInt]);
  }
  if (honour > 100) {
    writeln("[ Blessing of virtuous life : More Wisdom \xFE " + std::to_string(honour) + " ]");
    if (hero.attributes[kWis] < 25) raise(hero.attributes[kWis]);
  }
  if (hero.race == herorace::kHalfOrc || hero.race == herorace::kDwarf) {
    add_hit_points(1);
    add_max_hit_points(1);
  }
  if (hero.race == herorace::kHalfTroll) {
    const int n = 3 + roll(10);
    add_hit_points(n);
    add_max_hit_points(n);
  }

  writeln("");
  textcolor(kBrown);
  struct Cap {
    int above, cap;
    const char* text;
  };
  // Indexed by race, and index 0 is unused. A maximum is cut only when it exceeds the "above"
  // value. Example: a human with 21 keeps 21, while one with 23 drops to 20.
  constexpr std::array<Cap, 7> kCaps = {{{0, 0, ""},
                                         {22, 20, "Humans can't have more than 20 hit points."},
                                         {28, 25, "Half-Orcs can't have more than 25 hit points."},
                                         {20, 18, "Elfs can't have more than 18 hit points."},
                                         {18, 15, "Hobbits can't have more than 15 hit points."},
                                         {25, 22, "Dwarfs can't have more than 22 hit points."},
                                         {35, 35, "Half-Trolls can't have more than 35 hit points."}}};
  if (hero.race >= herorace::kFirst && hero.race <= herorace::kLast && hero.max_hit_points > kCaps[hero.race].above) {
    writeln(kCaps[hero.race].text);
    hero.max_hit_points = uint8_t(kCaps[hero.race].cap);
    writeln("Your stamina against hits is now perfect!");
  }
  writeln("Your maximum hit points are now " + std::to_string(hero.max_hit_points) + ".");
  press_any_key();

  if (caster != 0) spell_choice(caster);
  clrscr();
  // Uses the old hit points and maximum saved at the start, and keeps the result within 0 to 255.
  hero.hit_points = uint8_t(std::clamp(rescaled_hit_points(hp_before, max_before, hero.max_hit_points), 0, 255));
  textcolor(kLightGray);
  writeln("");
  writeln("Breath deeply and prepare to enter Tundravale again ... ");
  writeln("");
  textcolor(kBrown);
  write("Tap a key ... ");
  read_plain_key();
  clrscr();
  redraw_map_window();
  draw_hero_panel();
}

// No level is reached past 16 or for a class out of range. Experience is reset to 0 at each new
// level, so each mark is counted from zero: level × class_factor, for example 3 × 100 = 300.
bool level_reached() {
  if (hero.level >= 16 || hero.hero_class < heroclass::kFirst || hero.hero_class > heroclass::kLast) return false;
  const int mark = hero.level * class_factor(hero.hero_class);
  return hero.experience >= mark;
}

void check_hero_level() {
  if (level_reached()) hero_level_up();
}

}  // namespace classic
