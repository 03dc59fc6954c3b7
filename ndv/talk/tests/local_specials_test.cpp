// The local specials: wolves and Njerpez in the scene, written for the
// knowledge writer.
#include "ndv/talk/local_specials.h"

#include <gtest/gtest.h>

#include "ndv/talk/tests/talk_fixture.h"

namespace ndv::testing {
namespace {

class LocalSpecialsTest : public TalkTest {
 protected:
  std::string specials() {
    std::ifstream in(drive() / "LOCAL.SPC");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(LocalSpecialsTest, WolvesAndNjerpezOfTheScene) {
  loaded_map.map_level = kLocalMapKind;
  write_local_specials();
  EXPECT_EQ(specials(), "");
  scene_creatures.creature_table[1].body = kBodyHuman;
  record_bytes::set_text(scene_creatures.creature_table[1].shown_name, 40, "Njerpez raider");
  scene_creatures.creature_table[2].body = kBodyWolf;
  thing_list[0] = {40, 20, kThingCreature, 1, 1001};
  thing_list[1] = {41, 20, kThingCreature, 1, 1002};
  write_local_specials();
  EXPECT_EQ(specials(), "WOLF\r\nNJERPEZ\r\n");
  loaded_map.map_level = kWorldMapKind;
  pc::reset_scene_state();
  write_local_specials();
  EXPECT_EQ(specials(), "WOLF\r\nNJERPEZ\r\n");  // the world map leaves the file as it was
}

}  // namespace
}  // namespace ndv::testing
