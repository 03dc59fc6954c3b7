// A new character made headless in a copy of the whole game folder, as a
// player makes him: from "CREATE A CHARACTER" through his name, people,
// portrait, season, the rolls, the ritual and five option points, a random
// world, the first start scenario and the roaming course, to "PLAY" and the
// game screen; then his armour and his wounds from the game. The snapshots
// show the profile with the build filled, the skills, the armour and the
// wounds; the files of his directory hold what was made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/interface/font_text.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/population.h"
#include "ndv/world/area_persistence.h"
#include "ndv/items/object_database.h"
#include "ndv/items/object_record.h"
#include "ndv/shell/game_course.h"
#include "ndv/tests/program_fixture.h"
#include "ndv/tests/world_walk_fixture.h"

namespace {

namespace fs = std::filesystem;
using ndv_program::Image;
using ndv_program::NdvProgramTest;
using ndv_program::read_png;
using pc::testing::write_file;

// The title's keys; the menu's first entry; the creation: the banner's notice,
// the name, people 0, the second portrait, summer, a reroll and the rolls
// taken (the profile), the ritual's notice and list, the option points'
// notice (the skills) and five points, the closing notice; a random world
// entered, scenario 0 and its story taken, the creatures made, the roaming
// course, the completion; PLAY; the welcome, the game-info browser and the
// story; on the game screen the armour screen and, from the profile, the
// wounds.
constexpr const char* kWalk =
    "x{wait 40000}x{wait 2000}{Up}{Enter}{wait 3000}x"
    "{Enter}Aino{Enter}0{Right}{Enter}2n{snap profile}Y{Enter}{Esc}{snap skills}{Enter}bcdef{Enter}{wait 3000}"
    "r{wait 5000}y{wait 2000}0{Enter}{wait 2000}y{wait 3000}x{wait 2000}{snap course}1{wait 2000}x{wait 2000}"
    "{snap menu}{Enter}{wait 3000}x{wait 2000}{Esc}{wait 2000}x{wait 3000}{snap game}"
    "A{wait 2000}{snap armour}{Esc}{wait 1000}p{wait 1000}{Right}{Enter}{wait 1000}{snap wounds}{Esc}{Esc}";

// The creation as kWalk makes him, up to the choice of his world; and from a
// scenario's story taken (with the free game) to his first game screen.
constexpr const char* kToTheWorldChoice =
    "x{wait 40000}x{wait 2000}{Up}{Enter}{wait 3000}x{Enter}Aino{Enter}0{Right}{Enter}2nY{Enter}{Esc}"
    "{Enter}bcdef{Enter}{wait 3000}";
constexpr const char* kFromTheStoryToTheGame =
    "y{wait 3000}x{wait 2000}0{wait 2000}x{wait 2000}{Enter}{wait 3000}x{wait 2000}{Esc}{wait 2000}x{wait 3000}";

class CreationWalk : public NdvProgramTest {
 protected:
  void SetUp() override {
    NdvProgramTest::SetUp();
    copy_game_data();
  }
};

TEST_F(CreationWalk, FromCreateACharacterToTheGameScreen) {
  auto result = run(kWalk);
  EXPECT_EQ(result.exit_code, 3) << result.output;

  // His record: name, people, the portrait taken, summer, the course's first
  // screen waiting, his skills.
  const std::string bytes = text_of(fs::path("AINO") / "AINO.NVS");
  ASSERT_EQ(bytes.size(), ndv::kPlayerBytes);
  std::vector<uint8_t> image(bytes.begin(), bytes.end());
  const ndv::Player p = ndv::read_player(std::span<const uint8_t, ndv::kPlayerBytes>(image.data(), ndv::kPlayerBytes));
  EXPECT_STREQ(p.name, "Aino");
  EXPECT_EQ(p.culture, 1);
  EXPECT_EQ(p.portrait, 22);
  EXPECT_EQ(p.month, 6);
  EXPECT_EQ(p.pending_scenario, 100);
  EXPECT_STREQ(p.world_dir, "AINO");
  EXPECT_EQ(p.saved_x, 99);
  EXPECT_GT(std::strlen(p.map_name), 0u);
  int known = 0;
  for (int slot = 0; slot < ndv::kSkillCount; ++slot) known += p.skill_table.names[slot][0] != 0;
  EXPECT_EQ(known, 26);
  EXPECT_EQ(p.inventory_ids[0], ndv::kFirstInstanceId);

  // The kit from record 0 of his objects, his portrait, story and course.
  const std::string objects = text_of(fs::path("AINO") / "AINO.OBJ");
  EXPECT_EQ(objects.size(), ndv::kInstanceCount * ndv::kObjectRecordBytes);
  EXPECT_NE(objects[0], 0);
  EXPECT_EQ(text_of(fs::path("AINO") / "PLAYER.PIC"), text_of(fs::path("GFX") / "EFACE2.PIC"));
  EXPECT_EQ(text_of(fs::path("AINO") / "story.txt").substr(0, 13), "Scenario: A L");
  EXPECT_EQ(text_of(fs::path("AINO") / "TASKDESC"), text_of("WILD.TAS"));
  const std::string task_file = text_of(fs::path("AINO") / "TASKDATA");
  ASSERT_EQ(task_file.size(), ndv::kTaskStateBytesNoneHeld) << "no task is held at the start";
  const ndv::TaskState task = task_state_of(task_file);
  EXPECT_EQ(task.goal, 0);
  EXPECT_EQ(task.task, 1);
  EXPECT_EQ(task.accomplished, 1);
  EXPECT_EQ(task.feature, -1);
  EXPECT_EQ(text_of(fs::path("AINO") / "AINO.CRS").size(),
            size_t(ndv::kAreaCreatureRecords) * ndv::kCreatureRecordBytes);
  EXPECT_EQ(text_of(fs::path("AINO") / "CONSTANT.CRE").size(),
            size_t(ndv::kCreatureFileRecords) * ndv::kCreatureRecordBytes);

  // The profile: the portrait in its box and the build's figure filled blue
  // (the third build's column at x 304 for a frame the rolls gave).
  const Image profile = snap("profile");
  EXPECT_GT(colours_in(profile, 40, 95, 190, 220), 8) << "the portrait";
  int filled = 0;
  for (int x : {242, 272, 304, 334, 365}) filled += profile.at(x, 195) == 0x0000AA;
  EXPECT_EQ(filled, 1) << "one build filled";
  // The skills: the three column pictures under their labels.
  const Image skills = snap("skills");
  EXPECT_GT(colours_in(skills, 20, 240, 260, 470), 6);
  EXPECT_GT(colours_in(skills, 540, 240, 780, 470), 6);
  // The notice of the option points over them: the y of "only" on its third
  // line (on the text row from y 564, the 20th letter from x 20) is drawn
  // whole, its tail over the top edge of the key button below.
  const std::string font = text_of("NDV.FNT");
  ASSERT_EQ(font.size(), 20480u);
  const int x0 = 20 + 19 * 8, y0 = 564;
  uint32_t ink = 0;
  int missing = 0, tail = 0;
  for (int row = 0; row < 10; ++row)
    for (int col = 0; col < 8; ++col) {
      if (font[size_t('y' * 80 + row * 8 + col)] != 1) continue;
      const uint32_t c = skills.at(x0 + col, y0 + row);
      if (ink == 0) ink = c;
      missing += c != ink;
      tail += row >= 8;
    }
  EXPECT_GT(tail, 0) << "the font's y has a tail";
  EXPECT_EQ(missing, 0) << "every pixel of the y in the letters' colour";
  // The game screen, the armour and the wounds each drawn.
  const Image game = snap("game");
  const Image armour = snap("armour");
  const Image wounds = snap("wounds");
  EXPECT_NE(armour.rgb, game.rgb);
  EXPECT_NE(wounds.rgb, armour.rgb);
  // The body of the diagram shows at its thorax.
  EXPECT_NE(armour.at(668, 180), armour.at(560, 180));
  // The legend's words stand left of its seven squares, each square whole in
  // its one colour.
  for (int square = 0; square < 7; ++square) {
    const int top = 400 + 15 * square;
    EXPECT_EQ(colours_in(armour, 662, top + 2, 673, top + 13), 1) << "square " << square;
  }
  EXPECT_GT(colours_in(armour, 500, 416, 650, 426), 2) << "the words";
}

// A name of more letters than his folder's takes: the folder holds the first
// eight, and the profile played from the title shows the portrait made for
// him (the folder's name, not the first eight letters of its path).
TEST_F(CreationWalk, TheProfileOfALongNameShowsHisPortrait) {
  auto result = run("x{wait 40000}x{wait 2000}{Up}{Enter}{wait 3000}x{Enter}Ilmarinen{Enter}0{Right}{Enter}2nY{Enter}{Esc}{Enter}"
                    "bcdef{Enter}{wait 3000}r{wait 5000}y{wait 2000}0{Enter}{wait 2000}y{wait 3000}x{wait 2000}1{wait 2000}x"
                    "{wait 2000}{Enter}{wait 3000}x{wait 2000}{Esc}{wait 2000}x{wait 3000}p{wait 1000}{snap profile}{Esc}");
  EXPECT_EQ(result.exit_code, 3) << result.output;
  ASSERT_TRUE(fs::exists(folder_ / "ILMARINE" / "PLAYER.PIC"));
  EXPECT_GT(colours_in(snap("profile"), 40, 95, 190, 220), 8) << "the portrait";
}

// What a new player of a long name meets on his way: the option points' list of
// the skills that cannot be improved any more holds each name on a line of its
// own; the world maker's last screen counts the villages and caves the world's
// sheets hold; and the closing box holds the whole line of his folder's name,
// its full stop inside the box's frame.
TEST_F(CreationWalk, TheScreensOfALongNamesCreationShowEveryLineWhole) {
  auto result = run("x{wait 40000}x{wait 2000}{Up}{Enter}{wait 3000}x{Enter}Kalevankukko{Enter}0{Right}{Enter}2nY{Enter}{Esc}"
                    "{Enter}bcd{wait 500}{snap points}b{wait 500}{snap refused}xef{Enter}{wait 3000}r{wait 5000}{snap world}y{wait 2000}0{Enter}"
                    "{wait 2000}y{wait 3000}x{wait 2000}0{wait 2000}{snap completed}x{wait 2000}"
                    "{Down}{Down}{Down}{Down}{Enter}{wait 3000}xx",
                    {{"NDV_CLOCK", "2026-01-10T11:05:15"}});  // a world whose last block holds a village and a cave
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const std::string font = text_of("NDV.FNT");

  // The four skills spent (DODGE by his people) each on a text row of its own:
  // ink inside each row's band, the fourth below the third.
  const Image points = snap("points");
  const uint32_t ground = points.at(545, 468);
  for (int name = 0, name_y = 390; name < 4; ++name, name_y = ndv::next_text_line(name_y)) {
    const int top = ndv::snap_to_line(name_y);
    int ink = 0;
    for (int row = top + 1; row < top + 9; ++row)
      for (int x = 540; x < 700; ++x) ink += points.at(x, row) != ground && points.at(x, row) != 0;
    EXPECT_GT(ink, 20) << "the name on row " << name << " at y " << top;
  }

  // A spent skill chosen again: the refusal's box stands where the skill's
  // hint stood, and no edge of the hint's lines shows beside it.
  const Image refused = snap("refused");
  const uint32_t hint_ground = refused.at(8, 538);
  int stray = 0;
  for (int y = 538; y < 590; ++y)
    for (int x = 8; x < 15; ++x) stray += refused.at(x, y) != hint_ground;
  EXPECT_EQ(stray, 0) << "pixels of the hint's lines left of the refusal's box";

  // The villages and caves of the world's sheets, as the last screen counts them.
  int villages = 0, caves = 0;
  for (const auto& file : fs::directory_iterator(folder_ / "KALEVANK")) {
    const std::string name = file.path().filename().string();
    if (name.size() != 9 || name.rfind("NDV", 0) != 0 || file.path().extension() != ".MAP") continue;
    const std::string sheet = text_of(fs::path("KALEVANK") / name);
    const std::string rows = sheet.substr(sheet.find('\n') + 1);
    villages += int(std::count(rows.begin(), rows.end(), char(239)));
    caves += int(std::count(rows.begin(), rows.end(), char(18)));
  }
  ASSERT_GT(villages + caves, 0);
  // The counts stand in their fields, the font's glyphs drawn in one ink on
  // the field's ground (the glyphs' last, empty row lies on the field's edge).
  const Image world = snap("world");
  const auto shows = [&](int x, int y, const std::string& text) {
    const uint32_t ground = world.at(x, y), ink = world.at(x + 1, y + 1) == ground ? 0xFFFFFF : world.at(x + 1, y + 1);
    for (size_t i = 0; i < text.size(); ++i)
      for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 8; ++col) {
          const bool on = font[size_t(uint8_t(text[i])) * 80 + size_t(row * 8 + col)] == 1;
          if (world.at(x + 8 * int(i) + col, y + row) != (on ? ink : ground)) return false;
        }
    return true;
  };
  const int counts_y = ndv::snap_to_line(533);
  EXPECT_TRUE(shows(253, counts_y, "Number of villages: " + std::to_string(villages) + " ")) << villages;
  EXPECT_TRUE(shows(603, counts_y, "Number of caves: " + std::to_string(caves) + " ")) << caves;

