// The devices' side of the port bus: claims on port ranges with a read and a
// write handler.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/ports.h"

namespace pc {

using PortReader = std::function<uint8_t(uint16_t port)>;
// kClockRead: the value follows machine time, and each read of the port is a
// clock read (clock.h) that passes the poll point before the value is taken.
enum class PortRead { kPlain, kClockRead };
using PortWriter = std::function<void(uint16_t port, uint8_t value)>;

// A claim on a port range; releasing it (or destroying it) gives the ports back.
class PortClaim {
 public:
  PortClaim() = default;
  PortClaim(const PortClaim&) = delete;
  PortClaim& operator=(const PortClaim&) = delete;
  PortClaim(PortClaim&& other) noexcept;
  PortClaim& operator=(PortClaim&& other) noexcept;
  ~PortClaim();
  void release();
  bool active() const { return id_ != 0; }

 private:
  friend PortClaim claim_ports(uint16_t, uint16_t, PortReader, PortWriter, PortRead);
  explicit PortClaim(int id) : id_(id) {}
  int id_ = 0;
};

// Claims first..last inclusive. A reader or writer may be empty (reads give FFh).
// A later claim on the same port shadows an earlier one until it is released.
PortClaim claim_ports(uint16_t first, uint16_t last, PortReader reader, PortWriter writer,
                      PortRead read = PortRead::kPlain);

}  // namespace pc
