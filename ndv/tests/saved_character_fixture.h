// A character of the game's own making in the test's folder, his files read
// and edited through the game's record readers and writers: the fixture of the
// whole-program runs that load a saved character and play on from there.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/creatures/creature.h"
#include "ndv/items/object_database.h"
#include "ndv/items/object_record.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/thing_record.h"
#include "ndv/tests/program_fixture.h"
#include "platform/tests/run_program.h"

namespace ndv_program {

class SavedCharacterTest : public NdvProgramTest {
 protected:
  void SetUp() override {
    NdvProgramTest::SetUp();
    copy_game_data();
  }

  // His record as the folder holds it, and written back.
  ndv::Player record() {
    const std::string bytes = text_of(fs::path("AINO") / "AINO.NVS");
    EXPECT_EQ(bytes.size(), ndv::kPlayerBytes);
    std::vector<uint8_t> image(ndv::kPlayerBytes, 0);
    std::memcpy(image.data(), bytes.data(), std::min(bytes.size(), image.size()));
    return ndv::read_player(std::span<const uint8_t, ndv::kPlayerBytes>(image.data(), ndv::kPlayerBytes));
  }
  void store(const ndv::Player& player) {
    std::vector<uint8_t> image(ndv::kPlayerBytes, 0);
    ndv::write_player(player, std::span<uint8_t, ndv::kPlayerBytes>(image.data(), ndv::kPlayerBytes));
    write_file(folder_ / "AINO" / "AINO.NVS", std::string(image.begin(), image.end()));
  }
  std::string cr_less(const fs::path& file) {
    std::string text = text_of(file);
    std::erase(text, '\r');
    return text;
  }
  bool exists(const fs::path& file) { return fs::exists(folder_ / file); }
  static std::string field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

  // An object of his own in a free slot of his object file; its number.
  int32_t add_own_object(const ndv::ObjectRecord& object) {
    std::string objects = text_of(fs::path("AINO") / "AINO.OBJ");
    size_t slot = 0;
    auto taken = [&](size_t at) {
      return ndv::read_object_record(std::span<const uint8_t, ndv::kObjectRecordBytes>(
                                         reinterpret_cast<const uint8_t*>(objects.data()) + at, ndv::kObjectRecordBytes))
                 .object_class != ndv::kClassFree;
    };
    while ((slot + 1) * ndv::kObjectRecordBytes <= objects.size() && taken(slot * ndv::kObjectRecordBytes)) ++slot;
    EXPECT_LT((slot + 1) * ndv::kObjectRecordBytes, objects.size());
    std::vector<uint8_t> bytes(ndv::kObjectRecordBytes);
    ndv::write_object_record(object, std::span<uint8_t, ndv::kObjectRecordBytes>(bytes.data(), bytes.size()));
    objects.replace(slot * ndv::kObjectRecordBytes, bytes.size(), std::string(bytes.begin(), bytes.end()));
    write_file(folder_ / "AINO" / "AINO.OBJ", objects);
    return int32_t(ndv::kFirstInstanceId + int32_t(slot));
  }
  // An object of his own by its number, as his object file holds it.
  ndv::ObjectRecord own_object(int32_t id) {
    const std::string objects = text_of(fs::path("AINO") / "AINO.OBJ");
    const size_t at = size_t(id - ndv::kFirstInstanceId) * ndv::kObjectRecordBytes;
    EXPECT_LE(at + ndv::kObjectRecordBytes, objects.size()) << id;
    if (at + ndv::kObjectRecordBytes > objects.size()) return {};
    return ndv::read_object_record(std::span<const uint8_t, ndv::kObjectRecordBytes>(
        reinterpret_cast<const uint8_t*>(objects.data()) + at, ndv::kObjectRecordBytes));
  }
  // An object of his own written back by its number into his object file.
  void store_own_object(int32_t id, const ndv::ObjectRecord& object) {
    std::string objects = text_of(fs::path("AINO") / "AINO.OBJ");
    const size_t at = size_t(id - ndv::kFirstInstanceId) * ndv::kObjectRecordBytes;
    ASSERT_LE(at + ndv::kObjectRecordBytes, objects.size()) << id;
    std::vector<uint8_t> bytes(ndv::kObjectRecordBytes);
    ndv::write_object_record(object, std::span<uint8_t, ndv::kObjectRecordBytes>(bytes.data(), bytes.size()));
    objects.replace(at, bytes.size(), std::string(bytes.begin(), bytes.end()));
    write_file(folder_ / "AINO" / "AINO.OBJ", objects);
  }
  // Only the one object in his pack, so a chooser of his things starts on it.
  void carry_only(int32_t object) {
    ndv::Player p = record();
    std::memset(p.inventory_ids, 0, sizeof p.inventory_ids);
    std::memset(p.inventory_counts, 0, sizeof p.inventory_counts);
    p.inventory_ids[0] = object;
    p.inventory_counts[0] = 1;
    store(p);
  }

