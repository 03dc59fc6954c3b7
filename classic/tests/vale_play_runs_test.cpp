// Whole runs of classic from the front menu with a hero HEROGN made for the
// Vale, set down by his save where the player's steps would bring him: the
// creatures of the open land meet him on sight, the dead die once, a place
// acts once for each coming, the map shows one hero, the messages stay until
// read, the speed spells and armour leave the speed true, a trap goes off once
// for each step, a table gives back no more than it gave, a thrown weapon
// stays in a creature with no free hand, a chooser lists what it takes, the
// frame's title reads whole while a direction is asked for, the target
// chooser's prompt goes as the talk begins, a lever lets nobody through the
// wall it stands in, a list opened in the gambling house closes onto it, and a
// damaged save's slot that names no thing holds nothing.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "classic/core/creature_record_layout.h"
#include "classic/core/creature_records.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_record.h"
#include "classic/core/item_record_layouts.h"
#include "classic/core/map_stuff_record.h"
#include "classic/tests/program_runs.h"

namespace {

using namespace classic::testing;
using classic::CrdRecord;
using classic::HeroRecord;

class ValePlayRunTest : public ValeHeroTest {
 protected:
  // Plays Bjorn from the front menu with these keys (after F4 and the wait)
  // and a quit, at a moment of the clock.
  void play(const std::string& keys, const std::string& clock = "2000-01-01T08:00:00") {
    auto session = run("classic", "{F4}{wait 50}" + keys + "Qy", {{"NDV_CLOCK", clock}}, {"BJORN"});
    ASSERT_EQ(session.exit_code, 0) << session.output << screen_text("final.txt");
  }
  HeroRecord saved() { return read_saved_hero(folder_ / "BJORN.NVS"); }
  // The map stuff of a level's object file as the game left it.
  std::vector<classic::MapStuff> objects_of(const char* file) {
    const std::string smb = read_file(folder_ / file);
    std::vector<classic::MapStuff> out;
    for (size_t at = 0; at + classic::kMapStuffBytes <= smb.size(); at += classic::kMapStuffBytes)
      out.push_back(classic::decode_map_stuff(reinterpret_cast<const uint8_t*>(smb.data()) + at));
    return out;
  }
  // Keys that each take a snapshot named `tag` and a number, then answer a
  // waiting message with Space: every message that waits is snapped once.
  static std::string spaced_snaps(const std::string& tag, int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += "{snap " + tag + std::to_string(i) + "} ";
    return keys;
  }
  std::vector<std::string> messages_snapped(const std::string& tag, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(message((tag + std::to_string(i) + ".txt")));
    return out;
  }
  // The number after "SPD: " and the status line (row 22 of the panel) of a snapshot.
  int speed_shown(const char* snap) {
    std::smatch m;
    const std::string screen = screen_text(snap);
    return std::regex_search(screen, m, std::regex("SPD: (\\d+)/")) ? std::stoi(m[1]) : -1;
  }
  std::string status_shown(const char* snap) {
    const std::vector<std::string> screen = lines(snap);
    if (screen.size() < 22) return "";
    const std::string& row = screen[21];
    const size_t from = row.find("║║");
    if (from == std::string::npos) return "";
    std::string text = row.substr(from + std::string("║║").size());
    text = text.substr(0, text.find("║"));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
};

// By the wolf, the fox and the folk west of the river (Bjorn at 4,21 of the
// meadow): a wild beast that sees him turns on him and bites, an orc smiles at
// a Half-Orc and takes him for kin, a dwarf grimaces at an Elf.
TEST_F(ValePlayRunTest, CreaturesOfTheOpenLandReactOnSight) {
  struct Case {
    const char* herogn_keys;
    int creature;
    uint8_t attitude_after;
    const char* seen;
  };
  const Case cases[] = {
      {"1Bjorn{Enter}111{Enter}x", 1, classic::kAttitudeHostile, "Grey wolf tries to bite you."},
      {"1Bjorn{Enter}121{Enter}x", 25, 12, "Orc scout smiles to you ..."},
      {"1Bjorn{Enter}131{Enter}x", 26, 6, "Dwarf miner grimaces to you ..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.herogn_keys);
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "snaps");
    ASSERT_NO_FATAL_FAILURE(make_hero(c.herogn_keys));
    stand_hero_at("", 1, 4, 21);
    const CrdRecord before = vale_creature(c.creature);
    std::string keys;
    for (int turn = 0; turn < 6; ++turn) keys += "." + spaced_snaps("t" + std::to_string(turn) + "m", 4);
    ASSERT_NO_FATAL_FAILURE(play(keys));
    EXPECT_NE(before.attitude, c.attitude_after);
    EXPECT_EQ(vale_creature(c.creature).attitude, c.attitude_after);
    bool seen = false;
    for (int turn = 0; turn < 6; ++turn)
      for (const std::string& said : messages_snapped("t" + std::to_string(turn) + "m", 4))
        seen = seen || said.find(c.seen) != std::string::npos;
    EXPECT_TRUE(seen) << c.seen;
  }
}

// Ragn the dice player (16,19 of the undercroft, 10 hit points) felled by the
// Warrior's double bash or thrown against the stone: he dies once, leaves one
// corpse and his 9 gold once, gives his experience once, and says nothing after.
TEST_F(ValePlayRunTest, ADeadCreatureTakesNoSecondWoundNorSpeaks) {
  struct Case {
    const char* ability;
    int x, y;
    const char* toward;
  };
  // At this moment both blows of the bash would kill him, and the stone does
  // before the throw's last wound.
  const Case cases[] = {{"2", 16, 20, "{Up}"}, {"5", 17, 18, "{End}"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ability);
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "snaps");
    ASSERT_NO_FATAL_FAILURE(make_hero());
    stand_hero_at("VALE3", 1, c.x, c.y);
    change_hero([](HeroRecord& h) { h.first_weapon = 4; });  // the runed sword in hand
    const int experience = saved().experience;
    const std::string keys = "{F4}" + std::string(c.ability) + c.toward + spaced_snaps("m", 10);
    ASSERT_NO_FATAL_FAILURE(play(keys, "2000-01-01T11:00:00"));
    const std::vector<std::string> said = messages_snapped("m", 10);
    int deaths = 0;
    for (size_t i = 0; i < said.size(); ++i) {
      if (said[i].find("Dice player dies...") == std::string::npos) continue;
      ++deaths;
      for (size_t later = i + 1; later < said.size(); ++later)
        EXPECT_EQ(said[later].find("Dice player"), std::string::npos) << "after his death: " << said[later];
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_LE(saved().experience - experience, 110) << "his hit points' worth, and a success, once";
    int corpses = 0, purses = 0;
    for (const classic::MapStuff& m : objects_of("VALE3.SMB")) {
      corpses += m.kind == classic::stuff::kCorpse && m.value == 34;
      purses += m.kind == classic::stuff::kGold && m.value == 9;
    }
    EXPECT_EQ(corpses, 1);
    EXPECT_EQ(purses, 1);
  }
}

// In Millbridge's temple: the confessional (26,9), the altar (20,9) and the way
// out (20,17) each open once when he steps on them; a key that spends no time
// (F1) after them finds him on the map, and he meets each again only when he
// comes back.
TEST_F(ValePlayRunTest, APlaceActsOnceForEachComing) {
  struct Case {
    int x, y;
    const char* to, *back;
    std::string dealt;  // what ends the place's dealing
    const char* window;
  };
  const Case cases[] = {
      {26, 10, "{Up}", "{Down}", "STEALING{Enter} ", "CONFESSION"},
      {20, 10, "{Up}", "{Down}", "{Esc}", "PRAYING AT ALTAR"},
      {20, 16, "{Down}", "{Up}", "n", "Wanna enter open air (Y/N)?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "snaps");
    ASSERT_NO_FATAL_FAILURE(make_hero());
    stand_hero_at("VALETMPL", 1, c.x, c.y);
    ASSERT_NO_FATAL_FAILURE(play(std::string(c.to) + "{wait 20}{snap opened}" + c.dealt + "{wait 20}{F1}{snap again}" +
                                 c.back + "{wait 20}" + c.to + "{wait 20}{snap back}" + c.dealt + "{wait 20}"));
    EXPECT_NE(screen_text("opened.txt").find(c.window), std::string::npos) << screen_text("opened.txt");
    EXPECT_EQ(screen_text("again.txt").find(c.window), std::string::npos) << screen_text("again.txt");
    EXPECT_NE(message("again.txt").find("Loc: " + std::to_string(c.x) + ","), std::string::npos)
        << message("again.txt");
    EXPECT_NE(screen_text("back.txt").find(c.window), std::string::npos) << screen_text("back.txt");
  }
}

// Walking to and fro in the meadow's swamp (21..26 of row 19) until a boghole
// comes: the map shows one hero at every step, none left where he stood.
TEST_F(ValePlayRunTest, ABogholeLeavesNoSecondHeroOnTheMap) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  stand_hero_at("", 1, 22, 19);
  constexpr int kSteps = 50;
  std::string keys;
  for (int i = 0; i < kSteps; ++i)
    keys += std::string((i / 3) % 2 == 0 ? "{Right}" : "{Left}") + "        {wait 20}{snap s" + std::to_string(i) + "}";
  ASSERT_NO_FATAL_FAILURE(play(keys));
  for (int i = 0; i < kSteps; ++i) {
    const std::string snap = "s" + std::to_string(i) + ".txt";
    int heroes = 0;
    for (const std::string& row : lines(snap.c_str())) {
      const std::string map = row.substr(0, row.find("║", std::string("║").size()));
      for (size_t at = map.find("☻"); at != std::string::npos; at = map.find("☻", at + 1)) ++heroes;
    }
    EXPECT_EQ(heroes, 1) << "step " << i << "\n" << screen_text(snap.c_str());
  }
  EXPECT_GE(saved().experience, 20) << "the boghole came (climbing out, or seeing it in time, is worth 20)";
}

// What he is told stays until it is read: the lockpick picked up says so and
// the line stays; 50 of his 70 gold dropped leave 20 on the panel; walking back
// through the messages numbers them on the hint line, never in the map's frame,
// and the next key gives the hint back; the panel's load counts what he carries.
TEST_F(ValePlayRunTest, MessagesStayUntilReadAndThePanelTellsTheTruth) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  stand_hero_at("VALE3", 1, 4, 10);
  const HeroRecord made = saved();
  ASSERT_EQ(made.gold, 70);
  ASSERT_NO_FATAL_FAILURE(play("{snap start},{snap asked}y{snap got}d050{Enter}{wait 20}{snap dropped}"
                               "{Enter}{snap recalled}{Enter}{snap older}{Right}{wait 20}{F1}{snap walked}"));
  EXPECT_NE(message("asked.txt").find("Here is Lockpick. Wanna pick it"), std::string::npos) << message("asked.txt");
  EXPECT_EQ(message("got.txt"), "You got it.");
  EXPECT_NE(screen_text("dropped.txt").find("Gold   : 20 "), std::string::npos) << screen_text("dropped.txt");
  const std::string frame_corner = "╔═══";
  for (const char* snap : {"recalled.txt", "older.txt", "walked.txt"})
    EXPECT_EQ(lines(snap).at(0).rfind(frame_corner, 0), 0u) << snap << "\n" << screen_text(snap);
  EXPECT_NE(screen_text("recalled.txt").find("Message 10 of 10"), std::string::npos) << screen_text("recalled.txt");
  EXPECT_NE(screen_text("older.txt").find("Message 9 of 10"), std::string::npos) << screen_text("older.txt");
  EXPECT_NE(screen_text("walked.txt").find(" Press ? for menu"), std::string::npos) << screen_text("walked.txt");
  // The knife (1), the cap (1), the fish: 3; the lockpick makes 4.
  EXPECT_NE(screen_text("start.txt").find("CARRY: 3/"), std::string::npos) << screen_text("start.txt");
  EXPECT_EQ(saved().gold, 20);
}

// Eating, drinking and reading list only food, potions and scrolls, each under
// its own letter and with its whole name; the letter of something else is
// answered in the window, which stays until a listed letter or Escape.
TEST_F(ValePlayRunTest, AChooserListsWhatItTakes) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  // The fish HEROGN gave him, an iron key and a flask of birch water.
  change_hero([](HeroRecord& h) {
    h.items[2] = 28;
    h.items[3] = 1;
  });
  ASSERT_NO_FATAL_FAILURE(play("E{snap eat}b{snap wrong}{Esc}{wait 20}q{snap drink}{Esc}{wait 20}r{snap read}{Esc}"));
  const std::string eat = screen_text("eat.txt"), drink = screen_text("drink.txt"), read = screen_text("read.txt");
  EXPECT_NE(eat.find("a) Dried fish"), std::string::npos) << eat;
  for (const char* other : {"Iron key", "Flask of birch"}) EXPECT_EQ(eat.find(other), std::string::npos) << eat;
  EXPECT_NE(screen_text("wrong.txt").find("Choose a letter of the list, or ESC."), std::string::npos)
      << screen_text("wrong.txt");
  EXPECT_NE(screen_text("wrong.txt").find("What would you like to eat:"), std::string::npos);
  EXPECT_NE(drink.find("c) Flask of birch water "), std::string::npos) << drink;
  for (const char* other : {"Iron key", "Dried fish"}) EXPECT_EQ(drink.find(other), std::string::npos) << drink;
  EXPECT_NE(read.find("You have nothing to choose here."), std::string::npos) << read;
  EXPECT_EQ(saved().items[1], 2) << "the fish is not eaten";
}

