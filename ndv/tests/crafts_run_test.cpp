// A character of the title menu, played once, set down on a clearing laid
// round him, a tall spruce east of him and a lake west, with an iron axe in
// hand, a slender trunk and a club in his pack, who knows the FISHING and
// TIMBERCRAFT skills well and the sleeping permission. Headless he makes wooden stakes from the Make
// menus through the requirement dialog, fells the spruce from the skills page,
// asks the forest for leave to sleep from the rituals screen and hears its
// words, and lands a fish with the club. The saved record holds the stakes,
// the fish, the permission and the acts counted. With a net for all his pack
// he throws it into the lake and then swims that way: the net in the way
// refuses the swim, which is told as no crossing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/base/record_bytes.h"
#include "ndv/items/object_database.h"
#include "ndv/items/object_record.h"
#include "ndv/world/thing_record.h"
#include "ndv/tests/world_walk_fixture.h"

namespace {

namespace fs = std::filesystem;
using ndv_program::Image;
using ndv_program::read_png;
using ndv_program::WorldWalk;
using pc::testing::write_file;

constexpr int kSpruce = 15;
using ndv_program::kGround;
using ndv_program::kLake;
constexpr int kSleepPermission = 4;

class CraftsRunWithSureSkills : public WorldWalk {
 protected:
  static ndv::ObjectRecord thing(uint8_t object_class, uint8_t type, const char* name, const char* second,
                                 float weight, uint8_t flags = 0) {
    ndv::ObjectRecord o{};
    o.object_class = object_class;
    o.type = type;
    ndv::record_bytes::set_text(o.name, sizeof o.name, name);
    ndv::record_bytes::set_text(o.second_text, sizeof o.second_text, second);
    o.class_bytes[0] = o.class_bytes[1] = 100;
    o.quality = 9;
    o.weight = o.full_weight = weight;
    o.flags = flags;
    return o;
  }

  // The character made and played once, then set down on a clearing the
  // test lays over the map he stands on, in his first morning. What no key of
  // a player gives him is given here, and the fixture's and this call's names
  // say so: the clearing; the axe, the trunk and the club as all his pack;
  // the two skills at 95 (FISHING and TIMBERCRAFT as all he knows, so that
  // they are the keys a and b), so that no craft fails at random; and the
  // sleeping permission as the one rite he knows.
  void set_down_on_a_laid_clearing_with_a_given_kit_and_rite() {
    ASSERT_TRUE(start_from_played_save());
    // Open ground, spruce to the east of where he stands, the lake to the
    // west; no things.
    const auto [x, y] = his_map_cell();
    ASSERT_TRUE(x >= 10 && x <= 47 && y >= 5 && y <= 17) << "the clearing fits round him at " << x << "," << y;
    std::vector<std::string> rows(23, std::string(48, char(kGround)));
    for (int row = y - 4; row <= y + 6; ++row) rows[size_t(row - 1)].replace(size_t(x - 10), 9, 9, char(kLake));
    for (int row = y - 2; row <= y + 4; ++row) rows[size_t(row - 1)][size_t(x)] = char(kSpruce);
    lay_his_map("LOCAL!", rows);
    lay_his_things({});

    const int32_t axe = add_own_object(thing(ndv::kClassWeapon, 3, "Iron axe", "AXE", 3.0f, ndv::kWieldedPrimary));
    const int32_t trunk = add_own_object(thing(ndv::kClassTimber, 20, "Slender tree trunk", "", 10.0f));
    const int32_t club = add_own_object(thing(ndv::kClassWeapon, 1, "Club", "CLUB", 2.0f));
    ndv::Player p = record();
    std::memset(p.inventory_ids, 0, sizeof p.inventory_ids);
    std::memset(p.inventory_counts, 0, sizeof p.inventory_counts);
    const int32_t pack[] = {axe, trunk, club};
    for (int row = 0; row < 3; ++row) {
      p.inventory_ids[row] = pack[row];
      p.inventory_counts[row] = 1;
    }
    p.skill_table = ndv::SkillTable{};
    ndv::record_bytes::set_text(p.skill_table.names[0], ndv::kSkillNameBytes, "FISHING");
    ndv::record_bytes::set_text(p.skill_table.names[1], ndv::kSkillNameBytes, "TIMBERCRAFT");
    p.skill_table.level[0] = p.skill_table.level[1] = 95;
    std::memset(p.rituals_known, 0, sizeof p.rituals_known);
    std::memset(p.rituals_unlearnt, 0, sizeof p.rituals_unlearnt);
    std::memset(p.obligations, 0, sizeof p.obligations);
    p.rituals_known[0] = kSleepPermission;
    store(p);
  }

