// The 8-voice software mixer: each voice plays one signed 8-bit sample at a
// volume, once or looped; the card's interrupt handler mixes all voices into
// blocks of 512 unsigned bytes in a DMA double buffer of conventional memory.
//
// The handler reads the voices, their samples and the mixing level. In the window
// it runs on the host's audio thread, so the main program changes any of these
// only with interrupts off (InterruptsOff).
#pragma once
#include <array>
#include <cstdint>

#include "ndv/interface/sound_blaster.h"
#include "platform/pc.h"

namespace ndv {

constexpr int kVoices = 8;
constexpr int kVolumeLevels = 64;
constexpr int kClipEntries = 2048;  // sums -1024..1023
constexpr int kClipOffset = 1024;
constexpr uint8_t kSilenceByte = 128;
constexpr int kDefaultMasterVolume = 128;

// A loaded sample: signed 8-bit mono bytes.
struct SampleRecord {
  uint8_t* data = nullptr;
  uint32_t length = 0;
};

struct Voice {
  const SampleRecord* sample = nullptr;  // none when free
  int32_t id = -1;                       // the sample's index in the resident bank
  int32_t volume = 0;                    // 0..255
  int32_t loop = 0;
  int32_t position = -1;  // bytes played
  int32_t finished = 0;   // set by the mixer at the end of a one-shot sample
};

struct Mixer {
  std::array<uint8_t, kVoices> busy{};
  std::array<Voice, kVoices> voices{};
  int active_voices = 0;
  std::array<int32_t, kDspBlockBytes> accumulator{};
  // volume_table[level][b] = level * s * 32 / 63, s the byte b read as signed.
  std::array<std::array<int32_t, 256>, kVolumeLevels> volume_table{};
  // clip_table[sum + 1024] = clamp(sum, -128, 127) + 128.
  std::array<uint8_t, kClipEntries> clip_table{};
  int32_t master_volume = kDefaultMasterVolume;  // 0..255, from the setup
  uint8_t mixing_level = 0;                      // what is applied; fades lower it

  // The DMA buffer: a 2048-byte block of which 1024 bytes are used, never
  // crossing a 64 KiB page.
  uint16_t dma_selector = 0;
  uint32_t dma_address = 0;  // linear address of the used 1024 bytes; 0 when none
  std::array<uint32_t, 2> half_address{};
  std::array<uint8_t, 2> half_page{};
};

extern Mixer mixer;

// Interrupts off for the life of the object, unless they already are (inside
// the handler, or inside another such section): sections may nest.
class InterruptsOff {
 public:
  InterruptsOff() : mine_(pc::interrupts_enabled()) {
    if (mine_) pc::disable();
  }
  ~InterruptsOff() {
    if (mine_) pc::enable();
  }
  InterruptsOff(const InterruptsOff&) = delete;
  InterruptsOff& operator=(const InterruptsOff&) = delete;

 private:
  bool mine_;
};

// Prints the start line, builds the volume table and applies the master volume.
void main_sound_init();
void build_volume_table();
void build_clip_table();
// Frees the voices, takes the DMA buffer, fills it with silence and starts
// playback. 0 when no conventional memory could be had (nothing is started).
int init_mixing();
void release_dma_buffer();
void set_master_volume(int volume);
void set_mix_volume(int level);

void clear_voice(int v);
// The lowest free voice plays `sample` from its start; 0 when all 8 are busy or
// the sample is empty.
int start_voice(const SampleRecord* sample, int id, int volume, bool loop);
void stop_sound_id(int id);
int sound_id_playing(int id);
void reap_finished_voices();

// The handler's work.
void clear_accumulator();
void mix_voice(int v);
void mix_all_voices();
void fill_half_buffer();

// The level row a voice of `volume` uses at the current mixing level.
int voice_level(int volume);

// The card's interrupt handler: the next half of the double buffer mixed.
void sound_irq();
// Finds and starts the card with the mixer's buffer; 0 when there is none.
int start_sound_driver();
void sb_close();

}  // namespace ndv
