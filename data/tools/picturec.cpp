// picturec: makes the game's pictures from readable sources, with the game
// palette.
//
//   picturec SOURCE OUTPUT PALETTE      a picture: OUTPUT ending ".PIC" gets the
//                                       game's three-byte prefix before the PCX
//                                       data, any other name is a plain PCX
//   picturec PALETTE OUTPUT --template  the screenshot template: the PCX header
//                                       of an 800x600 256-colour picture and the
//                                       palette tail, nothing between
//
// Palette source (see data/palette/game.txt): "colour INDEX R G B" and
// "ramp FIRST LAST R G B R G B [R G B]", six-bit values, every index set.
//
// Picture source: one drawing command a line, drawn in order; ';' starts a
// comment line. Colours are palette indexes; coordinates count from the top left.
//   size W H                          the picture (first command; at most 800 x 600)
//   fill C                            the whole picture
//   rect X1 Y1 X2 Y2 C                a filled rectangle, corners included
//   vgradient X1 Y1 X2 Y2 C1 C2       top to bottom through the indexes C1..C2, dithered
//   hgradient X1 Y1 X2 Y2 C1 C2       left to right, the same
//   disc CX CY R C                    a filled circle
//   triangle X1 Y1 X2 Y2 X3 Y3 C      a filled triangle
//   noise X1 Y1 X2 Y2 C1 C2 SEED      each pixel left as it is or set to an index
//                                     C1..C2 at random (one in three), repeatable by SEED
//   swatches X Y CELL                 the 256 colours as 16 x 16 squares of CELL pixels
//   key CH C                          pixel rows: character CH is index C ('.' leaves the pixel)
//   pixels X Y                        pixel rows follow, one a line, until "end"
// Faults are reported as file:line: message; nothing is written then.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/tools/support/datatool.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMaxWidth = 800, kMaxHeight = 600;

struct Failure {
  std::string message;
};

[[noreturn]] void fail(const std::string& file, int line, const std::string& message) {
  throw Failure{file + ":" + std::to_string(line) + ": " + message};
}

using datatool::words_of;

bool is_comment_or_blank(const std::string& line) {
  size_t a = line.find_first_not_of(" \t\r");
  return a == std::string::npos || line[a] == ';';
}

int number(const std::string& file, int line, const std::string& word, int low, int high) {
  size_t used = 0;
  int v = 0;
  try {
    v = std::stoi(word, &used);
  } catch (...) {
    used = 0;
  }
  if (used != word.size() || v < low || v > high)
    fail(file, line, "'" + word + "' is not a number " + std::to_string(low) + ".." + std::to_string(high));
  return v;
}

using Palette = std::array<uint8_t, 768>;

Palette read_palette(const std::string& file) {
  std::ifstream in(file);
  if (!in) fail(file, 0, "cannot be read");
  Palette palette{};
  std::array<bool, 256> set{};
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (is_comment_or_blank(line)) continue;
    auto w = words_of(line);
    auto v = [&](size_t i, int high) { return number(file, n, w.at(i), 0, high); };
    if (w[0] == "colour" && w.size() >= 5) {
      int index = v(1, 255);
      for (int c = 0; c < 3; ++c) palette[size_t(index * 3 + c)] = uint8_t(v(size_t(2 + c), 63));
      set[size_t(index)] = true;
    } else if (w[0] == "ramp" && w.size() >= 9) {
      int first = v(1, 255), last = v(2, 255);
      if (last <= first) fail(file, n, "a ramp runs from a lower index to a higher one");
      std::vector<std::array<int, 3>> stops;
      for (size_t i = 3; i + 2 < w.size() && stops.size() < 3; i += 3) {
        bool numeric = w[i].find_first_not_of("0123456789") == std::string::npos;
        if (!numeric) break;
        stops.push_back({v(i, 63), v(i + 1, 63), v(i + 2, 63)});
      }
      for (int index = first; index <= last; ++index) {
        double t = double(index - first) / (last - first) * double(stops.size() - 1);
        size_t a = std::min(size_t(t), stops.size() - 2);
        double f = t - double(a);
        for (int c = 0; c < 3; ++c)
          palette[size_t(index * 3 + c)] = uint8_t(std::lround(stops[a][size_t(c)] * (1 - f) + stops[a + 1][size_t(c)] * f));
        set[size_t(index)] = true;
      }
    } else {
      fail(file, n, "expected 'colour INDEX R G B' or 'ramp FIRST LAST R G B R G B [R G B]'");
    }
  }
  for (int i = 0; i < 256; ++i)
    if (!set[size_t(i)]) fail(file, 0, "palette index " + std::to_string(i) + " is never set");
  return palette;
}

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  void put(int x, int y, int c) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[size_t(y * width + x)] = uint8_t(c);
  }
};

