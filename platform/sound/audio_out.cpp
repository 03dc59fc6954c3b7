// The machine's audio stream: the sound card and the speaker mixed into mono
// 16-bit frames at kAudioRate, driven in one of two ways.
//
// - By the machine's clock (headless virtual time, or real time without a host
//   audio device): a timed device renders the frames up to each moment the clock
//   reaches, every few milliseconds while the card plays and at the end of each
//   of its blocks, where the card's interrupt is raised and delivered before any
//   later frame is rendered. Runs are reproducible; NDV_AUDIO gets every frame.
// - By the host's audio thread (audio_pull): the pull renders frames as the host
//   asks for them, and at the end of a block it leaves the bus lock and delivers
//   the interrupt itself, so the handler keeps the card fed while the main
//   program computes. Speaker tones are rendered from their record a fixed
//   latency behind machine time.
//
// Frame j sounds at audio time base_ns + (j - base_frame) * kFrameNs; it takes
// the card byte that is playing at that moment plus the speaker's level. At the
// game's time constant a card byte lasts exactly one frame, so the record holds
// every byte the card plays once, in order; other rates are resampled by
// holding each byte.
#include "platform/sound/audio_out.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/interrupts_internal.h"
#include "platform/machine_internal.h"
#include "platform/record_file.h"
#include "platform/settings.h"
#include "platform/sound/dma.h"
#include "platform/sound/sound_blaster.h"
#include "platform/sound/speaker.h"
#include "platform/sound/wav_writer.h"

