/*
 * Lists, offers and shows the player's rituals from a fixed table of seventeen entries keyed by
 * id. Known ritual ids sit packed from slot 0 of player.rituals_known, and rituals_unlearnt marks
 * those whose words are still to be learnt. learn_random_ritual fills the first empty slot,
 * ritual_list draws the list, and ritual_screen lets the player move a highlight over it and pick
 * a ritual. daily_favour_report prints the forest's mood and calls ritual_screen to offer a new
 * ritual as the days add up. show_ritual_file shows a ritual's words from a text file.
 */
#include "ndv/items/ritual_screen.h"

#include <cstdio>
#include <string>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/base/random.h"
#include "ndv/base/text_lines.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/info_browser.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/pcx.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/status_panel.h"
#include "ndv/interface/widgets.h"
#include "platform/pc.h"

namespace ndv {

namespace {

// "Press any key" under a ritual's words: a dark shade of the blood red that
// reads on the label box's brown.
constexpr int kPressKeyColour = 162;
// show_ritual_file reads no more lines than this, so the label box (90 + 12 × 40 = 570) ends
// inside the 600-line screen.
constexpr size_t kMaxRitualLines = 40;

// id is the byte stored in player.rituals_known; the ids have gaps (1–6, 10, 11, 15, 16, 20, 21,
// 30, 40–43).
struct RitualEntry {
  int id;
  const char* name;
  const char* description;
};

// learn_random_ritual draws ids from rnd(50) + 1, so an id missing from this table is passed over.
constexpr RitualEntry kRituals[] = {
    {1, "SACRIFICE FOR A NEWLY KILLED ANIMAL", "Used to keep the forest guardians pleased after taking a prey from them."},
    {2, "GENERAL SACRIFICE", "Used to thank or reward the supernatural guardian for its favourableness."},
    {3, "FISHER'S SACRIFICE FOR A CATCH", "Used to please the water guardian after getting a catch from him."},
    {4, "PERMISSION TO SLEEP", "Used to ask permission to sleep at the supernatural guardians area."},
    {5, "PERMISSION TO FALL A TREE", "Used to ask the guardian of the tree to let you fall his tree."},
    {6, "HUNTING INCANTATION", "Incantantation for successful hunting."},
    {10, "BLOOD-STANCHING INCANTATION", "Used to immediately stop all your wounds from bleeding."},
    {11, "BLOOD-STANCHING PRAYER", "Used to make forecoming healing attempt succesfull."},
    {15, "BANISHING THE EVIL WATER GUARDIAN", "Used to banish the evil guardian of the water to swim safely."},
    {16, "SAFETY OF THE NIGHT", "Used to ask protection so that nothing bad will happen while you sleep."},
    {20, "HUNTER'S REQUEST TO CATCH A FOX", "Ask a fox as prey from the K\x84reit\x84r (the mother of foxes)."},
    {21, "FISHER'S REQUEST FOR A CATCH", "Used to ask catch from the Ahti (the lord of the water)."},
    {30, "THE ORIGIN OF FIRE", "Used to succeed in making a fire."},
    {40, "THE OATH OF IRON", "Used to enchant iron weapons to be more powerful in hunting or in a battle."},
    {41, "GREET THE SUPERNATURAL GUARDIAN", "Used to greet the supernatural guardians of a new region/place where you enter."},
    {42, "FAVOURABLENESS OF THE TRAP", "Used to ask lord of the forest to bless the trap and let it be favourable."},
    {43, "SUMMON THE GIANT PIKE", "Call the giant pike to carry you on it's shoulders across the waters."},
};

// Scans every slot, including the empty ones past the known rituals.
bool ritual_known(int id) {
  for (uint8_t known : player.rituals_known)
    if (known == id) return true;
  return false;
}

// Stops at the first empty slot, so a ritual stored after a gap is neither counted nor listed;
// learn_random_ritual fills the first empty slot, which keeps the slots packed.
int known_ritual_count() {
  int n = 0;
  while (n < kRitualSlots && player.rituals_known[n] != 0) ++n;
  return n;
}

// Only the counted slots are checked, so an unlearnt mark past the first empty slot is ignored.
bool one_waits_to_be_learnt() {
  for (int i = 0; i < known_ritual_count(); ++i)
    if (player.rituals_unlearnt[i]) return true;
  return false;
}

}  // namespace

// Part 0 is the name and any other part the description; an unknown id gives "", which
// learn_random_ritual uses to skip ids the table lacks.
const char* ritual_text(int id, int part) {
  for (const RitualEntry& r : kRituals)
    if (r.id == id) return part == 0 ? r.name : r.description;
  return "";
}

// With wait 1 the box is drawn in colour 1 under a key button, and after the key it is redrawn in
// kBoxBlue, which covers the lines. Any other wait leaves the lines shown and returns at once.
void notice_box(const char* line1, const char* line2, const char* line3, int wait) {
  constexpr int kWidth = 800, kHeight = 600;
  draw_box(15, kHeight - 65, kWidth - 15, kHeight - 10, wait == 1 ? 1 : kBoxBlue);
  // The button goes under the lines: the tails of the third line's letters
  // (a y, a g) reach into its top edge and stay whole over it.
  if (wait == 1) draw_key_button(20, kHeight - 35, "<Press any key to continue>");
  out_text(20, kHeight - 60, line1, kTextWhiteOutlined);
  out_text(20, kHeight - 50, line2, kTextWhiteOutlined);
  out_text(20, kHeight - 40, line3, kTextWhiteOutlined);
  if (wait != 1) return;
  // A key read as 0 is followed by a second read.
  if (get_key() == 0) get_key();
  draw_box(15, kHeight - 65, kWidth - 15, kHeight - 10, kBoxBlue);
}

// Returns 1 after storing an id that has a name and is not yet known; mark 1 also flags it
// unlearnt. Returns 0 after 200 draws without such an id. It also returns 0 at the first
// acceptable id when every slot is full.
int learn_random_ritual(int mark) {
  for (int draw = 0; draw < 200; ++draw) {
    int id = rnd(50) + 1;
    if (ritual_text(id, 0)[0] == '\0' || ritual_known(id)) continue;
    for (int slot = 0; slot < kRitualSlots; ++slot) {
      if (player.rituals_known[slot] != 0) continue;
      player.rituals_known[slot] = uint8_t(id);
      player.rituals_unlearnt[slot] = mark ? 1 : 0;
      return 1;
    }
    return 0;
  }
  return 0;
}

// Reloads the screen file first, which wipes any highlight. Row i stands at i × 11.8 + 58 (row 3 →
// 93), red when unlearnt and yellow otherwise.
void ritual_list() {
  load_screen_file("RELIGIOUS.SCR");
  draw_field_text(10, 30, 460, "KNOWN SONGS, RITES AND RITUALS:", kTextLightGrey);
  for (int i = 0; i < known_ritual_count(); ++i)
    out_text(15, int(i * 11.8 + 58), ritual_text(player.rituals_known[i], 0),
             player.rituals_unlearnt[i] ? kTextRedOutlined : kTextYellowOutlined);
}

// kNewCharacter and kNewRitualOffered add a ritual only when none waits to be learnt, so at most
// one unlearnt ritual is added this way. kShow returns after the list; the other modes run the
// picker until ESC or a chosen ritual.
int ritual_screen(RitualScreenMode mode) {
  using enum RitualScreenMode;
  bool added = false;
  if ((mode == kNewCharacter || mode == kNewRitualOffered) && !one_waits_to_be_learnt())
    added = learn_random_ritual(mode == kNewRitualOffered) == 1;
  ritual_list();
  if (mode == kNewRitualOffered) {
    if (added || one_waits_to_be_learnt())
      notice_box("You are about to learn a new ritual. To find out the correct words and manners to",
                 "perform it you should talk to some healer, wise man or sage. Only then you are able",
                 "to use this ritual in your life.", 1);
    else
      notice_box("You feel being more close to the supernatural spirits and guardians!", "", "", 1);
  }
  if (mode == kNewCharacter) {
    // The screen is saved before the notice and restored after it, so the box is gone before the
    // picker starts.
    write_scr_sav();
    notice_box("You start with these religious, spiritual and supernatural abilities.",
               "Feel free to see more information by pressing [F1]-key.",
               "Use [ESC]-key to continue character creation when you feel like it.", 1);
    restore_scr_sav(1);
  }
  if (mode == kShow) return kRitualListShown;
  const int rows = known_ritual_count();
  int row = 0;
  for (;;) {
    if (rows > 0) {
      const int id = player.rituals_known[row];
      // The highlight runs 2 lines above the text row at row × 11.75 (row 3 → 91), framed by three
      // nested rectangles.
      const int y = int(row * 11.75 + 58 - 2.0);
      set_colour(14);
      draw_rect(12, y, 12 + 350, y + 12);
      draw_rect(11, y - 1, 12 + 351, y + 13);
      draw_rect(13, y + 1, 12 + 349, y + 11);
      show_info_hint(ritual_text(id, 0), ritual_text(id, 1), 0);
    }
    const int key = get_key();
    if (key == 'R' || key == 'r') show_info_topic("RITUALS");
    if (key == kKeyF1 && rows > 0) show_info_topic(ritual_text(player.rituals_known[row], 0));
    // Enter on an unlearnt ritual does nothing; only learnt rituals can be chosen.
    if (key == '\r' && rows > 0 && !player.rituals_unlearnt[row]) return player.rituals_known[row];
    if (key == kKeyEscape) return kNoRitualChosen;
    if (key == kKeyHome || key == kKeyPgUp) row = 0;
    if (key == kKeyUp && row > 0) --row;
    // Down wraps from the last row to the first, but Up stops at row 0.
    if (key == kKeyDown) row = row + 1 < rows ? row + 1 : 0;
    if ((key == kKeyEnd || key == kKeyPgDn) && rows > 0) row = rows - 1;
    ritual_list();
  }
}

// Loads the ritual picture and draws the title and key help. The shared button_label_colour is
// changed for the help buttons and left at kTextUiBlack when this returns.
void draw_ritual_frame() {
  load_pcx("RELIGIOUS.PCX", 0, 0);
  draw_panel_picture();
  draw_box(5, 5, 795, 23, kBoxBlue);
  out_text(200, 10, "RELIGIOUS, SPIRITUAL AND SUPERNATURAL ABILITIES", kTextYellow);
  // The key help stands on the dark of the picture: its labels are outlined.
  text_state.button_label_colour = kTextWhiteOutlined;
  char row[48];
  std::snprintf(row, sizeof row, "%c*%c*Home*End.Move around*", 24, 25);
  draw_button_row(10, 415, row);
  draw_key_button(10, 440, "F1.Current ritual information");
  draw_key_button(10, 460, "ENTER.Select a ritual");
  draw_key_button(10, 480, "ESC.Exit");
  text_state.button_label_colour = kTextYellowOutlined;
  draw_key_button(10, 505, "<R>.General ritual information");
  text_state.button_label_colour = kTextUiBlack;
}

// Returns 0 when the name fails is_plain_file_name (12) or the file cannot be opened. Otherwise it
// shows up to 40 lines of at most 79 characters, waits for a key, flushes the keyboard so no
// further keys carry over, restores the screen and returns 1.
int show_ritual_file(const char* file) {
  save_screen_and_palette();
  std::vector<std::string> lines;
  {
    pc::DosFile* in = is_plain_file_name(file, 12) ? pc::dos_fopen(file, "rt") : nullptr;
    if (!in) return 0;
    std::string line;
    // A ritual's words fill a box of a screen at most.
    while (lines.size() < kMaxRitualLines && read_text_line(in, 79, &line)) lines.push_back(line);
    pc::dos_fclose(in);
  }
  const int n = int(lines.size());
  show_status_picture(101);
  // With n = 3 lines the text stands at 50, 62 and 74, the prompt at 111, and the box ends at 126.
  draw_label_box(45, 30, 420, 90 + 12 * n, "RITUAL PERFORMANCE");
  for (int i = 0; i < n; ++i) out_text(50, 50 + 12 * i, lines[size_t(i)].c_str(), kTextUiBlack);
  out_text(50, 75 + 12 * n, "Press any key to continue ... ", kPressKeyColour);
  note_sound("MANAUS");
  get_key();
  pc::keyboard_flush();
  restore_screen_copy(2);
  return 1;
}

// The size of forest_favour picks a band: 0–5 gives 0, 6–10 gives 1, 11–15 gives 2, more gives 3.
// Its sign picks the kind or the hostile line, so −12 prints "!You feel very scared and
// frightened."
void daily_favour_report() {
  const int f = player.forest_favour;
  // Negating in 64 bits keeps the lowest int from overflowing.
  const int64_t size = f < 0 ? -int64_t(f) : f;
  const int band = size <= 5 ? 0 : size <= 10 ? 1 : size <= 15 ? 2 : 3;
  static constexpr const char* kKind[] = {"!You feel pleasant.", "!You feel comfortable.",
                                          "!You feel comfortable and safe.", "!You feel unity with the world."};
  static constexpr const char* kHostile[] = {"!You feel a bit scary.", "!The forest looks frightening.",
                                             "!You feel very scared and frightened.",
                                             "!The noctural forest around you looks extremely hostile."};
  print_note(f >= 0 ? kKind[band] : kHostile[band]);
  player.guardian_acts = 0;
  note_more();
  int known = 0;
  while (known < kRitualSlots && player.rituals_known[known] != 0) ++known;
  // A ritual is offered once day_counter / 6 reaches the count of known rituals: at day 18 with 3
  // known, 3 ≥ 3 offers one. ritual_screen still adds nothing while one waits to be learnt.
  if (player.day_counter / 6 >= known) {
    save_screen_once();
    ritual_screen(RitualScreenMode::kNewRitualOffered);
    restore_saved_screen();
  }
}

}  // namespace ndv
