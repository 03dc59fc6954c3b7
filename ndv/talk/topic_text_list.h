// The texts of the general topics ("GENERAL.CHT"): what a partner says, the
// player's menu lines and the topic history's labels, each an entry of
// "TOPICS.DAT" (made from data/text/topics.txt). The list is read by the game
// and by the data tool that builds the file, so both know every entry, how
// many lines it has, how the writer puts them into the script and which
// stand-in word its lines may hold.
#pragma once
#include <cstddef>
#include <string_view>

namespace ndv {

// How the writer puts a line into the script: said by the partner as it
// stands, offered to the player as a menu line (';' before it), or the label
// the topic history keeps ('[' before it).
enum class TopicLineKind { kSaid, kChoice, kHistory };

// The word in braces a line may hold, replaced when the line is written: the
// partner's personal name, the player's name, a number, a place's name, an
// animal's name.
enum class TopicStandIn { kNone, kPartnerName, kPlayerName, kNumber, kPlace, kAnimal };

// Entries of three lines are phrasings of one reply or menu line, one of them
// drawn; an entry of 3 x n lines holds n such sets in turn.
#define NDV_TOPIC_TEXTS(X)                                                      \
  /* The way to lakes, caves and villages, and the region. */                   \
  X(kNoLakes, "NO LAKES", 3, kSaid, kNone)                                      \
  X(kLakeHere, "LAKE HERE", 3, kSaid, kNone)                                    \
  X(kAskWhereLake, "ASK WHERE LAKE", 3, kChoice, kNone)                         \
  X(kHiddenCaveHere, "HIDDEN CAVE HERE", 3, kSaid, kNone)                       \
  X(kCaveHere, "CAVE HERE", 3, kSaid, kNone)                                    \
  X(kAskWhereCave, "ASK WHERE CAVE", 3, kChoice, kNone)                         \
  X(kNoCaves, "NO CAVES", 3, kSaid, kNone)                                      \
  X(kAskWayToVillage, "ASK WAY TO VILLAGE", 3, kChoice, kNone)                  \
  X(kNoWayToVillage, "NO WAY TO VILLAGE", 3, kSaid, kNone)                      \
  X(kWayToVillage, "WAY TO VILLAGE", 3, kSaid, kNone)                           \
  X(kDirectionsLabel, "DIRECTIONS LABEL", 1, kHistory, kNone)                   \
  X(kWhatToKnow, "WHAT TO KNOW", 1, kSaid, kNone)                               \
  X(kAskAboutRegion, "ASK ABOUT REGION", 3, kChoice, kNone)                     \
  X(kAskAboutVillage, "ASK ABOUT VILLAGE", 3, kChoice, kNone)                   \
  X(kAskLookingFor, "ASK LOOKING FOR", 3, kChoice, kNone)                       \
  X(kAskItem, "ASK ITEM", 3, kChoice, kNone)                                    \
  X(kRegionLabel, "REGION LABEL", 1, kHistory, kNone)                           \
  X(kAskRegionName, "ASK REGION NAME", 3, kChoice, kNone)                       \
  X(kAskColonized, "ASK COLONIZED", 3, kChoice, kNone)                          \
  X(kVillageLabel, "VILLAGE LABEL", 1, kHistory, kNone)                         \
  X(kLikeVillage, "LIKE VILLAGE", 3, kSaid, kNone)                              \
  X(kAskMore, "ASK MORE", 3, kSaid, kNone)                                      \
  X(kAskTrading, "ASK TRADING", 3, kChoice, kNone)                              \
  X(kWorkmen, "WORKMEN", 1, kSaid, kNumber)                                     \
  X(kVisitCraftsmen, "VISIT CRAFTSMEN", 3, kSaid, kNone)                        \
  X(kNoCraftsmen, "NO CRAFTSMEN", 3, kSaid, kNone)                              \
  X(kAskOneItem, "ASK ONE ITEM", 1, kChoice, kNone)                             \
  X(kAskSomeAnimal, "ASK SOME ANIMAL", 1, kChoice, kNone)                       \
  X(kLookingForLabel, "LOOKING FOR LABEL", 1, kHistory, kNone)                  \
  X(kWhatLookingFor, "WHAT LOOKING FOR", 1, kSaid, kNone)                       \
  X(kAskVillage, "ASK VILLAGE", 3, kChoice, kNone)                              \
  X(kAskLake, "ASK LAKE", 3, kChoice, kNone)                                    \
  X(kAskCave, "ASK CAVE", 3, kChoice, kNone)                                    \
  X(kFamiliarity, "FAMILIARITY", 15, kSaid, kNone)                              \
  X(kDontKnow, "DONT KNOW", 3, kSaid, kNone)                                    \
  X(kAlmostThere, "ALMOST THERE", 3, kSaid, kNone)                              \
  X(kLookAround, "LOOK AROUND", 3, kSaid, kNone)                                \
  X(kJourneyLength, "JOURNEY LENGTH", 1, kSaid, kNumber)                        \
  X(kFindItIfYou, "FIND IT IF YOU", 1, kSaid, kNone)                            \
  X(kGoNorth, "GO NORTH", 1, kSaid, kNumber)                                    \
  X(kGoSouth, "GO SOUTH", 1, kSaid, kNumber)                                    \
  X(kAndThen, "AND THEN", 1, kSaid, kNone)                                      \
  X(kGoWest, "GO WEST", 1, kSaid, kNumber)                                      \
  X(kGoEast, "GO EAST", 1, kSaid, kNumber)                                      \
  X(kWayEndings, "WAY ENDINGS", 6, kSaid, kNone)                                \
  X(kThatAreaIs, "THAT AREA IS", 1, kSaid, kPlace)                              \
  X(kNoSettlementsKnown, "NO SETTLEMENTS KNOWN", 3, kSaid, kNone)               \
  X(kUninhabited, "UNINHABITED", 3, kSaid, kNone)                               \
  X(kOnlySettlement, "ONLY SETTLEMENT", 3, kSaid, kNone)                        \
  X(kSettlementsHere, "SETTLEMENTS HERE", 3, kSaid, kNone)                      \
  X(kRegionNameUnknown, "REGION NAME UNKNOWN", 3, kSaid, kNone)                 \
  X(kRegionName, "REGION NAME", 3, kSaid, kPlace)                               \
  /* Company, fellowship and help. */                                           \
  X(kAlreadyTogether, "ALREADY TOGETHER", 2, kSaid, kNone)                      \
  X(kPassTheChance, "PASS THE CHANCE", 2, kSaid, kNone)                         \
  X(kTooBusy, "TOO BUSY", 3, kSaid, kNone)                                      \
  X(kAskSomeoneElse, "ASK SOMEONE ELSE", 3, kSaid, kNone)                       \
  X(kInterested, "INTERESTED", 3, kSaid, kNone)                                 \
  X(kWhatCompanion, "WHAT COMPANION", 3, kSaid, kNone)                          \
  X(kCompanyPlans, "COMPANY PLANS", 9, kChoice, kNone)                          \
  X(kFellowPlans, "FELLOW PLANS", 12, kChoice, kNone)                           \
  X(kHelpLabel, "HELP LABEL", 1, kHistory, kNone)                               \
  X(kRudeNoHelp, "RUDE NO HELP", 3, kSaid, kNone)                               \
  X(kWillingToHelp, "WILLING TO HELP", 3, kSaid, kNone)                         \
  X(kAskFood, "ASK FOOD", 3, kChoice, kNone)                                    \
  X(kAskWater, "ASK WATER", 3, kChoice, kNone)                                  \
  X(kAskFellow, "ASK FELLOW", 3, kChoice, kNone)                                \
  X(kAskCompany, "ASK COMPANY", 3, kChoice, kNone)                              \
  /* Small talk. */                                                             \
  X(kTraderBusiness, "TRADER BUSINESS", 3, kSaid, kNone)                        \
  X(kNoBusiness, "NO BUSINESS", 1, kSaid, kNone)                                \
  X(kHello, "HELLO", 1, kSaid, kNone)                                           \
  X(kMoreWhat, "MORE WHAT", 1, kSaid, kNone)                                    \
  X(kHelpWhat, "HELP WHAT", 1, kSaid, kNone)                                    \
  X(kThanks, "THANKS", 3, kSaid, kNone)                                         \
  X(kRewardAccepted, "REWARD ACCEPTED", 9, kSaid, kNone)                        \
  X(kJobOdd, "JOB ODD", 3, kSaid, kNone)                                        \
  X(kJobRude, "JOB RUDE", 3, kSaid, kNone)                                      \
  X(kJobAngry, "JOB ANGRY", 1, kSaid, kNone)                                    \
  X(kJobTrader, "JOB TRADER", 3, kSaid, kNone)                                  \
  X(kJobForeignTrader, "JOB FOREIGN TRADER", 2, kSaid, kNone)                   \
  X(kAskTradeWithUs, "ASK TRADE WITH US", 1, kChoice, kNone)                    \
  X(kJobBard, "JOB BARD", 3, kSaid, kNone)                                      \
  X(kAskSong, "ASK SONG", 3, kChoice, kNone)                                    \
  X(kJobSoldier, "JOB SOLDIER", 3, kSaid, kNone)                                \
  X(kJobAdventurer, "JOB ADVENTURER", 3, kSaid, kNone)                          \
  X(kAskAdventure, "ASK ADVENTURE", 3, kChoice, kNone)                          \
  X(kJobWoodsman, "JOB WOODSMAN", 6, kSaid, kNone)                              \
  X(kAskWander, "ASK WANDER", 3, kChoice, kNone)                                \
  X(kJobHealer, "JOB HEALER", 3, kSaid, kNone)                                  \
  X(kAskHealing, "ASK HEALING", 3, kChoice, kNone)                              \
  X(kJobWoman, "JOB WOMAN", 3, kSaid, kNone)                                    \
  X(kJobChild, "JOB CHILD", 3, kSaid, kNone)                                    \
  X(kNoJob, "NO JOB", 3, kSaid, kNone)                                          \
  X(kNameAngry, "NAME ANGRY", 1, kSaid, kNone)                                  \
  X(kNameReplies, "NAME REPLIES", 5, kSaid, kPartnerName)                       \
  X(kPleasedToMeet, "PLEASED TO MEET", 1, kSaid, kNone)                         \
  X(kQuiteAName, "QUITE A NAME", 1, kSaid, kNone)                               \
  X(kSpouseFarewell, "SPOUSE FAREWELL", 1, kSaid, kNone)                        \
  X(kFarewells, "FAREWELLS", 5, kSaid, kNone)                                   \
  X(kYes, "YES", 1, kSaid, kNone)                                               \
  X(kNo, "NO", 1, kSaid, kNone)                                                 \
  /* The greeting, the spouse and the women of the village. */                  \
  X(kGreetingLabel, "GREETING LABEL", 1, kHistory, kNone)                       \
  X(kSpouseLeaves, "SPOUSE LEAVES", 3, kSaid, kNone)                            \
  X(kSpouseHungry, "SPOUSE HUNGRY", 1, kSaid, kNone)                            \
  X(kSpouseGlad, "SPOUSE GLAD", 1, kSaid, kNone)                                \
  X(kSpouseAsks, "SPOUSE ASKS", 1, kSaid, kNone)                                \
  X(kComeWithMe, "COME WITH ME", 3, kChoice, kNone)                             \
  X(kWaitForMe, "WAIT FOR ME", 3, kChoice, kNone)                               \
  X(kGreetings, "GREETINGS", 5, kSaid, kNone)                                   \
  X(kAffection, "AFFECTION", 15, kSaid, kNone)                                  \
  X(kAskMarriage, "ASK MARRIAGE", 3, kChoice, kNone)                            \
  X(kMissedYou, "MISSED YOU", 3, kChoice, kNone)                                \
  X(kPrettySight, "PRETTY SIGHT", 3, kChoice, kNone)                            \
  X(kAskWhoAreYou, "ASK WHO ARE YOU", 3, kChoice, kNone)                        \
  X(kTellMyName, "TELL MY NAME", 1, kChoice, kPlayerName)                       \
  X(kAskJob, "ASK JOB", 1, kChoice, kNone)                                      \
  X(kFirstMeeting, "FIRST MEETING", 6, kSaid, kNone)                            \
  X(kMeetingSomeone, "MEETING SOMEONE", 1, kSaid, kNone)                        \
  X(kKnownMeeting, "KNOWN MEETING", 6, kSaid, kNone)                            \
  X(kMarryMe, "MARRY ME", 2, kSaid, kNone)                                      \
  X(kLoveYouToo, "LOVE YOU TOO", 1, kSaid, kNone)                               \
  X(kSpouseWaits, "SPOUSE WAITS", 1, kSaid, kNone)                              \
  X(kSpouseComes, "SPOUSE COMES", 1, kSaid, kNone)                              \
  X(kBlush, "BLUSH", 9, kSaid, kNone)                                           \
  X(kWomanBye, "WOMAN BYE", 1, kSaid, kNone)                                    \
  /* Food and drink. */                                                         \
  X(kEnoughFood, "ENOUGH FOOD", 2, kSaid, kNone)                                \
  X(kNoFoodToShare, "NO FOOD TO SHARE", 2, kSaid, kNone)                        \
  X(kSharingFood, "SHARING FOOD", 1, kSaid, kNone)                              \
  X(kFoodGiven, "FOOD GIVEN", 1, kSaid, kNone)                                  \
  X(kEnoughDrink, "ENOUGH DRINK", 1, kSaid, kNone)                              \
  X(kNoDrinkToShare, "NO DRINK TO SHARE", 2, kSaid, kNone)                      \
  X(kNothingToDrink, "NOTHING TO DRINK", 1, kSaid, kNone)                       \
  X(kSharingDrink, "SHARING DRINK", 1, kSaid, kNone)                            \
  X(kDrinkGiven, "DRINK GIVEN", 1, kSaid, kNone)                                \
  /* Commands, healing, song and animals. */                                    \
  X(kCompanionCommanded, "COMPANION COMMANDED", 1, kSaid, kNone)                \
  X(kCommanded, "COMMANDED", 1, kSaid, kNone)                                   \
  X(kCommands, "COMMANDS", 4, kChoice, kNone)                                   \
  X(kHealingAsked, "HEALING ASKED", 5, kSaid, kNone)                            \
  X(kNothingToHeal, "NOTHING TO HEAL", 4, kSaid, kNone)                         \
  X(kSongStarts, "SONG STARTS", 1, kSaid, kNone)                                \
  X(kSongEnds, "SONG ENDS", 1, kSaid, kNone)                                    \
  X(kBardOffers, "BARD OFFERS", 1, kSaid, kNone)                                \
  X(kAskToSing, "ASK TO SING", 1, kChoice, kNone)                               \
  X(kHealerSeesPain, "HEALER SEES PAIN", 2, kSaid, kNone)                       \
  X(kAskToHeal, "ASK TO HEAL", 1, kChoice, kNone)                               \
  X(kForeignTradeOffer, "FOREIGN TRADE OFFER", 2, kSaid, kNone)                 \
  X(kAskToTrade, "ASK TO TRADE", 1, kChoice, kNone)                             \
  X(kAnimalsOffered, "ANIMALS OFFERED", 1, kSaid, kNone)                        \
  X(kAskAnimals, "ASK ANIMALS", 1, kChoice, kNone)                              \
  X(kNoAnimals, "NO ANIMALS", 1, kSaid, kNone)                                  \
  X(kAnimalsAlright, "ANIMALS ALRIGHT", 1, kSaid, kNone)                        \
  X(kAskForAnimal, "ASK FOR ANIMAL", 1, kChoice, kAnimal)                       \
  X(kAnimalBought, "ANIMAL BOUGHT", 2, kSaid, kNone)                            \
  X(kLegendLabel, "LEGEND LABEL", 1, kHistory, kNone)

// Expands each X row to its id alone, so TopicText's enumerators follow the list's order and each
// one's value is the index of its row, starting with kNoLakes at 0.
enum class TopicText {
// Drops name, lines, kind and stand_in; only the id becomes an enumerator.
#define NDV_TOPIC_TEXT_ID(id, name, lines, kind, stand_in) id,
  // The same list expands into kTopicTextEntries below in the same order, which keeps each
  // enumerator and its table row together: adding or moving a row in NDV_TOPIC_TEXTS changes both
  // at once. The #undef right after each expansion frees the helper macro's name again.
  NDV_TOPIC_TEXTS(NDV_TOPIC_TEXT_ID)
#undef NDV_TOPIC_TEXT_ID
};

// One row of the list as data: what topic_text_entry hands back for a TopicText, and what
// topic_text_index searches by name.
struct TopicTextEntry {
  // The entry's name in capitals with spaces, such as "NO LAKES"; topic_text_index compares it
  // exactly, so "no lakes" or "NO  LAKES" finds nothing.
  std::string_view name;
  // How many lines the entry holds, 1 or more in every row. A count that is a multiple of three
  // holds sets of three in turn: FAMILIARITY's 15 lines are five sets, and WAY ENDINGS' 6 are two;
  // counts such as 2, 4 or 5 are not multiples of three.
  int lines;
  // Every kHistory row in the list holds a single line; the kChoice rows hold 1, 3, 4, 9 or 12
  // lines, and kSaid rows vary from 1 to 15.
  TopicLineKind kind;
  // kNone for most rows. The rest are GO NORTH, GO SOUTH, GO WEST, GO EAST, WORKMEN and JOURNEY
  // LENGTH with kNumber; THAT AREA IS and REGION NAME with kPlace; NAME REPLIES with kPartnerName;
  // TELL MY NAME with kPlayerName; and ASK FOR ANIMAL with kAnimal.
  TopicStandIn stand_in;
};

// Builds one aggregate per row. kind and stand_in arrive as bare enumerator names and get their
// enum's prefix here, so every row must name an existing TopicLineKind and TopicStandIn
// enumerator. The id argument is unused in this expansion. Being constexpr, the table can be read
// in constant expressions as well as at run time.
inline constexpr TopicTextEntry kTopicTextEntries[] = {
#define NDV_TOPIC_TEXT_ENTRY(id, name, lines, kind, stand_in) \
  {name, lines, TopicLineKind::kind, TopicStandIn::stand_in},
    NDV_TOPIC_TEXTS(NDV_TOPIC_TEXT_ENTRY)
#undef NDV_TOPIC_TEXT_ENTRY
};
// The number of rows, taken from the table itself; since the enum and the table come from one
// list, it also equals the number of TopicText enumerators, and it bounds topic_text_index's
// search.
inline constexpr size_t kTopicTextCount = std::size(kTopicTextEntries);

// Indexes the table by the enumerator's value, which is its row number. A value cast into
// TopicText from outside 0 to kTopicTextCount - 1 has no row, so only the enum's own values belong
// here.
constexpr const TopicTextEntry& topic_text_entry(TopicText text) { return kTopicTextEntries[size_t(text)]; }
// The index of the entry of that name in kTopicTextEntries, -1 for none.
constexpr int topic_text_index(std::string_view name) {
  // Linear scan in list order, so the first row with exactly that name wins. It can run at compile
  // time: topic_text_index("NO LAKES") is 0 because kNoLakes is the first row.
  for (size_t i = 0; i < kTopicTextCount; ++i)
    if (kTopicTextEntries[i].name == name) return int(i);
  // An unknown name, or one that differs only in case or spacing, gives -1, which is no valid row;
  // callers must check for it before indexing kTopicTextEntries.
  return -1;
}

// The word in braces of a stand-in, empty for none.
constexpr std::string_view stand_in_word(TopicStandIn s) {
  // Every TopicStandIn enumerator has its own case and there is no default; kNone breaks out to
  // the empty return below.
  switch (s) {
    // Each word includes its braces, in the form a line may hold it: a kNumber row such as GO
    // NORTH may carry "{number}" in its text.
    case TopicStandIn::kPartnerName: return "{name}";
    case TopicStandIn::kPlayerName: return "{player}";
    case TopicStandIn::kNumber: return "{number}";
    case TopicStandIn::kPlace: return "{place}";
    case TopicStandIn::kAnimal: return "{animal}";
    case TopicStandIn::kNone: break;
  }
  // An empty view of size 0 tells the caller that there is no word to replace, which is also what
  // kNone gives.
  return {};
}

// The longest line an entry may hold as written in "TOPICS.DAT", its
// stand-in word counted as written; a stand-in's text is at most 40
// characters, so a line stays well inside the script's lines.
inline constexpr size_t kTopicTextLineLimit = 200;

}  // namespace ndv
