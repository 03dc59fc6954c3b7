// The character's files: their sizes, a save and reload byte for byte, the
// position and heading, a short object file, refused short or missing files,
// a save ended at every step (the old or the new save of the character and his
// area, whole), the note of a failed save, and damaged player records.
#include "ndv/shell/character_files.h"
#include "ndv/world/area_persistence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <random>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/safe_file.h"
#include "ndv/interface/notebox.h"
#include "ndv/items/inventory.h"
#include "ndv/items/object_database.h"
#include "ndv/items/set_aside_rows.h"
#include "ndv/shell/game_course.h"
#include "ndv/shell/journey_folder.h"
#include "ndv/shell/setup_options.h"
#include "ndv/shell/title_menu.h"
#include "ndv/creatures/creature.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/region_flags.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view_layers.h"

#include "ndv/tests/support/blank_area_creatures.h"
#include "platform/dos/file_faults_internal.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace ndv {
namespace {

namespace fs = std::filesystem;

// A host file's bytes, read in one go (the object file is some megabytes,
// read many times over).
std::vector<uint8_t> host_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::vector<uint8_t> bytes(in ? size_t(in.tellg()) : 0);
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  return bytes;
}

void host_write(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class CharacterFilesTest : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    game_folder.base_dir = "C:\\";
    current_character.char_name = "AINO";
    current_character.char_dir = game_path(current_character.char_name);
    ASSERT_EQ(pc::dos_mkdir("AINO"), 0);
    ASSERT_EQ(pc::dos_mkdir("WORLD"), 0);
    std::string sheet = "WILDERNESS!\n";
    for (int r = 0; r < kMapRows; ++r) sheet += " " + std::string(kMapColumns, char(250)) + "\n";
    std::ofstream(drive() / "WORLD" / "NDVKK.MAP", std::ios::binary) << sheet;
    ASSERT_EQ(testing::write_blank_area_creatures(), 0);
    fill_game(7);
  }
  void TearDown() override {
    pc::clear_file_fault_plan();
    MachineTest::TearDown();
  }

  // A game in memory with something in every table.
  void fill_game(unsigned seed) {
    pc::reset_run_state();
    std::mt19937 gen(seed);
    std::array<uint8_t, kPlayerBytes> image;
    for (auto& b : image) b = uint8_t(gen());
    player = read_player(image);
    bound_player_values(player);  // as a game in play has them
    std::snprintf(player.name, sizeof player.name, "Aino");  // his record names him, as every record does
    task_state = {int32_t(gen() % 50), 3, 1, -2};
    for (int i = 0; i < 20; ++i) {
      ObjectRecord& r = object_store.object_instances[gen() % kInstanceCount];
      r.object_class = uint8_t(1 + gen() % 8);
      std::snprintf(r.name, sizeof r.name, "Knife %d", i);
    }
    for (int i = 0; i < kTemplateCount; i += 7) {
      object_store.object_templates[i].object_class = 6;
      std::snprintf(object_store.object_templates[i].name, sizeof object_store.object_templates[i].name, "Tool %d/%u", i, seed);
    }
    player_position.player_x = 30;
    player_position.player_y = 20;
    player_position.player_heading = 5;

    // He stands on a world sheet with a thing and a creature of the area.
    std::snprintf(player.map_name, sizeof player.map_name, "NDVKK");
    std::snprintf(player.world_sheet, sizeof player.world_sheet, "NDVKK");
    std::snprintf(player.world_dir, sizeof player.world_dir, "WORLD");
    loaded_map.map_header = "WILDERNESS!";
    loaded_map.map_level = kWorldMapKind;
    for (auto& row : loaded_map.map_grid)
      for (auto& cell : row) cell = uint8_t(200 + gen() % 50);
    for (auto& row : view_layers.remembered_layer)
      for (auto& cell : row) cell = uint8_t(' ' + gen() % 90);
    region_flags = Region_flags{0, 0, 0, 0, uint8_t(gen() % 5)};
    add_thing(kThingItem, 21 + int(gen() % 48), 13 + int(gen() % 23), kFirstInstanceId + 3, 1);
    add_thing(kThingCreature, 21 + int(gen() % 48), 13 + int(gen() % 23), kCreatureIdOffset, 1);
    scene_creatures.creature_table[0].body = kBodyHuman;
    scene_creatures.creature_table[0].money = float(gen() % 100);
    std::snprintf(scene_creatures.creature_table[0].shown_name, 40, "Hunter");
    scene_creatures.slot_numbers[0] = kAreaCreatureBase + int(gen() % 50);
  }

  fs::path host(const std::string& name) { return drive() / "AINO" / name; }

  // The steps of one save of the game in memory: its file-changing calls,
  // counted by the machine in a save made without a fault; -1 when it failed.
  long save_steps() {
    pc::set_file_fault_plan({});
    const bool saved = save_character_files();
    pc::clear_file_fault_plan();
    return saved ? pc::file_changes_counted() : -1;
  }
  // The steps of the creature log ("CRESAV.DEB", in the game folder) that a
  // save writes first, counted as save_steps counts: a fault there fails no
  // save.
  long creature_log_steps() {
    pc::set_file_fault_plan({});
    area_creature_file();
    pc::clear_file_fault_plan();
    return pc::file_changes_counted();
  }
  // The first step of a save whose fault leaves the new save: the save's last
  // steps, after the commit mark's rename, are the mark's rename to its going
  // name and the folder put on the disk, then for each file the removal of
  // the old one and the rename of its work file, the folder put on the disk,
  // the mark removed and the folder put on the disk again.
  static long first_step_of_the_new_save(long steps, size_t files) { return steps - long(2 * files + 5); }
};

