// A new character: the rolls of body and attributes, the skills of a people,
// the option points, the first kit, the name rule and the files of a whole
// creation walked through with keys.
#include "ndv/shell/character_creation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "ndv/base/random.h"
#include "ndv/interface/tests/graphics_fixture.h"
#include "ndv/items/object_catalogue.h"
#include "ndv/items/object_database.h"
#include "ndv/base/character_dir.h"
#include "ndv/base/player.h"
#include "ndv/shell/new_game_setup.h"
#include "ndv/shell/call_tables.h"
#include "platform/pc.h"

namespace ndv {
namespace {

namespace fs = std::filesystem;
using testing::enter;
using testing::extended;
using testing::escape;
using testing::type_keys;
using testing::type_text;

class Creation : public testing::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    pc::reset_run_state();
    hand_in_call_tables();
    scripted_results = {};
  }
  void TearDown() override {
    scripted_results = {};
    current_character.char_dir.clear();
    current_character.char_name.clear();
    GraphicsTest::TearDown();
  }
  static void all_attributes(uint8_t value) {
    for (uint8_t* a : {&player.strength, &player.agility, &player.dexterity, &player.endurance, &player.smell_taste,
                       &player.touch, &player.will, &player.eyesight, &player.intelligence, &player.hearing})
      *a = value;
  }
  static int level_of(const char* name) {
    for (int slot = 0; slot < kSkillCount; ++slot)
      if (std::strncmp(player.skill_table.names[slot], name, kSkillNameBytes) == 0)
        return player.skill_table.level[slot];
    return -1;
  }
};

TEST_F(Creation, HeightFrameAndWeight) {
  struct Case {
    int culture, height_dice, frame_dice;
    int height, frame, weight;
  };
  const Case cases[] = {
      {1, 20, 14, 75, 5, 223},   // 171 + 5 x 3 = 186, frame 21 adds a fifth
      {2, 5, 3, 55, 1, 87},      // 100 + 3 x 3 = 109 less a fifth: 87.2
      {2, 10, 6, 60, 2, 111},    // 124 less a tenth: 111.6
      {2, 20, 10, 70, 3, 162},   // frame 3 leaves it
      {2, 18, 13, 68, 4, 168},   // 153 and a tenth: 168.3
      {10, 5, 3, 49, 1, 74},     // frame roll 3 - 6 below 6; 93 less a fifth
      {4, 21, 13, 74, 5, 217},   // frame 16; 181 and a fifth: 217.2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.culture * 1000 + c.height_dice);
    player.culture = uint8_t(c.culture);
    scripted_results.dice = {c.height_dice, c.frame_dice};
    roll_height_weight();
    EXPECT_EQ(player.height, c.height);
    EXPECT_EQ(player.frame, c.frame);
    EXPECT_EQ(player.body_weight, c.weight);
  }
}

TEST_F(Creation, AttributesStrengthSpeedAndCaps) {
  struct Case {
    int culture, weight;
    std::deque<int> dice;  // STR AGI SPEED DEX END SMELL TOUCH WILL EYE INT HEAR merit
    int strength, agility, speed, dexterity, hearing;
  };
  const Case cases[] = {
      {2, 87, {3, 8, 18, 10, 10, 10, 10, 10, 10, 10, 10, 20}, 1, 6, 10, 10, 8},   // -1 becomes 1
      {2, 120, {3, 8, 3, 10, 10, 10, 10, 10, 10, 10, 10, 20}, 0, 6, 3, 10, 8},    // exactly 0 stays
      {9, 150, {18, 18, 3, 18, 10, 10, 10, 10, 10, 10, 18, 20}, 18, 18, 19, 18, 18},  // agility 23 uncapped
      {1, 330, {16, 12, 12, 10, 10, 10, 10, 10, 10, 10, 10, 20}, 18, 15, 12, 10, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.culture * 1000 + c.weight);
    player.culture = uint8_t(c.culture);
    player.body_weight = c.weight;
    scripted_results.draws = {9, 9, 0};
    scripted_results.dice = c.dice;
    roll_attributes();
    EXPECT_EQ(player.phobia, 7);
    EXPECT_EQ(player.strength, c.strength);
    EXPECT_EQ(player.agility, c.agility);
    EXPECT_EQ(player.speed, c.speed);
    EXPECT_EQ(player.dexterity, c.dexterity);
    EXPECT_EQ(player.hearing, c.hearing);
    EXPECT_EQ(player.intelligence, 10);
    EXPECT_EQ(player.merit, 20);
  }
}

