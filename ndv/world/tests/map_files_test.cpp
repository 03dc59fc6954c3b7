// Maps in play: the grid and its borders, the map files, the map memory, the
// description index, the season pass, editing a map and arriving on one.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/safe_file.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/notebox.h"
#include "ndv/shell/character_files.h"
#include "ndv/shell/command_dispatcher.h"
#include "ndv/world/arrival.h"
#include "ndv/world/map_editing.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/map_names.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/tests/map_text.h"
#include "ndv/world/view_layers.h"
#include "platform/dos/file_faults_internal.h"
#include "platform/pc.h"
#include "platform/tests/run_program.h"
#include "platform/tests/test_machine.h"

namespace ndv {
namespace {

namespace fs = std::filesystem;

using pc::testing::read_file;

class MapFilesTest : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    fs::create_directories(drive() / "HERO");
    fs::create_directories(drive() / "WORLD");
    current_character.char_dir = "HERO";
    pc::reset_run_state();
    std::strcpy(player.world_dir, "WORLD");
    player.month = 6;
    loaded_map.map_level = kWorldMapKind;
    description_index_replaced();  // an index of another test's drive
    init_terrain_types(kWorldMapKind, 6, "NDVAA");
  }
  void TearDown() override {
    pc::clear_file_fault_plan();
    MachineTest::TearDown();
  }
  void put(const std::string& path, const std::string& text) {
    std::ofstream out(drive() / path, std::ios::binary);
    out << text;
  }
  bool exists(const std::string& path) { return fs::exists(drive() / path); }
  // The map and what he remembers of it saved as the game saves them: a set
  // of his folder.
  bool save_snapshot(const std::string& name) {
    return commit_files(current_character.char_dir, saved_file_names("HERO"), map_snapshot_files(name)) == pc::SetWritten::kSaved;
  }
};

TEST_F(MapFilesTest, CellsOutsideTheGridReadAsBlank) {
  const int outside[][2] = {{0, 5}, {89, 5}, {5, 0}, {5, 48}};
  for (const auto& cell : outside) EXPECT_EQ(get_terrain(cell[0], cell[1]), 32);
  set_terrain(89, 5, 17);  // ignored
  set_terrain(88, 47, 17);
  EXPECT_EQ(get_terrain(88, 47), 17);
}

TEST_F(MapFilesTest, TheCharactersCopyWinsAndItsNeighboursFillTheBorder) {
  put("WORLD/NDVBB.map", map_text("WILDERNESS!", char(238)));
  put("HERO/NDVBB.map", map_text("WILDERNESS!", char(233)));
  std::string north = map_text("WILDERNESS!", char(15), 24);
  north.replace(north.find('\n') + 1 + 11 * 50 + 1, 1, std::string(1, char(94)));  // row 12, column 1
  put("WORLD/NDVBA.map", north);
  put("WORLD/NDVCB.map", map_text("WILDERNESS!", char(16)));
  load_map("NDVBB", "WORLD");
  EXPECT_EQ(loaded_map.map_level, kWorldMapKind);
  EXPECT_EQ(loaded_map.map_header, "WILDERNESS!");
  EXPECT_EQ(get_terrain(21, 13), 233);
  EXPECT_EQ(get_terrain(68, 35), 233);
  EXPECT_EQ(get_terrain(21, 1), 94);   // the north sheet's row 12 column 1
  EXPECT_EQ(get_terrain(22, 12), 15);  // its last row
  EXPECT_EQ(get_terrain(69, 13), 16);  // the east sheet's column 1
  EXPECT_EQ(get_terrain(88, 35), 16);  // its column 20
  EXPECT_EQ(get_terrain(1, 13), 250);  // no west sheet: ground
  EXPECT_EQ(get_terrain(1, 1), 250);
  EXPECT_EQ(get_terrain(30, 40), 250);
}

TEST_F(MapFilesTest, TheFirstSheetHasNoNeighboursNorthOrWest) {
  put("WORLD/NDVAA.map", map_text("WILDERNESS!", char(15)));
  load_map("NDVAA", "WORLD");
  EXPECT_EQ(neighbour_map_path(-1, 0, "NDVAA", "WORLD"), "CANTOPEN");
  EXPECT_EQ(get_terrain(10, 20), 250);
  EXPECT_EQ(get_terrain(30, 5), 250);
}

TEST_F(MapFilesTest, LocalMapNeighboursCountInTwoDigits) {
  put("WORLD/TAB0910.map", map_text("LOCAL!~EXIT~", char(250)));
  put("WORLD/TAB1010.map", map_text("LOCAL!", char(15)));
  EXPECT_EQ(neighbour_map_path(1, 0, "TAB0910", "WORLD"), "WORLD\\TAB1010.map");
  EXPECT_EQ(neighbour_map_path(0, 1, "TAB0910", "WORLD"), "CANTOPEN");
  load_map("TAB0910", "WORLD");
  EXPECT_EQ(loaded_map.map_level, kLocalMapKind);
  EXPECT_EQ(get_terrain(69, 20), 15);
}

TEST_F(MapFilesTest, TheInfoFileComesAlongFromTheWorldOnce) {
  put("WORLD/5M.map", map_text("INTERIOR!", char(250)));
  put("WORLD/5M.nfo", "A house\n");
  load_map("5M", "WORLD");
  EXPECT_EQ(loaded_map.map_level, kInteriorMapKind);
  EXPECT_EQ(read_file(drive() / "HERO/5M.nfo"), "A house\r\n");
  put("HERO/5M.nfo", "Changed\n");
  load_map("5M", "WORLD");
  EXPECT_EQ(read_file(drive() / "HERO/5M.nfo"), "Changed\n");
}

