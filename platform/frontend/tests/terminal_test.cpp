// The terminal front end: its key decoder and screen output as pure functions,
// and a real run on a pseudo-terminal that must leave the terminal as it was.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/bios/keyboard_internal.h"
#include "platform/frontend/terminal_keys.h"
#include "platform/frontend/terminal_screen.h"
#include "platform/machine_internal.h"
#include "platform/memory_internal.h"

namespace pc {
namespace {

using Status = TerminalKey::Status;

// scan and ascii are checked only for Status::kKey. length is always checked, and it is 0 for
// every kIncomplete case.
struct DecodeCase {
  const char* bytes;
  bool quiet;
  Status status;
  uint8_t scan, ascii;
  size_t length;
};

// A length shorter than the bytes leaves the rest for the next call. "\x1b\x1b[A" gives Escape
// with length 1, and "\x1b[Bx" gives Down with length 3, leaving the x. "\x1b[1;5A" still gives Up
// with its modifier dropped. F12 and the start of a paste are taken whole (5 and 6 bytes) but give
// no key.
TEST(TerminalKeys, DecodesCharactersAndTheSequencesOfSpecialKeys) {
  const DecodeCase cases[] = {
      {"a", false, Status::kKey, 30, 'a', 1},
      {"\r", false, Status::kKey, 28, 13, 1},
      {"\n", false, Status::kKey, 28, 13, 1},
      {"\x7f", false, Status::kKey, 14, 8, 1},
      {"\x08", false, Status::kKey, 14, 8, 1},
      {"\t", false, Status::kKey, 15, 9, 1},
      {"\x01", false, Status::kKey, 30, 1, 1},  // Ctrl-A
      {"\x1b", true, Status::kKey, 1, 27, 1},
      {"\x1b", false, Status::kIncomplete, 0, 0, 0},
      {"\x1b\x1b[A", false, Status::kKey, 1, 27, 1},
      {"\x1b[A", false, Status::kKey, 72, 0, 3},
      {"\x1b[Bx", false, Status::kKey, 80, 0, 3},
      {"\x1b[C", false, Status::kKey, 77, 0, 3},
      {"\x1b[D", false, Status::kKey, 75, 0, 3},
      {"\x1b[H", false, Status::kKey, 71, 0, 3},
      {"\x1b[F", false, Status::kKey, 79, 0, 3},
      {"\x1bOA", false, Status::kKey, 72, 0, 3},
      {"\x1bOH", false, Status::kKey, 71, 0, 3},
      {"\x1b[1;5A", false, Status::kKey, 72, 0, 6},
      {"\x1bOP", false, Status::kKey, 59, 0, 3},
      {"\x1bOS", false, Status::kKey, 62, 0, 3},
      {"\x1b[11~", false, Status::kKey, 59, 0, 5},
      {"\x1b[14~", false, Status::kKey, 62, 0, 5},
      {"\x1b[15~", false, Status::kKey, 63, 0, 5},
      {"\x1b[17~", false, Status::kKey, 64, 0, 5},
      {"\x1b[21~", false, Status::kKey, 68, 0, 5},
      {"\x1b[[A", false, Status::kKey, 59, 0, 4},
      {"\x1b[[E", false, Status::kKey, 63, 0, 4},
      {"\x1b[1~", false, Status::kKey, 71, 0, 4},
      {"\x1b[7~", false, Status::kKey, 71, 0, 4},
      {"\x1b[4~", false, Status::kKey, 79, 0, 4},
      {"\x1b[8~", false, Status::kKey, 79, 0, 4},
      {"\x1b[5~", false, Status::kKey, 73, 0, 4},
      {"\x1b[6~", false, Status::kKey, 81, 0, 4},
      {"\x1b[2~", false, Status::kKey, 82, 0, 4},
      {"\x1b[3~", false, Status::kKey, 83, 0, 4},
      {"\x1bx", false, Status::kKey, 45, 0, 2},  // Alt-X
      {"\x1bQ", false, Status::kKey, 16, 0, 2},  // Alt-Q
      {"\x1bO", true, Status::kKey, 24, 0, 2},   // Alt-O when nothing follows
      {"\x1bO", false, Status::kIncomplete, 0, 0, 0},
      {"\x1b[", false, Status::kIncomplete, 0, 0, 0},
      {"\x1b[1", false, Status::kIncomplete, 0, 0, 0},
      {"\x1b[", true, Status::kKey, 1, 27, 1},
      {"\x1b[24~", false, Status::kIgnored, 0, 0, 5},   // F12: no key of the game
      {"\x1b[200~", false, Status::kIgnored, 0, 0, 6},  // start of a paste
      {"\xc3\xa4", false, Status::kKey, 0, 0x84, 2},    // ä
      {"\xe2\x96\x88", false, Status::kKey, 0, 0xDB, 3},  // full block
      {"\xc3", false, Status::kIncomplete, 0, 0, 0},
      {"\xc3", true, Status::kIgnored, 0, 0, 1},
      {"\xe2\x82\xac", false, Status::kIgnored, 0, 0, 3},  // no euro sign in code page 437
      {"\xff", false, Status::kIgnored, 0, 0, 1},
  };
  for (const DecodeCase& c : cases) {
    // Names each case by its escaped bytes plus " quiet", since many inputs differ only in control
    // bytes.
    SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)) + (c.quiet ? " quiet" : ""));
    TerminalKey k = decode_terminal_key(c.bytes, c.quiet);
    EXPECT_EQ(k.status, c.status);
    EXPECT_EQ(k.length, c.length);
    if (c.status == Status::kKey) {
      EXPECT_EQ(k.key.scan, c.scan);
      EXPECT_EQ(k.key.ascii, c.ascii);
    }
  }
}

