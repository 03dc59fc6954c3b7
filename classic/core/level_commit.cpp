// The level change's files: work copies, the commit mark, the renames, and the
// settling of a change that a kill cut off.
#include "classic/core/level_commit.h"

#include <array>
#include <vector>

#include "classic/core/creature_record_layout.h"
#include "classic/core/game_state.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_stuff.h"
#include "classic/core/record_file.h"
#include "platform/pc.h"

namespace classic {

LevelCommitState level_commit_state;

namespace {

// The last line of a whole list.
constexpr const char* kListEnd = "END";

std::string commit_mark() { return game_file("LEVEL.MRK"); }

// Counts a step of the change; false (and from then on always) at the test's
// stopping step.
bool step() {
  LevelCommitState& s = level_commit_state;
  if (s.stopped) return false;
  if (s.steps++ == s.stop_at) s.stopped = true;
  return !s.stopped;
}

// Copies `from` whole to a new `to`; a missing `from` leaves no `to`. False
// when it fails, with `fault` telling whether reading `from` or writing `to`
// failed.
bool copy_whole_file(const std::string& from, const std::string& to, IoFault& fault) {
  pc::dos_unlink(to.c_str());
  if (!pc::dos_exists(from.c_str())) return true;
  fault = IoFault::kRead;
  const int in = pc::dos_open(from.c_str(), pc::kOpenRead | pc::kOpenBinary);
  if (in < 0) return false;
  const int out = pc::dos_creat(to.c_str());
  bool ok = out >= 0;
  if (!ok) fault = IoFault::kWrite;
  std::vector<uint8_t> buffer(4096);
  while (ok) {
    const int n = pc::dos_read(in, buffer.data(), unsigned(buffer.size()));
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    ok = pc::dos_write(out, buffer.data(), unsigned(n)) == n;
    if (!ok) fault = IoFault::kWrite;
  }
  pc::dos_close(in);
  if (out >= 0 && pc::dos_close(out) != 0 && ok) {
    ok = false;
    fault = IoFault::kWrite;
  }
  return ok;
}

bool write_list(const std::string& name, const std::vector<std::string>& list) {
  pc::DosFile* f = pc::dos_fopen(name.c_str(), "w");
  if (!f) return false;
  for (const std::string& file : list) {
    pc::dos_fputs(file.c_str(), f);
    pc::dos_fputc('\n', f);
  }
  pc::dos_fputs(kListEnd, f);
  pc::dos_fputc('\n', f);
  return pc::dos_fclose(f) == 0;
}

// The files of a list; false when it cannot be read or was cut off.
bool read_list(const std::string& name, std::vector<std::string>& list) {
  pc::DosFile* f = pc::dos_fopen(name.c_str(), "r");
  if (!f) return false;
  list.clear();
  bool whole = false;
  char line[300];
  while (pc::dos_fgets(line, sizeof line, f)) {
    std::string s = line;
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    if (s == kListEnd) {
      whole = true;
      break;
    }
    list.push_back(s);
  }
  pc::dos_fclose(f);
  return whole;
}

void discard(const std::vector<std::string>& list) {
  for (const std::string& file : list) pc::dos_unlink(work_file_name(file).c_str());
  pc::dos_unlink(work_file_name(commit_mark()).c_str());
}

// Puts every work file still there in place of its file and removes the mark;
// false when stopped or a rename failed (the mark stays for the next start).
bool finish(const std::vector<std::string>& list, bool counted, std::string& failed) {
  auto go_on = [&] { return !counted || step(); };
  for (const std::string& file : list) {
    const std::string work = work_file_name(file);
    if (!pc::dos_exists(work.c_str())) continue;  // renamed already
    if (!go_on()) return false;
    pc::dos_unlink(file.c_str());
    if (!go_on()) return false;
    if (pc::dos_rename(work.c_str(), file.c_str()) != 0) {
      failed = file;
      return false;
    }
  }
  if (!go_on()) return false;
  pc::dos_unlink(commit_mark().c_str());
  return true;
}

void reopen(RecordFile& file, const std::string& name) {
  const size_t size = file.record_size;
  record_close(file);
  if (!record_open(file, name, size)) io_error_stop("The level change cannot open", name);
}

}  // namespace

std::string work_file_name(const std::string& file) {
  const size_t slash = file.find_last_of("\\:");
  const size_t dot = file.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file + ".$";
  if (dot + 1 == file.size()) return file + "$";
  std::string name = file;
  name.back() = '$';
  return name;
}

std::string level_change_name(const std::string& file) {
  for (const std::string& f : level_commit_state.files)
    if (f == file) return work_file_name(file);
  return file;
}

bool begin_level_change(const std::vector<std::string>& also) {
  LevelCommitState& s = level_commit_state;
  if (!s.files.empty()) return true;
  s.steps = 0;
  s.stopped = false;
  std::vector<std::string> list;
  std::vector<RecordFile*> open_files;
  for (RecordFile* f : {&files.save, &files.level, &files.objects}) {
    if (f->name.empty()) continue;
    list.push_back(f->name);
    if (f->is_open()) open_files.push_back(f);
  }
  if (!files.seen_map_name.empty()) list.push_back(files.seen_map_name);
  list.insert(list.end(), also.begin(), also.end());
  list.push_back(game_file("NOTEBOOK.NDV"));
  // The list is whole before any work file begins, so that no work file is
  // ever left that the next start does not know of.
  const std::string list_name = work_file_name(commit_mark());
  if (!step()) return false;
  if (!write_list(list_name, list)) {
    pc::dos_unlink(list_name.c_str());
    io_error_stop("The level change cannot be written to", list_name, IoFault::kWrite);
  }
  for (RecordFile* f : open_files) record_close(*f);
  for (const std::string& file : list) {
    if (!step()) return false;
    IoFault fault = IoFault::kRead;
    if (!copy_whole_file(file, work_file_name(file), fault)) {
      discard(list);
      if (fault == IoFault::kWrite) io_error_stop("The level change cannot be written to", work_file_name(file), fault);
      io_error_stop("The level change cannot copy", file);
    }
  }
  s.files = list;
  for (RecordFile* f : open_files) reopen(*f, work_file_name(f->name));
  if (!files.seen_map_name.empty()) files.seen_map_name = work_file_name(files.seen_map_name);
  return true;
}

bool commit_level_change() {
  LevelCommitState& s = level_commit_state;
  const std::string mark = commit_mark();
  if (!step()) return false;
  if (pc::dos_rename(work_file_name(mark).c_str(), mark.c_str()) != 0) {
    discard(s.files);
    s.files.clear();
    io_error_stop("The level change cannot be committed as", mark);
  }
  // From here on the work files are the new state.
  std::string failed;
  const std::vector<std::string> list = s.files;
  s.files.clear();
  if (!finish(list, true, failed)) {
    if (s.stopped) return false;
    io_error_stop("The level change is finished at the next start; it cannot replace", failed);
  }
  return true;
}

bool commit_level_change_and_go_on() {
  struct Back {
    RecordFile* file;
    std::string name;
    bool open;
  };
  std::vector<Back> back;
  for (const std::string& file : level_commit_state.files) {
    const std::string work = work_file_name(file);
    for (RecordFile* f : {&files.save, &files.level, &files.objects}) {
      if (f->name != work) continue;
      back.push_back({f, file, f->is_open()});
      record_close(*f);
    }
    if (files.seen_map_name == work) files.seen_map_name = file;
  }
  if (!commit_level_change()) return false;
  for (const Back& b : back) {
    if (b.open) reopen(*b.file, b.name);
    else b.file->name = b.name;
  }
  return true;
}

void settle_level_change() {
  const std::string mark = commit_mark(), list_name = work_file_name(mark);
  std::vector<std::string> list;
  std::string failed;
  if (pc::dos_exists(mark.c_str())) {
    if (read_list(mark, list)) finish(list, false, failed);
    return;
  }
  if (!pc::dos_exists(list_name.c_str())) return;
  // A change never committed: its work files go, the old files stay.
  if (read_list(list_name, list)) discard(list);
  pc::dos_unlink(list_name.c_str());
}

void keep_played_level() {
  const std::string creatures = hero.adventure_base + ".CRD";
  if (!begin_level_change({creatures})) return;
  save_seen_page();
  save_map_stuff();
  write_level_record();
  RecordFile adventure;
  if (record_open(adventure, level_change_name(creatures), kCrdRecordBytes)) {
    std::array<uint8_t, kCrdRecordBytes> b{};
    for (long i = 1; i <= 501 && record_try_read(files.creatures, i, b.data()); ++i)
      record_write(adventure, i, b.data());
    record_close(adventure);
  }
  commit_level_change_and_go_on();
}

}  // namespace classic