  // The closing box: the line read whole from where it starts, and the box's
  // ground on both sides of it.
  const Image completed = snap("completed");
  const std::string line = "Character directory: KALEVANK succesfully created.";
  std::string found;
  int left = 0;
  for (int x = 150; x < 260 && found.empty(); ++x) {
    const std::string text = ndv_program::read_text(completed, font, x, 225, 799, 245);
    if (text.rfind("Character", 0) == 0) found = text, left = x;
  }
  EXPECT_EQ(found, line + "\n");
  const int right = left + 8 * int(line.size());
  int y = 225;
  while (y < 245 && completed.at(left + 1, y) == completed.at(left - 3, y)) ++y;  // the first row of ink
  EXPECT_EQ(completed.at(left - 3, y + 5), completed.at(right + 3, y + 5)) << "the box's ground past the full stop";
}

// At the name prompt a device's name and the name of one of the game's own
// files are refused, each with its reason under the rule, and no folder is
// made for them (his object file would have been his catalogue's
// "CONSTANT.OBJ"). Escape leaves the creation for the title, which quits.
TEST_F(CreationWalk, NamesOfADeviceOrOfTheGamesOwnFilesAreRefusedAtThePrompt) {
  auto result = run("x{wait 40000}x{wait 2000}{Up}{Enter}{wait 3000}x{Enter}Nu{snap typing}l{Enter}{wait 500}{snap device}"
                    "Constant{Enter}{wait 500}{snap own}{Esc}{wait 2000}x{wait 2000}{Down}{Down}{Down}{Down}{Enter}{wait 3000}xx");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  for (const char* folder : {"NUL", "CONSTANT"}) EXPECT_FALSE(fs::exists(folder_ / folder)) << folder;
}

