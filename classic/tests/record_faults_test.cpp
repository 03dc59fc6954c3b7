// Record files at fault: the adventure's creature file as a player may hand it
// in, damaged (cut short anywhere or with bytes changed at random), each
// refused cleanly or read sanely: every whole record is played, byte for byte,
// and a file that ends inside a record is marked to be told; a level's file and
// its object file, damaged so, each refused before anything is written or
// read whole; a dungeon's explored map read as it stands or made again; and
// the error stop's line for a file that cannot be read or written.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/level_pages.h"
#include "classic/core/level_record.h"
#include "classic/core/map_stuff_record.h"
#include "classic/core/record_file.h"
#include "classic/places/places.h"
#include "classic/program/overlay_ops.h"
#include "classic/tests/quiet_session.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace classic {
namespace {

class RecordFaultsTest : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    testing::start_quiet_session();
    cnf = CnfRecord{};
    cnf.game_path = cnf.creature_path = "C:\\";
    files = SessionFiles{};
    hero.adventure_base = "C:\\ADV";
  }
  void TearDown() override {
    record_close(files.creatures);
    MachineTest::TearDown();
  }

  static void write(const char* name, const std::vector<uint8_t>& bytes) {
    const int h = pc::dos_creat(name);
    if (!bytes.empty()) pc::dos_write(h, bytes.data(), unsigned(bytes.size()));
    pc::dos_close(h);
  }
  static std::vector<uint8_t> read_all(const char* name) {
    std::vector<uint8_t> bytes;
    const int h = pc::dos_open(name, pc::kOpenRead | pc::kOpenBinary);
    if (h < 0) return bytes;
    bytes.resize(size_t(pc::dos_filelength(h)));
    if (!bytes.empty()) pc::dos_read(h, bytes.data(), unsigned(bytes.size()));
    pc::dos_close(h);
    return bytes;
  }
};

// A good file of 12 creatures (record 0 and 11 of our own), then 400 damaged
// copies: cut at any length or with 1..8 bytes changed, or both.
TEST_F(RecordFaultsTest, DamagedCreatureFilesAreRefusedOrReadSanely) {
  constexpr size_t kRecords = 12;
  std::vector<uint8_t> good(kRecords * kCrdRecordBytes);
  for (size_t n = 0; n < kRecords; ++n) {
    CrdRecord c;
    c.name = "Creature " + std::to_string(n);
    c.glyph = "c";
    c.hit_points = c.max_hit_points = uint8_t(5 + n);
    c.speech = "Hello from " + std::to_string(n);
    encode_crd(c, good.data() + n * kCrdRecordBytes);
  }
  std::mt19937 gen(20261215);
  int loaded = 0, cut = 0;
  for (int round = 0; round < 400; ++round) {
    std::vector<uint8_t> bytes = good;
    const int how = int(gen() % 3);
    if (how != 1) bytes.resize(gen() % (bytes.size() + 1));
    if (how != 0)
      for (int i = 0, flips = 1 + int(gen() % 8); i < flips && !bytes.empty(); ++i)
        bytes[gen() % bytes.size()] = uint8_t(gen());
    write("ADV.CRD", bytes);
    record_close(files.creatures);
    const size_t whole = bytes.size() / kCrdRecordBytes;
    if (!ovl_load_creatures()) {
      EXPECT_EQ(whole, 0u) << "round " << round << ": a file with whole records is refused";
      continue;
    }
    ++loaded;
    ASSERT_GE(whole, 1u);
    EXPECT_EQ(files.creature_file_cut, bytes.size() % kCrdRecordBytes != 0) << "round " << round;
    cut += files.creature_file_cut;
    // Every whole record is played as it was, and nothing after them.
    const std::vector<uint8_t> work = read_all("NDVWORK.CRD");
    ASSERT_EQ(work.size(), whole * kCrdRecordBytes) << "round " << round;
    EXPECT_TRUE(std::equal(work.begin(), work.end(), bytes.begin())) << "round " << round;
    EXPECT_EQ(record_count(files.creatures), long(whole));
    for (int n = 1; size_t(n) < whole; ++n) {
      ASSERT_TRUE(load_crd_record(n)) << "round " << round << ", creature " << n;
      EXPECT_LE(current_creature.name.size(), 30u);
      EXPECT_LE(current_creature.speech.size(), 30u);
    }
  }
  EXPECT_GT(loaded, 150);
  EXPECT_GT(cut, 50);
}

