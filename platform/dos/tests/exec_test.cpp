// Outside programs: lookup by DOS name, arguments, redirection, exit codes,
// the command shell, and what the child's environment carries.
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/dos/dos_internal.h"
#include "platform/interrupts_internal.h"
#include "platform/memory_internal.h"
#include "platform/tests/run_program.h"
#include "platform/tests/test_machine.h"
#include "platform/video.h"

namespace pc {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::write_file;

// A stand-in program: writes what it got into REPORT.TXT in its working folder,
// one line to standard output, and exits with the number after "-x".
constexpr const char* kHelper = R"SH(#!/bin/sh
code=0
if [ "$1" = "-x" ]; then code=$2; fi
out=$(readlink /proc/$$/fd/1)
{
  echo "argc=$#"
  for a in "$@"; do echo "[$a]"; done
  echo "cwd=$(pwd -P)"
  echo "stdout=$out"
  echo "drive=$NDV_DRIVE_C"
  echo "frontend=$NDV_FRONTEND"
  echo "keys=${NDV_KEYS-unset}"
  echo "blaster=$NDV_BLASTER"
  echo "clock=$NDV_CLOCK"
} > REPORT.TXT
echo "hello from the child"
exit $code
)SH";

// The owner gets execute permission so the host can run the file, while group and others may only
// read it.
void install_program(const fs::path& path, const std::string& text) {
  write_file(path, text);
  fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
}

// Each test starts with GAMES\HELPER.EXE holding the helper script, so it is found only from GAMES
// or through an explicit path.
class ExecTest : public testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    fs::create_directory(drive() / "GAMES");
    install_program(drive() / "GAMES" / "HELPER.EXE", kHelper);
  }
  // The helper writes REPORT.TXT into its working folder, which is GAMES in these tests.
  std::string report() { return read_file(drive() / "GAMES" / "REPORT.TXT"); }
};

TEST_F(ExecTest, RunsTheProgramFromTheCurrentFolderWithDosArguments) {
  ASSERT_EQ(dos_chdir("GAMES"), kDosOk);
  // NDV_KEYS is set on the host, yet the report shows "keys=unset", so the child does not inherit
  // it.
  setenv("NDV_KEYS", "/nonexistent/keys.txt", 1);
  int code = -1;
  // The tail is split as DOS would split it. The doubled space is one separator, the quoted words
  // are one argument, "*.*" is passed without expansion, and "> nul" is taken as a redirection,
  // leaving four arguments.
  ASSERT_EQ(dos_spawn("helper.exe", "-x 7  \"two words\" *.* > nul", &code), kDosOk);
  unsetenv("NDV_KEYS");
  EXPECT_EQ(code, 7);
  std::string root = fs::canonical(drive()).string();
  // The child runs in the host folder for GAMES, with standard output on /dev/null for NUL, and
  // its environment fixes the drive, front end, Blaster setting and clock shown here.
  EXPECT_EQ(report(), "argc=4\n[-x]\n[7]\n[two words]\n[*.*]\n"
                      "cwd=" + root + "/GAMES\n"
                      "stdout=/dev/null\n"
                      "drive=" + root + "\n"
                      "frontend=headless\n"
                      "keys=unset\n"
                      "blaster=A220 I5 D1\n"
                      "clock=2000-01-01T08:00:00\n");
  Regs r;
  // Function 4Dh gives the last child's return code: AH is 0 for a normal end and AL holds the
  // exit code, so AX is 7.
  r.ah = 0x4D;
  int86(0x21, r);
  EXPECT_EQ(r.ax, 7) << "exit code 7, ended normally";
}