// A world made for a first character is saved as MYWORLD at the world screen;
// then its starting scenarios (RNDCAMP.0) go missing from its folder. A second
// character chooses it from the saved worlds: the game says the world cannot
// be used and lists the worlds again; Escape, a random world, and his creation
// goes on to its end. The damaged world is left as it was.
TEST_F(CreationWalk, ASavedWorldWithoutItsStartingScenariosIsRefusedAndTheListComesBack) {
  std::string first = ndv_program::kCreateAndQuit;
  const std::string random = "r{wait 5000}y";
  const size_t world = first.find(random);
  ASSERT_NE(world, std::string::npos);
  first.replace(world, random.size(), "r{wait 5000}sMYWORLD{Enter}{wait 2000}y");
  auto made = run(first);
  ASSERT_EQ(made.exit_code, 0) << made.output;
  ASSERT_TRUE(fs::exists(folder_ / "MYWORLD" / "STARTMAP"));
  ASSERT_TRUE(fs::remove(folder_ / "MYWORLD" / "RNDCAMP.0"));

  std::string second = ndv_program::kCreateAndQuit;
  second.replace(second.find("Aino"), 4, "Olavi");
  second.replace(second.find(random), random.size(),
                 "l{wait 1000}{snap list}{Enter}{wait 1000}{snap refused}x{wait 1000}{snap list_again}{Esc}{wait 1000}" +
                     random);
  // The creatures the first one's creation made are there: the quick way.
  const std::string creatures = "y{wait 3000}x";
  second.replace(second.find(creatures), creatures.size(), "y{wait 3000}q{wait 3000}{snap quick}x");
  auto refused = run(second);
  ASSERT_EQ(refused.exit_code, 0) << refused.output;
  const Image list = snap("list"), told = snap("refused"), again = snap("list_again");
  ASSERT_FALSE(list.rgb.empty() || told.rgb.empty() || again.rgb.empty());
  const std::string reason = ndv_program::read_text(told, text_of("NDV.FNT"), 10, 520, 790, 560);
  EXPECT_NE(reason.find("The world MYWORLD cannot be used: its starting scenarios (RNDCAMP.0) are missing."),
            std::string::npos)
      << reason;
  EXPECT_EQ(differing_pixels(list, again, 0, 0, 799, 599), 0) << "the list as it was";
  EXPECT_TRUE(fs::exists(folder_ / "OLAVI" / "OLAVI.NVS")) << "his creation went on to its end";
  EXPECT_TRUE(fs::exists(folder_ / "MYWORLD" / "STARTMAP")) << "the world left as it was";
}