// Slowed to nothing by 12 of armour, he drinks Increase Speed, puts on boots
// and mittens, waits the spell out and takes everything off: his speed is his
// own 12 again.
TEST_F(ValePlayRunTest, ArmourWornUnderASpeedSpellLeavesTheSpeedTrue) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  // Carried: his cap, the scale shirt (6), the shield, the cloak and the iron
  // cap (2 each), the boots and the mittens (1 each); a potion of Increase Speed.
  change_hero([](HeroRecord& h) {
    h.armours = {0, 1, 8, 3, 6, 7, 4, 5};
    h.items[2] = 13;
  });
  ASSERT_EQ(saved().speed, 12);
  std::string keys = "w2bbbb{Esc}{Esc}      {wait 20}{snap armoured}qb      {wait 20}{snap fast}" +
                     std::string("w2bb{Esc}{Esc}      {wait 20}{snap shod}");
  for (int turn = 0; turn < 45; ++turn) keys += ".   ";
  keys += "{wait 20}{snap ended}T3aaaaaa{Esc}{Esc}      {wait 20}{snap bare}";
  ASSERT_NO_FATAL_FAILURE(play(keys, "2000-01-01T09:00:00"));
  EXPECT_EQ(speed_shown("armoured.txt"), 0);
  EXPECT_EQ(speed_shown("fast.txt"), 5);
  EXPECT_EQ(speed_shown("shod.txt"), 3);
  EXPECT_EQ(speed_shown("ended.txt"), 0);
  EXPECT_EQ(speed_shown("bare.txt"), 12) << screen_text("bare.txt");
  EXPECT_EQ(saved().speed, 12);
  EXPECT_EQ(saved().speed_spells, 0);
}

