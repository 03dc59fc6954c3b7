// SDL audio device that feeds on audio_pull(): kAudioRate, mono, signed 16-bit.
#include "platform/frontend/host_audio.h"

#include <SDL.h>

#include "platform/audio.h"
#include "platform/frontend/quiet_stderr.h"

namespace pc {
namespace {

SDL_AudioDeviceID g_sdl_device = 0;

void SDLCALL fill(void*, Uint8* stream, int bytes) {
  audio_pull(reinterpret_cast<int16_t*>(stream), bytes / int(sizeof(int16_t)));
}

}  // namespace

bool open_host_audio() {
  if (g_sdl_device) return true;
  // Ctrl-C must stay the host's: SDL would otherwise turn it into a quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (with_quiet_stderr([] { return SDL_InitSubSystem(SDL_INIT_AUDIO); }) != 0) {
    audio_set_host_pull(false);
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kAudioRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = Uint16(kHostAudioBufferFrames);
  want.callback = fill;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device wants.
  g_sdl_device = with_quiet_stderr([&] { return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0); });
  if (!g_sdl_device) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_set_host_pull(false);
    return false;
  }
  audio_set_host_pull(true);
  SDL_PauseAudioDevice(g_sdl_device, 0);
  return true;
}

void close_host_audio() {
  if (!g_sdl_device) return;
  // Closing waits for a running callback, so no pull outlives the device.
  SDL_CloseAudioDevice(g_sdl_device);
  g_sdl_device = 0;
  audio_set_host_pull(false);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace pc
