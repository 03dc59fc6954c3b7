// ndv run headless as a player starts it: the start-up order with its
// checkpoints, the setup file made with its defaults, the title pictures and the
// main menu, and Quit with the farewell screen and exit code 0.
#include <gtest/gtest.h>
#include <unistd.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <filesystem>
#include <vector>

#include "ndv/interface/graphics_mode.h"
#include "ndv/tests/program_fixture.h"
#include "platform/tests/run_program.h"

namespace {

namespace fs = std::filesystem;
using ndv_program::Image;
using ndv_program::NdvProgramTest;
using ndv_program::read_png;
using pc::testing::run_program;
using pc::testing::write_file;

// The first run: the screen caches' notice takes a key; the logo runs; the title
// waits for a key; the menu starts on its second entry, three steps down is Quit;
// the farewell and the exit text take a key each.
constexpr const char* kQuitScript =
    "{snap caches}x{wait 3000}{snap logo}{wait 30000}{snap title}x{wait 2000}"
    "{Down}{Down}{Down}{snap menu}{Enter}{wait 3000}{snap farewell}x{snap exit}x";

TEST_F(NdvProgramTest, StartsUpShowsTheTitleAndMenuAndQuitsThroughTheFarewell) {
  // Both spellings of the word, and two window granularities of the card.
  const struct {
    const char* word;
    const char* granularity;
  } runs[] = {{"NOSOUND", "64"}, {"nosound", "4"}};
  std::vector<uint8_t> first_menu;
  for (const auto& r : runs) {
    SCOPED_TRACE(r.granularity);
    fs::remove(folder_ / "SETUP.NDV");
    for (const char* cache : {"TASKER.SCR", "ARMOURC.SCR", "WOUNDS.SCR", "SKILLS.SCR", "RELIGIOUS.SCR", "PROFILE.SCR"})
      fs::remove(folder_ / cache);
    auto result = run(kQuitScript, {{"NDV_VESA_GRANULARITY", r.granularity}}, {r.word});
    EXPECT_EQ(result.exit_code, 0) << result.output;

    // The exit's text screen: the closing lines, waiting for the last key.
    const std::string screen = text_of(fs::path("snaps") / "exit.txt");
    size_t at = 0;
    for (const char* line : {"Thank you for playing The Tundravale.", "For latest news & updates visit NdV homepage:",
                             "Press a key ... "}) {
      size_t found = screen.find(line, at);
      ASSERT_NE(found, std::string::npos) << line << "\n" << screen;
      at = found;
    }

    // The checkpoint log, truncated again by the mode switch, ends with the title.
    const std::string log = text_of("NDVTEST.TXT");
    EXPECT_EQ(log.find("main()"), std::string::npos);
    EXPECT_NE(log.find("initgr()"), std::string::npos);
    EXPECT_NE(log.find("NdV_Start"), std::string::npos);

    // SETUP.NDV with its defaults: map on, fading on, sound off, volume MED, music on.
    const std::string setup = text_of("SETUP.NDV");
    ASSERT_EQ(setup.size(), 140u);
    std::string expected(140, '\0');
    expected[0] = 1;
    expected[4] = 1;
    expected[32] = char(128);
    expected[136] = 1;
    EXPECT_EQ(setup, expected);

    Image title, menu, farewell;
    ASSERT_TRUE(read_png(folder_ / "snaps" / "title.png", &title));
    ASSERT_TRUE(read_png(folder_ / "snaps" / "menu.png", &menu));
    ASSERT_TRUE(read_png(folder_ / "snaps" / "farewell.png", &farewell));
    ASSERT_EQ(menu.width, 800);
    // The title: the night sky is blue at the top, the lake pale below.
    EXPECT_GT(title.at(400, 200) & 0xFF, (title.at(400, 200) >> 16) & 0xFF);
    // The menu: the Quit entry on its bar, the other entries off it.
    EXPECT_EQ(menu.at(780, 41 + 94), menu.at(700, 41 + 94 + 5));
    EXPECT_NE(menu.at(780, 41 + 94), menu.at(780, 41 + 47));
    // The farewell picture is shown, not a black screen.
    EXPECT_NE(farewell.at(200, 100), 0u);
    EXPECT_NE(farewell.at(400, 350), 0u);
    if (first_menu.empty()) first_menu = menu.rgb;
    else EXPECT_TRUE(menu.rgb == first_menu) << "the menu looks the same through either window";
  }
}

// The setup screen's descriptions: the title and the twenty lines each stand
// on a line of their own in the box, none printed over another.
TEST_F(NdvProgramTest, EveryLineOfTheSetupDescriptionsReads) {
  const std::string keys =
      "x{wait 3000}{wait 30000}x{wait 2000}{Down}{Enter}{snap setup}{Esc}{Down}{Down}{Enter}{wait 3000}xx";
  auto result = run(keys);
  EXPECT_EQ(result.exit_code, 0) << result.output;
  Image setup;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "setup.png", &setup));
  // Bands of pixel rows holding text, between the box's top and bottom.
  const uint32_t background = setup.at(745, 400);
  int bands = 0;
  bool in_band = false;
  for (int y = 244; y < 518; ++y) {
    bool text = false;
    for (int x = 60; x < 700 && !text; ++x) text = setup.at(x, y) != background;
    if (text && !in_band) ++bands;
    in_band = text;
  }
  EXPECT_EQ(bands, 21) << "the title and twenty lines, the empty line between them";
  // The option values end inside the window: its frame stands whole beside them.
  for (int y = 41; y <= 125; ++y)
    for (int x = 788; x <= 790; ++x) EXPECT_EQ(setup.at(x, y), setup.at(x, 150)) << x << "," << y;
}

