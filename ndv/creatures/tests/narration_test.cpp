// Combat narration: pronouns, the exchange code tables and the wound table,
// told with the game's own "NDVSTR.DAT".
#include "ndv/creatures/narration.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ndv/base/random.h"
#include "platform/tests/test_machine.h"

namespace ndv {
namespace {

namespace fs = std::filesystem;

class Narration : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    fs::copy_file(fs::path(NDV_GAME_DIR) / "NDVSTR.DAT", drive() / "NDVSTR.DAT");
    set_combat_pronouns(kPlayerOnCreature, "it");
  }
};

TEST_F(Narration, PhraseLinesAndPronouns) {
  for (int n = 8; n <= 32; ++n) EXPECT_FALSE(narration_line(n).empty()) << n;
  EXPECT_EQ(narration_line(10), "$ jump- aside.");
  EXPECT_EQ(narration_line(33), "");
  EXPECT_EQ(narration_line(-1), "");

  EXPECT_EQ(expand_narration("& missed $."), "You missed it.");
  EXPECT_EQ(expand_narration("$ dodge- aside. & curse=."), "It dodges aside. You curse.");
  set_combat_pronouns(kCreatureOnPlayer, "it");
  EXPECT_EQ(expand_narration("& missed $."), "It missed you.");
  EXPECT_EQ(expand_narration("# blow. @ arm. & hit= $ and $ fall-."),
            "Its blow. Your arm. It hits you and you fall.");
  set_combat_pronouns(kCreatureOnCreature, "it");
  EXPECT_EQ(expand_narration("& bite= @ leg and $ howl-."), "It bites its leg and it howls.");
  // A sentence never outgrows the narration buffer.
  EXPECT_EQ(expand_narration(std::string(300, '&')).size(), size_t(kNarrationLimit));
}

TEST_F(Narration, MeleeExchanges) {
  struct Case {
    int attack, kind, defence, outcome, attacker, defender, dice;
    const char* text;
  } cases[] = {
      {2, kDefenceDodge, 1, kOutcomeOther, kResultScoresHit, 0, 1,
       "You make attempt to cut it to its neck. It sways back a little. You still score light "
       "hit to it."},
      {3, kDefenceParry, 3, kOutcomeBlocked, 0, 0, 0,
       "You make excellent attempt to cut it to its neck. It meets the blow with skill. It "
       "blocks your strike."},
      {1, kDefenceParry, 2, kOutcomeMissed, 0, 0, 0,
       "You make poor attempt to cut it to its neck. It raises a steady guard. You missed it."},
      {0, kDefenceNone, 1, kOutcomeOther, 0, kResultTimeToAct, 0,
       "You make lousy attempt to cut it to its neck. It got some time to act."},
      {3, kDefenceNone, 1, kOutcomeOther, kResultScoresHit, 0, 3,
       "You make excellent attempt to cut it to its neck. You score HARD hit to it."},
      {0, kDefenceParry, 0, kOutcomeOther, kResultGripLoosens, kResultGripLoosens, 4, nullptr},
      {1, kDefenceDodge, 0, kOutcomeOther, 0, kResultLosesBalance, 3, nullptr},
      {0, kDefenceDodge, 1, kOutcomeOther, kResultGripLoosens, 0, 3,
       "You make lousy attempt to cut it to its neck. It sways back a little. You blew up your "
       "attack and fumble with your weapon."},
  };
  for (const Case& c : cases) {
    int outcome = exchange_text(0, c.attack, c.kind, c.defence, "cut", "neck");
    EXPECT_EQ(outcome, c.outcome) << c.attack << "/" << c.kind << "/" << c.defence;
    EXPECT_EQ(combat_narration.attacker_result, c.attacker) << c.attack << "/" << c.kind << "/" << c.defence;
    EXPECT_EQ(combat_narration.defender_result, c.defender) << c.attack << "/" << c.kind << "/" << c.defence;
    EXPECT_EQ(combat_narration.exchange_dice, c.dice) << c.attack << "/" << c.kind << "/" << c.defence;
    if (c.text != nullptr) {
      EXPECT_EQ(combat_narration.narration, c.text);
    }
  }
  EXPECT_EQ(combat_narration.hit_sound_level, 3);  // the last exchange had three dice
}