// 4 x 4 ordered dither: t in 0..1 between two neighbouring indexes.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
int dithered(double t, int c1, int c2, int x, int y) {
  double at = c1 + t * (c2 - c1);
  int base = int(std::floor(at));
  double frac = at - base;
  return frac * 16 > kBayer[y & 3][x & 3] + 0.5 ? std::min(base + 1, std::max(c1, c2)) : base;
}

Picture draw(const std::string& file) {
  std::ifstream in(file);
  if (!in) fail(file, 0, "cannot be read");
  Picture p;
  std::map<char, int> keys;
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (is_comment_or_blank(line)) continue;
    auto w = words_of(line);
    const std::string& cmd = w[0];
    auto need = [&](size_t count) {
      if (w.size() != count + 1) fail(file, n, "'" + cmd + "' takes " + std::to_string(count) + " values");
    };
    auto x = [&](size_t i) { return number(file, n, w[i], -kMaxWidth, 2 * kMaxWidth); };
    auto c = [&](size_t i) { return number(file, n, w[i], 0, 255); };
    if (cmd == "size") {
      need(2);
      p.width = number(file, n, w[1], 1, kMaxWidth);
      p.height = number(file, n, w[2], 1, kMaxHeight);
      p.pixels.assign(size_t(p.width * p.height), 0);
      continue;
    }
    if (p.width == 0) fail(file, n, "the first command must be 'size W H'");
    if (cmd == "fill") {
      need(1);
      std::fill(p.pixels.begin(), p.pixels.end(), uint8_t(c(1)));
    } else if (cmd == "rect") {
      need(5);
      for (int yy = x(2); yy <= x(4); ++yy)
        for (int xx = x(1); xx <= x(3); ++xx) p.put(xx, yy, c(5));
    } else if (cmd == "vgradient" || cmd == "hgradient") {
      need(6);
      int x1 = x(1), y1 = x(2), x2 = x(3), y2 = x(4), c1 = c(5), c2 = c(6);
      bool vertical = cmd == "vgradient";
      int span = std::max(1, vertical ? y2 - y1 : x2 - x1);
      for (int yy = y1; yy <= y2; ++yy)
        for (int xx = x1; xx <= x2; ++xx) {
          double t = double(vertical ? yy - y1 : xx - x1) / span;
          p.put(xx, yy, c1 <= c2 ? dithered(t, c1, c2, xx, yy) : dithered(1 - t, c2, c1, xx, yy));
        }
    } else if (cmd == "disc") {
      need(4);
      int cx = x(1), cy = x(2), r = x(3);
      for (int yy = cy - r; yy <= cy + r; ++yy)
        for (int xx = cx - r; xx <= cx + r; ++xx)
          if ((xx - cx) * (xx - cx) + (yy - cy) * (yy - cy) <= r * r) p.put(xx, yy, c(4));
    } else if (cmd == "triangle") {
      need(7);
      double ax = x(1), ay = x(2), bx = x(3), by = x(4), qx = x(5), qy = x(6);
      int top = int(std::min({ay, by, qy})), bottom = int(std::max({ay, by, qy}));
      int left = int(std::min({ax, bx, qx})), right = int(std::max({ax, bx, qx}));
      auto side = [](double x0, double y0, double x1, double y1, double px, double py) {
        return (x1 - x0) * (py - y0) - (y1 - y0) * (px - x0);
      };
      for (int yy = top; yy <= bottom; ++yy)
        for (int xx = left; xx <= right; ++xx) {
          double s1 = side(ax, ay, bx, by, xx, yy), s2 = side(bx, by, qx, qy, xx, yy), s3 = side(qx, qy, ax, ay, xx, yy);
          if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) p.put(xx, yy, c(7));
        }
    } else if (cmd == "noise") {
      need(7);
      int c1 = c(5), c2 = c(6);
      if (c2 < c1) fail(file, n, "noise takes the lower index first");
      uint32_t state = uint32_t(number(file, n, w[7], 0, 1 << 30)) * 2654435761u + 1;
      for (int yy = x(2); yy <= x(4); ++yy)
        for (int xx = x(1); xx <= x(3); ++xx) {
          state = state * 1664525u + 1013904223u;
          if ((state >> 16) % 3 == 0) p.put(xx, yy, c1 + int((state >> 8) % uint32_t(c2 - c1 + 1)));
        }
    } else if (cmd == "swatches") {
      need(3);
      int x0 = x(1), y0 = x(2), cell = number(file, n, w[3], 1, 50);
      for (int i = 0; i < 256; ++i)
        for (int yy = 0; yy < cell; ++yy)
          for (int xx = 0; xx < cell; ++xx) p.put(x0 + (i % 16) * cell + xx, y0 + (i / 16) * cell + yy, i);
    } else if (cmd == "key") {
      need(2);
      if (w[1].size() != 1) fail(file, n, "a key is one character");
      keys[w[1][0]] = c(2);
    } else if (cmd == "pixels") {
      need(2);
      int x0 = x(1), y0 = x(2), row = 0;
      int start = n;
      bool ended = false;
      while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "end") {
          ended = true;
          break;
        }
        for (size_t i = 0; i < line.size(); ++i) {
          if (line[i] == '.') continue;
          auto k = keys.find(line[i]);
          if (k == keys.end()) fail(file, n, std::string("no key for '") + line[i] + "'");
          p.put(x0 + int(i), y0 + row, k->second);
        }
        ++row;
      }
      if (!ended) fail(file, start, "pixel rows without a closing 'end'");
    } else {
      fail(file, n, "unknown command '" + cmd + "'");
    }
  }
  if (p.width == 0) fail(file, n, "no 'size W H' in the picture");
  return p;
}

