// The level change's files: work copies written as the change goes on and
// committed as one set under the mark "LEVEL.MRK", and the settling of a
// change that a kill cut off.
#include "classic/core/level_commit.h"

#include <array>
#include <vector>

#include "classic/core/creature_record_layout.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_record.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_stuff.h"
#include "classic/core/random_adventure.h"
#include "classic/core/record_file.h"
#include "classic/core/text_screen.h"
#include "platform/pc.h"

namespace classic {

LevelCommitState level_commit_state;
const pc::RunStateReset reset_level_commit_state("level_commit_state", level_commit_state);

namespace {

// The working creatures copied back into the adventure's file.
constexpr long kCreaturesKept = 501;

std::string commit_mark() { return game_file("LEVEL.MRK"); }

std::string notebook() { return game_file(kNotebookName); }

// Copies `from` whole to a new `to`; a missing `from` leaves no `to`. False
// when it fails, with `fault` telling whether reading `from` or writing `to`
// failed.
bool copy_whole_file(const std::string& from, const std::string& to, IoFault& fault) {
  pc::dos_unlink(to.c_str());
  if (!pc::dos_exists(from.c_str())) return true;
  const pc::FileCopy copy = pc::dos_copy_file(from.c_str(), to.c_str());
  fault = copy == pc::FileCopy::kWriteFailed ? IoFault::kWrite : IoFault::kRead;
  return copy == pc::FileCopy::kCopied;
}

// Throws away the work files of a change never committed, and its plan.
void discard() { pc::settle_file_set(commit_mark(), {names_a_played_file, nullptr}); }

void reopen(RecordFile& file, const std::string& name) {
  const size_t size = file.record_size;
  record_close(file);
  if (!record_open(file, name, size)) io_error_stop("The level change cannot open", name);
}

}  // namespace

bool names_a_played_file(const std::string& file) {
  const std::string last = ascii_upper(pc::dos_name_part(file));
  if (!pc::dos_component_valid(last) || pc::dos_is_device_name(last) || last == "NDVWORK.CRD") return false;
  if (last == kNotebookName || last == played_save_file()) return true;
  const size_t dot = last.find_last_of('.');
  const std::string extension = dot == std::string::npos ? "" : last.substr(dot);
  for (const char* level : {".CVE", ".SMB", ".MAP", ".OUT", ".OSM", ".CRD"})
    if (extension == level) return names_a_file_of_the_adventure(played_adventure_base(), file);
  return false;
}

bool names_a_file_of_the_adventure(const std::string& adventure_base, const std::string& file) {
  // A save that cannot be read names no adventure: then any level's file.
  if (adventure_base.empty()) return true;
  const std::string folder = pc::dos_folder_part(adventure_base);
  if (ascii_upper(pc::dos_folder_part(file)) != ascii_upper(folder)) return false;
  const std::string last = ascii_upper(pc::dos_name_part(file));
  const std::string base = ascii_upper(adventure_base.substr(folder.size()));
  const bool random_file = names_a_random_adventure_file(folder, file);
  if (!is_random_adventure(adventure_base)) {
    // The open land and the creatures under the adventure's own name; its
    // levels any other, but the random adventure's.
    const bool own_name = last.rfind(base + ".", 0) == 0;
    return !random_file && (own_name || !(last.ends_with(".OUT") || last.ends_with(".OSM") || last.ends_with(".CRD")));
  }
  if (!random_file) return false;
  if (last.rfind("RNDLV", 0) == 0 && last.ends_with(".MAP")) return true;
  for (const std::string& name : random_adventure_files())
    if (last == name) return true;
  return false;
}

std::string played_adventure_base() {
  // The hero the game plays, once it has read him.
  if (!game.save_name.empty()) return hero.adventure_base;
  // Before, the one the save handed over names; a settling stopped between
  // them may have left it under its work name alone.
  const std::string save = played_save_file();
  if (save.empty()) return "";
  for (const std::string& name : {save, pc::work_file_name(save)}) {
    RecordFile file;
    std::array<uint8_t, kHeroRecordBytes> b{};
    const bool read = record_open(file, name, kHeroRecordBytes) && record_try_read(file, 0, b.data());
    record_close(file);
    if (read) return decode_hero(b.data()).adventure_base;
  }
  return "";
}

std::string played_save_file() {
  // Before the game reads it (a stop is settled first), the save is the one
  // handed over on $$$.NDV by the game that stopped.
  std::string save = game.save_name, line;
  if (save.empty() && read_first_line(kHandOverName, line)) save = ascii_upper(line).substr(0, 12);
  return ascii_upper(pc::dos_name_part(save));
}

std::string level_change_name(const std::string& file) {
  const LevelCommitState& s = level_commit_state;
  for (size_t i = 0; i < s.files.size(); ++i)
    if (s.files[i] == file) return s.works[i];
  return file;
}

void begin_level_change(const std::vector<std::string>& also) {
  LevelCommitState& s = level_commit_state;
  if (!s.files.empty()) return;
  // A mark an earlier change could not take away (the disk refused it) is
  // settled first, so that it never stands in this change's way.
  settle_level_change();
  std::vector<std::string> list;
  std::vector<RecordFile*> open_files;
  for (RecordFile* f : {&files.save, &files.level, &files.objects}) {
    if (f->name.empty()) continue;
    list.push_back(f->name);
    if (f->is_open()) open_files.push_back(f);
  }
  if (!files.seen_map_name.empty()) list.push_back(files.seen_map_name);
  list.insert(list.end(), also.begin(), also.end());
  list.push_back(notebook());
  // The plan is whole before any work file begins, so that no work file is
  // ever left that the next start does not know of.
  const std::optional<std::vector<std::string>> works = pc::set_work_file_names(commit_mark(), list);
  if (!works || !pc::plan_file_set(commit_mark(), list))
    io_error_stop("The level change cannot be written to", pc::work_file_name(commit_mark()), IoFault::kWrite);
  for (RecordFile* f : open_files) record_close(*f);
  for (size_t i = 0; i < list.size(); ++i) {
    IoFault fault = IoFault::kRead;
    if (!copy_whole_file(list[i], (*works)[i], fault)) {
      discard();
      if (fault == IoFault::kWrite) io_error_stop("The level change cannot be written to", (*works)[i], fault);
      io_error_stop("The level change cannot copy", list[i]);
    }
  }
  s.files = list;
  s.works = *works;
  for (RecordFile* f : open_files) reopen(*f, level_change_name(f->name));
  if (!files.seen_map_name.empty()) files.seen_map_name = level_change_name(files.seen_map_name);
}

void commit_level_change() {
  LevelCommitState& s = level_commit_state;
  if (s.notebook_line) {
    const std::string work = level_change_name(notebook());
    if (!write_text_lines(work, {*s.notebook_line}))
      io_error_stop("The level change cannot be written to", work, IoFault::kWrite);
    s.notebook_line.reset();
  }
  const std::string mark = commit_mark();
  const std::vector<std::string> list = s.files;
  s.files.clear();
  s.works.clear();
  switch (pc::commit_planned_set(mark, list)) {
    case pc::SetWritten::kSaved: return;
    case pc::SetWritten::kNotReplaced:
      // From the mark on the work files are the new state.
      io_error_stop("The level change is finished at the next start; it cannot replace a file of", mark);
    default: io_error_stop("The level change cannot be committed as", mark);
  }
}

void commit_level_change_and_go_on() {
  struct Back {
    RecordFile* file;
    std::string name;
    bool open;
  };
  std::vector<Back> back;
  for (const std::string& file : level_commit_state.files) {
    const std::string work = level_change_name(file);
    for (RecordFile* f : {&files.save, &files.level, &files.objects}) {
      if (f->name != work) continue;
      back.push_back({f, file, f->is_open()});
      record_close(*f);
    }
    if (files.seen_map_name == work) files.seen_map_name = file;
  }
  commit_level_change();
  for (const Back& b : back) {
    if (b.open) reopen(*b.file, b.name);
    else b.file->name = b.name;
  }
}

void abandon_level_change() {
  LevelCommitState& s = level_commit_state;
  if (s.files.empty()) return;
  for (RecordFile* f : {&files.save, &files.level, &files.objects}) record_close(*f);
  s.files.clear();
  s.works.clear();
  discard();
}

pc::SetSettled settle_level_change() {
  // A mark that cannot be finished goes with its work files, so that it
  // never blocks a change again. A change removes no file.
  return pc::settle_file_set(commit_mark(), {names_a_played_file, nullptr});
}

void keep_played_level() {
  const std::string creatures = hero.adventure_base + ".CRD";
  begin_level_change({creatures});
  save_seen_page();
  save_map_stuff();
  write_level_record();
  RecordFile adventure;
  if (record_open(adventure, level_change_name(creatures), kCrdRecordBytes)) {
    std::vector<uint8_t> played;
    std::array<uint8_t, kCrdRecordBytes> b{};
    for (long i = 1; i <= kCreaturesKept && record_try_read(files.creatures, i, b.data()); ++i)
      played.insert(played.end(), b.begin(), b.end());
    record_write_run(adventure, 1, played.data(), long(played.size() / kCrdRecordBytes));
    record_close(adventure);
  }
  commit_level_change_and_go_on();
}

void set_notebook_line(const std::string& line) { level_commit_state.notebook_line = line; }

bool notebook_line(std::string& line, size_t most) {
  if (!level_commit_state.notebook_line) return read_first_line(level_change_name(notebook()), line, most);
  line = level_commit_state.notebook_line->substr(0, most);
  return true;
}

}  // namespace classic