// Increase Speed, then Decrease Speed (a potion of it in this adventure):
// whichever ends first, the status line names the spell still on, and a save
// made while one lasts loads with its word.
TEST_F(ValePlayRunTest, TheStatusLineNamesTheSpeedSpellStillOn) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  change_hero([](HeroRecord& h) {
    h.items[2] = 13;
    h.items[3] = 14;
  });
  std::string thd = read_file(folder_ / "VALE.THD");
  uint8_t* record = reinterpret_cast<uint8_t*>(thd.data()) + 14 * classic::kThdRecordBytes;
  classic::ThdRecord potion = classic::decode_thd(record);
  potion.subtype = classic::effect::kDecreaseSpeed;
  classic::encode_thd(potion, record);
  write_file(folder_ / "VALE.THD", thd);
  constexpr int kTurns = 45;
  std::string keys = "qb      qb      ";
  for (int turn = 0; turn < kTurns; ++turn) keys += ".      {wait 20}{snap w" + std::to_string(turn) + "}";
  // At this moment Decrease Speed ends first.
  ASSERT_NO_FATAL_FAILURE(play(keys, "2000-01-01T09:00:00"));
  int fast_alone = 0;
  for (int turn = 0; turn < kTurns; ++turn) {
    const std::string snap = "w" + std::to_string(turn) + ".txt";
    const int speed = speed_shown(snap.c_str());
    if (speed == 17) ++fast_alone;
    const std::string expected = speed == 17 ? "Fast" : speed == 7 ? "Slow" : "";
    if (!expected.empty()) {
      EXPECT_EQ(status_shown(snap.c_str()), expected) << snap << "\n" << screen_text(snap.c_str());
    }
  }
  EXPECT_GT(fast_alone, 0) << "Increase Speed outlasts Decrease Speed at this moment";

  // Drunk, saved at a quit and loaded: the word of the spell on the line.
  change_hero([](HeroRecord& h) { h.items[1] = 13; });
  ASSERT_NO_FATAL_FAILURE(play("qa      {wait 20}{snap drunk}"));
  ASSERT_EQ(status_shown("drunk.txt"), "Fast");
  ASSERT_NO_FATAL_FAILURE(play("{snap loaded}"));
  EXPECT_EQ(status_shown("loaded.txt"), "Fast") << screen_text("loaded.txt");
  EXPECT_EQ(speed_shown("loaded.txt"), 17);
}

