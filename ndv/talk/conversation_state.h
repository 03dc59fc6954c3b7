// The state of the conversation under way, which the scripts, the built-in
// topics and the dialogue screen change: the partner's menu, the history of
// topics and the flags that end the talk.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace ndv {

constexpr int kTopicSlots = 10;
// Labels and topics keep at most this many characters.
constexpr size_t kTopicTextMax = 79;

struct TopicEntry {
  std::string label;  // both with a leading blank in the menu
  std::string topic;
};

// One conversation's state; the history's topics outlive a conversation.
struct ConversationState {
  int talk_reason = 0;
  int talk_item = 0;
  int talk_amount = 0;
  int gift_worth = 1;
  int talk_result = 0;  // 0, or 1000 + the scene slot of an animal handed over
  uint8_t end_requested = 0;
  uint8_t talk_over = 0;
  uint8_t adventure_completed = 0;
  uint8_t kill_adventure = 0;
  uint8_t free_line_state = 0;  // 1 the next input is typed, 2 it is being answered
  uint8_t labels_started = 0;
  int previous_topics_shown = 0;
  std::string link_topic;
  std::string terrain_around;  // the 3 x 3 cells' terrain, columns outer
  uint8_t food_given = 0;
  uint8_t water_given = 0;
  std::array<TopicEntry, kTopicSlots> topic_menu{};
  std::array<TopicEntry, kTopicSlots> topic_history{};  // newest at 9
};
extern ConversationState conversation_state;

void clear_topic_menu();
// Puts the entry into the first empty slot of the menu, unless an equal label
// stands before it.
void add_menu_entry(const std::string& label, const std::string& topic);

}  // namespace ndv