// Worked case 0x4E: foreground 14 is bright, and kAnsiOfPc[14 - 8] = 3, giving 93. Background 4
// maps to kAnsiOfPc[4] = 1, giving 41. Case 0x8C: 12 gives 90 + kAnsiOfPc[4] = 91, and background
// 8 gives 100 + kAnsiOfPc[0] = 100.
TEST(TerminalScreen, ColoursMapThePcOrderOntoAnsiAndMonoOntoGreys) {
  struct Case {
    uint8_t attribute;
    bool mono;
    const char* sgr;
  } cases[] = {
      {0x07, false, "\x1b[0;37;40m"},  {0x1F, false, "\x1b[0;97;44m"}, {0x4E, false, "\x1b[0;93;41m"},
      {0x62, false, "\x1b[0;32;43m"},  {0x8C, false, "\x1b[0;91;100m"}, {0xF3, false, "\x1b[0;36;107m"},
      {0x1F, true, "\x1b[0;97;47m"},   {0x70, true, "\x1b[0;30;47m"},   {0x08, true, "\x1b[0;90;40m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.attribute));
    EXPECT_EQ(terminal_colours(c.attribute, c.mono), c.sgr);
  }
}

class TerminalUpdate : public ::testing::Test {
 protected:
  // Both buffers start as the same screen of spaces on 0x07, so update() has nothing to write
  // until put() changes now_.
  void SetUp() override {
    for (int i = 0; i < kTextCellBytes; i += 2) {
      shown_[i] = now_[i] = ' ';
      shown_[i + 1] = now_[i + 1] = 0x07;
    }
  }
  // Takes the column first, then the row, both 1-based, and writes only now_, so shown_ stays the
  // screen the terminal has.
  void put(int column, int row, uint8_t ch, uint8_t attribute) {
    size_t i = size_t((row - 1) * 80 + column - 1) * 2;
    now_[i] = ch;
    now_[i + 1] = attribute;
  }
  std::string update() { return terminal_update(shown_, now_, false); }
  uint8_t shown_[kTextCellBytes];
  uint8_t now_[kTextCellBytes];
};

TEST_F(TerminalUpdate, WritesOnlyTheChangedCells) {
  EXPECT_EQ(update(), "");
  put(10, 3, 'X', 0x1E);
  put(11, 3, 'Y', 0x1E);
  put(12, 3, 0xC4, 0x1F);
  put(80, 24, 'E', 0x1E);
  put(1, 25, 'S', 0x1E);
  // Y follows X with no CUP because the next cell is where the terminal already is. 0xC4 brings a
  // new SGR for 0x1F and comes out as U+2500 in UTF-8. After E in column 80 the position is
  // unknown, so S at 25;1 gets its own CUP. S shares E's colours, so it gets no SGR.
  EXPECT_EQ(update(),
            "\x1b[3;10H\x1b[0;93;44mXY\x1b[0;97;44m\xe2\x94\x80"
            "\x1b[24;80H\x1b[0;93;44mE\x1b[25;1HS");
}

TEST_F(TerminalUpdate, AFullRedrawCoversEveryCell) {
  put(80, 25, 0xDB, 0x0C);
  // With shown null every cell is drawn. The first cell gets a CUP and an SGR because the position
  // and colours start unknown.
  std::string out = terminal_update(nullptr, now_, false);
  EXPECT_EQ(out.rfind("\x1b[1;1H\x1b[0;37;40m ", 0), 0u);
  EXPECT_NE(out.find("\x1b[25;1H"), std::string::npos);
  // The last 13 bytes are the 10-byte SGR "\x1b[0;91;40m" (0x0C is bright red on black) followed
  // by the 3-byte UTF-8 full block.
  EXPECT_EQ(out.substr(out.size() - 13), "\x1b[0;91;40m\xe2\x96\x88");
}

TEST(TerminalScreen, TheFinalLinesAreTheScreensTextWithoutColoursOrOuterBlanks) {
  std::vector<uint8_t> cells(kTextCellBytes);
  // The characters stay 0, which counts as blank, so a screen of zeros with colours gives no
  // lines.
  for (size_t i = 0; i < cells.size(); i += 2) cells[i + 1] = 0x1F;
  EXPECT_EQ(terminal_final_lines(cells.data()), "");
  auto put = [&](int row, int column, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) cells[size_t((row - 1) * kTextColumns + column - 1 + int(i)) * 2] = uint8_t(text[i]);
  };
  put(3, 1, "[ Exit ]   ");
  put(5, 3, "NDV.CNF not found!");
  put(6, 80, "\xdb");
  // Rows 1 and 2 come before any text and are dropped. Blank row 4 is kept as one "\n" between two
  // lines of text, and row 3's trailing spaces are cut. Row 6's 79 zero cells before the block
  // become spaces.
  EXPECT_EQ(terminal_final_lines(cells.data()),
            "[ Exit ]\n\n  NDV.CNF not found!\n" + std::string(79, ' ') + "\u2588\n");
}

