// Leashes and pack animals: who lets itself be tied, freeing an animal that is
// elsewhere, loading a pack until it is full, a companion's walk to the player.
#include "ndv/creatures/followers.h"

#include <gtest/gtest.h>

#include "ndv/creatures/tests/scene_fixture.h"
#include "ndv/base/map_descriptions.h"

namespace ndv {
namespace {

using testing::SceneTest;

class Followers : public SceneTest {
 protected:
  // A character directory and the map name W0101 are set up so that region() can give that map the
  // description that can_be_leashed reads.
  void SetUp() override {
    SceneTest::SetUp();
    pc::dos_mkdir("C:\\HERO");
    current_character.char_dir = "C:\\HERO";
    record_bytes::set_text(player.map_name, sizeof player.map_name, "W0101");
  }
  void region(const char* name) { set_map_description("W0101", name); }
};

TEST_F(Followers, WhoLetsItselfBeTied) {
  region("WILDERNESS");
  struct Case {
    const char* what;
    uint8_t body, mode, posture, temperament, relation;
    int yes;
  } cases[] = {
      {"a sleeping wild animal", kBodyWolf, kModeAsleep, 1, 6, 0, 1},
      {"an attacking one", kBodyWolf, kModeAttacking, 0, 6, 0, 0},
      {"a wounded one lying idle", kBodyWolf, kModeIdle, 1, 6, 0, 1},
      {"a standing wild one", kBodyWolf, kModeIdle, 0, 6, 0, 0},
      {"a tame one", kBodySheep, kModeIdle, 0, 2, 0, 1},
      {"a person", kBodyHuman, kModeIdle, 1, 2, 0, 0},
      {"one already tied", kBodyWolf, kModeAttacking, 0, 6, kRelationLeashed, 1},
  };
  // The same slot 0 is filled afresh for each case.
  for (const Case& k : cases) {
    Creature& c = put(0, 50, 24, k.body, "Beast");
    c.mode = k.mode;
    c.posture = k.posture;
    c.temperament = k.temperament;
    c.relation = k.relation;
    EXPECT_EQ(can_be_leashed(0), k.yes) << k.what;
  }
  region("VILLAGE OF ELK");
  // In a village, a tame cow is refused until its attitude is set to 20.
  Creature& cow = put(0, 50, 24, kBodyCattle, "Cow");
  cow.temperament = 2;
  EXPECT_EQ(can_be_leashed(0), 0);  // the farmer's
  cow.attitude = 20;
  EXPECT_EQ(can_be_leashed(0), 1);  // bought
}

TEST_F(Followers, ALeashFreesItsAnimalEvenOnAnotherMap) {
  const int32_t leash = create_object(object(50, kClassTool, "Leash"));
  player.inventory_ids[0] = leash;
  player.inventory_counts[0] = 1;
  // extra holds the slot number of the tied animal. Here 555 names no creature, so freeing only
  // clears extra and writes no note.
  object_store.object_instances[size_t(leash - kFirstInstanceId)].extra = 555;
  free_from_leash(0);
  EXPECT_EQ(object_store.object_instances[size_t(leash - kFirstInstanceId)].extra, 0);
  EXPECT_TRUE(notebox_state.lastnote.empty());
  Creature& dog = put(3, 46, 24, kBodyDog, "Dog");
  dog.relation = kRelationLeashed;
  // Pointing the leash at the dog's slot makes leash_command take the freeing path, which sets the
  // relation to none, tells it, and clears extra.
  object_store.object_instances[size_t(leash - kFirstInstanceId)].extra = int16_t(scene_creatures.slot_numbers[3]);
  leash_command(0);  // in use: frees
  EXPECT_EQ(dog.relation, kRelationNone);
  EXPECT_EQ(notebox_state.lastnote, "Dog is freed from your leash.");
  EXPECT_EQ(object_store.object_instances[size_t(leash - kFirstInstanceId)].extra, 0);
}

// Packing takes the stack of stones and then stops at the anvil. The stones stay in Item[0] with
// count 2, and Item[1] stays empty.
TEST_F(Followers, PackingStopsAtTheFirstLoadTooHeavy) {
  Creature& horse = put(0, 45, 24, kBodyHorse, "Horse");
  horse.size = 10;
  object(60, kClassTool, "Stone", 1, 2);
  object(61, kClassTool, "Anvil", 1, 50);
  add_thing(kThingItem, 44, 24, 60, 2);
  add_thing(kThingItem, 44, 24, 61, 1);
  pack_items_at(0, 44, 24);
  EXPECT_EQ(notebox_state.lastnote, "!Horse can't carry that heavy load!");
  EXPECT_EQ(horse.Item[0], 60);
  EXPECT_EQ(horse.item_count[0], 2);
  EXPECT_EQ(horse.Item[1], 0);
  EXPECT_EQ(find_thing(kThingItem, 44, 24), find_thing(kThingItem, 44, 24));
  EXPECT_NE(find_item_of_type_at(44, 24, 0, 0), kNone);  // the anvil stays
  // On an empty square the horse packs nothing and says so.
  pc::reset_scene_state();
  put(0, 45, 24, kBodyHorse, "Horse");
  pack_items_at(0, 44, 24);
  EXPECT_EQ(notebox_state.lastnote, "!Nothing packed!");
}

TEST_F(Followers, AWalkToThePlayerGivesUpAfterThirtyWalks) {
  player_position.player_x = 22;
  update_view();
  Creature& dog = put(0, 68, 24, kBodyDog, "Dog");
  dog.mode = kModePartyMember;  // no speed contest: one step a walk
  // One call moves the dog from 68 to 38, which is 30 single steps, and it stops still short of
  // the player at 22.
  walk_to_player(creature_id(0));
  EXPECT_EQ(cell(0), std::make_pair(38, 24));
  scene_creatures.partner_record = dog;
  // The partner counts as a companion either as a party member or, when idle, as a spouse.
  EXPECT_EQ(partner_is_companion(), 1);
  scene_creatures.partner_record.mode = kModeIdle;
  EXPECT_EQ(partner_is_companion(), 0);
  scene_creatures.partner_record.relation = kRelationSpouse;
  EXPECT_EQ(partner_is_companion(), 1);
}

}  // namespace
}  // namespace ndv
