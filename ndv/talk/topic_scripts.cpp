/*
 * Runs topic scripts for the current conversation partner. ask_topic tries the partner's own .TLK
 * file from talk_script_path and then GENERAL.CHT. run_topic scans a script for the first keyword
 * line outside any block that the topic contains, and hands the file to run_block. run_block walks
 * the lines from *START* to *END*, and run_block_line dispatches each one on its first character:
 * to speech, the menu, gifts, demands, history, or run_commands for '%' lines. Every step writes
 * the shared conversation_state and scene_creatures.partner_record; a LINK command leaves a new
 * topic there, and run_topic rewinds the file and searches again for that topic.
 */
#include "ndv/talk/topic_scripts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "ndv/base/character_dir.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/record_bytes.h"
#include "ndv/base/text_lines.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/creature_names.h"
#include "ndv/items/inventory.h"
#include "ndv/items/object_database.h"
#include "ndv/talk/barter.h"
#include "ndv/talk/companions.h"
#include "ndv/talk/dialogue_screen.h"
#include "ndv/talk/equipment_file.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/thing_record.h"
#include "platform/pc.h"

namespace ndv {

namespace {

// Line limit handed to read_text_line for keyword and block lines; the line after a LINK command
// is read with kLinkLimit instead.
constexpr int kLineLimit = 290;
constexpr int kLinkLimit = 100;
// Links followed from one asked topic before the script is given up.
constexpr int kMaxLinks = 10;
// Marks that keep a block line from being said; the marks without a case in run_block_line ('*',
// '!', '>', '$', '~', '@', ']') make the line silent.
constexpr std::string_view kLineMarks = ";,*!><$:~&@+[]%";

// Case-sensitive substring test used for keywords, markers and command words alike, so a command
// fires wherever its word appears in a '%' line.
bool holds(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

std::string clipped(std::string text) {
  if (text.size() > kTopicTextMax) text.resize(kTopicTextMax);
  return text;
}

void set_field(char* field, size_t width, const std::string& text) {
  record_bytes::set_text(field, width, text.c_str());
}

// A gift line: "*RANDOM*", an object id, or a name with an optional "*n".
void give_gift(const std::string& rest) {
  int32_t id = 0;
  int count = 1;
  if (rest == "*RANDOM*") {
    id = find_object(std::string_view("*RANDOM*"), 0);
  } else if (!rest.empty() && std::all_of(rest.begin(), rest.end(),
                                          [](char c) { return c >= '0' && c <= '9'; })) {
    // At most nine digits are converted, which always fits an int32_t; a longer digit string
    // leaves id 0.
    id = rest.size() <= 9 ? std::atoi(rest.c_str()) : 0;
  } else {
    std::string name = rest;
    // A '*' with a digit 1-9 in last place sets the count, and then two characters are cut:
    // "arrow*3" gives count 3 and the name "ARROW".
    if (holds(name, "*") && name.size() >= 2) {
      const char digit = name.back();
      if (digit >= '1' && digit <= '9') count = digit - '0';
      name.resize(name.size() - 2);
    }
    name = ascii_upper(name);
    if (!name.empty()) id = find_object(std::string_view(name), 0);
  }
  if (!is_template_id(id) && !is_instance_id(id)) return;  // nothing matched: no gift
  if (give_object(id, count) == kNoRow) return;
  AnyObj(id);
  // The announced name comes from object_store.current_object after AnyObj(id), not from the
  // script text.
  const std::string name = field_text(object_store.current_object.name);
  char text[120];
  if (count == 1)
    std::snprintf(text, sizeof text, "gives you %s.", name.c_str());
  else
    std::snprintf(text, sizeof text, "gives you %s (* %d).", name.c_str(), count);
  partner_act(text);
}

void add_history(const std::string& line, const std::string& topic) {
  auto& history = conversation_state.topic_history;
  // A line already contained in a stored label is not added again.
  for (const TopicEntry& e : history)
    if (!e.label.empty() && holds(e.label, line)) return;
  // Every entry moves one slot toward the front and slot 0 is dropped, so the newest entry is
  // always last.
  std::move(history.begin() + 1, history.end(), history.begin());
  history[kTopicSlots - 1] = {clipped(line), clipped(topic)};
}

// The first animal of the map whose name holds the name comes to the player.
void hand_over_animal(const std::string& line) {
  // The wanted name starts at index 8, just after "%ANIMAL "; a line that is no longer than that
  // names nothing.
  if (line.size() <= 8) return;
  const std::string wanted = ascii_upper(line.substr(8));
  for (Thing& t : thing_list) {
    if (ends_list(t)) break;
    if (t.kind != kThingCreature) continue;
    Creature* c = creature_in_slot(t.id);
    // Bodies of kBodyHuman or below are passed over even when their name matches.
    if (c == nullptr || c->body <= kBodyHuman) continue;
    if (!holds(ascii_upper(creature_name(t.id)), wanted)) continue;
    t.x = uint8_t(player_position.player_x);
    t.y = uint8_t(player_position.player_y);
    conversation_state.talk_result = t.id;  // 1000 + its scene slot
    conversation_state.end_requested = 1;
    return;
  }
}

void marry_partner() {
  Creature& p = scene_creatures.partner_record;
  p.relation = kRelationSpouse;
  partner_act("grabs your hand and gives you a kiss.");
  partner_say("Tonight we'll have a feast here! Then we can move away and live happily ever after!");
  turn_flags.feast_day = 1;
  set_field(p.shown_name, sizeof p.shown_name,
            "Your wife '" + field_text(p.personal_name) + "'");
  p.day_stamp = player.day_counter;
}

void add_identity() {
  Creature& p = scene_creatures.partner_record;
  const std::string shown = field_text(p.shown_name);
  if (holds(shown, "'")) return;
  std::string name = "'" + field_text(p.personal_name) + "' the " + shown;
  // A result over 38 characters keeps its first 21 characters plus "...", 24 characters in all.
  if (name.size() > 38) name = name.substr(0, 21) + "...";
  set_field(p.shown_name, sizeof p.shown_name, name);
}

// The '%' commands of a line, in their fixed order; false when the topic ends.
bool run_commands(const std::string& line, bool end_line, pc::DosFile* file) {
  ConversationState& s = conversation_state;
  Creature& p = scene_creatures.partner_record;
  // WORTH is checked first, so its refusal ends the topic before any other command on the same
  // line runs.
  if (holds(line, "WORTH")) {
    if (barter(100.0f) == 0) {
      partner_say("It's a no deal then.");
      return false;
    }
  }
  if (holds(line, "ADV_INTRODUCED") && p.adventure_score < 100) p.adventure_score += 100;
  if (holds(line, "C_CLEAR")) clear_topic_menu();
  if (holds(line, "GIVE FOOD")) write_equipment_file(1);
  if (holds(line, "GIVE WATER")) write_equipment_file(2);
  // Saving the mode before switching lets WAITMODE OFF restore the earlier mode; a restored mode
  // that is itself waiting falls to idle.
  if (holds(line, "WAITMODE ON")) {
    p.saved_mode = p.mode;
    p.mode = kModeWaiting;
  }
  if (holds(line, "WAITMODE OFF")) {
    p.mode = p.saved_mode;
    if (p.mode == kModeWaiting) p.mode = kModeIdle;
  }
  if (holds(line, "POEM")) sing_poem();
  if (holds(line, "ANIMAL")) hand_over_animal(line);
  if (holds(line, "MARRIAGE")) marry_partner();
  if (holds(line, "PHASE_UP")) ++p.talk_phase;
  // Counted only on a line that also holds *END*. The digit must sit at index 7, so the line
  // starts "%PHASE=" and takes exactly one digit.
  if (end_line && holds(line, "PHASE=") && line.size() > 7 && line[7] >= '0' && line[7] <= '9')
    p.talk_phase = uint8_t(line[7] - '0');
  if (end_line && holds(line, "GET_A_LINE")) s.free_line_state = 1;
  // ADD_IDENTITY runs before LUNATIC, and LUNATIC only appends when the shown name holds no '('
  // yet.
  if (holds(line, "ADD_IDENTITY")) add_identity();
  if (holds(line, "LUNATIC") && !holds(field_text(p.shown_name), "("))
    set_field(p.shown_name, sizeof p.shown_name, field_text(p.shown_name) + " (Lunatic)");
  if (holds(line, "KILL_ADV")) s.kill_adventure = 1;
  if (holds(line, "HEALING_REQ")) {
    p.money = 10.0f;
    p.mode = kModeAwaitingPayment;
    partner_act("coughs solemnly.");
  }
  if (holds(line, "LINK")) {
    std::string next;
    // Consumes the next file line as the link topic, so that line never runs as a block line;
    // run_topic follows the link once this block ends.
    if (read_text_line(file, kLinkLimit, &next)) s.link_topic = clipped(next);
  }
  if (holds(line, "QUIT")) s.talk_over = 1;
  if (holds(line, "ESCAPE")) {
    s.talk_over = 1;
    s.end_requested = 1;
    p.mode = kModeFleeing;
    p.relation = kRelationWoman;
  }
  return true;
}

// One line of a block; false when the topic ends at once.
bool run_block_line(std::string line, const std::string& topic, pc::DosFile* file) {
  ConversationState& s = conversation_state;
  if (line.empty()) return true;
  const char mark = line[0];
  if (kLineMarks.find(mark) == std::string_view::npos) {
    partner_say(line);
    return true;
  }
  // Looked for in any marked line before the switch, so "$!COMPLETED" counts even though '$' lines
  // are silent; merit stops at 255.
  if (holds(line, "!COMPLETED")) {
    s.adventure_completed = 1;
    if (player.merit < 255) ++player.merit;
  }
  const bool end_line = holds(line, "*END*");
  switch (mark) {
    case ';': {
      // The first label of a run clears the old menu. For ADDITIONAL START, run_topic sets
      // labels_started beforehand, so those labels are appended instead.
      if (!s.labels_started) {
        clear_topic_menu();
        s.labels_started = 1;
      }
      // The mark turns into a leading blank. The text takes the first empty slot and is dropped
      // when none is left, so labels and topics pair up in the order they appear.
      line[0] = ' ';
      for (TopicEntry& e : s.topic_menu)
        if (e.label.empty()) {
          e.label = clipped(line);
          break;
        }
      break;
    }
    case ',':
      line[0] = ' ';
      for (TopicEntry& e : s.topic_menu)
        if (e.topic.empty()) {
          e.topic = clipped(line);
          break;
        }
      break;
    case ':':
      line[0] = ' ';
      partner_act(line);
      break;
    case '<':
      give_gift(line.substr(1));
      break;
    case '&':
      // Any barter result other than 1 is a refusal here, while WORTH counts only 0 as a refusal.
      if (barter(float(std::atof(line.c_str() + 1))) != 1) {
        partner_say("Then we have no deal this time.");
        return false;
      }
      break;
    case '+':
      join_party(255);
      break;
    case '[':
      add_history(line, topic);
      break;
    case '%':
      return run_commands(line, end_line, file);
    default:
      break;
  }
  return true;
}

// The block after a matched keyword: false when the topic ended early or the
// file ended before the block began (`started` tells which).
bool run_block(pc::DosFile* file, const std::string& topic, bool* started) {
  std::string line;
  *started = false;
  // Lines between the keyword and *START*, other keywords included, are skipped.
  while (read_text_line(file, kLineLimit, &line))
    if (holds(line, "*START*")) {
      *started = true;
      break;
    }
  if (!*started) return false;
  while (read_text_line(file, kLineLimit, &line)) {
    if (!run_block_line(line, topic, file)) return false;
    // The end line is run before the block stops, so a '%' line holding *END* still acts.
    if (holds(line, "*END*")) return true;
  }
  return true;  // the file ended inside the block: it stops there
}

}  // namespace

int run_topic(const std::string& path, std::string& topic) {
  ConversationState& s = conversation_state;
  if (scene_creatures.partner_record.talk_name[0] == 0)
    set_field(scene_creatures.partner_record.talk_name, sizeof scene_creatures.partner_record.talk_name, "NOTALK!");
  if (topic == "ADDITIONAL START") s.labels_started = 1;
  pc::DosFile* file = pc::dos_fopen(path.c_str(), "r");
  if (file == nullptr) return 0;
  int found = 0;
  int links = 0;
  bool inside = false;
  std::string line;
  while (read_text_line(file, kLineLimit, &line)) {
    s.link_topic.clear();
    // A '>' keyword and a '>' topic both get a blank instead of the mark: ">ICE" and ">NICE"
    // become " ICE" and " NICE", which do not match. The caller's topic keeps this change.
    if (!topic.empty() && topic[0] == '>' && !line.empty() && line[0] == '>') {
      topic[0] = ' ';
      line[0] = ' ';
    }
    // Tracks block text so that it is never taken as a keyword.
    if (holds(line, "*START*"))
      inside = true;
    else if (holds(line, "*END*"))
      inside = false;
    if (line.size() < 2 || inside || !holds(topic, line)) continue;
    found = 1;
    s.link_topic.clear();
    bool started = false;
    const bool went_on = run_block(file, topic, &started);
    // A keyword with no *START* after it counts as not found.
    if (!started) {
      pc::dos_fclose(file);
      return 0;
    }
    if (!went_on) break;
    // Stops when there is no link, when the block links to itself, or at the eleventh hop. So at
    // most ten hops run, eleven blocks in all.
    if (s.link_topic.empty() || s.link_topic == topic || ++links > kMaxLinks) break;
    topic = s.link_topic;
    pc::dos_rewind(file);
    // Rewinding and clearing inside restarts the keyword search from the top for the new topic.
    inside = false;
  }
  pc::dos_fclose(file);
  return found;
}

std::string talk_script_path() {
  const std::string name = field_text(scene_creatures.partner_record.talk_name);
  if (!is_plain_file_name(name, 8) || current_character.char_name.empty()) return "";
  return current_character.char_name + "\\" + name + ".TLK";
}

int ask_topic(std::string topic) {
  Creature& p = scene_creatures.partner_record;
  if (p.talk_name[0] == 0) set_field(p.talk_name, sizeof p.talk_name, "NOTALK!");
  std::string path = talk_script_path();
  if (holds(path, "NOTALK")) path = "GENERAL.CHT";
  // The topic is passed by reference to both runs, so any change the first run makes reaches the
  // second.
  if (!path.empty() && run_topic(path, topic)) return 1;
  return run_topic("GENERAL.CHT", topic);
}

void delete_talk_script() {
  const std::string path = talk_script_path();
  if (!path.empty() && !holds(path, "NOTALK")) pc::dos_unlink(path.c_str());
  // The phase resets even when no file is removed.
  scene_creatures.partner_record.talk_phase = 0;
}

}  // namespace ndv