// The table of the undercroft's bedchamber (35,8) pushed under him with M and
// Space: stepping off it takes none of the skills that climbing gives; climbed
// and left, it gives 2 short fighting and 2 defending and takes them back.
TEST_F(ValePlayRunTest, ATablePushedUnderHimGivesAndTakesNothing) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  stand_hero_at("VALE3", 1, 34, 8);
  // Blanks before and after each step answer whatever waits for Space (the
  // miller's ghost in the room may speak).
  ASSERT_NO_FATAL_FAILURE(play("M{Right} {wait 20}{snap pushed}       {Left}{wait 20}      {snap off}"
                               "      {Right}{wait 20}      {snap climbed}      {Left}{wait 20}      {snap left}"));
  const auto skills = [&](const char* snap) {
    const std::string screen = screen_text(snap);
    std::smatch s, d;
    std::regex_search(screen, s, std::regex("short-distance\\): (\\d+)"));
    std::regex_search(screen, d, std::regex("yourself +: (\\d+)"));
    return std::to_string(s.empty() ? -1 : std::stoi(s[1])) + "/" + std::to_string(d.empty() ? -1 : std::stoi(d[1]));
  };
  EXPECT_EQ(message("pushed.txt"), "Done... Huh...");
  EXPECT_EQ(skills("pushed.txt"), "12/10");
  EXPECT_EQ(skills("off.txt"), "12/10") << screen_text("off.txt");
  EXPECT_EQ(skills("climbed.txt"), "14/12") << screen_text("climbed.txt");
  EXPECT_EQ(skills("left.txt"), "12/10") << screen_text("left.txt");
  EXPECT_EQ(saved().skill_short, 12);
  EXPECT_EQ(saved().skill_defending, 10);
}

