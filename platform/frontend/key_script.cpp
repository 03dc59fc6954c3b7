// Key script reader: UTF-8 text to key, snapshot and wait steps, refusing
// anything it does not understand with the line and column of the fault.
#include "platform/frontend/key_script.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/cp437.h"

namespace pc {
namespace {

constexpr size_t kMaxSnapNameLength = 64;

// Walks the text one code point at a time, counting lines and columns.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // editors on some hosts start with a BOM
  }

  bool done() const { return pos_ >= text_.size(); }
  int line() const { return line_; }
  int column() const { return column_; }

  // Next code point, or -1 for bytes that are not UTF-8.
  int32_t next() {
    Utf8Char ch = utf8_first(text_.substr(pos_));
    pos_ += std::max<size_t>(ch.length, 1);
    int32_t cp = ch.state == Utf8Char::kOk ? ch.code_point : -1;
    if (cp == '\n') {
      ++line_;
      column_ = 1;
    } else if (cp != '\r') {
      ++column_;
    }
    return cp;
  }

  int32_t peek() const { return done() ? -1 : uint8_t(text_[pos_]); }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
  int column_ = 1;
};

bool parse_wait_ms(std::string_view digits, uint32_t* ms) {
  if (digits.empty() || digits.size() > 10) return false;
  uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + uint64_t(c - '0');
  }
  if (value > kMaxScriptWaitMs) return false;
  *ms = uint32_t(value);
  return true;
}

// The inside of one pair of braces as a step; false with a reason.
bool parse_braced(std::string_view inside, ScriptStep* step, std::string* why) {
  if (inside.rfind("snap ", 0) == 0) {
    std::string_view name = inside.substr(5);
    if (!is_safe_snap_name(name)) {
      *why = "snapshot name \"" + std::string(name) +
             "\" is not allowed (letters, digits, '-', '_', '.'; not starting with '.')";
      return false;
    }
    step->kind = ScriptStep::Kind::kSnap;
    step->snap_name = name;
    return true;
  }
  if (inside.rfind("wait ", 0) == 0) {
    if (!parse_wait_ms(inside.substr(5), &step->wait_ms)) {
      *why = "{" + std::string(inside) + "} needs a whole number of milliseconds up to " +
             std::to_string(kMaxScriptWaitMs);
      return false;
    }
    step->kind = ScriptStep::Kind::kWait;
    return true;
  }
  if (!key_by_name(inside, &step->key)) {
    *why = "unknown key {" + std::string(inside) + "}";
    return false;
  }
  step->kind = ScriptStep::Kind::kKey;
  return true;
}

ScriptStep key_step(uint8_t ch) {
  ScriptStep step;
  step.key = key_for_char(ch);
  return step;
}

}  // namespace

bool is_safe_snap_name(std::string_view name) {
  if (name.empty() || name.size() > kMaxSnapNameLength || name[0] == '.') return false;
  for (char c : name) {
    if (!std::isalnum(uint8_t(c)) && c != '-' && c != '_' && c != '.') return false;
  }
  return true;
}

KeyScript parse_key_script(std::string_view utf8) {
  KeyScript script;
  Reader in(utf8);
  auto fail = [&](int line, int column, std::string why) {
    script.steps.clear();
    script.error = std::move(why);
    script.error_line = line;
    script.error_column = column;
    return script;
  };

  while (!in.done()) {
    int line = in.line(), column = in.column();
    int32_t cp = in.next();
    if (cp < 0) return fail(line, column, "bytes that are not UTF-8");
    if (cp == '\n' || cp == '\r') continue;
    if (cp != '{') {
      int byte = cp < 0x80 ? cp : cp437_from_unicode(uint32_t(cp));
      if (byte < 0) {
        char why[64];
        std::snprintf(why, sizeof why, "character U+%04X has no code page 437 form", unsigned(cp));
        return fail(line, column, why);
      }
      script.steps.push_back(key_step(uint8_t(byte)));
      continue;
    }
    if (in.peek() == '{') {
      in.next();
      script.steps.push_back(key_step('{'));
      continue;
    }
    // A braced step stays on one line and holds ASCII only.
    std::string inside;
    bool closed = false;
    while (!in.done()) {
      int32_t c = in.peek();
      if (c == '\n' || c == '\r' || c == '{' || c >= 0x80) break;
      in.next();
      if (c == '}') {
        closed = true;
        break;
      }
      inside += char(c);
    }
    if (!closed) return fail(line, column, "'{' without its closing '}'");
    ScriptStep step;
    std::string why;
    if (!parse_braced(inside, &step, &why)) return fail(line, column, why);
    script.steps.push_back(std::move(step));
  }
  return script;
}

}  // namespace pc
