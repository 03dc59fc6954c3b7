// The whole-program fixtures of classic's tests: a drive folder of its own,
// headless runs of the game's programs in it, the data files the build places
// in the game directory copied there, and the random adventure as caveforg makes it with a hero of our own
// on its first level.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "classic/core/cnf_record.h"
#include "classic/core/creature_record_layout.h"
#include "classic/core/hero_record.h"
#include "classic/core/item_record_layouts.h"
#include "classic/core/level_record.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff_record.h"
#include "classic/tests/saved_hero.h"
#include "classic/tests/snapshot_lines.h"
#include "platform/tests/run_program.h"
#include "platform/tests/scratch_path.h"
#include "tests/game_dirs.h"

namespace classic::testing {

namespace fs = std::filesystem;
using pc::testing::read_file;
using pc::testing::run_program;
using pc::testing::write_file;

class ClassicProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = pc::testing::scratch_name("classic-program");
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "snaps");
  }
  void TearDown() override { fs::remove_all(folder_); }

  pc::testing::ProgramRun run(const char* program, const std::string& keys,
                              std::map<std::string, std::string> env = {}, std::vector<std::string> args = {}) {
    write_file(folder_ / "keys.txt", keys);
    env["NDV_FRONTEND"] = "headless";
    env["NDV_KEYS"] = (folder_ / "keys.txt").string();
    env["NDV_SNAPS"] = (folder_ / "snaps").string();
    env["NDV_DRIVE_C"] = folder_.string();
    // The games roll their dice from the clock: a set moment makes every run
    // repeat, whenever and wherever it runs.
    env.try_emplace("NDV_CLOCK", "2000-01-01T08:00:00");
    return run_program(fs::path(NDV_CLASSIC_DIR) / program, folder_, env, args);
  }
  std::vector<std::string> lines(const char* name) {
    return classic::testing::snapshot_lines(folder_ / "snaps" / name);
  }
  // The message window's two lines (below the panel), as one text.
  std::string message(const std::string& snap) {
    auto screen = lines(snap.c_str());
    std::string text;
    for (size_t row : {22u, 23u}) {
      if (screen.size() <= row) return text;
      const std::string& line = screen[row];
      size_t from = line.find("║║");
      if (from == std::string::npos) continue;
      from += std::string("║║").size();
      std::string part = line.substr(from, line.find("║", from) - from);
      while (!part.empty() && part.back() == ' ') part.pop_back();
      if (part.empty()) continue;
      text += (text.empty() ? "" : " ") + part;
    }
    return text;
  }
  // The music off in the drive's NDV.CNF, so that no tune plays while the
  // keys come.
  void music_off() {
    std::string cnf = read_file(folder_ / "NDV.CNF");
    classic::CnfRecord config = classic::decode_cnf(reinterpret_cast<const uint8_t*>(cnf.data()));
    config.sound_default = 0;
    classic::encode_cnf(config, reinterpret_cast<uint8_t*>(cnf.data()));
    write_file(folder_ / "NDV.CNF", cnf);
  }
  // The whole text screen of a snapshot, a line feed after each row.
  std::string screen_text(const char* snap) {
    std::string all;
    for (const std::string& line : lines(snap)) all += line + "\n";
    return all;
  }

  fs::path folder_;
};

// Copies the data files the build places in the game directory (not its
// programs) to the drive, as the build made them.
inline void copy_game_data(const fs::path& to) {
  game_dirs::copy_placed_files(game_dirs::GameDir::kClassic, to, [](const fs::path& file) {
    const std::string name = file.filename().string();
    return name != "classic" && name != "caveforg" && name.find(".EXE") == std::string::npos;
  });
}

// The number after "TURNS: " on the hero panel, -1 when it shows none.
inline int turns_shown(const std::vector<std::string>& screen) {
  for (const std::string& line : screen) {
    size_t at = line.find("TURNS: ");
    if (at != std::string::npos) return std::stoi(line.substr(at + 7));
  }
  return -1;
}

inline std::string keys_times(const std::string& key, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += key;
  return out;
}

