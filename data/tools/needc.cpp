// needc: the need lists "NEEDED.DAT" and the compatibility table
// "compatib.dat" from their readable sources.
//
//   needc SOURCE.txt NEEDED.DAT needed COMPAT.txt GAME_NFO.txt
//   needc SOURCE.txt compatib.dat compat
//
// Sources are UTF-8 (ä, ö, Ä, Ö become their code page 437 bytes); lines
// starting with ";;" and blank lines are left out. Written with line feeds.
//
// needed: blocks of a header line, the task title, at most 9 requirement lines
// (a name of at most 24 characters with one suffix "-", "^" or "*N"/"*NN") or
// "?TOPIC" lines (a topic of at most 24 characters), closed by "*END*". Lines
// of at most 78 characters; a header given twice or a block left open is refused.
// A requirement is a record of the compatibility table (the source given), or
// else a name the dialog compares with the objects themselves, so it must hold
// or be held in the name of one of the game's objects; a topic is a topic of
// the game-info pages (their source given).
// compat: one record a line, "NAME | CLASS | RESULT | WORD*WORD*", written as
// the table's four lines; class 1..99, result 0..3, names and word lists of at
// most 138 characters, a name given twice refused. Each accepted word is part
// of the name of one of the game's objects (its templates and what the crafts
// make); a word after "=" is the whole name of a template. A plain word that is
// the whole name of an object finds only that object and its kinds (names
// that end in it), or is refused: "=BARK" is the bark alone.
#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/tools/support/datatool.h"
#include "data/tools/support/game_objects.h"

