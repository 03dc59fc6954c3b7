#include "ndv/talk/general_topics.h"

#include <algorithm>
#include <cstdio>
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

// ---- Directions ----------------------------------------------------------

constexpr Phrasings kNoLakes = {"No lakes here as far as I know.", "I haven't seen any lakes around here.",
                                "According to my information there are no lakes here."};
constexpr Phrasings kLakeHere = {"Yes. There is a lake here.", "You can find a lake here indeed.",
                                 "There is a lake around here. I know it. I've been there."};
constexpr Phrasings kAskWhereLake = {";Where? Where?", ";Do you know where it is?", ";How can I get there?"};
constexpr Phrasings kHiddenCaveHere = {
    "Well...It's very strange but people talk about some hidden cave around here.",
    "There is an very old, gloomy and somewhat hidden cave here.",
    "Yes. I once heard about some hidden cave which should be around here somewhere."};
constexpr Phrasings kCaveHere = {"Yes, there is at least one cave around here.",
                                 "Cave...hmm...let me think. Yes, I think there is one.",
                                 "It's common knowledge that there is a cave somewhere at this region."};
constexpr Phrasings kAskWhereCave = {";Whoa! Where is it?", ";Wow! Can you tell me where it is?",
                                     ";Do you know where it is?"};
constexpr Phrasings kNoCaves = {
    "Well I'm not too sure about this but I don't know if there are any caves around here.",
    "According to my knowledge there should be no caves around.", "No. No caves here. I think."};
constexpr Phrasings kAskWayToVillage = {";Do you know where I could find a village?",
                                        ";Could you inform me where I can find a village?",
                                        ";How can I find my way to the village?"};
constexpr Phrasings kNoWayToVillage = {
    "I don't know the way to the village. Sorry.", "You are asking too much. I really don't know.",
    "I've been trying to find the village but haven't succeeded yet. I'm sorry but I can't help you."};
constexpr Phrasings kWayToVillage = {"Let's see now...I'm not very sure about this but I think that ",
                                     "If I remember right ", "I'm not very good at giving directions but "};
constexpr Phrasings kAskAboutRegion = {";Are you familiar with this region?",
                                       ";I'm pretty lost. Could you tell me about this region?",
                                       ";Could you tell me something about this region?"};
constexpr Phrasings kAskAboutVillage = {";I'm curious about this village.",
                                        ";What if we talked about this village?",
                                        ";I have some questions about this village."};
constexpr Phrasings kAskLookingFor = {";I'm looking for ... ?", ";Is there any ... around?",
                                      ";Do you know where I can find ... ?"};
constexpr Phrasings kAskItem = {";There is this item I'm looking for...", ";I'm looking for a specific item...",
                                ";I want to have this item..."};
constexpr Phrasings kAskRegionName = {";What is this area?", ";What do they call this area?",
                                      ";Where on earth am I?"};
constexpr Phrasings kAskColonized = {";Is this area colonized?", ";Are there any people around here?",
                                     ";Can I find some settlements here?"};
constexpr Phrasings kLikeVillage = {"I like it around here.", "To me this is good place to be.",
                                    "I am very happy with this village and the people here."};
constexpr Phrasings kAskMore = {"Do you have anything special in your mind?", "Go on, ask me more, if you wish.",
                                "I know this village quite well. Just ask if you need to know more."};
constexpr Phrasings kAskTrading = {";How about trading opportunities around here?",
                                   ";I'm particularly interested in getting some equipment here.",
                                   ";What kind of place is this when it comes to trading?"};
constexpr Phrasings kVisitCraftsmen = {
    "I'd suggest you go and visit them. That's the best way to see how things are.",
    "Just go on and see what they can offer to you.",
    "I don't know what you are looking for so it's hard for me to say how they can fulfill your needs."};
constexpr Phrasings kNoCraftsmen = {
    "There are no special craftsmen around here. You may try to trade with the people.",
    "If you need something you should ask from the people.",
    "No craftsmen here. We trade goods between the people. You should try that too."};
constexpr Phrasings kAskVillage = {";A village.", ";Some people...a village or something like that.",
                                   ";Villages, settlements...some inhabitation."};
constexpr Phrasings kAskLake = {";A lake.", ";Some lake.", ";Water. Lake, pond or a river."};
constexpr Phrasings kAskCave = {";A cave.", ";Some caves.", ";A cave or something like that."};

