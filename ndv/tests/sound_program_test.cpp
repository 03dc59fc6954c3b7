// ndv with its sound on, headless: the title plays its tune through the card,
// and the record (NDV_AUDIO) holds the tune's samples as the mixer puts them
// out; the run ends normally.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ndv/interface/mixer.h"
#include "platform/tests/run_program.h"
#include "platform/tests/scratch_path.h"
#include "tests/game_dirs.h"

namespace {

namespace fs = std::filesystem;
using pc::testing::read_file;
using pc::testing::run_program;
using pc::testing::write_file;

uint32_t u32_at(const std::string& bytes, size_t at) {
  return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
         uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
}

// The samples of `name` in a sound library, as signed bytes.
std::string library_sample(const std::string& library, const char* name) {
  const unsigned count = unsigned(uint8_t(library[0]) | uint8_t(library[1]) << 8);
  for (unsigned i = 0; i < count; ++i) {
    const size_t entry = 2 + 16 * size_t(i);
    if (std::strncmp(library.data() + entry, name, 8) == 0)
      return library.substr(u32_at(library, entry + 8), u32_at(library, entry + 12));
  }
  return {};
}

TEST(NdvSoundProgramTest, TheTitleTuneIsInTheRecord) {
  const pc::testing::ScratchPath folder(fs::temp_directory_path() / ("ndv-sound-program-" + std::to_string(::getpid())));
  fs::create_directories(folder);
  const fs::path game(NDV_GAME_DIR);
  game_dirs::copy_placed_files(game_dirs::GameDir::kNdv, folder, [](const fs::path& file) {
    return *file.begin() == "GFX" || file == "NDV.FNT" || file == "NDV.SPR" || file == "NDV2.SPR" ||
           file.extension() == ".SND";
  });
  // Through the first notice and the logo to the title and its menu, then Quit.
  write_file(folder / "keys.txt",
             "x{wait 3000}{wait 30000}x{wait 2000}{Down}{Down}{Down}{Enter}{wait 3000}xx");
  const pc::testing::ProgramRun result =
      run_program(game / "ndv", folder,
                  {{"NDV_FRONTEND", "headless"}, {"NDV_KEYS", (folder / "keys.txt").string()},
                   {"NDV_DRIVE_C", folder.string()}, {"NDV_AUDIO", (folder / "out.wav").string()},
                   {"NDV_CLOCK", "2026-01-10T11:05:12"}});
  EXPECT_EQ(result.exit_code, 0) << result.output;

  // The tune as the card plays it: volume 255 at the default level 128, level 31.
  ndv::build_volume_table();
  ndv::build_clip_table();
  const std::string tune = library_sample(read_file(game / "SOUND1.SND"), "ALKUJOIK");
  ASSERT_GT(tune.size(), 22050u);
  std::vector<int16_t> expected;
  for (size_t i = 0; i < 22050; ++i) {
    const int sum = ndv::mixer.volume_table[31][uint8_t(tune[i])];
    expected.push_back(int16_t((ndv::mixer.clip_table[(sum >> 5) + ndv::kClipOffset] - 128) * 256));
  }
  const std::string wav = read_file(folder / "out.wav");
  ASSERT_GT(wav.size(), 44u);
  std::vector<int16_t> frames((wav.size() - 44) / 2);
  std::memcpy(frames.data(), wav.data() + 44, frames.size() * 2);
  const auto found = std::search(frames.begin(), frames.end(), expected.begin(), expected.end());
  EXPECT_NE(found, frames.end()) << "the first second of the title tune, byte for byte";
}

}  // namespace
