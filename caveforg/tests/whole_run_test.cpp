// The whole road, headless: caveforg makes the random adventure, HEROGN.EXE a
// hero for it, and classic plays it: into the general store and out, through
// the cave mouth, down three levels and all the way back up into the village;
// the level's name on the map's frame, kept when a window over the map closes;
// a run that ends where a creature comes into view; a horse ridden into the
// swamp, which takes its own way at every step there; the Doom-Tower and the
// office, and Teleport read in the tower.
// Also: caveforg in a terminal, without the archive tool, and with an archive
// the tool refuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <set>

#include "caveforg/tests/hero_walk.h"
#include "classic/core/hero_record.h"
#include "classic/core/item_record_layouts.h"
#include "classic/core/level_record.h"
#include "classic/core/location_record.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff_record.h"
#include "classic/tests/saved_hero.h"
#include "classic/tests/snapshot_lines.h"
#include "platform/cp437.h"
#include "platform/tests/pty_program.h"
#include "platform/tests/run_program.h"
#include "platform/tests/scratch_path.h"
#include "tests/game_dirs.h"

namespace {

namespace fs = std::filesystem;
using namespace classic::mapchar;
using pc::testing::read_file;
using pc::testing::write_file;

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};
using Map = std::vector<std::string>;

class WholeRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = pc::testing::scratch_name("caveforg-run");
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "snaps");
    // Every file the build places in the game directory but the two games.
    game_dirs::copy_placed_files(game_dirs::GameDir::kClassic, folder_,
                                 [](const fs::path& file) { return file != "classic" && file != "caveforg"; });
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Into the game and past the adventure's welcome and its story pages, a key
  // each; the keys after them come once the pages are gone.
  const std::string kIn = "{F4}{wait 50}" + std::string(6, ' ') + "{wait 10}";

  pc::testing::ProgramRun run(const fs::path& program, const std::string& keys, std::vector<std::string> args = {},
                              const std::string& clock = "2000-01-01T10:20:30") {
    write_file(folder_ / "keys.txt", keys);
    return pc::testing::run_program(program, folder_,
                                    {{"NDV_FRONTEND", "headless"},
                                     {"NDV_KEYS", (folder_ / "keys.txt").string()},
                                     {"NDV_SNAPS", (folder_ / "snaps").string()},
                                     {"NDV_CLOCK", clock},
                                     {"NDV_DRIVE_C", folder_.string()}},
                                    args);
  }
  // The random adventure made by caveforg, then Bjorn made for it by HEROGN,
  // as a player begins: his save and the adventure's levels in the folder.
  void make_adventure_and_hero(const std::string& clock = "2000-01-01T10:20:30") {
    auto made = run(fs::path(NDV_CLASSIC_DIR) / "caveforg", "", {}, clock);
    ASSERT_EQ(made.exit_code, 0) << made.output;
    auto hero = run(folder_ / "HEROGN.EXE", "2Bjorn{Enter}111{Enter}x");
    ASSERT_EQ(hero.exit_code, 0) << hero.output;
  }
  classic::HeroRecord saved_hero() { return classic::testing::read_saved_hero(folder_ / "BJORN.NVS"); }
  std::vector<std::string> snap(const std::string& name) {
    return classic::testing::snapshot_lines(folder_ / "snaps" / (name + ".txt"));
  }
  bool screen_has(const std::string& name, const std::string& text) {
    for (const std::string& line : snap(name))
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  // The level's map, and its doors opened and its objects cleared, so a walk
  // meets no closed door, creature, trap or thing (those have commands and
  // turns of their own).
  Map prepare_level(int n) {
    fs::path cve = folder_ / ("RNDLV" + std::to_string(n) + ".CVE");
    std::string bytes = read_file(cve);
    classic::LevelRecord rec;
    classic::decode_level(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), rec);
    Map map;
    for (int y = 1; y <= 23; ++y) {
      std::string row = classic::page_row_text(rec.pages[0], y);
      for (char& c : row)
        if (uint8_t(c) == kDoor || uint8_t(c) == kHiddenDoor || uint8_t(c) == kLockedDoor) c = char(kOpenDoor);
      classic::set_page_row_text(rec.pages[0], y, row);
      map.push_back(row);
    }
    classic::encode_level(rec, reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
    write_file(cve, bytes);
    write_file(folder_ / ("RNDLV" + std::to_string(n) + ".SMB"), std::string(9113, '\0'));
    return map;
  }

  // A level file as caveforg wrote it, `bytes` long (a building's or the
  // village's); `whole` false when the file is not that long.
  classic::LevelRecord written_level(const std::string& file, size_t bytes, bool* whole = nullptr) {
    const std::string data = read_file(folder_ / file);
    EXPECT_EQ(data.size(), bytes) << file;
    if (whole) *whole = data.size() == bytes;
    classic::LevelRecord rec;
    if (data.size() == bytes) classic::decode_level(reinterpret_cast<const uint8_t*>(data.data()), data.size(), rec);
    return rec;
  }

  // A building's level as caveforg wrote it, its page's rows; empty when the
  // file is not a whole level.
  Map building_map(const std::string& name) {
    bool whole = false;
    const classic::LevelRecord rec = written_level(name + ".CVE", classic::kCaveRecordBytes, &whole);
    if (!whole) return {};
    Map map;
    for (int y = 1; y <= 23; ++y) map.push_back(classic::page_row_text(rec.pages[0], y));
    return map;
  }

  static Point find(const Map& map, uint8_t ch) {
    for (int y = 1; y <= 23; ++y)
      for (int x = 1; x <= 40; ++x)
        if (uint8_t(map[size_t(y - 1)][size_t(x - 1)]) == ch) return {x, y};
    return {};
  }

  // Arrow keys along a shortest way over plain floor and open doors.
  static std::string walk(const Map& map, Point from, Point to) {
    std::map<std::pair<int, int>, Point> back;
    std::deque<Point> todo{from};
    back[{from.x, from.y}] = from;
    while (!todo.empty() && !(todo.front() == to)) {
      Point p = todo.front();
      todo.pop_front();
      const Point steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (Point d : steps) {
        Point n{p.x + d.x, p.y + d.y};
        if (n.x < 1 || n.x > 40 || n.y < 1 || n.y > 23 || back.count({n.x, n.y})) continue;
        uint8_t c = uint8_t(map[size_t(n.y - 1)][size_t(n.x - 1)]);
        if (!(n == to) && c != kFloor && c != kLitFloor && c != kOpenDoor) continue;
        back[{n.x, n.y}] = p;
        todo.push_back(n);
      }
    }
    EXPECT_TRUE(back.count({to.x, to.y})) << "no way from " << from.x << "," << from.y << " to " << to.x << "," << to.y;
    std::string keys;
    for (Point p = to; !(p == from);) {
      Point q = back[{p.x, p.y}];
      keys.insert(0, p.x > q.x ? "{Right}" : p.x < q.x ? "{Left}" : p.y > q.y ? "{Down}" : "{Up}");
      p = q;
    }
    return keys;
  }

  fs::path folder_;
};

