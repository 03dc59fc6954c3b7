#include "ndv/talk/topic_writer.h"

#include "ndv/base/game_reset.h"
#include "ndv/base/random.h"

namespace ndv {

KnowledgeState knowledge_state;
const GameStateReset reset_knowledge_state("knowledge_state", knowledge_state);

void add_topic_line(const std::string& text) {
  knowledge_state.script += text;
  knowledge_state.script += '\n';
}

void add_reply_variant(const char* a, const char* b, const char* c) {
  switch (rnd(3)) {
    case 0: add_topic_line(a); break;
    case 1: add_topic_line(b); break;
    default: add_topic_line(c); break;
  }
}

void add_menu_choice(const char* a, const char* b, const char* c, const std::string& topic_line) {
  add_reply_variant(a, b, c);
  add_topic_line(topic_line);
}

void begin_topic(std::initializer_list<const char*> keywords) {
  for (const char* k : keywords) add_topic_line(k);
  add_topic_line("*START*");
}

void end_topic() { add_topic_line("*END*"); }

}  // namespace ndv
