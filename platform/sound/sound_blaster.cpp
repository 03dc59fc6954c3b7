// The Sound Blaster DSP and its 8-bit DMA output.
//
// Ports (base from the BLASTER text, usually 220h):
//   base+06h  write: reset (1, then 0; AAh then waits in the read queue)
//   base+0Ah  read: data from the DSP's read queue
//   base+0Ch  write: command or argument; read: bit 7 set while busy (never here)
//   base+0Eh  read: bit 7 set when data waits; the read also acknowledges the
//             8-bit interrupt
// Commands used by the game's driver: 14h len.lo len.hi (8-bit single-cycle
// output of len+1 bytes), 1Ch (8-bit auto-initialise output, DSP 2.00 and later),
// 40h tc (rate = 1000000 / (256 - tc)), 48h len.lo len.hi (block size - 1),
// D0h/D4h pause/continue DMA, D1h/D3h speaker on/off, DAh (end auto-initialise
// after this block), E1h (version: major, minor). Others are read with their
// arguments and ignored.
//
// The card takes each byte from DMA at the moment it plays it, so a program may
// refill a buffer up to the moment it is heard.
#include "platform/sound/sound_blaster.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <string>

#include "platform/machine_internal.h"
#include "platform/pic.h"
#include "platform/ports_internal.h"
#include "platform/sound/audio_out.h"
#include "platform/sound/dma.h"