// ---- Help ----------------------------------------------------------------

constexpr Phrasings kTooBusy = {"I have too much to do around here. I can't come with you now.",
                                "Sorry but I got no time for any journeys right now.",
                                "I'm happy here. World out there is not for me."};
constexpr Phrasings kAskSomeoneElse = {"Ask someone else. I am sorry but I'll stay here.",
                                       "I am sure you can find someone else to walk with you.",
                                       "There are far more better companions than me out there."};
constexpr Phrasings kInterested = {"You just got me interested.",
                                   "I don't promise you anything yet but let's talk about it.",
                                   "Hmm...that doesn't sound so bad. I just need to know some more."};
constexpr Phrasings kWhatCompanion = {"What kind of companion do you exactly need?",
                                      "Tell me a bit more about your plans?",
                                      "Where are you going then? What are you up to?"};
// The plans of a short trip together, each asked as "COM0".
constexpr Phrasings kCompanyPlans[] = {
    {";I would like to go hunting.", ";Let's say that I'm going hunting.", ";I'm going on a short hunting trip."},
    {";I'm going fishing.", ";I have thought about short fishing trip.",
     ";Fishing. A short fishing trip. That's what I am up to."},
    {";I would just like to wander around a little.", ";I'm going on a short journey - not very far.",
     ";I'd like to wander around a little and it's boring alone."},
};
// The adventures, asked as "FEL0".."FEL3".
constexpr Phrasings kFellowPlans[] = {
    {";Let's kill some Njerpez!", ";My plan is to find and attack the damn Njerpez!",
     ";Njerpezit! I'm after their heads!"},
    {";I'm going to explore a cave nearby.", ";Let's go explore some caves!",
     ";I have planned to entirely explore some gloomy cave."},
    {";I'm after some criminals.", ";I am chasing robbers.", ";I've planned to catch some criminals."},
    {";I'm talking about short expedition into the wilderness.",
     ";I'm going into the wilderness. For a short expedition.",
     ";I'm talking about a short wilderness expedition."},
};
constexpr Phrasings kRudeNoHelp = {
    "Go ask someone else. I am rude and unkind person!",
    "I won't waste my time helping. I got enough worries already.",
    "Move on...I don't have time to help you and even if did I wouldn't want to!"};
constexpr Phrasings kWillingToHelp = {
    "Let's see what I can do for you. What do you have on your mind?", "Tell me more - maybe I can help you.",
    "I would like to help you if I can. What do you exactly need me to do for you?"};
constexpr Phrasings kAskFood = {";I need some food.", ";I'm starving!", ";Could you give me something to eat?"};
constexpr Phrasings kAskWater = {";I need water.", ";I am very thirsty.", ";Do you have anything to drink?"};
constexpr Phrasings kAskFellow = {";I'm looking for a fellow adventurer.",
                                  ";I have an exciting adventure in my mind. Interested?",
                                  ";Do you like adventures? I'm looking for a company."};
constexpr Phrasings kAskCompany = {";I'm in a need of companion.", ";Would you like to wander with me a little.",
                                   ";I'm looking for a companion."};

// ---- Small talk ----------------------------------------------------------

constexpr Phrasings kThanks = {"Don't mention it. I'm happy if you are.", "You are most welcome.",
                               "I thank you too."};
constexpr Phrasings kRewardAccepted[] = {
    {"Very well then! That's how things shall be.", "Great! I am very happy!", "Good. Very good. For both of us."},
    {"I guess you know what to do from now on.",
     "I think have told you everything you need to know. Now just do what you have to do.",
     "Well...now go on and do what you need to do."},
    {"Your reward shall wait for you. And I sincerely hope you'll come back to me soon.",
     "You know what will wait for you.",
     "Come back to me to get what is yours when you have done your duty."},
};
constexpr Phrasings kJobOdd = {"Nothing really - and everything at the same time.",
                               "I just live my life - you should try that too.", "Boo! I am a ghost!"};
constexpr Phrasings kJobRude = {"Why does that interest you so much?",
                                "Actually that's not really your business...but...",
                                "Eh...well...how do I answer a question like that..."};
constexpr Phrasings kJobTrader = {
    "Look around you - that should explain you something.",
    "Currently we are surrounded by the things I'm into - you see?",
    "I'm some kind of a craftsman...from time to time I also trade the goods I've made."};
