// Tests of sndbank, the sound library maker: a small description in, the exact
// library layout out, the same bytes every run; a faulty description is refused
// with its line and writes nothing.
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/tests/tool_test_support.h"

namespace {

namespace fs = std::filesystem;

using tool_test::read_all;

// Reads four bytes at `at` as a little-endian unsigned 32-bit value, low byte first: 22 00 00 00
// gives 34. The caller must keep at + 3 inside the string.
uint32_t u32_at(const std::string& bytes, size_t at) {
  return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
         uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
}

struct SndbankRun {
  int exit_code = -1;
  std::string errors;
  std::string library;  // empty when nothing was written
};

class SndbankTest : public tool_test::FolderTest {
 protected:
  SndbankTest() : FolderTest("sndbank-test") {}

  SndbankRun run(const std::string& description, const std::string& extra = "") {
    const fs::path source = dir_ / "bank.txt", out = dir_ / "BANK.SND", errors = dir_ / "errors.txt";
    // Deleting the old library first means an empty `library` after the run shows that this run
    // wrote nothing.
    fs::remove(out);
    std::ofstream(source, std::ios::binary) << description;
    // `extra` carries further options, such as --wav and its folder, after the output path.
    std::string command = std::string(NDV_TOOLS_DIR) + "/sndbank " + source.string() + " " + out.string() + " " +
                          extra + " 2>" + errors.string();
    SndbankRun r;
    r.exit_code = tool_test::run_command(command);
    r.errors = read_all(errors);
    if (fs::exists(out)) r.library = read_all(out);
    return r;
  }
};

// Two sounds of the game's table, one with a name of all eight letters.
const char* const kTwoSounds =
    "# two sounds\n"
    "sound BURP len=0.1 peak=0.5   # a square wave, 20 samples a period\n"
    "  tone wave=square freq=1102.5\n"
    "end\n"
    "\n"
    "sound DOORCLOS len=0.02\n"
    "  noise colour=pink seed=3\n"
    "end\n";

TEST_F(SndbankTest, LibraryLayoutAndSamples) {
  SndbankRun r = run(kTwoSounds);
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  const std::string& lib = r.library;
  // 0.1 s and 0.02 s at 22050 samples a second, the rate the WAV header below confirms, give 2205
  // and 441 one-byte samples.
  const uint32_t burp = 2205, doorclos = 441;
  // The library starts with a two-byte sound count. Each sound then has a 16-byte entry: an
  // eight-byte name padded with NULs, a four-byte offset and a four-byte length. The samples start
  // at 2 + 2 * 16 = 34.
  const uint32_t first = 2 + 2 * 16;
  ASSERT_EQ(lib.size(), first + burp + doorclos);
  EXPECT_EQ(lib.substr(0, 2), std::string("\x02\x00", 2));
  EXPECT_EQ(lib.substr(2, 8), std::string("BURP\0\0\0\0", 8));
  EXPECT_EQ(u32_at(lib, 10), first);
  EXPECT_EQ(u32_at(lib, 14), burp);
  EXPECT_EQ(lib.substr(18, 8), "DOORCLOS");
  // Samples follow in table order, so DOORCLOS starts at 34 + 2205 = 2239.
  EXPECT_EQ(u32_at(lib, 26), first + burp);
  EXPECT_EQ(u32_at(lib, 30), doorclos);

  // Peak 0.5 of 127 is 64; the square wave sits there, high then low.
  int peak = 0;
  for (uint32_t i = 0; i < burp; ++i) peak = std::max(peak, std::abs(int(int8_t(lib[first + i]))));
  EXPECT_EQ(peak, 64);
  // At 1102.5 Hz a period is 22050 / 1102.5 = 20 samples, 10 high and then 10 low. Only samples 2
  // to 7 of each half are checked, leaving each half's edges free, across the first five periods.
  for (uint32_t period = 0; period < 5; ++period)
    for (uint32_t i = 2; i < 8; ++i) {
      EXPECT_EQ(int8_t(lib[first + period * 20 + i]), 64) << period << " " << i;
      EXPECT_EQ(int8_t(lib[first + period * 20 + 10 + i]), -64) << period << " " << i;
    }
  // A second run on the same description must give identical bytes, the seeded pink noise
  // included.
  EXPECT_EQ(run(kTwoSounds).library, lib) << "the same bytes every run";
}

TEST_F(SndbankTest, WavCopiesForListening) {
  // With --wav the tool also writes a WAV copy of each sound, named after it, into the given
  // folder.
  SndbankRun r = run(kTwoSounds, "--wav " + (dir() / "wav").string());
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  const std::string wav = read_all(dir() / "wav" / "BURP.wav");
  ASSERT_GE(wav.size(), 44u + 2205);
  // In the 44-byte header the sample rate sits at offset 24 and the data chunk's size at offset
  // 40, with the samples after it.
  EXPECT_EQ(u32_at(wav, 40), 2205u) << "the data chunk holds every sample";
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(u32_at(wav, 24), 22050u);
  // Sample 3 lies in BURP's first high half-period, so the library's signed 64 becomes 128 + 64 =
  // 192.
  EXPECT_EQ(uint8_t(wav[44 + 3]), 128 + 64) << "unsigned bytes, 128 the silence";
}

TEST_F(SndbankTest, FaultyDescriptionsAreRefusedWithTheirLine) {
  struct Case {
    std::string text;
    int line;
    std::string message;
  };
  const Case cases[] = {
      {"sound A\n  tone freq=440\n", 2, "has no end"},
      {"sound A\n  tone freq=abc\nend\n", 2, "not a number"},
      {"sound A\n  tone freq=0\nend\n", 2, "outside"},
      {"sound A\n  drum freq=440\nend\n", 2, "unknown layer kind"},
      {"sound A\n  tone colour=blue\nend\n", 2, "white, pink or brown"},
      {"sound A\n  tone size=3\nend\n", 2, "unknown key"},
      {"sound A\nend\n", 2, "no layers"},
      {"  tone freq=440\n", 1, "outside a sound"},
      {"sound TOOLONGNAME\n  tone\nend\n", 1, "longer than 8"},
      {"sound lower\n  tone\nend\n", 1, "upper-case"},
      {"sound A peak=1.2\n  tone\nend\n", 1, "outside"},
      {"sound A\n  tone\nend\nsound A\n  tone\nend\n", 4, "described twice"},
      {"sound A\n  tone freq=0:440,0.5\nend\n", 2, "time:value"},
      {"sound A\n  tone freq=0.5:440,0.2:300\nend\n", 2, "go back"},
      {"sound A\n  voice vowel=y\nend\n", 2, "not a vowel"},
      {"sound A\n  tone notes=H4:1\nend\n", 2, "not a note"},
      {"sound A\n  tone repeat=3\nend\n", 2, "every="},
      {"sound A\n  tone gain=1 gain=2\nend\n", 2, "given twice"},
      {"# nothing\n", 1, "no sounds"},
      // A name the game never asks for: the sound would never be heard.
      {"sound FIRE len=0.1\n  tone freq=440\nend\nsound FIRX len=0.1\n  tone freq=440\nend\n", 4, "the game plays no sound named FIRX"},
  };
  // Each case must exit with 1, name its line as "bank.txt:N: ", give its message and leave no
  // library behind.
  for (const Case& c : cases) {
    // The case's description is attached to any failure reported inside this loop pass.
    SCOPED_TRACE(c.text);
    SndbankRun r = run(c.text);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.errors.find("bank.txt:" + std::to_string(c.line) + ": "), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
    EXPECT_TRUE(r.library.empty()) << "nothing written";
  }
}

}  // namespace