TEST_F(WholeRunTest, AHeroWalksFromTheVillageIntoAShopAndDownTheCaveAndBack) {
  ASSERT_NO_FATAL_FAILURE(make_adventure_and_hero());

  Map level[4];
  for (int n = 1; n <= 3; ++n) level[n] = prepare_level(n);
  Point up[4], down[4];
  for (int n = 1; n <= 3; ++n) {
    up[n] = find(level[n], n == 1 ? kExit : kUpStairs);
    down[n] = find(level[n], kDownStairs);
  }
  auto above = [](Point p) { return Point{p.x, p.y - 1}; };

  // The welcome and its five story pages, then the village: to the general
  // store's door, in and out again; then to the cave mouth.
  std::string keys = kIn + "{F1}{snap village}";
  keys += "{Left}{Left}{Down}{Down}{Down}{Left}y{wait 50}{F1}{snap shop}";
  keys += "{Right}y{wait 50}{F1}{snap outside}";
  keys += "{Down}{Down}{Down}{Down}{Down}{Down}{Right}{Right}{Down}y{wait 50}{F1}{snap level1}";
  // Down three levels.
  keys += walk(level[1], above(up[1]), down[1]) + "y{wait 50}{F1}{snap level2}";
  keys += walk(level[2], above(up[2]), down[2]) + "y{wait 50}{F1}{snap level3}";
  // And back up: the arrival cell lies above the stair up.
  keys += "{Down}y{wait 50}{F1}{snap back2}";
  keys += walk(level[2], above(down[2]), up[2]) + "y{wait 50}{F1}{snap back1}";
  keys += walk(level[1], above(down[1]), up[1]) + "y{wait 50}{F1}{snap home}Qy";
  auto session = run(fs::path(NDV_CLASSIC_DIR) / "classic", keys, {"BJORN"});
  ASSERT_EQ(session.exit_code, 0) << session.output;

  EXPECT_TRUE(screen_has("village", "Loc: 20,12 Map: 1,1"));
  EXPECT_TRUE(screen_has("shop", "Loc: 18,8 Map: 1,1")) << "beside the store's way out";
  EXPECT_TRUE(screen_has("shop", "\u263B\u2194")) << "the hero beside the way out";
  EXPECT_TRUE(screen_has("outside", "Loc: 18,15 Map: 1,1"));
  auto at = [](Point p) { return "Loc: " + std::to_string(p.x) + "," + std::to_string(p.y) + " "; };
  EXPECT_TRUE(screen_has("level1", at(above(up[1]))));
  EXPECT_TRUE(screen_has("level2", at(above(up[2]))));
  EXPECT_TRUE(screen_has("level3", at(above(up[3]))));
  EXPECT_TRUE(screen_has("back2", at(above(down[2]))));
  EXPECT_TRUE(screen_has("back1", at(above(down[1]))));
  EXPECT_TRUE(screen_has("home", "Loc: 20,21 Map: 1,1")) << "out in the village above the cave mouth";

  const classic::HeroRecord h = saved_hero();
  EXPECT_EQ(h.level_name, "");
  EXPECT_EQ(h.x, 20);
  EXPECT_EQ(h.y, 21);
}

