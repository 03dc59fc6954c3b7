// The score list and the hero's death: the verse, the score file rebuilt with
// the new entry, and the campaign's reset or continuation.
#include "classic/core/death_and_scores.h"

#include <cstdlib>
#include <vector>

#include "classic/core/core_commands.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_names.h"
#include "classic/core/level_commit.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_stuff.h"
#include "classic/core/record_file.h"
#include "classic/core/speaker_tunes.h"
#include "classic/core/text_screen.h"
#include "platform/pc.h"

namespace classic {
namespace {

using namespace pc::crt;

constexpr int kMostAhead = 9;

// One line of an open text file without its line end; false at the end.
bool read_line(pc::DosFile* f, std::string& out, size_t most) {
  std::vector<char> buffer(most + 2);
  if (!pc::dos_fgets(buffer.data(), int(buffer.size()), f)) return false;
  out = buffer.data();
  bool whole = !out.empty() && out.back() == '\n';
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  if (!whole) {  // the rest of a longer line is skipped
    char rest[256];
    while (pc::dos_fgets(rest, sizeof rest, f)) {
      std::string r = rest;
      if (!r.empty() && r.back() == '\n') break;
    }
  }
  return true;
}

void write_entry(pc::DosFile* f, const ScoreEntry& e) {
  for (const std::string* line : {&e.value, &e.who, &e.how}) {
    pc::dos_fputs(line->c_str(), f);
    pc::dos_fputs("\n", f);
  }
}

// The campaign's own folder as the change of folder takes it: without the
// trailing backslash, except the root, which stays "C:\".
std::string folder_to_enter(std::string dir) {
  if (dir.size() > 1 && dir.back() == '\\') dir.pop_back();
  if (dir.size() == 2 && dir[1] == ':') dir += '\\';
  return dir;
}

void unpack_again(const std::string& start_dir) {
  writeln("Reset");
  clrscr();
  writeln();
  write("Resetting \xFE Please wait...");
  writeln();
  const std::string dir = folder_to_enter(files.adventure_dir.empty() ? start_dir : files.adventure_dir);
  if (pc::dos_chdir(dir.c_str()) != 0) {
    writeln("The adventure's folder " + dir + " cannot be entered: nothing was reset.");
    return;
  }
  std::string tool = "PKUNZIP.EXE";
  if (!pc::dos_exists(tool.c_str())) tool = game_file("PKUNZIP.EXE");
  int code = -1;
  const std::string args = reset_command_line(hero.adventure_base);
  if (!pc::dos_exists(tool.c_str()) || pc::dos_spawn(tool.c_str(), args.c_str(), &code) != 0 || code != 0) {
    writeln(pc::dos_exists(tool.c_str()) ? "The adventure could not be unpacked again: nothing was reset."
                                         : "PKUNZIP.EXE was not found: nothing was reset.");
    pc::dos_chdir(start_dir.c_str());
    return;
  }
  pc::dos_unlink("PLAYED1");
  write_text_lines("RESET", {"YES"});
  if (pc::dos_exists("PLAYED2")) pc::dos_rename("PLAYED2", "PLAYED1");
  write_text_lines("PLAYED2", {});
  pc::dos_chdir(start_dir.c_str());
}

// `name` as a whole DOS name, a name without a folder taken in `folder`.
std::string in_folder(const std::string& folder, const std::string& name) {
  if (name.find(':') != std::string::npos || (!name.empty() && name[0] == '\\')) return name;
  return folder + (!folder.empty() && folder.back() == '\\' ? "" : "\\") + name;
}

void campaign_choice(const std::string& start_dir) {
  if (is_random_adventure(hero.adventure_base)) {
    writeln("Run CAVEFORG.EXE to create a new adventure.");
    return;
  }
  textcolor(kLightCyan);
  for (const char* line :
       {"<R>eset or <C>ontinue this campaign?", "",
        "<R>eset allows you to have all that fun again and again. All adventures",
        "are unsolved and everything starts from the beginning.",
        "<C>ontinue keeps campaign in state where it was when you died,",
        "so quests you solved are solved, creatures you killed are dead, items", "you picked are gone forever.",
        "", "Whatever you choose now, its not eternal, you can choose again next time", "you die.", ""})
    writeln(line);
  write("Choose <R>eset or <C>ontinue? ");
  int key = 0;
  do key = read_plain_key();
  while (key != 'R' && key != 'r' && key != 'C' && key != 'c');
  if (key == 'R' || key == 'r') {
    unpack_again(start_dir);
  } else {
    const std::string dir = files.adventure_dir;
    write_text_lines(dir + "RESET", {"NO"});
  }
  clrscr();
  textcolor(kWhite);
}

}  // namespace

std::string reset_command_line(const std::string& adventure_base) {
  return "-o " + adventure_base + ".DTA *.CRD *.WPD *.THD *.ARD *.ACT *.CVE *.SMB *.OUT *.OSM";
}

ScoreEntry score_entry_for(int32_t experience) {
  ScoreEntry e;
  e.value = std::to_string(experience);
  e.who = hero.name + " \t " + race_name(hero.race) + " " + (hero.sex == 1 ? "Male" : "Female") + " " +
          class_name(hero.hero_class) + " \t Level " + std::to_string(hero.level) + " [" +
          level_title(hero.level) + "]";
  e.how = "Killed by " + game.death_cause + " in " + hero.adventure_base + " campaign";
  return e;
}

namespace {

// The name the rebuilt list takes, written as the game has always written it.
constexpr const char* kListName = "ndv.hsc";
// The last line of a whole mark.
constexpr const char* kMarkEnd = "END";

std::string death_mark(const std::string& folder) { return folder + "NDV.RIP"; }

// Writes `lines` and a last "END" to a new `name`; false when the file cannot
// be written (then it goes again).
bool write_whole(const std::string& name, const std::vector<std::string>& lines) {
  pc::DosFile* f = pc::dos_fopen(name.c_str(), "w");
  if (!f) return false;
  for (const std::string& line : lines) {
    pc::dos_fputs(line.c_str(), f);
    pc::dos_fputc('\n', f);
  }
  pc::dos_fputs(kMarkEnd, f);
  pc::dos_fputc('\n', f);
  if (pc::dos_fclose(f) != 0) {
    pc::dos_unlink(name.c_str());
    return false;
  }
  return true;
}

// The dead hero's files named in a mark; false when it cannot be read or was
// cut off.
bool read_mark(const std::string& name, DeadHeroFiles& dead) {
  pc::DosFile* f = pc::dos_fopen(name.c_str(), "r");
  if (!f) return false;
  std::vector<std::string> lines;
  std::string line;
  bool whole = false;
  while (lines.size() < 3 && read_line(f, line, 200)) {
    if (line == kMarkEnd) {
      whole = true;
      break;
    }
    lines.push_back(line);
  }
  pc::dos_fclose(f);
  if (!whole || lines.size() != 2) return false;
  // Only a hero's save and NDV.PLD, both in the folder the game runs in, are
  // ever named: a mark that names any other file (a device, the game's own,
  // one elsewhere) is damaged.
  char here[80] = "C:\\";
  pc::dos_getcwd(here, sizeof here);
  auto in_this_folder = [&](const std::string& name) {
    const size_t cut = name.find_last_of("\\:");
    const std::string last = cut == std::string::npos ? name : name.substr(cut + 1);
    return upcase_text(in_folder(here, last)) == upcase_text(name);
  };
  const std::string played = upcase_text(lines[1].substr(lines[1].find_last_of("\\:") + 1));
  if (!in_this_folder(lines[0]) || !names_a_played_file(lines[0]) || !in_this_folder(lines[1]) || played != "NDV.PLD")
    return false;
  dead.save = lines[0];
  dead.played = lines[1];
  return true;
}

// Builds `folder`'s new list in "NDV.HS$" with the entry in its place; false
// when it cannot be written (then it goes again).
bool write_new_list(const std::string& folder, const ScoreEntry& entry) {
  const std::string list = folder + "NDV.HSC", work = folder + "NDV.HS$";
  pc::DosFile* out = pc::dos_fopen(work.c_str(), "w");
  if (!out) return false;
  pc::DosFile* in = pc::dos_fopen(list.c_str(), "r");
  const int32_t value = std::atol(entry.value.c_str());
  bool written = false;
  int ahead = 0;
  ScoreEntry old;
  while (in && ahead < kMostAhead && read_line(in, old.value, 255)) {
    if (!read_line(in, old.who, 80)) old.who.clear();
    if (!read_line(in, old.how, 80)) old.how.clear();
    if (!written && (old.value.empty() || std::atol(old.value.c_str()) < value)) {
      write_entry(out, entry);
      written = true;
    }
    if (old.value.empty()) continue;
    write_entry(out, old);
    if (!written) ++ahead;
  }
  if (!written && ahead < kMostAhead) write_entry(out, entry);
  if (in) pc::dos_fclose(in);
  if (pc::dos_fclose(out) != 0) {
    pc::dos_unlink(work.c_str());
    return false;
  }
  return true;
}

// Everything after the commit, each part done only when still undone, so that
// the next start can go over it again: the new list in place of the old, the
// hero refused in NDV.PLD, his save gone, then the mark. False when the disk
// refused a part: the mark then stays, and the next start goes on from there.
bool finish_death(const std::string& folder, const DeadHeroFiles& dead) {
  const std::string list = folder + "NDV.HSC", work = folder + "NDV.HS$";
  if (pc::dos_exists(work.c_str())) {
    pc::dos_unlink(list.c_str());
    // Until the new list has its name the mark stays, so that the next start
    // puts it in place rather than taking it for a list left beside the old.
    if (pc::dos_rename(work.c_str(), (folder + kListName).c_str()) != 0) return false;
  }
  if (!dead.played.empty() && !write_text_lines(dead.played, {kDeadHeroWord})) return false;
  if (!dead.save.empty() && pc::dos_exists(dead.save.c_str()) && pc::dos_unlink(dead.save.c_str()) != 0) return false;
  return pc::dos_unlink(death_mark(folder).c_str()) == 0;
}

}  // namespace

DeathWritten add_score_entry(const std::string& folder, const ScoreEntry& entry, const DeadHeroFiles& dead) {
  settle_death_files(folder);
  const std::string mark = death_mark(folder), mark_work = work_file_name(mark), work = folder + "NDV.HS$";
  // The mark names the files before any of them changes, so that the next
  // start knows what a committed death still has to do.
  if (!write_whole(mark_work, {dead.save, dead.played})) return DeathWritten::kNothing;
  if (!write_new_list(folder, entry)) {
    pc::dos_unlink(mark_work.c_str());
    return DeathWritten::kNothing;
  }
  // From here on the new list and the hero's death are the state.
  if (pc::dos_rename(mark_work.c_str(), mark.c_str()) != 0) {
    pc::dos_unlink(work.c_str());
    pc::dos_unlink(mark_work.c_str());
    return DeathWritten::kNothing;
  }
  return finish_death(folder, dead) ? DeathWritten::kWhole : DeathWritten::kAtNextStart;
}

void settle_death_files(const std::string& folder) {
  const std::string list = folder + "NDV.HSC", work = folder + "NDV.HS$";
  const std::string mark = death_mark(folder), mark_work = work_file_name(mark);
  DeadHeroFiles dead;
  if (pc::dos_exists(mark.c_str())) {
    // A committed mark was written whole; one that reads otherwise was damaged
    // later, and the list is still put in place.
    read_mark(mark, dead);
    finish_death(folder, dead);
    return;
  }
  if (pc::dos_exists(mark_work.c_str())) {
    // A death never committed: the hero lives on, the old list stays.
    pc::dos_unlink(work.c_str());
    pc::dos_unlink(mark_work.c_str());
    return;
  }
  // A list left by an older rebuilding: beside the list it may be short and
  // goes; alone it was written whole and becomes the list.
  if (!pc::dos_exists(work.c_str())) return;
  if (pc::dos_exists(list.c_str())) pc::dos_unlink(work.c_str());
  else pc::dos_rename(work.c_str(), (folder + kListName).c_str());
}

bool show_score_list(const std::string& file) {
  clrscr();
  pc::DosFile* f = pc::dos_fopen(file.c_str(), "r");
  if (!f) return false;
  textcolor(kWhite);
  writeln(" Best adventurers: ");
  textcolor(kYellow);
  writeln("EXP \t Information");
  textcolor(kRed);
  writeln(std::string(75, '\xC4'));
  std::string value, who, how;
  for (int shown = 0; shown < 8 && read_line(f, value, 255) && !value.empty(); ++shown) {
    if (!read_line(f, who, 80) || !read_line(f, how, 80)) how.clear();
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

void death_sequence() {
  char start[80] = "C:\\";
  pc::dos_getcwd(start, sizeof start);
  const std::string start_dir = start;
  clrscr();
  hero.experience += int32_t(hero.level) * class_factor(hero.hero_class);
  textcolor(kLightCyan);
  writeln("Short is the road of those who walk it bravely,");
  writeln("and cold the ground where the last of them lie;");
  writeln("yet by campfires and ruins their songs are sung,");
  writeln("and the brave souls live on when the night is long.");
  writeln();
  writeln();
  writeln();
  textcolor(kLightGray);
  writeln(" [ Hold on a moment, please... ]");
  writeln();
  record_close(files.save);
  // The list takes the hero, NDV.PLD refuses him and his save goes as one.
  DeadHeroFiles dead{in_folder(start_dir, game.save_name), in_folder(start_dir, "NDV.PLD")};
  const DeathWritten written = add_score_entry(cnf.game_path, score_entry_for(hero.experience), dead);
  if (written == DeathWritten::kNothing) {
    // Nothing of the death is on the disk: the hero is neither listed nor
    // refused, and his save stands as last written, so it is what he is. The
    // level and the campaign are left as that save found them.
    textcolor(kWhite);
    writeln(io_error_line("The score list cannot be written to", game_file("NDV.HSC"), IoFault::kWrite));
    writeln("Your death is not written: " + hero.name + " can be played again from the last save.");
    textcolor(kLightBlue);
    write("[Tap a key]");
    if (pc::dos_getch() == 0) pc::dos_getch();
    pc::exit_program(2);
  }
  if (written == DeathWritten::kAtNextStart) writeln("The score list is put in order at the next start.");
  textcolor(kLightBlue);
  write("[Tap a key]");
  if (pc::dos_getch() == 0) pc::dos_getch();
  textcolor(kWhite);
  if (show_score_list(game_file("NDV.HSC"))) play_sound_list("DeathGotMe");
  gotoxy(1, 25);
  textcolor(kWhite);
  write("[Press a key \xFE Your experience was " + std::to_string(hero.experience) + " ]");
  if (pc::dos_getch() == 0) pc::dos_getch();
  writeln();
  clrscr();
  // What the hero changed stays as he left it, for a campaign that goes on.
  keep_played_level();
  campaign_choice(start_dir);
  writeln("[ Thanks for playing NdV - You weren`t useless one ]");
  writeln();
  pc::exit_program(0);
}

}  // namespace classic
