// A character walks into a village, on to its middle and faces east, and the
// test makes it a scene of its own: an open square laid round him, a knife
// given into his hand, and four of the world's beings from his creature file
// set for it: a woman who greets him, a soldier who does not like his knife, a
// wolf and his own dog on a leash. He looks with F3 at the soldier, penned by
// a fence at a table, waits a few turns and steps on; the notes are read back
// from the snapshots' notebox in the game's font, and the saved files tell
// where everyone ended up, and that a load and a save at once leave them so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/creatures/creature.h"
#include "ndv/items/object_record.h"
#include "ndv/world/thing_record.h"
#include "ndv/tests/world_walk_fixture.h"

namespace {

namespace fs = std::filesystem;
using ndv_program::Image;
using ndv_program::read_png;
using ndv_program::WorldWalk;

class VillageLife : public WorldWalk {
 protected:
  static std::string name_of(const ndv::Creature& c) { return field(c.shown_name, sizeof c.shown_name); }

  std::string font() { return text_of("NDV.FNT"); }
  std::string notes_of(const char* snap) {
    Image shot;
    EXPECT_TRUE(read_png(folder_ / "snaps" / (std::string(snap) + ".png"), &shot)) << snap;
    if (shot.width == 0) return {};
    return ndv_program::notebox_text(shot, font());
  }
  static ndv::Thing thing_at(const std::string& things, size_t at) {
    return ndv::read_thing(std::span<const uint8_t, ndv::kThingBytes>(
        reinterpret_cast<const uint8_t*>(things.data() + at), ndv::kThingBytes));
  }

