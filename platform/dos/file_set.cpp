// Files written whole or not at all: work names, the set's mark with each
// work file's length and checksum, and the settling of what a stop left.
#include "platform/dos/file_set.h"

#include <algorithm>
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

constexpr auto folder_of = dos_folder_part;  // dos_names.h's, under this file's short name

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
// the set removes, or (in the plan) a file alone; and, once the settling has
// measured it, what the disk holds of it.
struct MarkEntry {
  std::string path;
  std::string work;  // its work name in the set; "" when it has none
  enum Kind { kPlanned, kPut, kGone } kind = kPlanned;
  Measure measured;
  enum State { kReady, kInPlace, kLost } state = kReady;
  LostWhy why = LostWhy::kMissing;
};

struct ReadMark {
  // Exactly of a form a commit writes: the title, the planned names, the
  // measured and removed files (each planned, none twice), the end with the
  // check of all before it, and nothing after it; every name one the set may
  // name, every removal one it may make. The form the build before wrote,
  // its end without the check (ended_as_the_build_before), is exact too.
  bool exact = false;
  // Its end carries its check, and the check is right.
  bool checked = false;
  // The entries as far as they read, each naming a file the set may name
  // (a removal only when the set may make it).
  std::vector<MarkEntry> entries;
  // The files it writes or removes where its set may not, which it reaches no
  // further than to name them.
  std::vector<std::string> refused;
};

// What only earlier builds wrote, read at the end of this file.
bool ended_as_the_build_before(const std::string& line);
bool put_in_place_before(const ReadMark& read);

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

bool parse_hex(const std::string& text, uint32_t& out) {
  if (text.size() != 8) return false;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c)) || std::islower(static_cast<unsigned char>(c))) return false;
  out = uint32_t(std::stoul(text, nullptr, 16));
  return true;
}

bool parse_measure(const std::string& length, const std::string& crc, Measure& out) {
  if (length.empty() || length.size() > 9) return false;
  for (char c : length)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  if (!parse_hex(crc, out.crc)) return false;
  out.length = std::stol(length);
  return true;
}

uint32_t crc32_of_text(const std::string& text) {
  return crc32_of(reinterpret_cast<const uint8_t*>(text.data()), text.size(), 0xFFFFFFFFu) ^ 0xFFFFFFFFu;
}

std::string hex_of(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", unsigned(value));
  return text;
}

bool same_file(const std::string& a, const std::string& b) { return upper(a) == upper(b); }

// The name a mark takes once the settling begins to put its set in place:
// from then on the old set is no more ("SAVE.MR~" of "SAVE.MRK").
std::string going_name(const std::string& mark) { return with_last_mark(mark, '~'); }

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
  for (const std::string& m : {upper(mark), upper(work_file_name(mark)), upper(going_name(mark))})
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

// The plan of a set: the title and its files' names, a line each.
std::string plan_text(const std::string& mark, const std::vector<std::string>& paths) {
  std::string text = std::string(kMarkTitle) + "\r\n";
  for (const std::string& path : paths) text += as_marked(path, mark) + "\r\n";
  return text;
}

// The whole of a small file (a mark or a plan, as far as kMarkLimit); false
// when it cannot be read to its end.
bool read_small_file(const std::string& path, std::string& text) {
  text.clear();
  const int handle = dos_open(path.c_str(), kOpenRead | kOpenBinary);
  if (handle < 0) return false;
  const long length = dos_filelength(handle);
  text.assign(size_t(length > 0 ? std::min(length, kMarkLimit) : 0), '\0');
  const int got = text.empty() ? 0 : dos_read(handle, text.data(), unsigned(text.size()));
  dos_close(handle);
  text.resize(size_t(got > 0 ? got : 0));
  return length <= kMarkLimit && got == length;
}

