// infoc: the game-info pages "GAME.NFO" from their readable source.
//
//   infoc SOURCE.txt GAME.NFO PICTURES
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
// in ".PCX") after it, or naming a picture the game does not have (the folder
// PICTURES holds the source name.txt of every picture NAME.PCX, and its "size
// W H" line); any other character beyond ASCII. A page as the browser reads it
// (from the first line holding ".NAME." to the next "***") is refused when it
// has more lines than its box shows, when its picture reaches out of the box,
// or when a line runs under the picture, and so is a topic whose name stands
// between full stops in a line before its own (the browser would show the page
// after that line), and a topic written in capitals that the browser would not
// link in its line. Lines end in CR LF.
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/tools/support/datatool.h"
#include "ndv/base/text_case.h"

namespace {

constexpr size_t kMaxLine = 75;
constexpr size_t kMinTopic = 3, kMaxTopic = 39, kMaxTopics = 300;

// The page as the browser draws it on the 800 x 600 screen: the box from
// (10, 30) to (630, 500), the first line at y 50 and every line 12 lower, none
// drawn below y 486 (it would run into the help box under the page), each line
// after a blank from x 20 in letters 8 wide and 10 high; a picture at (358,
// 295) drawn at two thirds of its size.
constexpr int kBoxRight = 630, kBoxBottom = 500;
constexpr int kFirstLineY = 50, kLineStep = 12, kLastLineY = kBoxBottom - 14, kLineHeight = 10;
constexpr int kTextX = 20, kLetterWidth = 8;
constexpr int kPictureX = 358, kPictureY = 295;
constexpr int kPageLines = (kLastLineY - kFirstLineY) / kLineStep + 1;
static_assert(kPageLines == 37);

bool picture_name(const std::string& name) {
  size_t dot = name.find('.');
  if (dot == 0 || dot == std::string::npos || dot > 8 || name.substr(dot) != ".PCX") return false;
  for (char c : name.substr(0, dot))
    if (!(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_'))
      return false;
  return true;
}

struct SourceLine {
  int number;
  std::string text;  // as written into GAME.NFO
};

// Checks the page of the topic as the browser reads and draws it.
void check_page(const std::string& topic, int topic_line, const std::vector<SourceLine>& lines,
                const std::string& file, const std::filesystem::path& pictures, datatool::Diagnostics& diag) {
  const std::string marker = "." + topic + ".";
  size_t at = 0;
  while (at < lines.size() && lines[at].text.find(marker) == std::string::npos) ++at;
  if (at == lines.size()) return;
  if (lines[at].number != topic_line) {
    diag.error(file, topic_line, "the browser finds the page of " + topic + " at line " +
                                     std::to_string(lines[at].number) + ", where " + marker + " stands first");
    return;
  }
  struct Drawn {
    int number, y, right;
  };
  std::vector<Drawn> drawn;
  struct Shown {
    int number, left, top, right, bottom;
  };
  std::vector<Shown> shown;
  for (++at; at < lines.size() && lines[at].text.find("***") == std::string::npos; ++at) {
    const std::string& text = lines[at].text;
    if (!text.empty() && text[0] == '.') continue;
    if (!text.empty() && text[0] == '%') {
      if (++at == lines.size()) break;
      const auto size = datatool::game_picture(pictures, lines[at].text);
      if (text.find("POP") != std::string::npos && size)
        shown.push_back({lines[at].number, kPictureX, kPictureY, kPictureX + int((size->width - 1) / 1.5),
                         kPictureY + int((size->height - 1) / 1.5)});
      continue;
    }
    const int y = kFirstLineY + kLineStep * int(drawn.size());
    drawn.push_back({lines[at].number, y, kTextX + kLetterWidth * (1 + int(text.size()))});
  }
  if (int(drawn.size()) > kPageLines)
    diag.error(file, topic_line, "the page of " + topic + " has " + std::to_string(drawn.size()) +
                                     " lines; its box shows " + std::to_string(kPageLines));
  for (const Shown& p : shown) {
    if (p.right >= kBoxRight || p.bottom >= kBoxBottom)
      diag.error(file, p.number, "the picture reaches out of the page of " + topic);
    for (const Drawn& d : drawn)
      if (d.y + kLineHeight > p.top && d.y <= p.bottom && d.right > p.left)
        diag.error(file, d.number, "the line runs under the picture of the page of " + topic);
  }
}

bool link_edge(char c) { return c == ' ' || c == ',' || c == '.' || c == '\''; }
bool letter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 128; }

// A topic written in capitals as a word of its own on a page line is meant as
// a link; the browser links only the first place the name stands in the line
// (in any case), and only between blanks, commas, full stops and apostrophes.
// A line where it would not link the name at all is refused.
void check_links(const std::vector<SourceLine>& lines, const std::vector<std::pair<std::string, int>>& topics,
                 const std::string& file, datatool::Diagnostics& diag) {
  std::string page;  // the topic whose page the line is on
  for (const SourceLine& l : lines) {
    const std::string& text = l.text;
    if (text.find("***") != std::string::npos) page.clear();
    if (!text.empty() && text[0] == '.') {
      if (page.empty() && text.size() >= 3 && text.back() == '.') page = text.substr(1, text.size() - 2);
      continue;
    }
    if (text.empty() || text[0] == '%' || page.empty()) continue;
    // The line as the browser shows it (after a blank), and its upper case.
    const std::string shown = " " + text, upper = ndv::text_upper(shown);
    for (const auto& [topic, topic_line] : topics) {
      if (topic == page) continue;
      for (size_t at = shown.find(topic); at != std::string::npos; at = shown.find(topic, at + 1)) {
        const size_t end = at + topic.size();
        if (letter(shown[at - 1]) || (end < shown.size() && letter(shown[end]))) continue;
        const size_t first = upper.find(topic), first_end = first + topic.size();
        const bool linked = link_edge(upper[first - 1]) && (first_end == upper.size() || link_edge(upper[first_end]));
        if (!linked)
          diag.error(file, l.number, topic + " is not linked: the browser links a name only where it first stands "
                                             "in a line, between blanks, commas, full stops and apostrophes");
        break;
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  datatool::Diagnostics diag("infoc");
  if (argc != 4) return diag.usage("infoc SOURCE.txt GAME.NFO PICTURES");
  std::optional<datatool::Source> src = datatool::read_source(argv[1], diag);
  if (!src) return diag.exit_code();
  const std::filesystem::path pictures = argv[3];

  std::string out, line;
  std::set<std::string> topics;
  std::vector<std::pair<std::string, int>> topic_order;  // each topic and its line
  std::vector<SourceLine> written;
  bool picture_next = false;
  for (const datatool::Line& l : src->lines) {
    if (l.text.rfind(";;", 0) == 0) continue;
    if (!datatool::utf8_to_cp437(l.text, &line)) {
      diag.error(src->name, l.number, "a character the game cannot show");
      continue;
    }
    if (line.size() > kMaxLine) diag.error(src->name, l.number, "longer than 75 characters, the width of a page");
    if (picture_next) {
      if (!picture_name(line))
        diag.error(src->name, l.number, "a picture name such as VALE.PCX expected");
      else if (!datatool::game_picture(pictures, line))
        diag.error(src->name, l.number, "the game has no picture " + line);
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
      else topic_order.emplace_back(name, l.number);
      if (topics.size() == kMaxTopics + 1) diag.error(src->name, l.number, "more than 300 topics");
    }
    written.push_back({l.number, line});
    out += line + "\r\n";
  }
  if (picture_next) diag.error(src->name, int(src->lines.size()), "the picture name is missing");
  for (const auto& [topic, topic_line] : topic_order) check_page(topic, topic_line, written, src->name, pictures, diag);
  check_links(written, topic_order, src->name, diag);
  if (!diag.ok()) return diag.report();
  return datatool::write_output(argv[2], out, diag) ? 0 : diag.exit_code();
}
