// The buildings of the random village as caveforg leaves them: the shops, the
// office and the home lit where their keepers stand and their goods lie, the
// office's gold shut in its vaults, and the Doom-Tower, whose end only the
// three keys of the deep levels open; a shovel digs into neither.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "caveforg/adventure_creator.h"
#include "caveforg/placements.h"
#include "caveforg/tests/game_folder.h"
#include "caveforg/tests/hero_walk.h"
#include "classic/core/info_record.h"
#include "classic/core/item_record_layouts.h"
#include "classic/core/level_record.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff_record.h"
#include "platform/tests/run_program.h"
#include "platform/tests/test_machine.h"

namespace caveforg {
namespace {

namespace fs = std::filesystem;
using namespace classic::mapchar;
using pc::testing::read_file;

struct Cell {
  int x = 0, y = 0;
};

class VillagePlacesTest : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    testing::copy_what_caveforg_needs(drive());
    ASSERT_EQ(create_random_adventure(), 0);
  }

  classic::LevelRecord level(const std::string& name) {
    const std::string bytes = read_file(drive() / (name + ".CVE"));
    classic::LevelRecord rec;
    EXPECT_EQ(bytes.size(), classic::kCaveRecordBytes) << name;
    if (bytes.size() == classic::kCaveRecordBytes)
      classic::decode_level(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), rec);
    return rec;
  }
  std::vector<classic::MapStuff> objects(const std::string& name) {
    const std::string smb = read_file(drive() / (name + ".SMB"));
    std::vector<classic::MapStuff> out;
    for (size_t r = 1; (r + 1) * classic::kMapStuffBytes <= smb.size(); ++r) {
      auto m = classic::decode_map_stuff(reinterpret_cast<const uint8_t*>(smb.data()) + r * classic::kMapStuffBytes);
      if (m.kind != classic::stuff::kEmpty) out.push_back(m);
    }
    return out;
  }
  static uint8_t cell(const classic::LevelRecord& rec, int x, int y) {
    return uint8_t(classic::page_row_text(rec.pages[0], y)[size_t(x - 1)]);
  }
  // How many cells of `floor` the level has, and how many of them the hero
  // reaches from `from` with the keys (and the shovel) of `ring`.
  struct Reach {
    int cells = 0, reached = 0;
  };
  static Reach reach_of(const classic::LevelRecord& rec, uint8_t floor, Cell from, const testing::KeyRing& ring) {
    Reach r;
    for (int y = 1; y <= 23; ++y)
      for (int x = 1; x <= 40; ++x)
        if (cell(rec, x, y) == floor) {
          ++r.cells;
          r.reached += testing::hero_reaches(rec, from.x, from.y, x, y, ring);
        }
    return r;
  }
  // Where the hero arrives, beside the level's way out: on the first cell of
  // `floor` in the order the game seats him there: west, east, south, north,
  // then the corners. {0, 0} when the level has no way out or no such cell.
  static Cell arrival_beside_exit(const classic::LevelRecord& rec, uint8_t floor) {
    Cell exit;
    for (int y = 1; y <= 23; ++y)
      for (int x = 1; x <= 40; ++x)
        if (cell(rec, x, y) == kExit) exit = {x, y};
    if (exit.x == 0) return {};
    const int dx[] = {-1, 1, 0, 0, -1, 1, -1, 1}, dy[] = {0, 0, 1, -1, 1, 1, -1, -1};
    for (int i = 0; i < 8; ++i)
      if (cell(rec, exit.x + dx[i], exit.y + dy[i]) == floor) return {exit.x + dx[i], exit.y + dy[i]};
    return {};
  }
};

