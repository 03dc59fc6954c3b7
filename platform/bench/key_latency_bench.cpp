// How long a key takes to reach the screen, in the terminal and in the window:
// from the moment the key is typed to the moment the front end has shown the
// screen the program drew for it. The program takes one step per key as
// classic's hero does: the hero erased, a key test, his footstep (ten 1 ms
// tones), the hero drawn, then it reads the next key. The step alone takes
// about 11 ms; the rest is the front end's (the goal: 16 ms in all).
//
//   cmake --build build --target key_latency_bench && build/platform/bench/key_latency_bench
//
// The terminal runs in a child on a pseudo-terminal and the key is typed into
// it; the figure ends when the terminal has received the step's last cell. The
// window uses SDL's offscreen driver; the key is an SDL event and the figure
// ends when the window has presented the step's picture.
//
// The Time column is the mean; median_ms and p90_ms give the median and the
// 90th percentile of the same keys, the figures the README states.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/bench/percentile.h"
#include "platform/bios/keyboard_internal.h"
#include "platform/cp437.h"
#include "platform/frontend/sdl_frontend.h"
#include "platform/machine_internal.h"
#include "platform/memory_internal.h"
#include "platform/pc.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kHeroRow = 12;
constexpr int kMarks = 48;  // the step's mark cycles through code page 437 B0h..DFh

uint8_t mark_of(int step) { return uint8_t(0xB0 + step % kMarks); }

void put(int column, int row, uint8_t ch) {
  uint32_t at = pc::addr::kColourText + uint32_t((row - 1) * pc::kTextColumns + column - 1) * 2;
  pc::poke8(at, ch);
  pc::poke8(at + 1, 0x07);
}

// What the window's program tells its typist: the step it has drawn last and
// how many pictures the window had shown by then.
struct Drawn {
  std::atomic<pc::SdlFrontend*> window{nullptr};
  std::atomic<uint64_t> presents_before{0};
  std::atomic<int> step{-1};
  std::atomic<int64_t> read_ns{0}, drawn_ns{0};  // when the key was read and the step drawn
};

// Each key's time, in ms, beside the benchmark's mean: one slow key in a
// hundred moves the mean, not the median a player meets.
void report_spread(benchmark::State& state, std::vector<double> figures_ms) {
  std::sort(figures_ms.begin(), figures_ms.end());
  state.counters["median_ms"] = bench::percentile(figures_ms, 0.5);
  state.counters["p90_ms"] = bench::percentile(figures_ms, 0.9);
}

int64_t now_ns() { return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count(); }

// One step for each key until Escape.
[[noreturn]] void stepping_program(Drawn* drawn) {
  for (int row = 1; row <= pc::kTextRows; ++row)
    for (int column = 1; column <= pc::kTextColumns; ++column) put(column, row, ' ');
  int hero = 10;
  put(hero, kHeroRow, '@');
  for (int step = 0;; ++step) {
    pc::KeyStroke key = pc::keyboard_read();
    if (key.scan == pc::scan::kEsc) pc::exit_program(0);
    if (drawn) drawn->read_ns = now_ns();
    put(hero, kHeroRow, ' ');
    (void)pc::keyboard_peek();  // a waiting key would stop a run
    for (int tone = 0; tone < 10; ++tone) pc::delay_ms(1);
    hero = hero >= 70 ? 10 : hero + 1;
    put(hero, kHeroRow, '@');
    put(1, 1, mark_of(step));
    if (drawn) {  // the window presents on this thread only: no picture comes between
      drawn->presents_before = drawn->window.load()->presents();
      drawn->drawn_ns = now_ns();
      drawn->step = step;
    }
  }
}

pc::Config config_for(pc::FrontendKind kind) {
  pc::Config c;
  c.frontend = kind;
  c.drive_c = std::filesystem::temp_directory_path().string();
  c.program_name = "latency";
  c.blaster.reset();
  return c;
}

