// Barter: the goods picked for a price, what is never asked for, the fur
// trader's choice, the answers Yes, No, Quit and Another, and the partner's
// own goods traded with the goods handed over once.
#include "ndv/talk/barter.h"

#include <gtest/gtest.h>

#include <array>

#include "ndv/base/record_bytes.h"
#include "ndv/talk/tests/talk_fixture.h"

namespace ndv::testing {
namespace {

// Each test starts with a partner shown as "Trader".
class BarterTest : public TalkTest {
 protected:
  void SetUp() override {
    TalkTest::SetUp();
    record_bytes::set_text(scene_creatures.partner_record.shown_name, 40, "Trader");
  }
  // An object of the player's own in the pack row: its instance id.
  static int32_t own(int row, const char* name, uint8_t object_class, float value, int count, uint8_t flags = 0) {
    // The pack row's object is kept in object_instances at the row's own index.
    ObjectRecord& o = object_store.object_instances[size_t(row)];
    o = ObjectRecord{};
    record_bytes::set_text(o.name, 30, name);
    o.object_class = object_class;
    o.value = value;
    o.flags = flags;
    o.weight = o.full_weight = 0.5f;
    // Row 0 gets kFirstInstanceId, so the tests can find the row's goods among the partner's items
    // by this id.
    const int32_t id = kFirstInstanceId + row;
    player.inventory_ids[row] = id;
    player.inventory_counts[row] = count;
    return id;
  }
  // How many of the pack row belong to the current offer.
  static int quantity(int row) { return barter_offer.deal_quantities[size_t(row)]; }
  static void choose(const std::string& keys) {
    // Each key is queued as an answer, read in order by the dialogue.
    for (char c : keys) dialogue_record.choices.push_back(c);
  }
};

TEST_F(BarterTest, APriceOfNothingFindsNothing) {
  own(0, "Arrow", kClassWeapon, 2.0f, 10);
  choose("Y");
  // A price of 0: barter gives 0, says so and takes nothing.
  EXPECT_EQ(barter(0.0f), 0);
  EXPECT_EQ(said()[0], "say:Hmph... You don't have anything I need.");
  EXPECT_EQ(player.inventory_counts[0], 10);
}

TEST_F(BarterTest, TenArrowsOfTwoAgainstSevenAreOfferedThreeTimes) {
  own(0, "Arrow", kClassWeapon, 2.0f, 10);
  // Arrows worth 2 against 7: three make 6, a fourth would make 8, so three are picked and 6
  // returned.
  EXPECT_FLOAT_EQ(pick_goods(7.0f, 0, 200), 6.0f);
  EXPECT_EQ(quantity(0), 3);
  EXPECT_EQ(make_offer(7.0f, 0, 0), 0) << "nothing else fills the rest";
  // A knife fills it: the offer is told entry by entry.
  own(1, "Knife", kClassWeapon, 2.0f, 1);
  // With the knife added, three arrows and the knife make the offer.
  ASSERT_EQ(make_offer(7.0f, 0, 0), 1);
  said().clear();
  list_offer();
  // Each entry is told on its own line; the knife is "your only" because its row holds one.
  EXPECT_EQ(said_text(), "say:3 times Arrow \nsay:and Knife (your only) \nsay:- is that alright with you?\n");
  // The whole stack is told so.
  barter_offer.deal_quantities = {};
  // A quantity equal to the whole row, 10 of 10, is told as "(all of them)".
  barter_offer.deal_quantities[0] = 10;
  said().clear();
  list_offer();
  EXPECT_EQ(said()[0], "say:10 times Arrow (all of them) ");
}

TEST_F(BarterTest, WornAndWieldedGoodsAreNeverAskedAndTheFurTraderTakesTannedFurs) {
  own(0, "Tunic", kClassClothing, 5.0f, 1, kWorn);
  own(1, "Spear", kClassWeapon, 5.0f, 1, kWieldedPrimary);
  own(2, "Axe", kClassWeapon, 5.0f, 1, kWieldedSecondary);
  // Twenty tries, and not one offers a worn or wielded thing.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(make_offer(3.0f, 0, 0), 0);
  own(3, "Tanned fox fur", kClassSkin, 4.0f, 1);
  own(4, "Tanned elk hide", kClassSkin, 4.0f, 1);  // no fur
  own(5, "Knife", kClassWeapon, 4.0f, 1);
  // cover[1] set marks the fox fur as fur; the elk hide keeps 0.
  object_store.object_instances[3].cover[1] = 1;
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(make_offer(3.0f, 5, 5), 1);
    EXPECT_EQ(quantity(3), 1);
    // Only the fox fur is offered, never the elk hide or the knife.
    EXPECT_EQ(quantity(4) + quantity(5), 0);
  }
  scene_creatures.partner_record.relation = kRelationForeignTrader;
  // A foreign trader with no fur in the pack tells what furs he wants; Q then ends with -1.
  object_store.object_instances[3].cover[1] = 0;
  choose("Q");
  EXPECT_EQ(barter(3.0f), -1);
  EXPECT_EQ(said()[0], "say:We want furs - tanned furs. Fox, lynx, pine-marten and more. Thick and fine furs of the "
                       "north. You understand?");
}

TEST_F(BarterTest, AnswersYesNoQuitAndAnother) {
  own(0, "Arrow", kClassWeapon, 2.0f, 10);
  const struct {
    const char* keys;
    int result;
    int arrows_left;
  } cases[] = {{"Y", 1, 7}, {"N", 0, 10}, {"Q", -1, 10}, {"AY", 1, 7}, {"AAN", 0, 10}};
  for (const auto& c : cases) {
    own(0, "Arrow", kClassWeapon, 2.0f, 10);
    // The partner is reset each time, so his first slot must hold the arrows just handed over.
    scene_creatures.partner_record = Creature{};
    dialogue_record.choices.clear();
    choose(c.keys);
    EXPECT_EQ(barter(6.0f), c.result) << c.keys;
    EXPECT_EQ(player.inventory_counts[0], c.arrows_left) << c.keys;
    if (c.result == 1) {
      EXPECT_EQ(scene_creatures.partner_record.Item[0], kFirstInstanceId);
      EXPECT_EQ(scene_creatures.partner_record.item_count[0], 3) << c.keys;
    }
  }
}

TEST_F(BarterTest, QuitEndsADemandButNotTheWorth) {
  own(0, "Arrow", kClassWeapon, 2.0f, 10);
  // BUY's "&6" line and PRICE's "%WORTH" line each ask a question; one Q is queued for each.
  write_script("GENERAL.CHT",
               "BUY\n*START*\n&6\nAfter the demand.\n*END*\n"
               "PRICE\n*START*\n%WORTH\nAfter the worth.\n*END*\n");
  for (const char* t : {"BUY", "PRICE"}) {
    choose("Q");
    std::string topic = t;
    run_topic("GENERAL.CHT", topic);
  }
  const std::string all = said_text();
  EXPECT_NE(all.find("say:Then we have no deal this time."), std::string::npos) << all;
  // The Q ends BUY's script before its next line, yet PRICE's script goes on after "%WORTH".
  EXPECT_EQ(all.find("After the demand."), std::string::npos) << all;
  EXPECT_NE(all.find("say:After the worth."), std::string::npos) << all;
}

TEST_F(BarterTest, TheTradersGoodsChangeHandsOnce) {
  own(0, "Bread", kClassFood, 3.0f, 1);
  name_template(20, "Bone knife");
  object_store.object_templates[20].object_class = kClassWeapon;
  object_store.object_templates[20].value = 2.5f;
  name_template(21, "Fox skin");
  object_store.object_templates[21].object_class = kClassSkin;
  // Slot 12 holds one skin, which never appears in what is said.
  scene_creatures.partner_record.Item[12] = 21;  // skins are never offered
  scene_creatures.partner_record.item_count[12] = 1;
  // Slot 5 holds two knives, the goods the partner offers.
  scene_creatures.partner_record.Item[5] = 20;
  scene_creatures.partner_record.item_count[5] = 2;
  scene_creatures.partner_record.Item[1] = 20;  // below the offered slots
  scene_creatures.partner_record.item_count[1] = 1;
  // Two Yes answers, yet the bread is handed over only once.
  choose("YY");
  trade_items();
  EXPECT_EQ(player.inventory_ids[0] == kFirstInstanceId, false) << "the bread is gone";
  int breads = 0, knives = 0;
  for (int k = 0; k < kCreatureItems; ++k) {
    if (scene_creatures.partner_record.Item[k] == kFirstInstanceId) breads += scene_creatures.partner_record.item_count[k];
    if (scene_creatures.partner_record.Item[k] == 20) knives += scene_creatures.partner_record.item_count[k];
  }
  EXPECT_EQ(breads, 1) << "handed over once";
  // The partner keeps two of his three knives, and the player carries the third.
  EXPECT_EQ(knives, 2);
  int carried_knives = 0;
  for (int row = 0; row < kInventoryRows; ++row) {
    if (player.inventory_ids[row] == 0) continue;
    AnyObj(player.inventory_ids[row]);
    if (field_text(object_store.current_object.name) == "Bone knife") carried_knives += player.inventory_counts[row];
  }
  EXPECT_EQ(carried_knives, 1);
  const std::string all = said_text();
  EXPECT_EQ(all.find("Fox skin"), std::string::npos) << all;
  EXPECT_NE(all.find("say:I could trade my Bone knife. Do you need it?"), std::string::npos) << all;
  EXPECT_NE(all.find("act:gives you Bone knife."), std::string::npos) << all;
  // The partner's closing line comes last.
  EXPECT_EQ(said().back(), "say:That was all I can trade.");
}

// Goods the trader has no room for stay with the player, and so does the
// trader's own thing: nothing moves.
TEST_F(BarterTest, ATradeThePartnerCannotTakeMovesNothing) {
  own(0, "Bread", kClassFood, 3.0f, 1);
  own(1, "Arrow", kClassWeapon, 0.1f, 300);
  name_template(20, "Bone knife");
  object_store.object_templates[20].object_class = kClassWeapon;
  object_store.object_templates[20].value = 2.5f;
  Creature& p = scene_creatures.partner_record;
  // Every slot holds a knife except slot 5, which is emptied below.
  for (int k = 0; k < kCreatureItems; ++k) {
    p.Item[k] = 20;
    p.item_count[k] = 1;
  }
  p.item_count[5] = 0;  // one empty slot: room for the bread, not for the arrows
  // The partner's whole record as bytes, so any change at all is caught.
  auto bytes = [](const Creature& c) {
    std::array<uint8_t, kCreatureRecordBytes> b{};
    write_creature_record(c, b);
    return b;
  };
  const auto before = bytes(p);
  barter_offer.deal_quantities[0] = 1;
  // 200 arrows need a slot and the bread needs another, but only one is free.
  barter_offer.deal_quantities[1] = 200;
  EXPECT_FALSE(hand_over_goods());
  EXPECT_EQ(bytes(p), before);
  EXPECT_EQ(player.inventory_counts[0], 1);
  EXPECT_EQ(player.inventory_counts[1], 300);
  // The offered count that found no room is cleared.
  EXPECT_EQ(barter_offer.deal_quantities[1], 0);
  EXPECT_NE(said_text().find("Keep your goods - no deal."), std::string::npos) << said_text();
  // What fits goes.
  barter_offer.deal_quantities[0] = 1;
  EXPECT_TRUE(hand_over_goods());
  EXPECT_EQ(p.Item[5], kFirstInstanceId);
  // The rows below move up, so the arrows now sit in row 0.
  EXPECT_EQ(player.inventory_ids[0], kFirstInstanceId + 1) << "the bread's row is packed away";
}

// A pack with no row for the trader's thing keeps its goods, and the trader
// his thing: nothing moves.
TEST_F(BarterTest, ATradeIntoAFullPackMovesNothing) {
  // The ids of a full pack, to check with expect_pack that none changed.
  const auto ids = fill_pack();
  name_template(20, "Bone knife");
  object_store.object_templates[20].object_class = kClassWeapon;
  object_store.object_templates[20].value = 2.5f;
  scene_creatures.partner_record.Item[5] = 20;
  scene_creatures.partner_record.item_count[5] = 1;
  choose("YY");
  trade_items();
  expect_pack(ids);
  EXPECT_EQ(scene_creatures.partner_record.Item[5], 20);
  EXPECT_EQ(scene_creatures.partner_record.item_count[5], 1);
  for (int k = 0; k < kCreatureItems; ++k) {
    if (k == 5) continue;
    EXPECT_EQ(scene_creatures.partner_record.item_count[k], 0) << k;
  }
  const std::string all = said_text();
  EXPECT_NE(all.find("say:Your pack is full. Keep your goods - no deal."), std::string::npos) << all;
  EXPECT_EQ(all.find("gives you"), std::string::npos) << all;
}

TEST_F(BarterTest, AChildAndAnEmptyPackDoNotTrade) {
  // A child refuses outright.
  scene_creatures.partner_record.relation = kRelationChild;
  trade_items();
  EXPECT_EQ(said_text(), "say:No. My parents will get angry if I give away my precious things.\n");
  // A plain partner with nothing to trade and an empty pack gives the no-deal line.
  scene_creatures.partner_record = Creature{};
  said().clear();
  trade_items();
  EXPECT_EQ(said_text(),
            "say:We can't have a deal. I need all my equipment and you don't seem to have anything I want.\n");
}

TEST_F(BarterTest, WhereToGetNamesTheHolder) {
  name_template(30, "Salt pouch");
  Creature& woman = scene_creatures.creature_table[3];
  woman.body = kBodyHuman;
  woman.relation = kRelationWoman;
  record_bytes::set_text(woman.shown_name, 40, "Fisher woman");
  record_bytes::set_text(woman.personal_name, 16, "Kaisa");
  woman.Item[2] = 30;
  woman.item_count[2] = 1;
  // Creature 3 stands in the scene as a thing at 40, 20.
  add_thing(kThingCreature, 40, 20, creature_id(3), 1);
  dialogue_record.lines = {"salt"};
  where_to_get();
  // Typed "salt" finds "Salt pouch"; the reply names her by her shown and personal names and
  // writes the thing in lower case.
  EXPECT_NE(said_text().find("say:You should talk to Fisher woman called Kaisa.\n"
                             "say:She is carrying salt pouch but I don't know if she is willing to trade it.\n"),
            std::string::npos)
      << said_text();
  said().clear();
  dialogue_record.lines = {"axe"};
  where_to_get();
  // No one in the scene carries an axe.
  EXPECT_EQ(said().back(), "say:But I think that no one among us has any \"axe\" to trade.");
  said().clear();
  // With the scene state reset, the reply ends by putting " TRADE WITH ME", with its leading
  // space, first on the topic menu.
  pc::reset_scene_state();
  dialogue_record.lines = {"axe"};
  where_to_get();
  EXPECT_EQ(conversation_state.topic_menu[0].topic, " TRADE WITH ME");
}

}  // namespace
}  // namespace ndv::testing
