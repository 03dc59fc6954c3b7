// A player standing on the open local map (open_map_fixture.h), with the note
// catalogue and the game-info index read, an empty pack and an empty scene:
// the ground for the tests of the inventory screen, its commands, food, drink
// and the things on the ground. Objects are made here from a name, a class
// and a weight.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/record_bytes.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/info_browser.h"
#include "ndv/interface/note_catalogue.h"
#include "ndv/interface/notebox.h"
#include "ndv/items/game_clock.h"
#include "ndv/items/inventory.h"
#include "ndv/items/item_chooser.h"
#include "ndv/items/need_lists.h"
#include "ndv/items/object_catalogue.h"
#include "ndv/items/object_database.h"
#include "ndv/shell/timed_actions.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/turn_flags.h"
#include "ndv/world/events.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/scene_upkeep.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/tests/open_map_fixture.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view.h"
#include "ndv/world/view_layers.h"
#include "ndv/world/weather.h"
#include "platform/pc.h"

namespace ndv::testing {

class PackTest : public OpenMapTest {
 protected:
  static constexpr int kOpen = kOpenGround;

  void SetUp() override {
    OpenMapTest::SetUp();
    copy_game_files_to_drive({"notes.std", "GAME.NFO", "compatib.dat"});
    load_notes();
    load_info_topics();
    player.day = 5;
    player.day_counter = 100;
    player.will = 10;
    clock_state.last_clock_hour = 12;
    scripted_results = {};
    notebox_state.lastnote.clear();
    notebox_state.notebox_lines = 0;
    seed_random(7);
    spent.clear();
    shell_calls.spend_time = spend_time;
  }
  void TearDown() override {
    scripted_results = {};
    notebox_flags.notes_suppressed = 0;
    GraphicsTest::TearDown();
  }

  // A new instance of the object, put in the first empty pack row; its id.
  static int32_t carry(const char* name, uint8_t object_class, float weight, int count = 1,
                       void (*shape)(ObjectRecord&) = nullptr) {
    ObjectRecord o = cleared_object_record(object_class);
    record_bytes::set_text(o.name, sizeof o.name, name);
    o.weight = o.full_weight = weight;
    if (shape) shape(o);
    object_store.new_object = o;
    const int32_t id = create_object(0);
    for (int row = 0; row < kInventoryRows; ++row)
      if (player.inventory_ids[row] == 0) {
        player.inventory_ids[row] = id;
        player.inventory_counts[row] = count;
        break;
      }
    return id;
  }
  static ObjectRecord& object(int32_t id) { return object_store.object_instances[id - kFirstInstanceId]; }
  static std::string name_of(int32_t id) { return field_text_of(object(id).name); }
  static std::string field_text_of(const char* field) { return std::string(field, strnlen(field, 30)); }
  static int row_of(int32_t id) {
    for (int row = 0; row < kInventoryRows; ++row)
      if (player.inventory_ids[row] == id) return row;
    return kNoRow;
  }
  // The catalogue's text of a note code.
  static std::string note(const char* code) { return find_note(code[1], code[2]); }
  static void keys(const std::string& text) { ASSERT_NO_FATAL_FAILURE(type_text(text)); }
  // Whether the note box has shown the text lately.
  static bool told(const std::string& text) {
    const auto& r = notebox_flags.recent;
    return std::find(r.begin(), r.end(), text) != r.end();
  }
  // A character folder "HERO" with its object catalogue made and the
  // templates read.
  static void open_catalogue() {
    ASSERT_EQ(pc::dos_mkdir("HERO"), 0);
    ASSERT_EQ(create_catalogue("HERO"), 0);
    ASSERT_EQ(load_templates("HERO"), 0);
  }

  // The time the chores asked the shell to pass, in order: minutes and label.
  // A test logs it by setting shell_calls.spend_time = record_time; the time
  // then passes at once.
  static inline std::vector<std::pair<int, std::string>> spent;
  static int record_time(int minutes, std::string_view label) {
    spent.emplace_back(minutes, std::string(label));
    return 1;
  }
  // A recorder of spend_time under which the pack closes up while the time
  // passes, as it does when a torch burns out: its first row leaves it.
  static int close_up_first_row(int minutes, std::string_view label) {
    spent.emplace_back(minutes, std::string(label));
    player.inventory_ids[0] = 0;
    player.inventory_counts[0] = 0;
    pack_inventory();
    return 1;
  }
  static std::vector<int> minutes_each() {
    std::vector<int> m;
    for (const auto& s : spent) m.push_back(s.first);
    return m;
  }
  static int minutes_spent() {
    int sum = 0;
    for (const auto& s : spent) sum += s.first;
    return sum;
  }
};

}  // namespace ndv::testing
