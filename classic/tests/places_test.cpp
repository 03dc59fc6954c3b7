// Locations and entering places, the town gate, the place note and the rumour
// file, on a booted headless machine.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <set>
#include <string>

#include "classic/core/core_commands.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_record.h"
#include "classic/core/level_pages.h"
#include "classic/core/location_record.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff_record.h"
#include "classic/core/messages.h"
#include "classic/core/rumour_file.h"
#include "classic/places/level_exits.h"
#include "classic/places/locations.h"
#include "classic/tests/places_fixture.h"
#include "classic/tests/typed_keys.h"
#include "platform/bios/keyboard_internal.h"
#include "platform/pc.h"
#include "platform/tests/run_program.h"
#include "platform/tests/test_machine.h"

namespace classic {
namespace {

using testing::PlacesTest;
using testing::type_text;

// A record with open_hour 255 is a night place, and these cases expect it to be open from 21
// through 5, across midnight, and shut at 20 and 6. The day store's 8 and 17 are both open hours,
// so 7 and 18 are its first shut hours on either side.
TEST_F(PlacesTest, OpeningHours) {
  LocRecord night = loc(7, "RNDTR", 1, 1);
  night.open_hour = 255;
  LocRecord day = loc(4, "STORE", 1, 1);
  day.open_hour = 8;
  day.close_hour = 17;
  std::string refusal;
  struct Case {
    const LocRecord* loc;
    int hour;
    bool open;
  };
  for (Case c : {Case{&night, 20, false}, Case{&night, 21, true}, Case{&night, 5, true}, Case{&night, 6, false},
                 Case{&day, 7, false}, Case{&day, 8, true}, Case{&day, 17, true}, Case{&day, 18, false}})
    EXPECT_EQ(place_is_open(c.loc->kind, *c.loc, c.hour, "office ", refusal), c.open) << c.hour;
  // Only the refusal text that place_is_open writes through its last argument is checked here; the
  // return value is dropped.
  place_is_open(7, night, 12, "office ", refusal);
  EXPECT_EQ(refusal, "[This is closed. Open times are 21-05.]");
  // The word goes in as given, so its three trailing spaces plus the separating one leave four
  // spaces before "is".
  place_is_open(4, day, 3, "Shop   ", refusal);
  EXPECT_EQ(refusal, "[Shop    is closed]");
  // A bar with the night mark gets its own refusal instead of the open times a kind 7 place shows.
  LocRecord bar = loc(5, "BAR", 1, 1);
  bar.open_hour = 255;
  place_is_open(5, bar, 12, "bar", refusal);
  EXPECT_EQ(refusal, "[Bar will open again tonight.]");
}

// With kind 0 the word follows the cell value alone. Other kinds give a fixed word whatever the
// cell. Kind 12 returns the record's own name, as the casino shows.
TEST_F(PlacesTest, PlaceWordsByCellAndKind) {
  LocRecord none = loc(0, "", 1, 1);
  EXPECT_EQ(place_word(245, 0, none), "Shop   ");
  EXPECT_EQ(place_word(18, 1, none), "Cave   ");
  EXPECT_EQ(place_word(230, 1, none), "Tower. ");
  EXPECT_EQ(place_word(245, 4, none), "artisan/general store");
  EXPECT_EQ(place_word(245, 2, none), "weapon smiths");
  EXPECT_EQ(place_word(157, 7, none), "office ");
  LocRecord casino = loc(12, "Lucky Man`s Paradise Casino", 1, 1);
  EXPECT_EQ(place_word(254, 12, casino), "Lucky Man`s Paradise Casino");
}

// The first two records share 5,5 and the last two share 7,7. Outdoors the kind 6 record at 5,5 is
// passed over, so RNDALCH behind it wins. In a dungeon that same kind 6 record comes first and
// counts.
TEST_F(PlacesTest, TheFirstRecordAtTheCellWinsAndExitsAreSkippedOutdoors) {
  ASSERT_NO_FATAL_FAILURE(write_locations(
      {loc(6, "RNDADV", 5, 5), loc(4, "RNDALCH", 5, 5), loc(1, "rndlv1", 7, 7), loc(6, "RndLv1", 7, 7)}));
  hero.x = hero.y = 5;
  game.outdoors = true;
  EXPECT_EQ(find_loc_record(), 4);
  EXPECT_EQ(current_location.name, "RNDALCH");
  game.outdoors = false;
  hero.level_name = "RNDADV";
  EXPECT_EQ(find_loc_record(), 6) << "in a dungeon exits count";
  hero.x = hero.y = 7;
  hero.level_name = "RNDLV1";
  EXPECT_EQ(find_loc_record(), 1) << "level names compare without regard to case";
  // No record lies at 8,7, and 0 means nothing was found.
  hero.x = 8;
  EXPECT_EQ(find_loc_record(), 0);
}

// Both files are created first because entering writes the hero's record into the save, which is
// read back below. The shop glyph at 5,5 on page 1,1 and the typed "y" answer the question at the
// door.
TEST_F(PlacesTest, EnteringAShopWritesTheHeroAndTheNote) {
  ASSERT_NO_FATAL_FAILURE(write_locations({loc(4, "RNDALCH", 5, 5)}));
  ASSERT_TRUE(record_create(files.save, "HERO.NVS", kHeroRecordBytes));
  ASSERT_TRUE(record_create(files.objects, "TEST.SMB", 13));
  game.outdoors = true;
  hero.x = hero.y = 5;
  set_page_cell(1, 1, 5, 5, mapchar::kShop);
  type_text("y");
  game.time_passes = true;
  enter_place_cell();
  EXPECT_EQ(game.session_state, kLevelChange);
  EXPECT_FALSE(game.time_passes);
  EXPECT_EQ(hero.level_name, "RNDALCH");
  EXPECT_EQ(hero.x, 0);
  EXPECT_EQ(game.current_shop_kind, 3);
  EXPECT_TRUE(is_current_place("SHOP3"));
  std::array<uint8_t, kHeroRecordBytes> b{};
  record_read(files.save, 0, b.data());
  EXPECT_EQ(decode_hero(b.data()).level_name, "RNDALCH");
  record_close(files.save);
  record_close(files.objects);

  // A rider is turned away at the shop door.
  game = GameState{};
  hero.riding = 1;
  hero.level_name.clear();
  hero.x = hero.y = 5;
  hero.page_col = hero.page_row = 1;
  game.outdoors = true;
  type_text("y ");
  enter_place_cell();
  // Still playing means no level change took place for the rider.
  EXPECT_EQ(game.session_state, kPlaying);
  EXPECT_NE(messages.history[10].find("Better leave your horse"), std::string::npos)
      << messages.history[10];
}

// The record's third value is the toll: 30 gold becomes 20 further down.
TEST_F(PlacesTest, TheTownGate) {
  ASSERT_NO_FATAL_FAILURE(write_locations({loc(20, "Greyhaven", 5, 5, {0, 0, 10, 0}, "Pay, traveller.l")}));
  hero.x = hero.y = 5;
  game.outdoors = true;
  // Leaving westward: a farewell only.
  game.last_step_letter = 'l';
  type_text(" ");
  town_gate_guard();
  EXPECT_NE(messages.history[10].find("Guardsman of Greyhaven: \"Goodbye,"), std::string::npos) << messages.history[10];
  // Coming in without the gold: the lie, and pushed back out to the west.
  game.last_step_letter = 'i';
  // The flag is cleared for each new approach. The repeat call at 152 leaves it set and shows that
  // no second toll is taken while it stays set.
  place_state.gate_dealt_with = false;
  hero.gold = 3;
  type_text("    y ");
  town_gate_guard();
  EXPECT_EQ(hero.sins[kLieSin], 1);
  // The refused hero is moved one cell west, from x 5 to x 4, and keeps his 3 gold.
  EXPECT_EQ(hero.x, 4);
  EXPECT_EQ(hero.gold, 3);
  // With gold enough the tax is paid, once while he stays on the gate.
  hero.x = 5;
  hero.sins[kLieSin] = 0;
  hero.gold = 30;
  type_text("    y ");
  town_gate_guard();
  EXPECT_EQ(hero.gold, 20);
  EXPECT_EQ(hero.x, 5);
  EXPECT_EQ(hero.sins[kLieSin], 0);
  type_text("    y ");
  town_gate_guard();
  EXPECT_EQ(hero.gold, 20);
  while (pc::dos_kbhit()) pc::dos_getch();
  // A rider passes without paying; he has left the gate and comes back.
  place_state.gate_dealt_with = false;
  hero.riding = 1;
  type_text("   ");
  town_gate_guard();
  EXPECT_EQ(hero.gold, 20);
  EXPECT_NE(messages.history[10].find("Guardsman can`t catch you..."), std::string::npos) << messages.history[10];
}

// The first call finds no notebook and makes one naming NOTES, so the same question asked again is
// true.
TEST_F(PlacesTest, AMissingNotebookIsMadeWithNotes) {
  EXPECT_FALSE(is_current_place("NOTES"));
  EXPECT_TRUE(is_current_place("NOTES"));
  set_current_place("BAR");
  EXPECT_TRUE(is_current_place("BAR"));
}

TEST_F(PlacesTest, RumoursAreNonEmptyLines) {
  // With no rumour file the pick is the empty string.
  EXPECT_EQ(pick_rumour_line(), "") << "no file";
  rumours("first\n\nthird\n");
  std::set<std::string> seen;
  // Each pick runs at a different clock minute and second. Over 60 picks only the two non-empty
  // lines ever come back, and the blank middle line never does.
  for (int i = 0; i < 60; ++i) {
    std::tm t{};
    t.tm_year = 100;
    t.tm_mday = 1;
    t.tm_sec = i % 60;
    t.tm_min = i;
    pc::set_wall_clock(t);
    seen.insert(pick_rumour_line());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"first", "third"}));
  rumours("\nsecond\n");
  for (int i = 0; i < 10; ++i) EXPECT_EQ(pick_rumour_line(), "second");
  rumours("only\n\n\n");
  // With trailing blank lines an empty pick is accepted as well as the one line.
  for (int i = 0; i < 10; ++i) {
    std::string r = pick_rumour_line();
    EXPECT_TRUE(r == "only" || r.empty()) << r;
  }
  // A 300-character line comes back cut to 255 characters.
  rumours(std::string(300, 'x') + "\n");
  EXPECT_EQ(pick_rumour_line().size(), 255u);
}

