// Nothing of the player's is lost or left nameless, played headless from a
// character made at the title: an area that cannot be saved keeps what he
// dropped in it and he stays there, told why; what he dropped before a zoom
// is found once when the program is stopped after it; a creation cut off
// while its world was made does not block its name, and a folder that is not
// a cut-off creation's is never offered for clearing; a map with the long
// first line of an older save loads; damaged files are told of and read
// sanely.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ndv/items/inventory.h"
#include "ndv/shell/call_tables.h"
#include "ndv/shell/startup.h"
#include "ndv/world/area_persistence.h"
#include "ndv/tests/world_walk_fixture.h"
#include "platform/dos/file_faults_internal.h"
#include "platform/machine_internal.h"
#include "platform/tests/kill_points.h"

namespace {

namespace fs = std::filesystem;
using ndv_program::Image;
using ndv_program::kLoadAndPlay;
using ndv_program::kSaveAndQuit;
using ndv_program::read_text;
using ndv_program::WorldWalk;
using pc::testing::write_file;


// The rows of a pack that hold things (not the chooser's group headers), as
// (id, count) in order of id.
std::vector<std::pair<int32_t, int32_t>> things_of(const ndv::Player& p) {
  std::vector<std::pair<int32_t, int32_t>> rows;
  for (int row = 0; row < ndv::kInventoryRows; ++row)
    if (ndv::pack_entry(p.inventory_ids[row], p.inventory_counts[row]) != ndv::PackEntry::kEmpty &&
        ndv::pack_entry(p.inventory_ids[row], p.inventory_counts[row]) != ndv::PackEntry::kHeader)
      rows.emplace_back(p.inventory_ids[row], p.inventory_counts[row]);
  std::sort(rows.begin(), rows.end());
  return rows;
}

class KeepingRun : public WorldWalk {
 protected:
  // The notebox's lines of a snapshot, joined by blanks.
  std::string notes(const std::string& snap_name) {
    const Image shot = snap(snap_name);
    if (shot.width == 0) return {};
    std::string told = notebox_text(shot, text_of("NDV.FNT"));
    std::replace(told.begin(), told.end(), '\n', ' ');
    return told;
  }
  // How often the thing `id` is in his saved pack, and on the ground of the
  // areas saved in his folder.
  int in_pack(int32_t id) {
    int n = 0;
    for (int32_t row : record().inventory_ids) n += row == id;
    return n;
  }
  int on_the_ground(int32_t id) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder_ / "AINO")) {
      if (entry.path().extension() != ".DAT" && entry.path().extension() != ".dat") continue;
      const std::string things = pc::testing::read_file(entry.path());
      for (size_t at = 0; at + ndv::kThingBytes <= things.size(); at += ndv::kThingBytes) {
        const ndv::Thing t = ndv::read_thing(std::span<const uint8_t, ndv::kThingBytes>(
            reinterpret_cast<const uint8_t*>(things.data()) + at, ndv::kThingBytes));
        n += t.kind == ndv::kThingItem && t.id == id;
      }
    }
    return n;
  }
  // The folder's files and their bytes.
  std::map<fs::path, std::string> folder_files(const fs::path& folder) {
    std::map<fs::path, std::string> files;
    if (!fs::exists(folder_ / folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder_ / folder))
      if (entry.is_regular_file()) files[fs::relative(entry.path(), folder_)] = text_of(fs::relative(entry.path(), folder_));
    return files;
  }
};

// Zoomed into the forest of his start cell and saved there, he drops his knife.
// Then he zooms out to the world map, and the save of the area finds the disk
// full (no new file can be made in his folder). The note tells so, and he stays
// in the area as it was, not on the world map: the knife lies at his feet for
// him to pick up.
TEST_F(KeepingRun, AnAreaThatCannotBeSavedKeepsTheKnifeHeDropped) {
  ASSERT_NO_FATAL_FAILURE(move_to_a_world_of_known_sheets_before_the_first_chance_roll());
  auto zoomed = run(std::string(kLoadAndPlay) + "{Left}{Left}{Up}{Enter}{wait 2000} {wait 2000}" + kSaveAndQuit);
  ASSERT_EQ(zoomed.exit_code, 0) << zoomed.output;
  ASSERT_EQ(his_map_name(), "TAA4523") << "saved on the local map";
  const int32_t knife = record().inventory_ids[0];
  ASSERT_GE(knife, ndv::kFirstInstanceId) << "his knife, the first thing of his pack";

  fs::create_directories(folder_ / "AINO" / "SAVE.MR$");  // the disk takes no new file
  const std::string keys = std::string(kLoadAndPlay) +
                           "d{wait 500}a{wait 500}{Esc}{wait 500}{snap dropped}"
                           "{Enter}{wait 3000}{snap met},{wait 1000}{snap ground}";
  auto played = run(keys);
  EXPECT_EQ(played.exit_code, 3) << "the script ends in the game: " << played.output;
  const std::string met = notes("met");
  EXPECT_NE(met.find("Saving failed: the disk may be full"), std::string::npos) << met;
  const std::string ground = notes("ground");
  EXPECT_NE(ground.find("Picked Kaumolais knife"), std::string::npos) << "the knife is still at his feet: " << ground;
  EXPECT_EQ(his_map_name(), "TAA4523");
}

// On the world map, saved there, he drops his knife and zooms into the
// forest of his cell; the program is stopped in the forest before any save
// (the key script ends there). At the next start the knife is in one place:
// the zoom saved him whole on the world map with the knife on the ground, and
// it lies at his feet for him to pick up.
TEST_F(KeepingRun, AKnifeDroppedBeforeAZoomIsOnTheGroundOnceWhenTheProgramIsStopped) {
  ASSERT_NO_FATAL_FAILURE(move_to_a_world_of_known_sheets_before_the_first_chance_roll());
  auto saved = run(std::string(kLoadAndPlay) + kSaveAndQuit);
  ASSERT_EQ(saved.exit_code, 0) << saved.output;
  ASSERT_EQ(his_map_name(), "NDVAA") << "saved on the world map";
  const int32_t knife = record().inventory_ids[0];
  ASSERT_GE(knife, ndv::kFirstInstanceId) << "his knife, the first thing of his pack";

  auto stopped = run(std::string(kLoadAndPlay) +
                     "d{wait 500}a{wait 500}{Esc}{wait 500}{snap dropped}{Enter}{wait 3000}{snap in}");
  EXPECT_EQ(stopped.exit_code, 3) << "stopped in the forest: " << stopped.output;
  auto knives = [&] { return in_pack(knife) + on_the_ground(knife); };
  EXPECT_EQ(knives(), 1) << "in his pack or on the ground, once";
  EXPECT_EQ(his_map_name(), "NDVAA") << "saved by the zoom where he left";

  auto found = run(std::string(kLoadAndPlay) + "{snap back},{wait 1000}{snap ground}" + kSaveAndQuit);
  ASSERT_EQ(found.exit_code, 0) << found.output;
  const std::string ground = notes("ground");
  EXPECT_NE(ground.find("Picked Kaumolais knife"), std::string::npos) << "the knife at his feet: " << ground;
  // Picked up, it is his pack's again (under a number of its own), and no
  // longer on the ground.
  EXPECT_EQ(knives(), 0) << "not left on the ground";
  int in_pack = 0;
  for (int32_t id : record().inventory_ids)
    if (id >= ndv::kFirstInstanceId) in_pack += std::string(own_object(id).name) == "Kaumolais knife";
  EXPECT_EQ(in_pack, 1);
}

// A step north into the forest, and a zoom into it when the disk takes no
// new file: the maps are made but his save cannot be, so he stays on the
// world map; the forest's arrival picture goes, and the notebox under it
// says why he stayed.
TEST_F(KeepingRun, AZoomThatCannotBeSavedSaysWhyHeStays) {
  ASSERT_NO_FATAL_FAILURE(move_to_a_world_of_known_sheets_before_the_first_chance_roll());
  auto saved = run(std::string(kLoadAndPlay) + kSaveAndQuit);
  ASSERT_EQ(saved.exit_code, 0) << saved.output;
  fs::create_directories(folder_ / "AINO" / "SAVE.MR$");  // the disk takes no new file
  auto played = run(std::string(kLoadAndPlay) + "{Left}{Left}{Up}{wait 500}{Enter}{wait 3000}{snap stayed}{Left}{wait 500}{snap turned}");
  EXPECT_EQ(played.exit_code, 3) << "the script ends in the game: " << played.output;
  const std::string told = notes("stayed");
  EXPECT_NE(told.find("Branches bend"), std::string::npos) << "the forest's picture came: " << told;
  EXPECT_NE(told.find("Saving failed: the disk may be full"), std::string::npos) << told;
  EXPECT_EQ(his_map_name(), "NDVAA");
  fs::remove(folder_ / "AINO" / "SAVE.MR$");
}

// What a power cut in a save can leave: the save's mark beside his record's
// work file, empty; and work files of maps and of the journal that a stopped
// write left, empty too. Loaded from the title, he is his last whole save,
// the note says so, and the work files of the mark, of his world's maps (by
// the rule of their names, which no mark held) and of his journal's older
// writing are gone; a file of his own named like a work file stays.
TEST_F(KeepingRun, AMarkBesideACutRecordKeepsHisLastSaveAndStrayWorkFilesGo) {
  ASSERT_NO_FATAL_FAILURE(move_to_a_world_of_known_sheets_before_the_first_chance_roll());
  auto saved = run(std::string(kLoadAndPlay) + kSaveAndQuit);
  ASSERT_EQ(saved.exit_code, 0) << saved.output;
  const std::string last_whole = text_of(fs::path("AINO") / "AINO.NVS");
  write_file(folder_ / "AINO" / "SAVE.MRK", "FILESET\r\nAINO.NVS\r\nAINO.NVS 2767 0123ABCD\r\nEND\r\n");
  for (const char* stray : {"AINO.NV$", "TKK1010.ma$", "NDVKJ.DA$", "PLAYER.LO2"}) write_file(folder_ / "AINO" / stray, "");
  write_file(folder_ / "AINO" / "NOTES.MA$", "the player's own");
  auto played = run(std::string(kLoadAndPlay) + "{snap loaded}");
  EXPECT_EQ(played.exit_code, 3) << "the script ends in the game: " << played.output;
  const std::string told = notes("loaded");
  EXPECT_NE(told.find("Your last save could not be finished; the game before it is kept."), std::string::npos) << told;
  EXPECT_EQ(text_of(fs::path("AINO") / "AINO.NVS"), last_whole);
  for (const char* gone : {"SAVE.MRK", "AINO.NV$", "PLAYER.LO2", "TKK1010.ma$", "NDVKJ.DA$"})
    EXPECT_FALSE(exists(fs::path("AINO") / gone)) << gone;
  EXPECT_EQ(text_of(fs::path("AINO") / "NOTES.MA$"), "the player's own");
}