  // The beings of the scene: the creature file and their numbers in it, and
  // the village's things file.
  struct Scene {
    std::vector<ndv::Creature> all;
    int wolf = 0, dog = 0, soldier = 0, woman = 0;
    fs::path things_file;
  };
  // The steps of the scene (below).
  void ready_the_four(Scene* scene);
  void clear_the_square_and_pen_the_soldier();
  void put_the_four_on_the_square(Scene* scene);
  void a_knife_given_into_his_hand();
  void look_wait_and_step();
  void check_the_notes(const Scene& scene);
  void check_the_saved_village(const Scene& scene);
  void loaded_and_saved_at_once(const Scene& scene);
  // The cell of the being of the name in the saved village's things file,
  // (0, 0) when none is there, and his record.
  std::pair<int, int> saved_cell(const Scene& scene, const std::string& name, ndv::Creature* out);
  // The keys from where his record stands him to the world map: turned north,
  // up to the village's north edge and over it.
  std::string out_over_the_north_edge() {
    std::string keys = turn_to(2);
    for (int row = his_map_cell().second; row >= 1; --row) keys += "{Up}";
    return keys + "y";
  }
};

// The scene: he stands at (40, 24) looking east over open ground; the soldier
// four steps ahead in a pen, the woman five ahead and three to the south, the
// wolf eight ahead on his row, the dog three behind him.
constexpr int kStandX = 40, kStandY = 24;
using ndv_program::kFence;
using ndv_program::kTable;

// The wolf, the dog, the soldier and the woman of his creature file, awake
// and calm, each set for the scene.
void VillageLife::ready_the_four(Scene* scene) {
  // His creature file: the beings the village will take in.
  const fs::path roster = fs::path("AINO") / "CONSTANT.CRE";
  scene->all = creature_file(roster);
  std::vector<ndv::Creature>& all = scene->all;
  const int wolf = first(all, [](const ndv::Creature& c) { return name_of(c) == "Wolf"; });
  const int dog = first(all, [](const ndv::Creature& c) { return name_of(c) == "Dog"; });
  const int soldier = first(all, [](const ndv::Creature& c) { return c.relation == ndv::kRelationSoldier; });
  const int woman = first(all, [](const ndv::Creature& c) { return c.relation == ndv::kRelationWoman; });
  ASSERT_GT(wolf, 0);
  ASSERT_GT(dog, 0);
  ASSERT_GT(soldier, 0);
  ASSERT_GT(woman, 0);
  scene->wolf = wolf, scene->dog = dog, scene->soldier = soldier, scene->woman = woman;
  for (int n : {wolf, dog, soldier, woman}) {
    ndv::Creature& c = all[size_t(n)];
    c.mode = ndv::kModeIdle;
    c.activity = 4;  // awake at any hour
    c.posture = 0;
    c.injury = c.bleeding = 0;
    c.fight_state = 0;
    c.greeting = 0;
    c.timer_kind = 0;
  }
  all[size_t(wolf)].temperament = 6;  // goes for whoever it sees
  all[size_t(dog)].relation = ndv::kRelationLeashed;
  all[size_t(soldier)].attitude = 0;  // no questions: no villains about
  all[size_t(soldier)].patience = 9;
  all[size_t(woman)].greeting = 1;
  store_creatures(roster, all, {wolf, dog, soldier, woman});
}

void VillageLife::clear_the_square_and_pen_the_soldier() {
  // The village map: open ground round him, the rest as it was made. A line
  // of the map is a blank, then one glyph a cell of the centre map.
  const fs::path map_file = fs::path("AINO") / "TAA4525.map";
  std::vector<std::string> rows = map_rows(map_file);
  ASSERT_GE(rows.size(), 24u);
  for (int y = kStandY - 4; y <= kStandY + 4; ++y)
    for (int x = kStandX - 5; x <= kStandX + 10; ++x) {
      std::string& row = rows[size_t(y - ndv::kMapOffsetY)];
      ASSERT_GT(row.size(), size_t(x - ndv::kMapOffsetX)) << "row " << y << ": " << row;
      row[size_t(x - ndv::kMapOffsetX)] = char(ndv_program::kGround);
    }
  // The soldier stands in a fenced pen, so he is still where he was put when
  // F3 looks at him, whoever else has stepped on. A fence stops feet, not
  // eyes. He stands at a table there: no open ground, but a cell a person
  // may stand on, and a load leaves him on it.
  for (int y = kStandY - 1; y <= kStandY + 1; ++y)
    for (int x = kStandX + 3; x <= kStandX + 5; ++x)
      if (x != kStandX + 4 || y != kStandY) rows[size_t(y - ndv::kMapOffsetY)][size_t(x - ndv::kMapOffsetX)] = char(kFence);
  rows[size_t(kStandY - ndv::kMapOffsetY)][size_t(kStandX + 4 - ndv::kMapOffsetX)] = char(kTable);
  store_map_rows(map_file, rows);
}

void VillageLife::put_the_four_on_the_square(Scene* scene) {
  // Its things: none of the village's own folk, and the four on the square
  // (the file's cells count from 1 at the centre map's corner).
  // (The village's maker names it in lower case; the game finds either.)
  scene->things_file = fs::path("AINO") / (exists("AINO/TAA4525.DAT") ? "TAA4525.DAT" : "TAA4525.dat");
  const fs::path& things_file = scene->things_file;
  std::string things = text_of(things_file);
  ASSERT_EQ(things.size(), size_t(ndv::kThingListSize * ndv::kThingBytes)) << [&] {
    std::string names;
    for (const auto& e : fs::directory_iterator(folder_ / "AINO")) names += e.path().filename().string() + " ";
    return names;
  }();
  std::string kept;
  for (size_t at = 0; at < things.size(); at += ndv::kThingBytes) {
    const ndv::Thing t = thing_at(things, at);
    if (ends_list(t)) break;
    const int x = t.x + ndv::kMapOffsetX, y = t.y + ndv::kMapOffsetY;
    const bool on_square = std::abs(x - kStandX) <= 10 && std::abs(y - kStandY) <= 4;
    const bool folk = t.kind == ndv::kThingCreature || t.kind == ndv::kThingHiddenPerson;
    if (!folk && !on_square) kept += things.substr(at, ndv::kThingBytes);
  }
  auto put = [&](int number, int x, int y) { kept += being_thing(number, x, y); };
  put(scene->soldier, kStandX + 4, kStandY);
  put(scene->woman, kStandX + 5, kStandY + 3);
  put(scene->wolf, kStandX + 8, kStandY);
  put(scene->dog, kStandX - 3, kStandY);
  kept.resize(things.size(), '\0');
  pc::testing::write_file(folder_ / things_file, kept);
}

void VillageLife::a_knife_given_into_his_hand() {
  // A knife in his hand, his only thing.
  ndv::ObjectRecord knife{};
  knife.object_class = ndv::kClassWeapon;
  std::strcpy(knife.name, "Knife");
  knife.weight = 0.3f;
  knife.flags = ndv::kWieldedPrimary;
  carry_only(add_own_object(knife));
}

void VillageLife::look_wait_and_step() {
  // F3 on the penned soldier; then three turns waited and two steps east.
  std::string keys = std::string(ndv_program::kLoadAndPlay) + "{snap arrived}{F3}";
  for (int i = 0; i < 4; ++i) keys += "{wait 300}{Right}";
  keys += "{wait 300}{Enter}{wait 500}{snap look} {wait 500}.{snap turn1}.{snap turn2}.{snap turn3}{Up}{snap step1}{Up}{snap step2}";
  keys += ndv_program::kSaveAndQuit;
  auto result = run(keys);
  ASSERT_EQ(result.exit_code, 0) << result.output;
}

void VillageLife::check_the_notes(const Scene& scene) {
  // The notes, read off the snapshots, one text.
  const std::vector<ndv::Creature>& all = scene.all;
  const int soldier = scene.soldier, woman = scene.woman;
  std::string notes;
  for (const char* snap : {"arrived", "look", "turn1", "turn2", "turn3", "step1", "step2"}) notes += notes_of(snap);
  for (char& c : notes) c = c == '\n' ? ' ' : c;
  auto shown = [&](const std::string& note) { return notes.find(note) != std::string::npos; };
  EXPECT_TRUE(shown(name_of(all[size_t(woman)]) + " greets you.")) << notes;
  EXPECT_TRUE(shown(name_of(all[size_t(soldier)]) + " says: \"Hey! Could you put your weapon away!\"")) << notes;
  EXPECT_TRUE(shown(name_of(all[size_t(soldier)]) + " says: \"Don't come any closer with that weapon!\"")) << notes;
  EXPECT_TRUE(shown("Wolf rushes at you!")) << notes;
  EXPECT_TRUE(shown("Choose a square with the cursor keys; ENTER takes it, ESC cancels.")) << "F3: " << notes;
  const std::string look = notes_of("look");
  EXPECT_NE(look.find(name_of(all[size_t(soldier)])), std::string::npos) << "F3 on the soldier: " << look;
  EXPECT_EQ(look.find("Ground"), std::string::npos) << look;
}

std::pair<int, int> VillageLife::saved_cell(const Scene& scene, const std::string& name, ndv::Creature* out) {
  const std::vector<ndv::Creature> area = creature_file(fs::path("AINO") / "AINO.CRS");
  const std::string saved_things = text_of(scene.things_file);
  for (size_t at = 0; at + ndv::kThingBytes <= saved_things.size(); at += ndv::kThingBytes) {
    const ndv::Thing t = thing_at(saved_things, at);
    const int32_t id = t.id;
    if (t.kind != ndv::kThingCreature || id < ndv::kCreatureIdBase || size_t(id - ndv::kCreatureIdBase) >= area.size())
      continue;
    if (name_of(area[size_t(id - ndv::kCreatureIdBase)]) != name) continue;
    *out = area[size_t(id - ndv::kCreatureIdBase)];
    return std::pair{t.x + ndv::kMapOffsetX, t.y + ndv::kMapOffsetY};
  }
  return std::pair{0, 0};
}

void VillageLife::check_the_saved_village(const Scene& scene) {
  // The saved village: the woman greeted once, the soldier's patience worn,
  // the wolf on the attack, the dog at his side.
  const ndv::Player saved = record();
  const std::vector<ndv::Creature>& all = scene.all;
  const int soldier = scene.soldier, woman = scene.woman;
  auto where = [&](const std::string& name, ndv::Creature* out) { return saved_cell(scene, name, out); };
  ndv::Creature c{};
  where(name_of(all[size_t(woman)]), &c);
  EXPECT_EQ(c.greeting, 11) << "greeted once";
  where(name_of(all[size_t(soldier)]), &c);
  EXPECT_LT(c.patience, 9);
  where("Wolf", &c);
  EXPECT_EQ(c.mode, ndv::kModeAttacking);
  const auto [dog_x, dog_y] = where("Dog", &c);
  EXPECT_EQ(c.relation, ndv::kRelationLeashed);
  EXPECT_LE(std::max(std::abs(dog_x - saved.saved_x), std::abs(dog_y - saved.saved_y)), 2)
      << "the dog at " << dog_x << "," << dog_y << ", he at " << int(saved.saved_x) << "," << int(saved.saved_y);
}

void VillageLife::loaded_and_saved_at_once(const Scene& scene) {
  // Loaded and saved at once: the four where they stood, the soldier at his
  // table, the wolf that was rushing at him on its cell.
  auto cells = [&] {
    std::vector<std::pair<int, int>> four;
    ndv::Creature c{};
    for (int number : {scene.soldier, scene.woman, scene.wolf, scene.dog})
      four.push_back(saved_cell(scene, name_of(scene.all[size_t(number)]), &c));
    return four;
  };
  const std::vector<std::pair<int, int>> stood = cells();
  ASSERT_EQ(stood[0], std::pair(kStandX + 4, kStandY)) << "the soldier at his table";
  auto result = run(std::string(ndv_program::kLoadAndPlay) + "{snap loaded}" + ndv_program::kSaveAndQuit);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  EXPECT_EQ(cells(), stood);
}

TEST_F(VillageLife, AGreetingAWarningALookAWolfAndALeashedDog) {
  ASSERT_NO_FATAL_FAILURE(walk_into_the_village());
  ASSERT_NO_FATAL_FAILURE(walk_in_the_village_to(kStandX, kStandY));
  Scene scene;
  ASSERT_NO_FATAL_FAILURE(ready_the_four(&scene));
  ASSERT_NO_FATAL_FAILURE(clear_the_square_and_pen_the_soldier());
  ASSERT_NO_FATAL_FAILURE(put_the_four_on_the_square(&scene));
  ASSERT_NO_FATAL_FAILURE(a_knife_given_into_his_hand());
  ASSERT_NO_FATAL_FAILURE(look_wait_and_step());
  ASSERT_NO_FATAL_FAILURE(check_the_notes(scene));
  ASSERT_NO_FATAL_FAILURE(check_the_saved_village(scene));
  ASSERT_NO_FATAL_FAILURE(loaded_and_saved_at_once(scene));
}

// On the advanced course, chosen with F5 in the free game, the first task
// asks for a close look at a person. A dog and a soldier stand penned on the
// square, the dog four steps east and three south of him, the soldier four
// east: F3 on the dog
// leaves the task open (F5 names it again), F3 on the soldier does it (F5
// congratulates him on it).
TEST_F(VillageLife, TheCoursesCloseLookIsDoneAtAPersonNotAtAnAnimal) {
  ASSERT_NO_FATAL_FAILURE(walk_into_the_village());
  ASSERT_NO_FATAL_FAILURE(walk_in_the_village_to(kStandX, kStandY));
  Scene scene;
  ASSERT_NO_FATAL_FAILURE(ready_the_four(&scene));
  scene.all[size_t(scene.dog)].relation = ndv::kRelationNone;
  // The soldier bare of things, so that the look at him fits the notebox.
  ndv::Creature& soldier = scene.all[size_t(scene.soldier)];
  soldier.wielded = 0;
  std::memset(soldier.worn, 0, sizeof soldier.worn);
  std::memset(soldier.Item, 0, sizeof soldier.Item);
  std::memset(soldier.item_count, 0, sizeof soldier.item_count);
  store_creatures(fs::path("AINO") / "CONSTANT.CRE", scene.all, {scene.dog, scene.soldier});
  ASSERT_NO_FATAL_FAILURE(clear_the_square_and_pen_the_soldier());
  // A pen for the dog too, south of the soldier's, in his sight.
  const fs::path map_file = fs::path("AINO") / "TAA4525.map";
  std::vector<std::string> rows = map_rows(map_file);
  for (int y = kStandY + 2; y <= kStandY + 4; ++y)
    for (int x = kStandX + 3; x <= kStandX + 5; ++x)
      if (x != kStandX + 4 || y != kStandY + 3) rows[size_t(y - ndv::kMapOffsetY)][size_t(x - ndv::kMapOffsetX)] = char(kFence);
  store_map_rows(map_file, rows);
  scene.things_file = fs::path("AINO") / (exists("AINO/TAA4525.DAT") ? "TAA4525.DAT" : "TAA4525.dat");
  std::string things = text_of(scene.things_file), kept;
  for (size_t at = 0; at < things.size(); at += ndv::kThingBytes) {
    const ndv::Thing t = thing_at(things, at);
    if (ends_list(t)) break;
    if (t.kind != ndv::kThingCreature && t.kind != ndv::kThingHiddenPerson) kept += things.substr(at, ndv::kThingBytes);
  }
  kept += being_thing(scene.soldier, kStandX + 4, kStandY) + being_thing(scene.dog, kStandX + 4, kStandY + 3);
  kept.resize(things.size(), '\0');
  pc::testing::write_file(folder_ / scene.things_file, kept);

  const std::string look_east = "{F3}{wait 300}{Right}{wait 300}{Right}{wait 300}{Right}{wait 300}{Right}{wait 300}";
  const std::string look_at_dog = look_east + "{Down}{wait 300}{Down}{wait 300}{Down}{wait 300}{Enter}{wait 500}";
  const std::string look_at_soldier = look_east + "{Enter}{wait 500}";
  const std::string keys = std::string(ndv_program::kLoadAndPlay) + "{F5}{wait 1000}3{wait 1000}{snap chosen}{F5}{wait 1000}{snap first}{Esc}{wait 1000}" +
                           look_at_dog + "{snap dog}{F5}{wait 1000}{snap open}{Esc}{wait 1000}" + look_at_soldier +
                           "{snap soldier}{F5}{wait 1000}{snap done}{Esc}{wait 1000} {wait 500}" + ndv_program::kSaveAndQuit;
  auto result = run(keys);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  // The task screen's heading and the task's title, outlined on its top box.
  auto shows = [&](const char* shot, const std::string& text) {
    Image image;
    EXPECT_TRUE(read_png(folder_ / "snaps" / (std::string(shot) + ".png"), &image)) << shot;
    return image.width > 0 && ndv_program::find_outlined_text(image, font(), text, 10, 20, 790, 50).ink >= 0;
  };
  EXPECT_NE(notes_of("dog").find("Dog"), std::string::npos) << notes_of("dog");
  EXPECT_TRUE(shows("open", "Title of your next task is:"));
  EXPECT_TRUE(shows("open", "A face in the crowd"));
  EXPECT_NE(notes_of("soldier").find(name_of(scene.all[size_t(scene.soldier)])), std::string::npos) << notes_of("soldier");
  EXPECT_TRUE(shows("done", "CONGRATULATIONS! You've succesfully accomplished this task:"));
  EXPECT_TRUE(shows("done", "A face in the crowd"));
}

// He walks into the village, drops his knife and is saved; loaded again, he
// leaves the village over its north edge, is saved on the world map, and the
// next time walks back in. The knife lies where he dropped it, every villager
// is still in the village with his own record, and a load and save at once
// keeps each of them on the cell where he stood, one at a table too; so does
// a load after another game of the same run, back at the title.
TEST_F(VillageLife, HisKnifeAndEveryVillagerOutlastASaveALoadAndAWalkAway) {
  ASSERT_NO_FATAL_FAILURE(walk_into_the_village());
  struct Stored {
    int x, y, kind, count;
    int32_t id;
  };
  auto village_things = [&] {
    const fs::path file = fs::path("AINO") / (exists("AINO/TAA4525.DAT") ? "TAA4525.DAT" : "TAA4525.dat");
    const std::string bytes = text_of(file);
    EXPECT_EQ(bytes.size(), size_t(ndv::kThingListSize * ndv::kThingBytes));
    std::vector<Stored> things;
    for (size_t at = 0; at + ndv::kThingBytes <= bytes.size(); at += ndv::kThingBytes) {
      const ndv::Thing t = thing_at(bytes, at);
      if (t.kind != ndv::kThingNone) things.push_back({t.x, t.y, t.kind, t.count, t.id});
    }
    return things;
  };
  // The villagers by number: where each stands, and his name.
  using Villagers = std::map<int32_t, std::pair<std::pair<int, int>, std::string>>;
  auto villagers = [&] {
    const std::vector<ndv::Creature> area = creature_file(fs::path("AINO") / "AINO.CRS");
    Villagers found;
    for (const Stored& t : village_things()) {
      if (t.kind != 4 && t.kind != 5) continue;
      EXPECT_TRUE(t.x >= 1 && t.x <= 48 && t.y >= 1 && t.y <= 23) << t.id << " at " << t.x << "," << t.y;
      EXPECT_TRUE(t.id >= ndv::kCreatureIdBase && size_t(t.id - ndv::kCreatureIdBase) < area.size()) << t.id;
      if (t.id < ndv::kCreatureIdBase || size_t(t.id - ndv::kCreatureIdBase) >= area.size()) continue;
      EXPECT_NE(area[size_t(t.id - ndv::kCreatureIdBase)].body, 0) << t.id;
      found[t.id] = {{t.x, t.y}, name_of(area[size_t(t.id - ndv::kCreatureIdBase)])};
    }
    return found;
  };
  auto knife_cell = [&](int32_t knife) {
    std::vector<std::pair<int, int>> cells;
    for (const Stored& t : village_things())
      if (t.kind == 1 && t.id == knife) cells.push_back({t.x, t.y});
    return cells;
  };
  const int32_t knife = record().inventory_ids[0];
  ASSERT_GE(knife, ndv::kFirstInstanceId) << "his knife, the first thing of his pack";
  auto run_ok = [&](const std::string& keys) {
    auto result = run(std::string(ndv_program::kLoadAndPlay) + keys + ndv_program::kSaveAndQuit);
    ASSERT_EQ(result.exit_code, 0) << result.output;
  };

  // Loaded and saved at once, as he walked in: everyone where he stood.
  const Villagers walked_in = villagers();
  ASSERT_NO_FATAL_FAILURE(run_ok("{snap walked-in}"));
  EXPECT_EQ(villagers(), walked_in);

  // Drop: the first thing of his pack, then out of the chooser.
  ASSERT_NO_FATAL_FAILURE(run_ok("d{wait 500}a{wait 500}{Esc}{wait 500}{snap dropped}"));
  ndv::Player saved = record();
  ASSERT_EQ(field(saved.map_name, sizeof saved.map_name), "TAA4525");
  for (int32_t id : saved.inventory_ids) EXPECT_NE(id, knife) << "no longer in his pack";
  const std::vector<std::pair<int, int>> dropped = {{saved.saved_x - ndv::kMapOffsetX, saved.saved_y - ndv::kMapOffsetY}};
  EXPECT_EQ(knife_cell(knife), dropped);
  const Villagers before = villagers();
  EXPECT_GT(before.size(), 10u) << "the village's people";

  // Away: turned round and over the north edge onto the world map.
  ASSERT_NO_FATAL_FAILURE(run_ok(out_over_the_north_edge() + "{wait 2000}{snap left}"));
  ASSERT_EQ(his_map_name(), "NDVAA") << "on the world map";
  EXPECT_EQ(knife_cell(knife), dropped);
  auto numbers_and_names = [](const Villagers& v) {
    std::map<int32_t, std::string> names;
    for (const auto& [number, place] : v) names[number] = place.second;
    return names;
  };
  EXPECT_EQ(numbers_and_names(villagers()), numbers_and_names(before));

  // Back: a step south onto the village.
  ASSERT_NO_FATAL_FAILURE(run_ok("{Left}{Left}{Left}{Left}{Up}{wait 2000} {wait 2000}{snap back}"));
  ASSERT_EQ(his_map_name(), "TAA4525") << "in the village again";
  EXPECT_EQ(knife_cell(knife), dropped);
  const Villagers back = villagers();
  EXPECT_EQ(numbers_and_names(back), numbers_and_names(before));

  // Loaded and saved at once: everyone where he stood.
  ASSERT_NO_FATAL_FAILURE(run_ok("{snap loaded}"));
  EXPECT_EQ(villagers(), back);
  EXPECT_EQ(knife_cell(knife), dropped);

  // Saved to the title and loaded again in the same run, then saved: still
  // everyone where he stood.
  ASSERT_NO_FATAL_FAILURE(run_ok(std::string(ndv_program::kSaveToTheTitleAndLoadAgain) + "{snap again}"));
  EXPECT_EQ(villagers(), back);
  EXPECT_EQ(knife_cell(knife), dropped);
}

}  // namespace
