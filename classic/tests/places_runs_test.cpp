// Whole runs of classic on the random adventure at the places of a town: the
// doctor, the gambling house and the dojo, sleep, the temple's floor, a shop,
// the guards, the confessional and the altar; each run ends with "Q", "y" and
// exit code 0 and leaves its values in the files.
#include <functional>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "classic/core/act_record.h"
#include "classic/core/cnf_record.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_record.h"
#include "classic/core/location_record.h"
#include "classic/tests/program_runs.h"

namespace classic {
namespace {

namespace fs = std::filesystem;
using testing::RandomAdventureRunTest;
using testing::read_file;
using testing::write_file;

class PlacesRunTest : public RandomAdventureRunTest {
 protected:
  // A map character at (x, y) of the first level's first page.
  void set_cell(int x, int y, uint8_t ch) {
    std::string level = read_file(folder_ / "RNDLV1.CVE");
    LevelRecord rec;
    decode_level(reinterpret_cast<const uint8_t*>(level.data()), level.size(), rec);
    std::string row = page_row_text(rec.pages[0], y);
    row[size_t(x - 1)] = char(ch);
    set_page_row_text(rec.pages[0], y, row);
    encode_level(rec, reinterpret_cast<uint8_t*>(level.data()), level.size());
    write_file(folder_ / "RNDLV1.CVE", level);
  }
  // A place of the first level at (x, 12), after the locations caveforg wrote.
  void add_place(uint8_t kind, int x, std::array<uint8_t, 4> params, const std::string& text = "") {
    std::string file = read_file(folder_ / "RNDADV.LOC");
    size_t n = 1;
    while ((n + 1) * kLocRecordBytes <= file.size() && uint8_t(file[n * kLocRecordBytes]) != 0) ++n;
    file.resize(std::max(file.size(), (n + 2) * kLocRecordBytes), '\0');
    LocRecord r;
    r.kind = kind;
    r.name = "RNDLV1";
    r.x = uint8_t(x);
    r.y = 12;
    r.page_col = r.page_row = 1;
    r.params = params;
    r.text = text;
    encode_loc(r, reinterpret_cast<uint8_t*>(file.data()) + n * kLocRecordBytes);
    std::fill(file.begin() + long((n + 1) * kLocRecordBytes), file.begin() + long((n + 2) * kLocRecordBytes), '\0');
    write_file(folder_ / "RNDADV.LOC", file);
    set_cell(x, 12, mapchar::kEntrance);
  }
  void lay(int slot, uint8_t kind, int x, int y, int32_t value) {
    MapStuff m;
    m.kind = kind;
    m.page_col = m.page_row = 1;
    m.x = uint8_t(x);
    m.y = uint8_t(y);
    m.value = value;
    encode_map_stuff(m, reinterpret_cast<uint8_t*>(objects_.data()) + slot * kMapStuffBytes);
  }
};

// The doctor heals nine points for one payment, the gambling house changes
// gold to playmarks and spins, and the dojo tests and trains its weapon.
TEST_F(PlacesRunTest, DoctorGamblingHouseAndDojo) {
  add_place(11, 21, {0, 0, 4, 6});
  add_place(12, 23, {0, 0, 10, 20}, "Three reels and no mercy.");
  add_place(10, 25, {5, 0, 3, 2}, "Old Sigrun");
  hero_.hit_points = 10;
  hero_.gold = 500;
  const WpdRecord sword = weapon(3);
  const std::string keys = kIn + "{Right}y{snap doctor}1{Enter}" + std::string(6, ' ') + "{Esc}" +
                           "{Right}{Right}y{snap casino}2{Enter}   3y" + std::string(8, ' ') + "{Esc}" +
                           "{Right}{Right}y{snap dojo}2" + std::string(7, ' ') + "3y" + std::string(10, ' ') +
                           "{Esc} {Left}Qy";
  auto session = play(keys);
  ASSERT_EQ(session.exit_code, 0) << session.output << screen_text("final.txt");
  EXPECT_NE(screen_text("doctor.txt").find("DOCTOR/HOSPITAL"), std::string::npos) << screen_text("doctor.txt");
  EXPECT_NE(screen_text("doctor.txt").find("Heal injuries [4 gold / 8 hp]"), std::string::npos);
  EXPECT_NE(screen_text("casino.txt").find("GAMBLING HOUSE"), std::string::npos);
  EXPECT_NE(screen_text("casino.txt").find("Three reels and no mercy."), std::string::npos);
  EXPECT_NE(screen_text("dojo.txt").find("WEAPON DOJO"), std::string::npos);
  EXPECT_NE(screen_text("dojo.txt").find("Old Sigrun"), std::string::npos);
  EXPECT_NE(screen_text("dojo.txt").find("Buy a " + sword.name), std::string::npos);
  const HeroRecord after = saved_hero();
  EXPECT_EQ(after.hit_points, 19);
  // 4 for the healing, 20 changed to playmarks, 5 for the test, 300 + 2 a day
  // for the practice, and whatever the slots paid back.
  const int days = 12 + sword.to_hit + sword.damage_bonus;
  const int spent = 4 + 20 + 5 + 300 + 2 * days;
  // The slots pay 2 playmarks 0, 3, 2, 3, 4 or 5 times over.
  EXPECT_GE(after.gold, 500 - spent);
  EXPECT_LE(after.gold, 500 - spent + 10);
  const WpdRecord trained = weapon(3);
  EXPECT_GE(trained.to_hit, sword.to_hit);
  EXPECT_LE(trained.to_hit, sword.to_hit + 1);
  EXPECT_GE(trained.damage_bonus, sword.damage_bonus);
}

// A potion of Weakness lowers the fighting skills and STR by 3 when its turn
// ends, and the doctor's cure of weakness gives them back.
TEST_F(PlacesRunTest, AWeaknessPotionWeakensAndTheDoctorCuresIt) {
  add_place(11, 21, {0, 0, 4, 6});
  ThdRecord potion = item(39);
  potion.subtype = effect::kWeakness;
  put_item(39, potion);
  hero_.items[1] = 39;
  hero_.gold = 50;
  const std::string keys = kIn + "{snap before}qa" + std::string(4, ' ') + "{snap weak}" + "{Right}y2" +
                           std::string(6, ' ') + "{snap cured}{Esc}{snap after} n{Left}Qy";
  auto session = play(keys);
  ASSERT_EQ(session.exit_code, 0) << session.output << screen_text("final.txt");
  const auto shows = [&](const char* snap, const std::string& text) {
    return screen_text(snap).find(text) != std::string::npos;
  };
  for (const char* line : {"Fighting (short-distance): 12", "Fighting (long-distance) : 7",
                           "Defending yourself       : 10", "STR: 10"}) {
    EXPECT_TRUE(shows("before.txt", line)) << line << "\n" << screen_text("before.txt");
    EXPECT_TRUE(shows("after.txt", line)) << line << "\n" << screen_text("after.txt");
  }
  for (const char* line : {"Fighting (short-distance): 9", "Fighting (long-distance) : 4",
                           "Defending yourself       : 7", "STR: 7"})
    EXPECT_TRUE(shows("weak.txt", line)) << line << "\n" << screen_text("weak.txt");
  EXPECT_TRUE(shows("weak.txt", "║Weak ")) << screen_text("weak.txt");
  EXPECT_TRUE(shows("after.txt", "║Normal Strengths ")) << screen_text("after.txt");
  const HeroRecord after = saved_hero();
  EXPECT_EQ(after.skill_short, 12);
  EXPECT_EQ(after.skill_long, 7);
  EXPECT_EQ(after.skill_defending, 10);
  EXPECT_EQ(after.attributes[kStr], 10);
  EXPECT_EQ(after.gold, 44);
  for (int e = 1; e <= 100; ++e) EXPECT_NE(after.effects[size_t(e)], effect::kWeakness) << e;
}

TEST_F(PlacesRunTest, ASleepHealsAndMovesTheClock) {
  hero_.hit_points = 5;
  hero_.hour = 8;
  auto session = play(kIn + "S" + std::string(8, ' ') + "Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output << screen_text("final.txt");
  const HeroRecord after = saved_hero();
  EXPECT_EQ(after.hit_points, 19);
  EXPECT_GT(after.hour, 8);
  EXPECT_GT(after.hunger, 0);
}

TEST_F(PlacesRunTest, TheTemplesFloorCursesTheThief) {
  write_file(folder_ / "NOTEBOOK.NDV", "TEMPLE\r\n");
  lay(1, 3, 20, 12, 1);
  std::string keys = kIn + ",";
  for (int i = 0; i < 8; ++i) keys += "{snap said" + std::to_string(i) + "} ";
  auto session = play(keys + "{snap after}Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output << screen_text("final.txt");
  // The god's warning runs over two messages, every word with its blank.
  std::string warning;
  for (int i = 0; i < 8; ++i) {
    const std::string said = message("said" + std::to_string(i) + ".txt");
    if (said.find("DON`T YOU EVER") != std::string::npos && said.back() == '>')
      warning = said.substr(0, said.find_last_not_of(" >") + 1) + " " +
                message("said" + std::to_string(i + 1) + ".txt");
  }
  EXPECT_NE(warning.find("WATCH YOUR VIRTUES! WATCH YOUR HEALTH\""), std::string::npos) << warning;
  const HeroRecord after = saved_hero();
  EXPECT_EQ(after.hit_points, 1);
  EXPECT_EQ(after.virtues[kSpirituality], 20);
  EXPECT_EQ(after.virtues[kHonour], 20);
  EXPECT_EQ(after.sins[kStealingSin], 1);
  EXPECT_TRUE(hero_has_effect(after, effect::kWeakness));
  EXPECT_EQ(object(1).kind, 3) << "nothing is taken from the god";
}

TEST_F(PlacesRunTest, TheGuardsArrestAThief) {
  hero_.law_counter = 100;
  hero_.sins[kStealingSin] = 1;
  auto session = play(kIn + "." + std::string(6, ' ') + "y" + std::string(14, ' ') + "Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output << screen_text("final.txt");
  const HeroRecord after = saved_hero();
  EXPECT_EQ(after.crime_kind, 4);
  EXPECT_EQ(after.law_counter, 51);
  EXPECT_EQ(after.skill_short, 9) << "the crushed arm";
  EXPECT_EQ(after.skill_long, 4);
  EXPECT_EQ(after.attributes[kStr], 7);
  EXPECT_EQ(after.virtues[kHonour], 30);
}

TEST_F(PlacesRunTest, AConfession) {
  set_cell(21, 12, mapchar::kConfessional);
  hero_.sins[kStealingSin] = 1;
  // The confessional opens again on every turn the hero stands in it: he steps out.
  auto session = play(kIn + "{Right}STEALING{Enter}{snap said} {Left}Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output << screen_text("final.txt");
  EXPECT_NE(screen_text("said.txt").find("Keep your fingers in your pockets."), std::string::npos)
      << screen_text("said.txt");
  const HeroRecord after = saved_hero();
  EXPECT_EQ(after.sins[kStealingSin], 0);
  EXPECT_EQ(after.virtues[kJustice], 65);
  EXPECT_EQ(after.virtues[kSpirituality], 60);
}

// Spirituality's figure, the mantra "UMA JEMM", and the answer: its value.
TEST_F(PlacesRunTest, APrayerIsAnsweredWithTheHerosSpirituality) {
  set_cell(21, 12, mapchar::kAltar);
  auto session = play(kIn + "{Right}1{Up}{Left}{Left}{Down}{Down}{Up}{Up}{Left}{Left}{Down} UMA JEMM{Enter}" +
                      "{wait 12000}{snap answer} {Left}Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output << screen_text("final.txt");
  const HeroRecord after = saved_hero();
  EXPECT_GE(after.virtues[kSpirituality], 51);
  EXPECT_LE(after.virtues[kSpirituality], 53);
  EXPECT_NE(screen_text("answer.txt").find("\"" + std::to_string(after.virtues[kSpirituality]) + "/255\""), std::string::npos)
      << screen_text("answer.txt");
}

// In the store RNDALCH, caveforg's shopkeeper and wares: the hero stands on
// the first ware, with 100 gold; its slot and record.
class StoreRunTest : public PlacesRunTest {
 protected:
  void SetUp() override {
    PlacesRunTest::SetUp();
    if (HasFatalFailure()) return;
    const std::string smb = read_file(folder_ / "RNDALCH.SMB");
    for (int i = 1; i < kObjectFileRecords && ware_slot_ == 0; ++i) {
      MapStuff m = decode_map_stuff(reinterpret_cast<const uint8_t*>(smb.data()) + i * kMapStuffBytes);
      if (m.kind == 3) {
        ware_ = m;
        ware_slot_ = i;
      }
    }
    ASSERT_NE(ware_slot_, 0) << "the store has its wares";
    hero_.level_name = "RNDALCH";
    hero_.x = ware_.x;
    hero_.y = ware_.y;
    hero_.page_col = ware_.page_col;
    hero_.page_row = ware_.page_row;
    hero_.gold = 100;
    write_file(folder_ / "NOTEBOOK.NDV", "SHOP3\r\n");
  }
  // The ware's record as it lies in the store's object file.
  MapStuff ware_now() {
    const std::string smb = read_file(folder_ / "RNDALCH.SMB");
    return decode_map_stuff(reinterpret_cast<const uint8_t*>(smb.data()) + ware_slot_ * kMapStuffBytes);
  }
  // The ware made another kind of goods.
  void make_ware(uint8_t kind, int32_t value) {
    std::string smb = read_file(folder_ / "RNDALCH.SMB");
    MapStuff m = ware_;
    m.kind = kind;
    m.value = value;
    encode_map_stuff(m, reinterpret_cast<uint8_t*>(smb.data()) + ware_slot_ * kMapStuffBytes);
    write_file(folder_ / "RNDALCH.SMB", smb);
  }
  MapStuff ware_;
  int ware_slot_ = 0;
};

// The first ware is bought while the keeper watches, or taken while he looks away.
TEST_F(StoreRunTest, AWareOfTheStoreIsBoughtOrStolen) {
  const MapStuff ware = ware_;
  const int ware_slot = ware_slot_;
  const ThdRecord thing = item(ware.value);
  EXPECT_EQ(thing.guilt, 0);
  auto session = play(kIn + "," + std::string(6, ' ') + "y  Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output << screen_text("final.txt");
  const HeroRecord after = saved_hero();
  EXPECT_EQ(after.items[1], ware.value);
  const bool bought = after.gold == 100 - thing.price && after.law_counter == 0;
  const bool stolen = after.gold == 100 && after.law_counter == 1 && after.crime_kind == 4;
  EXPECT_TRUE(bought || stolen) << after.gold << " " << after.law_counter;
  const std::string taken = read_file(folder_ / "RNDALCH.SMB");
  EXPECT_EQ(decode_map_stuff(reinterpret_cast<const uint8_t*>(taken.data()) + ware_slot * kMapStuffBytes).kind, 100);
}

// A hero whose 40 weapon slots are full and who has a free hand says yes to a
// sword: kept in the hand it is his (paid for or stolen); not kept, it stays
// on the floor, and his gold and his name with the law stay as they were.
TEST_F(StoreRunTest, AWeaponWithNoRoomLeftStaysUnpaid) {
  make_ware(1, 3);
  const WpdRecord sword = weapon(3);
  hero_.weapons.fill(5);
  hero_.first_weapon = 5;
  hero_.second_weapon = 0;
  for (const char hand : {'n', 'y'}) {
    auto session = play(kIn + "," + std::string(6, ' ') + "y" + hand + "{snap said}  Qy");
    ASSERT_EQ(session.exit_code, 0) << session.output << screen_text("final.txt");
    const HeroRecord after = saved_hero();
    for (int i = 1; i <= 40; ++i) EXPECT_EQ(after.weapons[size_t(i)], 5) << i;
    if (hand == 'n') {
      EXPECT_EQ(message("said.txt"), "You are carrying too much weapons!") << screen_text("said.txt");
      EXPECT_EQ(after.gold, 100);
      EXPECT_EQ(after.law_counter, 0);
      EXPECT_EQ(after.sins[kStealingSin], 0);
      EXPECT_EQ(after.second_weapon, 0);
      EXPECT_EQ(ware_now().kind, 1) << "the sword stays on the floor";
    } else {
      EXPECT_EQ(after.second_weapon, 3);
      const bool bought = after.gold == 100 - sword.price && after.law_counter == 0;
      const bool stolen = after.gold == 100 && after.law_counter == 1 && after.sins[kStealingSin] == 1;
      EXPECT_TRUE(bought || stolen) << after.gold << " " << after.law_counter;
      EXPECT_EQ(ware_now().kind, 100);
    }
  }
}

// With 255 arrows in the quiver, a yes to more is told why nothing is taken.
TEST_F(StoreRunTest, AFullQuiverSaysWhy) {
  make_ware(14, 20);
  hero_.arrows = 255;
  auto session = play(kIn + "," + std::string(6, ' ') + "y{snap said} Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output << screen_text("final.txt");
  EXPECT_EQ(message("said.txt"), "Your quiver is full! The arrows stay where they lie.") << screen_text("said.txt");
  const HeroRecord after = saved_hero();
  EXPECT_EQ(after.arrows, 255);
  EXPECT_EQ(after.gold, 100);
  EXPECT_EQ(ware_now().value, 20);
}

// Talking: the first creature of the adventure made a person of the town,
// standing beside the hero; F5, "c", the cell to the right and "1" (Normal).
class TalkRunTest : public PlacesRunTest {
 protected:
  void SetUp() override {
    PlacesRunTest::SetUp();
    if (HasFatalFailure()) return;
    CrdRecord c = creature(1);
    c.name = "Townsman";
    c.personal_name = "Ulf";
    c.attitude = 12;
    c.role = 0;
    c.speech.clear();
    c.talk = 0;
    c.fierceness = 0;
    c.items = {0, 0, 0, 0};
    put_creature(1, c);
    lay_creature(1, 1, 21);
  }
  void change(void (*edit)(CrdRecord&)) {
    CrdRecord c = creature(1);
    edit(c);
    put_creature(1, c);
  }
  const std::string kTalk = kIn + "{F5}c{Right} 1";
};

TEST_F(TalkRunTest, ABarkeepersOrder) {
  change([](CrdRecord& c) {
    c.role = 11;
    c.items = {3, 0, 0, 0};
    c.price = 2;
  });
  const ThdRecord fish = item(3);
  auto session = play(kTalk + " y y y{snap order}   n n  Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output << screen_text("final.txt");
  EXPECT_NE(message("order.txt").find("\"Thanks... and here`s your food"), std::string::npos) << message("order.txt");
  const HeroRecord after = saved_hero();
  EXPECT_EQ(after.gold, 12 - fish.price - 2);
  EXPECT_EQ(after.items[1], 3);
}

TEST_F(TalkRunTest, ATalkGivesAnItemAndStoresTheCompletionLine) {
  change([](CrdRecord& c) {
    c.attitude = 8;
    c.talk = 1;
  });
  ActRecord act;
  act.greeting = "Well met.";
  act.farewell_line = "Go well.";
  act.completion = "1I gave my mill key away.";
  act.intro_lines[0] = "Ulf mends a net.";
  act.entries[1].keyword = "KEY";
  act.entries[1].action = kActGive;
  act.entries[1].item = 4;
  act.entries[1].lines[1] = "Take it, then.";
  std::string file(2 * kActRecordBytes, '\0');
  encode_act(act, reinterpret_cast<uint8_t*>(file.data()) + kActRecordBytes);
  write_file(folder_ / "RNDADV.ACT", file);
  auto session = play(kTalk + "WHERE IS THE KEY{Enter}{snap chat}xQy");
  ASSERT_EQ(session.exit_code, 0) << session.output << screen_text("final.txt");
  const std::string chat = screen_text("chat.txt");
  EXPECT_NE(chat.find("CHAT MODE"), std::string::npos) << chat;
  EXPECT_NE(chat.find("really gives you " + item(4).name), std::string::npos) << chat;
  EXPECT_NE(chat.find("Go well."), std::string::npos) << chat;
  EXPECT_EQ(saved_hero().items[1], 4);
  EXPECT_EQ(creature(1).speech, "I gave my mill key away.");
}

TEST_F(TalkRunTest, ADepositInSlot200) {
  change([](CrdRecord& c) {
    c.role = 16;
    c.price = 10;
  });
  auto session = play(kTalk + "y10{Enter}     n  Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output << screen_text("final.txt");
  EXPECT_EQ(saved_hero().gold, 2);
  const MapStuff deposit = object(200);
  EXPECT_EQ(deposit.kind, 9);
  EXPECT_EQ(deposit.value, 9) << "10 less the fee of 1";
}

TEST_F(TalkRunTest, TheAlchemistIdentifiesAPotion) {
  int potion = 0;
  for (int n = 1; n < 200 && potion == 0; ++n)
    if (item(n).type == 2 && item(n).subtype != 0) potion = n;
  ASSERT_NE(potion, 0);
  change([](CrdRecord& c) {
    c.role = 17;
    c.price = 5;
    c.speech = "Come again.";
  });
  hero_.items[1] = int16_t(potion);
  auto session = play(kTalk + "1a  y{snap told}    Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output << screen_text("final.txt");
  EXPECT_NE(message("told.txt").find("potion of " + effect_name(item(potion).subtype)), std::string::npos)
      << message("told.txt");
  const HeroRecord after = saved_hero();
  EXPECT_EQ(after.gold, 2);
  EXPECT_EQ(after.items[1], potion) << "the potion keeps its unknown name";
}

TEST_F(TalkRunTest, TheWhoresPriceAndMarks) {
  change([](CrdRecord& c) {
    c.role = 10;
    c.price = 7;
    c.personal_name = "Lila";
    c.speech = "Lonely, stranger?";
    c.speed = 3;
  });
  hero_.minute = 0;
  auto session = play(kTalk + " y{snap price} y" + std::string(14, ' ') + "Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output << screen_text("final.txt");
  EXPECT_NE(message("price.txt").find("But it costs 7 gold"), std::string::npos) << message("price.txt");
  const HeroRecord after = saved_hero();
  EXPECT_EQ(after.gold, 5);
  EXPECT_EQ(after.sins[kWhoringSin], 1);
  EXPECT_EQ(after.virtues[kSpirituality], 40);
  EXPECT_EQ(after.virtues[kHonour], 40);
  EXPECT_EQ(after.experience, 20);
  EXPECT_EQ(after.minute, 30);
}

// The Vale's town is found by walking: east off the meadow to Millbridge's
// gate, the toll paid, along the street to the office and in; its alchemist
// answers by name.
class ValeRunTest : public testing::ClassicProgramTest {
 protected:
  std::string text(const char* snap) {
    std::string all;
    for (const std::string& line : lines(snap)) all += line + "\n";
    return all;
  }
  // Bjorn made by HEROGN, his save then changed by `edit` (only to put him
  // where a walk begins), the music off.
  void make_bjorn(const std::function<void(HeroRecord&)>& edit) {
    testing::copy_game_data(folder_);
    ASSERT_EQ(run("HEROGN.EXE", "1Bjorn{Enter}111{Enter}x").exit_code, 0);
    std::string save = read_file(folder_ / "BJORN.NVS");
    HeroRecord hero = decode_hero(reinterpret_cast<const uint8_t*>(save.data()));
    edit(hero);
    encode_hero(hero, reinterpret_cast<uint8_t*>(save.data()));
    write_file(folder_ / "BJORN.NVS", save);
    music_off();
  }
};

TEST_F(ValeRunTest, MillbridgeIsFoundByWalking) {
  ASSERT_NO_FATAL_FAILURE(make_bjorn([](HeroRecord& hero) {
    hero.gold = 20;
    hero.hour = 12;
  }));

  const std::string keys = "{F4}{wait 50}" + testing::keys_times("{Right}", 23) + "{snap gate}   y " +
                           testing::keys_times("{Right} ", 25) + "{F1}{snap street}{Up}y{wait 50}{snap office}" +
                           "{F5}c{Up}{Up}{Up}{Up}{Up}{Up} 1{Esc}{snap answer}    Qy";
  auto session = run("classic", keys, {}, {"BJORN"});
  ASSERT_EQ(session.exit_code, 0) << session.output << text("final.txt");
  // The town as the hero comes to its gate: the wall, the gate and the shop doors.
  EXPECT_NE(text("gate.txt").find("··∩··"), std::string::npos) << text("gate.txt");
  EXPECT_NE(text("gate.txt").find("⌡────⌡────⌡────⌡"), std::string::npos) << text("gate.txt");
  EXPECT_NE(text("street.txt").find("Loc: 28,12 Map: 2,1"), std::string::npos) << text("street.txt");
  EXPECT_NE(text("answer.txt").find("Alchemist"), std::string::npos) << text("answer.txt");
  const HeroRecord after = decode_hero(reinterpret_cast<const uint8_t*>(read_file(folder_ / "BJORN.NVS").data()));
  EXPECT_EQ(after.gold, 18) << "the toll";
  EXPECT_EQ(after.level_name, "VALEOFF");
}

// Millbridge's street runs between walls, not mountains: 800 steps tried
// against a house from the street (10,12) bring down no rockslide, where one
// in 200 steps beside a mountain would.
TEST_F(ValeRunTest, NoRockslideInMillbridgesStreet) {
  ASSERT_NO_FATAL_FAILURE(make_bjorn([](HeroRecord& hero) {
    hero.page_col = 2;
    hero.x = 10;
    hero.y = 12;
  }));
  const auto made_hit_points = testing::read_saved_hero(folder_ / "BJORN.NVS").hit_points;
  auto session = run("classic", "{F4}{wait 50}" + testing::keys_times("{Up}", 400) + testing::keys_times("{Down}", 400) +
                                    "{F1}{snap street}Qy", {}, {"BJORN"});
  ASSERT_EQ(session.exit_code, 0) << session.output << text("final.txt");
  EXPECT_NE(text("street.txt").find("Loc: 10,12 Map: 2,1"), std::string::npos) << text("street.txt");
  EXPECT_EQ(testing::read_saved_hero(folder_ / "BJORN.NVS").hit_points, made_hit_points);
}

// The Vale's story told where it happened, on the meadow: the old mill's page
// at 20,6 is offered and read, and the cairn's line at 38,3 is said.
TEST_F(ValeRunTest, TheMeadowsMarkersSpeak) {
  testing::copy_game_data(folder_);
  ASSERT_EQ(run("HEROGN.EXE", "1Bjorn{Enter}111{Enter}x").exit_code, 0);
  music_off();
  const std::string keys = "{F4}{wait 50}" + testing::keys_times("{Up}", 6) + "{wait 20}{snap asked}y{snap story} {snap delete}n" +
                           "{Down}" + testing::keys_times("{Right}", 18) + testing::keys_times("{Up}", 4) +
                           "{wait 20}{snap cairn}  Qy";
  auto session = run("classic", keys, {}, {"BJORN"});
  ASSERT_EQ(session.exit_code, 0) << session.output << text("final.txt");
  EXPECT_NE(text("asked.txt").find("place. Wanna read it (Y/N)?"), std::string::npos) << text("asked.txt");
  EXPECT_NE(text("story.txt").find("Long ago the miller Halvar ground"), std::string::npos) << text("story.txt");
  EXPECT_NE(text("delete.txt").find("Wanna delete that story now (Y/N)?"), std::string::npos) << text("delete.txt");
  EXPECT_NE(text("cairn.txt").find("A cairn of grey stones:"), std::string::npos) << text("cairn.txt");
  EXPECT_NE(text("cairn.txt").find("here lies Orm, who fished too far."), std::string::npos) << text("cairn.txt");
}

// Bjorn quits in Millbridge's store; Erik, made after him, starts on the
// meadow under the map's own frame, with a notebook of his own.
TEST_F(ValeRunTest, ANewHeroStartsWithHisOwnNotebook) {
  testing::copy_game_data(folder_);
  ASSERT_EQ(run("HEROGN.EXE", "1Bjorn{Enter}111{Enter}x").exit_code, 0);
  music_off();
  const std::string to_store =
      "{F4}{wait 50}" + testing::keys_times("{Right}", 23) + "   y " + testing::keys_times("{Right}", 10) + "{Up}y{wait 50}";
  auto bjorn = run("classic", to_store + "{snap store}Qy", {}, {"BJORN"});
  ASSERT_EQ(bjorn.exit_code, 0) << bjorn.output << text("final.txt");
  ASSERT_NE(lines("store.txt")[0].find("═══ SHOP ═══"), std::string::npos) << text("store.txt");

  ASSERT_EQ(run("HEROGN.EXE", "y1Erik{Enter}111{Enter}x").exit_code, 0);
  auto erik = run("classic", "{F4}{wait 50}{F1}{snap start}Qy", {}, {"ERIK"});
  ASSERT_EQ(erik.exit_code, 0) << erik.output << text("final.txt");
  const std::vector<std::string> start = lines("start.txt");
  ASSERT_EQ(start.size(), 25u);
  EXPECT_EQ(start[0].rfind("╔═════════════════ MAP ══════════════════╗ Erik - Human", 0), 0u) << start[0];
  EXPECT_NE(start[22].find("Loc: 20,12 Map: 1,1"), std::string::npos) << start[22];
  EXPECT_EQ(read_file(folder_ / "NOTEBOOK.NDV"), "NOTES\r\n");
}

// A hero stopped (the program killed, or a key script over) just after he
// entered a place comes back where he entered it, beside its way out: in
// Millbridge's store, and in the random adventure's tower, whose first load
// once set him down past all its key doors.
TEST_F(ValeRunTest, AHeroStoppedJustInsideAPlaceLoadsWhereHeEntered) {
  struct Case {
    const char* what;
    const char* hero_keys;
    std::string keys;
    const char* loc;
  };
  const Case cases[] = {
      {"the store", "1Bjorn{Enter}111{Enter}x",
       "{F4}{wait 50}" + testing::keys_times("{Right}", 23) + "   y " + testing::keys_times("{Right}", 10) + "{Up}y",
       "Loc: 20,16 Map: 1,1"},
      {"the tower", "2Bjorn{Enter}111{Enter}x", "{F4}{wait 50}      {wait 50}" + testing::keys_times("{Up}", 7) + "{wait 50}y",
       "Loc: 19,21 Map: 1,1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "snaps");
    testing::copy_game_data(folder_);
    fs::copy_file(fs::path(NDV_CLASSIC_DIR) / "PKUNZIP.EXE", folder_ / "PKUNZIP.EXE");
    ASSERT_EQ(run("caveforg", "", {{"NDV_CLOCK", "2000-01-01T10:20:30"}}).exit_code, 0);
    ASSERT_EQ(run("HEROGN.EXE", c.hero_keys).exit_code, 0);
    music_off();
    auto entered = run("classic", c.keys + "{wait 50}{F1}{wait 50}{snap in}", {}, {"BJORN"});
    ASSERT_EQ(entered.exit_code, 3) << entered.output;
    auto again = run("classic", "{F4}{wait 50}      {wait 50}{F1}{wait 50}{snap again}", {}, {"BJORN"});
    ASSERT_EQ(again.exit_code, 3) << again.output;
    for (const char* snap : {"in.txt", "again.txt"}) {
      const std::vector<std::string> screen = lines(snap);
      ASSERT_EQ(screen.size(), 25u) << snap;
      EXPECT_NE(screen[22].find(c.loc), std::string::npos) << snap << "\n" << text(snap);
    }
  }
}

// At Millbridge's gate the toll waits for Y or N as every question does: an
// arrow, a blank, Enter or another letter answers nothing, and Y pays it once
// and the hero walks on. Turned back with N, he leaves no double of himself on
// the gate.
TEST_F(ValeRunTest, TheGatesTollWaitsForYOrNAndATurnedBackHeroLeavesNoDouble) {
  testing::copy_game_data(folder_);
  ASSERT_EQ(run("HEROGN.EXE", "1Bjorn{Enter}111{Enter}x").exit_code, 0);
  music_off();
  const std::string made = read_file(folder_ / "BJORN.NVS");
  const uint16_t gold = decode_hero(reinterpret_cast<const uint8_t*>(made.data())).gold;
  const std::string to_gate = "{F4}{wait 50}" + testing::keys_times("{Right}", 23) + "   ";

  auto paid = run("classic", to_gate + "{Up} {Enter}x{wait 50}{snap asked}y {Right}{F1}{snap paid}Qy", {}, {"BJORN"});
  ASSERT_EQ(paid.exit_code, 0) << paid.output << text("final.txt");
  EXPECT_EQ(message("asked.txt"), "Do you wish to pay 2 gold pieces (Y/N)?") << text("asked.txt");
  EXPECT_NE(text("asked.txt").find("Gold   : " + std::to_string(gold)), std::string::npos) << text("asked.txt");
  EXPECT_NE(text("paid.txt").find("Loc: 4,12 Map: 2,1"), std::string::npos) << text("paid.txt");
  EXPECT_NE(text("paid.txt").find("Gold   : " + std::to_string(gold - 2)), std::string::npos) << text("paid.txt");
  EXPECT_EQ(testing::read_saved_hero(folder_ / "BJORN.NVS").gold, gold - 2) << "the toll, once";

  write_file(folder_ / "BJORN.NVS", made);
  auto turned = run("classic", to_gate + "n{wait 100}{snap back}{Down}{wait 100}{snap away}Qy", {}, {"BJORN"});
  ASSERT_EQ(turned.exit_code, 0) << turned.output << text("final.txt");
  for (const char* snap : {"back.txt", "away.txt"}) {
    const std::vector<std::string> screen = lines(snap);
    ASSERT_EQ(screen.size(), 25u) << snap;
    int heroes = 0;
    for (const std::string& line : screen)
      for (size_t at = line.find("☻"); at != std::string::npos; at = line.find("☻", at + 1)) ++heroes;
    EXPECT_EQ(heroes, 1) << text(snap);
    EXPECT_NE(screen[12].find("∩"), std::string::npos) << snap << ": the gate shows\n" << text(snap);
  }
  EXPECT_EQ(testing::read_saved_hero(folder_ / "BJORN.NVS").gold, gold) << "no toll paid";
}

// The store of Millbridge as a new hero finds it: in by its door, the frame
// titled " SHOP ", the lit room shows its keeper, and a ware picked up is bought.
TEST_F(ValeRunTest, TheStoreIsLitAndAWareIsBought) {
  testing::copy_game_data(folder_);
  ASSERT_EQ(run("HEROGN.EXE", "1Bjorn{Enter}111{Enter}x").exit_code, 0);
  music_off();
  const HeroRecord made = decode_hero(reinterpret_cast<const uint8_t*>(read_file(folder_ / "BJORN.NVS").data()));
  const std::string keys = "{F4}{wait 50}" + testing::keys_times("{Right}", 23) + "   y " +
                           testing::keys_times("{Right}", 10) + "{Up}y{wait 50}{snap store}" +
                           testing::keys_times("{Up}", 4) + testing::keys_times("{Left}", 5) + "{snap ware}," +
                           "{snap asked}" + std::string(6, ' ') + "y{snap bought}  Qy";
  auto session = run("classic", keys, {}, {"BJORN"});
  ASSERT_EQ(session.exit_code, 0) << session.output << text("final.txt");
  const std::string store = text("store.txt");
  EXPECT_EQ(store.rfind("╔══════════════════ SHOP ══════════════════╗", 0), std::string::npos);
  EXPECT_NE(lines("store.txt")[0].find("═══ SHOP ═══"), std::string::npos) << store;
  const HeroRecord after = decode_hero(reinterpret_cast<const uint8_t*>(read_file(folder_ / "BJORN.NVS").data()));
  EXPECT_EQ(after.level_name, "VALESTOR");
  EXPECT_EQ(after.law_counter, 0) << "bought, not stolen\n" << text("asked.txt") << text("bought.txt");
  EXPECT_LT(after.gold, made.gold - 2) << "the toll and the price";
  EXPECT_NE(after.items[1], 0);
}

}  // namespace
}  // namespace classic
