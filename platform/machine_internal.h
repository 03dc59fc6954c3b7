// The machine as a whole, for the platform's own code and its tests (game code
// never includes this): its configuration, its front end, boot and power off,
// the poll point through which a running program lets the machine breathe, the
// two locks that keep the sound interrupt and the main program apart (game
// code keeps data apart from its interrupt handlers with disable() and
// enable(), interrupts.h), and the clock reads of the devices.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "platform/clock_internal.h"
#include "platform/machine.h"

namespace pc {

// Everything the host decides about the machine. Programs take it from the
// environment (config_from_env); tests build it directly.
struct Config {
  FrontendKind frontend = FrontendKind::kHeadless;
  std::string drive_c;                 // host folder of drive C:; empty = current folder
  std::string keys_path;               // NDV_KEYS: key script (headless)
  std::string snaps_dir;               // NDV_SNAPS: snapshot folder
  std::string audio_path;              // NDV_AUDIO: WAV of everything played
  std::string clock_start;             // NDV_CLOCK: YYYY-MM-DDTHH:MM:SS
  std::optional<std::string> blaster = "A220 I5 D1";  // NDV_BLASTER; nullopt = unset
  std::string comspec;                 // NDV_COMSPEC: host shell for COMSPEC
  // Hardware switches, mainly for tests.
  bool mono = false;                   // NDV_MONO=1: monochrome adapter
  int vesa_granularity_kb = 64;        // NDV_VESA_GRANULARITY: 4, 16 or 64
  bool vesa_info_fails = false;        // NDV_VESA_FAIL=1: VBE 4F00h fails
  uint16_t dsp_version = 0x0405;       // NDV_DSP_VERSION: e.g. 1.05 or 4.05
  bool sound_card = true;              // NDV_SOUNDCARD=0: no card at any port
  // NDV_SOUND_THREAD=1, headless: a thread of its own pulls the sound and runs
  // the card's interrupt handler, as the host's audio thread does in the window.
  bool sound_thread = false;
  // NDV_STARTED=1: started by another program of the machine (the DOS exec
  // sets it for the program it runs): at its end the terminal keeps no lines
  // of its screen, and the program that started it draws on.
  bool started_by_program = false;
  std::string program_name;            // for messages
  // The program shows only the text screen (its own front end is the
  // terminal's), so a terminal is a way to play it.
  bool text_only = false;
  // Headless with no keys left: key tests that never read one do not end the
  // run, however long they go on (benchmarks time code that tests for keys).
  bool endless_key_tests = false;
  // Headless, for tests that read the screen and the program's state between
  // two keys: called on the program's thread whenever the program reads a key
  // (blocking) with the BIOS ring empty, before the typist hands over the
  // next one. It only looks; the program's wiring stays its own.
  std::function<void()> before_key_read;
};

// Reads NDV_FRONTEND and the other NDV_ variables; `default_frontend` applies
// when NDV_FRONTEND is not set. Exits with a message on a bad value.
Config config_from_env(FrontendKind default_frontend, const char* program_name);

// The host side of the machine: shows the screen, turns host input into keys,
// plays the sound. One of sdl, terminal, headless.
class Frontend {
 public:
  virtual ~Frontend() = default;
  virtual bool realtime() const = 0;
  // Main thread, at poll points: host events, screen refresh (rate-limited).
  virtual void pump() {}
  // The program reads (blocking) or tests for a key while the BIOS ring is
  // empty. May put keys into the ring; a blocking call may wait a little and
  // return without one (the keyboard service then polls and asks again).
  virtual void want_key(bool blocking) = 0;
  // The program tests for a key with nothing else to do but wait for one
  // (keyboard_idle_peek). A real-time front end takes it as any test; one that
  // has no more keys to give may take it as a blocking read.
  virtual void want_key_idle() { want_key(false); }
  // Before the process ends: restore the host terminal, close files.
  virtual void shutdown() {}
  // An outside program takes over the console and gives it back. The command
  // shell, where the player types at the console, is handed it with the
  // screen's lines above (`screen_above`), as a DOS screen keeps them; a
  // program the game runs for its own ends draws its own screen or writes
  // nothing there, and gets none, so that no line of the screen it was started
  // from stays behind on the terminal.
  virtual void suspend(bool /*screen_above*/) {}
  virtual void resume() {}
};

// Builds the machine: memory, ports, interrupt controllers, timer, video,
// keyboard, DOS, sound card, then the front end. Returns false with a message
// on stderr when the front end cannot start.
bool boot(const Config& config);
// Powers off in reverse order. Safe to call twice.
void power_off();
const Config& config();
Frontend& frontend();
bool booted();
// Which machine is running: a number that changes at every boot and power-off
// and when the process ends (before the globals are destroyed), 0 when none
// runs. What a program keeps of a machine (a DPMI block) is given back only to
// the machine of the same number.
uint64_t machine_generation();

// The poll point: real-time devices catch up, pending interrupts are delivered,
// the front end pumps its events. Every platform call that a busy loop makes
// (key tests, delays, clock reads, the VGA status port 3DAh) passes here.
void poll();

// Lock order: irq_mutex before bus_mutex, never the other way.
// bus_mutex guards device state (ports, DMA, card); irq_mutex is held while
// interrupts are off and while a handler runs. Code that holds bus_mutex never
// delivers interrupts, polls or turns interrupts off.
//
// The bus lock counts its releases, so the clock can tell cheaply that no
// device has changed since it last looked at them.
class BusMutex {
 public:
  void lock() { mutex_.lock(); }
  bool try_lock() { return mutex_.try_lock(); }
  void unlock() {
    // Only the holder writes the count: a plain increment is enough.
    releases_.store(releases_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    mutex_.unlock();
  }
  uint64_t releases() const { return releases_.load(std::memory_order_relaxed); }

 private:
  std::recursive_mutex mutex_;
  std::atomic<uint64_t> releases_{0};
};
BusMutex& bus_mutex();
std::mutex& irq_mutex();

// Machine time for the devices and the front ends: no poll, no busy-read rule,
// safe under the bus lock and from any thread.
Nanos machine_ns();
std::tm machine_wall_clock();
// What every clock read of a program does first (clock.h): a poll, and
// headless the busy-read rule. Never under the bus lock.
void clock_read_point();

// True on the thread that booted the machine (the program's own thread).
bool on_main_thread();

}  // namespace pc
