#include "ndv/shell/death.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/program_state.h"
#include "ndv/base/record_bytes.h"
#include "ndv/base/safe_file.h"
#include "ndv/base/text_lines.h"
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
#include "ndv/shell/setup_options.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view_state.h"
#include "platform/pc.h"

namespace ndv {

ScoreTable score_table;

namespace {

namespace rb = record_bytes;
constexpr const char* kScoreFile = "NDV.HSC";
// Where a damaged list is kept for the player when a new one begins.
constexpr const char* kKeptScoreFile = "NDV.HS~";
// The list is written as a set of its own under this mark: its old file is
// never taken aside under "NDV.HS~", which may hold a damaged list.
constexpr const char* kScoreMark = "SCORES.MRK";

std::string score_file() { return game_path(kScoreFile); }
std::string score_mark() { return game_path(kScoreMark); }

// The list's places are drawn from this column, and it keeps as wide a margin
// on the right.
constexpr int kListColumn = 10;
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

// A name the character's folder may have: 1..8 characters, none of which could
// lead out of the game directory or match more than one name.
bool plain_folder_name(const std::string& name) {
  if (name.empty() || name.size() > 8) return false;
  for (char c : name)
    if (c == '\\' || c == '/' || c == ':' || c == '.' || c == '*' || c == '?' || c == ' ') return false;
  return true;
}

// Whether `path` is a file in a folder of the game directory (or deeper),
// each part of its path a plain name: what a death removes of a character's
// folder.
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

// The files of the list's set: the list itself, and the files of a dead
// character's folder that his death removes.
const pc::SetNames& list_set_names() {
  static const pc::SetNames names{
      [](const std::string& path) { return ascii_upper(path) == ascii_upper(score_file()) || in_a_game_subfolder(path); },
      in_a_game_subfolder};
  return names;
}

// Whether `dir` and every folder in it hold only what a search lists, with
// no link among them, under names a mark can carry: removing what it lists
// then reaches nothing outside it.
bool holds_only_its_own(const std::string& dir) {
  if (!pc::dos_folder_holds_only_listed_entries(dir.c_str())) return false;
  pc::DosFindData found;
  for (int r = pc::dos_findfirst((dir + "\\*.*").c_str(), pc::kAttrDirectory, &found); r == 0;
       r = pc::dos_findnext(&found)) {
    if (std::strcmp(found.name, ".") == 0 || std::strcmp(found.name, "..") == 0) continue;
    if (!is_markable_file_name(found.name) ||
        ((found.attrib & pc::kAttrDirectory) && !holds_only_its_own(dir + "\\" + found.name))) {
      pc::dos_findclose(&found);
      return false;
    }
  }
  return true;
}

// What a death removes of the character's folder `dir`: its files (his record
// first) and its folders, the deepest first, the folder itself last.
struct FolderContents {
  std::vector<std::string> files, folders;
};
void gather_folder(const std::string& dir, FolderContents& contents) {
  pc::DosFindData found;
  for (int r = pc::dos_findfirst((dir + "\\*.*").c_str(), pc::kAttrDirectory, &found); r == 0;
       r = pc::dos_findnext(&found)) {
    if (std::strcmp(found.name, ".") == 0 || std::strcmp(found.name, "..") == 0) continue;
    const std::string path = dir + "\\" + found.name;
    if (found.attrib & pc::kAttrDirectory) gather_folder(path, contents);
    else if (std::find(contents.files.begin(), contents.files.end(), path) == contents.files.end())
      contents.files.push_back(path);
  }
  contents.folders.push_back(dir);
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
bool place_as_written(const ScoreRecord& r) {
  if (!text_as_written(r.name) || !text_as_written(r.death_text)) return false;
  if (r.average_skill < 0 || r.average_skill > kHighestSkillLevel || r.days < 0) return false;
  if (!std::isfinite(r.kilometres) || r.kilometres < 0) return false;
  const double sum = std::ceil(double(r.kilometres)) + double(r.days) + 10.0 * r.average_skill;
  return sum == double(r.score);
}

}  // namespace

bool list_as_written(std::span<const uint8_t, kScoreBytes * kScorePlaces> image) {
  int32_t above = 0;
  for (int p = 0; p < kScorePlaces; ++p) {
    const ScoreRecord r =
        read_score_fields(std::span<const uint8_t, kScoreBytes>(image.data() + size_t(p) * kScoreBytes, kScoreBytes));
    if (!place_as_written(r) || (p > 0 && r.score > above)) return false;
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

// Whether `dir` holds folders alone, each of them so, and no file.
bool holds_no_file(const std::string& dir) {
  pc::DosFindData found;
  for (int r = pc::dos_findfirst((dir + "\\*.*").c_str(), pc::kAttrDirectory, &found); r == 0;
       r = pc::dos_findnext(&found)) {
    if (std::strcmp(found.name, ".") == 0 || std::strcmp(found.name, "..") == 0) continue;
    if (!(found.attrib & pc::kAttrDirectory) || !holds_no_file(dir + "\\" + found.name)) {
      pc::dos_findclose(&found);
      return false;
    }
  }
  return true;
}

// A death stopped after its set went in, before its emptied folders went:
// the folder of each ancestor of the list that holds no file (only folders,
// as the death left it) goes, the deepest first. A folder holding anything
// else, or one the listing does not show whole, stays.
void remove_folders_the_dead_left() {
  std::array<uint8_t, kScoreBytes * kScorePlaces> image{};
  if (read_whole_file(score_file(), image.data(), image.size(), AsideName::kAFileOfItsOwn) != kReadWhole || !list_as_written(image)) return;
  for (int p = 0; p < kScorePlaces; ++p) {
    const ScoreRecord r =
        read_score(std::span<const uint8_t, kScoreBytes>(image.data() + size_t(p) * kScoreBytes, kScoreBytes));
    std::string name = r.name;
    name.resize(std::min(name.find(' '), name.size()));
    const std::string folder = upper_dir_name(name.c_str());
    if (r.score == 0 || !plain_folder_name(folder)) continue;
    const std::string dir = game_path(folder);
    unsigned attributes = 0;
    if (pc::dos_getfileattr(dir.c_str(), &attributes) != 0 || !(attributes & pc::kAttrDirectory)) continue;
    if (!holds_only_its_own(dir) || !holds_no_file(dir)) continue;
    FolderContents contents;
    gather_folder(dir, contents);
    for (const std::string& emptied : contents.folders) pc::dos_rmdir(emptied.c_str());
  }
}

}  // namespace

bool settle_high_scores() {
  const std::string path = score_file();
  const pc::SetSettled settled = pc::settle_file_set(score_mark(), list_set_names());
  if (settled.old_set_kept()) score_table.last_change_kept_old = true;
  for (const pc::LostFile& lost : settled.lost) score_table.last_change_lost = pc::lost_file_line(lost);
  if (!settled.finished) return false;
  // Its old file is never taken aside: "NDV.HS~" holds a damaged list kept
  // for the player.
  pc::settle_earlier_lone_file(path, pc::EarlierLoneFile::kRemovedFirst, settled);
  remove_folders_the_dead_left();
  return settled.outcome != pc::SetSettled::Outcome::kOldKept && settled.lost.empty();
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
    const std::string kept = game_path(kKeptScoreFile);
    pc::dos_unlink(kept.c_str());
    pc::dos_rename(path.c_str(), kept.c_str());
  }
  for (int p = 1; p <= kScorePlaces; ++p) score_table.high_scores[size_t(p)] = empty_place();
  return read == kReadMissing;
}

namespace {

// Writes the list as one set with the removal of `removed` (the files of a
// dead character's folder): the list names him when and only when his files
// are gone.
pc::SetWritten write_list_set(const std::vector<std::string>& removed) {
  std::vector<uint8_t> image(kScoreBytes * kScorePlaces);
  for (int p = 0; p < kScorePlaces; ++p)
    write_score(score_table.high_scores[size_t(p + 1)],
                std::span<uint8_t, kScoreBytes>(image.data() + size_t(p) * kScoreBytes, kScoreBytes));
  settle_high_scores();
  std::vector<pc::SetFile> files;
  for (const std::string& path : removed) files.push_back({path, nullptr});
  files.push_back(bytes_file(score_file(), std::move(image)));
  return pc::write_file_set(score_mark(), files);
}

// The character's folder, as a death finds it: its name under the game
// directory, and whether it holds only what its removal can reach.
struct DeadFolder {
  std::string dir;
  bool whole = false;  // it and every folder in it hold only their own
};
std::optional<DeadFolder> dead_character_folder() {
  std::string folder = current_character.char_name;
  if (folder.empty()) {
    folder.assign(player.name, strnlen(player.name, sizeof player.name));
    if (folder.size() > 8) folder.resize(8);
    folder = ascii_upper(folder);
  }
  if (!plain_folder_name(folder)) return std::nullopt;
  const std::string dir = game_path(folder);
  unsigned attributes = 0;
  if (pc::dos_getfileattr(dir.c_str(), &attributes) != 0 || !(attributes & pc::kAttrDirectory)) return std::nullopt;
  return DeadFolder{dir, holds_only_its_own(dir)};
}

// What the death's set removes of his folder: every file of it, his record
// first; of a folder that is a link, or holds one or a file the listing does
// not show, his record alone, so that the dead cannot be loaded again and
// nothing past his own files is reached.
FolderContents death_removals(const DeadFolder& found) {
  const std::string record = found.dir + "\\" + pc::dos_name_part(found.dir) + ".NVS";
  FolderContents contents;
  if (pc::dos_exists(record.c_str())) contents.files.push_back(record);
  if (found.whole) gather_folder(found.dir, contents);
  return contents;
}

// The emptied folders go, the deepest first; false when one could not.
bool remove_emptied_folders(const FolderContents& contents) {
  // His description index went with the folder; the next game's reset comes
  // only after its start, which already looks regions up.
  description_index_replaced();
  for (const std::string& folder : contents.folders)
    if (pc::dos_rmdir(folder.c_str()) != 0) return false;
  return true;
}

}  // namespace

bool write_high_scores() { return write_list_set({}) == pc::SetWritten::kSaved; }

DeathWritten write_death(const std::string& line) {
  score_table.list_set_aside = !read_high_scores();
  fill_own_score(line);
  score_table.highlighted_place = insert_score();
  const std::optional<DeadFolder> found = dead_character_folder();
  const FolderContents removed = found ? death_removals(*found) : FolderContents{};
  // A file a set cannot name beside the others (one under a work name of
  // another of his, or of itself: "LETTER.TX$") goes right after the set.
  std::vector<std::string> in_set, after;
  for (const std::string& file : removed.files) {
    in_set.push_back(file);
    std::vector<std::string> paths = in_set;
    paths.push_back(score_file());
    if (pc::set_work_file_names(score_mark(), paths)) continue;
    in_set.pop_back();
    after.push_back(file);
  }
  switch (write_list_set(in_set)) {
    case pc::SetWritten::kSaved: {
      bool gone = true;
      for (const std::string& file : after) gone = pc::dos_unlink(file.c_str()) == 0 && gone;
      return gone && remove_emptied_folders(removed) ? DeathWritten::kWhole : DeathWritten::kFolderLeft;
    }
    case pc::SetWritten::kNotReplaced:
      return DeathWritten::kFinishedNextStart;
    case pc::SetWritten::kUnsettled:
    case pc::SetWritten::kNotWritten:
      break;
  }
  // Nothing of the death went in: the list is as it was and so is he.
  read_high_scores();
  score_table.highlighted_place = 0;
  return DeathWritten::kNotWritten;
}

void show_high_scores(int insert) {
  if (insert != 1) {
    score_table.list_set_aside = !read_high_scores();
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
  if (insert == 1 && score_table.death_written == DeathWritten::kNotWritten)
    out_text(200, 582, "The death could not be written; the last save is kept.", kTextYellowOutlined);
  else if (insert == 1 && score_table.death_written == DeathWritten::kFolderLeft)
    out_text(200, 582, "The death is written; his folder could not be removed whole.", kTextYellowOutlined);
  else if (insert == 1 && score_table.death_written == DeathWritten::kFinishedNextStart)
    out_text(200, 582, "The death could not be finished: the next start finishes it.", kTextYellowOutlined);
  else if (score_table.list_set_aside)
    out_text(200, 582, "NDV.HSC was damaged: it is kept as NDV.HS~ and a new list begins.", kTextYellowOutlined);
  else if (score_table.last_change_kept_old)
    out_text(200, 582, "The list's last change could not be finished: the list before it is kept.", kTextYellowOutlined);
  else if (!score_table.last_change_lost.empty())
    out_text(200, 582, (score_table.last_change_lost + " A new list begins.").c_str(), kTextYellowOutlined);
  score_table.last_change_kept_old = false;
  score_table.last_change_lost.clear();
  score_table.list_set_aside = false;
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
  score_table.death_written = write_death(shown);
  draw_key_button(10, 575, " Press a key to continue ");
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