// The terminal: the program in a child on a pseudo-terminal.
void BM_KeyToScreenTerminal(benchmark::State& state) {
  int master = -1;
  pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid < 0) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  if (pid == 0) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!pc::boot(config_for(pc::FrontendKind::kTerminal))) _exit(100);
    stepping_program(nullptr);
  }
  std::string output;
  auto read_some = [&](int timeout_ms) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, timeout_ms) <= 0) return false;
    char buffer[8192];
    ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) return false;
    output.append(buffer, size_t(n));
    return true;
  };
  // The first screen, then quiet.
  auto settle = Clock::now() + std::chrono::milliseconds(300);
  while (Clock::now() < settle) read_some(20);
  int step = 0;
  std::vector<double> figures_ms;
  for (auto _ : state) {
    while (read_some(0)) {
    }
    output.clear();
    const std::string mark = pc::cp437_to_utf8(mark_of(step));
    Clock::time_point typed = Clock::now();
    if (::write(master, "\x1b[B", 3) != 3) {
      state.SkipWithError("the terminal took no key");
      break;
    }
    auto deadline = typed + std::chrono::seconds(5);
    while (output.find(mark) == std::string::npos && Clock::now() < deadline) read_some(50);
    if (output.find(mark) == std::string::npos) {
      state.SkipWithError("the step never reached the terminal");
      break;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - typed).count();
    state.SetIterationTime(seconds);
    figures_ms.push_back(seconds * 1e3);
    ++step;
  }
  report_spread(state, std::move(figures_ms));
  ::write(master, "\x1b", 1);
  int status = 0;
  auto deadline = Clock::now() + std::chrono::seconds(2);
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    read_some(20);
    if (Clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
  }
  ::close(master);
}
BENCHMARK(BM_KeyToScreenTerminal)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

// The window: the program on a thread of its own (the machine's), the typist
// here. The program never ends; main ends the process after the report.
void BM_KeyToScreenWindow(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  static Drawn drawn;
  static std::atomic<bool> failed{false};
  static bool started = false;
  if (!started) {
    started = true;
    std::thread([] {
      if (!pc::boot(config_for(pc::FrontendKind::kSdl))) {
        failed = true;
        return;
      }
      drawn.window = &dynamic_cast<pc::SdlFrontend&>(pc::frontend());
      stepping_program(&drawn);
    }).detach();
    while (!drawn.window && !failed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  if (failed) {
    state.SkipWithError("no window");
    return;
  }
  int step = drawn.step + 1;
  double to_read = 0, stepping = 0, to_present = 0;
  std::vector<double> figures_ms;
  for (auto _ : state) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_DOWN;
    event.key.keysym.scancode = SDL_SCANCODE_DOWN;
    Clock::time_point typed = Clock::now();
    SDL_PushEvent(&event);
    while (drawn.step.load() < step) std::this_thread::yield();
    while (drawn.window.load()->presents() == drawn.presents_before.load()) std::this_thread::yield();
    Clock::time_point shown = Clock::now();
    const double seconds = std::chrono::duration<double>(shown - typed).count();
    state.SetIterationTime(seconds);
    figures_ms.push_back(seconds * 1e3);
    int64_t typed_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(typed.time_since_epoch()).count();
    int64_t shown_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(shown.time_since_epoch()).count();
    to_read += double(drawn.read_ns - typed_ns) / 1e6;
    stepping += double(drawn.drawn_ns - drawn.read_ns) / 1e6;
    to_present += double(shown_ns - drawn.drawn_ns) / 1e6;
    ++step;
  }
  // Where the time goes, in ms: the key's way into the program, the step, the
  // way of the drawn step to the window.
  double n = double(state.iterations());
  state.counters["key_read_ms"] = to_read / n;
  state.counters["step_ms"] = stepping / n;
  state.counters["shown_ms"] = to_present / n;
  report_spread(state, std::move(figures_ms));
}
BENCHMARK(BM_KeyToScreenWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::fflush(nullptr);
  std::_Exit(0);  // the window's program still waits for its next key
}