TEST(TerminalScreen, TheCursorIsShownAtTheGamesCursorOrHidden) {
  // The output shows the first value is the column and the second the row. A hidden cursor gets no
  // move at all.
  EXPECT_EQ(terminal_cursor(TextCursor{7, 3, true}), "\x1b[3;7H\x1b[?25h");
  EXPECT_EQ(terminal_cursor(TextCursor{7, 3, false}), "\x1b[?25l");
}

// A program on a pseudo-terminal: draws, reads a key, and whatever ends it,
// the terminal comes back in cooked mode on its main screen.
class TerminalOnPty : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder per process serves as the child's drive C and is removed in TearDown.
    folder_ = std::filesystem::temp_directory_path() / ("ndv-pty-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    if (master_ >= 0) ::close(master_);
    std::filesystem::remove_all(folder_);
  }

  // Starts a child that boots the terminal front end, writes "PTY" at the
  // top left, reads a key, writes its character code on the third line and
  // exits with its scan code.
  void Start(bool started_by_program = false) {
    // The child's standard streams become the pty's slave side, so the terminal front end sees a
    // real terminal. The parent talks to it through master_.
    pid_ = forkpty(&master_, nullptr, nullptr, nullptr);  // a new pty starts cooked
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      setenv("SDL_AUDIODRIVER", "none", 1);  // no sound device: stay silent
      Config c;
      c.frontend = FrontendKind::kTerminal;
      c.drive_c = folder_.string();
      c.program_name = "ptytest";
      c.started_by_program = started_by_program;
      // Exit code 100 marks a boot that failed.
      if (!boot(c)) _exit(100);
      const char* text = "PTY";
      for (int i = 0; text[i]; ++i) {
        poke8(addr::kColourText + uint32_t(i) * 2, uint8_t(text[i]));
        poke8(addr::kColourText + uint32_t(i) * 2 + 1, 0x1E);
      }
      // Blocks until the parent writes a key to master_. The screen with "PTY" is drawn while it
      // waits, and that is what the parent looks for first.
      KeyStroke key = keyboard_read();
      std::string code = "code " + std::to_string(key.ascii);
      for (size_t i = 0; i < code.size(); ++i) {
        poke8(addr::kColourText + uint32_t(2 * kTextColumns + i) * 2, uint8_t(code[i]));
        poke8(addr::kColourText + uint32_t(2 * kTextColumns + i) * 2 + 1, 0x07);
      }
      // Passes the scan code out as the exit status, which the parent reads through WEXITSTATUS.
      exit_program(key.scan);
    }
  }

  // Reads the child's output until it holds `what` or 10 s pass.
  bool ReadUntil(const std::string& what) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (output_.find(what) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      pollfd p{master_, POLLIN, 0};
      // Polls in 100 ms steps so the deadline is checked even when the child writes nothing.
      if (::poll(&p, 1, 100) <= 0) continue;
      char buffer[4096];
      ssize_t n = ::read(master_, buffer, sizeof buffer);
      // An end or error on the master, as once the child has gone, ends the wait with whatever has
      // arrived.
      if (n <= 0) return output_.find(what) != std::string::npos;
      output_.append(buffer, size_t(n));
    }
    return true;
  }

  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Drains the output up to the leaving of the alternate screen, so output_ holds the restore
    // sequences and the lines written after them. A false result is left for the checks that
    // follow.
    ReadUntil("\x1b[?1049l");
    return status;
  }

  void ExpectTerminalRestored() {
    termios now{};
    // The master reports the pty's shared settings. ICANON and ECHO both set means cooked mode is
    // back.
    ASSERT_EQ(tcgetattr(master_, &now), 0);
    EXPECT_TRUE(now.c_lflag & ICANON);
    EXPECT_TRUE(now.c_lflag & ECHO);
    size_t enter = output_.find("\x1b[?1049h");
    size_t leave = output_.rfind("\x1b[?1049l");
    ASSERT_NE(enter, std::string::npos);
    ASSERT_NE(leave, std::string::npos);
    EXPECT_LT(enter, leave);
    // Searches from 8 bytes before the last leave so that the 6-byte show-cursor sequence counts
    // whether it comes just before or after it.
    EXPECT_NE(output_.find("\x1b[?25h", leave - 8), std::string::npos) << "cursor shown again";
  }

  std::filesystem::path folder_;
  int master_ = -1;
  pid_t pid_ = -1;
  std::string output_;
};