// The mark of `mark`'s set as it reads from `file` (the mark, under its own
// name or the one it takes as the set goes in, or the plan). Its lines end in
// CR LF, as they are written (a line ended otherwise still names its file,
// for its work file to go).
ReadMark read_mark(const std::string& file, const std::string& mark, const SetNames& names) {
  ReadMark read;
  std::string text;
  bool exact = read_small_file(file, text);
  const std::string folder = folder_of(mark);
  bool titled = false, ended = false, measuring = false;
  std::vector<std::string> planned;
  size_t at = 0;
  while (at < text.size()) {
    const size_t begun = at, end = text.find('\n', at);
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
    const std::vector<std::string> words = words_of(line);
    const bool spaced = !words.empty() && [&] {
      std::string joined = words[0];
      for (size_t i = 1; i < words.size(); ++i) joined += " " + words[i];
      return joined == line;
    }();
    if (!words.empty() && words[0] == kMarkEnd) {
      // The end: "END" and the check of all before it, or the end the build
      // before wrote.
      ended = true;
      uint32_t check = 0;
      read.checked = words.size() == 2 && spaced && parse_hex(words[1], check) &&
                     check == crc32_of_text(text.substr(0, begun));
      exact = exact && (read.checked || ended_as_the_build_before(line));
      continue;
    }
    MarkEntry entry;
    bool known = spaced;
    if (words.size() == 1) {
      entry.kind = MarkEntry::kPlanned;
      known = known && !measuring;  // the plan's names come first
    } else if (words.size() == 2 && words[1] == "-") {
      entry.kind = MarkEntry::kGone;
    } else if (words.size() == 3 && parse_measure(words[1], words[2], entry.measured)) {
      entry.kind = MarkEntry::kPut;
    } else {
      exact = false;  // a line of no form names no file
      continue;
    }
    entry.path = folder_of(words[0]).empty() ? folder + words[0] : words[0];
    if (entry.kind != MarkEntry::kPlanned) {
      measuring = true;
      bool in_plan = false;
      for (const std::string& p : planned) in_plan = in_plan || same_file(p, entry.path);
      for (const MarkEntry& e : read.entries)
        known = known && !(e.kind != MarkEntry::kPlanned && same_file(e.path, entry.path));
      known = known && in_plan;
    } else {
      planned.push_back(entry.path);
    }
    // A mark reaches only the files its set may name, and removes only those
    // its set may remove.
    const bool allowed = names.names(entry.path) &&
                         (entry.kind != MarkEntry::kGone || (names.removes && names.removes(entry.path)));
    exact = exact && known && allowed;
    bool named = false;
    for (const std::string& path : read.refused) named = named || same_file(path, entry.path);
    if (allowed) read.entries.push_back(entry);
    else if (entry.kind != MarkEntry::kPlanned && !named) read.refused.push_back(entry.path);
  }
  // The work names are those the commit chose from the plan's names.
  const std::optional<std::vector<size_t>> choices = choose_work_names(mark, planned);
  exact = exact && choices;
  std::unordered_map<std::string, size_t> place;
  for (size_t i = 0; i < planned.size(); ++i) place.emplace(upper(planned[i]), i);
  std::unordered_set<std::string> named;
  for (MarkEntry& entry : read.entries) {
    const auto found = place.find(upper(entry.path));
    entry.work = work_name_choice(entry.path, choices && found != place.end() ? (*choices)[found->second] : 0);
    named.insert(upper(entry.path));
  }
  // A damaged mark may give a file of the set as a work name: it is no work
  // file, and stays.
  for (MarkEntry& entry : read.entries)
    if (named.count(upper(entry.work))) entry.work.clear();
  read.exact = exact && titled && ended;
  read.checked = read.checked && read.exact;
  return read;
}

bool write_lines(const std::string& path, const std::string& text, bool append) {
  const int handle = append ? dos_open(path.c_str(), kOpenWrite | kOpenAppend | kOpenBinary) : dos_creat(path.c_str());
  if (handle < 0) return false;
  const bool written = dos_write(handle, text.data(), unsigned(text.size())) == int(text.size());
  const bool flushed = written && dos_commit(handle) == 0;
  return dos_close(handle) == 0 && flushed;
}