// A creation cut off after its world was made (the program ends at the
// campaign's question), or later, at the course menu with the story, the
// area's and the world's creatures written, leaves a folder without a saved
// character. Made again under the same name, the name prompt offers to clear
// that folder; yes, and the creation runs to its end and is saved (taking
// the creatures made before quickly, once a creation has made them).
TEST_F(KeepingRun, ACreationCutOffDoesNotBlockItsName) {
  const std::string create = ndv_program::kCreateAndQuit;
  const struct {
    const char* when;
    const char* cut_before;  // the first key the program does not get
    std::vector<const char*> left;
  } cuts[] = {
      {"its world made", "y{wait 2000}0{Enter}", {"AINO/PLAYER.PIC", "AINO/CONSTANT.OBJ", "AINO/STARTMAP"}},
      {"at the course menu", "0{wait 2000}x{wait 2000}{Down}",
       {"AINO/story.txt", "AINO/AINO.CRS", "AINO/CONSTANT.CRE", "AINO/GLOBNFO.NFO"}},
  };
  // Once a creation has made the creatures, the next one is asked whether to
  // take them: quickly.
  const auto creatures_taken = [&](std::string keys) {
    const std::string made_anew = "y{wait 3000}x", taken = "y{wait 3000}q{wait 2000}x";
    const size_t at = keys.find(made_anew);
    if (exists("DEFAULT.CRS") && at != std::string::npos) keys.replace(at, made_anew.size(), taken);
    return keys;
  };
  for (const auto& c : cuts) {
    SCOPED_TRACE(c.when);
    fs::remove_all(folder_ / "AINO");
    const size_t cut_at = create.find(c.cut_before);
    ASSERT_NE(cut_at, std::string::npos);
    auto cut = run(creatures_taken(create.substr(0, cut_at)));
    EXPECT_EQ(cut.exit_code, 3) << "the program ends in the creation: " << cut.output;
    for (const char* file : c.left) ASSERT_TRUE(exists(file)) << file;
    ASSERT_FALSE(exists("AINO/AINO.NVS"));

    std::string again = creatures_taken(create);
    const size_t name = again.find("Aino{Enter}");
    ASSERT_NE(name, std::string::npos);
    again.insert(name + std::string("Aino{Enter}").size(), "{wait 500}{snap offer}y");
    auto made = run(again);
    ASSERT_EQ(made.exit_code, 0) << made.output;
    const Image offer = snap("offer");
    ASSERT_GT(offer.width, 0);
    // The question in the notice box under the picture (its outlined letters
    // are not read back here): more than the box's own blue, and no third line.
    EXPECT_GT(colours_in(offer, 20, 540, 700, 560), 2) << "the question is shown";
    EXPECT_EQ(colours_in(offer, 20, 563, 700, 573), 1) << "no refusal under it";
    EXPECT_TRUE(exists("AINO/AINO.NVS")) << "made and saved under his name";
  }
}

// A Ctrl-Z byte a damaged disk or another tool left in his region index,
// before his own sheet's entry. Loaded from the title, the region reads as
// with the whole index, and nothing is told; the save after a zoom writes the
// index back with every byte it had, the stray one too, and the new entries
// after them.
TEST_F(KeepingRun, AStrayCtrlZInTheRegionIndexLosesNoName) {
  ASSERT_TRUE(start_from_played_save());
  auto whole = run(std::string(kLoadAndPlay) + "{snap whole}" + kSaveAndQuit);
  ASSERT_EQ(whole.exit_code, 0) << whole.output;
  const fs::path index = fs::path("AINO") / "GLOBNFO.NFO";
  std::string bytes = text_of(index);
  const size_t his_entry = bytes.find(his_map_name().substr(0, 5) + ".NFO");
  ASSERT_NE(his_entry, std::string::npos) << his_map_name();
  const size_t stray = std::min<size_t>(5000, his_entry - 2);
  ASSERT_GT(stray, 10u);
  bytes[stray] = 0x1A;
  write_file(folder_ / index, bytes);

  auto played = run(std::string(kLoadAndPlay) + "{snap damaged}{Enter}{wait 3000} {wait 2000}" + kSaveAndQuit);
  ASSERT_EQ(played.exit_code, 0) << played.output;
  EXPECT_EQ(notes("damaged").find("GLOBNFO"), std::string::npos) << notes("damaged");
  // The region's line under the view, as the whole index gave it.
  EXPECT_EQ(differing_pixels(snap("whole"), snap("damaged"), 0, 500, 499, 520), 0) << "the region named as before";
  const std::string written = text_of(index);
  EXPECT_GT(written.size(), bytes.size()) << "the zoom's new entries added";
  EXPECT_TRUE(written.compare(0, bytes.size(), bytes) == 0) << "every byte the index had is kept";
}

// A folder of a name that no cut-off creation left alone is no creation's to
// clear. Made anew from the title under that name, the name prompt says the
// folder is taken (the notice's third line; the offer to clear a folder has
// none), he leaves the creation with Escape and the run ends at the title's
// Quit; every file of the folder is still there as it was.
class TakenFolderRun : public KeepingRun {
 protected:
  void expect_name_refused_and_folder_kept(const std::string& name, const fs::path& folder) {
    const auto before = folder_files(folder);
    ASSERT_FALSE(before.empty());
    auto again = run("x{wait 40000}x{wait 2000}{Up}{Enter}{wait 3000}x{Enter}" + name +
                     "{Enter}{wait 500}{snap refused}y{Esc}{wait 3000}x{wait 2000}{Down}{Down}{Down}{Down}{Enter}{wait 3000}xx");
    EXPECT_EQ(again.exit_code, 0) << "left at the title's Quit: " << again.output;
    const Image refused = snap("refused");
    ASSERT_GT(refused.width, 0);
    EXPECT_GT(colours_in(refused, 20, 563, 700, 573), 2) << "the name is refused: the folder is taken";
    EXPECT_TRUE(folder_files(folder) == before) << "every file of the folder kept as it was";
  }
};

// Made, played and saved from the title; then his record is gone, and the
// rest of what he played (his pack's objects, the course, the visits, his
// story, the areas he saw) is still in his folder.
TEST_F(TakenFolderRun, APlayedCharacterWithoutHisRecordIsNotOfferedForClearing) {
  ASSERT_TRUE(start_from_played_save());
  fs::remove(folder_ / "AINO" / "AINO.NVS");
  for (const char* kept : {"AINO/AINO.OBJ", "AINO/TASKDATA", "AINO/GLOBAL.INF", "AINO/story.txt"})
    ASSERT_TRUE(exists(kept)) << kept;
  expect_name_refused_and_folder_kept("Aino", "AINO");
}

// A creation cut off once its portrait was chosen, and a letter the player
// put in its folder.
TEST_F(TakenFolderRun, AFolderWithALetterOfThePlayersOwnIsNotOfferedForClearing) {
  copy_game_data();
  auto cut = run("x{wait 40000}x{wait 2000}{Up}{Enter}{wait 3000}x{Enter}Aino{Enter}0{Right}{Enter}{wait 1000}");
  EXPECT_EQ(cut.exit_code, 3) << "the program ends in the creation: " << cut.output;
  ASSERT_TRUE(exists("AINO/PLAYER.PIC"));
  write_file(folder_ / "AINO" / "LETTER.TXT", "Dear Aino, the snow came early this year.\r\n");
  expect_name_refused_and_folder_kept("Aino", "AINO");
}

// A creation cut off once its portrait was chosen leaves a folder with the
// portrait copy alone. Made anew under that name, the name prompt asks before
// it clears the folder; no, and the name is refused and the folder kept.
TEST_F(TakenFolderRun, AFolderACreationLeftIsClearedOnlyWhenThePlayerSaysSo) {
  copy_game_data();
  auto cut = run("x{wait 40000}x{wait 2000}{Up}{Enter}{wait 3000}x{Enter}Aino{Enter}0{Right}{Enter}{wait 1000}");
  EXPECT_EQ(cut.exit_code, 3) << "the program ends in the creation: " << cut.output;
  const auto before = folder_files("AINO");
  ASSERT_EQ(before.size(), 1u);
  ASSERT_TRUE(exists("AINO/PLAYER.PIC"));
  auto again = run("x{wait 40000}x{wait 2000}{Up}{Enter}{wait 3000}x{Enter}Aino{Enter}{wait 500}{snap offer}n{wait 500}"
                   "{snap refused}{Esc}{wait 3000}x{wait 2000}{Down}{Down}{Down}{Down}{Enter}{wait 3000}xx");
  EXPECT_EQ(again.exit_code, 0) << "left at the title's Quit: " << again.output;
  const Image offer = snap("offer");
  ASSERT_GT(offer.width, 0);
  EXPECT_GT(colours_in(offer, 20, 540, 700, 560), 2) << "the question is shown";
  EXPECT_EQ(colours_in(offer, 20, 563, 700, 573), 1) << "no third line under it";
  const Image refused = snap("refused");
  ASSERT_GT(refused.width, 0);
  EXPECT_GT(colours_in(refused, 20, 563, 700, 573), 2) << "the name is refused: the folder is taken";
  EXPECT_TRUE(folder_files("AINO") == before) << "the portrait copy kept";
}

