// The tables of wound care: how a fresh wound starts to heal, which treatment
// it needs and what that treatment writes, its chance and its outcome. Rows by
// wound kind 1..6 (bruises, cuts, punctures, burns, frost, tears), columns by
// severity 1..3. Read by wound_care.cpp alone.
#pragma once
#include <array>

namespace ndv::wound_tables {

constexpr int kWoundKinds = 6, kSeverities = 3, kRollResults = 4;

// Healing states: 1..6 a stage (larger heals better), 20 and 30 fresh wounds
// taken as stages 4 and 3, 99 a wound that no longer heals by itself, 100 a
// failed treatment (stage 0, a point every morning).
constexpr int kStageOf20 = 4, kStageOf30 = 3, kNoHealing = 99, kFailedTreatment = 100;

// The healing state an untreated wound gets on its first morning.
constexpr std::array<std::array<int, kSeverities>, kWoundKinds> kInitialState = {{
    /* 1 bruise, fracture, crush */ {5, 20, 30},
    /* 2 cuts                    */ {5, 4, 30},
    /* 3 punctures               */ {5, 20, 30},
    /* 4 burns                   */ {5, 3, 2},
    /* 5 frost                   */ {5, 4, 30},
    /* 6 tears, bites            */ {5, 20, 30},
}};

// The treatment each wound needs, 1..6 (below).
constexpr std::array<std::array<int, kSeverities>, kWoundKinds> kTreatmentKind = {{
    /* 1 */ {1, 2, 4},
    /* 2 */ {3, 3, 4},
    /* 3 */ {3, 3, 4},
    /* 4 */ {1, 3, 3},
    /* 5 */ {6, 6, 5},
    /* 6 */ {3, 3, 4},
}};

// What a treatment asks for: the need list's title and requirement lines, the
// six-sided dice of its time and the minutes each point of them stands for,
// and the note that starts it.
struct Treatment {
  const char* title;
  std::array<const char*, 3> needs;  // nullptr after the last
  int dice, minutes_per_point;
  const char* note;
};
constexpr int kTreatments = 6;
constexpr std::array<Treatment, kTreatments> kTreatment = {{
    /* 1 */ {"compress the wound", {"WATER", "BANDAGES", nullptr}, 5, 1, "*pO"},
    /* 2 */ {"splint the wound", {"SPLINT", "BANDAGES", nullptr}, 5, 1, "*pP"},
    /* 3 */ {"clean and dress the wound", {"WATER", "BANDAGES", nullptr}, 3, 1, "*pQ"},
    /* 4 */ {"perform surgery", {"WATER", "KNIFE", "BANDAGES"}, 3, 1, "*pR"},
    /* 5 */ {"perform surgery", {"WATER", "KNIFE", "BANDAGES"}, 3, 1, "*pR"},
    /* 6 */ {"warm the injury", {"FIRE", nullptr, nullptr}, 1, 30, "*pS"},  // half an hour a point
}};

// The treatment's chance by kind and severity.
constexpr std::array<std::array<int, kSeverities>, kWoundKinds> kTreatmentChance = {{
    /* 1 */ {50, 40, 20},
    /* 2 60 - 10 s */ {50, 40, 30},
    /* 3 55 - 10 s */ {45, 35, 25},
    /* 4 65 - 15 s */ {50, 35, 20},
    /* 5 95 - 25 s */ {70, 45, 20},
    /* 6 */ {45, 40, 30},
}};

// Outcome codes: 0 failed (state 100), 1..6 the new state, 20 and 30 states 4
// and 3, 10 and 11 the wound bleeds again (1 or 2), 99 no healing by itself.
constexpr int kOutcomeFailed = 0, kOutcomeBleeds = 10, kOutcomeBleedsBadly = 11;
// By kind and severity, the outcome of a fumble, a failure, a success and a
// critical success.
constexpr std::array<std::array<std::array<int, kRollResults>, kSeverities>, kWoundKinds> kOutcome = {{
    /* 1 */ {{{4, 5, 6, 0}, {30, 20, 5, 6}, {10, 30, 20, 5}}},
    /* 2 */ {{{4, 5, 6, 0}, {10, 4, 5, 6}, {11, 30, 20, 5}}},
    /* 3 */ {{{4, 5, 6, 0}, {10, 20, 5, 6}, {11, 30, 20, 5}}},
    /* 4 */ {{{4, 5, 6, 0}, {2, 3, 4, 5}, {1, 2, 3, 4}}},
    /* 5 */ {{{4, 5, 0, 0}, {20, 4, 5, 0}, {99, 99, 99, 99}}},
    /* 6 */ {{{4, 5, 6, 0}, {30, 20, 5, 6}, {11, 30, 20, 5}}},
}};

}  // namespace ndv::wound_tables