// The adventure's welcome and its five story pages come at every start of a
// session in it, here over the cave's first level where the hero was saved, a
// key each. When they are gone the map is as it was, and a key typed behind
// the last one is the game's; Esc ends them at once.
TEST_F(WholeRunTest, TheWelcomeComesAtEveryStartAndAKeyEndsItCleanly) {
  ASSERT_NO_FATAL_FAILURE(make_adventure_and_hero());
  prepare_level(1);
  const fs::path classic = fs::path(NDV_CLASSIC_DIR) / "classic";
  auto down = run(classic,
                  kIn + "{Left}{Left}{Down}{Down}{Down}{Left}y{wait 50}{Right}y{wait 50}" +
                      "{Down}{Down}{Down}{Down}{Down}{Down}{Right}{Right}{Down}y{wait 50}{snap down}Qy",
                  {"BJORN"});
  ASSERT_EQ(down.exit_code, 0) << down.output;
  const classic::HeroRecord there = saved_hero();
  ASSERT_EQ(there.level_name, "RNDLV1");
  const std::vector<std::string> level1 = snap("down");
  ASSERT_EQ(level1.size(), 25u);

  std::string keys = "{F4}{wait 50}{snap welcome}";
  const char* const numerals[] = {"I", "II", "III", "IV", "V"};
  for (const char* n : numerals) keys += std::string(" {snap page") + n + "}";
  auto paged = run(classic, keys + " {snap after}{F1}{snap told}Qy", {"BJORN"});
  ASSERT_EQ(paged.exit_code, 0) << paged.output;
  const std::vector<std::string> welcome = snap("welcome");
  ASSERT_EQ(welcome.size(), 25u);
  EXPECT_NE(welcome[4].find("Welcome to NdV-RandomAdv"), std::string::npos) << welcome[4];
  EXPECT_NE(welcome[14].find("[ Press a key ]"), std::string::npos) << welcome[14];
  for (const char* n : numerals) {
    const std::vector<std::string> page = snap(std::string("page") + n);
    ASSERT_EQ(page.size(), 25u) << n;
    EXPECT_NE(page[6].find(std::string("Story: Page ") + n + " "), std::string::npos) << page[6];
  }
  EXPECT_EQ(snap("after"), level1) << "the map as it was";
  const std::string location = "Loc: " + std::to_string(there.x) + "," + std::to_string(there.y) + " ";
  EXPECT_TRUE(screen_has("told", location)) << "the key behind the pages is the game's";

  auto ended = run(classic, "{F4}{wait 50}{Esc}{snap ended}{F1}{snap told}Qy", {"BJORN"});
  ASSERT_EQ(ended.exit_code, 0) << ended.output;
  EXPECT_EQ(snap("ended"), level1) << "Esc ended the welcome at once";
  EXPECT_TRUE(screen_has("told", location));
}

// At this start time a feral dog of the first level was drawn onto the cell
// where the hero arrives from the village. It waits beside that cell instead,
// drawn on the map, not hidden under the hero.
TEST_F(WholeRunTest, TheCreatureNearTheArrivalIsInSightOnTheFirstLevel) {
  ASSERT_NO_FATAL_FAILURE(make_adventure_and_hero("2000-01-01T10:00:10"));

  std::string smb = read_file(folder_ / "RNDLV1.SMB");
  std::vector<Point> creatures;
  for (size_t r = 1; r <= 300; ++r) {
    classic::MapStuff m = classic::decode_map_stuff(reinterpret_cast<const uint8_t*>(smb.data()) + r * 13);
    if (m.kind == classic::stuff::kCreature) creatures.push_back({m.x, m.y});
  }
  ASSERT_TRUE(std::count(creatures.begin(), creatures.end(), Point{30, 15})) << "the dog beside the arrival";
  EXPECT_FALSE(std::count(creatures.begin(), creatures.end(), Point{31, 15}));

  // From the village's arrival past the general store to the cave mouth.
  std::string keys = kIn + "{F1}{Left}{Left}";
  for (int i = 0; i < 9; ++i) keys += "{Down}";
  keys += "{Right}{Right}{Down}y{wait 50}{F1}{snap level1}Qy";
  auto session = run(fs::path(NDV_CLASSIC_DIR) / "classic", keys, {"BJORN"});
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_TRUE(screen_has("level1", "Loc: 31,15 "));
  // Map cell x, y is screen column x + 1 of row y + 1.
  const std::string row = snap("level1").at(15);
  EXPECT_NE(row.find("\u2502d\u263B"), std::string::npos) << row << ": the dog, then the hero";
}