// A shopkeeper watches his wares only where his floor is lit: on a dark floor
// he sees no farther than the cells beside the hero, and a hero two steps from
// him is told he can steal. Every building of the village that has a keeper or
// goods is lit all over, keepers and wares on the light.
TEST_F(VillagePlacesTest, EveryKeeperAndEveryWareOfTheVillageStandsInTheLight) {
  for (const char* name : {"RNDALCH", "RNDARM", "RNDWEAP", "RNDTR", "RNDHOME"}) {
    const classic::LevelRecord rec = level(name);
    int lit = 0, dark = 0;
    for (int y = 1; y <= 23; ++y)
      for (int x = 1; x <= 40; ++x) {
        lit += cell(rec, x, y) == kLitFloor;
        dark += cell(rec, x, y) == kFloor;
      }
    EXPECT_GT(lit, 0) << name;
    EXPECT_EQ(dark, 0) << name << " has dark floor";
    int placed = 0;
    for (const classic::MapStuff& m : objects(name)) {
      using namespace classic::stuff;
      const bool keeper = m.kind == kCreature;
      const bool ware = m.kind == kWeapon || m.kind == kArmour || m.kind == kItem || m.kind == kMagicItem || m.kind == kKindOneItem;
      if (!keeper && !ware) continue;
      ++placed;
      EXPECT_EQ(cell(rec, m.x, m.y), kLitFloor)
          << name << ": " << (keeper ? "keeper " : "ware ") << m.value << " at " << int(m.x) << "," << int(m.y);
    }
    EXPECT_GT(placed, 0) << name;
  }
}

// The tower's six key doors bar its rooms one behind the other: the swamp, the
// forest and the empty key each open two of them, so the tower's end, where its
// reward and the page that ends the quest lie, is reached by the game's step
// rule with all three keys and with no fewer, with a shovel or without. The
// first page, on what the keys are for, is read on the way in without any.
TEST_F(VillagePlacesTest, TheTowersEndIsReachedOnlyWithTheThreeKeys) {
  const classic::LevelRecord tower = level("RNDTW");
  const std::vector<classic::MapStuff> things = objects("RNDTW");

  // The keys of the deep levels and the locks they open.
  const std::string thd = read_file(drive() / "RNDADV.THD");
  ASSERT_GE(thd.size(), 403 * classic::kThdRecordBytes);
  std::vector<int> keys;
  for (int n = 400; n <= 402; ++n)
    keys.push_back(
        classic::decode_thd(reinterpret_cast<const uint8_t*>(thd.data()) + n * classic::kThdRecordBytes).count);
  EXPECT_EQ(std::set<int>(keys.begin(), keys.end()).size(), 3u);

  // Every key door has its lock, and every lock its door; each key two doors.
  std::vector<int> doors_of(3);
  int doors = 0;
  for (int y = 1; y <= 23; ++y)
    for (int x = 1; x <= 40; ++x) {
      if (cell(tower, x, y) != kKeyholeDoor) continue;
      ++doors;
      int locks = 0;
      for (const classic::MapStuff& m : things) {
        if (m.kind != classic::stuff::kKeyLock || m.x != x || m.y != y) continue;
        ++locks;
        for (size_t k = 0; k < keys.size(); ++k) doors_of[k] += m.value == keys[k];
      }
      EXPECT_EQ(locks, 1) << "the key door at " << x << "," << y;
    }
  EXPECT_EQ(doors, 6);
  EXPECT_EQ(doors_of, (std::vector<int>{2, 2, 2}));

  const Cell arrival = arrival_beside_exit(tower, kFloor);
  ASSERT_NE(arrival.x, 0) << "a floor cell beside the tower's way out";

  // What lies at the end: the silvered mail, the gold, the closing page.
  std::vector<Cell> end;
  Cell first_page;
  bool mail = false, gold = false, closing = false;
  for (const classic::MapStuff& m : things) {
    if (m.kind == classic::stuff::kInformation && m.value == 1) first_page = {m.x, m.y};
    if (m.kind == classic::stuff::kKeyLock || (m.kind == classic::stuff::kInformation && m.value == 1)) continue;
    end.push_back({m.x, m.y});
    mail = mail || (m.kind == classic::stuff::kArmour && m.value == placed::kTowerEndArmour.value);
    gold = gold || (m.kind == classic::stuff::kGold && m.value > 0);
    closing = closing || (m.kind == classic::stuff::kInformation && m.value == 2);
  }
  EXPECT_TRUE(mail && gold && closing) << "the reward and the page at the tower's end";
  ASSERT_NE(first_page.x, 0);

  testing::KeyRing ring;
  ring.objects = things;
  EXPECT_TRUE(testing::hero_reaches(tower, arrival.x, arrival.y, first_page.x, first_page.y, ring))
      << "the first page is read without keys";
  // Bits 0..2: the keys held; bit 3: a shovel, which digs nothing of the
  // tower's castle walls.
  constexpr int kAllKeys = 7, kShovel = 8;
  for (int held = 0; held < 2 * kShovel; ++held) {
    ring.opens.clear();
    for (size_t k = 0; k < 3; ++k)
      if (held & (1 << k)) ring.opens.insert(keys[k]);
    ring.shovel = (held & kShovel) != 0;
    const bool all_keys = (held & kAllKeys) == kAllKeys;
    // With all three keys the whole tower is open; with fewer a part stays shut.
    const Reach floor = reach_of(tower, kFloor, arrival, ring);
    EXPECT_EQ(floor.reached == floor.cells, all_keys)
        << "keys held " << held << ": " << floor.reached << " of " << floor.cells;
    for (const Cell& c : end)
      EXPECT_EQ(testing::hero_reaches(tower, arrival.x, arrival.y, c.x, c.y, ring), all_keys)
          << "keys held " << held << ": the end at " << c.x << "," << c.y;
  }

  // The closing page stands in the information file.
  const std::string inf = read_file(drive() / "RNDADV.INF");
  ASSERT_GE(inf.size(), 3 * classic::kInfRecordBytes);
  const classic::InfRecord page =
      classic::decode_inf(reinterpret_cast<const uint8_t*>(inf.data()) + 2 * classic::kInfRecordBytes);
  EXPECT_NE(page.lines[0].find("Doom-Tower"), std::string::npos) << page.lines[0];
}

