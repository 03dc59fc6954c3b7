// The sheets of a saved world, read by the knowledge writer, corrupted and
// cut short a few thousand ways: each is read with counts that fit a sheet,
// and the writer still ends with a whole script.
#include <gtest/gtest.h>

#include <random>

#include "ndv/talk/knowledge_writer.h"
#include "ndv/talk/region_knowledge.h"
#include "ndv/talk/tests/knowledge_fixture.h"

namespace ndv::testing {
namespace {

TEST_F(KnowledgeTest, CorruptSheetsAreReadSanely) {
  const std::string good = sheet_text({{3, 3, kLakeCell}, {9, 20, kCaveCell}, {40, 1, kVillageCell}});
  record_bytes::set_text(scene_creatures.partner_record.personal_name, 16, "Aino");
  scene_creatures.partner_record.relation = kRelationChild;  // tells no legend, so the script ends with a block's end
  write_partner_file();
  std::mt19937 random(20261215);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes = good;
    const int changes = int(random() % 8);
    for (int i = 0; i < changes; ++i) bytes[random() % bytes.size()] = char(random() % 256);
    if (random() % 3 == 0) bytes.resize(random() % bytes.size());
    if (random() % 4 == 0 && !bytes.empty())
      bytes.insert(random() % bytes.size(), std::string(random() % 700, char(random() % 256)));
    std::ofstream(drive() / "HERO" / "NDVKK.MAP", std::ios::binary) << bytes;
    SheetCell cell;
    read_sheet_features("HERO\\NDVKK.MAP", &cell);
    ASSERT_EQ(cell.present, 1) << round;
    ASSERT_LE(cell.water, 24 * 48) << round;
    if (round % 200 != 0) continue;
    std::ofstream(drive() / "HERO" / "NDVLJ.MAP", std::ios::binary) << bytes.substr(bytes.size() / 2);
    write_general_topics();
    const std::string& script = knowledge_state.script;
    ASSERT_GE(script.size(), 6u) << round;
    ASSERT_EQ(script.substr(script.size() - 6), "*END*\n") << round;
  }
}

}  // namespace
}  // namespace ndv::testing