bool any_name(const std::string&) { return true; }
const SetNames kAnyName{any_name, any_name};

// Throws away a set never marked: its work files and its plan.
void drop_plan(const std::string& mark, const SetNames& names) {
  const std::string plan = work_file_name(mark);
  for (const MarkEntry& entry : read_mark(plan, mark, names).entries)
    if (!entry.work.empty()) dos_unlink(entry.work.c_str());
  dos_unlink(plan.c_str());
}

// Measures each file the mark measured: its work file as measured is ready;
// with none, the file itself as measured is in place (a settling stopped half
// way put it there); else it is lost, and why. The files not ready or in
// place go into `damaged`; true when there are none.
bool measure_set(ReadMark& read, std::vector<std::string>& damaged) {
  for (MarkEntry& entry : read.entries) {
    if (entry.kind != MarkEntry::kPut) continue;
    Measure found;
    if (!entry.work.empty() && dos_exists(entry.work.c_str())) {
      const bool read_whole = measure(entry.work, found);
      entry.state = read_whole && found == entry.measured ? MarkEntry::kReady : MarkEntry::kLost;
      entry.why = read_whole && found.length < entry.measured.length ? LostWhy::kCut : LostWhy::kChanged;
    } else {
      entry.state = measure(entry.path, found) && found == entry.measured ? MarkEntry::kInPlace : MarkEntry::kLost;
      entry.why = LostWhy::kMissing;
    }
    if (entry.state == MarkEntry::kLost) damaged.push_back(entry.path);
  }
  return damaged.empty();
}

// Whether the mark measures `path` or removes it.
bool marked(const ReadMark& read, const std::string& path) {
  for (const MarkEntry& other : read.entries)
    if (other.kind != MarkEntry::kPlanned && same_file(other.path, path)) return true;
  return false;
}

// The mark goes last, once the folders of what was touched are on the disk.
void finish_with_mark(const std::string& mark, const std::vector<std::string>& touched, SetSettled& settled) {
  if (!settled.finished) return;
  if (!flush_folders_of(touched) || dos_unlink(mark.c_str()) != 0) {
    settled.finished = false;
    return;
  }
  flush_folder_of(mark);
}

// Keeps the whole old set of a mark that cannot be finished: every work file
// it names goes, then the mark; every file of the set stays as it was.
void keep_old_set(const std::string& mark, const ReadMark& read, SetSettled& settled) {
  settled.outcome = SetSettled::Outcome::kOldKept;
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
  for (const std::string& path : read.refused)
    if (dos_exists(path.c_str())) settled.refused.push_back(path);
  finish_with_mark(mark, touched, settled);
}

