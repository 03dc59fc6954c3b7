// Shared by the sound tests: a booted machine with the sound system's globals
// fresh, a port trace, and small sound libraries written on drive C:.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ndv/interface/mixer.h"
#include "ndv/interface/sound_banks.h"
#include "ndv/interface/sound_blaster.h"
#include "ndv/interface/sound_system.h"
#include "platform/pc.h"
#include "platform/tests/run_program.h"
#include "platform/tests/test_machine.h"

namespace ndv::sound_test {

inline void reset_sound_globals() {
  sound_shutdown();
  free_sound_bank();  // one a test loaded by itself
  sound_card = SoundCard{};
  mixer.busy.fill(0);
  mixer.voices.fill(Voice{});
  mixer.active_voices = 0;
  mixer.accumulator.fill(0);
  mixer.master_volume = kDefaultMasterVolume;
  mixer.dma_address = 0;
  sound_banks.resident_bank.count = 0;
  sound_banks.resident_bank.number = -1;
  sound_banks.resident_bank.memory_limit = SIZE_MAX;
  sound_banks.resident_bank.reported.fill(false);
  sound_system = SoundSystem{};
  set_blaster_override("");
  main_sound_init();
}

class SoundTest : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    reset_sound_globals();
  }
  void TearDown() override {
    sound_shutdown();
    MachineTest::TearDown();
  }
};

// One port access, with what the test's probe saw at that moment.
struct PortEvent {
  char dir;  // 'i' read, 'o' write
  uint16_t port;
  uint8_t value;
  std::string seen;
  bool operator==(const PortEvent&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const PortEvent& e) {
  os << e.dir << ' ' << std::hex << e.port << '=' << int(e.value) << std::dec;
  if (!e.seen.empty()) os << " [" << e.seen << ']';
  return os;
}

// Shadows port ranges while it lives: records every access (reads answer 0, a
// ready DSP that never has data) and asks `probe` what the program's state is.
class PortTrace {
 public:
  explicit PortTrace(std::vector<std::pair<uint16_t, uint16_t>> ranges,
                     std::function<std::string()> probe = {})
      : probe_(std::move(probe)) {
    for (auto [first, last] : ranges)
      claims_.push_back(pc::claim_ports(
          first, last,
          [this](uint16_t port) {
            record('i', port, 0);
            return uint8_t(0);
          },
          [this](uint16_t port, uint8_t value) { record('o', port, value); }));
  }
  const std::vector<PortEvent>& events() const { return events_; }

 private:
  void record(char dir, uint16_t port, uint8_t value) {
    events_.push_back(PortEvent{dir, port, value, probe_ ? probe_() : std::string()});
  }
  std::function<std::string()> probe_;
  std::vector<pc::PortClaim> claims_;
  std::vector<PortEvent> events_;
};

// The events of dsp_write(value) at base 220h: a look at the ready bit, the write.
inline std::vector<PortEvent> dsp_out(std::initializer_list<uint8_t> values) {
  std::vector<PortEvent> out;
  for (uint8_t v : values) {
    out.push_back({'i', 0x22C, 0, ""});
    out.push_back({'o', 0x22C, v, ""});
  }
  return out;
}

inline void append(std::vector<PortEvent>& to, const std::vector<PortEvent>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// A sound library in the game's format: the samples follow the entries in order.
inline std::string library_bytes(const std::vector<std::pair<std::string, std::string>>& samples) {
  auto u16 = [](uint32_t v) { return std::string{char(v), char(v >> 8)}; };
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  std::string head = u16(uint32_t(samples.size()));
  uint32_t offset = uint32_t(2 + 16 * samples.size());
  std::string data;
  for (const auto& [name, bytes] : samples) {
    std::string field = name.substr(0, 8);
    field.resize(8, '\0');
    head += field + u32(offset) + u32(uint32_t(bytes.size()));
    offset += uint32_t(bytes.size());
    data += bytes;
  }
  return head + data;
}

inline void write_host_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Sample `n` of bank `bank` in the test libraries: `length` bytes of one value
// that tells bank and slot apart.
inline uint8_t fixture_value(int bank, int slot) { return uint8_t(8 + bank * 8 + slot); }

// Writes SOUND1.SND..SOUND14.SND on the drive, each holding its bank's names of
// the sound table with `length`-byte samples (the value of fixture_value).
inline void write_fixture_libraries(const std::filesystem::path& drive, uint32_t length = 2000) {
  for (int bank = 0; bank < kSoundBanks; ++bank) {
    std::vector<std::pair<std::string, std::string>> samples;
    for (const SoundEntry& row : sound_table)
      if (row.bank == bank)
        samples.emplace_back(row.name, std::string(length, char(fixture_value(bank, int(samples.size())))));
    write_host_file(drive / sound_library_name(bank), library_bytes(samples));
  }
}

}  // namespace ndv::sound_test
