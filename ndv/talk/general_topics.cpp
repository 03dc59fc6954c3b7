/*
 * Writes the general topics of a talk partner into the script through topic_writer's calls. Each
 * topic is either begin_topic with its keywords or keyword lines plus "*START*", then reply texts
 * and offered follow-ups (lines starting with a comma), closed by end_topic. Replies are chosen
 * from the partner record's attitude, relation, mode, patience and adventure_score, from
 * knowledge_state's area, settlement and provision values, and from the player. The public
 * functions are called one after another by the script writer, and each writes its own topics in
 * turn.
 */
#include "ndv/talk/general_topics.h"

#include <algorithm>
#include <array>
#include <string>

#include "ndv/base/player.h"
#include "ndv/base/text_lines.h"
#include "ndv/creatures/creature.h"
#include "ndv/items/object_database.h"
#include "ndv/talk/region_knowledge.h"
#include "ndv/talk/topic_writer.h"

namespace ndv {

namespace {

constexpr int kFoodClass = 7;
using enum TopicText;

// "YOUR NAME" by attitude 0..4: whether the reply tells the name.
constexpr std::array<bool, 5> kNameTold = {false, false, true, true, true};

Creature& partner() { return scene_creatures.partner_record; }
int knowledge() { return scene_creatures.partner_record.knowledge; }
bool in_settlement() { return knowledge_state.area_type == kAreaSettlement; }
bool is_companion() {
  return scene_creatures.partner_record.mode == kModePartyMember || scene_creatures.partner_record.relation == kRelationSpouse;
}

// The line of an entry for the partner's attitude, its last line serving the others.
void write_by_attitude(TopicText text) {
  write_topic_text(text, std::min(int(partner().attitude), topic_text_entry(text).lines - 1));
}

std::string player_name() { return field_text(player.name); }

// Slots with id 0 are skipped. Every other slot is loaded through AnyObj until a food-class object
// is found.
bool carries_food(const Creature& c) {
  for (int slot = 0; slot < kCreatureItems; ++slot) {
    if (c.Item[slot] == 0) continue;
    AnyObj(c.Item[slot]);
    if (object_store.current_object.object_class == kFoodClass) return true;
  }
  return false;
}

// "I NEED COMPANY" (company) or "I NEED FELLOW" (fellowship).
void companion_topic(bool company) {
  const Creature& p = partner();
  // The checks run in order, so a companion gets kAlreadyTogether even when the later conditions
  // hold.
  if (is_companion()) {
    write_topic_texts(kAlreadyTogether);
  } else if (p.adventure_score >= 100) {
    write_topic_texts(kPassTheChance);
  } else if (p.patience < 2 || p.mode == kModeTrading || p.relation == kRelationSoldier ||
             p.relation == kRelationWoman || p.relation == kRelationChild) {
    write_one_of(kTooBusy);
    write_one_of(kAskSomeoneElse);
  } else {
    write_one_of(kInterested);
    write_one_of(kWhatCompanion);
    if (company) {
      // Company offers three plans under one follow-up. Fellowship offers four, each leading to
      // its own ",FEL" topic.
      for (int plan = 0; plan < 3; ++plan) offer_one_of(kCompanyPlans, ",COM0", plan);
    } else {
      for (int kind = 0; kind < 4; ++kind) offer_one_of(kFellowPlans, ",FEL" + std::to_string(kind), kind);
    }
  }
}

// "YOUR JOB": the trader's and the partner's work, or the lack of one.
void job_topic() {
  const Creature& p = partner();
  begin_topic({"YOUR JOB", "WHAT DO YOU DO FOR LIVING", "HOW DO YOU LIVE"});
  // told records whether anything about work was said yet, so kNoJob is written only when neither
  // the attitude nor trading gave a reply.
  bool told = true;
  if (p.attitude == kAttitudeStrange) {
    write_one_of(kJobOdd);
  } else if (p.attitude == kAttitudeRude) {
    write_one_of(kJobRude);
  } else if (p.attitude == kAttitudeAngry) {
    write_topic_text(kJobAngry);
  } else {
    told = false;
  }
  // A trader's line is added after any attitude line, not in its place.
  if (p.mode == kModeTrading) {
    write_one_of(kJobTrader);
    told = true;
  }
  switch (p.relation) {
    case kRelationForeignTrader:
      write_topic_texts(kJobForeignTrader);
      write_topic_text(kAskTradeWithUs);
      add_topic_line(",TRADE WITH ME");
      break;
    case kRelationBard:
      write_one_of(kJobBard);
      offer_one_of(kAskSong, ",SING FOR ME");
      break;
    case kRelationSoldier: write_one_of(kJobSoldier); break;
    case kRelationAdventurer:
      write_one_of(kJobAdventurer);
      offer_one_of(kAskAdventure, ",I NEED FELLOW");
      break;
    case kRelationWoodsman:
      write_one_of(kJobWoodsman, 0);
      write_one_of(kJobWoodsman, 1);
      offer_one_of(kAskWander, ",I NEED COMPANY");
      break;
    case kRelationMedicineMan:
      write_one_of(kJobHealer);
      offer_one_of(kAskHealing, ",HEAL ME");
      break;
    case kRelationWoman: write_one_of(kJobWoman); break;
    case kRelationChild: write_one_of(kJobChild); break;
    default:
      if (!told) write_one_of(kNoJob);
      break;
  }
  end_topic();
}

void name_topic() {
  const Creature& p = partner();
  begin_topic({"YOUR NAME", "WHO ARE YOU"});
  if (p.attitude == kAttitudeAngry) {
    write_topic_text(kNameAngry);
  } else if (p.attitude < kNameTold.size()) {
    if (kNameTold[p.attitude]) add_topic_line("%ADD_IDENTITY");
    write_topic_text(kNameReplies, p.attitude, field_text(p.personal_name));
  }
  end_topic();
}

void spouse_greeting() {
  Creature& p = partner();
  const bool has_food = carries_food(p);
  // The days since the record's day_stamp. For example, day 10 against stamp 5 gives 5, which is
  // enough to leave when she has no food.
  const int days_away = player.day_counter - p.day_stamp;
  if (!has_food && days_away > 4) {
    // The spouse flees and the greeting ends with only the leaving texts. The caller still closes
    // the topic.
    p.mode = kModeFleeing;
    write_topic_texts(kSpouseLeaves);
    add_topic_line("%ESCAPE");
    return;
  }
  const bool waiting = p.mode == kModeWaiting;
  if (!has_food) write_topic_text(kSpouseHungry);
  // Gladness needs both waiting and more than one day away.
  if (waiting && days_away > 1) write_topic_text(kSpouseGlad);
  write_topic_text(kSpouseAsks);
  if (waiting)
    offer_one_of(kComeWithMe, ",WE ARE GOING AWAY");
  else
    offer_one_of(kWaitForMe, ",WAIT ME HERE");
}

}  // namespace

bool player_is_hurt() { return player.pain > 0; }

// Builds a level from the number of talks, adds one for each 100 of money, then caps it by money,
// visits and talks.
int maiden_affection() {
  const Creature& p = partner();
  const int talks = p.talks;
  // Talk thresholds 4, 6, 10, 15 and 20 give levels 1 to 5. For example, 12 talks give 3.
  int level = talks >= 20 ? 5 : talks >= 15 ? 4 : talks >= 10 ? 3 : talks >= 6 ? 2 : talks >= 4 ? 1 : 0;
  if (p.money > 100.0f) ++level;
  if (p.money > 200.0f) ++level;
  if (p.money > 300.0f) ++level;
  // Without 200 money the level stays at most 4, whatever the talks.
  if (p.money < 200.0f && level > 4) level = 4;
  // Too few visits replace the level with the visit count itself. For example, level 5 with 2
  // visits (2*2 < 5) becomes 2.
  if (2 * p.visits < level) level = p.visits;
  if (talks < 15 && level > 4) level = 4;
  // Talks 20 and money 350 give 5 + 3 = 8, which this returns as 5.
  return std::min(level, 5);
}

namespace {

// Whether there is a lake near, and the way to it.
void lake_topics(int k) {
  begin_topic({"LOOKING FOR LAKE"});
  // Knowledge 3 is enough to know whether there is a lake, but not the way to it, which needs more
  // than 3.
  if (k < 3) {
    add_dont_know();
  } else if (!nearest_grid_feature(kFeatureWater)) {
    write_one_of(kNoLakes);
    add_familiarity();
  } else {
    write_one_of(kLakeHere);
    offer_one_of(kAskWhereLake, ",WHERE IS THE LAKE");
  }
  end_topic();

  begin_topic({"WHERE IS THE LAKE"});
  if (k > 3) {
    add_familiarity();
    add_directions_to(kFeatureWater);
  } else {
    add_dont_know();
  }
  end_topic();
}

// Whether there is a cave near, and the way to it.
void cave_topics(int k) {
  begin_topic({"LOOKING FOR CAVE"});
  // Same thresholds as for lakes. A hidden cave is named, and led to, in place of an ordinary one
  // when both exist.
  if (k <= 2) {
    add_dont_know();
  } else if (nearest_grid_feature(kFeatureCave)) {
    write_one_of(nearest_grid_feature(kFeatureHiddenCave) ? kHiddenCaveHere : kCaveHere);
    offer_one_of(kAskWhereCave, ",WHERE IS THE CAVE");
  } else {
    write_one_of(kNoCaves);
    add_familiarity();
  }
  end_topic();

  begin_topic({"WHERE IS THE CAVE"});
  if (k > 3) {
    add_familiarity();
    add_directions_to(nearest_grid_feature(kFeatureHiddenCave) ? kFeatureHiddenCave : kFeatureCave);
  } else {
    add_dont_know();
  }
  end_topic();
}

// Whether people live here, and the way to their village.
void settlement_topics(int k) {
  begin_topic({"IS THIS AREA COLONIZED", "ARE THERE ANY PEOPLE", "INHABITATION"});
  add_settlements_reply();
  if (knowledge_state.settlement_known) offer_one_of(kAskWayToVillage, ",WAY TO VILLAGE");
  end_topic();

  begin_topic({"WAY TO VILLAGE", "WHERE IS A VILLAGE", "WHERE CAN I FIND A VILLAGE"});
  // Below 4 the partner does not know the way. From 4 up, an unknown settlement leaves the topic
  // with no reply lines.
  if (k < 4) {
    write_one_of(kNoWayToVillage);
  } else if (knowledge_state.settlement_known) {
    write_one_of(kWayToVillage);
    add_directions(knowledge_state.settlement_cell.gx, knowledge_state.settlement_cell.gy);
  }
  end_topic();
}

// The guide's menu and what he tells of the region.
void guide_topics() {
  // The guide's menu offers the village topic inside a settlement and the place search outside
  // one.
  begin_topic({"SOME DIRECTIONS", "ME DIRECTIONS", "BE MY GUIDE", "GUIDE ME", "I NEED DIRECTIONS",
               "HELP IN DIRECTIONS"});
  write_topic_text(kDirectionsLabel);
  add_familiarity();
  write_topic_text(kWhatToKnow);
  offer_one_of(kAskAboutRegion, ",ABOUT THIS REGION");
  if (in_settlement())
    offer_one_of(kAskAboutVillage, ",ABOUT THIS VILLAGE");
  else
    offer_one_of(kAskLookingFor, ",DO YOU KNOW WHERE IS");
  offer_one_of(kAskItem, ",WHERE I CAN GET");
  end_topic();

  begin_topic({"ABOUT THIS REGION"});
  write_topic_text(kRegionLabel);
  add_familiarity();
  offer_one_of(kAskRegionName, ",REGION NAME");
  offer_one_of(kAskLookingFor, ",DO YOU KNOW WHERE IS");
  if (!in_settlement()) offer_one_of(kAskColonized, ",INHABITATION");
  end_topic();

  begin_topic({"REGION NAME"});
  add_region_name_reply();
  end_topic();
}

// The village the player stands in and its craftsmen.
void village_topics() {
  begin_topic({"ABOUT THIS VILLAGE"});
  write_topic_text(kVillageLabel);
  write_one_of(kLikeVillage);
  write_one_of(kAskMore);
  offer_one_of(kAskTrading, ",TRADING IN VILLAGE");
  end_topic();

  begin_topic({"TRADING IN VILLAGE"});
  if (const int shops = village_trading_topic(); shops > 0) {
    write_topic_text(kWorkmen, 0, std::to_string(shops));
    write_one_of(kVisitCraftsmen);
  } else {
    write_one_of(kNoCraftsmen);
  }
  write_topic_text(kAskOneItem);
  add_topic_line(",WHERE I CAN GET");
  write_topic_text(kAskSomeAnimal);
  add_topic_line(",ANIMAL");
  end_topic();
}

// The menu of places the player may be looking for.
void looking_for_topic() {
  begin_topic({"DO YOU KNOW WHERE IS", "WHERE CAN I FIND"});
  write_topic_text(kLookingForLabel);
  write_topic_text(kWhatLookingFor);
  if (!in_settlement()) offer_one_of(kAskVillage, ",INHABITATION");
  offer_one_of(kAskLake, ",LOOKING FOR LAKE");
  offer_one_of(kAskCave, ",LOOKING FOR CAVE");
  end_topic();
}

}  // namespace

void directions_topics() {
  // Knowledge is read once, and every place topic judges it against its own threshold.
  const int k = knowledge();
  lake_topics(k);
  cave_topics(k);
  settlement_topics(k);
  guide_topics();
  village_topics();
  looking_for_topic();
}

void help_topics() {
  begin_topic({"I NEED COMPANY", "COMPANION", "HUNT WITH ME", "FISH WITH ME", "TOGETHER"});
  companion_topic(true);
  end_topic();
  begin_topic({"I NEED FELLOW", "WANDER WITH ME", "WANDER TOGETHER"});
  companion_topic(false);
  end_topic();

  const Creature& p = partner();
  begin_topic({"I NEED HELP"});
  write_topic_text(kHelpLabel);
  // Refusal takes priority. Only a willing partner offers the food, water and companion topics.
  if (p.patience < 2 || p.attitude < kAttitudeWary) {
    write_one_of(kRudeNoHelp);
  } else {
    write_one_of(kWillingToHelp);
    offer_one_of(kAskFood, ",I NEED FOOD");
    offer_one_of(kAskWater, ",I NEED WATER");
    // A party member is not offered fellowship or company again.
    if (p.mode != kModePartyMember) {
      offer_one_of(kAskFellow, ",I NEED FELLOW");
      offer_one_of(kAskCompany, ",I NEED COMPANY");
    }
  }
  end_topic();
}

void small_talk_topics() {
  const Creature& p = partner();
  // A topic opened by hand: newline-separated keywords, then "*START*". The same end_topic closes
  // it.
  add_topic_line("SELL\nBUY\nBUSINESS\n");
  add_topic_line("*START*");
  if (p.mode == kModeTrading) {
    write_topic_texts(kTraderBusiness);
  } else {
    write_topic_text(kNoBusiness);
  }
  end_topic();

  begin_topic({"HELLO", "HI!", "GOOD DAY", "GREETINGS", "HI,"});
  write_topic_text(kHello);
  end_topic();
  begin_topic({"MORE"});
  write_topic_text(kMoreWhat);
  end_topic();
  begin_topic({"HELP"});
  write_topic_text(kHelpWhat);
  end_topic();
  begin_topic({"THANKS", "THANK YOU"});
  write_one_of(kThanks);
  end_topic();

  // Two "@+" lines, then one reply from each of the three kRewardAccepted sets.
  begin_topic({"REW_ACC"});
  add_topic_line("@+");
  add_topic_line("@+");
  for (int set = 0; set < 3; ++set) write_one_of(kRewardAccepted, set);
  end_topic();

  job_topic();
  name_topic();

  begin_topic({"MY NAME IS", "I AM", "I'M"});
  write_topic_text(kPleasedToMeet);
  end_topic();
  // A second topic keyed by the player's own name in upper case, so naming oneself gets its own
  // reply.
  add_topic_line(ascii_upper(player_name()));
  add_topic_line("*START*");
  write_topic_text(kQuiteAName);
  end_topic();

  begin_topic({"BYE", "SO LONG", "FAREWELL", "SEE YOU"});
  add_topic_line("%QUIT");
  // Spouses get a fixed farewell. Everyone else's farewell depends on attitude.
  if (p.relation == kRelationSpouse)
    write_topic_text(kSpouseFarewell);
  else
    write_by_attitude(kFarewells);
  end_topic();

  greet_topic();

  begin_topic({"YES"});
  write_topic_text(kYes);
  add_topic_line("%C_CLEAR");
  end_topic();
  begin_topic({"NO"});
  write_topic_text(kNo);
  add_topic_line("%C_CLEAR");
  end_topic();
}

void greet_topic() {
  const Creature& p = partner();
  begin_topic({"GREET"});
  write_topic_text(kGreetingLabel);
  // A spouse's greeting is the whole topic: it closes and returns before the general greeting
  // lines.
  if (p.relation == kRelationSpouse) {
    spouse_greeting();
    end_topic();
    return;
  }
  write_by_attitude(kGreetings);
  const std::string shown = field_text(p.shown_name);
  int affection = 0;
  // Only a woman whose shown name contains "aiden" is judged for affection. Anyone else keeps
  // affection 0.
  if (p.relation == kRelationWoman && shown.find("aiden") != std::string::npos) {
    affection = maiden_affection();
    // Affection 1 to 5 picks kAffection set 0 to 4.
    if (affection >= 1) write_one_of(kAffection, affection - 1);
    if (affection == 5) {
      offer_one_of(kAskMarriage, ",COME MARRY ME");
    } else if (affection >= 1) {
      offer_one_of(kMissedYou, ",I LIKE YOU");
      offer_one_of(kPrettySight, ",I LIKE YOU");
    }
  }
  // A shown name with an apostrophe gets no "WHO ARE YOU" offer.
  if (shown.find('\'') == std::string::npos) offer_one_of(kAskWhoAreYou, ",WHO ARE YOU");
  write_topic_text(kTellMyName, 0, player_name());
  add_topic_line(",MY NAME IS " + player_name());
  write_topic_text(kAskJob);
  add_topic_line(",WHAT IS YOUR JOB");
  // Scores from 2 to 99 add no meeting line.
  if (p.adventure_score == 0)
    write_by_attitude(kFirstMeeting);
  else if (p.adventure_score == 1)
    write_topic_text(kMeetingSomeone);
  else if (p.adventure_score >= 100)
    write_by_attitude(kKnownMeeting);
  end_topic();
  // The marriage topic exists only when this greeting offered it, that is, at full affection.
  if (affection == 5) {
    begin_topic({"MARRY ME"});
    write_topic_texts(kMarryMe);
    add_topic_line("%MARRIAGE");
    end_topic();
  }
}

void spouse_topics() {
  if (partner().relation != kRelationSpouse) return;
  begin_topic({"I LOVE YOU"});
  write_topic_text(kLoveYouToo);
  end_topic();
  begin_topic({"WAIT ME HERE"});
  write_topic_text(kSpouseWaits);
  add_topic_line("%WAITMODE ON");
  end_topic();
  begin_topic({"WE ARE GOING AWAY"});
  write_topic_text(kSpouseComes);
  add_topic_line("%WAITMODE OFF");
  end_topic();
}

void woman_topics() {
  if (partner().relation != kRelationWoman) return;
  begin_topic({"I LIKE YOU"});
  for (int set = 0; set < 3; ++set) write_one_of(kBlush, set);
  write_topic_text(kWomanBye);
  add_topic_line("%QUIT");
  end_topic();
  begin_topic({"I LOVE YOU"});
  write_topic_text(kLoveYouToo);
  end_topic();
}

void food_and_water_topics() {
  const KnowledgeState& k = knowledge_state;
  begin_topic({"NEED FOOD", "GIVE ME FOOD", "SOMETHING TO EAT", "I AM STARVING", "I AM HUNGRY"});
  // The provision values come from knowledge_state, which read_provisions fills from EQU.DAT
  // before the topics are written.
  if (k.player_food > 2.0) {
    write_topic_texts(kEnoughFood);
  } else if (k.partner_food < 1.0 || k.partner_food_count == 1) {
    write_topic_texts(kNoFoodToShare);
  } else {
    write_topic_text(kSharingFood);
    add_topic_line("%GIVE FOOD");
    write_topic_text(kFoodGiven);
  }
  end_topic();

  // Thirst is opened by hand, the same way as the business topic.
  add_topic_line("I AM THIRSTY\nNEED WATER\nSOMETHING TO DRINK\nGIVE ME WATER");
  add_topic_line("*START*");
  // player_drink is the 0/1 flag, so any filled container counts as enough.
  if (k.player_drink >= 1.0) {
    write_topic_text(kEnoughDrink);
  } else if (k.partner_drink_count == 1) {
    write_topic_texts(kNoDrinkToShare);
  } else if (k.partner_drink == 0) {
    write_topic_text(kNothingToDrink);
  } else {
    write_topic_text(kSharingDrink);
    add_topic_line("%GIVE WATER");
    write_topic_text(kDrinkGiven);
  }
  end_topic();
}

void command_topic() {
  begin_topic({"I COMMAND YOU"});
  write_topic_text(is_companion() ? kCompanionCommanded : kCommanded);
  // Each kCommands line i is followed by the matching offer at the same index.
  constexpr const char* kCommandTopics[] = {",WAIT A MOMENT", ",WAIT HERE", ",MOVE FREELY", ",GO AWAY"};
  for (int i = 0; i < 4; ++i) {
    write_topic_text(kCommands, i);
    add_topic_line(kCommandTopics[i]);
  }
  end_topic();
}

void healer_topics() {
  if (partner().relation == kRelationMedicineMan) {
    begin_topic({"HEAL ME", "CURE ME", "HELP", "HEALING", "MY WOUND", "MY INJUR"});
    if (player_is_hurt()) {
      add_topic_line("%HEALING_REQ");
      write_topic_texts(kHealingAsked);
    } else {
      write_topic_texts(kNothingToHeal);
    }
    end_topic();
  }
  // Unlike healing, the song topic is written for every partner.
  add_topic_line("SING FOR ME\nSONG\nPOEM");
  add_topic_line("*START*");
  write_topic_text(kSongStarts);
  add_topic_line("%POEM");
  write_topic_text(kSongEnds);
  end_topic();
}

void give_animal_topic() {
  begin_topic({"GIVE ME ANIMAL"});
  // The same "&" line and "%ANIMAL" pair that animal_topic writes, here with the number 2 and a
  // horse.
  add_topic_line("&2");
  add_topic_line("%ANIMAL HORSE");
  end_topic();
}

}  // namespace ndv
