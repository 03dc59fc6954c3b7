// The NDV_ settings are read strictly: a value is taken whole or refused with
// exit code 2 and the variable's name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/machine_internal.h"
#include "platform/settings.h"

namespace pc {
namespace {

// The cases mix calendar rules with form rules: 29 February passes in 2000 but not in 1999 or
// 1900, April has no 31st, and every field needs its full digits, the seconds, a 'T' separator and
// no zone suffix; 1979-12-31 is refused while 1980-01-01 passes.
TEST(Settings, TheClockTakesOnlyRealMomentsInTheFullForm) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"2000-01-01T08:00:00", true},  {"2000-02-29T23:59:59", true},  {"1980-01-01T00:00:00", true},
      {"2099-12-31T23:59:59", true},  {"2000-02-30T08:00:00", false}, {"1999-02-29T08:00:00", false},
      {"1900-02-29T08:00:00", false}, {"2001-04-31T08:00:00", false}, {"2000-1-1T8:0:0", false},
      {"2000-01-01T08:00", false},    {"2000-01-01T08:00:00Z", false}, {"2000-01-01 08:00:00", false},
      {"2000-13-01T08:00:00", false}, {"2000-00-10T08:00:00", false}, {"2000-01-00T08:00:00", false},
      {"2000-01-01T24:00:00", false}, {"2000-01-01T08:60:00", false}, {"1979-12-31T23:59:59", false},
      {"+200-01-01T08:00:00", false}, {"2000-01-01T08:00:-1", false}, {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_clock_setting(c.text).has_value(), c.ok);
  }
  // The text is one the table accepts, so the optional is dereferenced directly; fields use
  // std::tm's counting, years from 1900 (2024 gives 124) and months from 0 (February gives 1).
  std::tm t = *parse_clock_setting("2024-02-29T13:14:15");
  EXPECT_EQ(t.tm_year, 124);
  EXPECT_EQ(t.tm_mon, 1);
  EXPECT_EQ(t.tm_mday, 29);
  // Hour, minute and second are folded into one number for a single check: 13, 14 and 15 give
  // 131415.
  EXPECT_EQ(t.tm_hour * 10000 + t.tm_min * 100 + t.tm_sec, 131415);
}

TEST(Settings, GranularityAndDspVersionTakeOnlyWhatTheCardsHave) {
  // Only 4, 16 and 64 are taken; leading zeros, spaces, signs, trailing text, a decimal form, 8, 0
  // and a number past 32 bits are refused whole, never read in part.
  for (const char* text : {"4abc", "4294967300", "04", "4 ", " 4", "8", "0", "-4", "64.0", ""}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_granularity_setting(text));
  }
  EXPECT_EQ(parse_granularity_setting("4"), 4);
  EXPECT_EQ(parse_granularity_setting("16"), 16);
  EXPECT_EQ(parse_granularity_setting("64"), 64);

  // A version is a digit, a point and exactly two digits; other forms are refused, and so are
  // well-formed values such as 0.05, 5.00 and 99.99.
  for (const char* text : {"4.5", "0.0", "99.99", "0.05", "5.00", "4.005", "4.05x", "4,05", "4.-5", "+4.05", ""}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_dsp_version_setting(text));
  }
  // The major number fills the high byte and the two decimals, read as one number, the low byte:
  // 4.13 gives 4 and 13, so 0x040D.
  EXPECT_EQ(parse_dsp_version_setting("1.05"), 0x0105);
  EXPECT_EQ(parse_dsp_version_setting("2.01"), 0x0201);
  EXPECT_EQ(parse_dsp_version_setting("4.13"), 0x040D);
}

TEST(Settings, TheBlasterTextMustBeWhatTheGamesRead) {
  // Letters may be lower case, fields come in any order, H and T may be added, and runs of spaces
  // are ignored.
  for (const char* text : {"A220 I5 D1", "a240 i7 d3 h5 t6", "T6 A220 I5 D1 H5", "  A280   I10 D0  "}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(blaster_setting_ok(text));
  }
  for (const char* text : {"A220 I5", "I5 D1", "A220 I5 D9", "A220 I2 D1", "A2G0 I5 D1", "A220 I5 D1 \x1b[2J",
                           "A220\tI5 D1", "A220 I5 D1=", "XA1 A220 I5 D1", "A220 I5 D", "A220,I5,D1", " ",
                           "A0x220 I5 D1", "A220 I0x5 D1", "A220 IA D1", "A220 I5 D0x1", "AG220 I5 D1"}) {
    // Shown through printable so a case holding an escape sequence never reaches the terminal raw.
    SCOPED_TRACE(printable(text));
    EXPECT_FALSE(blaster_setting_ok(text));
  }
}

