// Key to screen, measured from outside the program, as a player meets it: the
// tool starts the program under an X server, finds its window, types keys into
// it through the XTEST extension and reads the window's picture back until it
// changes. Each measured key gives one figure, from the moment the key went to
// the server to the first picture that differs from the one before it; the
// median, the 90th percentile and the rest are printed at the end.
//
// Run by hand (not part of the test run), e.g. under Xvfb:
//   cmake --build build --target key_to_screen
//   Xvfb :7 -screen 0 1024x768x24 &
//   DISPLAY=:7 build/tools/key_to_screen --folder DIR --setup "x{wait 3000}..."
//       --keys "{Left}{Right}" --repeat 60 -- build/game/ndv   (one line)
//
// Options (before the "--" and the program's command line):
//   --folder DIR     the program's working folder (default: the current one)
//   --setup KEYS     keys typed first and not measured, such as a character
//                    loaded from the title menu
//   --keys KEYS      the keys measured, one figure each (default "{Left}{Right}")
//   --repeat N       the measured keys N times over (default 50)
//   --quiet MS       the picture must stand still this long before each key
//                    (default 150)
//   --timeout MS     a key whose picture has not changed by then counts as
//                    lost (default 1000)
//   --shot FILE      the window's picture after the setup, as a PPM file
//   --each           every figure printed as it is taken
// KEYS: characters typed as they stand; {Name} a key by its X name (Up, Left,
// F1, ...) or Enter, Esc, Space, Tab, Backspace, PgUp, PgDn, Ins, Del;
// {wait MS} a pause. The program ends with SIGTERM after the run.
//
// XTEST's library is loaded when the tool starts, so only its shared object
// (libXtst.so.6) is needed, not its headers.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/bench/percentile.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  std::string folder, setup, keys = "{Left}{Right}", shot;
  int repeat = 50, quiet_ms = 150, timeout_ms = 1000;
  bool each = false;
  std::vector<char*> command;
};

pid_t g_program = 0;  // the program started, ended with the tool

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "key_to_screen: %s\n", why.c_str());
  if (g_program > 0) {
    kill(g_program, SIGKILL);
    waitpid(g_program, nullptr, 0);
  }
  std::exit(1);
}

// A window may go between the listing of the windows and the look at one of
// them: such an error only means that window is not the program's.
bool g_x_error = false;
int note_x_error(Display*, XErrorEvent*) {
  g_x_error = true;
  return 0;
}

int number_of(const char* text, const char* option) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (end == text || *end || value < 0 || value > 1'000'000) fail(std::string(option) + " wants a number");
  return int(value);
}

Options parse_options(int argc, char** argv) {
  Options o;
  int i = 1;
  auto value = [&](const char* option) -> char* {
    if (i + 1 >= argc) fail(std::string(option) + " wants a value");
    return argv[++i];
  };
  for (; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--") {
      ++i;
      break;
    }
    if (a == "--folder") o.folder = value("--folder");
    else if (a == "--setup") o.setup = value("--setup");
    else if (a == "--keys") o.keys = value("--keys");
    else if (a == "--shot") o.shot = value("--shot");
    else if (a == "--repeat") o.repeat = number_of(value("--repeat"), "--repeat");
    else if (a == "--quiet") o.quiet_ms = number_of(value("--quiet"), "--quiet");
    else if (a == "--timeout") o.timeout_ms = number_of(value("--timeout"), "--timeout");
    else if (a == "--each") o.each = true;
    else fail("unknown option " + a + " (see the top of tools/key_to_screen/key_to_screen.cpp)");
  }
  for (; i < argc; ++i) o.command.push_back(argv[i]);
  if (o.command.empty()) fail("no program given after --");
  o.command.push_back(nullptr);
  return o;
}

// One step of a key list: a key by its X name, or a pause.
struct Step {
  KeySym sym = NoSymbol;
  int wait_ms = -1;
};

KeySym named_key(const std::string& name) {
  static const std::pair<const char*, const char*> kAliases[] = {
      {"Enter", "Return"}, {"Esc", "Escape"}, {"Space", "space"}, {"Backspace", "BackSpace"},
      {"PgUp", "Prior"},   {"PgDn", "Next"},  {"Ins", "Insert"},  {"Del", "Delete"}};
  std::string x = name;
  for (auto [alias, real] : kAliases)
    if (name == alias) x = real;
  KeySym sym = XStringToKeysym(x.c_str());
  if (sym == NoSymbol) fail("no key is called {" + name + "}");
  return sym;
}

