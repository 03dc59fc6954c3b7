/*
 * Mixes up to 8 voices in software for a Sound Blaster. start_sound_driver reads the card
 * settings, hooks sound_irq and has init_mixing take a DMA buffer. On each interrupt the handler
 * frees finished voices, adds each busy voice's next block through volume_table into the
 * accumulator, and turns the sums through clip_table into the half named by sound_card.half, which
 * flips every time.
 */
#include "ndv/interface/mixer.h"

#include <algorithm>
#include <cstring>

#include "ndv/interface/dos_utils.h"

namespace ndv {

Mixer mixer;

namespace {

constexpr uint32_t kDmaBlockBytes = 2 * kDmaBufferBytes;  // room to step past a 64 KiB edge
constexpr uint32_t kLastSafeStart = 0xFC00;
// Level 63 scales a sample byte to -4096..4064, so 8 voices sum to -32768..32512; shifted by 5
// this is -1024..1016, inside the clip table.
constexpr int kMixShift = 5;  // the volume table is 32 times the sample

}  // namespace

void main_sound_init() {
  pc::dos_fputs("main_sound_init()\n\r", pc::dos_stdout());
  build_volume_table();
  mixer.mixing_level = uint8_t(mixer.master_volume);
}

void build_volume_table() {
  for (int level = 0; level < kVolumeLevels; ++level)
    for (int b = 0; b < 256; ++b) mixer.volume_table[level][b] = level * int8_t(b) * 32 / 63;
}

void build_clip_table() {
  for (int i = 0; i < kClipEntries; ++i)
    mixer.clip_table[i] = uint8_t(std::clamp(i - kClipOffset, -128, 127) + 128);
}

int init_mixing() {
  for (int v = 0; v < kVoices; ++v) clear_voice(v);
  uint16_t selector = 0;
  uint32_t block = alloc_dos_memory(kDmaBlockBytes, &selector);
  if (block == 0) return 0;
  uint32_t used = block;
  // A start above 0xFC00 leaves under 1024 bytes before the page edge, so the doubled block is
  // used 1024 bytes on: a block at 0x2FD00 is used from 0x30100.
  if ((block & 0xFFFF) > kLastSafeStart) used += kDmaBufferBytes;
  std::memset(pc::linear(used), kSilenceByte, kDmaBufferBytes);
  build_clip_table();
  {
    // The handler is hooked already; it sees the buffer whole or not at all.
    InterruptsOff off;
    mixer.dma_selector = selector;
    mixer.dma_address = used;
    for (int h = 0; h < 2; ++h) {
      mixer.half_address[h] = used + uint32_t(h) * kDspBlockBytes;
      mixer.half_page[h] = uint8_t(mixer.half_address[h] >> 16);
    }
    sound_card.half = 0;
    sound_card.interrupts = 0;
  }
  sb_start_playback(mixer.dma_address);
  return 1;
}

// Playback stops before the address is cleared, and the memory is freed last; fill_half_buffer
// writes nothing once dma_address is 0.
void release_dma_buffer() {
  sb_stop_playback();
  if (mixer.dma_address == 0) return;
  const uint16_t selector = mixer.dma_selector;
  {
    // An interrupt still on its way finds no buffer to fill.
    InterruptsOff off;
    mixer.dma_selector = 0;
    mixer.dma_address = 0;
  }
  free_dos_memory(selector);
}

void set_master_volume(int volume) {
  mixer.master_volume = std::clamp(volume, 0, 255);
  set_mix_volume(mixer.master_volume);
}

void set_mix_volume(int level) {
  InterruptsOff off;
  mixer.mixing_level = uint8_t(std::clamp(level, 0, 255));
}

// The busy flag goes first, so the handler never mixes a half-cleared voice even
// where it can preempt this.
void clear_voice(int v) {
  InterruptsOff off;
  if (mixer.busy[v]) --mixer.active_voices;
  mixer.busy[v] = 0;
  mixer.voices[v] = Voice{};
}

// The busy flag goes last, so the handler never mixes a half-written voice.
int start_voice(const SampleRecord* sample, int id, int volume, bool loop) {
  if (!sample || !sample->data || sample->length == 0) return 0;
  InterruptsOff off;
  for (int v = 0; v < kVoices; ++v) {
    if (mixer.busy[v]) continue;
    Voice& voice = mixer.voices[v];
    voice.sample = sample;
    voice.id = id;
    voice.volume = std::clamp(volume, 0, 255);
    voice.loop = loop ? 1 : 0;
    voice.position = 0;
    voice.finished = 0;
    mixer.busy[v] = 1;
    ++mixer.active_voices;
    return 1;
  }
  return 0;
}

void stop_sound_id(int id) {
  InterruptsOff off;
  for (int v = 0; v < kVoices; ++v)
    if (mixer.busy[v] && mixer.voices[v].id == id) clear_voice(v);
}

int sound_id_playing(int id) {
  InterruptsOff off;
  for (int v = 0; v < kVoices; ++v)
    if (mixer.busy[v] && mixer.voices[v].id == id) return 1;
  return 0;
}

void reap_finished_voices() {
  for (int v = 0; v < kVoices; ++v)
    if (mixer.busy[v] && mixer.voices[v].finished) clear_voice(v);
}

void clear_accumulator() { mixer.accumulator.fill(0); }

// At most 255 x 255 / 1024 = 63, the table's last row; mixing level 128 and volume 255 give row
// 31.
int voice_level(int volume) { return mixer.mixing_level * volume / 1024; }

void mix_voice(int v) {
  Voice& voice = mixer.voices[v];
  const SampleRecord* sample = voice.sample;
  if (!sample || sample->length == 0) {
    voice.finished = 1;
    return;
  }
  const std::array<int32_t, 256>& row = mixer.volume_table[voice_level(voice.volume)];
  const uint32_t length = sample->length;
  uint32_t position = uint32_t(voice.position);
  // A looped voice always fills a whole block, wrapping to its start. Length 1000 at position 600:
  // a one-shot adds 400 bytes and finishes, a looped one adds 400, wraps, adds 112 and stops at
  // 112.
  uint32_t count = voice.loop ? kDspBlockBytes : std::min(length - position, kDspBlockBytes);
  int32_t* out = mixer.accumulator.data();
  while (count > 0) {
    uint32_t n = std::min(length - position, count);
    const uint8_t* in = sample->data + position;
    for (uint32_t i = 0; i < n; ++i) out[i] += row[in[i]];
    out += n;
    position += n;
    count -= n;
    if (position >= length) {
      if (voice.loop) {
        position = 0;
      } else {
        voice.finished = 1;
        break;
      }
    }
  }
  voice.position = int32_t(position);
}

void mix_all_voices() {
  clear_accumulator();
  for (int v = 0; v < kVoices; ++v)
    if (mixer.busy[v]) mix_voice(v);
}

void fill_half_buffer() {
  if (mixer.dma_address == 0) return;
  uint8_t* half = pc::linear(mixer.half_address[sound_card.half]);
  for (uint32_t i = 0; i < kDspBlockBytes; ++i)
    half[i] = mixer.clip_table[(mixer.accumulator[i] >> kMixShift) + kClipOffset];
}

// In single-cycle mode the transfer restarts on the current half, which is filled from the
// previous interrupt's sums before the next block is mixed; in auto-init mode the block just mixed
// fills it.
void sound_irq() {
  SoundCard& c = sound_card;
  ++c.interrupts;
  if (!c.auto_init) {
    restart_single_cycle(mixer.dma_address ? mixer.half_address[c.half] : 0);
    fill_half_buffer();
    c.half ^= 1;
  }
  reap_finished_voices();
  mix_all_voices();
  if (c.auto_init) {
    fill_half_buffer();
    c.half ^= 1;
  }
  sb_acknowledge_irq();
}

int start_sound_driver() {
  SoundCard& c = sound_card;
  c.driver_on = false;
  long port = 0, irq = 0, dma = 0, dma16 = 0;
  if (!parse_blaster(&port, &irq, &dma, &dma16)) return 0;
  // A card cannot sit outside these; the setup refuses such values too.
  if (port < kLowestCardPort || port > kHighestCardPort || irq < 3 || irq > 15 || dma < 0 || dma > 3)
    return 0;
  if (!sb_init(uint16_t(port), int(irq), int(dma), int(dma16), sound_irq)) return 0;
  c.driver_on = true;
  // Without the buffer the handler is unhooked, the DSP reset and driver_on left false.
  if (!init_mixing()) {
    // No conventional memory for the DMA buffer: the card stays silent.
    unhook_sound_irq();
    dsp_reset();
    c.driver_on = false;
    return 0;
  }
  return 1;
}

void sb_close() {
  release_dma_buffer();
  if (sound_card.hooked) unhook_sound_irq();
  dsp_reset();
}

}  // namespace ndv
