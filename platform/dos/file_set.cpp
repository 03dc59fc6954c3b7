// Files written whole or not at all: work names, the set's mark with each
// work file's length and checksum, and the settling of what a stop left.
#include "platform/dos/file_set.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/dos/directory.h"
#include "platform/dos/dos_errors.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/drive.h"
#include "platform/dos/files.h"

namespace pc {
namespace {

// The mark's first line.
constexpr const char* kMarkTitle = "FILESET";
// The last line of a whole mark.
constexpr const char* kMarkEnd = "END";
// No mark is longer (a longer one is damaged and read as far as this).
constexpr long kMarkLimit = 1024 * 1024;

std::string with_last_mark(const std::string& path, char mark) {
  const size_t slash = path.find_last_of("\\:");
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + "." + mark;
  if (dot + 1 == path.size()) return path + mark;
  std::string name = path;
  name.back() = mark;
  return name;
}

// The work names a file of a set may have, in the order they are tried: its
// own work name first ("A.IN$" of "A.IN2"), then "$" in place of the
// extension's next character from the end ("A.I$2", "A.$N2"); "" past the
// last.
std::string work_name_choice(const std::string& path, size_t choice) {
  if (choice == 0) return with_last_mark(path, '$');
  const size_t slash = path.find_last_of("\\:");
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  const size_t extension = path.size() - dot - 1;
  if (choice >= extension) return "";
  std::string name = path;
  name[path.size() - 1 - choice] = '$';
  return name;
}

// "C:\NDV\" of "C:\NDV\X.NVS"; "" for a name alone.
std::string folder_of(const std::string& path) {
  const size_t cut = path.find_last_of("\\:");
  return cut == std::string::npos ? "" : path.substr(0, cut + 1);
}

constexpr auto upper = ascii_upper;  // dos_names.h's, under this file's short name

}  // namespace

std::string as_in_folder(const std::string& path) {
  DosFindData found;
  if (dos_findfirst(path.c_str(), 0, &found) != 0) return path;
  dos_findclose(&found);
  const std::string name = found.name, folder = folder_of(path);
  const std::string part = path.substr(folder.size());
  if (upper(name) != upper(part)) return path;
  return folder + name;
}

namespace {

bool flush_file(const std::string& path) {
  const int handle = dos_open(path.c_str(), kOpenRead | kOpenBinary);
  if (handle < 0) return false;
  const bool flushed = dos_commit(handle) == 0;
  dos_close(handle);
  return flushed;
}

bool flush_folder_of(const std::string& path) {
  std::string folder = folder_of(path);
  if (folder.size() > 1 && folder.back() == '\\' && folder[folder.size() - 2] != ':') folder.pop_back();
  if (!folder.empty() && folder.back() == ':') folder += '\\';
  return dos_commit_folder(folder.c_str()) == kDosOk;
}

bool flush_folders_of(const std::vector<std::string>& paths) {
  std::vector<std::string> done;
  for (const std::string& path : paths) {
    const std::string folder = upper(folder_of(path));
    bool seen = false;
    for (const std::string& d : done) seen = seen || d == folder;
    if (seen) continue;
    if (!flush_folder_of(path)) return false;
    done.push_back(folder);
  }
  return true;
}

// CRC-32, eight bytes a step (a save measures megabytes at every zoom).
uint32_t crc32_of(const uint8_t* bytes, size_t count, uint32_t crc) {
  static const std::array<std::array<uint32_t, 256>, 8> table = [] {
    std::array<std::array<uint32_t, 256>, 8> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[0][i] = c;
    }
    for (uint32_t i = 0; i < 256; ++i)
      for (size_t k = 1; k < 8; ++k) t[k][i] = t[0][t[k - 1][i] & 0xFF] ^ (t[k - 1][i] >> 8);
    return t;
  }();
  size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    const uint32_t low = crc ^ (uint32_t(bytes[i]) | uint32_t(bytes[i + 1]) << 8 | uint32_t(bytes[i + 2]) << 16 |
                                uint32_t(bytes[i + 3]) << 24);
    const uint32_t high = uint32_t(bytes[i + 4]) | uint32_t(bytes[i + 5]) << 8 | uint32_t(bytes[i + 6]) << 16 |
                          uint32_t(bytes[i + 7]) << 24;
    crc = table[7][low & 0xFF] ^ table[6][(low >> 8) & 0xFF] ^ table[5][(low >> 16) & 0xFF] ^ table[4][low >> 24] ^
          table[3][high & 0xFF] ^ table[2][(high >> 8) & 0xFF] ^ table[1][(high >> 16) & 0xFF] ^ table[0][high >> 24];
  }
  for (; i < count; ++i) crc = table[0][(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

// The file's length and checksum as the disk holds it; false when it cannot
// be read.
struct Measure {
  long length = 0;
  uint32_t crc = 0;
  bool operator==(const Measure&) const = default;
};
bool measure(const std::string& path, Measure& out) {
  const int handle = dos_open(path.c_str(), kOpenRead | kOpenBinary);
  if (handle < 0) return false;
  std::array<uint8_t, 32 * 1024> buffer;
  uint32_t crc = 0xFFFFFFFFu;
  long length = 0;
  int n = 0;
  while ((n = dos_read(handle, buffer.data(), unsigned(buffer.size()))) > 0) {
    crc = crc32_of(buffer.data(), size_t(n), crc);
    length += n;
  }
  dos_close(handle);
  out = {length, crc ^ 0xFFFFFFFFu};
  return n == 0;
}

// A path as a mark writes it: alone when it is in the mark's folder, else
// with its folder (the current one for a name alone).
std::string as_marked(const std::string& path, const std::string& mark) {
  const std::string folder = folder_of(path);
  if (upper(folder) == upper(folder_of(mark))) return path.substr(folder.size());
  std::string full;
  if (!folder.empty() || dos_fullpath(path, &full) != kDosOk) return path;
  return full;
}

// One line of a mark: a file with its work file's length and checksum, a file
// the set removes, or (in the plan) a file alone.
struct MarkEntry {
  std::string path;
  std::string work;  // its work name in the set; "" when it has none
  enum Kind { kPlanned, kPut, kGone } kind = kPlanned;
  Measure measured;
};

struct ReadMark {
  // Exactly of the one form a commit writes: the title, the planned names,
  // the measured and removed files (each planned, none twice), the end, and
  // nothing after it; every name one the caller allows.
  bool exact = false;
  // The entries as far as they read, each naming a file the caller allows.
  std::vector<MarkEntry> entries;
};

std::vector<std::string> words_of(const std::string& line) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < line.size()) {
    const size_t end = std::min(line.find(' ', at), line.size());
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

bool parse_measure(const std::string& length, const std::string& crc, Measure& out) {
  if (length.empty() || length.size() > 9 || crc.size() != 8) return false;
  for (char c : length)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  for (char c : crc)
    if (!std::isxdigit(static_cast<unsigned char>(c)) || std::islower(static_cast<unsigned char>(c))) return false;
  out = {std::stol(length), uint32_t(std::stoul(crc, nullptr, 16))};
  return true;
}

bool same_file(const std::string& a, const std::string& b) { return upper(a) == upper(b); }

// Which of its work names (work_name_choice) each file of a set has: its own,
// unless a file before it has that one already; a file named twice has one.
// Nothing when a file has none left, or a work name is a file of the set or
// the set's mark or plan (or a file of the set is one of those).
std::optional<std::vector<size_t>> choose_work_names(const std::string& mark, const std::vector<std::string>& paths) {
  std::unordered_map<std::string, size_t> first;  // where each file is first named, by its name in capitals
  std::unordered_set<std::string> taken;          // the work names given, in capitals
  std::vector<size_t> choices;
  for (size_t i = 0; i < paths.size(); ++i) {
    const auto [at, fresh] = first.emplace(upper(paths[i]), i);
    size_t choice = fresh ? 0 : choices[at->second];
    for (; fresh; ++choice) {
      const std::string work = upper(work_name_choice(paths[i], choice));
      if (work.empty()) return std::nullopt;
      if (taken.insert(work).second) break;
    }
    choices.push_back(choice);
  }
  for (const std::string& m : {upper(mark), upper(work_file_name(mark))})
    if (first.count(m) || taken.count(m)) return std::nullopt;
  for (const auto& [path, at] : first)
    if (taken.count(path)) return std::nullopt;
  return choices;
}

// A path of a set as the settling reads it back from the mark.
std::string as_read_back(const std::string& path, const std::string& mark) {
  const std::string marked = as_marked(path, mark);
  return folder_of(marked).empty() ? folder_of(mark) + marked : marked;
}

// A mark or a plan as it reads. Its lines end in CR LF, as they are written
// (a line ended otherwise still names its file, for its work file to go).
ReadMark read_mark(const std::string& mark, const SetNameCheck& may_name) {
  ReadMark read;
  const int handle = dos_open(mark.c_str(), kOpenRead | kOpenBinary);
  if (handle < 0) return read;
  const long length = dos_filelength(handle);
  std::string text(size_t(length > 0 ? std::min(length, kMarkLimit) : 0), '\0');
  const int got = text.empty() ? 0 : dos_read(handle, text.data(), unsigned(text.size()));
  dos_close(handle);
  text.resize(size_t(got > 0 ? got : 0));
  const std::string folder = folder_of(mark);
  bool exact = length <= kMarkLimit && got == length;
  bool titled = false, ended = false, measuring = false;
  std::vector<std::string> planned;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    if (end == std::string::npos || ended) {
      exact = false;  // cut short, or something after the end
      break;
    }
    std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line.empty() || line.back() != '\r') exact = false;  // a line feed alone
    else line.pop_back();
    bool plain = true;
    for (char c : line) plain = plain && static_cast<unsigned char>(c) >= 0x20;
    if (!plain) {
      exact = false;  // a line broken or run together
      continue;
    }
    if (!titled) {
      titled = true;
      exact = exact && line == kMarkTitle;
      continue;
    }
    if (line == kMarkEnd) {
      ended = true;
      continue;
    }
    const std::vector<std::string> words = words_of(line);
    MarkEntry entry;
    bool known = true;
    if (words.size() == 1 && words[0] == line) {
      entry.kind = MarkEntry::kPlanned;
      known = !measuring;  // the plan's names come first
    } else if (words.size() == 2 && words[1] == "-" && line == words[0] + " -") {
      entry.kind = MarkEntry::kGone;
    } else if (words.size() == 3 && line == words[0] + " " + words[1] + " " + words[2] &&
               parse_measure(words[1], words[2], entry.measured)) {
      entry.kind = MarkEntry::kPut;
    } else {
      exact = false;  // a line of no form names no file
      continue;
    }
    entry.path = folder_of(words[0]).empty() ? folder + words[0] : words[0];
    if (entry.kind == MarkEntry::kPlanned) {
      planned.push_back(entry.path);
    } else {
      measuring = true;
      bool in_plan = false;
      for (const std::string& p : planned) in_plan = in_plan || same_file(p, entry.path);
      for (const MarkEntry& e : read.entries)
        known = known && !(e.kind != MarkEntry::kPlanned && same_file(e.path, entry.path));
      known = known && in_plan;
    }
    if (!known || !may_name(entry.path)) {
      exact = false;
      if (!may_name(entry.path)) continue;
    }
    read.entries.push_back(entry);
  }
  // The work names are those the commit chose from the plan's names.
  const std::optional<std::vector<size_t>> choices = choose_work_names(mark, planned);
  exact = exact && choices;
  std::unordered_map<std::string, size_t> place;
  for (size_t i = 0; i < planned.size(); ++i) place.emplace(upper(planned[i]), i);
  std::unordered_set<std::string> named;
  for (MarkEntry& entry : read.entries) {
    const auto at = place.find(upper(entry.path));
    entry.work = work_name_choice(entry.path, choices && at != place.end() ? (*choices)[at->second] : 0);
    named.insert(upper(entry.path));
  }
  // A damaged mark may give a file of the set as a work name: it is no work
  // file, and stays.
  for (MarkEntry& entry : read.entries)
    if (named.count(upper(entry.work))) entry.work.clear();
  read.exact = exact && titled && ended;
  return read;
}

bool write_lines(const std::string& path, const std::string& text, bool append) {
  const int handle = append ? dos_open(path.c_str(), kOpenWrite | kOpenAppend | kOpenBinary) : dos_creat(path.c_str());
  if (handle < 0) return false;
  const bool written = dos_write(handle, text.data(), unsigned(text.size())) == int(text.size());
  const bool flushed = written && dos_commit(handle) == 0;
  return dos_close(handle) == 0 && flushed;
}

// Throws away a set never marked: its work files and its plan.
void drop_plan(const std::string& mark, const SetNameCheck& may_name) {
  const std::string plan = work_file_name(mark);
  for (const MarkEntry& entry : read_mark(plan, may_name).entries)
    if (!entry.work.empty()) dos_unlink(entry.work.c_str());
  dos_unlink(plan.c_str());
}

// Whether the set a whole mark measured is there: each measured file is its
// work file as measured, or (put in place by a settling stopped half way) is
// itself as measured. The files that are not go into `damaged`.
bool set_is_whole(const ReadMark& read, std::vector<std::string>& damaged) {
  for (const MarkEntry& entry : read.entries) {
    if (entry.kind != MarkEntry::kPut) continue;
    const std::string& work = entry.work;
    Measure found;
    const bool as_measured = dos_exists(work.c_str()) ? measure(work, found) && found == entry.measured
                                                      : measure(entry.path, found) && found == entry.measured;
    if (!as_measured) damaged.push_back(entry.path);
  }
  return damaged.empty();
}

// Keeps the whole old set of a mark that cannot be finished: every work file
// it names goes, then the mark; every file of the set stays as it was.
void keep_old_set(const std::string& mark, const ReadMark& read, SetSettled& settled) {
  std::vector<std::string> touched{mark};
  for (const MarkEntry& entry : read.entries) {
    const std::string& work = entry.work;
    if (!work.empty() && dos_exists(work.c_str())) {
      if (dos_unlink(work.c_str()) != 0) settled.finished = false;
      touched.push_back(work);
    }
    bool listed = false;
    for (const std::string& k : settled.kept_old) listed = listed || same_file(k, entry.path);
    if (!listed && entry.kind != MarkEntry::kPlanned) settled.kept_old.push_back(entry.path);
  }
  if (!settled.finished) return;
  if (!flush_folders_of(touched) || dos_unlink(mark.c_str()) != 0) {
    settled.finished = false;
    return;
  }
  flush_folder_of(mark);
}

// Puts the marked set in place: each work file takes its name and the files
// the set removes go, then the mark. Each step can be done again, so a
// settling stopped on the way goes on from where it was.
void put_set_in_place(const std::string& mark, const ReadMark& read, SetSettled& settled) {
  std::vector<std::string> touched{mark};
  for (const MarkEntry& entry : read.entries) {
    const std::string& work = entry.work;
    if (entry.kind == MarkEntry::kPlanned) {
      // Named in the plan but not measured: a file the commit found unwritten
      // was never part of the set.
      bool measured = false;
      for (const MarkEntry& other : read.entries)
        measured = measured || (other.kind != MarkEntry::kPlanned && same_file(other.path, entry.path));
      if (!measured && !work.empty() && dos_exists(work.c_str())) dos_unlink(work.c_str());
      continue;
    }
    if (entry.kind == MarkEntry::kGone) {
      if (!work.empty() && dos_exists(work.c_str())) dos_unlink(work.c_str());
      if (!dos_exists(entry.path.c_str())) continue;
      if (dos_unlink(entry.path.c_str()) != 0) {
        settled.finished = false;
        return;
      }
      touched.push_back(entry.path);
      continue;
    }
    if (work.empty() || !dos_exists(work.c_str())) continue;  // in place already
    dos_unlink(entry.path.c_str());
    if (dos_rename(work.c_str(), entry.path.c_str()) != 0) {
      settled.finished = false;
      return;
    }
    touched.push_back(entry.path);
  }
  if (!flush_folders_of(touched) || dos_unlink(mark.c_str()) != 0) {
    settled.finished = false;
    return;
  }
  flush_folder_of(mark);
}

struct Entry {
  std::string path;
  std::string work;
  bool gone = false;
};

// The set's files with their work names; nothing when they cannot all have
// work names of their own.
std::optional<std::vector<Entry>> with_work_names(const std::string& mark, std::vector<Entry> entries) {
  std::vector<std::string> paths;
  for (const Entry& entry : entries) paths.push_back(as_read_back(entry.path, mark));
  const std::optional<std::vector<size_t>> choices = choose_work_names(mark, paths);
  if (!choices) return std::nullopt;
  for (size_t i = 0; i < entries.size(); ++i) entries[i].work = work_name_choice(entries[i].path, (*choices)[i]);
  return entries;
}

// Marks the planned set whose work files are written and places it.
SetWritten commit_entries(const std::string& mark, const std::vector<Entry>& entries, const SetNameCheck& may_name) {
  const std::string plan = work_file_name(mark);
  std::string checks;
  std::vector<std::string> touched{mark};
  bool written = true;
  std::vector<std::string> done;
  for (const Entry& entry : entries) {
    bool twice = false;
    for (const std::string& d : done) twice = twice || same_file(d, entry.path);
    if (twice) continue;  // a file is marked once
    done.push_back(entry.path);
    touched.push_back(entry.path);
    if (entry.gone) {
      checks += as_marked(entry.path, mark) + " -\r\n";
      continue;
    }
    const std::string& work = entry.work;
    if (!dos_exists(work.c_str())) continue;  // nothing of it was written: it stays as it is
    Measure m;
    written = flush_file(work) && measure(work, m);
    if (!written) break;
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, " %ld %08X\r\n", m.length, unsigned(m.crc));
    checks += as_marked(entry.path, mark) + numbers;
  }
  // Every work file and its name is on the disk before the mark says so.
  written = written && flush_folders_of(touched) && write_lines(plan, checks + kMarkEnd + "\r\n", true) &&
            dos_rename(plan.c_str(), mark.c_str()) == 0;
  if (!written) {
    drop_plan(mark, may_name);
    return SetWritten::kNotWritten;
  }
  // From here on the new files are the state.
  SetSettled settled;
  put_set_in_place(mark, read_mark(mark, may_name), settled);
  return settled.finished ? SetWritten::kSaved : SetWritten::kNotReplaced;
}