constexpr Phrasings kJobBard = {"I sing for those who are willing to listen.",
                                "I'm just a guy who likes to tell stories and sing songs.",
                                "I sing. That's what I do. Sometimes people even listen to me."};
constexpr Phrasings kAskSong = {";Could you sing for me?", ";I'd like to hear you singing?",
                                ";Could I hear your songs?"};
constexpr Phrasings kJobSoldier = {
    "When there are things to be solved around here it's me the people rely on.",
    "I'm getting old, can't do so much anymore but I'll try to work for the people and the families around here "
    "as much as I can.",
    "To say it shortly I keep up the law and order around here."};
constexpr Phrasings kJobAdventurer = {
    "Well...let's say that I seek adventures and excitement to my life.",
    "I'm just an adventurer. Wandering around and doing whatever I like to do.",
    "My job? I don't have one. I wander around and seek adventures."};
constexpr Phrasings kAskAdventure = {";Would you like get into a new adventure?",
                                     ";Are you interested in wandering with me?",
                                     ";Maybe we could seek adventures together."};
constexpr Phrasings kJobWoodsman[] = {
    {"I'm a hunter, woodsman...or whatever.", "I hunt animals for my living. Trading their hides and meat.",
     "I earn my daily meal by trading animal hide and meat."},
    {"I spend most of my weeks out in the wilderness.",
     "My job includes lots of wandering in the wilderness and I like that.",
     "Checking and setting traps, wandering around the wilderness. That's what I do."},
};
constexpr Phrasings kAskWander = {";Maybe we could wander around together?",
                                  ";You sound like a good companion for me.",
                                  ";Would you like to wander with me sometimes?"};
constexpr Phrasings kJobHealer = {
    "I make my living by healing and curing people.",
    "I'm a medicine man here. People reward me for healing them. That's how I live.",
    "I heal peoples wounds and cure their diseases."};
constexpr Phrasings kAskHealing = {";I need healing too!", ";Could you heal me too?",
                                   ";I think I need your help too."};
constexpr Phrasings kJobWoman = {
    "Women's work. Of course. I think you've heard the phrase. Women's work! Hah - what do then men know!",
    "That varies a lot but sometimes it feels like that in our house everything that needs to be done is left to "
    "me.",
    "Children, livestock, food and needleworks...those four things fill my days and I couldn't be more happy."};
constexpr Phrasings kJobChild = {
    "I don't have a one yet - I think. But I want to become a good hunter.", "I like fishing.",
    "I help my parents quite often. But do you know what? One day I'll become as strong and skilled as my "
    "father."};
constexpr Phrasings kNoJob = {
    "I have no special job. I do various things occasionally to earn my daily meal.",
    "Job? I don't have one. And I'm doing very fine.", "I just wander around and try to earn my daily meal somehow."};
// "YOUR NAME" by attitude 0..4: the reply, and whether the name is told.
struct NameReply {
  const char* text;
  bool tells_name;
};
constexpr NameReply kNameReplies[] = {
    {"That's something I've forgotten a long time ago.", false},
    {"You don't need to know that yet - maybe later if we get to know each others a bit more. ", false},
    {"Um...I'm %s. Why do you ask? Who are you?", true},
    {"%s - that's who I am. And who might you be?", true},
    {"They call me %s.", true},
};
// Farewells by attitude 0..3, then the one of everyone else.
constexpr const char* kFarewells[] = {"You go, me go, lets go! Bye!", "Begone!", "Well...bye then.", "Goodbye!",
                                      "Bye now and see you sometimes!"};

// ---- The greeting --------------------------------------------------------

constexpr const char* kGreetings[] = {"Hi there!", "Hmpf...", "Hi.", "Hello.", "Greetings!"};
constexpr Phrasings kAffection[] = {
    {"Hey, I remember you. I've seen you here before.", "Hih. It's you again.", "It's good to see you again."},
    {"Oh, you. It's always so nice to talk with you.", "Oh, how good it is to see you again.",
     "I'm glad you are here again."},
    {"You know, I've been thinking about you lately.",
     "I must say that you really make me happy. I like spending time with you.",
     "I'm so happy to see you again. I was worrying if you have forgotten me."},
    {"I've missed you. How do you feel about me?", "I've been thinking about you. Have you been thinking about me?",
     "You are so very special to me. I hope you feel the same way."},
    {"You know what... I'm falling in love with you.",
     "Don't go away anymore. I don't want to spend my days without you.", "Darling, I wan't to be your wife!"},
};
constexpr Phrasings kAskMarriage = {";Would you like to spend your life with me?", ";Come live with me, beauty!",
                                    ";I want to spend my life with you. Will you come with me?"};