// A player record of a character standing in the first world sheet, and the
// course data of the free game.
std::string aino_record() {
  std::string record(2767, '\0');
  record.replace(0, 4, "Aino");
  record.replace(14, 8, "Lakeside");
  record.replace(1932, 5, "NDVAA");
  record.replace(2121, 5, "NDVAA");  // the world sheet
  record[2116] = 30;  // saved x, y and heading
  record[2117] = 20;
  record[2118] = 5;
  record[2147] = 9;  // 9 o'clock on day 3 of month 4, year 1
  record[2185] = 3;
  record[2197] = 4;
  record[2198] = 1;
  return record;
}

// The character's own copy of its map, a quiet room where nothing happens by
// chance, and its empty creature file.
void write_aino_world(const fs::path& folder) {
  std::string map = "ROOM!\n";
  for (int row = 0; row < 23; ++row) map += " " + std::string(48, char(250)) + "\n";
  write_file(folder / "AINO" / "NDVAA.MAP", map);
  write_file(folder / "AINO" / "AINO.CRS", std::string(431 * 20, '\0'));
}

std::string free_game_task() {
  std::string task(16, '\0');
  task[0] = task[4] = char(0xE8);  // the free game: goal and task 1000
  task[1] = task[5] = 3;
  return task;
}

// Aino saved with the record given: his folder made anew with his world, the
// free game's course data and empty object files.
void write_aino_save(const fs::path& folder, const std::string& record) {
  fs::remove_all(folder / "AINO");
  fs::create_directories(folder / "AINO");
  write_file(folder / "AINO" / "AINO.NVS", record);
  write_aino_world(folder);
  write_file(folder / "AINO" / "TASKDATA", free_game_task());
  write_file(folder / "AINO" / "AINO.OBJ", std::string(79 * 5, '\0'));
  write_file(folder / "AINO" / "CONSTANT.OBJ", std::string(79 * 400, '\0'));
}

