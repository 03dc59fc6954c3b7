// The run of a conversation: its opening by the reason it takes place, the
// loop of numbered or typed topics and the built-in answers to topics that no
// script knows.
#pragma once
#include <string>

namespace ndv {

// Why a conversation takes place.
enum TalkReason {
  kTalkGreet = 0, kTalkPartnerCame = 1, kTalkDeliverItem = 2, kTalkArrival = 3, kTalkNeedHelp = 4,
  kTalkDirections = 5, kTalkTrade = 6, kTalkCommand = 7, kTalkCompanionMorning = 10,
  kTalkOffer = 15, kTalkTeachRitual = 66,
};

// The partner record between the scene and the knowledge writer.
constexpr const char* kPartnerFile = "TEMP.CRE";
// Writes the partner record to kPartnerFile.
void write_partner_file();

// The palette colour of the menu's labels: a mid blood red that reads on black.
inline constexpr int kTopicLabelColour = 168;
// One topic: the scripts, then the built-in answers.
void handle_topic(std::string topic);
void conversation_opening();
void topic_loop();
// The whole conversation with the partner record (its "GENERAL.CHT" written):
// 0, or 1000 + the scene slot of an animal handed to the player.
int conversation(int item, int amount, int reason);

}  // namespace ndv