TEST_F(PlacesTest, LevelExits) {
  ASSERT_NO_FATAL_FAILURE(write_locations({loc(6, "RNDLV5", 10, 10, {7, 8, 1, 1}, "RNDLV6"),
                                           loc(6, "RNDLV5", 12, 10, {0, 0, 0, 0}, "RNDLV4"),
                                           loc(6, "RNDLV1", 14, 10, {20, 21, 1, 1}, "RNDADV")}));
  ASSERT_TRUE(record_create(files.objects, "TEST.SMB", kMapStuffBytes));
  hero.adventure_base = "C:\\RNDADV";
  hero.level_name = "RNDLV5";
  // The cell at 16,10 shows stairs, but no record lies there, so use_exit keeps the level.
  set_page_cell(1, 1, 10, 10, '>');
  set_page_cell(1, 1, 12, 10, '<');
  set_page_cell(1, 1, 16, 10, '>');
  set_page_cell(1, 1, 14, 10, mapchar::kExit);
  // No exit record at the cell: the level stays.
  hero.x = 16;
  hero.y = 10;
  type_text("    ");
  use_exit();
  EXPECT_EQ(game.session_state, kPlaying);
  // No, then yes without a step: nothing; yes after a step: down.
  hero.x = 10;
  game.time_passes = true;
  // "n" declines the exit, and time_passes is cleared. The "y" that follows does nothing because
  // time_passes is still false, and only the third call, after it is set again, goes down.
  type_text("n");
  use_exit();
  EXPECT_FALSE(game.time_passes);
  type_text("y");
  use_exit();
  EXPECT_EQ(game.session_state, kPlaying);
  game.time_passes = true;
  type_text("y    ");
  use_exit();
  EXPECT_EQ(game.session_state, kLevelChange);
  EXPECT_EQ(hero.level_name, "RNDLV6");
  EXPECT_EQ(hero.x, 7);
  EXPECT_EQ(hero.y, 8);
  // Each find is npos when the word is absent. The sum equals 2 * npos only when neither line
  // holds SWAMP, so this passes if either does.
  EXPECT_NE(messages.history[9].find("SWAMP") + messages.history[10].find("SWAMP"), 2 * std::string::npos);
  // A staircase without a target keeps the position.
  game = GameState{};
  hero.level_name = "RNDLV5";
  // This record's target position is 0,0, and the hero stays at 12,10 on the new level.
  hero.x = 12;
  hero.y = 10;
  game.time_passes = true;
  type_text("y");
  use_exit();
  EXPECT_EQ(hero.level_name, "RNDLV4");
  EXPECT_EQ(hero.x, 12);
  // Into the open air; a wanted hero meets the guards at once.
  game = GameState{};
  hero.level_name = "RNDLV1";
  hero.x = 14;
  // Stepping out to the open land leaves the level name empty, and a law counter of 60 becomes 100
  // on arrival.
  hero.law_counter = 60;
  game.time_passes = true;
  type_text("y");
  use_exit();
  EXPECT_EQ(hero.level_name, "");
  EXPECT_EQ(hero.x, 20);
  EXPECT_EQ(hero.y, 21);
  EXPECT_EQ(hero.law_counter, 100);
  record_close(files.objects);
}