constexpr Phrasings kMissedYou = {";I had to come back to you. I've missed you.",
                                  ";You are such a beautiful girl. I've been thinking about you a lot.",
                                  ";I can't get you out of my mind. I had to see you again."};
constexpr Phrasings kPrettySight = {";You are so pretty sight I had to come see you.",
                                    ";You are the best thing around here.",
                                    ";To me you are a very special kind of girl."};
constexpr Phrasings kAskWhoAreYou = {";Who are you?", ";What is your name?", ";Could you tell me who are you?"};
constexpr Phrasings kComeWithMe = {";Come with me, you sweet berry. We are going away.", ";Follow me, my precious.",
                                   ";Let's go, dear."};
constexpr Phrasings kWaitForMe = {";I'll go away for awhile. Wait here.", ";You'd better stay here for awhile.",
                                  ";Wait here for me - I'll be gone for awhile."};
// What the partner asks, by attitude 0..4 and then everyone else, of a first
// meeting (adventure score 0) and of one who knows the player (100 and up).
constexpr const char* kFirstMeeting[] = {"Have we met? Should we meet? Why do you greet me?",
                                         "Why on earth are you bothering me?", "What do you want from me?",
                                         "What's up?", "Can I help you?", "What can I do for you?"};
constexpr const char* kKnownMeeting[] = {"What do you funny fellow have in your mind?", "What now?", "Yes?",
                                         "I'm listening?", "Well? I am listening.",
                                         "What do you have in your mind now?"};

// ---- Women ---------------------------------------------------------------

constexpr Phrasings kBlush[] = {
    {"Hih. You make me blush talking like that.", "Shh! Somebody might be listening us.",
     "I hope you really mean what you are saying."},
    {"I wish I could talk with you longer, but I really must go now.",
     "I have much work to do today, so I can't stay with you now.",
     "But now I really must run, my family is waiting for me."},
    {"I hope to see you again as soon as possible.", "When do we meet again? Don't forget me.",
     "Come see me tomorrow if you can."},
};

Creature& partner() { return scene_creatures.partner_record; }
int knowledge() { return scene_creatures.partner_record.knowledge; }
bool in_settlement() { return knowledge_state.area_type == kAreaSettlement; }
bool is_companion() {
  return scene_creatures.partner_record.mode == kModePartyMember || scene_creatures.partner_record.relation == kRelationSpouse;
}

// The text for an attitude from a table whose last entry serves the others.
template <size_t N>
const char* by_attitude(const char* const (&texts)[N]) {
  return texts[std::min<size_t>(partner().attitude, N - 1)];
}

std::string with_name(const char* pattern, const std::string& name) {
  char text[200];
  std::snprintf(text, sizeof text, pattern, name.c_str());
  return text;
}

std::string player_name() { return field_text(player.name); }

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
  if (is_companion()) {
    add_topic_line("Aren't we walking together already?");
    add_topic_line("To me things appear to be that way already.");
  } else if (p.adventure_score >= 100) {
    add_topic_line("Ha,ha! I really think I'll pass this chance.");
    add_topic_line("I'm in a situation where you don't want to wander around too much.");
  } else if (p.patience < 2 || p.mode == kModeTrading || p.relation == kRelationSoldier ||
             p.relation == kRelationWoman || p.relation == kRelationChild) {
    add_reply_variant(kTooBusy);
    add_reply_variant(kAskSomeoneElse);
  } else {
    add_reply_variant(kInterested);
    add_reply_variant(kWhatCompanion);
    if (company) {
      for (const Phrasings& plan : kCompanyPlans) add_menu_choice(plan, ",COM0");
    } else {
      for (int kind = 0; kind < 4; ++kind) add_menu_choice(kFellowPlans[kind], ",FEL" + std::to_string(kind));
    }
  }
}

