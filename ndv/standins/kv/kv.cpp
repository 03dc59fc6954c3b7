// KV.EXE, the verse maker: started as "kv.exe anything verse", it writes four
// to eight lines of verse to POEM.TXT in its working folder and exits 0. The
// verse is drawn from the word lists below; the machine's clock (NDV_CLOCK, when
// the machine runs on a virtual clock) varies it, so a headless run repeats.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char* const kOpenings[] = {
    "Hear me, wanderer of the",  "Long ago, beyond the",   "Quiet now, over the",
    "Cold is the wind of the",   "Sing with me of the",    "Far away, under the",
};
const char* const kPlaces[] = {
    "frozen fells", "grey lakes", "birch hills", "dark spruces", "white moors", "long rivers",
};
const char* const kMiddles[] = {
    "the reindeer walk in silence",  "the old fires burn low",
    "the elk drinks at the shore",   "the snow keeps the hunter's track",
    "the owl counts the sleepers",   "the ice sings under the moon",
    "the fox hides in the heather",  "the smoke rises from the hut",
};
const char* const kEndings[] = {
    "and the guardians keep watch.",       "and the north remembers all.",
    "till the sun comes home again.",      "and the kantele answers softly.",
    "and the bear dreams in his den.",     "so the old ones taught us.",
};

uint32_t next(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

template <size_t N>
const char* pick(const char* const (&list)[N], uint32_t& state) {
  return list[next(state) % N];
}

}  // namespace

int main() {
  uint32_t state = 2814u;
  if (const char* clock = std::getenv("NDV_CLOCK"))
    for (const char* c = clock; *c; ++c) state = state * 31u + uint8_t(*c);
  const int lines = 4 + int(next(state) % 5);
  FILE* out = std::fopen("POEM.TXT", "wb");
  if (out == nullptr) return 1;
  for (int i = 0; i < lines; ++i) {
    std::string line;
    switch (i % 4) {
      case 0: line = std::string(pick(kOpenings, state)) + " " + pick(kPlaces, state) + ","; break;
      case 1: line = std::string("where ") + pick(kMiddles, state) + ","; break;
      case 2: line = std::string("where ") + pick(kMiddles, state); break;
      default: line = pick(kEndings, state); break;
    }
    std::fprintf(out, "%s\n", line.c_str());
  }
  std::fclose(out);
  return 0;
}