// Puts the marked set in place: each work file ready takes its name, the
// files the set removes go, a file lost keeps what is there of it and its
// work file goes; then the mark. Each step can be done again, so a settling
// stopped on the way goes on from where it was.
void go_forward(const std::string& mark, const ReadMark& read, SetSettled& settled) {
  std::vector<std::string> touched{mark};
  for (const MarkEntry& entry : read.entries) {
    const std::string& work = entry.work;
    const bool work_there = !work.empty() && dos_exists(work.c_str());
    if (entry.kind == MarkEntry::kPlanned) {
      // Named in the plan but not measured: a file the commit found unwritten
      // was never part of the set. Where the mark is damaged, its line may be
      // lost: what it was to be cannot be had, and what is there of it stays.
      if (marked(read, entry.path)) continue;
      const bool there = dos_exists(entry.path.c_str());
      if (!read.exact && (work_there || there)) settled.lost.push_back({entry.path, LostWhy::kUnchecked, there});
      if (!work_there) continue;
      dos_unlink(work.c_str());
      touched.push_back(work);
      continue;
    }
    if (entry.kind == MarkEntry::kGone) {
      // A damaged mark removes nothing: its line may not be the one the
      // commit wrote, and the file stays as found.
      if (!read.exact) {
        if (dos_exists(entry.path.c_str())) settled.lost.push_back({entry.path, LostWhy::kUnchecked, true});
        continue;
      }
      if (work_there) dos_unlink(work.c_str());
      if (!dos_exists(entry.path.c_str())) continue;
      if (dos_unlink(entry.path.c_str()) != 0) {
        settled.finished = false;
        return;
      }
      touched.push_back(entry.path);
      continue;
    }
    if (entry.state == MarkEntry::kLost) {
      // Where the mark is damaged, the work file may be whole and the line
      // not: it cannot be checked.
      settled.lost.push_back({entry.path, read.exact ? entry.why : LostWhy::kUnchecked, dos_exists(entry.path.c_str())});
      if (work_there) {
        dos_unlink(work.c_str());
        touched.push_back(work);
      }
      continue;
    }
    if (!work_there) continue;  // in place already
    dos_unlink(entry.path.c_str());
    if (dos_rename(work.c_str(), entry.path.c_str()) != 0) {
      settled.finished = false;
      return;
    }
    touched.push_back(entry.path);
  }
  // What a damaged mark would have written or removed where its set may not is
  // named: it stays as found.
  for (const std::string& path : read.refused) {
    bool named = false;
    for (const LostFile& lost : settled.lost) named = named || same_file(lost.path, path);
    if (!named && dos_exists(path.c_str())) settled.lost.push_back({path, LostWhy::kUnchecked, true});
  }
  settled.outcome = settled.lost.empty() ? SetSettled::Outcome::kNew : SetSettled::Outcome::kNewWithout;
  finish_with_mark(mark, touched, settled);
}

// Begins to put a marked set in place: the mark takes its going name, on the
// disk before any file of the set changes, and the set goes forward.
void begin_to_go_forward(const std::string& mark, const ReadMark& read, SetSettled& settled) {
  const std::string going = going_name(mark);
  if (dos_rename(mark.c_str(), going.c_str()) != 0 || !flush_folder_of(going)) {
    settled.finished = false;
    return;
  }
  go_forward(going, read, settled);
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
SetWritten commit_entries(const std::string& mark, const std::vector<Entry>& entries) {
  const std::string plan = work_file_name(mark);
  std::string lines;
  std::vector<std::string> touched{mark}, paths;
  bool written = true;
  std::vector<std::string> done;
  for (const Entry& entry : entries) {
    paths.push_back(entry.path);
    bool twice = false;
    for (const std::string& d : done) twice = twice || same_file(d, entry.path);
    if (twice) continue;  // a file is marked once
    done.push_back(entry.path);
    touched.push_back(entry.path);
    if (entry.gone) {
      lines += as_marked(entry.path, mark) + " -\r\n";
      continue;
    }
    const std::string& work = entry.work;
    if (!dos_exists(work.c_str())) continue;  // nothing of it was written: it stays as it is
    Measure m;
    written = flush_file(work) && measure(work, m);
    if (!written) break;
    lines += as_marked(entry.path, mark) + " " + std::to_string(m.length) + " " + hex_of(m.crc) + "\r\n";
  }
  // The check vouches for the plan as the disk holds it, which must be the
  // plan written; every work file and its name is on the disk before the
  // mark says so.
  std::string planned;
  written = written && read_small_file(plan, planned) && planned == plan_text(mark, paths) &&
            flush_folders_of(touched) &&
            write_lines(plan, lines + kMarkEnd + " " + hex_of(crc32_of_text(planned + lines)) + "\r\n", true) &&
            dos_rename(plan.c_str(), mark.c_str()) == 0;
  if (!written) {
    drop_plan(mark, kAnyName);
    return SetWritten::kNotWritten;
  }
  // From here on the new files are the state, each as it was just measured.
  SetSettled settled;
  begin_to_go_forward(mark, read_mark(mark, mark, kAnyName), settled);
  return settled.finished ? SetWritten::kSaved : SetWritten::kNotReplaced;
}

// The letters a DOS name may hold, in capitals.
constexpr const char* kNameLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$%&'()-@^_`{}~";

// Whether `name` of a file of `folder` is a work name the rule gives a file
// `of_a_set` answers for: "$" in place of a character of its extension, or
// the extension "$" added to a name without one.
bool ties_to_a_set_file(const std::string& folder, const std::string& name, const SetNameCheck& of_a_set) {
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return false;
  for (size_t at = dot + 1; at < name.size(); ++at) {
    if (name[at] != '$') continue;
    if (name.size() == dot + 2 && of_a_set(folder + name.substr(0, dot))) return true;
    std::string file = name;
    for (const char* c = kNameLetters; *c; ++c) {
      file[at] = *c;
      if (of_a_set(folder + file)) return true;
    }
  }
  return false;
}

// A file replaced alone: taken aside with no file under its name, it gets
// its name back; its work file and its aside go.
void settle_lone_file(const std::string& path) {
  recover_aside_file(path);
  dos_unlink(work_file_name(path).c_str());
  dos_unlink(aside_file_name(path).c_str());
}

}  // namespace