// "YOUR JOB": the trader's and the partner's work, or the lack of one.
void job_topic() {
  const Creature& p = partner();
  begin_topic({"YOUR JOB", "WHAT DO YOU DO FOR LIVING", "HOW DO YOU LIVE"});
  bool told = true;
  if (p.attitude == kAttitudeStrange) {
    add_reply_variant(kJobOdd);
  } else if (p.attitude == kAttitudeRude) {
    add_reply_variant(kJobRude);
  } else if (p.attitude == kAttitudeAngry) {
    add_topic_line("Currently I am very angry...");
  } else {
    told = false;
  }
  if (p.mode == kModeTrading) {
    add_reply_variant(kJobTrader);
    told = true;
  }
  switch (p.relation) {
    case kRelationForeignTrader:
      add_topic_line("We are here to get furs. We have come a long way.");
      add_topic_line("Would you like to trade with us? We have weapons and armours to trade.");
      add_topic_line(";Alright. Let's trade.");
      add_topic_line(",TRADE WITH ME");
      break;
    case kRelationBard:
      add_reply_variant(kJobBard);
      add_menu_choice(kAskSong, ",SING FOR ME");
      break;
    case kRelationSoldier: add_reply_variant(kJobSoldier); break;
    case kRelationAdventurer:
      add_reply_variant(kJobAdventurer);
      add_menu_choice(kAskAdventure, ",I NEED FELLOW");
      break;
    case kRelationWoodsman:
      add_reply_variant(kJobWoodsman[0]);
      add_reply_variant(kJobWoodsman[1]);
      add_menu_choice(kAskWander, ",I NEED COMPANY");
      break;
    case kRelationMedicineMan:
      add_reply_variant(kJobHealer);
      add_menu_choice(kAskHealing, ",HEAL ME");
      break;
    case kRelationWoman: add_reply_variant(kJobWoman); break;
    case kRelationChild: add_reply_variant(kJobChild); break;
    default:
      if (!told) add_reply_variant(kNoJob);
      break;
  }
  end_topic();
}

void name_topic() {
  const Creature& p = partner();
  begin_topic({"YOUR NAME", "WHO ARE YOU"});
  if (p.attitude == kAttitudeAngry) {
    add_topic_line("You'll die before you find it out.");
  } else if (p.attitude < std::size(kNameReplies)) {
    const NameReply& reply = kNameReplies[p.attitude];
    if (reply.tells_name) {
      add_topic_line("%ADD_IDENTITY");
      add_topic_line(with_name(reply.text, field_text(p.personal_name)));
    } else {
      add_topic_line(reply.text);
    }
  }
  end_topic();
}

void spouse_greeting() {
  Creature& p = partner();
  const bool has_food = carries_food(p);
  const int days_away = player.day_counter - p.day_stamp;
  if (!has_food && days_away > 4) {
    p.mode = kModeFleeing;
    add_topic_line("-sniff- I'm no wife to a man who doesn't care for me! -sniff-");
    add_topic_line("I've been starving and I've been cold. -sniff-");
    add_topic_line("And I -sniff- will leave you! -sniff- I can't stand this anymore!");
    add_topic_line("%ESCAPE");
    return;
  }
  const bool waiting = p.mode == kModeWaiting;
  if (!has_food) add_topic_line("I'm hungry, darling. If we have any food, give me some.");
  if (waiting && days_away > 1) add_topic_line("I'm so glad you are back, my love!");
  add_topic_line("What's on your mind, darling?");
  if (waiting)
    add_menu_choice(kComeWithMe, ",WE ARE GOING AWAY");
  else
    add_menu_choice(kWaitForMe, ",WAIT ME HERE");
}

}  // namespace

bool player_is_hurt() { return player.pain > 0; }

int maiden_affection() {
  const Creature& p = partner();
  const int talks = p.talks;
  int level = talks >= 20 ? 5 : talks >= 15 ? 4 : talks >= 10 ? 3 : talks >= 6 ? 2 : talks >= 4 ? 1 : 0;
  if (p.money > 100.0f) ++level;
  if (p.money > 200.0f) ++level;
  if (p.money > 300.0f) ++level;
  if (p.money < 200.0f && level > 4) level = 4;
  if (2 * p.visits < level) level = p.visits;
  if (talks < 15 && level > 4) level = 4;
  return std::min(level, 5);
}