// The village's armourer keeps a lit shop: a hero who comes in sees her across
// the floor from the door, and a ware two steps and more from her is bought at
// its price, not stolen, as in the Vale's store.
TEST_F(WholeRunTest, TheArmourerIsSeenAcrossHerLitShopAndSellsAWareFarFromHer) {
  ASSERT_NO_FATAL_FAILURE(make_adventure_and_hero());
  const classic::HeroRecord before = saved_hero();

  // The shop's floor, its keeper, and the first ware on its shelves that
  // stands two steps or more from her and that the hero can pay.
  const Map shop = building_map("RNDARM");
  ASSERT_FALSE(shop.empty());
  const std::string smb = read_file(folder_ / "RNDARM.SMB"), ard = read_file(folder_ / "RNDADV.ARD");
  std::vector<classic::MapStuff> things;
  for (size_t r = 1; (r + 1) * classic::kMapStuffBytes <= smb.size(); ++r)
    things.push_back(classic::decode_map_stuff(reinterpret_cast<const uint8_t*>(smb.data()) + r * classic::kMapStuffBytes));
  ASSERT_EQ(things[0].kind, 4);
  const Point keeper{things[0].x, things[0].y};
  Point ware;
  int value = 0, price = 0;
  for (const classic::MapStuff& m : things) {
    if (m.kind != classic::stuff::kArmour || std::max(std::abs(m.x - keeper.x), std::abs(m.y - keeper.y)) < 2) continue;
    const auto armour = classic::decode_ard(reinterpret_cast<const uint8_t*>(ard.data()) +
                                            size_t(m.value) * classic::kArdRecordBytes);
    if (armour.price > before.gold) continue;
    ware = {m.x, m.y}, value = m.value, price = armour.price;
    break;
  }
  ASSERT_NE(value, 0) << "a ware the hero can pay, away from the armourer";

  // From the village's arrival round the general store to the armoury's door;
  // the hero comes in beside the way out, at 18,8.
  std::string keys = kIn + "{F1}{Left}";
  for (int i = 0; i < 5; ++i) keys += "{Down}";
  keys += "{Right}{Right}{Right}{Right}{Down}{Right}y{wait 50}{F1}{snap shop}";
  keys += walk(shop, {18, 8}, ware) + "{snap ware},{snap asked}" + std::string(6, ' ') + "y{snap bought}  Qy";
  auto session = run(fs::path(NDV_CLASSIC_DIR) / "classic", keys, {"BJORN"});
  ASSERT_EQ(session.exit_code, 0) << session.output;

  EXPECT_TRUE(screen_has("shop", "Loc: 18,8 Map: 1,1"));
  // Map cell x, y is screen column x + 1 of row y + 1: the keeper on her lit floor.
  const std::string row = snap("shop").at(size_t(keeper.y));
  EXPECT_NE(row.find("\u2219A\u2219"), std::string::npos) << row << ": the armourer seen from the door";
  EXPECT_TRUE(screen_has("asked", "Shopkeeper says")) << "watched, not unseen";
  EXPECT_FALSE(screen_has("asked", "out of sight"));
  const classic::HeroRecord after = saved_hero();
  EXPECT_EQ(after.level_name, "RNDARM");
  EXPECT_EQ(after.law_counter, 0) << "bought, not stolen";
  EXPECT_EQ(after.gold, before.gold - price);
  EXPECT_TRUE(std::count(after.armours.begin(), after.armours.end(), value)) << "armour " << value;
}

// The errands of the village are had in every adventure: the store's counter
// sells the rope the office guard Sten asks for. The hero buys it there, the
// store's keeper watching, walks to the office and trades it to Sten, who takes
// the very rope he bought and pays for it.
TEST_F(WholeRunTest, TheRopeOfTheStoresCounterIsTradedToTheOfficeGuard) {
  ASSERT_NO_FATAL_FAILURE(make_adventure_and_hero());
  const classic::HeroRecord before = saved_hero();
  const std::string thd = read_file(folder_ / "RNDADV.THD");
  const classic::ThdRecord rope =
      classic::decode_thd(reinterpret_cast<const uint8_t*>(thd.data()) + 4 * classic::kThdRecordBytes);
  ASSERT_EQ(rope.name, "Rope");
  // Into the store, beside its way out at 18,8; up past the shelves to the
  // rope on the counter at 12,6; pick it up and buy it.
  std::string keys = kIn + "{Left}{Left}{Down}{Down}{Down}{Left}y{wait 50}";
  keys += "{Up}{Left}{Left}{Left}{Left}{Left}{Left}{Up}{F1}{snap counter},{snap asked}" + std::string(6, ' ') +
          "y{snap bought}  ";
  // Out again, down the village to the office's door at 28,19, in beside its
  // way out, and the chat with Sten at 12,9.
  keys += "{Down}{Right}{Right}{Right}{Right}{Right}{Right}{Down}{Right}y{wait 50}";
  keys += "{Down}{Down}{Down}{Down}{Down}";
  for (int i = 0; i < 9; ++i) keys += "{Right}";
  keys += "{Up}{Right}y{wait 50}{F1}{snap office}";
  keys += "{F5}c{Right}{Right}{Down}{Down}{Down} 1ROPE{Enter}{snap traded}BYE{Enter}{snap farewell} Qy";
  auto session = run(fs::path(NDV_CLASSIC_DIR) / "classic", keys, {"BJORN"});
  ASSERT_EQ(session.exit_code, 0) << session.output;

  EXPECT_TRUE(screen_has("counter", "Loc: 12,6 Map: 1,1"));
  EXPECT_TRUE(screen_has("asked", "Shopkeeper says")) << "bought, the keeper watching";
  EXPECT_TRUE(screen_has("office", "Loc: 10,6 Map: 1,1")) << "beside the office's way out";
  EXPECT_TRUE(screen_has("traded", "You give Rope to")) << "the rope of the counter is the one Sten wants";
  EXPECT_TRUE(screen_has("traded", "Here`s your gold, 6 gold")) << "the line goes on at \"pieces\"";
  const classic::HeroRecord after = saved_hero();
  EXPECT_EQ(after.level_name, "RNDTR");
  EXPECT_EQ(after.gold, before.gold - rope.price + 6);
  EXPECT_FALSE(std::count(after.items.begin(), after.items.end(), 4)) << "the rope went to Sten";
}

