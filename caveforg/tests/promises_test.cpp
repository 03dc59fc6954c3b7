// What every random adventure promises, had by the rules in every adventure
// caveforg makes: over many start times, each lock's key lies where the hero
// walks to, each trade of each creature placed asks for a thing the store
// sells, the store sells food, and the tower's reward lies at its end, behind
// the three keys, and nowhere else.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "caveforg/adventure_creator.h"
#include "caveforg/placements.h"
#include "caveforg/tests/game_folder.h"
#include "caveforg/tests/hero_walk.h"
#include "classic/core/act_record.h"
#include "classic/core/creature_record_layout.h"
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

// A level or building as caveforg left it: its page and its objects.
struct Place {
  classic::LevelRecord page;
  std::vector<classic::MapStuff> objects;
};

class AdventurePromisesTest : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    testing::copy_what_caveforg_needs(drive());
  }

  Place place(const std::string& name) {
    Place p;
    const std::string cve = read_file(drive() / (name + ".CVE")), smb = read_file(drive() / (name + ".SMB"));
    EXPECT_EQ(cve.size(), classic::kCaveRecordBytes) << name;
    if (cve.size() == classic::kCaveRecordBytes)
      classic::decode_level(reinterpret_cast<const uint8_t*>(cve.data()), cve.size(), p.page);
    for (size_t r = 1; (r + 1) * classic::kMapStuffBytes <= smb.size(); ++r) {
      const classic::MapStuff m =
          classic::decode_map_stuff(reinterpret_cast<const uint8_t*>(smb.data()) + r * classic::kMapStuffBytes);
      if (m.kind != classic::stuff::kEmpty) p.objects.push_back(m);
    }
    return p;
  }
  template <class Record>
  std::vector<Record> records(const char* name, size_t size, Record (*decode)(const uint8_t*)) {
    const std::string bytes = read_file(drive() / name);
    std::vector<Record> out;
    for (size_t at = 0; at + size <= bytes.size(); at += size)
      out.push_back(decode(reinterpret_cast<const uint8_t*>(bytes.data()) + at));
    return out;
  }
};

uint8_t cell(const classic::LevelRecord& page, int x, int y) {
  return uint8_t(classic::page_row_text(page.pages[0], y)[size_t(x - 1)]);
}

// Where the hero stands as he comes in: above a level's stair up (on the first
// level its way out to the village), or on the first floor cell beside a
// building's way out.
std::pair<int, int> arrival(const classic::LevelRecord& page, bool level) {
  for (int y = 2; y <= 23; ++y)
    for (int x = 1; x <= 40; ++x) {
      const uint8_t c = cell(page, x, y);
      if (level && (c == kUpStairs || c == kExit)) return {x, y - 1};
      if (level || c != kExit) continue;
      const int dx[] = {-1, 1, 0, 0}, dy[] = {0, 0, 1, -1};
      for (int i = 0; i < 4; ++i) {
        const uint8_t beside = cell(page, x + dx[i], y + dy[i]);
        if (beside == kFloor || beside == kLitFloor) return {x + dx[i], y + dy[i]};
      }
    }
  return {0, 0};
}

