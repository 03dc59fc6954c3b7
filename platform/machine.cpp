// Boot, power off, configuration from the environment and the poll point.
#include "platform/machine_internal.h"

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <thread>

#include "platform/clock_internal.h"
#include "platform/devices.h"
#include "platform/interrupts_internal.h"
#include "platform/memory_internal.h"
#include "platform/pic.h"
#include "platform/record_file.h"
#include "platform/settings.h"

namespace pc {
namespace {

Config g_config;
std::unique_ptr<Frontend> g_frontend;
std::atomic<bool> g_booted{false};  // the audio thread polls too
std::atomic<uint64_t> g_generation{0};
bool g_pumping = false;
std::thread::id g_main_thread;

const char* env(const char* name) { return std::getenv(name); }

// At the process's end, before the globals go: the machine is gone for what
// a global still holds of it.
void machine_ends_with_process() {
  g_booted = false;
  ++g_generation;
}

// The program keeps the memory it frees for its next allocations, as a DOS
// program keeps the memory it was given. By default the C library gives a
// freed buffer of megabytes back to the host at once, or when the heap's top
// grows past twice the largest such buffer, and the next one comes as fresh
// pages that fault in one by one; which of the two happens depends on what the
// heap held before. A zoom's save makes and drops some 5 MB of buffers (the
// object file's image, the area's creature file): in one process its cost then
// changed fourfold from one run of zooms to the next, with up to 900 page
// faults a zoom, each dear on a virtual machine.
void keep_freed_memory() {
#ifdef __GLIBC__
  static const bool kept = mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 256 << 20) == 1;
  (void)kept;
#endif
}

[[noreturn]] void bad_setting(const char* program, const char* name, const char* value,
                              const char* expected) {
  std::fprintf(stderr, "%s: %s=%s is not valid; expected %s\n", program, name, printable(value).c_str(),
               expected);
  std::exit(2);
}

// Parses YYYY-MM-DDTHH:MM:SS; false when malformed or not a real moment.
bool parse_clock(const std::string& text, std::tm& out) {
  std::optional<std::tm> t = parse_clock_setting(text);
  if (t) out = *t;
  return t.has_value();
}

}  // namespace

// Never destroyed: port claims held by globals are released by their destructors
// at exit, after function-local statics made later may already be gone.
BusMutex& bus_mutex() {
  static auto* m = new BusMutex;
  return *m;
}

std::mutex& irq_mutex() {
  static auto* m = new std::mutex;
  return *m;
}

bool on_main_thread() { return std::this_thread::get_id() == g_main_thread; }

Config config_from_env(FrontendKind default_frontend, const char* program_name) {
  Config c;
  c.program_name = program_name;
  c.frontend = default_frontend;
  c.text_only = default_frontend == FrontendKind::kTerminal;
  // An empty value is refused like any other malformed one, except where the
  // README gives empty a meaning of its own (NDV_BLASTER, NDV_COMSPEC).
  auto value_of = [&](const char* name, const char* expected) -> const char* {
    const char* v = env(name);
    if (v && !*v) bad_setting(program_name, name, v, expected);
    return v;
  };
  auto flag = [&](const char* name, bool* out) {
    if (const char* v = value_of(name, "0 or 1")) {
      std::optional<bool> on = parse_flag_setting(v);
      if (!on) bad_setting(program_name, name, v, "0 or 1");
      *out = *on;
    }
  };
  if (const char* f = value_of("NDV_FRONTEND", "sdl, terminal or headless")) {
    if (!std::strcmp(f, "sdl")) c.frontend = FrontendKind::kSdl;
    else if (!std::strcmp(f, "terminal")) c.frontend = FrontendKind::kTerminal;
    else if (!std::strcmp(f, "headless")) c.frontend = FrontendKind::kHeadless;
    else bad_setting(program_name, "NDV_FRONTEND", f, "sdl, terminal or headless");
  }
  if (const char* v = value_of("NDV_KEYS", "the path of a key script")) c.keys_path = v;
  if (const char* v = value_of("NDV_SNAPS", "the path of a folder")) c.snaps_dir = v;
  if (const char* v = value_of("NDV_AUDIO", "the path of a WAV file")) c.audio_path = v;
  if (const char* v = value_of("NDV_DRIVE_C", "the path of a folder")) c.drive_c = v;
  if (const char* v = value_of("NDV_CLOCK", "a real moment as YYYY-MM-DDTHH:MM:SS")) {
    std::tm t;
    if (!parse_clock(v, t)) bad_setting(program_name, "NDV_CLOCK", v, "a real moment as YYYY-MM-DDTHH:MM:SS");
    c.clock_start = v;
  }
  if (const char* v = env("NDV_BLASTER")) {
    if (*v && !blaster_setting_ok(v))
      bad_setting(program_name, "NDV_BLASTER", v,
                  "fields such as A220 I5 D1 (port in hex digits, IRQ 3-15, DMA 0-3), or empty");
    if (*v) c.blaster = v;
    else c.blaster.reset();
  }
  if (const char* v = env("NDV_COMSPEC")) c.comspec = v;
  else if (const char* sh = env("SHELL"); sh && *sh) c.comspec = sh;
  else c.comspec = "/bin/sh";
  flag("NDV_MONO", &c.mono);
  if (const char* v = value_of("NDV_VESA_GRANULARITY", "4, 16 or 64")) {
    std::optional<int> g = parse_granularity_setting(v);
    if (!g) bad_setting(program_name, "NDV_VESA_GRANULARITY", v, "4, 16 or 64");
    c.vesa_granularity_kb = *g;
  }
  flag("NDV_VESA_FAIL", &c.vesa_info_fails);
  if (const char* v = value_of("NDV_DSP_VERSION", "a version 1.00 to 4.99 such as 4.05 or 1.05")) {
    std::optional<uint16_t> version = parse_dsp_version_setting(v);
    if (!version) bad_setting(program_name, "NDV_DSP_VERSION", v, "a version 1.00 to 4.99 such as 4.05 or 1.05");
    c.dsp_version = *version;
  }
  flag("NDV_SOUNDCARD", &c.sound_card);
  flag("NDV_SOUND_THREAD", &c.sound_thread);
  flag("NDV_STARTED", &c.started_by_program);
  return c;
}

