// ndv run headless as a player starts it: the start-up order with its
// checkpoints, the setup file made with its defaults, the title pictures and the
// main menu, and Quit with the farewell screen and exit code 0.
#include <gtest/gtest.h>
#include <unistd.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/base/record_bytes.h"
#include "ndv/base/setup_record.h"
#include "ndv/interface/graphics_mode.h"
#include "ndv/items/object_database.h"
#include "ndv/items/object_record.h"
#include "ndv/tests/program_fixture.h"
#include "ndv/tests/saved_character_fixture.h"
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
    // Read through the record's reader, every field checked, and written back
    // byte for byte.
    const std::string setup = text_of("SETUP.NDV");
    ASSERT_EQ(setup.size(), ndv::kSetupBytes);
    std::array<uint8_t, ndv::kSetupBytes> bytes{};
    std::copy(setup.begin(), setup.end(), bytes.begin());
    const ndv::Setup options = ndv::read_setup(bytes);
    EXPECT_EQ(options.permanent_map, 1);
    EXPECT_EQ(options.fade_old_notes, 1);
    EXPECT_EQ(options.sound_effects, 0);
    EXPECT_EQ(options.reserved, 0);
    EXPECT_EQ(options.port, 0);
    EXPECT_EQ(options.irq, 0);
    EXPECT_EQ(options.dma, 0);
    EXPECT_EQ(options.dma16, 0);
    EXPECT_EQ(options.volume, 128);
    EXPECT_EQ(std::string(options.manual_sound, sizeof options.manual_sound), std::string(sizeof options.manual_sound, '\0'));
    EXPECT_EQ(options.background_music, 1);
    std::array<uint8_t, ndv::kSetupBytes> written{};
    ndv::write_setup(options, written);
    EXPECT_TRUE(written == bytes) << "no byte outside the fields";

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

// A damaged ancestors' list, opened from the title, is kept aside, and the
// line under the new list says where; damaged again and opened again, the
// second is kept under a name of its own: no list kept aside is written over.
TEST_F(NdvProgramTest, EachDamagedAncestorsListIsKeptUnderANameOfItsOwn) {
  copy_game_data();
  const std::string font = text_of("NDV.FNT");
  const struct {
    const char* damaged;
    const char* kept;
  } rounds[] = {{"a list cut short", "NDV.HS~"}, {"another list, cut too", "NDV2.HS~"}};
  for (const auto& r : rounds) {
    SCOPED_TRACE(r.kept);
    write_file(folder_ / "NDV.HSC", r.damaged);
    auto result = run("x{wait 40000}x{wait 2000}{Down}{Down}{Enter}{wait 3000}{snap list}x{Down}{Enter}{wait 3000}xx");
    EXPECT_EQ(result.exit_code, 0) << result.output;
    EXPECT_EQ(text_of(r.kept), r.damaged);
    EXPECT_FALSE(fs::exists(folder_ / "NDV.HSC")) << "viewing writes no list";
    const std::string line = std::string("NDV.HSC was damaged: it is kept as ") + r.kept + " and a new list begins.";
    EXPECT_GE(ndv_program::find_outlined_text(snap("list"), font, line, 0, 560, 800, 600).ink, 0) << line;
  }
  EXPECT_EQ(text_of("NDV.HS~"), rounds[0].damaged) << "the first list kept aside";
}

// The character the game made at the title and played once, loaded from the
// title again: his record and his files read and edited through the game's
// record readers and writers.
class PlayedCharacter : public ndv_program::SavedCharacterTest {
 protected:
  void SetUp() override {
    SavedCharacterTest::SetUp();
    ASSERT_TRUE(start_from_played_save());
  }
  // His record's file image, and written back as his record.
  std::string record_file() { return text_of(fs::path("AINO") / "AINO.NVS"); }
  void store_file(const std::string& file) { write_file(folder_ / "AINO" / "AINO.NVS", file); }
  // The map he stands on laid anew as a room, with nothing in it: no key of a
  // player takes him to a place where nothing happens by chance, so a test
  // that counts his minutes and needs to the last one says so in its name.
  void lay_a_room_where_nothing_happens_by_chance() {
    lay_his_map("ROOM!", std::vector<std::string>(23, std::string(48, char(250))));
    lay_his_things({});
  }
};

