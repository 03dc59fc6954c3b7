// The topic-script reader: keywords, blocks, menus, gifts, history and the
// '%' commands, on small scripts written for each case.
#include "ndv/talk/topic_scripts.h"

#include <gtest/gtest.h>

#include "ndv/items/inventory.h"
#include "ndv/talk/tests/talk_fixture.h"

namespace ndv::testing {
namespace {

// Each case writes its own GENERAL.CHT through the TalkTest helpers, then reads the results back
// from the shared conversation state, the partner record and said().
class TopicScriptTest : public TalkTest {
 protected:
  // Takes the topic by value because run_topic rewrites its argument in place ('>' blanks, link
  // hops), so the caller's string stays as written.
  int run(const std::string& script, std::string topic) {
    write_script("GENERAL.CHT", script);
    return run_topic("GENERAL.CHT", topic);
  }
};

TEST_F(TopicScriptTest, KeywordsMatchAsSubstringsOfTheTopicOutsideBlocks) {
  const std::string script =
      "W\nWOLF\nHOWL\n*START*\nThe wolves are near.\n*END*\n"
      "ELK\n*START*\nWOLF inside a block is no keyword.\n*END*\n";
  // Keyword lines W, WOLF and HOWL share the first block, since a matched keyword runs the next
  // *START* block. "W" is too short to be a keyword, "wolf" fails the case-sensitive test, and
  // WOLF inside a block is block text.
  const struct {
    const char* topic;
    int found;
  } cases[] = {{"WOLF", 1}, {"A WOLF NEAR", 1}, {"WOLVES?", 0}, {"W", 0},
               {"HOWLING", 1}, {"ELK", 1}, {"wolf", 0}};
  for (const auto& c : cases) {
    said().clear();
    EXPECT_EQ(run(script, c.topic), c.found) << c.topic;
    // ELK runs the second block, whose text differs, so only the other hits check the wolves line.
    if (c.found && std::string(c.topic) != "ELK") {
      EXPECT_EQ(said_text(), "say:The wolves are near.\n") << c.topic;
    }
  }
}

TEST_F(TopicScriptTest, MissingFilesKeywordsWithoutBlocksAndOpenBlocks) {
  std::string topic = "WOLF";
  EXPECT_EQ(run_topic("NONE.CHT", topic), 0);
  // The keyword matches, but no *START* follows, and that counts as not found.
  EXPECT_EQ(run("WOLF\nno block follows\n", "WOLF"), 0);
  // A block the file ends inside stops at the end of the file.
  EXPECT_EQ(run("WOLF\n*START*\nFirst.\nSecond.", "WOLF"), 1);
  EXPECT_EQ(said_text(), "say:First.\nsay:Second.\n");
}

TEST_F(TopicScriptTest, GreaterThanKeywordsFollowABlank) {
  const std::string script = ">ICE\n*START*\nThin ice.\n*END*\n";
  EXPECT_EQ(run(script, ">ICE"), 1);
  EXPECT_EQ(run(script, ">NICE"), 0);  // " NICE" holds no " ICE"
  // Without a leading '>' the topic is not blanked, and "ICE" does not contain ">ICE".
  EXPECT_EQ(run(script, "ICE"), 0);
}

TEST_F(TopicScriptTest, LabelLinesReplaceTheMenuAndAdditionalStartAddsToIt) {
  conversation_state.topic_menu[0] = {" Old", " OLD"};
  conversation_state.topic_menu[1] = {" Older", " OLDER"};
  conversation_state.topic_menu[2] = {" Oldest", " OLDEST"};
  // Only GREET's block runs, because run_topic stops after the first matched block; the ADDITIONAL
  // START block waits for its own ask.
  run("GREET\n*START*\nHello.\n;Wolves\n,WOLF\n;The lake\n,LAKE\n*END*\n"
      "ADDITIONAL START\n*START*\n;Work\n,WORK\n*END*\n",
      "GREET");
  const auto& m = conversation_state.topic_menu;
  EXPECT_EQ(m[0].label, " Wolves");
  EXPECT_EQ(m[0].topic, " WOLF");
  EXPECT_EQ(m[1].label, " The lake");
  EXPECT_EQ(m[1].topic, " LAKE");
  EXPECT_TRUE(m[2].label.empty());
  std::string topic = "ADDITIONAL START";
  // ADDITIONAL START sets labels_started beforehand, so the menu is kept and Work fills the first
  // empty slot, 2.
  EXPECT_EQ(run_topic("GENERAL.CHT", topic), 1);
  EXPECT_EQ(m[0].label, " Wolves");
  EXPECT_EQ(m[2].label, " Work");
  EXPECT_EQ(m[2].topic, " WORK");
}

TEST_F(TopicScriptTest, PhaseIsSetOnlyOnTheEndLine) {
  // PHASE=3 on a line without *END* is ignored and the phase stays 0. On the end line the digit at
  // index 7 sets 3, and PHASE_UP then counts 3 to 4 on any line.
  run("A1\n*START*\n%PHASE=3\n*END*\n", "A1");
  EXPECT_EQ(scene_creatures.partner_record.talk_phase, 0);
  run("A1\n*START*\n%PHASE=3 *END*\n", "A1");
  EXPECT_EQ(scene_creatures.partner_record.talk_phase, 3);
  run("A1\n*START*\n%PHASE_UP\n*END*\n", "A1");
  EXPECT_EQ(scene_creatures.partner_record.talk_phase, 4);
  run("A1\n*START*\n%GET_A_LINE\n*END*\n", "A1");
  EXPECT_EQ(conversation_state.free_line_state, 0);
  run("A1\n*START*\n%GET_A_LINE *END*\n", "A1");
  EXPECT_EQ(conversation_state.free_line_state, 1);
}

TEST_F(TopicScriptTest, LinksRunTheLinkedBlockAndStop) {
  // "Two." still runs after %LINK because the hop waits for the end of the block; the SECOND line
  // is read as the link target and is not said.
  EXPECT_EQ(run("FIRST\n*START*\nOne.\n%LINK\nSECOND\nTwo.\n*END*\n"
                "SECOND\n*START*\nThree.\n*END*\n",
                "FIRST"),
            1);
  EXPECT_EQ(said_text(), "say:One.\nsay:Two.\nsay:Three.\n");
  said().clear();
  EXPECT_EQ(run("LOOP\n*START*\nAgain.\n%LINK\nLOOP\n*END*\n", "LOOP"), 1);
  EXPECT_EQ(said_text(), "say:Again.\n");
  said().clear();
  // Two blocks linking to each other stop after ten hops.
  run("PING\n*START*\nping\n%LINK\nPONG\n*END*\nPONG\n*START*\npong\n%LINK\nPING\n*END*\n", "PING");
  // The first block plus ten hops, each saying one line, gives 11 lines.
  EXPECT_EQ(said().size(), 11u);
}

TEST_F(TopicScriptTest, GiftsByNameCountIdAndRandom) {
  // "arrow*3" gives count 3 and the name ARROW, searched in upper case, and the message shows the
  // count.
  run("GIFT\n*START*\n<arrow*3\n*END*\n", "GIFT");
  EXPECT_EQ(said_text(), "act:gives you Arrow (* 3).\n");
  EXPECT_EQ(player.inventory_counts[0], 3);
  said().clear();
  // All digits: object id 6 with count 1, so the message carries no count.
  run("GIFT\n*START*\n<6\n*END*\n", "GIFT");
  EXPECT_EQ(said_text(), "act:gives you Bread.\n");
  said().clear();
  run("GIFT\n*START*\n<SNOWSHOE*2\n<*RANDOM*\n*END*\n", "GIFT");
  ASSERT_EQ(said().size(), 1u);  // no template is a snowshoe: no gift
  for (auto& o : object_store.object_templates) o = ObjectRecord{};
  said().clear();
  // *RANDOM* finds nothing here, so the gift is skipped and the block goes on.
  run("GIFT\n*START*\n<*RANDOM*\nDone.\n*END*\n", "GIFT");
  EXPECT_EQ(said_text(), "say:Done.\n");  // no templates at all: nothing, and no hang
}

TEST_F(TopicScriptTest, CompletedAdventuresAndHistory) {
  player.merit = 254;
  // Both lines count, the bare !COMPLETED and the one under the silent '$' mark: merit goes from
  // 254 to 255 and then stays at the cap.
  run("DONE\n*START*\n!COMPLETED\n$!COMPLETED\n*END*\n", "DONE");
  EXPECT_EQ(conversation_state.adventure_completed, 1);
  EXPECT_EQ(player.merit, 255);
  run("TALE\n*START*\n[the old tale\n*END*\n", "TALE OF OLD");
  // The second identical line is contained in the stored label and is not added, so only the last
  // slot is filled. The label keeps its '[', and the topic is the whole asked topic, not the
  // keyword.
  run("TALE\n*START*\n[the old tale\n*END*\n", "TALE OF OLD");
  const auto& h = conversation_state.topic_history;
  EXPECT_EQ(h[9].label, "[the old tale");
  EXPECT_EQ(h[9].topic, "TALE OF OLD");
  EXPECT_TRUE(h[8].label.empty());
}

TEST_F(TopicScriptTest, CommandsChangeThePartner) {
  Creature& p = scene_creatures.partner_record;
  p.mode = 3;
  // One line runs several commands in their fixed order: the score reaches 100, mode 3 is saved
  // before 12 is set, and then the Lunatic tag is appended.
  run("X1\n*START*\n%ADV_INTRODUCED WAITMODE ON LUNATIC\n*END*\n", "X1");
  EXPECT_EQ(p.adventure_score, 100);
  EXPECT_EQ(p.saved_mode, 3);
  EXPECT_EQ(p.mode, 12);
  EXPECT_EQ(shown_name(), "Villager (Lunatic)");
  // The score stays 100 because it only grows while below 100. ADD_IDENTITY runs before LUNATIC,
  // whose '(' check then blocks a second tag.
  run("X1\n*START*\n%ADV_INTRODUCED WAITMODE OFF LUNATIC ADD_IDENTITY\n*END*\n", "X1");
  EXPECT_EQ(p.adventure_score, 100);
  EXPECT_EQ(p.mode, 3);
  EXPECT_EQ(shown_name(), "'Aino' the Villager (Lunatic)");
  record_bytes::set_text(p.shown_name, 40, "Very old keeper of the eastern fires");
  record_bytes::set_text(p.personal_name, 16, "Aleksanteri-Juho");
  run("X1\n*START*\n%ADD_IDENTITY\n*END*\n", "X1");
  // "'Aleksanteri-Juh' the Very old..." is over 38 characters, so its first 21 are kept and "..."
  // is added; the 16-wide personal name keeps 15 letters.
  EXPECT_EQ(shown_name(), "'Aleksanteri-Juh' the...");
  run("X1\n*START*\n%HEALING_REQ KILL_ADV\n*END*\n", "X1");
  EXPECT_FLOAT_EQ(p.money, 10.0f);
  EXPECT_EQ(p.mode, 10);
  EXPECT_EQ(conversation_state.kill_adventure, 1);
  EXPECT_EQ(said().back(), "act:coughs solemnly.");
  p.saved_mode = 12;
  run("X1\n*START*\n%WAITMODE OFF\n*END*\n", "X1");
  // A saved waiting mode (12) is not restored, and the partner falls to mode 0.
  EXPECT_EQ(p.mode, 0);
  conversation_state.topic_menu[0] = {" A", " A"};
  run("X1\n*START*\n%C_CLEAR QUIT\n*END*\n", "X1");
  EXPECT_TRUE(conversation_state.topic_menu[0].label.empty());
  EXPECT_EQ(conversation_state.talk_over, 1);
  // QUIT ends the talk without asking the conversation to close; ESCAPE also sets end_requested,
  // mode 4 and relation 14.
  EXPECT_EQ(conversation_state.end_requested, 0);
  run("X1\n*START*\n%ESCAPE\n*END*\n", "X1");
  EXPECT_EQ(conversation_state.end_requested, 1);
  EXPECT_EQ(p.mode, 4);
  EXPECT_EQ(p.relation, 14);
}

TEST_F(TopicScriptTest, FoodDrinkAndSongCommands) {
  object_store.object_templates[6].object_class = 7;  // the bread is food
  object_store.object_templates[5].object_class = 3;  // the arrows stand in for a drink
  scene_creatures.partner_record.Item[0] = 6;
  scene_creatures.partner_record.item_count[0] = 2;
  scene_creatures.partner_record.Item[1] = 5;
  scene_creatures.partner_record.item_count[1] = 2;
  // The partner gives one bread and one arrow, and each count drops from 2 to 1; the second GIVE
  // FOOD line is answered with a refusal.
  run("FEED\n*START*\n%GIVE FOOD GIVE WATER\n%GIVE FOOD\n*END*\n", "FEED");
  EXPECT_EQ(said_text(),
            "act:gives you one Bread.\nact:gives you one Arrow.\nsay:I've helped you enough now...\n");
  EXPECT_EQ(scene_creatures.partner_record.item_count[0], 1);
  EXPECT_EQ(scene_creatures.partner_record.item_count[1], 1);
  said().clear();
  // Without the verse maker in the folder the singer excuses himself.
  run("SING\n*START*\n%POEM\n*END*\n", "SING");
  EXPECT_EQ(said_text(), "act:can't sing due the memory problems.\n");
}

TEST_F(TopicScriptTest, MarriageMakesTheWife) {
  // The relation becomes 16, the shown name is rebuilt from the personal name, and day_stamp
  // copies the day counter (77 here).
  run("WED\n*START*\n%MARRIAGE\n*END*\n", "WED");
  EXPECT_EQ(scene_creatures.partner_record.relation, 16);
  EXPECT_EQ(shown_name(), "Your wife 'Aino'");
  EXPECT_EQ(scene_creatures.partner_record.day_stamp, 77);
  EXPECT_EQ(turn_flags.feast_day, 1);
  EXPECT_EQ(said_text(),
            "act:grabs your hand and gives you a kiss.\n"
            "say:Tonight we'll have a feast here! Then we can move away and live happily ever after!\n");
}

TEST_F(TopicScriptTest, AnimalComesToThePlayer) {
  // The keeper's name also holds DOG, but its body is human, so the search passes it. It takes the
  // hunting dog, id 1003, and moves it to the player's square at 44, 24.
  scene_creatures.creature_table[3].body = kBodyDog;
  record_bytes::set_text(scene_creatures.creature_table[3].shown_name, 40, "Hunting dog");
  scene_creatures.creature_table[4].body = kBodyHuman;
  record_bytes::set_text(scene_creatures.creature_table[4].shown_name, 40, "Dog keeper");
  thing_list[0] = {40, 20, kThingCreature, 1, 1004};
  thing_list[1] = {41, 20, kThingCreature, 1, 1003};
  run("PUP\n*START*\n%ANIMAL dog\n*END*\n", "PUP");
  EXPECT_EQ(conversation_state.talk_result, 1003);
  EXPECT_EQ(conversation_state.end_requested, 1);
  EXPECT_EQ(thing_list[1].x, 44);
  EXPECT_EQ(thing_list[1].y, 24);
  EXPECT_EQ(thing_list[0].x, 40);
}

TEST_F(TopicScriptTest, ARefusedDemandEndsTheTopic) {
  // An empty pack pays nothing: every demand is refused.
  const std::string nothing =
      "say:Hmph... You don't have anything I need.\n"
      "say:Let's think about this deal over again when you come back with some quality goods. Ok?\n";
  // The topic still counts as found (1); the refusal ends it before "Never said.".
  EXPECT_EQ(run("BUY\n*START*\n&25\nNever said.\n*END*\n", "BUY"), 1);
  EXPECT_EQ(said_text(), nothing + "say:Then we have no deal this time.\n");
  said().clear();
  run("BUY\n*START*\n%WORTH\nNever said.\n*END*\n", "BUY");
  EXPECT_EQ(said_text(), nothing + "say:It's a no deal then.\n");
}

TEST_F(TopicScriptTest, AskTopicTriesTheOwnScriptThenTheGeneralOne) {
  write_script("GENERAL.CHT", "LAKE\n*START*\nGeneral lake.\n*END*\nFISH\n*START*\nGeneral fish.\n*END*\n");
  write_own_script("LAKE\n*START*\nMy lake.\n*END*\n");
  EXPECT_EQ(ask_topic("LAKE"), 1);
  EXPECT_EQ(ask_topic("FISH"), 1);
  // FISH falls through to the general script; BEAR is in neither script and gives 0.
  EXPECT_EQ(ask_topic("BEAR"), 0);
  EXPECT_EQ(said_text(), "say:My lake.\nsay:General fish.\n");
  said().clear();
  // A script name that is no plain file name reads no script but the general one.
  for (const char* bad : {"..\\X", "A:B", "*"}) {
    // Each rejected name makes talk_script_path return "", so only GENERAL.CHT is read.
    record_bytes::set_text(scene_creatures.partner_record.talk_name, 9, bad);
    EXPECT_EQ(ask_topic("LAKE"), 1);
  }
  EXPECT_EQ(said_text(), "say:General lake.\nsay:General lake.\nsay:General lake.\n");
  scene_creatures.partner_record.talk_name[0] = 0;
  EXPECT_EQ(ask_topic("LAKE"), 1);
  EXPECT_EQ(field_text(scene_creatures.partner_record.talk_name), "NOTALK!");
}

TEST_F(TopicScriptTest, DeletingTheOwnScriptEndsTheAdventure) {
  write_own_script("LAKE\n*START*\nMy lake.\n*END*\n");
  scene_creatures.partner_record.talk_phase = 2;
  delete_talk_script();
  EXPECT_FALSE(std::filesystem::exists(drive() / "HERO" / "AINO.TLK"));
  EXPECT_EQ(scene_creatures.partner_record.talk_phase, 0);
  write_script("KEEP.TLK", "x");
  record_bytes::set_text(scene_creatures.partner_record.talk_name, 9, "..\\KEEP");
  // "..\KEEP" is no plain file name, so no path is made and the file outside the folder survives.
  delete_talk_script();
  EXPECT_TRUE(std::filesystem::exists(drive() / "KEEP.TLK"));
}

}  // namespace
}  // namespace ndv::testing