// The picture as the support library takes it: the palette in 8-bit values.
datatool::Picture with_palette(const Picture& p, const Palette& palette) {
  datatool::Picture out;
  out.width = p.width;
  out.height = p.height;
  out.pixels = p.pixels;
  for (size_t i = 0; i < palette.size(); ++i) out.palette[i] = uint8_t(palette[i] * 4 + palette[i] / 16);  // 63 -> 255
  return out;
}

void write_file(const fs::path& output, const std::string& bytes) {
  datatool::Diagnostics diag("picturec");
  if (!datatool::write_output(output, bytes, diag)) throw Failure{"picturec: cannot write " + output.string()};
}

bool ends_with_pic(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  for (char& ch : tail) ch = char(std::toupper(uint8_t(ch)));
  return tail == ".PIC";
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 4 && std::string(argv[3]) == "--template") {
      Picture screen;
      screen.width = 800;
      screen.height = 600;
      screen.pixels.assign(800 * 600, 0);
      std::string pcx = datatool::pcx_bytes(with_palette(screen, read_palette(argv[1])));
      write_file(argv[2], pcx.substr(0, 128) + pcx.substr(pcx.size() - 769));
      return 0;
    }
    if (argc != 4) {
      std::cerr << "usage: picturec SOURCE OUTPUT PALETTE | picturec PALETTE OUTPUT --template\n";
      return 2;
    }
    Palette palette = read_palette(argv[3]);
    Picture picture = draw(argv[1]);
    datatool::Picture out = with_palette(picture, palette);
    write_file(argv[2], ends_with_pic(argv[2]) ? datatool::pic_bytes(out) : datatool::pcx_bytes(out));
  } catch (const Failure& f) {
    std::cerr << f.message << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "picturec: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
