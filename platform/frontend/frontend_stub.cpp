// Placeholder until the front ends land: a headless machine with no keys.
#include "platform/devices.h"
namespace pc {
namespace {
class NullFrontend : public Frontend {
 public:
  bool realtime() const override { return false; }
  void want_key(bool) override {}
};
}  // namespace
std::unique_ptr<Frontend> make_frontend(const Config&) { return std::make_unique<NullFrontend>(); }
}  // namespace pc