TEST_F(MapFilesTest, MapMapMemoryAndObjectsGoRoundTripByteForByte) {
  std::string map = map_text("LOCAL!>30,20:5M!", char(250));
  map[map.find('\n') + 2] = char(17);
  put("HERO/TAB0101.map", map);
  load_map("TAB0101", "WORLD");
  EXPECT_FALSE(exists("HERO/TAB0101.PLM"));  // seen for the first time: nothing remembered yet
  view_layers.remembered_layer[5][2 * 10] = 94;
  view_layers.remembered_layer[5][2 * 10 + 1] = ':';
  set_terrain(22, 13, 4);
  save_snapshot("TAB0101");
  std::string plm = read_file(drive() / "HERO/TAB0101.PLM");
  EXPECT_EQ(plm.size(), 47u * 179);  // 177 characters, CR and LF
  load_map("TAB0101", "WORLD");
  EXPECT_EQ(view_layers.remembered_layer[5][20], 94);
  EXPECT_EQ(get_terrain(21, 13), 17);
  EXPECT_EQ(get_terrain(22, 13), 4);
  EXPECT_EQ(loaded_map.map_header, "LOCAL!>30,20:5M!");
  save_snapshot("TAB0101");
  EXPECT_EQ(read_file(drive() / "HERO/TAB0101.PLM"), plm);

  ThingList things{};
  things[0] = Thing{3, 4, kThingItem, 5, 50012};
  things[1] = Thing{48, 23, kThingCreature, 1, 1003};
  ASSERT_TRUE(write_map_things("HERO\\TAB0101.dat", things));
  std::string bytes = read_file(drive() / "HERO/TAB0101.dat");
  ASSERT_EQ(bytes.size(), 2200u);
  EXPECT_EQ(bytes.substr(0, 11), std::string("\x03\x04\x01\x05\x00\x00\x00\x5c\xc3\x00\x00", 11));
  ThingList back{};
  EXPECT_TRUE(read_map_things("HERO\\TAB0101.dat", &back));
  EXPECT_EQ(back[1].id, 1003);
  EXPECT_EQ(back[1].x, 48);
  EXPECT_EQ(back[2].kind, 0);
}

// An error exit ends with a non-zero code (after the key its text waits for).
TEST_F(MapFilesTest, AMissingMapEndsTheGameWithItsPath) {
  stuff_keyboard("x");
  EXPECT_EXIT(load_map("NDVZZ", "WORLD"), ::testing::ExitedWithCode(1), "");
}

// An empty or cut-short copy of the character is passed over with a note: the
// world's sheet is read, and that is what goes back to his folder.
TEST_F(MapFilesTest, ADamagedMapIsNeverReadNorSavedBack) {
  const std::string sheet = map_text("WILDERNESS!", char(238));
  put("WORLD/NDVBB.map", sheet);
  for (const std::string& damaged : {std::string(), sheet.substr(0, sheet.size() / 2), std::string("\n") + sheet}) {
    SCOPED_TRACE(damaged.size());
    put("HERO/NDVBB.map", damaged);  // over the copy the last round saved
    notebox_state.lastnote.clear();
    load_map("NDVBB", "WORLD");
    EXPECT_NE(notebox_state.lastnote.find("NDVBB.MAP of this character is empty or cut short"), std::string::npos)
        << notebox_state.lastnote;
    EXPECT_EQ(loaded_map.map_level, kWorldMapKind);
    EXPECT_EQ(get_terrain(40, 20), 238);
    ASSERT_TRUE(save_snapshot("NDVBB"));
    // Saved back under the name it had.
    std::string saved = read_file(drive() / "HERO/NDVBB.map");
    std::erase(saved, '\r');
    EXPECT_EQ(saved, sheet);
  }
}

// His copy of a map, damaged in many ways (cut short, bytes changed, line
// ends put in or taken out): it is read whole as it stands, or passed over
// with a note for the world's sheet; what goes back to his folder is always a
// whole map, the one that was read.
TEST_F(MapFilesTest, ADamagedCopyIsReadWholeOrPassedOverAndAlwaysSavedWhole) {
  put("WORLD/NDVBB.map", map_text("WILDERNESS!", char(238)));
  std::string good = map_text("WILDERNESS!", char(233));
  good[good.find('\n') + 1 + 5 * 50 + 7] = char(15);  // a tree on row 6
  std::mt19937 random(40);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    std::string copy = good;
    if (random() % 3 == 0) copy.resize(random() % (copy.size() + 1));
    for (int n = int(random() % 4); n > 0 && !copy.empty(); --n) {
      const char kinds[] = {char(random()), '\n', '\0', '\x1a', '\r'};
      copy[random() % copy.size()] = kinds[random() % std::size(kinds)];
    }
    put("HERO/NDVBB.map", copy);
    std::string header;
    uint8_t rows[kMapRows + 1][kMapColumns + 1] = {};
    const bool whole = read_whole_map("HERO\\NDVBB.map", &header, rows);
    notebox_state.lastnote.clear();
    load_map("NDVBB", "WORLD");
    if (whole) {
      EXPECT_TRUE(notebox_state.lastnote.empty()) << notebox_state.lastnote;
      EXPECT_EQ(loaded_map.map_header, header);
      EXPECT_EQ(get_terrain(21, 13), rows[1][1]);
      EXPECT_EQ(get_terrain(68, 35), rows[kMapRows][kMapColumns]);
    } else {
      EXPECT_NE(copy, good);
      EXPECT_NE(notebox_state.lastnote.find("NDVBB.MAP of this character is empty or cut short"), std::string::npos);
      EXPECT_EQ(loaded_map.map_header, "WILDERNESS!");
      EXPECT_EQ(get_terrain(21, 13), 238);
    }
    const int read_at_tree = get_terrain(27, 18);
    ASSERT_TRUE(save_snapshot("NDVBB"));
    std::string saved_header;
    uint8_t saved[kMapRows + 1][kMapColumns + 1] = {};
    ASSERT_TRUE(read_whole_map("HERO\\NDVBB.map", &saved_header, saved));
    EXPECT_EQ(saved_header, loaded_map.map_header);
    EXPECT_EQ(saved[6][7], read_at_tree);
  }
}

TEST_F(MapFilesTest, ADamagedMapWithoutAWholeCopyEndsTheGameWithItsPath) {
  const std::string sheet = map_text("WILDERNESS!", char(238));
  put("WORLD/NDVBB.map", sheet.substr(0, sheet.size() - 30));
  stuff_keyboard("x");
  EXPECT_EXIT(load_map("NDVBB", "WORLD"), ::testing::ExitedWithCode(1), "");
}

