// The sound hardware of the machine, built and removed as one: the DMA
// controller, the PC speaker, the Sound Blaster and the audio output over them.
#include "platform/devices.h"
#include "platform/sound/audio_out.h"
#include "platform/sound/dma.h"
#include "platform/sound/sound_blaster.h"
#include "platform/sound/speaker.h"

namespace pc {

void install_sound(const Config& config) {
  install_dma();
  install_speaker();
  install_sound_blaster(config);
  install_audio_out(config);
}

void remove_sound() {
  // The output goes first: its last render still reads the card and the DMA.
  remove_audio_out();
  remove_sound_blaster();
  remove_speaker();
  remove_dma();
}

}  // namespace pc
