// Keyword talk and the services of the town's people: the barkeeper, the
// whore, the banker and the alchemist, the law, the doctor, the gambling
// house and the dojo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/item_records.h"
#include "classic/core/map_stuff.h"
#include "classic/places/bank_alchemist_magician.h"
#include "classic/places/bar_and_whore.h"
#include "classic/places/doctor_gambling_dojo.h"
#include "classic/places/hero_goods.h"
#include "classic/places/keyword_talk.h"
#include "classic/places/law_and_guards.h"
#include "classic/places/locations.h"
#include "classic/places/places.h"
#include "classic/places/places_state.h"
#include "classic/tests/places_fixture.h"
#include "classic/tests/typed_keys.h"

namespace classic {
namespace {

using testing::PlacesTest;
using testing::type_text;

ActEntry entry(const std::string& keyword, uint8_t action, uint16_t item = 0, const std::string& line1 = "",
               const std::string& line9 = "", const std::string& line10 = "") {
  ActEntry e;
  e.keyword = keyword;
  e.action = action;
  e.item = item;
  e.lines[1] = line1;
  e.lines[9] = line9;
  e.lines[10] = line10;
  return e;
}

// Creature 1 is the talk partner, with items Bread (1) and Key of the mill (2). Setting act_loaded
// lets each test put its own entries straight into place_state.act.
class TalkTest : public PlacesTest {
 protected:
  void SetUp() override {
    PlacesTest::SetUp();
    // Record 0 is left blank so that the miller sits at record 1, the number talk_partner and
    // load_crd_record use.
    ASSERT_NO_FATAL_FAILURE(write_creatures({CrdRecord{}, person("Miller", 0, 8)}));
    ASSERT_NO_FATAL_FAILURE(write_items({item("None", 0, 0), item("Bread", 1, 2), item("Key of the mill", 5, 0)}));
    ASSERT_NO_FATAL_FAILURE(write_weapons({WpdRecord{}}));
    game.talk_partner = 1;
    ASSERT_TRUE(load_crd_record(1));
    place_state.act_loaded = true;
  }
};

TEST_F(TalkTest, KeywordsFindTheLowestMatchingEntry) {
  struct Case {
    const char* line;
    // Index 0 of act.entries is not used, so these fill entries 1 to 3 (see the copy loop below).
    std::array<ActEntry, 3> entries;  // entries 1..3
    std::string reply;
    std::string used;
  };
  const Case cases[] = {
      {"WHERE IS THE MILL", {entry("", 0), entry("MILL", kActReply, 0, "By the water."), entry("", 0)},
       "So, what next ... ", "2"},
      {"YOUR NAME AND WHERE", {entry("", 0), entry("", 0), entry("", 0)}, "I don`t know ... ", ""},
      {"HELLO", {entry("", 0), entry("", 0), entry("*", kActReply, 0, "Hail.")}, "So, what next ... ", "3"},
      {"MILL", {entry("*", kActFlee, 0, "Eek."), entry("MILL", kActReply), entry("", 0)}, "!", "1"},
      {"MILL", {entry("MILL", kActUsed), entry("MILL", kActReply), entry("", 0)}, "Sorry, I don`t know anything about that.",
       ""},
      {"WHO ARE YOU", {entry("", 0), entry("", 0), entry("", 0)}, "I am Miller called Millera.", ""},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty record, so entries and used_entries from the case before
    // cannot change its result.
    place_state.act = ActRecord{};
    for (int i = 0; i < 3; ++i) place_state.act.entries[size_t(i + 1)] = c.entries[size_t(i)];
    // The creature is read from its file again for every case, so the changes a flee entry makes
    // to it in one case do not decide the next.
    load_crd_record(1);
    keyword_talk(c.line);
    EXPECT_EQ(place_state.talk_reply, c.reply) << c.line;
    // used_entries holds the numbers of the entries that answered, written as digits; an empty
    // string means none did.
    EXPECT_EQ(place_state.act.used_entries, c.used) << c.line;
  }
  // Entry 10 used: its number holds the completion key "1".
  place_state.act = ActRecord{};
  place_state.act.entries[10] = entry("LAST", kActReply);
  keyword_talk("LAST");
  // The two digits "10" are kept as they are, not mapped to a single character.
  EXPECT_EQ(place_state.act.used_entries, "10");
  EXPECT_NE(place_state.act.used_entries.find('1'), std::string::npos);
  // A flight entry is used up for the rest of the chat and the creature flees.
  EXPECT_EQ(testing::creature_record(1).attitude, kAttitudeFleeing);
}

// Virtues start at 100. The gift puts item 2 in the first free slot, raises spirituality to 130,
// clears the warning and marks the entry kActUsed, so asking again gives nothing.
TEST_F(TalkTest, GiftsTradesAndTheFullPack) {
  place_state.act = ActRecord{};
  place_state.act.entries[1] = entry("KEY", kActGive, 2, "Take it.", "$", "@4");
  hero.virtues = {100, 100, 100, 100, 100};
  keyword_talk("THE KEY");
  EXPECT_EQ(hero.items[1], 2);
  EXPECT_EQ(place_state.talk_reply, "That`s it...");
  EXPECT_EQ(hero.virtues[kSpirituality], 130);
  EXPECT_EQ(hero.warning, "") << "a virtuous gift clears the warning";
  EXPECT_EQ(place_state.act.entries[1].action, kActUsed);

  // A trade: the bread for 7 gold and the key.
  place_state.act.entries[2] = entry("BREAD", kActTrade, 1, "Fine bread.", "2", "7");
  hero.items[1] = 1;
  // 65530 + 7 = 65537, which is 2 over the cap. The floor's kind-9 slots below must hold exactly
  // that 2.
  hero.gold = 65530;
  keyword_talk("BREAD");
  EXPECT_EQ(place_state.talk_reply, "Here`s this Key of the mill.");
  // The key takes slot 1, which the bread left free.
  EXPECT_EQ(hero.items[1], 2);
  EXPECT_EQ(hero.gold, 65535) << "the purse stops at 65,535";
  // The bread the hero gave ends up in the creature's first item slot.
  EXPECT_EQ(testing::creature_record(1).items[0], 1);
  int gold_on_floor = 0;
  for (const MapStuff& m : map_stuff.slots)
    if (m.kind == 9) gold_on_floor += m.value;
  EXPECT_EQ(gold_on_floor, 2);

  // A gift to a hero with all 40 item slots used lies on his cell.
  for (int i = 1; i <= 40; ++i) hero.items[size_t(i)] = 1;
  // A second gift of item 2, made while every one of the 40 slots holds bread.
  place_state.act.entries[3] = entry("MORE", kActGive, 2, "Another.");
  keyword_talk("MORE");
  EXPECT_EQ(hero.items[40], 1) << "slot 40 is not overwritten";
  bool on_floor = false;
  for (const MapStuff& m : map_stuff.slots)
    if (m.kind == 3 && m.value == 2) on_floor = true;
  EXPECT_TRUE(on_floor);
}

TEST_F(TalkTest, AMissingTalkFileLeavesTheCreatureSilent) {
  CrdRecord c = person("Miller", 0, 8);
  c.talk = 3;
  ASSERT_NO_FATAL_FAILURE(write_creatures({CrdRecord{}, c}));
  // Charisma 10 goes into the leading question the typed keys answer.
  hero.attributes[kCha] = 10;
  // The miller is being led: the question, then option 1 and the two messages.
  hero.lead_state = 2;
  hero.led_creature = 1;
  type_text("y1    ");
  chat_options();
  EXPECT_TRUE(said("Miller doesn`t respond.")) << history();
}

// Talk records damaged at random: texts are read no longer than their fields,
// and answering lines from them never reads past them. Item numbers are kept
// within the item file, whose own reads stop the program with their report.
TEST_F(TalkTest, DamagedTalkRecordsAreReadSanely) {
  // Before any record is read, the weapon file is replaced with 1000 zeroed records.
  std::vector<WpdRecord> weapons(1000);
  std::vector<ThdRecord> items(3);
  {
    RecordFile w;
    ASSERT_TRUE(record_create(w, "MANY.WPD", kWpdRecordBytes));
    std::array<uint8_t, kWpdRecordBytes> b{};
    for (long n = 0; n < 1000; ++n) record_write(w, n, b.data());
    record_close(w);
    record_close(files.weapons);
    // The old handle is closed first, and then files.weapons is reopened on the new file.
    ASSERT_TRUE(record_open(files.weapons, "MANY.WPD", kWpdRecordBytes));
  }
  ActRecord good;
  good.greeting = "Well met.";
  good.completion = "2Done.";
  good.entries[1] = entry("MILL", kActReply, 0, "By the water.");
  good.entries[2] = entry("KEY", kActGive, 2, "Take it.", "$", "$001");
  good.entries[3] = entry("BREAD", kActTrade, 1, "Fine bread.", "2", "7");
  good.entries[4] = entry("*", kActFlee, 0, "Eek.");
  std::vector<uint8_t> image(kActRecordBytes);
  // The good record is encoded once, and each round damages a fresh copy of its bytes.
  encode_act(good, image.data());
  uint32_t seed = 31;
  // This is a linear congruential generator with a fixed seed, so every run damages the same bytes
  // in the same order. Dropping the low 8 bits and taking "% n" gives a value from 0 to n-1.
  auto next = [&](uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  for (int round = 0; round < 2000; ++round) {
    std::vector<uint8_t> bytes = image;
    // Each round overwrites between 1 and 40 random bytes with random values.
    for (int k = 0, hits = 1 + int(next(40)); k < hits; ++k) bytes[next(kActRecordBytes)] = uint8_t(next(256));
    ActRecord act = decode_act(bytes.data());
    // These bounds are the field sizes: 80 for the greeting and for used_entries, 255 for a
    // keyword, and 40 for each text line.
    EXPECT_LE(act.greeting.size(), 80u);
    for (int n = 1; n <= kActEntries; ++n) {
      ActEntry& e = act.entries[size_t(n)];
      EXPECT_LE(e.keyword.size(), 255u);
      for (const std::string& line : e.lines) EXPECT_LE(line.size(), 40u);
      e.item = uint16_t(e.item % 3);
      for (int l : {9, 10})
        if (!e.lines[size_t(l)].empty() && e.lines[size_t(l)][0] != '$') e.lines[size_t(l)] = std::to_string(next(3));
    }
    place_state.act = act;
    place_state.act_loaded = true;
    // Each round the hero holds only the bread in slot 1, so a trade entry always has something to
    // take.
    hero.items.fill(0);
    hero.items[1] = 1;
    load_crd_record(1);
    // These four lines reach the reply, give, trade and "*" entries of the undamaged record.
    for (const char* line : {"MILL", "THE KEY", "BREAD", "HELLO"}) keyword_talk(line);
    EXPECT_LE(place_state.act.used_entries.size(), 80u);
  }
}

// The hero has 20 gold and each drink costs 7 here: 20 becomes 13, then 6. The second order says
// no to food and yes to drink, and the Ale (item 2) lands in the next free slot.
TEST_F(PlacesTest, TheBarkeeperOffersWhatHeHas) {
  CrdRecord keeper = person("Barkeeper", kRoleBarkeeper, kAttitudeServing);
  // Only the fourth of the keeper's item slots holds anything, the Ale, and the replies show no
  // food and one kind of drink.
  keeper.items = {0, 0, 0, 2};
  keeper.price = 3;
  ASSERT_NO_FATAL_FAILURE(write_creatures({CrdRecord{}, keeper}));
  ASSERT_NO_FATAL_FAILURE(write_items({item("None", 0, 0), item("Bread", 1, 2), item("Ale", 1, 4)}));
  hero.gold = 20;
  // Food: yes (none), drink: yes, 1 kind, buy it; then the same drink again.
  type_text("y y y ");
  bar_order(1);
  EXPECT_TRUE(said("we don`t have food right now.")) << history();
  EXPECT_TRUE(said("\"We have 1 different kind of drink(s).\"")) << history();
  EXPECT_EQ(hero.gold, 13);
  EXPECT_EQ(hero.items[1], 2);
  type_text("ny y ");
  bar_order(1);
  EXPECT_EQ(hero.gold, 6) << "the supply never runs out";
  EXPECT_EQ(hero.items[2], 2);
}

// In each case ten spaces answer the service's messages. 10:45 moves to 11:15 and 10:10 to 10:40,
// so the hour carries over.
TEST_F(PlacesTest, TheWhoresHourAndWhatSheTakes) {
  CrdRecord whore = person("Whore", kRoleWhore, kAttitudeServing);
  whore.speed = 5;  // her healing
  ASSERT_NO_FATAL_FAILURE(write_creatures({CrdRecord{}, whore}));
  ArdRecord helm;
  helm.name = "Helm";
  helm.protection = 2;
  helm.weight = 3;
  ASSERT_NO_FATAL_FAILURE(write_armours({ArdRecord{}, helm}));
  struct Case {
    int minute, hour;
    int minute_after, hour_after;
  };
  for (Case c : {Case{45, 10, 15, 11}, Case{10, 10, 40, 10}}) {
    hero.minute = uint8_t(c.minute);
    hero.hour = uint8_t(c.hour);
    // The helm is worn in armour slot 11. After the service it lies on the floor in slot 1 as kind
    // 2, and armour level goes from 6 to 8 and speed from 5 to 8, matching the helm's protection 2
    // and weight 3.
    hero.armours[11] = 1;
    hero.speed = 5;
    hero.armour_level = 6;
    hero.hero_class = 2;
    hero.virtues = {15, 5, 50, 50, 50};
    // 3 + 5 from her healing would pass the maximum, so the hit points stop at 6.
    hero.hit_points = 3;
    hero.max_hit_points = 6;
    // The floor is cleared every round so that the dropped helm always takes slot 1.
    map_stuff = MapStuffTable{};
    type_text(std::string(10, ' '));
    whore_service(1);
    EXPECT_EQ(hero.minute, c.minute_after);
    EXPECT_EQ(hero.hour, c.hour_after);
    EXPECT_EQ(hero.virtues[kSpirituality], 1) << "a Priest loses twice: 15 - 10 -> 5 -> 1";
    EXPECT_EQ(hero.virtues[kHonour], 1);
    EXPECT_EQ(hero.sins[kWhoringSin], 1);
    EXPECT_EQ(hero.hit_points, 6);
    EXPECT_EQ(hero.armours[11], 0);
    EXPECT_EQ(map_stuff.slots[1].kind, 2);
    EXPECT_EQ(hero.speed, 8);
    EXPECT_EQ(hero.armour_level, 8);
  }
  // With the floor full the helm stays worn.
  for (int i = 1; i <= kPlaySlots; ++i) map_stuff.slots[size_t(i)].kind = 7;
  hero.armours[11] = 1;
  type_text(std::string(10, ' '));
  whore_service(1);
  EXPECT_EQ(hero.armours[11], 1);
}

// The fee is amount times percent over 100, rounded to the nearest unit with halves going up. For
// example, 12 at 15% is 1.8, giving 2; 10 at 15% is 1.5, giving 2; and 3 at 10% is 0.3, giving 0.
TEST_F(PlacesTest, BankFeesAndTheDepositSlot) {
  struct Case {
    long amount;
    int percent;
    long fee;
  };
  for (Case c : {Case{100, 10, 10}, Case{12, 15, 2}, Case{10, 15, 2}, Case{3, 10, 0}})
    EXPECT_EQ(bank_fee(c.amount, c.percent), c.fee) << c.amount << " at " << c.percent;

  CrdRecord banker = person("Banker", kRoleBanker, kAttitudeServing);
  banker.price = 15;
  ASSERT_NO_FATAL_FAILURE(write_creatures({CrdRecord{}, banker}));
  load_crd_record(1);
  // Another object in slot 200 moves out of the way.
  map_stuff.slots[200].kind = 1;
  map_stuff.slots[200].value = 5;
  hero.gold = 20;
  // The edit line starts at "0": Ctrl+Y empties it first.
  type_text("\x19" "12\r" + std::string(8, ' '));
  bank_deposit();
  // The deposit is 12 at 15%: the hero keeps 20 - 12 = 8, the fee is 2, and 10 is stored.
  EXPECT_EQ(hero.gold, 8);
  EXPECT_EQ(bank_deposit_amount(), 10);
  EXPECT_EQ(map_stuff.slots[200].kind, 9);
  bool moved = false;
  for (int i = 1; i <= kMapStuffSlots; ++i)
    if (i != 200 && map_stuff.slots[size_t(i)].kind == 1 && map_stuff.slots[size_t(i)].value == 5) moved = true;
  EXPECT_TRUE(moved);
}

// The pack's 40 slots are all full, so the brew is refused and the hero still has his 100 gold.
TEST_F(PlacesTest, TheAlchemistRefusesABrewWithoutRoom) {
  CrdRecord alchemist = person("Alchemist", kRoleAlchemist, kAttitudeServing);
  alchemist.price = 5;
  ASSERT_NO_FATAL_FAILURE(write_creatures({CrdRecord{}, alchemist}));
  ASSERT_NO_FATAL_FAILURE(write_items({item("None", 0, 0), item("Red potion", 2, 10, effect::kHealing)}));
  for (int i = 1; i <= 40; ++i) hero.items[size_t(i)] = 1;
  hero.gold = 100;
  load_crd_record(1);
  // Option 2, the first potion, yes, and the message's wait.
  type_text("2a   y   ");
  alchemist_service();
  EXPECT_EQ(hero.gold, 100);
  // Identifying costs twice the price byte.
  hero.items.fill(0);
  hero.items[1] = 1;
  load_crd_record(1);
  type_text("1a   y   ");
  alchemist_service();
  // The price byte is 5, so identifying costs 2 × 5 = 10 and 100 becomes 90.
  EXPECT_EQ(hero.gold, 90);
  EXPECT_TRUE(said("potion of Healing")) << history();
}

// The law counter starts at 100 and ends at 51 unless the debt is paid. Stealing turns crime 0
// into 4, and the arm costs 3 from both the short-weapon skill and strength. Robbery with at least
// 3000 gold pays it all and clears both crime and counter. Crime 3, or a robber with 2999 gold,
// loses his item (checked as slot 1 emptied).
TEST_F(PlacesTest, CrimesAndPunishments) {
  struct Case {
    uint8_t crime, stealing_sin;
    uint16_t gold;
    uint8_t hit_points, max_hit_points;
    uint8_t crime_after;
    uint16_t law_after;
    uint16_t gold_after;
    uint8_t hp_after, max_after;
    bool stripped;
  };
  const Case cases[] = {
      {0, 1, 50, 20, 20, 4, 51, 50, 20, 20, false},        // stealing: the arm crushed
      {0, 0, 50, 30, 60, 2, 51, 50, 1, 40, false},         // raging: whipped to 1, a third of the maximum off
      {0, 0, 50, 1, 60, 2, 51, 50, 1, 60, false},          // a hero at 1 hit point keeps his maximum
      {1, 0, 3000, 20, 20, 0, 0, 0, 20, 20, false},        // a rich robber pays and starts clean
      {1, 0, 2999, 20, 20, 1, 51, 2999, 20, 20, true},     // a poor one loses everything
      {3, 0, 50, 20, 20, 3, 51, 50, 20, 20, true},
  };
  for (const Case& c : cases) {
    // The hero is rebuilt for each case, so punishments from one case cannot carry into the next.
    hero = HeroRecord{};
    hero.page_col = hero.page_row = 1;
    hero.crime_kind = c.crime;
    hero.sins[kStealingSin] = c.stealing_sin;
    hero.gold = c.gold;
    hero.hit_points = c.hit_points;
    hero.max_hit_points = c.max_hit_points;
    hero.law_counter = 100;
    hero.first_weapon = 3;
    hero.items[1] = 2;
    hero.skill_short = 10;
    hero.attributes[kStr] = 12;
    hero.virtues = {50, 50, 50, 50, 50};
    // The guards' words, the question, and the lawyer's, one key each.
    ASSERT_NO_FATAL_FAILURE(script_keys(std::string(6, ' ') + "y" + std::string(40, ' ')));
    // Four blank weapon records give the hero's first weapon, number 3, a record to read.
    ASSERT_NO_FATAL_FAILURE(write_weapons({WpdRecord{}, WpdRecord{}, WpdRecord{}, WpdRecord{}}));
    guards_arrest();
    EXPECT_EQ(hero.crime_kind, c.crime_after) << int(c.crime);
    EXPECT_EQ(hero.law_counter, c.law_after) << int(c.crime);
    EXPECT_EQ(hero.gold, c.gold_after) << int(c.crime);
    EXPECT_EQ(hero.hit_points, c.hp_after) << int(c.crime);
    EXPECT_EQ(hero.max_hit_points, c.max_after) << int(c.crime);
    EXPECT_EQ(hero.items[1] == 0, c.stripped) << int(c.crime);
    EXPECT_EQ(hero.virtues[kHonour], 30) << "honour - 20";
    if (c.crime_after == 4) {
      EXPECT_EQ(hero.skill_short, 7);
      EXPECT_EQ(hero.attributes[kStr], 9);
    }
  }
}

// Surrender, arrest and the slave's chains, on the talk partner.
TEST_F(PlacesTest, SurrenderArrestAndTheSlavesChains) {
  CrdRecord guard = person("Guard", kRoleGuard, kAttitudeServing);
  CrdRecord criminal = person("Snorri", 0, kAttitudeFleeing);
  // law_bytes[2] marks him as a criminal. Once he talks, his second_talk record 3 replaces his
  // talk record, the mark is cleared, his speech is emptied and he turns to serving.
  criminal.law_bytes[2] = 1;
  criminal.second_talk = 3;
  criminal.speech = "Leave me be!";
  CrdRecord slave = person("Tuva", kRoleChained, 5);
  CrdRecord keeper = person("Grimm", kRoleSlaveKeeper, 7);
  ASSERT_NO_FATAL_FAILURE(write_creatures({CrdRecord{}, guard, criminal, slave, keeper}));
  WpdRecord club, axe;
  club.damage_die = 5;
  club.name = "Club";
  axe.damage_die = 6;
  axe.name = "Axe";
  ASSERT_NO_FATAL_FAILURE(write_weapons({WpdRecord{}, club, axe}));
  hero.virtues = {50, 50, 50, 50, 50};

  // A guard asked by a hero with a clean record: moved along, honesty kept.
  game.talk_partner = 1;
  type_text("y ");
  surrender_option();
  EXPECT_TRUE(said("So move along...")) << history();
  EXPECT_EQ(hero.virtues[kHonesty], 50);
  // With a crime on his record the yes brings the judge.
  hero.law_counter = 7;
  type_text("y ");
  surrender_option();
  EXPECT_EQ(hero.law_counter, 100);
  EXPECT_EQ(hero.virtues[kHonesty], 70);

  // The frightened criminal talks: his forced talk record becomes his own.
  game.talk_partner = 2;
  type_text("  ");
  EXPECT_TRUE(arrest_option());
  CrdRecord talked = testing::creature_record(2);
  EXPECT_EQ(talked.attitude, kAttitudeServing);
  EXPECT_EQ(talked.talk, 3);
  EXPECT_EQ(talked.law_bytes[2], 0);
  EXPECT_TRUE(talked.speech.empty());
  type_text("  ");
  EXPECT_FALSE(arrest_option()) << "no longer frightened";

  // A club of die 5 cannot break the chains; an axe of die 6 can.
  game.talk_partner = 3;
  hero.first_weapon = 1;
  while (pc::dos_kbhit()) pc::dos_getch();
  type_text("y    ");
  ASSERT_TRUE(load_crd_record(3));
  free_slave();
  EXPECT_TRUE(said("not powerful enough")) << history();
  EXPECT_EQ(testing::creature_record(3).role, kRoleChained);
  while (pc::dos_kbhit()) pc::dos_getch();
  hero.first_weapon = 2;
  type_text("y      ");
  ASSERT_TRUE(load_crd_record(3));
  free_slave();
  EXPECT_EQ(testing::creature_record(3).role, kRoleNone);
  EXPECT_TRUE(said("is set free!")) << history();
}

// The tables give known values only. Heal cost at 10 is 0 for 3 points, 10 for 4 or 8, and 20 for
// 12. The reels pay on three of a kind or a leading pair of 7s, but 1-7-7 pays nothing. Winnings
// are factor times stake, except that factor 1 pays 30.
TEST_F(PlacesTest, DoctorGamblingAndDojoSums) {
  struct Heal {
    int points;
    long cost;
  };
  for (Heal h : {Heal{3, 0}, Heal{4, 10}, Heal{12, 20}, Heal{8, 10}})
    EXPECT_EQ(doctor_heal_cost(h.points, 10), h.cost) << h.points;
  struct Reels {
    int a, b, c, factor;
    long won;
  };
  for (Reels r : {Reels{7, 7, 7, 5, 50}, Reels{7, 7, 2, 3, 30}, Reels{2, 4, 4, 1, 30}, Reels{8, 8, 8, 2, 20},
                  Reels{1, 2, 3, 0, 0}, Reels{1, 1, 1, 4, 40}, Reels{1, 7, 7, 0, 0}}) {
    EXPECT_EQ(slot_factor(r.a, r.b, r.c), r.factor) << r.a << r.b << r.c;
    if (r.factor) { EXPECT_EQ(slot_winnings(r.factor, 10), r.won) << r.a << r.b << r.c; }
  }
  // 27 at 10 is 2.7 and gives 3; 4 at 10 is 0.4 and gives 1. Both round up.
  EXPECT_EQ(playmarks_for(27, 10), 3);
  EXPECT_EQ(playmarks_for(4, 10), 1);
  EXPECT_EQ(practice_gain(5, 25), 0);
  EXPECT_EQ(practice_gain(5, 24), 1);
  EXPECT_EQ(practice_gain(2, 0), 1) << "half a step rounds up";
  EXPECT_EQ(practice_gain(1, 0), 0);
}

// Each visit is paid for with one key press, "2", and cures one disease, the weakness before the
// hiccup. The visit costs 5, so 20 becomes 15, and Esc leaves the house.
TEST_F(PlacesTest, TheDoctorCuresOneDiseaseForEachPayment) {
  current_location = loc(11, "Healing House", 5, 5, {0, 0, 10, 5});
  hero.gold = 20;
  add_hero_effect(effect::kHiccup, 9);
  add_hero_effect(effect::kWeakness, 9);
  type_text("2    \x1b");
  doctor_service();
  EXPECT_FALSE(hero_has_effect(effect::kWeakness));
  EXPECT_TRUE(hero_has_effect(effect::kHiccup));
  EXPECT_EQ(hero.gold, 15);
  type_text("2     \x1b");
  doctor_service();
  EXPECT_FALSE(hero_has_effect(effect::kHiccup));
}

// The katana costs 40. With all 40 weapon slots full the sale is refused. Freeing slot 40 lets it
// land there, and 100 becomes 60.
TEST_F(PlacesTest, TheDojoSellsOnlyWithRoom) {
  WpdRecord katana;
  katana.name = "Katana";
  katana.price = 40;
  ASSERT_NO_FATAL_FAILURE(write_weapons({WpdRecord{}, katana}));
  current_location = loc(10, "Moonwater", 5, 5, {5, 0, 1, 3}, "Stark Thor");
  hero.gold = 100;
  for (int i = 1; i <= 40; ++i) hero.weapons[size_t(i)] = 1;
  type_text("1y \x1b ");
  weapon_dojo();
  EXPECT_EQ(hero.gold, 100) << "no room, no sale";
  hero.weapons[40] = 0;
  type_text("1y \x1b ");
  weapon_dojo();
  EXPECT_EQ(hero.gold, 60);
  EXPECT_EQ(hero.weapons[40], 1);
}

}  // namespace
}  // namespace classic
