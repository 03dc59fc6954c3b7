#include "ndv/shell/character_screens.h"

#include <cstdio>

#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/widgets.h"
#include "ndv/items/rituals.h"
#include "ndv/base/player.h"

namespace ndv {

// Stand-in: the character profile screen's own picture with its frames and
// labels.
void draw_profile_background() { draw_window(0, 0, 799, 599, "CHARACTER PROFILE"); }
// Stand-in: the skills screen's own picture with its columns and key help.
void draw_skills_background() { draw_window(0, 0, 799, 599, "SKILLS"); }


// Stand-in: the profile page with the portrait, the body, the phobia and the
// attributes with their bars; until then the attributes are written as lines.
int show_profile(int mode) {
  draw_profile_background();
  const struct {
    const char* label;
    int value;
  } lines[] = {{"Height", player.height},     {"Weight", player.body_weight},
               {"Frame", player.frame},       {"Phobia", player.phobia},
               {"Strength", player.strength}, {"Agility", player.agility},
               {"Dexterity", player.dexterity}, {"Speed", player.speed},
               {"Endurance", player.endurance}, {"Smell/taste", player.smell_taste},
               {"Touch", player.touch},       {"Will", player.will},
               {"Eyesight", player.eyesight}, {"Intelligence", player.intelligence},
               {"Hearing", player.hearing}};
  out_text(30, 40, player.name, 14);
  out_text(30, 52, player.culture_name, 14);
  int y = 80;
  for (const auto& line : lines) {
    char text[40];
    std::snprintf(text, sizeof text, "%-14s%d", line.label, line.value);
    out_text(30, y, text, 15);
    y += 12;
  }
  if (mode != 11) return 0;
  notice_box("Cultural background and startup selections are now made.",
             "Your character's physical and mental attributes look like this.",
             "Are you happy with these attributes?", 0);
  draw_button_row(20, 600 - 35, "<Y>es.Continue  *<N>o.Reroll*");
  for (;;) {
    const int key = get_key();
    if (key == 'Y' || key == 'y') return 1;
    if (key == 'N' || key == 'n') return 0;
  }
}

// Stand-in: the skills page in its three columns with hot keys, levels and
// bars, choosing by hot key and cursor; until then one line per skill with the
// letter of its slot, chosen by that letter.
int choose_skill(int mode) {
  draw_skills_background();
  for (int slot = 0; slot < kSkillCount && slot < 26; ++slot) {
    if (player.skill_table.names[slot][0] == '\0') continue;
    char text[48];
    std::snprintf(text, sizeof text, "%c  %-12.12s %3d%%", 'a' + slot, player.skill_table.names[slot],
                  player.skill_table.level[slot]);
    out_text(30 + (slot / 13) * 250, 40 + (slot % 13) * 12, text, 15);
  }
  if (mode == 0 || mode == 2) return 1000;
  for (;;) {
    const int key = get_key();
    if (key == 27) return 1000;
    const int slot = key >= 'A' && key <= 'Z' ? key - 'A' : key - 'a';
    if (slot >= 0 && slot < 26 && player.skill_table.names[slot][0] != '\0') return slot;
  }
}

void raise_attributes() {
  for (uint8_t* a : {&player.strength, &player.agility, &player.dexterity, &player.speed, &player.endurance,
                     &player.smell_taste, &player.eyesight, &player.touch, &player.will, &player.intelligence,
                     &player.hearing})
    if (*a < 18) ++*a;
}

// Stand-in: the profile page with its menu of the skills, rituals, wounds and armour pages; until then nothing is shown.
void character_screens() {}

// Stand-in: the skill of the hot key is used as from the skills menu; until then nothing happens.
void skill_by_hot_key(int) {}

// Stand-in: the areas the character has been to, listed on a page of their own; until then nothing is shown.
void show_known_areas() {}

}  // namespace ndv
