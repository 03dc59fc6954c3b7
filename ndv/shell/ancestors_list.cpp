#include "ndv/shell/ancestors_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ndv/base/character_dir.h"
#include "ndv/base/death_cause.h"
#include "ndv/base/player.h"
#include "ndv/base/record_bytes.h"
#include "ndv/base/safe_file.h"
#include "ndv/base/setup_record.h"
#include "ndv/base/text_lines.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/vesa.h"
#include "platform/pc.h"

namespace ndv {

ScoreTable score_table;

namespace {

namespace rb = record_bytes;
constexpr const char* kScoreFile = "NDV.HSC";
// The list is written as a set of its own under this mark: its old file is
// never taken aside under "NDV.HS~", which may hold a damaged list.
constexpr const char* kScoreMark = "SCORES.MRK";

// The longest name a record gets: the character's name, a blank and his
// culture's name.
constexpr size_t kScoreNameLength = sizeof(Player::name) + 1 + sizeof(Player::culture_name);

template <class Io, class Record>
void visit_fields(Io& io, Record& r) {
  io.raw(0, r.name);
  io.raw(50, r.death_text);
  io.i32(150, r.average_skill);
  io.i32(154, r.days);
  io.f32(158, r.kilometres);
  io.i32(162, r.score);
}

ScoreRecord empty_place() {
  ScoreRecord r;
  rb::set_text(r.name, sizeof r.name, "-- empty --");
  return r;
}

// Whether `path` is a file in a folder of the game directory (or deeper),
// each part of its path a plain name: what a death of an earlier build
// removed of a character's folder in the list's set.
bool in_a_game_subfolder(const std::string& path) {
  const std::string base = game_path("");
  if (path.size() <= base.size() || ascii_upper(path.substr(0, base.size())) != ascii_upper(base)) return false;
  const std::string rest = path.substr(base.size());
  size_t parts = 0;
  for (size_t at = 0; at <= rest.size();) {
    const size_t end = std::min(rest.find('\\', at), rest.size());
    const std::string part = rest.substr(at, end - at);
    if (!is_markable_file_name(part) || (parts == 0 && !plain_folder_name(part))) return false;
    ++parts;
    at = end + 1;
  }
  return parts >= 2;
}

// The files of the list's set: the list itself, and, in a set an earlier
// build wrote for a death, the files of the dead character's folder.
const pc::SetNames& list_set_names() {
  static const pc::SetNames names{
      [](const std::string& path) { return ascii_upper(path) == ascii_upper(score_file()) || in_a_game_subfolder(path); },
      in_a_game_subfolder};
  return names;
}

}  // namespace

std::string score_file() { return game_path(kScoreFile); }
std::string score_mark() { return game_path(kScoreMark); }

bool plain_folder_name(const std::string& name) {
  if (name.empty() || name.size() > 8) return false;
  for (char c : name)
    if (c == '\\' || c == '/' || c == ':' || c == '.' || c == '*' || c == '?' || c == ' ') return false;
  return true;
}

ScoreRecord shown_score(const ScoreRecord& record) {
  static_assert(kScoreNameLength < sizeof record.name);
  ScoreRecord r = record;
  r.name[kScoreNameLength] = 0;
  // The death text begins 25 pixels in.
  constexpr int kDeathLetters = (kScreenWidth - 2 * kListColumn - 25) / kGlyphWidth;
  static_assert(kDeathLetters < int(sizeof record.death_text));
  r.death_text[kDeathLetters] = 0;
  r.days = std::clamp(r.days, 0, kMostDaysShown);
  r.average_skill = std::clamp(r.average_skill, 0, kHighestSkillLevel);
  r.kilometres = r.kilometres >= 0 ? std::min(r.kilometres, kMostKilometresShown) : 0.0f;
  return r;
}

namespace {

// A place's fields as the file holds them, its texts not yet ended.
ScoreRecord read_score_fields(std::span<const uint8_t, kScoreBytes> bytes) {
  ScoreRecord r;
  rb::FieldReader io{bytes.data()};
  visit_fields(io, r);
  return r;
}

// A text field as set_text writes it: its text, of no control character,
// ended within the field, and zeros after it.
template <size_t N>
bool text_as_written(const char (&field)[N]) {
  const size_t length = strnlen(field, N);
  if (length == N) return false;
  for (size_t i = 0; i < N; ++i) {
    const auto c = static_cast<unsigned char>(field[i]);
    if (i < length ? c < 0x20 || c == 0x7F : c != 0) return false;
  }
  return true;
}

// A place as the game writes one: its texts as set_text writes them, the
// numbers no life goes below, and the score the sum of its measures.
bool fields_as_written(const ScoreRecord& r) {
  if (!text_as_written(r.name) || !text_as_written(r.death_text)) return false;
  if (r.average_skill < 0 || r.average_skill > kHighestSkillLevel || r.days < 0) return false;
  if (!std::isfinite(r.kilometres) || r.kilometres < 0) return false;
  const double sum = std::ceil(double(r.kilometres)) + double(r.days) + 10.0 * r.average_skill;
  return sum == double(r.score);
}

}  // namespace

bool place_as_written(std::span<const uint8_t, kScoreBytes> bytes) { return fields_as_written(read_score_fields(bytes)); }

bool list_as_written(std::span<const uint8_t, kScoreBytes * kScorePlaces> image) {
  int32_t above = 0;
  for (int p = 0; p < kScorePlaces; ++p) {
    const ScoreRecord r =
        read_score_fields(std::span<const uint8_t, kScoreBytes>(image.data() + size_t(p) * kScoreBytes, kScoreBytes));
    if (!fields_as_written(r) || (p > 0 && r.score > above)) return false;
    above = r.score;
  }
  return true;
}

ScoreRecord read_score(std::span<const uint8_t, kScoreBytes> bytes) {
  ScoreRecord r = read_score_fields(bytes);
  r.name[sizeof r.name - 1] = 0;
  r.death_text[sizeof r.death_text - 1] = 0;
  return r;
}

void write_score(const ScoreRecord& record, std::span<uint8_t, kScoreBytes> bytes) {
  rb::FieldWriter io{bytes.data()};
  visit_fields(io, record);
}

int days_survived(int year, int month, int day, int start_year, int start_month, int start_day) {
  return (year * 360 + month * 30 + day) - (start_year * 360 + start_month * 30 + start_day);
}

int score_of(float kilometres, int days, int average_skill) {
  return int(std::ceil(kilometres)) + days + 10 * average_skill;
}

int average_skill_level() {
  int sum = 0, count = 0;
  for (int i = 0; i < kSkillCount; ++i) {
    if (player.skill_table.level[i] > 0) {
      sum += player.skill_table.level[i];
      ++count;
    }
  }
  return count ? sum / count : 0;
}

std::string death_line(const std::string& death_text) {
  if (death_cause.damage_cause.empty() || death_text.empty()) return death_text;
  std::string rest = death_text;
  rest[0] = 'y';
  return death_cause.damage_cause + " " + rest;
}

void fill_own_score(const std::string& line) {
  ScoreRecord& r = score_table.high_scores[0];
  r = ScoreRecord{};
  char name[64];
  std::snprintf(name, sizeof name, "%.*s %.*s", int(sizeof player.name), player.name, int(sizeof player.culture_name),
                player.culture_name);
  rb::set_text(r.name, sizeof r.name, name);
  rb::set_text(r.death_text, sizeof r.death_text, line.c_str());
  r.average_skill = average_skill_level();
  r.days = days_survived(player.year, player.month, player.day, player.start_year, player.start_month,
                         player.start_day);
  r.kilometres = player.distance_km;
  r.score = score_of(r.kilometres, r.days, r.average_skill);
}

int insert_score() {
  for (int place = 1; place <= kScorePlaces; ++place) {
    if (score_table.high_scores[size_t(place)].score <= score_table.high_scores[0].score) {
      for (int p = kScorePlaces; p > place; --p) score_table.high_scores[size_t(p)] = score_table.high_scores[size_t(p - 1)];
      score_table.high_scores[size_t(place)] = score_table.high_scores[0];
      return place;
    }
  }
  return 0;
}

namespace {

// What a settling that could not have every file of the list's set says: a
// line of the list's own, and one for each folder a damaged mark of a death
// (an earlier build's) asked files of to remove, which stay as found.
void tell_lost(const std::vector<pc::LostFile>& lost, std::vector<std::string>& told) {
  std::map<std::string, int> left_in;
  const std::string base = game_path("");
  for (const pc::LostFile& file : lost) {
    if (ascii_upper(file.path) != ascii_upper(score_file())) {
      const std::string rest = file.path.substr(std::min(base.size(), file.path.size()));
      ++left_in[rest.substr(0, rest.find('\\'))];
      continue;
    }
    // Without its file the list is a new one; with the one before, or what
    // the settling found, it is not.
    told.push_back(pc::lost_file_line(file) + (file.left ? "" : " A new list begins."));
  }
  for (const auto& [folder, files] : left_in)
    told.push_back(folder + ": " + std::to_string(files) + (files == 1 ? " file" : " files") +
                   " a death was to remove " + (files == 1 ? "is" : "are") + " left as found (its mark was damaged).");
}

}  // namespace

std::string kept_aside_name(const std::string& stem, const std::string& ending) {
  constexpr int kMostKept = 99999;
  for (int n = 1; n <= kMostKept; ++n) {
    const std::string name = (n == 1 ? stem : stem + std::to_string(n)) + ending;
    pc::DosFindData found;
    if (pc::dos_findfirst(game_path(name).c_str(), pc::kAttrDirectory, &found) != 0) return name;
    pc::dos_findclose(&found);
  }
  return "";
}

void tell_under_list(const std::string& line) {
  if (std::find(score_table.to_tell.begin(), score_table.to_tell.end(), line) == score_table.to_tell.end())
    score_table.to_tell.push_back(line);
}

pc::SetSettled settle_list_set(std::vector<std::string>& told) {
  const pc::SetSettled settled = pc::settle_file_set(score_mark(), list_set_names());
  if (settled.old_set_kept()) told.push_back(kListBeforeItKept);
  tell_lost(settled.lost, told);
  if (!settled.finished) return settled;
  // Its old file is never taken aside: "NDV.HS~" holds a damaged list kept
  // for the player.
  pc::settle_earlier_lone_file(score_file(), pc::EarlierLoneFile::kRemovedFirst, settled);
  return settled;
}

bool read_high_scores() {
  const std::string path = score_file();
  std::array<uint8_t, kScoreBytes * kScorePlaces> image{};
  const WholeFileRead read = read_whole_file(path, image.data(), image.size(), AsideName::kAFileOfItsOwn);
  if (read == kReadWhole && list_as_written(image)) {
    for (int p = 0; p < kScorePlaces; ++p)
      score_table.high_scores[size_t(p + 1)] =
          read_score(std::span<const uint8_t, kScoreBytes>(image.data() + size_t(p) * kScoreBytes, kScoreBytes));
    return true;
  }
  // Missing, a new list begins; damaged (too short, or places the game does
  // not write), it is kept aside, never written over.
  if (read != kReadMissing) {
    const std::string kept = kept_aside_name("NDV", ".HS~");
    if (!kept.empty() && pc::dos_rename(path.c_str(), game_path(kept).c_str()) == 0)
      tell_under_list(std::string(kScoreFile) + " was damaged: it is kept as " + kept + " and a new list begins.");
    else
      tell_under_list(std::string(kScoreFile) + " is damaged and could not be kept aside: the next death writes a new list over it.");
  }
  for (int p = 1; p <= kScorePlaces; ++p) score_table.high_scores[size_t(p)] = empty_place();
  return read == kReadMissing;
}

ListImage list_image() {
  ListImage image{};
  for (int p = 0; p < kScorePlaces; ++p)
    write_score(score_table.high_scores[size_t(p + 1)],
                std::span<uint8_t, kScoreBytes>(image.data() + size_t(p) * kScoreBytes, kScoreBytes));
  return image;
}

pc::SetWritten write_list_set(const std::vector<std::string>& removed) {
  const ListImage image = list_image();
  std::vector<std::string> told;
  settle_list_set(told);
  for (const std::string& line : told) tell_under_list(line);
  std::vector<pc::SetFile> files;
  for (const std::string& path : removed) files.push_back({path, nullptr});
  files.push_back(bytes_file(score_file(), std::vector<uint8_t>(image.begin(), image.end())));
  return pc::write_file_set(score_mark(), files);
}

bool write_high_scores() { return write_list_set({}) == pc::SetWritten::kSaved; }

}  // namespace ndv
