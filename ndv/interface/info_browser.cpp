#include "ndv/interface/info_browser.h"

namespace ndv {

std::array<std::string, kInfoTopics> game_info_index;
std::string last_page_topic;
InfoLinks info_links;

void show_info_hint(std::string_view, std::string_view, int) {}
void show_info_topic(std::string_view) {}

}  // namespace ndv
