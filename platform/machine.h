// The virtual PC as a whole: its configuration, its front end, boot and power
// off, and the poll point through which a running program lets the machine
// breathe.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace pc {

enum class FrontendKind { kSdl, kTerminal, kHeadless };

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
  std::string program_name;            // for messages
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
  // Before the process ends: restore the host terminal, close files.
  virtual void shutdown() {}
  // An outside program takes over the console and gives it back.
  virtual void suspend() {}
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

// Runs a program on a booted-from-the-environment machine and ends the process
// with its exit code. The whole of a program's main.
int run_program(int argc, char** argv, FrontendKind default_frontend, const char* name,
                int (*program_main)(int argc, char** argv));

// Ends the program (DOS exit): powers off and leaves the process with `code`.
[[noreturn]] void exit_program(int code);

// The poll point: real-time devices catch up, pending interrupts are delivered,
// the front end pumps its events. Every platform call that a busy loop makes
// (key tests, delays, clock reads, the VGA status port 3DAh) passes here.
void poll();

}  // namespace pc
