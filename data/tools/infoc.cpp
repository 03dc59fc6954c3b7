// infoc: the game-info pages "GAME.NFO" from their readable source.
//
//   infoc SOURCE.txt GAME.NFO
//
// The source is GAME.NFO itself with comments: lines starting with ";;" are
// left out. A line ".NAME." opens a topic, whose page runs to the next line
// holding "***"; a line starting with "%" is followed by a picture's name.
// Written in UTF-8; the letters ä, ö, Ä and Ö become their code page 437 bytes
// (the only letters beyond ASCII the game's font and pages use).
// Refused: a line longer than 75 characters (a page shows each line after a
// blank, and 76 letters fill its width); a topic name shorter than 3 or
// longer than 39 characters, with lower-case letters, or given twice; more than
// 300 topics; a picture line without a picture name (a plain 8.3 name ending
// in ".PCX") after it; any other character beyond ASCII. Lines end in CR LF.
#include <cctype>
#include <set>
#include <string>

#include "data/tools/support/datatool.h"

namespace {

constexpr size_t kMaxLine = 75;
constexpr size_t kMinTopic = 3, kMaxTopic = 39, kMaxTopics = 300;

bool picture_name(const std::string& name) {
  size_t dot = name.find('.');
  if (dot == 0 || dot == std::string::npos || dot > 8 || name.substr(dot) != ".PCX") return false;
  for (char c : name.substr(0, dot))
    if (!(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_'))
      return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  datatool::Diagnostics diag("infoc");
  if (argc != 3) return diag.usage("infoc SOURCE.txt GAME.NFO");
  std::optional<datatool::Source> src = datatool::read_source(argv[1], diag);
  if (!src) return diag.exit_code();

  std::string out, line;
  std::set<std::string> topics;
  bool picture_next = false;
  for (const datatool::Line& l : src->lines) {
    if (l.text.rfind(";;", 0) == 0) continue;
    if (!datatool::utf8_to_cp437(l.text, &line)) {
      diag.error(src->name, l.number, "a character the game cannot show");
      continue;
    }
    if (line.size() > kMaxLine) diag.error(src->name, l.number, "longer than 75 characters, the width of a page");
    if (picture_next) {
      if (!picture_name(line)) diag.error(src->name, l.number, "a picture name such as VALE.PCX expected");
      picture_next = false;
    } else if (!line.empty() && line[0] == '%') {
      picture_next = true;
    } else if (!line.empty() && line[0] == '.') {
      std::string name = line.size() >= 2 && line.back() == '.' ? line.substr(1, line.size() - 2) : "";
      if (name.size() < kMinTopic || name.size() > kMaxTopic)
        diag.error(src->name, l.number, "a topic line is .NAME. with a name of 3 to 39 characters");
      for (char c : name)
        if (std::islower(static_cast<unsigned char>(c)))
          diag.error(src->name, l.number, "topic names are written in upper case");
      if (!topics.insert(name).second) diag.error(src->name, l.number, "topic " + name + " is given twice");
      if (topics.size() == kMaxTopics + 1) diag.error(src->name, l.number, "more than 300 topics");
    }
    out += line + "\r\n";
  }
  if (picture_next) diag.error(src->name, int(src->lines.size()), "the picture name is missing");
  if (!diag.ok()) return diag.report();
  return datatool::write_output(argv[2], out, diag) ? 0 : diag.exit_code();
}
