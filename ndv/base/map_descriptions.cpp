#include "ndv/base/map_descriptions.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "ndv/base/character_dir.h"
#include "ndv/base/game_reset.h"
#include "ndv/base/player.h"
#include "ndv/base/text_lines.h"
#include "platform/pc.h"

namespace ndv {

DescriptionIndexCache description_index_cache;
const GameStateReset reset_description_index_cache("description_index_cache", description_index_cache);

namespace {

constexpr int kIndexLineLimit = 79;
constexpr const char* kEntryEnd = "---";

std::string index_path() { return current_character.char_dir + "\\GLOBNFO.NFO"; }
std::string temp_index_path() { return current_character.char_dir + "\\GLOBTEMP.NFO"; }

// The index changes: what was kept of it is no longer true.
void index_written() {
  description_index_cache.loaded = false;
  description_index_cache.descriptions.clear();
}

// The entry name a line gives: without the blanks around it, in upper case.
std::string line_key(const std::string& line) {
  size_t begin = 0, end = line.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(line[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(line[end - 1]))) --end;
  return ascii_upper(std::string_view(line).substr(begin, end - begin));
}

// The entries of the index, taken from its lines one by one from the top:
// any line may name an entry and the line after it is the description; the
// first line that names an entry wins, and a name on the last line gives
// "UNKNOWN".
class IndexEntries {
 public:
  void add(const std::string& line) {
    if (has_line_) descriptions_.try_emplace(line_key(last_line_), line);
    last_line_ = line;
    has_line_ = true;
  }
  std::unordered_map<std::string, std::string> finish() && {
    if (has_line_) descriptions_.try_emplace(line_key(last_line_), "UNKNOWN");
    return std::move(descriptions_);
  }

 private:
  std::unordered_map<std::string, std::string> descriptions_;
  std::string last_line_;
  bool has_line_ = false;
};

void keep_index(const std::string& path, IndexEntries&& entries) {
  DescriptionIndexCache& cache = description_index_cache;
  cache.descriptions = std::move(entries).finish();
  cache.path = path;
  cache.loaded = true;
}

// Reads the whole index into the cache; false when there is none to read.
bool load_index(const std::string& path) {
  pc::DosFile* file = pc::dos_fopen(path.c_str(), "r");
  if (!file) return false;
  index_written();
  ++description_index_cache.reads;
  IndexEntries entries;
  std::string line;
  while (read_text_line(file, kIndexLineLimit, &line)) entries.add(line);
  pc::dos_fclose(file);
  keep_index(path, std::move(entries));
  return true;
}

// A line read at the full limit runs on: the rest of the line in the file
// comes at the next read, and no line feed was read after it.
bool runs_on(const std::string& line) { return int(line.size()) == kIndexLineLimit; }

// Reads past the next line of the index, all of it however many reads it takes.
void skip_line(pc::DosFile* file) {
  std::string piece;
  while (read_text_line(file, kIndexLineLimit, &piece) && runs_on(piece)) {
  }
}

// What a reading gives back of a text written as a line: the text up to the
// first character that ends a line or the text, and no longer than fits a
// read together with its line feed.
std::string as_read_back(const std::string& text) {
  constexpr char kLineOrTextEnd[] = {'\n', '\0', 0x1A};
  const size_t end = text.find_first_of(kLineOrTextEnd, 0, sizeof kLineOrTextEnd);
  return text.substr(0, std::min(end, size_t(kIndexLineLimit - 1)));
}

// Writes the index line by line and takes its entries from the lines as they
// go. Every line is written so that a reading gives back the very lines
// written, so what was written can be kept without reading it again.
class IndexWriter {
 public:
  explicit IndexWriter(pc::DosFile* file) : file_(file) {}
  // A new line, cut to what a reading gives back of it.
  void put(const std::string& text) {
    const std::string line = as_read_back(text);
    write_text_line(file_, line);
    entries_.add(line);
  }
  // A line read from an index being rewritten, written back as it stood: one
  // that runs on gets no line feed, so a line too long for one read (from an
  // older game) stays one line and no empty line is added after it.
  void copy(const std::string& line) {
    if (runs_on(line))
      pc::dos_fwrite(line.data(), 1, line.size(), file_);
    else
      write_text_line(file_, line);
    entries_.add(line);
  }
  // Closes the file; false unless every line went whole.
  bool close() {
    const bool clean = pc::dos_ferror(file_) == 0;
    return pc::dos_fclose(file_) == 0 && clean;
  }
  // Keeps the entries as the index at `path`.
  void keep_as(const std::string& path) && { keep_index(path, std::move(entries_)); }

 private:
  pc::DosFile* file_;
  IndexEntries entries_;
};

bool make_empty_index() {
  index_written();
  pc::DosFile* file = pc::dos_fopen(index_path().c_str(), "w");
  if (!file) return false;
  write_text_line(file, kEntryEnd);
  pc::dos_fclose(file);
  return true;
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

std::string get_map_description(const std::string& name, const std::string& /*key*/) {
  const std::string path = index_path();
  const DescriptionIndexCache& cache = description_index_cache;
  if (!(cache.loaded && cache.path == path) && !load_index(path)) {
    make_empty_index();
    return "UNKNOWN TERRITORY";
  }
  auto found = cache.descriptions.find(map_description_key(name));
  return found == cache.descriptions.end() ? "UNKNOWN" : found->second;
}

void set_map_description(const std::string& name, const std::string& description) {
  const std::string entry = map_description_key(name);
  const std::string path = index_path();
  index_written();
  pc::DosFile* index = pc::dos_fopen(path.c_str(), "r");
  if (!index) {
    if (!make_empty_index()) return;
    index = pc::dos_fopen(path.c_str(), "r");
    if (!index) return;
  }
  pc::DosFile* temp = pc::dos_fopen(temp_index_path().c_str(), "w");
  if (!temp) {
    pc::dos_fclose(index);
    return;
  }
  IndexWriter writer(temp);
  bool matched = false;
  std::string line;
  while (read_text_line(index, kIndexLineLimit, &line)) {
    writer.copy(line);
    if (!matched && line_key(line) == entry) {
      matched = true;
      skip_line(index);  // the old description
      writer.put(description);
    }
  }
  // A read that failed ended the copy short of the end: the old index stays.
  const bool read_whole = pc::dos_ferror(index) == 0;
  pc::dos_fclose(index);
  if (!matched) {
    writer.put(entry);
    writer.put(description);
    writer.put(kEntryEnd);
  }
  if (!writer.close() || !read_whole) {
    pc::dos_unlink(temp_index_path().c_str());
    return;
  }
  pc::dos_unlink(path.c_str());
  if (pc::dos_rename(temp_index_path().c_str(), path.c_str()) == 0) std::move(writer).keep_as(path);
}

void write_map_descriptions(const std::vector<std::pair<std::string, std::string>>& entries) {
  const std::string path = index_path();
  index_written();
  pc::DosFile* file = pc::dos_fopen(path.c_str(), "w");
  if (!file) return;
  IndexWriter writer(file);
  writer.put(kEntryEnd);
  for (const auto& [name, description] : entries) {
    writer.put(map_description_key(name));
    writer.put(description);
    writer.put(kEntryEnd);
  }
  if (writer.close()) std::move(writer).keep_as(path);
}

void delete_globnfo() {
  index_written();
  pc::dos_unlink(index_path().c_str());
}

void description_index_replaced() { index_written(); }

std::string current_region_name() {
  return get_map_description(std::string(player.map_name, strnlen(player.map_name, sizeof player.map_name)),
                             "REGION NAME");
}

}  // namespace ndv
