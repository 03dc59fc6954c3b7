/*
 * Holds the single conversation_state, registered for reset by name, and fills its ten-slot topic
 * menu.
 */
#include "ndv/talk/conversation_state.h"

#include "platform/pc.h"

namespace ndv {

ConversationState conversation_state;
const pc::RunStateReset reset_conversation_state("conversation_state", conversation_state);

void clear_topic_menu() { conversation_state.topic_menu = {}; }

void add_menu_entry(const std::string& label, const std::string& topic) {
  for (TopicEntry& e : conversation_state.topic_menu) {
    // An equal label met before the first empty slot drops the new entry; so does a full menu.
    // Both texts are cut to 79 characters.
    if (e.label == label) return;
    if (e.label.empty()) {
      TopicEntry entry{label, topic};
      if (entry.label.size() > kTopicTextMax) entry.label.resize(kTopicTextMax);
      if (entry.topic.size() > kTopicTextMax) entry.topic.resize(kTopicTextMax);
      e = entry;
      return;
    }
  }
}

}  // namespace ndv
