#include "ndv/talk/topic_writer.h"

#include "ndv/base/random.h"
#include "ndv/base/text_lines.h"
#include "ndv/interface/notebox.h"
#include "platform/pc.h"

namespace ndv {

KnowledgeState knowledge_state;
const pc::RunStateReset reset_knowledge_state("knowledge_state", knowledge_state);

void add_topic_line(const std::string& text) {
  knowledge_state.script += text;
  knowledge_state.script += '\n';
}

namespace {

constexpr const char* kTopicTextsFile = "TOPICS.DAT";
// A line of the file: the longest entry line, its line end and some room.
constexpr int kTopicTextsLineLimit = int(kTopicTextLineLimit) + 40;

const std::string& line_of(TopicText text, int line) {
  static const std::string kNone;
  const auto& texts = knowledge_state.texts;
  const size_t entry = size_t(text);
  // An entry or line out of range gives the shared empty string, so writers called before loading,
  // or given a bad line, append blank lines.
  if (entry >= texts.size() || line < 0 || size_t(line) >= texts[entry].size()) return kNone;
  return texts[entry][size_t(line)];
}

}  // namespace

void load_topic_texts() {
  auto& texts = knowledge_state.texts;
  texts.assign(kTopicTextCount, {});
  std::vector<std::vector<std::string>> read(kTopicTextCount);
  std::vector<bool> seen(kTopicTextCount, false);
  bool sound = false;
  if (pc::DosFile* file = pc::dos_fopen(kTopicTextsFile, "rb")) {
    sound = true;
    int entry = -1;
    std::string line;
    while (read_text_line(file, kTopicTextsLineLimit, &line)) {
      if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
        entry = topic_text_index(std::string_view(line).substr(1, line.size() - 2));
        // A repeated header keeps the first copy and turns the repeat's lines into stray lines,
        // which mark the file unsound.
        if (entry >= 0 && seen[size_t(entry)]) entry = -1;
        if (entry < 0) sound = false;
        else seen[size_t(entry)] = true;
      } else if (entry >= 0) {
        read[size_t(entry)].push_back(line);
      } else {
        sound = false;
      }
    }
    pc::dos_fclose(file);
  }
  for (size_t i = 0; i < kTopicTextCount; ++i) {
    const size_t lines = size_t(kTopicTextEntries[i].lines);
    // A count that differs from the list's count gives the entry that many empty lines instead: if
    // 3 are expected and 2 were read, it gets 3 empty strings.
    if (read[i].size() == lines) {
      texts[i] = std::move(read[i]);
    } else {
      texts[i].assign(lines, std::string());
      sound = false;
    }
  }
  if (!sound) print_note(std::string("!") + kTopicTextsFile + " is missing or damaged: people have little to say.");
}

std::string topic_text(TopicText text, int line, std::string_view value) {
  std::string written = line_of(text, line);
  const std::string_view word = stand_in_word(topic_text_entry(text).stand_in);
  if (word.empty()) return written;
  // The search resumes past the inserted value, so a value that holds the word is not replaced
  // again.
  for (size_t at = written.find(word); at != std::string::npos; at = written.find(word, at + value.size()))
    written.replace(at, word.size(), value);
  return written;
}

void write_topic_text(TopicText text, int line, std::string_view value) {
  switch (topic_text_entry(text).kind) {
    case TopicLineKind::kChoice: add_topic_line(";" + topic_text(text, line, value)); break;
    case TopicLineKind::kHistory: add_topic_line("[" + topic_text(text, line, value)); break;
    case TopicLineKind::kSaid: add_topic_line(topic_text(text, line, value)); break;
  }
}

void write_topic_texts(TopicText text) {
  for (int line = 0; line < topic_text_entry(text).lines; ++line) write_topic_text(text, line);
}

void write_one_of(TopicText text, int set, std::string_view value) {
  write_topic_text(text, 3 * set + rnd(3), value);
}

void offer_one_of(TopicText text, const std::string& topic_line, int set) {
  write_one_of(text, set);
  add_topic_line(topic_line);
}

void begin_topic(std::initializer_list<const char*> keywords) {
  for (const char* k : keywords) add_topic_line(k);
  add_topic_line("*START*");
}

void end_topic() { add_topic_line("*END*"); }

}  // namespace ndv
