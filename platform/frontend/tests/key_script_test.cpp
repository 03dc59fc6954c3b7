// Key scripts: what each piece of text becomes, and where a broken one is
// reported.
#include <gtest/gtest.h>

#include "platform/frontend/key_script.h"

namespace pc {
namespace {

using Kind = ScriptStep::Kind;

// Leaves kind at its default, which describe() must see as Kind::kKey for these expected steps to
// print as keys.
ScriptStep key(uint8_t scan_code, uint8_t ascii) {
  ScriptStep s;
  s.key = KeyStroke{scan_code, ascii};
  return s;
}
ScriptStep snap(const char* name) {
  ScriptStep s;
  s.kind = Kind::kSnap;
  s.snap_name = name;
  return s;
}
ScriptStep wait(uint32_t ms) {
  ScriptStep s;
  s.kind = Kind::kWait;
  s.wait_ms = ms;
  return s;
}

// Flattens steps into text so that two lists compare in one EXPECT_EQ and a mismatch prints
// readably. Only the fields of each step's own kind go in, so fields left at their defaults by the
// other kinds do not matter. For example, key(30, 'a') gives "[30,97]".
std::string describe(const std::vector<ScriptStep>& steps) {
  std::string out;
  for (const ScriptStep& s : steps) {
    if (s.kind == Kind::kKey) out += "[" + std::to_string(s.key.scan) + "," + std::to_string(s.key.ascii) + "]";
    if (s.kind == Kind::kSnap) out += "[snap " + s.snap_name + "]";
    if (s.kind == Kind::kWait) out += "[wait " + std::to_string(s.wait_ms) + "]";
  }
  return out;
}

struct GoodCase {
  const char* text;
  std::vector<ScriptStep> steps;
};

// The cases show that "{{" types one '{', so "{{Enter}" becomes eight letter keys. CR and LF type
// nothing, and empty text gives no steps at all.
TEST(KeyScript, ReadsEveryKindOfStep) {
  const GoodCase cases[] = {
      {"aZ1 ", {key(30, 'a'), key(44, 'Z'), key(2, '1'), key(57, ' ')}},
      {"a\r\nb\n", {key(30, 'a'), key(48, 'b')}},
      {"{{", {key(26, '{')}},
      {"{{Enter}", {key(26, '{'), key(18, 'E'), key(49, 'n'), key(20, 't'), key(18, 'e'), key(19, 'r'),
                    key(27, '}')}},
      {"}", {key(27, '}')}},
      {"{Enter}{Esc}{Space}{Tab}{Backspace}",
       {key(28, 13), key(1, 27), key(57, ' '), key(15, 9), key(14, 8)}},
      {"{Up}{Down}{Left}{Right}{Home}{End}{PgUp}{PgDn}{Ins}{Del}",
       {key(72, 0), key(80, 0), key(75, 0), key(77, 0), key(71, 0), key(79, 0), key(73, 0), key(81, 0),
        key(82, 0), key(83, 0)}},
      {"{F1}{F10}", {key(59, 0), key(68, 0)}},
      {"{Alt-A}{Alt-Z}{Alt-X}", {key(30, 0), key(44, 0), key(45, 0)}},
      {"{snap title-1_b.v2}", {snap("title-1_b.v2")}},
      {"x{wait 1500}y{wait 0}", {key(45, 'x'), wait(1500), key(21, 'y'), wait(0)}},
      {"{wait 86400000}", {wait(86400000)}},
      {"\xEF\xBB\xBFq", {key(16, 'q')}},               // a BOM is not a key
      {"\xC3\xA4\xE2\x94\x80", {key(0, 0x84), key(0, 0xC4)}},  // ä and ─ as code page 437
      {"", {}},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.text);
    KeyScript script = parse_key_script(c.text);
    // Stops at the first script that fails to parse, so its steps are never compared. The error
    // text is printed with it.
    ASSERT_TRUE(script.ok()) << script.error;
    EXPECT_EQ(describe(script.steps), describe(c.steps));
  }
}

struct BadCase {
  const char* text;
  int line, column;
  const char* says;
};

TEST(KeyScript, RefusesBrokenScriptsWithTheirPosition) {
  const BadCase cases[] = {
      {"ab{Foo}", 1, 3, "unknown key {Foo}"},
      {"ab\n  {enter}", 2, 3, "unknown key {enter}"},
      {"{F11}", 1, 1, "unknown key {F11}"},
      {"{F01}", 1, 1, "unknown key {F01}"},
      {"{Alt-1}", 1, 1, "unknown key {Alt-1}"},
      {"{}", 1, 1, "unknown key {}"},
      {"x\n\nab{Enter", 3, 3, "without its closing"},
      {"{Enter\n}", 1, 1, "without its closing"},
      {"{snap ../escape}", 1, 1, "not allowed"},
      {"{snap a/b}", 1, 1, "not allowed"},
      {"{snap .hidden}", 1, 1, "not allowed"},
      {"{snap }", 1, 1, "not allowed"},
      {"{snap C:x}", 1, 1, "not allowed"},
      {"{wait}", 1, 1, "unknown key {wait}"},
      {"{wait -5}", 1, 1, "milliseconds"},
      {"{wait 12ms}", 1, 1, "milliseconds"},
      {"{wait 86400001}", 1, 1, "milliseconds"},
      {"{wait 99999999999999999999}", 1, 1, "milliseconds"},
      {"\xC3\xA4\xC3\xA4\xE2\x82\xAC", 1, 3, "U+20AC"},  // the euro sign came after code page 437
      {"ab\xFF", 1, 3, "not UTF-8"},
      {"a\xC3", 1, 2, "not UTF-8"},
      {"\xC0\x80", 1, 1, "not UTF-8"},  // an overlong NUL
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.text);
    KeyScript script = parse_key_script(c.text);
    ASSERT_FALSE(script.ok());
    // A failed parse keeps none of the steps it read before the error.
    EXPECT_TRUE(script.steps.empty());
    EXPECT_EQ(script.error_line, c.line);
    EXPECT_EQ(script.error_column, c.column);
    // Matches the message by substring, so only its key phrase is pinned.
    EXPECT_NE(script.error.find(c.says), std::string::npos) << script.error;
  }
}

}  // namespace
}  // namespace pc