// A hero made by HEROGN for the Vale (by default the Human Warrior Bjorn), the
// music off; a test may set him down where the player's own steps would have
// brought him, through his save: in Millbridge (page 2,1), or anywhere.
class ValeHeroTest : public ClassicProgramTest {
 protected:
  void make_hero(const std::string& herogn_keys = "1Bjorn{Enter}111{Enter}x") {
    copy_game_data(folder_);
    ASSERT_EQ(run("HEROGN.EXE", herogn_keys).exit_code, 0);
    music_off();
  }
  // The saved hero as `change` leaves him.
  template <class Change>
  void change_hero(Change change) {
    classic::HeroRecord hero = read_saved_hero(folder_ / "BJORN.NVS");
    change(hero);
    std::string save = read_file(folder_ / "BJORN.NVS");
    classic::encode_hero(hero, reinterpret_cast<uint8_t*>(save.data()));
    write_file(folder_ / "BJORN.NVS", save);
  }
  void stand_hero_at(int x, int y) { stand_hero_at("", 2, x, y); }
  // On the level of that name ("" the Vale's open land), on its page column.
  void stand_hero_at(const std::string& level, int page_col, int x, int y) {
    change_hero([&](classic::HeroRecord& hero) {
      hero.level_name = level;
      hero.page_col = uint8_t(page_col);
      hero.x = uint8_t(x);
      hero.y = uint8_t(y);
    });
  }
  // The creature record of the adventure's file as the game left it.
  classic::CrdRecord vale_creature(int n) {
    const std::string crd = read_file(folder_ / "VALE.CRD");
    EXPECT_GE(crd.size(), size_t(n + 1) * classic::kCrdRecordBytes);
    if (crd.size() < size_t(n + 1) * classic::kCrdRecordBytes) return {};
    return classic::decode_crd(reinterpret_cast<const uint8_t*>(crd.data()) + n * classic::kCrdRecordBytes);
  }
};

// The random adventure as caveforg unpacks and makes it, and a hero of our own
// on its first level: the save holds only what classic reads of the hero (every
// other byte 0; the loader lights the way), the level's first page is a plain
// lit room, its object file is empty but for what a test lays into it, and the
// music is off. The hero stands at 20,12.
class RandomAdventureRunTest : public ClassicProgramTest {
 protected:
  void SetUp() override {
    ClassicProgramTest::SetUp();
    copy_game_data(folder_);
    fs::copy_file(fs::path(NDV_CLASSIC_DIR) / "PKUNZIP.EXE", folder_ / "PKUNZIP.EXE");
    auto made = run("caveforg", "", {{"NDV_CLOCK", "2000-01-01T10:20:30"}});
    ASSERT_EQ(made.exit_code, 0) << made.output;

    hero_.name = "Bjorn";
    hero_.race = 1;
    hero_.hero_class = 1;
    hero_.level = 1;
    hero_.sex = 1;
    hero_.armour_level = 9;
    hero_.skill_short = 12;
    hero_.skill_long = 7;
    hero_.skill_defending = 10;
    hero_.attributes = {10, 10, 10, 10, 10, 10, 10};
    hero_.speed = hero_.max_speed = 11;
    hero_.hit_points = hero_.max_hit_points = 19;
    hero_.adventure_base = "C:\\RNDADV";
    hero_.level_name = "RNDLV1";
    hero_.x = 20;
    hero_.y = 12;
    hero_.hour = 8;
    hero_.weapons[1] = 3;  // a short sword in hand
    hero_.first_weapon = 3;
    hero_.gold = 12;
    for (auto& v : hero_.virtues) v = 50;

    std::string level = read_file(folder_ / "RNDLV1.CVE");
    classic::LevelRecord rec;
    classic::decode_level(reinterpret_cast<const uint8_t*>(level.data()), level.size(), rec);
    for (int y = 1; y <= 23; ++y) {
      std::string row(40, char(classic::mapchar::kLitFloor));
      if (y == 1 || y == 23) row.assign(40, char(classic::mapchar::kRock));
      row.front() = row.back() = char(classic::mapchar::kRock);
      classic::set_page_row_text(rec.pages[0], y, row);
    }
    classic::encode_level(rec, reinterpret_cast<uint8_t*>(level.data()), level.size());
    write_file(folder_ / "RNDLV1.CVE", level);
    objects_.assign(classic::kObjectFileRecords * classic::kMapStuffBytes, '\0');

    music_off();
  }

