// The tables the world generator builds its land from: the land kinds of the
// country map, the land classes with their terrain, the height rules that turn
// a height into a class, and the patterns of the lakes, bogs and other features
// laid over a sheet. Included only by the generator's code.
#pragma once
#include <array>
#include <cstdint>

namespace ndv::world_tables {

// A class and the height it lies below.
struct ClassThreshold {
  uint8_t land_class;
  uint8_t threshold;
};

struct LandKind {
  uint8_t height_rule;
  std::array<uint8_t, 5> feature_limit;  // a sheet gets rnd(limit) of each feature
};

constexpr std::array<LandKind, 4> kLandKinds = {{
    {0, {2, 1, 1, 1, 0}},
    {1, {2, 2, 1, 1, 0}},
    {2, {2, 0, 1, 0, 0}},
    {3, {2, 0, 1, 1, 0}},
}};

struct LandClass {
  const char* name;  // code page 437: ä is 132, ö is 148
  uint8_t terrain;
};

constexpr uint8_t kMountainClass = 11;

constexpr std::array<LandClass, 25> kLandClasses = {{
    {"syv\x84 vesi", 247},
    {"vesi", 247},
    {"matala vesi", 247},
    {"neva", 233},
    {"r\x84me", 236},
    {"korpi", 235},
    {"tuore kangas", 15},
    {"kuiva kangas", 238},
    {"kanervakangas", 238},
    {"j\x84k\x84l\x84kangas", 250},
    {"tunturi", 127},
    {"vuori", 94},
    {"kallio", 250},
    {"niitty", 250},
    {"lehtimets\x84", 16},
    {"sekamets\x84", 16},
    {"pensaikko", 237},
    {"palanut maa", 250},
    {"pelto", 251},
    {"tie", 46},
    {"kyl\x84", 239},
    {"lehto", 16},
    {"joki", 247},
    {"koski", 247},
    {"tiheikk\x94", 228},
}};

// A height rule: the first pair whose threshold is above the height gives the
// class; above them all the land is mountains.
struct HeightRule {
  uint8_t count;
  std::array<ClassThreshold, 11> pairs;
};

constexpr std::array<HeightRule, 4> kHeightRules = {{
    {10, {{{0, 6}, {1, 32}, {2, 34}, {12, 35}, {13, 36}, {16, 38}, {7, 175}, {8, 210}, {9, 235}, {10, 250}}}},
    {11, {{{0, 6}, {1, 32}, {2, 34}, {16, 35}, {14, 36}, {15, 38}, {6, 100}, {7, 175}, {8, 210}, {9, 235}, {10, 250}}}},
    {10, {{{0, 6}, {1, 32}, {2, 34}, {3, 46}, {4, 60}, {16, 61}, {7, 175}, {8, 210}, {9, 235}, {10, 250}}}},
    {11, {{{0, 6}, {1, 32}, {2, 34}, {3, 46}, {4, 60}, {5, 72}, {6, 100}, {7, 175}, {8, 210}, {9, 235}, {10, 250}}}},
}};

// A feature: cells below a pair's threshold take its class (first match);
// every other cell keeps its terrain.
constexpr std::array<std::array<ClassThreshold, 4>, 5> kFeatures = {{
    {{{0, 15}, {1, 64}, {2, 65}, {3, 67}}},    // a lake with a bog rim
    {{{2, 15}, {3, 32}, {4, 40}, {5, 67}}},    // a bog
    {{{11, 2}, {10, 18}, {9, 32}, {8, 62}}},   // a fell
    {{{17, 5}, {13, 18}, {16, 35}, {15, 62}}}, // a burnt clearing with meadow and bushes
    {{{8, 16}, {7, 24}, {12, 25}, {2, 30}}},   // a heath with a rock and a pond
}};

// Region names are two parts, code page 437 (Ä is 142).
constexpr std::array<const char*, 30> kRegionFirstParts = {
    "KUMO",  "POHJAN", "KIVI",   "MUSTA", "P\x8e\x8e", "PUNA",   "ALKU",    "PUU",   "IKI",  "KYMI",
    "PAJU",  "KIESSEN", "KAUMON", "I\x8eN", "AJAN",    "HIIEN",  "PYH\x8e", "ER\x8e", "HIISI", "SARVI",
    "YL\x8e", "OHTO",   "KETUN",  "NIEPPA", "SARVA",   "HIRVAS", "METT\x8e", "KUVE",  "ELO",  "UKKO",
};
constexpr std::array<const char*, 30> kRegionSecondParts = {
    "POHJA",  "JOKI",   "MAA",    "M\x8eKI", "SAARI",  "NIEMI",  "PER\x8e", "J\x8eRVI", "AHO",   "KOSKI",
    "SELK\x8e", "SALO", "KAARRE", "NOUSU",   "KUMPU",  "AAVA",   "TAHO",    "TANNER",   "SALMI", "RANTA",
    "KAARTO", "VIERTO", "TAUS",   "TAHO",    "ALA",    "MERTO",  "LEHTO",   "KAHA",     "VAARA", "HALLA",
};

}  // namespace ndv::world_tables