TEST_F(MapFilesTest, TheIndexIsMadeOnceAndMatchesWholeNames) {
  delete_globnfo("HERO");
  EXPECT_EQ(get_map_description("NDVAA", ""), "UNKNOWN TERRITORY");
  EXPECT_EQ(read_file(drive() / "HERO/GLOBNFO.NFO"), "---\r\n");
  EXPECT_EQ(get_map_description("NDVAA", ""), "UNKNOWN");
  set_map_description("11M01", "A CAVE NEAR ELOJOKI");
  set_map_description("NDVAA.NFO", "KIVIJOKI");
  EXPECT_EQ(get_map_description("1M01", ""), "UNKNOWN");  // not a piece of 11M01
  set_map_description("1M01", "A HOUSE");
  set_map_description("NDVAA", "POHJA-AHO");
  EXPECT_EQ(get_map_description("1M01", ""), "A HOUSE");
  EXPECT_EQ(get_map_description("11M01", ""), "A CAVE NEAR ELOJOKI");
  EXPECT_EQ(get_map_description("ndvaa", ""), "POHJA-AHO");
  EXPECT_EQ(read_file(drive() / "HERO/GLOBNFO.NFO"),
            "---\r\n11M01.NFO\r\nA CAVE NEAR ELOJOKI\r\n---\r\nNDVAA.NFO\r\nPOHJA-AHO\r\n---\r\n"
            "1M01.NFO\r\nA HOUSE\r\n---\r\n");
  EXPECT_FALSE(exists("HERO/GLOBTEMP.NFO"));
  delete_globnfo("HERO");
  EXPECT_FALSE(exists("HERO/GLOBNFO.NFO"));
}

