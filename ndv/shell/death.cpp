#include "ndv/shell/death.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/base/program_state.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/palette.h"
#include "ndv/interface/pcx.h"
#include "ndv/interface/prompts.h"
#include "ndv/interface/sound_system.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
#include "ndv/shell/character_files.h"
#include "ndv/shell/death_files.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view_state.h"
#include "platform/pc.h"

namespace ndv {

namespace {

// What is told under the list stands right of its key, its last row beside
// the key at the box's foot, its first below what the box shows above it.
constexpr int kToldLeft = 136, kToldBottom = 584, kToldTop = 510, kToldTopAfterDeath = 554;
constexpr size_t kToldLetters = (kScreenWidth - kListColumn - kToldLeft) / kGlyphWidth;

// Where to put a text on each row of the text grid, from the row a text at
// `top` stands on down to the one a text at `bottom` stands on.
std::vector<int> text_rows(int top, int bottom) {
  std::vector<int> rows;
  for (int y = top; snap_to_line(y) <= snap_to_line(bottom); y = next_text_line(y)) rows.push_back(y);
  return rows;
}

// A line broken at blanks into rows of at most `letters` characters (a word
// longer than a row is broken where the row ends).
std::vector<std::string> wrapped(const std::string& line, size_t letters) {
  std::vector<std::string> rows;
  std::string rest = line;
  while (rest.size() > letters) {
    size_t cut = rest.rfind(' ', letters);
    if (cut == std::string::npos || cut == 0) cut = letters;
    rows.push_back(rest.substr(0, cut));
    rest = rest.substr(std::min(rest.size(), rest[cut] == ' ' ? cut + 1 : cut));
  }
  if (!rest.empty() || rows.empty()) rows.push_back(rest);
  return rows;
}

// As many whole lines, from the first, as fit in `most` rows of `letters`:
// their rows, and how many lines they are.
struct FittedLines {
  std::vector<std::string> rows;
  size_t lines = 0;
};
FittedLines fit_lines(const std::vector<std::string>& lines, size_t letters, size_t most) {
  FittedLines fitted;
  for (const std::string& line : lines) {
    const std::vector<std::string> more = wrapped(line, letters);
    if (fitted.rows.size() + more.size() > most) break;
    fitted.rows.insert(fitted.rows.end(), more.begin(), more.end());
    ++fitted.lines;
  }
  return fitted;
}

void draw_labelled(int x, int y, const char* label, int label_colour, const char* value, int value_colour) {
  out_text(x, y, label, label_colour);
  out_text(x + text_width(label), y, value, value_colour);
}

void draw_score_entry(int place, int y) {
  const int x = kListColumn;
  const ScoreRecord r = shown_score(score_table.high_scores[size_t(place)]);
  char text[80];
  if (place == 0)
    std::snprintf(text, sizeof text, "<X>.%s", r.name);
  else
    std::snprintf(text, sizeof text, "%d.%s", place, r.name);
  // The life that has just ended stands out in the list: its place's name is
  // drawn white, the others grey.
  text_state.button_label_colour =
      place != 0 && place == score_table.highlighted_place ? kTextWhiteOutlined : kTextLightGreyOutlined;
  const int label = draw_key_button(x, y, text);
  text_state.button_label_colour = kTextUiBlack;
  if (r.score == 0) return;
  std::snprintf(text, sizeof text, "(Survived %d days)", r.days);
  // After the name, so that a long name and the days never overlap.
  out_text(x + std::max(50, label + 40), y + 5, text, kTextUiBlack);
  out_text(x + 25, y + 15, r.death_text, kTextYellowOutlined);
  std::snprintf(text, sizeof text, "%d %%", r.average_skill);
  draw_labelled(x + 25, y + 25, "Average skill mastery: ", kTextUiBlack, text, kTextWhiteOutlined);
  std::snprintf(text, sizeof text, "%.1f ", double(r.kilometres));
  draw_labelled(x + 300, y + 25, "Wandered around: ", kTextUiBlack, text, kTextWhiteOutlined);
  out_text(x + 300 + text_width("Wandered around: ") + text_width(text), y + 25, " kilometres altogether", kTextUiBlack);
}

}  // namespace

void show_high_scores(int insert) {
  if (insert != 1) {
    read_high_scores();
    score_table.highlighted_place = 0;
  }
  draw_screen_frame();
  out_text(10, 5, "Few ancestors to remember:", kTextYellowOutlined);
  for (int p = 1; p <= kScorePlaces; ++p) draw_score_entry(p, 47 * p);
  draw_box(0, 500, 800, 600, kBoxBlue);
  if (insert == 1) {
    out_text(10, 510, "You passed away with these statistics:", kTextYellowOutlined);
    draw_score_entry(0, 520);
  }
  // Under the list: how the death just now went in, then what waits to be
  // told, as many lines as the box holds below what it shows; the rest is
  // told the next time.
  std::vector<std::string> lines;
  if (insert == 1 && score_table.death_written == DeathWritten::kNotWritten)
    lines.push_back("The death could not be written; the last save is kept.");
  else if (insert == 1 && score_table.death_written == DeathWritten::kFolderLeft)
    lines.push_back("The death is written; his folder could not be removed whole.");
  else if (insert == 1 && score_table.death_written == DeathWritten::kFinishedNextStart)
    lines.push_back("The death could not be finished: the next start finishes it.");
  const size_t own = lines.size();
  lines.insert(lines.end(), score_table.to_tell.begin(), score_table.to_tell.end());
  const std::vector<int> grid = text_rows(insert == 1 ? kToldTopAfterDeath : kToldTop, kToldBottom);
  const FittedLines fitted = fit_lines(lines, kToldLetters, grid.size());
  // The rows stand at the foot of the box, the last beside the key.
  const size_t first = grid.size() - fitted.rows.size();
  for (size_t r = 0; r < fitted.rows.size(); ++r)
    out_text(kToldLeft, grid[first + r], fitted.rows[r].c_str(), kTextYellowOutlined);
  const size_t told = fitted.lines > own ? fitted.lines - own : 0;
  score_table.to_tell.erase(score_table.to_tell.begin(), score_table.to_tell.begin() + long(told));
  draw_key_button(10, 580, " Press a key ");
  get_key();
}

void death_screen() {
  fade_out();
  music_start(true, "GUITAR");
  clear_screen();
  load_game_palette();
  blank_palette();
  pcx_flags.keep_palette = true;
  load_pcx("END1.PCX", 0, 0);
  pcx_flags.keep_palette = false;
  draw_box(0, 500, 800, 600, kBoxBlue);
  fade_in();
}

void player_died(const std::string& death_text) {
  notebox_flags.notes_suppressed = 0;
  view_flags.view_drawing_held = 0;
  print_note("!You have died...");
  note_more();
  for (Thing& t : thing_list) t = Thing{};
  death_screen();
  out_text(10, 505, "You have died...", kTextLightGreyOutlined);
  out_text(10, 525, "Your spirit, finally freed from your earthy body, rises up from the remaindings", kTextUiBlack);
  char line[120];
  std::snprintf(line, sizeof line, "of the being once known as %.13s %.18s and starts to fly", player.name,
                player.culture_name);
  out_text(10, 535, line, kTextUiBlack);
  out_text(10, 545, "towards the bottomless vessel of the sky.", kTextUiBlack);
  const std::string shown = death_line(death_text);
  out_text(10, 565, shown.c_str(), kTextYellowOutlined);
  out_text(10, 580, "Please wait ... ", kTextWhiteOutlined);
  // He enters the list and his folder goes, together, before the key: a stop
  // at any moment leaves him either listed and gone or as last saved.
  LeftOfTheDead left;
  score_table.death_written = write_death(shown, &left);
  const char* const key = " Press a key to continue ";
  draw_key_button(10, 575, key);
  // What of his folder stayed: beside the key, within the box, as far as the
  // row holds; and whole under the list after it.
  if (const std::string stayed = left_line(left); !stayed.empty()) {
    const int x = 10 + kGlyphWidth * int(std::strlen(key)) + 24;
    out_text(x, 579, wrapped(stayed, size_t((kScreenWidth - kListColumn - x) / kGlyphWidth)).front().c_str(),
             kTextYellowOutlined);
    tell_under_list(stayed);
  }
  get_key();
  show_high_scores(1);
  fade_out();
  fade_out_sounds(0);
  program_state.game_state = kGameOver;
}

int quit_command() {
  print_note("!You are about to quit NdV (and optionally save your character).");
  print_note(":Are you sure (y/n)? ");
  if (!ask_yes_no()) {
    print_note("#Quit cancelled.");
    return 0;
  }
  print_note(":Save character (y/n)? ");
  if (ask_yes_no()) {
    if (!save_character_files()) return 0;  // the note said why; the game goes on
    print_note("#Character saved.");
    note_more();
    return 1;
  }
  player_died("You didn't want to live.");
  return 1;
}

}  // namespace ndv
