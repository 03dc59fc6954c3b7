// The Sound Blaster's digital sound processor: reset, version, time constant,
// speaker switch and 8-bit DMA output (single-cycle and auto-initialising), with
// its interrupt at the end of every block. The card sits where the BLASTER text
// of the configuration says, or nowhere.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/clock_internal.h"
#include "platform/machine_internal.h"

namespace pc {

struct BlasterSettings {
  uint16_t base_port = 0;
  int irq = 0;
  int dma_channel = 0;
};

// Reads "A220 I5 D1"-style text (any case, fields in any order, others ignored):
// A base port in hex digits, I the IRQ (3..15), D the 8-bit DMA channel (0..3),
// both in decimal digits. Empty when a field is missing, out of range or holds
// anything but its digits ("A0x220", "I+5").
std::optional<BlasterSettings> parse_blaster_text(std::string_view text);

void install_sound_blaster(const Config& config);
void remove_sound_blaster();

// For the audio output, all with the bus lock held. Times are audio time
// (audio_now_ns).
// Takes from DMA every byte whose moment comes before `t`, never past the end of
// the current block.
void card_play_until(Nanos t);
// The output level after card_play_until: (byte - 128) * 256; 0 when silent.
int card_output();
// The moment the current block ends (its last byte has played); kNever when
// no output is under way or it is paused.
Nanos card_block_end_ns();
// At that moment: the block's interrupt, then the next block or the end of the
// output. True when it raised the interrupt.
bool card_end_block();
// Whether output is under way (playing or paused).
bool card_busy();
// Moves the card's pending moments when the audio time base changes.
void card_shift_time(Nanos delta);

}  // namespace pc