// The office keeps its gold in four small vaults of castle wall, each behind a
// key door whose lock only the office key opens: the gold is not picked up
// by walking round a door standing free in the room, nor by digging in from the
// rock around the office with a shovel, and every other cell of the lit floor
// is open to a visitor.
TEST_F(VillagePlacesTest, TheOfficesGoldLiesShutInItsVaults) {
  const classic::LevelRecord office = level("RNDTR");
  const std::vector<classic::MapStuff> things = objects("RNDTR");
  const Cell arrival = arrival_beside_exit(office, kLitFloor);
  ASSERT_NE(arrival.x, 0) << "a lit floor cell beside the office's way out";

  std::vector<Cell> gold, doors;
  for (const classic::MapStuff& m : things) {
    if (m.kind == classic::stuff::kGold) gold.push_back({m.x, m.y});
    if (m.kind != classic::stuff::kKeyLock) continue;
    doors.push_back({m.x, m.y});
    EXPECT_EQ(cell(office, m.x, m.y), kKeyholeDoor) << "the lock at " << int(m.x) << "," << int(m.y);
  }
  EXPECT_EQ(gold.size(), 3u);
  EXPECT_EQ(doors.size(), 4u);

  for (const bool shovel : {false, true}) {
    const char* with = shovel ? " with a shovel" : " on foot";
    testing::KeyRing none, vault_key;
    none.objects = vault_key.objects = things;
    none.shovel = vault_key.shovel = shovel;
    vault_key.opens = {99};
    for (const Cell& g : gold) {
      EXPECT_FALSE(testing::hero_reaches(office, arrival.x, arrival.y, g.x, g.y, none))
          << "the gold at " << g.x << "," << g.y << " is reached without a key" << with;
      EXPECT_TRUE(testing::hero_reaches(office, arrival.x, arrival.y, g.x, g.y, vault_key))
          << "the gold at " << g.x << "," << g.y << " lies behind its door" << with;
    }
    const Reach lit = reach_of(office, kLitFloor, arrival, none);
    EXPECT_EQ(lit.cells - lit.reached, 4 * 2) << "only the four vaults' two cells each are shut" << with;
  }
}

}  // namespace
}  // namespace caveforg
