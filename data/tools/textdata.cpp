// textdata: the game's plain text data files from their readable sources.
//
//   textdata SOURCE OUTPUT numbered   a phrase file read by line number
//   textdata SOURCE OUTPUT names      a list of personal names
//   textdata SOURCE OUTPUT culture    a culture file of groups and ranges
//   textdata SOURCE OUTPUT skills     the skill descriptions (SKILL.DSC)
//   textdata SOURCE OUTPUT talk       a talk text of the conversations (".TAL")
//   textdata SOURCE OUTPUT ritual     the words of a ritual (NAME.RIT)
//   textdata SOURCE OUTPUT topics     the words of the general topics (TOPICS.DAT)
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
//             end at 99. Each value finds what it names: "NAME@" a species of
//             the creature file, "N#" a number 0..999, "=NAME!" a template of
//             that whole name, "NAME!" templates whose names end in its words
//             (kinds of the thing it names; the game looks for a name holding
//             the words), any other value an object group; the values of a
//             group are all objects, all creatures or all numbers.
//   skills:   "NAME: description": a skill of the game (ndv/items/
//             skill_rules.h), each once and every one of them, and its
//             description of at most 77 characters (the game reads lines of 79
//             with their end); written as the name line and the description
//             line.
//   talk:     2 to 6 lines of at most 98 plain characters, each said by the
//             partner, or with a first character of its own: '^' clears the
//             speech, '_' waits for a key, ':' is an act of the partner, whose
//             text (after the ':' and its blanks) stands on the action line's
//             row after the longest name a creature has: at most 52.
//   ritual:   4 to 14 lines of at most 45 characters each, so that the words
//             sit inside the box the game shows them in.
//   topics:   "[NAME]" lines, each followed by its entry's lines: every entry
//             of the game's list (ndv/talk/topic_text_list.h) once, with the
//             number of lines the list gives it. A line said by the partner
//             holds at most 200 characters and begins with none of the
//             script's marks; a line of the player's menu at most 70 (the
//             menu shows "N." and the line from x 200 of the 800 pixels); a
//             history label at most 60 (shown as "...about LABEL."). A line
//             between double quotes keeps its blanks at either end; other
//             lines may not begin or end with a blank. Braces hold only the
//             entry's stand-in word. Written as "[NAME]" and the lines.
#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/tools/support/datatool.h"
#include "data/tools/support/game_objects.h"
#include "ndv/base/text_case.h"
#include "ndv/creatures/species.h"
#include "ndv/items/object_groups.h"
#include "ndv/items/skill_rules.h"
#include "ndv/talk/dialogue_layout.h"
#include "ndv/talk/topic_text_list.h"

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

// What a culture value yields, for a group's values to agree.
enum class ValueKind { kObject, kCreature, kNumber };

// The fault of a culture value (the text before its full stop), empty when it
// finds what it names; *kind is what it yields.
std::string value_fault(const std::string& value, ValueKind* kind) {
  *kind = ValueKind::kObject;
  if (value.empty()) return "an empty value yields nothing";
  const char marker = value.back();
  const std::string name = value.substr(0, value.size() - 1);
  if (marker == '@') {
    *kind = ValueKind::kCreature;
    for (const ndv::Species& species : ndv::species_table)
      if (name == species.name) return {};
    return "no species " + name + " in the creature file";
  }
  if (marker == '#') {
    *kind = ValueKind::kNumber;
    bool digits = !name.empty() && name.size() <= 3;
    for (char c : name) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    return digits ? std::string() : "a number is 0..999";
  }
  if (marker == '!') {
    const bool whole = !name.empty() && name[0] == '=';
    const std::string wanted = ndv::text_upper(whole ? name.substr(1) : name);
    std::set<std::string> found;
    for (const std::string& t : datatool::template_names())
      if (whole ? t == wanted : datatool::name_holds(t, wanted)) found.insert(t);
    if (found.empty()) return "no object is named " + (whole ? wanted : "with " + wanted);
    // A name found is one of the kinds of the thing the value names when the
    // value is its last words: LINEN FOOTRAGS for FOOTRAGS, not FISTFUL OF
    // TURNIP SEEDS for TURNIP.
    const std::string other = datatool::no_kind_of({found.begin(), found.end()}, wanted);
    if (other.empty()) return {};
    return wanted + "! finds " + other + " too, which is no " + wanted +
           (found.count(wanted) ? ": \"=" + wanted + "!\" is " + wanted + " alone" : "");
  }
  for (const ndv::ObjectGroup& g : ndv::kObjectGroups)
    if (value == g.name) return {};
  return "no object group " + value + " (a named object ends in '!', a species in '@', a number in '#')";
}

