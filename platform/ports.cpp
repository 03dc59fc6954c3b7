// Port bus: a table of claims, the newest claim on a port answering for it.
#include "platform/ports_internal.h"

#include <algorithm>
#include <vector>

#include "platform/machine_internal.h"

namespace pc {
namespace {

struct Claim {
  int id;
  uint16_t first, last;
  PortReader reader;
  PortWriter writer;
  PortRead read;
};
// Never freed: claims held by other files' globals are released by their
// destructors at exit, which may run after this file's own objects are gone.
std::vector<Claim>& claims() {
  static auto* table = new std::vector<Claim>;
  return *table;
}
int g_next_id = 1;

// For each port, the index in claims() of the newest claim on it, or -1: a
// port access looks its device up in one step.
std::vector<int32_t>& owners() {
  static auto* map = new std::vector<int32_t>(0x10000, -1);
  return *map;
}

void map_claim(size_t index) {
  const Claim& c = claims()[index];
  for (uint32_t p = c.first; p <= c.last; ++p) owners()[p] = int32_t(index);
}

const Claim* find(uint16_t port) {
  int32_t index = owners()[port];
  return index < 0 ? nullptr : &claims()[size_t(index)];
}

uint8_t read_port(uint16_t port) {
  const Claim* c = find(port);
  return c && c->reader ? c->reader(port) : 0xFF;
}

void write_port(uint16_t port, uint8_t value) {
  const Claim* c = find(port);
  if (c && c->writer) c->writer(port, value);
}

void drop(int id) {
  std::lock_guard lock(bus_mutex());
  std::erase_if(claims(), [id](const Claim& c) { return c.id == id; });
  std::fill(owners().begin(), owners().end(), -1);
  for (size_t i = 0; i < claims().size(); ++i) map_claim(i);
}

}  // namespace

PortClaim::PortClaim(PortClaim&& other) noexcept : id_(other.id_) { other.id_ = 0; }
PortClaim& PortClaim::operator=(PortClaim&& other) noexcept {
  if (this != &other) {
    release();
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}
PortClaim::~PortClaim() { release(); }
void PortClaim::release() {
  if (id_) drop(id_);
  id_ = 0;
}

PortClaim claim_ports(uint16_t first, uint16_t last, PortReader reader, PortWriter writer, PortRead read) {
  std::lock_guard lock(bus_mutex());
  int id = g_next_id++;
  claims().push_back(Claim{id, first, last, std::move(reader), std::move(writer), read});
  map_claim(claims().size() - 1);
  return PortClaim(id);
}

uint8_t inportb(uint16_t port) {
  {
    std::lock_guard lock(bus_mutex());
    const Claim* c = find(port);
    if (!c) return 0xFF;
    if (c->read == PortRead::kPlain) return c->reader ? c->reader(port) : 0xFF;
  }
  // Outside the bus lock: the poll point may deliver interrupts.
  clock_read_point();
  std::lock_guard lock(bus_mutex());
  return read_port(port);
}

void outportb(uint16_t port, uint8_t value) {
  std::lock_guard lock(bus_mutex());
  write_port(port, value);
}

// Both bytes under one hold of the lock: no other thread changes the device
// between them.
uint16_t inportw(uint16_t port) {
  std::lock_guard lock(bus_mutex());
  uint8_t low = read_port(port);
  return uint16_t(low | read_port(uint16_t(port + 1)) << 8);
}

void outportw(uint16_t port, uint16_t value) {
  std::lock_guard lock(bus_mutex());
  write_port(port, uint8_t(value));
  write_port(uint16_t(port + 1), uint8_t(value >> 8));
}

}  // namespace pc
