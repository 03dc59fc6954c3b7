// A character walks into a village and on to its middle, where the test pens
// two of his creature file's people beside him: a villager, who knows the region, and a bard.
// Through the extended commands he greets the villager (the dialogue screen
// with her face, greeting and menu), asks her name and the way to the lake,
// trades his dried fish for her needle, then asks the bard for a song, which
// the verse maker makes. The speech is read off the snapshots in the game's
// font; the saved files tell that the goods changed hands once. A worn shirt
// he would hand over to the villager stays on him.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/base/record_bytes.h"
#include "ndv/creatures/creature.h"
#include "ndv/items/object_record.h"
#include "ndv/world/thing_record.h"
#include "ndv/tests/world_walk_fixture.h"

namespace {

namespace fs = std::filesystem;
using ndv_program::Image;
using ndv_program::read_png;
using ndv_program::WorldWalk;

constexpr int kPlayerX = 40, kPlayerY = 24;
using ndv_program::kFence;
using ndv_program::kLake;

class ConversationRun : public WorldWalk {
 protected:
  // What the snapshot's speech area and choice area hold.
  std::string speech_of(const char* snap) { return read(snap, 25, 305, 605, 535); }
  std::string choices_of(const char* snap) { return read(snap, 200, 30, 780, 225); }
  std::string notes_of(const char* snap) {
    return read(snap, ndv::kNoteboxLeft, ndv::kNoteboxTop, ndv::kNoteboxRight, ndv::kNoteboxBottom);
  }
  std::string read(const char* snap, int left, int top, int right, int bottom) {
    Image shot;
    EXPECT_TRUE(read_png(folder_ / "snaps" / (std::string(snap) + ".png"), &shot)) << snap;
    if (shot.width == 0) return {};
    return ndv_program::read_text(shot, text_of("NDV.FNT"), left, top, right, bottom);
  }
  bool snap_inked(const char* snap, int x1, int y1, int x2, int y2) {
    Image shot;
    if (!read_png(folder_ / "snaps" / (std::string(snap) + ".png"), &shot)) return false;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (shot.at(x, y) != 0) return true;
    return false;
  }
  // The steps of the talk (below).
  void ready_the_two(int* villager_number, int* bard_number, int32_t* needle_number);
  void pen_the_two_beside_him(int villager, int bard, bool apart = true);
  void a_lake_south_and_a_dried_fish_given(int32_t* fish_number);
  // Walked into the village to his place, the villager and the bard penned
  // beside him, a lake to the south and a dried fish in his pack.
  void beside_the_two_by_a_lake(int* villager, int* bard, int32_t* needle, int32_t* fish) {
    ASSERT_NO_FATAL_FAILURE(walk_into_the_village());
    ASSERT_NO_FATAL_FAILURE(walk_in_the_village_to(kPlayerX, kPlayerY));
    ASSERT_NO_FATAL_FAILURE(ready_the_two(villager, bard, needle));
    ASSERT_NO_FATAL_FAILURE(pen_the_two_beside_him(*villager, *bard));
    ASSERT_NO_FATAL_FAILURE(a_lake_south_and_a_dried_fish_given(fish));
  }
  void talk_with_the_two();
  void check_what_was_said();
  void check_the_goods_changed_hands_once(int32_t needle_id, int32_t fish_id);
  static std::string flat(std::string text) {
    for (char& c : text) c = c == '\n' ? ' ' : c;
    return text;
  }
};

// The villager and the bard from his creature file, awake, calm and named;
// her needle, an object of his object file, among her goods.
void ConversationRun::ready_the_two(int* villager_number, int* bard_number, int32_t* needle_number) {
  // The villager and the bard from his creature file, awake, calm and named.
  const fs::path roster = fs::path("AINO") / "CONSTANT.CRE";
  std::vector<ndv::Creature> all = creature_file(roster);
  const int villager = first(all, [](const ndv::Creature& c) { return c.relation == ndv::kRelationWoman; });
  const int bard = first(all, [&](const ndv::Creature& c) { return c.body == ndv::kBodyHuman && &c != &all[size_t(villager)] && c.relation != ndv::kRelationWoman; });
  ASSERT_GT(villager, 0);
  ASSERT_GT(bard, 0);
  *villager_number = villager;
  *bard_number = bard;
  for (int n : {villager, bard}) {
    ndv::Creature& c = all[size_t(n)];
    c.mode = ndv::kModeIdle;
    c.activity = 4;
    c.posture = 0;
    c.injury = c.bleeding = 0;
    c.fight_state = 0;
    c.greeting = 0;
    c.timer_kind = 0;
    c.patience = 9;
    c.attitude = 3;
    c.knowledge = 5;
    std::memset(c.Item, 0, sizeof c.Item);
    std::memset(c.item_count, 0, sizeof c.item_count);
  }
  ndv::Creature& v = all[size_t(villager)];
  ndv::record_bytes::set_text(v.personal_name, sizeof v.personal_name, "Kaisa");
  v.face = 0;
  ndv::ObjectRecord needle{};
  needle.object_class = ndv::kClassTool;
  std::strcpy(needle.name, "Bone needle");
  needle.value = 1.0f;
  needle.weight = needle.full_weight = 0.1f;
  const int32_t needle_id = add_own_object(needle);
  *needle_number = needle_id;
  v.Item[5] = needle_id;
  v.item_count[5] = 1;
  ndv::Creature& b = all[size_t(bard)];
  b.relation = ndv::kRelationBard;
  ndv::record_bytes::set_text(b.personal_name, sizeof b.personal_name, "Vilho");
  ndv::record_bytes::set_text(b.shown_name, sizeof b.shown_name, "Bard");
  b.face = 27;
  store_creatures(roster, all, {villager, bard});
}

void ConversationRun::pen_the_two_beside_him(int villager, int bard, bool apart) {
  // The village map: open ground round him, each of the two penned by a
  // fence (no way through, a clear view over), the villager two cells east,
  // the bard three south; or the villager next to him east, her pen open
  // only to him.
  const fs::path map_file = fs::path("AINO") / "TAA4525.map";
  std::vector<std::string> rows = map_rows(map_file);
  ASSERT_GE(rows.size(), 24u);
  auto set = [&](int x, int y, int terrain) { rows[size_t(y - ndv::kMapOffsetY)][size_t(x - ndv::kMapOffsetX)] = char(terrain); };
  for (int y = kPlayerY - 4; y <= kPlayerY + 6; ++y)
    for (int x = kPlayerX - 5; x <= kPlayerX + 10; ++x) set(x, y, ndv_program::kGround);
  const std::pair<int, int> pens[] = {{kPlayerX + (apart ? 2 : 1), kPlayerY}, {kPlayerX, kPlayerY + 3}};
  for (auto [px, py] : pens)
    for (int y = py - 1; y <= py + 1; ++y)
      for (int x = px - 1; x <= px + 1; ++x)
        if ((x != px || y != py) && (x != kPlayerX || y != kPlayerY)) set(x, y, kFence);
  store_map_rows(map_file, rows);

  // Its things: the village's own folk away, the two in their pens.
  const fs::path things_file = fs::path("AINO") / (exists("AINO/TAA4525.DAT") ? "TAA4525.DAT" : "TAA4525.dat");
  const std::string things = text_of(things_file);
  ASSERT_EQ(things.size(), size_t(ndv::kThingListSize * ndv::kThingBytes));
  std::string kept;
  for (size_t at = 0; at < things.size(); at += ndv::kThingBytes) {
    const ndv::Thing t = ndv::read_thing(std::span<const uint8_t, ndv::kThingBytes>(
        reinterpret_cast<const uint8_t*>(things.data() + at), ndv::kThingBytes));
    if (ends_list(t)) break;
    const int x = t.x + ndv::kMapOffsetX, y = t.y + ndv::kMapOffsetY;
    const bool on_square = std::abs(x - kPlayerX) <= 10 && y >= kPlayerY - 4 && y <= kPlayerY + 6;
    const bool folk = t.kind == ndv::kThingCreature || t.kind == ndv::kThingHiddenPerson;
    if (!folk && !on_square) kept += things.substr(at, ndv::kThingBytes);
  }
  auto put = [&](int number, std::pair<int, int> cell) { kept += being_thing(number, cell.first, cell.second); };
  put(villager, pens[0]);
  put(bard, pens[1]);
  kept.resize(things.size(), '\0');
  pc::testing::write_file(folder_ / things_file, kept);
}

void ConversationRun::a_lake_south_and_a_dried_fish_given(int32_t* fish_number) {
  // A lake on the sheet south of his: the villager knows the way.
  pc::testing::write_file(folder_ / "AINO" / "NDVAB.MAP", ndv_program::world_sheet({{{30, 20}, kLake}, {{31, 20}, kLake}}));

  // A dried fish his only thing.
  ndv::ObjectRecord fish{};
  fish.object_class = ndv::kClassFood;
  std::strcpy(fish.name, "Dried fish");
  fish.value = 2.0f;
  fish.weight = fish.full_weight = 0.5f;
  const int32_t fish_id = add_own_object(fish);
  *fish_number = fish_id;
  carry_only(fish_id);
}

void ConversationRun::talk_with_the_two() {
  // "#", "T", her cell and "Greet"; her name asked from the menu; "Other..."
  // and the way typed; a trade typed and agreed twice; goodbye with an empty
  // line. Then the bard greeted and asked for a song, and goodbye.
  std::string keys = std::string(ndv_program::kLoadAndPlay);
  keys += "#T{wait 300}{Right}{Right}{Enter}{wait 300}G{wait 3000}{snap greet}1{wait 3000}{snap name}";
  keys += "5{wait 2000}WHERE IS THE LAKE{Enter}{wait 3000}{snap way}";
  keys += "TRADE WITH ME{Enter}{wait 2000}Y{wait 2000}Y{wait 3000}{snap traded}{Enter}{wait 2000} {wait 3000}";
  keys += "#T{wait 300}{Down}{Down}{Down}{Enter}{wait 300}G{wait 3000}{snap bard}4{wait 5000}{snap verse}";
  keys += "7{wait 2000} {wait 3000}";
  keys += ndv_program::kSaveAndQuit;
  auto result = run(keys);
  ASSERT_EQ(result.exit_code, 0) << result.output;
}

void ConversationRun::check_what_was_said() {
  // The dialogue screen: her face, her greeting and the menu.
  const std::string greeting = speech_of("greet"), menu = choices_of("greet");
  EXPECT_NE(greeting.find("Hello."), std::string::npos) << greeting;
  // Her name asked for first, in one of the three ways the game draws from.
  EXPECT_TRUE(menu.find("1. Who are you?") != std::string::npos || menu.find("1. What is your name?") != std::string::npos ||
              menu.find("1. Could you tell me who are you?") != std::string::npos)
      << menu;
  EXPECT_NE(menu.find("Goodbye"), std::string::npos) << menu;
  EXPECT_TRUE(snap_inked("greet", 800 - 181, 309, 800 - 181 + 159, 309 + 134)) << "her face";
  // Her name, the way to the lake, the trade.
  EXPECT_NE(speech_of("name").find("Kaisa"), std::string::npos) << speech_of("name");
  const std::string way = flat(speech_of("way"));
  EXPECT_NE(way.find("kilometers to the south"), std::string::npos) << way;
  const std::string traded = flat(speech_of("traded"));
  EXPECT_NE(traded.find("Dried fish (your only) - is that alright with you?"), std::string::npos) << traded;
  EXPECT_NE(traded.find("That was all I can trade."), std::string::npos) << traded;
  // The bard offers a song, and his verse is the verse maker's.
  EXPECT_NE(choices_of("bard").find("Sing for me, please?"), std::string::npos) << choices_of("bard");
  const std::string verse = flat(speech_of("verse"));
  std::string poem = cr_less("POEM.TXT");
  ASSERT_FALSE(poem.empty());
  const std::string first_line = poem.substr(0, poem.find('\n'));
  EXPECT_NE(verse.find(first_line), std::string::npos) << first_line << " | " << verse;
}

void ConversationRun::check_the_goods_changed_hands_once(int32_t needle_id, int32_t fish_id) {
  // The fish went to her once and her needle to him.
  const ndv::Player saved = record();
  int needles = 0, fishes = 0;
  for (int row = 0; row < ndv::kInventoryRows; ++row) {
    needles += saved.inventory_ids[row] == needle_id ? saved.inventory_counts[row] : 0;
    fishes += saved.inventory_ids[row] == fish_id ? saved.inventory_counts[row] : 0;
  }
  EXPECT_EQ(needles, 1);
  EXPECT_EQ(fishes, 0);
  int her_fish = -1, her_needles = -1;
  for (const ndv::Creature& c : creature_file(fs::path("AINO") / "AINO.CRS")) {
    if (field(c.personal_name, sizeof c.personal_name) != "Kaisa") continue;
    her_fish = her_needles = 0;
    for (int k = 0; k < ndv::kCreatureItems; ++k) {
      her_fish += c.Item[k] == fish_id ? c.item_count[k] : 0;
      her_needles += c.Item[k] == needle_id ? c.item_count[k] : 0;
    }
  }
  EXPECT_EQ(her_fish, 1) << "handed over once";
  EXPECT_EQ(her_needles, 0);
}

TEST_F(ConversationRun, GreetingNameWayTradeAndSong) {
  int villager = 0, bard = 0;
  int32_t needle = 0, fish = 0;
  ASSERT_NO_FATAL_FAILURE(beside_the_two_by_a_lake(&villager, &bard, &needle, &fish));
  ASSERT_NO_FATAL_FAILURE(talk_with_the_two());
  ASSERT_NO_FATAL_FAILURE(check_what_was_said());
  ASSERT_NO_FATAL_FAILURE(check_the_goods_changed_hands_once(needle, fish));
}

// The villager next to him, his worn shirt all his pack: handing it over
// with "Deliver an item" is refused as dropping it is, and the shirt stays
// on him, not with her.
TEST_F(ConversationRun, AWornShirtIsNotHandedOver) {
  ASSERT_NO_FATAL_FAILURE(walk_into_the_village());
  ASSERT_NO_FATAL_FAILURE(walk_in_the_village_to(kPlayerX, kPlayerY));
  int villager = 0, bard = 0;
  int32_t needle = 0;
  ASSERT_NO_FATAL_FAILURE(ready_the_two(&villager, &bard, &needle));
  ASSERT_NO_FATAL_FAILURE(pen_the_two_beside_him(villager, bard, false));
  ndv::ObjectRecord shirt{};
  shirt.object_class = ndv::kClassClothing;
  std::strcpy(shirt.name, "Linen shirt");
  shirt.flags = ndv::kWorn;
  shirt.weight = shirt.full_weight = 1.0f;
  const int32_t shirt_id = add_own_object(shirt);
  carry_only(shirt_id);
  auto result = run(std::string(ndv_program::kLoadAndPlay) +
                    "#T{wait 300}{Right}{Enter}{wait 300}D{wait 1000}{snap chooser}a{wait 2000}{snap refused}" +
                    ndv_program::kSaveAndQuit);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const std::string told = flat(notes_of("refused"));
  EXPECT_NE(told.find("Take it off before you drop it."), std::string::npos) << told;
  const ndv::Player saved = record();
  int shirts = 0;
  for (int row = 0; row < ndv::kInventoryRows; ++row) shirts += saved.inventory_ids[row] == shirt_id ? saved.inventory_counts[row] : 0;
  EXPECT_EQ(shirts, 1) << "still his";
  EXPECT_EQ(own_object(shirt_id).flags, ndv::kWorn) << "still worn";
  for (const ndv::Creature& c : creature_file(fs::path("AINO") / "AINO.CRS"))
    for (int k = 0; k < ndv::kCreatureItems; ++k) EXPECT_NE(c.Item[k], shirt_id) << "not with anyone else";
}

// A healer next to him, waiting for his fee (as he does once asked for help),
// named as the game names one, "Wise man"; a cut on his arm (no key of a
// player wounds him at once, so the name says so); a dried fish his only
// thing. Handed the fish, the healer takes it as his fee, tends the cut and
// says so on the action line: the line stands whole inside its box, with one
// blank after his name.
TEST_F(ConversationRun, TheHealersWordsForTheCutGivenHimStandWholeOnTheActionLine) {
  ASSERT_NO_FATAL_FAILURE(walk_into_the_village());
  ASSERT_NO_FATAL_FAILURE(walk_in_the_village_to(kPlayerX, kPlayerY));
  int villager = 0, bard = 0;
  int32_t needle = 0, fish = 0;
  ASSERT_NO_FATAL_FAILURE(ready_the_two(&villager, &bard, &needle));
  const fs::path roster = fs::path("AINO") / "CONSTANT.CRE";
  std::vector<ndv::Creature> all = creature_file(roster);
  ndv::Creature& healer = all[size_t(villager)];
  healer.relation = ndv::kRelationMedicineMan;
  healer.mode = ndv::kModeAwaitingPayment;
  healer.money = 20.0f;
  ndv::record_bytes::set_text(healer.shown_name, sizeof healer.shown_name, "Wise man");
  store_creatures(roster, all, {villager});
  ASSERT_NO_FATAL_FAILURE(pen_the_two_beside_him(villager, bard, false));
  ASSERT_NO_FATAL_FAILURE(a_lake_south_and_a_dried_fish_given(&fish));
  ndv::Player p = record();
  ndv::WoundTable& w = p.player_wound_table;
  w.kind[1] = 2, w.severity[1] = 1, w.injury[1] = 2, w.body_part[1] = 5, w.side[1] = 0;
  store(p);
  auto result = run(std::string(ndv_program::kLoadAndPlay) + "#T{wait 300}{Right}{Enter}{wait 300}D{wait 1000}a{wait 3000}" +
                    "{snap paid} {wait 5000}{snap healed}");
  EXPECT_EQ(result.exit_code, 3) << result.output;
  const std::string action = read("healed", 25, 530, 780, 560);
  EXPECT_EQ(action, "* Wise man washes your wounds and binds them in moss and linen.\n") << action;
}

// The region names of a world are written in capitals, with Ä and Ö among
// them; the villager says them in small letters but the first, those two too:
// "Pyhäköngäs", not "PyhÄkÖngÄs". (The description index is edited only to
// give the sheet south of his such a name.)
TEST_F(ConversationRun, TheWayNamesTheRegionInSmallLettersItsNordicLettersToo) {
  int villager = 0, bard = 0;
  int32_t needle = 0, fish = 0;
  ASSERT_NO_FATAL_FAILURE(beside_the_two_by_a_lake(&villager, &bard, &needle, &fish));
  const fs::path index = fs::path("AINO") / "GLOBNFO.NFO";
  std::string entries = text_of(index);
  ASSERT_TRUE(entries.ends_with("---\r\n")) << entries;
  ASSERT_EQ(entries.find("NDVAB.NFO"), std::string::npos) << entries;
  pc::testing::write_file(folder_ / index, entries + "NDVAB.NFO\r\nPYH\x8EK\x99NG\x8ES\r\n---\r\n");
  auto result = run(std::string(ndv_program::kLoadAndPlay) +
                    "#T{wait 300}{Right}{Right}{Enter}{wait 300}G{wait 3000}"
                    "5{wait 2000}WHERE IS THE LAKE{Enter}{wait 3000}{snap way}{Enter}{wait 2000} {wait 3000}" +
                    ndv_program::kSaveAndQuit);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const std::string way = flat(speech_of("way"));
  EXPECT_NE(way.find("kilometers to the south"), std::string::npos) << way;
  EXPECT_NE(way.find("Pyh\x84k\x94ng\x84s"), std::string::npos) << way;
}

}  // namespace