// A saved character: loaded from the menu, played, and quit from the game with
// or without saving. The title then comes back without the logo, and Quit ends.
TEST_F(NdvProgramTest, ASavedCharacterIsPlayedAndQuitWithOrWithoutSaving) {
  const std::string record = aino_record();
  const std::string task = free_game_task();
  const struct {
    char save;
    const char* after_quit;  // the keys the quit's notes and screens take
  } cases[] = {{'y', " "}, {'n', " xx"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.save);
    for (const auto& entry : fs::directory_iterator(folder_))
      if (entry.path().extension() == ".SCR") fs::remove(entry.path());
    write_aino_save(folder_, record);
    // The caches' notice; the title's key; load the one saved character; play
    // it; the story's key; quit.
    const std::string keys = std::string(ndv_program::kLoadAndPlay) +
                             "Qy{snap game}" + c.save + c.after_quit + "{wait 20000}x{wait 2000}{snap menu}" +
                             "{Down}{Down}{Down}{Enter}{wait 3000}xx";
    auto result = run(keys);
    EXPECT_EQ(result.exit_code, 0) << result.output;
    Image game;
    ASSERT_TRUE(read_png(folder_ / "snaps" / "game.png", &game));
    EXPECT_NE(game.at(520, 240), game.at(100, 300)) << "the game screen's panel is shown";
    if (c.save == 'y') {
      EXPECT_EQ(text_of(fs::path("AINO") / "AINO.NVS"), record) << "saved where it was loaded";
      EXPECT_EQ(text_of(fs::path("AINO") / "TASKDATA"), task);
      EXPECT_EQ(fs::file_size(folder_ / "AINO" / "AINO.OBJ"), 49900u * 79);
      EXPECT_EQ(fs::file_size(folder_ / "AINO" / "CONSTANT.OBJ"), 400u * 79);
    } else {
      EXPECT_FALSE(fs::exists(folder_ / "AINO"));
      EXPECT_NE(text_of("NDV.HSC").find("Aino Lakeside"), std::string::npos);
      EXPECT_NE(text_of("NDV.HSC").find("You didn't want to live."), std::string::npos);
    }
  }
}

// A saved character whose record was cut short is refused when played: the
// message stands readable on the screen until a key, the files stay as they
// were, and the title comes back (with its logo: no area was entered).
TEST_F(NdvProgramTest, ARecordCutShortIsRefusedWithAMessageOnTheScreen) {
  const std::string record = aino_record().substr(0, 1000);
  write_aino_save(folder_, record);
  auto result = run("x{wait 40000}x{wait 2000}{Enter}{Enter}{Up}{Enter}{wait 3000}{snap refused}x{wait 40000}"
                    "x{wait 2000}{snap menu}{Down}{Down}{Down}{Enter}{wait 3000}xx");
  EXPECT_EQ(result.exit_code, 0) << result.output;
  Image refused;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "refused.png", &refused));
  // The box's ground is seen, and the line of the message stands out on it.
  const uint32_t ground = refused.at(700, 540);
  EXPECT_NE(ground, 0u) << "the message's box in the dark";
  int inked = 0;
  for (int y = 530; y <= 555; ++y)
    for (int x = 10; x <= 450; ++x) inked += refused.at(x, y) != ground;
  EXPECT_GT(inked, 300) << "the message's line";
  EXPECT_EQ(text_of(fs::path("AINO") / "AINO.NVS"), record);
  Image menu;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "menu.png", &menu));
  EXPECT_NE(menu.at(400, 100), menu.at(400, 450)) << "the title is drawn";
}

// Records with numbers no game reaches (pain at the int's end, infinite or
// not-a-number fatigue and load, a run of FF bytes over the needs and the
// distance) load, reach the game screen and are saved within bounds.
TEST_F(NdvProgramTest, ARecordWithExtremeNumbersReachesTheGameScreen) {
  auto put_i32 = [](std::string& record, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) record[at + size_t(i)] = char(value >> (8 * i));
  };
  auto get_i32 = [](const std::string& record, size_t at) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= uint32_t(uint8_t(record[at + size_t(i)])) << (8 * i);
    return value;
  };
  constexpr uint32_t kNaN = 0x7FC00000, kInf = 0x7F800000, kMinusInf = 0xFF800000;
  const struct {
    uint32_t pain, fatigue, weight;
    bool ff_run;
  } cases[] = {{0x80000000u, kInf, kNaN, false}, {0x7FFFFFFFu, kNaN, kMinusInf, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pain);
    std::string record = aino_record();
    put_i32(record, 2154, c.pain);
    put_i32(record, 2150, c.fatigue);
    put_i32(record, 2158, c.weight);
    if (c.ff_run) record.replace(1956, 16, 16, char(0xFF));  // hunger, thirst, tiredness, distance
    write_aino_save(folder_, record);
    fs::remove(folder_ / "snaps" / "game.png");
    const std::string keys = std::string(ndv_program::kLoadAndPlay) +
                             "Qy{snap game}y {wait 20000}x{wait 2000}{Down}{Down}{Down}{Enter}{wait 3000}xx";
    auto result = run(keys);
    EXPECT_EQ(result.exit_code, 0) << result.output;
    Image game;
    ASSERT_TRUE(read_png(folder_ / "snaps" / "game.png", &game));
    EXPECT_NE(game.at(520, 240), game.at(100, 300)) << "the game screen's panel is shown";
    const std::string saved = text_of(fs::path("AINO") / "AINO.NVS");
    ASSERT_EQ(saved.size(), 2767u);
    EXPECT_LE(get_i32(saved, 2154), 1000000u) << "pain";
    for (size_t at : {size_t(2150), size_t(2158)}) {
      float value;
      const uint32_t bits = get_i32(saved, at);
      std::memcpy(&value, &bits, 4);
      EXPECT_TRUE(value >= 0 && value <= 1e6f) << at << " " << value;
    }
    for (size_t at : {size_t(1956), size_t(1960), size_t(1964)}) EXPECT_LE(get_i32(saved, at), 1000000u) << at;
  }
}