// A saved character: loaded from the menu, played, and quit from the game with
// or without saving. The title then comes back without the logo, and Quit ends.
TEST_F(PlayedCharacter, IsPlayedAndQuitWithOrWithoutSaving) {
  const std::string loaded = record_file();
  const std::string task = text_of(fs::path("AINO") / "TASKDATA");
  const ndv::Player p = record();
  const std::string ancestor = "Aino " + field(p.culture_name, sizeof p.culture_name);
  const struct {
    char save;
    const char* after_quit;  // the keys the quit's notes and screens take
  } cases[] = {{'y', " "}, {'n', " xx"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.save);
    for (const auto& entry : fs::directory_iterator(folder_))
      if (entry.path().extension() == ".SCR") fs::remove(entry.path());
    fs::remove_all(folder_ / "AINO");
    ASSERT_TRUE(start_from_played_save());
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
      EXPECT_EQ(record_file(), loaded) << "saved where it was loaded";
      EXPECT_EQ(text_of(fs::path("AINO") / "TASKDATA"), task);
      EXPECT_EQ(fs::file_size(folder_ / "AINO" / "AINO.OBJ"), ndv::kInstanceCount * ndv::kObjectRecordBytes);
      EXPECT_EQ(fs::file_size(folder_ / "AINO" / "CONSTANT.OBJ"), ndv::kTemplateCount * ndv::kObjectRecordBytes);
    } else {
      EXPECT_FALSE(fs::exists(folder_ / "AINO"));
      EXPECT_NE(text_of("NDV.HSC").find(ancestor), std::string::npos) << ancestor;
      EXPECT_NE(text_of("NDV.HSC").find("You didn't want to live."), std::string::npos);
    }
  }
}

// A character who quits without saving dies, and the ancestors' list shown
// after his death marks his place: his name stands out white, the empty
// places grey. Opened later from the title, the list marks no place.
TEST_F(PlayedCharacter, TheAncestorsListMarksTheLifeThatJustEnded) {
  const ndv::Player p = record();
  const std::string ancestor = "Aino " + field(p.culture_name, sizeof p.culture_name);
  auto result = run(std::string(ndv_program::kLoadAndPlay) + "Qyn x{snap died}x{wait 20000}x{wait 2000}" +
                    "{Down}{Down}{Enter}{wait 3000}{snap remembered}x{Down}{Enter}{wait 3000}xx");
  EXPECT_EQ(result.exit_code, 0) << result.output;
  const std::string font = text_of("NDV.FNT");
  // The name of place 1 and of place 2, right of their key buttons.
  const auto ink_of = [&](const char* shot, const std::string& name, int place) {
    return ndv_program::find_outlined_text(snap(shot), font, name, 25, 47 * place, 60 + 8 * int(name.size()), 47 * place + 20).ink;
  };
  for (const char* shot : {"died", "remembered"}) {
    SCOPED_TRACE(shot);
    EXPECT_GE(ink_of(shot, ancestor, 1), 0);
    EXPECT_GE(ink_of(shot, "-- empty --", 2), 0);
  }
  const auto brightness = [](int64_t ink) { return (ink >> 16 & 0xFF) + (ink >> 8 & 0xFF) + (ink & 0xFF); };
  EXPECT_GT(brightness(ink_of("died", ancestor, 1)), brightness(ink_of("died", "-- empty --", 2)) + 60)
      << "his place stands out";
  EXPECT_EQ(ink_of("remembered", ancestor, 1), ink_of("remembered", "-- empty --", 2)) << "no place stands out";
}