// The start scenarios listed at a new world: the raiders' camp says it is the
// Njerpez war camp the game sets him down in, stripped to a weapon and some
// clothes, and its story tells him that their warriors come for him at once;
// taken, his first turn is theirs.
TEST_F(CreationWalk, TheRaidersCampTellsOfTheWarCampHeWakesIn) {
  auto result = run(std::string(kToTheWorldChoice) + "r{wait 5000}y{wait 2000}{snap scenarios}2{Enter}{wait 2000}{snap story}" +
                    kFromTheStoryToTheGame + " {wait 1000}{snap camp}");
  EXPECT_EQ(result.exit_code, 3) << result.output;
  const std::string font = text_of("NDV.FNT");
  EXPECT_GE(ndv_program::find_outlined_text(snap("scenarios"), font,
                                            "You wake a captive in a Njerpez war camp, left a weapon and some clothes. "
                                            "Fight or flee.",
                                            10, 100, 800, 140)
                .ink,
            0);
  EXPECT_GE(ndv_program::find_outlined_text(snap("story"), font, "sheds, in the middle of their war camp.", 0, 330, 800, 400)
                .ink,
            0);
  std::string notes = ndv_program::notebox_text(snap("camp"), font);
  std::replace(notes.begin(), notes.end(), '\n', ' ');
  EXPECT_NE(notes.find("Njerpez warrior rushes at you!"), std::string::npos) << notes;
}

