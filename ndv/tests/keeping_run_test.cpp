// Nothing of the player's is lost or left nameless, played headless from a
// character made at the title: an area that cannot be saved keeps what he
// dropped in it and he stays there, told why; what he dropped before a zoom
// is found once when the program is stopped after it; a creation cut off
// while its world was made does not block its name; damaged files are told
// of and read sanely.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>

#include "ndv/world/area_persistence.h"
#include "ndv/tests/world_walk_fixture.h"

namespace {

namespace fs = std::filesystem;
using ndv_program::Image;
using ndv_program::kLoadAndPlay;
using ndv_program::kSaveAndQuit;
using ndv_program::read_text;
using ndv_program::WorldWalk;
using pc::testing::write_file;


class KeepingRun : public WorldWalk {
 protected:
  // The notebox's lines of a snapshot, joined by blanks.
  std::string notes(const std::string& snap_name) {
    constexpr int kLeft = 502, kTop = 406, kRight = 783, kBottom = 540;
    const Image shot = snap(snap_name);
    if (shot.width == 0) return {};
    std::string told = read_text(shot, text_of("NDV.FNT"), kLeft, kTop, kRight, kBottom);
    std::replace(told.begin(), told.end(), '\n', ' ');
    return told;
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
  auto knives = [&] {
    int n = 0;
    for (int32_t id : record().inventory_ids) n += id == knife;
    for (const auto& entry : fs::directory_iterator(folder_ / "AINO")) {
      if (entry.path().extension() != ".DAT" && entry.path().extension() != ".dat") continue;
      const std::string things = pc::testing::read_file(entry.path());
      for (size_t at = 0; at + ndv::kThingBytes <= things.size(); at += ndv::kThingBytes) {
        const ndv::Thing t = ndv::read_thing(std::span<const uint8_t, ndv::kThingBytes>(
            reinterpret_cast<const uint8_t*>(things.data()) + at, ndv::kThingBytes));
        n += t.kind == ndv::kThingItem && t.id == knife;
      }
    }
    return n;
  };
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

// A creation cut off after its world was made (the program ends at the
// campaign's question) leaves a folder without a saved character. Made again
// under the same name, the name prompt offers to clear that folder; yes, and
// the creation runs to its end and is saved.
TEST_F(KeepingRun, ACreationCutOffDoesNotBlockItsName) {
  const std::string create = ndv_program::kCreateAndQuit;
  const size_t world = create.find("r{wait 5000}");
  ASSERT_NE(world, std::string::npos);
  auto cut = run(create.substr(0, world) + "r{wait 5000}");
  EXPECT_EQ(cut.exit_code, 3) << "the program ends in the creation: " << cut.output;
  ASSERT_TRUE(exists("AINO"));
  ASSERT_FALSE(exists("AINO/AINO.NVS"));

  std::string again = create;
  const size_t name = again.find("Aino{Enter}");
  ASSERT_NE(name, std::string::npos);
  again.insert(name + std::string("Aino{Enter}").size(), "{wait 500}{snap offer}y");
  auto made = run(again);
  ASSERT_EQ(made.exit_code, 0) << made.output;
  const Image offer = snap("offer");
  ASSERT_GT(offer.width, 0);
  // The question in the notice box under the picture (its outlined letters
  // are not read back here): more than the box's own blue.
  EXPECT_GT(colours_in(offer, 20, 540, 700, 560), 2) << "the question is shown";
  EXPECT_TRUE(exists("AINO/AINO.NVS")) << "made and saved under his name";
}

// His object file cut after its first record and his visit file cut to two
// bytes: loaded, the game says once of each that it is damaged, the pack
// keeps only what names an object, and the save writes both whole again.
TEST_F(KeepingRun, DamagedObjectAndVisitFilesAreToldOfAndSavedWhole) {
  // Made at the title, loaded for the first time and saved.
  ASSERT_TRUE(start_from_played_save());
  ASSERT_TRUE(exists("AINO/GLOBAL.INF"));
  write_file(folder_ / "AINO" / "GLOBAL.INF", text_of(fs::path("AINO") / "GLOBAL.INF").substr(0, 2));
  write_file(folder_ / "AINO" / "AINO.OBJ", text_of(fs::path("AINO") / "AINO.OBJ").substr(0, ndv::kObjectRecordBytes));
  int rows_before = 0;
  for (int32_t id : record().inventory_ids) rows_before += id != 0;
  ASSERT_GT(rows_before, 1);

  auto played = run(std::string(kLoadAndPlay) + "{snap loaded}i{wait 500}{snap pack}{Esc}{wait 500}" + kSaveAndQuit);
  ASSERT_EQ(played.exit_code, 0) << played.output;
  const std::string told = notes("loaded");
  EXPECT_NE(told.find("The object file AINO.OBJ is damaged:"), std::string::npos) << told;
  EXPECT_NE(told.find("The visit file GLOBAL.INF is damaged:"), std::string::npos) << told;
  const ndv::Player saved = record();
  const std::string objects = text_of(fs::path("AINO") / "AINO.OBJ");
  int rows = 0;
  for (int32_t id : saved.inventory_ids) {
    if (id == 0) continue;
    ++rows;
    if (id < ndv::kFirstInstanceId) continue;  // a thing of the catalogue, not of his file
    const size_t at = size_t(id - ndv::kFirstInstanceId) * ndv::kObjectRecordBytes;
    ASSERT_LE(at + ndv::kObjectRecordBytes, objects.size());
    const ndv::ObjectRecord o = own_object(id);
    EXPECT_NE(o.object_class, ndv::kClassFree) << "row of " << id << " names a free record";
    EXPECT_NE(o.name[0], 0) << "row of " << id << " has no name";
  }
  EXPECT_LT(rows, rows_before) << "the rows whose records were cut off are left out";
  EXPECT_EQ(objects.size(), size_t(ndv::kInstanceCount) * ndv::kObjectRecordBytes) << "his object file saved whole";
  const std::string visits = text_of(fs::path("AINO") / "GLOBAL.INF");
  EXPECT_GE(visits.size(), size_t(ndv::kAreaVisitBytes));
  EXPECT_EQ(visits.size() % ndv::kAreaVisitBytes, 0u);
}

}  // namespace