TEST_F(PlacesTest, DamagedLocationFilesAreReadSanely) {
  ASSERT_NO_FATAL_FAILURE(write_locations({loc(4, "RNDALCH", 17, 15), loc(6, "RNDLV1", 3, 4, {20, 21, 1, 1}, "RNDADV"),
                                           loc(10, "Moonwater", 12, 16, {11, 17, 3, 12}, "Stark Thor")}));
  // The file is closed before its bytes are read back and before each rewrite, and every round
  // reopens it.
  record_close(files.locations);
  const std::string good = pc::testing::read_file(drive() / "TEST.LOC");
  uint32_t seed = 2024;
  // A fixed seed and a linear congruential step make every round repeat from run to run. The upper
  // bits are kept by shifting out the low 8 before taking the remainder.
  auto next = [&](uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  for (int round = 0; round < 1000; ++round) {
    std::string bytes = good;
    // Every third round truncates the file to a random length. The empty check in the loop below
    // keeps next from ever being called with 0 after a cut to nothing.
    if (round % 3 == 0) bytes.resize(next(uint32_t(bytes.size())));
    for (int k = 0, hits = 1 + int(next(20)); k < hits && !bytes.empty(); ++k)
      bytes[next(uint32_t(bytes.size()))] = char(next(256));
    std::ofstream(drive() / "TEST.LOC", std::ios::binary | std::ios::trunc) << bytes;
    ASSERT_TRUE(record_open(files.locations, "TEST.LOC", kLocRecordBytes));
    hero.x = uint8_t(next(41));
    hero.y = uint8_t(next(24));
    hero.level_name = "RNDLV1";
    game.outdoors = round % 2 == 0;
    uint8_t kind = find_loc_record();
    // Whatever the damage, a found record must sit at the hero's column and keep its name within
    // 80 and its text within 255 characters.
    if (kind != 0) {
      EXPECT_EQ(current_location.x, hero.x);
      EXPECT_LE(current_location.name.size(), 80u);
      EXPECT_LE(current_location.text.size(), 255u);
    }
    record_close(files.locations);
  }
}

}  // namespace
}  // namespace classic
