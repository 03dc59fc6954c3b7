// Strict readers for the machine's NDV_ settings, and the one way to show text
// from outside (a setting, a key script) in a message line.
//
// Each reader takes the whole value or nothing: no trailing characters, no
// short fields, no numbers that wrap. config_from_env refuses what they refuse
// with exit code 2 and the variable's name.
#pragma once
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// NDV_CLOCK: exactly YYYY-MM-DDTHH:MM:SS, a real date of 1980-2099 (leap years
// counted) and a real time of day.
std::optional<std::tm> parse_clock_setting(std::string_view text);

// The switches NDV_MONO, NDV_VESA_FAIL, NDV_SOUNDCARD, NDV_SOUND_THREAD:
// exactly "0" (off) or "1" (on).
std::optional<bool> parse_flag_setting(std::string_view text);

// NDV_VESA_GRANULARITY: exactly "4", "16" or "64" (KiB).
std::optional<int> parse_granularity_setting(std::string_view text);

// NDV_DSP_VERSION: "M.NN", major 1 to 4, two decimal digits for the minor
// (1.05, 2.01, 3.02, 4.05). The result is major << 8 | minor, as the DSP reports it.
std::optional<uint16_t> parse_dsp_version_setting(std::string_view text);

// NDV_BLASTER (not empty): the text as the games read it, blank-separated
// fields of a letter and its value (printable ASCII, values of letters and
// digits), with A (port, hex), I (IRQ) and D (8-bit DMA) present, valid for the
// card, and each of these three letters found first at the start of its field
// (the games look the letter up anywhere in the text).
bool blaster_setting_ok(std::string_view text);

// `text` for a message line: printable ASCII and UTF-8 as they are, every
// control byte, DEL and byte that is not UTF-8 as \xNN (a backslash as \\), so
// that no escape sequence reaches the terminal and no NUL cuts the line.
std::string printable(std::string_view text);

}  // namespace pc
