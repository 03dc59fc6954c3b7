// The terminal front end: the 80x25 text screen drawn in the host terminal
// with ANSI colours, the keyboard read raw, real time, sound through SDL when
// the host has a device.
//
// The terminal is put back as it was (cooked mode, main screen, cursor shown)
// on every way out: shutdown at the program's end or exit, an atexit net for a
// plain exit(), SIGINT/SIGTERM/SIGHUP and the crash signals (restore, then the
// signal's own action), Ctrl+\ (SIGQUIT: restore, a line, exit code 131, no
// core), and around outside programs (suspend/resume). At the program's end
// the last text screen's lines stay on the terminal above the prompt, as a DOS
// screen keeps them.
//
// Ctrl+C is a key of the game, delivered as the BIOS keyboard gives it
// (ASCII 3, scan code 2Eh); Ctrl+\ is the front end's own way out. Ctrl-Z is
// switched off, since a stopped game would leave the shell in raw mode.
//
// The screen is redrawn at most 50 times a second while the program runs, and
// at once when it asks for a key with none waiting, so a key's effect shows as
// soon as the program has drawn it.
//
// A terminal cannot show the 800x600 mode. While a program is in it, the
// terminal shows a one-line notice and the program goes on (keys still reach
// it); the text screen comes back when the program returns to text mode.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/bios/keyboard_internal.h"
#include "platform/frontend/frontends.h"
#include "platform/frontend/host_audio.h"
#include "platform/frontend/key_spin.h"
#include "platform/frontend/terminal_keys.h"
#include "platform/frontend/terminal_screen.h"
#include "platform/video.h"

namespace pc {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr auto kRedrawEvery = milliseconds(20);  // 50 screens a second at most
// When the program asks for a key it has drawn what the key did: the screen
// goes out at once (a test that finds none, at most once in this time, so a
// program that animates while it tests does not flood the terminal).
constexpr auto kKeyRedrawGap = milliseconds(4);
constexpr auto kInputEvery = milliseconds(2);
constexpr auto kLoneEscape = milliseconds(30);   // a sequence's bytes come closer together
constexpr int kTerminalBlockingWaitMs = 10;
constexpr size_t kMaxPendingBytes = 1024;        // the rest waits in the host's buffer

constexpr char kEnterScreen[] = "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[0m\x1b[2J";
constexpr char kLeaveScreen[] = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
constexpr char kGraphicsNotice[] =
    "\x1b[0m\x1b[2J\x1b[1;1H\x1b[?25l"
    "800x600 graphics cannot be shown in a terminal; NDV_FRONTEND=sdl opens a window.";

constexpr int kExitSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kSignalCount = sizeof kExitSignals / sizeof kExitSignals[0];

// State the signal handlers reach: plain data, touched only with
// async-signal-safe calls.
termios g_saved_termios;
volatile sig_atomic_t g_raw_active = 0;
volatile sig_atomic_t g_resized = 0;
struct sigaction g_old_actions[kSignalCount];
struct sigaction g_old_winch;
bool g_handlers_installed = false;

void write_all(const char* bytes, size_t count) {
  while (count > 0) {
    ssize_t n = ::write(STDOUT_FILENO, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone; nothing more to say to it
    bytes += n;
    count -= size_t(n);
  }
}

// Async-signal-safe: write(2) and tcsetattr(3) only.
void restore_terminal() {
  if (!g_raw_active) return;
  g_raw_active = 0;
  write_all(kLeaveScreen, sizeof kLeaveScreen - 1);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_termios);
}

constexpr char kQuitLine[] = "Ended with Ctrl+\\.\n";

void on_exit_signal(int signal_number) {
  restore_terminal();
  if (signal_number == SIGQUIT) {  // Ctrl+\: the way out, not a crash
    write_all(kQuitLine, sizeof kQuitLine - 1);
    ::_exit(128 + SIGQUIT);
  }
  // The handler was installed with SA_RESETHAND | SA_NODEFER: this now takes
  // the signal's own action (end, or end with a core).
  ::raise(signal_number);
}

void on_resize(int) { g_resized = 1; }

void install_handlers() {
  if (g_handlers_installed) return;
  struct sigaction action{};
  action.sa_handler = on_exit_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (int i = 0; i < kSignalCount; ++i) sigaction(kExitSignals[i], &action, &g_old_actions[i]);
  struct sigaction winch{};
  winch.sa_handler = on_resize;
  sigemptyset(&winch.sa_mask);
  winch.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &winch, &g_old_winch);
  static bool at_exit_registered = false;
  if (!at_exit_registered) {
    std::atexit(restore_terminal);
    at_exit_registered = true;
  }
  g_handlers_installed = true;
}

