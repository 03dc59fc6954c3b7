// The headless stand-in for the host's audio device: a thread that pulls the
// machine's sound stream in real time, as SDL's audio callback does in the
// window, so the sound card's handler runs there and not on the program's
// thread.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/frontend/host_audio.h"

namespace pc {
namespace {

constexpr auto kPullEvery =
    std::chrono::nanoseconds(int64_t(kHostAudioBufferFrames) * 1'000'000'000 / kAudioRate);

std::thread g_thread;
std::mutex g_mutex;
std::condition_variable g_wake;
bool g_stop = false;

void pull_until_stopped() {
  std::vector<int16_t> buffer(kHostAudioBufferFrames);
  auto next = std::chrono::steady_clock::now();
  std::unique_lock lock(g_mutex);
  while (!g_stop) {
    lock.unlock();
    audio_pull(buffer.data(), kHostAudioBufferFrames);
    lock.lock();
    // A device plays on at its own pace; after a stall it does not catch up in a burst.
    next = std::max(next + kPullEvery, std::chrono::steady_clock::now());
    g_wake.wait_until(lock, next, [] { return g_stop; });
  }
}

}  // namespace

void start_sound_thread() {
  if (g_thread.joinable()) return;
  audio_set_host_pull(true);
  g_stop = false;
  g_thread = std::thread(pull_until_stopped);
}

void stop_sound_thread() {
  if (!g_thread.joinable()) return;
  {
    std::lock_guard lock(g_mutex);
    g_stop = true;
  }
  g_wake.notify_all();
  g_thread.join();
  audio_set_host_pull(false);
}

}  // namespace pc