namespace pc {
namespace {

constexpr uint8_t kResetDone = 0xAA;
constexpr uint8_t kSilence = 0x80;  // unsigned 8-bit samples centre on 128
constexpr uint8_t kNotBusy = 0x7F;
constexpr uint8_t kDataWaits = 0x80;
constexpr uint8_t kResetTimeConstant = 156;  // 10000 Hz until a program sets its own
constexpr uint32_t kResetBlockBytes = 0x800;
constexpr uint16_t kVersion2 = 0x0200;  // auto-initialise, block size, exit auto-init
constexpr uint16_t kVersion4 = 0x0400;  // the speaker switch no longer mutes the output
constexpr size_t kReadQueueMax = 64;
constexpr uint16_t kPortSpan = 0x0F;

enum class Output { kIdle, kSingleCycle, kAutoInit };

struct Dsp {
  BlasterSettings settings;
  uint16_t version = 0x0405;
  bool in_reset = false;
  std::deque<uint8_t> read_queue;
  uint8_t last_read = 0xFF;
  uint8_t command = 0;
  int args_needed = 0;
  int args_have = 0;
  uint8_t args[3] = {};
  uint8_t time_constant = kResetTimeConstant;
  uint32_t block_bytes = kResetBlockBytes;
  uint8_t test_register = 0;
  bool speaker_on = false;
  bool irq_pending = false;  // raised and not yet acknowledged at base+0Eh
  Output output = Output::kIdle;
  bool paused = false;
  Nanos paused_at_ns = 0;
  bool exit_auto_init = false;
  Nanos next_byte_ns = 0;  // when the next byte of the block plays
  uint32_t bytes_left = 0;
  uint8_t level = kSilence;
};

Dsp g_dsp;
PortClaim g_claim;

Nanos byte_ns() { return Nanos(256 - g_dsp.time_constant) * 1000; }

void push_read(uint8_t value) {
  if (g_dsp.read_queue.size() < kReadQueueMax) g_dsp.read_queue.push_back(value);
}

void raise_card_irq() {
  // The line stays up until the program acknowledges, so an unacknowledged
  // interrupt gives no new edge to the interrupt controller.
  if (g_dsp.irq_pending) return;
  g_dsp.irq_pending = true;
  raise_irq(g_dsp.settings.irq);
}

void stop_output() {
  g_dsp.output = Output::kIdle;
  g_dsp.paused = false;
  g_dsp.exit_auto_init = false;
  g_dsp.bytes_left = 0;
  g_dsp.level = kSilence;
}

void start_output(Output kind, uint32_t bytes) {
  audio_flush();
  Nanos now = audio_now_ns();
  g_dsp.next_byte_ns = g_dsp.output == Output::kIdle ? now : std::max(g_dsp.next_byte_ns, now);
  g_dsp.output = kind;
  g_dsp.paused = false;
  g_dsp.exit_auto_init = false;
  g_dsp.bytes_left = bytes;
}

// Arguments that follow a command byte; unknown commands take none.
int argument_count(uint8_t command) {
  if (command >= 0xB0 && command <= 0xCF) return 3;  // 16-bit and SB16 8-bit transfers
  switch (command) {
    case 0x10: case 0x38: case 0x40: case 0xE0: case 0xE2: case 0xE4:
      return 1;
    case 0x14: case 0x16: case 0x17: case 0x24: case 0x41: case 0x42: case 0x48:
    case 0x74: case 0x75: case 0x76: case 0x77: case 0x80:
      return 2;
    default:
      return 0;
  }
}

void run_command() {
  Dsp& d = g_dsp;
  const bool v2 = d.version >= kVersion2;
  const uint32_t length = uint32_t(d.args[0] | d.args[1] << 8) + 1;
  switch (d.command) {
    case 0x14: return start_output(Output::kSingleCycle, length);
    case 0x1C: if (v2) start_output(Output::kAutoInit, d.block_bytes); return;
    case 0x40:
      audio_flush();
      d.time_constant = d.args[0];
      return;
    case 0x48: if (v2) d.block_bytes = length; return;
    case 0xD0:
      audio_flush();
      if (d.output != Output::kIdle && !d.paused) {
        d.paused = true;
        d.paused_at_ns = audio_now_ns();
      }
      return;
    case 0xD4:
      audio_flush();
      if (d.paused) {
        // The byte that was playing plays out the rest of its time first.
        d.paused = false;
        d.next_byte_ns += audio_now_ns() - d.paused_at_ns;
      }
      return;
    case 0xD1:
    case 0xD3:
      audio_flush();
      d.speaker_on = d.command == 0xD1;
      return;
    case 0xD8: return push_read(d.speaker_on ? 0xFF : 0x00);
    case 0xDA: if (v2) d.exit_auto_init = true; return;
    case 0xE0: if (v2) push_read(uint8_t(~d.args[0])); return;
    case 0xE1:
      push_read(uint8_t(d.version >> 8));
      push_read(uint8_t(d.version));
      return;
    case 0xE4: d.test_register = d.args[0]; return;
    case 0xE8: return push_read(d.test_register);
    case 0xF2: return raise_card_irq();
    default: return;
  }
}

void write_06(uint8_t value) {
  Dsp& d = g_dsp;
  if (value & 1) {
    audio_flush();
    d.in_reset = true;
    stop_output();
    d.read_queue.clear();
    d.args_needed = d.args_have = 0;
    d.time_constant = kResetTimeConstant;
    d.block_bytes = kResetBlockBytes;
    d.speaker_on = false;
    d.irq_pending = false;
  } else if (d.in_reset) {
    d.in_reset = false;
    d.read_queue.clear();
    push_read(kResetDone);
  }
}

uint8_t read_0a() {
  Dsp& d = g_dsp;
  if (!d.read_queue.empty()) {
    d.last_read = d.read_queue.front();
    d.read_queue.pop_front();
  }
  return d.last_read;
}

uint8_t read_0c() { return kNotBusy; }

void write_0c(uint8_t value) {
  Dsp& d = g_dsp;
  if (d.in_reset) return;
  if (d.args_have < d.args_needed) {
    d.args[d.args_have++] = value;
    if (d.args_have == d.args_needed) {
      d.args_needed = d.args_have = 0;
      run_command();
    }
    return;
  }
  d.command = value;
  d.args_have = 0;
  d.args_needed = argument_count(value);
  if (d.args_needed == 0) run_command();
}

uint8_t read_0e() {
  g_dsp.irq_pending = false;
  return g_dsp.read_queue.empty() ? kNotBusy : uint8_t(kNotBusy | kDataWaits);
}

uint8_t read_dsp_port(uint16_t port) {
  switch (port - g_dsp.settings.base_port) {
    case 0x0A: return read_0a();
    case 0x0C: return read_0c();
    case 0x0E: return read_0e();
    default: return 0xFF;
  }
}

void write_dsp_port(uint16_t port, uint8_t value) {
  switch (port - g_dsp.settings.base_port) {
    case 0x06: return write_06(value);
    case 0x0C: return write_0c(value);
    default: return;
  }
}

// Digits of `base` (10 or 16) only, as the games read them: no sign, blank,
// "0x" or other prefix.
bool parse_number(const std::string& digits, int base, long max, long& out) {
  if (digits.empty()) return false;
  long value = 0;
  for (char c : digits) {
    int digit = c >= '0' && c <= '9' ? c - '0' : base == 16 && std::isxdigit(static_cast<unsigned char>(c))
                                                      ? std::toupper(static_cast<unsigned char>(c)) - 'A' + 10
                                                      : -1;
    if (digit < 0) return false;
    value = value * base + digit;
    if (value > max) return false;
  }
  out = value;
  return true;
}

}  // namespace

std::optional<BlasterSettings> parse_blaster_text(std::string_view text) {
  long port = -1, irq = -1, dma = -1;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (start == i) break;
    char letter = char(std::toupper(static_cast<unsigned char>(text[start])));
    std::string value(text.substr(start + 1, i - start - 1));
    long parsed;
    if (letter == 'A' && port < 0 && parse_number(value, 16, 0xFFFF, parsed)) port = parsed;
    else if (letter == 'I' && irq < 0 && parse_number(value, 10, 15, parsed)) irq = parsed;
    else if (letter == 'D' && dma < 0 && parse_number(value, 10, 3, parsed)) dma = parsed;
  }
  // Below 100h sit the machine's own chips; IRQ 0-2 are the timer, keyboard and cascade.
  if (port < 0x100 || port > 0xFFFF - kPortSpan || irq < 3 || dma < 0) return std::nullopt;
  return BlasterSettings{uint16_t(port), int(irq), int(dma)};
}