// The blinding trapslab of the trap hall (35,20): stepped on, it flashes once;
// F1 and a turn waited on it set it off no more; stepped on again, once more.
TEST_F(ValePlayRunTest, AFloorTrapGoesOffOnceForEachStepOntoIt) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  stand_hero_at("VALE3", 1, 35, 19);
  ASSERT_NO_FATAL_FAILURE(play("{Down}" + spaced_snaps("a", 8) + "{F1}" + spaced_snaps("b", 4) + "." +
                               spaced_snaps("c", 6) + "{Up}" + spaced_snaps("d", 6) + "{Down}" + spaced_snaps("e", 8)));
  int flashes = 0, first_step = 0;
  for (const auto& [tag, n] : {std::pair{"a", 8}, {"b", 4}, {"c", 6}, {"d", 6}, {"e", 8}})
    for (const std::string& said : messages_snapped(tag, n))
      if (said.find("You stepped on the trapslab!") != std::string::npos) {
        ++flashes;
        if (std::string(tag) == "a") ++first_step;
      }
  EXPECT_EQ(first_step, 1);
  EXPECT_EQ(flashes, 2);
}

// The knife thrown at the undercroft's old pony, here with four attacks and no
// free hand: it stays in the pony in its last slot, which loses its attack, and
// nothing falls to the floor.
TEST_F(ValePlayRunTest, AThrownWeaponStaysInACreatureWithNoFreeHand) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  stand_hero_at("VALE3", 1, 3, 15);
  std::string crd = read_file(folder_ / "VALE.CRD");
  CrdRecord pony = vale_creature(32);
  pony.attack_types = {12, 17, 12, 17};
  pony.damage_dice = {3, 3, 3, 3};
  classic::encode_crd(pony, reinterpret_cast<uint8_t*>(crd.data()) + 32 * classic::kCrdRecordBytes);
  write_file(folder_ / "VALE.CRD", crd);
  ASSERT_NO_FATAL_FAILURE(play("t1{Left} {wait 20}{snap thrown}      "));
  ASSERT_EQ(message("thrown.txt"), "Hunting knife hit the Old pony!") << "at this moment the knife hits";
  const CrdRecord after = vale_creature(32);
  EXPECT_EQ(after.weapons[3], 1);
  EXPECT_EQ(after.attack_types[3], 0);
  for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(after.weapons[size_t(slot)], 0);
  for (const classic::MapStuff& m : objects_of("VALE3.SMB"))
    EXPECT_FALSE(m.kind == classic::stuff::kWeapon && m.value == 1)
        << "the knife lies at " << int(m.x) << "," << int(m.y);
  EXPECT_EQ(saved().first_weapon, 0);
}

