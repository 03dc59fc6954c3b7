// The conversation's run: openings by reason, the numbered menu and typed
// lines, and the built-in answers, on small scripts and a recorded screen.
#include "ndv/tests/support/call_tables_filled.h"
#include "ndv/talk/conversation_engine.h"

#include <gtest/gtest.h>

#include "ndv/base/shell_calls.h"
#include "ndv/interface/palette.h"
#include "ndv/items/object_record.h"
#include "ndv/talk/barter.h"
#include "ndv/talk/tests/talk_fixture.h"

namespace ndv::testing {
namespace {

class ConversationTest : public TalkTest {
 protected:
  void SetUp() override {
    TalkTest::SetUp();
    // A ";" line makes a menu label whose "," line names the topic it leads to; "[wolves" is the
    // phrase the earlier-topics menu shows; PHASE3 is the greeting at talk phase 3.
    write_script("GENERAL.CHT",
                 "GREET\n*START*\nHello, stranger.\n;Wolves\n,WOLF\n*END*\n"
                 "WOLF\n*START*\nThey howl at night.\n[wolves\n*END*\n"
                 "BYE\n*START*\n%QUIT\nGoodbye!\n*END*\n"
                 "PHASE3\n*START*\nWe meet again.\n*END*\n");
  }
  // Only the "label:" entries of what was said, with that prefix cut off.
  std::vector<std::string> labels() const {
    std::vector<std::string> out;
    for (const std::string& s : dialogue_record.said)
      if (s.rfind("label:", 0) == 0) out.push_back(s.substr(6));
    return out;
  }
};

TEST_F(ConversationTest, GreetingMenuAndGoodbye) {
  // '1' goes to WOLF, then '3' to BYE, whose "%QUIT" ends the talk after its "Goodbye!".
  dialogue_record.choices = {'1', '3'};
  EXPECT_EQ(conversation(0, 0, 0), 0);
  EXPECT_EQ(said_text(),
            "say:Hello, stranger.\n"
            "label:1. Wolves\nlabel:2. Other... (Type in)\nlabel:3. Goodbye\n"
            "say:They howl at night.\n"
            "label:1. Wolves\nlabel:2. Other... (Type in)\nlabel:3. Goodbye\n"
            "label:4. Let's get back to previous topics\n"
            "say:Goodbye!\n");
}

// The labels are drawn in the palette's own colours: a topic in the blood
// red 168, the way back to earlier topics in a green, the typed line in grey.
TEST_F(ConversationTest, MenuLabelsTakeTheirColours) {
  // Static because a lambda with no capture cannot reach a local; cleared before each run.
  static std::vector<std::pair<std::string, int>> drawn;
  drawn.clear();
  dialogue_calls.draw_label = [](int, int, const std::string& t, int colour) { drawn.emplace_back(t, colour); };
  dialogue_record.choices = {'1', '3'};
  conversation(0, 0, 0);
  // Three labels for the greeting and four after the wolves topic.
  ASSERT_EQ(drawn.size(), 7u);
  EXPECT_EQ(drawn[0], std::make_pair(std::string("1. Wolves"), kTopicLabelColour));
  EXPECT_EQ(kTopicLabelColour, 168);
  EXPECT_EQ(drawn[2].second, kTopicLabelColour) << "Goodbye";
  EXPECT_EQ(drawn[1].second, nearest_colour({32, 40, 40})) << "Other...";
  EXPECT_EQ(drawn[6].second, nearest_colour({0, 57, 0})) << "previous topics";
}

TEST_F(ConversationTest, PreviousTopicsAreOfferedFromTheHistory) {
  dialogue_record.choices = {'1', '4', '1', '3'};
  conversation(0, 0, 0);
  const std::string text = said_text();
  // '4' opens the earlier-topics menu, listing the wolves topic by its "[" phrase.
  EXPECT_NE(text.find("say:That's fine with me. About what shall we talk then?\n"
                      "label:1. ...about wolves.\nlabel:2. Other... (Type in)\nlabel:3. Goodbye\n"
                      "say:They howl at night.\n"),
            std::string::npos)
      << text;
}

TEST_F(ConversationTest, TenLabelsShowNine) {
  std::string script = "GREET\n*START*\n";
  for (int i = 0; i < 10; ++i)
    script += ";Topic " + std::to_string(i) + "\n,T" + std::to_string(i) + "\n";
  write_script("GENERAL.CHT", script + "*END*\n");
  conversation(0, 0, 0);
  // Ten labels, yet only the keys 1 to 9 are offered, and only nine labels are drawn.
  ASSERT_EQ(dialogue_record.keys_offered.size(), 1u);
  EXPECT_EQ(dialogue_record.keys_offered[0], "123456789");
  EXPECT_EQ(labels().size(), 9u);
  // No answer is queued, so the talk ends with the player's leaving line.
  EXPECT_EQ(said().back(), "you:shut your mouth and hit the road.");
}

TEST_F(ConversationTest, TypedLinesAndUnknownTopics) {
  write_script("GENERAL.CHT", "GREET\n*START*\nWell?\n*END*\n");
  dialogue_record.lines = {"wolverine", "where is the bear", ""};
  conversation(0, 0, 0);
  // One unknown word is echoed back in capitals; a longer unknown line gets the not-understood
  // reply; the empty line ends the talk.
  EXPECT_EQ(said_text(),
            "say:Well?\n"
            "say:WOLVERINE? What WOLVERINE? Be more specific, please...\n"
            "say:Sorry, but I think I didn't undestand you...\n"
            "you:shut your mouth and hit the road.\n");
}

TEST_F(ConversationTest, AFreeLineIsAnsweredByItsScriptOrTheWrongLineTopic) {
  write_script("GENERAL.CHT",
               "GREET\n*START*\nSay the word.\n;Riddle\n,RIDDLE\n*END*\n"
               "RIDDLE\n*START*\nWhat walks on four legs?\n%GET_A_LINE *END*\n"
               "WRONG FREE LINE\n*START*\nNo, that is not it.\n%QUIT\n*END*\n");
  dialogue_record.choices = {'1'};
  dialogue_record.lines = {"a fish"};
  // "a fish" answers no line of the riddle, so the WRONG FREE LINE topic replies and its "%QUIT"
  // ends the talk.
  conversation(0, 0, 0);
  EXPECT_EQ(said().back(), "say:No, that is not it.");
  // The free-line state is back to 0 after the answer.
  EXPECT_EQ(conversation_state.free_line_state, 0);
}

TEST_F(ConversationTest, PhaseGreetingAndOtherMenu) {
  scene_creatures.partner_record.talk_phase = 3;
  dialogue_record.lines = {""};
  conversation(0, 0, 0);
  // At talk phase 3 the PHASE3 topic is the greeting.
  EXPECT_EQ(said().front(), "say:We meet again.");
  said().clear();
  scene_creatures.partner_record.talk_phase = 0;
  dialogue_record.choices = {'2'};
  conversation(0, 0, 0);
  // '2' is "Other...", which asks for a typed line; the empty line then ends the talk.
  EXPECT_NE(said_text().find("say:Yes? I am listening...\nyou:shut your mouth"), std::string::npos);
}

TEST_F(ConversationTest, AMedicineManTeachesOnlyAWaitingRitual) {
  scene_creatures.partner_record.relation = kRelationMedicineMan;
  // Ritual 4 is marked 1 and ritual 5 is marked 2; only the one marked 1 is taught.
  player.rituals_unlearnt[4] = 1;
  player.rituals_unlearnt[5] = 2;
  conversation(0, 0, 0);
  EXPECT_EQ(said().front(), "say:I understand why you have come to see me.");
  EXPECT_EQ(player.rituals_unlearnt[4], 0);
  EXPECT_EQ(player.rituals_unlearnt[5], 2);
  said().clear();
  // With no ritual marked 1 left, the greeting is the usual one.
  conversation(0, 0, 0);
  EXPECT_EQ(said().front(), "say:Hello, stranger.");
}

TEST_F(ConversationTest, AGiftToAWoman) {
  object_store.object_templates[5].value = 3.4f;
  object_store.object_templates[5].object_class = 3;
  scene_creatures.partner_record.relation = kRelationWoman;
  std::vector<int> events;
  static std::vector<int>* seen;
  seen = &events;
  // Collects each task event the gift raises.
  shell_calls.task_event = [](int code) { seen->push_back(code); return code; };
  conversation(5, 2, 2);
  // Refills the call tables after the task_event override.
  ndv::testing::fill_test_call_tables();
  // Two arrows at 3.4 each make 6.8, kept as a worth of 6 and paid into the partner's money.
  EXPECT_EQ(conversation_state.gift_worth, 6);
  EXPECT_FLOAT_EQ(scene_creatures.partner_record.money, 6.0f);
  EXPECT_EQ(scene_creatures.partner_record.Item[0], 5);
  EXPECT_EQ(scene_creatures.partner_record.item_count[0], 2);
  EXPECT_EQ(events, std::vector<int>{59});
  const std::string text = said_text();
  EXPECT_EQ(text,
            "you:give 2 Arrow(s) to the Villager.\n"
            "say:You are giving these to me? \nsay:I really like this!\nsay:Thank you.\n"
            "you:shut your mouth and hit the road.\n");
}

// The dearest thing a read keeps (a million coins), given a loaded pack row's
// largest count at once, is worth what a purse holds, not a number past the
// int's end.
TEST_F(ConversationTest, AGiftOfTheDearestRowIsWorthAPurse) {
  object_store.object_templates[5].value = 2e9f;
  // The stored value is bounded to what a read keeps, a million coins.
  bound_object_record(object_store.object_templates[5]);
  object_store.object_templates[5].object_class = 3;
  scene_creatures.partner_record.relation = kRelationWoman;
  shell_calls.task_event = [](int code) { return code; };
  conversation(5, kLargestBodyValue, 2);
  ndv::testing::fill_test_call_tables();
  // The worth stops at 1,000,000,000.
  EXPECT_EQ(conversation_state.gift_worth, 1000000000);
}

TEST_F(ConversationTest, AnOfferAndAParting) {
  // An offer of "that Knife"; reason 15 makes the partner voice it and then barter.
  barter_offer = {"that Knife", 12.0f, 7};
  conversation(0, 0, 15);
  ASSERT_EQ(said().size(), 3u);
  EXPECT_NE(said()[0].find("that Knife"), std::string::npos);
  EXPECT_EQ(said()[1], "say:Hmph... You don't have anything I need.");
  EXPECT_EQ(barter_offer.offer_result, 0);  // an empty pack buys nothing
  said().clear();
  scene_creatures.partner_record.mode = kModePartyMember;
  // Every map cell is 'x', so the ".x" topic answers wherever the player stands.
  std::memset(loaded_map.map_grid, 'x', sizeof loaded_map.map_grid);
  write_script("GENERAL.CHT", ".x\n*START*\nThe edge.\n*END*\n");
  // Reason 3 parts from a party member: he goes idle and takes his leave.
  conversation(0, 0, 3);
  EXPECT_EQ(scene_creatures.partner_record.mode, kModeIdle);
  EXPECT_EQ(said_text(),
            "say:The edge.\n"
            "say:Alright. I'll continue on my path and you continue on yours.\n"
            "say:Let us meet again some day.\nsay:Goodbye.\nyou:shut your mouth and hit the road.\n");
}

}  // namespace
}  // namespace ndv::testing