namespace pc {
namespace {

// One frame lasts as long as one card byte at time constant 211
// (1,000,000 / 45 Hz), the rate the game's driver sets.
constexpr Nanos kFrameNs = 45'000;
static_assert(kAudioRate == 1'000'000'000 / kFrameNs);
// How often the clock renders: often enough that memory a program changes
// outside the handler is heard close to when it changed.
constexpr Nanos kRenderWhilePlayingNs = 2 * kNanosPerMs;
constexpr Nanos kRenderWhileIdleNs = 50 * kNanosPerMs;
// With host audio, speaker tones are played this far behind machine time, so
// that a tone is known before its frames are pulled.
constexpr Nanos kSpeakerLatencyNs = 40 * kNanosPerMs;
constexpr Nanos kSpeakerDriftNs = 100 * kNanosPerMs;
// Frames rendered into the record at a time.
constexpr size_t kRenderChunkFrames = 4096;
// Block ends handled before one frame; more can only come from a card whose
// blocks are shorter than a frame.
constexpr int kMaxBlockEndsPerFrame = 4;

enum class Drive { kOff, kClock, kHostPull };

class RenderDevice final : public TimedDevice {
 public:
  Nanos next_event() const override;
  void run_until(Nanos now) override;
};

struct Stream {
  Drive drive = Drive::kOff;
  int64_t frames = 0;  // index of the next frame to render
  int64_t base_frame = 0;
  Nanos base_ns = 0;
  Nanos last_render_ns = 0;
  Nanos speaker_lag_ns = 0;  // host pull: audio time minus the speaker's machine time
  WavWriter wav;
  std::string program, wav_path;  // for the message when the record fails
  std::vector<int16_t> scratch;
};

Stream g_stream;
RenderDevice g_device;
bool g_exit_hook = false;

Nanos frame_time(int64_t frame) {
  const Stream& s = g_stream;
  return s.base_ns + (frame - s.base_frame) * kFrameNs;
}

// The first frame that sounds at or after `t` (never before the base frame).
int64_t first_frame_from(Nanos t) {
  const Stream& s = g_stream;
  if (t <= s.base_ns) return s.base_frame;
  return s.base_frame + (t - s.base_ns + kFrameNs - 1) / kFrameNs;
}

int16_t mix_frame(Nanos card_ns, Nanos speaker_ns) {
  card_play_until(card_ns + 1);
  int value = card_output() + speaker_sample(speaker_ns, kFrameNs);
  return int16_t(std::clamp(value, -32768, 32767));
}

// Clock drive: renders the frames before `limit`, but none at or after a block
// end whose interrupt has not been raised yet.
void render_until(Nanos limit) {
  Stream& s = g_stream;
  Nanos stop = std::min(limit, card_block_end_ns());
  if (s.wav.is_open()) {
    s.scratch.clear();
    for (Nanos t = frame_time(s.frames); t < stop; t = frame_time(++s.frames)) {
      s.scratch.push_back(mix_frame(t, t));
      if (s.scratch.size() == kRenderChunkFrames) {
        s.wav.append(s.scratch.data(), s.scratch.size());
        s.scratch.clear();
      }
    }
    s.wav.append(s.scratch.data(), s.scratch.size());
  } else {
    s.frames = std::max(s.frames, first_frame_from(stop));
    speaker_forget_before(stop);
  }
  // Bytes that started between the last frame and the stop have been heard too.
  card_play_until(stop);
}

Nanos RenderDevice::next_event() const {
  if (g_stream.drive != Drive::kClock) return kNever;
  Nanos pace = card_busy() ? kRenderWhilePlayingNs : kRenderWhileIdleNs;
  return std::min(card_block_end_ns(), g_stream.last_render_ns + pace);
}

void RenderDevice::run_until(Nanos now) {
  render_until(now);
  if (card_block_end_ns() <= now) card_end_block();
  g_stream.last_render_ns = now;
}

void to_clock_drive() {
  Stream& s = g_stream;
  Nanos now = machine_ns();
  card_shift_time(now - frame_time(s.frames));
  s.base_ns = now;
  s.base_frame = s.frames;
  s.last_render_ns = now;
  s.drive = Drive::kClock;
  add_timed_device(&g_device);
}

void to_host_pull() {
  Stream& s = g_stream;
  render_until(machine_ns());
  remove_timed_device(&g_device);
  // Audio time simply goes on from the next frame; the pull sets the pace now.
  s.speaker_lag_ns = kSpeakerLatencyNs;
  s.drive = Drive::kHostPull;
}

// Closes the sound record; a record that could not be written is said and
// counted (the exit code then does not claim success).
void close_record() {
  Stream& s = g_stream;
  std::string why;
  if (s.wav.close(&why)) return;
  std::fprintf(stderr, "%s: could not write the sound record %s: %s\n", s.program.c_str(),
               printable(s.wav_path).c_str(), why.c_str());
  note_record_failure();
}

void close_record_at_exit() {
  std::lock_guard lock(bus_mutex());
  close_record();
}

}  // namespace

Nanos audio_now_ns() {
  if (g_stream.drive == Drive::kHostPull) return frame_time(g_stream.frames);
  return machine_ns();
}

void audio_flush() {
  if (g_stream.drive == Drive::kClock) render_until(machine_ns());
}

void audio_pull(int16_t* out, int frames) {
  std::unique_lock lock(bus_mutex());
  Stream& s = g_stream;
  int done = 0;
  if (s.drive == Drive::kHostPull) {
    // Keep the speaker a fixed latency behind machine time; catch up after an
    // underrun or a stall of the host's device.
    Nanos now = machine_ns();
    Nanos speaker_ns = frame_time(s.frames) - s.speaker_lag_ns;
    if (speaker_ns > now || speaker_ns < now - kSpeakerLatencyNs - kSpeakerDriftNs)
      s.speaker_lag_ns = frame_time(s.frames) - (now - kSpeakerLatencyNs);
    int block_ends = 0;
    while (done < frames) {
      Nanos t = frame_time(s.frames);
      if (card_block_end_ns() <= t && block_ends < kMaxBlockEndsPerFrame) {
        ++block_ends;
        if (card_end_block()) {
          // The handler runs here unless the main program has interrupts off;
          // then it waits for the main thread, and the card plays on meanwhile.
          lock.unlock();
          deliver_interrupts();
          lock.lock();
          if (s.drive != Drive::kHostPull) break;
        }
        continue;
      }
      block_ends = 0;
      out[done++] = mix_frame(t, t - s.speaker_lag_ns);
      ++s.frames;
    }
    if (s.drive == Drive::kHostPull) s.wav.append(out, size_t(done));
  }
  if (done < frames) std::memset(out + done, 0, size_t(frames - done) * sizeof(int16_t));
}

void audio_set_host_pull(bool on) {
  std::lock_guard lock(bus_mutex());
  if (on && g_stream.drive == Drive::kClock) to_host_pull();
  else if (!on && g_stream.drive == Drive::kHostPull) to_clock_drive();
}

void install_audio_out(const Config& config) {
  std::lock_guard lock(bus_mutex());
  Stream& s = g_stream;
  close_record();
  s.frames = s.base_frame = 0;
  s.base_ns = s.last_render_ns = machine_ns();
  s.speaker_lag_ns = kSpeakerLatencyNs;
  s.program = config.program_name;
  s.wav_path = config.audio_path;
  std::string why;
  if (!config.audio_path.empty()) {
    if (!s.wav.open(config.audio_path, kAudioRate, &why)) {
      std::fprintf(stderr, "%s: cannot write the sound record %s: %s\n", config.program_name.c_str(),
                   printable(config.audio_path).c_str(), why.c_str());
      note_record_failure();
    } else if (!g_exit_hook) {
      g_exit_hook = std::atexit(close_record_at_exit) == 0;
    }
  }
  dma_set_change_hook(audio_flush);
  s.drive = Drive::kClock;
  add_timed_device(&g_device);
}

void remove_audio_out() {
  std::lock_guard lock(bus_mutex());
  Stream& s = g_stream;
  if (s.drive == Drive::kClock) {
    render_until(machine_ns());
    remove_timed_device(&g_device);
  }
  s.drive = Drive::kOff;
  close_record();
  dma_set_change_hook(nullptr);
}

}  // namespace pc