  // The map cell he stands on, as a map file counts its columns and rows
  // (from 1; row y is the file's line y after the header).
  std::pair<int, int> his_map_cell() {
    const ndv::Player p = record();
    return {p.saved_x - ndv::kMapOffsetX, p.saved_y - ndv::kMapOffsetY};
  }
  // The map he stands on, laid anew by the test: the header and its 23 rows
  // of 48 terrain bytes (what he remembered of the map it replaces goes with
  // it); and its things, the ones given (in map cells) and the rest of the
  // list empty.
  void lay_his_map(const std::string& header, const std::vector<std::string>& rows) {
    std::string map = header + "\n";
    for (const std::string& row : rows) map += " " + row + "\n";
    write_file(his_map_file(".MAP"), map);
    fs::remove(his_map_file(".PLM"));
  }
  void lay_his_things(const std::vector<ndv::Thing>& things) {
    std::vector<uint8_t> bytes(ndv::kThingBytes * ndv::kThingListSize, 0);
    for (size_t n = 0; n < things.size(); ++n)
      ndv::write_thing(things[n], std::span<uint8_t, ndv::kThingBytes>(bytes.data() + n * ndv::kThingBytes, ndv::kThingBytes));
    write_file(his_map_file(".DAT"), std::string(bytes.begin(), bytes.end()));
  }
  // The name of the map he stands on.
  std::string his_map_name() {
    const ndv::Player p = record();
    return field(p.map_name, sizeof p.map_name);
  }
  // A file of the map he stands on in his folder: ".MAP", ".DAT".
  fs::path his_map_file(const std::string& ending) {
    const ndv::Player p = record();
    return folder_ / "AINO" / (field(p.map_name, sizeof p.map_name) + ending);
  }
  // The keys that turn him from the heading of his record to `heading`
  // (0 east, 2 north, 4 west, 6 south): Left turns him one step
  // anticlockwise, Right one step clockwise.
  std::string turn_to(int heading) { return turn_keys(record().saved_heading, heading); }
  static std::string turn_keys(int from, int to) {
    const int left = (to - from + 8) % 8;
    std::string keys;
    for (int n = 0; n < (left <= 4 ? left : 8 - left); ++n) keys += left <= 4 ? "{Left}" : "{Right}";
    return keys;
  }

  // The beings of a creature file of the folder, by their numbers.
  std::vector<ndv::Creature> creature_file(const fs::path& file) {
    const std::string bytes = text_of(file);
    std::vector<ndv::Creature> all;
    for (size_t at = 0; at + ndv::kCreatureRecordBytes <= bytes.size(); at += ndv::kCreatureRecordBytes)
      all.push_back(ndv::read_creature_record(std::span<const uint8_t, ndv::kCreatureRecordBytes>(
          reinterpret_cast<const uint8_t*>(bytes.data() + at), ndv::kCreatureRecordBytes)));
    return all;
  }
  // The beings of the numbers written back into the creature file.
  void store_creatures(const fs::path& file, const std::vector<ndv::Creature>& all, std::vector<int> numbers) {
    std::string bytes = text_of(file);
    for (int n : numbers) {
      std::vector<uint8_t> record(ndv::kCreatureRecordBytes);
      ndv::write_creature_record(all[size_t(n)],
                                 std::span<uint8_t, ndv::kCreatureRecordBytes>(record.data(), record.size()));
      bytes.replace(size_t(n) * ndv::kCreatureRecordBytes, record.size(), std::string(record.begin(), record.end()));
    }
    pc::testing::write_file(folder_ / file, bytes);
  }
  // The number of the first being of the file that `fits`.
  template <typename Fits>
  static int first(const std::vector<ndv::Creature>& all, Fits fits) {
    for (size_t n = 1; n < all.size(); ++n)
      if (all[n].body != 0 && fits(all[n])) return int(n);
    return -1;
  }
};

}  // namespace ndv_program
