// The knowledge writer: the sheets around the player, the nearest lake, cave
// or settlement, the way there as the partner tells it, the animals for sale,
// the legends and the whole "GENERAL.CHT" of one partner in one world.
#include "ndv/talk/knowledge_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ndv/talk/region_knowledge.h"
#include "ndv/talk/tests/knowledge_fixture.h"

namespace ndv::testing {
namespace {

using Lines = std::vector<std::string>;

// Reads the whole file in binary mode, so CR LF line ends reach the caller unchanged and can be
// checked or stripped.
std::string read_host_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Drops every CR wherever it stands, not only at line ends, so text written with CR LF compares
// equal to the LF-only golden file.
std::string without_cr(std::string text) {
  std::erase(text, '\r');
  return text;
}

// The grid is indexed [gy][gx], so sheet (10, 3), the file "NDVPI", lands at grid[3][10], and
// sheet (0, 0) is "NDVFF". The marks at (3, 1) and (48, 24) reach the first row and the last byte
// of the last row. A house counts as a settlement, and hidden caves are counted apart from plain
// caves.
TEST_F(KnowledgeTest, TheSheetScanCountsWhatLiesOnEachSheet) {
  write_sheet(5, 5, {{3, 1, kLakeCell}, {48, 24, kLakeCell}, {10, 10, kCaveCell}});
  write_sheet(0, 0, {{1, 1, kHouseCell}, {2, 2, kHiddenCaveCell}, {3, 2, kHiddenCaveCell}});
  write_sheet(10, 3, {{5, 5, kVillageCell}});
  // The sheets are looked for in the "HERO" folder that the fixture names as the character's
  // folder.
  scan_sheet_grid();
  const auto& grid = knowledge_state.sheet_grid;
  const SheetCell& centre = grid[5][5];
  EXPECT_EQ(centre.present, 1);
  EXPECT_EQ(centre.water, 2);
  EXPECT_EQ(centre.caves, 1);
  EXPECT_EQ(centre.settlement, 0);
  EXPECT_EQ(grid[0][0].settlement, 1);
  EXPECT_EQ(grid[0][0].hidden_caves, 2);
  EXPECT_EQ(grid[3][10].settlement, 1);
  EXPECT_EQ(grid[5][6].present, 0);  // no such sheet
}

// A sheet an older save wrote with a first line of a thousand characters (the
// markers of many places entered from it): its rows are read from the line
// after it, down to the cave in its last row.
TEST_F(KnowledgeTest, ASheetWithALongFirstLineIsReadFromTheLineAfterIt) {
  // The header grows by entries such as ">21,13:T0!", with x cycling from 21 to 68, until it holds
  // at least 1000 characters.
  std::string header = "WILDERNESS!";
  for (int n = 0; header.size() < 1000; ++n) header += ">" + std::to_string(21 + n % 48) + ",13:T" + std::to_string(n) + "!";
  std::string sheet = sheet_text({{3, 1, kLakeCell}, {48, 24, kCaveCell}});
  // Only the first line is replaced, up to its CR, so the CR LF and the 24 rows after it stay as
  // sheet_text wrote them.
  sheet.replace(0, sheet.find('\r'), header);
  std::ofstream(drive() / "HERO" / "NDVKK.MAP", std::ios::binary) << sheet;
  SheetCell cell;
  // The path is given relative to drive C: with a backslash separator.
  read_sheet_features("HERO\\NDVKK.MAP", &cell);
  EXPECT_EQ(cell.present, 1);
  EXPECT_EQ(cell.water, 1);
  EXPECT_EQ(cell.caves, 1);
}

// Rings grow around the player's sheet (5, 5). Within one ring the upper row (smaller gy) comes
// first, and within a row the smaller gx. For example, (4, 4) lies in ring 1 and beats (7, 5) in
// ring 2, and (0, 10) lies in ring 5.
TEST_F(KnowledgeTest, TheNearestFeatureIsFoundInGrowingSquaresRowByRow) {
  struct Case {
    std::vector<GridCell> lakes;
    int found;
    GridCell nearest;
  };
  const Case cases[] = {
      {{{5, 5}, {5, 6}}, 1, {5, 5}},   // the player's own sheet first
      {{{7, 5}, {4, 4}}, 1, {4, 4}},   // the nearer square wins
      {{{4, 6}, {6, 4}}, 1, {6, 4}},   // in one square the upper row first
      {{{6, 4}, {4, 4}}, 1, {4, 4}},   // and in one row the western cell
      {{{0, 10}}, 1, {0, 10}},         // the grid's last square
      {{}, 0, {9, 9}},                 // none: the last cell found stays
  };
  for (const Case& c : cases) {
    // Both the grid and nearest_cell are reset for each case, because the marks would otherwise
    // pile up. The {9, 9} start shows that a search which finds nothing leaves the old cell in
    // place.
    knowledge_state.sheet_grid = {};
    knowledge_state.nearest_cell = {9, 9};
    for (const GridCell& l : c.lakes) knowledge_state.sheet_grid[size_t(l.gy)][size_t(l.gx)].water = 1;
    EXPECT_EQ(nearest_grid_feature(kFeatureWater), c.found);
    EXPECT_EQ(knowledge_state.nearest_cell.gx, c.nearest.gx);
    EXPECT_EQ(knowledge_state.nearest_cell.gy, c.nearest.gy);
  }
}

// Region names stored in capitals are told in sentence case. The north-south leg is told before
// the east-west leg. A knowledge of 4 ends with ". Alright?", a knowledge of 0 ends with the
// forgetful line, and a knowledge of 9 gets no ending. An unnamed sheet is "Unknown".
TEST_F(KnowledgeTest, TheWayIsToldInKilometresWithAnEndingByKnowledge) {
  name_region(6, 7, "LAKE DISTRICT");
  name_region(3, 5, "FELLS OF TUNTURI");
  struct Case {
    int gx, gy, knowledge;
    Lines lines;
  };
  // In these cases each sheet counts 4 km east or west and 2 km north or south, and the total told
  // is the sum of the legs plus one. For (6, 7) that is 4 + 4 + 1 = 9, and for (5, 2) it is 6 + 1
  // = 7.
  const Case cases[] = {
      {6, 7, 4,
       {"It takes something like 9 kilometers of travelling to get there.", "You should find there if you ",
        "go approximately 4 kilometers to the south", " and then ", "travel about 4 kilometers to the east",
        ". Alright?", "Lake district is the name of that area."}},
      {3, 5, 0,
       {"It takes something like 9 kilometers of travelling to get there.", "You should find there if you ",
        "travel about 8 kilometers to the west",
        " or was it... mmm. Nevermind. I can't remember it too exactly anyway.",
        "Fells of tunturi is the name of that area."}},
      {5, 2, 9,  // no ending for a knowledge past 5; a sheet of no name
       {"It takes something like 7 kilometers of travelling to get there.", "You should find there if you ",
        "go approximately 6 kilometers to the north", "Unknown is the name of that area."}},
  };
  for (const Case& c : cases) {
    // add_directions appends to the script, so the script is cleared for each case.
    knowledge_state.script.clear();
    scene_creatures.partner_record.knowledge = uint8_t(c.knowledge);
    add_directions(c.gx, c.gy);
    EXPECT_EQ(script_lines(), c.lines);
  }
}

TEST_F(KnowledgeTest, TheOwnSheetIsAlmostThere) {
  // The queued draws fix the chance-chosen sentences, so the two lines can be matched exactly.
  scripted_results.draws = {0, 2};
  add_directions(5, 5);
  EXPECT_EQ(script_lines(), (Lines{"I think you are almost there.",
                                   "You should walk around for some time. I'm sure you will find it pretty soon."}));
}

// This runs end to end: sheets on disk, then GENERAL.CHT written, then the topic run through the
// recorder, where each script line becomes a "say:" entry. The trailing space in "if you "
// survives the whole way.
TEST_F(KnowledgeTest, AskedWhereTheLakeIsThePartnerTellsTheWay) {
  write_sheet(5, 5);
  write_sheet(6, 7, {{20, 12, kLakeCell}});
  name_region(6, 7, "LAKE DISTRICT");
  write_partner_file();
  write_general_topics();
  std::string topic = "WHERE IS THE LAKE";
  // run_topic returns 1 when the topic exists in the script.
  EXPECT_EQ(run_topic("GENERAL.CHT", topic), 1);
  const std::string text = said_text();
  EXPECT_NE(text.find("say:It takes something like 9 kilometers of travelling to get there.\n"
                      "say:You should find there if you \n"
                      "say:go approximately 4 kilometers to the south\nsay: and then \n"
                      "say:travel about 4 kilometers to the east\nsay:. Alright?\n"
                      "say:Lake district is the name of that area.\n"),
            std::string::npos)
      << text;
}

// Only the player's own sheet exists, so no lake or cave can be found. The reply must give no
// distance and must be one of the three not-knowing lines, whichever chance picks.
TEST_F(KnowledgeTest, AWayToAFeatureTheGridLacksIsNotKnown) {
  write_sheet(5, 5);
  write_partner_file();
  write_general_topics();
  for (const char* asked : {"WHERE IS THE LAKE", "WHERE IS THE CAVE"}) {
    // The recorder is cleared so that the second question's check sees only its own reply.
    dialogue_record.said.clear();
    std::string topic = asked;
    ASSERT_EQ(run_topic("GENERAL.CHT", topic), 1);
    const std::string text = said_text();
    EXPECT_EQ(text.find("kilometers"), std::string::npos) << text;
    EXPECT_TRUE(text.find("I'm sorry but that is something I do not know.") != std::string::npos ||
                text.find("I really don't know.") != std::string::npos ||
                text.find("That goes beyond my knowledge - unfortunately.") != std::string::npos)
        << text;
  }
}

// A plain cave lies one sheet north and a hidden cave four sheets north. The 8 km answer (4 sheets
// × 2 km) shows that the hidden cave is the one told, not the nearer plain cave.
TEST_F(KnowledgeTest, AHiddenCaveIsTheCaveToFind) {
  write_sheet(5, 5);
  write_sheet(5, 4, {{1, 1, kCaveCell}});
  write_sheet(5, 1, {{1, 1, kHiddenCaveCell}});
  write_partner_file();
  write_general_topics();
  std::string topic = "WHERE IS THE CAVE";
  ASSERT_EQ(run_topic("GENERAL.CHT", topic), 1);
  EXPECT_NE(said_text().find("go approximately 8 kilometers to the north"), std::string::npos) << said_text();
}

TEST_F(KnowledgeTest, AnimalsForSaleGetTopicsWithTheirPrices) {
  // Of the three letters only two yield animals, the horse and the dog. Each gets a menu choice in
  // ANIMAL, and a topic of its own with its price after "&" and an "%ANIMAL" command.
  std::ofstream(drive() / "CHATTER.DAT", std::ios::binary) << "RZP\r\n";  // Z sells nothing
  scene_creatures.partner_record.relation = kRelationBard;
  additional_start_topic();
  ASSERT_EQ(knowledge_state.animals_for_sale.size(), 2u);
  EXPECT_TRUE(script_holds("ANIMAL\n*START*\nAnimals...alright. I can get them for you.\n"
                           ";I need a horse.\n,HORSE\n;I need a dog.\n,DOG\n*END*\n"));
  EXPECT_TRUE(script_holds("HORSE\n*START*\n&360\n%ANIMAL HORSE\nThank you! Let's go get your animal now!\n"
                           "I'll give you a rope too so you can apply it to leash your animal.\n*END*\n"));
  EXPECT_TRUE(script_holds("DOG\n*START*\n&40\n%ANIMAL DOG\n"));
}

// With no CHATTER.DAT on the drive, the ANIMAL topic still exists but says there is nothing to
// trade.
TEST_F(KnowledgeTest, WithoutAnimalsTheAnimalTopicSaysSo) {
  additional_start_topic();
  EXPECT_TRUE(script_holds("ANIMAL\n*START*\nWe have no animals to trade here.\n*END*\n"));
}

// Only a partner with no relation who is in idle mode tells the legend. A child, a foreign trader,
// a spouse or a party member never does.
TEST_F(KnowledgeTest, OnlySomePeopleTellALegend) {
  struct Case {
    uint8_t relation, mode;
    bool tells;
  };
  const Case cases[] = {
      {kRelationNone, kModeIdle, true},
      {kRelationChild, kModeIdle, false},
      {kRelationForeignTrader, kModeIdle, false},
      {kRelationSpouse, kModeIdle, false},
      {kRelationNone, kModePartyMember, false},
  };
  // The legend file uses CR LF line ends, while the script it is copied into uses LF alone.
  std::ofstream(drive() / "TALE1.LEG", std::ios::binary) << "Long ago a wolf sang.\r\n*END*\r\n";
  for (const Case& c : cases) {
    knowledge_state.script.clear();
    scene_creatures.partner_record.relation = c.relation;
    scene_creatures.partner_record.mode = c.mode;
    scripted_results.draws = {1, 0, 0};  // a legend is drawn: TALE1
    additional_start_topic();
    EXPECT_EQ(script_holds("ADVENTURE START\n*START*\n[what's on your mind\n%ADV_INTRODUCED\n"
                           "Long ago a wolf sang.\n*END*\n"),
              c.tells)
        << int(c.relation) << " " << int(c.mode);
    // LAT.CHA remembers the last legend told and would steer the next case's draw, so it is
    // removed after each case.
    std::filesystem::remove(drive() / "LAT.CHA");
  }
}

// Reseeding makes the 60 draws repeatable. LAT.CHA is rewritten to "21" on every pass, so each
// draw starts from the same last legend and must change both digits.
TEST_F(KnowledgeTest, TheNextLegendDiffersFromTheLastInNumberAndKind) {
  seed_random(11);
  for (int i = 0; i < 60; ++i) {
    std::ofstream(drive() / "LAT.CHA", std::ios::binary) << "21\r\n";
    knowledge_state.script.clear();
    legend_topic();
    const std::string next = without_cr(read_host_file(drive() / "LAT.CHA"));
    ASSERT_EQ(next.size(), 3u);
    EXPECT_NE(next[0], '2');
    EXPECT_NE(next[1], '1');
    EXPECT_EQ(next[2], '\n');
  }
  // With no legend told yet any legend may come, and it is remembered.
  std::filesystem::remove(drive() / "LAT.CHA");
  // With LAT.CHA gone, the draws 2 and 4 are stored as "52".
  scripted_results.draws = {2, 4};
  legend_topic();
  EXPECT_EQ(without_cr(read_host_file(drive() / "LAT.CHA")), "52\n");
}

// The two names differ only in the bytes after the NUL. With the same seed the scripts must match,
// so the name counts only up to its first NUL.
TEST_F(KnowledgeTest, AShortNamesMissingLettersCountAsNothing) {
  // Whatever lies in the name field past its end does not change the replies.
  std::string scripts[2];
  for (int i = 0; i < 2; ++i) {
    // The whole field is zeroed first, so the two runs differ only in the copied bytes.
    std::memset(scene_creatures.partner_record.personal_name, 0, sizeof scene_creatures.partner_record.personal_name);
    std::memcpy(scene_creatures.partner_record.personal_name, i == 0 ? "Ai\0Xq" : "Ai\0Zr", 5);
    write_partner_file();
    seed_random(5);
    write_general_topics();
    scripts[i] = knowledge_state.script;
  }
  EXPECT_EQ(scripts[0], scripts[1]);
}

TEST_F(KnowledgeTest, TheProvisionsComeFromTheEquipmentFile) {
  // EQU.DAT holds player food, player drink, partner food, partner drink, the food count and the
  // drink count, in that order, then two zeros. The values are written with to_string, so 2.5
  // arrives as "2.500000".
  write_equipment(2.5, 1.0, 3.25, 0.5, 4, 1);
  write_partner_file();
  write_general_topics();
  EXPECT_DOUBLE_EQ(knowledge_state.player_food, 2.5);
  EXPECT_DOUBLE_EQ(knowledge_state.partner_food, 3.25);
  EXPECT_DOUBLE_EQ(knowledge_state.partner_drink, 0.5);
  EXPECT_EQ(knowledge_state.partner_food_count, 4);
  EXPECT_EQ(knowledge_state.partner_drink_count, 1);
}

// One partner in one world with a fixed seed writes this script, line for
// line (NDV_WRITE_GOLDEN=1 rewrites the expected file).
TEST_F(KnowledgeTest, GoldenScript) {
  // The sheets hold a cave on the player's own sheet, a lake at (6, 7), a village at (2, 5) and a
  // hidden cave at (8, 1), each in a named region.
  write_sheet(5, 5, {{4, 4, kCaveCell}});
  write_sheet(6, 7, {{20, 12, kLakeCell}});
  write_sheet(2, 5, {{30, 3, kVillageCell}});
  write_sheet(8, 1, {{8, 8, kHiddenCaveCell}});
  name_region(5, 5, "BIRCH HILLS");
  name_region(6, 7, "LAKE DISTRICT");
  name_region(2, 5, "OLD VILLAGE");
  name_region(8, 1, "NORTHERN FELLS");
  write_equipment(0.5, 0, 3.0, 1.0, 3, 2);
  std::ofstream(drive() / "CHATTER.DAT", std::ios::binary) << "HJ\r\n";
  std::ofstream(drive() / "LAT.CHA", std::ios::binary) << "21\r\n";
  // The legends come in 8 TALE, 7 TIP and 5 WAY files, each of the same three-line shape.
  for (const auto& [kind, count] : {std::pair{"TALE", 8}, {"TIP", 7}, {"WAY", 5}})
    for (int n = 1; n <= count; ++n)
      std::ofstream(drive() / (kind + std::to_string(n) + ".LEG"), std::ios::binary)
          << "The legend " << kind << n << ".\r\n:nods.\r\n*END*\r\n";
  scene_creatures.partner_record.relation = kRelationWoodsman;
  scene_creatures.partner_record.adventure_score = 0;
  scene_creatures.partner_record.talks = 3;
  record_bytes::set_text(scene_creatures.partner_record.personal_name, 16, "Aino");
  write_partner_file();
  // The fixed seed makes every draw in write_general_topics repeat, so the script can be compared
  // line for line.
  seed_random(1234);
  write_general_topics();
  const std::string written = read_host_file(drive() / "GENERAL.CHT");
  // Every LF must follow a CR; checking at > 0 keeps a leading LF from reading before the text.
  for (size_t at = written.find('\n'); at != std::string::npos; at = written.find('\n', at + 1))
    ASSERT_TRUE(at > 0 && written[at - 1] == '\r') << "a line ends in CR LF";
  const std::filesystem::path golden =
      std::filesystem::path(NDV_SOURCE_DIR) / "ndv/talk/tests/general_topics_golden.cht";
  // When NDV_WRITE_GOLDEN is set, the golden file is rewritten from this run, so the comparison
  // below passes by construction.
  if (std::getenv("NDV_WRITE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << without_cr(written);
  EXPECT_EQ(without_cr(written), read_host_file(golden));
}

}  // namespace
}  // namespace ndv::testing