// A folder with the portrait copy of a creation and a link the player put
// beside it (to a file outside the game's drive, which the game's listing does
// not show), and a folder of the name that is itself a link to a folder
// holding a portrait: neither is offered for clearing, and nothing in them or
// behind them goes.
TEST_F(TakenFolderRun, AFolderWithALinkOrThatIsALinkIsNotOfferedForClearing) {
  copy_game_data();
  const pc::testing::ScratchPath outside(folder_.string() + "-outside.txt");
  write_file(outside, "A note kept elsewhere.\r\n");
  const std::string portrait = text_of(fs::path("GFX") / "EFACE1.PIC");
  ASSERT_FALSE(portrait.empty());
  const struct {
    const char* what;
    const char* looked_at;  // the folder whose files must stay
    void (*make)(const fs::path& drive, const fs::path& outside, const std::string& portrait);
  } cases[] = {
      {"a link inside", "ZED",
       [](const fs::path& d, const fs::path& o, const std::string& p) {
         fs::create_directories(d / "ZED");
         write_file(d / "ZED" / "PLAYER.PIC", p);
         fs::create_symlink(o, d / "ZED" / "notes.txt");
       }},
      {"the folder a link", "PICS",
       [](const fs::path& d, const fs::path&, const std::string& p) {
         fs::create_directories(d / "PICS");
         write_file(d / "PICS" / "PLAYER.PIC", p);
         fs::create_directory_symlink(d / "PICS", d / "ZED");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder_ / "ZED");
    fs::remove_all(folder_ / "PICS");
    c.make(folder_, outside, portrait);
    ASSERT_NO_FATAL_FAILURE(expect_name_refused_and_folder_kept("Zed", c.looked_at));
    EXPECT_TRUE(fs::exists(outside));
  }
}

// A creation cut off at its very last step, the rename of his record from its
// work name: his folder holds all of him, the record under its work name. At
// the next start the title's Load lists him; loaded and played, he is saved
// under his own name.
TEST_F(KeepingRun, ACreationCutOffAtItsLastRenameLoads) {
  ASSERT_TRUE(start_from_made_save());
  fs::rename(folder_ / "AINO" / "AINO.NVS", folder_ / "AINO" / "AINO.NV$");
  auto played = run(std::string(ndv_program::kFirstLoadAndPlay) + "{snap loaded}" + kSaveAndQuit);
  EXPECT_EQ(played.exit_code, 0) << played.output;
  EXPECT_TRUE(exists("AINO/AINO.NVS"));
  EXPECT_FALSE(exists("AINO/AINO.NV$"));
}

// The map he stands on, as an older save left it with a first line of 600
// characters (the markers of the many places he entered from it): loaded
// from the title, he is on the game screen on that map, and the save writes
// the map back with its first line whole, which loads again.
TEST_F(KeepingRun, AMapWithALongFirstLineOfAnOlderSaveLoads) {
  ASSERT_TRUE(start_from_played_save());
  const fs::path map = his_map_file(".MAP");
  ASSERT_TRUE(fs::exists(map)) << map;
  std::string text = pc::testing::read_file(map);
  const size_t end = text.find_first_of("\r\n");
  ASSERT_NE(end, std::string::npos);
  std::string header = text.substr(0, end);
  for (int n = 0; header.size() < 600; ++n) header += ">" + std::to_string(21 + n % 48) + ",35:" + std::to_string(n + 1) + "m01!";
  header.resize(600);
  write_file(map, header + text.substr(end));
  const std::string where = his_map_name();

  auto played = run(std::string(kLoadAndPlay) + "{snap loaded}" + kSaveAndQuit);
  ASSERT_EQ(played.exit_code, 0) << played.output;
  EXPECT_EQ(notes("loaded").find("couldn't load"), std::string::npos);
  EXPECT_EQ(his_map_name(), where);
  const std::string saved = pc::testing::read_file(map);
  EXPECT_EQ(saved.substr(0, saved.find_first_of("\r\n")), header) << "the first line written back whole";
  auto again = run(std::string(kLoadAndPlay) + "{snap again}" + kSaveAndQuit);
  EXPECT_EQ(again.exit_code, 0) << again.output;
}

// His object file cut after its first record and his visit file cut to two
// bytes: loaded, the game says once of each that it is damaged, the pack
// shows only what names an object, and the save writes both whole again and
// keeps every row of his pack.
// The map he stands on, a few bytes of it changed so that a line is broken
// in two, where his folder holds the only copy (as it does of a place he
// entered in the game's world): the load stops, and its message names his
// copy, the file that is damaged, not the world's copy that was never there.
TEST_F(KeepingRun, AMapOfHisOwnWithALineBrokenStopsTheLoadNamingThatFile) {
  ASSERT_TRUE(start_from_played_save());
  const fs::path map = his_map_file(".MAP");
  ASSERT_TRUE(fs::exists(map)) << map;
  const std::string name = his_map_name();
  // His world the game's own, which has no map of that name: his copy is the
  // only one, as a place's map is.
  ndv::Player p = record();
  std::strcpy(p.world_dir, "WORLD");
  std::strcpy(p.world_dir_upper, "WORLD");
  store(p);
  ASSERT_FALSE(fs::exists(folder_ / "WORLD" / (name + ".MAP")) || fs::exists(folder_ / "WORLD" / (name + ".map")));
  std::string text = pc::testing::read_file(map);
  const size_t row = text.find('\n', text.find('\n') + 1);
  ASSERT_NE(row, std::string::npos);
  text[row + 10] = '\n';
  write_file(map, text);
  auto played = run(std::string(kLoadAndPlay) + "{snap stopped}x");
  EXPECT_EQ(played.exit_code, 1) << played.output;
  std::string told = text_of("snaps/stopped.txt");
  std::replace(told.begin(), told.end(), '\n', ' ');
  EXPECT_NE(told.find("AINO\\" + name + ".map is damaged"), std::string::npos) << told;
  EXPECT_EQ(told.find("WORLD\\"), std::string::npos) << told;
  EXPECT_EQ(pc::testing::read_file(map), text) << "left as it is";
}

TEST_F(KeepingRun, DamagedObjectAndVisitFilesAreToldOfAndSavedWhole) {
  // Made at the title, loaded for the first time and saved.
  ASSERT_TRUE(start_from_played_save());
  ASSERT_TRUE(exists("AINO/GLOBAL.INF"));
  write_file(folder_ / "AINO" / "GLOBAL.INF", text_of(fs::path("AINO") / "GLOBAL.INF").substr(0, 2));
  write_file(folder_ / "AINO" / "AINO.OBJ", text_of(fs::path("AINO") / "AINO.OBJ").substr(0, ndv::kObjectRecordBytes));
  const auto carried = things_of(record());
  ASSERT_GT(carried.size(), 1u);

  auto played = run(std::string(kLoadAndPlay) + "{snap loaded}i{wait 500}{snap pack}{Esc}{wait 500}" + kSaveAndQuit);
  ASSERT_EQ(played.exit_code, 0) << played.output;
  const std::string told = notes("loaded");
  EXPECT_NE(told.find("The object file AINO.OBJ is damaged:"), std::string::npos) << told;
  EXPECT_NE(told.find("The visit file GLOBAL.INF is damaged:"), std::string::npos) << told;
  // The pack shows only what names an object: its first one, and no line of a
  // lost one, which would have no name.
  const std::string pack = read_text(snap("pack"), text_of("NDV.FNT"), 55, 50, 465, 495);
  EXPECT_EQ(pack.find(" - "), pack.rfind(" - ")) << pack;
  EXPECT_EQ(things_of(record()), carried) << "the rows set aside are saved with the rest";
  const std::string objects = text_of(fs::path("AINO") / "AINO.OBJ");
  EXPECT_EQ(objects.size(), size_t(ndv::kInstanceCount) * ndv::kObjectRecordBytes) << "his object file saved whole";
  const std::string visits = text_of(fs::path("AINO") / "GLOBAL.INF");
  EXPECT_GE(visits.size(), size_t(ndv::kAreaVisitBytes));
  EXPECT_EQ(visits.size() % ndv::kAreaVisitBytes, 0u);
}

// He opens his pack, and the choosers of eating, drinking and dropping, and
// leaves each with Escape; saved and loaded again, nothing is told damaged
// and he carries what he carried, though the choosers left their group
// headers in the saved pack.
TEST_F(KeepingRun, OpeningThePackAndItsChoosersLeavesNothingDamaged) {
  ASSERT_TRUE(start_from_played_save());
  const auto carried = things_of(record());
  ASSERT_GT(carried.size(), 1u);
  // He stands by water: the drink command first offers it, and goes on to
  // his pack when he says no.
  auto opened = run(std::string(kLoadAndPlay) + "i{wait 500}{snap pack}{Esc}{wait 500}E{wait 500}{snap eat}{Esc}{wait 500}"
                    "q{wait 500}n{wait 500}{snap drink}{Esc}{wait 500}d{wait 500}{snap drop}{Esc}{wait 500}{snap closed}" +
                    kSaveAndQuit);
  ASSERT_EQ(opened.exit_code, 0) << opened.output;
  for (const char* chooser : {"pack", "eat", "drink", "drop"}) {
    const std::string title = read_text(snap(chooser), text_of("NDV.FNT"), 21, 28, 462, 48);
    EXPECT_NE(title.find("Select an item"), std::string::npos) << chooser << ": " << title;
  }
  const ndv::Player saved = record();
  int headers = 0;
  for (int row = 0; row < ndv::kInventoryRows; ++row)
    headers += ndv::pack_entry(saved.inventory_ids[row], saved.inventory_counts[row]) == ndv::PackEntry::kHeader;
  EXPECT_GT(headers, 0) << "the choosers' headers are in the saved pack";
  EXPECT_EQ(things_of(record()), carried);

  auto loaded = run(std::string(kLoadAndPlay) + "{snap loaded}" + kSaveAndQuit);
  ASSERT_EQ(loaded.exit_code, 0) << loaded.output;
  const std::string told = notes("loaded");
  EXPECT_EQ(told.find("damaged"), std::string::npos) << told;
  EXPECT_EQ(things_of(record()), carried);
}

// One bad byte in his object file: the first letter of a thing's name. Loaded,
// the game says one thing could not be read, and his pack does not show it;
// saved, his pack still holds its row. With the sound object file put back,
// the next load tells nothing and the pack shows the thing again.
TEST_F(KeepingRun, AThingWhoseRecordIsDamagedIsKeptUnseenAndComesBack) {
  ASSERT_TRUE(start_from_played_save());
  const auto carried = things_of(record());
  ASSERT_GT(carried.size(), 1u);
  const int32_t id = carried.front().first;
  ASSERT_GE(id, ndv::kFirstInstanceId);
  const ndv::ObjectRecord sound = own_object(id);
  const std::string name = field(sound.name, sizeof sound.name);
  ASSERT_GT(name.size(), 3u);
  const std::string sound_objects = text_of(fs::path("AINO") / "AINO.OBJ");
  ndv::ObjectRecord damaged = sound;
  damaged.name[0] = 0;
  ASSERT_NO_FATAL_FAILURE(store_own_object(id, damaged));
  const std::string shown_name = name.substr(1);  // what the pack's line would hold of it

  auto hidden = run(std::string(kLoadAndPlay) + "{snap damaged}i{wait 500}{snap hidden}{Esc}{wait 500}" + kSaveAndQuit);
  ASSERT_EQ(hidden.exit_code, 0) << hidden.output;
  const std::string told = notes("damaged");
  EXPECT_NE(told.find("The object file AINO.OBJ is damaged: 1 thing of the pack could not be read. It is kept "
                      "aside, unseen, and comes back when the file reads whole again."),
            std::string::npos)
      << told;
  const std::string font = text_of("NDV.FNT");
  const std::string pack = read_text(snap("hidden"), font, 55, 50, 465, 495);
  EXPECT_EQ(pack.find(shown_name), std::string::npos) << pack;
  EXPECT_EQ(things_of(record()), carried) << "its row is saved with the rest";

  write_file(folder_ / "AINO" / "AINO.OBJ", sound_objects);
  auto back = run(std::string(kLoadAndPlay) + "{snap loaded}i{wait 500}{snap pack}{Esc}{wait 500}" + kSaveAndQuit);
  ASSERT_EQ(back.exit_code, 0) << back.output;
  const std::string told_back = notes("loaded");
  EXPECT_EQ(told_back.find("damaged"), std::string::npos) << told_back;
  const std::string pack_back = read_text(snap("pack"), font, 55, 50, 465, 495);
  EXPECT_NE(pack_back.find(name), std::string::npos) << pack_back;
  EXPECT_EQ(things_of(record()), carried);
}

// A character made at the title walks a few steps on the world map and opens
// the map of known areas (F6); the program is stopped there. The map wrote
// nothing: every file of his folder is as his last save left it. Yet it showed
// his sheet as he knows it after the steps: as the map shows it once the same
// steps are saved and loaded again, not as the last save had it.
TEST_F(KeepingRun, TheMapOfKnownAreasShowsWhatHeSeesNowAndWritesNothing) {
  ASSERT_TRUE(start_from_played_save());
  const std::string sheet = field(record().map_name, sizeof record().map_name);
  ASSERT_TRUE(sheet.size() == 5 && sheet.starts_with("NDV")) << "saved on a sheet of the world map: " << sheet;
  const std::string steps = "{Left}{wait 500}{Left}{wait 500}{Left}{wait 500}{Up}{wait 500}{Up}{wait 500}";
  const std::string known_areas = "{F6}{wait 2000}";
  const auto saved = folder_files("AINO");
  auto stopped = run(std::string(kLoadAndPlay) + steps + known_areas + "{snap after_steps}{Esc}{wait 1000}");
  EXPECT_EQ(stopped.exit_code, 3) << "stopped after the map: " << stopped.output;
  const auto after = folder_files("AINO");
  std::string written;
  for (const auto& [path, bytes] : after)
    if (!saved.contains(path) || saved.at(path) != bytes) written += " " + path.string();
  EXPECT_TRUE(after == saved) << "no file of his folder written:" << written;
  const Image after_steps = snap("after_steps");
  // The same steps saved, and the save loaded again from the title.
  auto again = run(std::string(kLoadAndPlay) + steps + "Qy y {wait 20000}x{wait 2000}" +
                   "{Enter}{Enter}{Up}{Enter}{wait 3000}x{wait 3000}" + known_areas + "{snap reloaded}{Esc}{wait 1000}");
  EXPECT_EQ(again.exit_code, 3) << again.output;
  const fs::path memory = fs::path("AINO") / (sheet + ".PLM");
  ASSERT_TRUE(saved.contains(memory));
  EXPECT_NE(text_of(memory), saved.at(memory)) << "the steps showed him more of his sheet";
  const Image reloaded = snap("reloaded");
  ASSERT_FALSE(after_steps.rgb.empty() || reloaded.rgb.empty());
  EXPECT_EQ(differing_pixels(after_steps, reloaded, 0, 0, 799, 599), 0) << "as after the save";
}

// A step off his sheet saves him before the next sheet is entered; the
// program stopped then (the key script ends there) finds him saved on the
// cell he stepped from, on the sheet he left: east onto the next sheet, south
// onto the one below, and north over the world's edge into a journey, stopped
// while the new world is made.
TEST_F(KeepingRun, AStepOffHisSheetSavesHimOnTheCellHeLeft) {
  auto ups = [](int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += "{Up}";
    return keys;
  };
  const struct {
    const char* way;
    std::string keys;
    int x, y;
  } steps[] = {
      {"east", ups(24), 68, 24},
      {"south", ups(2) + "{Right}{Right}" + ups(12), 47, 35},
      {"north over the world's edge", "{Left}{Left}" + ups(12) + "{wait 1000}y{wait 3000}", 45, 13},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.way);
    ASSERT_NO_FATAL_FAILURE(move_to_a_world_of_known_sheets_before_the_first_chance_roll());
    auto stopped = run(std::string(kLoadAndPlay) + step.keys + "{wait 1000}{snap stepped}");
    EXPECT_EQ(stopped.exit_code, 3) << "stopped after the step: " << stopped.output;
    const ndv::Player saved = record();
    EXPECT_EQ(field(saved.map_name, sizeof saved.map_name), "NDVAA");
    EXPECT_EQ(saved.saved_x, step.x);
    EXPECT_EQ(saved.saved_y, step.y);
  }
}