namespace {

constexpr size_t kMaxLine = 78, kMaxName = 24, kMaxRequirements = 9, kMaxCompatLine = 138;

// The requirement's name with its suffix cut off, as the game reads it.
std::string requirement_name(std::string line) {
  if (!line.empty() && line.back() == '-') line.pop_back();
  if (!line.empty() && line.back() == '^') line.pop_back();
  const size_t n = line.size();
  auto digit = [&](size_t i) { return std::isdigit(static_cast<unsigned char>(line[i])) != 0; };
  if (n >= 2 && line[n - 2] == '*' && digit(n - 1)) return line.substr(0, n - 2);
  if (n >= 3 && line[n - 3] == '*' && digit(n - 2) && digit(n - 1)) return line.substr(0, n - 3);
  return line;
}

bool upper_name(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (std::islower(static_cast<unsigned char>(c)) || c == '*' || c == '^') return false;
  return true;
}

// The names of the records of a compatibility table source.
std::set<std::string> compat_names(const datatool::Source& table) {
  std::set<std::string> names;
  for (const datatool::Line& l : table.lines) {
    if (l.text.rfind(";;", 0) == 0 || datatool::trim(l.text).empty()) continue;
    names.insert(std::string(datatool::trim(std::string_view(l.text).substr(0, l.text.find('|')))));
  }
  return names;
}

// The topics of a game-info source: its lines ".NAME.", in code page 437.
std::set<std::string> info_topics(const datatool::Source& info) {
  std::set<std::string> topics;
  std::string line;
  for (const datatool::Line& l : info.lines)
    if (datatool::utf8_to_cp437(l.text, &line) && line.size() >= 3 && line.front() == '.' && line.back() == '.')
      topics.insert(line.substr(1, line.size() - 2));
  return topics;
}

// Whether the dialog, finding no record for the requirement, meets it with some
// object: their names are equal or one holds the other.
bool met_by_an_object(const std::string& requirement) {
  for (const std::string& name : datatool::object_names())
    if (name.find(requirement) != std::string::npos || requirement.find(name) != std::string::npos) return true;
  return false;
}

std::string needed(const datatool::Source& src, const std::set<std::string>& records,
                   const std::set<std::string>& topics, datatool::Diagnostics& diag) {
  std::string out, line;
  std::set<std::string> headers;
  enum { kHeader, kTitle, kBody } state = kHeader;
  size_t requirements = 0;
  int open_line = 0;
  for (const datatool::Line& l : src.lines) {
    if (l.text.rfind(";;", 0) == 0 || datatool::trim(l.text).empty()) continue;
    if (!datatool::utf8_to_cp437(l.text, &line)) {
      diag.error(src.name, l.number, "a character the game cannot show");
      continue;
    }
    if (line.size() > kMaxLine) diag.error(src.name, l.number, "longer than 78 characters");
    if (state == kHeader) {
      if (!upper_name(line) || line.find("*END*") != std::string::npos)
        diag.error(src.name, l.number, "a header is a product name in upper case");
      if (!headers.insert(line).second) diag.error(src.name, l.number, "header " + line + " is given twice");
      state = kTitle;
      open_line = l.number;
      requirements = 0;
    } else if (state == kTitle) {
      if (line.find("*END*") != std::string::npos || line[0] == '?')
        diag.error(src.name, l.number, "the task title comes first");
      state = kBody;
    } else if (line.find("*END*") != std::string::npos) {
      if (line != "*END*") diag.error(src.name, l.number, "the end line is *END* alone");
      state = kHeader;
    } else if (line[0] == '?') {
      if (line.size() - 1 > kMaxName || line.size() < 2)
        diag.error(src.name, l.number, "a topic of 1 to 24 characters");
      else if (!topics.count(line.substr(1)))
        diag.error(src.name, l.number, "the game-info has no topic " + line.substr(1));
    } else {
      const std::string name = requirement_name(line);
      if (!upper_name(name) || name.size() > kMaxName)
        diag.error(src.name, l.number, "a requirement is an upper-case name of at most 24 characters");
      if (++requirements > kMaxRequirements) diag.error(src.name, l.number, "more than 9 requirements");
      if (!records.count(name) && !met_by_an_object(name))
        diag.error(src.name, l.number, name + " is no record of the compatibility table and no object's name");
    }
    out += line + "\n";
  }
  if (state != kHeader) diag.error(src.name, open_line, "the block has no *END* line");
  return out;
}

std::string compat(const datatool::Source& src, datatool::Diagnostics& diag) {
  std::string out;
  std::set<std::string> names;
  for (const datatool::Line& l : src.lines) {
    if (l.text.rfind(";;", 0) == 0 || datatool::trim(l.text).empty()) continue;
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t bar = l.text.find('|'); ; bar = l.text.find('|', start)) {
      parts.emplace_back(datatool::trim(std::string_view(l.text).substr(start, bar - start)));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
    if (parts.size() != 4) {
      diag.error(src.name, l.number, "a record is NAME | CLASS | RESULT | WORDS");
      continue;
    }
    auto number = [&](const std::string& text, int low, int high) {
      if (text.empty() || text.size() > 2) return -1;
      for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
      const int n = std::stoi(text);
      return n >= low && n <= high ? n : -1;
    };
    if (!upper_name(parts[0]) || parts[0].size() > kMaxCompatLine)
      diag.error(src.name, l.number, "the name is an upper-case requirement name");
    if (!names.insert(parts[0]).second) diag.error(src.name, l.number, parts[0] + " is given twice");
    if (number(parts[1], 1, 99) < 0) diag.error(src.name, l.number, "the test class is 1..99");
    if (number(parts[2], 0, 3) < 0) diag.error(src.name, l.number, "the result is 0..3");
    const std::string& words = parts[3];
    if (words.size() > kMaxCompatLine || (!words.empty() && words.back() != '*') || words.find("**") != std::string::npos)
      diag.error(src.name, l.number, "accepted names each end in * and fit 138 characters");
    for (char c : words)
      if (std::islower(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80)
        diag.error(src.name, l.number, "accepted names are written in upper case");
    for (size_t start = 0, star; (star = words.find('*', start)) != std::string::npos; start = star + 1) {
      const std::string word = words.substr(start, star - start);
      const bool whole = !word.empty() && word[0] == '=';
      std::vector<std::string> found;
      for (const std::string& name : whole ? datatool::template_names() : datatool::object_names())
        if (whole ? name == word.substr(1) : name.find(word) != std::string::npos) found.push_back(name);
      if (found.empty()) {
        diag.error(src.name, l.number, whole ? "no object is named " + word.substr(1) : "no object's name holds " + word);
        continue;
      }
      // A plain word that is an object's whole name means that object and its
      // kinds: finding others besides (BARK in BIRCH-BARK CAP) it is written
      // with "=". A word of no whole name (LINEN, -SKIN) means every object
      // whose name holds it.
      const bool a_name = std::find(found.begin(), found.end(), word) != found.end();
      const std::string other = a_name && !whole ? datatool::no_kind_of(found, word) : std::string();
      if (!other.empty())
        diag.error(src.name, l.number, word + " finds " + other + " too, which is no " + word + ": \"=" + word +
                                           "\" is " + word + " alone");
    }
    out += parts[0] + "\n" + parts[1] + "\n" + parts[2] + "\n" + words + "\n";
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  datatool::Diagnostics diag("needc");
  const std::string mode = argc >= 4 ? argv[3] : "";
  if (!((mode == "needed" && argc == 6) || (mode == "compat" && argc == 4)))
    return diag.usage("needc SOURCE.txt NEEDED.DAT needed COMPAT.txt GAME_NFO.txt | needc SOURCE.txt compatib.dat compat");
  std::optional<datatool::Source> src = datatool::read_source(argv[1], diag);
  if (!src) return diag.exit_code();
  std::string out;
  if (mode == "needed") {
    std::optional<datatool::Source> table = datatool::read_source(argv[4], diag);
    std::optional<datatool::Source> info = datatool::read_source(argv[5], diag);
    if (!table || !info) return diag.exit_code();
    out = needed(*src, compat_names(*table), info_topics(*info), diag);
  } else {
    out = compat(*src, diag);
  }
  if (!diag.ok()) return diag.report();
  return datatool::write_output(argv[2], out, diag) ? 0 : diag.exit_code();
}