// A hero without the keys in the Doom-Tower: the hall's walls and its first key
// door keep him out of the rooms above, however he walks north; the passage by
// the west wall leads him to the tower's first page, on the keys it wants.
TEST_F(WholeRunTest, WithoutTheKeysTheTowerKeepsTheHeroInItsHallAndShowsItsFirstPage) {
  ASSERT_NO_FATAL_FAILURE(make_adventure_and_hero());

  auto times = [](const char* key, int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += key;
    return keys;
  };
  // North from the village's arrival to the tower; the hero comes in at 19,21.
  std::string keys = kIn + "{F1}" + times("{Up}", 7) + "y{wait 50}{F1}{snap tower}";
  // Straight north from the hall, beside the first key door, then into it.
  keys += "{Left}{Left}" + times("{Up}", 16) + "{Right}{Up}o{Up}{snap locked} ";
  // Along the passage to the first page; the marker's tune plays out before the Space comes.
  keys += times("{Left}", 4) + times("{Up}", 11) + times("{Right}", 3) + "{wait 3000}{snap important} {snap page}  Qy";
  auto session = run(fs::path(NDV_CLASSIC_DIR) / "classic", keys, {"BJORN"});
  ASSERT_EQ(session.exit_code, 0) << session.output;

  EXPECT_TRUE(screen_has("tower", "Loc: 19,21 Map: 1,1"));
  // Map cell x, y is screen column x + 1 of row y + 1: the hero still in the
  // hall, two cells west of the way out, below the door he cannot open.
  const std::string hall = snap("locked").at(21);
  EXPECT_NE(hall.find("\u263B\u00B7\u2194"), std::string::npos) << hall;
  EXPECT_TRUE(screen_has("locked", "It is well-locked, you need a key"));
  EXPECT_TRUE(screen_has("page", "Three keys open its inner doors."));
  const classic::HeroRecord h = saved_hero();
  EXPECT_EQ(h.level_name, "RNDTW");
  EXPECT_EQ(h.x, 17);
  EXPECT_EQ(h.y, 10);
}

// A run ends when a creature comes into view: from the village's arrival the
// hero runs east (Ctrl+F, the run key of 6), and the saddled horse grazing by
// the well comes into sight at his first step; he stops there and is told
// what lies under him, while before he would have run on until the horse was
// close.
TEST_F(WholeRunTest, ARunEndsWhereACreatureComesIntoView) {
  ASSERT_NO_FATAL_FAILURE(make_adventure_and_hero());

  const std::string keys = kIn + "{F1}{snap before}\x06{wait 500}{snap stopped}" +
                           "{F1}{snap where}Qy";
  auto session = run(fs::path(NDV_CLASSIC_DIR) / "classic", keys, {"BJORN"});
  ASSERT_EQ(session.exit_code, 0) << session.output;

  // No creature in sight at the arrival; the horse after the first step. The
  // map's rows lie between the frame's first two bars.
  auto horses = [this](const std::string& name) {
    const std::string bar = "\u2551";
    long n = 0;
    for (const std::string& line : snap(name)) {
      if (line.rfind(bar, 0) != 0) continue;
      const size_t end = line.find(bar, bar.size());
      n += std::count(line.begin() + long(bar.size()), end == std::string::npos ? line.end() : line.begin() + long(end), 'H');
    }
    return n;
  };
  EXPECT_TRUE(screen_has("before", "Loc: 20,12 Map: 1,1"));
  EXPECT_EQ(horses("before"), 0);
  EXPECT_EQ(horses("stopped"), 1);
  EXPECT_TRUE(screen_has("stopped", "There is empty area here."));
  EXPECT_TRUE(screen_has("where", "Loc: 21,12 Map: 1,1")) << "one step, then the run ended";
  EXPECT_EQ(saved_hero().x, 21);
}

