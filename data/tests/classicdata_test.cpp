// Tests of classicdata's creature and weapon lines: the named fields of a
// creature, the magical flag of a weapon, faulty fields refused with their line,
// and the random adventure's creatures fit for a new hero on the first level.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "classic/core/message_line_record.h"
#include "classic/core/creature_record_layout.h"
#include "classic/core/item_record_layouts.h"
#include "classic/places/act_record.h"
#include "classic/places/info_record.h"
#include "classic/places/location_record.h"
#include "data/tests/tool_test_support.h"

namespace {

namespace fs = std::filesystem;
using tool_test::ToolRun;

class ClassicdataTest : public tool_test::FolderTest {
 protected:
  ClassicdataTest() : FolderTest("classicdata-test") {}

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
  static classic::CrdRecord creature(const std::string& file, int n) {
    return classic::decode_crd(reinterpret_cast<const uint8_t*>(file.data()) + n * classic::kCrdRecordBytes);
  }
};

TEST_F(ClassicdataTest, TheCreatureLinesNamedFields) {
  ToolRun r = run_text(
      "creature 1 | Rat | r | - | 0 | 1 | 4 | 5 | 4 | 8 | 9 | 0 | Squeak\n"
      "creature 2 | Orc | o | Grak | 3 | 2 | 12 | 9 | 8 | 6 | 10 | 5 | !Die | attack 1 6 3 | attack 3 4 |"
      " armours 2 0 1 | items 7 8 | wits 3 | fierce 1 | missile 11 | most 15 | race 1 | token 4 | trigger 12 |"
      " vanish 6 | were | undead | evil | inactive\n",
      "T.CRD");
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  classic::CrdRecord rat = creature(r.output, 1), orc = creature(r.output, 2);
  // Without named fields a creature keeps the one bite.
  EXPECT_EQ(rat.attack_types[0], 2);
  EXPECT_EQ(rat.damage_dice[0], 4);
  EXPECT_EQ(rat.active, 1);
  EXPECT_EQ(rat.max_hit_points, 4);
  struct Case {
    const char* field;
    int got, want;
  };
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

TEST_F(ClassicdataTest, TheWeaponLinesMagicalFlag) {
  ToolRun r = run_text(
      "weapon 1 | Knife | Swoosh | 1 | 4 | 8 | 1 | 4 | 1 | 0 | 0 | 1 | XXX--\n"
      "weapon 2 | Runeblade | Swoosh | 1 | 6 | 90 | 0 | 0 | 0 | 2 | 3 | 3 | XXXXX | magical\n"
      "weapon 3 | Old axe | Chop | 2 | 8 | 20 | 0 | 0 | 0 | 0 | 1 | 5 | X-X-X | 44 | magical\n",
      "T.WPD");
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  auto weapon = [&](int n) {
    return classic::decode_wpd(reinterpret_cast<const uint8_t*>(r.output.data()) + n * classic::kWpdRecordBytes);
  };
  EXPECT_EQ(weapon(1).magical, 0);
  EXPECT_EQ(weapon(2).magical, 1);
  EXPECT_EQ(weapon(3).magical, 1);
  EXPECT_EQ(weapon(3).info, 44);
}

TEST_F(ClassicdataTest, FaultyCreatureFieldsAreRefusedWithTheirLine) {
  ToolRun r = run_text(
      "creature 1 | Rat | r | - | 0 | 1 | 4 | 5 | 4 | 8 | 9 | 0 | Squeak | attack 19 4\n"
      "creature 2 | Rat | r | - | 0 | 1 | 4 | 5 | 4 | 8 | 9 | 0 | Squeak | wings 2\n"
      "creature 3 | Rat | r | - | 0 | 1 | 4 | 5 | 4 | 8 | 9 | 0 | Squeak | wits\n",
      "T.CRD");
  EXPECT_NE(r.exit_code, 0);
  EXPECT_FALSE(r.wrote);
  EXPECT_NE(r.errors.find(":2:"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find(":3: unknown creature field 'wings 2'"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find(":4: 'wits' takes one number"), std::string::npos) << r.errors;
}

// Every creature of the random adventure fights with attacks the game reads,
// and those a hero meets on the first level (0..17) are mild.
TEST_F(ClassicdataTest, TheRandomAdventuresCreaturesFight) {
  ToolRun r = run(fs::path(NDV_DATA_DIR) / "classic" / "rndadv.txt", "RNDADV.CRD");
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  const int count = int(r.output.size() / classic::kCrdRecordBytes);
  int bites_only = 0, creatures = 0;
  for (int n = 1; n < count; ++n) {
    classic::CrdRecord c = creature(r.output, n);
    if (c.name.empty()) continue;
    ++creatures;
    int slots = 0, most_die = 0;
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
    if (slots == 1 && c.attack_types[0] == 2 && c.damage_dice[0] == 4) ++bites_only;
    if (n <= 17) {
      EXPECT_LE(slots, 2) << c.name;
      EXPECT_LE(most_die, 4) << c.name;
      EXPECT_LE(c.attack_skill, 10) << c.name;
    }
  }
  EXPECT_EQ(creatures, 180);
  EXPECT_LT(bites_only, 30) << "the creatures fight as their families do";
}

TEST_F(ClassicdataTest, TheMessageLines) {
  ToolRun r = run_text("in2 3 | A cairn of grey stones: | here lies Orm.\n", "T.IN2");
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  ASSERT_EQ(r.output.size(), 4 * classic::kIn2RecordBytes);
  classic::In2Record line =
      classic::decode_in2(reinterpret_cast<const uint8_t*>(r.output.data()) + 3 * classic::kIn2RecordBytes);
  EXPECT_EQ(line.first, "A cairn of grey stones:");
  EXPECT_EQ(line.second, "here lies Orm.");
  EXPECT_EQ(run_text("in2 1 | " + std::string(41, 'x') + " | short\n", "T.IN2").exit_code, 1);
  ToolRun none = run_text("", "T.IN2");
  ASSERT_EQ(none.exit_code, 0) << none.errors;
  EXPECT_EQ(none.output, std::string(2 * classic::kIn2RecordBytes, '\0')) << "two empty records";
}

TEST_F(ClassicdataTest, TheTalkLinesMakeTheTalkFile) {
  ToolRun r = run_text(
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
  struct Bad {
    const char* text;
  };
  for (Bad b : {Bad{"answer 1 1 | A | 1 | 0 | no act line\n"}, Bad{"act 1 | a | b | x not a digit\n"},
                Bad{"act 1 | a | b | 1\nanswer 1 11 | A | 1 | 0\n"}, Bad{"act 1 | a | b | 1\nanswer 1 1 | A | 7 | 0\n"}})
    EXPECT_EQ(run_text(b.text, "T.ACT").exit_code, 1) << b.text;
}

TEST_F(ClassicdataTest, LocationHoursAndTheCreaturesTalkAndLawFields) {
  ToolRun loc = run_text(
      "location 5 | Bar | 0 0 4 5 1 1 | 0 0 0 0 | | 255 5\n"
      "location 4 | Store | 0 0 6 5 1 1 | 0 0 0 0 | | 8 17\n"
      "location 3 | Smithy | 0 0 8 5 1 1 | 0 0 0 0 |\n",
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
  ToolRun crd = run_text(
      "creature 1 | Clerk | c | Ove | 16 | 12 | 8 | 5 | 5 | 7 | 10 | 0 | | price 15 | talk 2 | forced 3 |"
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
}

TEST_F(ClassicdataTest, ItemSubtypesReachTheLastMagicEffect) {
  ToolRun r = run_text("item 1 | Potion | 2 | 1 | 30 | 59\n", "T.THD");
  ASSERT_EQ(r.exit_code, 0) << r.errors;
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
  std::string level = "level T1 1 1\npage 1 1\n";
  for (int y = 1; y <= 23; ++y) level += std::string(40, 'w') + "\n";
  level += "object 9 1 1 5 5 30\n";
  ASSERT_EQ(run_text(level, "T.DTA").exit_code, 0);
  EXPECT_EQ(unpacked("T.DTA"), (std::set<std::string>{"T.ARD", "T.CRD", "T.IN2", "T.INF", "T.THD", "T.WPD",
                                                      "T1.CVE"}));
  ASSERT_EQ(run_text("archive objects\n" + level, "T.DTA").exit_code, 0);
  EXPECT_EQ(unpacked("T.DTA"), (std::set<std::string>{"T.ARD", "T.CRD", "T.IN2", "T.INF", "T.THD", "T.WPD",
                                                      "T1.CVE", "T1.SMB"}));
  ASSERT_EQ(run_text("archive everything\n", "T.DTA").exit_code, 1);
}

// The random adventure's folk and cave dwellers each name a talk record of
// RNDADV.ACT that is there and says something; the clerk keeps his fee; the
// store's wares belong to nobody, so taking them weighs on no conscience.
TEST_F(ClassicArchiveTest, TheRandomAdventuresTalkFeesAndWares) {
  fs::copy_file(fs::path(NDV_CLASSIC_DIR) / "RNDADV.DTA", dir_ / "RNDADV.DTA");
  const std::set<std::string> names = unpacked("RNDADV.DTA");
  ASSERT_TRUE(names.count("RNDADV.ACT"));
  const std::string act = tool_test::read_all(dir_ / "unpacked" / "RNDADV.ACT");
  const std::string crd = tool_test::read_all(dir_ / "unpacked" / "RNDADV.CRD");
  const std::string thd = tool_test::read_all(dir_ / "unpacked" / "RNDADV.THD");
  ASSERT_EQ(act.size() % classic::kActRecordBytes, 0u);
  const size_t records = act.size() / classic::kActRecordBytes;
  for (int n : {300, 301, 302, 303, 304, 305, 350, 351, 352, 353, 354, 355, 356, 357, 358, 404, 405, 406, 407}) {
    const classic::CrdRecord c = creature(crd, n);
    ASSERT_GT(c.talk, 0) << n;
    ASSERT_LT(size_t(c.talk), records) << n;
    EXPECT_TRUE(c.speech.empty()) << n << ": a speech line would be said in place of the talk";
    const classic::ActRecord r =
        classic::decode_act(reinterpret_cast<const uint8_t*>(act.data()) + c.talk * classic::kActRecordBytes);
    EXPECT_FALSE(r.greeting.empty()) << n;
    bool trades = false;
    for (const classic::ActEntry& e : r.entries) trades = trades || e.action == classic::kActTrade;
    EXPECT_TRUE(trades) << n;
  }
  EXPECT_EQ(creature(crd, 302).role, 16);
  EXPECT_EQ(creature(crd, 302).price, 10);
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
  for (size_t n = 1; (n + 1) * classic::kLocRecordBytes <= loc.size(); ++n) {
    const classic::LocRecord r =
        classic::decode_loc(reinterpret_cast<const uint8_t*>(loc.data()) + n * classic::kLocRecordBytes);
    kinds.insert(r.kind);
    if (r.kind == 5) EXPECT_EQ(r.open_hour, 255) << "the bar opens at night";
    if (r.kind == 4) EXPECT_EQ(r.open_hour, 8);
  }
  for (int kind : {2, 3, 4, 5, 7, 8, 10, 11, 12, 20}) EXPECT_TRUE(kinds.count(kind)) << "location kind " << kind;
  std::set<int> roles;
  bool sale = false, follower = false, criminal = false;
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

// The Vale's archive holds every file of the Vale as the build made it, so a
// reset restores them byte for byte; its two campaign markers lie beside it.
TEST_F(ClassicArchiveTest, TheValesArchiveHoldsTheValesFiles) {
  fs::copy_file(fs::path(NDV_CLASSIC_DIR) / "VALE.DTA", dir_ / "VALE.DTA");
  const std::set<std::string> names = unpacked("VALE.DTA");
  EXPECT_EQ(names, (std::set<std::string>{"VALE.ARD",     "VALE.CRD",     "VALE.IN2",     "VALE.INF",
                                          "VALE.THD",     "VALE.WPD",     "VALE.ACT",     "VALE.OUT",
                                          "VALE.OSM",     "VALE1.CVE",    "VALE1.SMB",    "VALE2.CVE",
                                          "VALE2.SMB",    "VALEBAR.CVE",  "VALEBAR.SMB",  "VALESTOR.CVE",
                                          "VALESTOR.SMB", "VALESMTH.CVE", "VALESMTH.SMB", "VALEARMR.CVE",
                                          "VALEARMR.SMB", "VALEOFF.CVE",  "VALEOFF.SMB",  "VALETMPL.CVE",
                                          "VALETMPL.SMB"}));
  for (const std::string& name : names)
    EXPECT_EQ(tool_test::read_all(dir_ / "unpacked" / name), tool_test::read_all(fs::path(NDV_CLASSIC_DIR) / name))
        << name;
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
  for (size_t at = 0; at + classic::kThdRecordBytes <= thd.size(); at += classic::kThdRecordBytes) {
    classic::ThdRecord t = classic::decode_thd(reinterpret_cast<const uint8_t*>(thd.data()) + at);
    if (t.type == 1) qualities.insert(t.subtype);
    if (t.type == 2 || t.type == 3 || t.type == 6 || t.type == 8) {
      magic_types.insert(t.type);
      EXPECT_GE(t.subtype, 1) << t.name;
      EXPECT_LE(t.subtype, 59) << t.name;
    }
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
  EXPECT_EQ(magic, 39);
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
    if (n >= 400 && n <= 402) EXPECT_EQ(t.count, 50 + n - 400) << t.name;
    else if (t.subtype == 11) EXPECT_TRUE(t.count < 50 || t.count > 52) << t.name << " opens a tower door";
  }
  for (int k : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}) EXPECT_TRUE(kinds.count(k)) << k;
  const std::string crd = tool_test::read_all(dir_ / "unpacked" / "RNDADV.CRD");
  for (int n = 280; n <= 283; ++n)
    EXPECT_EQ(classic::decode_crd(reinterpret_cast<const uint8_t*>(crd.data()) + n * classic::kCrdRecordBytes).undead,
              1) << n;
  const std::string inf = tool_test::read_all(dir_ / "unpacked" / "RNDADV.INF");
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