bool any_name(const std::string&) { return true; }

}  // namespace

std::string work_file_name(const std::string& path) { return with_last_mark(path, '$'); }
std::string aside_file_name(const std::string& path) { return with_last_mark(path, '~'); }

std::optional<std::vector<std::string>> set_work_file_names(const std::string& mark,
                                                           const std::vector<std::string>& paths) {
  std::vector<Entry> entries;
  for (const std::string& path : paths) entries.push_back({path, "", false});
  const std::optional<std::vector<Entry>> named = with_work_names(mark, entries);
  if (!named) return std::nullopt;
  std::vector<std::string> works;
  for (const Entry& entry : *named) works.push_back(entry.work);
  return works;
}

bool write_new_file(const std::string& path, const void* bytes, size_t count) {
  const int handle = dos_creat(path.c_str());
  if (handle < 0) return false;
  const int written = dos_write(handle, bytes, unsigned(count));
  const bool closed = dos_close(handle) == 0;
  return written == int(count) && closed;
}

bool put_work_file_in_place(const std::string& work, const std::string& named) {
  const std::string path = as_in_folder(named);
  const std::string aside = aside_file_name(path);
  if (!flush_file(work) || !flush_folder_of(work)) return false;
  const bool had_old = dos_exists(path.c_str());
  if (had_old) {
    dos_unlink(aside.c_str());
    if (dos_rename(path.c_str(), aside.c_str()) != 0) return false;
  }
  if (dos_rename(work.c_str(), path.c_str()) != 0) {
    if (had_old) dos_rename(aside.c_str(), path.c_str());
    return false;
  }
  // The new file has its name: a folder that cannot be put on the disk now
  // is put there by the next flush.
  flush_folder_of(path);
  if (had_old) dos_unlink(aside.c_str());
  return true;
}