// A character who quits without saving, the program stopped at the death
// screen's "Press a key to continue" (the window closed there): his death is
// on the disk already. The next start lists him among the ancestors, and his
// folder is gone with every file of it.
TEST_F(PlayedCharacter, ADeathStoppedAtItsScreenIsListedAtTheNextStart) {
  const ndv::Player p = record();
  const std::string ancestor = "Aino " + field(p.culture_name, sizeof p.culture_name);
  auto stopped = run(std::string(ndv_program::kLoadAndPlay) + "Qyn {wait 3000}{snap dying}");
  EXPECT_FALSE(exists("AINO")) << "his folder went with his death";
  auto next = run("x{wait 40000}x{wait 2000}{Down}{Down}{Enter}{wait 3000}{snap remembered}x{Down}{Enter}{wait 3000}xx");
  EXPECT_EQ(next.exit_code, 0) << next.output;
  EXPECT_NE(text_of("NDV.HSC").find(ancestor), std::string::npos) << ancestor;
  EXPECT_FALSE(exists("AINO"));
  const std::string font = text_of("NDV.FNT");
  EXPECT_GE(ndv_program::find_outlined_text(snap("remembered"), font, ancestor, 25, 47, 60 + 8 * int(ancestor.size()), 67).ink, 0)
      << "his place at the top of the list";
  EXPECT_GE(ndv_program::find_outlined_text(snap("dying"), font, "Press a key to continue", 10, 570, 400, 600).ink, 0)
      << "stopped at the death screen's key";
}

// Files of the player's own in the game's folder, some with names like the
// game's work files, some in a folder named as the game names a journey's
// (with a world's names too, in his folder while no journey is under way),
// some named like a character's record taken aside or under its work name in
// a folder of that name (one of them a whole record, but another's):
// listing the saved characters at the title, loading, playing and saving him
// touch none of them, nor does his death, which takes his own folder.
TEST_F(PlayedCharacter, ThePlayersOwnFilesSurviveTheTitlesListALoadASaveAndADeath) {
  const std::vector<fs::path> outside = {"TRIP/JOURNEY/DIARY.TXT", "MYSTUFF/BUDGET.XL$", "GFX/TEST.PI$",
                                         "MYSTUFF/SAVE.MR$",       "TRIP/TRIP.NV~",      "TRIP/JOURNEY/NDVAA.MAP"};
  const std::vector<fs::path> his = {"AINO/LETTER.TX$", "AINO/JOURNEY/DIARY.TXT", "AINO/JOURNEY/MYMAP.MAP",
                                     "AINO/JOURNEY/NDVAA.MAP", "AINO/JOURNEY/TAB1234.DAT"};
  for (const fs::path& file : outside) {
    fs::create_directories((folder_ / file).parent_path());
    pc::testing::write_file(folder_ / file, "the player's own " + file.string());
  }
  for (const fs::path& file : his) {
    fs::create_directories((folder_ / file).parent_path());
    pc::testing::write_file(folder_ / file, "the player's own " + file.string());
  }
  // A copy of his record, whole, that the player keeps under another folder's
  // work name: it names Aino, not the folder, and is no character's there.
  const fs::path copied = "VALE/VALE.NV$";
  const std::string his_record = record_file();
  fs::create_directories(folder_ / "VALE");
  pc::testing::write_file(folder_ / copied, his_record);
  auto saved = run(std::string(ndv_program::kLoadAndPlay) + ndv_program::kSaveAndQuit);
  EXPECT_EQ(saved.exit_code, 0) << saved.output;
  for (const fs::path& file : outside) EXPECT_EQ(text_of(file), "the player's own " + file.string()) << file;
  for (const fs::path& file : his) EXPECT_EQ(text_of(file), "the player's own " + file.string()) << file;
  EXPECT_TRUE(text_of(copied) == his_record) << copied << " kept as it was";
  EXPECT_FALSE(fs::exists(folder_ / "TRIP" / "TRIP.NVS"));
  EXPECT_FALSE(fs::exists(folder_ / "VALE" / "VALE.NVS"));
  auto died = run(std::string(ndv_program::kLoadAndPlay) + "Qyn xx{wait 20000}x{wait 2000}{Down}{Down}{Down}{Enter}{wait 3000}xx");
  EXPECT_EQ(died.exit_code, 0) << died.output;
  EXPECT_FALSE(fs::exists(folder_ / "AINO" / "AINO.NVS")) << "he died";
  for (const fs::path& file : outside) EXPECT_EQ(text_of(file), "the player's own " + file.string()) << file;
}

