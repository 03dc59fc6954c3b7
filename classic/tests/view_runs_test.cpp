// Whole runs of classic on the random adventure: what the player sees beside
// the hero and in the message lines, from the front menu on. A rat sitting on
// gold east of the hero, a mud crawler south of him that rushes and misses, a
// hare fleeing beside the stairs up to the west, and two long weapon names.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "classic/tests/program_runs.h"

namespace {

using namespace classic::testing;

class ViewRunTest : public RandomAdventureRunTest {
 protected:
  // Creature n as a plain awake beast of one action a turn.
  void beast(int n, const char* name, char glyph, uint8_t attitude, uint8_t role) {
    classic::CrdRecord c = creature(n);
    c.name = name;
    c.glyph = std::string(1, glyph);
    c.personal_name.clear();
    c.attitude = attitude;
    c.role = role;
    c.active = 1;
    c.speech.clear();
    c.talk = 0;
    c.fierceness = 0;
    c.trigger_row = 0;
    c.vanish_countdown = 0;
    c.wits = 1;
    c.speed = 5;
    c.hit_points = c.max_hit_points = 10;
    c.items = {0, 0, 0, 0};
    c.weapons = {0, 0, 0, 0};
    c.attack_skill = 0;  // never hits
    c.attack_types = {4, 0, 0, 0};  // rushes at the hero
    c.damage_dice = {1, 0, 0, 0};
    put_creature(n, c);
  }
  void stairs_up_at(int x, int y) {
    std::string level = read_file(folder_ / "RNDLV1.CVE");
    classic::LevelRecord rec;
    classic::decode_level(reinterpret_cast<const uint8_t*>(level.data()), level.size(), rec);
    std::string row = classic::page_row_text(rec.pages[0], y);
    row[size_t(x - 1)] = char(classic::mapchar::kUpStairs);
    classic::set_page_row_text(rec.pages[0], y, row);
    classic::encode_level(rec, reinterpret_cast<uint8_t*>(level.data()), level.size());
    write_file(folder_ / "RNDLV1.CVE", level);
  }
  // The map window's row of page row y, from page column 1 (screen column 2).
  std::string map_row(const std::string& snap, int y) {
    const std::vector<std::string> screen = lines(snap.c_str());
    if (screen.size() <= size_t(y)) return "";
    const std::string& line = screen[size_t(y)];
    const size_t from = line.find("║");
    if (from == std::string::npos) return "";
    return line.substr(from + std::string("║").size());
  }
  // The n-th character (1-based page column) of a map row as UTF-8 text.
  static std::string cell_of(const std::string& row, int x) {
    size_t at = 0;
    for (int i = 1; i < x && at < row.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(row[at]);
      at += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    }
    if (at >= row.size()) return "";
    const unsigned char c = static_cast<unsigned char>(row[at]);
    return row.substr(at, c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4);
  }
};

// The hero at 20,12 rests a turn: the rat on the gold shows as the rat, the
// crawler's long miss is read to its last piece before the hare's escape is
// told, the hare's letter is gone from its cell, and the hero stays in sight
// while the rat's "Pass it" question waits. The weapons line shows both names.
TEST_F(ViewRunTest, CreaturesBesideTheHeroAndEveryPieceOfAMessage) {
  beast(1, "Cave rat", 'r', 0, 13);  // sitting: it neither moves nor reacts
  beast(2, "Mud crawler", 'm', 1, 0);
  beast(3, "Hare", 'H', 13, 0);
  lay_object(1, 9, 21, 12, 5);  // five gold pieces under the rat
  lay_object(2, 4, 21, 12, 1);
  lay_object(3, 4, 20, 13, 2);
  lay_object(4, 4, 17, 11, 3);
  stairs_up_at(16, 11);
  classic::WpdRecord knife = weapon(3), staff = weapon(5);
  knife.name = "Hunting knife";
  staff.name = "Iron-shod staff";
  put_weapon(3, knife);
  put_weapon(5, staff);
  hero_.weapons[2] = 5;
  hero_.second_weapon = 5;

  auto session = play(kIn + "{snap start}.{snap crawler} {snap tail} {snap escape} {snap fled}{Right}{wait 10}{snap pass}n"
                            "{snap stayed}Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;

  // The rat on its gold, beside the hero.
  const std::string start = map_row("start.txt", 12);
  EXPECT_EQ(cell_of(start, 21), "r") << start;
  EXPECT_EQ(cell_of(map_row("start.txt", 11), 17), "H") << map_row("start.txt", 11);

  // The crawler's miss in two pieces; the second stays up, with "More", until a key.
  const std::string miss = "Mud crawler rushes towards you but you are quickly and it doesn`t hit you.";
  const std::string first = message("crawler.txt"), tail = message("tail.txt");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.back(), '>') << first;
  EXPECT_EQ(first.substr(0, 20), miss.substr(0, 20));
  EXPECT_EQ(tail, "doesn`t hit you.") << tail;
  EXPECT_NE(lines("tail.txt")[17].find("-- More (Press Space) --"), std::string::npos) << lines("tail.txt")[17];
  EXPECT_EQ(message("escape.txt"), "You see Hare escaping away from this level.");

  // The hare's cell shows the floor again.
  EXPECT_EQ(cell_of(map_row("fled.txt", 11), 17), cell_of(map_row("fled.txt", 11), 18)) << map_row("fled.txt", 11);
  EXPECT_EQ(cell_of(map_row("fled.txt", 11), 16), "<") << map_row("fled.txt", 11);

  // The question, with the hero and the rat beside him on screen.
  EXPECT_EQ(message("pass.txt"), "Cave rat blocking you. Pass it (Y/N)?");
  const std::string asked = map_row("pass.txt", 12);
  EXPECT_EQ(cell_of(asked, 20), "☻") << asked;
  EXPECT_EQ(cell_of(asked, 21), "r") << asked;
  EXPECT_EQ(cell_of(map_row("stayed.txt", 12), 20), "☻");
  EXPECT_EQ(saved_hero().x, 20);

  // Both weapons readable inside the panel's box.
  const std::string panel = lines("start.txt")[19];
  EXPECT_NE(panel.find("Weapons: Hunting kni.○Iron-shod st.║"), std::string::npos) << panel;
}

// A tame dog ten steps east of the hero stands on something while he rests a
// turn: an item goes into its paws with its name said, whether it lies as a
// plain, a magic or a kind-one item (caveforg lays food and scrolls so); gold,
// a corpse, a weapon or an item number past the item file stays where it
// lies, and the game goes on.
TEST_F(ViewRunTest, ATameDogPicksUpOnlyItems) {
  struct Case {
    uint8_t kind;
    int value;
    bool picked;
  };
  const std::string apple = item(4).name;
  for (const Case& c : {Case{3, 4, true}, Case{6, 4, true}, Case{7, 4, true}, Case{9, 5, false},
                        Case{5, 30000, false}, Case{1, 4, false}, Case{3, 30000, false}}) {
    beast(1, "Tame dog", 'd', 11, 0);
    objects_.assign(objects_.size(), '\0');
    lay_object(1, c.kind, 30, 12, c.value);
    lay_object(2, 4, 30, 12, 1);
    auto session = play(kIn + ".{snap said}   Qy");
    ASSERT_EQ(session.exit_code, 0) << session.output << c.value;
    const std::string said = message("said.txt");
    EXPECT_EQ(said.find("Tame dog picks " + apple + "."), c.picked ? 0u : std::string::npos) << said;
    EXPECT_EQ(object(1).kind, c.picked ? 100 : c.kind) << int(c.kind) << " " << c.value;
    EXPECT_EQ(creature(1).items[0], c.picked ? c.value : 0) << int(c.kind) << " " << c.value;
  }
}

// The hero walks west through the dark to the level's outer edge and bumps
// it: the way he came stays on his explored map, on the screen as he walks
// back and in the seen map the quit saves.
TEST_F(ViewRunTest, BumpingTheLevelsEdgeKeepsWhatWasSeen) {
  std::string level = read_file(folder_ / "RNDLV1.CVE");
  classic::LevelRecord rec;
  classic::decode_level(reinterpret_cast<const uint8_t*>(level.data()), level.size(), rec);
  for (int y = 2; y <= 22; ++y) {
    std::string row(40, char(classic::mapchar::kFloor));
    row.back() = char(classic::mapchar::kRock);
    if (y != 12) row.front() = char(classic::mapchar::kRock);
    classic::set_page_row_text(rec.pages[0], y, row);
  }
  classic::encode_level(rec, reinterpret_cast<uint8_t*>(level.data()), level.size());
  write_file(folder_ / "RNDLV1.CVE", level);
  auto session = play(kIn + keys_times("{Left}", 19) + "{snap edge}{Left}{wait 50} {Right}{Right}{snap back}Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_EQ(saved_hero().x, 3);
  const std::string edge = map_row("edge.txt", 12), back = map_row("back.txt", 12);
  ASSERT_NE(cell_of(edge, 12), " ") << edge;
  for (int x : {8, 12, 16}) EXPECT_EQ(cell_of(back, x), cell_of(edge, x)) << back;
  const std::string seen = read_file(folder_ / "RNDLV1.MAP");
  ASSERT_GE(seen.size(), 2 * classic::kPageBytes);
  std::array<uint8_t, classic::kPageBytes> page{};
  std::copy_n(seen.data() + classic::kPageBytes, classic::kPageBytes, page.begin());
  EXPECT_EQ(classic::page_row_text(page, 12).substr(7, 10), std::string(10, char(classic::mapchar::kFloor)))
      << classic::page_row_text(page, 12);
}

// A creature number past the creature file (a damaged level) is said once,
// not with a More at every turn.
TEST_F(ViewRunTest, ACreatureNumberPastTheFileIsToldOnce) {
  lay_object(1, 4, 25, 12, 700);
  auto session = play(kIn + ".{snap first} .{snap second} .{snap third}Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_EQ(message("first.txt"), "FAILED TO READ CREATURE #700! INFORM TO PROGRAMMER!");
  for (const char* snap : {"second.txt", "third.txt"})
    EXPECT_EQ(message(snap).find("FAILED TO READ"), std::string::npos) << message(snap);
}

}  // namespace
