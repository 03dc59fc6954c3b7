// HEROGN.EXE, the character creator of classic: the adventure, the hero's name,
// sex, race and class, a caster's first spell, rolled attributes, starting
// gold and kit. It writes the save (record 0 is the hero record), "NDV.PLD"
// with the hero's name and "$$$.NDV" naming the save twice, as classic expects
// them.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "classic/core/configuration.h"
#include "classic/core/death_and_scores.h"
#include "classic/core/stopped_work.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_names.h"
#include "classic/core/level_commit.h"
#include "classic/core/hero_record.h"
#include "classic/core/random.h"
#include "classic/core/random_adventure.h"
#include "classic/core/record_file.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/text_screen.h"
#include "classic/places/places.h"
#include "platform/pc.h"

namespace {

using namespace pc::crt;

struct AdventureChoice {
  std::string base, title;
};

std::vector<AdventureChoice> read_adventures() {
  std::vector<AdventureChoice> list;
  pc::DosFile* f = pc::dos_fopen("ADVENTS.NDV", "r");
  if (!f) return list;
  char a[256], b[256];
  auto clean = [](const char* s) {
    std::string t = s;
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
    return t;
  };
  while (list.size() < 9 && pc::dos_fgets(a, sizeof a, f) && pc::dos_fgets(b, sizeof b, f))
    if (!clean(a).empty()) list.push_back({clean(a), clean(b)});
  pc::dos_fclose(f);
  return list;
}

// A choice of 1..count by its digit; 0 on Escape.
int choose(int count) {
  for (;;) {
    int key = classic::read_key_code();
    if (key == 27) return 0;
    if (key >= '1' && key < '1' + count) return key - '0';
  }
}

void screen(const std::string& step) {
  textbackground(kBlack);
  clrscr();
  classic::draw_title_box(2, 1, 78, 4, "HEROGN - the making of a hero");
  gotoxy(4, 2);
  textcolor(kYellow);
  textbackground(kBlue);
  write(step);
  textbackground(kBlack);
  gotoxy(4, 6);
}

void line(int row, uint8_t colour, const std::string& text) {
  gotoxy(4, row);
  textcolor(colour);
  write(text);
}

// Race and class adjust the rolled attributes (WIS AGI STR CHA INT EXA PHY).
constexpr std::array<std::array<int, 7>, 7> kRaceBonus = {{{0, 0, 0, 0, 0, 0, 0},
                                                           {0, 0, 0, 1, 0, 0, 0},
                                                           {-1, 0, 2, -2, -1, 0, 2},
                                                           {1, 2, -1, 1, 1, 0, -1},
                                                           {0, 2, -2, 1, 0, 1, -1},
                                                           {0, -1, 1, -1, 0, 1, 2},
                                                           {-2, -1, 3, -3, -2, 0, 3}}};
constexpr std::array<int, 7> kClassHitPoints = {0, 14, 9, 7, 10, 10, 12};

int roll_attribute(int race, int attribute) {
  int v = classic::roll(6) + classic::roll(6) + classic::roll(6) + kRaceBonus[size_t(race)][size_t(attribute)];
  return v < 3 ? 3 : v;
}

// The adventure chosen from the list, 1.. in its order; 0 for Escape. An
// adventure is listed before its files are made whole (the random one until
// CAVEFORG has made all of it); a hero for it could never start, so it is
// refused here.
int choose_adventure(const std::vector<AdventureChoice>& adventures) {
  for (size_t i = 0; i < adventures.size(); ++i)
    line(7 + int(i), kWhite, std::to_string(i + 1) + ") " + adventures[i].title);
  line(18, kLightBlue, "Press the number of the adventure, ESC leaves.");
  for (;;) {
    const int adventure = choose(int(adventures.size()));
    if (adventure == 0) return 0;
    if (classic::adventure_is_whole(adventures[size_t(adventure - 1)].base)) return adventure;
    line(20, kLightRed, "That adventure is not made yet: CAVEFORG makes it. Choose another.");
  }
}

// The hero's name; "" for Escape. A name whose save would be a device is
// refused, and so is the word NDV.PLD holds for a dead hero, which would let
// the dead play on; a hero saved under the same file is replaced only when the
// player says so.
std::string ask_hero_name() {
  std::string name, refusal;
  while (name.empty()) {
    screen("Name thy hero");
    if (!refusal.empty()) line(10, kLightRed, refusal);
    line(7, kWhite, "Name: ");
    name = classic::edit_field(20, kYellow, kBlack, "");
    if (classic::edit_end.key == 27) return "";
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name.empty()) continue;
    const std::string save = classic::save_name_of(name);
    refusal.clear();
    if (pc::dos_is_device_name(save)) {
      refusal = "No hero may bear the name of a device. Choose another.";
      name.clear();
    } else if (classic::ascii_upper(name) == classic::kDeadHeroWord) {
      refusal = "No hero may bear the name " + name + ": it is the word for the dead. Choose another.";
      name.clear();
    } else if (pc::dos_exists(save.c_str())) {
      line(10, kLightRed, "A hero is saved in " + save + ". Replace that hero (Y/N)? ");
      if (!classic::get_yes_no()) name.clear();
    }
  }
  return name;
}