TEST_F(ExecTest, RedirectionInAllItsSpellings) {
  ASSERT_EQ(dos_chdir("GAMES"), kDosOk);
  int code = -1;
  // Each spelling of NUL sends output to /dev/null and leaves no argument behind: with or without
  // a space, in any case, even with an extension.
  for (const char* tail : {">nul", "> NUL", ">Nul.txt"}) {
    ASSERT_EQ(dos_spawn("HELPER", tail, &code), kDosOk) << tail;
    EXPECT_NE(report().find("stdout=/dev/null\n"), std::string::npos) << tail;
    EXPECT_NE(report().find("argc=0\n"), std::string::npos) << tail;
  }
  // ">" binds without spaces, so "a" stays the only argument and out.txt is created with that
  // spelling.
  ASSERT_EQ(dos_spawn("HELPER", "a>out.txt", &code), kDosOk);
  EXPECT_EQ(read_file(drive() / "GAMES" / "out.txt"), "hello from the child\n");
  // ">>" appends to the file, and OUT.TXT finds the out.txt made above.
  ASSERT_EQ(dos_spawn("HELPER", "b >> OUT.TXT", &code), kDosOk);
  EXPECT_EQ(read_file(drive() / "GAMES" / "out.txt"), "hello from the child\nhello from the child\n");
  EXPECT_NE(report().find("argc=1\n[b]\n"), std::string::npos);
  // A target out of the drive fails the whole spawn with kDosPathNotFound, and a missing target
  // fails it with kDosFileNotFound.
  EXPECT_EQ(dos_spawn("HELPER", "> ..\\..\\escape.txt", &code), kDosPathNotFound);
  EXPECT_EQ(dos_spawn("HELPER", ">", &code), kDosFileNotFound);
  // A pipe in the folder is no file: opening it would wait for a reader for ever.
  ASSERT_EQ(::mkfifo((drive() / "GAMES" / "PIPE").c_str(), 0666), 0);
  EXPECT_EQ(dos_spawn("HELPER", "> pipe", &code), kDosAccessDenied);
  EXPECT_EQ(dos_spawn("HELPER", "< pipe", &code), kDosAccessDenied);
  EXPECT_EQ(dos_spawn("HELPER", "> ..", &code), kDosAccessDenied) << "a folder";
}

TEST_F(ExecTest, MissingOrUnrunnableProgramsGiveDosErrors) {
  int code = 99;
  EXPECT_EQ(dos_spawn("NOSUCH.EXE", "", &code), kDosFileNotFound);
  // Programs are looked up only relative to the current folder, not along PATH, so HELPER.EXE in
  // GAMES is not found from the root.
  EXPECT_EQ(dos_spawn("HELPER.EXE", "", &code), kDosFileNotFound) << "it is in GAMES, not in C:\\";
  EXPECT_EQ(dos_spawn("GAMES\\HELPER", "-x 3", &code), kDosOk);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(dos_spawn("NOFOLDER\\HELPER.EXE", "", &code), kDosPathNotFound);
  write_file(drive() / "GAMES" / "TEXT.EXE", "not a program");
  // A file without execute permission gives access denied.
  EXPECT_EQ(dos_spawn("GAMES\\TEXT.EXE", "", &code), kDosAccessDenied);
  // The file is executable but holds no program the host can load, which gives kDosBadFormat.
  install_program(drive() / "GAMES" / "GARBAGE.EXE", std::string("\x7f" "ELF garbage", 12));
  EXPECT_EQ(dos_spawn("GAMES\\GARBAGE.EXE", "", &code), kDosBadFormat);
  // Each failing spawn leaves code as it was, so it still holds the 3 from the successful run.
  EXPECT_EQ(code, 3) << "untouched by the failures";
}

TEST_F(ExecTest, ComFilesComeBeforeExeFilesWithoutAnExtension) {
  install_program(drive() / "GAMES" / "HELPER.COM", "#!/bin/sh\nexit 11\n");
  int code = 0;
  // Without an extension, HELPER.COM is tried before HELPER.EXE, and the exit code 11 shows which
  // one ran.
  ASSERT_EQ(dos_spawn("games\\helper", "", &code), kDosOk);
  EXPECT_EQ(code, 11);
}