void install_sound_blaster(const Config& config) {
  std::lock_guard lock(bus_mutex());
  g_dsp = Dsp{};
  if (!config.sound_card || !config.blaster) return;
  std::optional<BlasterSettings> settings = parse_blaster_text(*config.blaster);
  if (!settings) return;
  g_dsp.settings = *settings;
  g_dsp.version = config.dsp_version;
  g_claim = claim_ports(settings->base_port, uint16_t(settings->base_port + kPortSpan), read_dsp_port,
                        write_dsp_port);
}

void remove_sound_blaster() {
  std::lock_guard lock(bus_mutex());
  g_claim.release();
  stop_output();
}

void card_play_until(Nanos t) {
  Dsp& d = g_dsp;
  if (d.output == Output::kIdle || d.paused) return;
  const Nanos step = byte_ns();
  while (d.bytes_left > 0 && d.next_byte_ns < t) {
    DmaByte b = dma_fetch(d.settings.dma_channel);
    if (b.ok) {
      d.level = b.value;
      --d.bytes_left;
    } else {
      // A masked or misprogrammed channel: the DSP waits for its byte in silence.
      d.level = kSilence;
    }
    d.next_byte_ns += step;
  }
}

int card_output() {
  const Dsp& d = g_dsp;
  if (d.output == Output::kIdle || d.paused) return 0;
  if (!d.speaker_on && d.version < kVersion4) return 0;
  return (int(d.level) - kSilence) * 256;
}

Nanos card_block_end_ns() {
  const Dsp& d = g_dsp;
  if (d.output == Output::kIdle || d.paused) return kNever;
  return d.next_byte_ns + Nanos(d.bytes_left) * byte_ns();
}

bool card_end_block() {
  Dsp& d = g_dsp;
  Nanos end = card_block_end_ns();
  if (end == kNever) return false;
  card_play_until(end);
  if (d.bytes_left > 0) return false;  // bytes that did not come: the block goes on
  bool was_pending = d.irq_pending;
  raise_card_irq();
  if (d.output == Output::kAutoInit && !d.exit_auto_init) d.bytes_left = d.block_bytes;
  else stop_output();
  return !was_pending;
}

bool card_busy() { return g_dsp.output != Output::kIdle; }

void card_shift_time(Nanos delta) {
  g_dsp.next_byte_ns += delta;
  g_dsp.paused_at_ns += delta;
}

}  // namespace pc
