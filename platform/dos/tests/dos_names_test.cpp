// The device names a game refuses as file names, through the games' include:
// the same judgement the drive makes when it opens the device instead.
#include <gtest/gtest.h>

#include "platform/pc.h"

namespace pc {
namespace {

TEST(DosNames, DeviceNamesInAnyCaseWithOrWithoutAnExtension) {
  const struct {
    const char* name;
    bool device;
  } cases[] = {
      {"CON", true},      {"con", true},       {"Nul", true},      {"AUX", true},
      {"PRN", true},      {"COM1", true},      {"com4", true},     {"LPT1", true},
      {"lpt3", true},     {"CON.TXT", true},   {"nul.pcx", true},  {"LPT2.", true},
      {"COM5", false},    {"LPT4", false},     {"COM", false},     {"CONSOLE", false},
      {"ACON", false},    {"NUL1", false},     {"XCON.TXT", false}, {"", false},
      {"AINO", false},    {".CON", false},
  };
  for (const auto& c : cases) EXPECT_EQ(dos_is_device_name(c.name), c.device) << c.name;
}

}  // namespace
}  // namespace pc