// A saved character whose record was cut short, or damaged where it names the
// map he stands on, is refused when played with a message that names his
// record: it stands readable on the screen until a key, the files stay as
// they were, and the title comes back (with its logo: no area was entered).
TEST_F(PlayedCharacter, ADamagedRecordIsRefusedWithAMessageOnTheScreenNamingIt) {
  const std::string played = record_file();
  std::string zeros = played, outside = played;
  zeros.replace(1643, 512, 512, '\0');
  outside.replace(ndv::player_offset::map_name, 6, std::string("..\\X\0", 6));
  const struct {
    const char* damage;
    std::string record;
    const char* message;
  } cases[] = {
      {"cut short", played.substr(0, ndv::kPlayerBytes / 2), "The character file AINO.NVS is damaged (too short)."},
      {"512 zero bytes", zeros, "The character file AINO.NVS is damaged (it names no map he stands on)."},
      {"a map outside", outside, "The character file AINO.NVS is damaged (it names no map he stands on)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    store_file(c.record);
    auto result = run("x{wait 40000}x{wait 2000}{Enter}{Enter}{Up}{Enter}{wait 3000}{snap refused}x{wait 40000}"
                      "x{wait 2000}{snap menu}{Down}{Down}{Down}{Enter}{wait 3000}xx");
    EXPECT_EQ(result.exit_code, 0) << result.output;
    Image refused;
    ASSERT_TRUE(read_png(folder_ / "snaps" / "refused.png", &refused));
    // The box's ground is seen, and the line of the message stands out on it.
    EXPECT_NE(refused.at(700, 540), 0u) << "the message's box in the dark";
    EXPECT_GE(ndv_program::find_outlined_text(refused, text_of("NDV.FNT"), c.message, 0, 520, 800, 560).ink, 0)
        << c.message;
    EXPECT_EQ(record_file(), c.record);
    Image menu;
    ASSERT_TRUE(read_png(folder_ / "snaps" / "menu.png", &menu));
    EXPECT_NE(menu.at(400, 100), menu.at(400, 450)) << "the title is drawn";
  }
}

// Records with numbers no game reaches (pain at the int's end, infinite or
// not-a-number fatigue and load, a run of FF bytes over the needs and the
// distance) load, reach the game screen and are saved within bounds.
TEST_F(PlayedCharacter, ARecordWithExtremeNumbersReachesTheGameScreen) {
  const ndv::Player played = record();
  const float kNaN = std::numeric_limits<float>::quiet_NaN(), kInf = std::numeric_limits<float>::infinity();
  const struct {
    int32_t pain;
    float fatigue, weight;
    bool ff_run;
  } cases[] = {{std::numeric_limits<int32_t>::min(), kInf, kNaN, false},
               {std::numeric_limits<int32_t>::max(), kNaN, -kInf, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pain);
    ndv::Player p = played;
    p.pain = c.pain;
    p.fatigue = c.fatigue;
    p.carried_weight = c.weight;
    if (c.ff_run) {  // all bits set over hunger, thirst, tiredness and distance
      p.hunger = p.thirst = p.tiredness = -1;
      p.distance_km = std::bit_cast<float>(~uint32_t(0));
    }
    fs::remove_all(folder_ / "AINO");
    ASSERT_TRUE(start_from_played_save());
    store(p);
    fs::remove(folder_ / "snaps" / "game.png");
    const std::string keys = std::string(ndv_program::kLoadAndPlay) +
                             "Qy{snap game}y {wait 20000}x{wait 2000}{Down}{Down}{Down}{Enter}{wait 3000}xx";
    auto result = run(keys);
    EXPECT_EQ(result.exit_code, 0) << result.output;
    Image game;
    ASSERT_TRUE(read_png(folder_ / "snaps" / "game.png", &game));
    EXPECT_NE(game.at(520, 240), game.at(100, 300)) << "the game screen's panel is shown";
    ASSERT_EQ(record_file().size(), ndv::kPlayerBytes);
    const ndv::Player saved = record();
    EXPECT_GE(saved.pain, 0) << "pain";
    EXPECT_LE(saved.pain, ndv::kLargestBodyValue) << "pain";
    EXPECT_TRUE(saved.fatigue >= 0 && saved.fatigue <= 1e6f) << "fatigue " << saved.fatigue;
    EXPECT_TRUE(saved.carried_weight >= 0 && saved.carried_weight <= 1e6f) << "load " << saved.carried_weight;
    for (int32_t need : {saved.hunger, saved.thirst, saved.tiredness}) {
      EXPECT_GE(need, 0);
      EXPECT_LE(need, ndv::kLargestBodyValue);
    }
  }
}

// A saved character turns and steps and stands by for a day: the timed
// action's window shows, and the record saved on quitting holds the new
// heading, cell, clock and needs, counted to the last minute in a room where
// nothing happens by chance.
TEST_F(PlayedCharacter, AStepATurnAndADayOfStandingByInARoomWhereNothingHappensByChanceAreSaved) {
  lay_a_room_where_nothing_happens_by_chance();
  const ndv::Player before = record();
  ASSERT_EQ(before.minute, 0);
  ASSERT_EQ(before.hunger, 0);
  // Turned to face south-west; two turns to the left (south-west to
  // south-east), a step, a day of standing by, then quit with saving.
  const std::string keys = std::string(ndv_program::kLoadAndPlay) + turn_to(5) +
                           "{Left}{Left}{Up}-{snap standing}{wait 60000}Qy{snap game}y {wait 20000}x{wait 2000}" +
                           "{Down}{Down}{Down}{Enter}{wait 3000}xx";
  auto result = run(keys);
  EXPECT_EQ(result.exit_code, 0) << result.output;
  Image standing;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "standing.png", &standing));
  // The window of the timed action: its box over the panel at (505, 300)-(790, 380).
  EXPECT_NE(standing.at(700, 340), standing.at(700, 250)) << "the window stands out from the panel";
  ASSERT_EQ(record_file().size(), ndv::kPlayerBytes);
  const ndv::Player saved = record();
  EXPECT_EQ(saved.saved_heading, 7) << "two turns to the left";
  EXPECT_EQ(saved.saved_x, before.saved_x + 1) << "a step south-east";
  EXPECT_EQ(saved.saved_y, before.saved_y + 1);
  EXPECT_EQ(saved.day, before.day + 1) << "a day later";
  EXPECT_EQ(saved.hour, before.hour);
  EXPECT_EQ(saved.minute, 1) << "and the step's minute";
  EXPECT_EQ(saved.hunger, 2 + 2 * 1440) << "the step's 2.5 cut down, then 2 a minute";
}