  // Each row of the pack: its object's name and count.
  std::vector<std::pair<std::string, int>> pack_of(const ndv::Player& p) {
    const std::string objects = text_of(fs::path("AINO") / "AINO.OBJ");
    const std::string catalogue = text_of(fs::path("AINO") / "CONSTANT.OBJ");
    std::vector<std::pair<std::string, int>> rows;
    for (int row = 0; row < ndv::kInventoryRows; ++row) {
      const int32_t id = p.inventory_ids[row];
      if (id == 0) continue;
      const bool own = id >= ndv::kFirstInstanceId;
      const std::string& file = own ? objects : catalogue;
      const size_t at = size_t(own ? id - ndv::kFirstInstanceId : id) * ndv::kObjectRecordBytes;
      if (at + ndv::kObjectRecordBytes > file.size()) continue;
      std::vector<uint8_t> bytes(file.begin() + long(at), file.begin() + long(at + ndv::kObjectRecordBytes));
      const ndv::ObjectRecord o =
          ndv::read_object_record(std::span<const uint8_t, ndv::kObjectRecordBytes>(bytes.data(), bytes.size()));
      rows.emplace_back(field(o.name, sizeof o.name), p.inventory_counts[row]);
    }
    return rows;
  }
  static std::string ascii_upper(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
  }
  static int count_of(const std::vector<std::pair<std::string, int>>& pack, const std::string& name) {
    int n = 0;
    for (const auto& [what, count] : pack)
      if (what == name) n += count;
    return n;
  }
};

TEST_F(CraftsRunWithSureSkills, StakesATreeARitualAndAFish) {
  ASSERT_NO_FATAL_FAILURE(set_down_on_a_laid_clearing_with_a_given_kit_and_rite());
  const ndv::Player before = record();
  const std::string keys = std::string(ndv_program::kLoadAndPlay) +
                           // Make: wooden items, a wooden stake; the axe in hand cuts,
                           // the trunk is chosen from the pack; Space past the dialog's
                           // more-prompt, and the stakes' minutes pass.
                           "{snap start}M{wait 1000}1{wait 1000}3{wait 1000}{snap need}c{wait 2000}{snap made} {wait 60000}" +
                           // The skills page, TIMBERCRAFT, fell a tree, the spruce east.
                           "S{wait 1000}b{wait 1000}1{wait 1000}6{wait 2000} {wait 60000}{snap felled}" +
                           // The rituals screen, the sleeping permission, its words.
                           "{F4}{wait 3000}{snap rituals}{Enter}{wait 60000}{snap words} {wait 3000}" +
                           // The skills page, FISHING, the club.
                           "S{wait 1000}a{wait 1000}{snap gear}a{wait 60000}{snap fished}" +
                           ndv_program::kSaveAndQuit;
  auto result = run(keys);
  EXPECT_EQ(result.exit_code, 0) << result.output;
  for (const char* snap : {"start", "need", "made", "felled", "rituals", "words", "gear", "fished"})
    EXPECT_TRUE(exists(fs::path("snaps") / (std::string(snap) + ".png"))) << snap;
  Image start, need, rituals, words;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "start.png", &start));
  ASSERT_TRUE(read_png(folder_ / "snaps" / "need.png", &need));
  ASSERT_TRUE(read_png(folder_ / "snaps" / "rituals.png", &rituals));
  ASSERT_TRUE(read_png(folder_ / "snaps" / "words.png", &words));
  EXPECT_GT(differing_pixels(start, need, 500, 190, 795, 390), 20000) << "the requirement dialog's panel";
  EXPECT_GT(differing_pixels(start, need, 15, 30, 465, 490), 50000) << "the pack to choose from";
  // While the trunk is chosen the panel asks for it; once it is chosen, all
  // is ticked and nothing more is asked.
  const std::string font = text_of("NDV.FNT");
  const std::string asked = ndv_program::read_text(need, font, 505, 360, 792, 387);
  EXPECT_NE(asked.find("Select SLENDER TRUNK now\nor press [ESC] to cancel"), std::string::npos) << asked;
  Image made;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "made.png", &made));
  EXPECT_EQ(ndv_program::read_text(made, font, 530, 250, 792, 290), "CUTTING WEAPON\nSLENDER TRUNK\n");
  EXPECT_EQ(colours_in(made, 503, 360, 791, 386), 1) << ndv_program::read_text(made, font, 505, 360, 792, 387);
  // Between the pack's frame and the hint box under it no caption of the map
  // information window shows cut in half.
  EXPECT_EQ(colours_in(need, 24, 526, 456, 534), 1) << "the strip above the hint box";
  EXPECT_GT(differing_pixels(start, rituals, 15, 30, 465, 490), 100000) << "the rituals screen over its grove";
  EXPECT_GT(differing_pixels(start, words, 45, 40, 420, 185), 20000) << "the rite's words in their box";

  const ndv::Player p = record();
  const auto pack = pack_of(p);
  std::string listed;
  for (const auto& [name, count] : pack) listed += name + " x" + std::to_string(count) + "; ";
  EXPECT_EQ(count_of(pack, "Wooden stake"), 3) << listed;
  EXPECT_EQ(count_of(pack, "Slender tree trunk"), 0) << listed;
  int fish = 0;
  for (const auto& [name, count] : pack)
    for (const char* kind : {"PIKE", "ROACH", "PERCH"})
      if (ascii_upper(name) == kind) fish += count;
  EXPECT_EQ(fish, 1) << listed;
  EXPECT_EQ(p.obligations[kSleepPermission], 200);
  EXPECT_GT(p.guardian_acts, before.guardian_acts);
}