// A step east onto the next sheet when the disk takes no new file: the save
// fails, he stays on the last cell of his sheet, told why, and the view is
// drawn from that cell as it was before the step, not from the cell of the
// next sheet he did not reach.
TEST_F(KeepingRun, AFailedStepOntoTheNextSheetShowsTheViewFromWhereHeStays) {
  ASSERT_NO_FATAL_FAILURE(move_to_a_world_of_known_sheets_before_the_first_chance_roll());
  fs::create_directories(folder_ / "AINO" / "SAVE.MR$");  // the disk takes no new file
  std::string keys = kLoadAndPlay;
  for (int i = 0; i < 23; ++i) keys += "{Up}";
  auto played = run(keys + "{wait 1000}{snap before}{Up}{wait 1000}{snap stayed}");
  EXPECT_EQ(played.exit_code, 3) << "the script ends in the game: " << played.output;
  const std::string told = notes("stayed");
  EXPECT_NE(told.find("Saving failed: the disk may be full"), std::string::npos) << told;
  EXPECT_EQ(differing_pixels(snap("before"), snap("stayed"), 14, 24, 390, 485), 0) << "the view from his cell";
  fs::remove(folder_ / "AINO" / "SAVE.MR$");
}

// One bad byte in his object file, then a journey over the world's edge into
// a new world: the thing that could not be read stays kept aside, its row in
// his record after the new world is made and he is saved there, and with the
// sound object file put back his pack shows it again.
TEST_F(KeepingRun, AJourneyToANewWorldKeepsTheThingsKeptAside) {
  ASSERT_NO_FATAL_FAILURE(move_to_a_world_of_known_sheets_before_the_first_chance_roll());
  const auto carried = things_of(record());
  ASSERT_FALSE(carried.empty());
  const int32_t id = carried.front().first;
  ASSERT_GE(id, ndv::kFirstInstanceId);
  const ndv::ObjectRecord sound = own_object(id);
  ndv::ObjectRecord damaged = sound;
  damaged.name[0] = 0;
  ASSERT_NO_FATAL_FAILURE(store_own_object(id, damaged));

  std::string keys = std::string(kLoadAndPlay) + "{Left}{Left}";
  for (int i = 0; i < 12; ++i) keys += "{Up}";
  keys += "{wait 1000}y{wait 3000}r{wait 5000}y{wait 2000}0{Enter}{wait 2000}y{wait 3000}q{wait 2000}x{wait 3000}"
          "x{wait 3000}{snap new}";  // his new start's story
  auto journey = run(keys + kSaveAndQuit);
  ASSERT_EQ(journey.exit_code, 0) << journey.output;
  EXPECT_NE(field(record().world_dir, 9), "WORLD") << "in a new world";
  EXPECT_EQ(things_of(record()), carried) << "the row kept aside is in his record";

  ndv::ObjectRecord mended = own_object(id);
  std::memcpy(mended.name, sound.name, sizeof mended.name);
  ASSERT_NO_FATAL_FAILURE(store_own_object(id, mended));
  auto back = run(std::string(kLoadAndPlay) + "{snap loaded}i{wait 500}{snap pack}{Esc}{wait 500}" + kSaveAndQuit);
  ASSERT_EQ(back.exit_code, 0) << back.output;
  const std::string pack = read_text(snap("pack"), text_of("NDV.FNT"), 55, 50, 465, 495);
  EXPECT_NE(pack.find(field(sound.name, sizeof sound.name)), std::string::npos) << pack;
}

// A journey over the world's edge into a new world, on a disk that fails: the
// game from the title in the test's own process (forked, so that the test goes
// on), its keys typed on a machine booted for it with the platform's fault
// plan set; the program's own wiring, only the fault set. The next start is a
// run of the built program.
class JourneyKeeping : public KeepingRun {
 protected:
  // What a stop or a hand left of a file beside a mark.
  enum class Damage { kCut, kEmptied, kByteChanged, kRemoved, kRecordRemoved, kNone };
  [[noreturn]] void play_here(const pc::FileFaultPlan& plan) {
    pc::Config config;
    config.frontend = pc::FrontendKind::kHeadless;
    config.drive_c = folder_.string();
    config.keys_path = (folder_ / "keys.txt").string();
    config.snaps_dir = (folder_ / "snaps").string();
    config.clock_start = "2026-01-10T11:05:12";  // as every run of the program
    config.program_name = "ndv";
    if (!pc::boot(config)) std::_Exit(2);
    // The runs the test program keeps are the test's process's to remove.
    for (auto& [name, cached] : ndv_program::cached_runs()) cached.folder.clear();
    counted_path() = counted_file();
    std::atexit([] {
      write_file(counted_path(), std::to_string(pc::file_changes_counted()) + "\n" +
                                     pc::testing::named_changes_text(pc::file_names_changed()));
    });
    ndv::hand_in_call_tables();
    pc::set_file_fault_plan(plan);
    char program[] = "ndv", nosound[] = "NOSOUND";
    char* argv[] = {program, nosound, nullptr};
    ndv::ndv_program(2, argv);
  }
  fs::path counted_file() const { return folder_.string() + ".counted"; }
  // His folder as he saved it, kept aside beside the test's folder; and
  // given back, the game's folder without what a death of his wrote or kept
  // aside there.
  void keep_his_folder_as_saved() {
    saved_ = folder_files("AINO");
    kept_.emplace(folder_.string() + "-before");
    fs::copy(folder_ / "AINO", *kept_, fs::copy_options::recursive);
  }
  void put_back_as_saved() {
    fs::remove_all(folder_ / "AINO");
    fs::copy(*kept_, folder_ / "AINO", fs::copy_options::recursive);
    for (const char* left : {"NDV.HSC", "NDV.HS$", "SCORES.MRK", "SCORES.MR$", "SCORES.MR~", "DEATH.MRK", "DEATH.MR$",
                             "DEATH.DM~"})
      fs::remove(folder_ / left);
  }
  // His world's sheets in his folder, he walks to the world's northern edge
  // and is saved there.
  void walk_to_the_worlds_edge() {
    ASSERT_NO_FATAL_FAILURE(move_to_a_world_of_known_sheets_before_the_first_chance_roll());
    keep_his_world_in_his_folder();
    std::string walk = std::string(kLoadAndPlay) + "{Left}{Left}";
    for (int i = 0; i < 12; ++i) walk += "{Up}";
    auto walked = run(walk + "{wait 1000}n{wait 1000}" + kSaveAndQuit);
    ASSERT_EQ(walked.exit_code, 0) << walked.output;
  }
  // From there, over the edge into a new world made at random, and its first
  // turn.
  const std::string journey = std::string(kLoadAndPlay) + "{Up}{wait 1000}y{wait 3000}r{wait 5000}y{wait 2000}0{Enter}"
                              "{wait 2000}y{wait 3000}q{wait 2000}x{wait 3000}x{wait 3000}";
  static fs::path& counted_path() {
    static fs::path path;
    return path;
  }
  // The file-changing calls of a run of `keys` on a disk that fails by
  // `plan`, until the program ended (at the script's end, or told why it
  // could not go on); -1 when it ended otherwise. Its commits of his saves
  // go to commits_.
  long play_failing(const std::string& keys, const pc::FileFaultPlan& plan) {
    write_file(folder_ / "keys.txt", keys);
    EXPECT_EXIT(play_here(plan), [](int status) { return WIFEXITED(status); }, "");
    const std::string counted = pc::testing::read_file(counted_file());
    fs::remove(counted_file());
    if (counted.empty()) return -1;
    const long steps = std::stol(counted);
    commits_ = pc::testing::commits_of(pc::testing::named_changes_of(counted.substr(counted.find('\n') + 1)), marks_,
                                       steps);
    return steps;
  }
  std::map<fs::path, std::string> saved_;
  std::optional<pc::testing::ScratchPath> kept_;
  // His name in the ancestors' list, and his death from the title (the
  // script ends at the death screen's key).
  std::string ancestor() { return "Aino " + field(record().culture_name, sizeof record().culture_name); }
  const std::string die = std::string(kLoadAndPlay) + "Qyn ";
  // The marks whose commits commits_ lists: a save's, or what a settling
  // renames it to.
  std::vector<std::string> marks_ = {"SAVE.MRK"};
  std::vector<pc::testing::Commit> commits_;

  // His world kept in his own folder, as a random world is: the test's
  // sheets moved there from the world's folder.
  void keep_his_world_in_his_folder() {
    for (const char* sheet : {"NDVAA", "NDVBA", "NDVAB", "NDVBB"})
      fs::rename(folder_ / "WORLD" / (std::string(sheet) + ".MAP"), folder_ / "AINO" / (std::string(sheet) + ".MAP"));
    ndv::Player p = record();
    std::strcpy(p.world_dir, "AINO");
    std::strcpy(p.world_dir_upper, "AINO");
    store(p);
  }
  // A sheet's land: its lines after the first (which marks the places he
  // entered from it).
  std::string land(const std::string& sheet) {
    const std::string map = cr_less(fs::path("AINO") / (sheet + ".MAP"));
    return map.substr(std::min(map.size(), map.find('\n')));
  }

  // Which world his folder holds him in, loaded and saved at the next start:
  // the old one as he left it (his sheet and the cell he stepped from, its four
  // sheets with their land, no sheet of another), or the new one whole (the
  // sheet its start map names, and all its 400 sheets); nothing of a journey
  // left. "old", "new" or why neither.
  std::string world_he_loads_in(const std::map<std::string, std::string>& old_land) {
    auto loaded = run(std::string(kLoadAndPlay) + "{snap loaded}" + kSaveAndQuit);
    // In the new world his first load shows his welcome first.
    if (loaded.exit_code == 3) loaded = run(std::string(ndv_program::kFirstLoadAndPlay) + "{snap loaded}" + kSaveAndQuit);
    if (loaded.exit_code != 0) return "not loaded: " + loaded.output;
    const std::string told = notes("loaded");
    if (told.find("couldn't load") != std::string::npos) return "a map not loaded: " + told;
    if (exists("AINO/JOURNEY") || exists("AINO/JOURNEY.LST") || exists("AINO/JOURNEY.MRK")) {
      std::string left;
      for (const auto& [path, bytes] : folder_files("AINO/JOURNEY")) left += " " + path.filename().string();
      return "the journey's files left:" + left;
    }
    const ndv::Player p = record();
    const std::string sheet = field(p.map_name, sizeof p.map_name);
    if (field(p.world_dir, sizeof p.world_dir) != "AINO") return "his world elsewhere";
    int sheets = 0;
    for (char row = 'A'; row <= 'T'; ++row)
      for (char column = 'A'; column <= 'T'; ++column) sheets += exists(fs::path("AINO") / (std::string("NDV") + column + row + ".MAP"));
    if (sheet == "NDVAA" && p.saved_x == 45 && p.saved_y == 13) {
      for (const auto& [name, was] : old_land)
        if (!exists(fs::path("AINO") / (name + ".MAP")) || land(name) != was) return "the old sheet " + name + " is not his";
      return sheets == 4 ? "old" : "old, with " + std::to_string(sheets) + " sheets";
    }
    std::string start = cr_less(fs::path("AINO") / "STARTMAP");
    start = start.substr(0, start.find_first_of("\n "));
    if (sheet != start) return "on " + sheet + ", the new world's start is " + start;
    return sheets == 400 ? "new" : "new, with " + std::to_string(sheets) + " sheets";
  }
};

