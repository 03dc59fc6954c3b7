// The inventory screen: the pack sorted under its class headers with its
// letters, the keys of the chooser, the class a command wants, the hint topic
// of an object, and the text of one inventory line.
#include "ndv/items/item_chooser.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ndv/items/clothing_weapon_tables.h"
#include "ndv/items/tests/pack_fixture.h"

namespace ndv {
namespace {

using testing::enter;
using testing::escape;
using testing::extended;
using testing::type_keys;

// Each test runs on the pack, screen and object state that PackTest sets up; the only addition
// here is a reader that gives back the whole pack so a test can compare it in one expectation.
class ItemChooserTest : public testing::PackTest {
 protected:
  // The pack as (id, letter) rows; a header shows as (id, -1).
  static std::vector<std::pair<int, int>> rows() {
    std::vector<std::pair<int, int>> r;
    // Reading stops at the first empty row, so any object after a gap in the pack is not returned.
    for (int row = 0; row < kInventoryRows && player.inventory_ids[row] != 0; ++row) {
      const int letter = inventory_screen.item_letters[row];
      // kNoRow marks a row with no letter, which is a header; mapping it to -1 keeps the expected
      // vectors short.
      r.push_back({player.inventory_ids[row], letter == kNoRow ? -1 : letter});
    }
    return r;
  }
};

TEST_F(ItemChooserTest, ThePackIsSortedUnderItsClassHeadersWithItsLetters) {
  const int32_t bread = carry("Rye bread", kClassFood, 1.0f);
  const int32_t shirt = carry("Linen shirt", kClassClothing, 1.5f);
  const int32_t knife = carry("Knife", kClassWeapon, 1.0f);
  sort_inventory_by_class();
  // Only objects get letters, numbered 0, 1, 2 down the pack, and headers get none. Header ids 1,
  // 2 and 7 put the knife, shirt and bread in that order, although the bread was carried first.
  EXPECT_EQ(rows(), (std::vector<std::pair<int, int>>{{1, -1}, {knife, 0}, {2, -1}, {shirt, 1}, {7, -1}, {bread, 2}}));
  // Sorted again, the old headers are dropped and made afresh.
  sort_inventory_by_class();
  // Three headers and three objects make six rows; if the old headers were kept, the second sort
  // would give more.
  EXPECT_EQ(rows().size(), 6u);
}

TEST_F(ItemChooserTest, AWeaponOfTypeThreeIsAToolInPackOrder) {
  const int32_t rope = carry("Rope", kClassTool, 2.0f);
  // The handaxe is a weapon by class, but type 3 makes it sort under the tool header 6.
  const int32_t axe = carry("Handaxe", kClassWeapon, 3.0f, 1, [](ObjectRecord& o) { o.type = 3; });
  const int32_t torch = carry("Torch", kClassTool, 1.0f);
  const int32_t knife = carry("Knife", kClassWeapon, 1.0f);
  sort_inventory_by_class();
  // Within a group the carry order holds: rope, axe, torch take letters 1 to 3 after the knife's
  // 0.
  EXPECT_EQ(rows(), (std::vector<std::pair<int, int>>{{1, -1}, {knife, 0}, {6, -1}, {rope, 1}, {axe, 2}, {torch, 3}}));
}

TEST_F(ItemChooserTest, AFullPackLosesNoObjectHeadersGiveWay) {
  std::set<int> carried;
  // 48 objects cycle through classes 1 to 8, so eight groups would each want a header.
  for (int i = 0; i < 48; ++i) {
    const uint8_t object_class = uint8_t(1 + i % 8);
    const std::string name = "Thing " + std::to_string(i);
    // Each object gets a different count, 1 to 48, so a lost or merged row would change the total.
    carried.insert(carry(name.c_str(), object_class, 1.0f, 1 + i));
  }
  sort_inventory_by_class();
  std::set<int> kept;
  int headers = 0, total = 0;
  for (int row = 0; row < kInventoryRows; ++row) {
    const int32_t id = player.inventory_ids[row];
    // Ids from kFirstInstanceId up are objects; smaller nonzero ids are headers.
    if (id >= kFirstInstanceId) {
      kept.insert(id);
      total += player.inventory_counts[row];
    } else if (id != 0) {
      ++headers;
    }
  }
  EXPECT_EQ(kept, carried);
  // The counts 1 + 2 + ... + 48 add to 48 * 49 / 2 = 1176.
  EXPECT_EQ(total, 48 * 49 / 2) << "every count came along";
  // Only the rows the 48 objects leave free can hold headers, and these go to the first two
  // groups.
  EXPECT_EQ(headers, 2) << "the first groups keep their headers";
  // Row 0 holds header 1, the header of the first group.
  EXPECT_EQ(player.inventory_ids[0], 1);
}

// A pack of fifty objects has no room for headers: the chooser opens on row
// "a" and Up goes back to it.
TEST_F(ItemChooserTest, AFullPackOpensOnItsFirstRowAndUpReachesIt) {
  // Every row is an apple, so no row is left for a header.
  for (int i = 0; i < kInventoryRows; ++i) carry(("Apple " + std::to_string(i)).c_str(), kClassFood, 0.2f);
  reset_inventory_cursor();
  ASSERT_NO_FATAL_FAILURE(type_keys({enter()}));
  // With no header, Enter on the opening cursor takes row 0, which carries letter 0.
  EXPECT_EQ(choose_item("Eat what?", 0), 0);
  EXPECT_EQ(inventory_screen.item_letters[0], 0);
  // The cursor goes 0, 1, 2, 1, 0 and then stays at 0 on the third Up, so Enter takes row 0 again.
  ASSERT_NO_FATAL_FAILURE(type_keys({extended(pc::scan::kDown), extended(pc::scan::kDown), extended(pc::scan::kUp),
                                     extended(pc::scan::kUp), extended(pc::scan::kUp), enter()}));
  EXPECT_EQ(choose_item("Eat what?", 0), 0);
  // With a header in row 0 the chooser still opens below it.
  for (int row = 4; row < kInventoryRows; ++row) player.inventory_ids[row] = player.inventory_counts[row] = 0;
  reset_inventory_cursor();
  // Up from the opening row does not move onto row 0, so Enter gives row 1.
  ASSERT_NO_FATAL_FAILURE(type_keys({extended(pc::scan::kUp), enter()}));
  EXPECT_EQ(choose_item("Eat what?", 0), 1);
}

TEST_F(ItemChooserTest, KeysChooseByLetterEnterAndEscape) {
  // Twenty-eight apples use letters 0 to 27.
  for (int i = 0; i < 28; ++i) carry(("Apple " + std::to_string(i)).c_str(), kClassFood, 0.2f);
  ASSERT_NO_FATAL_FAILURE(keys("B"));
  const int row = choose_item("Eat what?", 0);
  // Lowercase a to z are letters 0 to 25 and uppercase A is 26, so B is 27. The header in row 0
  // moves each object down one row, so B is row 28.
  ASSERT_EQ(row, 28) << "B is letter 27, under the header in row 0";
  EXPECT_EQ(inventory_screen.item_letters[size_t(row)], 27);
  // Enter takes the highlighted object: the first under its header; down twice.
  ASSERT_NO_FATAL_FAILURE(type_keys({extended(pc::scan::kDown), extended(pc::scan::kDown), enter()}));
  EXPECT_EQ(choose_item("Eat what?", 0), 3);
  ASSERT_NO_FATAL_FAILURE(type_keys({escape()}));
  EXPECT_EQ(choose_item("Eat what?", 0), kNoRow);
  // A letter no object carries does nothing; the screen stays until Escape.
  ASSERT_NO_FATAL_FAILURE(keys("C"));
  ASSERT_NO_FATAL_FAILURE(type_keys({escape()}));
  EXPECT_EQ(choose_item("Eat what?", 0), kNoRow);
  // The chooser reads every key that was typed, including the ignored C.
  EXPECT_EQ(pc::keyboard_count(), 0);
}

TEST_F(ItemChooserTest, AnEmptyPackGivesNothingAndTheScreenComesBack) {
  // The screen is saved so the test can check that the chooser puts back exactly what it covered.
  const auto before = frame();
  ASSERT_NO_FATAL_FAILURE(type_keys({enter()}));
  EXPECT_EQ(choose_item("INVCOM", 0), kNoRow);
  EXPECT_EQ(frame(), before);
}

TEST_F(ItemChooserTest, TheInventoryCommandWantsItsClass) {
  carry("Knife", kClassWeapon, 1.0f);
  const int32_t bread = carry("Rye bread", kClassFood, 1.0f);
  // Command key 'E' makes the chooser accept only its class: letter a, the knife, is refused with
  // the note that note() builds from "*EF", and letter b, the bread, is returned.
  inventory_screen.command_key = 'E';
  ASSERT_NO_FATAL_FAILURE(keys("a"));
  EXPECT_EQ(choose_item("INVCOM", 0), kNoRow);
  EXPECT_EQ(notebox_state.lastnote, note("*EF"));
  ASSERT_NO_FATAL_FAILURE(keys("b"));
  EXPECT_EQ(choose_item("INVCOM", 0), row_of(bread));
  // Right and Left walk the command column round.
  ASSERT_NO_FATAL_FAILURE(
      type_keys({extended(pc::scan::kRight), extended(pc::scan::kRight), extended(pc::scan::kRight), escape()}));
  choose_item("INVCOM", 0);
  EXPECT_EQ(inventory_screen.command_key, 'i');
  change_inventory_command(-1);
  EXPECT_EQ(inventory_screen.command_key, 'a');
}

TEST_F(ItemChooserTest, TheHintTopicOfAnObject) {
  struct Case {
    const char* name;
    uint8_t object_class;
    const char* topic;
  };
  // In these cases a garment's last word is uppercased and a weapon keeps its whole name. A name
  // with a brace is cut one character before the brace: the space in "Rye bread {old}" and the 'p'
  // in "Map{x}".
  const Case cases[] = {
      {"Leather shirt", kClassClothing, "SHIRT"},
      {"Long Ring Hauberk", kClassClothing, "HAUBERK"},
      {"Knife", kClassWeapon, "Knife"},
      {"Rye bread {old}", kClassFood, "Rye bread"},
      {"Map{x}", kClassWritten, "Ma"},
  };
  for (const Case& c : cases) {
    // The record is cleared on each pass, so no field from an earlier case reaches the next one.
    object_store.current_object = cleared_object_record(c.object_class);
    record_bytes::set_text(object_store.current_object.name, sizeof object_store.current_object.name, c.name);
    EXPECT_EQ(item_hint_topic(), c.topic) << c.name;
  }
  EXPECT_TRUE(topic_in_index("SHIRT"));
  EXPECT_TRUE(topic_in_index("Knife"));
}

TEST_F(ItemChooserTest, TheInventoryLine) {
  struct Case {
    const char* what;
    int count;
    float weight, full;
    uint8_t object_class, type, flags, quality;
    int16_t extra;
    const char* has;
    const char* ends;
  };
  // The fields are what, count, weight, full weight, class, type, flags, quality, extra, a
  // required piece and the required ending. In the ending, the two characters after "]" are marks:
  // the first is 1 or 2 for the wielding hand, "!" for a lit torch or "u" for a tool in use, and
  // the second is "*" when worn. "." fills either place. Three at 0.1 lbs total 0.3 and show "<1".
  // The half-eaten bread weighs 0.5 of 1.0, which shows as 50% left.
  const Case cases[] = {
      {"three light ones", 3, 0.1f, 0.1f, kClassTool, 0, 0, 5, 0, " * 3", " [total <1 lbs].."},
      {"one heavy one", 1, 4.5f, 4.5f, kClassTool, 0, 0, 5, 0, "", " [4 lbs].."},
      {"half eaten", 1, 0.5f, 1.0f, kClassFood, 0, 0, 5, 0, " {50% left}", " [<1 lbs].."},
      {"an empty vessel", 1, 0.05f, 1.0f, kClassContainer, 100, 0, 5, 0, "", " [<1 lbs].."},
      {"decorated", 1, 1.0f, 1.0f, kClassTool, 0, 0, 148, 0, "   (decorated)", "lbs].."},
      {"badly decorated", 1, 1.0f, 1.0f, kClassTool, 0, 0, 147, 0, " (bad decor.)", "lbs].."},
      {"a good skin", 1, 1.0f, 1.0f, kClassSkin, 0, 0, 2, 0, " (good)", "lbs].."},
      {"worn and wielded", 1, 1.0f, 1.0f, kClassWeapon, 0, kWorn | kWieldedPrimary, 5, 0, "", "lbs]1*"},
      {"second hand", 1, 1.0f, 1.0f, kClassWeapon, 0, kWieldedSecondary, 5, 0, "", "lbs]2."},
      {"a lit torch", 1, 1.0f, 1.0f, kClassTool, 14, 0, 5, 1, "", "lbs]!."},
      {"a tool in use", 1, 1.0f, 1.0f, kClassTool, 2, 0, 5, 1, "", "lbs]u."},
  };
  for (const Case& c : cases) {
    // The object is carried with no modifier, and its fields are set afterwards so that one loop
    // serves every case.
    const int32_t id = carry("Thing", c.object_class, c.weight, c.count, nullptr);
    ObjectRecord& o = object(id);
    o.full_weight = c.full;
    o.type = c.type;
    o.flags = c.flags;
    o.quality = c.quality;
    o.extra = c.extra;
    const std::string line = object_line(id, c.count);
    EXPECT_NE(line.find(c.has), std::string::npos) << c.what << ": " << line;
    EXPECT_EQ(line.substr(line.size() - std::string(c.ends).size()), c.ends) << c.what << ": " << line;
    // No line may show "100", neither the empty vessel's type nor any percentage.
    EXPECT_EQ(line.find("100"), std::string::npos) << c.what;
  }
  // A long line is cut to 43 characters and "..", then its marks.
  const int32_t long_one = carry("Woollen undergarment of a king", kClassClothing, 3.0f, 12);
  const std::string cut = object_line(long_one, 12);
  EXPECT_EQ(cut.size(), 47u);
  // The line is 43 characters, then "..", then the two marks "..", making 47; the weight text is
  // cut off with the rest.
  EXPECT_EQ(cut.substr(43), "....");
  // A rope in use names the animal it leads.
  scene_creatures.creature_table[3].body = kBodyCattle;
  std::strcpy(scene_creatures.creature_table[3].shown_name, "Cow");
  scene_creatures.slot_numbers[3] = 77;
  const int32_t rope = carry("Rope", kClassTool, 2.0f, 1, [](ObjectRecord& o) {
    o.type = 9;
    o.extra = 77;
  });
  const std::string leash = object_line(rope, 1);
  // A result of 0 from rfind at position 0 means the line starts with the leash text.
  EXPECT_EQ(leash.rfind("Rope   (Cow leash)", 0), 0u) << leash;
  // The leading rope is marked "u" like any tool in use.
  EXPECT_EQ(leash.substr(leash.size() - 2), "u.");
}

TEST_F(ItemChooserTest, TheContainerWordOfAName) {
  const struct {
    const char* name;
    uint8_t object_class;
    const char* word;
  } cases[] = {
      {"Wooden mug of water", kClassContainer, "Wooden mug"},
      {"Empty wooden cup", kClassContainer, "wooden cup"},
      {"Flask", kClassContainer, "Potion"},
      {"Rope", kClassTool, "Rope"},
  };
  // In these cases the container word is the part before " of ", loses a leading "Empty ", becomes
  // "Potion" for a flask, and a name that is not a container comes back whole.
  for (const auto& c : cases) {
    object_store.current_object = cleared_object_record(c.object_class);
    record_bytes::set_text(object_store.current_object.name, sizeof object_store.current_object.name, c.name);
    EXPECT_EQ(container_name(), c.word) << c.name;
  }
}

// What F1 offers on a garment or a weapon has a page of its own in the
// game-info: every last word of the clothing table and every weapon's name.
TEST_F(ItemChooserTest, EveryGarmentAndWeaponHasItsGameInfoPage) {
  // Every clothing-table and weapon-table entry must reach an index topic through item_hint_topic.
  for (const Garment& g : clothing_table) {
    object_store.current_object = cleared_object_record(kClassClothing);
    record_bytes::set_text(object_store.current_object.name, sizeof object_store.current_object.name, g.name);
    EXPECT_TRUE(topic_in_index(item_hint_topic())) << g.name;
  }
  for (const Weapon& w : weapon_table) {
    object_store.current_object = cleared_object_record(kClassWeapon);
    record_bytes::set_text(object_store.current_object.name, sizeof object_store.current_object.name, w.name);
    EXPECT_TRUE(topic_in_index(item_hint_topic())) << w.name;
  }
  // These names are looked up directly, not through the hint topic.
  for (const char* common : {"Torch", "Rope", "Skis", "Fishing rod", "Rye bread", "Dried fish", "Arrow"})
    EXPECT_TRUE(topic_in_index(common)) << common;
}

}  // namespace
}  // namespace ndv
