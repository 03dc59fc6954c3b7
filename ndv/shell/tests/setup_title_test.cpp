// The setup file's defaults and reading, the volume steps, the manual sound
// text, and the list of saved characters reaching every one of them.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <limits>

#include "ndv/interface/graphics_mode.h"
#include "ndv/interface/sound_blaster.h"
#include "ndv/interface/sound_system.h"
#include "ndv/interface/vesa.h"
#include "ndv/shell/character_files.h"
#include "ndv/shell/setup_options.h"
#include "ndv/shell/title_menu.h"
#include "platform/pc.h"
#include "platform/tests/run_program.h"
#include "platform/tests/test_machine.h"

namespace ndv {
namespace {

namespace fs = std::filesystem;

using pc::testing::read_file;

class SetupTest : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    sound_system.nosound = true;
  }
  void TearDown() override {
    sound_system.nosound = false;
    MachineTest::TearDown();
  }
};

TEST_F(SetupTest, AMissingSetupFileIsMadeWithTheDefaultsByteByByte) {
  load_setup();
  const std::string bytes = read_file(drive() / "SETUP.NDV");
  ASSERT_EQ(bytes.size(), kSetupBytes);
  std::string expected(kSetupBytes, '\0');
  expected[0] = 1;            // permanent map
  expected[4] = 1;            // fade old notes
  expected[32] = char(128);   // volume MED; sound effects (8) stay 0 without sound
  expected[136] = 1;          // background music
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(game_folder.base_dir, "C:\\");
  EXPECT_FALSE(sound_system.sound_effects);
}

TEST_F(SetupTest, AStoredSetupIsReadAndApplied) {
  ndv::Setup stored;
  stored.permanent_map = 0;
  stored.fade_old_notes = 0;
  stored.sound_effects = 1;  // NOSOUND still keeps it off
  stored.volume = 190;
  std::snprintf(stored.manual_sound, sizeof stored.manual_sound, "A220 I5 D1");
  std::array<uint8_t, kSetupBytes> image{};
  write_setup(stored, image);
  std::ofstream(drive() / "SETUP.NDV", std::ios::binary).write(reinterpret_cast<char*>(image.data()), 140);
  load_setup();
  EXPECT_EQ(setup.permanent_map, 0);
  EXPECT_EQ(setup.fade_old_notes, 0);
  EXPECT_EQ(setup.sound_effects, 0);
  EXPECT_EQ(setup.volume, 190);
  EXPECT_STREQ(setup.manual_sound, "A220 I5 D1");
  // The record's fields sit at their offsets.
  EXPECT_EQ(image[32], 190);
  EXPECT_EQ(image[36], 'A');
}

