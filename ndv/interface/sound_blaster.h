// The Sound Blaster driver: finds the card from the BLASTER text, resets and
// identifies its DSP, runs 8-bit DMA output (auto-initialising from DSP 2.00 on,
// single-cycle before) and hooks the card's interrupt, whose handler keeps the
// mixer's double buffer flowing. The handler and the mixing itself live in
// mixer.h, above the card.
#pragma once
#include <cstdint>
#include <string>

#include "platform/pc.h"

namespace ndv {

constexpr int kSampleRate = 22050;
constexpr uint32_t kDspBlockBytes = 512;
constexpr uint32_t kDmaBufferBytes = 2 * kDspBlockBytes;
constexpr uint16_t kAutoInitVersion = 0x0200;

// The card's settings and the ports and values derived from them, and the
// driver's state. One instance, `sound_card`.
struct SoundCard {
  // From the BLASTER text.
  uint16_t base_port = 0;
  int irq = 0;
  int dma_channel = 0;
  int dma16_channel = 0;  // read, never used: the 16-bit path stays off

  // DSP ports.
  uint16_t reset_port = 0;   // base + 06h
  uint16_t read_port = 0;    // base + 0Ah
  uint16_t write_port = 0;   // base + 0Ch, also the write status
  uint16_t status_port = 0;  // base + 0Eh, data available
  uint16_t ack_port = 0;     // base + 0Eh, acknowledges the 8-bit interrupt

  // Interrupt controller.
  uint8_t vector = 0;
  uint16_t pic_command_port = 0;
  uint16_t pic_mask_port = 0;
  uint8_t irq_mask_bit = 0;

  // 8-bit DMA controller.
  uint16_t dma_mask_port = 0x0A;
  uint16_t dma_mode_port = 0x0B;
  uint16_t dma_flip_flop_port = 0x0C;
  uint16_t dma_address_port = 0;
  uint16_t dma_count_port = 0;
  uint16_t dma_page_port = 0;
  uint8_t dma_mask_value = 0;    // channel + 4: masked
  uint8_t dma_unmask_value = 0;  // channel: unmasked
  uint8_t dma_mode = 0;          // 58h/48h + channel

  uint16_t dsp_version = 0;  // major * 256 + minor
  bool auto_init = false;
  uint32_t transfer_length = 0;  // DMA bytes: 1024 auto-initialising, 512 single-cycle
  int sample_rate = kSampleRate;

  bool driver_on = false;
  bool hooked = false;
  bool playing = false;
  pc::FarPtr old_vector;
  uint32_t interrupts = 0;
  int half = 0;  // the half of the double buffer the handler fills next

  // The setup's BLASTER text; when not empty it stands for the variable.
  std::string blaster_override;
};

extern SoundCard sound_card;

// BLASTER text. The first occurrence of `letter` in `text`; its value runs to the
// next blank, read by strtol with base 0 ("0x" put in front with `hex`). A missing
// letter gives 0. Returns 1.
int parse_blaster_field(const std::string& text, char letter, bool hex, long* value);
// The override (when set) or the BLASTER variable, upper-cased. 0 when the text is
// empty or lacks A, I or D (H is optional); missing variable: all four are 0.
int parse_blaster(long* port, long* irq, long* dma, long* dma16);
// A non-empty text replaces the BLASTER variable from now on; an empty one clears it.
void set_blaster_override(const std::string& text);
// The base ports a card can have (its ports run to base + 0Eh).
constexpr long kLowestCardPort = 0x100, kHighestCardPort = 0xFFF0;
// The letter ('A', 'I' or 'D') of the first field of a BLASTER text whose
// value is not a number in the card's range (port kLowestCardPort to
// kHighestCardPort in hex, IRQ 3 to 15, DMA 0 to 3); 0 when none is (a missing
// field is left to parse_blaster).
char bad_blaster_field(const std::string& text);

// Fills the port and value table of `card` from the BLASTER values.
void set_card_ports(SoundCard& card, uint16_t base_port, int irq, int dma_channel);

// DSP access. Both wait for the card's ready bit a bounded number of polls, so a
// missing or stuck card cannot stop the game: dsp_write gives 0 and writes nothing,
// dsp_read gives -1, when the card never becomes ready.
int dsp_write(uint8_t value);
int dsp_read();
int dsp_reset();

// Resets the card and hooks `handler` (the mixer's sound_irq) to its interrupt.
int sb_init(uint16_t base_port, int irq, int dma_channel, int dma16_channel, void (*handler)());
int sb_time_constant(int rate);
void dsp_set_rate(int rate);
// Output of the DMA buffer at that linear address.
void sb_start_playback(uint32_t dma_address);
void sb_stop_playback();
// The next single-cycle block from the half at that address; nothing for 0.
void restart_single_cycle(uint32_t half_address);
void hook_sound_irq(void (*handler)());
void unhook_sound_irq();
// Acknowledges the card's interrupt to the card and both interrupt controllers.
void sb_acknowledge_irq();

}  // namespace ndv