// A direction asked for (x, look) titles the map's frame " DIR " in place of
// the place's word, none of that word showing round it, and the word comes
// back as the choice ends: in the open land, a dungeon and the temple.
TEST_F(ValePlayRunTest, ADirectionAskedForTitlesTheFrameWhole) {
  struct Case {
    const char* level;
    int page_col, x, y;
    const char* in;  // the keys that bring him there
    const char* title;
  };
  const Case cases[] = {
      {"", 1, 20, 12, "", "╔═════════════════ MAP ══════════════════╗"},
      {"VALE2", 1, 12, 10, "", "╔══════════════ DUNGEONS ════════════════╗"},
      {"", 2, 33, 12, "{Up}y{wait 20}", "╔═══════════════ TEMPLE ═════════════════╗"},
  };
  const std::string asked = "╔═════════════════ DIR ══════════════════╗";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "snaps");
    ASSERT_NO_FATAL_FAILURE(make_hero());
    stand_hero_at(c.level, c.page_col, c.x, c.y);
    ASSERT_NO_FATAL_FAILURE(play(std::string(c.in) + "{snap before}x{snap asked}?{Esc}{snap again}{Esc}{snap after}"));
    const auto titled = [&](const char* snap, const std::string& title) {
      return lines(snap).at(0).rfind(title, 0) == 0;
    };
    EXPECT_TRUE(titled("before.txt", c.title)) << screen_text("before.txt");
    EXPECT_TRUE(titled("asked.txt", asked)) << screen_text("asked.txt");
    EXPECT_NE(screen_text("asked.txt").find("Choose direction"), std::string::npos);
    EXPECT_TRUE(titled("again.txt", asked)) << "asked again after the help\n" << screen_text("again.txt");
    EXPECT_TRUE(titled("after.txt", c.title)) << screen_text("after.txt");
  }
}

// Old Maren in Millbridge's street (30,19) chosen on the map for a talk: the
// chooser's prompt leaves the message window as the target is taken, and the
// talk's window and its end leave nothing of it there.
TEST_F(ValePlayRunTest, TheTargetPromptLeavesAsTheTalkBegins) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  stand_hero_at("", 2, 30, 18);
  ASSERT_NO_FATAL_FAILURE(play("{F5}c{snap choosing}{Down} {snap options}1{snap talk}SON{Enter}{Enter}{snap bye}x{snap after}"));
  EXPECT_EQ(message("choosing.txt"), "Select target. Press <ESC> to exit or <SPACE> when ready.");
  EXPECT_NE(screen_text("talk.txt").find("Bjorn chatting with Old woman"), std::string::npos) << screen_text("talk.txt");
  EXPECT_NE(screen_text("bye.txt").find("Old woman: \"Bless you, stranger.\""), std::string::npos)
      << screen_text("bye.txt");
  for (const char* snap : {"options.txt", "talk.txt", "bye.txt", "after.txt"})
    EXPECT_EQ(message(snap), "") << snap << "\n" << screen_text(snap);
}

// The left lever of the undercroft's lever room stands in the wall below the
// closet (17,8): the hero walks onto it neither up nor pulled down, so he
// neither passes the wall nor rows off a lever; the door it uncovers lets him in.
TEST_F(ValePlayRunTest, ALeverInTheWallLetsNobodyThrough) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  stand_hero_at("VALE3", 1, 17, 9);
  ASSERT_NO_FATAL_FAILURE(play("{Up}{wait 20}{F1}{snap up}       {F5}l{Up}" + spaced_snaps("pull", 4) +
                               "{Up}{wait 20}{F1}{snap pulled}      {Down}" + spaced_snaps("down", 3) +
                               "{Up}   {Right}{Right}{Right}o{Up}   {Up}   {Up}   {F1}{snap in}"));
  EXPECT_NE(message("up.txt").find("Loc: 17,9 "), std::string::npos) << message("up.txt");
  EXPECT_NE(message("pulled.txt").find("Loc: 17,9 "), std::string::npos) << message("pulled.txt");
  for (const std::string& said : messages_snapped("down", 3)) EXPECT_EQ(said.find("row"), std::string::npos) << said;
  EXPECT_NE(message("in.txt").find("Loc: 20,7 "), std::string::npos) << "through the closet's door\n"
                                                                     << screen_text("in.txt");
  const HeroRecord hero = saved();
  EXPECT_EQ(hero.rowing, 0);
}