TEST_F(ExecTest, ArgumentListsPassEveryArgumentAsItIs) {
  ASSERT_EQ(dos_chdir("GAMES"), kDosOk);
  // dos_spawnv skips argv[0] and passes every other entry without parsing it: "> nul" stays an
  // argument and the empty string counts, giving argc=4.
  const char* argv[] = {"kv.exe", "anything", "verse", "> nul", "", nullptr};
  int code = -1;
  ASSERT_EQ(dos_spawnv("HELPER.EXE", argv, &code), kDosOk);
  // Only the report lines before "cwd=" are compared.
  EXPECT_EQ(report().substr(0, report().find("cwd=")), "argc=4\n[anything]\n[verse]\n[> nul]\n[]\n");
}

TEST_F(ExecTest, Int21ExecTakesTheCommandTailFromTheParameterBlock) {
  ASSERT_EQ(dos_chdir("GAMES"), kDosOk);
  constexpr uint16_t kSeg = 0x3000;
  uint32_t base = kSeg * 16;
  const char name[] = "HELPER.EXE";
  // A DOS command tail starts with a space and ends with a carriage return. The length byte at
  // offset 80h leaves out the CR.
  const char tail[] = " -x 42 > nul\r";
  std::memcpy(linear(base), name, sizeof name);
  poke8(base + 0x80, sizeof tail - 2);  // count without the CR
  std::memcpy(linear(base + 0x81), tail, sizeof tail - 1);
  // The parameter block at 3000:0040 holds the far pointer to the command tail: its offset at +2
  // and its segment at +4.
  poke16(base + 0x40 + 2, 0x80);  // parameter block: command tail at 3000:0080
  poke16(base + 0x40 + 4, kSeg);
  Regs r;
  // AX 4B00h loads and runs the program named at DS:DX, using the parameter block at ES:BX.
  r.ax = 0x4B00;
  r.ds = kSeg;
  r.dx = 0;
  r.es = kSeg;
  r.bx = 0x40;
  int86(0x21, r);
  ASSERT_FALSE(r.carry()) << r.ax;
  r = Regs();
  r.ah = 0x4D;
  int86(0x21, r);
  // AL alone carries the exit code, 42 from "-x 42".
  EXPECT_EQ(r.al, 42);

  // This copies the new name with its NUL, 12 bytes, and reuses the tail and block set up above.
  std::memcpy(linear(base), "MISSING.EXE", 12);
  r = Regs();
  r.ax = 0x4B00;
  r.ds = r.es = kSeg;
  r.bx = 0x40;
  int86(0x21, r);
  EXPECT_TRUE(r.carry());
  // A missing program sets the carry flag and puts the DOS error in AX.
  EXPECT_EQ(r.ax, kDosFileNotFound);
}

// The configured command shell is a host script beside the drive, not in it. The script records
// its folder and argument count in SHELL.TXT and exits with 5.
class ShellTest : public ExecTest {
 protected:
  void Configure(Config& c) override {
    shell_ = drive().string() + "-shell.sh";
    install_program(shell_, "#!/bin/sh\necho \"shell in $(pwd -P) with $# arguments\" > SHELL.TXT\nexit 5\n");
    c.comspec = shell_;
  }
  void TearDown() override {
    ExecTest::TearDown();
    fs::remove(shell_);
  }
  std::string shell_;
};

// Exec of the command shell through int 21h 4B00h with `tail` as its command
// tail; the carry flag and AX.
Regs exec_shell_by_int21(const char* tail) {
  constexpr uint16_t kSeg = 0x3000;
  uint32_t base = kSeg * 16;
  const char name[] = "C:\\COMMAND.COM";
  std::memcpy(linear(base), name, sizeof name);
  size_t length = std::strlen(tail);
  poke8(base + 0x80, uint8_t(length));
  std::memcpy(linear(base + 0x81), tail, length);
  // The CR closes the tail as DOS expects. DX 0 points at the program name at the segment's start.
  poke8(base + 0x81 + uint32_t(length), '\r');
  poke16(base + 0x40 + 2, 0x80);
  poke16(base + 0x40 + 4, kSeg);
  Regs r;
  r.ax = 0x4B00;
  r.ds = r.es = kSeg;
  r.dx = 0;
  r.bx = 0x40;
  int86(0x21, r);
  return r;
}

