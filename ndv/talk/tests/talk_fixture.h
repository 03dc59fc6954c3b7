// A booted machine whose drive C: holds the talk scripts a test writes, a
// partner, a player with an empty pack and a few object templates, and the
// dialogue screen replaced by a recorder: what was said, acted and offered
// lands in `said`; choices and typed lines come from queues.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ndv/base/character_dir.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/record_bytes.h"
#include "ndv/base/text_lines.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/creature.h"
#include "ndv/items/object_database.h"
#include "ndv/talk/dialogue_screen.h"
#include "ndv/talk/topic_scripts.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/thing_list.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace ndv::testing {

struct DialogueRecord {
  std::vector<std::string> said;
  std::deque<char> choices;
  std::deque<std::string> lines;
  std::vector<std::string> keys_offered;
};
inline DialogueRecord dialogue_record;

class TalkTest : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    saved_calls_ = dialogue_calls;
    dialogue_record = {};
    dialogue_calls.partner_say = [](const std::string& t) { dialogue_record.said.push_back("say:" + t); };
    dialogue_calls.partner_act = [](const std::string& t) { dialogue_record.said.push_back("act:" + t); };
    dialogue_calls.player_act = [](const std::string& t) { dialogue_record.said.push_back("you:" + t); };
    dialogue_calls.draw_label = [](int, int, const std::string& t, int) {
      dialogue_record.said.push_back("label:" + t);
    };
    dialogue_calls.ask_choice = [](const std::string& keys) {
      dialogue_record.keys_offered.push_back(keys);
      if (dialogue_record.choices.empty()) return char(27);
      const char c = dialogue_record.choices.front();
      dialogue_record.choices.pop_front();
      return c;
    };
    dialogue_calls.read_free_line = [] {
      if (dialogue_record.lines.empty()) return std::string();
      std::string l = dialogue_record.lines.front();
      dialogue_record.lines.pop_front();
      return l;
    };
    dialogue_calls.show_talk_text = [](const std::string& n) {
      dialogue_record.said.push_back("text:" + n);
    };
    dialogue_calls.clear_speech = [] {};
    dialogue_calls.draw_choice_box = [] {};
    dialogue_calls.press_any_key = [] {};
    dialogue_calls.fade_out = [] {};
    dialogue_calls.draw_dialogue_screen = [] {};
    pc::reset_run_state();
    // The words the general topics say, as the build placed them.
    std::filesystem::copy_file(std::filesystem::path(NDV_GAME_DIR) / "TOPICS.DAT", drive() / "TOPICS.DAT");
    record_bytes::set_text(scene_creatures.partner_record.shown_name, 40, "Villager");
    record_bytes::set_text(scene_creatures.partner_record.personal_name, 16, "Aino");
    player.day_counter = 77;
    name_template(5, "Arrow");
    name_template(6, "Bread");
    current_character.char_name = "HERO";
    std::filesystem::create_directories(drive() / "HERO");
    player_position.player_x = 44;
    player_position.player_y = 24;
    loaded_map.map_header.clear();
    seed_random(3);
  }
  void TearDown() override {
    dialogue_calls = saved_calls_;
    current_character.char_name.clear();
    MachineTest::TearDown();
  }
  static void name_template(int id, const char* name) {
    record_bytes::set_text(object_store.object_templates[id].name, 30, name);
    object_store.object_templates[id].object_class = 4;
    object_store.object_templates[id].weight = object_store.object_templates[id].full_weight = 0.1f;
  }
  // A full pack: every row holds one thing of the player's own, each unlike
  // the others. Their instance ids, row by row.
  static std::array<int32_t, kInventoryRows> fill_pack() {
    std::array<int32_t, kInventoryRows> ids{};
    for (int row = 0; row < kInventoryRows; ++row) {
      ObjectRecord& o = object_store.object_instances[size_t(row)];
      o = ObjectRecord{};
      record_bytes::set_text(o.name, 30, ("Stone " + std::to_string(row)).c_str());
      o.object_class = 4;
      o.value = 3.0f;
      o.weight = o.full_weight = 0.5f;
      ids[size_t(row)] = player.inventory_ids[row] = kFirstInstanceId + row;
      player.inventory_counts[row] = 1;
    }
    return ids;
  }
  // The pack holds just what fill_pack put there.
  static void expect_pack(const std::array<int32_t, kInventoryRows>& ids) {
    for (int row = 0; row < kInventoryRows; ++row) {
      EXPECT_EQ(player.inventory_ids[row], ids[size_t(row)]) << row;
      EXPECT_EQ(player.inventory_counts[row], 1) << row;
    }
  }
  void write_script(const std::string& name, const std::string& text) {
    std::ofstream(drive() / name, std::ios::binary) << text;
  }
  // The partner's own script in the character folder.
  void write_own_script(const std::string& text) {
    record_bytes::set_text(scene_creatures.partner_record.talk_name, 9, "AINO");
    write_script("HERO/AINO.TLK", text);
  }
  static std::vector<std::string>& said() { return dialogue_record.said; }
  static std::string said_text() {
    std::string all;
    for (const std::string& s : dialogue_record.said) all += s + "\n";
    return all;
  }
  static std::string shown_name() { return field_text(scene_creatures.partner_record.shown_name); }

 private:
  DialogueCalls saved_calls_{};
};

}  // namespace ndv::testing
