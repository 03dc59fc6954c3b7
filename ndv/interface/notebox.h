// The notebox, the message window at the lower right of the game screen: every
// message of the game reaches the player through print_note. A note's first
// character is its class, which picks the colour (":" information, "!" alert,
// "?" question, "#" answer or report, "+" a further colour; any other first
// character is printed in black); "*" with a section and a code letter stands
// for a line of the note catalogue; an "@" anywhere also copies the note into
// the player log; a note equal to the previous one is dropped. Notes wrap and
// scroll, a more-prompt stops the flow after ten lines, and key words in a
// note play a sound.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>
#include <string_view>

namespace ndv {

// The notebox, both ends included, and its background.
constexpr int kNoteboxLeft = 502, kNoteboxTop = 406, kNoteboxRight = 783, kNoteboxBottom = 540;
constexpr int kNoteboxBackground = 128;
// The line new words are written on; older lines scroll up from it.
constexpr int kNoteboxNewLineY = 520;
// A note is cut to 199 characters.
constexpr int kNoteLength = 200;
// What the last note is before the first: a text no note equals.
inline constexpr const char* kNoNoteYet = "#dummy note that no note equals#";

// The notebox window's own state; like the screen, it outlives a game.
struct NoteboxState {
  // The last note printed; a dummy text no note equals until the first.
  std::string lastnote = kNoNoteYet;
  // Where the last note ended; the yes/no and amount prompts answer there.
  int note_cursor_x = 0, note_cursor_y = 0;
  // Lines since the last more-prompt.
  uint8_t notebox_lines = 0;
  // Where the next word goes.
  int note_x = kNoteboxLeft, note_y = kNoteboxNewLineY;
};
extern NoteboxState notebox_state;
// The notebox's flags for one game.
struct NoteboxFlags {
  // While 1 print_note prints nothing (the game screen is being drawn, sleep).
  int notes_suppressed = 0;
  // Set by the dispatcher for every command; the next note darkens the older
  // ones (with FADE OLD NOTES on) and clears it.
  int new_command = 0;
  // The last notes asked for, oldest first, repeats included (at most 40):
  // what the player was told during one action, for its tests.
  std::deque<std::string> recent;
  // Set by set_more_topic: the next more-prompt offers this game-info topic
  // on F1, and clears it.
  bool more_topic_armed = false;
  std::string more_topic;
  // Notes of damage found while nothing can be told (the game's files read
  // before the game screen is up, or while an area loads), each once, for
  // print_held_notes.
  std::vector<std::string> held;
  // While set, a screen covers the game screen's notebox: the notes printed
  // are kept in `covered` too, for print_covered_notes.
  bool covering = false;
  std::vector<std::string> covered;
};
extern NoteboxFlags notebox_flags;

// Keeps the note for print_held_notes (once, however often it is held).
void hold_note(std::string_view text);
// Prints the note, or, while the notes are held (an area loading), keeps it
// for print_held_notes, so that it is read once the game screen is up.
void print_or_hold_note(std::string_view text);
// Prints the held notes, in their order, and forgets them.
void print_held_notes();
// From now on the notes are kept as well as printed: a screen covers the
// game screen's notebox.
void cover_notebox();
// The covering screen is gone and the game screen is back: the notes printed
// while it was up are printed there once more, in their order.
void print_covered_notes();

void print_note(std::string_view text);
// Prints the last note once more, though it equals the last one: a screen
// put back over the notebox has taken it away before it was read. Its "@"
// does not log it twice.
void repeat_last_note();
// The three texts joined, cut to 200 characters, as one note.
void print_note3(std::string_view a, std::string_view b, std::string_view c);
// Forces the more-prompt now (unless notes are suppressed).
void note_more();
// The next more-prompt offers this game-info topic on F1.
void set_more_topic(std::string_view topic);
// Counts a line; before the eleventh since the last prompt, shows the prompt.
void notebox_page(int colour);
// Scrolls the notebox up one line and puts the note position at its bottom.
void notebox_newline();
// The notebox border of sprites on the half-cell grid, and a clear notebox.
void draw_notebox_frame(int column, int row, int width, int height);
// The heading box's marker of where a heard sound came from, toward cell (x, y).
void draw_sound_marker(int x, int y);
// Plays the note's sound cue (with SOUND EFFECTS on).
void note_sound(std::string_view note);
// The cue a note calls for, upper case, or "" for none (draws random numbers
// only for the words with a choice of sounds).
std::string note_sound_name(std::string_view note);
// The class character and the text as a note; the text also goes into the
// keyboard buffer, so the next key reads return it.
void note_and_keys(char note_class, std::string_view text);
// The out_text colour code of a note's first character; -1 when that character
// is no class mark (the note is then printed whole in black).
int note_class_colour(char first);

}  // namespace ndv
