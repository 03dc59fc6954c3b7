// PIT channel 2, port 61h and the speaker's tone record.
//
// Ports:
//   43h  timer mode/command: bits 6-7 channel (only channel 2 is the speaker's;
//        commands for the others are ignored here), bits 4-5 access (00b latch
//        the count, 01b low byte, 10b high byte, 11b low then high), 1-3 mode
//   42h  channel 2 count: frequency = 1193182 / count, count 0 means 65536;
//        a new count takes effect once its last byte is written
//   61h  bit 0 timer 2 gate, bit 1 speaker data, bits 2-3 kept as written;
//        reads add bit 4 (refresh, toggles on every read) and bit 5 (timer 2 output)
// The speaker sounds while gate and data are both set.
#include "platform/sound/speaker.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>

#include "platform/machine_internal.h"
#include "platform/ports_internal.h"

namespace pc {
namespace {

constexpr uint8_t kGate = 0x01;
constexpr uint8_t kData = 0x02;
constexpr uint8_t kWritable61 = 0x0F;
constexpr uint8_t kRefreshToggle = 0x10;
constexpr uint8_t kTimer2Output = 0x20;
constexpr uint32_t kBiosBeepCount = 0x0533;  // about 896 Hz, what the BIOS leaves for its beep
constexpr uint32_t kFullCount = 65536;
constexpr size_t kMaxRecordedTones = 65536;
constexpr size_t kMaxHistorySegments = 65536;
constexpr double kAmplitude = 6000;  // well below the sound card's full scale
constexpr double kNanosPerSecond = 1e9;

enum Access : uint8_t { kLatch = 0, kLowByte = 1, kHighByte = 2, kLowThenHigh = 3 };

struct Channel2 {
  Access access = kLowThenHigh;
  bool write_high_next = false;
  bool read_high_next = false;
  uint8_t pending_low = 0;
  uint32_t reload = kBiosBeepCount;  // 1..65536
  Nanos loaded_ns = 0;
  double exact_hz = 0;  // from speaker_sound: a frequency the count cannot express
  bool latched = false;
  uint16_t latch = 0;
};

// A stretch of sound kept until the audio output has rendered past it.
struct Segment {
  Nanos start_ns;
  Nanos end_ns;  // kNever while sounding
  double frequency_hz;
};

struct Speaker {
  Channel2 timer;
  uint8_t port61 = 0;
  bool refresh = false;
  bool sounding = false;
  Tone current;
  std::deque<Tone> recorded;
  std::deque<Segment> history;
};

Speaker g_speaker;
PortClaim g_claim_timer, g_claim_61;

double frequency_hz() {
  const Channel2& t = g_speaker.timer;
  return t.exact_hz > 0 ? t.exact_hz : double(kPitHz) / t.reload;
}

void end_tone(Nanos now) {
  Speaker& s = g_speaker;
  s.sounding = false;
  s.current.length_ns = now - s.current.start_ns;
  if (s.current.length_ns <= 0) {
    // Switched off at the moment it started: nothing was heard.
    if (!s.history.empty() && s.history.back().start_ns == now) s.history.pop_back();
    return;
  }
  if (!s.history.empty() && s.history.back().end_ns == kNever) s.history.back().end_ns = now;
  s.recorded.push_back(s.current);
  if (s.recorded.size() > kMaxRecordedTones) s.recorded.pop_front();
}

// Called after every change: closes the tone that stopped or changed pitch and
// opens the one that starts.
void update_tone() {
  Speaker& s = g_speaker;
  bool audible = (s.port61 & (kGate | kData)) == (kGate | kData);
  double hz = frequency_hz();
  Nanos now = machine_ns();
  if (s.sounding && (!audible || hz != s.current.frequency_hz)) end_tone(now);
  if (audible && !s.sounding) {
    s.sounding = true;
    s.current = Tone{now, 0, hz};
    s.history.push_back(Segment{now, kNever, hz});
    // Only a stalled output leaves this many unrendered; the oldest are lost.
    if (s.history.size() > kMaxHistorySegments) s.history.pop_front();
  }
}

void load_count(uint32_t count) {
  Channel2& t = g_speaker.timer;
  t.reload = count ? count : kFullCount;
  t.loaded_ns = machine_ns();
  t.exact_hz = 0;
  update_tone();
}

uint16_t current_count() {
  const Channel2& t = g_speaker.timer;
  int64_t elapsed_ticks =
      int64_t(double(machine_ns() - t.loaded_ns) * kPitHz / kNanosPerSecond);
  return uint16_t(t.reload - uint32_t(elapsed_ticks % t.reload));
}

bool timer2_output_high() {
  const Channel2& t = g_speaker.timer;
  if (!(g_speaker.port61 & kGate)) return true;  // a square wave held by its gate stays high
  double period = kNanosPerSecond / frequency_hz();
  return std::fmod(double(machine_ns() - t.loaded_ns), period) < period / 2;
}

void write_43(uint8_t value) {
  if ((value >> 6) != 2) return;
  Channel2& t = g_speaker.timer;
  auto access = Access((value >> 4) & 3);
  if (access == kLatch) {
    if (!t.latched) {
      t.latch = current_count();
      t.latched = true;
    }
    return;
  }
  t.access = access;
  t.write_high_next = false;
  t.read_high_next = false;
}

void write_42(uint8_t value) {
  Channel2& t = g_speaker.timer;
  switch (t.access) {
    case kLowByte: return load_count(value);
    case kHighByte: return load_count(uint32_t(value) << 8);
    default:
      if (!t.write_high_next) {
        t.pending_low = value;
        t.write_high_next = true;
      } else {
        t.write_high_next = false;
        load_count(uint32_t(value) << 8 | t.pending_low);
      }
  }
}

uint8_t read_42() {
  Channel2& t = g_speaker.timer;
  uint16_t count = t.latched ? t.latch : current_count();
  bool high = t.access == kHighByte || (t.access == kLowThenHigh && t.read_high_next);
  if (t.access == kLowThenHigh) t.read_high_next = !t.read_high_next;
  if (t.latched && (t.access != kLowThenHigh || !t.read_high_next)) t.latched = false;
  return high ? uint8_t(count >> 8) : uint8_t(count);
}

uint8_t read_61() {
  Speaker& s = g_speaker;
  s.refresh = !s.refresh;
  uint8_t value = s.port61;
  if (s.refresh) value |= kRefreshToggle;
  if (timer2_output_high()) value |= kTimer2Output;
  return value;
}

void write_61(uint8_t value) {
  g_speaker.port61 = value & kWritable61;
  update_tone();
}

// Integral of a unit square wave (+1 for the first half period, -1 for the
// second) from 0 to x: a triangle that returns to 0 every period.
double square_integral(double x, double period) {
  double y = std::fmod(x, period);
  return y < period / 2 ? y : period - y;
}

}  // namespace

std::vector<Tone> speaker_tones() {
  std::lock_guard lock(bus_mutex());
  std::vector<Tone> out(g_speaker.recorded.begin(), g_speaker.recorded.end());
  if (g_speaker.sounding) {
    Tone t = g_speaker.current;
    t.length_ns = machine_ns() - t.start_ns;
    out.push_back(t);
  }
  return out;
}

void clear_speaker_tones() {
  std::lock_guard lock(bus_mutex());
  g_speaker.recorded.clear();
  // A tone sounding now is listed from the moment of the clear on.
  if (g_speaker.sounding) g_speaker.current.start_ns = machine_ns();
}

void speaker_sound(uint32_t frequency) {
  std::lock_guard lock(bus_mutex());
  if (frequency == 0) {
    g_speaker.port61 &= uint8_t(~(kGate | kData));
    update_tone();
    return;
  }
  Channel2& t = g_speaker.timer;
  t.reload = std::clamp<uint32_t>(kPitHz / frequency, 1, kFullCount);
  t.loaded_ns = machine_ns();
  t.exact_hz = frequency;
  g_speaker.port61 |= kGate | kData;
  update_tone();
}

void speaker_nosound() { speaker_sound(0); }

int speaker_sample(Nanos at_ns, Nanos frame_ns) {
  std::deque<Segment>& h = g_speaker.history;
  while (!h.empty() && h.front().end_ns <= at_ns) h.pop_front();
  if (h.empty() || h.front().start_ns > at_ns || frame_ns <= 0) return 0;
  const Segment& s = h.front();
  double period = kNanosPerSecond / s.frequency_hz;
  // Above half the frame rate even the fundamental cannot be carried: what
  // would come out is an alias, not the (inaudibly high) tone.
  if (period < 2.0 * double(frame_ns)) return 0;
  double a = double(at_ns - s.start_ns);
  double b = a + double(frame_ns);
  double average = (square_integral(b, period) - square_integral(a, period)) / double(frame_ns);
  return int(std::lround(kAmplitude * average));
}

void speaker_forget_before(Nanos ns) {
  std::deque<Segment>& h = g_speaker.history;
  while (!h.empty() && h.front().end_ns <= ns) h.pop_front();
}

void install_speaker() {
  std::lock_guard lock(bus_mutex());
  g_speaker = Speaker{};
  g_speaker.timer.loaded_ns = machine_ns();
  g_claim_timer = claim_ports(
      0x42, 0x43, [](uint16_t port) { return port == 0x42 ? read_42() : uint8_t(0xFF); },
      [](uint16_t port, uint8_t value) { port == 0x42 ? write_42(value) : write_43(value); });
  g_claim_61 = claim_ports(0x61, 0x61, [](uint16_t) { return read_61(); },
                           [](uint16_t, uint8_t value) { write_61(value); });
}

void remove_speaker() {
  std::lock_guard lock(bus_mutex());
  if (g_speaker.sounding) end_tone(machine_ns());
  g_claim_timer.release();
  g_claim_61.release();
}

}  // namespace pc