// A horse on a swamp takes a way of its own at every step, not one step in
// five: the hero walks to the saddled horse by the village's well, rides it
// into the swamp in the south-east and rides on, each step toward the swamp's
// middle; off the swamp the horse goes where he says, on it seldom.
TEST_F(WholeRunTest, AHorseOnTheVillagesSwampTakesAWayOfItsOwnAtEveryStep) {
  ASSERT_NO_FATAL_FAILURE(make_adventure_and_hero());
  bool whole = false;
  const classic::LevelRecord region = written_level("RNDADV.OUT", classic::kRegionRecordBytes, &whole);
  ASSERT_TRUE(whole);
  auto swamp = [&region](Point p) {
    return p.y >= 1 && p.y <= 23 && p.x >= 1 && p.x <= 40 &&
           uint8_t(classic::page_row_text(region.pages[0], p.y)[size_t(p.x - 1)]) == kSwamp;
  };

  // Each step waits a moment of its own, as the horse's draws are seeded from
  // the clock; a space answers the "More" of a horse that gets wild.
  auto steps = [](std::initializer_list<const char*> keys) {
    std::string out;
    for (const char* key : keys) out += std::string(key) + "{wait 100}";
    return out;
  };
  // To the horse as it grazes north-east of the arrival, and into the saddle.
  std::string keys = kIn +
                     steps({"{Right}", "{PgUp}", "{PgUp}", "{PgUp}", "{Right}", "{Right}", "{PgDn}", "{PgUp}"}) +
                     "{F5}r{PgUp}{wait 100}{snap saddled} {wait 100}";
  // South, and south-east to the swamp's north-west corner.
  keys += steps({"{Down}", "{Down}", "{Down}", "{Down}", "{PgDn}", "{PgDn}", "{PgDn}", "{PgDn}", "{PgDn}", "{PgDn}"}) +
          "{snap way0}";
  const std::vector<std::string> ride = {"{PgDn}", "{PgDn}", "{Right}", "{PgUp}", "{PgUp}", "{Up}",   "{Right}", "{PgDn}",
                                         "{Down}", "{Down}", "{PgDn}",  "{Down}", "{Right}", "{PgUp}", "{PgUp}", "{Up}",
                                         "{Home}", "{Up}",   "{Right}", "{Down}", "{Right}", "{PgUp}", "{PgUp}", "{Up}"};
  for (size_t i = 0; i < ride.size(); ++i) keys += ride[i] + "{wait 100} {wait 100}{snap way" + std::to_string(i + 1) + "}";
  auto session = run(fs::path(NDV_CLASSIC_DIR) / "classic", keys + "Qy", {"BJORN"});
  ASSERT_EQ(session.exit_code, 0) << session.output;
  ASSERT_TRUE(screen_has("saddled", "You managed to climb on the")) << "he rides";

  // Where the rider stands in a snapshot: map cell x, y is the x-th character
  // after the frame's bar on row y.
  const std::string rider = pc::cp437_to_utf8(kRidingHero);
  auto rider_at = [&](const std::string& name) {
    const std::vector<std::string> screen = snap(name);
    for (int y = 1; y <= 23 && size_t(y) < screen.size(); ++y) {
      const std::string& line = screen[size_t(y)];
      const size_t at = line.find(rider);
      if (at == std::string::npos || at > line.find("\u2551", 1)) continue;
      const long x = std::count_if(line.begin(), line.begin() + long(at), [](char c) { return (uint8_t(c) & 0xC0) != 0x80; });
      return Point{int(x), y};
    }
    ADD_FAILURE() << "no rider on the map of " << name;
    return Point{};
  };
  const std::map<std::string, Point> ways = {{"{Right}", {1, 0}}, {"{Left}", {-1, 0}}, {"{Down}", {0, 1}},
                                             {"{Up}", {0, -1}},   {"{PgDn}", {1, 1}},  {"{End}", {-1, 1}},
                                             {"{PgUp}", {1, -1}}, {"{Home}", {-1, -1}}};
  Point at = rider_at("way0");
  ASSERT_TRUE(swamp(at)) << "into the swamp at " << at.x << "," << at.y;
  int on_swamp = 0, his_way_on_swamp = 0;
  for (size_t i = 0; i < ride.size(); ++i) {
    const Point to = rider_at("way" + std::to_string(i + 1));
    const Point way = ways.at(ride[i]);
    const bool his_way = to == Point{at.x + way.x, at.y + way.y};
    if (swamp(at)) {
      ++on_swamp;
      his_way_on_swamp += his_way;
    } else {
      EXPECT_TRUE(his_way) << "step " << i + 1 << " from " << at.x << "," << at.y << " off the swamp";
    }
    at = to;
  }
  EXPECT_GE(on_swamp, 12) << "most steps start on the swamp";
  EXPECT_LT(his_way_on_swamp * 3, on_swamp) << his_way_on_swamp << " of " << on_swamp << " steps on the swamp went his way";
}

