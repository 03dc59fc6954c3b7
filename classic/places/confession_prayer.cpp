// The confessional, where the hero confesses a sin to a holy man, and the
// altar, where he prays for a virtue by drawing its holy figure and speaking
// its mantra.
#include "classic/places/confession_prayer.h"

#include <array>
#include <string>

#include "classic/core/doc_topics.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_damage.h"
#include "classic/core/hero_panel.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/speaker_tunes.h"
#include "classic/core/text_screen.h"
#include "classic/places/hero_goods.h"
#include "classic/places/places.h"
#include "platform/pc.h"

namespace classic {
namespace {

using namespace pc::crt;

// Every text written in this file goes on a black background, in the given colour, at a 1-based
// column and row.
void at(int column, int row, uint8_t colour, const std::string& text) {
  textcolor(colour);
  textbackground(kBlack);
  gotoxy(column, row);
  write(text);
}

// Thirty-eight spaces from column 3 blank columns 3 to 40, on each of rows 12 to 23.
void clear_rows_12_to_23() {
  for (int row = 12; row <= 23; ++row) at(3, row, kLightGray, std::string(38, ' '));
}

// The word is compared to the whole upper-cased line the hero typed. The flag indexes hero.sins.
struct Sin {
  const char* word;
  SinFlag flag;
  std::array<const char*, 3> answer;
};
// In the order they are weighed.
constexpr std::array<Sin, 6> kSins = {{
    {"SEX WITH WHORE", kWhoringSin,
     {"Was she beautiful? Was her", "name \"Fifi\"? Don`t mind. I used to", "have fun with whores too."}},
    {"NEEDLES FIGHTING", kNeedlessFightingSin, {"Sword doesn`t solve", "everything! And even slaining a", "harmless mouse, is big sin!"}},
    {"STEALING", kStealingSin, {"My son... Mundane mammon is not", "most important thing in the world.", "Keep your fingers in your pockets."}},
    {"LIE", kLieSin, {"Tell always the truth. Only that", "way you can survive. Next time", "think twice what you will say."}},
    {"INJUSTICE", kInjusticeSin, {"I am not the judge, but listen", "to your heart. It can tell you what", "is right or wrong."}},
    {"RAGING IN DRUNK", kDrunkRageSin, {"Don`t drink so much at the", "same time! Little glass of good", "wine is allowed."}},
}};

// Each figure row must appear somewhere in the matching drawn row. The mantra is the text after
// the sub-mantra, and the advice holds ten lines picked by roll.
struct AltarVirtue {
  const char* name;
  std::array<const char*, 3> figure;  // rows 6, 7 and 8
  const char* mantra;
  std::array<const char*, 10> advice;
};
// The order 1 to 5 matches the choice keys, and pray_at_altar also uses it to index hero.virtues.
constexpr std::array<AltarVirtue, 5> kAltarVirtues = {{
    {"SPIRITUALITY", {" ***** ", " * * * ", "   *   "}, "JEMM",
     {"Go often in temples and churches.", "Pray to the Gods.", "Remember your God advices.", "Take a confessions.",
      "Don`t lapse to mundade entertainments.", "Take a confessions.", "Keep the God always in your mind.",
      "Don`t pray for nothing.", "Listen voice of your heart.", "Walk the holy path."}},
    {"HONOUR", {"    *  ", " * * * ", "  *    "}, "HAMU",
     {"Don`t kill the creatures for nothing.", "Keep your promises.", "Don`t praise yourself if not necessary.",
      "If want something, earn it, don`t steal.", "Don`t lie.", "Don`t rage in the drunk.", "Help the helpless.",
      "Honour other persons.", "Honour your God.", "Don`t lapse to dishonourable acts."}},
    {"VALOR", {"   *   ", "  * *  ", " ***** "}, "AMRA",
     {"Don`t escape from the battle.", "Don`t fight for a fun.", "Fight to live or death.",
      "Be brave in front of big creatures.", "Forget your fear.", "Love the danger.",
      "Don`t fear to fight without weapon.", "Don`t be foolhardy.", "Think only the victory in the battle.",
      "Help the helpless in the danger."}},
    {"HONESTY", {"  ***  ", " * * * ", "  ***  "}, "TUM",
     {"Tell always the truth.", "Don`t lie even your name.", "Don`t steal.", "Return borrowed items.",
      "Be honest to yourself.", "Don`t fear to say your opinion.", "Try to teach the others.",
      "Your God is watching you all the time", "Sometimes it`s good to be quiet.",
      "Little lie is as wrong as a big lie."}},
    {"JUSTICE", {"  *  *  ", " **  ** ", "  ****  "}, "EMAM",
     {"Let the harmless creatures escape.", "Don`t fight if it`s not necessary.", "Listen your heart.", "Don`t steal.",
      "Don`t try to judge anybody without thinking.", "Resist the injustice.", "Help victims of injustice.",
      "Judge yourself as the others.", "Don`t trust to your eys.", "Everything is not your business."}},
}};

// A sub-mantra's position plus one picks the prayer's effect: 1 advice, 2 the virtue's measure, 3
// a raise paid in hit points, 4 a raise paid in gold.
constexpr std::array<const char*, 4> kSubMantras = {"TAR", "UMA", "OAT", "KUM"};

void draw_altar(uint8_t colour) {
  at(10, 5, colour, " \xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
  // The frame's inside rows are 14 blanks spanning columns 12 to 25. These are exactly the columns
  // the drawing hand can reach, so only cells it visited read back as non-blank.
  for (int row = 6; row <= 8; ++row) at(10, row, colour, " \xB3              \xB3");
  at(10, 9, colour, " \xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9");
}

// Little flames over the altar stone, one of five pictures.
void draw_flames(int picture, uint8_t colour) {
  static constexpr std::array<std::array<const char*, 3>, 5> kFlames = {{
      {"   ^    ^   ", "  ( )  ( )  ", "   |    |   "},
      {"  ^   ^   ^ ", " ( ) ( ) ( )", "  |   |   | "},
      {" ^  ^^  ^   ", "(( )( )( )) ", " |  ||  |   "},
      {"   ^^  ^^   ", "  (())(())  ", "   ||  ||   "},
      {"  ^ ^ ^ ^   ", " (^)(^)(^)  ", "  | | | |   "},
  }};
  // The blank altar is redrawn before each picture, so nothing from the previous picture outside
  // the new one's characters stays on screen.
  draw_altar(kYellow);
  for (int row = 0; row < 3; ++row) at(13, 6 + row, colour, kFlames[size_t(picture % 5)][size_t(row)]);
}

}  // namespace

// virtue is 1 to 5. For SPIRITUALITY, the first drawn row must contain " ***** ", and likewise the
// other two rows.
bool figure_matches(int virtue, const std::array<std::string, 3>& rows) {
  const AltarVirtue& v = kAltarVirtues[size_t(virtue - 1)];
  for (int i = 0; i < 3; ++i)
    if (rows[size_t(i)].find(v.figure[size_t(i)]) == std::string::npos) return false;
  return true;
}

std::array<std::string, 3> figure_on_screen() {
  std::array<std::string, 3> rows;
  for (int i = 0; i < 3; ++i)
    for (int column = 13; column <= 22; ++column) rows[size_t(i)] += screen_char(column, 6 + i) == ' ' ? ' ' : '*';
  return rows;
}

// The screen box saved here is restored on both exits.
void confession() {
  save_screen_box(1, 1, 42, 24);
  draw_wide_frame("CONFESSION");
  const char* story[] = {"You slowly sit to the confessional", "and think the sins what you have done.",
                         "Holy man looks you from other side of", "the lattice. He asks you:",
                         "\"Well, my child, speak now. We have", " time. What is type of sin you have", " done.\""};
  for (int i = 0; i < 7; ++i) at(3, 3 + i, kBrown, story[i]);
  at(3, 10, kLightGreen, " Possible sins: Stealing,Lie,Injustice,");
  at(3, 11, kLightGreen, " Sex with whore,Needles fighting,");
  at(3, 12, kLightGreen, " Raging in drunk.");
  at(3, 14, kYellow, " Write your sin: ");
  const std::string typed = edit_text_field(18, kYellow, kBlack, "");
  uint8_t& justice = hero.virtues[kJustice];
  // An empty line or a single space costs Spirituality, Honour and Honesty 5 each, and only for a
  // virtue above 10.
  if (typed.empty() || typed == " ") {
    for (int v : {kSpirituality, kHonour, kHonesty})
      if (hero.virtues[size_t(v)] > 10) hero.virtues[size_t(v)] = uint8_t(hero.virtues[size_t(v)] - 5);
    put_message("Holy Man tells you to come back if you feel guilty.", true);
    restore_screen_box();
    return;
  }
  const std::string line = ascii_upper(typed);
  raise_virtue(kSpirituality, 10, 240);
  // An unknown sin still gains Spirituality and gets this general answer. It costs 5 Justice for
  // each sin still on record.
  std::array<const char*, 3> answer = {"You have weird sins?!", "Be pure, be holy.", "That`s the way..."};
  // Example: a hero with stealing and lie on record confesses "LIE". STEALING costs 5 Justice,
  // taking 100 to 95. LIE then adds 15, giving 110, and clears the lie.
  for (const Sin& sin : kSins) {
    uint8_t& flag = hero.sins[size_t(sin.flag)];
    if (line == sin.word) {
      answer = sin.answer;
      if (flag == 0) {
        // A sin confessed that was never done is a lie told to a holy man.
        if (justice > 10) justice = uint8_t(justice - 10);
        // A false confession of whoring also records a lie.
        if (sin.flag == kWhoringSin) hero.sins[kLieSin] = 1;
      } else {
        if (justice < 240) justice = uint8_t(justice + 15);
        flag = 0;
      }
    } else if (flag != 0 && justice > 10) {
      justice = uint8_t(justice - 5);
    }
  }
  at(3, 16, kLightGreen, "Holy man thinks a second, then");
  at(3, 17, kLightGreen, "he says:");
  at(3, 18, kLightGreen, std::string("\"") + answer[0]);
  at(4, 19, kLightGreen, answer[1]);
  at(4, 20, kLightGreen, std::string(answer[2]) + "\"");
  at(3, 22, kLightGreen, "Advice or not, sin is compensated now.");
  put_message("Any key to enter narrow path.", true);
  restore_screen_box();
}

namespace {

// The virtue prayed for, 1..5, asked on the altar screen; 0 for Escape.
int choose_altar_virtue() {
  draw_wide_frame("PRAYING AT ALTAR");
  at(3, 3, kLightBlue, "You kneel to front of the altar.");
  draw_altar(kYellow);
  at(10, 10, kWhite, "      ALTAR");
  at(3, 12, kLightBlue, "You conctrate and begin to see strange");
  at(3, 13, kLightBlue, "symbols flashing on the altar stone.");
  at(3, 14, kLightBlue, "You hear whispering voice asking you");
  at(3, 15, kLightBlue, "for what virtue you wish to pray:");
  const char* choices[] = {"1. Spirituality", "2. Honour", "3. Valor", "4. Honesty", "5. Justice"};
  for (int i = 0; i < 5; ++i) at(5, 17 + i, kYellow, choices[i]);
  at(3, 23, kLightGreen, "Virtue (<ESC> to exist,<?> for help):");
  for (;;) {
    const int key = read_key_code();
    if (key == '?') show_doc_topic(doc_topic::kPraying);
    if (key == 27) return 0;
    if (key >= '1' && key <= '5') return key - '0';
  }
}

// The hero draws the holy figure on the altar stone with the cursor keys,
// Space when it is ready.
void draw_holy_figure(const AltarVirtue& virtue) {
  clear_rows_12_to_23();
  const char* drawing[] = {"Now you must draw the holy figure on", "the altar stone. You can control your",
                           "hand by cursor keys, press SPACE when", "figure is ready. [ Read documents to",
                           "see what kind of figure you should", "draw ]"};
  for (int i = 0; i < 6; ++i) at(3, 12 + i, kWhite, drawing[i]);
  at(3, 18, kWhite, "So, Draw figure for: ");
  textcolor(kLightRed);
  write(virtue.name);

  // The hand starts at column 19, row 7, inside the altar frame.
  int column = 19, row = 7;
  for (;;) {
    // Code 30 marks the hand while it waits for a key, and code 31 is left behind when it moves.
    // Every cell the hand visits therefore reads as non-blank, which makes the hand's path the
    // drawing.
    put_cell(column, row, 30, kYellow);
    const int key = read_key_code();
    put_cell(column, row, 31, kWhite);
    if (key == ' ') break;
    switch (key) {
      case pc::extended_key(pc::scan::kUp): if (row != 6) --row; break;
      // A diagonal move happens only when both its row limit and its column limit allow it.
      case pc::extended_key(pc::scan::kPgUp): if (row != 6 && column != 25) ++column, --row; break;
      case pc::extended_key(pc::scan::kPgDn): if (row != 8 && column != 25) ++column, ++row; break;
      case pc::extended_key(pc::scan::kEnd): if (row != 8 && column != 12) --column, ++row; break;
      case pc::extended_key(pc::scan::kHome): if (row != 6 && column != 12) --column, --row; break;
      case pc::extended_key(pc::scan::kRight): if (column != 25) ++column; break;
      case pc::extended_key(pc::scan::kDown): if (row != 8) ++row; break;
      case pc::extended_key(pc::scan::kLeft): if (column != 12) --column; break;
      default: break;
    }
  }
}

// The sub-mantra's number, 1..4, when both mantras are right; 0 (and told)
// when either is wrong.
int check_mantras(const std::string& mantra, const AltarVirtue& virtue) {
  const std::string sub = mantra.substr(0, 3);
  const std::string virtue_mantra = mantra.substr(4);
  int sub_number = 0;
  for (size_t i = 0; i < kSubMantras.size(); ++i)
    if (sub == kSubMantras[i]) sub_number = int(i) + 1;
  const bool virtue_right = virtue_mantra == virtue.mantra;
  if (virtue_right && sub_number != 0) return sub_number;
  put_message(!virtue_right && sub_number == 0 ? "Both mantras are wrong!"
              : !virtue_right                  ? "Virtue mantra is wrong!"
                                               : "Sub-mantra is wrong!",
              true);
  return 0;
}

// The flames dance while the hero prays; true when a key stopped the prayer.
bool prayer_stopped() {
  at(3, 18, kWhite, " Praying. Press any key to stop:");
  static constexpr std::array<uint8_t, 4> kFlameColours = {kLightRed, kGreen, kLightGreen, kYellow};
  bool stopped = false;
  for (int round = 0; round < 20 && !stopped; ++round) {
    for (int picture = 0; picture < 5 && !stopped; ++picture) {
      speaker_beep(1, 100);
      draw_flames(picture, kFlameColours[size_t((round + picture) % 4)]);
      stopped = pc::dos_kbhit();
    }
  }
  return stopped;
}

// What the prayer of a sub-mantra brings: advice, the virtue's measure, or the
// virtue raised for hit points or for gold.
std::string prayer_answer(int sub_number, const AltarVirtue& virtue, uint8_t& value, const std::string& mantra) {
  const int n = roll(10);
  std::string answer;
  switch (sub_number) {
    case 1: answer = virtue.advice[size_t(n - 1)]; break;
    case 2: answer = std::to_string(value) + "/255"; break;
    case 3:
      if (hero.hit_points < 10) {
        // Below 10 hit points, the hero loses all but one of them. At exactly 10, the answer is
        // only the mantra echoed back.
        hero_take_damage(uint8_t(hero.hit_points > 0 ? hero.hit_points - 1 : 0));
        answer = "You are too weak, prayer failed!";
      } else if (hero.hit_points > 10) {
        if (value < 240) value = uint8_t(value + 10);
        hero_take_damage(10);
        answer = "Virtue has been increased.";
      } else {
        answer = mantra;
      }
      draw_hero_panel();
      break;
    default:
      if (value < 240) value = uint8_t(value + 20);
      // pray_at_altar has already refused this case when gold is below 250.
      hero.gold = uint16_t(hero.gold - 250);
      draw_hero_panel();
      answer = "You lost 250 gold. Virtue increased.";
      break;
  }
  return answer;
}

// The steps of a prayer that end it early: each tells why and gives the map back.
void end_prayer(const char* why) {
  put_message(why, true);
  redraw_map_window();
}

}  // namespace

// The steps must run in order: virtue, figure, mantra, gold check, then the prayer itself. A wrong
// figure or a bad mantra ends the prayer before any of its effects.
void pray_at_altar() {
  const int chosen = choose_altar_virtue();
  if (chosen == 0) {
    redraw_map_window();
    return;
  }
  const AltarVirtue& virtue = kAltarVirtues[size_t(chosen - 1)];
  // The virtue prayed for is assumed to sit in hero.virtues at the same position it has in
  // kAltarVirtues.
  uint8_t& value = hero.virtues[size_t(chosen - 1)];
  draw_holy_figure(virtue);
  const bool right_figure = figure_matches(chosen, figure_on_screen());
  play_sound_list("MysticTune");
  clear_rows_12_to_23();
  at(5, 12, kLightGreen, right_figure ? "Holy figure correct!" : "Wrong figure!");
  if (!right_figure) return end_prayer("You stand up.");
  at(5, 14, kLightGreen, "Write mantra: ");
  const std::string mantra = ascii_upper(edit_text_field(8, kYellow, kBlack, ""));
  // A mantra of four characters or fewer is refused here, which keeps check_mantras' substr(4) in
  // range.
  if (mantra.size() <= 4) return end_prayer("You can not pray without mantra!");
  const int sub_number = check_mantras(mantra, virtue);
  if (sub_number == 0) {
    redraw_map_window();
    return;
  }
  at(3, 16, kWhite, "Right! You start your devotion moment.");
  // Spirituality is raised before the gold checks, so a prayer refused for lack of gold keeps this
  // gain.
  raise_virtue(kSpirituality, roll(3), 250);
  if (sub_number == 3 && hero.gold == 0) return end_prayer("You don`t have any gold!");
  if (sub_number == 4 && hero.gold < 250) return end_prayer("You don`t have enough gold to offer.");
  if (prayer_stopped()) {
    // Reads the key that stopped the prayer, so that key is not passed on to the next prompt.
    read_key_code();
    put_message("Praying stopped! Effects won`t appear...", true);
    // A stopped prayer costs 5 Spirituality, and only while Spirituality is above 5.
    if (hero.virtues[kSpirituality] > 5) hero.virtues[kSpirituality] = uint8_t(hero.virtues[kSpirituality] - 5);
    redraw_map_window();
    return;
  }
  draw_flames(4, kYellow);
  play_sound_list("MysticTune2");
  clear_rows_12_to_23();
  at(5, 12, kLightGreen, "Little flames are dancing on the");
  at(5, 13, kLightGreen, "Altar. They are developing to some");
  at(5, 14, kLightGreen, "letters. You can see the answer to");
  at(5, 15, kLightGreen, "your prayer on the Altar.");
  const std::string answer = prayer_answer(sub_number, virtue, value, mantra);
  at(5, 17, kLightGreen, "The answer is:");
  at(3, 18, kYellow, "\"" + answer + "\"");
  put_message("Any key to get up.", true);
  redraw_map_window();
}

}  // namespace classic