uint32_t checksum_of(const void* bytes, size_t count) {
  return crc32_of(static_cast<const uint8_t*>(bytes), count, 0xFFFFFFFFu) ^ 0xFFFFFFFFu;
}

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
  const std::string plan = work_file_name(mark);
  if (write_lines(plan, plan_text(mark, paths), false) && flush_folder_of(plan)) return true;
  dos_unlink(plan.c_str());
  return false;
}

SetWritten commit_planned_set(const std::string& mark, const std::vector<std::string>& paths) {
  std::vector<Entry> entries;
  for (const std::string& path : paths) entries.push_back({path, "", false});
  const std::optional<std::vector<Entry>> named = with_work_names(mark, entries);
  if (!named || set_marked(mark)) {
    drop_plan(mark, kAnyName);
    return named ? SetWritten::kUnsettled : SetWritten::kNotWritten;
  }
  return commit_entries(mark, *named);
}

bool set_marked(const std::string& mark) { return dos_exists(mark.c_str()) || dos_exists(going_name(mark).c_str()); }

bool marked_set_holds(const std::string& mark, const std::string& path) {
  for (const std::string& file : {mark, going_name(mark)}) {
    if (!dos_exists(file.c_str())) continue;
    const ReadMark read = read_mark(file, mark, kAnyName);
    if (!read.exact || !read.checked) return false;
    for (const MarkEntry& entry : read.entries)
      if (entry.kind == MarkEntry::kPut && same_file(entry.path, path)) return true;
    return false;
  }
  return false;
}

SetWritten write_file_set(const std::string& mark, const std::vector<SetFile>& files) {
  if (set_marked(mark)) return SetWritten::kUnsettled;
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
    drop_plan(mark, kAnyName);
    return SetWritten::kNotWritten;
  }
  return commit_entries(mark, *named);
}

std::string lost_file_line(const LostFile& lost) {
  const std::string name = dos_name_part(lost.path);
  const char* why = "";
  switch (lost.why) {
    case LostWhy::kCut: why = "its new copy was cut short"; break;
    case LostWhy::kChanged: why = "its new copy was damaged"; break;
    case LostWhy::kMissing: why = "its new copy was missing"; break;
    case LostWhy::kUnchecked: why = "its line in the mark was damaged"; break;
  }
  if (!lost.left) return name + ": " + why + "; it is lost.";
  return name + ": " + why + (lost.why == LostWhy::kUnchecked ? "; it is left as found." : "; the one before is kept.");
}