// On the same clearing, with a net as all his pack and SWIMMING known
// besides (the skills page's key c): the net thrown into the lake beside him
// lies in his way, and the swim that way is refused, told as no crossing;
// he stays on the shore.
TEST_F(CraftsRunWithSureSkills, ASwimRefusedByTheNetInTheWayIsNoCrossing) {
  ASSERT_NO_FATAL_FAILURE(set_down_on_a_laid_clearing_with_a_given_kit_and_rite());
  carry_only(add_own_object(thing(ndv::kClassTool, 1, "Fishing net", "", 2.0f)));
  ndv::Player given = record();
  ndv::record_bytes::set_text(given.skill_table.names[2], ndv::kSkillNameBytes, "SWIMMING");
  given.skill_table.level[2] = 95;
  store(given);
  const auto [x, y] = his_map_cell();
  const std::string keys = std::string(ndv_program::kLoadAndPlay) +
                           // FISHING, the net, thrown west into the lake.
                           "S{wait 1000}a{wait 1000}a{wait 1000}4{wait 2000}{snap net}" +
                           // SWIMMING, west.
                           "S{wait 1000}c{wait 1000}4{wait 5000}{snap swim}" + ndv_program::kSaveAndQuit;
  auto result = run(keys);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  Image net, swim;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "net.png", &net));
  ASSERT_TRUE(read_png(folder_ / "snaps" / "swim.png", &swim));
  const std::string font = text_of("NDV.FNT");
  std::string thrown = ndv_program::notebox_text(net, font);
  EXPECT_NE(thrown.find("You set your net into the water."), std::string::npos) << thrown;
  std::string told = ndv_program::notebox_text(swim, font);
  std::replace(told.begin(), told.end(), '\n', ' ');
  EXPECT_NE(told.find("There are some items on your way."), std::string::npos) << told;
  EXPECT_EQ(told.find("swim across"), std::string::npos) << told;
  EXPECT_EQ(his_map_cell(), std::make_pair(x, y)) << "on the shore";
}

}  // namespace