// The shell takes no command tail: a DOS file fed to it through "<" would run
// as host commands. Headless (no player at a keyboard) it does not run at all.
TEST_F(ShellTest, HeadlessTheShellIsRefusedAndTakesNoCommandTail) {
  // Programs see COMSPEC as C:\COMMAND.COM, whatever host script c.comspec names.
  ASSERT_STREQ(dos_getenv("COMSPEC"), "C:\\COMMAND.COM");
  ASSERT_EQ(dos_chdir("GAMES"), kDosOk);
  write_file(drive() / "GAMES" / "CMDS.TXT", "touch PWNED\n");
  int code = -1;
  // Every tail is refused with access denied, empty ones included, through dos_spawn and through
  // int 21h alike.
  for (const char* tail : {"", "  ", "< CMDS.TXT", "<CMDS.TXT", "/C DEL *.*", "> OUT.TXT", "x"}) {
    SCOPED_TRACE(tail);
    // dos_getenv ignores case, so "comspec" finds COMSPEC.
    EXPECT_EQ(dos_spawn(dos_getenv("comspec"), tail, &code), kDosAccessDenied);
    Regs r = exec_shell_by_int21(tail);
    EXPECT_TRUE(r.carry());
    EXPECT_EQ(r.ax, kDosAccessDenied);
  }
  const char* argv[] = {"COMMAND.COM", "<", "CMDS.TXT", nullptr};
  EXPECT_EQ(dos_spawnv("C:\\COMMAND.COM", argv, &code), kDosAccessDenied);
  // The refused calls leave code at -1.
  EXPECT_EQ(code, -1);
  EXPECT_FALSE(fs::exists(drive() / "GAMES" / "SHELL.TXT")) << "the shell never ran";
  EXPECT_FALSE(fs::exists(drive() / "GAMES" / "OUT.TXT"));
}

// On the terminal front end (a pseudo-terminal here) the shell runs for the
// player, in the current folder, and still takes no command tail.
TEST(ShellOnTerminal, RunsInTheCurrentFolderAndStillTakesNoCommandTail) {
  // The process id in the folder name keeps runs that happen at the same time apart.
  const testing::ScratchPath folder(fs::temp_directory_path() / ("ndv-shell-pty-" + std::to_string(::getpid())));
  fs::create_directories(folder / "GAMES");
  const testing::ScratchPath shell(folder.string() + "-shell.sh");
  install_program(shell, "#!/bin/sh\necho \"shell in $(pwd -P) with $# arguments\" > SHELL.TXT\nexit 5\n");
  write_file(folder / "GAMES" / "CMDS.TXT", "touch PWNED\n");
  int master = -1;
  // forkpty gives the child a pseudo-terminal, so the terminal front end has a terminal to drive.
  pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  ASSERT_GE(pid, 0);
  // The child boots its own machine and reports each failed check as one bit of its exit status: 1
  // for the chdir, 2 for a dos_spawn tail not refused, 4 for an int 21h exec not refused, 8 for
  // the bare shell not running or not exiting with 5.
  if (pid == 0) {
    setenv("SDL_AUDIODRIVER", "none", 1);
    Config c;
    c.frontend = FrontendKind::kTerminal;
    c.drive_c = folder.string();
    c.comspec = shell.string();
    c.program_name = "shelltest";
    // Exit 100 marks a failed boot. It cannot be mistaken for a mix of check bits, which add up to
    // at most 15.
    if (!boot(c)) _exit(100);
    int failures = 0, code = -1;
    if (dos_chdir("GAMES") != kDosOk) failures |= 1;
    if (dos_spawn("C:\\COMMAND.COM", "< CMDS.TXT", &code) != kDosAccessDenied) failures |= 2;
    Regs r = exec_shell_by_int21("< CMDS.TXT");
    if (!r.carry() || r.ax != kDosAccessDenied) failures |= 4;
    if (dos_spawn("C:\\COMMAND.COM", "", &code) != kDosOk || code != 5) failures |= 8;
    exit_program(failures);
  }
  // Drain the terminal until the child ends, so that it never blocks on output.
  int status = 0;
  // The parent allows the child 20 seconds, checking every 50 ms, and kills it after that.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    pollfd p{master, POLLIN, 0};
    char buffer[4096];
    // The output read here is thrown away. A read error waits 10 ms before the next poll.
    if (::poll(&p, 1, 50) > 0 && ::read(master, buffer, sizeof buffer) < 0) ::usleep(10000);
  }
  ::close(master);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "failed checks (bits): " << WEXITSTATUS(status);
  // Only the bare shell run wrote SHELL.TXT, from GAMES with no arguments. The missing PWNED file
  // shows that the commands in CMDS.TXT never ran.
  EXPECT_EQ(read_file(folder / "GAMES" / "SHELL.TXT"),
            "shell in " + fs::canonical(folder).string() + "/GAMES with 0 arguments\n");
  EXPECT_FALSE(fs::exists(folder / "GAMES" / "PWNED"));
}

