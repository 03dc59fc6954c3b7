// The dialogue screen's calls as the conversation uses them: the partner's
// speech and acts, the player's acts, the choice of a numbered topic, a typed
// line and the talk texts. The program fills `dialogue_calls` with the screen's
// own (dialogue_screen_calls, by hand_in_call_tables); tests put recorders in.
#pragma once
#include <string>
#include <vector>

#include "ndv/talk/dialogue_layout.h"

namespace ndv {

struct DialogueCalls {
  // The partner says the text (wrapped and paged in the speech area).
  void (*partner_say)(const std::string& text);
  // "* <partner's name> <text>", faded in on the action line (a blank
  // between them, however many the text begins with).
  void (*partner_act)(const std::string& text);
  // "* You <text>", faded in on the player's line.
  void (*player_act)(const std::string& text);
  // Clears the speech area.
  void (*clear_speech)();
  // Draws the empty choice box.
  void (*draw_choice_box)();
  // Draws a menu label at the screen position in the colour.
  void (*draw_label)(int x, int y, const std::string& text, int colour);
  // Waits for one of the keys; returns the key pressed.
  char (*ask_choice)(const std::string& keys);
  // A line the player types (empty on Escape).
  std::string (*read_free_line)();
  // Shows a talk text file (".TAL") of the game folder, line by line: '^'
  // clears the speech area, '_' waits for a key, ':' is an act of the
  // partner, any other line is said. A missing file shows nothing.
  void (*show_talk_text)(const std::string& name);
  // Waits for a key.
  void (*press_any_key)();
  // Fades the screen out; draws the dialogue screen of the partner.
  void (*fade_out)();
  void (*draw_dialogue_screen)();
};
extern DialogueCalls dialogue_calls;
// The dialogue screen's own calls, drawn on the 800 x 600 screen.
DialogueCalls dialogue_screen_calls();

// Where the partner's speech goes on, and how many rows the act lines' boxes
// hold now: a line longer than its box's row is wrapped, and the box grows
// upward a row for each row more (the action line's over the bottom of the
// speech area, the player's over the foot of the choice box).
struct DialogueScreen {
  int speech_x = dialogue_layout::kSpeechLeft;
  int speech_y = dialogue_layout::kSpeechTop;
  int action_rows = 1;
  int player_rows = 1;
};
extern DialogueScreen dialogue_screen;

// The palette colour the action lines' fade ends in before the plain text
// colour: a birch green.
inline constexpr int kActionFadeColour = 67;

// The rows of an act line in its box: the words wrapped at blanks into rows
// of at most `letters` (a word longer than a row is split).
std::vector<std::string> act_rows(const std::string& line, size_t letters);

// The picture of a face code: "EFACE0".."EFACE9" for 0..10 and 21..30,
// "NFACE1".."NFACE9" for 11..20, "WFACE1".."WFACE9" above 30; a number above 9
// becomes 4.
std::string face_picture_name(int face);

inline void partner_say(const std::string& text) { dialogue_calls.partner_say(text); }
inline void partner_act(const std::string& text) { dialogue_calls.partner_act(text); }
inline void player_act(const std::string& text) { dialogue_calls.player_act(text); }
inline char ask_choice(const std::string& keys) { return dialogue_calls.ask_choice(keys); }
inline std::string read_free_line() { return dialogue_calls.read_free_line(); }
inline void show_talk_text(const std::string& name) { dialogue_calls.show_talk_text(name); }

}  // namespace ndv
