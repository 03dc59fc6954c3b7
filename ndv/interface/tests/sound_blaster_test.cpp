// The card driver: BLASTER text, the port table, the DSP conversation as a port
// trace, the interrupt hook and the handler's order in both DMA modes.
#include "ndv/interface/mixer.h"
#include "ndv/interface/sound_blaster.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "ndv/interface/sound_system.h"
#include "ndv/interface/tests/sound_test_support.h"

namespace ndv {
namespace {

using namespace sound_test;

class SoundBlasterTest : public SoundTest {};

TEST_F(SoundBlasterTest, BlasterTextGivesPortIrqAndChannels) {
  struct Case {
    const char* env;       // nullptr: no BLASTER variable
    const char* override;  // "" for none
    int ok;
    long port, irq, dma, dma16;
  };
  const Case cases[] = {
      {"A220 I7 D1 T3", "", 1, 0x220, 7, 1, 0},
      {"a220 i7 d1 t3", "", 1, 0x220, 7, 1, 0},  // upper-cased first
      {"A240 I10 D3 H5 P330", "", 1, 0x240, 10, 3, 5},
      {"A220 I7", "", 0, 0x220, 7, 0, 0},  // no DMA channel
      {"I5 D1", "", 0, 0, 5, 1, 0},
      {"", "", 0, 0, 0, 0, 0},
      {nullptr, "", 0, 0, 0, 0, 0},
      {"A220 I5 D1", "a280 i9 d0", 1, 0x280, 9, 0, 0},  // the setup's text wins
      {nullptr, "A220 I5 D1", 1, 0x220, 5, 1, 0},
  };
  for (const Case& c : cases) {
    // A null env leaves BLASTER unset and an empty override means none, so each case sets both
    // sources afresh.
    pc::dos_setenv("BLASTER", c.env);
    set_blaster_override(c.override);
    // The outputs start at -1 so a case can see whether parse_blaster wrote them.
    long port = -1, irq = -1, dma = -1, dma16 = -1;
    int ok = parse_blaster(&port, &irq, &dma, &dma16);
    SCOPED_TRACE(std::string(c.env ? c.env : "(unset)") + " / " + c.override);
    EXPECT_EQ(ok, c.ok);
    // Outputs are compared only on success or with BLASTER unset, where all four come back 0;
    // after a rejected text their values are not checked.
    if (ok || !c.env) {
      EXPECT_EQ(port, c.port);
      EXPECT_EQ(irq, c.irq);
      EXPECT_EQ(dma, c.dma);
      EXPECT_EQ(dma16, c.dma16);
    }
  }
  long value = -1;
  EXPECT_EQ(parse_blaster_field("A0X220", 'A', false, &value), 1);
  EXPECT_EQ(value, 0x220) << "strtol with base 0 reads the 0x itself";
  // A field that is absent still returns 1 and stores 0, as dma16 of 0 in the cases without H also
  // shows.
  EXPECT_EQ(parse_blaster_field("A220", 'H', false, &value), 1);
  EXPECT_EQ(value, 0);
}

TEST_F(SoundBlasterTest, ValuesNoCardCanUseAreFoundByTheirField) {
  const struct {
    const char* text;
    char bad;
  } cases[] = {
      {"A220 I5 D1", 0},     {"a2a0 i15 d3 h5", 0}, {"A100 I3 D0", 0},   {"AFFF0 I5 D1", 0},
      {"I5 D1", 0},          {"", 0},               {"A220 I-9 D1", 'I'}, {"A220 I99 D1", 'I'},
      {"A220 I2 D1", 'I'},   {"A220 I16 D1", 'I'},  {"A220 I D1", 'I'},   {"A220 I5X D1", 'I'},
      {"A220 I5 D4", 'D'},   {"A220 I5 D-1", 'D'},  {"AFF I5 D1", 'A'},   {"AFFF1 I5 D1", 'A'},
      {"A0x220 I5 D1", 'A'}, {"A-220 I5 D1", 'A'},  {"A22G I5 D1", 'A'},  {"A10220 I5 D1", 'A'},
  };
  // bad_blaster_field returns the letter of the first field no card can use, or 0; here ports from
  // 100h to FFF0h, IRQs 3 to 15 and DMA channels 0 to 3 pass, and unlike parse_blaster_field it
  // refuses a 0x prefix and trailing characters.
  for (const auto& c : cases) EXPECT_EQ(bad_blaster_field(c.text), c.bad) << c.text;
}

TEST_F(SoundBlasterTest, TheDriverStaysOffForValuesNoCardCanUse) {
  // The texts fail on IRQ -9, IRQ 99, DMA 7 and port 0 in turn.
  for (const char* text : {"A220 I-9 D1", "A220 I99 D1", "A220 I5 D7", "A0 I5 D1"}) {
    SCOPED_TRACE(text);
    set_blaster_override(text);
    EXPECT_EQ(start_sound_driver(), 0);
    EXPECT_FALSE(sound_card.hooked);
  }
  set_blaster_override("");
}

TEST_F(SoundBlasterTest, PortTableFollowsIrqAndChannel) {
  struct Case {
    int irq, dma;
    bool auto_init;
    uint8_t vector;
    uint16_t command, mask_port;
    uint8_t mask_bit;
    uint16_t address, count, page;
    uint8_t mode;
    uint32_t transfer;
  };
  const Case cases[] = {
      {5, 1, true, 0x0D, 0x20, 0x21, 0x20, 0x02, 0x03, 0x83, 0x59, 1024},
      {7, 0, false, 0x0F, 0x20, 0x21, 0x80, 0x00, 0x01, 0x87, 0x48, 512},
      {10, 3, true, 0x72, 0xA0, 0xA1, 0x04, 0x06, 0x07, 0x82, 0x5B, 1024},
      {15, 2, false, 0x77, 0xA0, 0xA1, 0x80, 0x04, 0x05, 0x81, 0x4A, 512},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("IRQ " + std::to_string(c.irq) + " DMA " + std::to_string(c.dma));
    // A fresh SoundCard for each case; auto_init is set before set_card_ports because the mode and
    // transfer length in the table depend on it.
    SoundCard card;
    card.auto_init = c.auto_init;
    set_card_ports(card, 0x220, c.irq, c.dma);
    // The DSP ports are fixed offsets from the base (6, Ah, Ch and Eh), and the acknowledge port
    // is the status port.
    EXPECT_EQ(card.reset_port, 0x226);
    EXPECT_EQ(card.read_port, 0x22A);
    EXPECT_EQ(card.write_port, 0x22C);
    EXPECT_EQ(card.status_port, 0x22E);
    EXPECT_EQ(card.ack_port, 0x22E);
    // In these cases IRQs 5 and 7 use vector 8 + IRQ and PIC ports 20h/21h, IRQs 10 and 15 use 70h
    // + (IRQ - 8) and A0h/A1h, and the mask bit is 1 << (IRQ mod 8), so IRQ 10 gives 72h and 04h.
    EXPECT_EQ(card.vector, c.vector);
    EXPECT_EQ(card.pic_command_port, c.command);
    EXPECT_EQ(card.pic_mask_port, c.mask_port);
    EXPECT_EQ(card.irq_mask_bit, c.mask_bit);
    // Address and count ports are 2 * channel and 2 * channel + 1; the page ports listed for
    // channels 1, 0, 3 and 2 are 83h, 87h, 82h and 81h.
    EXPECT_EQ(card.dma_address_port, c.address);
    EXPECT_EQ(card.dma_count_port, c.count);
    EXPECT_EQ(card.dma_page_port, c.page);
    EXPECT_EQ(card.dma_mask_value, c.dma + 4);
    EXPECT_EQ(card.dma_unmask_value, c.dma);
    // The mode byte is 48h + channel for single-cycle and 58h + channel for auto-initialising,
    // with transfer lengths of 512 and 1024 bytes.
    EXPECT_EQ(card.dma_mode, c.mode);
    EXPECT_EQ(card.transfer_length, c.transfer);
  }
  // 256 - 211 = 45, the whole microseconds of one byte at 22050 Hz (1000000 / 22050 is 45.35).
  EXPECT_EQ(sb_time_constant(22050), 211);
}

// The start of playback, port by port, for a DSP of each kind.
TEST_F(SoundBlasterTest, StartPlaybackPortTraceByDspVersion) {
  struct Case {
    uint16_t version;
    bool auto_init;
    uint8_t mode;
    uint16_t count;
    std::vector<PortEvent> dsp;
  };
  // Both DSP sequences send 211 and the length bytes FFh 01h, that is 511; the DMA count is 1023
  // for the whole 1024-byte buffer in auto-initialising mode and 511 for one half in single-cycle
  // mode.
  const Case cases[] = {
      {0x0405, true, 0x59, 1023, dsp_out({0x40, 211, 0xD1, 0x48, 0xFF, 0x01, 0x1C})},
      {0x0105, false, 0x49, 511, dsp_out({0x40, 211, 0xD1, 0x14, 0xFF, 0x01})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    pc::Config config = base_config();
    config.dsp_version = c.version;
    // The DSP version is set at boot, and start_sound_driver reads it back and chooses auto_init
    // from it.
    ASSERT_NO_FATAL_FAILURE(Reboot(config));
    reset_sound_globals();
    ASSERT_EQ(start_sound_driver(), 1);
    EXPECT_EQ(sound_card.dsp_version, c.version);
    EXPECT_EQ(sound_card.auto_init, c.auto_init);
    // The driver is stopped, so the traced call below is the start under test.
    sb_stop_playback();

    const uint32_t a = mixer.dma_address;
    ASSERT_NE(a, 0u);
    // The page port gets only bits 16 to 23 and the address port only the low 16, so the whole
    // buffer must lie within one 64 KiB page.
    ASSERT_LE((a & 0xFFFF) + 1024, 0x10000u) << "the buffer crosses a 64 KiB page";
    // For channel 1 the sequence masks it (05h, channel + 4), writes 00h to port 0Ch, sets the
    // mode, writes address and count low byte first, then the page, and unmasks it (01h); the DSP
    // writes follow.
    std::vector<PortEvent> expected = {
        {'o', 0x0A, 0x05, ""},         {'o', 0x0C, 0x00, ""},
        {'o', 0x0B, c.mode, ""},       {'o', 0x02, uint8_t(a), ""},
        {'o', 0x02, uint8_t(a >> 8), ""}, {'o', 0x03, uint8_t(c.count), ""},
        {'o', 0x03, uint8_t(c.count >> 8), ""}, {'o', 0x83, uint8_t(a >> 16), ""},
        {'o', 0x0A, 0x01, ""},
    };
    append(expected, c.dsp);
    {
      // Only the DMA controller, channel 1's page port and the card's ports are shadowed; their
      // reads answer 0, so each ready check passes at once.
      PortTrace trace({{0x00, 0x0F}, {0x83, 0x83}, {0x220, 0x22F}});
      sb_start_playback(mixer.dma_address);
      EXPECT_EQ(trace.events(), expected);
    }
    EXPECT_TRUE(sound_card.playing);
    sound_shutdown();
  }
}

TEST_F(SoundBlasterTest, HookInstallsTheHandlerAndUnhookRestoresAndMasks) {
  struct Case {
    const char* blaster;
    uint8_t vector;
    uint16_t mask_port;
    uint8_t bit;
  };
  // IRQ 5 is on the first PIC (mask port 21h, bit 20h) and IRQ 10 on the second (A1h, bit 04h).
  for (const Case& c : {Case{"A220 I5 D1", 0x0D, 0x21, 0x20}, Case{"A220 I10 D3", 0x72, 0xA1, 0x04}}) {
    SCOPED_TRACE(c.blaster);
    pc::Config config = base_config();
    config.blaster = c.blaster;
    ASSERT_NO_FATAL_FAILURE(Reboot(config));
    reset_sound_globals();
    // The old vector and the first PIC's mask are saved so that shutdown and the cascade can be
    // checked against them.
    const pc::FarPtr before = pc::get_vector(c.vector);
    const uint8_t master_mask = pc::inportb(0x21);
    ASSERT_EQ(start_sound_driver(), 1);
    EXPECT_TRUE(sound_card.hooked);
    EXPECT_NE(pc::get_vector(c.vector), before);
    EXPECT_EQ(pc::inportb(c.mask_port) & c.bit, 0) << "unmasked once the handler is in";
    if (c.mask_port == 0xA1) {
      EXPECT_EQ(pc::inportb(0x21), master_mask) << "the cascade is left alone";
    }
    sound_shutdown();
    EXPECT_FALSE(sound_card.hooked);
    EXPECT_FALSE(sound_card.driver_on);
    EXPECT_EQ(pc::get_vector(c.vector), before);
    EXPECT_EQ(pc::inportb(c.mask_port) & c.bit, c.bit) << "masked again";
  }
}

// The handler's steps: in single-cycle mode restart, fill from the last mix,
// switch, reap, mix; in auto-initialising mode reap, mix, fill from the new mix,
// switch; then the acknowledge and the two end-of-interrupt writes.
TEST_F(SoundBlasterTest, HandlerStepsInOrderInBothModes) {
  for (uint16_t version : {uint16_t(0x0105), uint16_t(0x0405)}) {
    SCOPED_TRACE(version);
    pc::Config config = base_config();
    config.dsp_version = version;
    ASSERT_NO_FATAL_FAILURE(Reboot(config));
    reset_sound_globals();
    ASSERT_EQ(start_sound_driver(), 1);
    sb_stop_playback();

    // The last mix: 10 * 32 everywhere (output 138). Voice 0 has finished but
    // still points at loud bytes; voice 1 loops a quiet sample (new mix 40h at
    // level 63: output 128 + 64 * 63 / 63 = 192).
    mixer.accumulator.fill(10 * 32);
    std::vector<uint8_t> loud(600, 0x7F), quiet(600, 0x40);
    SampleRecord finished{loud.data(), 600}, looping{quiet.data(), 600};
    set_mix_volume(255);
    ASSERT_EQ(start_voice(&finished, 0, 255, false), 1);
    ASSERT_EQ(start_voice(&looping, 1, 255, true), 1);
    // Marked finished by hand while it still points at 7Fh bytes, so an accumulator of exactly
    // 2048 after the handler shows it was dropped (voices 2 to 1) before the mix.
    mixer.voices[0].finished = 1;
    // Half 0 of the DMA buffer is watched through its linear address; it holds 128 before the
    // handler runs.
    const uint32_t half0 = mixer.half_address[0];
    const uint8_t* half = pc::linear(half0);
    sound_card.half = 0;
    sound_card.interrupts = 0;
    // At each port access the probe records half 0's first byte, the voice count and the first
    // accumulator entry, which shows at which step of the handler each access happened.
    auto probe = [&] {
      char s[64];
      std::snprintf(s, sizeof s, "half0=%d voices=%d acc=%d", half[0], mixer.active_voices,
                    mixer.accumulator[0]);
      return std::string(s);
    };
    std::vector<PortEvent> events;
    {
      PortTrace trace({{0x00, 0x0F}, {0x83, 0x83}, {0x20, 0x21}, {0xA0, 0xA1}, {0x220, 0x22F}}, probe);
      sound_irq();
      events = trace.events();
    }
    const std::string before = "half0=128 voices=2 acc=320";
    // Single-cycle fills half 0 from the old accumulator (320 >> 5 = 10, 128 + 10 = 138);
    // auto-initialising fills it from the new one (2048 >> 5 = 64, 128 + 64 = 192); both modes
    // leave 2048 = 64 * 32.
    const std::string after = version < 0x200 ? "half0=138 voices=1 acc=2048" : "half0=192 voices=1 acc=2048";
    std::vector<PortEvent> expected;
    // Only the single-cycle handler reprograms DMA and DSP (14h, FFh, 01h), and its probes still
    // show the old state, so the restart comes before any filling or mixing.
    if (version < 0x200) {
      expected = {
          {'o', 0x0A, 0x05, before}, {'o', 0x0C, 0x00, before}, {'o', 0x0B, 0x49, before},
          {'o', 0x02, uint8_t(half0), before}, {'o', 0x02, uint8_t(half0 >> 8), before},
          {'o', 0x03, 0xFF, before}, {'o', 0x03, 0x01, before}, {'o', 0x83, uint8_t(half0 >> 16), before},
          {'o', 0x0A, 0x01, before},
      };
      for (uint8_t b : {uint8_t(0x14), uint8_t(0xFF), uint8_t(0x01)}) {
        expected.push_back({'i', 0x22C, 0, before});
        expected.push_back({'o', 0x22C, b, before});
      }
    }
    // The status read and both end-of-interrupt writes come after the mix, the second PIC's before
    // the first's.
    expected.push_back({'i', 0x22E, 0, after});
    expected.push_back({'o', 0xA0, 0x20, after});
    expected.push_back({'o', 0x20, 0x20, after});
    EXPECT_EQ(events, expected);
    // One interrupt moves the playing half from 0 to 1, counts once and leaves mixer.busy[0] at 0.
    EXPECT_EQ(sound_card.half, 1);
    EXPECT_EQ(sound_card.interrupts, 1u);
    EXPECT_EQ(mixer.busy[0], 0);
    clear_voice(1);
    sound_shutdown();
  }
}

TEST_F(SoundBlasterTest, MissingOrStuckCardNeverHangs) {
  pc::Config config = base_config();
  // With no card in the machine, start_sound_driver fails and hooks nothing.
  config.sound_card = false;
  ASSERT_NO_FATAL_FAILURE(Reboot(config));
  reset_sound_globals();
  EXPECT_EQ(start_sound_driver(), 0);
  EXPECT_FALSE(sound_card.driver_on);
  EXPECT_FALSE(sound_card.hooked);

  // A card that always says busy and never has data.
  sound_card.write_port = 0x22C;
  sound_card.status_port = 0x22E;
  // Port 22Ch always reads FFh, so the write-ready check never passes, and all other ports read 0,
  // so no data is ever flagged.
  pc::PortClaim stuck = pc::claim_ports(0x220, 0x22F, [](uint16_t port) {
    return uint8_t(port == 0x22C ? 0xFF : 0x00);
  }, nullptr);
  // Both calls must give up: dsp_write returns 0 and dsp_read returns -1.
  EXPECT_EQ(dsp_write(0xE1), 0);
  EXPECT_EQ(dsp_read(), -1);
  // A full start against the stuck card fails as well instead of waiting forever.
  EXPECT_EQ(start_sound_driver(), 0);
}

}  // namespace
}  // namespace ndv
