// notesc: the note catalogue "notes.std" from its readable source.
//
//   notesc SOURCE.txt notes.std
//
// The source holds the catalogue's lines as the game reads them, with comments:
// lines starting with ";" and empty lines are left out. "*X words" opens section
// X; any other line is a note, its text followed by its code letter. Refused:
// a note before the first section, a note of fewer than two characters or of
// more than 129, a section line without its letter, a code given twice in one
// section, and more than 300 lines in all. The output ends every line with CR LF.
#include <map>
#include <set>
#include <string>

#include "data/tools/support/datatool.h"

namespace {

constexpr size_t kMaxLine = 129;
constexpr size_t kMaxLines = 300;

}  // namespace

int main(int argc, char** argv) {
  datatool::Diagnostics diag("notesc");
  if (argc != 3) return diag.usage("notesc SOURCE.txt notes.std");
  std::optional<datatool::Source> src = datatool::read_source(argv[1], diag);
  if (!src) return diag.exit_code();

  std::string out;
  size_t lines = 0;
  char section = 0;
  std::map<char, std::set<char>> codes;
  for (const datatool::Line& line : src->lines) {
    const std::string& t = line.text;
    if (t.empty() || t[0] == ';') continue;
    if (t[0] == '*') {
      if (t.size() < 2 || t[1] == ' ') {
        diag.error(src->name, line.number, "a section line needs its letter after '*'");
        continue;
      }
      section = t[1];
    } else if (section == 0) {
      diag.error(src->name, line.number, "a note before the first section");
      continue;
    } else if (t.size() < 2) {
      diag.error(src->name, line.number, "a note needs its text and its code letter");
      continue;
    } else if (!codes[section].insert(t.back()).second) {
      diag.error(src->name, line.number,
                 std::string("code *") + section + t.back() + " is given twice");
    }
    if (t.size() > kMaxLine) diag.error(src->name, line.number, "longer than 129 characters");
    if (++lines == kMaxLines + 1) diag.error(src->name, line.number, "more than 300 lines");
    out += t + "\r\n";
  }
  if (!diag.ok()) return diag.report();
  return datatool::write_output(argv[2], out, diag) ? 0 : diag.exit_code();
}
