// textdata: the game's plain text data files from their readable sources.
//
//   textdata SOURCE OUTPUT numbered   a phrase file read by line number
//   textdata SOURCE OUTPUT names      a list of personal names
//   textdata SOURCE OUTPUT culture    a culture file of groups and ranges
//   textdata SOURCE OUTPUT skills     the skill descriptions (SKILL.DSC)
//   textdata SOURCE OUTPUT talk       a talk text of the conversations (".TAL")
//   textdata SOURCE OUTPUT ritual     the words of a ritual (NAME.RIT)
//
// In every source a line starting with ';' is a comment and blank lines are
// skipped. The output has one line per entry with CR LF ends, in ASCII.
//
//   numbered: "NN text": the line number (from 0, every number once and in
//             order) and the text, at most 78 characters.
//   names:    one name a line: 2..15 letters, apostrophe or hyphen, starting
//             with a capital; no name twice; at least 100 names.
//   culture:  "*GROUP*" header lines, and value lines "VALUE.  :NN-NN" (a
//             value, a full stop, then a colon and a range of two two-digit
//             numbers, lower <= upper); at most 79 characters a line. Within a
//             group the ranges follow each other without gaps or overlaps and
//             end at 99.
//   skills:   "NAME: description": a skill's name (capitals, spaces, at most
//             20 characters, each once) and its description of at most 77
//             characters (the game reads lines of 79 with their end); written
//             as the name line and the description line.
//   talk:     2 to 6 lines of at most 98 plain characters, each said by the
//             partner, or with a first character of its own: '^' clears the
//             speech, '_' waits for a key, ':' is an act of the partner, whose
//             text (after the ':' and its blanks) stands on the action line's
//             row after the longest name a creature has: at most 52.
//   ritual:   4 to 14 lines of at most 45 characters each, so that the words
//             sit inside the box the game shows them in.
#include <cctype>
#include <set>
#include <string>

#include "data/tools/support/datatool.h"
#include "ndv/talk/dialogue_layout.h"

namespace {

using datatool::Diagnostics;
using datatool::Source;

bool skipped(const std::string& text) {
  return datatool::trim(text).empty() || text[0] == ';';
}

bool ascii_printable(const std::string& text) {
  for (unsigned char c : text)
    if (c < 32 || c > 126) return false;
  return true;
}

std::string numbered(const Source& src, Diagnostics& diag) {
  std::string out;
  int expected = 0;
  for (const datatool::Line& line : src.lines) {
    if (skipped(line.text)) continue;
    size_t digits = 0;
    while (digits < line.text.size() && std::isdigit(static_cast<unsigned char>(line.text[digits])))
      ++digits;
    if (digits == 0 || digits > 3 || digits >= line.text.size() || line.text[digits] != ' ') {
      diag.error(src.name, line.number, "expected a line number, a blank and the text");
      continue;
    }
    int number = std::stoi(line.text.substr(0, digits));
    std::string text = line.text.substr(digits + 1);
    if (number != expected) diag.error(src.name, line.number, "line " + std::to_string(expected) +
                                                                  " expected, not " + std::to_string(number));
    expected = number + 1;
    if (text.size() > 78) diag.error(src.name, line.number, "longer than 78 characters");
    if (!ascii_printable(text)) diag.error(src.name, line.number, "not plain ASCII");
    out += text + "\r\n";
  }
  return out;
}

std::string names(const Source& src, Diagnostics& diag) {
  std::string out;
  std::set<std::string> seen;
  for (const datatool::Line& line : src.lines) {
    if (skipped(line.text)) continue;
    const std::string& name = line.text;
    bool ok = name.size() >= 2 && name.size() <= 15 && std::isupper(static_cast<unsigned char>(name[0]));
    for (unsigned char c : name) ok = ok && (std::isalpha(c) || c == '\'' || c == '-');
    if (!ok) diag.error(src.name, line.number, "a name is 2..15 letters, starting with a capital");
    if (!seen.insert(name).second) diag.error(src.name, line.number, "the name " + name + " twice");
    out += name + "\r\n";
  }
  if (seen.size() < 100) diag.error(src.name, 0, "fewer than 100 names");
  return out;
}

int two_digits(const std::string& text, size_t at) {
  if (at + 1 >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at])) ||
      !std::isdigit(static_cast<unsigned char>(text[at + 1])))
    return -1;
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

