// The game-info browser: the game's hypertext manual in "GAME.NFO". A line
// ".NAME." opens the topic NAME; its page runs to the next line holding "***"
// (or the end of the file). On a page every word that names another topic is
// highlighted and offered as a link; the player follows links, goes back
// through a history, or types a topic by name.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ndv {

constexpr int kInfoTopics = 300;
constexpr int kInfoTopicLength = 39;
constexpr int kInfoHistory = 30;
constexpr int kInfoLinks = 44;  // two fixed links and up to 42 from the page

// The browser's topics and the way the player read them, for the whole run
// of the program.
struct InfoBrowserState {
  // The topic names in file order; an empty entry ends the list.
  std::array<std::string, kInfoTopics> game_info_index;
  // The topic of the last page read up to the end of the file.
  std::string last_page_topic;
  // The history, oldest first: the top is the last entry.
  std::array<std::string, kInfoHistory> info_history;
  // Where the next line of the page being drawn goes.
  int page_y = 50;
};
extern InfoBrowserState info_browser_state;

// Reads the topic names of "GAME.NFO": at most 300, each cut to 39 characters.
void load_info_topics();
// 1 when the upper-cased topic is a (non-empty) entry of the index.
int topic_in_index(std::string_view topic);
// Writes the topic to "GFX.NFO" and shows a hint box offering it on F1 (or
// clears the box when the topic is not in the index).
void show_info_hint(std::string_view topic, std::string_view text, int narrow);
// The wide hint box emptied: a notice drawn over it leaves no edge of the
// hint's lines beside its own box.
void clear_info_hint();
// Opens the browser on a topic from any screen and puts that screen back
// afterwards; "FILE" stands for the topic in "GFX.NFO".
void show_info_topic(std::string_view topic);
// The browser on a full screen.
void info_browser(std::string_view topic);
// 0 when the topic has no page, else 1 when the player leaves.
int show_info_page(std::string_view topic);
// 1 when the page was found and drawn.
int read_info_page(std::string_view topic);
// The next topic: a link's topic, "START", "" (previous), " " (free topic) or
// "QUIT".
std::string choose_link();
void push_history(std::string_view topic);
std::string pop_history();

// The links of the page drawn last: entries 0 and 1 are "START" and the way
// back, from 2 on the page's own links, each once.
struct InfoLinks {
  std::array<std::string, kInfoLinks> topics;
  int count = 2;
};
extern InfoLinks info_links;

// A topic a shown page line links to, and where it stands in the line.
struct LineLink {
  std::string topic;
  size_t at;
};
// The index topics a shown line (a blank and the page line) links to, in index
// order: each where it first occurs, when that is a whole word (a blank, comma,
// full stop or apostrophe before it and after it, or the line's end after it),
// and never the page's own topic.
std::vector<LineLink> find_line_links(std::string_view shown_line, std::string_view page_topic);
// Adds a link unless the list is full or holds it already.
void add_link(std::string_view topic);

}  // namespace ndv
