// legendc: writes one legend file (such as TALE1.LEG) from the readable source
// of all the legends the people of the land tell (data/legends/legends.txt).
//
//   legendc SOURCE.txt OUTPUT NAME
//
// The source holds twenty legends, each under its header line "[NAME]": the
// tales TALE1..TALE8, the tips TIP1..TIP7 and the ways WAY1..WAY5, each once.
// A legend is 4 to 12 lines of at most 160 printable ASCII characters: lines
// the teller says, and lines starting with ':' that tell what he does (at
// most 52 characters after the ':', to stand on the action line). A said
// line may not start with a character the talk scripts read as a command
// (";,*!><$~&@+[]%"), and no line may hold "*START*", "*END*" or "!COMPLETED".
// '#' starts a comment line; blank lines are skipped. The whole source is
// checked whatever NAME is asked for.
//
// The legend file is the legend's lines and then the line "*END*", which
// closes the block of the script the game copies it into; CR LF line ends.
// Exit code 0 on success, 1 when the source has faults, 2 on a usage or
// output error.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/tools/support/datatool.h"
#include "ndv/talk/dialogue_layout.h"

namespace {

constexpr size_t kMinLines = 4;
constexpr size_t kMaxLines = 12;
constexpr size_t kMaxLineLength = 160;
constexpr std::string_view kCommandMarks = ";,*!><$~&@+[]%";

std::set<std::string> legend_names() {
  std::set<std::string> names;
  for (int n = 1; n <= 8; ++n) names.insert("TALE" + std::to_string(n));
  for (int n = 1; n <= 7; ++n) names.insert("TIP" + std::to_string(n));
  for (int n = 1; n <= 5; ++n) names.insert("WAY" + std::to_string(n));
  return names;
}

bool printable(const std::string& text) {
  for (unsigned char c : text)
    if (c < 32 || c > 126) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  datatool::Diagnostics diag("legendc");
  if (argc != 4) return diag.usage("legendc SOURCE.txt OUTPUT NAME");
  std::optional<datatool::Source> src = datatool::read_source(argv[1], diag);
  if (!src) return diag.exit_code();
  const std::string& file = src->name;
  const std::set<std::string> names = legend_names();
  const std::string wanted = argv[3];
  if (names.count(wanted) == 0) return diag.usage("legendc SOURCE.txt OUTPUT NAME (TALE1..8, TIP1..7, WAY1..5)");

  std::map<std::string, std::vector<std::string>> legends;
  std::map<std::string, int> header_lines;
  std::string current;
  for (const datatool::Line& line : src->lines) {
    const std::string text(datatool::trim(line.text));
    if (text.empty() || text[0] == '#') continue;
    if (text.front() == '[' && text.back() == ']') {
      current = text.substr(1, text.size() - 2);
      if (names.count(current) == 0) {
        diag.error(file, line.number, "no legend is named " + current);
      } else if (legends.count(current) != 0) {
        diag.error(file, line.number, current + " is told twice");
      }
      legends[current];
      header_lines[current] = line.number;
      continue;
    }
    if (current.empty()) {
      diag.error(file, line.number, "a line before the first legend's header");
      continue;
    }
    if (text.size() > kMaxLineLength)
      diag.error(file, line.number, "a line holds at most " + std::to_string(kMaxLineLength) + " characters");
    if (!printable(text)) diag.error(file, line.number, "only printable ASCII characters");
    if (text[0] != ':' && kCommandMarks.find(text[0]) != std::string_view::npos)
      diag.error(file, line.number, "a said line may not start with a command character");
    // What the teller does stands on the action line's one row, after "* ",
    // his name (the longest a creature has) and a blank.
    if (text[0] == ':' && datatool::trim(text.substr(1)).size() > size_t(ndv::dialogue_layout::kActTextLetters))
      diag.error(file, line.number,
                 "what he does is at most " + std::to_string(ndv::dialogue_layout::kActTextLetters) +
                     " characters, to stand on its row after the longest name");
    for (const char* word : {"*START*", "*END*", "!COMPLETED"})
      if (text.find(word) != std::string::npos) diag.error(file, line.number, std::string("no ") + word);
    legends[current].push_back(text);
  }
  for (const std::string& name : names) {
    auto it = legends.find(name);
    if (it == legends.end()) {
      diag.error(file, 0, "the legend " + name + " is missing");
    } else if (it->second.size() < kMinLines || it->second.size() > kMaxLines) {
      diag.error(file, header_lines[name], name + " needs 4 to 12 lines");
    }
  }
  if (!diag.ok()) return diag.report();

  std::string out;
  for (const std::string& line : legends[wanted]) out += line + "\r\n";
  out += "*END*\r\n";
  return datatool::write_output(argv[2], out, diag) ? 0 : diag.exit_code();
}