// The program's last screen stays on the terminal's main screen, as plain
// lines (a blank line kept between two with text), before the prompt.
TEST_F(TerminalOnPty, DrawsTheScreenReadsAKeyAndLeavesTheLastScreen) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(ReadUntil("\x1b[0;93;44mPTY")) << output_;
  // ESC [ B is Down: the program exits with scan::kDown, and its ASCII 0 is written as "code 0".
  ASSERT_EQ(::write(master_, "\x1b[B", 3), 3);
  int status = Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), scan::kDown);
  ASSERT_NO_FATAL_FAILURE(ExpectTerminalRestored());
  // Expects row 1, the blank row 2 and row 3, with the pty turning each "\n" into "\r\n".
  EXPECT_TRUE(ReadUntil("\x1b[?1049lPTY\r\n\r\ncode 0\r\n")) << output_;
}

// A program started by another (HEROGN by classic) leaves no lines: the one
// that started it draws on, and its own last screen is the one that stays.
TEST_F(TerminalOnPty, AProgramStartedByAnotherLeavesNoLastScreen) {
  ASSERT_NO_FATAL_FAILURE(Start(true));
  ASSERT_TRUE(ReadUntil("\x1b[0;93;44mPTY")) << output_;
  ASSERT_EQ(::write(master_, "\x1b[B", 3), 3);
  int status = Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  ASSERT_NO_FATAL_FAILURE(ExpectTerminalRestored());
  // ReadUntil returns false here once the output ends without the text.
  EXPECT_FALSE(ReadUntil("code 0")) << output_;
  EXPECT_EQ(output_.find("PTY", output_.rfind("\x1b[?1049l")), std::string::npos) << output_;
}

// Ctrl+C is the game's key, as the BIOS gives it: ASCII 3, scan code 2Eh.
TEST_F(TerminalOnPty, CtrlCIsAKeyOfTheProgram) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(ReadUntil("PTY")) << output_;
  // In the program's mode 0x03 reaches it as a byte rather than as an interrupt from the terminal.
  ASSERT_EQ(::write(master_, "\x03", 1), 1);
  int status = Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0x2E);
  ASSERT_NO_FATAL_FAILURE(ExpectTerminalRestored());
  EXPECT_TRUE(ReadUntil("code 3\r\n")) << output_;
}

// Ctrl+\ is the front end's way out: the terminal comes back, a line says why.
TEST_F(TerminalOnPty, CtrlBackslashEndsTheProgramAndRestoresTheTerminal) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(ReadUntil("PTY")) << output_;
  ASSERT_EQ(::write(master_, "\x1c", 1), 1);
  int status = Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGQUIT);
  ASSERT_NO_FATAL_FAILURE(ExpectTerminalRestored());
  EXPECT_TRUE(ReadUntil("Ended with Ctrl+\\.")) << output_;
}

TEST_F(TerminalOnPty, ASignalRestoresTheTerminalAndStillEndsTheProgram) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(ReadUntil("PTY")) << output_;
  ::kill(pid_, SIGTERM);
  int status = Wait();
  // The terminal is restored first, yet the child still dies by SIGTERM itself rather than exiting
  // with a code.
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  ASSERT_NO_FATAL_FAILURE(ExpectTerminalRestored());
}

}  // namespace
}  // namespace pc