TEST_F(CharacterFilesTest, SaveWritesTheFourFilesAtTheirSizesAndReloadsThemByteForByte) {
  ASSERT_TRUE(save_character_files());
  EXPECT_EQ(fs::file_size(host("TASKDATA")), 16u);
  EXPECT_EQ(fs::file_size(host("AINO.NVS")), 2767u);
  EXPECT_EQ(fs::file_size(host("AINO.OBJ")), 3942100u);
  EXPECT_EQ(fs::file_size(host("CONSTANT.OBJ")), 31600u);
  // No work or backup names are left behind.
  for (const auto& entry : fs::directory_iterator(drive() / "AINO")) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find_first_of("$~"), std::string::npos) << name;
  }

  const auto nvs = host_bytes(host("AINO.NVS"));
  const auto obj = host_bytes(host("AINO.OBJ"));
  const auto tmpl = host_bytes(host("CONSTANT.OBJ"));
  const auto task = host_bytes(host("TASKDATA"));
  fill_game(99);  // something else in memory
  ASSERT_TRUE(load_character_files());
  load_templates(current_character.char_dir);
  EXPECT_EQ(player_position.player_x, 30);
  EXPECT_EQ(player_position.player_y, 20);
  EXPECT_EQ(player_position.player_heading, 5);
  ASSERT_TRUE(save_character_files());
  EXPECT_EQ(host_bytes(host("AINO.NVS")), nvs);
  EXPECT_EQ(host_bytes(host("AINO.OBJ")), obj);
  EXPECT_EQ(host_bytes(host("CONSTANT.OBJ")), tmpl);
  EXPECT_EQ(host_bytes(host("TASKDATA")), task);
}

// A course whose task's congratulation is held keeps its number after the
// four fields, and loads and saves again byte for byte; without one the file
// is the four fields alone.
TEST_F(CharacterFilesTest, AHeldCongratulationIsSavedAndLoadedByteForByte) {
  const TaskState held{121, 21, 0, 1010, 18}, none{121, 21, 0, 1010, 0};
  for (const TaskState& state : {held, none}) {
    task_state = state;
    ASSERT_TRUE(save_character_files());
    const auto bytes = host_bytes(host("TASKDATA"));
    EXPECT_EQ(bytes.size(), state.held_task != 0 ? 20u : 16u);
    task_state = {};
    ASSERT_TRUE(load_character_files());
    EXPECT_TRUE(task_state == state) << task_state.held_task;
    ASSERT_TRUE(save_character_files());
    EXPECT_EQ(host_bytes(host("TASKDATA")), bytes);
  }
}

