#include "ndv/base/map_descriptions.h"

#include <cctype>
#include <cstring>

#include "ndv/base/character_dir.h"
#include "ndv/base/player.h"
#include "ndv/base/text_lines.h"
#include "platform/pc.h"

namespace ndv {

DescriptionIndexCache description_index_cache;

namespace {

constexpr int kIndexLineLimit = 79;
constexpr const char* kEntryEnd = "---";

std::string index_path() { return current_character.char_dir + "\\GLOBNFO.NFO"; }
std::string temp_index_path() { return current_character.char_dir + "\\GLOBTEMP.NFO"; }

// A line names the entry when it is the entry's name as a whole (blanks and a
// carriage return around it aside, case aside): cave "1M01" never finds "11M01".
bool names_entry(const std::string& line, const std::string& key) {
  size_t begin = 0, end = line.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(line[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(line[end - 1]))) --end;
  if (end - begin != key.size()) return false;
  for (size_t i = 0; i < key.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(line[begin + i])) != key[i]) return false;
  }
  return true;
}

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
  std::string key = line.substr(begin, end - begin);
  for (char& c : key) c = char(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

// Reads the whole index into the cache; false when there is none to read.
bool load_index(const std::string& path) {
  DescriptionIndexCache& cache = description_index_cache;
  pc::DosFile* file = pc::dos_fopen(path.c_str(), "r");
  if (!file) return false;
  index_written();
  ++cache.reads;
  std::string line, next;
  bool more = read_text_line(file, kIndexLineLimit, &line);
  while (more) {
    more = read_text_line(file, kIndexLineLimit, &next);
    // Any line may name an entry, and the line after it is the description.
    cache.descriptions.try_emplace(line_key(line), more ? next : std::string("UNKNOWN"));
    line = next;
  }
  pc::dos_fclose(file);
  cache.loaded = true;
  cache.path = path;
  return true;
}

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

MapDescriptionsHeld::MapDescriptionsHeld() { ++description_index_cache.holds; }

MapDescriptionsHeld::~MapDescriptionsHeld() {
  if (--description_index_cache.holds == 0) index_written();
}

std::string get_map_description(const std::string& name, const std::string& /*key*/) {
  const std::string entry = map_description_key(name);
  DescriptionIndexCache& cache = description_index_cache;
  if (cache.holds > 0 && ((cache.loaded && cache.path == index_path()) || load_index(index_path()))) {
    auto found = cache.descriptions.find(entry);
    return found == cache.descriptions.end() ? "UNKNOWN" : found->second;
  }
  pc::DosFile* file = pc::dos_fopen(index_path().c_str(), "r");
  if (!file) {
    make_empty_index();
    return "UNKNOWN TERRITORY";
  }
  std::string line;
  std::string description = "UNKNOWN";
  while (read_text_line(file, kIndexLineLimit, &line)) {
    if (!names_entry(line, entry)) continue;
    if (read_text_line(file, kIndexLineLimit, &line)) description = line;
    break;
  }
  pc::dos_fclose(file);
  return description;
}

void set_map_description(const std::string& name, const std::string& description) {
  const std::string entry = map_description_key(name);
  index_written();
  pc::DosFile* index = pc::dos_fopen(index_path().c_str(), "r");
  if (!index) {
    if (!make_empty_index()) return;
    index = pc::dos_fopen(index_path().c_str(), "r");
    if (!index) return;
  }
  pc::DosFile* temp = pc::dos_fopen(temp_index_path().c_str(), "w");
  if (!temp) {
    pc::dos_fclose(index);
    return;
  }
  bool matched = false;
  std::string line;
  while (read_text_line(index, kIndexLineLimit, &line)) {
    write_text_line(temp, line);
    if (!matched && names_entry(line, entry)) {
      matched = true;
      read_text_line(index, kIndexLineLimit, &line);  // the old description
      write_text_line(temp, description);
    }
  }
  if (!matched) {
    write_text_line(temp, entry);
    write_text_line(temp, description);
    write_text_line(temp, kEntryEnd);
  }
  pc::dos_fclose(index);
  bool written = pc::dos_fclose(temp) == 0;
  if (!written) {
    pc::dos_unlink(temp_index_path().c_str());
    return;
  }
  pc::dos_unlink(index_path().c_str());
  pc::dos_rename(temp_index_path().c_str(), index_path().c_str());
}

void write_map_descriptions(const std::vector<std::pair<std::string, std::string>>& entries) {
  index_written();
  pc::DosFile* file = pc::dos_fopen(index_path().c_str(), "w");
  if (!file) return;
  write_text_line(file, kEntryEnd);
  for (const auto& [name, description] : entries) {
    write_text_line(file, map_description_key(name));
    write_text_line(file, description);
    write_text_line(file, kEntryEnd);
  }
  pc::dos_fclose(file);
}

void delete_globnfo() {
  index_written();
  pc::dos_unlink(index_path().c_str());
}

std::string current_region_name() {
  return get_map_description(std::string(player.map_name, strnlen(player.map_name, sizeof player.map_name)),
                             "REGION NAME");
}

}  // namespace ndv
