// Companions and healing: the kit check, the adventure's reaction limits,
// joining, the healer's fee and his treatment, the soldier's suspicion.
#include "ndv/talk/companions.h"

#include <gtest/gtest.h>

#include "ndv/talk/conversation_engine.h"
#include "ndv/talk/equipment_file.h"
#include "ndv/talk/tests/talk_fixture.h"
#include "ndv/world/region_flags.h"

namespace ndv::testing {
namespace {

// Templates 10 to 13 are food, drink, a weapon and a tunic; region_flags is cleared so the villain
// count starts at 0.
class CompanionTest : public TalkTest {
 protected:
  void SetUp() override {
    TalkTest::SetUp();
    shape(10, "Dried meat", 7, 1.0f);
    shape(11, "Waterskin", 3, 1.0f);
    shape(12, "Spear", 1, 3.0f);
    shape(13, "Tunic", 2, 1.0f);
    region_flags = {};
  }
  static void shape(int id, const char* name, uint8_t object_class, float weight) {
    name_template(id, name);
    object_store.object_templates[id].object_class = object_class;
    object_store.object_templates[id].weight = object_store.object_templates[id].full_weight = weight;
  }
  // Puts a count of one template into a slot of the partner's items.
  static void carry(int slot, int id, int count) {
    scene_creatures.partner_record.Item[slot] = id;
    scene_creatures.partner_record.item_count[slot] = uint8_t(count);
  }
  // A partner with the food and drink weights, two weapons and four clothes.
  static void kit(int food, int drink) {
    carry(0, 10, food);
    carry(1, 11, drink);
    carry(2, 12, 2);
    carry(3, 13, 4);
  }
};

TEST_F(CompanionTest, AFifteenDayKitNeedsTenFoodAndTwoDrink) {
  const struct {
    int food, drink;
    bool joins;
  } cases[] = {{10, 2, true}, {9, 2, false}, {10, 1, false}};
  for (const auto& c : cases) {
    scene_creatures.partner_record = Creature{};
    conversation_state = {};
    said().clear();
    kit(c.food, c.drink);
    check_companion_equipment(15);
    // Joined or not, the conversation is asked to end.
    EXPECT_EQ(scene_creatures.partner_record.mode, c.joins ? kModePartyMember : kModeAwaitingKit) << c.food << c.drink;
    EXPECT_EQ(conversation_state.end_requested, 1);
    if (c.joins) { EXPECT_EQ(scene_creatures.partner_record.days_left, 15); }
    // A partner short of kit keeps the 15 days in goal_x.
    if (!c.joins) { EXPECT_EQ(scene_creatures.partner_record.goal_x, 15); }
  }
}

TEST_F(CompanionTest, ClothesAreWornFromThePack) {
  for (int i = 0; i < 3; ++i) carry(i, 13, 1);
  // Worn slots 0 to 2 are already taken, so only two of the three tunics go on.
  scene_creatures.partner_record.worn[0] = scene_creatures.partner_record.worn[1] = scene_creatures.partner_record.worn[2] = 99;
  const EquipmentCounts c = write_equipment_file(0);
  EXPECT_EQ(scene_creatures.partner_record.worn[3], 13);
  EXPECT_EQ(scene_creatures.partner_record.worn[4], 13);
  EXPECT_EQ(scene_creatures.partner_record.Item[2], 13);
  EXPECT_EQ(scene_creatures.partner_record.Item[0] + scene_creatures.partner_record.Item[1], 0);
  // Six clothes: the three worn before, the two put on and the one left in the pack.
  EXPECT_EQ(c.partner_clothes, 6);
}

// A slot of a damaged record that holds a thing but a count of 0 holds
// nothing: it is neither worn, nor counted, nor handed over.
TEST_F(CompanionTest, AThingWithACountOfZeroIsNoThing) {
  carry(0, 13, 0);
  carry(1, 10, 0);
  const EquipmentCounts c = write_equipment_file(0);
  for (int32_t worn : scene_creatures.partner_record.worn) EXPECT_EQ(worn, 0);
  EXPECT_EQ(scene_creatures.partner_record.item_count[0], 0);
  EXPECT_EQ(c.partner_clothes, 0);
  EXPECT_EQ(c.partner_food, 0);
  // The call with 1 is the one that hands food over.
  write_equipment_file(1);
  EXPECT_EQ(said_text().find("gives you"), std::string::npos) << said_text();
  EXPECT_EQ(scene_creatures.partner_record.item_count[1], 0);
}

TEST_F(CompanionTest, FoodIsHandedOverOnce) {
  carry(0, 10, 2);
  // Of two meats one is given, and the second call refuses.
  write_equipment_file(1);
  EXPECT_EQ(said_text(), "act:gives you one Dried meat.\n");
  EXPECT_EQ(scene_creatures.partner_record.item_count[0], 1);
  write_equipment_file(1);
  EXPECT_EQ(said().back(), "say:I've helped you enough now...");
  EXPECT_EQ(scene_creatures.partner_record.item_count[0], 1);
}

// Food asked for with no row free in the pack stays with the partner, and
// may be asked for again.
TEST_F(CompanionTest, FoodForAFullPackStaysWithThePartner) {
  const auto ids = fill_pack();
  carry(0, 10, 2);
  write_equipment_file(1);
  expect_pack(ids);
  // The full pack leaves both meats in the partner's slot.
  EXPECT_EQ(scene_creatures.partner_record.Item[0], 10);
  EXPECT_EQ(scene_creatures.partner_record.item_count[0], 2);
  EXPECT_EQ(said_text().find("gives you"), std::string::npos) << said_text();
  // food_given stays 0, so the food may be asked for again.
  EXPECT_EQ(conversation_state.food_given, 0);
}

TEST_F(CompanionTest, AdventureCompanionsByReaction) {
  write_script("GENERAL.CHT", "");
  // A partner with courage 3 refuses the adventure and shows the NOADV.TAL text.
  scene_creatures.partner_record.courage = 3;
  handle_topic("FEL0");
  EXPECT_EQ(said_text(), "text:NOADV.TAL\n");
  said().clear();
  scene_creatures.partner_record.courage = 1;
  kit(10, 2);
  // With courage 1 and a full kit he joins for 15 days.
  handle_topic("FEL3");
  EXPECT_EQ(said()[0], "say:Sounds good to me. But you must equip me for this adventure.");
  EXPECT_EQ(scene_creatures.partner_record.mode, kModePartyMember);
  EXPECT_EQ(scene_creatures.partner_record.days_left, 15);
  scene_creatures.partner_record.mode = 0;
  said().clear();
  // JOINETY makes him a party member with no days counted.
  handle_topic("JOINETY");
  EXPECT_EQ(said_text(),
            "say:Alright. I will follow you from now on. \n"
            "act:joins you becoming your party member.\n"
            "say:Let's go on then...I'm burning to get moving!\n");
  EXPECT_EQ(scene_creatures.partner_record.days_left, 0);
}

TEST_F(CompanionTest, FoodWorthSixPaidTwiceHeals) {
  // Meat worth 6: one piece leaves the healer waiting for more, a second pays him.
  object_store.object_templates[10].value = 6.0f;
  write_script("GENERAL.CHT", "HEAL ME\n*START*\n%HEALING_REQ\n*END*\n");
  scene_creatures.partner_record.relation = kRelationMedicineMan;
  player.player_wound_table.kind[2] = 3;
  // Wound 2 bleeds; wound 5 heals at 2.
  player.player_wound_table.bleeding[2] = 4;
  player.player_wound_table.kind[5] = 20;
  player.wound_healing[5] = 2;
  handle_topic("HEAL ME");
  conversation(10, 1, 2);
  EXPECT_EQ(scene_creatures.partner_record.mode, kModeAwaitingPayment);
  EXPECT_NE(said_text().find("text:MED_MORE.TAL\n"), std::string::npos);
  said().clear();
  conversation(10, 1, 2);
  EXPECT_EQ(scene_creatures.partner_record.mode, kModeIdle);
  const std::string text = said_text();
  EXPECT_NE(text.find("text:MED_PAID.TAL\nact:carefully examines your body.\n"
                      "text:HEAL_DIS.TAL\ntext:HEAL_WO.TAL\ntext:HEAL_FI.TAL\n"),
            std::string::npos)
      << text;
  // The treatment stops the bleeding, sets wound 2 healing to between 2 and 4, and raises wound 5
  // to 4.
  EXPECT_EQ(player.player_wound_table.bleeding[2], 0);
  EXPECT_GE(player.wound_healing[2], 2);
  EXPECT_LE(player.wound_healing[2], 4);
  EXPECT_EQ(player.wound_healing[5], 4);
}

TEST_F(CompanionTest, ASoldierSuspectsTheVillain) {
  scene_creatures.partner_record.relation = kRelationSoldier;
  write_script("GENERAL.CHT", "");
  // With no villains he takes the player for someone else and apologises.
  conversation(0, 0, 1);
  EXPECT_EQ(said()[0], "say:Ooops. Sorry. I though you were someone else.");
  said().clear();
  region_flags.villain_count = 2;
  conversation(0, 0, 1);
  // With villains about, their count is cleared and he turns hostile.
  EXPECT_EQ(region_flags.villain_count, 0);
  EXPECT_EQ(scene_creatures.partner_record.mode, kModeHostile);
  EXPECT_EQ(said().back(), "act:gets angry.");
}

TEST_F(CompanionTest, TheMorningTalkOfACompanionShortOfFood) {
  scene_creatures.partner_record.mode = kModePartyMember;
  scene_creatures.partner_record.days_left = 2;
  // A companion who did not eat loses a day: 2 becomes 1, and he tells how long he stays.
  turn_flags.companion_ate = 0;
  companion_morning_talk();
  EXPECT_EQ(scene_creatures.partner_record.days_left, 1);
  EXPECT_EQ(said()[1], "say:My food supplies have ran out.");
  EXPECT_NE(said().back().find("leave you after 1 days."), std::string::npos);
  said().clear();
  scene_creatures.partner_record.days_left = 0;
  // With no days left he says goodbye and goes idle.
  companion_morning_talk();
  EXPECT_EQ(scene_creatures.partner_record.mode, kModeIdle);
  EXPECT_EQ(said().back(), "say:Goodbye and best wishes!");
}

}  // namespace
}  // namespace ndv::testing
