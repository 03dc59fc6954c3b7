// Placeholder until the sound devices land.
#include <cstring>

#include "platform/audio.h"
#include "platform/devices.h"
namespace pc {
void install_sound(const Config&) {}
void remove_sound() {}
void audio_pull(int16_t* out, int frames) { std::memset(out, 0, size_t(frames) * 2); }
void audio_set_host_pull(bool) {}
}  // namespace pc