void remove_handlers() {
  if (!g_handlers_installed) return;
  for (int i = 0; i < kSignalCount; ++i) sigaction(kExitSignals[i], &g_old_actions[i], nullptr);
  sigaction(SIGWINCH, &g_old_winch, nullptr);
  g_handlers_installed = false;
}

bool enter_raw_mode() {
  termios raw = g_saved_termios;
  raw.c_iflag &= ~tcflag_t(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
  raw.c_lflag &= ~tcflag_t(ECHO | ICANON | IEXTEN);  // ISIG stays: Ctrl+\ quits
  raw.c_cc[VINTR] = _POSIX_VDISABLE;  // Ctrl+C comes as a key
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  raw.c_cc[VMIN] = 0;  // reads return at once with what is there
  raw.c_cc[VTIME] = 0;
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return false;
  g_raw_active = 1;
  write_all(kEnterScreen, sizeof kEnterScreen - 1);
  return true;
}

class TerminalFrontend : public Frontend {
 public:
  TerminalFrontend(bool mono, bool leaves_last_screen) : mono_(mono), leaves_last_screen_(leaves_last_screen) {}
  ~TerminalFrontend() override { shutdown(); }

  bool start() {
    // Before the screen switch, so whatever the sound system prints stays on
    // the main screen.
    open_host_audio();
    install_handlers();
    if (!enter_raw_mode()) {
      shutdown();
      return false;
    }
    active_ = true;
    return true;
  }

  bool realtime() const override { return true; }

  void pump() override {
    if (!active_) return;
    Clock::time_point now = Clock::now();
    if (now - last_input_check_ >= kInputEvery) {
      last_input_check_ = now;
      take_input();
    }
    if (now - last_redraw_ >= kRedrawEvery || (redraw_soon_ && now - last_redraw_ >= kKeyRedrawGap)) {
      last_redraw_ = now;
      redraw_soon_ = false;
      redraw();
    }
  }

  void want_key(bool blocking) override {
    if (!active_) return;
    take_input();
    if (keyboard_count() > 0) return;
    redraw_for_key(blocking);
    if (!blocking) {
      if (spin_.should_wait()) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        ::poll(&input, 1, KeySpin::kWaitMs);
        take_input();
      }
      spin_.tested();
      return;
    }
    int timeout_ms = kTerminalBlockingWaitMs;
    if (!pending_.empty()) {  // an unfinished sequence: look again when it counts as quiet
      auto left = std::chrono::duration_cast<milliseconds>(last_byte_ + kLoneEscape - Clock::now());
      timeout_ms = std::max(0, std::min<int>(timeout_ms, int(left.count()) + 1));
    }
    pollfd input{STDIN_FILENO, POLLIN, 0};
    ::poll(&input, 1, timeout_ms);
    take_input();
  }

  void shutdown() override {
    if (!active_ && !g_handlers_installed) return;
    // A program another one started leaves the terminal to that one: its
    // last screen would stay above the starter's own.
    bool leave_lines = leaves_last_screen_ && active_ && g_raw_active && video_mode() == VideoMode::kText80x25;
    std::string lines = leave_lines ? terminal_final_lines(text_cells()) : std::string();
    active_ = false;
    close_host_audio();
    restore_terminal();
    write_all(lines.data(), lines.size());
    remove_handlers();
  }

  // The outside program gets the terminal's main screen; the command shell
  // gets it with the text screen's lines on it, as a DOS screen keeps them for
  // the program it starts (its "Type EXIT" line is read there). A program the
  // game runs (HEROGN, the archive tool) gets none: they would stay on the
  // terminal above the lines the game leaves at its end.
  void suspend(bool screen_above) override {
    if (!active_) return;
    const bool text = screen_above && g_raw_active && video_mode() == VideoMode::kText80x25;
    std::string lines = text ? terminal_final_lines(text_cells()) : std::string();
    restore_terminal();
    write_all(lines.data(), lines.size());
  }

  void resume() override {
    if (!active_ || g_raw_active) return;
    enter_raw_mode();
    screen_drawn_ = false;
  }

 private:
  void take_input() {
    if (!g_raw_active) return;
    char buffer[256];
    while (pending_.size() < kMaxPendingBytes) {
      ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      pending_.append(buffer, size_t(n));
      last_byte_ = Clock::now();
    }
    while (!pending_.empty()) {
      bool quiet = Clock::now() - last_byte_ >= kLoneEscape;
      TerminalKey key = decode_terminal_key(pending_, quiet);
      if (key.status == TerminalKey::Status::kIncomplete) break;
      // A full ring keeps the key here, as a keyboard controller would hold it.
      if (key.status == TerminalKey::Status::kKey && !keyboard_store(key.key.scan, key.key.ascii)) break;
      pending_.erase(0, key.length);
    }
  }

  // The program waits for a key: what it has drawn goes out now.
  void redraw_for_key(bool blocking) {
    Clock::time_point now = Clock::now();
    if (!blocking && now - last_redraw_ < kKeyRedrawGap) {
      redraw_soon_ = true;
      return;
    }
    last_redraw_ = now;
    redraw_soon_ = false;
    redraw();
  }

  void redraw() {
    if (!g_raw_active) return;
    if (g_resized) {
      g_resized = 0;
      screen_drawn_ = false;
      notice_shown_ = false;
    }
    if (video_mode() != VideoMode::kText80x25) {
      if (!notice_shown_) write_all(kGraphicsNotice, sizeof kGraphicsNotice - 1);
      notice_shown_ = true;
      screen_drawn_ = false;
      return;
    }
    notice_shown_ = false;
    const uint8_t* cells = text_cells();
    TextCursor cursor = text_cursor();
    std::string out;
    if (!screen_drawn_) out = "\x1b[0m\x1b[2J";
    out += terminal_update(screen_drawn_ ? shown_ : nullptr, cells, mono_);
    bool cursor_moved = cursor.visible != cursor_.visible || cursor.row != cursor_.row ||
                        cursor.column != cursor_.column;
    if (!out.empty() || cursor_moved) out += terminal_cursor(cursor);
    if (out.empty()) return;
    write_all(out.data(), out.size());
    std::memcpy(shown_, cells, sizeof shown_);
    cursor_ = cursor;
    screen_drawn_ = true;
  }

  bool mono_;
  bool active_ = false;
  std::string pending_;  // input bytes not yet made into keys
  KeySpin spin_;
  Clock::time_point last_byte_{};
  Clock::time_point last_input_check_{};
  Clock::time_point last_redraw_{};
  uint8_t shown_[kTextCellBytes] = {};
  TextCursor cursor_;
  bool screen_drawn_ = false;
  bool leaves_last_screen_ = true;
  bool notice_shown_ = false;
  bool redraw_soon_ = false;  // a key test found none before the gap was over
};

}  // namespace

std::unique_ptr<Frontend> make_terminal_frontend(const Config& config) {
  const char* program = config.program_name.c_str();
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    std::fprintf(stderr,
                 "%s: the terminal front end needs a terminal for input and output; "
                 "use NDV_FRONTEND=headless (scripted) or NDV_FRONTEND=sdl (a window)\n",
                 program);
    return nullptr;
  }
  if (g_raw_active) {
    std::fprintf(stderr, "%s: the terminal is already in use by this program\n", program);
    return nullptr;
  }
  if (::tcgetattr(STDIN_FILENO, &g_saved_termios) != 0) {
    std::fprintf(stderr, "%s: cannot read the terminal's settings: %s\n", program, std::strerror(errno));
    return nullptr;
  }
  auto frontend = std::make_unique<TerminalFrontend>(config.mono, !config.started_by_program);
  if (!frontend->start()) {
    std::fprintf(stderr, "%s: cannot put the terminal in raw mode: %s\n", program, std::strerror(errno));
    return nullptr;
  }
  return frontend;
}

}  // namespace pc
