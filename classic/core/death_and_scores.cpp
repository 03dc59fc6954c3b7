// The score list and the hero's death: the verse, the score file rebuilt with
// the new entry, and the campaign's reset or continuation.
#include "classic/core/death_and_scores.h"

#include <cstdlib>
#include <vector>

#include "classic/core/cnf_record.h"
#include "classic/core/core_commands.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_names.h"
#include "classic/core/level_commit.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_stuff.h"
#include "classic/core/random_adventure.h"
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

// The folder the adventure of `adventure_base` is reset in.
std::string adventure_folder(const std::string& adventure_base, const std::string& start_dir) {
  const std::string folder = pc::dos_folder_part(adventure_base);
  return folder_to_enter(folder.empty() ? start_dir : folder);
}

void unpack_again(const std::string& start_dir) {
  writeln("Reset");
  clrscr();
  writeln();
  write("Resetting \xFE Please wait...");
  writeln();
  const AdventureReset reset = unpack_adventure_again(hero.adventure_base, start_dir);
  if (reset != AdventureReset::kDone) writeln(adventure_reset_refusal(reset, hero.adventure_base, start_dir));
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
  // The tool's lines go to nul, as caveforg sends them: they would stand in
  // the terminal over the reset's screen and stay there after the game.
  return "-o " + adventure_base + ".DTA *.CRD *.WPD *.THD *.ARD *.ACT *.CVE *.SMB *.OUT *.OSM > nul";
}

AdventureReset unpack_adventure_again(const std::string& adventure_base, const std::string& start_dir) {
  if (pc::dos_chdir(adventure_folder(adventure_base, start_dir).c_str()) != 0) return AdventureReset::kNoFolder;
  std::string tool = "PKUNZIP.EXE";
  if (!pc::dos_exists(tool.c_str())) tool = game_file("PKUNZIP.EXE");
  int code = -1;
  const std::string args = reset_command_line(adventure_base);
  if (!pc::dos_exists(tool.c_str()) || pc::dos_spawn(tool.c_str(), args.c_str(), &code) != 0 || code != 0) {
    const bool found = pc::dos_exists(tool.c_str());
    pc::dos_chdir(start_dir.c_str());
    return found ? AdventureReset::kNotUnpacked : AdventureReset::kNoTool;
  }
  pc::dos_unlink("PLAYED1");
  write_text_lines("RESET", {"YES"});
  if (pc::dos_exists("PLAYED2")) pc::dos_rename("PLAYED2", "PLAYED1");
  write_text_lines("PLAYED2", {});
  pc::dos_chdir(start_dir.c_str());
  return AdventureReset::kDone;
}

std::string adventure_reset_refusal(AdventureReset reset, const std::string& adventure_base,
                                    const std::string& start_dir) {
  switch (reset) {
    case AdventureReset::kNoFolder:
      return "The adventure's folder " + adventure_folder(adventure_base, start_dir) +
             " cannot be entered: nothing was reset.";
    case AdventureReset::kNoTool: return "PKUNZIP.EXE was not found: nothing was reset.";
    case AdventureReset::kNotUnpacked: return "The adventure could not be unpacked again: nothing was reset.";
    default: return "";
  }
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

// The death's mark: while it is there, the files it names are the death.
std::string death_mark(const std::string& folder) { return folder + "NDV.RIP"; }
std::string score_list(const std::string& folder) { return folder + kScoreListName; }

// The files a death's mark may name: the score list, and NDV.PLD of the
// folder the game runs in and the save of the hero who died there, the one
// handed over to the game (played_save_file); never another hero's save, a
// device, the game's own files or one elsewhere.
bool names_a_death_file(const std::string& folder, const std::string& name) {
  const std::string last = pc::dos_name_part(name);
  const std::string upper = ascii_upper(last);
  std::string here;
  if ((pc::dos_fullpath(last, &here) != pc::kDosOk || ascii_upper(here) != ascii_upper(name)) &&
      ascii_upper(name) != ascii_upper(score_list(folder)))
    return false;
  return upper == ascii_upper(kScoreListName) || upper == kPlayedHeroName ||
         (names_a_played_file(name) && upper == played_save_file());
}

// Whether NDV.PLD still names the hero whose save is `save`: a hero made since
// the death keeps his NDV.PLD and his save.
bool still_names(const std::string& played, const std::string& save) {
  std::string line;
  if (!read_first_line(played, line)) return false;
  return ascii_upper(save_name_of(line)) == ascii_upper(pc::dos_name_part(save));
}

// Builds `folder`'s new list as the file `to` with the entry in its place;
// false when it cannot be written.
bool write_new_list(const std::string& folder, const ScoreEntry& entry, const std::string& to) {
  pc::DosFile* out = pc::dos_fopen(to.c_str(), "w");
  if (!out) return false;
  // Read as the bytes it holds: a stray end-of-file byte must not cut the list short.
  pc::DosFile* in = pc::dos_fopen(score_list(folder).c_str(), "rb");
  if (!in && pc::dos_exists(score_list(folder).c_str())) {
    pc::dos_fclose(out);
    return false;
  }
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
  return pc::dos_fclose(out) == 0;
}

}  // namespace