// Saved on the world map at the world's northern edge, his world's sheets in
// his folder, he steps over the edge and takes the journey into a new world,
// made at random; the run's file-changing calls are counted, and its commits
// of his files found. Then it is run again from his folder as it was, stopped
// at one of those calls, and at the next start he loads and is in one world,
// whole: the old one as he was before the journey, or the new one.
class JourneyStopped : public JourneyKeeping {
 protected:
  void SetUp() override {
    JourneyKeeping::SetUp();
    ASSERT_NO_FATAL_FAILURE(walk_to_the_worlds_edge());
    ASSERT_EQ(record().saved_y, 13) << "at the world's edge";
    for (const char* sheet : {"NDVAA", "NDVBA", "NDVAB", "NDVBB"}) old_land_[sheet] = land(sheet);
    kept_ = folder_.string() + "-before";
    fs::remove_all(kept_);
    fs::copy(folder_ / "AINO", kept_, fs::copy_options::recursive);
    steps_ = play_failing(journey, {});
    ASSERT_GT(steps_, 100);
    ASSERT_EQ(world_he_loads_in(old_land_), "new") << "the journey taken whole";
    ASSERT_FALSE(commits_.empty());
    commits_made_ = commits_;
  }
  void TearDown() override {
    fs::remove_all(kept_);
    JourneyKeeping::TearDown();
  }
  // The journey stopped by `plan`, from his folder as it was before it: the
  // world he loads in, "old" or "new" (or why neither).
  std::string stopped_by(const pc::FileFaultPlan& plan) {
    fs::remove_all(folder_ / "AINO");
    fs::copy(kept_, folder_ / "AINO", fs::copy_options::recursive);
    play_failing(journey, plan);
    return world_he_loads_in(old_land_);
  }

  std::map<std::string, std::string> old_land_;
  fs::path kept_;
  long steps_ = 0;
  std::vector<pc::testing::Commit> commits_made_;
};

// The machine switched off (the program ends there) at every call around
// each commit and at calls spread over the rest: he is in the old world up to
// the call that puts the new world's mark in place, and in the new one from
// the next call on, after the world is made and before his first turn in it.
TEST_F(JourneyStopped, SwitchedOffAtAnyStepHeIsWholeInTheOldWorldUpToItsCommitAndInTheNewAfter) {
  long first_new = -1;
  for (const long at : pc::testing::kill_points(0, steps_, commits_made_, 1, steps_ / 4)) {
    SCOPED_TRACE("switched off at call " + std::to_string(at) + " of " + std::to_string(steps_));
    const std::string world = stopped_by({.at = at, .fault = pc::FileFault::kSwitchedOff, .program_ends = true});
    EXPECT_TRUE(world == "old" || world == "new") << world;
    if (world == "new" && first_new < 0) first_new = at;
    if (world == "old") {
      EXPECT_LT(first_new, 0) << "the old world back after the new";
    }
  }
  EXPECT_GT(first_new, steps_ / 2) << "the new world is his once it is made";
  EXPECT_LT(first_new, steps_) << "and before his first turn in it";
  EXPECT_TRUE(std::any_of(commits_made_.begin(), commits_made_.end(),
                          [&](const auto& c) { return c.marked + 1 == first_new; }))
      << "the new world is his from the call after a commit's mark is put in place, not from call " << first_new;
}

// The disk full at one call, the journey going on after it: around each
// commit made once the new world is made, and at calls spread over the run.
TEST_F(JourneyStopped, OnADiskFullAtAnyStepHeIsWholeInOneWorld) {
  std::vector<pc::testing::Commit> late;
  for (const auto& c : commits_made_)
    if (c.marked > steps_ / 2) late.push_back(c);
  ASSERT_FALSE(late.empty()) << "the new world's commit";
  for (const long at : pc::testing::kill_points(0, steps_, late, 1, steps_ / 3)) {
    SCOPED_TRACE("disk full at call " + std::to_string(at) + " of " + std::to_string(steps_));
    const std::string world = stopped_by({.at = at, .fault = pc::FileFault::kFullDisk});
    EXPECT_TRUE(world == "old" || world == "new") << world;
  }
}

// The journey stopped right after its mark took its name, as a disk that
// reorders writes or a copy cut by hand can leave it: a file of the set
// damaged or removed, or the mark itself damaged (a byte changed, a line of
// it asking his record's removal, or emptied). At the next start he is in
// the old world, whole, and is told so, and no work file of the journey is
// left. A work file beside the mark that the
// mark does not measure keeps nothing back: one of a file the journey
// removes goes, one it never names (his own) stays, and he is in the new
// world, told nothing.
TEST_F(JourneyStopped, AMarkBesideADamagedMissingOrExtraFileKeepsHimWholeInOneWorldAndTellsHim) {
  const pc::testing::Commit* journey_commit = nullptr;
  for (const auto& c : commits_made_)
    if (!journey_commit && c.marked > steps_ / 2) journey_commit = &c;
  ASSERT_TRUE(journey_commit) << "the new world's commit";
  fs::remove_all(folder_ / "AINO");
  fs::copy(kept_, folder_ / "AINO", fs::copy_options::recursive);
  play_failing(journey, {.at = journey_commit->marked + 1, .fault = pc::FileFault::kSwitchedOff, .program_ends = true});
  const auto work = [](const std::string& file) { return fs::path("AINO") / pc::work_file_name(file); };
  const std::string mark = text_of("AINO/SAVE.MRK");
  // His old world has four sheets; these are the new world's.
  ASSERT_TRUE(exists(work("AINO.NVS")) && exists(work("NDVKK.MAP")) && exists(work("NDVJJ.MAP"))) << "the journey marked";
  // A file of the old world the journey removes, as the mark names it.
  const size_t gone_end = mark.find(" -\r\n");
  ASSERT_NE(gone_end, std::string::npos) << mark;
  const std::string gone = mark.substr(mark.rfind('\n', gone_end) + 1, gone_end - mark.rfind('\n', gone_end) - 1);
  const pc::testing::ScratchPath marked(folder_.string() + "-marked");
  fs::copy(folder_ / "AINO", marked, fs::copy_options::recursive);

  const struct {
    const char* what;
    fs::path file;
    Damage change;
    std::string world;  // the world he loads in
  } cases[] = {{"his record's work file cut", work("AINO.NVS"), Damage::kCut, "old"},
               {"a new sheet's work file with a byte changed", work("NDVKK.MAP"), Damage::kByteChanged, "old"},
               {"another new sheet's work file removed", work("NDVJJ.MAP"), Damage::kRemoved, "old"},
               {"the mark's first line with a byte changed", "AINO/SAVE.MRK", Damage::kByteChanged, "old"},
               {"the mark's line of his record made its removal", "AINO/SAVE.MRK", Damage::kRecordRemoved, "old"},
               {"the mark emptied", "AINO/SAVE.MRK", Damage::kEmptied, "old"},
               {"a work file of a file the journey removes beside", work(gone), Damage::kNone, "new"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder_ / "AINO");
    fs::copy(marked, folder_ / "AINO", fs::copy_options::recursive);
    // A file of his own with a work file's name, which no file of the game's
    // has.
    write_file(folder_ / "AINO" / "NOTES.MA$", "the player's own");
    std::string bytes = text_of(c.file);
    if (c.change == Damage::kRemoved) fs::remove(folder_ / c.file);
    if (c.change == Damage::kCut) bytes.resize(bytes.size() / 2);
    if (c.change == Damage::kEmptied) bytes.clear();
    if (c.change == Damage::kByteChanged) bytes[c.file == "AINO/SAVE.MRK" ? 6 : bytes.size() / 2] ^= 1;
    if (c.change == Damage::kRecordRemoved) {
      const size_t line = bytes.find("\nAINO.NVS ") + 1;
      bytes.replace(line, bytes.find("\r\n", line) - line, "AINO.NVS -");
    }
    if (c.change == Damage::kNone) bytes = "a work file a stop left";
    if (c.change != Damage::kRemoved) write_file(folder_ / c.file, bytes);
    fs::remove_all(folder_ / "snaps");
    EXPECT_EQ(world_he_loads_in(old_land_), c.world);
    EXPECT_EQ(notes("loaded").find("Your last save could not be finished; the game before it is kept.") != std::string::npos,
              c.world == "old")
        << notes("loaded");
    EXPECT_EQ(text_of("AINO/NOTES.MA$"), "the player's own");
    EXPECT_FALSE(exists("AINO/SAVE.MRK"));
    EXPECT_FALSE(c.file != "AINO/SAVE.MRK" && exists(c.file)) << "its work file goes";
    int work_files = 0;
    for (const auto& entry : fs::directory_iterator(folder_ / "AINO")) {
      const std::string name = entry.path().filename().string();
      work_files += name != "NOTES.MA$" && name.find('$', name.find('.')) != std::string::npos;
    }
    EXPECT_EQ(work_files, 0) << "no work file of the journey is left";
  }
  // The next start's settling stopped half way, then the last work file left
  // (a sheet of the new world's) cut: he is in the new world without that
  // sheet, told which and why, never that the world before was kept.
  fs::remove_all(folder_ / "AINO");
  fs::copy(marked, folder_ / "AINO", fs::copy_options::recursive);
  marks_ = {"SAVE.MR~"};
  const std::string load = std::string(kLoadAndPlay) + "{snap loaded}";
  play_failing(load, {});
  ASSERT_EQ(commits_.size(), 1u) << "the settling puts the journey in place once";
  fs::remove_all(folder_ / "AINO");
  fs::copy(marked, folder_ / "AINO", fs::copy_options::recursive);
  play_failing(load, {.at = (commits_[0].marked + commits_[0].finished) / 2, .fault = pc::FileFault::kSwitchedOff,
                      .program_ends = true});
  ASSERT_TRUE(exists("AINO/SAVE.MR~"));
  std::string last;
  for (const auto& entry : fs::directory_iterator(folder_ / "AINO"))
    if (entry.path().extension() == ".MA$") last = std::max(last, entry.path().filename().string());
  ASSERT_FALSE(last.empty()) << "a sheet left to put in place";
  std::string sheet = last;
  sheet.back() = 'P';
  ASSERT_FALSE(exists(fs::path("AINO") / sheet)) << "a sheet the old world has not";
  std::string bytes = text_of(fs::path("AINO") / last);
  bytes.resize(bytes.size() / 2);
  write_file(folder_ / "AINO" / last, bytes);
  fs::remove_all(folder_ / "snaps");
  EXPECT_EQ(world_he_loads_in(old_land_), "new, with 399 sheets");
  EXPECT_NE(notes("loaded").find("Your last save went in without all its files. " + sheet +
                                 ": its new copy was cut short; it is lost."),
            std::string::npos)
      << notes("loaded");
  EXPECT_FALSE(exists("AINO/SAVE.MR~") || exists(fs::path("AINO") / last));
}

