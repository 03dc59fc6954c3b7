// The ancestors' list "NDV.HSC", the nine best lives, kept in the game's
// folder across all characters: a place's record and the check of a list as
// the game writes it, a life weighed for its place, and the list read (a
// damaged one kept aside) and written as a set of its own under its mark
// "SCORES.MRK".
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ndv/base/death_cause.h"
#include "platform/pc.h"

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

// How a death went in: whole (he is in the list and his folder is gone);
// whole but for an emptied folder that could not be removed; marked but not
// yet in place (the next start finishes it); or not at all (the list and his
// last save are as they were).
enum class DeathWritten { kWhole, kFolderLeft, kFinishedNextStart, kNotWritten };

// The ancestors' list as last read from "NDV.HSC", kept for the whole run: the
// title shows it and every death reads and writes it again.
struct ScoreTable {
  // Place 0 is the ended game's own record (not stored); 1..9 the list.
  std::array<ScoreRecord, kScorePlaces + 1> high_scores{};
  // The place the ended game took, 0 for none.
  int highlighted_place = 0;
  // What is told under the list, each line once, from the next time the list
  // is shown until it was told there (as many lines as fit, the rest the time
  // after): a settling of the list that kept the list before its last change
  // or could not have it, a damaged list kept aside.
  std::vector<std::string> to_tell;
  // How the last death went in, told under the list after it.
  DeathWritten death_written = DeathWritten::kWhole;
};
extern ScoreTable score_table;

// What the list shows at most: no skill level is higher, and more days or
// kilometres would not fit their lines.
constexpr int kHighestSkillLevel = 255, kMostDaysShown = 99999;
constexpr float kMostKilometresShown = 99999.9f;
// The list's places are drawn from this column, and it keeps as wide a margin
// on the right.
constexpr int kListColumn = 10;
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

// "NDV.HSC" in the game's folder, and the mark of its set, "SCORES.MRK".
std::string score_file();
std::string score_mark();
// Whether the nine places of a whole "NDV.HSC" are as the game writes them:
// each text ended within its field with zeros after it, no number below what
// a life has, each score the sum of its measures, the best place first.
bool list_as_written(std::span<const uint8_t, kScoreBytes * kScorePlaces> image);
// Whether a place's bytes are as the game writes one: its texts ended within
// their fields with zeros after them, no number below what a life has, its
// score the sum of its measures.
bool place_as_written(std::span<const uint8_t, kScoreBytes> bytes);
// Places 1..9 of the list as "NDV.HSC" holds them.
using ListImage = std::array<uint8_t, kScoreBytes * kScorePlaces>;
ListImage list_image();
// Reads "NDV.HSC" into places 1..9; an empty list when it is missing or
// damaged, which writes nothing. False when it was damaged (too short, or
// not as the game writes it): it is then kept aside under a name no file has
// ("NDV.HS~", "NDV2.HS~" ...), and said under the list.
bool read_high_scores();
// Writes "NDV.HSC", places 1..9, as a set of its own, a set an earlier write
// left settled first; false when the write failed (the old file stays).
bool write_high_scores();
// The same, one set with the removal of `removed` (files of a dead
// character's folder, each with a work name of its own in the set): the list
// names him when and only when they are gone.
pc::SetWritten write_list_set(const std::vector<std::string>& removed);
// What a settling that kept the list before its last change tells.
constexpr const char* kListBeforeItKept = "The list's last change could not be finished: the list before it is kept.";
// Finishes or throws away a write of the list's set that a stop cut off, and
// an earlier build's lone write of "NDV.HSC"; what it kept or could not have
// goes into `told`, a line each.
pc::SetSettled settle_list_set(std::vector<std::string>& told);
// The name of the game's folder a damaged file of the game's is kept under,
// which no file or folder has: "NDV.HS~", or where that one is taken,
// "NDV2.HS~", "NDV3.HS~" ... (`stem` "NDV", `ending` ".HS~"): nothing kept
// aside before is ever written over. Empty when every one is taken.
std::string kept_aside_name(const std::string& stem, const std::string& ending);
// Adds a line to what is told under the list, unless it waits there already.
void tell_under_list(const std::string& line);
// A name the character's folder may have: 1..8 characters, none of which
// could lead out of the game directory or match more than one name.
bool plain_folder_name(const std::string& name);

}  // namespace ndv
