// The typist's delivery rules: one key per request, flushes, {wait} gates,
// the cost of a blocking read, snapshots in order, and the end of a run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/bios/keyboard_internal.h"
#include "platform/console.h"
#include "platform/clock_internal.h"
#include "platform/devices.h"
#include "platform/frontend/script_player.h"
#include "platform/memory_internal.h"
#include "platform/tests/test_machine.h"

namespace pc {
namespace {

constexpr Nanos kMs = kNanosPerMs;

// A machine of the typist's own: a clock, a 15-key ring and a log.
class RecordingHost : public ScriptHost {
 public:
  Nanos now() override { return now_ns; }
  void advance(Nanos delta) override { now_ns += delta; }
  bool store_key(KeyStroke key) override {
    if (ring.size() == 15) return false;
    ring.push_back(key.ascii);
    return true;
  }
  void snapshot(const std::string& name) override { log += "[" + name + "@" + std::to_string(now_ns / kMs) + "]"; }
  uint16_t ring_head() override { return head; }
  void finish() override { log += "[end@" + std::to_string(now_ns / kMs) + "]"; }

  // The program takes the oldest key, as int 16h AH=00h would.
  char take() {
    char c = ring.front();
    ring.erase(ring.begin());
    head = uint16_t(head + 2);
    return c;
  }

