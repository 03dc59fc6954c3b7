#include "ndv/items/cultural_objects.h"

#include <cctype>
#include <cstring>
#include <string>

#include "ndv/base/random.h"
#include "ndv/creatures/species.h"
#include "ndv/items/object_database.h"
#include "ndv/items/object_groups.h"
#include "platform/pc.h"

namespace ndv {

namespace {

constexpr int kCultureLineLimit = 80;

// A culture name becomes a file name of the game directory: letters, digits and
// '_', at most eight, so that no name reaches outside it.
bool safe_culture_name(std::string_view culture) {
  if (culture.empty() || culture.size() > 8) return false;
  for (char c : culture)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// The two decimal characters at a position of the line, -1 when they are not.
int two_digits(const std::string& line, size_t at) {
  if (at + 1 >= line.size()) return -1;
  unsigned char a = line[at], b = line[at + 1];
  if (!std::isdigit(a) || !std::isdigit(b)) return -1;
  return (a - '0') * 10 + (b - '0');
}

// Reads one line of at most kCultureLineLimit characters; false at the end of
// the file. *complete tells whether the line ended with a line end.
bool read_line(pc::DosFile* file, std::string* line, bool* complete) {
  char buffer[kCultureLineLimit + 1];
  if (pc::dos_fgets(buffer, sizeof buffer, file) == nullptr) return false;
  *line = buffer;
  *complete = !line->empty() && line->back() == '\n';
  if (*complete) line->pop_back();
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return true;
}

// A named object: "NAME!" any template whose name holds the words, "=NAME!"
// the template of that whole name. The latter searches as the former does,
// with the same draws, so that the worlds a seed makes stay as they were; a
// template of another name it draws gives way to the first of the whole name.
int named_object(const std::string& name) {
  if (name.empty() || name[0] != '=') return find_object(name, 0);
  std::string whole = name.substr(1);
  const int drawn = find_object(whole.data(), 0);  // upper-cases `whole` as it searches
  return template_has_name(drawn, whole) ? drawn : template_named(whole);
}

int value_of_entry(const std::string& line) {
  size_t dot = line.find('.');
  if (dot == std::string::npos) {
    pc::dos_fprintf(pc::dos_stdout(), "\n\r!error in cultural object: '.' not found in %s.\n\r",
                    line.c_str());
    return 0;
  }
  std::string value = line.substr(0, dot);
  if (value.empty()) return 0;
  char marker = value.back();
  std::string name = value.substr(0, value.size() - 1);
  switch (marker) {
    case '@': return random_creature_of_species(name, 0);
    case '!': return named_object(name);
    case '#': return std::atoi(name.c_str());
    default: return objfromgroup(value);
  }
}

}  // namespace

std::span<const char* const> object_group_names(std::string_view group) {
  for (const ObjectGroup& g : kObjectGroups)
    if (group == g.name) return g.objects;
  return {};
}

int objfromgroup(std::string_view group) {
  if (group.empty()) return 0;
  std::span<const char* const> names = object_group_names(group);
  if (names.empty()) return 0;
  const char* name = names.size() == 1 ? names[0] : names[size_t(rnd(int(names.size())))];
  return find_object(std::string_view(name), group == "FRUIT" ? 1 : 0);
}

int cultural_object(std::string_view group, std::string_view culture) {
  if (!safe_culture_name(culture) || group.empty()) return 0;
  std::string path = std::string(culture) + ".cul";
  pc::DosFile* file = pc::dos_fopen(path.c_str(), "r");
  if (file == nullptr) return 0;
  std::string line;
  bool complete = false;
  bool in_group = false;
  while (!in_group && read_line(file, &line, &complete))
    in_group = !line.empty() && line[0] == '*' && line.find(group) != std::string::npos;
  if (!in_group) {
    pc::dos_fclose(file);
    return 0;
  }
  int p = rnd(100);
  while (p == 0) p = rnd(100);
  // The first line whose range holds the draw; the search runs on past the
  // group's end. A last line cut off by the end of the file is not taken.
  bool found = false;
  while (!found && read_line(file, &line, &complete)) {
    if (!complete && pc::dos_feof(file)) break;
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    int lower = two_digits(line, colon + 1), upper = two_digits(line, colon + 4);
    found = lower >= 0 && upper >= 0 && lower <= p && p <= upper;
  }
  pc::dos_fclose(file);
  return found ? value_of_entry(line) : 0;
}

}  // namespace ndv