// A saved character made hungry and thirsty by a day of standing by, his pack
// given him as a shirt, a loaf, a mug of water and five arrows (no key of a
// player packs for him, so the name says so): the inventory screen with its
// headers, legend and commands, the shirt's game-info page on F1, then
// wearing, eating, drinking, dropping the arrows and picking three up again;
// the record and the object file saved on quitting hold what changed.
TEST_F(PlayedCharacter, APackGivenHimIsShownWornEatenDrunkDroppedAndPickedUp) {
  // A day of standing by in a room, where nothing cuts it short.
  lay_a_room_where_nothing_happens_by_chance();
  auto waited = run(std::string(ndv_program::kLoadAndPlay) + "-{wait 60000}" + ndv_program::kSaveAndQuit);
  ASSERT_EQ(waited.exit_code, 0) << waited.output;
  const ndv::Player hungry = record();
  ASSERT_GT(hungry.hunger, 2000);
  ASSERT_GT(hungry.thirst, 1500);
  // Objects of his own: a quality of 2, as heavy as when whole.
  auto object = [&](uint8_t object_class, uint8_t type, const char* name, float weight) {
    ndv::ObjectRecord o{};
    o.object_class = object_class;
    o.type = type;
    ndv::record_bytes::set_text(o.name, sizeof o.name, name);
    o.quality = 2;
    o.weight = o.full_weight = weight;
    return add_own_object(o);
  };
  const int32_t objects[] = {object(ndv::kClassClothing, 0, "Linen shirt", 1.5f),
                             object(ndv::kClassFood, 0, "Rye bread", 1.0f),
                             object(ndv::kClassContainer, 99, "Wooden mug of water", 1.0f),
                             object(ndv::kClassWeapon, 6, "Arrow", 0.1f)};
  ndv::Player p = record();
  std::memset(p.inventory_ids, 0, sizeof p.inventory_ids);
  std::memset(p.inventory_counts, 0, sizeof p.inventory_counts);
  const int counts[] = {1, 1, 1, 5};
  for (int row = 0; row < 4; ++row) {
    p.inventory_ids[row] = objects[row];
    p.inventory_counts[row] = counts[row];
  }
  store(p);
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

  const std::string saved_objects = text_of(fs::path("AINO") / "AINO.OBJ");
  ASSERT_EQ(record_file().size(), ndv::kPlayerBytes);
  ASSERT_EQ(saved_objects.size(), ndv::kInstanceCount * ndv::kObjectRecordBytes);
  const ndv::Player saved = record();
  std::map<std::string, std::pair<int, int>> pack;  // name -> count, flags
  for (int row = 0; row < ndv::kInventoryRows; ++row) {
    const int32_t id = saved.inventory_ids[row];
    if (id < ndv::kFirstInstanceId) continue;
    const ndv::ObjectRecord o = ndv::read_object_record(std::span<const uint8_t, ndv::kObjectRecordBytes>(
        reinterpret_cast<const uint8_t*>(saved_objects.data()) + size_t(id - ndv::kFirstInstanceId) * ndv::kObjectRecordBytes,
        ndv::kObjectRecordBytes));
    const std::string name = field(o.name, sizeof o.name);
    pack[name].first += saved.inventory_counts[row];
    pack[name].second |= o.flags;
  }
  EXPECT_EQ(pack["Linen shirt"], std::make_pair(1, int(ndv::kWorn))) << "worn";
  EXPECT_EQ(pack.count("Rye bread"), 0u) << "eaten";
  EXPECT_EQ(pack["Empty Wooden mug"].first, 1) << "drunk empty";
  EXPECT_EQ(pack["Arrow"].first, 3) << "three of the five picked up again";
  const int32_t hunger = saved.hunger, thirst = saved.thirst;
  EXPECT_GT(hunger, hungry.hunger - 1100);
  EXPECT_LT(hunger, hungry.hunger - 900) << "a loaf's 1050 eaten off " << hungry.hunger;
  EXPECT_GT(thirst, hungry.thirst - 1050);
  EXPECT_LT(thirst, hungry.thirst - 850) << "a mug's 1000 drunk off " << hungry.thirst;
}