// A level's files as the level writers make them, then damaged: cut short,
// lengthened, zeroed, or with one to three bytes changed at random (seeded).
// Each is refused before anything of it is read or written, or read as it
// stands: the level in memory is its record, a cave only at the cave's length,
// and every region its header names can be read. Nothing is ever written back.
TEST_F(RecordFaultsTest, DamagedLevelFilesAreRefusedOrReadSanely) {
  files.adventure_dir = "C:\\";
  struct Good {
    const char* what;
    const char* level_name;  // empty: the outdoor map
    const char* file;
    int page_rows, page_cols, last_col, last_row, records;
    size_t record_size;
  };
  const Good goods[] = {
      {"outdoors, two regions", "", "ADV.OUT", 1, 2, 1, 0, 2, kRegionRecordBytes},
      {"a dungeon of two pages", "ADV1", "ADV1.CVE", 1, 2, 1, 1, 1, kRegionRecordBytes},
      {"a cave", "ADV2", "ADV2.CVE", 1, 1, 1, 1, 1, kCaveRecordBytes},
  };
  const std::vector<uint8_t> objects(kObjectFileRecords * kMapStuffBytes, 0);
  std::mt19937 gen(20261216);
  for (const Good& g : goods) {
    SCOPED_TRACE(g.what);
    hero.level_name = g.level_name;
    hero.region_x = hero.region_y = 0;
    hero.page_col = hero.page_row = 1;
    std::vector<uint8_t> good;
    for (int r = 0; r < g.records; ++r) {
      LevelRecord level;
      level.set_page_grid(g.page_rows, g.page_cols);
      level.set_last_region(g.last_col, g.last_row);
      for (auto& page : level.pages)
        for (int y = 1; y <= 23; ++y) set_page_row_text(page, y, std::string(40, char('a' + r + y % 3)));
      std::vector<uint8_t> b(g.record_size);
      encode_level(level, b.data(), b.size());
      good.insert(good.end(), b.begin(), b.end());
    }
    const std::string objects_file = level_file_names().objects;
    write(objects_file.c_str(), objects);

    // The copies: the good file, cut at the record edges and at random, made
    // longer by a byte and by a whole record, zeroed, and changed at random.
    struct Copy {
      std::vector<uint8_t> bytes;
      bool refused;  // what the copy must be
    };
    std::vector<Copy> copies = {{good, false}, {std::vector<uint8_t>(good.size(), 0), true}};
    for (size_t cut : {size_t(0), size_t(1), kCaveRecordBytes - 1, kCaveRecordBytes, kCaveRecordBytes + 1,
                       kRegionRecordBytes - 1, kRegionRecordBytes, good.size() - 1})
      if (cut < good.size()) copies.push_back({{good.begin(), good.begin() + long(cut)}, true});
    for (int i = 0; i < 30; ++i) copies.push_back({{good.begin(), good.begin() + long(gen() % good.size())}, true});
    for (size_t more : {size_t(1), kCaveRecordBytes, kRegionRecordBytes}) {
      std::vector<uint8_t> longer = good;
      longer.insert(longer.end(), good.begin(), good.begin() + long(std::min(more, good.size())));
      copies.push_back({longer, true});
    }
    for (int i = 0; i < 150; ++i) {
      std::vector<uint8_t> changed = good;
      for (int flips = 1 + int(gen() % 3); flips > 0; --flips) changed[gen() % changed.size()] = uint8_t(gen());
      copies.push_back({changed, false});
    }

    int read = 0;
    for (size_t n = 0; n < copies.size(); ++n) {
      const Copy& c = copies[n];
      write(g.file, c.bytes);
      const bool refused = damaged_level_file().has_value();
      if (c.refused) {
        EXPECT_TRUE(refused) << "copy " << n << " of " << c.bytes.size() << " bytes";
      }
      if (!refused) {
        ++read;
        ASSERT_TRUE(ovl_load_level()) << "copy " << n;
        EXPECT_EQ(files.cave_level, c.bytes.size() == kCaveRecordBytes) << "copy " << n;
        const LevelRecord& level = level_view.level;
        ASSERT_GE(level.page_rows(), 1);
        ASSERT_LE(level.page_rows(), 4);
        ASSERT_GE(level.page_cols(), 1);
        ASSERT_LE(level.page_cols(), 4);
        // The level in memory is the file's first record: its header and pages.
        EXPECT_TRUE(std::equal(level.header.raw.begin(), level.header.raw.end(), c.bytes.begin())) << "copy " << n;
        for (size_t slot = 0; slot < level_slots(files.level.record_size); ++slot)
          EXPECT_TRUE(std::equal(level.pages[slot].begin(), level.pages[slot].end(),
                                 c.bytes.begin() + long(kLevelHeaderBytes + slot * kPageBytes)))
              << "copy " << n << ", page slot " << slot;
        // Outdoors, every region the header names is there to cross into.
        if (g.level_name[0] == '\0')
          for (hero.region_y = 0; hero.region_y <= level.last_region_row(); ++hero.region_y)
            for (hero.region_x = 0; hero.region_x <= level.last_region_col(); ++hero.region_x) {
              std::vector<uint8_t> b(kRegionRecordBytes);
              EXPECT_TRUE(record_try_read(files.level, level_record_index(), b.data())) << "copy " << n;
            }
        hero.region_x = hero.region_y = 0;
        record_close(files.level);
        record_close(files.objects);
      }
      EXPECT_EQ(read_all(g.file), c.bytes) << "copy " << n << ": written back";
    }
    EXPECT_GT(read, 100) << "a change in a page's cells is read as it stands";
  }
}