// A saved character turns and steps and stands by for a day: the timed
// action's window shows, and the record saved on quitting holds the new
// heading, cell, clock and needs.
TEST_F(NdvProgramTest, AStepATurnAndADayOfStandingByAreSaved) {
  std::string record(2767, '\0');
  record.replace(0, 4, "Aino");
  record.replace(14, 8, "Lakeside");
  record.replace(1932, 5, "NDVAA");
  record.replace(2121, 5, "NDVAA");  // the world sheet
  record[2116] = 30;  // saved x, y and heading (south-west)
  record[2117] = 20;
  record[2118] = 5;
  record[2147] = 9;  // 9 o'clock on day 3 of month 4, year 1
  record[2185] = 3;
  record[2197] = 4;
  record[2198] = 1;
  write_aino_save(folder_, record);
  // Two turns to the left (south-west to south-east), a step, a day of
  // standing by, then quit with saving.
  const std::string keys = std::string(ndv_program::kLoadAndPlay) +
                           "{Left}{Left}{Up}-{snap standing}{wait 60000}Qy{snap game}y {wait 20000}x{wait 2000}" +
                           "{Down}{Down}{Down}{Enter}{wait 3000}xx";
  auto result = run(keys);
  EXPECT_EQ(result.exit_code, 0) << result.output;
  Image standing;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "standing.png", &standing));
  // The window of the timed action: its box over the panel at (505, 300)-(790, 380).
  EXPECT_NE(standing.at(700, 340), standing.at(700, 250)) << "the window stands out from the panel";
  const std::string saved = text_of(fs::path("AINO") / "AINO.NVS");
  ASSERT_EQ(saved.size(), 2767u);
  EXPECT_EQ(saved[2118], 7) << "two turns to the left";
  EXPECT_EQ(saved[2116], 31) << "a step south-east";
  EXPECT_EQ(saved[2117], 21);
  EXPECT_EQ(saved[2185], 4) << "a day later";
  EXPECT_EQ(saved[2147], 9);
  EXPECT_EQ(saved[2148], 1) << "and the step's minute";
  int32_t hunger = 0;
  std::memcpy(&hunger, saved.data() + 1956, 4);
  EXPECT_EQ(hunger, 2 + 2 * 1440) << "the step's 2.5 cut down, then 2 a minute";
}

