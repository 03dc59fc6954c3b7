// The buildings of the random village as caveforg leaves them: the shops, the
// office and the home lit where their keepers stand and their goods lie.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "caveforg/adventure_creator.h"
#include "classic/core/level_record.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff_record.h"
#include "platform/tests/run_program.h"
#include "platform/tests/test_machine.h"

namespace caveforg {
namespace {

namespace fs = std::filesystem;
using namespace classic::mapchar;
using pc::testing::read_file;

class VillagePlacesTest : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    for (const char* name : {"NDV.CNF", "RNDADV.DTA", "NDVRUMORS", "ADVENTS.NDV", "PKUNZIP.EXE"})
      fs::copy_file(fs::path(NDV_CLASSIC_DIR) / name, drive() / name, fs::copy_options::overwrite_existing);
    ASSERT_EQ(create_random_adventure(), 0);
  }

  classic::LevelRecord level(const std::string& name) {
    const std::string bytes = read_file(drive() / (name + ".CVE"));
    classic::LevelRecord rec;
    EXPECT_EQ(bytes.size(), classic::kCaveRecordBytes) << name;
    if (bytes.size() == classic::kCaveRecordBytes)
      classic::decode_level(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), rec);
    return rec;
  }
  std::vector<classic::MapStuff> objects(const std::string& name) {
    const std::string smb = read_file(drive() / (name + ".SMB"));
    std::vector<classic::MapStuff> out;
    for (size_t r = 1; (r + 1) * classic::kMapStuffBytes <= smb.size(); ++r) {
      auto m = classic::decode_map_stuff(reinterpret_cast<const uint8_t*>(smb.data()) + r * classic::kMapStuffBytes);
      if (m.kind != 0) out.push_back(m);
    }
    return out;
  }
  static uint8_t cell(const classic::LevelRecord& rec, int x, int y) {
    return uint8_t(classic::page_row_text(rec.pages[0], y)[size_t(x - 1)]);
  }
};

// A shopkeeper watches his wares only where his floor is lit: on a dark floor
// he sees no farther than the cells beside the hero, and a hero two steps from
// him is told he can steal. Every building of the village that has a keeper or
// goods is lit all over, keepers and wares on the light.
TEST_F(VillagePlacesTest, EveryKeeperAndEveryWareOfTheVillageStandsInTheLight) {
  for (const char* name : {"RNDALCH", "RNDARM", "RNDWEAP", "RNDTR", "RNDHOME"}) {
    const classic::LevelRecord rec = level(name);
    int lit = 0, dark = 0;
    for (int y = 1; y <= 23; ++y)
      for (int x = 1; x <= 40; ++x) {
        lit += cell(rec, x, y) == kLitFloor;
        dark += cell(rec, x, y) == kFloor;
      }
    EXPECT_GT(lit, 0) << name;
    EXPECT_EQ(dark, 0) << name << " has dark floor";
    int placed = 0;
    for (const classic::MapStuff& m : objects(name)) {
      const bool keeper = m.kind == 4, ware = m.kind == 1 || m.kind == 2 || m.kind == 3 || m.kind == 6 || m.kind == 7;
      if (!keeper && !ware) continue;
      ++placed;
      EXPECT_EQ(cell(rec, m.x, m.y), kLitFloor)
          << name << ": " << (keeper ? "keeper " : "ware ") << m.value << " at " << int(m.x) << "," << int(m.y);
    }
    EXPECT_GT(placed, 0) << name;
  }
}

}  // namespace
}  // namespace caveforg
