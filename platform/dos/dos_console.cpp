// DOS console input and output on top of the BIOS keyboard and the text screen.
#include "platform/dos/dos_internal.h"

#include <algorithm>
#include <string>

#include "platform/bios/keyboard_internal.h"
#include "platform/console.h"

namespace pc {
namespace {

constexpr int kLineMax = 127;  // the longest DOS line, as its command tails
constexpr char kBell = 7, kBackspace = 8, kEnter = 13;

std::string g_line;   // the line handle 0 is handing out, CR LF at its end
size_t g_line_pos = 0;

void echo(const char* bytes, size_t count) { console_write({bytes, count}); }

}  // namespace

void dos_putch(int ch) {
  char c = char(ch);
  console_write({&c, 1});
}

int dos_read_key() {
  const int ch = dos_getch();
  return ch == 0 ? extended_key(dos_getch()) : ch;
}

int dos_getche() {
  bool scan_code = dos_scan_code_pending();
  int ch = dos_getch();
  if (ch != 0 && !scan_code) dos_putch(ch);
  return ch;
}

int dos_read_line(char* buffer, int max_chars) {
  int count = 0;
  for (;;) {
    int ch = dos_getch();
    if (ch == 0) {  // an extended key means nothing to a line: drop its scan code
      dos_getch();
      continue;
    }
    if (ch == kEnter) {
      echo("\r", 1);
      return count;
    }
    if (ch == kBackspace) {
      if (count > 0) {
        --count;
        echo("\b \b", 3);
      }
      continue;
    }
    if (count >= max_chars) {
      echo(&kBell, 1);
      continue;
    }
    buffer[count++] = char(ch);
    dos_putch(ch);
  }
}

size_t console_read(void* buffer, size_t count) {
  if (count == 0) return 0;
  if (g_line_pos >= g_line.size()) {
    char line[kLineMax];
    int n = dos_read_line(line, kLineMax - 1);
    echo("\n", 1);
    g_line.assign(line, size_t(n));
    g_line += "\r\n";
    g_line_pos = 0;
  }
  size_t n = std::min(count, g_line.size() - g_line_pos);
  g_line.copy(static_cast<char*>(buffer), n, g_line_pos);
  g_line_pos += n;
  return n;
}

void console_unread(size_t count) { g_line_pos -= std::min(count, g_line_pos); }

void console_reset() {
  g_line.clear();
  g_line_pos = 0;
}

}  // namespace pc
