// Wound care: the wound list, the physician's treatment and its need list, and
// the morning's course of wounds, illnesses and blood loss.
#include "ndv/tests/support/call_tables_filled.h"
#include "ndv/creatures/wound_care.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/map_grid.h"
#include "ndv/base/player_position.h"
#include "ndv/base/record_bytes.h"
#include "ndv/items/object_record.h"
#include "ndv/items/object_catalogue.h"
#include "ndv/items/object_database.h"
#include "ndv/base/random.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/hit_location.h"
#include "ndv/creatures/skill_roll.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/note_catalogue.h"
#include "ndv/interface/notebox.h"
#include "platform/bios/keyboard_internal.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace ndv {
namespace {

int care_spend_result = 1;
// Texts passed to the player_died stub, so death can be checked without the death screens.
std::vector<std::string> deaths;

class WoundCare : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    // The note catalogue is copied to the test drive so load_notes finds the messages the tests
    // compare against. TearDown removes it again.
    std::filesystem::copy_file(std::filesystem::path(NDV_GAME_DIR) / "notes.std", drive() / "notes.std");
    load_notes();
    pc::reset_run_state();
    scripted_results = {};
    notebox_state.lastnote.clear();
    care_spend_result = 1;
    deaths.clear();
    // The call tables are refilled first, then spend_time and player_died are replaced by the
    // stubs above.
    ndv::testing::fill_test_call_tables();
    shell_calls.spend_time = [](int, std::string_view) { return care_spend_result; };
    shell_calls.player_died = [](const std::string& text) { deaths.push_back(text); };
    player.endurance = 10;
    std::filesystem::copy_file(std::filesystem::path(NDV_GAME_DIR) / "compatib.dat", drive() / "compatib.dat");
    kit();
  }
  // The physician's kit in the pack (a knife, a, bandages, b, a branch for a
  // splint, c), water beside the player and a fire: every treatment's need
  // list can be met by those letters.
  // The kit's letters typed in turn (a, b or c).
  static void letters(std::string_view text) {
    for (char c : text) {
      if (c == ' ') continue;
      // Standard PC keyboard scan codes: 0x1e is A, 0x30 is B and 0x2e is C. Any other letter is
      // stored with C's scan code and its own character.
      const uint8_t scan = c == 'a' ? 0x1e : c == 'b' ? 0x30 : 0x2e;
      pc::keyboard_store(scan, uint8_t(c));
    }
  }
  // Puts the player at (44, 24) with water at (45, 24) and a fire at (43, 24). Loads the knife,
  // bandages and branch into inventory slots 0 to 2, so they answer to the letters a, b and c.
  void kit() {
    loaded_map.map_level = kLocalMapKind;
    player_position.player_x = 44;
    player_position.player_y = 24;
    // Terrain type 7 is flagged as water, and the cell east of the player is given that type.
    terrain_state.terrain_types[7].flags = kTerrainWater;
    loaded_map.map_grid[24][45] = 7;
    add_thing(kThingFire, 43, 24, 0, 1);
    const struct {
      const char* name;
      uint8_t object_class;
      int count;
    } kit[] = {{"Knife", kClassWeapon, 1}, {"Bandage", kClassTool, 50}, {"Branch", kClassTimber, 1}};
    for (int i = 0; i < 3; ++i) {
      object_store.new_object = cleared_object_record(kit[i].object_class);
      record_bytes::set_text(object_store.new_object.name, sizeof object_store.new_object.name, kit[i].name);
      object_store.new_object.weight = object_store.new_object.full_weight = 1.0f;
      player.inventory_ids[i] = create_object(0);
      player.inventory_counts[i] = kit[i].count;
    }
  }
  void TearDown() override {
    scripted_results = {};
    ndv::testing::fill_test_call_tables();
    // The catalogue is left empty again, as the other tests of the program find it.
    std::filesystem::remove(drive() / "notes.std");
    load_notes();
    MachineTest::TearDown();
  }
  WoundTable& w() { return player.player_wound_table; }
  // Fills one wound slot, always on the thigh with side 1. It also adds injury to pain and
  // bleeding to blood loss, as a real wound would, so the totals checked later include it.
  void wound(int slot, int kind, int severity, int injury, int bleeding = 0, int healing = 0) {
    w().kind[slot] = uint8_t(kind);
    w().severity[slot] = uint8_t(severity);
    w().injury[slot] = uint8_t(injury);
    w().bleeding[slot] = uint8_t(bleeding);
    w().body_part[slot] = kPartThigh;
    w().side[slot] = 1;
    player.wound_healing[slot] = uint8_t(healing);
    player.pain += injury;
    player.blood_loss += bleeding;
  }
  // Queues keystrokes for space-separated key names. An unknown name fails through ASSERT_TRUE,
  // which returns only from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void keys(std::string_view names) {
    size_t start = 0;
    while (start < names.size()) {
      size_t end = names.find(' ', start);
      if (end == std::string_view::npos) end = names.size();
      pc::KeyStroke s{};
      ASSERT_TRUE(pc::key_by_name(names.substr(start, end - start), &s));
      pc::keyboard_store(s.scan, s.ascii);
      start = end + 1;
    }
  }
  // Reads up to 256 bytes of NEED.NDV from the emulated drive. It returns "(none)" when the file
  // is missing.
  std::string need_file() {
    pc::DosFile* file = pc::dos_fopen("NEED.NDV", "rb");
    if (file == nullptr) return "(none)";
    char buffer[256];
    const size_t n = pc::dos_fread(buffer, 1, sizeof buffer, file);
    pc::dos_fclose(file);
    return std::string(buffer, n);
  }
};

