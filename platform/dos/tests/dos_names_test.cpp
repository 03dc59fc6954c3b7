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

// The one upper-casing: a..z, nothing else (and its lower-casing, A..Z), whatever the host's locale
// would make of the bytes of code page 437 (0x84 is a small a umlaut there, 0xE4
// one in Latin-1).
TEST(DosNames, UpperCaseCopiesChangeOnlyTheLettersAToZ) {
  const struct {
    std::string_view text, upper;
  } cases[] = {
      {"aino.nvs", "AINO.NVS"},   {"Rndadv\x84z", "RNDADV\x84Z"}, {"\xE4\xE5\xF6", "\xE4\xE5\xF6"},
      {"`az{@AZ[", "`AZ{@AZ["},   {"", ""},                       {std::string_view("a\0b", 3), std::string_view("A\0B", 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(ascii_upper(c.text), c.upper) << c.text;
  // And back: A..Z only.
  EXPECT_EQ(ascii_lower("AINO.NVS \x8E\x99 Tanned ELK-SKIN"), "aino.nvs \x8E\x99 tanned elk-skin");
}

// A path's folder part keeps its last "\" or ":"; its name part is the rest.
TEST(DosNames, APathSplitsAtItsLastBackslashOrColon) {
  const struct {
    std::string_view path, folder, name;
  } cases[] = {
      {"C:\\NDV\\X.NVS", "C:\\NDV\\", "X.NVS"}, {"C:X.NVS", "C:", "X.NVS"}, {"X.NVS", "", "X.NVS"},
      {"AINO\\", "AINO\\", ""},                 {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dos_folder_part(c.path), c.folder) << c.path;
    EXPECT_EQ(dos_name_part(c.path), c.name) << c.path;
  }
}

}  // namespace
}  // namespace pc