// A stored volume out of the mixer's range is read as its nearest end.
TEST_F(SetupTest, AStoredVolumeIsReadWithinTheMixersRange) {
  const struct {
    int32_t stored, read;
  } cases[] = {{std::numeric_limits<int32_t>::max(), 255}, {std::numeric_limits<int32_t>::min(), 0}, {256, 255}, {64, 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    ndv::Setup stored;
    stored.volume = c.stored;
    std::array<uint8_t, kSetupBytes> image{};
    write_setup(stored, image);
    std::ofstream(drive() / "SETUP.NDV", std::ios::binary).write(reinterpret_cast<char*>(image.data()), 140);
    load_setup();
    EXPECT_EQ(setup.volume, c.read);
  }
}

TEST_F(SetupTest, AStoredManualSoundNoCardCanUseFallsBackToTheDetectedCard) {
  sound_system.nosound = false;
  for (const char* text : {"A220 I-9 D1", "A220 I99 D1", "A220 I5 D9", "AFFFF I5 D1"}) {
    SCOPED_TRACE(text);
    ndv::Setup stored;
    stored.sound_effects = 1;
    std::snprintf(stored.manual_sound, sizeof stored.manual_sound, "%s", text);
    std::array<uint8_t, kSetupBytes> image{};
    write_setup(stored, image);
    std::ofstream(drive() / "SETUP.NDV", std::ios::binary).write(reinterpret_cast<char*>(image.data()), 140);
    load_setup();
    EXPECT_STREQ(setup.manual_sound, "");
    EXPECT_EQ(setup.sound_effects, 1) << "the card of BLASTER plays";
    EXPECT_EQ(sound_card.irq, 5);
    EXPECT_EQ(sound_card.base_port, 0x220);
    sound_shutdown();
  }
  std::string screen;  // the text screen's characters, row after row
  for (uint32_t cell = 0; cell < 80 * 25; ++cell) screen += char(pc::peek8(0xB8000 + 2 * cell));
  EXPECT_NE(screen.find("SETUP.NDV: manual sound ignored. The PORT must be"), std::string::npos) << screen;
}

TEST(SetupOptions, TheVolumeStepsRoundToMedAndShortManualTextsAreCleared) {
  int volume = 128;
  std::string names;
  for (int i = 0; i < 5; ++i) {
    volume = next_volume(volume);
    names += std::string(volume_name(volume)) + " ";
  }
  EXPECT_EQ(names, "HI MAX MIN LOW MED ");
  EXPECT_EQ(volume, 128);
  ndv::Setup s;
  std::snprintf(s.manual_sound, sizeof s.manual_sound, "A22");
  check_manual_sound(s);
  EXPECT_STREQ(s.manual_sound, "");
  std::snprintf(s.manual_sound, sizeof s.manual_sound, "A220 ");
  check_manual_sound(s);
  EXPECT_STREQ(s.manual_sound, "A220 ");
}

// Twenty-two saved characters; the list goes down past the fifteen it shows.
class SavedCharactersTest : public pc::testing::MachineTest {
 protected:
  void Configure(pc::Config& c) override {
    std::string keys;
    for (int i = 0; i < 21; ++i) keys += "{Down}";
    std::ofstream(script) << keys << "{Enter}";
    c.keys_path = script.string();
  }
  void TearDown() override {
    MachineTest::TearDown();
    video = VideoState{};  // initgr finds the next test's machine in text mode
    fs::remove(script);
  }
  const fs::path script = fs::temp_directory_path() / ("ndv-saved-keys-" + std::to_string(::getpid()));
};

TEST_F(SavedCharactersTest, EveryCharacterCanBeChosenNotOnlyTheFirstFifteen) {
  game_folder.base_dir = "C:\\";
  for (int i = 0; i < 22; ++i) {
    char name[9];
    std::snprintf(name, sizeof name, "HERO%02d", i);
    fs::create_directories(drive() / name);
    std::ofstream(drive() / name / (std::string(name) + ".NVS")) << "x";
  }
  fs::create_directories(drive() / "NOTHERO");  // no record of its own name
  std::ofstream(drive() / "NOTHERO" / "HERO01.NVS") << "x";
  for (const char* device : {"CON", "nul", "Lpt1"}) {  // would read or write a device
    fs::create_directories(drive() / device);
    std::ofstream(drive() / device / (std::string(device) + ".NVS")) << "x";
  }
  const std::vector<std::string> names = list_saved_characters();
  ASSERT_EQ(names.size(), 22u);
  initgr();
  current_character.char_name.clear();
  choose_saved_character();
  EXPECT_EQ(current_character.char_name.size(), 6u);
  EXPECT_EQ(current_character.char_name, names[21]);
}

// The setup screen: PERMANENT MAP toggled, the volume one step up, a short
// manual sound text refused, and the file written on Escape.
class SetupScreenTest : public pc::testing::MachineTest {
 protected:
  void Configure(pc::Config& c) override {
    std::ofstream(script) << "{Enter}{Down}{Down}{Down}{Enter}A22{Enter}{Down}{Enter}{Esc}";
    c.keys_path = script.string();
  }
  void TearDown() override {
    sound_system.nosound = false;
    MachineTest::TearDown();
    video = VideoState{};  // initgr finds the next test's machine in text mode
    fs::remove(script);
  }
  const fs::path script = fs::temp_directory_path() / ("ndv-setup-keys-" + std::to_string(::getpid()));
};

TEST_F(SetupScreenTest, OptionsChangedOnTheScreenAreWrittenOnEscape) {
  sound_system.nosound = true;
  load_setup();
  initgr();
  setup_screen();
  std::array<uint8_t, kSetupBytes> image{};
  std::ifstream(drive() / "SETUP.NDV", std::ios::binary).read(reinterpret_cast<char*>(image.data()), 140);
  const ndv::Setup stored = read_setup(image);
  EXPECT_EQ(stored.permanent_map, 0);
  EXPECT_EQ(stored.fade_old_notes, 1);
  EXPECT_EQ(stored.volume, 190);
  EXPECT_STREQ(stored.manual_sound, "");
  EXPECT_EQ(setup.permanent_map, 0);
}

// Manual sound texts a card cannot use are refused on the screen with the
// field named; a good one is taken.
class ManualSoundScreenTest : public pc::testing::MachineTest {
 protected:
  void Configure(pc::Config& c) override {
    std::ofstream(script) << "{Down}{Down}{Down}{Enter}A220 I-9 D1{Enter}{snap irq}{Space}"
                             "{Enter}A220 I5 D7{Enter}{snap dma}{Space}"
                             "{Enter}A240 I7 D3{Enter}{Esc}";
    c.keys_path = script.string();
    c.snaps_dir = snaps.string();
  }
  void TearDown() override {
    sound_system.nosound = false;
    MachineTest::TearDown();
    video = VideoState{};  // initgr finds the next test's machine in text mode
    fs::remove(script);
    fs::remove_all(snaps);
  }
  const fs::path script = fs::temp_directory_path() / ("ndv-manual-keys-" + std::to_string(::getpid()));
  const fs::path snaps = fs::temp_directory_path() / ("ndv-manual-snaps-" + std::to_string(::getpid()));
};

TEST_F(ManualSoundScreenTest, ValuesOutOfRangeAreRefusedNamingTheField) {
  sound_system.nosound = true;
  load_setup();
  initgr();
  setup_screen();
  EXPECT_STREQ(setup.manual_sound, "A240 I7 D3");
  EXPECT_TRUE(fs::exists(snaps / "irq.png"));
  EXPECT_TRUE(fs::exists(snaps / "dma.png"));
}

}  // namespace
}  // namespace ndv