// A hero without the keys reads Teleport in the Doom-Tower's hall, session
// after session, each begun at a moment of its own: wherever the spell sets
// him down he could have walked to from the hall without a key, so he is never
// shut in a room behind the tower's doors, nor set past one; and the map shows
// him where he landed only.
TEST_F(WholeRunTest, TeleportInTheTowerNeverSetsTheHeroBehindAKeyDoor) {
  ASSERT_NO_FATAL_FAILURE(make_adventure_and_hero());
  bool whole = false;
  const classic::LevelRecord tower = written_level("RNDTW.CVE", classic::kCaveRecordBytes, &whole);
  ASSERT_TRUE(whole);
  const Point hall{19, 21};

  // The wizard's keys cast effect 10, Teleport; its message waits, and the
  // wizard's own teleport is refused.
  const std::string teleport = "Yhrajun{Enter}y10{Enter}{wait 100}{snap cast}  n{wait 100}";
  const char* const kClocks[] = {"2000-01-01T10:20:30", "2000-01-01T06:01:17", "2000-01-02T12:34:56",
                                 "2000-01-03T15:05:09", "2000-02-10T18:42:03", "2000-03-01T21:11:11",
                                 "2001-06-15T03:33:33", "2001-07-04T09:09:47", "2003-11-23T13:57:21",
                                 "2010-12-31T23:48:02"};
  std::set<std::pair<int, int>> landed;
  for (const char* clock : kClocks) {
    // Past the welcome; the first session walks north from the village's
    // arrival into the tower's hall.
    std::string keys = kIn + "{F1}";
    if (clock == kClocks[0]) keys += "{Up}{Up}{Up}{Up}{Up}{Up}{Up}y{wait 50}";
    keys += teleport + "Qy";
    auto session = run(fs::path(NDV_CLASSIC_DIR) / "classic", keys, {"BJORN"}, clock);
    ASSERT_EQ(session.exit_code, 0) << clock << "\n" << session.output;
    EXPECT_TRUE(screen_has("cast", "The world blurs: you stand")) << clock;
    // He shows where he stands now, and no more where he stood.
    int heroes = 0;
    for (const std::string& line : snap("cast"))
      for (size_t at = line.find("\u263B"); at != std::string::npos; at = line.find("\u263B", at + 1)) ++heroes;
    EXPECT_EQ(heroes, 1) << clock;
    const classic::HeroRecord h = saved_hero();
    ASSERT_EQ(h.level_name, "RNDTW") << clock;
    landed.insert({h.x, h.y});
    EXPECT_TRUE(caveforg::testing::hero_reaches(tower, hall.x, hall.y, h.x, h.y))
        << clock << ": set down at " << int(h.x) << "," << int(h.y) << ", behind a key door";
  }
  EXPECT_GT(landed.size(), 3u) << "the spell sets him down at cells of its own choosing";
}

// The office's gold lies in vaults of castle wall: a hero who walks up to a
// vault's key door finds it well-locked, and cannot walk round it to the gold.
TEST_F(WholeRunTest, TheOfficesVaultDoorIsLockedAndItsGoldStaysInside) {
  ASSERT_NO_FATAL_FAILURE(make_adventure_and_hero());
  const Map office = building_map("RNDTR");
  ASSERT_FALSE(office.empty());

  // East from the village's arrival, then south past the casino to the
  // office's door; the hero comes in beside the way out, at 10,6.
  std::string keys = kIn + "{F1}";
  for (int i = 0; i < 7; ++i) keys += "{Right}";
  for (int i = 0; i < 7; ++i) keys += "{Down}";
  keys += "{Right}y{wait 50}{F1}{snap office}";
  keys += walk(office, {10, 6}, {7, 15}) + "{Left}{snap door}o{Left}{snap locked} ";
  // Round the door to the gold behind it, as a door standing free would let him.
  keys += "{Up}{Left}{Left}{Down},{snap around}  Qy";
  auto session = run(fs::path(NDV_CLASSIC_DIR) / "classic", keys, {"BJORN"});
  ASSERT_EQ(session.exit_code, 0) << session.output;

  EXPECT_TRUE(screen_has("office", "Loc: 10,6 Map: 1,1"));
  EXPECT_TRUE(screen_has("locked", "It is well-locked, you need a key"));
  const classic::HeroRecord h = saved_hero();
  EXPECT_EQ(h.level_name, "RNDTR");
  // Up, then the vault's wall stops him twice, and down: back before the door.
  EXPECT_EQ(h.x, 7);
  EXPECT_EQ(h.y, 15);
  EXPECT_EQ(h.gold, 100) << "the vault's gold stays in it";
}

// On a level of the dungeon the map's bottom frame names the level. The
// full-height windows drawn over the map (the inventory, the equipment) draw
// the same bottom line, so the name is still there when they close.
TEST_F(WholeRunTest, TheLevelsNameStaysOnTheFrameWhenAWindowCloses) {
  ASSERT_NO_FATAL_FAILURE(make_adventure_and_hero());

  // From the village's arrival past the general store down the cave mouth.
  std::string keys = kIn + "{F1}{Left}{Left}";
  for (int i = 0; i < 9; ++i) keys += "{Down}";
  keys += "{Right}{Right}{Down}y{wait 50}{snap level1}";
  keys += "i{snap inventory}{Esc}{snap closed}e{snap equipment} {snap unequipped}Qy";
  auto session = run(fs::path(NDV_CLASSIC_DIR) / "classic", keys, {"BJORN"});
  ASSERT_EQ(session.exit_code, 0) << session.output;

  const std::string label = "\u255A\u2550 Level: 1 \u2550";
  for (const char* name : {"level1", "inventory", "closed", "equipment", "unequipped"}) {
    const std::vector<std::string> screen = snap(name);
    ASSERT_EQ(screen.size(), 25u) << name;
    EXPECT_EQ(screen[24].rfind(label, 0), 0u) << name << ": " << screen[24];
  }
  EXPECT_NE(snap("inventory")[0].find(" INVENTORY "), std::string::npos) << snap("inventory")[0];
  EXPECT_NE(snap("equipment")[0].find(" EQUIPMENT "), std::string::npos) << snap("equipment")[0];
  EXPECT_EQ(saved_hero().level_name, "RNDLV1");
}