// His death, from the title (Q, y, n on a saved character), stopped by a
// switch-off or a full disk at file calls spread over all the death makes
// (its first, its last and others between), then the program started again
// to the title and quit: he is in the ancestors' list with his folder gone,
// or out of it with his folder as he saved it.
TEST_F(JourneyKeeping, ADeathStoppedAtItsFileCallsListsHimWithHisFolderGoneOrKeepsHimWhole) {
  ASSERT_TRUE(start_from_played_save());
  keep_his_folder_as_saved();
  const auto& saved = saved_;
  const auto put_back = [this] { put_back_as_saved(); };
  const std::string ancestor = this->ancestor();
  const long loaded = play_failing(kLoadAndPlay, {});
  put_back();
  const long died = play_failing(die, {});
  ASSERT_GT(died, loaded + 20) << "the death's file calls";
  ASSERT_NE(text_of("NDV.HSC").find(ancestor), std::string::npos);
  ASSERT_FALSE(exists("AINO"));
  for (const pc::FileFault fault : {pc::FileFault::kSwitchedOff, pc::FileFault::kFullDisk}) {
    bool saw_listed = false, saw_kept = false;
    for (int step = 0; step <= 8; ++step) {
      const long at = loaded + (died - 1 - loaded) * step / 8;
      SCOPED_TRACE((fault == pc::FileFault::kFullDisk ? "full disk at call " : "switched off at call ") +
                   std::to_string(at) + " of " + std::to_string(died));
      put_back();
      play_failing(die, {.at = at, .fault = fault, .program_ends = fault == pc::FileFault::kSwitchedOff});
      auto next = run("x{wait 40000}x{wait 2000}{Down}{Down}{Down}{Enter}{wait 3000}xx");
      ASSERT_EQ(next.exit_code, 0) << next.output;
      const bool listed = exists("NDV.HSC") && text_of("NDV.HSC").find(ancestor) != std::string::npos;
      if (listed) {
        EXPECT_FALSE(exists("AINO")) << "listed, and his folder gone";
      } else {
        EXPECT_TRUE(folder_files("AINO") == saved) << "not listed, and his folder as he saved it";
      }
      saw_listed = saw_listed || listed;
      saw_kept = saw_kept || !listed;
    }
    EXPECT_TRUE(saw_listed && saw_kept);
  }
}

// His death from the title (Q, y, n on a saved character), the machine
// switched off right after a mark of it took its name, the death's own
// ("DEATH.MRK") or the list's as it goes in ("SCORES.MR~"), or half way
// through taking his folder; then that mark damaged as a hand or a disk may
// leave it: its last line taken away (the list's "END" with its check), or a
// hand-made line added. At the next start he is, from the title, either in
// the ancestors' list with his folder gone and LOAD SAVED CHARACTER offering
// nobody, or out of it with his folder as he saved it and offered; the line
// under the list says which, and stands within the list's box.
TEST_F(JourneyKeeping, ADeathWhoseMarkIsDamagedAfterAStopIsWholeOrNotAtAll) {
  ASSERT_TRUE(start_from_played_save());
  keep_his_folder_as_saved();
  const auto& saved = saved_;
  const auto put_back = [this] { put_back_as_saved(); };
  const std::string ancestor = this->ancestor();
  // Where the run of the death puts each mark in place and takes it away.
  const auto commit_of = [&](const char* mark) {
    put_back();
    marks_ = {mark};
    EXPECT_GT(play_failing(die, {}), 0);
    EXPECT_EQ(commits_.size(), 1u) << mark;
    return commits_.empty() ? pc::testing::Commit{-1, -1} : commits_.front();
  };
  const pc::testing::Commit death = commit_of("DEATH.MRK"), list = commit_of("SCORES.MRK");
  enum class Damage { kEndRemoved, kLineAdded };
  const struct {
    const char* where;
    long at;            // the call the machine is switched off at
    const char* mark;   // the mark damaged
    bool listed;        // whether the death went in
    const char* told;   // the line under the list
  } cases[] = {
      {"right after the death's mark", death.marked < 0 ? -1 : death.marked + 1, "DEATH.MRK", false,
       "DEATH.MRK was damaged: kept as DEATH.DM~; the death it marked did not go in."},
      {"as the list's mark goes in", list.marked + 2, "SCORES.MR~", true, ""},
      {"as the list's mark goes in", death.marked < 0 ? -1 : list.marked + 2, "DEATH.MRK", true,
       "The death of AINO is finished, though its mark DEATH.MRK was damaged."},
      {"half way through his folder", death.marked < 0 ? -1 : (list.finished + death.finished) / 2, "DEATH.MRK", true,
       "The death of AINO is finished, though its mark DEATH.MRK was damaged."},
  };
  const std::string font = text_of("NDV.FNT");
  for (const auto& c : cases) {
    if (c.at < 0) continue;  // a mark the death does not make: said above
    for (const Damage damage : {Damage::kEndRemoved, Damage::kLineAdded}) {
      SCOPED_TRACE(std::string(c.where) + ", " + c.mark + (damage == Damage::kEndRemoved ? " cut" : " with a line added"));
      put_back();
      play_failing(die, {.at = c.at, .fault = pc::FileFault::kSwitchedOff, .program_ends = true});
      ASSERT_TRUE(exists(c.mark)) << "the stop leaves the mark";
      std::string mark = text_of(c.mark);
      const size_t end = mark.rfind('\n', mark.size() - 2);
      if (damage == Damage::kEndRemoved) mark.resize(end == std::string::npos ? mark.size() / 2 : end + 1);
      else mark.insert(end == std::string::npos ? mark.size() : end + 1, "AINO\\PLAYER.LOG -\r\n");
      write_file(folder_ / c.mark, mark);
      auto next = run("x{wait 40000}x{wait 2000}{Down}{Down}{Enter}{wait 3000}{snap list}x{Up}{Up}{Enter}{wait 2000}"
                      "{snap load}{Esc}{wait 1000}{Down}{Down}{Down}{Enter}{wait 3000}xx");
      ASSERT_EQ(next.exit_code, 0) << next.output;
      const bool listed = exists("NDV.HSC") && text_of("NDV.HSC").find(ancestor) != std::string::npos;
      EXPECT_EQ(listed, c.listed);
      const std::string offered = read_text(snap("load"), font, 620, 38, 786, 80);
      if (listed) {
        EXPECT_FALSE(exists("AINO")) << "listed, and his folder gone";
        EXPECT_NE(offered.find("No saved files!"), std::string::npos) << offered;
      } else {
        EXPECT_TRUE(folder_files("AINO") == saved) << "not listed, and his folder as he saved it";
        EXPECT_GE(ndv_program::find_outlined_text(snap("load"), font, "AINO", 620, 38, 786, 60).ink, 0) << "offered";
      }
      for (const char* left : {"DEATH.MRK", "SCORES.MRK", "SCORES.MR~"}) EXPECT_FALSE(exists(left)) << left;
      const Image shown = snap("list");
      if (*c.told) {
        EXPECT_GE(ndv_program::find_outlined_text(shown, font, c.told, 0, 500, 790, 600).ink, 0) << c.told;
      }
      // Nothing is drawn in the box's right margin.
      const uint32_t ground = shown.at(700, 530);
      int in_the_margin = 0;
      for (int y = 505; y < 596; ++y)
        for (int x = 790; x < 796; ++x) in_the_margin += shown.at(x, y) != ground;
      EXPECT_EQ(in_the_margin, 0) << "a line runs past the box";
    }
  }
}

// His folder holds a folder JOURNEY of his own with a file whose name DOS
// cannot list ("what?.txt") and one it can: he quits without saving from the
// title. His death takes every file of his folder the game sees whole and
// leaves JOURNEY as it is; the death screen says so in its box, and the list
// after it too. At the next start LOAD SAVED CHARACTER offers nobody, the
// list holds him, and a new character of his name is told the folder is no
// character's.
TEST_F(JourneyKeeping, ADeathWhoseFolderCannotGoWholeOffersTheDeadToNobody) {
  ASSERT_TRUE(start_from_played_save());
  fs::create_directories(folder_ / "AINO/JOURNEY");
  write_file(folder_ / "AINO/JOURNEY/what?.txt", "the player's own");
  write_file(folder_ / "AINO/JOURNEY/DIARY.TXT", "the player's own too");
  const std::string ancestor = this->ancestor();
  auto died = run(die + "{wait 3000}{snap dying}x{wait 2000}{snap list}x{wait 20000}"
                  "x{wait 2000}{Down}{Down}{Down}{Enter}{wait 3000}xx");
  ASSERT_EQ(died.exit_code, 0) << died.output;
  EXPECT_NE(text_of("NDV.HSC").find(ancestor), std::string::npos) << "he is listed";
  const std::map<fs::path, std::string> left = {{"AINO/JOURNEY/what?.txt", "the player's own"},
                                                {"AINO/JOURNEY/DIARY.TXT", "the player's own too"}};
  EXPECT_TRUE(folder_files("AINO") == left) << folder_files("AINO").size() << " files left";
  const std::string font = text_of("NDV.FNT");
  const std::string stays = "AINO\\JOURNEY stays: the game cannot see all that is in it.";
  EXPECT_GE(ndv_program::find_outlined_text(snap("dying"), font, stays, 0, 500, 790, 600).ink, 0) << "in the death screen's box";
  EXPECT_GE(ndv_program::find_outlined_text(snap("list"), font, stays, 0, 500, 790, 600).ink, 0) << "under the list";
  auto next = run("x{wait 40000}x{wait 2000}{Enter}{wait 2000}{snap load}x{wait 1000}{Up}{Enter}{wait 3000}x{Enter}"
                  "Aino{Enter}{wait 500}{snap refused}y{Esc}{wait 3000}x{wait 2000}{Down}{Down}{Down}{Down}{Enter}{wait 3000}xx");
  ASSERT_EQ(next.exit_code, 0) << next.output;
  const std::string offered = read_text(snap("load"), font, 620, 38, 786, 80);
  EXPECT_NE(offered.find("No saved files!"), std::string::npos) << offered;
  const std::string refusal = "A folder or file named AINO is there already, no character's. Choose another name.";
  EXPECT_GE(ndv_program::find_outlined_text(snap("refused"), font, refusal, 0, 540, 790, 590).ink, 0) << refusal;
  EXPECT_TRUE(folder_files("AINO") == left) << "what stayed stays";
}

// Files of the player's own, some in his folder's journey folder (one with a
// world file's extension, one with a work file's name), some in his folder
// with the extensions of a world's maps and talk, one in a folder of his own
// so named, one with a work file's name: a journey into a new world, taken
// whole, leaves every one of them as it was, where it was. The areas he
// made in the old world go with it.
TEST_F(JourneyKeeping, ThePlayersOwnFilesSurviveAJourney) {
  ASSERT_NO_FATAL_FAILURE(walk_to_the_worlds_edge());
  // A step back south, a zoom into the forest there and out again, and back
  // to the edge: the old world keeps that cell's area and its neighbours'.
  auto zoomed = run(std::string(kLoadAndPlay) + "{Down}{wait 1000}{Enter}{wait 2000} {wait 2000}{Enter}{wait 3000}"
                                                "{Up}{wait 1000}" + kSaveAndQuit);
  ASSERT_EQ(zoomed.exit_code, 0) << zoomed.output;
  ASSERT_EQ(record().saved_y, 13) << "back at the world's edge";
  std::vector<std::string> old_areas;
  for (const auto& entry : fs::directory_iterator(folder_ / "AINO"))
    if (entry.path().filename().string().starts_with("TAA")) old_areas.push_back(entry.path().filename().string());
  ASSERT_GE(old_areas.size(), 6u) << "his area and its neighbours, their maps and things";
  const std::vector<fs::path> own = {"AINO/JOURNEY/DIARY.TXT", "AINO/JOURNEY/MYMAP.MAP", "AINO/JOURNEY/NOTES.CRS",
                                     "AINO/JOURNEY/MYMAP.MA$", "AINO/NOTES.MAP",         "AINO/MY.TLK",
                                     "AINO/NOTES.DAT",         "TRIP/JOURNEY/DIARY.TXT", "MYSTUFF/BUDGET.XL$"};
  for (const fs::path& file : own) {
    fs::create_directories((folder_ / file).parent_path());
    write_file(folder_ / file, "the player's own " + file.string());
  }
  ASSERT_GT(play_failing(journey, {}), 100);
  EXPECT_FALSE(exists("AINO/JOURNEY.LST")) << "the journey was taken";
  EXPECT_NE(field(record().map_name, sizeof record().map_name), "NDVAA") << "in the new world";
  for (const fs::path& file : own) EXPECT_EQ(text_of(file), "the player's own " + file.string()) << file;
  for (const std::string& name : old_areas)
    EXPECT_FALSE(exists(fs::path("AINO") / name)) << name << " of the old world";
}

