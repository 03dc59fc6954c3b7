// The calls the rules make up into the program's shell: the death screen, time
// passing for an action, the character files (at a save point, or with an
// area left between them), a new world and the start of a game in it, the
// course's events and the condition screen. The
// program hands them in at its start (hand_in_call_tables); tests may put
// recorders in.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace ndv {

struct ShellCalls {
  // The player has died of the text's cause: the death screen, the score list,
  // the end of the game.
  void (*player_died)(const std::string& death_text) = nullptr;
  // Lets the world go on for the minutes of an action; 1 when the time has
  // passed, 0 when the action was cut short.
  int (*spend_time)(int minutes, std::string_view label) = nullptr;
  // Writes the character's files; false when they could not be written.
  bool (*save_character_files)() = nullptr;
  // Writes them as a save does, with the area he stands in, when he leaves it
  // between save points; false when they could not be written.
  bool (*save_game_files)() = nullptr;
  // The journey over the world's edge: a new world made for him and made his.
  void (*make_new_world)() = nullptr;
  void (*start_game)() = nullptr;
  // A course event where it happens (the course's goal codes).
  int (*task_event)(int code) = nullptr;
  // The physical condition screen: its static part, then its wound lines with
  // the wounds painted on the body.
  void (*draw_wounds_screen)() = nullptr;
  void (*draw_wound_list)() = nullptr;
  // The exhausted player falls asleep where he stands: the Sleep command.
  void (*go_to_sleep)() = nullptr;
  // A conversation with the creature of the slot, started for a reason (1: a
  // soldier's questions about villains).
  void (*talk_to_creature)(int slot, int reason, int item, int amount) = nullptr;
  // The player takes goods from a trader's ground: 1 when the trader agrees
  // to sell count objects of the id.
  int (*trade_offer)(int count, int32_t id) = nullptr;
  // The skills page chooses a skill (kSkillPageUse): its slot, or
  // kNoSkillChosen on Escape.
  int (*choose_skill)(int mode) = nullptr;
};
extern ShellCalls shell_calls;

// The ways of the skills page (list_skills, choose_skill).
enum SkillPageMode : int {
  kSkillPageColumnsOnly = -1,  // builds the columns and hot keys, draws nothing
  kSkillPageShow = 0,          // draws the page of the player's skills
  kSkillPageUse = 1,           // draws it and chooses a skill to use
  kSkillPageShowPoints = 2,    // draws it for the option points ("Open/Develope skill")
  kSkillPageSpendPoint = 3,    // chooses a skill for a point on the page mode 2 drew
};
// What the skills page answers when nothing is chosen.
constexpr int kNoSkillChosen = 1000;

inline void report_task_event(int code) { shell_calls.task_event(code); }
// Lets the world go on for the minutes of an action (shell_calls.spend_time):
// 1 when the time has passed, 0 when the action was cut short.
inline int spend(int minutes, std::string_view label) { return shell_calls.spend_time(minutes, label); }

}  // namespace ndv
