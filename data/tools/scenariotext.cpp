// scenariotext: writes a starting scenario file (such as RNDCAMP.0) from its
// readable source (data/world/rndcamp0.txt).
//
//   scenariotext SOURCE.txt RNDCAMP.0 PICTURES
//
// The source has the lines "title: ...", "description: ..." and "picture:
// NAME" (the story picture without ".PCX"), then "story:" and the story's
// lines; "#" starts a comment line before "story:". The scenario file is the
// title, the description, the picture and the story, one line each, ended by
// CR LF. Titles are at most 78 characters, descriptions 95; the story is at
// most 21 lines of at most 95 characters (what the story screen shows). The
// picture is one the game has: the folder PICTURES (data/pictures) holds its
// source.
// Exit code 0 on success, 1 when the source has faults, 2 on a usage or
// output error.
#include <optional>
#include <string>
#include <vector>

#include "data/tools/support/datatool.h"

int main(int argc, char** argv) {
  datatool::Diagnostics diag("scenariotext");
  if (argc != 4) return diag.usage("scenariotext SOURCE.txt RNDCAMP.0 PICTURES");
  std::optional<datatool::Source> src = datatool::read_source(argv[1], diag);
  if (!src) return diag.exit_code();
  const std::string& file = src->name;

  struct Field {
    const char* key;
    size_t limit;
    std::string value;
    bool given = false;
  };
  Field fields[3] = {{"title:", 78, {}}, {"description:", 95, {}}, {"picture:", 8, {}}};
  std::vector<std::string> story;
  bool in_story = false;
  for (const datatool::Line& line : src->lines) {
    if (in_story) {
      if (line.text.size() > 95) diag.error(file, line.number, "story lines hold at most 95 characters");
      if (story.size() == 21) diag.error(file, line.number, "a story holds at most 21 lines");
      story.push_back(line.text);
      continue;
    }
    std::string text(datatool::trim(line.text));
    if (text.empty() || text[0] == '#') continue;
    if (text == "story:") {
      in_story = true;
      continue;
    }
    bool known = false;
    for (Field& f : fields) {
      const std::string key = f.key;
      if (text.compare(0, key.size(), key) != 0) continue;
      known = true;
      f.value = std::string(datatool::trim(text.substr(key.size())));
      f.given = true;
      if (f.value.empty() || f.value.size() > f.limit)
        diag.error(file, line.number, key + " needs 1 to " + std::to_string(f.limit) + " characters");
      else if (key == "picture:" && !datatool::game_picture(argv[3], f.value))
        diag.error(file, line.number, "the game has no picture " + f.value);
    }
    if (!known) diag.error(file, line.number, "unknown line");
  }
  for (const Field& f : fields) {
    if (!f.given) diag.error(file, 0, std::string("no ") + f.key + " line");
  }
  if (!in_story) diag.error(file, 0, "no story");
  while (!story.empty() && datatool::trim(story.back()).empty()) story.pop_back();
  if (!diag.ok()) return diag.report();

  std::string out;
  for (const Field& f : fields) out += f.value + "\r\n";
  for (const std::string& line : story) out += line + "\r\n";
  return datatool::write_output(argv[2], out, diag) ? 0 : diag.exit_code();
}
