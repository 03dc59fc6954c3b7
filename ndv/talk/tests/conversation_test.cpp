// The start of a conversation: the command's reach and refusals, the work
// files written for the partner's talk, the items delivered (and given back
// when nobody takes them), and the partner written back into the scene.
#include "ndv/talk/conversation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ndv/base/character_dir.h"
#include "ndv/base/map_descriptions.h"
#include "ndv/base/text_lines.h"
#include "ndv/creatures/tests/scene_fixture.h"
#include "ndv/items/object_database.h"
#include "ndv/talk/conversation_state.h"
#include "ndv/talk/dialogue_screen.h"

namespace ndv::testing {
namespace {

// Everything the recording callbacks receive, each prefixed "say:", "act:" or "you:" so partner
// speech, partner acts and player acts can be told apart; being global, the capture-less lambdas
// can reach it.
std::vector<std::string> talk_said;

class ChatTest : public SceneTest {
 protected:
  // Saves the real dialogue callbacks for TearDown and swaps in recorders and no-ops so no drawing
  // or waiting happens. ask_choice answers char(27), the Escape code, so any menu the talk raises
  // is left at once, and read_free_line types nothing. AINO.TLK gives the greeting its words: a
  // GREET topic whose one line, "Good day to you.", is what the greeting test listens for.
  void SetUp() override {
    SceneTest::SetUp();
    screen_ = dialogue_calls;
    talk_said.clear();
    dialogue_calls.partner_say = [](const std::string& t) { talk_said.push_back("say:" + t); };
    dialogue_calls.partner_act = [](const std::string& t) { talk_said.push_back("act:" + t); };
    dialogue_calls.player_act = [](const std::string& t) { talk_said.push_back("you:" + t); };
    dialogue_calls.clear_speech = [] {};
    dialogue_calls.draw_choice_box = [] {};
    dialogue_calls.draw_label = [](int, int, const std::string&, int) {};
    dialogue_calls.ask_choice = [](const std::string&) { return char(27); };
    dialogue_calls.read_free_line = [] { return std::string(); };
    dialogue_calls.show_talk_text = [](const std::string&) {};
    dialogue_calls.press_any_key = [] {};
    dialogue_calls.fade_out = [] {};
    dialogue_calls.draw_dialogue_screen = [] {};
    pc::dos_mkdir("C:\\HERO");
    current_character.char_name = "HERO";
    current_character.char_dir = "C:\\HERO";
    write_file(drive() / "HERO" / "AINO.TLK", "GREET\n*START*\nGood day to you.\n*END*\n");
  }
  // Restores the saved callbacks and clears the character name and directory before the base
  // fixture tears the scene down.
  void TearDown() override {
    dialogue_calls = screen_;
    current_character.char_name.clear();
    current_character.char_dir.clear();
    SceneTest::TearDown();
  }
  // A villager who talks, `dx` cells east of the player.
  Creature& villager(int dx) {
    // The creature goes into scene slot 0, which later checks read back through creature_table[0].
    // Patience 5 and attitude 3 let it answer; the sleeper test lowers them to 0 and 1 to draw the
    // angry look instead.
    Creature& c = put(0, player_position.player_x + dx, player_position.player_y, kBodyHuman, "Villager");
    record_bytes::set_text(c.personal_name, 16, "Aino");
    record_bytes::set_text(c.talk_name, 9, "AINO");
    c.patience = 5;
    c.attitude = 3;
    return c;
  }
  // The cell `dx` east chosen, then the menu's letter (0: none).
  static void pick(int dx, char entry) {
    for (int i = 0; i < dx; ++i) ASSERT_NO_FATAL_FAILURE(type_keys({extended(pc::scan::kRight)}));
    ASSERT_NO_FATAL_FAILURE(type_keys({enter()}));
    if (entry != 0) {
      ASSERT_NO_FATAL_FAILURE(type_text(std::string(1, entry)));
    }
  }
  static bool noted(const std::string& note) {
    for (const std::string& n : notebox_flags.recent)
      if (n == note) return true;
    return false;
  }
  static bool heard(const std::string& line) {
    for (const std::string& s : talk_said)
      if (s == line) return true;
    return false;
  }
  // Rebuilds object instance 0 as a weapon named "Arrow" weighing 0.1 and puts it in pack row 0
  // with the given count. Only row 0 is written; it returns kFirstInstanceId, the id the checks
  // look for.
  int32_t carry_arrows(int count) {
    ObjectRecord& o = object_store.object_instances[0];
    o = cleared_object_record(kClassWeapon);
    record_bytes::set_text(o.name, 30, "Arrow");
    o.value = 1.0f;
    o.weight = o.full_weight = 0.1f;
    player.inventory_ids[0] = kFirstInstanceId;
    player.inventory_counts[0] = count;
    return kFirstInstanceId;
  }
  // Sums the count of every row holding the arrows' id, so a stack moved to another row or given
  // back still counts.
  static int arrows_carried() {
    int n = 0;
    for (int row = 0; row < kInventoryRows; ++row)
      if (player.inventory_ids[row] == kFirstInstanceId) n += player.inventory_counts[row];
    return n;
  }