// The object file beside a level holds its 701 records exactly: one cut short
// or made longer is refused, one missing is left to the loader to tell; and a
// refused level stops the program with the error stop (exit code 2).
TEST_F(RecordFaultsTest, ALevelsObjectFileOfAnyOtherLengthIsRefusedAndARefusalStops) {
  files.adventure_dir = "C:\\";
  hero.level_name = "ADV2";
  LevelRecord level;
  level.set_page_grid(1, 1);
  std::vector<uint8_t> cave(kCaveRecordBytes);
  encode_level(level, cave.data(), cave.size());
  write("ADV2.CVE", cave);
  EXPECT_FALSE(damaged_level_file()) << "no object file: the loader tells";
  const size_t whole = kObjectFileRecords * kMapStuffBytes;
  for (size_t size : {size_t(0), kMapStuffBytes, whole - 1, whole + 1, whole + kMapStuffBytes}) {
    write("ADV2.SMB", std::vector<uint8_t>(size, 0));
    const auto damage = damaged_level_file();
    ASSERT_TRUE(damage) << size;
    EXPECT_EQ(damage->file, "C:\\ADV2.SMB");
    EXPECT_EQ(damage->what, "The things of the level cannot be read from");
  }
  write("ADV2.SMB", std::vector<uint8_t>(whole, 0));
  EXPECT_FALSE(damaged_level_file());
  EXPECT_EQ(refuse_damaged_level(), LevelFileKind::kCave);

  write("ADV2.CVE", std::vector<uint8_t>(cave.begin(), cave.end() - 1));
  const auto damage = damaged_level_file();
  ASSERT_TRUE(damage);
  EXPECT_EQ(io_error_line(damage->what, damage->file, IoFault::kRead),
            "The level cannot be read from C:\\ADV2.CVE - the file is missing, short or damaged.");
  EXPECT_EXIT(refuse_damaged_level(), ::testing::ExitedWithCode(2), "");
  EXPECT_EXIT(ovl_load_level(), ::testing::ExitedWithCode(2), "");
}

