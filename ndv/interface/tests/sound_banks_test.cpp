// The sound libraries: the built ones hold every name of the sound table in its
// bank, each a short sound that starts at once and never clips; the reader
// survives damaged libraries.
#include "ndv/interface/sound_banks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "ndv/interface/tests/sound_test_support.h"

namespace ndv {
namespace {

using namespace sound_test;
namespace fs = std::filesystem;

class SoundBanksTest : public SoundTest {};

TEST_F(SoundBanksTest, BuiltLibrariesHoldEveryNameOfTheirBank) {
  // 9 * 22050 is 198450 bytes, nine seconds at the 22050 bytes a second that the 30 ms figure
  // below also assumes.
  constexpr uint32_t kMaxSamples = 9 * 22050;   // the tunes are the longest
  // 22050 * 3 / 100 truncates to 661 samples.
  constexpr uint32_t kPromptStart = 22050 * 3 / 100;  // audible within 30 ms
  for (int bank = 0; bank < kSoundBanks; ++bank) {
    const std::string file = sound_library_name(bank);
    SCOPED_TRACE(file);
    // The library is copied onto the test drive, which is where load_sound_bank reads it from.
    fs::copy_file(fs::path(NDV_GAME_DIR) / file, drive() / file, fs::copy_options::overwrite_existing);
    const std::string bytes = pc::testing::read_file(drive() / file);
    int expected_names = 0;
    for (const SoundEntry& row : sound_table) expected_names += row.bank == bank;
    ASSERT_GE(bytes.size(), 2u);
    // The first two bytes are the entry count, low byte first, and must equal the number of
    // sound_table rows whose bank is this one.
    EXPECT_EQ(uint8_t(bytes[0]) | uint8_t(bytes[1]) << 8, expected_names) << "no names of other banks";

    free_sound_bank();
    load_sound_bank(bank);
    ASSERT_EQ(sound_banks.resident_bank.number, bank);
    ASSERT_EQ(sound_banks.resident_bank.count, expected_names);
    for (int id = 0; id < sound_banks.resident_bank.count; ++id) {
      const BankSound& sound = sound_banks.resident_bank.sounds[id];
      SCOPED_TRACE(sound.name);
      ASSERT_NE(sound.sample, nullptr) << "missing from the library";
      const SampleRecord& s = *sound.sample;
      EXPECT_LE(s.length, kMaxSamples);
      int peak = 0;
      // first_sound starts at length, meaning none found, and takes the first index whose
      // magnitude reaches 2, so values of -1, 0 and 1 still count as silence.
      uint32_t first_sound = s.length;
      for (uint32_t i = 0; i < s.length; ++i) {
        // Bytes are read as signed 8-bit values, so the peak is a magnitude from 0 to 128.
        const int v = int8_t(s.data[i]);
        peak = std::max(peak, std::abs(v));
        if (std::abs(v) >= 2 && first_sound == s.length) first_sound = i;
      }
      EXPECT_GE(peak, 40) << "audible";
      EXPECT_LE(peak, 121) << "headroom: never at full scale";
      EXPECT_LT(first_sound, kPromptStart) << "no silence at the start";
    }
  }
}

// Random damage to a good library: every load ends, and what loads lies inside
// the file.
TEST_F(SoundBanksTest, DamagedLibrariesAreReadSafely) {
  // Bank 1's names get samples of 300, 350, 400 bytes and so on, all of value 11h, so no two
  // entries have the same length.
  std::vector<std::pair<std::string, std::string>> samples;
  for (const SoundEntry& row : sound_table)
    if (row.bank == 1) samples.emplace_back(row.name, std::string(300 + 50 * samples.size(), '\x11'));
  const std::string good = library_bytes(samples);
  // The fixed seed makes the 600 damaged files the same on every run, 200 of each kind.
  std::mt19937 random(20261214);
  for (int round = 0; round < 600; ++round) {
    std::string bad = good;
    switch (round % 3) {
      case 0:
        // Truncates to any shorter length, an empty file included.
        bad.resize(random() % good.size());
        break;
      case 1:
        // Changes one to four bytes among the first 100, where the count and the first entries
        // lie.
        for (int n = 1 + int(random() % 4); n > 0; --n) bad[random() % 100 % bad.size()] = char(random());
        break;
      default:
        // Scatters one to eight changed bytes anywhere, then cuts up to 39 bytes off the end.
        for (int n = 1 + int(random() % 8); n > 0; --n) bad[random() % bad.size()] = char(random());
        bad.resize(bad.size() - random() % 40);
    }
    write_host_file(drive() / "SOUND2.SND", bad);
    free_sound_bank();
    load_sound_bank(1);
    // Even a damaged file leaves bank 1 recorded as resident; names that got no sample keep a null
    // pointer, which the loop skips.
    ASSERT_EQ(sound_banks.resident_bank.number, 1);
    for (int id = 0; id < sound_banks.resident_bank.count; ++id) {
      const SampleRecord* s = sound_banks.resident_bank.sounds[id].sample;
      if (s) {
        ASSERT_LE(s->length, bad.size()) << "round " << round;
      }
    }
  }
  free_sound_bank();
  // Freeing the last load must give back all the memory the bank counted.
  EXPECT_EQ(sound_banks.resident_bank.memory_used, 0u);
}

}  // namespace
}  // namespace ndv