bool replace_file_whole(const std::string& path, const FileWriter& write) {
  const std::string work = work_file_name(path);
  if (!write(work) || !put_work_file_in_place(work, path)) {
    dos_unlink(work.c_str());
    return false;
  }
  return true;
}

void recover_aside_file(const std::string& path) {
  const std::string aside = aside_file_name(path);
  if (!dos_exists(path.c_str()) && dos_exists(aside.c_str())) dos_rename(aside.c_str(), path.c_str());
}

bool plan_file_set(const std::string& mark, const std::vector<std::string>& paths) {
  if (!set_work_file_names(mark, paths)) return false;
  std::string text = std::string(kMarkTitle) + "\r\n";
  for (const std::string& path : paths) text += as_marked(path, mark) + "\r\n";
  const std::string plan = work_file_name(mark);
  if (write_lines(plan, text, false) && flush_folder_of(plan)) return true;
  dos_unlink(plan.c_str());
  return false;
}

SetWritten commit_planned_set(const std::string& mark, const std::vector<std::string>& paths) {
  std::vector<Entry> entries;
  for (const std::string& path : paths) entries.push_back({path, "", false});
  const std::optional<std::vector<Entry>> named = with_work_names(mark, entries);
  if (!named) {
    drop_plan(mark, any_name);
    return SetWritten::kNotWritten;
  }
  return commit_entries(mark, *named, any_name);
}

