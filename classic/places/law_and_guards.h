// The law: the arrest when the law counter runs full and the judge's sentence;
// and the chat's dealings with the town's people: surrender, arrest, lead.
#pragma once

namespace classic {

void judge_criminal();
// Chat options 3, 4 and 5 on the talk partner; the lead and escort steps may
// set place_state.chat_option to 1 (talk on) or 4 (arrest).
void surrender_option();
bool arrest_option();
void lead_option();
void guard_follows();
void free_slave();
void escort_check();
void lead_to_wanted();

}  // namespace classic
