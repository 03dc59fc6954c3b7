// The end of a life: death and its screen, the ancestors' list of the nine best
// lives ("NDV.HSC"), and quitting from the game.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "ndv/base/death_cause.h"

namespace ndv {

constexpr size_t kScoreBytes = 166;
constexpr int kScorePlaces = 9;

struct ScoreRecord {
  char name[50] = {};         // "name culture"
  char death_text[100] = {};  // the line of the death screen
  int32_t average_skill = 0;
  int32_t days = 0;
  float kilometres = 0.0f;
  int32_t score = 0;
};

// The ancestors' list as last read from "NDV.HSC", kept for the whole run: the
// title shows it and every death reads and writes it again.
struct ScoreTable {
  // Place 0 is the ended game's own record (not stored); 1..9 the list.
  std::array<ScoreRecord, kScorePlaces + 1> high_scores{};
  // The place the ended game took, 0 for none.
  int highlighted_place = 0;
  // A settling found the list's last change unfinishable and kept the list
  // before it: told the next time the list is shown.
  bool last_change_kept_old = false;
  // A settling that had begun to put the list's last change in place could
  // not have the list: what it said of it, told under the list.
  std::string last_change_lost;
};
extern ScoreTable score_table;

// What the list shows at most: no skill level is higher, and more days or
// kilometres would not fit their lines.
constexpr int kHighestSkillLevel = 255, kMostDaysShown = 99999;
constexpr float kMostKilometresShown = 99999.9f;
// A place of the list as it is shown, each field within its place however
// damaged "NDV.HSC" is: the numbers held to what their places show (0 for
// what is below 0 or no number), the name cut to the longest a record gets,
// the death text to what fits before the screen's right margin. The list
// itself keeps what it read.
ScoreRecord shown_score(const ScoreRecord& record);

ScoreRecord read_score(std::span<const uint8_t, kScoreBytes> bytes);
void write_score(const ScoreRecord& record, std::span<uint8_t, kScoreBytes> bytes);

// Days between the start date and the date now, on the game's calendar of 12
// months of 30 days.
int days_survived(int year, int month, int day, int start_year, int start_month, int start_day);
// Kilometres rounded up + days + 10 x average skill.
int score_of(float kilometres, int days, int average_skill);
// The whole-number average of the skill levels above 0 (0 without any).
int average_skill_level();
// The death line: the cause of the last damage, a blank and the death text with
// its "Y" made lower case; the death text alone without a cause.
std::string death_line(const std::string& death_text);
// Fills place 0 from the player record and the death line.
void fill_own_score(const std::string& line);
// Puts place 0 into the list; returns its place 1..9, or 0 when it does not
// enter (a score equal to a place's goes above it).
int insert_score();
// Finishes or throws away a write of "NDV.HSC" that a stop cut off (its mark
// "SCORES.MRK"); false when the list kept its last whole state, when the
// list was lost (a settling had begun and its new copy was damaged), or the
// write could not be finished.
bool settle_high_scores();
// Reads "NDV.HSC", making an empty list when it is missing or damaged. False
// when it was damaged (too short): it is then kept as "NDV.HS~".
bool read_high_scores();
// Writes "NDV.HSC"; false when the write failed (the old file stays).
bool write_high_scores();

// Ends the game with the given line ("You died because of starvation.").
void player_died(const std::string& death_text);
// Reads the list, with insert 1 puts the ended game in, writes it and shows it.
void show_high_scores(int insert);
// "Q": 0 when cancelled, 1 when the game ends (saved or not).
int quit_command();
// Removes the character's directory and the files in it; only a folder of the
// game directory named after the character, never the game directory itself.
// False when there was nothing safe to remove.
bool delete_character_dir();
// The background of the death screen.
void death_screen();

}  // namespace ndv
