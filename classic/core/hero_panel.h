// The status panel at columns 43..80: the hero, his state, skills and
// attributes, weapons, gold, the hunger and experience gauges and the status line.
#pragma once
#include <cstddef>
#include <string>

namespace classic {

void draw_hero_panel();
// The message lines in the panel's lower box: two rows from this one, 35
// columns from column 44; the panel's redraw leaves them as they are.
inline constexpr int kMessageRow = 23, kMessageLines = 2;
void set_status_text(const std::string& text);
// The hint line above the lower box (row 18), which the "More" prompt and the
// recalled message's number borrow for a while.
void draw_menu_hint();
// The text the status line shows now.
const std::string& status_line_text();
void draw_hunger_bar();
void draw_experience_bar();
// The wording of the hit points (percentage of the maximum) and of the armour level.
std::string health_words(int hit_points, int max_hit_points);
std::string armour_words(int armour_level);
// The weapons line after "Weapons: ": the two names with a circle between them
// in 26 columns; a pair too long for them is shortened so that both read, each
// cut name ending in ".".
constexpr size_t kWeaponsColumns = 26;
std::string weapons_text(const std::string& first, const std::string& second);
// Circles of the two gauges.
int hunger_circles(int hunger);
int experience_circles(long experience, int level, int hero_class);

// The panel's state: the status line's text and the pen, the cell where the
// panel's next text goes.
struct HeroPanelState {
  std::string status_text;
  struct Pen {
    int column = 1, row = 1;
  } pen;
};
extern HeroPanelState hero_panel_state;

}  // namespace classic