// A course file cut short of its held task's bytes (17 to 19 of the 20) keeps
// its fields and, when the byte left names a task done before the current one,
// the held task; the damage is told once, saying what was kept, and the next
// save writes the file whole. Sixteen bytes are a file without a held task.
TEST_F(CharacterFilesTest, ACutCourseFileKeepsItsHeldTaskAndSaysSo) {
  struct Case {
    TaskState saved;
    size_t cut_to;
    int32_t held_loaded;
    const char* told;  // nullptr: nothing told
  };
  const char* kKept =
      "!The course file TASKDATA is damaged (cut short): the course's progress and the waiting congratulation of "
      "task 18 are kept.";
  const char* kLost =
      "!The course file TASKDATA is damaged (cut short): the course's progress is kept; which task's "
      "congratulation waited could not be read.";
  const Case cases[] = {
      {{121, 21, 0, 1010, 18}, 20, 18, nullptr},
      {{121, 21, 0, 1010, 18}, 19, 18, kKept},
      {{121, 21, 0, 1010, 18}, 18, 18, kKept},
      {{121, 21, 0, 1010, 18}, 17, 18, kKept},
      {{121, 21, 0, 1010, 18 + 256}, 18, 0, kLost},  // a first byte that names no task before the current one
      {{121, 21, 0, 1010, 21}, 18, 0, kLost},
      {{121, 21, 0, 1010, 0}, 16, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("held " + std::to_string(c.saved.held_task) + ", cut to " + std::to_string(c.cut_to));
    task_state = c.saved;
    ASSERT_TRUE(save_character_files());
    auto bytes = host_bytes(host("TASKDATA"));
    ASSERT_GE(bytes.size(), c.cut_to);
    bytes.resize(c.cut_to);
    host_write(host("TASKDATA"), bytes);
    task_state = {};
    pc::reset_run_state();  // the next start
    ASSERT_TRUE(load_character_files());
    EXPECT_EQ(task_state.goal, c.saved.goal);
    EXPECT_EQ(task_state.task, c.saved.task);
    EXPECT_EQ(task_state.feature, c.saved.feature);
    EXPECT_EQ(task_state.held_task, c.held_loaded);
    if (c.told == nullptr) {
      EXPECT_TRUE(notebox_flags.held.empty()) << notebox_flags.held[0];
    } else {
      ASSERT_EQ(notebox_flags.held.size(), 1u);
      EXPECT_EQ(notebox_flags.held[0], c.told);
    }
    ASSERT_TRUE(save_character_files());
    EXPECT_EQ(host_bytes(host("TASKDATA")).size(), c.held_loaded != 0 ? 20u : 16u);
  }
}

TEST_F(CharacterFilesTest, AShortObjectFileLeavesTheMissingSlotsFree) {
  ASSERT_TRUE(save_character_files());
  auto obj = host_bytes(host("AINO.OBJ"));
  std::vector<uint8_t> ten(obj.begin(), obj.begin() + 10 * 79);
  for (size_t i = 0; i < ten.size(); i += 79) ten[i] = 3;  // ten drinks
  host_write(host("AINO.OBJ"), ten);
  object_store.object_instances[500].object_class = 1;
  ASSERT_TRUE(load_character_files());
  for (int s = 0; s < 10; ++s) EXPECT_EQ(object_store.object_instances[s].object_class, 3) << s;
  for (int s = 10; s < kInstanceCount; ++s) ASSERT_EQ(object_store.object_instances[s].object_class, 0) << s;
}

TEST_F(CharacterFilesTest, MissingOrShortFilesAreRefusedWithAMessage) {
  struct Case {
    const char* file;
    int keep;  // bytes kept; -1 removes the file
    const char* message;
  };
  const Case cases[] = {
      {"AINO.NVS", -1, "AINO.NVS, his record, is lost; his other files are kept in AINO."},
      {"AINO.NVS", 2766, "too short"},
      {"AINO.NVS", 0, "too short"},
      {"TASKDATA", -1, "TASKDATA"},
      {"TASKDATA", 15, "TASKDATA"},
      {"AINO.OBJ", -1, "Couldn't open object data!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.keep));
    ASSERT_TRUE(save_character_files());
    if (c.keep < 0) {
      fs::remove(host(c.file));
    } else {
      auto bytes = host_bytes(host(c.file));
      bytes.resize(size_t(c.keep));
      host_write(host(c.file), bytes);
    }
    EXPECT_FALSE(load_character_files());
    EXPECT_NE(character_files_state.character_load_error.find(c.message), std::string::npos) << character_files_state.character_load_error;
  }
}

TEST_F(CharacterFilesTest, ASaveEndedAtAnyStepLeavesTheWholeOldOrTheWholeNewSave) {
  // Every file of his folder, by name.
  using Save = std::map<std::string, std::vector<uint8_t>>;
  auto files_now = [&] {
    Save save;
    for (const auto& entry : fs::directory_iterator(drive() / "AINO"))
      save[entry.path().filename().string()] = host_bytes(entry.path());
    return save;
  };
  auto put_files = [&](const Save& save) {
    for (const auto& entry : fs::directory_iterator(drive() / "AINO")) fs::remove(entry.path());
    for (const auto& [name, bytes] : save) host_write(host(name), bytes);
  };
  ASSERT_TRUE(save_character_files());
  const Save old_save = files_now();
  fill_game(50);
  const long log = creature_log_steps();
  const long steps = save_steps();
  ASSERT_GT(steps, 0);
  const Save new_save = files_now();
  // The character's four files and the area's six, all of them changed.
  const std::vector<std::string> saved = {"TASKDATA", "AINO.NVS", "AINO.OBJ", "CONSTANT.OBJ", "GLOBAL.INF",
                                          "NDVKK.REG", "AINO.CRS", "NDVKK.PLM", "NDVKK.MAP", "NDVKK.DAT"};
  ASSERT_EQ(new_save.size(), saved.size());
  for (const std::string& name : saved) {
    ASSERT_TRUE(old_save.count(name) && new_save.count(name)) << name;
    EXPECT_NE(old_save.at(name), new_save.at(name)) << name;
  }

  // Every file-changing call of the save, failed as on a full disk or with
  // the machine switched off there (a write then half done); a fault at
  // `steps` strikes nowhere. From the step after the mark's rename on, the
  // new save is made.
  const long made = first_step_of_the_new_save(steps, saved.size());
  ASSERT_GT(log, 0);
  ASSERT_GT(made, log + long(saved.size()));
  for (const pc::FileFault fault : {pc::FileFault::kSwitchedOff, pc::FileFault::kFullDisk}) {
    const bool stops = fault == pc::FileFault::kSwitchedOff;
    for (long at = 0; at <= steps; ++at) {
      SCOPED_TRACE(std::string(stops ? "stopped" : "failed") + " at step " + std::to_string(at));
      put_files(old_save);
      fill_game(50);
      notebox_state.lastnote.clear();
      pc::set_file_fault_plan({.at = at, .fault = fault});
      // A fault at the last flush, after the mark went, changes nothing.
      const bool saves = at >= steps - 1 || (!stops && at < log);
      EXPECT_EQ(save_character_files(), saves);
      EXPECT_EQ(pc::file_fault_struck(), at < steps);
      pc::clear_file_fault_plan();
      if (!stops && !saves) {
        // A full disk is told, and whether the last save is kept.
        const char* note = at < made ? "Your last save is kept." : "The save is finished at the next start.";
        EXPECT_NE(notebox_state.lastnote.find(note), std::string::npos) << notebox_state.lastnote;
      }

      // The next start: the character is listed, his folder holds one whole
      // save and nothing else, and it loads and saves again unchanged.
      fill_game(99);
      const auto listed = list_saved_characters();
      ASSERT_EQ(listed, std::vector<std::string>{"AINO"});
      const Save& expected = at < made && !saves ? old_save : new_save;
      ASSERT_EQ(files_now(), expected);
      ASSERT_TRUE(load_character_files());
      ASSERT_EQ(load_templates(current_character.char_dir), 0);
      load_area("NDVKK");
      load_area_creatures();
      ASSERT_TRUE(save_character_files());
      EXPECT_EQ(files_now(), expected);
    }
  }
}

TEST_F(CharacterFilesTest, AFailedSaveSaysWhetherTheLastSaveIsKept) {
  ASSERT_TRUE(save_character_files());
  const long steps = save_steps();
  ASSERT_GT(steps, 0);
  const long log = creature_log_steps();
  // The character's four files and the area's six.
  const long made = first_step_of_the_new_save(steps, 10);
  struct Case {
    long at;
    const char* note;  // nullptr: the save is made
  };
  const Case cases[] = {{0, nullptr},  // the creature log
                        {log, "Your last save is kept."},
                        {log + 3, "Your last save is kept."},
                        {made - 2, "Your last save is kept."},
                        {made - 1, "Your last save is kept."},  // the mark's rename
                        {made, "The save is finished at the next start."},
                        {steps - 2, "The save is finished at the next start."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    pc::set_file_fault_plan({.at = c.at, .fault = pc::FileFault::kFullDisk});
    notebox_state.lastnote.clear();
    EXPECT_EQ(save_character_files(), c.note == nullptr);
    EXPECT_NE(notebox_state.lastnote.find(c.note ? c.note : ""), std::string::npos) << notebox_state.lastnote;
    pc::clear_file_fault_plan();
    if (c.at < made) {
      EXPECT_FALSE(fs::exists(host("AINO.NV$")));
      EXPECT_FALSE(fs::exists(host("NDVKK.MA$")));
    }
    // The next start finishes a marked save, so the next case counts from a
    // settled folder.
    ASSERT_TRUE(settle_character_folder(current_character.char_name));
  }
}

TEST_F(CharacterFilesTest, ASaveCutOffBetweenTheRenamesIsRecoveredOnLoad) {
  ASSERT_TRUE(save_character_files());
  const auto nvs = host_bytes(host("AINO.NVS"));
  // The old record was taken aside and the new one never took its place.
  fs::rename(host("AINO.NVS"), host("AINO.NV~"));
  ASSERT_TRUE(load_character_files());
  EXPECT_EQ(host_bytes(host("AINO.NVS")), nvs);
}

// Work files that a kill or a full disk left while his own files were
// written (empty ones too) go at the next load, and so does the journal's of
// its older writing; so do the work files of his world's maps and areas, by
// the rule of their names, whatever no mark names them. A file of his own
// named like a work file of none of the game's files stays. The files they
// would have become stay as they were.
TEST_F(CharacterFilesTest, WorkFilesOfHisOwnFilesLeftByUnfinishedWritesGoAtTheNextLoad) {
  ASSERT_TRUE(save_character_files());
  const auto map = host_bytes(host("NDVKK.MAP"));
  const auto record = host_bytes(host("AINO.NVS"));
  for (const char* stray : {"AINO.NV$", "AINO.OB$", "PLAYER.LO$", "PLAYER.LO2", "TKK1010.ma$", "NDVKK.MA$",
                            "TASKDATA.$", "NOTES.MA$", "AINO.N$S"})
    host_write(host(stray), {});
  ASSERT_TRUE(load_character_files());
  for (const char* gone : {"AINO.NV$", "AINO.OB$", "PLAYER.LO$", "PLAYER.LO2", "TKK1010.ma$", "NDVKK.MA$", "TASKDATA.$",
                           "AINO.N$S"})
    EXPECT_FALSE(fs::exists(host(gone))) << gone;
  EXPECT_TRUE(fs::exists(host("NOTES.MA$"))) << "the player's own";
  EXPECT_EQ(host_bytes(host("NDVKK.MAP")), map);
  EXPECT_EQ(host_bytes(host("AINO.NVS")), record);
}

// A power cut can leave the save's mark on the disk while a work file it
// names is not whole: then no file of the save is put in place, his whole
// last save is kept and the player is told so when he is loaded.
TEST_F(CharacterFilesTest, AMarkBesideACutWorkFileKeepsTheWholeLastSaveAndSaysSo) {
  ASSERT_TRUE(save_character_files());
  fill_game(50);
  const long steps = save_steps();
  const auto old_nvs = host_bytes(host("AINO.NVS"));
  const auto old_obj = host_bytes(host("AINO.OBJ"));
  // Stopped right after the mark took its name.
  fill_game(60);
  pc::set_file_fault_plan({.at = first_step_of_the_new_save(steps, 10), .fault = pc::FileFault::kSwitchedOff});
  save_character_files();
  pc::clear_file_fault_plan();
  ASSERT_TRUE(fs::exists(host("SAVE.MRK")));
  ASSERT_NE(host_bytes(host("AINO.OB$")), old_obj);
  std::map<std::string, std::vector<uint8_t>> marked;
  for (const auto& entry : fs::directory_iterator(drive() / "AINO"))
    marked[entry.path().filename().string()] = host_bytes(entry.path());
  for (const size_t kept : {size_t(0), size_t(100)}) {
    SCOPED_TRACE(kept);
    for (const auto& entry : fs::directory_iterator(drive() / "AINO")) fs::remove(entry.path());
    for (const auto& [name, bytes] : marked) host_write(host(name), bytes);
    auto cut = marked.at("AINO.NV$");
    cut.resize(kept);
    host_write(host("AINO.NV$"), cut);
    notebox_state.lastnote.clear();
    ASSERT_TRUE(settle_character_folder("AINO"));
    EXPECT_EQ(host_bytes(host("AINO.NVS")), old_nvs);
    EXPECT_EQ(host_bytes(host("AINO.OBJ")), old_obj);
    for (const char* gone : {"AINO.NV$", "AINO.OB$", "SAVE.MRK"}) EXPECT_FALSE(fs::exists(host(gone))) << gone;
    // Told when he is loaded.
    EXPECT_TRUE(load_character_files());
    print_held_notes();
    EXPECT_NE(notebox_state.lastnote.find("Your last save could not be finished; the game before it is kept."),
              std::string::npos)
        << notebox_state.lastnote;
  }
}

// A save removes only a world's files of his folder (a burnt area's map, an
// old world's sheets): a mark checked right that asks to remove his own
// file, the player's diary, or a file the game wrote beside a world but
// never removes, keeps his whole last save, and the file stays; the removal
// of a made map's file goes in.
TEST_F(CharacterFilesTest, ASavesMarkRemovesOnlyAWorldsFilesOfHisFolder) {
  ASSERT_TRUE(save_character_files());
  const auto text = [](const std::string& bytes) {
    return [bytes](const std::string& to) { return pc::write_new_file(to, bytes.data(), bytes.size()); };
  };
  const struct {
    const char* file;
    bool removed;
  } cases[] = {{"DIARY.TXT", false},   {"CONSTANT.CRE", false}, {"AINO.NVS", false}, {"PLAYER.LOG", false},
               {"PLAYER.PIC", false},  {"STORY.TXT", false},    {"TAA4525.MAP", true}, {"NDVKJ.MAP", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::vector<uint8_t> bytes = {'k', 'e', 'p', 't'};
    // The set as a save writes it, stopped right after its mark took its name.
    bool marked = false;
    for (long at = 0; at < 50 && !marked; ++at) {
      host_write(host(c.file), bytes);
      fs::remove(host("GLOBAL.INF"));
      pc::set_file_fault_plan({.at = at, .fault = pc::FileFault::kSwitchedOff});
      const std::string& dir = current_character.char_dir;
      pc::write_file_set(commit_mark(dir), {{dir + "\\GLOBAL.INF", text("visits")}, {dir + "\\" + c.file, nullptr}});
      pc::clear_file_fault_plan();
      pc::dos_fcloseall();
      marked = fs::exists(host("SAVE.MRK"));
    }
    ASSERT_TRUE(marked);
    ASSERT_TRUE(settle_character_folder("AINO"));

    EXPECT_NE(fs::exists(host(c.file)), c.removed);
    EXPECT_NE(fs::exists(host("GLOBAL.INF")), !c.removed) << "the set went in exactly when its removal could";
    EXPECT_FALSE(fs::exists(host("SAVE.MRK")));
    character_files_state.told_at_settling.clear();
  }
}

TEST_F(CharacterFilesTest, DamagedAndCutPlayerRecordsAreRefusedOrReadCleanly) {
  ASSERT_TRUE(save_character_files());
  // A small object file keeps the loop quick.
  host_write(host("AINO.OBJ"), std::vector<uint8_t>(79 * 3, 1));
  const auto good = host_bytes(host("AINO.NVS"));
  std::mt19937 gen(1234);
  for (int round = 0; round < 2000; ++round) {
    auto bytes = good;
    if (gen() % 3 == 0) {
      bytes.resize(gen() % (bytes.size() + 40));
    } else {
      for (int n = int(gen() % 20); n >= 0; --n) bytes[gen() % bytes.size()] = uint8_t(gen());
    }
    host_write(host("AINO.NVS"), bytes);
    const bool loaded = load_character_files();
    // A whole record loads, unless the names of his world and map were hit:
    // then it is refused as his damaged record.
    const bool whole = bytes.size() >= kPlayerBytes;
    const bool names_kept = whole && std::equal(bytes.begin() + player_offset::world_dir_upper,
                                                bytes.begin() + player_offset::arrival_code,
                                                good.begin() + player_offset::world_dir_upper);
    if (loaded) {
      ASSERT_TRUE(whole) << "round " << round;
    } else {
      ASSERT_FALSE(names_kept) << "round " << round;
      ASSERT_NE(character_files_state.character_load_error.find("AINO.NVS is damaged"), std::string::npos)
          << "round " << round << ": " << character_files_state.character_load_error;
    }
  }
}

// Rows of the pack whose object a short or damaged object file lost are set
// aside: the rest close up in their order, the damage is told once, when the
// game's screen can show it, and the save writes every row back as it was. With
// the sound object file back, the next load shows them all, with no note.
TEST_F(CharacterFilesTest, PackRowsWhoseObjectsTheFileLostAreSetAsideAndSavedBack) {
  for (int s : {0, 1, 2, 3, 4, 5, 40}) {
    object_store.object_instances[s].object_class = 7;
    std::snprintf(object_store.object_instances[s].name, sizeof object_store.object_instances[s].name, "Bread %d", s);
  }
  std::memset(player.inventory_ids, 0, sizeof player.inventory_ids);
  std::memset(player.inventory_counts, 0, sizeof player.inventory_counts);
  const int32_t pack[] = {kFirstInstanceId + 1, kFirstInstanceId + 4, kFirstInstanceId + 40, kFirstInstanceId + 2,
                          kFirstInstanceId + 5, -7};
  for (int row = 0; row < 6; ++row) {
    player.inventory_ids[row] = pack[row];
    player.inventory_counts[row] = 19 + row;
  }
  ASSERT_TRUE(save_character_files());
  const auto sound_obj = host_bytes(host("AINO.OBJ"));
  const Player before = player;
  // Cut to four records and one nameless: rows of slots 4, 5 and 40 and the
  // id that is no object lose theirs.
  auto obj = sound_obj;
  obj.resize(5 * 79);
  obj[4 * 79 + 2] = 0;
  host_write(host("AINO.OBJ"), obj);
  pc::reset_run_state();  // the next start
  ASSERT_TRUE(load_character_files());
  load_game_data();
  EXPECT_EQ(player.inventory_ids[0], kFirstInstanceId + 1);
  EXPECT_EQ(player.inventory_ids[1], kFirstInstanceId + 2);
  for (int row = 2; row < kInventoryRows; ++row) EXPECT_EQ(player.inventory_ids[row], 0) << row;
  ASSERT_EQ(notebox_flags.held.size(), 1u);
  EXPECT_EQ(notebox_flags.held[0],
            "!The object file AINO.OBJ is damaged: 4 things of the pack could not be read. They are kept aside, "
            "unseen, and come back when the file reads whole again.");

  // Saved: the rows set aside are in the pack again, untouched.
  ASSERT_TRUE(save_character_files());
  const Player saved = read_player(std::span<const uint8_t, kPlayerBytes>(host_bytes(host("AINO.NVS")).data(), kPlayerBytes));
  std::vector<std::pair<int32_t, int32_t>> rows_before, rows_saved;
  for (int row = 0; row < kInventoryRows; ++row) {
    if (before.inventory_ids[row] != 0) rows_before.emplace_back(before.inventory_ids[row], before.inventory_counts[row]);
    if (saved.inventory_ids[row] != 0) rows_saved.emplace_back(saved.inventory_ids[row], saved.inventory_counts[row]);
  }
  std::sort(rows_before.begin(), rows_before.end());
  std::sort(rows_saved.begin(), rows_saved.end());
  EXPECT_EQ(rows_saved, rows_before);

  // The sound object file put back: every row whose object reads is shown
  // again; only the id that names nothing stays aside.
  host_write(host("AINO.OBJ"), sound_obj);
  pc::reset_run_state();  // the next start
  ASSERT_TRUE(load_character_files());
  load_game_data();
  ASSERT_EQ(notebox_flags.held.size(), 1u);
  EXPECT_EQ(notebox_flags.held[0],
            "!The object file AINO.OBJ is damaged: 1 thing of the pack could not be read. It is kept aside, "
            "unseen, and comes back when the file reads whole again.");
  std::vector<int32_t> shown;
  for (int row = 0; row < kInventoryRows; ++row)
    if (player.inventory_ids[row] != 0) shown.push_back(player.inventory_ids[row]);
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<int32_t>{kFirstInstanceId + 1, kFirstInstanceId + 2, kFirstInstanceId + 4,
                                         kFirstInstanceId + 5, kFirstInstanceId + 40}));
}

// The item chooser's group headers (a class number, count 1) are no damage:
// saved and loaded they stay in the pack, and nothing is told.
TEST_F(CharacterFilesTest, TheChoosersHeaderRowsAreNoDamage) {
  for (int s = 0; s < 3; ++s) {
    object_store.object_instances[s].object_class = uint8_t(1 + 6 * s);
    std::snprintf(object_store.object_instances[s].name, sizeof object_store.object_instances[s].name, "Thing %d", s);
  }
  std::memset(player.inventory_ids, 0, sizeof player.inventory_ids);
  std::memset(player.inventory_counts, 0, sizeof player.inventory_counts);
  const int32_t pack[] = {1, kFirstInstanceId, 7, kFirstInstanceId + 1, 13, kFirstInstanceId + 2};
  for (int row = 0; row < 6; ++row) {
    player.inventory_ids[row] = pack[row];
    player.inventory_counts[row] = 1;
  }
  ASSERT_TRUE(save_character_files());
  const auto nvs = host_bytes(host("AINO.NVS"));
  pc::reset_run_state();  // the next start
  ASSERT_TRUE(load_character_files());
  load_game_data();
  EXPECT_TRUE(notebox_flags.held.empty()) << notebox_flags.held[0];
  for (int row = 0; row < 6; ++row) EXPECT_EQ(player.inventory_ids[row], pack[row]) << row;
  ASSERT_TRUE(save_character_files());
  EXPECT_EQ(host_bytes(host("AINO.NVS")), nvs);
}

// Object files a player may hand in, cut or with bytes changed at random:
// each is read, every row of the pack then names an object of the file, and
// the rows not shown are set aside for the save.
TEST_F(CharacterFilesTest, DamagedAndCutObjectFilesLeaveNoNamelessRowInThePack) {
  std::memset(player.inventory_ids, 0, sizeof player.inventory_ids);
  std::memset(player.inventory_counts, 0, sizeof player.inventory_counts);
  for (int row = 0; row < 8; ++row) {
    ObjectRecord& o = object_store.object_instances[row * 3];
    o.object_class = uint8_t(1 + row);
    std::snprintf(o.name, sizeof o.name, "Thing %d", row);
    player.inventory_ids[row] = kFirstInstanceId + row * 3;
    player.inventory_counts[row] = 1 + row;
  }
  ASSERT_TRUE(save_character_files());
  std::vector<std::pair<int32_t, int32_t>> rows_before;
  for (int row = 0; row < 8; ++row) rows_before.emplace_back(player.inventory_ids[row], player.inventory_counts[row]);
  std::sort(rows_before.begin(), rows_before.end());
  auto good = host_bytes(host("AINO.OBJ"));
  good.resize(30 * 79);  // a small object file keeps the loop quick
  const auto record = host_bytes(host("AINO.NVS"));
  std::mt19937 gen(4321);
  for (int round = 0; round < 300; ++round) {
    auto bytes = good;
    if (gen() % 3 == 0) {
      bytes.resize(gen() % (bytes.size() + 1));
    } else {
      for (int n = int(gen() % 30); n >= 0; --n) bytes[gen() % bytes.size()] = uint8_t(gen());
    }
    host_write(host("AINO.OBJ"), bytes);
    host_write(host("AINO.NVS"), record);
    pc::reset_run_state();  // the next start
    ASSERT_TRUE(load_character_files()) << "round " << round;
    load_game_data();
    for (int row = 0; row < kInventoryRows; ++row) {
      const int32_t id = player.inventory_ids[row];
      if (id == 0) continue;
      ASSERT_TRUE(is_instance_id(id)) << "round " << round << " row " << row;
      const ObjectRecord& o = object_store.object_instances[id - kFirstInstanceId];
      ASSERT_NE(o.object_class, kClassFree) << "round " << round << " row " << row;
      ASSERT_NE(o.name[0], 0) << "round " << round << " row " << row;
      ASSERT_NE(std::memchr(o.name, 0, sizeof o.name), nullptr) << "round " << round << " row " << row;
    }
    ASSERT_LE(notebox_flags.held.size(), 1u) << "round " << round;
    // What is not shown is set aside, and a save would write it back.
    Player saved = player;
    ASSERT_TRUE(put_back_set_aside_rows(saved)) << "round " << round;
    std::vector<std::pair<int32_t, int32_t>> rows_saved;
    for (int row = 0; row < kInventoryRows; ++row)
      if (saved.inventory_ids[row] != 0) rows_saved.emplace_back(saved.inventory_ids[row], saved.inventory_counts[row]);
    std::sort(rows_saved.begin(), rows_saved.end());
    ASSERT_EQ(rows_saved, rows_before) << "round " << round;
  }
}

// His journey's folder is the game's only while a journey is under way in it,
// as the journey's mark in his folder says; the settling then empties it of
// what a journey writes there, and of nothing else. Without the mark, or with
// a file of that name that is not the journey's mark, nothing of it is
// touched; and a journey does not begin in a folder that holds files of the
// player's named as a journey names its own.
TEST_F(CharacterFilesTest, AJourneysFolderIsEmptiedOnlyUnderItsMark) {
  ASSERT_TRUE(save_character_files());
  const std::vector<std::string> made = {"NDVAA.MAP", "TAB1234.DAT", "AINO.CRS", "GLOBTEMP.NFO", "NDVAB.MA$", "STORY.TXT"};
  const struct {
    const char* what;
    bool own_file;   // DIARY.TXT, the player's, in the folder
    int mark;        // 0 none, 1 the journey's, 2 a file of the player's of that name
    bool emptied;
    bool own_folder = false;  // OLD, a folder of the player's, in it
  } cases[] = {
      {"no journey under way", true, 0, false},
      {"a journey under way, the player's diary beside it", true, 1, true},
      {"a journey under way alone", false, 1, true},
      {"a journey under way, a folder of the player's beside it", false, 1, true, true},
      {"a file of the player's named as the mark", false, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(host("JOURNEY"));
    fs::remove(host("JOURNEY.MRK"));
    fs::create_directories(host("JOURNEY"));
    if (c.own_file) host_write(host("JOURNEY") / "DIARY.TXT", {'m', 'y'});
    if (c.own_folder) fs::create_directories(host("JOURNEY") / "OLD");
    if (c.mark == 1) {
      ASSERT_EQ(make_journey_folder("AINO"), JourneyFolderMade::kReady);
    }
    if (c.mark == 2) host_write(host("JOURNEY.MRK"), {'m', 'y'});
    for (const std::string& name : made) host_write(host("JOURNEY") / name, {'w'});
    ASSERT_TRUE(settle_character_folder("AINO"));
    for (const std::string& name : made) EXPECT_EQ(fs::exists(host("JOURNEY") / name), !c.emptied) << name;
    EXPECT_EQ(fs::exists(host("JOURNEY") / "DIARY.TXT"), c.own_file);
    EXPECT_EQ(fs::exists(host("JOURNEY")), !c.emptied || c.own_file || c.own_folder);
    EXPECT_EQ(fs::exists(host("JOURNEY") / "OLD"), c.own_folder);
    EXPECT_EQ(fs::exists(host("JOURNEY.MRK")), c.mark == 2) << "the mark goes with what it vouched for";
  }
  // The files a journey names are the player's there: none begins over them.
  fs::remove(host("JOURNEY.MRK"));
  ASSERT_TRUE(fs::exists(host("JOURNEY") / "NDVAA.MAP"));
  EXPECT_EQ(make_journey_folder("AINO"), JourneyFolderMade::kWorldNames);
  EXPECT_FALSE(fs::exists(host("JOURNEY.MRK")));
  EXPECT_TRUE(fs::exists(host("JOURNEY") / "NDVAA.MAP"));
  // One whose files the game cannot all see (a name DOS cannot list, a link)
  // is refused for that, not for world names it does not hold; a folder of
  // the player's with nothing a journey names is used.
  const struct {
    const char* what;
    std::function<void()> lay;
    JourneyFolderMade made;
  } folders[] = {
      {"a name DOS cannot list", [&] { host_write(host("JOURNEY") / "\xe6\x97\xa5\xe8\xa8\x98.TXT", {'m'}); },
       JourneyFolderMade::kNotSeenWhole},
      {"a link", [&] { fs::create_directory_symlink(drive(), host("JOURNEY") / "LINKED"); },
       JourneyFolderMade::kNotSeenWhole},
      {"the player's diary alone", [&] { host_write(host("JOURNEY") / "DIARY.TXT", {'m', 'y'}); },
       JourneyFolderMade::kReady},
  };
  for (const auto& f : folders) {
    SCOPED_TRACE(f.what);
    fs::remove(host("JOURNEY.MRK"));
    fs::remove_all(host("JOURNEY"));
    fs::create_directories(host("JOURNEY"));
    f.lay();
    EXPECT_EQ(make_journey_folder("AINO"), f.made);
    EXPECT_EQ(fs::exists(host("JOURNEY.MRK")), f.made == JourneyFolderMade::kReady);
  }
}

// A journey of an older build saved "JOURNEY.LST" with his record in the new
// world, the new world's files still in the journey's folder: the settling
// finishes it (a guard of what an older build left). The old world's files
// the list names go, the new world's take their places, and the list goes; a
// name the list holds that is no world's file, or lies outside his folder,
// and a file of the player's in the journey's folder, stay.
TEST_F(CharacterFilesTest, AJourneyListOfAnOlderBuildIsFinished) {
  ASSERT_TRUE(save_character_files());
  const std::string list = "NDVAA.MAP\r\nTAB1234.DAT\r\nNOTES.TXT\r\n..\\KEEP.MAP\r\n";
  host_write(host("JOURNEY.LST"), std::vector<uint8_t>(list.begin(), list.end()));
  for (const char* old : {"NDVAA.MAP", "TAB1234.DAT", "NOTES.TXT"}) host_write(host(old), {'o'});
  host_write(drive() / "KEEP.MAP", {'k'});
  fs::create_directories(host("JOURNEY"));
  host_write(host("JOURNEY") / "NDVKK.MAP", {'n'});
  host_write(host("JOURNEY") / "DIARY.TXT", {'m', 'y'});
  ASSERT_TRUE(settle_character_folder("AINO"));
  EXPECT_FALSE(fs::exists(host("NDVAA.MAP")));
  EXPECT_FALSE(fs::exists(host("TAB1234.DAT")));
  EXPECT_EQ(host_bytes(host("NDVKK.MAP")), std::vector<uint8_t>{'n'});
  EXPECT_TRUE(fs::exists(host("NOTES.TXT")));
  EXPECT_TRUE(fs::exists(drive() / "KEEP.MAP"));
  EXPECT_TRUE(fs::exists(host("JOURNEY") / "DIARY.TXT"));
  EXPECT_FALSE(fs::exists(host("JOURNEY.LST")));
}

}  // namespace
}  // namespace ndv
