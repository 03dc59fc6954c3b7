// The title screen and front menu. While the menu waits for a key the timer tick
// sweeps a coloured band over the logo and plays the title tune.
#include "classic/program/title_screen.h"

#include <array>

#include "classic/core/game_state.h"
#include "classic/core/random.h"
#include "classic/core/record_file.h"
#include "classic/core/speaker_tunes.h"
#include "classic/core/text_screen.h"
#include "platform/pc.h"

namespace classic {

// The state the menu and the timer handler share: the band's column and colour mode, the tune's
// note and half, the two saved interrupt vectors and whether the handler is hooked.
TitleState title_state;
const pc::RunStateReset reset_title_state("title_state", title_state);

namespace {

using namespace pc::crt;

// The logo: four rows of block characters.
constexpr std::array<const char*, 4> kMarqueeLines = {
    "\xDB\xDB\xDB \xDB  \xDB \xDB\xDB\xDC \xDB\xDB\xDC  \xDC\xDB\xDC \xDB  \xDB \xDC\xDB\xDC ",
    " \xDB  \xDB  \xDB \xDB \xDB \xDB\xDC\xDF  \xDB\xDC\xDB \xDB  \xDB \xDB\xDC\xDB ",
    " \xDB  \xDB  \xDB \xDB \xDB \xDB \xDB  \xDB \xDB \xDF\xDC\xDC\xDF \xDB \xDB ",
    " \xDB  \xDF\xDC\xDC\xDF \xDB\xDB\xDF \xDB  \xDB \xDB \xDB  \xDF\xDF  \xDB \xDB ",
};

// 96 notes, each held two ticks: a slow, low round of the north; 0 rests.
constexpr std::array<uint16_t, 96> kTitleTune = {
    131, 131, 147, 156, 165, 156, 147, 0,   131, 131, 147, 156, 175, 165, 156, 0,
    165, 165, 175, 165, 156, 147, 139, 0,   131, 139, 147, 156, 147, 139, 131, 0,
    156, 156, 165, 175, 165, 156, 147, 0,   147, 156, 165, 156, 147, 139, 131, 0,
    131, 131, 147, 156, 165, 156, 147, 0,   131, 131, 147, 156, 175, 165, 156, 0,
    175, 175, 165, 156, 147, 139, 131, 0,   139, 147, 156, 165, 156, 147, 139, 0,
    131, 147, 131, 139, 131, 0,   131, 0,   131, 131, 131, 0,   131, 0,   0,   0};

// Modes above 6 count as 1. Modes 1 and 5 give black, 2 blue, 3 cyan, 4 dark gray, and 0 or 6 fall
// to cyan; for example, mode 7 gives black.
uint8_t band_colour() {
  switch (title_state.band_colour_mode > 6 ? 1 : title_state.band_colour_mode) {
    case 1: return kBlack;
    case 2: return kBlue;
    case 3: return kCyan;
    case 4: return kDarkGray;
    case 5: return kBlack;
    default: return kCyan;
  }
}

// Each tick first calls the old tick handler, which hook_title_timer moved to vector 0x64. It then
// redraws the four logo rows at columns 18 to 51, rows 3 to 6, with five cells in the band colour.
// Last it sounds the current note and waits 50 ms.
void marquee_timer_isr(pc::Regs&) {
  pc::Regs chain;
  pc::int86(0x64, chain);
  for (int i = 0; i < 4; ++i) {
    std::string line = kMarqueeLines[size_t(i)];
    line.resize(34, ' ');  // the band runs five columns past the logo's 31
    for (int c = 0; c < int(line.size()); ++c) {
      bool in_band = c >= title_state.marquee_pos && c < title_state.marquee_pos + 5;
      put_cell(18 + c, i + 3, uint8_t(line[size_t(c)]), in_band ? band_colour() : uint8_t(kLightCyan));
    }
  }
  // The band starts at columns 0 to 29. At 29 it covers padded columns 29 to 33. The next tick
  // wraps it to 0 and rolls a new colour mode.
  if (++title_state.marquee_pos >= 30) {
    title_state.marquee_pos = 0;
    title_state.band_colour_mode = roll(5);
  }
  // tune_pos counts from 1, so note 1 is index 0. A rest (0) is passed to the speaker as 32000,
  // not as 0.
  uint16_t note = kTitleTune[size_t(title_state.tune_pos - 1)];
  speaker_tone(note ? note : 32000);
  pc::delay_ms(50);
  // Each note sounds for two ticks: the first sets tune_half, and the second clears it and steps
  // on. Note 96 is the exception: on its first tick the tune restarts at note 1, so it sounds for
  // one tick only.
  if (title_state.tune_pos == 96) {
    title_state.tune_half = false;
    title_state.tune_pos = 1;
  } else if (title_state.tune_half) {
    title_state.tune_half = false;
    ++title_state.tune_pos;
  } else {
    title_state.tune_half = true;
  }
}

int read_menu_key() {
  return pc::key_byte(read_key_code());
}

void wait_key() { read_key_code(); }

}  // namespace

// Without an argument the answer is "*", which game_main takes as the sign to show the usage text.
// A name with no dot gets ".NVS", so MERLIN becomes MERLIN.NVS, while MERLIN.SAV is kept as it is.
std::string hand_over_name(int argc, char** argv) {
  if (argc < 2) return "*";
  std::string name = argv[1];
  if (name.find('.') == std::string::npos) name += ".NVS";
  return name;
}

// A second call while hooked does nothing, so vector 0x64 is never overwritten with the marquee
// handler itself. The old tick handler is parked at 0x64 before the new one takes 0x1C, so the
// chain is in place by the first tick.
void hook_title_timer() {
  if (title_state.hooked) return;
  title_state.saved_1c = pc::get_vector(0x1C);
  title_state.saved_64 = pc::get_vector(0x64);
  pc::poke8(0x65 * 4, 1);
  pc::poke8(0x65 * 4 + 2, 1);
  pc::set_vector(0x64, title_state.saved_1c);
  pc::set_vector(0x1C, marquee_timer_isr);
  title_state.hooked = true;
}

// Both vectors go back to what hook_title_timer saved. The speaker is silenced because the last
// tick may have left a tone sounding.
void unhook_title_timer() {
  if (!title_state.hooked) return;
  pc::set_vector(0x1C, title_state.saved_1c);
  pc::set_vector(0x64, title_state.saved_64);
  title_state.hooked = false;
  speaker_off();
}

void show_title_screen() {
  textbackground(kBlack);
  clrscr();
  writeln();
  textcolor(kLightGreen);
  write("  The keepers of the old tales");
  textcolor(kGreen);
  writeln(" bring you a journey into the cold north...");
  gotoxy(7, 8);
  textcolor(kWhite);
  write("Told anew for the long winter nights of Tundravale.");
  gotoxy(11, 9);
  write("Every rune and every road of it our own.");
  textcolor(kYellow);
  gotoxy(8, 10);
  write("\xDA" + std::string(61, '\xC4') + "\xBF");
  for (int row = 11; row <= 17; ++row) {
    gotoxy(8, row);
    write("\xB3" + std::string(61, ' ') + "\xB3");
  }
  gotoxy(8, 18);
  write("\xC0" + std::string(61, '\xC4') + "\xD9");
  textcolor(kLightGray);
  const char* verse[] = {"When the star fell burning and the winters did not end,",
                         "the old kingdom broke, and its halls went under the ice.",
                         "The few that lived dug deep and kept the fires of the forge,",
                         "and in the thaw of many ages they came up to a changed land",
                         "and gave it a new name: Velmorra, the land that woke."};
  for (int i = 0; i < 5; ++i) {
    gotoxy(10, 11 + i);
    write(verse[i]);
  }
  gotoxy(10, 16);
  textcolor(kWhite);
  write("[Chronicle of the Hrajun]");
  // Every redraw of the title starts the band again at the logo's left edge. The tune is left
  // where it was.
  title_state.marquee_pos = 0;
  const char* menu[][2] = {{"F1", " - The Chronicle: how Velmorra came to be"},
                           {"F2", " - Create Character/Choose adventure (HEROGN.EXE)"},
                           {"F3", " - Quit NdV (Exit to DOS)"},
                           {"F4", " - Enter to Velmorra (Start NdV Session)"}};
  for (int i = 0; i < 4; ++i) {
    gotoxy(10, 19 + i);
    textcolor(kWhite);
    write(menu[i][0]);
    textcolor(kBrown);
    write("> ");
    textcolor(kWhite);
    write(menu[i][1]);
  }
  gotoxy(15, 24);
  textcolor(kLightBlue);
  write("What thou wish to do: ");
}

// The chronicle is shown 24 lines a page, each line stripped of its line ends and cut to 79
// columns, with a key after every page. A missing file is reported and the menu carries on.
void show_story_file() {
  clrscr();
  textcolor(kCyan);
  pc::DosFile* story = pc::dos_fopen("ndvstory.txt", "r");
  if (!story) {
    // Without the story the menu carries on.
    writeln("The chronicle (ndvstory.txt) is missing from the game directory.");
    textcolor(kLightBlue);
    write("[Press any key to continue]");
    wait_key();
    return;
  }
  char buffer[256];
  bool more = true;
  while (more) {
    for (int line = 0; line < 24; ++line) {
      if (!pc::dos_fgets(buffer, sizeof buffer, story)) {
        more = false;
        break;
      }
      std::string text = buffer;
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      writeln(text.substr(0, 79));
    }
    textcolor(kLightBlue);
    write("[Press any key to continue]");
    wait_key();
    writeln();
    textcolor(kCyan);
    if (more && pc::dos_feof(story)) more = false;
  }
  pc::dos_fclose(story);
}

// The hand-over file is written before the title appears; game_main reads its first line
// afterwards. F1 and F2 unhook the timer while the story or HEROGN runs, then redraw the title,
// and the loop hooks it again. The tune is reset only here, so it resumes where it stopped.
bool front_menu(int argc, char** argv) {
  hide_cursor();
  std::string name = hand_over_name(argc, argv);
  // Written whole under its work name, and only then in place of the old.
  if (!pc::replace_file_whole(kHandOverName,
                              [&name](const std::string& to) { return write_text_lines(to, {name, name}); }))
    io_error_stop("The hero's name cannot be written to", kHandOverName, IoFault::kWrite);
  textcolor(kBlack);
  textbackground(kBlack);
  title_state.tune_pos = 1;
  title_state.tune_half = false;
  show_title_screen();
  bool play = false;
  for (;;) {
    hook_title_timer();
    int key;
    // The codes 59 to 62 are the scan codes of F1 to F4, matching the menu; any other key is read
    // and ignored.
    while ((key = read_menu_key()) < 59 || key > 62) {
    }
    if (key == 59) {
      unhook_title_timer();
      show_story_file();
      show_title_screen();
    } else if (key == 60) {
      unhook_title_timer();
      textcolor(kWhite);
      textbackground(kBlack);
      clrscr();
      writeln("[ Loading HEROGN.EXE ]");
      int code = 0;
      pc::dos_spawn("herogn.EXE", "", &code);
      textcolor(kLightCyan);
      textbackground(kBlack);
      write("[ Returning to NdV \xFE Press a key ]");
      wait_key();
      show_title_screen();
    } else {
      // F3 and F4 both leave the menu, but only F4 starts a session; F3 prints the exit line and
      // returns false.
      play = key == 62;
      break;
    }
  }
  unhook_title_timer();
  if (!play) {
    textcolor(kWhite);
    clrscr();
    writeln("[ Exit from NdV ]");
    writeln();
    return false;
  }
  clrscr();
  return true;
}

}  // namespace classic