TEST_F(Narration, MissileExchanges) {
  set_combat_pronouns(kCreatureOnPlayer, "it");
  EXPECT_EQ(exchange_text(kMissileExchange, 1, kDefenceDodge, 0, "shoot", "thigh"), kOutcomeMissed);
  EXPECT_EQ(exchange_text(kMissileExchange, 0, kDefenceNone, 0, "shoot", "thigh"),
            kOutcomeMissedByAMile);
  EXPECT_EQ(combat_narration.narration, "It makes lousy attempt to shoot it to your thigh. It missed you by a mile.");
  EXPECT_EQ(exchange_text(kMissileExchange, 2, kDefenceDodge, 0, "shoot", "thigh"), kOutcomeOther);
  EXPECT_EQ(combat_narration.exchange_dice, 2);
  EXPECT_EQ(combat_narration.narration,
            "It makes attempt to shoot it to your thigh. You stumble straight into its path. It "
            "hits to you making nice wound to you.");
  EXPECT_EQ(exchange_text(kMissileExchange, 2, kDefenceParry, 3, "shoot", "thigh"), kOutcomeBlocked);
  EXPECT_EQ(exchange_text(kMissileExchange, 2, kDefenceParry, 2, "shoot", "thigh"), kOutcomeOther);
  EXPECT_EQ(combat_narration.exchange_dice, 1);
  EXPECT_EQ(exchange_text(kMissileExchange, 3, kDefenceDodge, 3, "shoot", "thigh"), kOutcomeMissed);
  EXPECT_EQ(exchange_text(kMissileExchange, 3, kDefenceDodge, 0, "shoot", "thigh"), kOutcomeOther);
  EXPECT_EQ(combat_narration.exchange_dice, 3);
  EXPECT_EQ(combat_narration.attacker_result, kResultScoresHit);
}

