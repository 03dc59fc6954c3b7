// Draws the hero panel.
#include "classic/core/hero_panel.h"

#include <cmath>

#include "classic/core/game_state.h"
#include "classic/core/hero_names.h"
#include "classic/core/item_records.h"
#include "classic/core/text_screen.h"
#include "platform/pc.h"

namespace classic {
// The single panel state that every drawing helper below reads and moves, registered with
// pc::RunStateReset under the name "hero_panel_state".
HeroPanelState hero_panel_state;
const pc::RunStateReset reset_hero_panel_state("hero_panel_state", hero_panel_state);

namespace {

using namespace pc::crt;

// Panel text goes straight into video memory: its circles are character 9,
// which the console would take for a tab.
void more(uint8_t colour, const std::string& text) {
  // Each character goes to the pen's cell and moves the pen one column right, so the next call to
  // more continues on the same row; nothing wraps at the right edge.
  HeroPanelState::Pen& pen = hero_panel_state.pen;
  for (char c : text) put_cell(pen.column++, pen.row, uint8_t(c), colour);
}

// Sets the pen first, so any more() that follows continues right after this text.
void at(int column, int row, uint8_t colour, const std::string& text) {
  hero_panel_state.pen = {column, row};
  more(colour, text);
}

// A count of zero or below gives an empty string, so a gauge may ask for a negative number of
// circles.
std::string circles(int n) { return std::string(size_t(n > 0 ? n : 0), '\x09'); }

// A red double-line box of 37 columns from `top` to `bottom` at column 43; its
// inside is blanked but for the message lines, whose message stays until the
// next one: none goes before it is read.
void red_box(int top, int bottom) {
  // The top border is 1 + 35 + 1 = 37 cells, from column 43 to column 79; the bars on the message
  // rows sit on those same two columns.
  at(43, top, kRed, "\xC9" + std::string(35, '\xCD') + "\xBB");
  for (int row = top + 1; row < bottom; ++row) {
    if (row >= kMessageRow && row < kMessageRow + kMessageLines) {
      at(43, row, kRed, "\xBA");
      at(79, row, kRed, "\xBA");
    } else {
      at(43, row, kRed, "\xBA" + std::string(35, ' ') + "\xBA");
    }
  }
  at(43, bottom, kRed, "\xC8" + std::string(35, '\xCD') + "\xBC");
}

// Rounds half away from zero: 2.5 gives 3 and -2.5 gives -3, where a plain cast would give 2 and
// -2.
long round_half_away(double v) { return long(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

}  // namespace

std::string health_words(int hit_points, int max_hit_points) {
  // The percentage is rounded before the bands are tested. For example, 7 of 35 is 20.0, the worst
  // wording, and 91 of 100 is the best. A maximum of 0 or below counts as 0 percent, and hit
  // points above the maximum land in the top band.
  long p = max_hit_points > 0 ? round_half_away(hit_points * 100.0 / max_hit_points) : 0;
  if (p <= 20) return "Laying in your own guts!!!";
  if (p <= 30) return "You are going to die!!!";
  if (p <= 40) return "You feel veeery weak, pain is strong";
  if (p <= 50) return "You feel yourself weak, you feel pain";
  if (p <= 60) return "You have some bad damages";
  if (p <= 70) return "You have some damages, it hurts";
  if (p <= 80) return "You have only little damages";
  if (p <= 90) return "Few little damages, who cares...";
  return "You feel yourself strong and healthy";
}

std::string armour_words(int armour_level) {
  static const char* const kWords[10] = {"Full armored",          "Armors all over your body",
                                         "Almost fully armored",  "Very hard protection",
                                         "Hard protection",       "Good protection",
                                         "Medium protection",     "Novice protection",
                                         "Very little protection", "Whole body is without any armors"};
  // Level 0 is the best armour and 9 is none; a level outside 0..9 reads as level 0.
  return kWords[armour_level >= 0 && armour_level <= 9 ? armour_level : 0];
}

int hunger_circles(int hunger) {
  // The bands are inclusive at their upper ends: 1000 gives one circle, 1001 gives two, and
  // anything above 1600 gives all six.
  if (hunger < 500) return 0;
  if (hunger <= 1000) return 1;
  if (hunger <= 1250) return 2;
  if (hunger <= 1300) return 3;
  if (hunger <= 1400) return 4;
  if (hunger <= 1600) return 5;
  return 6;
}

int experience_circles(long experience, int level, int hero_class) {
  // The next level comes at level × class factor. For example, a level 3 Mage (factor 315) has
  // 945, and 500 experience gives 10 × 500 / 945 = 5.29, which rounds to 5 circles. Level 0 gives
  // 0; the count never goes above 10 or below 0.
  long next = long(level) * class_factor(hero_class);
  if (next <= 0) return 0;
  long n = round_half_away(10.0 * double(experience) / double(next));
  if (n > 10) n = 10;
  return n > 0 ? int(n) : 0;
}

void draw_hero_panel() {
  textbackground(kBlack);
  at(44, 1, kYellow, hero.name + " - " + race_name(hero.race));
  at(44, 2, kRed,
     level_title(hero.level) + " " + class_name(hero.hero_class) + " ( Level " + std::to_string(hero.level) + " )");
  at(44, 3, kBrown, "Title: ");
  more(kLightGray, hero.title);
  // This writes the hero record itself, not only what is shown, so a level above 9 stays 0
  // afterwards.
  if (hero.armour_level > 9) hero.armour_level = 0;
  at(44, 4, kBrown, "Protection by armors(Whi): ");
  // Nine gray circles are drawn first, starting at column 71, just after the 27-character label.
  // The white ones are then written over the leftmost of them, so level 3 shows 6 white and 3
  // gray.
  more(kLightGray, circles(9));
  int white = hero.armour_level == 9 ? 0 : 9 - hero.armour_level;
  at(71, 4, kWhite, circles(white));
  // The row is blanked first so that a shorter wording does not leave the tail of a longer one
  // behind; row 7 does the same.
  at(44, 5, kYellow, std::string(37, ' '));
  at(44, 5, kYellow, armour_words(hero.armour_level));
  at(44, 6, kBrown, "Hit Points (Current/Max) : ");
  more(kWhite, std::to_string(hero.hit_points));
  more(kLightRed, " / ");
  // The two trailing spaces erase digits left over when the maximum was longer the last time.
  more(kWhite, std::to_string(hero.max_hit_points) + "  ");
  at(44, 7, kYellow, std::string(37, ' '));
  at(44, 7, kYellow, health_words(hero.hit_points, hero.max_hit_points));
  // This box covers rows 8..16, none of which are message rows, so its whole inside is blanked.
  red_box(8, 16);
  auto a = [&](int attribute) { return std::to_string(hero.attributes[size_t(attribute)]); };
  at(44, 9, kCyan, " Fighting (short-distance): " + std::to_string(hero.skill_short));
  at(44, 10, kCyan, " Fighting (long-distance) : " + std::to_string(hero.skill_long));
  at(44, 11, kCyan, " Defending yourself       : " + std::to_string(hero.skill_defending));
  at(45, 12, kCyan, "WIS: " + a(kWis));
  at(54, 12, kCyan, "AGI: " + a(kAgi));
  at(63, 12, kCyan, "SPD: " + std::to_string(hero.speed) + "/" + std::to_string(hero.max_speed));
  at(45, 13, kCyan, "STR: " + a(kStr));
  at(54, 13, kCyan, "CHA: " + a(kCha));
  at(63, 13, kCyan, "INT: " + a(kInt));
  at(45, 14, kCyan, "EXA: " + a(kExa));
  at(54, 14, kCyan, "PHY: " + a(kPhy));
  at(63, 14, kCyan,
     "CARRY: " + std::to_string(game.carried_weight) + "/" +
         std::to_string(hero.attributes[kPhy] + 3 * hero.attributes[kStr]));
  at(45, 15, kCyan, "TURNS: " + std::to_string(game.turn_count));
  draw_menu_hint();
  // Rows 23 and 24 lie inside this box and are left alone. Row 22 is blanked here, which is why
  // the status text is written again at the end.
  red_box(19, 25);
  // This comes after red_box because it draws over row 25, the box's bottom border, with the
  // experience caption.
  draw_experience_bar();
  at(44, 20, kLightGray, "Weapons: ");
  // A weapon number of 0 passes an empty name, so only the circle separator shows for that slot.
  more(kWhite, weapons_text(hero.first_weapon ? weapon_name_of(hero.first_weapon) : std::string(),
                            hero.second_weapon ? weapon_name_of(hero.second_weapon) : std::string()));
  at(44, 21, kLightGray, "Gold   : ");
  more(kWhite, std::to_string(hero.gold));
  at(59, 21, kLightGray, "Hunger: ");
  draw_hunger_bar();
  // Writes the stored status text back onto row 22, which red_box(19, 25) has just blanked.
  set_status_text(hero_panel_state.status_text);
}

std::string weapons_text(const std::string& first, const std::string& second) {
  constexpr size_t kRoom = kWeaponsColumns - 1;  // less the circle between the names
  // Keeps the first room - 1 characters, drops trailing spaces and adds ".", so a cut name never
  // takes more than room columns.
  auto shortened = [](const std::string& name, size_t room) {
    if (name.size() <= room) return name;
    std::string cut = name.substr(0, room - 1);
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    return cut + ".";
  };
  // For example, with names of 20 and 10 characters, 30 is more than 25. The first name does not
  // fit in the half (12), but the second fits in 13, so the first gets 15 columns and is cut to 14
  // characters plus ".". Two 20-character names get 12 and 13 columns.
  size_t first_room = first.size(), second_room = second.size();
  if (first_room + second_room > kRoom) {
    // A short name stays whole and leaves the rest to the other; two long ones
    // share the line half and half.
    const size_t half = kRoom / 2;
    if (first.size() <= half) second_room = kRoom - first.size();
    else if (second.size() <= kRoom - half) first_room = kRoom - second.size();
    else first_room = half, second_room = kRoom - half;
  }
  return shortened(first, first_room) + "\x09" + shortened(second, second_room);
}

void draw_menu_hint() {
  textbackground(kBlack);
  // The trailing spaces erase whatever the "More" prompt or a message number left on this row.
  at(43, 18, kYellow, " Press ? for menu                   ");
}

const std::string& status_line_text() { return hero_panel_state.status_text; }

void set_status_text(const std::string& text) {
  // The stored text is what status_line_text returns and what each draw_hero_panel writes again.
  hero_panel_state.status_text = text.substr(0, 38);
  textbackground(kBlack);
  at(44, 22, kYellow, std::string(35, ' '));
  at(44, 22, kYellow, hero_panel_state.status_text);
}

void draw_hunger_bar() {
  textbackground(kBlack);
  // Six gray circles form the gauge's frame, and the white ones are written over its left end.
  at(67, 21, kLightGray, circles(6));
  at(67, 21, kWhite, circles(hunger_circles(hero.hunger)));
}

void draw_experience_bar() {
  textbackground(kBlack);
  at(43, 25, kRed,
     "\xC8" + std::string(4, '\xCD') + "[ Experience:            ]" + std::string(5, '\xCD') + "\xBC");
  // Column 62 is just inside the "[ Experience:" caption. The ten red circles are the empty gauge,
  // and the filled ones overwrite them from the left.
  at(62, 25, kRed, circles(10));
  at(62, 25, kLightRed, circles(experience_circles(hero.experience, hero.level, hero.hero_class)));
}

}  // namespace classic
