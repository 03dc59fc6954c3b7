// Prompts and choosers: the small dialogs through which commands ask the
// player. Each keeps the screen under it and puts it back before it returns,
// and each has a fixed result on Escape: choice_menu 0, ask_amount 0. The
// choosers of a cell on the map (choose_direction, choose_map_cell) are the
// view's and leave their cell in prompt_answers.target_x, prompt_answers.target_y.
#pragma once
#include <string>
#include <string_view>

namespace ndv {

// What the prompts answered last, kept for the whole run of the program.
struct PromptAnswers {
  // The cell a direction or map-cell prompt chose, view coordinates; (0, 0)
  // when none. Lookups of things on the map also leave their cell here.
  int target_x = 0;
  int target_y = 0;
  // Every letter chosen in choice_menu is added; the dispatcher empties it
  // before each command.
  std::string menu_choice_text;
};
extern PromptAnswers prompt_answers;

// A lettered menu of `count` (1..8) options of up to 34 characters. An option
// "X.Label" shows key X with the label; any other option shows its first
// character as the key and the whole option as the label. Returns the chosen
// option's first character, or 0 on Escape; a choice is also told as a note.
int choice_menu(int count, std::string_view title, std::string_view o1, std::string_view o2 = "",
                std::string_view o3 = "", std::string_view o4 = "", std::string_view o5 = "",
                std::string_view o6 = "", std::string_view o7 = "", std::string_view o8 = "");
// Head 0, arms 1, body 2, legs 3; body type 11 offers only body and head.
// Escape asks again.
int choose_aiming_zone(int body_type);
// 1 for y or Y, 0 for n or N; no other key ends it.
int ask_yes_no();
// How many, 1..maximum; Enter alone gives the maximum, anything out of range
// (or Escape) "Huh?" and 0. A maximum of 1 gives 1 without asking.
int ask_amount(int maximum);
// Asks "<action> (Y/N)?"; yes is logged as "You <action>.".
int confirm_action(std::string_view action);
// "Entering <place> ...", the log entry and the shrinking flash.
void enter_place_note(std::string_view place);
void flash_box();
// Fades the map view to near black (falling asleep or unconscious).
void fade_view();
// The frame of a list box with its title and key help.
void draw_list_frame(std::string_view title);

// The direction 0..7 (east, then counter-clockwise) a key stands for in
// choose_direction, or -1.
int direction_of_key(int key);

}  // namespace ndv