  classic::CrdRecord creature(int n) {
    std::string crd = read_file(folder_ / "RNDADV.CRD");
    return classic::decode_crd(reinterpret_cast<const uint8_t*>(crd.data()) + n * classic::kCrdRecordBytes);
  }
  void put_creature(int n, const classic::CrdRecord& c) {
    std::string crd = read_file(folder_ / "RNDADV.CRD");
    classic::encode_crd(c, reinterpret_cast<uint8_t*>(crd.data()) + n * classic::kCrdRecordBytes);
    write_file(folder_ / "RNDADV.CRD", crd);
  }
  classic::ThdRecord item(int n) {
    std::string thd = read_file(folder_ / "RNDADV.THD");
    return classic::decode_thd(reinterpret_cast<const uint8_t*>(thd.data()) + n * classic::kThdRecordBytes);
  }
  void put_item(int n, const classic::ThdRecord& t) {
    std::string thd = read_file(folder_ / "RNDADV.THD");
    classic::encode_thd(t, reinterpret_cast<uint8_t*>(thd.data()) + n * classic::kThdRecordBytes);
    write_file(folder_ / "RNDADV.THD", thd);
  }
  classic::WpdRecord weapon(int n) {
    std::string wpd = read_file(folder_ / "RNDADV.WPD");
    return classic::decode_wpd(reinterpret_cast<const uint8_t*>(wpd.data()) + n * classic::kWpdRecordBytes);
  }
  void put_weapon(int n, const classic::WpdRecord& w) {
    std::string wpd = read_file(folder_ / "RNDADV.WPD");
    classic::encode_wpd(w, reinterpret_cast<uint8_t*>(wpd.data()) + n * classic::kWpdRecordBytes);
    write_file(folder_ / "RNDADV.WPD", wpd);
  }
  // A map stuff of this kind and value at x, y on the first page, in object slot `slot`.
  void lay_object(int slot, uint8_t kind, int x, int y, int value) {
    classic::MapStuff m;
    m.kind = kind;
    m.page_col = m.page_row = 1;
    m.x = uint8_t(x);
    m.y = uint8_t(y);
    m.value = value;
    classic::encode_map_stuff(m, reinterpret_cast<uint8_t*>(objects_.data()) + slot * classic::kMapStuffBytes);
  }
  // Creature n standing at x, 12 on the first page, in object slot `slot`.
  void lay_creature(int slot, int n, int x) { lay_object(slot, classic::stuff::kCreature, x, 12, n); }
  classic::MapStuff object(int slot) {
    std::string smb = read_file(folder_ / "RNDLV1.SMB");
    return classic::decode_map_stuff(reinterpret_cast<const uint8_t*>(smb.data()) + slot * classic::kMapStuffBytes);
  }
  classic::HeroRecord saved_hero() { return classic::testing::read_saved_hero(folder_ / "BJORN.NVS"); }

  // Writes the save, the hand-over files and the object file.
  void lay_out_hero() {
    std::string save(classic::kHeroRecordBytes, '\0');
    classic::encode_hero(hero_, reinterpret_cast<uint8_t*>(save.data()));
    write_file(folder_ / "BJORN.NVS", save);
    write_file(folder_ / "NDV.PLD", "Bjorn\r\n");
    write_file(folder_ / "$$$.NDV", "BJORN.NVS\r\nBJORN.NVS\r\n");
    write_file(folder_ / "RNDLV1.SMB", objects_);
  }
  // Lays out the hero's files and plays.
  pc::testing::ProgramRun play(const std::string& keys) {
    lay_out_hero();
    return run("classic", keys, {}, {"BJORN"});
  }

  // Into the game and past the adventure's welcome and its story pages, a key
  // each; the keys after them come once the pages are gone.
  const std::string kIn = "{F4}{wait 50}" + std::string(6, ' ') + "{wait 50}";
  classic::HeroRecord hero_;
  std::string objects_;
};

}  // namespace classic::testing