std::string culture(const Source& src, Diagnostics& diag) {
  std::string out;
  int next_lower = -1;  // the range a group's next value line must start with
  int header_line = 0;
  auto close_group = [&] {
    if (next_lower >= 0 && next_lower != 100)
      diag.error(src.name, header_line, "the group's ranges do not reach 99");
  };
  for (const datatool::Line& line : src.lines) {
    if (skipped(line.text)) continue;
    const std::string& text = line.text;
    if (text.size() > 79) diag.error(src.name, line.number, "longer than 79 characters");
    if (!ascii_printable(text)) diag.error(src.name, line.number, "not plain ASCII");
    if (text[0] == '*') {
      close_group();
      next_lower = 1;
      header_line = line.number;
    } else {
      size_t dot = text.find('.'), colon = text.find(':');
      int lower = colon == std::string::npos ? -1 : two_digits(text, colon + 1);
      int upper = colon == std::string::npos ? -1 : two_digits(text, colon + 4);
      if (next_lower < 0) diag.error(src.name, line.number, "a value line before any group");
      if (dot == std::string::npos || colon == std::string::npos || dot > colon || lower < 0 ||
          upper < lower) {
        diag.error(src.name, line.number, "expected VALUE. :NN-NN");
      } else if (next_lower >= 0) {
        if (lower != next_lower)
          diag.error(src.name, line.number, "range should start at " + std::to_string(next_lower));
        next_lower = upper + 1;
      }
    }
    out += text + "\r\n";
  }
  close_group();
  return out;
}

}  // namespace

std::string skills(const Source& src, Diagnostics& diag) {
  std::string out;
  std::set<std::string> seen;
  for (const datatool::Line& line : src.lines) {
    if (skipped(line.text)) continue;
    const size_t colon = line.text.find(':');
    if (colon == std::string::npos) {
      diag.error(src.name, line.number, "a line is \"NAME: description\"");
      continue;
    }
    const std::string name(datatool::trim(line.text.substr(0, colon)));
    const std::string text(datatool::trim(line.text.substr(colon + 1)));
    bool capitals = !name.empty() && name.size() <= 20;
    for (char c : name) capitals = capitals && ((c >= 'A' && c <= 'Z') || c == ' ');
    if (!capitals) diag.error(src.name, line.number, "a skill's name is 1 to 20 capitals");
    if (!seen.insert(name).second) diag.error(src.name, line.number, "the skill " + name + " comes twice");
    if (text.empty() || text.size() > 77 || !ascii_printable(text))
      diag.error(src.name, line.number, "a description is 1 to 77 plain characters");
    out += name + "\r\n" + text + "\r\n";
  }
  return out;
}

std::string talk(const Source& src, Diagnostics& diag) {
  std::string out;
  int lines = 0;
  for (const datatool::Line& line : src.lines) {
    if (skipped(line.text)) continue;
    if (line.text.size() > 98 || !ascii_printable(line.text))
      diag.error(src.name, line.number, "a talk line is at most 98 plain characters");
    // An act is drawn on the action line's one row, after "* ", the name of
    // the one who acts (the longest the game gives) and a blank.
    if (line.text[0] == ':') {
      const std::string act(datatool::trim(line.text.substr(1)));
      if (act.size() > size_t(ndv::dialogue_layout::kActTextLetters))
        diag.error(src.name, line.number,
                   "an act is at most " + std::to_string(ndv::dialogue_layout::kActTextLetters) +
                       " characters, to stand on its row after the longest name");
    }
    out += line.text + "\r\n";
    ++lines;
  }
  if (lines < 2 || lines > 6) diag.error(src.name, 0, "a talk text has 2 to 6 lines");
  return out;
}

std::string ritual(const Source& src, Diagnostics& diag) {
  constexpr size_t kWidest = 45;
  constexpr int kFewest = 4, kMost = 14;
  std::string out;
  int count = 0;
  for (const datatool::Line& line : src.lines) {
    if (skipped(line.text)) continue;
    if (line.text.size() > kWidest || !ascii_printable(line.text))
      diag.error(src.name, line.number, "a ritual's line is at most 45 plain characters");
    out += line.text + "\r\n";
    ++count;
  }
  if (count < kFewest || count > kMost)
    diag.error(src.name, src.lines.empty() ? 1 : src.lines.back().number, "a ritual has 4 to 14 lines");
  return out;
}

int main(int argc, char** argv) {
  Diagnostics diag("textdata");
  const char* usage = "textdata SOURCE OUTPUT numbered|names|culture|skills|talk|ritual";
  if (argc != 4) return diag.usage(usage);
  std::string mode = argv[3];
  if (mode != "numbered" && mode != "names" && mode != "culture" && mode != "skills" &&
      mode != "talk" && mode != "ritual")
    return diag.usage(usage);
  std::optional<Source> src = datatool::read_source(argv[1], diag);
  if (!src) return diag.exit_code();
  std::string out = mode == "numbered" ? numbered(*src, diag)
                    : mode == "names"  ? names(*src, diag)
                    : mode == "skills" ? skills(*src, diag)
                    : mode == "talk"   ? talk(*src, diag)
                    : mode == "ritual" ? ritual(*src, diag)
                                       : culture(*src, diag);
  if (!diag.ok()) return diag.report();
  return datatool::write_output(argv[2], out, diag) ? 0 : diag.exit_code();
}