// The adventure the hero of `save` plays; "" when his save cannot be read.
std::string adventure_of(const std::string& save) {
  classic::RecordFile file;
  std::array<uint8_t, classic::kHeroRecordBytes> bytes{};
  const bool read = classic::record_open(file, save, classic::kHeroRecordBytes) &&
                    classic::record_try_read(file, 0, bytes.data());
  classic::record_close(file);
  return read ? classic::decode_hero(bytes.data()).adventure_base : "";
}

// The title ADVENTS.NDV gives the adventure of `base`, else its base.
std::string title_of(const std::vector<AdventureChoice>& adventures, const std::string& base) {
  for (const AdventureChoice& a : adventures)
    if (classic::ascii_upper(a.base) == classic::ascii_upper(base)) return a.title;
  return base;
}

// Only the hero NDV.PLD names may be played, so a new hero retires the one
// made before him. While that one lives (his save is there), the player is
// told before anything is chosen, and may leave with him alive (N or Esc);
// false when he does. A retired hero's adventure begins anew for the heroes
// after him, as after a death that resets it: `retired_adventure` is then its
// base ("" for none).
bool new_hero_may_retire_the_living(const std::vector<AdventureChoice>& adventures, std::string& retired_adventure) {
  retired_adventure.clear();
  std::string living;
  if (!classic::read_first_line(classic::kPlayedHeroName, living) || living.empty() ||
      classic::ascii_upper(living) == classic::kDeadHeroWord)
    return true;
  const std::string save = classic::save_name_of(living);
  if (!pc::dos_exists(save.c_str())) return true;
  const std::string adventure = adventure_of(save);
  screen("A hero lives");
  line(7, kWhite, living + " lives, saved in " + save + ".");
  line(8, kWhite, "Only the hero made last may be played, so a new hero retires");
  line(9, kWhite, living + ", and F4 will refuse " + save + " from then on.");
  if (classic::is_random_adventure(adventure)) {
    line(10, kWhite, "The random adventure keeps what " + living + " changed in it;");
    line(11, kWhite, "CAVEFORG makes it anew.");
  } else if (!adventure.empty()) {
    line(10, kWhite, title_of(adventures, adventure).substr(0, 74));
    line(11, kWhite, "begins anew, as it ships: what " + living + " changed there goes.");
  }
  line(13, kLightRed, "Make a new hero (Y/N)? ");
  for (;;) {
    const int key = classic::read_key_code();
    if (key == 'y' || key == 'Y') {
      if (!classic::is_random_adventure(adventure)) retired_adventure = adventure;
      return true;
    }
    if (key == 'n' || key == 'N' || key == 27) return false;
  }
}

