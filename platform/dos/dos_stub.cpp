// Placeholder until the DOS services land.
#include "platform/devices.h"
namespace pc {
void install_dos(const Config&) {}
void remove_dos() {}
}  // namespace pc