TEST_F(Creation, ImproveSkillAmounts) {
  struct Case {
    int level, aptitude, amount, expected;
  };
  const Case cases[] = {
      {30, 10, 0, 40},      {30, 10, 101, 40},  {30, 10, 103, 60},  {30, 10, 5, 50},
      {30, 10, 12, 99},     {30, 10, 100, 99},  {30, 10, -1, 0},    {30, 10, 1, 10},
      {95, 10, 0, 100},     {150, 60, 0, 0},    {250, 10, 0, 4},    {200, 60, 101, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level * 1000 + c.amount);
    player.skill_table = {};
    std::strcpy(player.skill_table.names[3], "BOW");
    player.skill_table.names[0][0] = 'X';
    player.skill_table.names[1][0] = 'Y';
    player.skill_table.names[2][0] = 'Z';
    player.skill_table.level[3] = uint8_t(c.level);
    player.skill_table.aptitude[3] = uint8_t(c.aptitude);
    EXPECT_EQ(improve_skill("BOW", c.amount), c.expected);
    EXPECT_EQ(player.skill_table.level[3], c.expected);
  }
  // A skill not held is added first; one the game does not know is not.
  player.skill_table = {};
  all_attributes(12);
  EXPECT_EQ(improve_skill("SPEAR", 2), 24);
  EXPECT_EQ(improve_skill("JUGGLING", 2), 0);
  EXPECT_EQ(add_skill("JUGGLING", kSkillLearnt), -1);
  // A learnt skill is left alone by add_skill; an unknown one is set again.
  player.skill_table.level[0] = 70;
  EXPECT_EQ(add_skill("SPEAR", kSkillLearnt), 0);
  EXPECT_EQ(player.skill_table.level[0], 70);
  EXPECT_EQ(add_skill("DODGE", kSkillUnknown), 1);
  EXPECT_EQ(player.skill_table.level[1], 0);
  EXPECT_EQ(player.skill_table.aptitude[1], 20);
  EXPECT_EQ(add_skill("DODGE", kSkillLearnt), 1);
  EXPECT_EQ(player.skill_table.level[1], 60);
}

TEST_F(Creation, StartSkillsOfAKaumolainen) {
  player.culture = 1;
  all_attributes(12);
  init_start_skills();
  const struct {
    const char* name;
    int level;
  } expected[] = {
      {"DODGE", 60},    {"AGRICULTURE", 24}, {"SHIELD", 36},   {"DAGGER", 48},      {"SWORD", 36},
      {"CLUB", 48},     {"AXE", 24},         {"FLAIL", 12},    {"SPEAR", 36},       {"BOW", 24},
      {"CROSSBOW", 36}, {"UNARMED", 36},     {"PHYSICIAN", 12}, {"CLIMBING", 48},   {"COOKERY", 36},
      {"RITUAL", 48},   {"SKIING", 24},      {"SURVIVAL", 48}, {"TIMBERCRAFT", 36}, {"SWIMMING", 0},
      {"FISHING", 24},  {"WEATHERLORE", 24}, {"FORAGING", 0},  {"HIDEWORKING", 12}, {"TRACKING", 36},
      {"WOODCARVING", 0},
  };
  for (int slot = 0; slot < 26; ++slot) {
    EXPECT_STREQ(player.skill_table.names[slot], expected[slot].name);
    EXPECT_EQ(player.skill_table.level[slot], expected[slot].level) << expected[slot].name;
  }
  EXPECT_EQ(player.skill_table.names[26][0], '\0');
  EXPECT_EQ(player.rituals_known[0], 6);
}

TEST_F(Creation, OptionPoints) {
  player.culture = 1;
  all_attributes(12);
  init_start_skills();
  // The notice; DODGE (p) costs nothing; WOODCARVING (l) opened, then
  // improved; SPEAR (w) improved, then refused; Escape chooses nothing; BOW
  // (x) and SWORD (s) spend the last points; the closing notice.
  ASSERT_NO_FATAL_FAILURE(type_keys({enter(),
                                     {0x19, 'p'},
                                     enter(),
                                     {0x26, 'l'},
                                     {0x26, 'l'},
                                     {0x11, 'w'},
                                     {0x11, 'w'},
                                     enter(),
                                     escape(),
                                     {0x2d, 'x'},
                                     {0x1f, 's'},
                                     enter()}));
  spend_option_points();
  EXPECT_EQ(level_of("DODGE"), 60);
  EXPECT_EQ(level_of("WOODCARVING"), 24);  // opened at 12, then 12 more
  EXPECT_EQ(level_of("SPEAR"), 48);
  EXPECT_EQ(level_of("BOW"), 36);
  EXPECT_EQ(level_of("SWORD"), 48);
}

