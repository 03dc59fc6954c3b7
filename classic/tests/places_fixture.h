// The machine the tests of the places run on: a booted headless PC with the
// game's state reset, a blank hero on page 1, 1, and helpers that lay down the
// adventure's files (locations, creatures, items, weapons, armours, talk).
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <initializer_list>
#include <string>

#include "classic/core/act_record.h"
#include "classic/core/creature_record_layout.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_record.h"
#include "classic/core/item_record_layouts.h"
#include "classic/core/level_commit.h"
#include "classic/core/level_pages.h"
#include "classic/core/location_record.h"
#include "classic/core/map_stuff.h"
#include "classic/core/messages.h"
#include "classic/places/places_state.h"
#include "classic/tests/session_records.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace classic::testing {

class PlacesTest : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    pc::reset_run_state();
    game.music_setting = "OFF";
    game.sound_on = false;
    hero.page_col = hero.page_row = 1;
    hero.adventure_base = "C:\\TEST";
    cnf.game_path = "C:\\";
    blank_remembered_view();
  }
  void TearDown() override {
    for (RecordFile* f : {&files.locations, &files.creatures, &files.items, &files.weapons, &files.armours})
      record_close(*f);
    MachineTest::TearDown();
    std::filesystem::remove(key_script());
  }
  static LocRecord loc(uint8_t kind, const std::string& name, int x, int y, std::array<uint8_t, 4> params = {},
                       const std::string& text = "") {
    LocRecord r;
    r.kind = kind;
    r.name = name;
    r.x = uint8_t(x);
    r.y = uint8_t(y);
    r.page_col = r.page_row = 1;
    r.params = params;
    r.text = text;
    return r;
  }
  void write_locations(std::initializer_list<LocRecord> list) {
    ASSERT_TRUE(record_create(files.locations, "TEST.LOC", kLocRecordBytes));
    std::array<uint8_t, kLocRecordBytes> b{};
    record_write(files.locations, 0, b.data());
    long n = 1;
    for (const LocRecord& r : list) {
      encode_loc(r, b.data());
      record_write(files.locations, n++, b.data());
    }
    b.fill(0);
    record_write(files.locations, n, b.data());
  }
  void rumours(const std::string& text) { std::ofstream(drive() / "NDVRUMORS", std::ios::binary) << text; }

  // Record files of one kind, record 0 first.
  void write_creatures(std::initializer_list<CrdRecord> list) {
    write_records<CrdRecord, kCrdRecordBytes>(files.creatures, "TEST.CRD", list);
  }
  void write_items(std::initializer_list<ThdRecord> list) {
    write_records<ThdRecord, kThdRecordBytes>(files.items, "TEST.THD", list);
  }
  void write_weapons(std::initializer_list<WpdRecord> list) {
    write_records<WpdRecord, kWpdRecordBytes>(files.weapons, "TEST.WPD", list);
  }
  void write_armours(std::initializer_list<ArdRecord> list) {
    write_records<ArdRecord, kArdRecordBytes>(files.armours, "TEST.ARD", list);
  }
  void write_talk(std::initializer_list<ActRecord> list) {
    RecordFile file;
    write_records<ActRecord, kActRecordBytes>(file, "TEST.ACT", list);
    record_close(file);
  }
  static CrdRecord person(const std::string& name, uint8_t role, uint8_t attitude) {
    CrdRecord c;
    c.name = name;
    c.personal_name = name + "a";
    c.role = role;
    c.attitude = attitude;
    c.hit_points = c.max_hit_points = 10;
    return c;
  }
  static ThdRecord item(const std::string& name, uint8_t type, uint8_t price, uint8_t effect = 0) {
    ThdRecord t;
    t.name = name;
    t.type = type;
    t.price = price;
    t.subtype = effect;
    return t;
  }
  // Creature n standing at (x, y) of the hero's page, in play slot `slot`.
  void stand(int slot, int n, int x, int y) {
    MapStuff& m = map_stuff.slots[size_t(slot)];
    m = MapStuff{};
    m.kind = 4;
    m.page_col = m.page_row = 1;
    m.x = uint8_t(x);
    m.y = uint8_t(y);
    m.value = n;
  }
  // Boots the machine again with a key script, for commands that read more
  // keys than the keyboard ring holds. Files opened before are closed by it.
  void script_keys(const std::string& keys) {
    std::ofstream(key_script(), std::ios::binary) << keys;
    pc::Config c = base_config();
    c.keys_path = key_script().string();
    ASSERT_NO_FATAL_FAILURE(Reboot(c));
  }
  // The key script beside the drive, which the test removes at its end.
  std::filesystem::path key_script() const { return drive().string() + "-keys.txt"; }
  // A text with each run of blanks made one, as the message lines pad them.
  static std::string squeezed(const std::string& text) {
    std::string out;
    for (char c : text)
      if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return out;
  }
  // True when some line of the message history holds the text.
  static bool said(const std::string& text) {
    for (const std::string& line : messages.history)
      if (squeezed(line).find(text) != std::string::npos) return true;
    return false;
  }
  static std::string history() {
    std::string all;
    for (const std::string& line : messages.history) all += line + "\n";
    return all;
  }
};

}  // namespace classic::testing
