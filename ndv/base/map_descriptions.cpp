#include "ndv/base/map_descriptions.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "ndv/base/character_dir.h"
#include "ndv/base/player.h"
#include "ndv/base/safe_file.h"
#include "ndv/base/text_lines.h"
#include "platform/pc.h"

namespace ndv {

DescriptionIndexCache description_index_cache;
const pc::RunStateReset reset_description_index_cache("description_index_cache", description_index_cache);

namespace {

constexpr int kIndexLineLimit = 79;
constexpr const char* kEntryEnd = "---";
constexpr const char* kIndexFile = "\\GLOBNFO.NFO";
constexpr const char* kWorkFile = "\\GLOBTEMP.NFO";
// An index that holds nothing but its first line ("---" and a line end) is
// no longer than this.
constexpr long kEmptyIndexBytes = 8;

std::string index_path_in(const std::string& dir) { return dir + kIndexFile; }
std::string work_path_in(const std::string& dir) { return dir + kWorkFile; }
std::string index_path() { return index_path_in(current_character.char_dir); }
// The folder of an index's path.
std::string folder_of(const std::string& index) { return index.substr(0, index.size() - std::strlen(kIndexFile)); }

// What was kept of the index is no longer true.
void forget_index() {
  DescriptionIndexCache& cache = description_index_cache;
  cache.loaded = false;
  cache.unwritten = false;
  cache.read_short = false;
  cache.lines.clear();
  cache.entries.clear();
}

// The entry name a line gives: without the blanks around it, in upper case.
std::string line_key(const std::string& line) {
  size_t begin = 0, end = line.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(line[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(line[end - 1]))) --end;
  return ascii_upper(std::string_view(line).substr(begin, end - begin));
}

// Any line may name an entry, and the first line that names it wins, as in a
// reading from the top.
void name_entries() {
  DescriptionIndexCache& cache = description_index_cache;
  cache.entries.clear();
  cache.entries.reserve(cache.lines.size());
  for (size_t i = 0; i < cache.lines.size(); ++i) cache.entries.try_emplace(line_key(cache.lines[i]), i);
}

void keep_index(const std::string& path, std::vector<std::string> lines) {
  DescriptionIndexCache& cache = description_index_cache;
  forget_index();
  cache.lines = std::move(lines);
  cache.path = path;
  cache.loaded = true;
  name_entries();
}

// A line read at the full limit runs on: the rest of the line in the file
// comes at the next read, and no line feed was read after it.
bool runs_on(const std::string& line) { return int(line.size()) == kIndexLineLimit; }

// What a reading gives back of a text written as a line: the text up to the
// first character that ends a line or the text, and no longer than fits a
// read together with its line feed.
std::string as_read_back(const std::string& text) {
  constexpr char kLineOrTextEnd[] = {'\n', '\0', 0x1A};
  const size_t end = text.find_first_of(kLineOrTextEnd, 0, sizeof kLineOrTextEnd);
  return text.substr(0, std::min(end, size_t(kIndexLineLimit - 1)));
}

// The lines of the index's bytes as a text reading from the top gives them: a
// line feed, or a carriage return with one, ends a line, and a line too long
// for one reading comes in pieces. The index is the game's own file and holds
// no end-of-text mark: a Ctrl-Z byte a damaged disk or another tool left is
// taken as a character of its line, so that every line after it is read too
// (and written back as it was).
std::vector<std::string> index_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t at = 0; at < bytes.size(); ++at) {
    const char c = bytes[at];
    const bool line_end = c == '\n' || (c == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n');
    if (line_end) {
      if (c == '\r') ++at;
      lines.push_back(std::move(line));
      line.clear();
      continue;
    }
    line += c;
    if (runs_on(line)) {
      lines.push_back(std::move(line));
      line.clear();
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

// Reads the whole index into the cache; false when there is none to read. An
// index that cannot be read to its end is kept as far as it was read, and
// marked so that it is never written back over the longer file.
bool load_index(const std::string& path) {
  int handle = pc::dos_open(path.c_str(), pc::kOpenRead | pc::kOpenBinary);
  if (handle < 0) {
    // A write cut off may have left the index under its work name alone.
    settle_description_index(folder_of(path));
    handle = pc::dos_open(path.c_str(), pc::kOpenRead | pc::kOpenBinary);
  }
  if (handle < 0) return false;
  ++description_index_cache.reads;
  const long length = pc::dos_filelength(handle);
  std::string bytes(size_t(length > 0 ? length : 0), '\0');
  size_t got = 0;
  while (got < bytes.size()) {
    const int n = pc::dos_read(handle, bytes.data() + got, unsigned(bytes.size() - got));
    if (n <= 0) break;
    got += size_t(n);
  }
  pc::dos_close(handle);
  const bool whole = length >= 0 && got == bytes.size();
  bytes.resize(got);
  keep_index(path, index_lines(bytes));
  description_index_cache.read_short = !whole;
  return true;
}

// The current character's index kept, read when it is not; false when he has none.
bool index_kept() {
  const DescriptionIndexCache& cache = description_index_cache;
  const std::string path = index_path();
  return (cache.loaded && cache.path == path) || load_index(path);
}

// Writes the lines whole as the index of `dir`: under the work name first,
// and only once all went, in the old index's place. Every line is written so
// that a reading gives it back: a piece of a line too long for one reading
// goes without a line feed, so that the line stays one line. False, with the
// old index as it was, when that failed.
bool write_index_file(const std::string& dir, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    if (!runs_on(line)) text += '\n';
  }
  const std::string work = work_path_in(dir);
  pc::DosFile* file = pc::dos_fopen(work.c_str(), "w");
  if (!file) return false;
  // One write for the whole index: a long game's index has tens of thousands of lines.
  const bool all = pc::dos_fwrite(text.data(), 1, text.size(), file) == text.size();
  const bool clean = pc::dos_ferror(file) == 0;
  const bool written = pc::dos_fclose(file) == 0 && clean && all;
  if (!written || !pc::put_work_file_in_place(work, index_path_in(dir))) {
    pc::dos_unlink(work.c_str());
    return false;
  }
  ++description_index_cache.writes;
  return true;
}

// Writes what is kept of the index; false when that failed (what is kept
// stays, to be written with the next change).
bool write_kept_index() {
  DescriptionIndexCache& cache = description_index_cache;
  // Written from a reading that stopped short, the index would lose the rest.
  if (cache.read_short) return false;
  if (!write_index_file(folder_of(cache.path), cache.lines)) return false;
  cache.unwritten = false;
  return true;
}

// A change to the lines kept: written at once, or at the end of a hold.
bool index_changed() {
  DescriptionIndexCache& cache = description_index_cache;
  cache.unwritten = true;
  return cache.holds > 0 || write_kept_index();
}

// An index of no entry: nothing but its first line, or nothing at all.
bool holds_no_entry(const std::string& path) {
  pc::DosFile* file = pc::dos_fopen(path.c_str(), "r");
  if (!file) return false;
  bool empty = true;
  const long length = pc::dos_filelength(pc::dos_fileno(file));
  std::string line;
  if (length > kEmptyIndexBytes) empty = false;
  while (empty && read_text_line(file, kIndexLineLimit, &line)) {
    const std::string key = line_key(line);
    empty = key.empty() || key == kEntryEnd;
  }
  pc::dos_fclose(file);
  return empty;
}

}  // namespace

std::string map_description_key(const std::string& name) {
  std::string key = name;
  if (key.size() >= 4 && key[key.size() - 4] == '.') {
    key.resize(key.size() - 3);
    key += "nfo";
  } else {
    key += ".NFO";
  }
  return ascii_upper(key);
}

bool description_index_reads_whole() { return !index_kept() || !description_index_cache.read_short; }

std::string get_map_description(const std::string& name, const std::string& /*key*/) {
  if (!index_kept()) {
    // The index is made, as it is at a new world's start.
    forget_index();
    if (write_index_file(current_character.char_dir, {kEntryEnd})) keep_index(index_path(), {kEntryEnd});
    return "UNKNOWN TERRITORY";
  }
  const DescriptionIndexCache& cache = description_index_cache;
  const auto found = cache.entries.find(map_description_key(name));
  if (found == cache.entries.end() || found->second + 1 >= cache.lines.size()) return "UNKNOWN";
  return cache.lines[found->second + 1];
}

bool set_map_description(const std::string& name, const std::string& description) {
  DescriptionIndexCache& cache = description_index_cache;
  if (!index_kept()) keep_index(index_path(), {kEntryEnd});
  std::vector<std::string>& lines = cache.lines;
  const std::string entry = map_description_key(name);
  const auto found = cache.entries.find(entry);
  if (found == cache.entries.end()) {
    for (const std::string& text : {entry, description, std::string(kEntryEnd)}) {
      lines.push_back(as_read_back(text));
      cache.entries.try_emplace(line_key(lines.back()), lines.size() - 1);
    }
    return index_changed();
  }
  // The old description goes, all of its line however many readings it
  // takes, and the new one takes its place.
  const size_t at = found->second + 1;
  size_t end = at;
  while (end < lines.size() && runs_on(lines[end])) ++end;
  if (end < lines.size()) ++end;
  lines.erase(lines.begin() + long(at), lines.begin() + long(end));
  lines.insert(lines.begin() + long(at), as_read_back(description));
  name_entries();
  return index_changed();
}

bool write_map_descriptions(const std::string& dir, const std::vector<std::pair<std::string, std::string>>& entries) {
  std::vector<std::string> lines{kEntryEnd};
  for (const auto& [name, description] : entries) {
    lines.push_back(as_read_back(map_description_key(name)));
    lines.push_back(as_read_back(description));
    lines.push_back(kEntryEnd);
  }
  forget_index();
  if (!write_index_file(dir, lines)) return false;
  keep_index(index_path_in(dir), std::move(lines));
  return true;
}

void hold_description_writes() { ++description_index_cache.holds; }

bool write_held_descriptions() {
  DescriptionIndexCache& cache = description_index_cache;
  if (cache.holds > 0) --cache.holds;
  return write_unwritten_descriptions();
}

bool write_unwritten_descriptions() {
  const DescriptionIndexCache& cache = description_index_cache;
  if (cache.holds > 0 || !cache.loaded || !cache.unwritten) return true;
  return write_kept_index();
}

void delete_globnfo(const std::string& dir) {
  forget_index();
  for (const std::string& path : {index_path_in(dir), work_path_in(dir), pc::aside_file_name(index_path_in(dir))})
    pc::dos_unlink(path.c_str());
}

void description_index_replaced() { forget_index(); }

namespace {

// The length of a file and whether it ends with a whole line; -1 when it
// cannot be read.
long whole_lines_length(const std::string& path) {
  const int handle = pc::dos_open(path.c_str(), pc::kOpenRead | pc::kOpenBinary);
  if (handle < 0) return -1;
  const long length = pc::dos_filelength(handle);
  char last = '\n';
  if (length > 0 && (pc::dos_lseek(handle, length - 1, pc::kDosSeekSet) < 0 || pc::dos_read(handle, &last, 1) != 1))
    last = 0;
  pc::dos_close(handle);
  return last == '\n' ? length : -1;
}

}  // namespace

bool settle_description_index(const std::string& dir) {
  const std::string index = index_path_in(dir), work = work_path_in(dir), aside = pc::aside_file_name(index);
  bool kept = true;
  if (!pc::dos_exists(index.c_str()) && pc::dos_exists(aside.c_str())) {
    // Cut off while the new index took the old one's place. An index only
    // grows: a work copy shorter than the old index, or ending inside a line,
    // was cut (a power cut can leave it so) and the old one gets its name back.
    if (pc::dos_exists(work.c_str()) && whole_lines_length(work) < whole_lines_length(aside)) {
      pc::dos_unlink(work.c_str());
      kept = false;
    }
    if (!pc::dos_exists(work.c_str()) || pc::dos_rename(work.c_str(), index.c_str()) != 0)
      pc::dos_rename(aside.c_str(), index.c_str());
  }
  if (pc::dos_exists(index.c_str())) pc::dos_unlink(aside.c_str());
  if (!pc::dos_exists(work.c_str())) return kept;
  // A work copy beside a whole index is a write that never ended. Without an
  // index, or beside one of no entry (the empty index a load made after an
  // older game lost its index there), it is the best there is.
  if (!pc::dos_exists(index.c_str()) || holds_no_entry(index)) {
    pc::put_work_file_in_place(work, index);
    return kept;
  }
  pc::dos_unlink(work.c_str());
  return kept;
}

std::string current_region_name() {
  return get_map_description(std::string(player.map_name, strnlen(player.map_name, sizeof player.map_name)),
                             "REGION NAME");
}

}  // namespace ndv
