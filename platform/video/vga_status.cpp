// The VGA input status register (3DAh): the frame's timing from machine time.
#include "platform/video/vga_status.h"

#include "platform/machine_internal.h"
#include "platform/ports_internal.h"

namespace pc {
namespace {

constexpr int kBlankFirstLine = 400;
constexpr int kRetraceFirstLine = 412;
constexpr int kRetraceLines = 2;
constexpr uint8_t kDisplayDisabled = 0x01;
constexpr uint8_t kVerticalRetrace = 0x08;

PortClaim g_status_claim;

}  // namespace

uint8_t vga_status_at(Nanos t) {
  // The second modulo keeps a negative `t` inside 0..kVgaFrameNs.
  Nanos into_frame = (t % kVgaFrameNs + kVgaFrameNs) % kVgaFrameNs;
  int line = int(into_frame * kVgaFrameLines / kVgaFrameNs);
  uint8_t status = 0;
  if (line >= kBlankFirstLine) status |= kDisplayDisabled;
  if (line >= kRetraceFirstLine && line < kRetraceFirstLine + kRetraceLines) status |= kVerticalRetrace;
  return status;
}

void install_vga_status() {
  // A read-only clock read: writes get no handler, and each read samples machine time now.
  g_status_claim = claim_ports(kVgaStatusPort, kVgaStatusPort, [](uint16_t) { return vga_status_at(machine_ns()); },
                        nullptr, PortRead::kClockRead);
}

void remove_vga_status() { g_status_claim.release(); }

}  // namespace pc