// The extended commands' menu of eight rows reaches down over the key buttons
// under the panel: "?" and "Q" lie under it whole, no half of a button shows
// below its edge, and Escape gives back the buttons whole, as they were.
TEST_F(PlayedCharacter, TheExtendedCommandsCutNoKeyButtonInHalf) {
  auto result = run(std::string(ndv_program::kLoadAndPlay) + "{snap before}#{wait 500}{snap menu}{Esc}{wait 500}{snap after}" +
                    ndv_program::kSaveAndQuit);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const Image before = snap("before"), menu = snap("menu"), after = snap("after");
  ASSERT_FALSE(before.rgb.empty() || menu.rgb.empty() || after.rgb.empty());
  // The "Q" button's label "Quit/Save game" stands on rows 341 to 350.
  ASSERT_GT(colours_in(before, 528, 341, 640, 350), 2) << "the label before the menu";
  // Under the menu those rows hold the box's fill alone, no stroke of it.
  EXPECT_EQ(colours_in(menu, 510, 341, 700, 350), 1) << "a part of the Q button under the menu's edge";
  // The menu's last option reads; its edge ends above the "F1" button.
  const std::string lines = ndv_program::read_text(menu, text_of("NDV.FNT"), 533, 190, 790, 360);
  EXPECT_NE(lines.find("Unpack an animal"), std::string::npos) << lines;
  EXPECT_EQ(differing_pixels(before, menu, 500, 356, 799, 400), 0) << "the F1 button as it was";
  EXPECT_EQ(differing_pixels(before, after, 500, 190, 799, 400), 0) << "the buttons back whole";
}