SetSettled settle_file_set(const std::string& mark, const SetNames& names, const std::vector<std::string>& known) {
  SetSettled settled;
  const std::string going = going_name(mark), plan = work_file_name(mark);
  settled.found = dos_exists(going.c_str()) || dos_exists(mark.c_str()) || dos_exists(plan.c_str());
  if (dos_exists(going.c_str())) {
    // A settling had begun: the old set is no more, and the set goes on with
    // every file it can have. Where the mark is damaged, only what its lines
    // measure can be had.
    ReadMark read = read_mark(going, mark, names);
    if (!read.exact) settled.damaged.push_back(going);
    measure_set(read, settled.damaged);
    go_forward(going, read, settled);
    if (!settled.finished) return settled;
  }
  if (dos_exists(mark.c_str())) {
    // Every file of the set is measured before the first goes in place: a
    // set not whole, or a mark not of its exact form, keeps the whole old
    // set. An exact mark of the build before's form may have been stopped
    // half way in place under its own name: then the set goes on.
    ReadMark read = read_mark(mark, mark, names);
    if (!read.exact) settled.damaged.push_back(mark);
    const bool whole = measure_set(read, settled.damaged);
    if (read.exact && (whole || put_in_place_before(read))) begin_to_go_forward(mark, read, settled);
    else keep_old_set(mark, read, settled);
    if (!settled.finished) return settled;
  }
  // A plan beside no mark is a set never marked; beside a mark, none: the
  // commit's plan became the mark.
  if (dos_exists(plan.c_str())) drop_plan(mark, names);
  for (const std::string& path : known) settle_lone_file(path);
  return settled;
}

bool clear_work_files(const std::string& folder, const SetNameCheck& of_a_set) {
  const std::string prefix = folder.empty() || folder.back() == '\\' || folder.back() == ':' ? folder : folder + "\\";
  std::vector<std::string> found;
  DosFindData entry;
  for (int at = dos_findfirst((prefix + "*.*").c_str(), 0, &entry); at == 0; at = dos_findnext(&entry))
    found.push_back(entry.name);
  dos_findclose(&entry);
  bool cleared = true;
  for (const std::string& name : found)
    if (ties_to_a_set_file(prefix, name, of_a_set)) cleared = dos_unlink((prefix + name).c_str()) == 0 && cleared;
  return cleared;
}

// ---- What only earlier builds wrote -----------------------------------------

namespace {

// The build before ended its mark with "END" alone, without the check: read
// by its exact lines, a mark of that form is settled as this build's.
bool ended_as_the_build_before(const std::string& line) { return line == kMarkEnd; }

// Whether a settling of the build before, which put the set in place under
// the mark's own name, had begun to: a file of it is in place as it measures.
// Only an exact mark of that build's form (not checked) can say so.
bool put_in_place_before(const ReadMark& read) {
  if (!read.exact || read.checked) return false;
  for (const MarkEntry& entry : read.entries)
    if (entry.kind == MarkEntry::kPut && entry.state == MarkEntry::kInPlace) return true;
  return false;
}

}  // namespace

void settle_earlier_lone_file(const std::string& path, EarlierLoneFile form, const SetSettled& settled) {
  if (!settled.finished) return;
  const std::string work = work_file_name(path);
  // Beside a mark or a plan of this build, what is left of the file is this
  // build's: its work file goes with the rest of the set's, and never takes
  // the file's name.
  if (settled.found) {
    dos_unlink(work.c_str());
    return;
  }
  if (form == EarlierLoneFile::kTakenAside) {
    settle_lone_file(path);
    return;
  }
  // Removed before its work file took the name: the work file was written
  // whole first. Its aside name is no name this form gave.
  if (!dos_exists(path.c_str()) && dos_exists(work.c_str())) dos_rename(work.c_str(), path.c_str());
  dos_unlink(work.c_str());
}

}  // namespace pc