// A world a player hands in (a saved world's folder beside the game) names
// its start sheet's region and its starting scenario at lengths of its own.
// A character made at the title takes it from the saved worlds: the
// scenario's menu line, a line of its story and the game screen's region
// line are each cut to what fits inside their boxes, drawn in one ink where
// they stand, with no more of them past the cut and nothing of their ink
// outside the box.
TEST_F(CreationWalk, AHandedInWorldsLongLinesStayInsideTheirBoxes) {
  const std::string region = "THE WIDE BOGS AND BIRCH HILLS WEST OF THE GREAT FROZEN RIVER OF THE NORTH";
  const std::string menu_line =
      "Begin in the far fells where the reindeer herds wander in summer and the old spirits of the stones keep "
      "watch.";
  const std::string story_line =
      "The snow lay deep on the fells when you came over the ridge and saw the bogs and the hills below you "
      "at dusk";
  ASSERT_GT(menu_line.size(), 99u);
  ASSERT_LT(story_line.size(), 109u) << "one piece of the story";
  const fs::path world = folder_ / "FELLS";
  fs::create_directories(world);
  write_file(world / "STARTMAP", "NDVAA\n\r");
  std::string index;
  for (const char* sheet : {"NDVAA", "NDVBA", "NDVAB", "NDVBB"}) {
    write_file(world / (std::string(sheet) + ".MAP"), ndv_program::world_sheet());
    index += std::string(sheet) + ".NFO\n" + region + "\n";
  }
  write_file(world / "GLOBNFO.NFO", index);
  write_file(world / "RNDCAMP.0", "In the Fells\r\n" + menu_line + "\r\nRNDCAMP\r\n" + story_line + "\r\n\r\nGo well.\r\n");

  auto result = run(std::string(kToTheWorldChoice) + "l{wait 2000}{Enter}{wait 2000}y{wait 3000}{snap scenarios}0{Enter}" +
                    "{wait 2000}{snap story}" + kFromTheStoryToTheGame + "{snap game}");
  EXPECT_EQ(result.exit_code, 3) << result.output;
  const std::string font = text_of("NDV.FNT");
  struct Line {
    const char* snap;
    std::string shown;
    int left, right;  // the box's room for the line
    int top, bottom;  // where the line may stand
  };
  const Line lines[] = {
      {"scenarios", menu_line.substr(0, (790 - 35) / 8), 10, 790, 40, 60},
      {"story", story_line.substr(0, (790 - 10) / 8), 10, 790, 335, 355},
      // The region's name in its quotes after the label "Region: " (of another ink).
      {"game", "\"" + region.substr(0, (428 - 80) / 8) + "\"", 26 + 64, 454, 500, 520},
  };
  for (const Line& line : lines) {
    const Image shot = snap(line.snap);
    ASSERT_FALSE(shot.rgb.empty()) << line.snap;
    // Where the glyphs of the whole line stand in one ink, each in its
    // outline of another (the pixels beside its ink): the ink.
    const ndv_program::FoundText found = ndv_program::find_outlined_text(shot, font, line.shown, 0, line.top, 800, line.bottom);
    const int x = found.x, y = found.y;
    const int64_t ink = found.ink;
    ASSERT_GE(ink, 0) << line.snap << ": " << line.shown;
    const int end = x + 8 * int(line.shown.size());
    EXPECT_GE(x, line.left) << line.snap;
    EXPECT_LE(end, line.right) << line.snap;
    // No glyph after the cut, nor any of the line's ink outside the box.
    int past = 0;
    for (int row = 0; row < 10; ++row)
      for (int px = 0; px < 800; ++px)
        if ((px < line.left || px >= end) && shot.at(px, y + row) == uint32_t(ink)) ++past;
    EXPECT_EQ(past, 0) << line.snap;
  }
}

}  // namespace