// A success on the cut sets healing state 30 and a critical on the burn sets 2. The first morning
// then lowers injury 6 to 5 and 6 to 4, so pain goes from 12 to 9.
TEST_F(WoundCare, TheFirstMorningSetsTheStateAndHealsByIt) {
  wound(1, 2, 3, 6);  // a deep cut
  wound(2, 4, 3, 6);  // a severe burn
  scripted_results.skill_rolls = {kSuccess, kCritical};
  daily_wound_update();
  EXPECT_EQ(player.wound_healing[1], 30);
  EXPECT_EQ(player.wound_healing[2], 2);
  EXPECT_EQ(w().injury[1], 5);
  EXPECT_EQ(w().injury[2], 4);
  EXPECT_EQ(player.pain, 9);
}

// Healing state 100 marks a failed treatment. It loses one injury point each morning, and after
// two mornings the slot is cleared with the healed note. One scripted roll remains, so no roll was
// taken.
TEST_F(WoundCare, AFailedTreatmentHealsAPointEveryMorningWithoutARoll) {
  wound(1, 1, 2, 2, 0, 100);
  scripted_results.skill_rolls = {kFumble};
  daily_wound_update();
  EXPECT_EQ(w().injury[1], 1);
  daily_wound_update();
  EXPECT_EQ(w().kind[1], 0);
  EXPECT_EQ(player.pain, 0);
  EXPECT_EQ(notebox_state.lastnote, ":@" + wound_name(1, kPartThigh, 2, 1) + " has fully healed!");
  EXPECT_EQ(scripted_results.skill_rolls.size(), 1u);
}

TEST_F(WoundCare, TreatedSevereFrostbiteNeverHealsAndIsTreatedOnce) {
  wound(1, 5, 3, 8);
  scripted_results.skill_rolls = {kSuccess, kCritical};
  // Surgery takes the knife (a) and the bandages (b). The water needs no letter because it lies
  // beside the player.
  letters("a b");  // surgery: the knife and the bandages
  treat_wound(1);
  // State 99 is what keeps severe frostbite from healing: injury stays 8 over three mornings, and
  // a second treatment is refused.
  EXPECT_EQ(player.wound_healing[1], 99);
  for (int morning = 0; morning < 3; ++morning) daily_wound_update();
  EXPECT_EQ(w().injury[1], 8);
  treat_wound(1);
  EXPECT_EQ(notebox_state.lastnote, wound_name(5, kPartThigh, 3, 1) + " can't be treated anymore.");
}

TEST_F(WoundCare, TreatmentOutcomesSetTheStateOrOpenTheWound) {
  struct Case {
    int kind, severity, roll;
    int state, bleeding;
    const char* note;
  } cases[] = {
      {2, 1, kCritical, 100, 0, "!The treatment fails."},
      {2, 1, kSuccess, 6, 0, "+A masterly treatment!"},
      {1, 2, kFumble, 3, 0, "#The wound is well treated."},       // 30 is stage 3
      {1, 2, kFailure, 4, 0, "+The wound is treated with skill."},  // 20 is stage 4
      {2, 2, kFumble, 0, 1, "!The wound starts to bleed again!"},
      {2, 3, kFumble, 0, 2, "!The wound bleeds badly!"},
  };
  // One queue serves all six cases in order. Compress uses b; splint uses c and b; clean twice
  // uses b each time; surgery uses a and b.
  letters("b b c b c b b a b");  // each treatment's kit, case by case
  for (const Case& k : cases) {
    // Resetting the run clears the player and the kit, so endurance, kit and wound are laid out
    // again for each case.
    pc::reset_run_state();
    player.endurance = 10;
    kit();
    wound(1, k.kind, k.severity, 5);
    // The treatment takes two skill rolls. The case's roll is the second, and it decides the
    // outcome in the table.
    scripted_results.skill_rolls = {kFailure, k.roll};
    treat_wound(1);
    EXPECT_EQ(player.wound_healing[1], k.state) << k.kind << "/" << k.severity;
    EXPECT_EQ(w().bleeding[1], k.bleeding) << k.kind << "/" << k.severity;
    EXPECT_EQ(player.blood_loss, k.bleeding) << k.kind << "/" << k.severity;
    EXPECT_EQ(notebox_state.lastnote, k.note) << k.kind << "/" << k.severity;
  }
}