namespace {

// Whether there is a lake near, and the way to it.
void lake_topics(int k) {
  begin_topic({"LOOKING FOR LAKE"});
  if (k < 3) {
    add_dont_know();
  } else if (!nearest_grid_feature(kFeatureWater)) {
    add_reply_variant(kNoLakes);
    add_familiarity();
  } else {
    add_reply_variant(kLakeHere);
    add_menu_choice(kAskWhereLake, ",WHERE IS THE LAKE");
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
  if (k <= 2) {
    add_dont_know();
  } else if (nearest_grid_feature(kFeatureCave)) {
    add_reply_variant(nearest_grid_feature(kFeatureHiddenCave) ? kHiddenCaveHere : kCaveHere);
    add_menu_choice(kAskWhereCave, ",WHERE IS THE CAVE");
  } else {
    add_reply_variant(kNoCaves);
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
  if (knowledge_state.settlement_known) add_menu_choice(kAskWayToVillage, ",WAY TO VILLAGE");
  end_topic();

  begin_topic({"WAY TO VILLAGE", "WHERE IS A VILLAGE", "WHERE CAN I FIND A VILLAGE"});
  if (k < 4) {
    add_reply_variant(kNoWayToVillage);
  } else if (knowledge_state.settlement_known) {
    add_reply_variant(kWayToVillage);
    add_directions(knowledge_state.settlement_cell.gx, knowledge_state.settlement_cell.gy);
  }
  end_topic();
}

// The guide's menu and what he tells of the region.
void guide_topics() {
  begin_topic({"SOME DIRECTIONS", "ME DIRECTIONS", "BE MY GUIDE", "GUIDE ME", "I NEED DIRECTIONS",
               "HELP IN DIRECTIONS"});
  add_topic_line("[my need of directions");
  add_familiarity();
  add_topic_line("What do you need to know?");
  add_menu_choice(kAskAboutRegion, ",ABOUT THIS REGION");
  if (in_settlement())
    add_menu_choice(kAskAboutVillage, ",ABOUT THIS VILLAGE");
  else
    add_menu_choice(kAskLookingFor, ",DO YOU KNOW WHERE IS");
  add_menu_choice(kAskItem, ",WHERE I CAN GET");
  end_topic();

  begin_topic({"ABOUT THIS REGION"});
  add_topic_line("[this region");
  add_familiarity();
  add_menu_choice(kAskRegionName, ",REGION NAME");
  add_menu_choice(kAskLookingFor, ",DO YOU KNOW WHERE IS");
  if (!in_settlement()) add_menu_choice(kAskColonized, ",INHABITATION");
  end_topic();

  begin_topic({"REGION NAME"});
  add_region_name_reply();
  end_topic();
}

// The village the player stands in and its craftsmen.
void village_topics() {
  begin_topic({"ABOUT THIS VILLAGE"});
  add_topic_line("[this village");
  add_reply_variant(kLikeVillage);
  add_reply_variant(kAskMore);
  add_menu_choice(kAskTrading, ",TRADING IN VILLAGE");
  end_topic();

  begin_topic({"TRADING IN VILLAGE"});
  if (const int shops = village_trading_topic(); shops > 0) {
    char text[120];
    std::snprintf(text, sizeof text, "Well, there are about %d skilled workmen around here producing varying goods.",
                  shops);
    add_topic_line(text);
    add_reply_variant(kVisitCraftsmen);
  } else {
    add_reply_variant(kNoCraftsmen);
  }
  add_topic_line(";I'm looking for one specific item.");
  add_topic_line(",WHERE I CAN GET");
  add_topic_line(";I'd like to get somekind of an animal.");
  add_topic_line(",ANIMAL");
  end_topic();
}

// The menu of places the player may be looking for.
void looking_for_topic() {
  begin_topic({"DO YOU KNOW WHERE IS", "WHERE CAN I FIND"});
  add_topic_line("[where I can find ...");
  add_topic_line("What are you looking for then?");
  if (!in_settlement()) add_menu_choice(kAskVillage, ",INHABITATION");
  add_menu_choice(kAskLake, ",LOOKING FOR LAKE");
  add_menu_choice(kAskCave, ",LOOKING FOR CAVE");
  end_topic();
}

}  // namespace

void directions_topics() {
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
  add_topic_line("[you helping me");
  if (p.patience < 2 || p.attitude < kAttitudeWary) {
    add_reply_variant(kRudeNoHelp);
  } else {
    add_reply_variant(kWillingToHelp);
    add_menu_choice(kAskFood, ",I NEED FOOD");
    add_menu_choice(kAskWater, ",I NEED WATER");
    if (p.mode != kModePartyMember) {
      add_menu_choice(kAskFellow, ",I NEED FELLOW");
      add_menu_choice(kAskCompany, ",I NEED COMPANY");
    }
  }
  end_topic();
}

void small_talk_topics() {
  const Creature& p = partner();
  add_topic_line("SELL\nBUY\nBUSINESS\n");
  add_topic_line("*START*");
  if (p.mode == kModeTrading) {
    add_topic_line("Let's do it this way...You can freely check out what I am selling");
    add_topic_line("and if you wish to buy something, pick it up and we'll talk about");
    add_topic_line("it. If you wish to sell something, drop it and I'll see if I want it.");
  } else {
    add_topic_line("I'm not interested in business.");
  }
  end_topic();

  begin_topic({"HELLO", "HI!", "GOOD DAY", "GREETINGS", "HI,"});
  add_topic_line("Hello,hello...");
  end_topic();
  begin_topic({"MORE"});
  add_topic_line("More what");
  end_topic();
  begin_topic({"HELP"});
  add_topic_line("Help what? Help who? Help! These words make my very confused!");
  end_topic();
  begin_topic({"THANKS", "THANK YOU"});
  add_reply_variant(kThanks);
  end_topic();

  begin_topic({"REW_ACC"});
  add_topic_line("@+");
  add_topic_line("@+");
  for (const Phrasings& line : kRewardAccepted) add_reply_variant(line);
  end_topic();

  job_topic();
  name_topic();

  begin_topic({"MY NAME IS", "I AM", "I'M"});
  add_topic_line("I'm pleased to meet you.");
  end_topic();
  add_topic_line(ascii_upper(player_name()));
  add_topic_line("*START*");
  add_topic_line("Quite a name you have! But that's fine with me.");
  end_topic();

  begin_topic({"BYE", "SO LONG", "FAREWELL", "SEE YOU"});
  add_topic_line("%QUIT");
  if (p.relation == kRelationSpouse)
    add_topic_line("Alright, darling. Let's talk more another time.");
  else
    add_topic_line(by_attitude(kFarewells));
  end_topic();

  greet_topic();

  begin_topic({"YES"});
  add_topic_line("Good! Very good!");
  add_topic_line("%C_CLEAR");
  end_topic();
  begin_topic({"NO"});
  add_topic_line("I'm sorry to hear that...");
  add_topic_line("%C_CLEAR");
  end_topic();
}

void greet_topic() {
  const Creature& p = partner();
  begin_topic({"GREET"});
  add_topic_line("[me greeting you");
  if (p.relation == kRelationSpouse) {
    spouse_greeting();
    end_topic();
    return;
  }
  add_topic_line(by_attitude(kGreetings));
  const std::string shown = field_text(p.shown_name);
  int affection = 0;
  if (p.relation == kRelationWoman && shown.find("aiden") != std::string::npos) {
    affection = maiden_affection();
    if (affection >= 1) add_reply_variant(kAffection[affection - 1]);
    if (affection == 5) {
      add_menu_choice(kAskMarriage, ",COME MARRY ME");
    } else if (affection >= 1) {
      add_menu_choice(kMissedYou, ",I LIKE YOU");
      add_menu_choice(kPrettySight, ",I LIKE YOU");
    }
  }
  if (shown.find('\'') == std::string::npos) add_menu_choice(kAskWhoAreYou, ",WHO ARE YOU");
  add_topic_line(with_name(";My name is %s.", player_name()));
  add_topic_line(with_name(",MY NAME IS %s", player_name()));
  add_topic_line(";What do you do for living?");
  add_topic_line(",WHAT IS YOUR JOB");
  if (p.adventure_score == 0)
    add_topic_line(by_attitude(kFirstMeeting));
  else if (p.adventure_score == 1)
    add_topic_line("It's so good to finally meet someone.");
  else if (p.adventure_score >= 100)
    add_topic_line(by_attitude(kKnownMeeting));
  end_topic();
  if (affection == 5) {
    begin_topic({"MARRY ME"});
    add_topic_line("Oh, I want to spend my life with you, darling!");
    add_topic_line("From now on I will be your wife and you'll be my beloved husband.");
    add_topic_line("%MARRIAGE");
    end_topic();
  }
}

void spouse_topics() {
  if (partner().relation != kRelationSpouse) return;
  begin_topic({"I LOVE YOU"});
  add_topic_line("I love you too.");
  end_topic();
  begin_topic({"WAIT ME HERE"});
  add_topic_line("I will stay here, but try come back soon.");
  add_topic_line("%WAITMODE ON");
  end_topic();
  begin_topic({"WE ARE GOING AWAY"});
  add_topic_line("Wherever we are going I'm walking by your side. Hold my hand as we walk.");
  add_topic_line("%WAITMODE OFF");
  end_topic();
}

void woman_topics() {
  if (partner().relation != kRelationWoman) return;
  begin_topic({"I LIKE YOU"});
  for (const Phrasings& line : kBlush) add_reply_variant(line);
  add_topic_line("Bye.");
  add_topic_line("%QUIT");
  end_topic();
  begin_topic({"I LOVE YOU"});
  add_topic_line("I love you too.");
  end_topic();
}

void food_and_water_topics() {
  const KnowledgeState& k = knowledge_state;
  begin_topic({"NEED FOOD", "GIVE ME FOOD", "SOMETHING TO EAT", "I AM STARVING", "I AM HUNGRY"});
  if (k.player_food > 2.0) {
    add_topic_line("Oh, really? You must have a great appetite then.");
    add_topic_line("I think that you really aren't in a need of food right now.");
  } else if (k.partner_food < 1.0 || k.partner_food_count == 1) {
    add_topic_line("I'm sorry to say this but I don't have enough food to share it with you.");
    add_topic_line("I'm also running out of food soon. I wish you luck!");
  } else {
    add_topic_line("Let's see what I can do for you. Let me check my pack...");
    add_topic_line("%GIVE FOOD");
    add_topic_line("I hope that will do some good for you!");
  }
  end_topic();

  add_topic_line("I AM THIRSTY\nNEED WATER\nSOMETHING TO DRINK\nGIVE ME WATER");
  add_topic_line("*START*");
  if (k.player_drink >= 1.0) {
    add_topic_line("You seem to be having enough something drink with you. I won't give anything!");
  } else if (k.partner_drink_count == 1) {
    add_topic_line("I'm sorry to say this but I need all my drinks for myself.");
    add_topic_line("I hope you will understand. I don't have lots to drinks either.");
  } else if (k.partner_drink == 0) {
    add_topic_line("Oops...I'm not carrying anything to drink with me. I'm very sorry but I can not help you.");
  } else {
    add_topic_line("Oh! That's bad. Let me check if I can help you.");
    add_topic_line("%GIVE WATER");
    add_topic_line("Here you go - drink that! It may not taste so good but it should extinguish your thirst.");
  }
  end_topic();
}

void command_topic() {
  begin_topic({"I COMMAND YOU"});
  add_topic_line(is_companion() ? "Yes, what should I do?" : "Yes?");
  add_topic_line(";Wait a moment...");
  add_topic_line(",WAIT A MOMENT");
  add_topic_line(";Wait here.");
  add_topic_line(",WAIT HERE");
  add_topic_line(";You can move about now.");
  add_topic_line(",MOVE FREELY");
  add_topic_line(";Go away!");
  add_topic_line(",GO AWAY");
  end_topic();
}

void healer_topics() {
  if (partner().relation == kRelationMedicineMan) {
    begin_topic({"HEAL ME", "CURE ME", "HELP", "HEALING", "MY WOUND", "MY INJUR"});
    if (player_is_hurt()) {
      add_topic_line("%HEALING_REQ");
      add_topic_line("So you want me to heal you?");
      add_topic_line("That's fine with me but you really have to reward it somehow.");
      add_topic_line("Let's say that you bring me some food and then I shall heal you.");
      add_topic_line("Alright? When you have delivered me food for couple of days we will talk more.");
      add_topic_line("Go now and come back with an armful of food!");
    } else {
      add_topic_line("Hmm...I honestly can not see any wounds in your body or");
      add_topic_line("any known diseases harming your life so I really can't help you.");
      add_topic_line("Maybe you should find a more skillful medicine man if you really");
      add_topic_line("feel being in a need of healing.");
    }
    end_topic();
  }
  add_topic_line("SING FOR ME\nSONG\nPOEM");
  add_topic_line("*START*");
  add_topic_line("So listen to me now as I sing you this song...");
  add_topic_line("%POEM");
  add_topic_line("...that's it. I hope you liked it and feel free to ask some more.");
  end_topic();
}

void give_animal_topic() {
  begin_topic({"GIVE ME ANIMAL"});
  add_topic_line("&2");
  add_topic_line("%ANIMAL HORSE");
  end_topic();
}

}  // namespace ndv