// In Millbridge's gambling house (13,13) the item list closes onto the
// house's window: its answer, whether nothing or the dried fish is given, is
// read there and not over the street's map.
TEST_F(ValePlayRunTest, TheGamblingHousesListClosesOntoTheHouse) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  stand_hero_at("", 2, 13, 12);
  ASSERT_NO_FATAL_FAILURE(play("{Down}y{wait 20}1{snap list}{Esc}{wait 20}{snap none} 1a{wait 20}{snap changed} 3n{wait 20}"));
  EXPECT_NE(screen_text("list.txt").find("a) Dried fish"), std::string::npos) << screen_text("list.txt");
  const std::string house = "╔═══════════ GAMBLING HOUSE ";
  struct Told {
    const char* snap;
    const char* said;
  };
  for (const Told& t : {Told{"none.txt", "\"Don't ya have anything to change, poor guy! HAHA!\""},
                        Told{"changed.txt", "\"You'll have 1 playmarks...\""}}) {
    EXPECT_EQ(message(t.snap), t.said) << t.snap;
    EXPECT_EQ(lines(t.snap).at(0).rfind(house, 0), 0u) << t.snap << "\n" << screen_text(t.snap);
    EXPECT_NE(screen_text(t.snap).find("Change item to playmarks"), std::string::npos) << screen_text(t.snap);
  }
  EXPECT_NE(screen_text("changed.txt").find("You have 1 playmarks."), std::string::npos) << screen_text("changed.txt");
  EXPECT_EQ(saved().items[1], 0) << "the fish went for a playmark";
}

// A damaged save's slot that names no record of its file (-1, or past the
// file's end) holds nothing: he is played, shows his pack and quits, and what
// he carries besides stays his.
TEST_F(ValePlayRunTest, ADamagedSavesSlotThatNamesNoThingHoldsNothing) {
  struct Case {
    const char* what;
    void (*damage)(HeroRecord&);
    int16_t (*slot)(const HeroRecord&);
  };
  const Case cases[] = {
      {"an armour slot of -1", [](HeroRecord& h) { h.armours[2] = -1; }, [](const HeroRecord& h) { return h.armours[2]; }},
      {"a worn armour past the file", [](HeroRecord& h) { h.armours[11] = 30000; },
       [](const HeroRecord& h) { return h.armours[11]; }},
      {"a weapon slot past the file", [](HeroRecord& h) { h.weapons[1] = 30000; },
       [](const HeroRecord& h) { return h.weapons[1]; }},
      {"a second weapon of -5", [](HeroRecord& h) { h.second_weapon = -5; },
       [](const HeroRecord& h) { return h.second_weapon; }},
      {"an item slot of -2", [](HeroRecord& h) { h.items[2] = -2; }, [](const HeroRecord& h) { return h.items[2]; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(make_hero());
    const HeroRecord made = saved();
    change_hero(c.damage);
    // His weapons, armours and items listed, a Space each, and what he wears.
    ASSERT_NO_FATAL_FAILURE(play("{snap in}i4 {snap armours}  {Esc}e "));
    EXPECT_NE(lines("in.txt")[0].find(" MAP "), std::string::npos) << screen_text("in.txt");
    EXPECT_NE(screen_text("armours.txt").find("Wolfskin cap"), std::string::npos) << screen_text("armours.txt");
    const HeroRecord after = saved();
    EXPECT_EQ(c.slot(after), 0);
    EXPECT_EQ(after.first_weapon, made.first_weapon) << "his knife";
    EXPECT_EQ(after.armours[1], made.armours[1]);
    EXPECT_EQ(after.items[1], made.items[1]) << "his fish";
  }
}

}  // namespace