TEST_F(MapFilesTest, TheKeptIndexIsReadOnceAndAnswersAsAReadingFromTheTop) {
  // Blanks and case around names, a name twice (the first wins), a description
  // that looks like a name, a line longer than the line limit whose rest names
  // an entry, and a name on the last line.
  put("HERO/GLOBNFO.NFO",
      "---\r\n  ndvaa.nfo \r\nKIVIJOKI\r\n---\r\n11M01.NFO\r\nV0101.NFO\r\n---\r\nNDVAA.NFO\r\nLATER\r\n"
      "---\r\nV0101.NFO\r\nVILLAGE\r\n---\r\nNDVAB.NFO\r\n" + std::string(79, 'X') + "NDVAC.NFO\r\nFELL\r\n"
      "---\r\nLAST.NFO");
  description_index_replaced();
  const struct {
    const char* name;
    const char* description;
  } cases[] = {
      {"NDVAA", "KIVIJOKI"},
      {"ndvaa.nfo", "KIVIJOKI"},
      {"11M01", "V0101.NFO"},
      {"1M01", "UNKNOWN"},
      {"V0101", "---"},  // the name first stands as the cave's description
      {"NDVAB", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
      {"NDVAC", "FELL"},
      {"LAST", "UNKNOWN"},
      {"NOWHERE", "UNKNOWN"},
      {"---", "UNKNOWN"},
  };
  const int reads = description_index_cache.reads;
  for (int pass = 0; pass < 3; ++pass) {
    for (const auto& c : cases) EXPECT_EQ(get_map_description(c.name, ""), c.description) << c.name;
  }
  EXPECT_EQ(description_index_cache.reads, reads + 1);
}

// Each write through the index's own calls keeps what the file now says, so
// the next look-up answers without reading the file again, and as a fresh
// reading of the file does.
TEST_F(MapFilesTest, EveryWriteOfTheIndexIsSeenAtTheNextLookUp) {
  put("HERO/GLOBNFO.NFO", "---\r\nNDVAA.NFO\r\nKIVIJOKI\r\n---\r\nLAST.NFO");
  description_index_replaced();
  const char* names[] = {"NDVAA", "NDVAB", "NDVAC", "NDVAD", "V0101", "1M01", "LAST", "---"};
  const struct {
    const char* write;
    void (*run)();
    const char* name;
    std::string answer;
  } cases[] = {
      {"the name on the last line given a name", [] { set_map_description("LAST", "NDVAB.NFO"); }, "NDVAB",
       "UNKNOWN"},
      {"that name on the last line given a description", [] { set_map_description("NDVAB", "ELOJOKI"); }, "NDVAB",
       "ELOJOKI"},
      {"a new entry", [] { set_map_description("V0101", "VILLAGE"); }, "V0101", "VILLAGE"},
      {"a description that names a later entry", [] { set_map_description("NDVAA", "V0101.NFO"); }, "V0101", "---"},
      {"that description changed again", [] { set_map_description("NDVAA", "POHJA-AHO"); }, "V0101", "VILLAGE"},
      {"a description longer than a line", [] { set_map_description("NDVAC", std::string(79, 'Y') + "1M01.NFO"); },
       "NDVAC", std::string(78, 'Y')},
      {"the rest of that description", [] {}, "1M01", "UNKNOWN"},
      {"a description of two lines", [] { set_map_description("V0101", "VILLAGE\nNDVAD.NFO"); }, "V0101",
       "VILLAGE"},
      {"a description with the text's end", [] { set_map_description("NDVAB", "ELOJOKI\x1A"); }, "NDVAB", "ELOJOKI"},
      {"the entries after it", [] {}, "V0101", "VILLAGE"},
      {"a new world", [] { write_map_descriptions("HERO", {{"NDVAA", "KIVIJOKI"}, {"V0101", "VILLAGE"}}); }, "V0101",
       "VILLAGE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.write);
    for (const char* name : names) get_map_description(name, "");
    c.run();
    const int reads = description_index_cache.reads;
    std::vector<std::string> answers;
    for (const char* name : names) answers.push_back(get_map_description(name, ""));
    EXPECT_EQ(description_index_cache.reads, reads);
    EXPECT_EQ(get_map_description(c.name, ""), c.answer) << c.name;
    description_index_replaced();
    for (size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(get_map_description(names[i], ""), answers[i]) << names[i];
  }
}

// A rewrite writes every line so that a reading gives it back whole: a new
// description is cut to what a reading returns, and a line of an older index
// too long for one reading stays as it stands. So rewriting again and again
// gives the same bytes as rewriting once, and what was kept of the index
// answers as a fresh reading does.
TEST_F(MapFilesTest, RewritingTheIndexAgainGivesTheSameBytes) {
  const std::string x79(79, 'X'), y78(78, 'Y'), y79(79, 'Y');
  const std::string village = "V0101.NFO\r\nVILLAGE\r\n---\r\n";
  const struct {
    const char* what;
    std::string index;  // before; empty for none
    std::string name, description;
    std::string after;
  } cases[] = {
      {"an old description of exactly a reading's length", "---\r\nNDVAB.NFO\r\n" + x79 + "\r\n---\r\n", "V0101",
       "VILLAGE", "---\r\nNDVAB.NFO\r\n" + x79 + "\r\n---\r\n" + village},
      {"an old description longer than a reading", "---\r\nNDVAB.NFO\r\n" + x79 + "NDVAC.NFO\r\n---\r\n", "V0101",
       "VILLAGE", "---\r\nNDVAB.NFO\r\n" + x79 + "NDVAC.NFO\r\n---\r\n" + village},
      {"an old line without its line feed at the end", "---\r\n" + x79, "V0101", "VILLAGE",
       "---\r\n" + x79 + village},
      {"an old long description replaced", "---\r\nNDVAB.NFO\r\n" + x79 + x79 + "\r\n---\r\n", "NDVAB", "ELOJOKI",
       "---\r\nNDVAB.NFO\r\nELOJOKI\r\n---\r\n"},
      {"an old description of exactly a reading's length replaced", "---\r\nNDVAB.NFO\r\n" + x79 + "\r\n---\r\n",
       "NDVAB", "ELOJOKI", "---\r\nNDVAB.NFO\r\nELOJOKI\r\n---\r\n"},
      {"an old description with a stray end-of-text byte and a zero",
       std::string("---\r\nNDVAB.NFO\r\nELO\x1AJOKI\r\n---\r\nNDVAC.NFO\r\nKI\0VI\r\n---\r\n", 54), "V0101", "VILLAGE",
       std::string("---\r\nNDVAB.NFO\r\nELO\x1AJOKI\r\n---\r\nNDVAC.NFO\r\nKI\0VI\r\n---\r\n", 54) + village},
      {"a new description of a reading's length", "", "V0101", y79, "---\r\nV0101.NFO\r\n" + y78 + "\r\n---\r\n"},
      {"a new description longer than a reading", "", "V0101", y79 + y79,
       "---\r\nV0101.NFO\r\n" + y78 + "\r\n---\r\n"},
      {"a new description that just fits", "", "V0101", y78, "---\r\nV0101.NFO\r\n" + y78 + "\r\n---\r\n"},
      {"a new description of two lines", "", "V0101", "VILLAGE\nNDVAD.NFO", "---\r\n" + village},
      {"a new description with the text's end", "", "V0101", "VILLAGE\x1A---", "---\r\n" + village},
      {"a new description with a zero", "", "V0101", std::string("VILLAGE\0---", 11), "---\r\n" + village},
  };
  const char* names[] = {"NDVAB", "NDVAC", "V0101", "NDVAD", "---"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    delete_globnfo("HERO");
    if (!c.index.empty()) put("HERO/GLOBNFO.NFO", c.index);
    description_index_replaced();
    for (int rewrite = 1; rewrite <= 3; ++rewrite) {
      set_map_description(c.name, c.description);
      EXPECT_EQ(read_file(drive() / "HERO/GLOBNFO.NFO"), c.after) << "rewrite " << rewrite;
    }
    const int reads = description_index_cache.reads;
    std::vector<std::string> kept;
    for (const char* name : names) kept.push_back(get_map_description(name, ""));
    EXPECT_EQ(description_index_cache.reads, reads);
    description_index_replaced();
    for (size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(get_map_description(names[i], ""), kept[i]) << names[i];
    EXPECT_FALSE(exists("HERO/GLOBTEMP.NFO"));
  }
}

// A zoom makes up to nine maps: while the writes are held their descriptions
// are kept and answered at once, and go to the file in one write at the end,
// the same bytes as nine writes give. A held write that fails keeps them, for
// the next write.
TEST_F(MapFilesTest, TheDescriptionsOfAZoomAreWrittenOnceAtItsEnd) {
  write_map_descriptions("HERO", {{"NDVAA", "KIVIJOKI"}});
  const std::string before = read_file(drive() / "HERO/GLOBNFO.NFO");
  const char* names[] = {"TAA2010", "TAA2011", "TAA2012", "NDVAA", "TAA2010"};
  std::string one_by_one;
  {
    for (const char* name : names) set_map_description(name, std::string("FOREST AT ") + name);
    one_by_one = read_file(drive() / "HERO/GLOBNFO.NFO");
    write_map_descriptions("HERO", {{"NDVAA", "KIVIJOKI"}});
  }
  const int writes = description_index_cache.writes;
  hold_description_writes();
  for (const char* name : names) EXPECT_TRUE(set_map_description(name, std::string("FOREST AT ") + name));
  EXPECT_EQ(get_map_description("TAA2011", ""), "FOREST AT TAA2011") << "answered while held";
  EXPECT_EQ(read_file(drive() / "HERO/GLOBNFO.NFO"), before) << "nothing written yet";
  EXPECT_TRUE(write_held_descriptions());
  EXPECT_EQ(description_index_cache.writes, writes + 1);
  EXPECT_EQ(read_file(drive() / "HERO/GLOBNFO.NFO"), one_by_one);

  // A full disk at the held write: the descriptions stay, and the next change writes them too.
  write_map_descriptions("HERO", {{"NDVAA", "KIVIJOKI"}});
  hold_description_writes();
  for (const char* name : names) set_map_description(name, std::string("FOREST AT ") + name);
  fs::create_directories(drive() / "HERO" / "GLOBTEMP.NFO");  // the work copy cannot be made
  EXPECT_FALSE(write_held_descriptions());
  EXPECT_EQ(read_file(drive() / "HERO/GLOBNFO.NFO"), before);
  EXPECT_EQ(get_map_description("TAA2012", ""), "FOREST AT TAA2012");
  fs::remove(drive() / "HERO" / "GLOBTEMP.NFO");
  EXPECT_TRUE(set_map_description("TAA2010", "FOREST AT TAA2010"));
  EXPECT_EQ(read_file(drive() / "HERO/GLOBNFO.NFO"), one_by_one);
}

// The index written whole and stopped at each of its file-changing calls, as
// on a full disk or with the machine switched off there: once settled, as
// the next start settles his folder, it answers as the old index or the new
// one, whole, and no work copy is left.
TEST_F(MapFilesTest, AnIndexWriteStoppedAtAnyStepLeavesTheOldOrTheNewIndexWhole) {
  write_map_descriptions("HERO", {{"NDVAA", "KIVIJOKI"}, {"NDVAB", "ELOJOKI"}});
  const std::string old_index = read_file(drive() / "HERO/GLOBNFO.NFO");
  auto change = [] { return set_map_description("TAA2010", "FOREST AT KIVIJOKI"); };
  pc::set_file_fault_plan({});
  ASSERT_TRUE(change());
  pc::clear_file_fault_plan();
  const long steps = pc::file_changes_counted();
  const std::string new_index = read_file(drive() / "HERO/GLOBNFO.NFO");
  ASSERT_GT(steps, 2);
  for (const pc::FileFault fault : {pc::FileFault::kSwitchedOff, pc::FileFault::kFullDisk}) {
    for (long at = 0; at < steps; ++at) {
      SCOPED_TRACE(std::string(fault == pc::FileFault::kSwitchedOff ? "stopped" : "failed") + " at step " +
                   std::to_string(at));
      put("HERO/GLOBNFO.NFO", old_index);
      description_index_replaced();
      ASSERT_EQ(get_map_description("NDVAB", ""), "ELOJOKI");
      pc::set_file_fault_plan({.at = at, .fault = fault});
      change();
      pc::clear_file_fault_plan();
      // The next start.
      settle_description_index("HERO");
      description_index_replaced();
      const std::string now = read_file(drive() / "HERO/GLOBNFO.NFO");
      EXPECT_TRUE(now == old_index || now == new_index) << now;
      EXPECT_EQ(get_map_description("NDVAB", ""), "ELOJOKI");
      EXPECT_EQ(get_map_description("TAA2010", ""), now == new_index ? "FOREST AT KIVIJOKI" : "UNKNOWN");
      for (const char* left : {"HERO/GLOBTEMP.NFO", "HERO/GLOBNFO.NF~"}) EXPECT_FALSE(exists(left)) << left;
    }
  }
}

// What a write cut off may leave, by this game and by older ones, and what
// the settling at the next start (or the first look-up) makes of it.
TEST_F(MapFilesTest, AWorkCopyOfTheIndexIsPutInPlaceOnlyWhenItIsWhole) {
  const std::string old_index = "---\r\nNDVAA.NFO\r\nKIVIJOKI\r\n---\r\n";
  const std::string new_index = old_index + "TAA2010.NFO\r\nFOREST AT KIVIJOKI\r\n---\r\n";
  const std::string cut = new_index.substr(0, 30);
  const struct {
    const char* what;
    std::string index, work, aside;  // "-" for no such file
    std::string settled;
  } cases[] = {
      {"cut off while the work copy was written", old_index, cut, "-", old_index},
      {"cut off before the old index was set aside", old_index, new_index, "-", old_index},
      {"cut off between setting the old aside and the new in place", "-", new_index, old_index, new_index},
      {"a power cut: the old index set aside, its work copy not whole on the disk", "-", cut, old_index, old_index},
      {"cut off before the old one set aside was removed", new_index, "-", old_index, new_index},
      {"an old index set aside alone", "-", "-", old_index, old_index},
      {"an older game's: the index removed before its copy was renamed", "-", new_index, "-", new_index},
      {"an older game's, loaded once: an empty index made beside the copy", "---\r\n", new_index, "-", new_index},
  };
  for (const bool first_look_up : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (first_look_up ? ", at the first look-up" : ""));
      if (first_look_up && c.index != "-") continue;  // a look-up settles only a missing index
      for (const char* name : {"HERO/GLOBNFO.NFO", "HERO/GLOBTEMP.NFO", "HERO/GLOBNFO.NF~"}) fs::remove(drive() / name);
      if (c.index != "-") put("HERO/GLOBNFO.NFO", c.index);
      if (c.work != "-") put("HERO/GLOBTEMP.NFO", c.work);
      if (c.aside != "-") put("HERO/GLOBNFO.NF~", c.aside);
      description_index_replaced();
      if (!first_look_up) settle_description_index("HERO");
      EXPECT_EQ(get_map_description("NDVAA", ""), "KIVIJOKI") << "the region is never unknown";
      EXPECT_EQ(read_file(drive() / "HERO/GLOBNFO.NFO"), c.settled);
      EXPECT_FALSE(exists("HERO/GLOBTEMP.NFO"));
      EXPECT_FALSE(exists("HERO/GLOBNFO.NF~"));
    }
  }
}

// A map seen for the first time is remembered from nothing, and nothing of it
// is written before the save that keeps it: his folder holds what he
// remembered at his last save, whatever stops the program.
TEST_F(MapFilesTest, AMapSeenForTheFirstTimeWritesNoMemoryBeforeItsSave) {
  put("HERO/NDVBB.map", map_text("WILDERNESS!", char(233)));
  view_layers.remembered_layer[5][20] = 94;
  load_map("NDVBB", "WORLD");
  EXPECT_NE(view_layers.remembered_layer[5][20], 94) << "remembered from nothing";
  EXPECT_FALSE(exists("HERO/NDVBB.PLM"));
  EXPECT_FALSE(exists("HERO/NDVBB.PL$"));
  save_snapshot("NDVBB");
  EXPECT_TRUE(exists("HERO/NDVBB.PLM"));
}

// What the game's own writes do not show: an index put in place by other
// means, the next game and another character's folder.
TEST_F(MapFilesTest, AReplacedIndexAResetAndAnotherFolderAreSeenAtTheNextLookUp) {
  write_map_descriptions("HERO", {{"NDVAC", "SUVANTO"}});
  EXPECT_EQ(get_map_description("NDVAC", ""), "SUVANTO");
  put("HERO/GLOBNFO.NFO", "---\r\nNDVAC.NFO\r\nKIVIJOKI\r\n---\r\n");
  description_index_replaced();
  EXPECT_EQ(get_map_description("NDVAC", ""), "KIVIJOKI");
  put("HERO/GLOBNFO.NFO", "---\r\nNDVAC.NFO\r\nELOJOKI\r\n---\r\n");
  pc::reset_run_state();
  EXPECT_EQ(get_map_description("NDVAC", ""), "ELOJOKI");
  fs::create_directories(drive() / "OTHER");
  put("OTHER/GLOBNFO.NFO", "---\r\nNDVAC.NFO\r\nTUNTURI\r\n---\r\n");
  current_character.char_dir = "OTHER";
  EXPECT_EQ(get_map_description("NDVAC", ""), "TUNTURI");
  current_character.char_dir = "HERO";
  EXPECT_EQ(get_map_description("NDVAC", ""), "ELOJOKI");
}

TEST_F(MapFilesTest, TheSeasonFreezesWaterAndShapesShores) {
  std::memset(loaded_map.map_grid, 250, sizeof loaded_map.map_grid);
  set_terrain(30, 20, 247);  // a lone pond
  for (int x = 40; x <= 42; ++x) set_terrain(x, 20, 247);  // a strip of three
  set_terrain(60, 20, 247);  // north and south of it water
  set_terrain(60, 19, 247);
  set_terrain(60, 21, 247);
  set_terrain(88, 30, 247);  // the last column is left alone
  thing_list[0] = Thing{30, 20, kThingGone, 0, 0};
  thing_list[1] = Thing{31, 20, kThingItem, 1, 0};
  thing_list[2] = Thing{32, 20, kThingItem, 1, 7};
  player.month = 6;
  loaded_map.map_level = kWorldMapKind;
  apply_season_to_map();
  EXPECT_EQ(get_terrain(30, 20), 244);
  EXPECT_EQ(get_terrain(40, 20), 226);  // water only east
  EXPECT_EQ(get_terrain(41, 20), 247);  // east and west: unchanged
  EXPECT_EQ(get_terrain(42, 20), 225);
  EXPECT_EQ(get_terrain(60, 20), 247);
  EXPECT_EQ(get_terrain(60, 19), 215);
  EXPECT_EQ(get_terrain(60, 21), 227);
  EXPECT_EQ(thing_list[0].kind, kThingRemoved);
  EXPECT_EQ(thing_list[1].kind, kThingRemoved);
  EXPECT_EQ(thing_list[2].kind, kThingItem);

  player.month = 12;
  apply_season_to_map();
  EXPECT_EQ(get_terrain(30, 20), 246);
  EXPECT_EQ(get_terrain(60, 20), 246);
  EXPECT_EQ(get_terrain(88, 30), 247);
  player.month = 4;
  loaded_map.map_level = kInteriorMapKind;  // the thaw comes indoors too
  apply_season_to_map();
  EXPECT_EQ(get_terrain(30, 20), 244);  // water again, and shaped
  EXPECT_EQ(get_terrain(41, 20), 247);
}

// A map edited off screen is kept for the next save, which writes the
// character's copy; till then his folder holds the map as his last save left
// it, and the next edit reads the map as the last one left it.
TEST_F(MapFilesTest, EditingAnotherMapKeepsItForTheNextSave) {
  put("WORLD/NDVCC.map", map_text("WILDERNESS!", char(238)));
  std::strcpy(player.map_name, "NDVAA");
  std::strcpy(player.world_sheet, "NDVCC");
  seed_random(5);
  EXPECT_EQ(place_world_sheet_object(3, 6), 1);
  EXPECT_EQ(place_world_sheet_object(3, 100), 1);
  EXPECT_FALSE(exists("HERO/NDVCC.map")) << "nothing written before the save";
  EXPECT_FALSE(exists("HERO/NDVCC.dat"));
  const auto expect_edited = [] {
    ASSERT_TRUE(open_map_for_edit("NDVCC"));
    EXPECT_EQ(edit_map.header, "WILDERNESS!");
    EXPECT_EQ(edit_map.things[0].kind, kThingActivityTrace);
    EXPECT_EQ(edit_map.things[0].id, 6);
    EXPECT_EQ(edit_map.things[1].kind, kThingFire);
    EXPECT_GE(edit_map.things[1].count, 60);
    EXPECT_EQ(find_spot_on_edit_map(1), 0);  // no field on a heath
    EXPECT_EQ(glyph_on_edit_map(238), 1);
  };
  ASSERT_NO_FATAL_FAILURE(expect_edited());
  // The save writes both edits; read back from his copy they are as kept.
  ASSERT_EQ(commit_files("HERO", saved_file_names("HERO"), edited_map_files({})), pc::SetWritten::kSaved);
  edited_maps_saved();
  EXPECT_EQ(read_file(drive() / "WORLD/NDVCC.map"), map_text("WILDERNESS!", char(238))) << "the world's own stays";
  ASSERT_NO_FATAL_FAILURE(expect_edited());
  add_edit_map_thing(kThingActivityTrace, edit_map.things[0].x, edit_map.things[0].y, 6, 1);
  EXPECT_EQ(edit_map.things[0].count, 2);
  // A burnt area's edit does not go with the save: its files go.
  save_edit_map("NDVCC");
  EXPECT_TRUE(edited_map_files({"NDVCC"}).empty());
  EXPECT_EQ(edited_map_files({}).size(), 2u);
}

// Entered with no last step where walls stand north and south of the map's
// middle: the last rule of the way in would leave him on the wall south of it;
// he stands instead on the nearest cell a step could take him to, not the
// one a being holds.
TEST_F(MapFilesTest, ArrivalWithNoLastStepNeverLeavesHimOnAWall) {
  std::memset(loaded_map.map_grid, 250, sizeof loaded_map.map_grid);
  for (int x = 21; x <= 68; ++x) set_terrain(x, 23, 196), set_terrain(x, 25, 196);
  thing_list[0] = Thing{43, 24, kThingCreature, 1, 1000};
  player.arrival_code = 0;
  arrival_state.last_step_heading = -1;
  arrival_position();
  EXPECT_EQ(player_position.player_x, 44);
  EXPECT_EQ(player_position.player_y, 24);
  EXPECT_EQ(get_terrain(player_position.player_x, player_position.player_y), 250);
}

// A village entered by a step north onto it from the world map: he comes in
// on its south edge, where its fence runs; he stands straight beside the
// fence, inside it, not on it nor across a corner of it. Where the fence has
// a gate he stands in it.
TEST_F(MapFilesTest, ArrivalOnTheEdgeHeCameByIsNeverOnItsFence) {
  std::memset(loaded_map.map_grid, 250, sizeof loaded_map.map_grid);
  for (int x = 21; x <= 68; ++x) set_terrain(x, 34, terrain_byte::kFence);
  player.arrival_code = 0;
  arrival_state.last_step_heading = 2;
  arrival_position();
  EXPECT_EQ(player_position.player_x, 44);
  EXPECT_EQ(player_position.player_y, 33);
  set_terrain(44, 34, 250);
  arrival_position();
  EXPECT_EQ(player_position.player_x, 44);
  EXPECT_EQ(player_position.player_y, 34);
}

TEST_F(MapFilesTest, EditingTheCurrentMapWorksOnTheGridAndTheThingList) {
  std::memset(loaded_map.map_grid, 238, sizeof loaded_map.map_grid);
  std::strcpy(player.map_name, "NDVAA");
  thing_list[0] = Thing{25, 15, kThingFire, 40, 0};
  ASSERT_TRUE(open_map_for_edit("NDVAA"));
  EXPECT_EQ(edit_map.things[0].x, 5);
  EXPECT_EQ(edit_map.things[0].y, 3);
  set_edit_map_cell(5, 3, 251);
  add_edit_map_thing(kThingAshes, 6, 3, 0, 1);
  save_edit_map("NDVAA");
  EXPECT_EQ(get_terrain(25, 15), 251);
  EXPECT_EQ(thing_list[1].x, 26);
  EXPECT_EQ(thing_list[1].y, 15);
}

TEST_F(MapFilesTest, ArrivalFindsTheWayInOrTheFarEdge) {
  std::memset(loaded_map.map_grid, 250, sizeof loaded_map.map_grid);
  set_terrain(30, 20, 62);
  set_terrain(50, 25, 62);
  player.arrival_code = '<';
  arrival_position();
  EXPECT_EQ(player_position.player_x, 30);
  EXPECT_EQ(player_position.player_y, 19);
  EXPECT_EQ(player_position.player_heading, 2);

  player.arrival_code = 0;
  arrival_state.last_step_heading = 4;  // left westwards: comes in on the east edge
  arrival_position();
  EXPECT_EQ(player_position.player_x, 67);
  EXPECT_EQ(player_position.player_y, 23);
  arrival_state.last_step_heading = -1;
  arrival_position();
  EXPECT_EQ(player_position.player_x, 44);
  EXPECT_EQ(player_position.player_y, 23);

  player.arrival_code = 242;  // fell in: lands on open ground, under a hole
  seed_random(3);
  arrival_position();
  EXPECT_EQ(get_terrain(player_position.player_x, player_position.player_y), 94);
  std::memset(loaded_map.map_grid, 219, sizeof loaded_map.map_grid);  // no ground anywhere: no endless search
  arrival_position();
  EXPECT_EQ(player_position.player_x, 44);

  player_position.player_x = 33;
  player_position.player_y = 21;
  loaded_map.map_header = "LOCAL!";
  append_exit_marker("7M");
  EXPECT_EQ(loaded_map.map_header, "LOCAL!>33,21:7M!");
}

// The markers ">x,y:NAME!" one map gathers: falls through the floor of a cave
// level at forty cells, each to the level below, then a way up. The header
// never grows past the 499 characters its readers take; the oldest falls'
// markers give room (a fall from that cell again finds the same level below),
// each new marker is there, and the map saved and loaded again reads back
// whole, with its header as it was.
TEST_F(MapFilesTest, ExitMarkersKeepTheHeaderWithinWhatItsReadersTakeAndTheMapReadsBack) {
  std::string cave = map_text("INTERIOR!", char(250));
  cave[cave.find('\n') + 2] = char(17);  // row 1, column 1
  put("HERO/12m03.map", cave);
  std::strcpy(player.map_name, "12m03");
  load_map("12m03", "WORLD");
  for (int fall = 0; fall < 40; ++fall) {
    player_position.player_x = 21 + fall;
    player_position.player_y = 13 + fall % 20;
    append_exit_marker("12m04");
    ASSERT_LE(loaded_map.map_header.size(), size_t(kMapHeaderLimit)) << "after fall " << fall;
    EXPECT_EQ(exit_target_name(player_position.player_x, player_position.player_y, loaded_map.map_header), "12m04");
  }
  EXPECT_EQ(exit_target_name(21, 13, loaded_map.map_header), "") << "the first fall's marker gave room";
  EXPECT_EQ(loaded_map.map_header.rfind("INTERIOR!", 0), 0u) << "the type words stay";
  player_position.player_x = 44;
  player_position.player_y = 24;
  append_exit_marker("12m02");
  EXPECT_EQ(exit_target_name(44, 24, loaded_map.map_header), "12m02");
  const std::string header = loaded_map.map_header;
  ASSERT_LE(header.size(), size_t(kMapHeaderLimit));
  ASSERT_TRUE(save_snapshot("12m03"));
  std::memset(loaded_map.map_grid, 0, sizeof loaded_map.map_grid);
  load_map("12m03", "WORLD");
  EXPECT_EQ(loaded_map.map_header, header);
  EXPECT_EQ(get_terrain(21, 13), 17);
  EXPECT_EQ(get_terrain(68, 35), 250);
}

// On a world sheet the markers of settled places and camps (named after their
// cell) give room before a cave's, whose name was new when it was entered and
// is found by its marker alone. Only when nothing else is left does the
// oldest cave's marker go. A header whose own words leave no room (a damaged
// one) gets no marker and stays as it was.
TEST_F(MapFilesTest, ACavesMarkerIsTheLastToGiveRoom) {
  std::strcpy(player.map_name, "NDVBC");
  std::strcpy(player.world_sheet, "NDVBC");
  std::string header = "WILDERNESS!>30,14:7m01!";
  for (int x = 21; header.size() < size_t(kMapHeaderLimit) - 20; ++x)
    header += ">" + std::to_string(x) + ",20:" + local_map_name(x, 20) + "!";
  loaded_map.map_header = header;
  player_position.player_x = 50;
  player_position.player_y = 30;
  append_exit_marker("8m01");
  EXPECT_EQ(exit_target_name(30, 14, loaded_map.map_header), "7m01") << "the older cave is kept";
  EXPECT_EQ(exit_target_name(21, 20, loaded_map.map_header), "") << "the first village gave room";
  EXPECT_EQ(exit_target_name(50, 30, loaded_map.map_header), "8m01");

  // Caves alone: the oldest goes.
  header = "WILDERNESS!";
  for (int n = 1; header.size() < size_t(kMapHeaderLimit) - 15; ++n)
    header += ">" + std::to_string(20 + n % 40) + "," + std::to_string(13 + n / 40) + ":" + std::to_string(n) + "m01!";
  loaded_map.map_header = header;
  append_exit_marker("99m01");
  EXPECT_LE(loaded_map.map_header.size(), size_t(kMapHeaderLimit));
  EXPECT_EQ(exit_target_name(21, 13, loaded_map.map_header), "") << "the first cave gave room";
  EXPECT_EQ(exit_target_name(22, 13, loaded_map.map_header), "2m01");
  EXPECT_EQ(exit_target_name(50, 30, loaded_map.map_header), "99m01");

  const std::string damaged = "WILDERNESS!" + std::string(kMapHeaderLimit - 20, 'x');
  loaded_map.map_header = damaged;
  append_exit_marker("8m01");
  EXPECT_EQ(loaded_map.map_header, damaged);
}

// A map an older save wrote with a first line of 600 characters, and one of
// 5,000 (many places entered from it): each is read whole, its rows from the
// line after it, as the map, as a neighbour's edge and as a map edited off
// screen, which is written back whole. A first line past what any save wrote
// is a damaged map: passed over, never read as rows.
TEST_F(MapFilesTest, AnOlderMapWithALongFirstLineIsReadWhole) {
  for (const size_t length : {size_t(600), size_t(5000)}) {
    SCOPED_TRACE(length);
    std::string header = "WILDERNESS!";
    for (int n = 0; header.size() < length; ++n) header += ">" + std::to_string(21 + n % 48) + ",13:T" + std::to_string(n) + "!";
    header.resize(length);
    put("HERO/NDVBB.map", map_text(header, char(233)));
    put("HERO/NDVBA.map", map_text(header, char(15)));  // the neighbour north
    std::strcpy(player.map_name, "NDVBB");
    std::memset(loaded_map.map_grid, 0, sizeof loaded_map.map_grid);
    load_map("NDVBB", "WORLD");
    EXPECT_TRUE(loaded_map.map_header == header) << loaded_map.map_header.size();
    EXPECT_EQ(get_terrain(21, 13), 233);
    EXPECT_EQ(get_terrain(68, 35), 233);
    EXPECT_EQ(get_terrain(21, 12), 15) << "the north edge, from the neighbour's last row";
    std::strcpy(player.map_name, "NDVAA");
    ASSERT_TRUE(open_map_for_edit("NDVBA"));
    EXPECT_TRUE(edit_map.header == header) << edit_map.header.size();
    set_edit_map_cell(1, 1, 94);
    save_edit_map("NDVBA");
    ASSERT_EQ(commit_files("HERO", saved_file_names("HERO"), edited_map_files({})), pc::SetWritten::kSaved);
    edited_maps_saved();
    // Written with the save as the game writes text, each line ended by CR LF.
    std::string edited;
    for (const char c : map_text(header, char(15))) edited += c == '\n' ? std::string("\r\n") : std::string(1, c);
    edited[header.size() + 3] = char(94);  // after the line end and the row's leading column
    EXPECT_TRUE(read_file(drive() / "HERO/NDVBA.map") == edited) << "the edited map, its header whole";
  }
  put("WORLD/NDVBB.map", map_text("WILDERNESS!", char(238)));
  put("HERO/NDVBB.map", map_text(std::string(kLongestMapHeader + 1, 'x'), char(233)));
  std::strcpy(player.map_name, "NDVBB");
  load_map("NDVBB", "WORLD");
  EXPECT_EQ(loaded_map.map_header, "WILDERNESS!");
  EXPECT_EQ(get_terrain(21, 13), 238) << "the world's map, read afresh";
}

// Maps, object files, map memories and description indexes handed in with a
// saved world or a character: every corruption is read sanely, never past the
// buffers, and the lines the index gives stay short.
TEST_F(MapFilesTest, CorruptedMapFilesAreReadSafely) {
  const std::string good_map = map_text("WILDERNESS!", char(238));
  std::string good_things(2200, '\0');
  for (int i = 0; i < 40; ++i) good_things[size_t(i * 11 + 2)] = 1;
  std::string good_memory;
  for (int y = 0; y < 47; ++y) good_memory += " " + std::string(176, ':') + "\n";
  const std::string good_index = "---\nNDVBB.NFO\nKIVIJOKI\n---\nNDVBC.NFO\nPOHJA-AHO\n---\n";
  std::mt19937 random(1234);
  for (int round = 0; round < 2000; ++round) {
    std::string files[4] = {good_map, good_things, good_memory, good_index};
    std::string& victim = files[round % 4];
    if (random() % 3 == 0) victim.resize(random() % (victim.size() + 1));
    for (int n = int(random() % 8); n > 0 && !victim.empty(); --n) victim[random() % victim.size()] = char(random());
    // New files each round: rewriting one in place makes the host flush it.
    for (const char* file : {"WORLD/NDVBB.map", "WORLD/NDVBB.dat", "HERO/NDVBB.PLM", "HERO/GLOBNFO.NFO"})
      fs::remove(drive() / file);
    put("WORLD/NDVBB.map", files[0]);
    put("WORLD/NDVBB.dat", files[1]);
    put("HERO/NDVBB.PLM", files[2]);
    put("HERO/GLOBNFO.NFO", files[3]);
    description_index_replaced();
    // A damaged map is refused whole, never read as something else.
    std::string header;
    uint8_t rows[kMapRows + 1][kMapColumns + 1];
    if (read_whole_map("WORLD\\NDVBB.map", &header, rows))
      load_map("NDVBB", "WORLD");
    else
      ASSERT_NE(files[0], good_map);
    ThingList list;
    read_map_things("WORLD\\NDVBB.dat", &list);
    for (int y = 1; y <= 47; ++y) ASSERT_EQ(view_layers.remembered_layer[y][178], 0);
    EXPECT_LE(get_map_description("NDVBC", "").size(), 79u);
  }
}

}  // namespace
}  // namespace ndv