std::vector<Step> parse_keys(const std::string& text) {
  std::vector<Step> steps;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') {
      unsigned char c = static_cast<unsigned char>(text[i]);
      if (c < 0x20 || c > 0x7E) fail("only printable ASCII may stand outside {} in a key list");
      steps.push_back(Step{KeySym(c), -1});  // Latin-1 keysyms are the characters themselves
      continue;
    }
    size_t end = text.find('}', i);
    if (end == std::string::npos) fail("a { without its } in a key list");
    std::string name = text.substr(i + 1, end - i - 1);
    if (name.rfind("wait ", 0) == 0) steps.push_back(Step{NoSymbol, number_of(name.c_str() + 5, "{wait}")});
    else steps.push_back(Step{named_key(name), -1});
    i = end;
  }
  return steps;
}

using FakeKey = int (*)(Display*, unsigned int, Bool, unsigned long);

class Typist {
 public:
  explicit Typist(Display* display) : display_(display) {
    void* library = dlopen("libXtst.so.6", RTLD_NOW);
    if (!library) fail(std::string("cannot load libXtst.so.6: ") + dlerror());
    fake_ = reinterpret_cast<FakeKey>(dlsym(library, "XTestFakeKeyEvent"));
    if (!fake_) fail("libXtst.so.6 has no XTestFakeKeyEvent");
    shift_ = XKeysymToKeycode(display_, XK_Shift_L);
  }
  // Presses the key (with Shift when the key's plain symbol is another);
  // returns once the server has it.
  void press(KeySym sym) {
    KeyCode code = XKeysymToKeycode(display_, sym);
    if (code == 0) fail(std::string("the keyboard has no key for ") + XKeysymToString(sym));
    shifted_ = XkbKeycodeToKeysym(display_, code, 0, 0) != sym;
    code_ = code;
    if (shifted_) fake_(display_, shift_, True, CurrentTime);
    fake_(display_, code, True, CurrentTime);
    XSync(display_, False);
  }
  void release() {
    fake_(display_, code_, False, CurrentTime);
    if (shifted_) fake_(display_, shift_, False, CurrentTime);
    XSync(display_, False);
  }

 private:
  Display* display_;
  FakeKey fake_ = nullptr;
  KeyCode shift_ = 0, code_ = 0;
  bool shifted_ = false;
};

// The window's picture read through shared memory: a read costs about as
// much as a copy of the picture.
class Picture {
 public:
  Picture(Display* display, Window window, int width, int height) : display_(display), window_(window) {
    XWindowAttributes a;
    XGetWindowAttributes(display, window, &a);
    if (!XShmQueryExtension(display)) fail("the X server has no MIT-SHM");
    image_ = XShmCreateImage(display, a.visual, unsigned(a.depth), ZPixmap, nullptr, &shm_, unsigned(width),
                             unsigned(height));
    if (!image_) fail("cannot make a shared image");
    shm_.shmid = shmget(IPC_PRIVATE, size_t(image_->bytes_per_line) * size_t(height), IPC_CREAT | 0600);
    if (shm_.shmid < 0) fail("cannot make shared memory");
    shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    shm_.readOnly = False;
    XShmAttach(display, &shm_);
    XSync(display, False);
    shmctl(shm_.shmid, IPC_RMID, nullptr);  // gone once both sides detach
    bytes_ = size_t(image_->bytes_per_line) * size_t(height);
  }
  ~Picture() {
    XShmDetach(display_, &shm_);
    XDestroyImage(image_);
    shmdt(shm_.shmaddr);
  }
  // Reads the window's picture; true when it differs from the last one read.
  bool read_changed() {
    g_x_error = false;
    if (!XShmGetImage(display_, window_, image_, 0, 0, AllPlanes) || g_x_error) {
      XWindowAttributes a;
      g_x_error = false;
      if (XGetWindowAttributes(display_, window_, &a) && !g_x_error &&
          (a.width != image_->width || a.height != image_->height))
        fail("the window changed its size from " + std::to_string(image_->width) + "x" +
             std::to_string(image_->height) + " to " + std::to_string(a.width) + "x" + std::to_string(a.height) +
             ": the keys took the program to another screen than the one they were meant to reach");
      fail("cannot read the window's picture (has the program ended?)");
    }
    bool changed = last_.size() != bytes_ || std::memcmp(last_.data(), image_->data, bytes_) != 0;
    if (changed) last_.assign(image_->data, image_->data + bytes_);
    return changed;
  }
  void write_ppm(const std::string& path) const {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) fail("cannot write " + path);
    std::fprintf(f, "P6\n%d %d\n255\n", image_->width, image_->height);
    for (int y = 0; y < image_->height; ++y)
      for (int x = 0; x < image_->width; ++x) {
        unsigned long p = XGetPixel(image_, x, y);
        unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                static_cast<unsigned char>(p)};
        std::fwrite(rgb, 1, 3, f);
      }
    std::fclose(f);
  }

 private:
  Display* display_;
  Window window_;
  XImage* image_ = nullptr;
  XShmSegmentInfo shm_{};
  size_t bytes_ = 0;
  std::vector<char> last_;
};