// SKIING, chosen on the skills screen, is told how skiing is used: it is a
// skill of the move, not one of the fighting skills; a fighting skill still
// gets their note.
TEST_F(PlayedCharacter, UsingSkiingTellsHowSkiingIsUsedAndAFightingSkillThatItIsForAFight) {
  // On the skills screen n is SKIING, s is SWORD.
  auto result = run(std::string(ndv_program::kLoadAndPlay) + "Sn{wait 3000}{snap skiing}Ss{wait 3000}{snap sword}" +
                    ndv_program::kSaveAndQuit);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const Image skiing = snap("skiing"), sword = snap("sword");
  ASSERT_FALSE(skiing.rgb.empty() || sword.rgb.empty());
  std::string told = ndv_program::notebox_text(skiing, text_of("NDV.FNT"));
  EXPECT_NE(told.find("Using: SKIING"), std::string::npos) << told;
  EXPECT_NE(told.find("Skiing is done on the move: put"), std::string::npos) << told;
  EXPECT_EQ(told.find("Fighting skills"), std::string::npos) << told;
  told = ndv_program::notebox_text(sword, text_of("NDV.FNT"));
  EXPECT_NE(told.find("Using: SWORD"), std::string::npos) << told;
  EXPECT_NE(told.find("Fighting skills are used in a\nfight,"), std::string::npos) << told;
}

// The help's page of moving: the keypad's three rows of buttons stand apart,
// each button whole in its black frame (16 pixels high), none drawn over
// another.
// The skills screen's hot key line names the skill Alt+B uses, and it is the
// one Alt+B uses on the game screen (PHYSICIAN's wound list, which Esc leaves).
TEST_F(PlayedCharacter, TheSkillsScreensHotKeyLineNamesTheSkillAltBUses) {
  auto result = run(std::string(ndv_program::kLoadAndPlay) + "S{wait 3000}{snap skills}{Esc}{wait 1000}" +
                    "{Alt-B}{wait 3000}{Esc}{wait 1000}{snap used}" + ndv_program::kSaveAndQuit);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const std::string font = text_of("NDV.FNT");
  const Image skills = snap("skills");
  const ndv::Player p = record();
  std::string named;
  for (const auto& name : p.skill_table.names) {
    const std::string skill = field(name, sizeof name);
    if (!skill.empty() && ndv_program::find_outlined_text(skills, font, "(ALT+B for " + skill + ")", 15, 470, 800, 500).ink >= 0)
      named = skill;
  }
  ASSERT_FALSE(named.empty()) << "the line names a skill of his";
  const std::string told = ndv_program::notebox_text(snap("used"), font);
  EXPECT_NE(told.find("Using: " + named), std::string::npos) << told;
}

TEST_F(PlayedCharacter, TheHelpsKeypadShowsThreeRowsOfWholeButtons) {
  auto result = run(std::string(ndv_program::kLoadAndPlay) + "?{wait 3000}1{wait 3000}{snap keypad}{Esc}{wait 2000}" +
                    "{Esc}{wait 3000}" + ndv_program::kSaveAndQuit);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const Image keypad = snap("keypad");
  ASSERT_FALSE(keypad.rgb.empty());
  // The left edges of the three columns' buttons, at x 130, 150 and 170.
  for (int x : {130, 150, 170}) {
    std::vector<std::pair<int, int>> frames;  // the black runs down the edge
    for (int y = 50; y < 150; ++y) {
      if (keypad.at(x, y) != 0) continue;
      if (frames.empty() || frames.back().second != y - 1) frames.push_back({y, y});
      else frames.back().second = y;
    }
    ASSERT_EQ(frames.size(), 3u) << "x " << x;
    for (const auto& [top, bottom] : frames) EXPECT_EQ(bottom - top, 15) << "x " << x << " y " << top;
  }
  // The labels stand beside their rows.
  const std::string labels = ndv_program::read_text(keypad, text_of("NDV.FNT"), 120, 46, 232, 145);
  EXPECT_EQ(labels, "Move forwards\nMove backwards\n");
}