bool boot(const Config& config) {
  if (g_booted) power_off();
  std::error_code ec;
  if (!config.drive_c.empty() && !std::filesystem::is_directory(config.drive_c, ec)) {
    std::fprintf(stderr, "%s: NDV_DRIVE_C=%s is not a folder\n",
                 config.program_name.empty() ? "ndv" : config.program_name.c_str(), config.drive_c.c_str());
    return false;
  }
  g_config = config;
  g_main_thread = std::this_thread::get_id();
  keep_freed_memory();

  std::time_t start;
  std::tm t;
  if (!config.clock_start.empty() && parse_clock(config.clock_start, t)) {
    start = naive_seconds(t);
  } else if (config.frontend == FrontendKind::kHeadless) {
    parse_clock("2000-01-01T08:00:00", t);
    start = naive_seconds(t);
  } else {
    std::time_t now = std::time(nullptr);
    localtime_r(&now, &t);
    start = naive_seconds(t);
  }
  clock_reset(config.frontend == FrontendKind::kHeadless, start);

  memory_reset();
  interrupts_reset();
  pic_reset();
  install_bios_core(config);
  install_video(config);
  install_keyboard(config);
  install_dos(config);
  install_sound(config);
  ++g_generation;
  g_booted = true;
  static const bool at_exit_registered = std::atexit(machine_ends_with_process) == 0;
  (void)at_exit_registered;

  g_frontend = make_frontend(config);
  if (!g_frontend) {
    power_off();
    return false;
  }
  return true;
}

void power_off() {
  if (g_frontend) g_frontend->shutdown();
  if (!g_booted) {
    g_frontend.reset();
    return;
  }
  g_booted = false;
  ++g_generation;
  remove_sound();
  remove_dos();
  remove_keyboard();
  remove_video();
  remove_bios_core();
  g_frontend.reset();
  interrupts_reset();
}

const Config& config() { return g_config; }
Frontend& frontend() { return *g_frontend; }
bool booted() { return g_booted && g_frontend; }
uint64_t machine_generation() { return g_booted ? g_generation.load() : 0; }

void poll() {
  if (!g_booted) return;
  if (clock_is_virtual()) deliver_interrupts();
  else clock_catch_up();
  if (on_main_thread() && !g_pumping && g_frontend) {
    g_pumping = true;
    g_frontend->pump();
    g_pumping = false;
  }
}

void exit_program(int code) {
  power_off();
  code = exit_code_after_records(code);  // a snapshot or the sound record is missing
  std::fflush(nullptr);
  std::exit(code);
}

int run_program(int argc, char** argv, FrontendKind default_frontend, const char* name,
                int (*program_main)(int, char**)) {
  Config c = config_from_env(default_frontend, name);
  if (!boot(c)) return 2;  // the machine could not start: a setting is wrong, as with a bad NDV_ value
  int code = program_main(argc, argv);
  exit_program(code);
}

}  // namespace pc