// A caster's first spell (0 for a calling without spells), chosen among
// those offered at level 1; -1 for Escape.
int choose_first_spell(int hero_class) {
  const int caster = classic::caster_type_of_class(hero_class);
  if (caster == 0) return 0;
  const std::vector<int> offers = classic::offered_spells(caster, 1);
  screen("Choose thy first spell");
  for (size_t i = 0; i < offers.size(); ++i)
    line(7 + int(i), kWhite, std::to_string(i + 1) + ") " + classic::effect_name(offers[i]));
  line(18, kLightBlue, "Press the number of the spell, ESC leaves.");
  const int chosen = choose(int(offers.size()));
  if (chosen == 0) return -1;
  return offers[size_t(chosen - 1)];
}

int run(int, char**) {
  classic::hide_cursor();
  // What a stopped program left in the game's folder is settled first, so
  // that it never reaches the hero made now.
  const std::vector<std::string> kept = classic::settle_stopped_work();
  if (!kept.empty()) {
    screen("A stopped game was settled");
    // Ten lines at most; more are counted in the last.
    const size_t shown = kept.size() > 10 ? 9 : kept.size();
    for (size_t i = 0; i < shown; ++i) line(int(7 + i), kWhite, kept[i]);
    if (shown < kept.size()) line(16, kWhite, "  ... and " + std::to_string(kept.size() - shown) + " lines more.");
    line(18, kLightBlue, "[Press a key]");
    classic::read_key_code();
  }
  classic::randomize();
  std::vector<AdventureChoice> adventures = read_adventures();
  screen("Choose thy adventure");
  if (adventures.empty()) {
    line(6, kLightRed, "ADVENTS.NDV lists no adventure. [Press a key]");
    classic::read_key_code();
    return 1;
  }
  std::string retired_adventure;
  if (!new_hero_may_retire_the_living(adventures, retired_adventure)) return 0;
  screen("Choose thy adventure");
  const int adventure = choose_adventure(adventures);
  if (adventure == 0) return 0;
  const std::string name = ask_hero_name();
  if (name.empty()) return 0;
  screen("Man or woman?");
  line(7, kWhite, "1) Man   2) Woman");
  int sex = choose(2);
  if (sex == 0) return 0;
  screen("Choose thy race");
  for (int r = 1; r <= 6; ++r) line(6 + r, kWhite, std::to_string(r) + ") " + classic::race_name(r));
  int race = choose(6);
  if (race == 0) return 0;
  screen("Choose thy calling");
  for (int c = 1; c <= 6; ++c) line(6 + c, kWhite, std::to_string(c) + ") " + classic::class_name(c));
  int hero_class = choose(6);
  if (hero_class == 0) return 0;
  // A caster's first spell, entry 1 of his known spells, is chosen here among
  // those his calling is offered at level 1; later levels add one each. He
  // learns it into his memory in the game ("l").
  const int first_spell = choose_first_spell(hero_class);
  if (first_spell < 0) return 0;

  classic::HeroRecord hero;
  static const char* const kAttributeNames[7] = {"WIS", "AGI", "STR", "CHA", "INT", "EXA", "PHY"};
  for (;;) {
    screen("The dice speak");
    for (int a = 0; a < 7; ++a) {
      hero.attributes[size_t(a)] = uint8_t(roll_attribute(race, a));
      line(7 + a, kWhite, std::string(kAttributeNames[a]) + ": " + std::to_string(hero.attributes[size_t(a)]));
    }
    line(16, kLightBlue, "R rolls again, ENTER keeps these, ESC leaves.");
    int key = classic::read_key_code();
    if (key == 27) return 0;
    if (key == 13) break;
  }
  hero.name = name;
  hero.sex = uint8_t(sex);
  hero.race = uint8_t(race);
  hero.hero_class = uint8_t(hero_class);
  hero.level = 1;
  hero.known_spells[1] = uint8_t(first_spell);
  hero.armour_level = 9;
  hero.skill_short = uint8_t(hero_class == classic::heroclass::kWarrior ? 12 : 8);
  hero.skill_long = uint8_t(hero_class == classic::heroclass::kHunter ? 12 : 7);
  hero.skill_defending = uint8_t(hero_class == classic::heroclass::kWarrior ? 10 : 7);
  hero.max_speed = hero.speed = uint8_t(8 + hero.attributes[classic::kAgi] / 3);
  hero.max_hit_points = hero.hit_points =
      uint8_t(kClassHitPoints[size_t(hero_class)] + hero.attributes[classic::kPhy] / 2);
  hero.adventure_base = adventures[size_t(adventure - 1)].base;
  hero.page_row = hero.page_col = 1;
  hero.x = 20;
  hero.y = 12;
  hero.hour = 8;
  hero.gold = uint16_t(10 * (classic::roll(6) + classic::roll(6) + classic::roll(6)));
  hero.first_weapon = 1;  // the knife in his hand, not in his pack as well
  hero.armours[1] = 1;
  hero.items[1] = 2;
  hero.view_half = 1;
  for (auto& v : hero.virtues) v = 50;

  const std::string save = classic::save_name_of(name);
  std::array<uint8_t, classic::kHeroRecordBytes> bytes{};
  classic::encode_hero(hero, bytes.data());
  // The save, NDV.PLD naming the hero and $$$.NDV naming his save go as one,
  // and with them the last hero's notebook: the place he noted (the shop he
  // quit in) is none of the new hero's.
  std::vector<pc::SetFile> files = {
      {save,
       [&bytes](const std::string& to) {
         classic::RecordFile file;
         const bool written = classic::record_create(file, to, classic::kHeroRecordBytes) &&
                              classic::record_try_write(file, 0, bytes.data());
         classic::record_close(file);
         return written;
       }},
      {classic::kPlayedHeroName, [&hero](const std::string& to) { return classic::write_text_lines(to, {hero.name}); }},
      {classic::kHandOverName, [&save](const std::string& to) { return classic::write_text_lines(to, {save, save}); }}};
  const std::string notebook = (classic::load_cnf() ? classic::cnf.game_path : std::string()) + classic::kNotebookName;
  if (pc::dos_exists(notebook.c_str())) files.push_back({notebook, nullptr});
  const pc::SetWritten written = pc::write_file_set(classic::kNewHeroMark, files);
  if (written != pc::SetWritten::kSaved && written != pc::SetWritten::kNotReplaced) {
    line(20, kLightRed, "The save " + save + " cannot be written. [Press a key]");
    classic::read_key_code();
    return 1;
  }
  // The hero retired for good (his successor's set marked), the adventure he
  // changed begins anew, as a death that resets it leaves it.
  std::string reset_line;
  if (!retired_adventure.empty()) {
    char start[80] = "C:\\";
    pc::dos_getcwd(start, sizeof start);
    const classic::AdventureReset reset = classic::unpack_adventure_again(retired_adventure, start);
    reset_line = reset == classic::AdventureReset::kDone
                     ? title_of(adventures, retired_adventure).substr(0, 56) + " begins anew."
                     : classic::adventure_reset_refusal(reset, retired_adventure, start);
  }
  if (written == pc::SetWritten::kNotReplaced) {
    if (!reset_line.empty()) line(18, kLightRed, reset_line);
    line(20, kLightRed, "The save " + save + " is put in place at the next start. [Press a key]");
    classic::read_key_code();
    return 1;
  }
  screen("Thy hero is ready");
  line(7, kWhite, hero.name + ", " + classic::race_name(race) + " " + classic::class_name(hero_class) + ".");
  line(8, kWhite, "Hit points " + std::to_string(hero.hit_points) + ", gold " + std::to_string(hero.gold) + ".");
  if (!reset_line.empty()) line(9, kWhite, reset_line);
  line(10, kYellow, "Written to " + save + ". Enter Velmorra with F4. [Press a key]");
  classic::read_key_code();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::run_program(argc, argv, pc::FrontendKind::kTerminal, "herogn", run); }