// A folder JOURNEY in his that holds files of his own named like a world's
// (a sheet's map, a local area's things), no journey under way: his load and
// save leave them be, and a journey over the world's edge is not made there,
// over them. The program says why and ends; at the next start he is whole in
// the old world at its edge, and every file of his is as it was.
TEST_F(JourneyKeeping, AJourneyFolderHoldingHisFilesNamedLikeAWorldsIsNotTaken) {
  ASSERT_NO_FATAL_FAILURE(walk_to_the_worlds_edge());
  std::map<std::string, std::string> old_land;
  for (const char* sheet : {"NDVAA", "NDVBA", "NDVAB", "NDVBB"}) old_land[sheet] = land(sheet);
  const std::vector<fs::path> own = {"AINO/JOURNEY/NDVAA.MAP", "AINO/JOURNEY/TAB1234.DAT", "AINO/JOURNEY/DIARY.TXT"};
  for (const fs::path& file : own) {
    fs::create_directories((folder_ / file).parent_path());
    write_file(folder_ / file, "the player's own " + file.string());
  }
  auto saved = run(std::string(kLoadAndPlay) + kSaveAndQuit);
  ASSERT_EQ(saved.exit_code, 0) << saved.output;
  for (const fs::path& file : own) EXPECT_EQ(text_of(file), "the player's own " + file.string()) << file;

  // Over the edge, and yes to the journey: the text screen tells why not.
  auto refused = run(std::string(kLoadAndPlay) + "{Up}{wait 1000}y{wait 3000}{snap refused}x");
  EXPECT_EQ(refused.exit_code, 1) << refused.output;
  std::string told = text_of("snaps/refused.txt");
  std::replace(told.begin(), told.end(), '\n', ' ');
  EXPECT_NE(told.find("The new world cannot be made in AINO\\JOURNEY: move away the files there"), std::string::npos)
      << told;
  for (const fs::path& file : own) EXPECT_EQ(text_of(file), "the player's own " + file.string()) << file;
  EXPECT_FALSE(exists("AINO/JOURNEY.MRK"));
  const ndv::Player p = record();
  EXPECT_EQ(field(p.map_name, sizeof p.map_name), "NDVAA") << "whole in the old world";
  EXPECT_EQ(p.saved_y, 13) << "at its edge";
  for (const auto& [sheet, was] : old_land) EXPECT_EQ(land(sheet), was) << sheet;
}

// A save stopped right after its mark: he dropped his knife and saved, and
// the save was stopped at the first call after which its mark is there. His
// folder before the save and as the stop left it are kept aside.
class StoppedSaveKeeping : public JourneyKeeping {
 protected:
  void stop_a_save_right_after_its_mark() {
    ASSERT_NO_FATAL_FAILURE(move_to_a_world_of_known_sheets_before_the_first_chance_roll());
    auto saved = run(std::string(kLoadAndPlay) + kSaveAndQuit);
    ASSERT_EQ(saved.exit_code, 0) << saved.output;
    knife_ = record().inventory_ids[0];
    ASSERT_GE(knife_, ndv::kFirstInstanceId) << "his knife, the first thing of his pack";
    last_whole_ = text_of(fs::path("AINO") / "AINO.NVS");
    kept_ = folder_.string() + "-before";
    marked_ = folder_.string() + "-marked";
    keep(kept_);
    const std::string drop_and_save = std::string(kLoadAndPlay) + "d{wait 500}a{wait 500}{Esc}{wait 500}" + kSaveAndQuit;
    const long steps = play_failing(drop_and_save, {});
    ASSERT_GT(steps, 0);
    // The first call whose stop leaves the save marked (under the mark's own
    // name or its going name) or done.
    long lo = 0, hi = steps;
    while (lo < hi) {
      const long mid = (lo + hi) / 2;
      put_back(kept_);
      play_failing(drop_and_save, {.at = mid, .fault = pc::FileFault::kSwitchedOff});
      if (exists("AINO/SAVE.MRK") || exists("AINO/SAVE.MR~") || text_of(fs::path("AINO") / "AINO.NVS") != last_whole_)
        hi = mid;
      else lo = mid + 1;
    }
    put_back(kept_);
    play_failing(drop_and_save, {.at = lo, .fault = pc::FileFault::kSwitchedOff});
    ASSERT_TRUE(exists("AINO/SAVE.MRK") && exists("AINO/AINO.NV$")) << "stopped at " << lo << " of " << steps;
    for (const auto& entry : fs::directory_iterator(folder_ / "AINO"))
      if (ground_.empty() && entry.path().extension() == ".DA$") ground_ = entry.path().filename().string();
    ASSERT_FALSE(ground_.empty()) << "the ground of his area is of the set";
    keep(marked_);
  }
  void TearDown() override {
    fs::remove_all(kept_);
    fs::remove_all(marked_);
    JourneyKeeping::TearDown();
  }
  void keep(const fs::path& to) {
    fs::remove_all(to);
    fs::copy(folder_ / "AINO", to, fs::copy_options::recursive);
  }
  void put_back(const fs::path& from) {
    fs::remove_all(folder_ / "AINO");
    fs::copy(from, folder_ / "AINO", fs::copy_options::recursive);
  }
  // Changes a file of his folder as a stop or a hand can.
  void damage(const std::string& name, Damage change) {
    const fs::path file = folder_ / "AINO" / name;
    std::string bytes = pc::testing::read_file(file);
    if (change == Damage::kRemoved) fs::remove(file);
    if (change == Damage::kRemoved || change == Damage::kNone) return;
    if (change == Damage::kCut) bytes.resize(bytes.size() / 2);
    if (change == Damage::kEmptied) bytes.clear();
    if (change == Damage::kByteChanged) bytes[name == "SAVE.MRK" ? 6 : bytes.size() / 2] ^= 1;
    write_file(file, bytes);
  }
  // The files of his folder with a work file's name: his own file so named,
  // and no other, once a start has settled the folder.
  std::vector<std::string> work_names_left() {
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder_ / "AINO")) {
      const std::string name = entry.path().filename().string();
      if (name.find('$', name.find('.')) != std::string::npos || name.back() == '~') left.push_back(name);
    }
    std::sort(left.begin(), left.end());
    return left;
  }

  fs::path kept_, marked_;
  std::string last_whole_, ground_;
  int32_t knife_ = 0;
};

