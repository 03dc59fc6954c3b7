/*
 * Prints game messages into the notebox region of the screen word by word, with wrapping,
 * scrolling and a more-prompt, and plays a sound picked from words in each note. print_note is the
 * hub: it resolves catalogue references, records the note in the recent list, drops repeats
 * through lastnote, logs notes that hold "@", copies notes while a screen covers the box, then
 * draws the note and calls note_sound. notebox_page counts lines and blocks on the prompt, and
 * notebox_newline scrolls; both keep the note position in notebox_state. The held and covered
 * lists let notes be printed later, and each replay empties its list before printing.
 */
#include "ndv/interface/notebox.h"

#include <algorithm>
#include <cctype>

#include "ndv/base/player_log_file.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/setup_record.h"
#include "ndv/base/text_case.h"
#include "ndv/base/text_lines.h"
#include "ndv/base/word_list.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/info_browser.h"
#include "ndv/interface/note_calls.h"
#include "ndv/interface/note_catalogue.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/sound_system.h"
#include "ndv/interface/sprites.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
#include "platform/pc.h"

namespace ndv {

NoteboxState notebox_state;
NoteboxFlags notebox_flags;
const pc::RunStateReset reset_notebox_flags("notebox_flags", notebox_flags);
NoteCalls note_calls;

namespace {

constexpr int kLineStep = 11;
// A word whose right end would pass this x is moved to a new line.
constexpr int kWrapX = 778;
// The number of lines notebox_page counts before it shows the more-prompt.
constexpr int kPromptLines = 10;
constexpr int kMarkerSprite = 51;

struct SoundCue {
  const char* patterns;
  const char* sound;
};
// Each entry's patterns are star-separated and matched by star_list_match against the upper-cased
// note. The first entry that matches gives the sound, so the order decides when a note fits
// several entries.
constexpr SoundCue kSoundCues[] = {
    {"OPEN THE DOOR*OPENS A DOOR*DOOR OPEN*", "dooropen"},
    {"CLOSE THE DOOR*CLOSES A DOOR*DOOR CLOSING*", "doorclos"},
    {"MEOW*", "meow"},
    {"BIRD SING*", "bird1"},
    {"GRUNT*", "grunt"},
    {"UNWRAP*", "read"},
    {"BARK.*A BARK*BARKS*BARKI*", "bark"},
    {"BELLOW*", "bellow"},
    {"BLEAT*", "bleat"},
    {"SWAMP*", "splash"},
    {"MANAGED TO MAKE A FIRE*FIRE FLAM*", "fire"},
    {"DROPS IT*DROPS DOWN*", "drop"},
    {"CLANG*YOU BLOCK*IT BLOCKS*", "block"},
    {"FATAL WOUND*WORLD TURNS*", "death"},
    {"GRIP SLIPS*YOU DROP*", "fall"},
    {"GROWL*", "growl"},
    {"ROAR*", "roar"},
    {"SWEAR*", "swear"},
    {"MEAN LAUGH*LAUGHS*LAUGHTER*", "meanlaug"},
    {"ARMOR ABSORBS*STAYS UNHURT*", "thump"},
    {"MISS*GOT SOME TIME*MISSE*", "swing"},
    {"SQUEAL*", "birdsqu"},
    {"THROW *", "throw"},
    {"HIT TO IT*HITS TO IT*", "hitcr"},
    {"HIT TO YOU*", "hitplr"},
    {"BURP*", "burp"},
    {"SNAP*", "thump"},
    {"COUGH*", "puff"},
    {"SNARL*", "snarl"},
    {"WHIMPER*", "whimper"},
    {"HOWL*", "howl"},
    {"SPOILED*FOUL*", "spoil"},
    {"SNORT*", "snort"},
    {"YELP*", "yelp"},
    {"BAWL*", "bawl"},
    {"SQUEAK*", "squeak"},
    {"SNUFFLE*SNUFFLING*", "snuffle"},
    {"MANAGES TO ESCAPE*ESCAPING AWAY*DANCE*", "WALK"},
};

constexpr const char* kForestLiving[] = {"birdsqu", "birdsqu2", "birdsqu3", "bird0", "bird1",
                                         "bird2",   "bird3",    "bird4",    "bird5", "bird6"};
constexpr const char* kNightLiving[] = {"night1", "night2",  "night3",  "howl",
                                        "forest", "forest2", "forest3", "howl2"};
constexpr const char* kNatureLiving[] = {"forest", "forest2", "forest3"};

bool has(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// Darkens every coloured pixel of the notebox to the shade of its band of rows.
void fade_notebox() {
  for (int y = kNoteboxTop; y < kNoteboxBottom; ++y) {
    // Each band of 25 rows has its own shade: row 406 gets 129, row 430 gets 130 and row 539 gets
    // 134. Pixels already in the background colour or in that shade are left alone.
    int shade = 129 + (y - 405) / 25;
    for (int x = kNoteboxLeft; x < kNoteboxRight; ++x) {
      int c = get_pixel(x, y);
      if (c != kNoteboxBackground && c != shade) put_pixel(x, y, shade);
    }
  }
}

// Writes a word at the note position, on a new line when it would pass the edge.
void write_word(std::string& word, int colour) {
  if (word.empty()) return;
  // The word carries its trailing blank, so the blank counts toward the width and is drawn with
  // it.
  int width = kGlyphWidth * int(word.size());
  if (notebox_state.note_x + width > kWrapX) {
    // The new line is counted first, so the more-prompt can stop the flow before the line scrolls
    // in.
    notebox_page(colour);
    notebox_newline();
  }
  out_text(notebox_state.note_x, notebox_state.note_y, word.c_str(), colour);
  notebox_state.note_x += width;
  word.clear();
}


}  // namespace

void draw_sound_marker(int x, int y) {
  if (notebox_flags.notes_suppressed == 1 || !video.initialised) return;
  // sx and sy are the signs of the offset from the player (-1, 0 or 1). A sound with greater x and
  // smaller y than the player's draws at cell (63, 22); a sound on the player's own cell draws at
  // (61, 24).
  int sx = (x > player_position.player_x) - (x < player_position.player_x), sy = (y > player_position.player_y) - (y < player_position.player_y);
  draw_sprite_cell(61 + 2 * sx, 24 + 2 * sy, kMarkerSprite);
  draw_field_text(508, 275, 80, " SOUNDS ", kTextRed);
}

int note_class_colour(char first) {
  switch (first) {
    case '!': return 4;
    case '#':
    case '?': return 1;
    case '+': return 6;
    case ':': return 5;
    default: return -1;
  }
}

void print_note(std::string_view text) {
  // Suppressed notes are dropped outright, not kept; print_or_hold_note is the path that keeps
  // them.
  if (text.empty() || notebox_flags.notes_suppressed == 1) return;
  std::string note;
  if (text[0] == '*') {
    // "*CA" looks up section C, code A. Letters that are missing are passed as zero.
    note = find_note(text.size() > 1 ? text[1] : '\0', text.size() > 2 ? text[2] : '\0');
  } else {
    note = std::string(text);
  }
  // The note is cut to 199 characters.
  if (note.size() >= size_t(kNoteLength)) note.resize(kNoteLength - 1);
  // The note is recorded before the repeat check, so the recent list includes repeats. Past 40
  // entries the oldest is dropped.
  notebox_flags.recent.push_back(note);
  if (notebox_flags.recent.size() > 40) notebox_flags.recent.pop_front();
  // A repeat is not drawn, logged, copied or sounded.
  if (note == notebox_state.lastnote) return;
  notebox_state.lastnote = note;
  // The log receives the note with its "@" still in the text.
  if (note.find('@') != std::string::npos) add_log_entry(note);
  if (notebox_flags.covering) {
    notebox_flags.covered.push_back(note);
    // The covered copy has its "@" removed, so replaying it later does not log it a second time.
    std::erase(notebox_flags.covered.back(), '@');
  }

  if (video.initialised) {
    // Only the first note after a command fades the older notes. new_command is cleared whatever
    // the setup is.
    if (notebox_flags.new_command && setup.fade_old_notes) fade_notebox();
    notebox_flags.new_command = 0;
    // Each note starts on a fresh line, and that line counts toward the prompt.
    notebox_page(0);
    notebox_newline();
    set_text_background(0);

    // A class mark picks the colour and is not drawn. Without a mark, the first character is drawn
    // and the note is black.
    int colour = note_class_colour(note[0]);
    bool marked = colour >= 0;
    if (!marked) colour = kTextUiBlack;
    std::string word;
    for (size_t i = 0; i < note.size(); ++i) {
      char c = note[i];
      if ((i == 0 && marked) || c == '@') continue;
      word += c;
      // A word ends at each blank and is written out with that blank; the last word is written
      // after the loop.
      if (c == ' ') write_word(word, colour);
    }
    write_word(word, colour);
    // Records where the note ended, for prompts that answer at that spot.
    notebox_state.note_cursor_x = notebox_state.note_x;
    notebox_state.note_cursor_y = notebox_state.note_y;
  }
  // The sound plays even when video is not initialised.
  note_sound(note);
}

void repeat_last_note() {
  std::string note = notebox_state.lastnote;
  // Before the first note there is nothing to repeat.
  if (note == kNoNoteYet) return;
  std::erase(note, '@');
  // Resetting lastnote lets the same text pass print_note's repeat check.
  notebox_state.lastnote = kNoNoteYet;
  print_note(note);
}

void hold_note(std::string_view text) {
  std::vector<std::string>& held = notebox_flags.held;
  // A text that is already held is not added again.
  if (std::find(held.begin(), held.end(), text) == held.end()) held.emplace_back(text);
}

void print_or_hold_note(std::string_view text) {
  if (notebox_flags.notes_suppressed == 1) {
    hold_note(text);
  } else {
    print_note(text);
  }
}

void print_held_notes() {
  std::vector<std::string> held;
  // The list is emptied before printing, so any note held during the loop waits for the next call,
  // and the loop never walks a vector that is changing.
  held.swap(notebox_flags.held);
  for (const std::string& note : held) print_note(note);
}

void cover_notebox() {
  notebox_flags.covering = true;
  notebox_flags.covered.clear();
}

void print_covered_notes() {
  // Covering is cleared first so the replayed notes are not copied into covered again.
  notebox_flags.covering = false;
  std::vector<std::string> covered;
  covered.swap(notebox_flags.covered);
  for (const std::string& note : covered) {
    notebox_state.lastnote = kNoNoteYet;  // told once already: it is no repeat
    print_note(note);
  }
}

void print_note3(std::string_view a, std::string_view b, std::string_view c) {
  std::string joined = std::string(a) + std::string(b) + std::string(c);
  // The joined text is cut at 200 characters; print_note then cuts it again to 199.
  if (joined.size() > size_t(kNoteLength)) joined.resize(kNoteLength);
  print_note(joined);
}

void note_more() {
  if (notebox_flags.notes_suppressed == 1) return;
  // 100 is past the prompt limit, so notebox_page shows the prompt at once.
  notebox_state.notebox_lines = 100;
  notebox_page(0);
  notebox_state.notebox_lines = 0;
}

void set_more_topic(std::string_view topic) {
  notebox_flags.more_topic_armed = true;
  notebox_flags.more_topic = std::string(topic);
}

void notebox_page(int colour) {
  // Counts 0 to 9 only add one. The call that finds 10 shows the prompt, so the prompt comes on
  // the eleventh line since the last reset.
  if (notebox_state.notebox_lines < kPromptLines) {
    ++notebox_state.notebox_lines;
    return;
  }
  notebox_state.notebox_lines = 0;
  // Without video the count is still reset, and no prompt waits for a key.
  if (!video.initialised) return;
  // The drawing position is saved and put back afterwards, so the prompt does not move the note
  // cursor.
  int x = cursor_x(), y = cursor_y();
  save_screen_and_palette();
  if (notebox_flags.more_topic_armed) {
    draw_button_row(495, 570, " [SPACE] for more.  * [F1] for info*");
    draw_map_information_window();
    show_info_hint(notebox_flags.more_topic, "There is more to learn about this topic.", 1);
  } else {
    draw_key_button(545, 570, " Press [SPACE] for more");
  }
  int key = 0;
  while (key != ' ' && key != kKeyF1) key = get_key();
  restore_screen_copy(1);
  if (notebox_flags.more_topic_armed) {
    notebox_flags.more_topic_armed = false;
    if (key == kKeyF1) show_info_topic(notebox_flags.more_topic);
  }
  set_colour(colour);
  set_text_background(0);
  move_to(x, y);
}

void notebox_newline() {
  notebox_state.note_x = kNoteboxLeft;
  // The position is reset even without video, so write_word's wrap test stays correct.
  notebox_state.note_y = kNoteboxNewLineY;
  if (!video.initialised) return;
  scroll_rect_up(kNoteboxLeft, kNoteboxTop, kNoteboxRight, kNoteboxBottom);
  // After the scroll, the bottom rows are cleared to the background colour for the new line.
  fill_rect(kNoteboxLeft, kNoteboxBottom - 10, kNoteboxRight, kNoteboxBottom, kNoteboxBackground);
  move_to(kNoteboxLeft, kNoteboxNewLineY);
}

void draw_notebox_frame(int column, int row, int width, int height) {
  int right = column + width + 2, bottom = row + height + 2;
  draw_sprite_cell(column, row, 214);
  // Edge cells are placed at every second column and row of the half-cell grid. The fill below
  // always uses the notebox constants, wherever the frame is drawn.
  for (int c = column + 2; c <= column + width + 1; c += 2) {
    draw_sprite_cell(c, row, 203);
    draw_sprite_cell(c, bottom, 202);
  }
  for (int r = row + 2; r <= row + height + 1; r += 2) {
    draw_sprite_cell(column, r, 198);
    draw_sprite_cell(right, r, 181);
  }
  draw_sprite_cell(right, row, 183);
  draw_sprite_cell(column, bottom, 212);
  draw_sprite_cell(right, bottom, 190);
  fill_rect(kNoteboxLeft, kNoteboxTop, kNoteboxRight, kNoteboxBottom, kNoteboxBackground);
  // A cleared box starts a fresh prompt count.
  notebox_state.notebox_lines = 0;
}

std::string note_sound_name(std::string_view note) {
  std::string text = text_upper(note);
  std::string name;
  for (const SoundCue& cue : kSoundCues) {
    if (star_list_match(cue.patterns, text.c_str())) {
      name = cue.sound;
      break;
    }
  }
  // These substring checks override the table's choice, and each later check overrides the earlier
  // ones: "YOU NEED WATER! I CRY" ends as HITPLR4.
  if (has(text, "YOU NEED WATER!")) name = "HITPLR5";
  // Random numbers are drawn only when the word is present.
  if (has(text, "MANAUS") || has(text, "MAGIC")) name = rnd(2) == 1 ? "MANA" : "MANA2";
  if (has(text, "CRY")) name = "HITPLR4";
  if (has(text, "COUGH")) name = rnd(2) == 1 ? "PUFF" : "PUFF2";
  if (has(text, "HOWL")) name = rnd(2) == 1 ? "HOWL" : "HOWL2";
  if (has(text, "ROAR")) name = rnd(2) == 1 ? "ROAR" : "ROAR2";
  if (has(text, "HOWL")) name = rnd(2) == 1 ? "HOWL" : "HOWL2";
  if (has(text, "FOREST LIVING")) name = kForestLiving[rnd(10)];
  if (has(text, "NATURE LIVING")) name = kNatureLiving[rnd(3)];
  if (has(text, "NIGHT LIVING")) name = kNightLiving[rnd(8)];
  // The table's names are lower case; upper-casing them makes "hitplr" compare equal to "HITPLR"
  // in note_sound.
  return ascii_upper(name);
}

void note_sound(std::string_view note) {
  if (!sound_system.sound_effects) return;
  // An exact "CHEER" plays HARR and then still goes on to the cue check.
  if (note == "CHEER") play_sound("HARR", kPlayOnce);
  std::string name = note_sound_name(note);
  if (name.empty()) return;
  // Hit sounds play SMASH first. The player's hit also adds a number to the name: rnd(2) times
  // three, plus the hit voice.
  if (name == "HITPLR") {
    play_sound("SMASH", kPlayOnce);
    name += std::to_string(rnd(2) * 3 + sound_system.hit_voice);
  } else if (name == "HITCR") {
    play_sound("SMASH", kPlayOnce);
  }
  play_sound(name.c_str(), kPlayOnce);
}

void note_and_keys(char note_class, std::string_view text) {
  if (text.empty()) return;
  print_note(std::string(1, note_class) + std::string(text));
  stuff_keyboard(text);
}

}  // namespace ndv