// Kind 10, an illness, is refused outright. The kind 3 wound's treatment is abandoned because
// spend_time returns 0, so its healing state stays 0.
TEST_F(WoundCare, AnIllnessIsNotTreatedAndAnAbortedNeedListLeavesTheWound) {
  wound(1, 10, 3, 2, 0, 3);
  treat_wound(1);
  EXPECT_EQ(notebox_state.lastnote, "!Only rest will cure an illness.");
  wound(2, 3, 1, 2);
  care_spend_result = 0;
  letters("b");
  treat_wound(2);
  EXPECT_EQ(notebox_state.lastnote, "!You cannot treat the wound now.");
  EXPECT_EQ(player.wound_healing[2], 0);
}

// A bleeding wound's treatment only tries to stop the bleeding. The try uses up the turn and
// leaves healing state 0. A critical stop also gives back the 3 points of blood lost.
TEST_F(WoundCare, ABleedingWoundIsStoppedFirst) {
  struct Case {
    int roll, blood_loss, bleeding;
    const char* note;
  } cases[] = {
      {kFailure, 3, 3, "!You cannot stop the bleeding."},
      {kSuccess, 3, 0, "+The bleeding stops."},
      {kCritical, 0, 0, "+The bleeding stops."},
  };
  for (const Case& k : cases) {
    pc::reset_run_state();
    wound(1, 2, 2, 4, 3);
    scripted_results.skill_rolls = {kFailure, k.roll};
    treat_wound(1);
    EXPECT_EQ(w().bleeding[1], k.bleeding) << k.roll;
    EXPECT_EQ(player.blood_loss, k.blood_loss) << k.roll;
    EXPECT_EQ(notebox_state.lastnote, k.note) << k.roll;
    EXPECT_EQ(turn_flags.turn_used, 1) << k.roll;
    EXPECT_EQ(player.wound_healing[1], 0) << "its treatment is still to come";
  }
  // A critical stop never takes the blood loss below nothing.
  pc::reset_run_state();
  wound(1, 2, 2, 4, 3);
  // With only 1 point lost, the critical's give-back of 3 is clamped to 0.
  player.blood_loss = 1;
  scripted_results.skill_rolls = {kFailure, kCritical};
  treat_wound(1);
  EXPECT_EQ(player.blood_loss, 0);
}

// Treatments 1 to 6 each write their need list to NEED.NDV with CRLF line ends. Treatments 4 and 5
// share the surgery list, and 7 writes only the end marker.
TEST_F(WoundCare, TheNeedListOfEachTreatment) {
  const char* expected[] = {
      "compress the wound\r\nWATER\r\nBANDAGES\r\n*END*\r\n",
      "splint the wound\r\nSPLINT\r\nBANDAGES\r\n*END*\r\n",
      "clean and dress the wound\r\nWATER\r\nBANDAGES\r\n*END*\r\n",
      "perform surgery\r\nWATER\r\nKNIFE\r\nBANDAGES\r\n*END*\r\n",
      "perform surgery\r\nWATER\r\nKNIFE\r\nBANDAGES\r\n*END*\r\n",
      "warm the injury\r\nFIRE\r\n*END*\r\n",
  };
  // The letters, traced: compress b; splint c b; clean b; surgery a b twice. Water and fire are
  // found beside the player without a letter.
  letters("b c b b a b a b");  // each list's kit; the fire burns beside
  for (int t = 1; t <= 6; ++t) {
    EXPECT_EQ(wound_treatment_need(t), 1) << t;
    EXPECT_EQ(need_file(), expected[t - 1]) << t;
  }
  wound_treatment_need(7);
  EXPECT_EQ(need_file(), "*END*\r\n");
}

