// game_main: from the front menu into the turn loop and out again.
#include "classic/program/program_entry.h"

#include <array>
#include <string>
#include <vector>

#include "classic/core/configuration.h"
#include "classic/core/core_commands.h"
#include "classic/core/death_and_scores.h"
#include "classic/core/stopped_work.h"
#include "classic/core/game_state.h"
#include "classic/core/level_commit.h"
#include "classic/core/level_pages.h"
#include "classic/core/messages.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/text_screen.h"
#include "classic/program/overlay_ops.h"
#include "classic/program/session.h"
#include "classic/program/title_screen.h"
#include "classic/program/turn_loop.h"
#include "platform/pc.h"

namespace classic {
namespace {

using namespace pc::crt;

void show_usage() {
  textcolor(kWhite);
  for (const char* line : {"", "Exit from NdV", "Reason: No information to open save file", "",
                           "USAGE: NDV [savefile] \t For example: NDV MERLIN",
                           "(In this case must have MERLIN.NVS file on your disk)", "",
                           "If you don`t have any save files (*.NVS) you should",
                           "start NdV with command NDV from dos prompt and create",
                           "character by pressing <F2> from first menu that appears.", ""})
    writeln(line);
}

// The random adventure's welcome: a verse and five short pages in a box,
// shown at every start of a session in it, a key each. Esc ends it at once,
// and whatever was typed meanwhile is dropped, so that no key meant for a page
// reaches the game; a key typed after it is the game's.
void random_adventure_welcome() {
  constexpr int kEsc = 27;
  save_screen_box(6, 5, 30, 15);
  textcolor(kBlack);
  textbackground(kWhite);
  auto framed = [](const std::string& text) {
    std::string t = text.substr(0, 28);
    return "\xBA" + t + std::string(28 - t.size(), ' ') + "\xBA";
  };
  auto show = [&](const std::array<std::string, 8>& lines, int first_row) {
    for (int i = 0; i < 8; ++i) {
      gotoxy(6, first_row + i);
      write(framed(lines[size_t(i)]));
    }
  };
  gotoxy(6, 5);
  write("\xC9\xCD Welcome to NdV-RandomAdv \xCD\xBB");
  gotoxy(6, 6);
  write(framed(""));
  show({"  Down where the cold winds", "  howl through the stone,", "  the caves of doom wait", "  for the brave alone.",
        "  Three keys lie buried,", "  deep, where none has been;", "  the tower keeps its secret", "  till the keys are seen."},
       7);
  gotoxy(6, 15);
  write("\xC8\xCD\xCD [ Press a key ] \xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC");
  bool more = read_key_code() != kEsc;
  const std::array<std::array<std::string, 8>, 5> pages = {{
      {" Story: Page I", " A few brave people founded", " a village near the caves", " of doom, with their tower",
       " and dark caves. You are", " one of the villagers.", "", ""},
      {" Story: Page II", " The others keep shops and", " offices; you are the one", " who goes out adventuring,",
       " to find what the tower", " hides.", "", ""},
      {" Story: Page III", " Three keys open the tower.", " They lie deep in the", " caves, far below the",
       " village.", "", "", ""},
      {" Story: Page IV", " Monsters angry and calm,", " old magic, weapons and", " armour, and wandering",
       " traders are down there.", "", "", ""},
      {" Story: Page V", " With luck and skill you", " may solve the tower`s", " quest. The villagers sell",
       " their goods, and your home", " is worth a visit.", "", ""},
  }};
  for (size_t i = 0; more && i < pages.size(); ++i) {
    show(pages[i], 7);
    more = read_key_code() != kEsc;
  }
  pc::keyboard_flush();
  textbackground(kBlack);
  restore_screen_box();
}

void end_session() {
  clrscr();
  textcolor(kWhite);
  textbackground(kBlack);
  writeln("Thanks for playing NdV ... ");
  writeln("Try to get your normal role back!");
  writeln();
  if (game.session_state == kAbnormalEnd) {
    writeln();
    writeln("[ NdV session abnormal termination \t Check your installation, please ]");
    writeln();
    // Why, last, so that it stays on the screen the program leaves; a key
    // first, so that it is read before a window closes.
    if (!game.end_reason.empty()) {
      for (const std::string& line : game.end_reason) writeln(line);
      writeln();
      textcolor(kLightBlue);
      write("[Tap a key]");
      read_key_code();
      // The key is taken: its prompt goes, the reason stays.
      gotoxy(1, wherey());
      textcolor(kWhite);
      clreol();
    }
    return;
  }
  if (game.session_state == kHeroDied) death_sequence();
  write_hero_record();
  write_level_record();
  for (RecordFile* f : {&files.save, &files.level, &files.objects, &files.weapons, &files.armours, &files.items,
                        &files.creatures, &files.locations, &files.info, &files.messages})
    record_close(*f);
}

}  // namespace

int game_main(int argc, char** argv) {
  pc::reset_run_state();
  // What a stopped program left is settled before the front menu writes
  // anything, or HEROGN makes a hero; a file kept as it was is told.
  const std::vector<std::string> kept = settle_stopped_work();
  if (!kept.empty()) {
    textcolor(kWhite);
    for (const std::string& line : kept) writeln(line);
    textcolor(kLightBlue);
    write("[Tap a key]");
    read_key_code();
  }
  if (!front_menu(argc, argv)) return 0;
  std::string line;
  if (!read_first_line(kHandOverName, line)) {
    textcolor(kWhite);
    writeln(std::string(kHandOverName) + " not found!");
    wait_for_enter();
    return 0;
  }
  line = ascii_upper(line);
  if (line == "*") {
    show_usage();
    return 0;
  }
  game.save_name = line.substr(0, 12);
  clrscr();
  hero.name = "1234567";
  if (show_score_list()) {
    gotoxy(1, 25);
    textcolor(kWhite);
    write("[Tap a key]");
    read_key_code();
  }
  clear_pending_key();
  clear_message_history();
  game.session_started = false;
  game.barkeeper_present = false;
  textcolor(kWhite);
  textbackground(kBlack);
  game.session_state = kPlaying;
  clrscr();
  game.dressing_turns = game.undressing_turns = 1;
  read_cnf();
  if (game.session_state != kAbnormalEnd) {
    if (!overlay_file_present()) {
      writeln("NDV.OVR not found in " + cnf.program_path);
      return 1;
    }
    load_session();
  }
  if (game.session_state != kAbnormalEnd) {
    game.hero_can_act = true;
    if (is_random_adventure(hero.adventure_base) && !game.session_started)
      random_adventure_welcome();
    if (files.creature_file_cut) {
      put_message(hero.adventure_base + ".CRD is damaged: its last creature is cut short and left out.", true);
      files.creature_file_cut = false;
    }
    game.session_started = true;
    game.resting = game.learning = game.multi_turn_action = false;
    run_turn_loop();
  }
  end_session();
  return game.session_state == kAbnormalEnd ? 1 : 0;
}

}  // namespace classic