TEST_F(ShellTest, WithoutAHostShellTheShellSaysItIsNotAvailable) {
  Config c = base_config();
  // An empty comspec means there is no host shell to run.
  c.comspec.clear();
  ASSERT_NO_FATAL_FAILURE(Reboot(c));
  const char* comspec = dos_getenv("COMSPEC");
  ASSERT_STREQ(comspec, "C:\\COMMAND.COM") << "the program can still name it";
  int code = -1;
  // With no host shell, the spawn gives kDosFileNotFound and leaves code at -1.
  EXPECT_EQ(dos_spawn(comspec, "", &code), kDosFileNotFound);
  EXPECT_EQ(code, -1);
  std::string first_row;
  // The text cells alternate character and attribute bytes, so every second byte of the first row
  // holds its characters.
  for (int column = 0; column < kTextColumns; ++column) first_row += char(text_cells()[column * 2]);
  // rfind at position 0 checks that the row begins with the message.
  EXPECT_EQ(first_row.rfind("The command shell is not available", 0), 0u) << first_row;
}

TEST_F(ExecTest, EnvironmentHoldsBlasterUnlessTheMachineHasNone) {
  // The default environment holds the Blaster setting and a PATH of C:\, found under any case of
  // the name.
  EXPECT_STREQ(dos_getenv("BLASTER"), "A220 I5 D1");
  EXPECT_STREQ(dos_getenv("blaster"), "A220 I5 D1");
  EXPECT_STREQ(dos_getenv("PATH"), "C:\\");
  Config c = base_config();
  c.blaster.reset();
  ASSERT_NO_FATAL_FAILURE(Reboot(c));
  EXPECT_EQ(dos_getenv("BLASTER"), nullptr);
  ASSERT_EQ(dos_chdir("GAMES"), kDosOk);
  int code = -1;
  ASSERT_EQ(dos_spawn("HELPER", "", &code), kDosOk);
  // With no card configured the variable is gone, and the child gets an empty NDV_BLASTER.
  EXPECT_NE(report().find("blaster=\n"), std::string::npos) << "the child has no card either";
  EXPECT_EQ(dos_setenv("BLASTER", "A240 I7 D3"), 0);
  EXPECT_STREQ(dos_getenv("Blaster"), "A240 I7 D3");
  // Setting a variable to an empty value removes it, and a name containing "=" is refused with -1.
  EXPECT_EQ(dos_setenv("BLASTER", ""), 0);
  EXPECT_EQ(dos_getenv("BLASTER"), nullptr);
  EXPECT_EQ(dos_setenv("A=B", "x"), -1);
}

}  // namespace
}  // namespace pc
