// The score list and the hero's death.
#include "classic/core/core_commands.h"

#include <cstdlib>

#include "classic/core/game_state.h"
#include "classic/core/record_file.h"
#include "platform/pc.h"

namespace classic {

bool show_score_list() {
  pc::crt::clrscr();
  pc::DosFile* f = pc::dos_fopen("NDV.HSC", "r");
  if (!f) return false;
  using namespace pc::crt;
  textcolor(kWhite);
  writeln(" Best adventurers: ");
  textcolor(kYellow);
  writeln("EXP \t Information");
  textcolor(kRed);
  writeln(std::string(75, '\xC4'));
  char buffer[260];
  auto line = [&](std::string& out) {
    if (!pc::dos_fgets(buffer, sizeof buffer, f)) return false;
    out = buffer;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return true;
  };
  std::string value, who, how;
  for (int shown = 0; shown < 8 && line(value) && !value.empty(); ++shown) {
    if (!line(who) || !line(how)) how.clear();
    int row = wherey();
    textcolor(kLightGreen);
    write(std::to_string(std::atol(value.c_str())));
    gotoxy(7, row);
    size_t tab = who.find('\t');
    textcolor(kWhite);
    write(who.substr(0, tab));
    if (tab != std::string::npos) {
      textcolor(who.find(hero.name + " \t") != std::string::npos ? kYellow : kLightGray);
      write(who.substr(tab));
    }
    writeln();
    gotoxy(7, wherey());
    writeln(how);
  }
  pc::dos_fclose(f);
  return true;
}

// Stand-in: the hero's death tells how he died, enters him into the score list and offers the campaign's reset.
void death_sequence() {
  // The score list and the campaign choice come later; the dead stay dead.
  pc::crt::clrscr();
  write_text_lines("NDV.PLD", {"KISSA"});
  pc::crt::writeln("[ Thanks for playing NdV - You weren`t useless one ]");
  pc::crt::writeln();
  pc::exit_program(0);
}

}  // namespace classic