// A random adventure that is not whole (an older caveforg stopped half way
// left its village without its levels): HEROGN does not take it for a new
// hero, and classic does not play it for a hero made before.
TEST_F(WholeRunTest, AnAdventureNotWholeIsNeitherTakenNorPlayed) {
  ASSERT_NO_FATAL_FAILURE(make_adventure_and_hero());
  fs::remove(folder_ / "RNDADV.LOC");
  for (int n = 1; n <= 18; ++n)
    for (const char* ext : {".CVE", ".SMB"}) fs::remove(folder_ / ("RNDLV" + std::to_string(n) + ext));
  run(folder_ / "HEROGN.EXE", "y2{snap refused}Orm{Enter}111{Enter}x");
  EXPECT_TRUE(screen_has("refused", "That adventure is not made yet: CAVEFORG makes it. Choose another."));
  EXPECT_FALSE(fs::exists(folder_ / "ORM.NVS"));
  auto session = run(fs::path(NDV_CLASSIC_DIR) / "classic", "{F4}{wait 50}{snap game}    ", {"BJORN"});
  EXPECT_EQ(session.exit_code, 1) << session.output;
  EXPECT_TRUE(screen_has("game", "- C:\\RNDADV IS NOT WHOLE: RUN CAVEFORG.EXE - EXITING ..."));
}

// A level change's mark that a damaged disk left empty is settled at the
// start, and what the settling says stays on the screen until a key, before
// the adventure is made.
TEST_F(WholeRunTest, WhatTheSettlingSaysStaysUntilAKey) {
  write_file(folder_ / "LEVEL.MRK", "");
  auto result = run(fs::path(NDV_CLASSIC_DIR) / "caveforg", "{wait 3000}{snap told} {wait 500}");
  EXPECT_EQ(result.exit_code, 0) << result.output;
  EXPECT_TRUE(screen_has("told", "Your last save could not be finished; the game before it is kept."));
  EXPECT_FALSE(fs::exists(folder_ / "LEVEL.MRK"));
  EXPECT_TRUE(fs::exists(folder_ / "RNDADV.LOC")) << "made after the key";
}

// Played in a terminal, as ./play caveforg starts it: once the adventure is
// made, the terminal keeps its title and the line that says it is ready, and
// nothing of the screen it started the archive tool from.
TEST_F(WholeRunTest, InATerminalItLeavesItsTitleAndTheReadyLineAlone) {
  pc::testing::PtyProgram terminal;
  ASSERT_TRUE(terminal.start(fs::path(NDV_CLASSIC_DIR) / "caveforg", folder_, {{"NDV_DRIVE_C", folder_.string()}}));
  EXPECT_EQ(terminal.wait(), 0) << terminal.output();
  EXPECT_EQ(pc::testing::lines_left_on_terminal(terminal.output()),
            "CaveForg 1.00 - random adventures for the classic game\n"
            "The random adventure RNDADV is ready. Create a hero for it with HEROGN.EXE.\n");
  EXPECT_TRUE(fs::exists(folder_ / "RNDLV18.CVE"));
}

TEST_F(WholeRunTest, WithoutTheArchiveToolNothingIsMade) {
  fs::remove(folder_ / "PKUNZIP.EXE");
  auto result = run(fs::path(NDV_CLASSIC_DIR) / "caveforg", "{snap missing}{Enter}");
  EXPECT_EQ(result.exit_code, 1) << result.output;
  EXPECT_TRUE(screen_has("missing", "PKUNZIP.EXE missing from C:\\!"));
  EXPECT_TRUE(screen_has("missing", "Please: COPY PKUNZIP.EXE to C:\\!"));
  EXPECT_FALSE(fs::exists(folder_ / "RNDADV.LOC"));
  EXPECT_FALSE(fs::exists(folder_ / "RNDLV1.CVE"));
  EXPECT_EQ(read_file(folder_ / "ADVENTS.NDV"), read_file(fs::path(NDV_CLASSIC_DIR) / "ADVENTS.NDV"));
}

TEST_F(WholeRunTest, AnArchiveTheToolRefusesStopsTheRunBeforeAnyFileIsOpened) {
  // A member that would land outside the game directory: the tool refuses it
  // and says so in its exit code; caveforg reports that and makes nothing.
  std::string zip = read_file(folder_ / "RNDADV.DTA");
  const std::string member = "RNDADV.CRD";
  for (size_t at = zip.find(member); at != std::string::npos; at = zip.find(member, at + 1))
    zip.replace(at, member.size(), "../ADV.CRD");
  write_file(folder_ / "RNDADV.DTA", zip);
  auto result = run(fs::path(NDV_CLASSIC_DIR) / "caveforg", "");
  EXPECT_EQ(result.exit_code, 1) << result.output;
  EXPECT_FALSE(fs::exists(folder_ / "RNDADV.LOC"));
  EXPECT_FALSE(fs::exists(folder_ / "RNDALCH.SMB"));
  EXPECT_FALSE(fs::exists(folder_.parent_path() / "ADV.CRD"));
}

}  // namespace