  DialogueCalls screen_{};
};

TEST_F(ChatTest, TheReachOfTheCommand) {
  const struct {
    int level, dx;
    char entry;
    const char* note;  // "" when the talk takes place
  } cases[] = {
      {1, 2, 0, "!They are too far away."},   // one cell on the world map
      {2, 5, 'G', "!They are too far away."},   // four cells for a word
      {2, 5, 'C', ""},                          // ten for a command
      {2, 2, 'D', "!You have to stand next to them."},
      {2, 1, 'G', ""},
  };
  // Each case places a fresh villager in slot 0 and sets the map level. After chat_command the
  // level goes back to kLocalMapKind and the scene is reset, so no case sees the last one's
  // creature or notes.
  for (const auto& c : cases) {
    villager(c.dx);
    loaded_map.map_level = uint8_t(c.level);
    notebox_flags.recent.clear();
    talk_said.clear();
    ASSERT_NO_FATAL_FAILURE(pick(c.dx, c.entry));
    chat_command();
    loaded_map.map_level = kLocalMapKind;
    // An empty note means the talk should happen: chat mode is announced and the partner says
    // something. A refusal must leave talk_said empty.
    if (*c.note) {
      EXPECT_TRUE(noted(c.note)) << c.dx << c.entry;
      EXPECT_TRUE(talk_said.empty()) << c.dx << c.entry;
    } else {
      EXPECT_TRUE(noted(":Entering chat-mode...")) << c.dx << c.entry;
      EXPECT_FALSE(talk_said.empty()) << c.dx << c.entry;
    }
    pc::reset_scene_state();
  }
  // Nobody there.
  notebox_flags.recent.clear();
  // The last reset left no creature one cell east, so the chosen cell is empty.
  ASSERT_NO_FATAL_FAILURE(pick(1, 'G'));
  chat_command();
  EXPECT_TRUE(noted("!There is nobody there."));
}

TEST_F(ChatTest, AGreetingWritesThePartnersFilesAndBringsHimBack) {
  villager(1);
  ASSERT_NO_FATAL_FAILURE(pick(1, 'G'));
  chat_command();
  // A greeting costs one turn. The partner's talk count, read from slot 0 after the talk, shows
  // his record was written back.
  EXPECT_EQ(turn_flags.turn_used, 1);
  EXPECT_TRUE(heard("say:Good day to you.")) << talk_said.size();
  EXPECT_EQ(scene_creatures.creature_table[0].talks, 1) << "the partner came back into his slot";
  // The work files: TEMP.CRE is exactly one creature record and EQU.DAT has eight lines.
  // CHATTER.DAT holds a bare CRLF when there are no animals to sell, and GENERAL.CHT begins with
  // the first general topic's keyword.
  EXPECT_EQ(std::filesystem::file_size(drive() / "TEMP.CRE"), kCreatureRecordBytes);
  const std::string equipment = read_file(drive() / "EQU.DAT");
  EXPECT_EQ(std::count(equipment.begin(), equipment.end(), '\n'), 8) << equipment;
  EXPECT_EQ(read_file(drive() / "CHATTER.DAT"), "\r\n") << "no animals sold outside a village";
  EXPECT_EQ(read_file(drive() / "GENERAL.CHT").rfind("LOOKING FOR LAKE\r\n", 0), 0u) << "his general topics";
}

TEST_F(ChatTest, SleepersWakeAndTheFleeingAndTheSullenDoNotAnswer) {
  Creature& c = villager(1);
  c.mode = kModeAsleep;
  c.saved_mode = kModeFleeing;
  // With no letter queued, the refusals must come before any menu. The sleeper wakes into its
  // saved fleeing mode, so "wakes up" is the next-to-last note and the refusal the last.
  ASSERT_NO_FATAL_FAILURE(pick(1, 0));
  chat_command();
  EXPECT_EQ(notebox_flags.recent[notebox_flags.recent.size() - 2], "Villager wakes up.");
  EXPECT_EQ(notebox_flags.recent.back(), "Villager doesn't respond.");
  c.mode = kModeIdle;
  c.patience = 0;
  c.attitude = 1;
  ASSERT_NO_FATAL_FAILURE(pick(1, 'G'));
  chat_command();
  EXPECT_EQ(notebox_flags.recent.back(), "Villager only gives you an angry look.");
  EXPECT_TRUE(talk_said.empty());
}

TEST_F(ChatTest, DeliveredItemsGoToThePartnerOrComeBackWhenNobodyTakesThem) {
  // The stranger without a name cannot talk: the arrows come back.
  Creature& c = villager(1);
  // A blank personal name makes the villager unable to talk, so the delivery has to be undone.
  std::memset(c.personal_name, 0, sizeof c.personal_name);
  carry_arrows(3);
  ASSERT_NO_FATAL_FAILURE(pick(1, 'D'));
  // The first Enter picks the arrows' row and the second accepts the count offered, all three.
  ASSERT_NO_FATAL_FAILURE(type_keys({enter(), enter()}));  // the arrows, all of them
  chat_command();
  EXPECT_EQ(notebox_flags.recent.back(), "Villager isn't capable to talk.");
  EXPECT_EQ(arrows_carried(), 3);
  // Aino takes all three: the pack's row was emptied before the talk.
  pc::reset_scene_state();
  villager(1);
  ASSERT_NO_FATAL_FAILURE(pick(1, 'D'));
  ASSERT_NO_FATAL_FAILURE(type_keys({enter(), enter()}));
  chat_command();
  EXPECT_EQ(arrows_carried(), 0);
  EXPECT_TRUE(heard("you:give 3 Arrow(s) to the Villager.")) << talk_said.size();
  EXPECT_EQ(scene_creatures.creature_table[0].Item[0], kFirstInstanceId);
  EXPECT_EQ(scene_creatures.creature_table[0].item_count[0], 3);
  // Two of five: the three he keeps are his load at once.
  pc::reset_scene_state();
  villager(1);
  carry_arrows(5);
  ASSERT_NO_FATAL_FAILURE(pick(1, 'D'));
  // Enter picks the row, "2" replaces the offered count and Enter confirms it, so two of the five
  // go over.
  ASSERT_NO_FATAL_FAILURE(type_keys({enter()}));
  ASSERT_NO_FATAL_FAILURE(type_text("2"));
  ASSERT_NO_FATAL_FAILURE(type_keys({enter()}));
  chat_command();
  EXPECT_TRUE(heard("you:give 2 Arrow(s) to the Villager.")) << talk_said.size();
  EXPECT_EQ(arrows_carried(), 3);
  // The weight is recomputed at once from the three arrows kept: 3 × 0.1 = 0.3.
  EXPECT_FLOAT_EQ(player.carried_weight, 0.3f);
}

// What cannot be dropped cannot be handed over: a worn shirt stays on; a
// wielded knife leaves his hand with the hand's mark off.
TEST_F(ChatTest, AWornThingStaysOnAWieldedOneLeavesTheHand) {
  const struct Case {
    const char* name;
    uint8_t flags;
    int kept;  // left in the pack
    const char* note;
  } cases[] = {
      {"Linen shirt", kWorn, 1, "!Take it off before you drop it."},
      {"Knife", kWieldedPrimary, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The pack is emptied by hand after the reset so nothing from the previous case stays.
    // carry_arrows then gives one item whose name and flags are rewritten to the case's thing.
    pc::reset_scene_state();
    talk_said.clear();
    std::memset(player.inventory_ids, 0, sizeof player.inventory_ids);
    std::memset(player.inventory_counts, 0, sizeof player.inventory_counts);
    villager(1);
    const int32_t id = carry_arrows(1);
    ObjectRecord& o = object_store.object_instances[0];
    record_bytes::set_text(o.name, 30, c.name);
    o.flags = c.flags;
    ASSERT_NO_FATAL_FAILURE(pick(1, 'D'));
    ASSERT_NO_FATAL_FAILURE(type_keys({enter()}));
    chat_command();
    EXPECT_EQ(arrows_carried(), c.kept);
    if (c.note != nullptr) {
      EXPECT_TRUE(noted(c.note));
      // Refused: the worn flag is unchanged and the partner's first item slot stays 0. Given: the
      // partner holds the id and the wielded flag is cleared.
      EXPECT_EQ(o.flags, c.flags) << "still worn";
      EXPECT_EQ(scene_creatures.creature_table[0].Item[0], 0);
    } else {
      EXPECT_EQ(scene_creatures.creature_table[0].Item[0], id);
      EXPECT_EQ(o.flags, 0) << "out of his hand";
    }
  }
}

TEST_F(ChatTest, AVillageSellsItsTameAnimalsAndTheBoughtOneComesOnARope) {
  // The map's description "VILLAGE!" makes the current map a village, where animals are offered
  // for sale. Object 90 provides the rope, and the talk script's %ANIMAL line buys a dog.
  std::strcpy(player.map_name, "TAA4525");
  set_map_description("TAA4525", "VILLAGE!");
  object(90, kClassTool, "Rope");
  write_file(drive() / "HERO" / "AINO.TLK", "GREET\n*START*\nTake him.\n%ANIMAL dog\n*END*\n");
  villager(1);
  const struct {
    int slot;
    uint8_t body, attitude, temperament;
  } beasts[] = {{3, kBodyDog, 0, 2}, {4, kBodyHorse, 0, 2}, {5, kBodyWolf, 0, 0}, {6, kBodyDog, 0, 2}, {7, kBodyCattle, 20, 2}};
  for (const auto& b : beasts) {
    Creature& c = put(b.slot, player_position.player_x + 3, player_position.player_y + b.slot - 4, b.body, b.body == kBodyDog ? "Dog" : "Beast");
    c.attitude = b.attitude;
    c.temperament = b.temperament;
    c.mode = kModeWaiting;
  }
  ASSERT_NO_FATAL_FAILURE(pick(1, 'G'));
  chat_command();
  // Only the first dog and the horse are listed: the second dog adds nothing new, and the wolf and
  // the cow are left out. The dog in slot 3 is the one sold, taking attitude 20, temperament 2 and
  // idle mode.
  EXPECT_EQ(read_file(drive() / "CHATTER.DAT"), "PR\r\n") << "a dog and a horse, each once; not his own cow";
  const Creature& dog = scene_creatures.creature_table[3];
  EXPECT_EQ(dog.attitude, 20);
  EXPECT_EQ(dog.temperament, 2);
  EXPECT_EQ(dog.mode, kModeIdle);
  int ropes = 0;
  for (int row = 0; row < kInventoryRows; ++row) {
    if (player.inventory_ids[row] == 0) continue;
    // AnyObj is called for each row's id before current_object's name is read, and the rows named
    // "Rope" are counted.
    AnyObj(player.inventory_ids[row]);
    ropes += field_text(object_store.current_object.name) == "Rope" ? player.inventory_counts[row] : 0;
  }
  EXPECT_EQ(ropes, 1);
}

}  // namespace
}  // namespace ndv::testing