// A dungeon's explored map, damaged: cut short at the record edges and at
// random, or changed at random (seeded). One that holds its first two records is read as it stands (a record
// cut off reads as never seen); a shorter one was cut off in its making and is
// made again, blank. Either way every remembered row is 40 cells.
TEST_F(RecordFaultsTest, DamagedExploredMapsAreReadOrMadeAgain) {
  cnf.explored_maps = 1;
  game.outdoors = false;
  files.seen_map_name = "ADV2.MAP";
  hero.page_col = hero.page_row = 1;
  hero.x = hero.y = 10;
  std::string good(2 * kPageBytes, '\0');
  for (int record = 0; record < 2; ++record) {
    std::array<uint8_t, kPageBytes> page{};
    for (int y = 1; y <= 23; ++y) set_page_row_text(page, y, std::string(40, char('A' + record * 23 + y - 1)));
    std::copy(page.begin(), page.end(), good.begin() + long(record * kPageBytes));
  }
  std::vector<std::string> copies;
  std::mt19937 gen(20261217);
  for (size_t cut : {size_t(0), size_t(1), kPageBytes - 1, kPageBytes, kPageBytes + 1, 2 * kPageBytes - 1})
    copies.push_back(good.substr(0, cut));
  for (int i = 0; i < 40; ++i) copies.push_back(good.substr(0, gen() % good.size()));
  for (size_t more : {size_t(1), kPageBytes, kPageBytes + 5}) copies.push_back(good + good.substr(0, more));
  for (int i = 0; i < 150; ++i) {
    std::string changed = good;
    for (int flips = 1 + int(gen() % 3); flips > 0; --flips) changed[gen() % changed.size()] = char(gen());
    copies.push_back(changed);
  }
  for (const std::string& copy : copies) {
    write("ADV2.MAP", std::vector<uint8_t>(copy.begin(), copy.end()));
    create_seen_map_file();
    const std::vector<uint8_t> after = read_all("ADV2.MAP");
    const bool kept = copy.size() >= 2 * kPageBytes;
    ASSERT_EQ(after.size(), kept ? copy.size() : 2 * kPageBytes) << copy.size();
    const auto page = kept ? std::vector<uint8_t>(copy.begin() + long(kPageBytes), copy.begin() + long(2 * kPageBytes))
                           : std::vector<uint8_t>(kPageBytes, 0);
    for (int y = 1; y <= 23; ++y) {
      const std::string& row = level_view.remembered[size_t(y)];
      ASSERT_EQ(row.size(), 40u) << copy.size() << ", row " << y;
      if (!kept) {
        EXPECT_EQ(row, std::string(40, ' ')) << copy.size() << ", row " << y;
        continue;
      }
      std::string stored = get_text(page.data(), page_cell_at(0, y), 40);
      stored.resize(40, ' ');
      EXPECT_EQ(row, stored) << copy.size() << ", row " << y;
    }
  }
}

// A file that cannot be read is named missing, short or damaged; one that
// cannot be written, as on a full disk, says the disk may be full.
TEST_F(RecordFaultsTest, TheErrorStopSaysWhyAFileFailed) {
  EXPECT_EQ(io_error_line("The level change cannot be written to", "C:\\LEVEL.MR$", IoFault::kWrite),
            "The level change cannot be written to C:\\LEVEL.MR$ - the disk may be full.");
  EXPECT_EQ(io_error_line("Record 3 cannot be read from", "C:\\ADV.CRD", IoFault::kRead),
            "Record 3 cannot be read from C:\\ADV.CRD - the file is missing, short or damaged.");
}

}  // namespace
}  // namespace classic