TEST_F(AdventurePromisesTest, EveryAdventureHoldsWhatItsContentPromises) {
  const std::vector<std::string> buildings = {"RNDALCH", "RNDHOME", "RNDTW", "RNDARM", "RNDWEAP", "RNDTR"};
  for (int start = 0; start < 48; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    std::tm when{};
    when.tm_year = 100 + start % 9;
    when.tm_mon = start * 5 % 12;
    when.tm_mday = 1 + start * 7 % 28;
    when.tm_hour = start * 11 % 24;
    when.tm_min = start * 17 % 60;
    when.tm_sec = start * 29 % 60;
    pc::set_wall_clock(when);
    ASSERT_EQ(create_random_adventure(), 0);
    std::map<std::string, Place> places;
    for (int n = 1; n <= kLevels; ++n) places["RNDLV" + std::to_string(n)] = place("RNDLV" + std::to_string(n));
    for (const std::string& b : buildings) places[b] = place(b);
    const auto items = records("RNDADV.THD", classic::kThdRecordBytes, classic::decode_thd);
    const auto creatures = records("RNDADV.CRD", classic::kCrdRecordBytes, classic::decode_crd);
    const auto talks = records("RNDADV.ACT", classic::kActRecordBytes, classic::decode_act);
    auto item = [&](int n) { return n >= 0 && size_t(n) < items.size() ? items[size_t(n)] : classic::ThdRecord{}; };

    // What lies where the hero walks to, on the levels and in the store; none
    // of the levels and shops has a key door.
    std::set<int> on_levels, in_store;
    for (const auto& [name, p] : places) {
      const bool level = name.rfind("RNDLV", 0) == 0;
      if (!level && name != "RNDALCH") continue;
      const auto [x0, y0] = arrival(p.page, level);
      ASSERT_NE(x0, 0) << name;
      for (const classic::MapStuff& m : p.objects)
        if (classic::stuff::is_item(m.kind) && testing::hero_reaches(p.page, x0, y0, m.x, m.y))
          (level ? on_levels : in_store).insert(m.value);
    }

    // Each lock's key lies where he walks to.
    for (const auto& [name, p] : places)
      for (const classic::MapStuff& lock : p.objects) {
        if (lock.kind != classic::stuff::kKeyLock) continue;
        bool found = false;
        for (int key : on_levels) found = found || (item(key).type == 5 && item(key).subtype == 11 && item(key).count == lock.value);
        EXPECT_TRUE(found) << name << ": no key to lock " << lock.value << " lies where the hero walks to";
      }

    // Each trade of each creature placed asks for a thing the store sells, and
    // the store sells food.
    std::set<int> placed_creatures;
    for (const auto& [name, p] : places)
      for (const classic::MapStuff& m : p.objects) {
        if (m.kind == classic::stuff::kCreature || m.kind == classic::stuff::kHiddenCreature) placed_creatures.insert(m.value);
        if (m.kind == classic::stuff::kBarrelContents && m.value > 200 && m.value < 300) placed_creatures.insert(m.value - 200);
      }
    for (int n : placed_creatures) {
      ASSERT_LT(size_t(n), creatures.size());
      const int talk = creatures[size_t(n)].talk;
      if (talk == 0) continue;
      ASSERT_LT(size_t(talk), talks.size()) << "creature " << n;
      for (const classic::ActEntry& e : talks[size_t(talk)].entries)
        if (!e.keyword.empty() && e.action == classic::kActTrade) {
          EXPECT_TRUE(in_store.count(e.item))
              << creatures[size_t(n)].name << " trades for " << item(e.item).name << ", which the store does not sell";
        }
    }
    bool food = false;
    for (int n : in_store) food = food || item(n).type == 1;
    EXPECT_TRUE(food) << "the store sells no food";

    // The tower's reward lies at its end, which the three keys open, and
    // nowhere else.
    const Place& tower = places["RNDTW"];
    testing::KeyRing ring;
    ring.objects = tower.objects;
    for (const placed::LevelKey& key : placed::kTowerKeys) ring.opens.insert(item(key.item).count);
    const auto [tx, ty] = arrival(tower.page, false);
    int rewards = 0;
    for (const auto& [name, p] : places)
      for (const classic::MapStuff& m : p.objects) {
        if (m.kind != classic::stuff::kArmour || m.value != placed::kTowerEndArmour.value) continue;
        ++rewards;
        EXPECT_EQ(name, "RNDTW") << "the tower's reward lies in " << name;
        EXPECT_TRUE(testing::hero_reaches(tower.page, tx, ty, m.x, m.y, ring)) << "the reward behind the three keys";
      }
    EXPECT_EQ(rewards, 1);
  }
}

}  // namespace
}  // namespace caveforg