SetWritten write_file_set(const std::string& mark, const std::vector<SetFile>& files) {
  if (dos_exists(mark.c_str())) return SetWritten::kUnsettled;
  std::vector<std::string> paths;
  std::vector<Entry> entries;
  for (const SetFile& file : files) {
    entries.push_back({file.path, "", !file.write});
    paths.push_back(entries.back().path);
  }
  const std::optional<std::vector<Entry>> named = with_work_names(mark, entries);
  // The plan is whole before any work file is begun, so that a stop leaves
  // no work file that the next settling does not know of.
  if (!named || !plan_file_set(mark, paths)) return SetWritten::kNotWritten;
  for (size_t i = 0; i < files.size(); ++i) {
    if (!files[i].write || files[i].write((*named)[i].work)) continue;
    drop_plan(mark, any_name);
    return SetWritten::kNotWritten;
  }
  return commit_entries(mark, *named, any_name);
}

SetSettled settle_file_set(const std::string& mark, const SetNameCheck& may_name, const std::vector<std::string>& known) {
  SetSettled settled;
  if (dos_exists(mark.c_str())) {
    // Every file of the set is measured before the first goes in place: a
    // set not whole, or a mark not of its exact form, keeps the old set.
    const ReadMark read = read_mark(mark, may_name);
    if (!read.exact) settled.damaged.push_back(mark);
    if (read.exact && set_is_whole(read, settled.damaged)) put_set_in_place(mark, read, settled);
    else keep_old_set(mark, read, settled);
    return settled;
  }
  drop_plan(mark, may_name);
  for (const std::string& path : known) {
    dos_unlink(work_file_name(path).c_str());
    recover_aside_file(path);
    dos_unlink(aside_file_name(path).c_str());
  }
  return settled;
}

}  // namespace pc