// Every sentence an exchange can tell, for every attack and defence roll and
// defence kind, from the player's side and the creatures' (melee and missile),
// and every wound line, checked against a file whose every sentence was read
// and found to say what happened. NDV_WRITE_GOLDEN=1 writes it anew.
TEST_F(Narration, EverySentenceOfTheTablesReadsAsApproved) {
  const struct Side {
    const char* who;
    int pronouns, form;
    const char* verb;
  } sides[] = {
      {"player strikes", kPlayerOnCreature, 0, "strike"},
      {"player throws", kPlayerOnCreature, kMissileExchange, "throw"},
      {"creature bites player", kCreatureOnPlayer, 0, "bite"},
      {"creature bites creature", kCreatureOnCreature, 0, "bite"},
  };
  const struct Kind {
    const char* name;
    int kind;
  } kinds[] = {{"parry", kDefenceParry}, {"dodge", kDefenceDodge}, {"none", kDefenceNone}};
  std::string told;
  for (const Side& side : sides) {
    for (const Kind& kind : kinds) {
      for (int attack = 0; attack <= 3; ++attack) {
        for (int defence = 0; defence <= (kind.kind == kDefenceNone ? 0 : 3); ++defence) {
          set_combat_pronouns(side.pronouns, "it");
          exchange_text(side.form, attack, kind.kind, defence, side.verb, "thigh");
          told += std::string(side.who) + ", " + kind.name + " " + std::to_string(attack) + "/" +
                  std::to_string(defence) + ": " + combat_narration.narration + "\n";
        }
      }
    }
  }
  combat_narration.wound_part_word = "thigh";
  for (const Side& side : {sides[0], sides[2]}) {
    set_combat_pronouns(side.pronouns, "it");
    for (int line = 24; line <= 32; ++line)
      told += std::string(side.who) + ", wound line " + std::to_string(line) + ": " +
              expand_narration(narration_line(line)) + "\n";
  }
  const fs::path golden = fs::path(NDV_SOURCE_DIR) / "ndv/creatures/tests/narration_golden.txt";
  if (std::getenv("NDV_WRITE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << told;
  std::ifstream in(golden, std::ios::binary);
  const std::string approved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(told, approved);
}

TEST_F(Narration, WoundTableCodes) {
  EXPECT_EQ(wound_code(kBlowBlunt, 0, 6), "yE3");
  EXPECT_EQ(wound_code(kBlowBlunt, 0, 19), "rB1K5");
  EXPECT_EQ(wound_code(kBlowEdge, 3, 17), "rB4A4");
  EXPECT_EQ(wound_code(kBlowEdge, 3, 16), "rB2K4");
  EXPECT_EQ(wound_code(kBlowPoint, 12, 20), "oE5");
  EXPECT_EQ(wound_code(kBlowBurnFrost, 18, 21), "rE3");
  EXPECT_EQ(wound_code(kBlowBurnFrost, 5, 11), "oF3E3");
}

TEST_F(Narration, LightBluntBlowToTheSkull) {
  seed_random(3);
  for (int i = 0; i < 200; ++i) {
    wound_text(kBlowBlunt, 6, 0, 150, 0, 12, 12, 12, 0);
    ASSERT_GE(wound_results.injury, 1);
    ASSERT_LE(wound_results.injury, 10);
    EXPECT_EQ(wound_results.severity, 1);
    EXPECT_EQ(wound_results.shock, 3);
    EXPECT_EQ(wound_results.fatal, 0);
    EXPECT_EQ(combat_narration.wound_part_word, "skull");
  }
  // Toughness 2 against three dice: always knocked out, told by line 27.
  wound_text(kBlowBlunt, 6, 0, 150, 0, 2, 12, 12, 0);
  EXPECT_EQ(wound_results.knocked_out, 1);
  EXPECT_EQ(combat_narration.narration, "It reels and drops senseless.");
  // Lying on the ground: the results are set, the sentence is not told.
  wound_text(kBlowBlunt, 6, 0, 150, 0, 2, 12, 12, 1);
  EXPECT_EQ(wound_results.knocked_out, 1);
  EXPECT_EQ(combat_narration.narration, "");
}

TEST_F(Narration, EdgeBlowOfSeventeenToTheNeck) {
  seed_random(9);
  int beheaded = 0, kept = 0;
  for (int i = 0; i < 400; ++i) {
    wound_text(kBlowEdge, 17, 3, 150, 0, 30, 12, 12, 0);
    EXPECT_EQ(wound_results.severity, 3);
    EXPECT_GE(wound_results.injury, 21);
    EXPECT_LE(wound_results.injury, 30);
    EXPECT_EQ(wound_results.severed, 4);  // the neck counts as severed either way
    if (wound_results.fatal) {
      ++beheaded;
      EXPECT_EQ(wound_results.bleeding, 4);
      EXPECT_EQ(combat_narration.narration, "It cuts off its neck and makes its grinning head drop down.");
    } else {
      ++kept;
      EXPECT_EQ(wound_results.bleeding, 4);
      EXPECT_EQ(wound_results.shock, 4);
      EXPECT_EQ(combat_narration.narration, "Blood gushes from the neck! Its neck is ripped off.");
    }
  }
  // 4d6 of 16 or more beats a tenth of 150 about one time in three.
  EXPECT_GT(beheaded, 80);
  EXPECT_GT(kept, 200);
}

// A check of steps 5-8 runs only when the wound's code holds its letter: with
// the odds all on the check's side (a huge condition tens against a toughness
// no fatal roll beats, grip and balance 0, a size no severing roll beats), a
// check that runs always comes out, and one the code has no letter for never
// does, however many tens there are.
TEST_F(Narration, ChecksRunOnlyForTheLettersOfTheCode) {
  const struct {
    int kind, part, damage;
    const char* code;
    int knocked_out, drops, falls;
  } cases[] = {
      {kBlowBlunt, 0, 6, "yE3", 1, 0, 0},        // shock dice alone
      {kBlowBlunt, 4, 1, "yF2", 0, 1, 0},        // weapon dice, no shock
      {kBlowBlunt, 13, 1, "yS3", 0, 0, 1},       // fall dice, no shock
      {kBlowBlunt, 11, 1, "yS3E1", 1, 0, 1},     // fall and shock
      {kBlowBurnFrost, 5, 1, "yF2E2", 1, 1, 0},  // weapon and shock
      {kBlowBlunt, 3, 13, "oK3", 1, 0, 0},       // fatal dice that fail give one shock die
      {kBlowEdge, 3, 17, "rB4A4", 1, 0, 0},      // severing dice give four
      {kBlowEdge, 4, 17, "rB2K3", 1, 0, 0},
      {kBlowPoint, 4, 16, "oF5E2", 1, 1, 0},
      {kBlowBlunt, 4, 13, "oF5", 0, 1, 0},
  };
  seed_random(4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_EQ(wound_code(c.kind, c.part, c.damage), c.code);
    for (int round = 0; round < 20; ++round) {
      wound_text(c.kind, c.damage, c.part, 10000, 200, 100, 0, 0, 0);
      EXPECT_EQ(wound_results.fatal, 0);
      EXPECT_EQ(wound_results.knocked_out, c.knocked_out);
      EXPECT_EQ(wound_results.drops_weapon, c.drops);
      EXPECT_EQ(wound_results.falls, c.falls);
    }
  }
}

TEST_F(Narration, WithoutThePhraseFile) {
  fs::remove(drive() / "NDVSTR.DAT");
  EXPECT_EQ(narration_line(8), "");
  EXPECT_EQ(exchange_text(0, 1, kDefenceDodge, 2, "hit", "arm"), kOutcomeMissed);
  EXPECT_EQ(combat_narration.narration, "You make poor attempt to hit it to its arm. You missed it.");
}

}  // namespace
}  // namespace ndv