TEST_F(Creation, StartItemsOncePerTemplate) {
  ASSERT_EQ(pc::dos_mkdir("HERO"), 0);
  ASSERT_EQ(create_catalogue("HERO"), 0);
  ASSERT_EQ(load_templates("HERO"), 0);
  reset_player_record();
  const int knife = find_object(std::string_view("KNIFE"), 0);
  const int bread = find_object(std::string_view("BREAD"), 0);
  ASSERT_NE(knife, 0);
  ASSERT_NE(bread, 0);
  EXPECT_EQ(give_start_item(0, 1), 0);
  EXPECT_EQ(give_start_item(knife, 1), knife);
  EXPECT_EQ(give_start_item(knife, 1), knife);
  EXPECT_EQ(give_start_item(bread, 3), bread);
  EXPECT_EQ(player.inventory_ids[0], 50000);
  EXPECT_EQ(player.inventory_ids[1], 50001);
  EXPECT_EQ(player.inventory_counts[1], 3);
  EXPECT_EQ(player.inventory_ids[2], 0);
  EXPECT_STREQ(creation_work.start_object_records[1].name, object_store.object_templates[bread].name);
  EXPECT_EQ(creation_work.given_templates[0], knife);
}

TEST_F(Creation, NameRule) {
  ASSERT_EQ(pc::dos_mkdir("TAKEN"), 0);
  testing::write_file(drive() / "FILENAME", "x");
  // A folder a cut-off creation left (the portrait copy alone): the plain
  // check refuses its name like any folder's.
  fs::create_directories(drive() / "LEFT");
  testing::write_file(drive() / "LEFT" / "PLAYER.PIC", "x");
  const struct {
    const char* name;
    const char* refusal;  // a part of the reason; "" lets the name pass
  } cases[] = {
      {"Aino", ""},
      {"Abc", ""},
      {"Abcdefghijkl", ""},
      {"Ab", "3 - 12 letters"},
      {"Abcdefghijklm", "3 - 12 letters"},
      {"", "3 - 12 letters"},
      {"Ai no", "letters A - Z"},
      {"..\\Aino", "letters A - Z"},
      {"A1no", "letters A - Z"},
      {"Ain\x84", "letters A - Z"},
      {"Taken", "is there already"},
      {"TAKEN", "is there already"},
      {"Filenamex", "is there already"},
      {"Left", "is there already"},
      // Devices, with and without an extension, in any case.
      {"Nul", "NUL is the name of a device"},
      {"con", "CON is the name of a device"},
      {"AUX", "AUX is the name of a device"},
      {"Prn", "PRN is the name of a device"},
      {"Com1", "COM1 is the name of a device"},
      {"com4", "COM4 is the name of a device"},
      {"Lpt1", "LPT1 is the name of a device"},
      {"Lpt3", "LPT3 is the name of a device"},
      {"Com5", "letters A - Z"},
      {"Nul.txt", "NUL is the name of a device"},
      {"con.dat", "CON is the name of a device"},
      {"Conrad", ""},
      // The game's own files, also as the first 8 letters of a longer name.
      {"Constant", "CONSTANT is the name of one of the game's own files"},
      {"Constantine", "CONSTANT is the name of one of the game's own files"},
      {"Global", "GLOBAL is the name of one of the game's own files"},
      {"Globnfo", "GLOBNFO is the name"},
      {"Setup", "SETUP is the name"},
      {"Default", "DEFAULT is the name"},
      {"Taskdata", "TASKDATA is the name"},
      {"Player", "PLAYER is the name"},
      {"Save", "SAVE is the name"},
      {"Story", "STORY is the name"},
      {"Startmapper", "STARTMAP is the name"},
      {"Globtemp", "GLOBTEMP is the name"},
      {"Globals", ""},
      // The first check that fails is told.
      {"Constantinople", "CONSTANT is the name"},
      {"Nu", "3 - 12 letters"},
      {"Ab1", "letters A - Z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string refusal = character_name_refusal(c.name);
    if (*c.refusal == 0)
      EXPECT_EQ(refusal, "");
    else
      EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
  }
  creation_work.made_dir = "TAKEN";
  EXPECT_EQ(character_name_refusal("Taken"), "");

  // At the name prompt an abandoned folder of a refused name stays, whatever
  // it holds, and nothing is asked (the folder of a good name is offered for
  // clearing: LeftByAnEndedCreation).
  fs::create_directories(drive() / "SETUP");
  testing::write_file(drive() / "SETUP" / "PLAYER.PIC", "x");
  EXPECT_NE(character_name_refusal("Setup", AbandonedFolder::kOfferedForClearing).find("SETUP is the name"),
            std::string::npos);
  EXPECT_TRUE(fs::exists(drive() / "SETUP" / "PLAYER.PIC"));
}

// A creation walked through by a key script.
class CreationRun : public Creation {
 protected:
  virtual const char* keys() const = 0;
  void Configure(pc::Config& c) override {
    script_ = fs::temp_directory_path() / ("ndv-creation-keys-" + std::to_string(::getpid()));
    testing::write_file(script_, keys());
    c.keys_path = script_.string();
  }
  void TearDown() override {
    Creation::TearDown();
    fs::remove(script_);
  }
  fs::path script_;
};

// Name, a step back from the culture to the name, culture 0, the second
// portrait, summer, a reroll, the ritual notice and list, five points: the
// files of the new character.
class WholeCreation : public CreationRun {
  const char* keys() const override {
    return "{Enter}Aino{Enter}{Esc}Aino{Enter}0{Right}{Enter}2nY{Enter}{Esc}{Enter}bcdef{Enter}0{Enter}";
  }
  void SetUp() override {
    CreationRun::SetUp();
    // The world's set-up has tests of its own: here only the catalogue.
    creation_calls.new_game_setup = create_object_catalogue;
  }
};

TEST_F(WholeCreation, WritesTheCharactersFiles) {
  seed_random(5);
  create_character();
  EXPECT_EQ(current_character.char_name, "AINO");
  EXPECT_STREQ(player.name, "Aino");
  EXPECT_EQ(player.culture, 1);
  EXPECT_EQ(player.portrait, 22);
  EXPECT_EQ(player.month, 6);
  EXPECT_EQ(player.start_month, 6);
  EXPECT_EQ(player.year, 16);
  EXPECT_EQ(player.rituals_known[0], 6);
  EXPECT_NE(player.rituals_known[1], 0);
  EXPECT_EQ(player.forest_favour, 5);
  EXPECT_STREQ(player.missing_parts, "(317)(018)(118)");
  const auto record = testing::read_file(drive() / "AINO" / "AINO.NVS");
  ASSERT_EQ(record.size(), kPlayerBytes);
  Player saved = read_player(
      std::span<const uint8_t, kPlayerBytes>(reinterpret_cast<const uint8_t*>(record.data()), kPlayerBytes));
  EXPECT_EQ(0, std::memcmp(&saved.skill_table, &player.skill_table, sizeof saved.skill_table));
  EXPECT_EQ(saved.portrait, 22);
  const auto objects = testing::read_file(drive() / "AINO" / "AINO.OBJ");
  ASSERT_EQ(objects.size(), size_t(kInstanceCount) * kObjectRecordBytes);
  EXPECT_EQ(player.inventory_ids[0], 50000);
  EXPECT_NE(objects[2], 0) << "record 0 holds the first object";
  EXPECT_EQ(objects[size_t(49) * kObjectRecordBytes + 2], 0);
  EXPECT_TRUE(fs::exists(drive() / "AINO" / "TASKDATA"));
  EXPECT_TRUE(fs::exists(drive() / "AINO" / "CONSTANT.OBJ"));
}

// Back from the season, the portrait and the culture, and out at the name:
// the directory the portrait step made goes again.
class GivenUpCreation : public CreationRun {
  const char* keys() const override { return "{Enter}Aino{Enter}0{Right}{Enter}{Esc}{Esc}{Esc}{Esc}"; }
};

TEST_F(GivenUpCreation, LeavesNoDirectory) {
  create_character();
  EXPECT_TRUE(current_character.char_name.empty());
  EXPECT_FALSE(fs::exists(drive() / "AINO"));
}

// A folder of the typed name that an earlier creation left when the program
// ended: the name, then at the people's menu or the refusal's notice back
// out. A folder holding only the portrait copy, or more of a creation (every
// file a creation writes before the character's record, also under its work
// names), is cleared when the player says yes, and kept when he says no. A folder holding anything else stays whole and the name is
// refused: a saved character's (also one in the middle of a save, and one
// played and saved whose record is gone), one with a letter of the player's
// own, one with a folder in it, and one without the portrait copy (a saved
// world's); so does the folder of a name the game refuses for itself (one of
// its own files), which no creation made.
struct LeftFolder {
  const char* label;
  const char* keys;
  std::vector<const char*> files;
  bool cleared;
};

class LeftByAnEndedCreation : public CreationRun, public ::testing::WithParamInterface<LeftFolder> {
  const char* keys() const override { return GetParam().keys; }
};

TEST_P(LeftByAnEndedCreation, IsClearedOnlyWhenItHoldsNothingButACreationsFiles) {
  const LeftFolder& c = GetParam();
  for (const char* file : c.files) {
    fs::create_directories((drive() / file).parent_path());
    testing::write_file(drive() / file, file);
  }
  create_character();
  for (const char* file : c.files) EXPECT_EQ(fs::exists(drive() / file), !c.cleared) << file;
  EXPECT_EQ(fs::exists(drive() / fs::path(c.files[0]).parent_path()), !c.cleared);
}

INSTANTIATE_TEST_SUITE_P(
    Creation, LeftByAnEndedCreation,
    ::testing::Values(LeftFolder{"PortraitOnlyAnsweredNo", "{Enter}Aino{Enter}n{Esc}", {"AINO/PLAYER.PIC"}, false},
                      LeftFolder{"PortraitOnlyAnsweredYes", "{Enter}Aino{Enter}y{Esc}{Esc}", {"AINO/PLAYER.PIC"}, true},
                      LeftFolder{"SavedLongName", "{Enter}Aleksanteri{Enter} {Esc}",
                                 {"ALEKSANT/PLAYER.PIC", "ALEKSANT/ALEKSANT.NVS"}, false},
                      LeftFolder{"OwnLetterAnsweredYes", "{Enter}Aino{Enter}y{Esc}", {"AINO/PLAYER.PIC", "AINO/LETTER.TXT"}, false},
                      LeftFolder{"PlayedWithoutHisRecordAnsweredYes", "{Enter}Aino{Enter}y{Esc}",
                                 {"AINO/PLAYER.PIC", "AINO/AINO.OBJ", "AINO/TASKDATA", "AINO/GLOBAL.INF", "AINO/story.txt",
                                  "AINO/NDVAA.MAP", "AINO/NDVAA.DAT", "AINO/TAA4523.MAP", "AINO/TAA4523.DAT"},
                                 false},
                      LeftFolder{"WorldMadeAnsweredYes", "{Enter}Aino{Enter}y{Esc}{Esc}",
                                 {"AINO/PLAYER.PIC", "AINO/AINO.CRS", "AINO/CONSTANT.CRE", "AINO/NDVAA.MAP", "AINO/TASKDATA"},
                                 true},
                      LeftFolder{"EveryFileOfACreationAnsweredYes", "{Enter}Aino{Enter}y{Esc}{Esc}",
                                 {"AINO/PLAYER.PIC", "AINO/CONSTANT.OBJ", "AINO/NDVAA.MAP", "AINO/NDVTT.NFO",
                                  "AINO/GLOBNFO.NFO", "AINO/STARTMAP", "AINO/RNDCAMP.0", "AINO/story.txt", "AINO/STORY.TX$",
                                  "AINO/AINO.CRS", "AINO/AINO.CR~", "AINO/CONSTANT.CRE", "AINO/TASKDESC", "AINO/TASKDATA",
                                  "AINO/TASKDATA.$", "AINO/AINO.OBJ", "AINO/AINO.OB$"},
                                 true},
                      LeftFolder{"SavedWorldAnsweredYes", "{Enter}Aino{Enter}y{Esc}",
                                 {"AINO/STARTMAP", "AINO/GLOBNFO.NFO", "AINO/RNDCAMP.0", "AINO/NDVAA.MAP"}, false},
                      LeftFolder{"SavedAsideAnsweredYes", "{Enter}Aleksanteri{Enter}y{Esc}",
                                 {"ALEKSANT/PLAYER.PIC", "ALEKSANT/ALEKSANT.NV~", "ALEKSANT/ALEKSANT.OBJ"}, false},
                      LeftFolder{"MarkedSaveAnsweredYes", "{Enter}Aino{Enter}y{Esc}",
                                 {"AINO/PLAYER.PIC", "AINO/SAVE.MRK", "AINO/AINO.NV$"}, false},
                      LeftFolder{"InnerFolderAnsweredYes", "{Enter}Aino{Enter}y{Esc}",
                                 {"AINO/PLAYER.PIC", "AINO/WORLD/NDVAA.MAP"}, false},
                      LeftFolder{"OtherPicture", "{Enter}Aino{Enter} {Esc}", {"AINO/PORTRAIT.PIC"}, false},
                      LeftFolder{"RefusedNameGameFile", "{Enter}Setup{Enter}{Esc}", {"SETUP/PLAYER.PIC"}, false}),
    [](const ::testing::TestParamInfo<LeftFolder>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace ndv