  Nanos now_ns = 0;
  std::string ring;
  uint16_t head = 0x1E;
  std::string log;
};

std::vector<ScriptStep> script(const char* text) {
  KeyScript parsed = parse_key_script(text);
  EXPECT_TRUE(parsed.ok()) << parsed.error;
  return parsed.steps;
}

TEST(Typist, SnapshotsAndWaitsComeInScriptOrderAtTheNextRequest) {
  RecordingHost host;
  ScriptPlayer typist(script("{snap a}x{wait 100}{snap b}{wait 50}y{snap c}"), host);
  typist.want_key(false);
  EXPECT_EQ(host.log, "[a@0]");
  EXPECT_EQ(host.take(), 'x');
  typist.want_key(false);  // the first wait has not passed
  EXPECT_EQ(host.log, "[a@0]");
  host.now_ns = 120 * kMs;
  typist.want_key(false);  // b is due, the second wait counts from the first one's moment
  EXPECT_EQ(host.log, "[a@0][b@120]");
  EXPECT_TRUE(host.ring.empty());
  host.now_ns = 150 * kMs;
  typist.want_key(false);
  EXPECT_EQ(host.take(), 'y');
  EXPECT_TRUE(typist.keys_left() == false);
  typist.want_key(true);
  EXPECT_EQ(host.log, "[a@0][b@120][c@160][end@160]");
}

TEST(Typist, AProgramTestingThroughTenMinutesWithoutAReadEndsTheRun) {
  RecordingHost host;
  ScriptPlayer typist(script("x"), host);
  typist.want_key(false);
  host.ring.clear();  // dropped by a flush: not a read
  // A wait loop with delays: testing every 100 ms, never reading.
  while (!typist.finished() && host.now_ns < 20LL * 60 * 1000 * kMs) {
    host.now_ns += 100 * kMs;
    typist.want_key(false);
  }
  EXPECT_EQ(host.log, "[end@600100]");  // ten minutes after the first test that found nothing
}

TEST(Typist, AnIdleTestWaitsOutTheScriptAsAnyTestAndEndsTheRunOnceItIsOver) {
  RecordingHost host;
  ScriptPlayer typist(script("x{wait 100}{snap a}"), host);
  typist.want_key_idle();
  EXPECT_EQ(host.take(), 'x');
  host.now_ns = 40 * kMs;
  typist.want_key_idle();  // the wait has not passed, and the clock is not moved on
  EXPECT_EQ(host.log, "");
  EXPECT_EQ(host.now_ns, 40 * kMs);
  host.now_ns = 100 * kMs;
  typist.want_key_idle();
  EXPECT_EQ(host.log, "[a@100]");
  EXPECT_FALSE(typist.finished());
  typist.want_key_idle();  // nothing is left: no ten minutes of tests
  EXPECT_TRUE(typist.finished());
  EXPECT_LT(host.now_ns, 200 * kMs);
}

TEST(Typist, WithoutLimitsKeyTestsNeverEndTheRunOnlyAReadDoes) {
  TypistLimits endless;
  endless.idle_ns = kNever;
  endless.busy_tests = UINT64_MAX;
  RecordingHost host;
  ScriptPlayer typist({}, host, endless);
  for (int minute = 0; minute < 120; ++minute) {
    host.now_ns += 60'000 * kMs;
    typist.want_key(false);
  }
  for (int test = 0; test < 100'000; ++test) typist.want_key(false);  // the clock standing still
  EXPECT_EQ(host.log, "");
  typist.want_key(true);  // nobody will ever type it
  EXPECT_TRUE(typist.finished());
}

TEST(Typist, ReadingKeysTheProgramStoredItselfKeepsTheRunGoing) {
  RecordingHost host;
  ScriptPlayer typist({}, host);
  for (int minute = 0; minute < 30; ++minute) {
    host.now_ns += 60'000 * kMs;
    typist.want_key(false);
    host.head = uint16_t(host.head + 2);  // int 16h AH=05h then AH=00h
  }
  EXPECT_EQ(host.log, "");
}

TEST(Typist, ABusyLoopThatNeverLetsTimePassIsCaught) {
  TypistLimits limits;
  limits.busy_tests = 1000;
  RecordingHost host;
  ScriptPlayer typist(script("x{wait 500}y"), host, limits);
  typist.want_key(false);
  host.take();
  // Waiting for y without any delay: the wait is taken as passed.
  int tests = 0;
  while (host.ring.empty() && tests < 5000) typist.want_key(false), ++tests;
  EXPECT_EQ(host.ring, "y");
  EXPECT_EQ(host.now_ns, 500 * kMs);
  host.take();
  // With the script over, the same loop ends the run.
  while (!typist.finished() && tests < 10000) typist.want_key(false), ++tests;
  EXPECT_EQ(host.log, "[end@500]");
}

TEST(Typist, AFullRingKeepsTheKeyForLater) {
  RecordingHost host;
  host.ring = std::string(15, '.');
  ScriptPlayer typist(script("x"), host);
  typist.want_key(false);
  EXPECT_EQ(host.ring.size(), 15u);
  EXPECT_TRUE(typist.keys_left());
  host.take();
  typist.want_key(false);
  EXPECT_EQ(host.ring.back(), 'x');
}

// The same rules on a booted headless machine, through the keyboard services
// programs use.
class HeadlessKeys : public testing::MachineTest {
 protected:
  void Run(const std::string& keys) {
    std::ofstream(drive() / "keys.txt", std::ios::binary) << keys;
    Config c = base_config();
    c.keys_path = (drive() / "keys.txt").string();
    c.snaps_dir = (drive() / "snaps").string();
    ASSERT_NO_FATAL_FAILURE(Reboot(c));
  }
  static char ascii(KeyStroke key) { return char(key.ascii); }
  std::filesystem::path snaps() const { return drive() / "snaps"; }
};

TEST_F(HeadlessKeys, OneKeyArrivesPerRequestAndAFlushDropsOnlyWhatArrived) {
  ASSERT_NO_FATAL_FAILURE(Run("abc"));
  EXPECT_EQ(keyboard_count(), 0);
  std::optional<KeyStroke> key = keyboard_peek();
  ASSERT_TRUE(key);
  EXPECT_EQ(ascii(*key), 'a');
  ASSERT_EQ(keyboard_peek(), key);  // still a: the ring was not empty
  EXPECT_EQ(keyboard_count(), 1);
  keyboard_flush();
  EXPECT_EQ(ascii(keyboard_read()), 'b');
  EXPECT_EQ(dos_getch(), 'c');
}

TEST_F(HeadlessKeys, EachBlockingReadCostsTenMillisecondsAndATestNothing) {
  ASSERT_NO_FATAL_FAILURE(Run("abc{Up}"));
  ASSERT_TRUE(keyboard_peek());
  EXPECT_EQ(now_ns(), 0);
  EXPECT_EQ(ascii(keyboard_read()), 'a');
  EXPECT_EQ(now_ns(), 0);  // it was already there
  EXPECT_EQ(ascii(keyboard_read()), 'b');
  EXPECT_EQ(ascii(keyboard_read()), 'c');
  EXPECT_EQ(now_ns(), 20 * kMs);
  EXPECT_EQ(dos_getch(), 0);
  EXPECT_EQ(dos_getch(), scan::kUp);
  EXPECT_EQ(now_ns(), 30 * kMs);
}

TEST_F(HeadlessKeys, KeysAfterAWaitComeOnceTheClockHasPassedIt) {
  ASSERT_NO_FATAL_FAILURE(Run("a{wait 500}b{wait 1000}c"));
  EXPECT_EQ(ascii(keyboard_read()), 'a');  // delivered at 10 ms
  EXPECT_FALSE(dos_kbhit());
  delay_ms(499);
  EXPECT_FALSE(dos_kbhit());
  delay_ms(1);
  EXPECT_TRUE(dos_kbhit());
  EXPECT_EQ(ascii(keyboard_read()), 'b');  // delivered at 510 ms
  // A blocking read moves the clock to the wait's moment.
  EXPECT_EQ(ascii(keyboard_read()), 'c');
  EXPECT_EQ(now_ns(), 1510 * kMs);
}

TEST_F(HeadlessKeys, ASnapshotIsTakenWhenTheScriptReachesIt) {
  ASSERT_NO_FATAL_FAILURE(Run("a{snap first}b"));
  poke8(addr::kColourText, 'Q');
  poke8(addr::kColourText + 1, 0x1E);
  EXPECT_EQ(ascii(keyboard_read()), 'a');
  EXPECT_FALSE(std::filesystem::exists(snaps() / "first.txt"));
  poke8(addr::kColourText, 'R');  // the program draws before asking again
  EXPECT_EQ(ascii(keyboard_read()), 'b');
  std::ifstream in(snaps() / "first.txt");
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line.substr(0, 1), "R");
}

TEST_F(HeadlessKeys, AReadAfterTheLastKeyKeepsTheFinalScreenAndEndsWithCodeThree) {
  ASSERT_NO_FATAL_FAILURE(Run("ok"));
  const char* text = "FINAL";
  for (int i = 0; text[i]; ++i) poke8(addr::kColourText + uint32_t(i) * 2, uint8_t(text[i]));
  EXPECT_EXIT(
      {
        keyboard_read();
        keyboard_read();
        keyboard_read();
      },
      ::testing::ExitedWithCode(3), "key script is over");
  std::ifstream in(snaps() / "final.txt");
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line.substr(0, 5), "FINAL");
  EXPECT_TRUE(std::filesystem::exists(snaps() / "final.attr.txt"));
}

TEST_F(HeadlessKeys, AWaitLoopWithDelaysEndsAfterTenMinutesOfVirtualTime) {
  ASSERT_NO_FATAL_FAILURE(Run(""));
  EXPECT_EXIT(
      {
        for (;;) {
          if (dos_kbhit()) std::_Exit(10);
          delay_ms(55);
          if (now_ns() > 11LL * 60 * 1000 * kMs) std::_Exit(11);
        }
      },
      ::testing::ExitedWithCode(3), "");
}

TEST(HeadlessStart, ABrokenMissingOrHostileScriptStopsTheStartWithOneLine) {
  const testing::ScratchPath folder(std::filesystem::temp_directory_path() / ("ndv-keys-" + std::to_string(::getpid())));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "bad.txt") << "ok\nthen {Foo}";
  // Parts of the script come back escaped: no escape sequence reaches the
  // terminal and the NUL does not cut the line.
  std::ofstream(folder / "raw.txt", std::ios::binary) << std::string("{\x1b[2J\0x}", 8);
  {
    std::ofstream big(folder / "big.txt", std::ios::binary);
    big << std::string(kMaxKeyScriptBytes, 'x') << 'y';
  }
  std::ofstream(folder / "limit.txt", std::ios::binary) << std::string(kMaxKeyScriptBytes, '\n');
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char* says;
  } cases[] = {
      {(folder / "bad.txt").string(), "line 2, column 6: unknown key {Foo}\n"},
      {(folder / "raw.txt").string(), "line 1, column 1: unknown key {\\x1B[2J\\x00x}\n"},
      {(folder / "missing.txt").string(), "cannot read the key script"},
      {folder.string(), "cannot read the key script"},
      {"/dev/zero", "NDV_KEYS=/dev/zero: not a regular file\n"},
      {(folder / "fifo").string(), "fifo: not a regular file\n"},
      {(folder / "big.txt").string(), "big.txt: larger than the limit of 4 MiB\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Config config;
    config.frontend = FrontendKind::kHeadless;
    config.program_name = "test";
    config.keys_path = c.path;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(make_frontend(config), nullptr);
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    EXPECT_EQ(said.find('\x1b'), std::string::npos) << said;
  }
  Config config;
  config.frontend = FrontendKind::kHeadless;
  config.keys_path = (folder / "limit.txt").string();
  EXPECT_NE(make_frontend(config), nullptr) << "a script of exactly the limit is read";
}

}  // namespace
}  // namespace pc
