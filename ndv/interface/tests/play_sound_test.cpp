// play_sound and what sits around it: banks by name, repeated names, exclusive
// background sounds, fades, tunes, and a missing library or too little memory
// that leave the game running.
#include "ndv/interface/sound_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "ndv/interface/notebox.h"
#include "ndv/interface/tests/sound_test_support.h"

namespace ndv {
namespace {

using namespace sound_test;

class PlaySoundTest : public SoundTest {
 protected:
  void SetUp() override {
    // The fixture libraries must exist on the drive before sound_init, which must then succeed for
    // every test here.
    SoundTest::SetUp();
    write_fixture_libraries(drive());
    ASSERT_EQ(sound_init(), 1);
  }
  // Voices playing `name` of the resident bank.
  int playing(const char* name) {
    // Counts busy voices whose sound id names `name` in the resident bank. This works only while
    // those voices belong to that bank.
    int n = 0;
    for (int v = 0; v < kVoices; ++v)
      if (mixer.busy[v] && std::string(sound_banks.resident_bank.sounds[mixer.voices[v].id].name) == name) ++n;
    return n;
  }
};

TEST_F(PlaySoundTest, InitLoadsBankZeroAndEveryNameOfItsLibrary) {
  // After init, bank 0 is resident with three sounds. FIRE at index 1 holds 2000 samples, the
  // first equal to fixture_value(0, 1), and the mixing level starts at 128.
  EXPECT_TRUE(sound_system.started);
  EXPECT_EQ(sound_banks.resident_bank.number, 0);
  ASSERT_EQ(sound_banks.resident_bank.count, 3);
  EXPECT_STREQ(sound_banks.resident_bank.sounds[1].name, "FIRE");
  ASSERT_NE(sound_banks.resident_bank.sounds[1].sample, nullptr);
  EXPECT_EQ(sound_banks.resident_bank.sounds[1].sample->length, 2000u);
  EXPECT_EQ(sound_banks.resident_bank.sounds[1].sample->data[0], fixture_value(0, 1));
  EXPECT_EQ(mixer.mixing_level, 128);
}

TEST_F(PlaySoundTest, SameNameTwiceStartsOnceAndAnotherBankReplacesTheSound) {
  // HOWL is not in bank 0, so bank 1 is loaded in its place.
  play_sound("HOWL", kPlayOnce);
  EXPECT_EQ(sound_banks.resident_bank.number, 1);
  EXPECT_EQ(playing("HOWL"), 1);
  play_sound("HOWL", kPlayOnce);
  EXPECT_EQ(playing("HOWL"), 1) << "a repeated request does not restart it";
  // A repeat of the last name is ignored until forget_last_sound clears it. After that a second
  // HOWL starts on another voice.
  forget_last_sound();
  play_sound("HOWL", kPlayOnce);
  EXPECT_EQ(playing("HOWL"), 2);

  // Loading bank 13 stops both howls of bank 1. HOWL2 is sound 2 of the new bank and takes voice
  // 0.
  play_sound("HOWL2", kPlayOnce);
  EXPECT_EQ(sound_banks.resident_bank.number, 13);
  EXPECT_EQ(mixer.active_voices, 1) << "the howls of bank 1 stopped";
  EXPECT_EQ(playing("HOWL2"), 1);
  EXPECT_EQ(mixer.voices[0].id, 2);

  // Once it has played out, the same name plays again.
  pc::delay_ms(200);
  EXPECT_EQ(sound_playing(), 0);
  play_sound("HOWL2", kPlayOnce);
  EXPECT_EQ(playing("HOWL2"), 1);

  play_sound("howl2", kPlayOnce);
  play_sound("NOSUCH", kPlayOnce);
  EXPECT_EQ(mixer.active_voices, 1) << "names are exact, in upper case";
}

TEST_F(PlaySoundTest, NinthSoundIsNotStarted) {
  // The first eight loops take all eight voices, so KLING finds none free.
  const char* names[] = {"DROP", "GROWL", "HITPLR1", "HITPLR2", "HITPLR3", "HITPLR4", "HITPLR5", "HITPLR6", "KLING"};
  for (const char* name : names) play_sound(name, kPlayLooped);
  EXPECT_EQ(mixer.active_voices, 8);
  EXPECT_EQ(playing("KLING"), 0);
}

TEST_F(PlaySoundTest, ExclusiveBackgroundSoundKeepsLoopsOut) {
  // Exclusive mode needs the background-music option. Without it nothing plays.
  sound_system.background_music = false;
  play_sound("FOREST", kPlayExclusive);
  EXPECT_EQ(sound_playing(), 0) << "needs the background-music option";
  sound_system.background_music = true;

  // Mode 2 is set while FOREST plays. Loops and mode-3 requests are refused during it, but a
  // single kPlayOnce sound still starts.
  play_sound("FOREST", kPlayExclusive);
  EXPECT_EQ(sound_system.exclusive_mode, 2);
  EXPECT_EQ(playing("FOREST"), 1);
  play_sound("VUOLU", kPlayLooped);
  EXPECT_EQ(playing("VUOLU"), 0) << "a loop waits while the background plays";
  play_sound("VUOLU", kPlayExclusiveMinor);
  EXPECT_EQ(playing("VUOLU"), 0) << "mode 3 yields to mode 2";
  play_sound("TREEFALL", kPlayOnce);
  EXPECT_EQ(playing("TREEFALL"), 1) << "a single sound plays over it";

  fade_out_sounds(3);
  EXPECT_EQ(playing("FOREST"), 1) << "a fade of another mode does nothing";
  EXPECT_EQ(sound_system.exclusive_mode, 2);
  // A fade of mode 2 stops everything, returns exclusive_mode to 0 and puts the mixing level back
  // to master_volume.
  fade_out_sounds(2);
  EXPECT_EQ(sound_playing(), 0);
  EXPECT_EQ(sound_system.exclusive_mode, 0);
  EXPECT_EQ(mixer.mixing_level, mixer.master_volume) << "the level comes back after the fade";

  // Mode 3 can be replaced by mode 2, and a fade with 0 ends either one.
  play_sound("VUOLU", kPlayExclusiveMinor);
  EXPECT_EQ(sound_system.exclusive_mode, 3);
  play_sound("FOREST", kPlayExclusive);
  EXPECT_EQ(sound_system.exclusive_mode, 2) << "mode 2 may follow mode 3";
  fade_out_sounds(0);
  EXPECT_EQ(sound_playing(), 0);
  EXPECT_EQ(sound_system.exclusive_mode, 0);
}

TEST_F(PlaySoundTest, FadeLowersTheLevelStepByStepInVirtualTime) {
  // From a master volume of 64, the fade takes 64 * 3 ms of virtual time, then leaves
  // master_volume and mixing_level back at 64.
  set_master_volume(64);
  play_sound("FIRE", kPlayLooped);
  const pc::Nanos start = pc::now_ns();
  fade_out_sounds(0);
  EXPECT_EQ(pc::now_ns() - start, 64 * 3 * pc::kNanosPerMs);
  EXPECT_EQ(sound_playing(), 0);
  EXPECT_EQ(mixer.master_volume, 64);
  EXPECT_EQ(mixer.mixing_level, 64);

  const pc::Nanos idle = pc::now_ns();
  fade_out_sounds(0);
  EXPECT_EQ(pc::now_ns(), idle) << "nothing playing, nothing to wait for";
}

TEST_F(PlaySoundTest, TunesStartOnlyOverSilenceUnlessForced) {
  // An unforced tune starts over silence and loops. A second unforced tune is ignored while one
  // plays, and a forced one replaces it. With sound effects off, even a forced tune does not
  // start.
  music_start(false, "MELODY1");
  EXPECT_TRUE(sound_system.music);
  EXPECT_EQ(playing("MELODY1"), 1);
  EXPECT_TRUE(mixer.voices[0].loop);
  music_start(false, "PUFF");
  EXPECT_EQ(playing("PUFF"), 0);
  music_start(true, "PUFF");
  EXPECT_EQ(playing("MELODY1"), 0);
  EXPECT_EQ(playing("PUFF"), 1);
  music_stop();
  EXPECT_FALSE(sound_system.music);
  EXPECT_EQ(sound_playing(), 0);

  sound_system.sound_effects = false;
  music_start(true, "MELODY1");
  EXPECT_EQ(sound_playing(), 0);
}

TEST_F(PlaySoundTest, OffAndOnAroundAnOutsideProgram) {
  play_sound("FOREST", kPlayExclusive);
  // sound_off stops the voices, frees the resident samples and switches the driver off. Requests
  // made meanwhile play nothing. sound_on restarts, and the exclusive mode of FOREST is gone, so a
  // loop may start.
  sound_off();
  EXPECT_FALSE(sound_system.started);
  EXPECT_FALSE(sound_card.driver_on);
  EXPECT_EQ(mixer.active_voices, 0);
  EXPECT_EQ(sound_banks.resident_bank.count, 0) << "the samples are freed";
  play_sound("FIRE", kPlayOnce);
  EXPECT_EQ(sound_playing(), 0) << "with the driver off nothing plays";
  sound_on();
  EXPECT_TRUE(sound_system.started);
  play_sound("FIRE", kPlayLooped);
  EXPECT_EQ(playing("FIRE"), 1) << "no exclusive sound is left over from before";

  // With NOSOUND set, sound_off leaves the system started.
  sound_system.nosound = true;
  sound_off();
  EXPECT_TRUE(sound_system.started) << "NOSOUND: the switches do nothing";
}

TEST_F(PlaySoundTest, MissingLibraryIsReportedOnceAndTheGameGoesOn) {
  // With SOUND5.SND removed, DROP leaves bank 4 resident but silent and prints one note. Later
  // requests print no further note, and the last note written by print_note remains.
  std::filesystem::remove(drive() / "SOUND5.SND");
  play_sound("DROP", kPlayOnce);
  EXPECT_EQ(notebox_state.lastnote, "!The sound library SOUND5.SND is missing.");
  EXPECT_EQ(sound_banks.resident_bank.number, 4);
  EXPECT_EQ(sound_playing(), 0);
  print_note(":Something else.");
  play_sound("GROWL", kPlayOnce);
  play_sound("HOWL", kPlayOnce);
  play_sound("SMASH", kPlayOnce);
  EXPECT_EQ(notebox_state.lastnote, ":Something else.") << "reported once";
  EXPECT_EQ(sound_banks.resident_bank.number, 4);
  EXPECT_EQ(sound_playing(), 0);
  play_sound("SPLASH", kPlayOnce);
  EXPECT_EQ(playing("SPLASH"), 1);
}

TEST_F(PlaySoundTest, TooLittleMemoryIsReportedOnceAndTheBankStaysSilent) {
  sound_banks.resident_bank.memory_limit = 5000;  // two samples of bank 4, not its 17
  play_sound("DROP", kPlayOnce);
  EXPECT_EQ(notebox_state.lastnote, "!Not enough memory! Disable sounds -> NDV NOSOUND");
  EXPECT_EQ(sound_banks.resident_bank.number, 4);
  EXPECT_EQ(sound_banks.resident_bank.memory_used, 0u) << "no half-loaded bank";
  EXPECT_EQ(sound_playing(), 0);
  // With no limit, another bank loads and HOWL plays.
  sound_banks.resident_bank.memory_limit = SIZE_MAX;
  play_sound("HOWL", kPlayOnce);
  EXPECT_EQ(playing("HOWL"), 1);
}

TEST(SoundWithoutCard, NothingPlaysAndNothingHangs) {
  struct Case {
    const char* name;
    bool card;
    std::optional<std::string> blaster;
  };
  // Three setups: no card at all, a card but no BLASTER setting, and a BLASTER setting without its
  // D (DMA) field. In each, sound_init returns 0 and every later call must return without playing
  // or hanging.
  for (const Case& c : {Case{"no card", false, "A220 I5 D1"}, Case{"no BLASTER", true, std::nullopt},
                        Case{"BLASTER without D", true, "A220 I5"}}) {
    SCOPED_TRACE(c.name);
    pc::Config config;
    config.frontend = pc::FrontendKind::kHeadless;
    config.drive_c = std::filesystem::temp_directory_path().string();
    config.sound_card = c.card;
    config.blaster = c.blaster;
    ASSERT_TRUE(pc::boot(config));
    reset_sound_globals();
    EXPECT_EQ(sound_init(), 0);
    play_sound("FIRE", kPlayLooped);
    music_start(true, "MELODY1");
    fade_out_sounds(0);
    stop_all_sounds();
    EXPECT_EQ(sound_playing(), 0);
    EXPECT_EQ(mixer.active_voices, 0);
    // Shutting down sound and powering off the emulated machine lets the next case boot a fresh
    // one.
    sound_shutdown();
    pc::power_off();
  }
}

}  // namespace
}  // namespace ndv