// The save stopped right after its mark, as a disk that reorders writes or a
// copy cut by hand can leave it: a file of the set damaged, removed, or the
// mark itself damaged, one of its lines changed into a removal of his record,
// or emptied. Loaded from the title, he is his whole last save before it (the
// knife in his pack, not on the ground) and is told so, or, with every file
// as the mark measured it, the whole new save (the knife on the ground) and
// nothing is said. No work file of the save is left, whatever the mark held;
// a work file beside that no file of the game's ties to (his own) stays.
TEST_F(StoppedSaveKeeping, AMarkBesideADamagedFileKeepsHisWholeLastSaveAndTellsHim) {
  ASSERT_NO_FATAL_FAILURE(stop_a_save_right_after_its_mark());
  std::string ground = ground_;
  ground.back() = 'T';
  const struct {
    const char* what;
    std::string file;  // in his folder
    Damage change;
    bool whole;
    std::string removal_of = "";  // the file whose line in the mark becomes "NAME -"
    bool end_and_course_gone = false;  // the mark's last line and the course's work file removed too
  } cases[] = {{"his record's work file cut", "AINO.NV$", Damage::kCut, false},
               {"his record's work file cut, the mark's end and the unchanged course's work file removed", "AINO.NV$",
                Damage::kCut, false, "", true},
               {"his record's work file emptied", "AINO.NV$", Damage::kEmptied, false},
               {"his record's work file removed", "AINO.NV$", Damage::kRemoved, false},
               {"the ground's work file with a byte changed", ground_, Damage::kByteChanged, false},
               {"the mark's first line with a byte changed", "SAVE.MRK", Damage::kByteChanged, false},
               {"the mark's line of his record made its removal", "SAVE.MRK", Damage::kNone, false, "AINO.NVS"},
               {"the mark's line of the ground made its removal", "SAVE.MRK", Damage::kNone, false, ground},
               {"the mark emptied", "SAVE.MRK", Damage::kEmptied, false},
               {"every file as measured", "SAVE.MRK", Damage::kNone, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    put_back(marked_);
    // A file of his own with a work file's name, which no file of the game's
    // has.
    write_file(folder_ / "AINO" / "NOTES.MA$", "the player's own");
    damage(c.file, c.change);
    if (!c.removal_of.empty()) {
      // A well-formed line, "NAME -" in place of its measure.
      std::string mark = text_of("AINO/SAVE.MRK");
      const size_t line = mark.find("\n" + c.removal_of + " ") + 1;
      ASSERT_NE(line, 0u) << mark;
      mark.replace(line, mark.find("\r\n", line) - line, c.removal_of + " -");
      write_file(folder_ / "AINO" / "SAVE.MRK", mark);
    }
    if (c.end_and_course_gone) {
      // What is left reads as the build before's mark, but for its end.
      std::string mark = text_of("AINO/SAVE.MRK");
      ASSERT_NE(mark.find("\r\nTASKDATA "), std::string::npos) << mark;
      ASSERT_EQ(text_of("AINO/TASKDATA.$"), text_of("AINO/TASKDATA")) << "the course unchanged by the save";
      mark.erase(mark.rfind("END "));
      write_file(folder_ / "AINO" / "SAVE.MRK", mark);
      fs::remove(folder_ / "AINO" / "TASKDATA.$");
    }
    fs::remove_all(folder_ / "snaps");
    auto loaded = run(std::string(kLoadAndPlay) + "{snap loaded}");
    EXPECT_EQ(loaded.exit_code, 3) << "the script ends in the game: " << loaded.output;
    const std::string told = notes("loaded");
    EXPECT_EQ(told.find("Your last save could not be finished; the game before it is kept.") != std::string::npos,
              !c.whole)
        << told;
    EXPECT_FALSE(exists("AINO/SAVE.MRK"));
    EXPECT_EQ(work_names_left(), std::vector<std::string>{"NOTES.MA$"});
    EXPECT_EQ(in_pack(knife_), c.whole ? 0 : 1);
    EXPECT_EQ(on_the_ground(knife_), c.whole ? 1 : 0);
    if (!c.whole) {
      EXPECT_EQ(text_of(fs::path("AINO") / "AINO.NVS"), last_whole_);
    }
    EXPECT_EQ(text_of("AINO/NOTES.MA$"), "the player's own");
  }
  // The save stopped once its settling had begun (the mark under its going
  // name), then a file of his and two of the player's added to the mark as
  // files it removes, its check left as it was: the mark is damaged and
  // removes nothing. Loaded from the title, he is his new save (the knife on
  // the ground), told once that the save went in without all its files and
  // then which lines were damaged; the three files are as they were.
  put_back(marked_);
  fs::rename(folder_ / "AINO" / "SAVE.MRK", folder_ / "AINO" / "SAVE.MR~");
  write_file(folder_ / "AINO" / "DIARY.TXT", "the player's own diary");
  write_file(folder_ / "AINO" / "LETTER.TXT", "the player's own letter");
  const std::string creatures = text_of("AINO/AINO.CRS");
  std::string mark = text_of("AINO/SAVE.MR~");
  const size_t end = mark.rfind("END ");
  ASSERT_EQ(mark.rfind("FILESET\r\n", 0), 0u) << mark;
  mark = "FILESET\r\nAINO.CRS\r\nDIARY.TXT\r\nLETTER.TXT\r\n" + mark.substr(9, end - 9) +
         "AINO.CRS -\r\nDIARY.TXT -\r\nLETTER.TXT -\r\n" + mark.substr(end);
  write_file(folder_ / "AINO" / "SAVE.MR~", mark);
  fs::remove_all(folder_ / "snaps");
  auto loaded = run(std::string(kLoadAndPlay) + "{snap loaded}");
  EXPECT_EQ(loaded.exit_code, 3) << "the script ends in the game: " << loaded.output;
  const std::string told = notes("loaded");
  const std::string without = "Your last save went in without all its files.";
  EXPECT_NE(told.find(without), std::string::npos) << told;
  EXPECT_EQ(told.find(without), told.rfind(without)) << "said once: " << told;
  for (const char* file : {"AINO.CRS", "DIARY.TXT", "LETTER.TXT"}) {
    const size_t line = told.find(std::string(file) + ": its line in the mark was damaged; it is left as found.");
    EXPECT_NE(line, std::string::npos) << file << ": " << told;
    EXPECT_GT(line, told.find(without)) << file << ": " << told;
  }
  EXPECT_EQ(text_of("AINO/AINO.CRS"), creatures);
  EXPECT_EQ(text_of("AINO/DIARY.TXT"), "the player's own diary");
  EXPECT_EQ(text_of("AINO/LETTER.TXT"), "the player's own letter");
  EXPECT_EQ(on_the_ground(knife_), 1);
  EXPECT_FALSE(exists("AINO/SAVE.MR~"));
}

// The next start's settling of that save stopped along its way (right after
// the mark took its going name, before any file changed; after the first
// file went in; half way), then one more work file cut, the ground's, as a
// disk that reorders writes leaves it. Loaded from the title, he is his new
// save but for the ground, which is as it was at the save before (the knife,
// dropped there, is in neither), and the notebox names the file and why,
// never that his last save was kept. No work file or mark is left.
TEST_F(StoppedSaveKeeping, ASettlingStoppedHalfWayThenAFileCutGoesInWithoutItAndSaysWhich) {
  ASSERT_NO_FATAL_FAILURE(stop_a_save_right_after_its_mark());
  const std::string load = std::string(kLoadAndPlay) + "{snap loaded}";
  put_back(marked_);
  marks_ = {"SAVE.MR~"};
  const long steps = play_failing(load, {});
  ASSERT_EQ(commits_.size(), 1u) << "the settling puts the save in place once";
  const long going = commits_[0].marked, done = commits_[0].finished;
  ASSERT_LT(going + 4, done) << steps;
  const std::string new_record = pc::testing::read_file(marked_ / "AINO.NV$");
  std::string ground = ground_;
  ground.back() = 'T';
  const std::string old_ground = pc::testing::read_file(kept_ / ground);
  for (const long at : {going + 1, going + 3, (going + done) / 2}) {
    SCOPED_TRACE("the settling stopped at call " + std::to_string(at) + " (the mark's going name at " +
                 std::to_string(going) + ", gone at " + std::to_string(done) + ")");
    put_back(marked_);
    play_failing(load, {.at = at, .fault = pc::FileFault::kSwitchedOff, .program_ends = true});
    ASSERT_TRUE(exists("AINO/SAVE.MR~") && exists(fs::path("AINO") / ground_));
    damage(ground_, Damage::kCut);
    fs::remove_all(folder_ / "snaps");
    auto loaded = run(load);
    EXPECT_EQ(loaded.exit_code, 3) << "the script ends in the game: " << loaded.output;
    const std::string told = notes("loaded");
    EXPECT_EQ(told.find("could not be finished"), std::string::npos) << told;
    EXPECT_NE(told.find("Your last save went in without all its files. " + ground +
                        ": its new copy was cut short; the one before is kept."),
              std::string::npos)
        << told;
    EXPECT_EQ(text_of(fs::path("AINO") / "AINO.NVS"), new_record);
    EXPECT_EQ(text_of(fs::path("AINO") / ground), old_ground);
    EXPECT_EQ(in_pack(knife_) + on_the_ground(knife_), 0);
    EXPECT_EQ(work_names_left(), std::vector<std::string>{});
    EXPECT_FALSE(exists("AINO/SAVE.MRK") || exists("AINO/SAVE.MR~"));
  }
  // Stopped between his record's removal and its rename, then his record's
  // work file cut: the title still lists him, and his load says plainly that
  // his record is lost, and why.
  long record_gone = -1;
  for (long at = going + 1; at < done && record_gone < 0; ++at) {
    put_back(marked_);
    play_failing(load, {.at = at, .fault = pc::FileFault::kSwitchedOff, .program_ends = true});
    if (!exists("AINO/AINO.NVS") && exists("AINO/AINO.NV$")) record_gone = at;
  }
  ASSERT_GE(record_gone, 0) << "a stop between his record's removal and its rename";
  damage("AINO.NV$", Damage::kCut);
  fs::remove_all(folder_ / "snaps");
  const std::string load_keys = kLoadAndPlay;
  auto refused = run(load_keys.substr(0, load_keys.rfind("x{wait 3000}")) + "{snap refused}");
  EXPECT_EQ(refused.exit_code, 3) << refused.output;
  const Image shot = snap("refused");
  EXPECT_EQ(read_outlined_text(shot, text_of("NDV.FNT"), 0, 530, 800, 560),
            "Your last save went in without AINO.NVS: its new copy was cut short; it is lost.");
  // At every start after it, while his folder holds his files, he is still
  // listed, and his load says his record is lost.
  for (const int start : {2, 3}) {
    SCOPED_TRACE("start " + std::to_string(start));
    fs::remove_all(folder_ / "snaps");
    auto again = run(load_keys.substr(0, load_keys.rfind("x{wait 3000}")) + "{snap refused}");
    EXPECT_EQ(again.exit_code, 3) << again.output;
    EXPECT_EQ(read_outlined_text(snap("refused"), text_of("NDV.FNT"), 0, 530, 800, 560),
              "AINO.NVS, his record, is lost; his other files are kept in AINO.");
  }
}

}  // namespace

namespace {

// Saved on the world map beside a village he never entered, he steps onto it,
// the step's save goes in, the village takes him in with its people, and he
// looks round; then he saves. The run up to the look is the same run as with
// the save after it, so the program switched off at each of its file-changing
// calls after the step's save finds his folder as that save left it: the
// village's people, given records of their own as they came, go into his
// creature file with the save that keeps the village, or not at all.
class AreaEntryStopped : public JourneyKeeping {
 protected:
  // Loaded, he turns south as he stands and steps onto the village.
  std::string step_in() { return std::string(kLoadAndPlay) + turn_to(6) + "{Up}{wait 2000} {wait 2000}"; }
  const std::string look_round = "{Left}{wait 500}{Right}{wait 500}";

  // The beings of his creature file that are someone.
  int beings_filed() {
    int n = 0;
    for (const ndv::Creature& c : creature_file("AINO/AINO.CRS")) n += c.body != 0;
    return n;
  }
  // The beings standing in the village, as its saved things number them.
  std::vector<int32_t> village_beings() {
    const fs::path file = fs::path("AINO") / (his_map_name() + (exists("AINO/" + his_map_name() + ".DAT") ? ".DAT" : ".dat"));
    const std::string things = text_of(file);
    std::vector<int32_t> numbers;
    for (size_t at = 0; at + ndv::kThingBytes <= things.size(); at += ndv::kThingBytes) {
      const ndv::Thing t = ndv::read_thing(std::span<const uint8_t, ndv::kThingBytes>(
          reinterpret_cast<const uint8_t*>(things.data()) + at, ndv::kThingBytes));
      if (t.kind == ndv::kThingCreature || t.kind == ndv::kThingHiddenPerson) numbers.push_back(t.id);
    }
    return numbers;
  }
};

TEST_F(AreaEntryStopped, SwitchedOffBetweenEnteringAVillageAndTheNextSaveHisFolderIsAsTheEntrySaved) {
  ASSERT_NO_FATAL_FAILURE(move_to_a_world_of_known_sheets_before_the_first_chance_roll());
  const std::string step_in = this->step_in();
  const pc::testing::ScratchPath kept(folder_.string() + "-before");
  fs::copy(folder_ / "AINO", kept, fs::copy_options::recursive);
  const auto put_back = [&] {
    fs::remove_all(folder_ / "AINO");
    fs::copy(kept, folder_ / "AINO", fs::copy_options::recursive);
  };
  const int filed_before = beings_filed();

  // A first run makes what the game makes once in its own folder (the
  // screens it keeps); every run after it makes the same calls. The run with
  // the save, for its commits; the run without it ends at the look (the
  // script runs out), after the same calls.
  ASSERT_GT(play_failing(step_in + look_round, {}), 0);
  put_back();
  ASSERT_GT(play_failing(step_in + look_round + kSaveAndQuit, {}), 0);
  ASSERT_EQ(commits_.size(), 2u) << "the step's save and the last";
  const pc::testing::Commit entry = commits_[0], last = commits_[1];
  ASSERT_EQ(his_map_name(), "TAA4525") << "saved in the village";
  put_back();
  const long looked = play_failing(step_in + look_round, {});
  ASSERT_GT(looked, entry.finished) << "the village entered after the step's save";
  ASSERT_LT(looked, last.marked);

  // Switched off at the call after the step's save: his folder as it left it.
  put_back();
  play_failing(step_in + look_round, {.at = entry.finished + 1, .fault = pc::FileFault::kSwitchedOff, .program_ends = true});
  const auto entered = folder_files("AINO");
  ASSERT_EQ(his_map_name(), "NDVAA") << "saved on the world map by the step";
  for (long at = entry.finished + 2; at <= looked; ++at) {
    SCOPED_TRACE("switched off at call " + std::to_string(at) + " of " + std::to_string(looked));
    put_back();
    if (at < looked)
      play_failing(step_in + look_round, {.at = at, .fault = pc::FileFault::kSwitchedOff, .program_ends = true});
    else
      play_failing(step_in + look_round, {});  // the script ran out, no save
    const auto now = folder_files("AINO");
    std::string changed;
    for (const auto& [path, bytes] : now)
      if (!entered.contains(path) || entered.at(path) != bytes) changed += " " + path.string();
    for (const auto& [path, bytes] : entered)
      if (!now.contains(path)) changed += " " + path.string() + " (gone)";
    EXPECT_TRUE(changed.empty()) << "written between the saves:" << changed;
  }

  // Loaded again from the folder the unsaved visit left (saved on the
  // village's cell by the step), he goes in once more (Enter) and saves: his
  // creature file holds each of the village's people once.
  auto again = run(std::string(kLoadAndPlay) + "{Enter}{wait 2000} {wait 2000}{snap again}" + look_round + kSaveAndQuit);
  ASSERT_EQ(again.exit_code, 0) << again.output;
  ASSERT_EQ(his_map_name(), "TAA4525");
  const std::vector<int32_t> standing = village_beings();
  EXPECT_GT(standing.size(), 10u) << "the village's people";
  EXPECT_EQ(beings_filed(), filed_before + int(standing.size())) << "each of them filed once, and no one else";
}

}  // namespace
