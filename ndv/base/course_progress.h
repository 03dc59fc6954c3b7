// The game course's progress: the current task's goal and the events the rest
// of the game reports towards it. Every layer reports events; the shell reads
// and writes the progress with the course files and shows the tasks.
#pragma once
#include <cstdint>

namespace ndv {

constexpr int32_t kFreeGame = 1000;

// The course's progress, kept in the character's "TASKDATA".
struct TaskState {
  int32_t goal = kFreeGame;  // the event code that accomplishes the current task
  int32_t task = kFreeGame;  // 1..25, 26 after the last one
  int32_t accomplished = 0;  // 1 once the goal has been reported
  int32_t feature = 0;       // a first screen or a reward waiting
  // The first accomplished task whose congratulation, and with it its reward,
  // waits for the reward in feature to be given; 0 none. The tasks after it
  // go on meanwhile; those with a reward of their own wait behind it.
  int32_t held_task = 0;
  bool operator==(const TaskState&) const = default;
};

extern TaskState task_state;
// The course's run state for one game.
struct CourseRun {
  // Commands left before an accomplished task moves on.
  int course_countdown = 2;
  // The code of the last course event reported, 0 before any.
  int last_course_event = 0;
};
extern CourseRun course_run;

// The events the game reports towards the course's tasks: a task's goal is
// one of these codes, as the course files give it.
enum CourseEvent : int {
  kTrapLeftEvent = 1,            // a trap stands on the local map being left (once per trap)
  kMorningEvent = 2,             // a morning has passed
  kTracksReadEvent = 3,          // tracks were read
  kEncounterZoomEvent = 4,       // a zoom into an encounter
  kTrapWaitingEvent = 5,         // a trap was waiting on a map he returns to
  kTrapCaughtEvent = 6,          // such a trap caught something meanwhile
  kSmallAnimalKilledEvent = 7,   // an animal smaller than size 10 was killed
  kBigAnimalKilledEvent = 8,     // an animal of size 10 or more was killed
  kRoastedMeatEvent = 9,         // roasted meat was cooked
  kFenceEvent = 10,              // a fence was built, and the centre map holds enough of them
  kCoveredPitLeftEvent = 11,     // a covered pit with poles stands on the local map being left
  kBaitedTrapLeftEvent = 12,     // food lies on a covered trap on the local map being left
  kThrowEvent = 14,              // something was thrown or shot at a creature
  kHiddenWaitEvent = 15,         // a timed action was started while hiding
  kWaterDrunkEvent = 16,         // water was drunk from a water cell
  kNextSheetEvent = 17,          // a walk on to the next world-map sheet
  kTrapsCoveredEvent = 18,       // every trap on the local map being left is covered
  kShelterEvent = 19,            // a shelter was made
  kKillWithCompanionEvent = 20,  // an animal was killed with a companion in the party (once each)
  kRitualEvent = 21,             // a ritual was performed
  kBearKilledEvent = 22,         // a bear was killed
  kKillAmongCarcassesEvent = 24, // an animal was killed while 3 or more carcasses lie on the map
  kAnimalKilledEvent = 25,       // an animal was killed
  kLeatherMadeEvent = 26,        // something of leather or fur was made
  kSettledAreaEvent = 27,        // a settled area was entered
  kRaindropsDrunkEvent = 28,     // raindrops were drunk
  kJoinedPartyEvent = 29,        // someone joined the party
  kMadeEvent = 30,               // something was made
  kFireEvent = 31,               // a fire was made
  kFishCaughtEvent = 32,         // fish were caught
  kCookedEvent = 33,             // a dish was cooked
  kShoreEvent = 34,              // he went on shore from the water
  kFishedEvent = 35,             // he fished
  kTreeFelledEvent = 36,         // a tree was felled
  kExaminedPersonEvent = 37,     // he looked closely at a person
  kEarlyMorningEvent = 38,       // an hour passed between 3 and 6 o'clock, lightly laden
  kCaveEnteredEvent = 39,        // a cave was entered
  kBarterDoneEvent = 40,         // a trade was agreed
  kPackedEvent = 41,             // things were packed onto an animal
  kTracksSearchedEvent = 42,     // tracks were searched
  kThirdMorningEvent = 43,       // a morning has passed, from the third day on
  kGuardianRitualEvent = 44,     // a ritual was performed for the guardians
  kDirectionsEvent = 45,         // he asked for directions
  kPersonKilledEvent = 47,       // a person was killed and fewer than two Njerpez remain
  kDeepLevelEvent = 48,          // a cave level deeper than the plain ones was reached
  kUndergroundDeathEvent = 49,   // a creature died in a cave or the underworld
  kLocalMapLeftEvent = 50,       // a local map was left
  kOpenCountryEvent = 51,        // an arrival on the world map in open country
  kClimbedEvent = 52,            // he climbed up to look around
  kPlagueCuredEvent = 53,        // he got over the epidemic disease
  kHiddenAttackEvent = 54,       // he attacked a creature while hiding
  kOutlawAttacksEvent = 56,      // an outlaw turned hostile
  kBowmanMorningEvent = 57,      // a morning has passed with BOW or CROSSBOW at 50 or more
  kBuildingEvent = 58,           // a building was finished
  kThankedEvent = 59,            // a conversation partner thanked him
  kNewMonthEvent = 60,           // a new month began
  kUnarmedKillEvent = 61,        // an animal was killed with no weapon in either hand
  kWorldEdgeEvent = 62,          // he reached the outer edge of the world
};

// Reports a course event; returns the code.
int task_event(int code);

}  // namespace ndv