pid_t start_program(const Options& o) {
  pid_t pid = fork();
  if (pid < 0) fail("cannot start the program");
  if (pid == 0) {
    if (!o.folder.empty() && chdir(o.folder.c_str()) != 0) _exit(126);
    execv(o.command[0], o.command.data());
    _exit(127);
  }
  g_program = pid;
  return pid;
}

// The program's top window, known by the process id its toolkit puts on it.
Window find_window(Display* display, pid_t pid) {
  Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
  auto deadline = Clock::now() + std::chrono::seconds(20);
  while (Clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) fail("the program ended before its window showed");
    Window root_back, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root_back, &parent, &children, &count)) {
      for (unsigned i = 0; i < count && !found; ++i) {
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        g_x_error = false;
        if (XGetWindowProperty(display, children[i], pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &after, &data) == Success &&
            data && items == 1 && format == 32 && pid_t(*reinterpret_cast<unsigned long*>(data)) == pid) {
          XWindowAttributes a;
          if (XGetWindowAttributes(display, children[i], &a) && !g_x_error && a.map_state == IsViewable)
            found = children[i];
        }
        if (data) XFree(data);
      }
      if (children) XFree(children);
    }
    if (found) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  fail("the program's window did not show within 20 s");
}

double ms_between(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Waits until the picture has stood still for quiet_ms (at most ten times as long).
bool settle(Picture& picture, int quiet_ms) {
  auto start = Clock::now(), still_since = start;
  while (ms_between(still_since, Clock::now()) < quiet_ms) {
    if (picture.read_changed()) still_since = Clock::now();
    if (ms_between(start, Clock::now()) > 10.0 * quiet_ms) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o = parse_options(argc, argv);
  std::vector<Step> setup = parse_keys(o.setup), measured = parse_keys(o.keys);
  Display* display = XOpenDisplay(nullptr);
  if (!display) fail("cannot open the X display (is DISPLAY set?)");
  XSetErrorHandler(note_x_error);
  Typist typist(display);

  pid_t pid = start_program(o);
  Window window = find_window(display, pid);
  XWindowAttributes a;
  XGetWindowAttributes(display, window, &a);
  std::printf("window %lx, %dx%d\n", window, a.width, a.height);
  Picture picture(display, window, a.width, a.height);

  for (const Step& step : setup) {
    if (step.wait_ms >= 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(step.wait_ms));
      continue;
    }
    typist.press(step.sym);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    typist.release();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  settle(picture, o.quiet_ms);
  if (!o.shot.empty()) picture.write_ppm(o.shot);

  std::vector<double> figures;
  int lost = 0, restless = 0;
  for (int round = 0; round < o.repeat; ++round) {
    for (const Step& step : measured) {
      if (step.wait_ms >= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(step.wait_ms));
        continue;
      }
      if (!settle(picture, o.quiet_ms)) ++restless;
      auto typed = Clock::now();
      typist.press(step.sym);
      bool changed = false;
      while (!(changed = picture.read_changed()) && ms_between(typed, Clock::now()) < o.timeout_ms) {
      }
      double ms = ms_between(typed, Clock::now());
      typist.release();
      if (!changed) {
        ++lost;
        if (o.each) std::printf("%-10s lost\n", XKeysymToString(step.sym));
        continue;
      }
      figures.push_back(ms);
      if (o.each) std::printf("%-10s %7.2f ms\n", XKeysymToString(step.sym), ms);
    }
  }
  if (!o.shot.empty()) picture.write_ppm(o.shot + ".end.ppm");

  kill(pid, SIGTERM);
  int status = 0;
  auto deadline = Clock::now() + std::chrono::seconds(3);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }

  std::sort(figures.begin(), figures.end());
  double sum = 0;
  for (double f : figures) sum += f;
  std::printf("keys %zu, lost %d (no change within %d ms), typed while the picture moved %d\n", figures.size(), lost,
              o.timeout_ms, restless);
  if (!figures.empty())
    std::printf("key to screen: median %.2f ms, 90th percentile %.2f ms, mean %.2f ms, least %.2f ms, most %.2f ms\n",
                bench::percentile(figures, 0.5), bench::percentile(figures, 0.9), sum / double(figures.size()),
                figures.front(), figures.back());
  if (figures.empty())
    std::printf("no measured key changed the window's picture: the setup did not reach a screen where these keys "
                "act (--shot FILE shows where it stopped)\n");
  return figures.empty() ? 1 : 0;  // the picture's shared memory and the display go with the process
}