// Worn out past standing, he falls asleep where he stands; when he wakes and
// gets up he collapses, as one so tired does, and lies when he is saved.
TEST_F(PlayedCharacter, HeWhoFallsAsleepFromExhaustionCollapsesOnWaking) {
  lay_a_room_where_nothing_happens_by_chance();
  ndv::Player p = record();
  p.tiredness = 1600;
  p.posture = 0;
  store(p);
  store(p);
  // At this moment of the clock the sleep comes over him at his first turn.
  auto result = run(std::string(ndv_program::kLoadAndPlay) + ".{wait 60000}{snap woken} {wait 3000}" +
                        ndv_program::kSaveAndQuit,
                    {{"NDV_CLOCK", "2026-01-10T11:05:13"}});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const Image woken = snap("woken");
  ASSERT_FALSE(woken.rgb.empty());
  const std::string told = ndv_program::notebox_text(woken, text_of("NDV.FNT"));
  ASSERT_NE(told.find("You lay down and fall asleep."), std::string::npos) << told;
  ASSERT_NE(told.find("You wake up."), std::string::npos) << told;
  EXPECT_LT(record().tiredness, 1000) << "rested";
  EXPECT_EQ(record().posture, 1) << "collapsed";
}

// A player who plays a day a sitting, from the title each time, beside the
// lake north of where he began: loaded at 8 in the morning of his first day,
// which counts as past, he stands by till late in the evening and is saved;
// loaded then, he stands by through the night to the next morning; loaded
// that morning, he is saved after a turn; loaded again, he stands by through
// the next 8 o'clock. Each morning comes once and none twice: the days he
// lived through are counted, and his third morning finds him starving.
TEST_F(PlayedCharacter, ADayASittingHasEveryMorningOnce) {
  const std::string drink = "qy{wait 2000}";
  // A morning's regional event waits on Space and then shows his log, which
  // Esc closes; without one, Space opens his profile and Esc leaves it.
  const std::string after_a_morning = " {wait 1000}{Esc}{wait 1000}";
  const std::string load = ndv_program::kLoadAndPlay, save = ndv_program::kSaveAndQuit;
  const struct {
    const char* sitting;
    std::string keys;
    int day, first_hour, last_hour, days_counted;
  } sittings[] = {
      {"to the evening", load + ".{wait 1000}-{wait 14400}{Esc}{wait 1000}" + drink + save, 1, 20, 23, 0},
      {"through the night", load + "-{wait 9600}{Esc}{wait 1000}" + after_a_morning + drink + save, 2, 8, 11, 1},
      {"a turn in the morning", load + ".{wait 1000}" + save, 2, 8, 11, 1},
      {"through the next 8 o'clock",
       load + drink + drink + drink + "-{wait 30000}{Esc}{wait 1000}{snap third_morning}" + after_a_morning + save, 3,
       8, 11, 2},
  };
  for (const auto& s : sittings) {
    SCOPED_TRACE(s.sitting);
    auto result = run(s.keys);
    ASSERT_EQ(result.exit_code, 0) << result.output;
    const ndv::Player p = record();
    ASSERT_EQ(p.day, s.day);
    ASSERT_GE(p.hour, s.first_hour);
    ASSERT_LE(p.hour, s.last_hour);
    EXPECT_EQ(p.day_counter, s.days_counted);
  }
  const std::string told = ndv_program::notebox_text(snap("third_morning"), text_of("NDV.FNT"));
  EXPECT_NE(told.find("You are starving!"), std::string::npos) << told;
}

}  // namespace