// Each illness takes one roll on the morning. The plague at state 1 with a fumble kills. At state
// 4 with a critical it is cured, which clears the slot and pain and raises endurance from 10 to
// 11.
TEST_F(WoundCare, IllnessesTakeTheirCourse) {
  struct Case {
    int kind, state, roll;
    int after;
    bool cured, died;
  } cases[] = {
      {10, 1, kFumble, 3, false, false},    // influenza at 1 always gets better
      {11, 1, kFumble, 0, false, true},     // the plague can kill
      {11, 4, kCritical, 0, true, false},   // cured above stage 5
      {20, 3, kFailure, 2, false, false},
  };
  for (const Case& k : cases) {
    pc::reset_run_state();
    player.endurance = 10;
    deaths.clear();
    wound(1, k.kind, 1, 2, 0, k.state);
    scripted_results.skill_rolls = {k.roll};
    daily_wound_update();
    EXPECT_EQ(deaths.size(), k.died ? 1u : 0u) << k.kind;
    if (k.died) { EXPECT_EQ(deaths[0], "You died from Plague."); }
    if (k.cured) {
      EXPECT_EQ(w().kind[1], 0);
      EXPECT_EQ(player.pain, 0);
      EXPECT_EQ(player.endurance, 11);
    } else {
      EXPECT_EQ(player.wound_healing[1], k.after) << k.kind;
    }
  }
}

// Blood loss of 1 recovers to 0. The wounds in slots 1, 3 and 5 close up into slots 1 to 3 in
// order, keeping their injury and healing state. Slots 4 to 18 end up empty.
TEST_F(WoundCare, BloodLossRecoversAndTheSlotsCloseUp) {
  player.blood_loss = 1;
  wound(1, 1, 1, 3, 0, 6);
  wound(3, 2, 1, 3, 0, 6);
  wound(5, 3, 1, 3, 0, 6);
  scripted_results.skill_rolls = {kFailure, kFailure, kFailure, kCritical};
  daily_wound_update();
  EXPECT_EQ(player.blood_loss, 0);
  for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(w().kind[slot], slot) << slot;
  for (int slot = 4; slot <= 18; ++slot) EXPECT_EQ(w().kind[slot], 0) << slot;
  EXPECT_EQ(w().injury[3], 3);
  EXPECT_EQ(player.wound_healing[3], 6);
}

// Moves through the list of three wounds. Four Downs stop at the last row (3), Up at the top stays
// at 1, End then Up gives 2, and Esc chooses 0.
TEST_F(WoundCare, TheWoundListIsChosenByItsKeys) {
  wound(1, 1, 1, 2);
  wound(2, 2, 1, 2);
  wound(3, 3, 1, 2);
  struct Case {
    const char* keys;
    int slot;
  } cases[] = {
      {"Enter", 1},
      {"Down Down Down Down Enter", 3},
      {"Up Enter", 1},
      {"End Up Enter", 2},
      {"PgDn Home Enter", 1},
      {"Down Esc", 0},
  };
  for (const Case& k : cases) {
    ASSERT_NO_FATAL_FAILURE(keys(k.keys));
    EXPECT_EQ(choose_wound(), k.slot) << k.keys;
  }
  // Once slot 1 is freed, Enter on it chooses nothing.
  w().kind[1] = 0;
  ASSERT_NO_FATAL_FAILURE(keys("Enter"));
  EXPECT_EQ(choose_wound(), 0) << "a free slot chooses nothing";
}

// The bar's frame surrounds the text of its row, as the wound list draws it
// (outlined, on the text line of trunc(slot x 11.75 + 57) - 3), and stays off
// the letters of the rows above and below.
TEST_F(WoundCare, TheWoundBarFramesItsRow) {
  // Slot 1, for example: int(11.75 + 57) = 68, minus 3 gives 65, snapped to a text line.
  auto text_line = [](int slot) { return snap_to_line(int(slot * 11.75 + 57) - 3); };
  for (int slot = 1; slot <= 18; ++slot) {
    const WoundRowFrame frame = wound_row_frame(slot);
    const int line = text_line(slot);
    // The row's outlined letters cover line .. line + 10 (a glyph's first row
    // is empty); the ink of the rows round it ends at line - 2 at the lowest
    // and starts at the next line + 1.
    EXPECT_LT(frame.top, line) << slot;
    EXPECT_GT(frame.bottom, line + kGlyphHeight) << slot;
    // The frame's top must clear the ink of the row above, which ends at that row's line plus
    // kGlyphHeight - 1.
    EXPECT_GT(frame.top, text_line(slot - 1) + kGlyphHeight - 1) << slot;
    EXPECT_LE(frame.bottom, text_line(slot + 1)) << slot;
  }
}

}  // namespace
}  // namespace ndv
