// The general topics as the conversation meets them: which topic a typed line
// reaches, the healer's, the maiden's and the spouse's replies, the name
// question by attitude and the food and drink asked for.
#include "ndv/talk/general_topics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ndv/interface/notebox.h"
#include "ndv/talk/knowledge_writer.h"
#include "ndv/talk/tests/knowledge_fixture.h"

namespace ndv::testing {
namespace {

// Each test starts from write_sheet(5, 5) on top of the knowledge fixture.
class GeneralTopicsTest : public KnowledgeTest {
 protected:
  void SetUp() override {
    KnowledgeTest::SetUp();
    write_sheet(5, 5);
  }
  // Writes the partner's general topics and asks one of them.
  std::string ask(const std::string& asked) {
    write_partner_file();
    write_general_topics();
    dialogue_record.said.clear();
    std::string topic = asked;
    found_ = run_topic("GENERAL.CHT", topic);
    return said_text();
  }
  // The result of the last run_topic; a topic that was reached gives 1.
  int found_ = 0;
};

TEST_F(GeneralTopicsTest, ATypedLineReachesTheFirstTopicWhoseKeywordItHolds) {
  struct Case {
    uint8_t relation;
    const char* asked;
    const char* reply;
  };
  const Case cases[] = {
      {kRelationNone, "I AM THIRSTY", "say:I'm pleased to meet you.\n"},
      {kRelationMedicineMan, "HELP", "say:Help what? Help who? Help! These words make my very confused!\n"},
      {kRelationMedicineMan, "HEAL ME", "say:Hmm...I honestly can not see any wounds in your body or\n"},
      {kRelationNone, "GIVE ME WATER", "say:Oops...I'm not carrying anything to drink with me."},
      {kRelationNone, "KALEVA", "say:Quite a name you have! But that's fine with me.\n"},
      {kRelationNone, "SONG", "say:So listen to me now as I sing you this song...\n"},
  };
  // The relation is set before asking, since the medicine man's HELP and HEAL ME replies differ
  // from other people's. Each reply is matched as a part of the text said, not the whole.
  for (const Case& c : cases) {
    scene_creatures.partner_record.relation = c.relation;
    const std::string text = ask(c.asked);
    EXPECT_EQ(found_, 1) << c.asked;
    EXPECT_NE(text.find(c.reply), std::string::npos) << c.asked << "\n" << text;
  }
}

TEST_F(GeneralTopicsTest, AHurtPlayerAsksTheMedicineManForHealing) {
  scene_creatures.partner_record.relation = kRelationMedicineMan;
  player.pain = 5;
  // With pain 5 the medicine man offers healing and waits for payment. An ADDITIONAL START block
  // is added to the script offering "Could you heal me?", which sends HEAL ME.
  const std::string text = ask("HEAL ME");
  EXPECT_NE(text.find("act:coughs solemnly.\nsay:So you want me to heal you?\n"), std::string::npos) << text;
  EXPECT_EQ(scene_creatures.partner_record.mode, kModeAwaitingPayment);
  EXPECT_TRUE(script_holds("ADDITIONAL START\n*START*\nYou do not seem to be feeling too well!\n"
                           "If you need me to heal you feel free to ask.\n;Could you heal me?\n,HEAL ME\n"));
}

TEST_F(GeneralTopicsTest, AMaidensAffectionIsHeldBackByHerMoneyAndTheMeetings) {
  struct Case {
    int talks, visits;
    float money;
    int affection;
  };
  const Case cases[] = {
      {20, 10, 50.0f, 4},   // below 200.0 she is not ready to marry
      {20, 10, 250.0f, 5},  // talks and money make five
      {3, 10, 350.0f, 3},   // money alone
      {12, 1, 0.0f, 1},     // met once
      {14, 10, 500.0f, 4},  // fewer than 15 talks
      {2, 0, 0.0f, 0},
  };
  scene_creatures.partner_record.relation = kRelationWoman;
  record_bytes::set_text(scene_creatures.partner_record.shown_name, 40, "Maiden");
  // Affection 5 alone unlocks both marriage entries, while 1 to 4 gives "I LIKE YOU" and 0
  // neither. For example, 14 talks with 10 visits and 500.0 money stay at 4, one talk short of the
  // 15 needed.
  for (const Case& c : cases) {
    scene_creatures.partner_record.talks = c.talks;
    scene_creatures.partner_record.visits = c.visits;
    scene_creatures.partner_record.money = c.money;
    EXPECT_EQ(maiden_affection(), c.affection) << c.talks << " " << c.visits << " " << c.money;
    write_partner_file();
    write_general_topics();
    EXPECT_EQ(script_holds(",COME MARRY ME\n"), c.affection == 5);
    EXPECT_EQ(script_holds("MARRY ME\n*START*\nOh, I want to spend my life with you, darling!\n"), c.affection == 5);
    EXPECT_EQ(script_holds(",I LIKE YOU\n"), c.affection >= 1 && c.affection <= 4);
  }
}

TEST_F(GeneralTopicsTest, TheNameIsToldByAttitude) {
  struct Case {
    uint8_t attitude;
    const char* said;
  };
  const Case cases[] = {
      {0, "say:That's something I've forgotten a long time ago.\n"},
      {2, "say:Um...I'm Aino. Why do you ask? Who are you?\n"},
      {4, "say:They call me Aino.\n"},
      {255, "say:You'll die before you find it out.\n"},
      {7, ""},
  };
  for (const Case& c : cases) {
    // The partner record is reset each round so a name learned in one case does not carry over.
    // Attitude 7 produces no text, yet the topic still counts as reached.
    scene_creatures.partner_record = Creature{};
    record_bytes::set_text(scene_creatures.partner_record.shown_name, 40, "Villager");
    record_bytes::set_text(scene_creatures.partner_record.personal_name, 16, "Aino");
    scene_creatures.partner_record.attitude = c.attitude;
    EXPECT_EQ(ask("YOUR NAME"), c.said) << int(c.attitude);
    EXPECT_EQ(found_, 1);
    // At attitudes 2 and 4 the name is told and becomes part of the shown name.
    if (c.attitude == 2 || c.attitude == 4) {
      EXPECT_EQ(shown_name(), "'Aino' the Villager");
    }
  }
}

TEST_F(GeneralTopicsTest, ANeglectedSpouseLeaves) {
  scene_creatures.partner_record.relation = kRelationSpouse;
  // Five days since the spouse's day stamp is enough for her to flee and end the talk.
  scene_creatures.partner_record.day_stamp = player.day_counter - 5;
  const std::string text = ask("GREET");
  EXPECT_NE(text.find("say:-sniff- I'm no wife to a man who doesn't care for me! -sniff-\n"), std::string::npos);
  EXPECT_EQ(scene_creatures.partner_record.mode, kModeFleeing);
  EXPECT_EQ(conversation_state.end_requested, 1);
}

TEST_F(GeneralTopicsTest, AWaitingSpouseIsAskedToCome) {
  scene_creatures.partner_record.relation = kRelationSpouse;
  scene_creatures.partner_record.mode = kModeWaiting;
  // Two days away with a waiting spouse brings the welcome instead. Template 6 is given class 7 so
  // the item she carries counts as food. The first menu topic keeps its leading blank.
  scene_creatures.partner_record.day_stamp = player.day_counter - 2;
  scene_creatures.partner_record.Item[0] = 6;  // bread
  scene_creatures.partner_record.item_count[0] = 1;
  object_store.object_templates[6].object_class = 7;
  const std::string text = ask("GREET");
  EXPECT_NE(text.find("say:I'm so glad you are back, my love!\nsay:What's on your mind, darling?\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(conversation_state.topic_menu[0].topic, " WE ARE GOING AWAY");
}

TEST_F(GeneralTopicsTest, FoodIsSharedOnlyWhenBothSidesNeedAndHave) {
  struct Case {
    double player_food, partner_food;
    int food_count;
    const char* reply;
  };
  const Case cases[] = {
      {2.5, 5.0, 4, "say:Oh, really? You must have a great appetite then.\n"},
      {0.0, 0.5, 4, "say:I'm sorry to say this but I don't have enough food to share it with you.\n"},
      {0.0, 5.0, 1, "say:I'm sorry to say this but I don't have enough food to share it with you.\n"},
      {0.0, 5.0, 3, "say:Let's see what I can do for you. Let me check my pack...\n"},
  };
  for (const Case& c : cases) {
    // The checks go in order. A player who still has 2.5 food is teased, and a partner with 0.5
    // food or only one food item refuses. Five food in three items lets her look in her pack.
    write_equipment(c.player_food, 0, c.partner_food, 0, c.food_count, 0);
    EXPECT_NE(ask("GIVE ME FOOD").find(c.reply), std::string::npos) << c.reply;
  }
}

// The words come from TOPICS.DAT: without it, or with an entry cut short, the
// topics are still written, with empty lines where the words are missing, and
// the notebox tells why the people say so little.
TEST_F(GeneralTopicsTest, AMissingOrDamagedWordsFileLeavesEmptyLinesAndIsTold) {
  std::ifstream in(drive() / "TOPICS.DAT", std::ios::binary);
  // Reads the fixture's whole TOPICS.DAT so the damaged copy can be built from it.
  const std::string whole{std::istreambuf_iterator<char>(in), {}};
  // NO LAKES loses its last line.
  const std::string cut = whole.substr(0, whole.find("According to my information")) + whole.substr(whole.find("[LAKE HERE]"));
  const struct {
    const char* name;
    std::string file;
  } cases[] = {{"whole", whole}, {"missing", ""}, {"cut", cut}};
  for (const auto& c : cases) {
    std::filesystem::remove(drive() / "TOPICS.DAT");
    // "missing" leaves the file removed, while the other cases write their text back before
    // loading.
    if (!c.file.empty()) std::ofstream(drive() / "TOPICS.DAT", std::ios::binary) << c.file;
    notebox_flags.recent.clear();
    load_topic_texts();
    const bool told = std::find(notebox_flags.recent.begin(), notebox_flags.recent.end(),
                                "!TOPICS.DAT is missing or damaged: people have little to say.") !=
                      notebox_flags.recent.end();
    EXPECT_EQ(told, std::string(c.name) != "whole") << c.name;
    EXPECT_EQ(topic_text(TopicText::kNoLakes, 0).empty(), std::string(c.name) != "whole") << c.name;
    EXPECT_EQ(topic_text(TopicText::kLakeHere, 2), std::string(c.name) == "missing" ? "" :
              "There is a lake around here. I know it. I've been there.") << c.name;
    EXPECT_EQ(topic_text(TopicText::kNameReplies, 4, "Aino"), std::string(c.name) == "missing" ? "" : "They call me Aino.");
  }
}

TEST_F(GeneralTopicsTest, TheWholeRepertoireIsThereInItsOrder) {
  // Spouse is chosen so her topics, such as WAIT ME HERE and WE ARE GOING AWAY, appear in the
  // script.
  scene_creatures.partner_record.relation = kRelationSpouse;
  write_partner_file();
  write_general_topics();
  const char* keywords[] = {"LOOKING FOR LAKE", "WHERE IS THE LAKE", "LOOKING FOR CAVE", "WHERE IS THE CAVE",
                            "INHABITATION", "WAY TO VILLAGE", "HELP IN DIRECTIONS", "ABOUT THIS REGION",
                            "REGION NAME", "ABOUT THIS VILLAGE", "TRADING IN VILLAGE", "WHERE CAN I FIND",
                            "I NEED COMPANY", "I NEED FELLOW", "I NEED HELP", "BUSINESS", "HELLO", "MORE",
                            "HELP", "THANK YOU", "REW_ACC", "YOUR JOB", "YOUR NAME", "MY NAME IS", "KALEVA",
                            "BYE", "GREET", "YES", "NO", "I LOVE YOU", "WAIT ME HERE", "WE ARE GOING AWAY",
                            "I AM HUNGRY", "I AM THIRSTY", "I COMMAND YOU", "SING FOR ME", "GIVE ME ANIMAL",
                            "ADDITIONAL START", "ANIMAL"};
  // A newline is put in front so the first keyword also matches as a whole line. Each search
  // starts after the previous match, so a keyword out of order is not found.
  const std::string script = "\n" + knowledge_state.script;
  size_t at = 0;
  for (const char* k : keywords) {
    const size_t found = script.find("\n" + std::string(k) + "\n", at);
    ASSERT_NE(found, std::string::npos) << k;
    at = found + 1;
  }
  EXPECT_EQ(script_lines().back(), "*END*");
}

}  // namespace
}  // namespace ndv::testing