std::string culture(const Source& src, Diagnostics& diag) {
  std::string out;
  int next_lower = -1;  // the range a group's next value line must start with
  int header_line = 0;
  int group_kind = -1;  // the ValueKind of the group's values so far, -1 before the first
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
      group_kind = -1;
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
      ValueKind kind = ValueKind::kObject;
      const std::string fault = dot == std::string::npos ? std::string() : value_fault(text.substr(0, dot), &kind);
      if (!fault.empty()) {
        diag.error(src.name, line.number, fault);
      } else if (dot != std::string::npos) {
        if (group_kind >= 0 && group_kind != int(kind))
          diag.error(src.name, line.number, "the group's values are all objects, all creatures or all numbers");
        group_kind = int(kind);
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
    bool known = false;
    for (const ndv::skill_rules::SkillRule& rule : ndv::skill_rules::kSkillRules) known = known || name == rule.name;
    if (!known) diag.error(src.name, line.number, "the game has no skill " + name);
    if (!seen.insert(name).second) diag.error(src.name, line.number, "the skill " + name + " comes twice");
    if (text.empty() || text.size() > 77 || !ascii_printable(text))
      diag.error(src.name, line.number, "a description is 1 to 77 plain characters");
    out += name + "\r\n" + text + "\r\n";
  }
  for (const ndv::skill_rules::SkillRule& rule : ndv::skill_rules::kSkillRules)
    if (!seen.count(rule.name)) diag.error(src.name, 0, std::string("the skill ") + rule.name + " has no description");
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

// The line limits of the general topics' lines by how the game shows them.
size_t topic_line_limit(ndv::TopicLineKind kind) {
  switch (kind) {
    case ndv::TopicLineKind::kChoice: return 70;
    case ndv::TopicLineKind::kHistory: return 60;
    case ndv::TopicLineKind::kSaid: break;
  }
  return ndv::kTopicTextLineLimit;
}

// A topic line's fault, or empty when it is sound; *text is the line without
// its quotes.
std::string topic_line_fault(const ndv::TopicTextEntry& entry, const std::string& line, std::string* text) {
  *text = line.size() >= 2 && line.front() == '"' && line.back() == '"' ? line.substr(1, line.size() - 2) : line;
  if (text->empty()) return "an empty line";
  if (!ascii_printable(*text)) return "not plain ASCII";
  if (*text == line && (line.front() == ' ' || line.back() == ' '))
    return "a line that begins or ends with a blank is written between double quotes";
  const size_t limit = topic_line_limit(entry.kind);
  if (text->size() > limit) return "longer than " + std::to_string(limit) + " characters";
  constexpr std::string_view kScriptMarks = ";,*!><$:~&@+[]%";
  if (entry.kind == ndv::TopicLineKind::kSaid && kScriptMarks.find(text->front()) != std::string_view::npos)
    return std::string("a said line may not begin with the script's mark '") + text->front() + "'";
  if (text->find("*END*") != std::string::npos || text->find("*START*") != std::string::npos)
    return "*START* and *END* close the script's blocks";
  const std::string_view word = ndv::stand_in_word(entry.stand_in);
  std::string rest = *text;
  if (!word.empty())
    for (size_t at = rest.find(word); at != std::string::npos; at = rest.find(word)) rest.erase(at, word.size());
  if (rest.find('{') != std::string::npos || rest.find('}') != std::string::npos)
    return word.empty() ? "this entry fills in no word in braces"
                        : "the only word in braces of this entry is " + std::string(word);
  return {};
}

std::string topics(const Source& src, Diagnostics& diag) {
  std::string out;
  std::vector<int> lines_of(ndv::kTopicTextCount, -1), header_of(ndv::kTopicTextCount, 0);
  int current = -1;
  auto close_entry = [&] {
    if (current < 0) return;
    const ndv::TopicTextEntry& e = ndv::kTopicTextEntries[size_t(current)];
    if (lines_of[size_t(current)] != e.lines)
      diag.error(src.name, header_of[size_t(current)],
                 std::string(e.name) + " has " + std::to_string(e.lines) + " lines, not " +
                     std::to_string(lines_of[size_t(current)]));
  };
  for (const datatool::Line& line : src.lines) {
    if (skipped(line.text)) continue;
    const std::string& text = line.text;
    if (text.front() == '[' && text.back() == ']') {
      close_entry();
      const std::string name = text.substr(1, text.size() - 2);
      current = ndv::topic_text_index(name);
      if (current < 0) {
        diag.error(src.name, line.number, "the game asks for no entry " + name);
      } else if (lines_of[size_t(current)] >= 0) {
        diag.error(src.name, line.number, "the entry " + name + " is given twice");
        current = -1;
      } else {
        lines_of[size_t(current)] = 0;
        header_of[size_t(current)] = line.number;
        out += text + "\r\n";
      }
      continue;
    }
    if (current < 0) {
      diag.error(src.name, line.number, "a line outside an entry the game asks for");
      continue;
    }
    std::string shown;
    const std::string fault = topic_line_fault(ndv::kTopicTextEntries[size_t(current)], text, &shown);
    if (!fault.empty()) diag.error(src.name, line.number, fault);
    ++lines_of[size_t(current)];
    out += shown + "\r\n";
  }
  close_entry();
  for (size_t i = 0; i < ndv::kTopicTextCount; ++i)
    if (lines_of[i] < 0) diag.error(src.name, 0, "the entry " + std::string(ndv::kTopicTextEntries[i].name) + " is missing");
  return out;
}

int main(int argc, char** argv) {
  Diagnostics diag("textdata");
  const char* usage = "textdata SOURCE OUTPUT numbered|names|culture|skills|talk|ritual|topics";
  if (argc != 4) return diag.usage(usage);
  std::string mode = argv[3];
  if (mode != "numbered" && mode != "names" && mode != "culture" && mode != "skills" &&
      mode != "talk" && mode != "ritual" && mode != "topics")
    return diag.usage(usage);
  std::optional<Source> src = datatool::read_source(argv[1], diag);
  if (!src) return diag.exit_code();
  std::string out = mode == "numbered" ? numbered(*src, diag)
                    : mode == "names"  ? names(*src, diag)
                    : mode == "skills" ? skills(*src, diag)
                    : mode == "talk"   ? talk(*src, diag)
                    : mode == "ritual" ? ritual(*src, diag)
                    : mode == "topics" ? topics(*src, diag)
                                       : culture(*src, diag);
  if (!diag.ok()) return diag.report();
  return datatool::write_output(argv[2], out, diag) ? 0 : diag.exit_code();
}