DeathWritten add_score_entry(const std::string& folder, const ScoreEntry& entry, const DeadHeroFiles& dead) {
  settle_death_files(folder);
  // The list takes the hero, NDV.PLD refuses him and his save goes, as one.
  std::vector<pc::SetFile> files = {
      {score_list(folder), [&](const std::string& to) { return write_new_list(folder, entry, to); }}};
  if (!dead.played.empty() && !dead.save.empty() && still_names(dead.played, dead.save)) {
    files.push_back({dead.played, [](const std::string& to) { return write_text_lines(to, {kDeadHeroWord}); }});
    if (pc::dos_exists(dead.save.c_str())) files.push_back({dead.save, nullptr});
  }
  switch (pc::write_file_set(death_mark(folder), files)) {
    case pc::SetWritten::kSaved: return DeathWritten::kWhole;
    case pc::SetWritten::kNotReplaced: return DeathWritten::kAtNextStart;
    default: return DeathWritten::kNothing;
  }
}

pc::SetSettled settle_death_files(const std::string& folder) {
  const auto of_a_death = [&folder](const std::string& name) { return names_a_death_file(folder, name); };
  // A death removes the hero's save, never the list or NDV.PLD.
  const auto the_save = [&folder](const std::string& name) {
    const std::string last = ascii_upper(pc::dos_name_part(name));
    return names_a_death_file(folder, name) && last != ascii_upper(kScoreListName) && last != kPlayedHeroName;
  };
  const pc::SetSettled settled = pc::settle_file_set(death_mark(folder), {of_a_death, the_save});
  pc::settle_earlier_lone_file(score_list(folder), pc::EarlierLoneFile::kRemovedFirst, settled);
  return settled;
}

bool show_score_list(const std::string& file) {
  clrscr();
  pc::DosFile* f = pc::dos_fopen(file.c_str(), "rb");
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
  DeadHeroFiles dead{in_folder(start_dir, game.save_name), in_folder(start_dir, kPlayedHeroName)};
  const DeathWritten written = add_score_entry(cnf.game_path, score_entry_for(hero.experience), dead);
  if (written == DeathWritten::kNothing) {
    // Nothing of the death is on the disk: the hero is neither listed nor
    // refused, and his save stands as last written, so it is what he is. The
    // level and the campaign are left as that save found them.
    textcolor(kWhite);
    writeln(io_error_line("The score list cannot be written to", game_file(kScoreListName), IoFault::kWrite));
    writeln("Your death is not written: " + hero.name + " can be played again from the last save.");
    textcolor(kLightBlue);
    write("[Tap a key]");
    read_key_code();
    pc::exit_program(2);
  }
  if (written == DeathWritten::kAtNextStart) writeln("The score list is put in order at the next start.");
  textcolor(kLightBlue);
  write("[Tap a key]");
  read_key_code();
  textcolor(kWhite);
  if (show_score_list(game_file(kScoreListName))) play_sound_list("DeathGotMe");
  gotoxy(1, 25);
  textcolor(kWhite);
  write("[Press a key \xFE Your experience was " + std::to_string(hero.experience) + " ]");
  read_key_code();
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
