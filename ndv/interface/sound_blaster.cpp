// DSP ports (base from the BLASTER text): 06h reset, 0Ah read data, 0Ch write
// command/data (bit 7 of a read: busy), 0Eh read status (bit 7: data waits; the
// read acknowledges the 8-bit interrupt). DSP commands used: 14h len.lo len.hi
// single-cycle output, 1Ch auto-initialise output, 40h time constant, 48h block
// size, D0h/D4h halt/continue DMA, D1h/D3h speaker on/off, E1h version.
#include "ndv/interface/sound_blaster.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "ndv/base/text_lines.h"

namespace ndv {

SoundCard sound_card;

namespace {

// How often dsp_read and dsp_write look at the ready bit before giving up. A
// working card answers within a few polls.
constexpr int kDspWaitPolls = 10000;
// How many status reads dsp_reset waits for the 0xAA that a reset card sends.
constexpr int kResetReads = 100;
// Length of the busy loop between raising and lowering the reset line.
constexpr int kResetPauseRounds = 100;
constexpr uint8_t kResetDone = 0xAA;
constexpr uint8_t kReadyBit = 0x80;

constexpr uint8_t kDspSingleCycle = 0x14;
constexpr uint8_t kDspAutoInit = 0x1C;
constexpr uint8_t kDspTimeConstant = 0x40;
constexpr uint8_t kDspBlockSize = 0x48;
constexpr uint8_t kDspHaltDma = 0xD0;
constexpr uint8_t kDspSpeakerOn = 0xD1;
constexpr uint8_t kDspSpeakerOff = 0xD3;
constexpr uint8_t kDspVersion = 0xE1;

constexpr uint16_t kPicMasterCommand = 0x20, kPicMasterMask = 0x21;
constexpr uint16_t kPicSlaveCommand = 0xA0, kPicSlaveMask = 0xA1;
constexpr uint8_t kEndOfInterrupt = 0x20;
constexpr uint8_t kDmaModeAutoInit = 0x58;   // single, increment, auto-init, memory to device
constexpr uint8_t kDmaModeSingle = 0x48;     // the same without auto-init
// The page register of each 8-bit channel 0..3, indexed by channel; it takes address bits 16..23.
constexpr uint16_t kDmaPagePorts[4] = {0x87, 0x83, 0x81, 0x82};

// The DSP takes the length minus one, low byte first: 512 bytes go out as FFh, then 01h.
void write_block_length(uint32_t bytes) {
  dsp_write(uint8_t((bytes - 1) & 0xFF));
  dsp_write(uint8_t((bytes - 1) >> 8));
}

// Points the 8-bit channel at `address` for `length` bytes.
void program_dma(uint32_t address, uint32_t length) {
  // Mask, flip-flop, mode, address, count, page, then unmask, so the channel stays masked while it
  // is reprogrammed; the flip-flop write makes the next byte land in the low half. Address 23456h
  // for 1024 bytes writes 56h and 34h, count FFh and 03h, then page 02h.
  const SoundCard& c = sound_card;
  pc::outportb(c.dma_mask_port, c.dma_mask_value);
  pc::outportb(c.dma_flip_flop_port, 0);
  pc::outportb(c.dma_mode_port, c.dma_mode);
  pc::outportb(c.dma_address_port, uint8_t(address & 0xFF));
  pc::outportb(c.dma_address_port, uint8_t((address >> 8) & 0xFF));
  pc::outportb(c.dma_count_port, uint8_t((length - 1) & 0xFF));
  pc::outportb(c.dma_count_port, uint8_t((length - 1) >> 8));
  pc::outportb(c.dma_page_port, uint8_t((address >> 16) & 0xFF));
  pc::outportb(c.dma_mask_port, c.dma_unmask_value);
}

void set_irq_masked(bool masked) {
  const SoundCard& c = sound_card;
  // Read-modify-write, so the other seven lines of this controller keep their masks.
  uint8_t mask = pc::inportb(c.pic_mask_port);
  mask = masked ? uint8_t(mask | c.irq_mask_bit) : uint8_t(mask & ~c.irq_mask_bit);
  pc::outportb(c.pic_mask_port, mask);
}

}  // namespace

namespace {

// What follows the first `letter` of `text` up to the next blank; nothing for
// a missing letter.
std::optional<std::string> blaster_field(const std::string& text, char letter) {
  // The letter is found anywhere in the text: with "A220 I5 D1 H5", 'I' gives "5", and a field
  // last in the text runs to its end.
  size_t at = text.find(letter);
  if (at == std::string::npos) return std::nullopt;
  size_t end = text.find(' ', at + 1);
  return text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
}

}  // namespace

int parse_blaster_field(const std::string& text, char letter, bool hex, long* value) {
  *value = 0;
  std::optional<std::string> field = blaster_field(text, letter);
  if (!field) return 1;
  std::string digits = *field;
  // With hex, "220" becomes "0x220" and is read as 544.
  if (hex) digits = "0x" + digits;
  *value = std::strtol(digits.c_str(), nullptr, 0);
  return 1;
}

int parse_blaster(long* port, long* irq, long* dma, long* dma16) {
  std::string text;
  if (!sound_card.blaster_override.empty()) {
    text = sound_card.blaster_override;
  } else if (const char* env = pc::dos_getenv("BLASTER")) {
    text = env;
  } else {
    *port = *irq = *dma = *dma16 = 0;
    return 0;
  }
  // Upper-cased, so lower-case letters such as "a220" are found.
  text = ascii_upper(text);
  if (text.empty()) return 0;
  // The fields are parsed before the required check, so a text lacking D still fills port and IRQ
  // while returning 0; a missing H leaves dma16 at 0.
  parse_blaster_field(text, 'A', true, port);
  parse_blaster_field(text, 'I', false, irq);
  parse_blaster_field(text, 'D', false, dma);
  parse_blaster_field(text, 'H', false, dma16);
  for (char required : {'A', 'I', 'D'})
    if (text.find(required) == std::string::npos) return 0;
  return 1;
}

void set_blaster_override(const std::string& text) { sound_card.blaster_override = text; }

char bad_blaster_field(const std::string& text) {
  const std::string upper = ascii_upper(text);
  const struct {
    char letter;
    bool hex;
    long low, high;
  } fields[] = {{'A', true, kLowestCardPort, kHighestCardPort}, {'I', false, 3, 15}, {'D', false, 0, 3}};
  for (const auto& f : fields) {
    const std::optional<std::string> digits = blaster_field(upper, f.letter);
    if (!digits) continue;
    const bool numeric = !digits->empty() && digits->size() <= 4 &&
                         std::all_of(digits->begin(), digits->end(), [&](char ch) {
                           return f.hex ? std::isxdigit(static_cast<unsigned char>(ch)) != 0
                                        : std::isdigit(static_cast<unsigned char>(ch)) != 0;
                         });
    const long value = numeric ? std::strtol(digits->c_str(), nullptr, f.hex ? 16 : 10) : -1;
    if (value < f.low || value > f.high) return f.letter;
  }
  return 0;
}

void set_card_ports(SoundCard& card, uint16_t base_port, int irq, int dma_channel) {
  card.base_port = base_port;
  card.irq = irq;
  card.dma_channel = dma_channel;
  card.reset_port = uint16_t(base_port + 0x06);
  card.read_port = uint16_t(base_port + 0x0A);
  card.write_port = uint16_t(base_port + 0x0C);
  card.status_port = uint16_t(base_port + 0x0E);
  // Status and acknowledge share base + 0Eh, so one read serves both.
  card.ack_port = uint16_t(base_port + 0x0E);

  // IRQs 8..15 sit on the slave controller, whose vectors start at 70h: IRQ 10 gives vector 72h,
  // while IRQ 5 gives 0Dh on the master.
  if (irq > 7) {
    card.vector = uint8_t(irq + 0x68);
    card.pic_command_port = kPicSlaveCommand;
    card.pic_mask_port = kPicSlaveMask;
  } else {
    card.vector = uint8_t(irq + 8);
    card.pic_command_port = kPicMasterCommand;
    card.pic_mask_port = kPicMasterMask;
  }
  // The bit within its own controller's mask: IRQ 10 and IRQ 2 both give 04h.
  card.irq_mask_bit = uint8_t(1u << (unsigned(irq) & 7));

  // Channel 1 gives address port 02h, count port 03h, page 83h, mask value 05h, unmask value 01h
  // and, with auto-init, mode 59h.
  const int ch = dma_channel & 3;
  card.dma_address_port = uint16_t(ch * 2);
  card.dma_count_port = uint16_t(ch * 2 + 1);
  card.dma_page_port = kDmaPagePorts[ch];
  card.dma_mask_value = uint8_t(ch + 4);
  card.dma_unmask_value = uint8_t(ch);
  // Reads auto_init, so sb_init sets it before calling here.
  card.dma_mode = uint8_t((card.auto_init ? kDmaModeAutoInit : kDmaModeSingle) + ch);
  // Auto-init moves the whole double buffer in each DMA cycle; single-cycle moves one half at a
  // time.
  card.transfer_length = card.auto_init ? kDmaBufferBytes : kDspBlockBytes;
}

int dsp_write(uint8_t value) {
  for (int i = 0; i < kDspWaitPolls; ++i) {
    // Bit 7 clear on the write port means the DSP can take a byte.
    if (!(pc::inportb(sound_card.write_port) & kReadyBit)) {
      pc::outportb(sound_card.write_port, value);
      return 1;
    }
  }
  return 0;
}

int dsp_read() {
  for (int i = 0; i < kDspWaitPolls; ++i)
    if (pc::inportb(sound_card.status_port) & kReadyBit) return pc::inportb(sound_card.read_port);
  return -1;
}

int dsp_reset() {
  pc::outportb(sound_card.reset_port, 1);
  // volatile keeps the busy loop from being dropped, so the reset line stays high for a moment
  // before it falls.
  volatile int pause = 0;
  while (pause < kResetPauseRounds) pause = pause + 1;
  pc::outportb(sound_card.reset_port, 0);
  for (int i = 0; i < kResetReads; ++i) {
    if (dsp_read() == kResetDone) return i < kResetReads - 1 ? 1 : 0;
  }
  return 0;
}

int sb_init(uint16_t base_port, int irq, int dma_channel, int dma16_channel, void (*handler)()) {
  SoundCard& c = sound_card;
  // Only the DSP ports are set here, because dsp_reset, dsp_read and dsp_write use them;
  // set_card_ports fills the rest once auto_init is known.
  c.reset_port = uint16_t(base_port + 0x06);
  c.read_port = uint16_t(base_port + 0x0A);
  c.write_port = uint16_t(base_port + 0x0C);
  c.status_port = uint16_t(base_port + 0x0E);
  // No 0xAA after the reset means no card answers at this port, and nothing is hooked.
  if (!dsp_reset()) return 0;

  dsp_write(kDspVersion);
  int major = dsp_read();
  int minor = dsp_read();
  // A failed read gives version 0, which means single-cycle output; DSP 2.01 gives 0201h, at least
  // 0200h, so auto-init.
  c.dsp_version = major < 0 || minor < 0 ? 0 : uint16_t(major << 8 | minor);
  c.auto_init = c.dsp_version >= kAutoInitVersion;
  c.dma16_channel = dma16_channel;
  set_card_ports(c, base_port, irq, dma_channel);

  hook_sound_irq(handler);
  c.playing = false;
  return 1;
}

// Integer division: 22050 gives 256 - 45 = 211, and the card then plays at 1000000 / 45, about
// 22222 Hz.
int sb_time_constant(int rate) { return 256 - 1000000 / rate; }

void dsp_set_rate(int rate) {
  dsp_write(kDspTimeConstant);
  dsp_write(uint8_t(sb_time_constant(rate)));
}

void sb_start_playback(uint32_t dma_address) {
  SoundCard& c = sound_card;
  // DMA covers transfer_length bytes while the DSP block is 512. Auto-initialised, the DSP
  // interrupts after each half of the 1024-byte buffer and carries on by itself; single-cycle, it
  // stops after its one block and restart_single_cycle starts the next.
  program_dma(dma_address, c.transfer_length);
  dsp_set_rate(c.sample_rate);
  dsp_write(kDspSpeakerOn);
  if (c.auto_init) {
    dsp_write(kDspBlockSize);
    write_block_length(kDspBlockBytes);
    dsp_write(kDspAutoInit);
  } else {
    dsp_write(kDspSingleCycle);
    write_block_length(kDspBlockBytes);
  }
  c.playing = true;
}

void sb_stop_playback() {
  SoundCard& c = sound_card;
  c.playing = false;
  dsp_write(kDspHaltDma);
  dsp_write(kDspSpeakerOff);
  // Masks the DMA channel so it stops moving bytes.
  pc::outportb(c.dma_mask_port, c.dma_mask_value);
}

void restart_single_cycle(uint32_t half_address) {
  // 0 stands for no half to play.
  if (half_address == 0) return;
  program_dma(half_address, kDspBlockBytes);
  dsp_write(kDspSingleCycle);
  write_block_length(kDspBlockBytes);
}

void hook_sound_irq(void (*handler)()) {
  SoundCard& c = sound_card;
  // Interrupts are off and the line is masked while the vector is swapped, so the card cannot
  // interrupt through a half-set vector; old_vector is kept for unhook_sound_irq.
  pc::disable();
  set_irq_masked(true);
  c.old_vector = pc::get_vector(c.vector);
  pc::set_vector(c.vector, handler);
  set_irq_masked(false);
  pc::enable();
  c.hooked = true;
}

void unhook_sound_irq() {
  SoundCard& c = sound_card;
  pc::disable();
  set_irq_masked(true);
  // The line stays masked after the old vector is back.
  pc::set_vector(c.vector, c.old_vector);
  pc::enable();
  c.hooked = false;
}

void sb_acknowledge_irq() {
  // Both controllers get end-of-interrupt whatever the IRQ, the slave first and then the master,
  // since an IRQ above 7 needs both.
  pc::inportb(sound_card.ack_port);
  pc::outportb(kPicSlaveCommand, kEndOfInterrupt);
  pc::outportb(kPicMasterCommand, kEndOfInterrupt);
}

}  // namespace ndv
