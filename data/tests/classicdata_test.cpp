// Tests of classicdata's creature and weapon lines: the named fields of a
// creature, the magical flag of a weapon, faulty fields refused with their line,
// and the random adventure's creatures fit for a new hero on the first level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "classic/core/act_record.h"
#include "classic/core/creature_record_layout.h"
#include "classic/core/doc_topics.h"
#include "classic/core/info_record.h"
#include "classic/core/item_record_layouts.h"
#include "classic/core/level_record.h"
#include "classic/core/location_record.h"
#include "classic/core/map_stuff_record.h"
#include "classic/core/message_line_record.h"
#include "data/tests/tool_test_support.h"

namespace {

namespace fs = std::filesystem;
using tool_test::ToolRun;

// Runs the classicdata tool from the build's tools folder on a source and keeps the tool's stderr
// in a file. The tests then decode records straight from the output bytes. Every file lives in the
// folder dir_ that the FolderTest base sets up for "classicdata-test".
class ClassicdataTest : public tool_test::FolderTest {
 protected:
  ClassicdataTest() : FolderTest("classicdata-test") {}

  // Removes the output before the run so that a file left by an earlier case cannot pass for this
  // run's output. The shell's "2>" sends the tool's messages to the errors file, which run_tool
  // reads back together with the output.
  ToolRun run(const fs::path& source, const std::string& output) {
    const fs::path out = dir_ / output, errors = dir_ / "errors";
    fs::remove(out);
    std::string command = std::string(NDV_TOOLS_DIR) + "/classicdata " + source.string() + " " + out.string() +
                          " 2>" + errors.string();
    return tool_test::run_tool(command, errors, out);
  }
  ToolRun run_text(const std::string& text, const std::string& output) {
    const fs::path source = dir_ / "source.txt";
    std::ofstream(source, std::ios::binary) << "adventure T\n" << text;
    return run(source, output);
  }
  // Record n lies at n times kCrdRecordBytes. Counting starts at 0, so creature(file, 1) is the
  // second record of the file and record 0 is never a defined creature here.
  static classic::CrdRecord creature(const std::string& file, int n) {
    return classic::decode_crd(reinterpret_cast<const uint8_t*>(file.data()) + n * classic::kCrdRecordBytes);
  }
};

// The thirteen fields after "creature N" are positional. What follows, one field per "|", is
// named: attack, armours, items, wits, fierce, missile, most, race, token, trigger, vanish and the
// bare flags. Weapon 3, armours 1, 2 and 4, and items 7 and 8 are defined first so that the Orc's
// numbers name records that exist.
TEST_F(ClassicdataTest, TheCreatureLinesNamedFields) {
  ToolRun r = run_text(
      "weapon 3 | Club | Chop | 1 | 4 | 5 | 0 | 0 | 0 | 0 | 0 | 1 | X-X--\n"
      "armour 1 | Cap | 1 | 1 | 1 | 1\narmour 2 | Coat | 5 | 1 | 1 | 1\narmour 4 | Boots | 7 | 1 | 1 | 1\n"
      "item 7 | Bread | 1 | 10 | 1 | 0\nitem 8 | Salt | 5 | 1 | 1 | 0\n"
      "creature 1 | Rat | r | - | 0 | 1 | 4 | 5 | 4 | 8 | 9 | 0 | Squeak\n"
      "creature 2 | Orc | o | Grak | 3 | 2 | 12 | 9 | 8 | 6 | 10 | 5 | !Die | attack 1 6 3 | attack 3 4 |"
      " armours 2 0 1 | items 7 8 | wits 3 | fierce 1 | missile 11 | most 15 | race 1 | token 4 | trigger 12 |"
      " vanish 6 | were | undead | evil | inactive\n",
      "T.CRD");
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  // The Rat is record 1 and the Orc record 2, as their "creature N" numbers say.
  classic::CrdRecord rat = creature(r.output, 1), orc = creature(r.output, 2);
  // Without named fields a creature keeps the one bite.
  EXPECT_EQ(rat.attack_types[0], 2);
  EXPECT_EQ(rat.damage_dice[0], 4);
  EXPECT_EQ(rat.active, 1);
  EXPECT_EQ(rat.max_hit_points, 4);
  EXPECT_EQ(rat.personal_name, "") << "a \"-\" stands for no personal name";
  EXPECT_EQ(orc.personal_name, "Grak");
  // Each case pairs a field's label with the decoded value and the wanted one, so a failure names
  // the field that went wrong.
  struct Case {
    const char* field;
    int got, want;
  };
  // "attack 1 6 3" fills slot 0 with type 1, die 6 and weapon 3. "attack 3 4" fills slot 1 with
  // type 3 and die 4 and leaves it without a weapon, and slot 2 keeps type 0. "armours 2 0 1" sets
  // armours[0] to 2 and armours[2] to 1. "inactive" turns active to 0, while the Rat's active is
  // 1.
  for (const Case& c : {Case{"type 1", orc.attack_types[0], 1}, Case{"die 1", orc.damage_dice[0], 6},
                        Case{"weapon 1", orc.weapons[0], 3}, Case{"type 2", orc.attack_types[1], 3},
                        Case{"die 2", orc.damage_dice[1], 4}, Case{"type 3", orc.attack_types[2], 0},
                        Case{"armour 1", orc.armours[0], 2}, Case{"armour 3", orc.armours[2], 1},
                        Case{"item 2", orc.items[1], 8}, Case{"wits", orc.wits, 3}, Case{"fierce", orc.fierceness, 1},
                        Case{"missile", orc.missile_skill, 11}, Case{"hp", orc.hit_points, 12},
                        Case{"most", orc.max_hit_points, 15}, Case{"race", orc.race, 1},
                        Case{"token", orc.token_armour, 4}, Case{"trigger", orc.trigger_row, 12},
                        Case{"vanish", orc.vanish_countdown, 6}, Case{"were", orc.were, 1},
                        Case{"undead", orc.undead, 1}, Case{"evil", orc.evil_soul, 1}, Case{"active", orc.active, 0}})
    EXPECT_EQ(c.got, c.want) << c.field;
}

// A trailing "magical" sets the flag; a weapon without it keeps 0. Weapon 3 also carries the
// information page 44 before the flag, so the page number and the flag can stand together. The
// "info 44" line is there because a page that no record defines is refused.
TEST_F(ClassicdataTest, TheWeaponLinesMagicalFlag) {
  ToolRun r = run_text(
      "weapon 1 | Knife | Swoosh | 1 | 4 | 8 | 1 | 4 | 1 | 0 | 0 | 1 | XXX--\n"
      "weapon 2 | Runeblade | Swoosh | 1 | 6 | 90 | 0 | 0 | 0 | 2 | 3 | 3 | XXXXX | magical\n"
      "weapon 3 | Old axe | Chop | 2 | 8 | 20 | 0 | 0 | 0 | 0 | 1 | 5 | X-X-X | 44 | magical\n"
      "info 44 | An old axe.\n",
      "T.WPD");
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  // Decodes weapon record n from the output, counting from record 0 like creature().
  auto weapon = [&](int n) {
    return classic::decode_wpd(reinterpret_cast<const uint8_t*>(r.output.data()) + n * classic::kWpdRecordBytes);
  };
  EXPECT_EQ(weapon(1).magical, 0);
  EXPECT_EQ(weapon(2).magical, 1);
  EXPECT_EQ(weapon(3).magical, 1);
  EXPECT_EQ(weapon(3).info, 44);
}

// Each of the three creatures carries one faulty named field: an attack type of 19, a field name
// the tool does not know, and "wits" without its number. The test expects all three messages from
// one run, each with the number of its own source line.
TEST_F(ClassicdataTest, FaultyCreatureFieldsAreRefusedWithTheirLine) {
  ToolRun r = run_text(
      "creature 1 | Rat | r | - | 0 | 1 | 4 | 5 | 4 | 8 | 9 | 0 | Squeak | attack 19 4\n"
      "creature 2 | Rat | r | - | 0 | 1 | 4 | 5 | 4 | 8 | 9 | 0 | Squeak | wings 2\n"
      "creature 3 | Rat | r | - | 0 | 1 | 4 | 5 | 4 | 8 | 9 | 0 | Squeak | wits\n",
      "T.CRD");
  // One faulty line fails the whole run, and the tool writes no output file at all, not even the
  // good records.
  EXPECT_NE(r.exit_code, 0);
  EXPECT_FALSE(r.wrote);
  EXPECT_NE(r.errors.find(":2:"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find(":3: unknown creature field 'wings 2'"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find(":4: 'wits' takes one number"), std::string::npos) << r.errors;
}

// Every creature of the random adventure fights with attacks the game reads,
// and those a hero meets on the first level (0..17) are mild.
TEST_F(ClassicdataTest, TheRandomAdventuresCreaturesFight) {
  // Builds the shipped random adventure's creatures from data/classic/rndadv.txt rather than from
  // a text written by the test.
  ToolRun r = run(fs::path(NDV_DATA_DIR) / "classic" / "rndadv.txt", "RNDADV.CRD");
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  // count takes the whole records only. The loop starts at 1 and skips record 0, and records with
  // an empty name are unused numbers that are neither checked nor counted.
  const int count = int(r.output.size() / classic::kCrdRecordBytes);
  int bites_only = 0, creatures = 0;
  for (int n = 1; n < count; ++n) {
    classic::CrdRecord c = creature(r.output, n);
    if (c.name.empty()) continue;
    ++creatures;
    int slots = 0, most_die = 0;
    // Each creature has four attack slots, and type 0 marks an empty one. A used slot's type must
    // be at most 18, and most_die keeps the largest die among the used slots for the first-level
    // check.
    for (int s = 0; s < 4; ++s) {
      if (c.attack_types[size_t(s)] == 0) continue;
      ++slots;
      EXPECT_LE(c.attack_types[size_t(s)], 18) << c.name;
      most_die = std::max(most_die, int(c.damage_dice[size_t(s)]));
    }
    ASSERT_GT(slots, 0) << c.name;
    // A hand without a weapon in the last used slot would send the creature away.
    for (int s = 3; s >= 0; --s)
      if (c.attack_types[size_t(s)] != 0) {
        EXPECT_FALSE(c.attack_types[size_t(s)] == 1 && c.weapons[size_t(s)] == 0) << c.name;
        break;
      }
    // Counts the creatures whose only attack is the Rat's plain default, type 2 with die 4. For
    // example, a creature with slots {2/4, 0, 0, 0} counts, but one with {2/4, 1/6, 0, 0} does
    // not. Fewer than 30 of these keeps the bestiary from being mostly default biters.
    if (slots == 1 && c.attack_types[0] == 2 && c.damage_dice[0] == 4) ++bites_only;
    // Records 1 to 17 are the first level's creatures, as the comment on the test says. Each of
    // them may use at most two slots, a d4 at most, and an attack skill of at most 10.
    if (n <= 17) {
      EXPECT_LE(slots, 2) << c.name;
      EXPECT_LE(most_die, 4) << c.name;
      EXPECT_LE(c.attack_skill, 10) << c.name;
    }
  }
  // The number of named creatures in rndadv.txt, so adding or removing a creature there means
  // changing this number too.
  EXPECT_EQ(creatures, 181);
  EXPECT_LT(bites_only, 30) << "the creatures fight as their families do";
}

// "in2 3" writes record 3, and the file holds records 0 to 3, which is four records. The two texts
// become the record's first and second lines.
TEST_F(ClassicdataTest, TheMessageLines) {
  ToolRun r = run_text("in2 3 | A cairn of grey stones: | here lies Orm.\n", "T.IN2");
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  ASSERT_EQ(r.output.size(), 4 * classic::kIn2RecordBytes);
  classic::In2Record line =
      classic::decode_in2(reinterpret_cast<const uint8_t*>(r.output.data()) + 3 * classic::kIn2RecordBytes);
  EXPECT_EQ(line.first, "A cairn of grey stones:");
  EXPECT_EQ(line.second, "here lies Orm.");
  // A first text of 41 characters makes the tool fail with exit code 1.
  EXPECT_EQ(run_text("in2 1 | " + std::string(41, 'x') + " | short\n", "T.IN2").exit_code, 1);
  // An empty source still yields a file of two all-zero records, not an empty file.
  ToolRun none = run_text("", "T.IN2");
  ASSERT_EQ(none.exit_code, 0) << none.errors;
  EXPECT_EQ(none.output, std::string(2 * classic::kIn2RecordBytes, '\0')) << "two empty records";
}

// "act 2" makes the file three records long (0, 1 and 2). "answer 2 1" and "answer 2 3" fill
// entries 1 and 3 of act 2, so entry 2 keeps an empty keyword. Item 5 is defined because the give
// answer names it.
TEST_F(ClassicdataTest, TheTalkLinesMakeTheTalkFile) {
  ToolRun r = run_text(
      "item 5 | Key | 5 | 3 | 1 | 0\n"
      "act 2 | Well met. | Farewell. | 3Thanks for the key. | The miller looks up. | Flour on his hands.\n"
      "answer 2 1 | MILL | 1 | 0 | By the water. | Turning still.\n"
      "answer 2 3 | KEY | 2 | 5 | Take it. | | | | | | | | $ | @4\n",
      "T.ACT");
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  ASSERT_EQ(r.output.size(), 3 * classic::kActRecordBytes);
  classic::ActRecord act =
      classic::decode_act(reinterpret_cast<const uint8_t*>(r.output.data()) + 2 * classic::kActRecordBytes);
  EXPECT_EQ(act.greeting, "Well met.");
  EXPECT_EQ(act.farewell_line, "Farewell.");
  EXPECT_EQ(act.completion, "3Thanks for the key.");
  EXPECT_EQ(act.intro_lines[1], "Flour on his hands.");
  EXPECT_EQ(act.entries[1].keyword, "MILL");
  EXPECT_EQ(act.entries[1].lines[2], "Turning still.");
  EXPECT_EQ(act.entries[3].action, classic::kActGive);
  EXPECT_EQ(act.entries[3].item, 5);
  EXPECT_EQ(act.entries[3].lines[9], "$");
  EXPECT_EQ(act.entries[3].lines[10], "@4");
  EXPECT_TRUE(act.entries[2].keyword.empty());
  // Refused talk sources: an answer whose act is not defined, a completion line that does not
  // start with a digit, entry 11 of an act, and action 7. Each must end with exit code 1.
  struct Bad {
    const char* text;
  };
  for (Bad b : {Bad{"answer 1 1 | A | 1 | 0 | no act line\n"}, Bad{"act 1 | a | b | x not a digit\n"},
                Bad{"act 1 | a | b | 1\nanswer 1 11 | A | 1 | 0\n"}, Bad{"act 1 | a | b | 1\nanswer 1 1 | A | 7 | 0\n"}})
    EXPECT_EQ(run_text(b.text, "T.ACT").exit_code, 1) << b.text;
}

// The location's last field holds its opening and closing hours. "255 5" gives open 255 and close
// 5, "8 17" gives 8 and 17, and the Smithy, written without hours, decodes with open_hour 0. Each
// location needs its level line, or the tool refuses it, as the refusal tests show.
TEST_F(ClassicdataTest, LocationHoursAndTheCreaturesTalkAndLawFields) {
  ToolRun loc = run_text(
      "location 5 | Bar | 0 0 4 5 1 1 | 0 0 0 0 | | 255 5\n"
      "location 4 | Store | 0 0 6 5 1 1 | 0 0 0 0 | | 8 17\n"
      "location 3 | Smithy | 0 0 8 5 1 1 | 0 0 0 0 |\n"
      "level Bar 1 1\nlevel Store 1 1\nlevel Smithy 1 1\n",
      "T.LOC");
  ASSERT_EQ(loc.exit_code, 0) << loc.errors;
  auto at = [&](int n) {
    return classic::decode_loc(reinterpret_cast<const uint8_t*>(loc.output.data()) + n * classic::kLocRecordBytes);
  };
  EXPECT_EQ(at(1).open_hour, 255);
  EXPECT_EQ(at(1).close_hour, 5);
  EXPECT_EQ(at(2).open_hour, 8);
  EXPECT_EQ(at(2).close_hour, 17);
  EXPECT_EQ(at(3).open_hour, 0);
  // Acts 2, 3 and 5 exist because talk, forced and handover must name talk records, and "wants 4"
  // names the Rat, creature 4. "criminal" and "nodeal" set law_bytes 0 and 2 and leave byte 1 at
  // zero.
  ToolRun crd = run_text(
      "act 2 | a | b |\nact 3 | a | b |\nact 5 | a | b |\n"
      "creature 4 | Rat | r | - | 0 | 1 | 4 | 5 | 4 | 8 | 9 | 0 | Squeak\n"
      "creature 1 | Clerk | c | Ove | 12 | 12 | 8 | 5 | 5 | 7 | 10 | 0 | | price 15 | talk 2 | forced 3 |"
      " wants 4 | handover 5 | criminal | nodeal\n",
      "T.CRD");
  ASSERT_EQ(crd.exit_code, 0) << crd.errors;
  classic::CrdRecord c = creature(crd.output, 1);
  EXPECT_EQ(c.price, 15);
  EXPECT_EQ(c.talk, 2);
  EXPECT_EQ(c.second_talk, 3);
  EXPECT_EQ(c.law_value, 4);
  EXPECT_EQ(c.guard_byte, 5);
  EXPECT_EQ(c.law_bytes[2], 1);
  EXPECT_EQ(c.law_bytes[0], 1);
  EXPECT_EQ(c.law_bytes[1], 0);
  // "pages" sets bit 0 of law_bytes[1]. The talk record 7 also has an info page 7, because the
  // pages are read from the information page of the talk's number.
  ToolRun paged = run_text("act 7 | a | b |\ninfo 7 | Ulf the hermit.\n"
                           "creature 1 | Hermit | h | Ulf | 0 | 12 | 8 | 5 | 5 | 7 | 10 | 0 | | talk 7 | pages\n",
                           "T.CRD");
  ASSERT_EQ(paged.exit_code, 0) << paged.errors;
  EXPECT_EQ(creature(paged.output, 1).law_bytes[1] & 1, 1) << "bit 0 of byte 151 offers the pages";
}

// Objects take the slots 1, 2, 3 ... in order around those that name their
// slot; contents and released records lie above 300, where the walks do not
// reach, and may lie at 0 0.
TEST_F(ClassicdataTest, ObjectsInOrderAndInTheSlotsTheyName) {
  // Item 12 and creature 7 are defined because the objects of kind 3 with value 12 and kind 4 with
  // value 7 name them.
  const std::string level =
      "item 12 | Stone | 5 | 1 | 1 | 0\ncreature 7 | Rat | r | - | 0 | 1 | 4 | 5 | 4 | 8 | 9 | 0 | Squeak\n"
      "level L 1 1\n";
  // The unnamed objects fill slots 1 and 3 around the lever that names slot 2. Slot 4 stays empty,
  // and the named slots 401, 450 and 700 hold their objects even though they lie far past the
  // ordered run.
  ToolRun r = run_text(level +
                           "object 16 1 1 5 6 400\n"
                           "object 23 1 1 7 8 450 slot 2\n"
                           "object 9 1 1 9 9 25\n"
                           "object 3 1 1 0 0 12 slot 401\n"
                           "object 23 1 1 30 4 1 slot 450\n"
                           "object 4 1 1 12 12 7 slot 700\n",
                       "L.SMB");
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  // The object file always holds kObjectFileRecords records, however few objects the level places.
  ASSERT_EQ(r.output.size(), size_t(classic::kObjectFileRecords) * classic::kMapStuffBytes);
  auto at = [&](int slot) {
    return classic::decode_map_stuff(reinterpret_cast<const uint8_t*>(r.output.data()) +
                                     slot * classic::kMapStuffBytes);
  };
  struct Case {
    int slot, kind, x, value;
  };
  // Slot 400 stays empty although the container in slot 1 has the value 400: a container's value
  // only points at slots. Slot 401 holds an object at x 0, which the comment on the test allows
  // above 300. Slot 450 is the lever link that the lever in slot 2 points to.
  for (const Case& c : {Case{1, 16, 5, 400}, Case{2, 23, 7, 450}, Case{3, 9, 9, 25}, Case{4, 0, 0, 0},
                        Case{400, 0, 0, 0}, Case{401, 3, 0, 12}, Case{450, 23, 30, 1}, Case{700, 4, 12, 7}}) {
    EXPECT_EQ(at(c.slot).kind, c.kind) << c.slot;
    EXPECT_EQ(at(c.slot).x, c.x) << c.slot;
    EXPECT_EQ(at(c.slot).value, c.value) << c.slot;
  }
}

TEST_F(ClassicdataTest, ObjectSlotsThatTheWalksWouldMissAreRefused) {
  const std::string level = "level L 1 1\n";
  struct Case {
    const char* objects;
    const char* error;
  };
  std::string three_hundred_and_one;
  for (int i = 0; i < 301; ++i) three_hundred_and_one += "object 9 1 1 5 5 1\n";
  const std::string too_many = ":" + std::to_string(3 + 300) + ": a level holds at most 300 objects in order";
  for (const Case& c : {
           // Slot 3 named after a single unnamed object leaves slot 2 empty. A second "slot 1" is
           // refused with the line of the first one. A slot must lie in 1..700 and an x in 1..40
           // even above 300, and an unknown word such as "spot" cannot be read.
           Case{"object 9 1 1 5 5 1\nobject 9 1 1 5 5 1 slot 3\n", ":4: slot 3 lies past the empty slot 2"},
           Case{"object 9 1 1 5 5 1 slot 1\nobject 9 1 1 5 5 1 slot 1\n", ":4: slot 1 is taken already, on line 3"},
           Case{"object 9 1 1 5 5 1 slot 701\n", ":3: '701' is not a number in 1..700"},
           Case{"object 9 1 1 0 5 1 slot 300\n", ":3: '0' is not a number in 1..40"},
           Case{"object 9 1 1 5 5 1 spot 3\n", ":3: cannot read"},
           Case{three_hundred_and_one.c_str(), too_many.c_str()},
       }) {
    ToolRun r = run_text(level + c.objects, "L.SMB");
    EXPECT_EQ(r.exit_code, 1) << c.error;
    EXPECT_FALSE(r.wrote) << c.error;
    EXPECT_NE(r.errors.find(c.error), std::string::npos) << r.errors;
  }
}

// The last field of an item line is its subtype. 59 is accepted and 60 refused with the line, so a
// magic thing's subtype reaches 59 and no further.
TEST_F(ClassicdataTest, ItemSubtypesReachTheLastMagicEffect) {
  ToolRun r = run_text("item 1 | Potion | 2 | 1 | 30 | 59\n", "T.THD");
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  // Item 1 lies at one record's length into the file, after record 0.
  classic::ThdRecord t =
      classic::decode_thd(reinterpret_cast<const uint8_t*>(r.output.data()) + classic::kThdRecordBytes);
  EXPECT_EQ(t.subtype, 59);
  ToolRun past = run_text("item 1 | Potion | 2 | 1 | 30 | 60\n", "T.THD");
  EXPECT_EQ(past.exit_code, 1);
  EXPECT_NE(past.errors.find(":2:"), std::string::npos) << past.errors;
}

// Unpacks an archive with the game's own archive tool into the test's folder
// and answers the names of the files it left there.
class ClassicArchiveTest : public ClassicdataTest {
 protected:
  // Unpacks a fresh copy of the archive with PKUNZIP.EXE from the classic folder, inside a new
  // "unpacked" folder, so the names returned are exactly the files that this archive yields. A
  // failing command is only an EXPECT failure, so the caller still gets whatever names are there.
  // The archive's own copy is left out of the set.
  std::set<std::string> unpacked(const std::string& archive) {
    const fs::path into = dir_ / "unpacked", errors = dir_ / "unzip-errors";
    fs::remove_all(into);
    fs::create_directories(into);
    fs::copy_file(dir_ / archive, into / archive);
    std::string command = "cd " + into.string() + " && " + NDV_CLASSIC_DIR + "/PKUNZIP.EXE -o " + archive +
                          " >/dev/null 2>" + errors.string();
    EXPECT_EQ(tool_test::run_command(command), 0) << tool_test::read_all(errors);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(into))
      if (entry.path().filename() != archive) names.insert(entry.path().filename().string());
    return names;
  }
};

TEST_F(ClassicArchiveTest, TheObjectsLinePacksTheLevelsObjectFiles) {
  // A one-page level of 23 rows of 40 'w', with 'w' given a legend character. This is the smallest
  // page the tool takes, and it carries one object of kind 9.
  std::string level = "legend w 219\nlevel T1 1 1\npage 1 1\n";
  for (int y = 1; y <= 23; ++y) level += std::string(40, 'w') + "\n";
  level += "object 9 1 1 5 5 30\n";
  ASSERT_EQ(run_text(level, "T.DTA").exit_code, 0);
  // By default the archive holds the record files and the level's .CVE, but not its object file.
  EXPECT_EQ(unpacked("T.DTA"), (std::set<std::string>{"T.ARD", "T.CRD", "T.IN2", "T.INF", "T.THD", "T.WPD",
                                                      "T1.CVE"}));
  // "archive objects" adds the level's .SMB to the archive. The later "archive everything" is
  // refused.
  ASSERT_EQ(run_text("archive objects\n" + level, "T.DTA").exit_code, 0);
  EXPECT_EQ(unpacked("T.DTA"), (std::set<std::string>{"T.ARD", "T.CRD", "T.IN2", "T.INF", "T.THD", "T.WPD",
                                                      "T1.CVE", "T1.SMB"}));
  ASSERT_EQ(run_text("archive everything\n", "T.DTA").exit_code, 1);
}

// The random adventure's folk and the peaceful folk of its caves each name a
// talk record of RNDADV.ACT that is there and says something, and all but the
// storekeeper, who sells, trade; the clerk's talk is his bank, and those who
// only fight have none; the clerk keeps his fee; the store's wares belong to
// nobody, so taking them weighs on no conscience.
TEST_F(ClassicArchiveTest, TheRandomAdventuresTalkFeesAndWares) {
  // RNDADV.DTA is copied into the test folder because unpacked() looks for the archive there.
  fs::copy_file(fs::path(NDV_CLASSIC_DIR) / "RNDADV.DTA", dir_ / "RNDADV.DTA");
  const std::set<std::string> names = unpacked("RNDADV.DTA");
  ASSERT_TRUE(names.count("RNDADV.ACT"));
  const std::string act = tool_test::read_all(dir_ / "unpacked" / "RNDADV.ACT");
  const std::string crd = tool_test::read_all(dir_ / "unpacked" / "RNDADV.CRD");
  const std::string thd = tool_test::read_all(dir_ / "unpacked" / "RNDADV.THD");
  ASSERT_EQ(act.size() % classic::kActRecordBytes, 0u);
  const size_t records = act.size() / classic::kActRecordBytes;
  // These are the random adventure's folk that must talk. Each talk index has to name a record
  // inside RNDADV.ACT. A speech line, if present, must start with '@', and the attitude must be at
  // least 4. Of them only creature 300 does not trade.
  for (int n : {300, 301, 303, 304, 305, 201, 202, 203, 205, 206, 355, 400, 401, 402, 403, 420, 421, 422, 423}) {
    const classic::CrdRecord c = creature(crd, n);
    ASSERT_GT(c.talk, 0) << n;
    ASSERT_LT(size_t(c.talk), records) << n;
    EXPECT_TRUE(c.speech.empty() || c.speech[0] == '@') << n << ": a speech line would be said in place of the talk";
    EXPECT_GE(c.attitude, 4) << n << " would only fight";
    const classic::ActRecord r =
        classic::decode_act(reinterpret_cast<const uint8_t*>(act.data()) + c.talk * classic::kActRecordBytes);
    EXPECT_FALSE(r.greeting.empty()) << n;
    bool trades = false;
    for (const classic::ActEntry& e : r.entries) trades = trades || e.action == classic::kActTrade;
    EXPECT_EQ(trades, n != 300) << n;
  }
  // These creatures must have no talk. Creature 302 has role 16, the role that answers every talk
  // with its service, and charges a price of 10.
  for (int n : {302, 350, 351, 352, 353, 354, 356, 357, 358, 404, 405, 406, 407}) EXPECT_EQ(creature(crd, n).talk, 0) << n;
  EXPECT_EQ(creature(crd, 302).role, 16);
  EXPECT_EQ(creature(crd, 302).price, 10);
  // Items 200 to 206 must carry a guilt of 0.
  for (int n = 200; n <= 206; ++n)
    EXPECT_EQ(classic::decode_thd(reinterpret_cast<const uint8_t*>(thd.data()) + n * classic::kThdRecordBytes).guilt,
              0)
        << n;
}

// The Vale's town: every kind of place, its folk in every role the places
// serve, and talk that uses all six actions, a sale and a completion line.
TEST_F(ClassicdataTest, TheValesTownAndItsTalk) {
  const fs::path dir(NDV_CLASSIC_DIR);
  const std::string loc = tool_test::read_all(dir / "VALE.LOC");
  const std::string crd = tool_test::read_all(dir / "VALE.CRD");
  const std::string act = tool_test::read_all(dir / "VALE.ACT");
  std::set<int> kinds;
  // Runs n from record 1 while record n lies wholly in the file, since (n + 1) records must fit.
  // Record 0 is skipped, the way the tool's numbering starts at 1.
  for (size_t n = 1; (n + 1) * classic::kLocRecordBytes <= loc.size(); ++n) {
    const classic::LocRecord r =
        classic::decode_loc(reinterpret_cast<const uint8_t*>(loc.data()) + n * classic::kLocRecordBytes);
    kinds.insert(r.kind);
    if (r.kind == 5) { EXPECT_EQ(r.open_hour, 255) << "the bar opens at night"; }
    if (r.kind == 4) { EXPECT_EQ(r.open_hour, 8); }
  }
  // Every one of these location kinds must occur at least once in the Vale.
  for (int kind : {2, 3, 4, 5, 7, 8, 10, 11, 12, 20}) EXPECT_TRUE(kinds.count(kind)) << "location kind " << kind;
  std::set<int> roles;
  bool sale = false, follower = false, criminal = false;
  // Scans the Vale's creatures. A speech starting with '*' is a sale. Non-zero law_value and
  // guard_byte together mark the follower. The criminal needs law_bytes[2], a second talk and
  // attitude 13.
  for (size_t n = 1; (n + 1) * classic::kCrdRecordBytes <= crd.size(); ++n) {
    const classic::CrdRecord c = creature(crd, int(n));
    roles.insert(c.role);
    sale = sale || (!c.speech.empty() && c.speech[0] == '*');
    follower = follower || (c.law_value != 0 && c.guard_byte != 0);
    criminal = criminal || (c.law_bytes[2] != 0 && c.second_talk != 0 && c.attitude == 13);
  }
  for (int role : {6, 9, 10, 11, 12, 14, 16, 17, 18, 20, 21, 22}) EXPECT_TRUE(roles.count(role)) << "role " << role;
  EXPECT_TRUE(sale);
  EXPECT_TRUE(follower);
  EXPECT_TRUE(criminal);
  std::set<int> actions;
  bool completion = false;
  // Only entries with a keyword count as used. Their actions together must be exactly 1 to 6, and
  // some record must carry a completion line.
  for (size_t n = 1; (n + 1) * classic::kActRecordBytes <= act.size(); ++n) {
    const classic::ActRecord r =
        classic::decode_act(reinterpret_cast<const uint8_t*>(act.data()) + n * classic::kActRecordBytes);
    completion = completion || !r.completion.empty();
    for (const classic::ActEntry& e : r.entries)
      if (!e.keyword.empty()) actions.insert(e.action);
  }
  EXPECT_EQ(actions, (std::set<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(completion);
}

// The Vale's undercroft holds every mechanism, each hiding something: levers
// whose links release a door, a stair and a thing from above the walked slots;
// containers of every kind with their things there too, one a creature; the
// seven floor traps; barrels of every content; a trap, a thing and a creature
// in the furniture; a table under a hole; hidden, locked and key doors with the
// key lying in a container; slabs and rocks; markers, a chained text and a
// statue's page; and the creatures, tools and pages the commands read.
TEST_F(ClassicdataTest, TheValesUndercroftHoldsEveryMechanism) {
  const fs::path dir(NDV_CLASSIC_DIR);
  const std::string cve = tool_test::read_all(dir / "VALE3.CVE"), smb = tool_test::read_all(dir / "VALE3.SMB");
  const std::string crd = tool_test::read_all(dir / "VALE.CRD"), thd = tool_test::read_all(dir / "VALE.THD");
  const std::string inf = tool_test::read_all(dir / "VALE.INF"), out = tool_test::read_all(dir / "VALE.OUT");
  ASSERT_EQ(smb.size(), size_t(classic::kObjectFileRecords) * classic::kMapStuffBytes);
  classic::LevelRecord level;
  classic::decode_level(reinterpret_cast<const uint8_t*>(cve.data()), cve.size(), level);
  // x and y count from 1 and read page 0 of VALE3.CVE, the undercroft's only page.
  auto cell = [&](int x, int y) { return uint8_t(classic::page_row_text(level.pages[0], y)[size_t(x - 1)]); };
  auto slot = [&](int n) {
    return classic::decode_map_stuff(reinterpret_cast<const uint8_t*>(smb.data()) + n * classic::kMapStuffBytes);
  };
  auto item = [&](int n) {
    return classic::decode_thd(reinterpret_cast<const uint8_t*>(thd.data()) + n * classic::kThdRecordBytes);
  };
  auto page = [&](int n) {
    EXPECT_LE(size_t(n + 1) * classic::kInfRecordBytes, inf.size()) << "page " << n;
    return classic::decode_inf(reinterpret_cast<const uint8_t*>(inf.data()) + n * classic::kInfRecordBytes);
  };
  std::set<int> containers, traps, barrels, hidden, released, creature_marks, tools;
  std::set<int> key_locks, keys_in_containers;
  // walked becomes the length of the unbroken run of filled slots from slot 1, capped at 300. The
  // next loop then requires every slot after that run, up to 300, to be empty, since an object
  // past a gap would never be reached.
  int walked = 0;
  while (walked < 300 && slot(walked + 1).kind != 0) ++walked;
  for (int n = walked + 1; n <= 300; ++n) EXPECT_EQ(slot(n).kind, 0) << "slot " << n << " lies past a gap";
  for (int n = 1; n <= walked; ++n) {
    const classic::MapStuff m = slot(n);
    const uint8_t under = cell(m.x, m.y);
    switch (m.kind) {
      // A container points at the five slots value to value+4, which must lie above 300 and end by
      // 700. A kind-4 slot inside gives mark -1, a creature in a container. A kind-3 item with
      // subtype 11 is a key, and its count, the lock it opens, is kept to be matched against the
      // key locks.
      case 15: case 16: case 17: case 18: case 22: case 25:
        containers.insert(m.kind);
        ASSERT_GT(m.value, 300) << "a container's things lie above the walked slots";
        ASSERT_LE(m.value + 4, 700);
        for (int c = m.value; c < m.value + 5; ++c) {
          if (slot(c).kind == 4) creature_marks.insert(-1);
          if (slot(c).kind == 3 && item(slot(c).value).subtype == 11)
            keys_in_containers.insert(item(slot(c).value).count);
        }
        break;
      // A lever link must lie on a '-' or '=' cell and point above 300. A linked lever record
      // gives what it uncovers: 0 a door, 1 a stair down, 2 a stair up. Any other record gives 100
      // plus its kind. The wanted {0, 2, 101} is a door, a stair up and an object of kind 1, a
      // weapon.
      case 23:
        EXPECT_TRUE(under == '-' || under == '=') << "a lever link lies on a lever";
        ASSERT_GT(m.value, 300);
        released.insert(slot(m.value).kind == 23 ? slot(m.value).value : 100 + slot(m.value).kind);
        break;
      case 8: traps.insert(m.value); break;
      // A barrel's contents lie on cell 248. Values up to 4 are kept as they are, and larger ones
      // are cut down to their hundreds. For example 203, a barrel's creature 3, becomes 200, and
      // 150 becomes 100, so the set shows which families of contents occur.
      case 20:
        EXPECT_EQ(under, 248) << "a barrel's contents lie on a barrel";
        barrels.insert(m.value <= 4 ? m.value : m.value / 100 * 100);
        break;
      case 11: case 12: case 13:
        EXPECT_TRUE(under == 19 || under == 28) << "furniture hides it";
        hidden.insert(m.kind);
        break;
      case 21:
        EXPECT_EQ(under, 6) << "a key lock lies on a key door";
        key_locks.insert(m.value);
        break;
      case 33: {
        const classic::InfRecord text = page(m.value);
        EXPECT_EQ(text.lines[19].substr(0, 1), "@") << "the marker's text is chained";
        EXPECT_FALSE(page(std::stoi(text.lines[19].substr(1, 4))).lines[0].empty());
        creature_marks.insert(-33);
        break;
      }
      case 10: EXPECT_FALSE(page(m.value).lines[0].empty()); creature_marks.insert(-10); break;
      case 19: EXPECT_FALSE(page(m.value).lines[0].empty()); creature_marks.insert(-19); break;
      case 3:
        if (item(m.value).type == 5) tools.insert(item(m.value).subtype);
        break;
      // Each feature found in a placed creature adds a mark. were gives 1, undead 2, a zombie by
      // name 3, and pages offered through its talk 4. Race 1 or 2 gives 11 or 12, and role 4 or 5
      // gives 24 or 25. A creature of role 6 to 8 with an item of subtype 10 within one cell gives
      // 30 plus its slot.
      case 4: {
        const classic::CrdRecord c = creature(crd, m.value);
        if (c.were) creature_marks.insert(1);
        if (c.undead) creature_marks.insert(2);
        if (c.race == 1 || c.race == 2) creature_marks.insert(10 + c.race);
        if (c.role == 4 || c.role == 5) creature_marks.insert(20 + c.role);
        if (c.name.find("ombie") != std::string::npos) creature_marks.insert(3);
        if ((c.law_bytes[1] & 1) && c.talk != 0 && !page(c.talk).lines[0].empty()) creature_marks.insert(4);
        if (c.role >= 6 && c.role <= 8)
          for (int d = 1; d <= walked; ++d)
            if (slot(d).kind == 3 && item(slot(d).value).subtype == 10 && std::abs(slot(d).x - m.x) < 2 &&
                std::abs(slot(d).y - m.y) < 2)
              creature_marks.insert(30 + n);
        break;
      }
      default: break;
    }
  }
  EXPECT_EQ(containers, (std::set<int>{15, 16, 17, 18, 22, 25}));
  EXPECT_EQ(traps, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(barrels, (std::set<int>{0, 1, 2, 3, 4, 100, 200, 300}));
  EXPECT_EQ(hidden, (std::set<int>{11, 12, 13}));
  EXPECT_EQ(released, (std::set<int>{0, 2, 101})) << "a door, a stair up and a weapon";
  EXPECT_FALSE(key_locks.empty());
  for (int lock : key_locks)
    EXPECT_TRUE(keys_in_containers.count(lock)) << "the key of lock " << lock << " lies in a container";
  for (int mark : {-1, -10, -19, -33, 1, 2, 3, 4, 11, 12, 24, 25})
    EXPECT_TRUE(creature_marks.count(mark)) << "mark " << mark;
  // The marks above 30 belong to the creatures of roles 6 to 8 found with such an item beside
  // them, and at least two are needed.
  EXPECT_GE(std::count_if(creature_marks.begin(), creature_marks.end(), [](int m) { return m > 30; }), 2)
      << "two dice players";
  // Every tool kind from 0 to 16 must lie in the undercroft, except kinds 6, 10 and 11.
  for (int kind = 0; kind <= 16; ++kind)
    if (kind != 6 && kind != 10 && kind != 11) {
      EXPECT_TRUE(tools.count(kind)) << "tool " << kind;
    }
  std::set<int> chars;
  for (int y = 1; y <= 23; ++y)
    for (int x = 1; x <= 40; ++x) {
      chars.insert(cell(x, y));
      // Each cell 232 needs a cell 240 on its left or its right.
      if (cell(x, y) == 232) {
        EXPECT_TRUE(cell(x - 1, y) == 240 || cell(x + 1, y) == 240) << "a table under the hole";
      }
    }
  for (int c : {3, 6, 127, 205, 220, 232, 240, 248, 19, 28, int('-'), int('<')})
    EXPECT_TRUE(chars.count(c)) << "character " << c;
  // The information page numbers of weapon 4, armour 8 and item 41 must be set and must name pages
  // with text.
  const classic::WpdRecord sword =
      classic::decode_wpd(reinterpret_cast<const uint8_t*>(tool_test::read_all(dir / "VALE.WPD").data()) +
                          4 * classic::kWpdRecordBytes);
  const classic::ArdRecord shirt =
      classic::decode_ard(reinterpret_cast<const uint8_t*>(tool_test::read_all(dir / "VALE.ARD").data()) +
                          8 * classic::kArdRecordBytes);
  for (int n : {int(sword.info), int(shirt.info), int(item(41).info)}) {
    EXPECT_NE(n, 0);
    EXPECT_FALSE(page(n).lines[0].empty()) << "page " << n;
  }
  // The outdoor map's page 1,1 must show the three terrain characters 15, 219 and 236.
  classic::LevelRecord outdoors;
  classic::decode_level(reinterpret_cast<const uint8_t*>(out.data()), out.size(), outdoors);
  std::set<int> terrain;
  for (int y = 1; y <= 23; ++y)
    for (char c : classic::page_row_text(outdoors.pages[size_t(classic::page_slot(1, 1))], y))
      terrain.insert(uint8_t(c));
  for (int c : {15, 219, 236}) EXPECT_TRUE(terrain.count(c)) << "the meadow's terrain " << c;
}

// The Vale's archive holds every file of the Vale as the build made it, so a
// reset restores them byte for byte; its two campaign markers lie beside it.
TEST_F(ClassicArchiveTest, TheValesArchiveHoldsTheValesFiles) {
  // The unpacked names must be exactly this list, so a Vale file added to the build but left out
  // of the archive fails here.
  fs::copy_file(fs::path(NDV_CLASSIC_DIR) / "VALE.DTA", dir_ / "VALE.DTA");
  const std::set<std::string> names = unpacked("VALE.DTA");
  EXPECT_EQ(names, (std::set<std::string>{"VALE.ARD",     "VALE.CRD",     "VALE.IN2",     "VALE.INF",
                                          "VALE.THD",     "VALE.WPD",     "VALE.ACT",     "VALE.OUT",
                                          "VALE.OSM",     "VALE1.CVE",    "VALE1.SMB",    "VALE2.CVE",
                                          "VALE2.SMB",    "VALE3.CVE",    "VALE3.SMB",    "VALEBAR.CVE",
                                          "VALEBAR.SMB",  "VALESTOR.CVE", "VALESTOR.SMB", "VALESMTH.CVE",
                                          "VALESMTH.SMB", "VALEARMR.CVE", "VALEARMR.SMB", "VALEOFF.CVE",
                                          "VALEOFF.SMB",  "VALETMPL.CVE", "VALETMPL.SMB"}));
  // Each unpacked file must equal the built file byte for byte.
  for (const std::string& name : names)
    EXPECT_EQ(tool_test::read_all(dir_ / "unpacked" / name), tool_test::read_all(fs::path(NDV_CLASSIC_DIR) / name))
        << name;
  // Both markers must exist next to the archive and be empty files.
  for (const char* marker : {"PLAYED1", "PLAYED2"}) {
    ASSERT_TRUE(fs::exists(fs::path(NDV_CLASSIC_DIR) / marker)) << marker;
    EXPECT_EQ(fs::file_size(fs::path(NDV_CLASSIC_DIR) / marker), 0u) << marker;
  }
}

// The Vale offers food of every quality and magic things of every kind, each
// with an effect the game knows, wands and staffs with none, one or several charges.
TEST_F(ClassicdataTest, TheValesFoodsAndMagicThings) {
  const std::string thd = tool_test::read_all(fs::path(NDV_CLASSIC_DIR) / "VALE.THD");
  std::set<int> qualities, magic_types, charges;
  // Reads the whole records, from record 0. Type 1 is food, with its quality in the subtype. Types
  // 2, 3, 6 and 8 are the magic things, with an effect from 1 to 59 in the subtype.
  for (size_t at = 0; at + classic::kThdRecordBytes <= thd.size(); at += classic::kThdRecordBytes) {
    classic::ThdRecord t = classic::decode_thd(reinterpret_cast<const uint8_t*>(thd.data()) + at);
    if (t.type == 1) qualities.insert(t.subtype);
    if (t.type == 2 || t.type == 3 || t.type == 6 || t.type == 8) {
      magic_types.insert(t.type);
      EXPECT_GE(t.subtype, 1) << t.name;
      EXPECT_LE(t.subtype, 59) << t.name;
    }
    // The charges of types 3 and 8 are capped at 2. The set {0, 1, 2} then means none, one, and
    // two or more: at least one wand or staff of each.
    if (t.type == 3 || t.type == 8) charges.insert(std::min<int>(t.count, 2));
  }
  EXPECT_EQ(qualities, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(magic_types, (std::set<int>{2, 3, 6, 8}));
  EXPECT_EQ(charges, (std::set<int>{0, 1, 2}));
}

// Every potion, wand, staff and scroll of the random adventure carries an effect.
TEST_F(ClassicArchiveTest, TheRandomAdventuresMagicThingsCarryTheirEffects) {
  fs::copy_file(fs::path(NDV_CLASSIC_DIR) / "RNDADV.DTA", dir_ / "RNDADV.DTA");
  ASSERT_TRUE(unpacked("RNDADV.DTA").count("RNDADV.THD"));
  const std::string thd = tool_test::read_all(dir_ / "unpacked" / "RNDADV.THD");
  int magic = 0;
  for (size_t at = 0; at + classic::kThdRecordBytes <= thd.size(); at += classic::kThdRecordBytes) {
    classic::ThdRecord t = classic::decode_thd(reinterpret_cast<const uint8_t*>(thd.data()) + at);
    if (t.type != 2 && t.type != 3 && t.type != 6 && t.type != 8) continue;
    ++magic;
    EXPECT_GE(t.subtype, 1) << t.name << " at record " << at / classic::kThdRecordBytes;
    EXPECT_LE(t.subtype, 59) << t.name;
  }
  // The random adventure holds exactly 40 magic things.
  EXPECT_EQ(magic, 40);
}

// The tower keys open the tower's locks (50, 51, 52) and no random find does;
// the tools have their kinds, every kind from the picklock to the net is there,
// the tower's guardians are undead, and the statues' pages 51..54 exist, the
// first chained on to the next record.
TEST_F(ClassicArchiveTest, TheRandomAdventuresKeysToolsGuardiansAndStatuePages) {
  fs::copy_file(fs::path(NDV_CLASSIC_DIR) / "RNDADV.DTA", dir_ / "RNDADV.DTA");
  const std::set<std::string> members = unpacked("RNDADV.DTA");
  ASSERT_TRUE(members.count("RNDADV.THD") && members.count("RNDADV.INF") && members.count("RNDADV.CRD"));
  const std::string thd = tool_test::read_all(dir_ / "unpacked" / "RNDADV.THD");
  std::set<int> kinds;
  for (size_t at = 0; at + classic::kThdRecordBytes <= thd.size(); at += classic::kThdRecordBytes) {
    const int n = int(at / classic::kThdRecordBytes);
    classic::ThdRecord t = classic::decode_thd(reinterpret_cast<const uint8_t*>(thd.data()) + at);
    if (t.type != 5) continue;
    kinds.insert(t.subtype);
    // Records 400, 401 and 402 are the tower keys, and their counts must be 50, 51 and 52 in that
    // order. Any other key, subtype 11, must open a lock outside 50 to 52.
    if (n >= 400 && n <= 402) {
      EXPECT_EQ(t.count, 50 + n - 400) << t.name;
    } else if (t.subtype == 11) {
      EXPECT_TRUE(t.count < 50 || t.count > 52) << t.name << " opens a tower door";
    }
  }
  // Every tool kind from 0 to 16 except 6 must appear among the subtypes of type 5.
  for (int k : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}) EXPECT_TRUE(kinds.count(k)) << k;
  const std::string crd = tool_test::read_all(dir_ / "unpacked" / "RNDADV.CRD");
  // Creatures 280 to 283 must all be undead.
  for (int n = 280; n <= 283; ++n)
    EXPECT_EQ(classic::decode_crd(reinterpret_cast<const uint8_t*>(crd.data()) + n * classic::kCrdRecordBytes).undead,
              1) << n;
  const std::string inf = tool_test::read_all(dir_ / "unpacked" / "RNDADV.INF");
  // Pages 51 to 54 must lie wholly inside the file and have a first line. Page 51's last line,
  // lines[19], must be "@  55".
  for (int n = 51; n <= 54; ++n) {
    ASSERT_LE((n + 1) * classic::kInfRecordBytes, inf.size());
    const classic::InfRecord page =
        classic::decode_inf(reinterpret_cast<const uint8_t*>(inf.data()) + n * classic::kInfRecordBytes);
    EXPECT_FALSE(page.lines[0].empty()) << n;
  }
  const classic::InfRecord first =
      classic::decode_inf(reinterpret_cast<const uint8_t*>(inf.data()) + 51 * classic::kInfRecordBytes);
  EXPECT_EQ(first.lines[19], "@  55");
}

}  // namespace


namespace {

namespace fs = std::filesystem;
using tool_test::ToolRun;

// A source with one fault each, and the "line: message" the tool answers with.
struct Refusal {
  // The label that SCOPED_TRACE shows when a case fails.
  const char* what;
  std::string source;  // after the line "adventure T", so its first line is line 2
  // The output file the tool is asked to build; its suffix decides which records it writes.
  const char* output;
  // The text expected in the errors after "<source path>:", so it begins with the line number.
  std::string error;
};

class ClassicdataRefusalTest : public ClassicdataTest {
 protected:
  // A refusal means exit code 1, no output file, and the message prefixed by the source's full
  // path and a colon, so the line number in c.error is checked right after that path.
  void expect_refused(const Refusal& c, const fs::path& source) {
    SCOPED_TRACE(c.what);
    ToolRun r = run(source, c.output);
    EXPECT_EQ(r.exit_code, 1) << r.errors;
    EXPECT_FALSE(r.wrote);
    EXPECT_NE(r.errors.find(source.string() + ":" + c.error), std::string::npos) << r.errors;
  }
  void expect_refused(const Refusal& c) {
    const fs::path source = dir_ / "source.txt";
    std::ofstream(source, std::ios::binary) << "adventure T\n" << c.source;
    expect_refused(c, source);
  }
};

// kRat ends without a newline so that tests can append named fields such as " | talk 3"; kKnife
// and kClub end with one.
const std::string kRat = "creature 1 | Rat | r | - | 0 | 1 | 4 | 5 | 4 | 8 | 9 | 0 | Squeak";
const std::string kKnife = "weapon 1 | Knife | Swoosh | 1 | 4 | 8 | 1 | 4 | 1 | 0 | 0 | 1 | XXX--\n";
const std::string kClub = "weapon 2 | Club | Chop | 1 | 4 | 5 | 0 | 0 | 0 | 0 | 0 | 2 | X-X-X\n";
std::string n_chars(size_t n) { return std::string(n, 'a'); }

// Each text the game would cut: the tool refuses it, with its line, however
// long the record's field is.
TEST_F(ClassicdataRefusalTest, TextsLongerThanTheirFields) {
  const std::string long_creature = "creature 1 | " + n_chars(31) + " | r | - | 0 | 1 | 4 | 5 | 4 | 8 | 9 | 0 | Squeak\n";
  const std::string long_name = "creature 1 | Rat | r | " + n_chars(31) + " | 0 | 1 | 4 | 5 | 4 | 8 | 9 | 0 | Squeak\n";
  const std::string long_speech = "creature 1 | Rat | r | - | 0 | 1 | 4 | 5 | 4 | 8 | 9 | 0 | " + n_chars(31) + "\n";
  // Each text is one character longer than its field. 31 characters go into a 30-character field,
  // 21 into 20, 81 into 80 and 256 into 255. The completion speech "1" plus 31 characters is its
  // entry digit followed by a speech one over the 30 allowed.
  const Refusal cases[] = {
      {"creature name", long_creature, "T.CRD", "2: '" + n_chars(31) + "' has 31 characters, its field holds 30"},
      {"personal name", long_name, "T.CRD", "2: '" + n_chars(31) + "' has 31 characters, its field holds 30"},
      {"speech", long_speech, "T.CRD", "2: '" + n_chars(31) + "' has 31 characters, its field holds 30"},
      {"glyph", "creature 1 | Rat | rr | - | 0 | 1 | 4 | 5 | 4 | 8 | 9 | 0 | Squeak\n", "T.CRD",
       "2: a glyph is one character, not 'rr'"},
      {"weapon name", "weapon 1 | " + n_chars(21) + " | Chop | 1 | 4 | 5 | 0 | 0 | 0 | 0 | 0 | 2 | X-X-X\n", "T.WPD",
       "2: '" + n_chars(21) + "' has 21 characters, its field holds 20"},
      {"sound list", "weapon 1 | Club | Swoosh Chop Chop Chop | 1 | 4 | 5 | 0 | 0 | 0 | 0 | 0 | 2 | X-X-X\n", "T.WPD",
       "2: 'Swoosh Chop Chop Chop' has 21 characters, its field holds 20"},
      {"item name", "item 1 | " + n_chars(31) + " | 5 | 1 | 1 | 0\n", "T.THD",
       "2: '" + n_chars(31) + "' has 31 characters, its field holds 30"},
      {"armour name", "armour 1 | " + n_chars(31) + " | 1 | 1 | 1 | 1\n", "T.ARD",
       "2: '" + n_chars(31) + "' has 31 characters, its field holds 30"},
      {"location name", "location 11 | " + n_chars(81) + " | 0 0 4 5 1 1 | 0 0 0 0 |\n", "T.LOC",
       "2: '" + n_chars(81) + "' has 81 characters, its field holds 80"},
      {"location text", "location 11 | Healer | 0 0 4 5 1 1 | 0 0 0 0 | " + n_chars(256) + "\n", "T.LOC",
       "2: '" + n_chars(256) + "' has 256 characters, its field holds 255"},
      {"completion speech", "act 1 | a | b | 1" + n_chars(31) + "\nanswer 1 1 | A | 1 | 0 | yes\n", "T.ACT",
       "2: a completion's speech holds at most 30 characters"},
  };
  for (const Refusal& c : cases) expect_refused(c);
}

// Values the game cannot read as the source means them.
TEST_F(ClassicdataRefusalTest, ValuesOutOfTheirRange) {
  // Each case pushes one value just past what the tool accepts, and the expected message names the
  // allowed range or the rule that was broken.
  const Refusal cases[] = {
      {"attack modes", "weapon 1 | Club | Chop | 1 | 4 | 5 | 0 | 0 | 0 | 0 | 0 | 2 | XX\n", "T.WPD",
       "2: 'XX' is not five attack modes of X and -"},
      {"a tool's kind", "item 1 | Gadget | 5 | 1 | 1 | 17\n", "T.THD", "2: '17' is not a number in 0..16"},
      {"a food's quality", "item 1 | Bread | 1 | 100 | 1 | 8\n", "T.THD", "2: '8' is not a number in 0..7"},
      {"a potion without effect", "item 1 | Potion | 2 | 1 | 30 | 0\n", "T.THD", "2: '0' is not a number in 1..59"},
      {"a weapon to throw of class 0", "weapon 1 | Knife | Swoosh | 1 | 4 | 8 | 1 | 4 | 0 | 0 | 0 | 1 | XXX--\n",
       "T.WPD", "2: a weapon to throw is of class 1 and has a range"},
      {"a bow without range", "weapon 1 | Bow | Arrow | 2 | 6 | 30 | 0 | 0 | 2 | 0 | 0 | 2 | ---X-\n", "T.WPD",
       "2: a bow has a range and is not thrown"},
      {"a number twice", "item 1 | Salt | 5 | 1 | 1 | 0\nitem 1 | Pepper | 5 | 1 | 1 | 0\n", "T.THD",
       "3: item 1 is defined already, on line 2"},
      {"a hidden line", "info 1 | Hello | @ 2 | again\n", "T.INF", "2: only the last line of a page may start with '@'"},
      {"location kind", "location 9 | Mill | 0 0 4 5 1 1 | 0 0 0 0 |\n", "T.LOC", "2: location kind 9 does not exist"},
      {"a gate without its way out", "location 20 | Town | 0 0 4 5 1 1 | 0 0 2 0 | Toll, stranger.\n", "T.LOC",
       "2: a gate's text ends with its way out: p, e, i or l"},
      {"object kind", "level L 1 1\nobject 27 1 1 5 5 1\n", "L.SMB", "3: object kind 27 does not exist"},
      {"a page the level lacks", "level L 1 1\nobject 9 2 1 5 5 1\n", "L.SMB", "3: page 2,1 is not a page of its level"},
      {"trap kind", "level L 1 1\nobject 8 1 1 5 5 8\n", "L.SMB", "3: trap kind 8 does not exist"},
      {"barrel contents", "level L 1 1\nobject 20 1 1 5 5 50\n", "L.SMB", "3: barrel contents 50 are nothing"},
      {"a container below 300", "level L 1 1\nobject 16 1 1 5 5 40\n", "L.SMB",
       "3: a container's things lie in five slots above 300"},
      {"a lever to an empty slot", "level L 1 1\nobject 23 1 1 5 5 400\n", "L.SMB", "3: the lever's slot 400 holds nothing"},
      {"what a lever uncovers", "level L 1 1\nobject 23 1 1 5 5 400\nobject 23 1 1 6 5 3 slot 400\n", "L.SMB",
       "4: what a lever uncovers is 0 a door, 1 a stair down or 2 a stair up"},
  };
  for (const Refusal& c : cases) expect_refused(c);
}

// Every number of a record names a record of the source.
TEST_F(ClassicdataRefusalTest, NumbersThatNameNothing) {
  const std::string creature = "creature 1 | Orc | o | - | 0 | 1 | 4 | 5 | 4 | 8 | 9 | 0 | Hrr";
  const std::string level = "level L 1 1\n";
  // Each case has a number pointing at a record that the source never defines. In "pages", talk
  // record 3 exists but information page 3 does not. A barrel's 203 is checked as creature 3, the
  // value less 200.
  const Refusal cases[] = {
      {"a tune", "weapon 1 | Club | Chop Boom | 1 | 4 | 5 | 0 | 0 | 0 | 0 | 0 | 2 | X-X-X\n", "T.WPD",
       "2: 'Boom' is not a tune"},
      {"a weapon's page", "weapon 1 | Club | Chop | 1 | 4 | 5 | 0 | 0 | 0 | 0 | 0 | 2 | X-X-X | 9\n", "T.WPD",
       "2: information page 9 does not exist"},
      {"an armour's page", "armour 1 | Cap | 1 | 1 | 1 | 1 | 9\n", "T.ARD", "2: information page 9 does not exist"},
      {"an item's page", "item 1 | Salt | 5 | 1 | 1 | 0 | 9\n", "T.THD", "2: information page 9 does not exist"},
      {"a creature's weapon", creature + " | attack 1 0 3\n", "T.CRD", "2: weapon 3 does not exist"},
      {"a creature's armour", creature + " | armours 3\n", "T.CRD", "2: armour 3 does not exist"},
      {"a creature's item", creature + " | items 3\n", "T.CRD", "2: item 3 does not exist"},
      {"a token armour", creature + " | token 3\n", "T.CRD", "2: armour 3 does not exist"},
      {"a talk record", creature + " | talk 3\n", "T.CRD", "2: talk record 3 does not exist"},
      {"a talk record once arrested", creature + " | forced 3\n", "T.CRD", "2: talk record 3 does not exist"},
      {"a talk record handed over", creature + " | handover 3\n", "T.CRD", "2: talk record 3 does not exist"},
      {"the creature wanted", creature + " | wants 3\n", "T.CRD", "2: creature 3 does not exist"},
      {"pages", "act 3 | a | b |\n" + creature + " | talk 3 | pages\n", "T.CRD",
       "3: its pages are the information page of its talk record, 3, which does not exist"},
      {"the completion's entry", "act 1 | a | b | 2Done.\nanswer 1 1 | A | 1 | 0 | yes\n", "T.ACT",
       "2: the completion's entry 2 does not exist"},
      {"the item given", "act 1 | a | b |\nanswer 1 1 | A | 2 | 4 | take it\n", "T.ACT", "3: item 4 does not exist"},
      {"the item given back", "item 4 | Salt | 5 | 1 | 1 | 0\nact 1 | a | b |\nanswer 1 1 | A | 5 | 4 | thanks | | | | | | | | 7\n",
       "T.ACT", "4: item 7 does not exist"},
      {"the gold paid", "item 4 | Salt | 5 | 1 | 1 | 0\nact 1 | a | b |\nanswer 1 1 | A | 5 | 4 | thanks | | | | | | | | | ten\n",
       "T.ACT", "4: line 10 of a trade is the gold paid"},
      {"a page's chain", "info 1 | Hello | | | | | | | | | | | | | | | | | | | @  2\n", "T.INF",
       "2: '@  2' chains on to no page"},
      {"an exit's level", "location 6 | L | 0 0 4 5 1 1 | 0 0 0 0 | DEEP\n" + level, "T.LOC",
       "2: level 'DEEP' does not exist"},
      {"a house's level", "location 1 | HOUSE | 0 0 4 5 1 1 | 0 0 0 0 |\n", "T.LOC", "2: level 'HOUSE' does not exist"},
      {"a dojo's weapon", "location 10 | Dojo | 0 0 4 5 1 1 | 5 0 3 2 | Sensei\n", "T.LOC", "2: weapon 3 does not exist"},
      {"a weapon lying", level + "object 1 1 1 5 5 3\n", "L.SMB", "3: weapon 3 does not exist"},
      {"an armour lying", level + "object 2 1 1 5 5 3\n", "L.SMB", "3: armour 3 does not exist"},
      {"an item lying", level + "object 3 1 1 5 5 3\n", "L.SMB", "3: item 3 does not exist"},
      {"a creature", level + "object 4 1 1 5 5 3\n", "L.SMB", "3: creature 3 does not exist"},
      {"a corpse", level + "object 5 1 1 5 5 3\n", "L.SMB", "3: creature 3 does not exist"},
      {"a story", level + "object 19 1 1 5 5 3\n", "L.SMB", "3: information page 3 does not exist"},
      {"a message line", level + "object 30 1 1 5 5 3\n", "L.SMB", "3: message line 3 does not exist"},
      {"a barrel's creature", level + "object 20 1 1 5 5 203\n", "L.SMB", "3: creature 3 does not exist"},
      {"a key without its lock", "item 4 | Iron key | 5 | 60 | 1 | 11\n", "T.THD",
       "2: the Iron key opens lock 60, which nothing lays"},
      {"a lock without its key", level + "object 21 1 1 5 5 60\n", "L.SMB", "3: no key opens lock 60"},
  };
  for (const Refusal& c : cases) expect_refused(c);
  // A key opens the lock of a kind-21 object, and lies where a hero finds it.
  EXPECT_EQ(run_text("item 4 | Iron key | 5 | 60 | 1 | 11\nlevel L 1 1\nobject 21 1 1 5 5 60\nobject 3 1 1 6 5 4\n",
                     "T.THD")
                .exit_code,
            0);
}

// A creature's weapons fit the way it fights, its talk can open, and it lives
// in one place.
TEST_F(ClassicdataRefusalTest, CreaturesThatCannotFightAsArmedTalkOrLiveTwice) {
  const Refusal cases[] = {
      {"a knife to throw without the skill", kKnife + kRat + " | attack 1 0 1\n", "T.CRD",
       "3: Rat can only throw or shoot its Knife, with no missile skill: give it a weapon to strike with, or the skill"},
      {"an empty hand last", kRat + " | attack 2 3 | attack 1 0\n", "T.CRD",
       "2: the last attack of Rat is a hand without a weapon: it would always run away"},
      {"a speech line before the talk", "act 3 | a | b |\n" + kRat + " | talk 3\n", "T.CRD",
       "3: the speech line of Rat is said in place of its talk: leave it empty or start it with @"},
      {"placed twice", kRat + "\nlevel L 1 1\nobject 4 1 1 5 5 1\nlevel M 1 1\nobject 13 1 1 5 5 1\n", "M.SMB",
       "6: creature 1 is placed already, on line 4: each creature lives in one place"},
  };
  for (const Refusal& c : cases) expect_refused(c);
  // A thrower with the skill, a striker with a club, and an empty hand before a bite are fine.
  EXPECT_EQ(run_text(kKnife + kClub + kRat + " | attack 1 0 1 | missile 8\n" +
                         "creature 2 | Orc | o | - | 0 | 1 | 4 | 5 | 4 | 8 | 9 | 0 | Hrr | attack 1 0 2\n" +
                         "creature 3 | Imp | i | - | 0 | 1 | 4 | 5 | 4 | 8 | 9 | 0 | Hee | attack 1 0 | attack 2 3 | wits 3\n" +
                         "act 3 | a | b |\ncreature 4 | Elf | e | - | 0 | 12 | 4 | 5 | 4 | 8 | 9 | 0 | @Listen! | talk 3\n",
                     "T.CRD")
                .exit_code,
            0);
}

// A page of 23 rows of 40 symbols: `fill` everywhere but the cells given.
std::string page_rows(char fill, std::vector<std::pair<std::pair<int, int>, char>> cells = {}) {
  // Coordinates are given as x then y from 1. Each row gets its newline, so the text drops
  // straight into a level source after a "page" line.
  std::vector<std::string> rows(23, std::string(40, fill));
  for (const auto& [at, symbol] : cells) rows[size_t(at.second - 1)][size_t(at.first - 1)] = symbol;
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// What the adventure promises its hero, it holds: the tool refuses, with its
// line, what a player would meet and never have or never see rightly.
TEST_F(ClassicdataRefusalTest, PromisesTheRulesWouldNotKeep) {
  const std::string rope = "item 4 | Rope | 5 | 1 | 8 | 0\n";
  const std::string legend = "legend w 219\nlegend f 250\n";
  // After the title, the long row and 17 more '|', the chain "@  2" lands on the page's last line.
  // Page 2's second row, "A shorter line", has 14 characters against the long row's 26, which
  // leaves the 12 characters "ine of words" standing.
  const std::string chain = "info 1 | The hall | A long, long line of words" + std::string(17, '|') + " | @  2\n";
  const std::string baker = "creature 1 | Baker | b | - | 0 | 12 | 4 | 5 | 4 | 8 | 9 | 0 | ";
  const Refusal cases[] = {
      {"a page letter without a legend", "legend w 219\nlevel L 1 1\npage 1 1\n" + page_rows('w', {{{7, 3}, 'Q'}}), "L.CVE",
       "7: 'Q' has no legend: a letter of a page stands for a legend's character"},
      {"a sale of an item that does not exist", baker + "*005999Thanks.\n", "T.CRD",
       "2: the sale of Baker sells item 999, which does not exist"},
      {"a sale that is no sale", baker + "*5 gold\n", "T.CRD",
       "2: a sale is '*', three digits of its price and three of its item, not '*5 gold'"},
      {"a trade for a thing no rule places", rope + "act 1 | a | b |\nanswer 1 1 | ROPE | 5 | 4 | thanks\n", "T.ACT",
       "4: the trade asks for item 4, Rope, and no rule places it: not every adventure holds it"},
      {"a trade for one of two things of one name",
       rope + "item 5 | rope | 5 | 1 | 9 | 0\nact 1 | a | b |\nanswer 1 1 | ROPE | 5 | 4 | thanks\nlevel L 1 1\n"
           "object 3 1 1 5 5 4\nobject 3 1 1 6 5 5\n",
       "T.ACT", "5: the trade asks for item 4, Rope, and item 5 is a Rope too, which the trade would refuse"},
      {"a trader with nothing to sell", "creature 1 | Pedlar | p | Ivar | 1 | 5 | 4 | 5 | 4 | 8 | 9 | 0 | Wares!\n",
       "T.CRD", "2: Pedlar is a trader with nothing to sell: give it its wares (items N ...)"},
      {"a lock whose key lies nowhere", "item 4 | Iron key | 5 | 60 | 1 | 11\nlevel L 1 1\nobject 21 1 1 5 5 60\n",
       "L.SMB", "4: lock 60 has no key every adventure holds: the Iron key opens it, and no rule places it"},
      {"talk on a creature that only fights", "act 3 | a | b |\n" + kRat + " | | talk 3\n", "T.CRD",
       "3: Rat only fights (attitude 1), so its talk is never heard: give the talk to one who talks"},
      {"talk on a banker", "act 3 | a | b |\ncreature 1 | Clerk | c | Ove | 16 | 12 | 8 | 5 | 5 | 7 | 10 | 0 | | talk 3\n",
       "T.CRD", "3: Clerk answers every talk with its service (role 16), so its talk is never heard"},
      {"a page edge whose facing cells disagree",
       legend + "level L 2 1\npage 1 1\n" + page_rows('w', {{{39, 12}, 'f'}, {{40, 12}, 'f'}}) + "page 2 1\n" +
           page_rows('w', {{{1, 11}, 'f'}, {{2, 11}, 'f'}}),
       "L.CVE",
       "41: page 1,1 of level L lets the hero stand at 40,12 of its edge, and the cell he crosses to, 1,12 of page "
       "2,1, is one he cannot stand on"},
      {"and the other way round",
       legend + "level L 2 1\npage 1 1\n" + page_rows('w', {{{39, 12}, 'f'}, {{40, 12}, 'f'}}) + "page 2 1\n" +
           page_rows('w', {{{1, 11}, 'f'}, {{2, 11}, 'f'}}),
       "L.CVE",
       "16: page 2,1 of level L lets the hero stand at 1,11 of its edge, and the cell he crosses to, 40,11 of page "
       "1,1, is one he cannot stand on"},
      {"a chained page that leaves a row standing", chain + "info 2 | More of it | A shorter line\n", "T.INF",
       "3: row 2 of page 2 leaves 'ine of words' of page 1 standing: a page chained on to fills each row the page "
       "before it filled"},
      {"a land where nothing sells food", "item 7 | Bread | 1 | 100 | 2 | 0\nlevel - 1 1\nobject 3 1 1 5 5 7\n",
       "T.OUT", "3: nothing of the adventure sells food"},
  };
  for (const Refusal& c : cases) expect_refused(c);
  // Rightly made, each is fine: a legend for the letter, the thing placed once
  // under its one name, the trader's wares, the key lying in the level, talk
  // on one who talks, the edge's cells agreeing, the chained page's rows
  // filled, and bread on the store's floor.
  const std::string fine =
      legend + "legend Q 18\nitem 7 | Bread | 1 | 100 | 2 | 0\n" + rope + "item 5 | Iron key | 5 | 60 | 1 | 11\n" +
      "act 1 | a | b |\nanswer 1 1 | ROPE | 5 | 4 | thanks\n" + kRat + "\n" +
      "creature 2 | Pedlar | p | Ivar | 1 | 5 | 4 | 5 | 4 | 8 | 9 | 0 | @Wares! | items 4 | talk 1\n" + chain +
      "info 2 | More of it | A line as long as the first one\n" +
      "location 4 | STORE | 0 0 5 5 1 1 | 0 0 0 0 |\nlevel - 1 1\nobject 4 1 1 4 4 2\n" +
      "level STORE 1 1\nobject 3 1 1 5 5 7\nobject 3 1 1 6 5 4\n" + "level L 2 1\npage 1 1\n" +
      page_rows('w', {{{40, 12}, 'f'}, {{7, 3}, 'Q'}}) + "page 2 1\n" + page_rows('w', {{{1, 12}, 'f'}}) +
      "object 21 1 1 5 5 60\nobject 3 2 1 1 12 5\nobject 4 1 1 40 12 1\n";
  ToolRun r = run_text(fine, "L.CVE");
  EXPECT_EQ(r.exit_code, 0) << r.errors;
}

// The random adventure promises what caveforg's rules give: the tool checks
// its records against caveforg's placements. Its source with one fault each:
// the office key a draw places and no rule of caveforg, a trade for a thing
// only a draw places, the tower's reward lying elsewhere too, an armour the
// draws place named as the reward, a record no rule reaches.
TEST_F(ClassicdataRefusalTest, TheRandomAdventurePromisesWhatCaveforgPlaces) {
  // Each case edits the shipped rndadv.txt in one or two places and builds the whole archive
  // RNDADV.DTA from it, so the faults are found against the rules caveforg places by.
  const std::string shipped = tool_test::read_all(fs::path(NDV_DATA_DIR) / "classic" / "rndadv.txt");
  const fs::path source = dir_ / "rndadv.txt";
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> changes;  // a shipped text and what it becomes
    std::string at;     // the text on the line the fault names
    std::string error;  // after the line's number
  };
  const Case cases[] = {
      {"the office key where a draw puts it",
       {{"item 107 | Bone needle | 5 | 1 | 9 | 0", "item 107 | Office key | 5 | 99 | 1 | 11"},
        {"item 403 | Office key | 5 | 99 | 1 | 11", "item 403 | Bone needle | 5 | 1 | 9 | 0"}},
       "creator caveforg",
       "lock 99 has no key every adventure holds: the Office key opens it, and only a draw places it"},
      {"a trade for a thing only a draw places",
       {{"answer 2 3 | SPIKE | 5 | 5 |", "answer 2 3 | SPIKE | 5 | 23 |"}},
       "answer 2 3 | SPIKE",
       "the trade asks for item 23, Hammer, and only a draw places it: not every adventure holds it"},
      {"the reward lying elsewhere too",
       {{"object 4 1 1 30 9 208", "object 4 1 1 30 9 208\nobject 2 1 1 31 9 21"}},
       "object 2 1 1 31 9 21",
       "armour 21, Silvered mail, is the tower's reward, which lies at the tower's end and nowhere else"},
      {"an armour of the draws named as the reward",
       {{"armour 20 | Walrus-hide coat |", "armour 20 | Silvered mail |"}},
       "armour 20 |",
       "armour 20 is a Silvered mail like the tower's reward, so the reward would be had elsewhere"},
      {"a record no rule reaches",
       {{"item 39 | Potion", "item 35 | Sack | 5 | 1 | 5 | 0\nitem 39 | Potion"}},
       "item 35 |",
       "item 35 is placed by no rule of caveforg, nor carried or given by a creature it places"},
  };
  // Every text to change must still be found in the shipped source, or the case fails instead of
  // silently testing nothing.
  for (const Case& c : cases) {
    std::string text = shipped;
    for (const auto& [from, to] : c.changes) {
      const size_t at = text.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      text.replace(at, from.size(), to);
    }
    std::ofstream(source, std::ios::binary | std::ios::trunc) << text;
    const size_t at = text.find(c.at);
    ASSERT_NE(at, std::string::npos) << c.at;
    const long line = 1 + std::count(text.begin(), text.begin() + long(at), '\n');
    expect_refused({c.what, "", "RNDADV.DTA", std::to_string(line) + ": " + c.error}, source);
  }
  // The unchanged shipped source must still build, which proves that each refusal above came from
  // its edit alone.
  std::ofstream(source, std::ios::binary | std::ios::trunc) << shipped;
  EXPECT_EQ(run(source, "RNDADV.DTA").exit_code, 0);
}

// NDV.DOC holds the topics the game asks for and no other, each found at its
// own title (the help shows the first line holding a topic's name) and drawn
// inside the help's box.
TEST_F(ClassicdataRefusalTest, TheHelpTopics) {
  // The topics the game asks for: four named ones and each class ability.
  std::vector<std::string> asked = {classic::doc_topic::kDirection, classic::doc_topic::kThrow,
                                    classic::doc_topic::kChat, classic::doc_topic::kPraying};
  for (const char* topic : classic::doc_topic::kClassAbilities) asked.emplace_back(topic);
  const std::string margin(11, ' ');
  // Builds the help source: a heading, then extra_first, then each asked topic except skip, as
  // three lines. These are the title at column 11, one line of text after the 11-character margin,
  // and "<>".
  auto doc = [&](const std::string& extra_first, const std::string& skip) {
    std::string text = "## the help\n" + extra_first;
    for (const std::string& topic : asked)
      if (topic != skip) text += "[TOPIC]    " + topic + "\n" + margin + "Some help.\n<>\n";
    return text;
  };
  const fs::path source = dir_ / "ndv_doc.txt";
  std::ofstream(source, std::ios::binary) << doc("", "");
  ToolRun good = run(source, "NDV.DOC");
  ASSERT_EQ(good.exit_code, 0) << good.errors;
  // The built NDV.DOC equals the source without its "## the help" heading, so the topics' text
  // passes through unchanged.
  EXPECT_EQ(good.output, doc("", "").substr(std::string("## the help\n").size()));
  const Refusal cases[] = {
      {"a topic nothing asks for", doc("[TOPIC]    - Keys\n" + margin + "walk\n<>\n", ""), "NDV.DOC",
       "2: nothing in the game asks for the topic '- Keys'"},
      {"a topic missing", doc("", "Chat"), "NDV.DOC", "0: the game asks for the topic 'Chat', which is missing"},
      {"a line past the box", doc("", "").replace(doc("", "").find("Some help."), 10, n_chars(61)), "NDV.DOC",
       "3: the help shows 60 characters after the margin of 11"},
      {"text in the margin", doc("", "").replace(doc("", "").find(margin + "Some"), 11, "  Look here"), "NDV.DOC",
       "3: the first 11 characters of a help line are its margin and stay blank"},
      {"a topic's name before it", doc("", "").replace(doc("", "").find("Some help."), 10, "Throw it."), "NDV.DOC",
       "3: 'Throw' stands here first, so the help would show this line's topic"},
      {"a topic twice", doc("", "") + "[TOPIC]    Chat\n" + margin + "Again.\n<>\n", "NDV.DOC",
       "32: the topic 'Chat' stands twice"},
      {"a topic without its end", doc("", "").substr(0, doc("", "").size() - 3), "NDV.DOC",
       "29: the topic does not end with <>"},
      {"a line outside a topic", doc("stray words\n", ""), "NDV.DOC", "2: a line outside a topic"},
  };
  for (const Refusal& c : cases) {
    std::ofstream(source, std::ios::binary) << c.source;
    expect_refused(c, source);
  }
}

// The chronicle fits the screen, the adventure list the character creator,
// and the rumours caveforg's status line and its table of 49.
TEST_F(ClassicdataRefusalTest, TheChronicleTheAdventureListAndTheRumours) {
  std::string rumours = "## rumours\n";
  for (int i = 0; i < 49; ++i) rumours += "Rumour number " + std::to_string(i) + ".\n";
  const Refusal cases[] = {
      {"a chronicle line", "## the chronicle\n" + n_chars(80) + "\n", "ndvstory.txt",
       "2: the chronicle shows 79 characters a line"},
      {"a base path", "C:\\VALE\\OLD\nThe old vale\n", "ADVENTS.NDV", "1: 'C:\\VALE\\OLD' is not a base path C:\\NAME"},
      {"a title", "C:\\VALE\n" + n_chars(74) + "\n", "ADVENTS.NDV", "2: a title holds 1 to 73 characters"},
      {"a base without title", "C:\\VALE\nThe vale\nC:\\RNDADV\n", "ADVENTS.NDV",
       "3: an adventure is a base path and a title"},
      {"a rumour too long", rumours + n_chars(80) + "\n", "NDVRUMORS", "51: a rumour holds 1 to 79 characters"},
      {"an empty rumour", rumours + "\n", "NDVRUMORS", "51: a rumour holds 1 to 79 characters"},
      {"a rumour twice", rumours + "Rumour number 3.\n", "NDVRUMORS", "51: the same rumour stands on line 5"},
      {"too few rumours", "## rumours\nOne.\nTwo.\n", "NDVRUMORS", "0: the rumour table needs 49 different rumours"},
  };
  for (const Refusal& c : cases) {
    const fs::path source = dir_ / "text.txt";
    std::ofstream(source, std::ios::binary) << c.source;
    expect_refused(c, source);
  }
  const fs::path source = dir_ / "text.txt";
  std::ofstream(source, std::ios::binary) << rumours;
  EXPECT_EQ(run(source, "NDVRUMORS").exit_code, 0);
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// The records of a built record file, record 0 first.
template <class Record>
std::vector<Record> records_of(const std::string& bytes, size_t size, Record (*decode)(const uint8_t*)) {
  // Takes only whole records from offset 0. A trailing piece shorter than size is dropped, so
  // record n of the result is record n of the file.
  std::vector<Record> out;
  for (size_t at = 0; at + size <= bytes.size(); at += size)
    out.push_back(decode(reinterpret_cast<const uint8_t*>(bytes.data()) + at));
  return out;
}

// Every armour of both adventures is worn on the body part its name says, so
// the equipment screen names that part, a blow it takes lands there, and two
// armours of one part are never worn together.
TEST(ClassicAdventureData, EveryArmourSitsOnTheBodyPartItsNameSays) {
  // The place numbers are the armour record's own place values, checked against the word in the
  // name.
  struct Part {
    const char* word;
    int place;  // 1 head, 2 hands, 3 legs, 4 arms, 5 chest, 7 feet, 10 back
  };
  // The first word found decides: "Mail gloves" go on the hands.
  const Part parts[] = {{"cap", 1},   {"helm", 1},  {"mittens", 2}, {"gloves", 2}, {"greaves", 3},
                        {"shield", 4}, {"boots", 7}, {"cloak", 10},  {"coat", 5},   {"shirt", 5},
                        {"mail", 5},  {"jerkin", 5}, {"cuirass", 5}};
  // A folder of its own under the system's temp path, named with the process id, into which only
  // RNDADV.ARD is unpacked.
  const fs::path unpacked = fs::temp_directory_path() / ("classic-armours-" + std::to_string(::getpid()));
  fs::remove_all(unpacked);
  fs::create_directories(unpacked);
  fs::copy_file(fs::path(NDV_CLASSIC_DIR) / "RNDADV.DTA", unpacked / "RNDADV.DTA");
  ASSERT_EQ(tool_test::run_command("cd " + unpacked.string() + " && " + NDV_CLASSIC_DIR +
                                   "/PKUNZIP.EXE -o RNDADV.DTA RNDADV.ARD >/dev/null"),
            0);
  int armours = 0;
  for (const fs::path& file : {fs::path(NDV_CLASSIC_DIR) / "VALE.ARD", unpacked / "RNDADV.ARD"}) {
    for (const classic::ArdRecord& a :
         records_of(tool_test::read_all(file), classic::kArdRecordBytes, classic::decode_ard)) {
      if (a.name.empty() || a.name == "None") continue;
      ++armours;
      std::string lower = a.name;
      for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
      int place = 0;
      // The table's order decides, not the order of words in the name. "Mail gloves" meets
      // "gloves" before "mail" and goes on the hands, place 2.
      for (const Part& p : parts)
        if (place == 0 && lower.find(p.word) != std::string::npos) place = p.place;
      EXPECT_NE(place, 0) << a.name << " names no body part of the table";
      EXPECT_EQ(a.place, place) << a.name;
    }
  }
  // The Vale and the random adventure together hold 29 named armours; "None" and empty names are
  // not counted.
  EXPECT_EQ(armours, 29);
  fs::remove_all(unpacked);
}

// The random adventure's weapons, armours and things have the numbers their
// names lead a player to expect: a knife is light and small, a mace or an axe
// strikes hard, a great sword takes both hands, a bow shoots and only a bow,
// gloves and caps protect little and plate much, what heals is a healing
// potion, and no name says a word twice.
TEST(ClassicAdventureData, TheRandomAdventuresThingsAreWhatTheirNamesSay) {
  const fs::path unpacked = fs::temp_directory_path() / ("classic-names-" + std::to_string(::getpid()));
  fs::remove_all(unpacked);
  fs::create_directories(unpacked);
  fs::copy_file(fs::path(NDV_CLASSIC_DIR) / "RNDADV.DTA", unpacked / "RNDADV.DTA");
  ASSERT_EQ(tool_test::run_command("cd " + unpacked.string() + " && " + NDV_CLASSIC_DIR +
                                   "/PKUNZIP.EXE -o RNDADV.DTA >/dev/null"),
            0);
  auto read = [&](const char* name) { return tool_test::read_all(unpacked / name); };
  const auto weapons = records_of(read("RNDADV.WPD"), classic::kWpdRecordBytes, classic::decode_wpd);
  const auto armours = records_of(read("RNDADV.ARD"), classic::kArdRecordBytes, classic::decode_ard);
  const auto items = records_of(read("RNDADV.THD"), classic::kThdRecordBytes, classic::decode_thd);
  const auto creatures = records_of(read("RNDADV.CRD"), classic::kCrdRecordBytes, classic::decode_crd);
  fs::remove_all(unpacked);
  auto has = [](std::string name, std::initializer_list<const char*> words) {
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* w : words)
      if (name.find(w) != std::string::npos) return true;
    return false;
  };
  // The highest protection among the chest armours, place 5, leaving out the tower's Silvered
  // mail. Every armour with "plate" in its name must match that value exactly.
  int body_most = 0;
  for (const classic::WpdRecord& w : weapons) {
    if (w.name.empty() || w.name == "None") continue;
    if (has(w.name, {"knife", "dagger"})) {
      EXPECT_LE(w.damage_die, 6) << w.name;
      EXPECT_LE(w.weight, 1) << w.name;
    }
    if (has(w.name, {"mace", "hammer", "axe", "sword", "flail", "star", "pick", "halberd"})) {
      EXPECT_GE(w.damage_die, 6) << w.name;
    }
    if (has(w.name, {"great", "battle", "halberd", "pike", "lance", "bastard", "twin", "staff", "bow"})) {
      EXPECT_EQ(w.hands, 2) << w.name;
    }
    // Weapon class 2 and "bow" in the name must go together, both ways.
    EXPECT_EQ(w.weapon_class == 2, has(w.name, {"bow"})) << w.name << " shoots arrows, so it is a bow";
  }
  for (const classic::ArdRecord& a : armours) {
    if (a.name.empty() || a.name == "None") continue;
    if (has(a.name, {"gloves", "cap", "boots", "cloak", "padded"})) {
      EXPECT_LE(a.protection, 2) << a.name;
    }
    if (a.place == 5 && a.name != "Silvered mail") body_most = std::max(body_most, int(a.protection));
  }
  for (const classic::ArdRecord& a : armours)
    if (has(a.name, {"plate"})) {
      EXPECT_EQ(a.protection, body_most) << a.name << " protects as no other body armour of the draws";
    }
  for (const classic::ThdRecord& t : items)
    if (has(t.name, {"heal", "salve", "bandage"})) {
      EXPECT_EQ(t.type, 2) << t.name;
      EXPECT_EQ(t.subtype, 2) << t.name << " heals";
    }
  // Compares each word of a creature's name, ignoring case, with the one just before it, so a word
  // repeated side by side fails.
  for (const classic::CrdRecord& c : creatures) {
    std::istringstream words(c.name);
    std::string last, word;
    while (words >> word) {
      std::string lower = word;
      for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
      EXPECT_NE(lower, last) << c.name;
      last = lower;
    }
  }
}

// What is told is so: the candlestick the Vale's pickpocket sold to the smith
// stands in the smith's shop, no longer in the temple, and the help says how
// far a throw flies as the game reckons it (a third of the range and a cell in
// a cave, the next cell in the open).
TEST(ClassicAdventureData, WhatTheValeAndTheHelpTellIsSo) {
  const fs::path dir(NDV_CLASSIC_DIR);
  // True when any record of the object file has this kind and value.
  auto holds = [&](const char* file, int kind, int value) {
    for (const classic::MapStuff& m :
         records_of(tool_test::read_all(dir / file), classic::kMapStuffBytes, classic::decode_map_stuff))
      if (m.kind == kind && m.value == value) return true;
    return false;
  };
  const auto items = records_of(tool_test::read_all(dir / "VALE.THD"), classic::kThdRecordBytes, classic::decode_thd);
  ASSERT_GT(items.size(), 104u);
  ASSERT_EQ(items[104].name, "Silver candlestick");
  EXPECT_TRUE(holds("VALESMTH.SMB", classic::stuff::kItem, 104));
  EXPECT_FALSE(holds("VALETMPL.SMB", classic::stuff::kItem, 104));
  const std::string doc = tool_test::read_all(dir / "NDV.DOC");
  const size_t topic = doc.find("[TOPIC]    Throw"), end = doc.find("<>", topic);
  ASSERT_NE(topic, std::string::npos);
  // The topic's lines after their margin, as one text.
  std::istringstream lines(doc.substr(topic, end - topic));
  std::string flat;
  // Drops each line's 11-character margin, or the whole line if it is shorter, and joins the rest
  // with spaces. A phrase broken over two lines of the topic is then still found.
  for (std::string line; std::getline(lines, line);) flat += line.substr(std::min(line.size(), size_t(11))) + " ";
  EXPECT_NE(flat.find("a third of its range and one cell more"), std::string::npos) << flat;
  EXPECT_NE(flat.find("only to the next cell"), std::string::npos) << flat;
}

// Everything the Vale defines is something a player meets: each creature,
// weapon, armour, item, information page, message line and talk record is
// placed, carried, sold, given, traded, told or chained to from what is.
TEST(ClassicAdventureData, EverythingTheValeDefinesIsMet) {
  const fs::path dir(NDV_CLASSIC_DIR);
  auto file = [&](const char* name) { return tool_test::read_all(dir / name); };
  const auto creatures = records_of(file("VALE.CRD"), classic::kCrdRecordBytes, classic::decode_crd);
  const auto weapons = records_of(file("VALE.WPD"), classic::kWpdRecordBytes, classic::decode_wpd);
  const auto armours = records_of(file("VALE.ARD"), classic::kArdRecordBytes, classic::decode_ard);
  const auto items = records_of(file("VALE.THD"), classic::kThdRecordBytes, classic::decode_thd);
  const auto pages = records_of(file("VALE.INF"), classic::kInfRecordBytes, classic::decode_inf);
  const auto lines = records_of(file("VALE.IN2"), classic::kIn2RecordBytes, classic::decode_in2);
  const auto talks = records_of(file("VALE.ACT"), classic::kActRecordBytes, classic::decode_act);
  const auto places = records_of(file("VALE.LOC"), classic::kLocRecordBytes, classic::decode_loc);
  // What a new hero of HEROGN carries: the knife in his hand, his cap and his fish.
  std::set<int> met_weapons = {1}, met_armours = {1}, met_items = {2}, met_creatures, met_pages, met_lines, met_talks;
  for (const char* objects : {"VALE.OSM", "VALE1.SMB", "VALE2.SMB", "VALE3.SMB", "VALEBAR.SMB", "VALESTOR.SMB",
                              "VALESMTH.SMB", "VALEARMR.SMB", "VALEOFF.SMB", "VALETMPL.SMB"})
    for (const classic::MapStuff& m : records_of(file(objects), classic::kMapStuffBytes, classic::decode_map_stuff)) {
      // Object kinds map to the kind of record their value names. Kind 20, a barrel, holds item n
      // as 100 + n and creature n as 200 + n. For example 203 marks creature 3 as met.
      switch (m.kind) {
        case 1: met_weapons.insert(m.value); break;
        case 2: met_armours.insert(m.value); break;
        case 3: case 6: case 7: case 12: met_items.insert(m.value); break;
        case 4: case 5: case 13: case 102: case 103: met_creatures.insert(m.value); break;
        case 10: case 19: case 33: met_pages.insert(m.value); break;
        case 30: met_lines.insert(m.value); break;
        case 20:
          if (m.value > 100 && m.value < 200) met_items.insert(m.value - 100);
          if (m.value > 200 && m.value < 300) met_creatures.insert(m.value - 200);
          break;
        default: break;
      }
    }
  // A location of kind 10 names a weapon in its third parameter, as the dojo's refusal above shows
  // with "5 0 3 2".
  for (const classic::LocRecord& l : places)
    if (l.kind == 10) met_weapons.insert(l.params[2]);
  // Every met creature brings its four weapons, armours and items, its three talk records, and,
  // with the pages flag, the page of its talk number. A sale speech "*" + three-digit price +
  // three-digit item brings the item at characters 4 to 6. For example "*005999" gives item 999.
  for (int n : std::set<int>(met_creatures)) {
    const classic::CrdRecord& c = creatures.at(size_t(n));
    for (int s = 0; s < 4; ++s) {
      met_weapons.insert(c.weapons[size_t(s)]);
      met_armours.insert(c.armours[size_t(s)]);
      met_items.insert(c.items[size_t(s)]);
    }
    for (int t : {int(c.talk), int(c.second_talk), int(c.guard_byte)}) met_talks.insert(t);
    if (c.law_bytes[1] & 1) met_pages.insert(c.talk);
    if (!c.speech.empty() && c.speech[0] == '*') met_items.insert(std::stoi(c.speech.substr(4, 3)));
  }
  for (int t : met_talks)
    for (const classic::ActEntry& e : talks.at(size_t(t)).entries)
      if (!e.keyword.empty()) met_items.insert(e.item);
  // Each thing met brings its information page, and then a page whose last line starts with '@'
  // brings the page named by the next four characters.
  for (int n : met_weapons) met_pages.insert(weapons.at(size_t(n)).info);
  for (int n : met_armours) met_pages.insert(armours.at(size_t(n)).info);
  for (int n : met_items) met_pages.insert(items.at(size_t(n)).info);
  for (int n : std::set<int>(met_pages)) {
    const std::string& last = pages.at(size_t(n)).lines[classic::kInfLines - 1];
    if (!last.empty() && last[0] == '@') met_pages.insert(std::stoi(last.substr(1, 4)));
  }
  // Record 0 and the records that the predicate finds empty are skipped. Every other record must
  // be in its met set.
  auto expect_all_met = [](const char* what, const std::set<int>& met, auto& records, auto defined) {
    for (size_t n = 1; n < records.size(); ++n)
      if (defined(records[n])) { EXPECT_TRUE(met.count(int(n))) << what << " " << n << " is met nowhere"; }
  };
  expect_all_met("creature", met_creatures, creatures, [](const auto& r) { return !r.name.empty(); });
  expect_all_met("weapon", met_weapons, weapons, [](const auto& r) { return !r.name.empty(); });
  expect_all_met("armour", met_armours, armours, [](const auto& r) { return !r.name.empty(); });
  expect_all_met("item", met_items, items, [](const auto& r) { return !r.name.empty(); });
  expect_all_met("information page", met_pages, pages, [](const auto& r) { return !r.lines[0].empty(); });
  expect_all_met("message line", met_lines, lines, [](const auto& r) { return !r.first.empty(); });
  expect_all_met("talk record", met_talks, talks, [](const auto& r) { return !r.greeting.empty(); });
}

}  // namespace