TEST(Settings, PrintableEscapesControlBytes) {
  EXPECT_EQ(printable("plain text"), "plain text");
  EXPECT_EQ(printable(std::string("a\x1b[2J\0b\x7f", 8)), "a\\x1B[2J\\x00b\\x7F");
  // A backslash is doubled, so an escape in the result cannot be confused with a literal
  // backslash.
  EXPECT_EQ(printable("\xc3\xa4 \xc2\x9b \xff \\"), "\xc3\xa4 \\xC2\\x9B \\xFF \\\\");
}

// Each bad value ends the start with exit code 2 and a line naming the variable.
TEST(SettingsDeathTest, ALooseValueIsRefusedWithTheVariablesName) {
  struct Case {
    const char* name;
    const char* value;
  } cases[] = {
      {"NDV_CLOCK", "2000-02-30T08:00:00"},  {"NDV_CLOCK", "2000-1-1T8:0:0"},
      {"NDV_VESA_GRANULARITY", "4abc"},      {"NDV_VESA_GRANULARITY", "4294967300"},
      {"NDV_DSP_VERSION", "4.5"},            {"NDV_DSP_VERSION", "99.99"},
      {"NDV_BLASTER", "A220 I5"},            {"NDV_BLASTER", "A220 I5 D1 \x1b]0;x\x07"},
      {"NDV_BLASTER", "A0x220 I5 D1"},
      // The switches take exactly 0 or 1.
      {"NDV_MONO", "yes"},                   {"NDV_MONO", "2"},
      {"NDV_MONO", " 0"},                    {"NDV_VESA_FAIL", "true"},
      {"NDV_SOUNDCARD", "off"},              {"NDV_SOUND_THREAD", "01"},
      // Empty is as malformed as anything else.
      {"NDV_MONO", ""},                      {"NDV_VESA_FAIL", ""},
      {"NDV_SOUNDCARD", ""},                 {"NDV_SOUND_THREAD", ""},
      {"NDV_CLOCK", ""},                     {"NDV_VESA_GRANULARITY", ""},
      {"NDV_DSP_VERSION", ""},               {"NDV_FRONTEND", ""},
      {"NDV_KEYS", ""},                      {"NDV_DRIVE_C", ""},
  };
  for (const Case& c : cases) {
    // Each case runs in a child process, so its setenv stays out of this process; reaching
    // _Exit(0) means the value was taken. The pattern also demands that the echoed value hold no
    // ESC or newline.
    SCOPED_TRACE(std::string(c.name) + "=" + printable(c.value));
    EXPECT_EXIT(
        {
          ::setenv(c.name, c.value, 1);
          config_from_env(FrontendKind::kHeadless, "test");
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(2), std::string("^test: ") + c.name + "=[^\x1b\n]* is not valid");
  }
}

TEST(Settings, SwitchesAreZeroOrOne) {
  struct Case {
    const char* name;
    // A member pointer lets one loop cover four switches: each is set to 0, then 1, read back,
    // then unset so later tests see no leftover.
    bool Config::*field;
  };
  for (const Case& c : {Case{"NDV_MONO", &Config::mono}, Case{"NDV_VESA_FAIL", &Config::vesa_info_fails},
                        Case{"NDV_SOUNDCARD", &Config::sound_card}, Case{"NDV_SOUND_THREAD", &Config::sound_thread}}) {
    SCOPED_TRACE(c.name);
    for (bool on : {false, true}) {
      ::setenv(c.name, on ? "1" : "0", 1);
      EXPECT_EQ(config_from_env(FrontendKind::kHeadless, "test").*c.field, on);
    }
    ::unsetenv(c.name);
  }
}

// Unlike the empties refused above, an empty NDV_BLASTER is accepted and leaves blaster without a
// value.
TEST(Settings, AnEmptyBlasterRemovesTheVariable) {
  ::setenv("NDV_BLASTER", "", 1);
  EXPECT_FALSE(config_from_env(FrontendKind::kHeadless, "test").blaster);
  ::setenv("NDV_BLASTER", "A240 I7 D3", 1);
  EXPECT_EQ(config_from_env(FrontendKind::kHeadless, "test").blaster, "A240 I7 D3");
  ::unsetenv("NDV_BLASTER");
}

}  // namespace
}  // namespace pc