// A saved character with a shirt, a loaf, a mug of water and five arrows:
// the inventory screen with its headers, legend and commands, the shirt's
// game-info page on F1, then wearing, eating, drinking, dropping the arrows
// and picking three up again; the record and the object file saved on
// quitting hold what changed.
TEST_F(NdvProgramTest, ThePackIsShownWornEatenDrunkDroppedAndPickedUp) {
  for (const char* file : {"notes.std", "GAME.NFO"}) fs::copy_file(fs::path(NDV_GAME_DIR) / file, folder_ / file);
  auto put_i32 = [](std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = char(value >> (8 * i));
  };
  auto put_f32 = [&](std::string& bytes, size_t at, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    put_i32(bytes, at, bits);
  };
  auto get_i32 = [](const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= uint32_t(uint8_t(bytes[at + size_t(i)])) << (8 * i);
    return int32_t(value);
  };
  // Object records of 79 bytes: class, type, name at 2, quality at 70,
  // weight at 71 and full weight at 75.
  auto object = [&](uint8_t object_class, uint8_t type, const char* name, float weight) {
    std::string o(79, '\0');
    o[0] = char(object_class);
    o[1] = char(type);
    o.replace(2, std::strlen(name), name);
    o[70] = 2;
    put_f32(o, 71, weight);
    put_f32(o, 75, weight);
    return o;
  };
  const std::string objects = object(2, 0, "Linen shirt", 1.5f) + object(7, 0, "Rye bread", 1.0f) +
                              object(3, 99, "Wooden mug of water", 1.0f) + object(1, 6, "Arrow", 0.1f);
  std::string record = aino_record();
  const int counts[] = {1, 1, 1, 5};
  for (int row = 0; row < 4; ++row) {
    put_i32(record, 1513 + 4 * size_t(row), uint32_t(50000 + row));
    put_i32(record, 1713 + 4 * size_t(row), uint32_t(counts[row]));
  }
  put_i32(record, 1956, 2500);  // hunger
  put_i32(record, 1960, 1500);  // thirst
  write_aino_save(folder_, record);
  write_file(folder_ / "AINO" / "AINO.OBJ", objects);
  // The pack sorts as: Weapons, a arrows; Armours & Clothes, b shirt; Drinks
  // & Containers, c mug; Foods, d bread. The cursor starts on the arrows; Down
  // steps over the clothes' header onto the shirt.
  const std::string keys = std::string(ndv_program::kLoadAndPlay) +
                           "{snap before}i{snap inventory}{Down}{F1}{wait 3000}{snap shirt}{Esc}{wait 2000}{Esc}" +
                           "Wb{wait 5000}{Esc}Ed{wait 30000}{Esc}qc{wait 5000}{Esc}da{Enter}{Esc},3{Enter}" +
                           "Qy{snap game}y {wait 20000}x{wait 2000}{Down}{Down}{Down}{Enter}{wait 3000}xx";
  auto result = run(keys);
  EXPECT_EQ(result.exit_code, 0) << result.output;
  Image before, inventory, shirt;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "before.png", &before));
  ASSERT_TRUE(read_png(folder_ / "snaps" / "inventory.png", &inventory));
  ASSERT_TRUE(read_png(folder_ / "snaps" / "shirt.png", &shirt));
  int changed_list = 0, changed_panel = 0, changed_page = 0;
  for (int y = 30; y < 480; y += 3)
    for (int x = 20; x < 460; x += 3) changed_list += inventory.at(x, y) != before.at(x, y);
  for (int y = 30; y < 280; y += 3)
    for (int x = 510; x < 780; x += 3) changed_panel += inventory.at(x, y) != before.at(x, y);
  for (int y = 30; y < 560; y += 5)
    for (int x = 20; x < 780; x += 5) changed_page += shirt.at(x, y) != inventory.at(x, y);
  EXPECT_GT(changed_list, 1000) << "the list of the pack stands over the map";
  EXPECT_GT(changed_panel, 100) << "the legend and the commands stand over the panel";
  EXPECT_GT(changed_page, 1000) << "the game-info page";

  const std::string saved = text_of(fs::path("AINO") / "AINO.NVS");
  const std::string saved_objects = text_of(fs::path("AINO") / "AINO.OBJ");
  ASSERT_EQ(saved.size(), 2767u);
  ASSERT_EQ(saved_objects.size(), 49900u * 79);
  std::map<std::string, std::pair<int, int>> pack;  // name -> count, flags
  for (int row = 0; row < 50; ++row) {
    const int32_t id = get_i32(saved, 1513 + 4 * size_t(row));
    if (id < 50000) continue;
    const std::string o = saved_objects.substr(size_t(id - 50000) * 79, 79);
    const std::string name = o.substr(2, o.find('\0', 2) - 2);
    pack[name].first += get_i32(saved, 1713 + 4 * size_t(row));
    pack[name].second |= uint8_t(o[64]);
  }
  EXPECT_EQ(pack["Linen shirt"], std::make_pair(1, 0x20)) << "worn";
  EXPECT_EQ(pack.count("Rye bread"), 0u) << "eaten";
  EXPECT_EQ(pack["Empty Wooden mug"].first, 1) << "drunk empty";
  EXPECT_EQ(pack["Arrow"].first, 3) << "three of the five picked up again";
  const int32_t hunger = get_i32(saved, 1956), thirst = get_i32(saved, 1960);
  EXPECT_GT(hunger, 1400);
  EXPECT_LT(hunger, 1600) << "a loaf's 1050 eaten off 2500";
  EXPECT_GT(thirst, 450);
  EXPECT_LT(thirst, 650) << "a mug's 1000 drunk off 1500";
}

}  // namespace
