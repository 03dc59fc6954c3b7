// A few thousand corrupted copies of a good topic script: each is read to its
// end or refused, never crashes or hangs.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "ndv/interface/notebox.h"
#include "ndv/talk/tests/talk_fixture.h"
#include "ndv/talk/topic_scripts.h"

namespace ndv::testing {
namespace {

// The script holds one line of each kind that run_topic reads, and every mutation starts from it.
// Note that "%PHASE=2 *END*" puts a command and a block end on one line.
const char kScript[] =
    "GREET\nHELLO\n*START*\nWelcome, traveller.\n:nods.\n;Wolves\n,WOLF\n;The lake\n,LAKE\n"
    "%PHASE=2 *END*\n"
    ">ICE\n*START*\nThin ice in spring.\n[the ice\n*END*\n"
    "WOLF\n*START*\nThe pack hunts by the river.\n<arrow*3\n<6\n<*RANDOM*\n%LINK\nLAKE\n*END*\n"
    "LAKE\n*START*\nThe lake is east.\n%ADV_INTRODUCED WAITMODE ON ADD_IDENTITY LUNATIC\n"
    "%WAITMODE OFF PHASE_UP\n!COMPLETED\n&12\n*END*\n"
    "FUR\n*START*\n%WORTH\n%ANIMAL DOG\n+\n*END*\n";


class TopicScriptMutationTest : public TalkTest {};

TEST_F(TopicScriptMutationTest, CorruptScriptsAreReadSafely) {
  // Notes are suppressed for the run and switched back on at its end.
  notebox_flags.notes_suppressed = 1;
  // The scene holds a creature shown as "Dog", which FUR's "%ANIMAL DOG" line runs against.
  scene_creatures.creature_table[2].body = kBodyDog;
  record_bytes::set_text(scene_creatures.creature_table[2].shown_name, 40, "Dog");
  std::mt19937 random(28);
  const std::string good(kScript);
  const char* topics[] = {"GREET", ">ICE", "WOLF", "FUR"};
  for (int round = 0; round < 2000; ++round) {
    std::string text = good;
    // Kind 0 overwrites bytes, kind 1 inserts marker characters, kind 2 erases spans of 1 to 40
    // characters, and kind 3 only truncates. Because kind 3 makes no edits, its text is never
    // empty at the resize.
    const int kind = int(random() % 4);
    const int edits = 1 + int(random() % 8);
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const size_t at = random() % text.size();
      if (kind == 0) text[at] = char(random() % 256);
      if (kind == 1) text.insert(at, 1, "\n*%<>;,&[:"[random() % 10]);
      if (kind == 2) text.erase(at, 1 + random() % 40);
    }
    if (kind == 3) text.resize(random() % text.size());
    write_script("GENERAL.CHT", text);
    // The pack, the talk phase and the first thing-list entry are reset each round, so what one
    // corrupted script gave or changed cannot carry into the next round.
    std::memset(player.inventory_ids, 0, sizeof player.inventory_ids);
    std::memset(player.inventory_counts, 0, sizeof player.inventory_counts);
    scene_creatures.partner_record.talk_phase = 0;
    thing_list[0] = {40, 20, kThingCreature, 1, 1002};
    for (const char* t : topics) {
      std::string topic = t;
      const int found = run_topic("GENERAL.CHT", topic);
      // Whatever the corruption, a topic is either found or not found; no other result is allowed.
      ASSERT_TRUE(found == 0 || found == 1) << round;
    }
    // The four topics together may say at most 800 lines, which bounds any runaway loop in a
    // corrupted script.
    ASSERT_LE(dialogue_record.said.size(), 4u * 200u) << round;
    dialogue_record.said.clear();
    // Every label left in the topic menu must fit within kTopicTextMax.
    for (const auto& e : conversation_state.topic_menu) ASSERT_LE(e.label.size(), kTopicTextMax);
  }
  notebox_flags.notes_suppressed = 0;
}

}  // namespace
}  // namespace ndv::testing
