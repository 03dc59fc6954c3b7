// coursetasks: writes a game-course file (WILD.TAS, HUNT.TAS, MISC.TAS) from
// its readable source (data/course/*.txt).
//
//   coursetasks SOURCE.txt OUTPUT.TAS PICTURES
//
// The source, one "key: value" a line ("#" starts a comment line):
//   course: TITLE                 first, once
//   task: TITLE                   25 times, each followed by its lines:
//     brief: TEXT                 up to three lines telling the task
//     goal: CODE                  the event that accomplishes it
//     done: TEXT                  up to two lines said when it is done
//     picture: NAME.PCX           optional, shown when it is done; a picture
//                                 the game has (its source in PICTURES)
//     reward: CODE                optional, the feature given (0 none)
//   completion: KIND              last, the completion reward's kind 1..3
// Every text and picture fits the place the task screen gives it
// (ndv/shell/task_screen_layout.h): the course's title its box over the list
// of tasks, a task's title its line of that list, a brief or done line the box
// at the top, the picture the landscape left of the panel behind the list.
// The file is 27 records of 683 bytes: record 0 the course's title, 1..25 the
// tasks, 26 the completion (goal 0, reward the kind). Texts end with a zero
// inside their fields: titles 100 bytes, brief lines 120, done lines 100,
// the picture 15; the goal at 460 and the reward at 679 are little-endian.
// Exit code 0 on success, 1 when the source has faults, 2 on a usage or
// output error.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/tools/support/datatool.h"
#include "ndv/shell/task_screen_layout.h"

namespace {

namespace layout = ndv::task_screen_layout;

constexpr size_t kRecordBytes = 683;
// What the screen shows fits its field with the zero that ends it.
static_assert(layout::kCourseTitleLetters < 100 && layout::kTaskTitleLetters < 100 && layout::kTopLineLetters < 100);
constexpr int kTasks = 25;

// The events the game reports, and the features a task may give.
const std::set<int> kEvents = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21,
                               22, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42,
                               43, 44, 45, 47, 48, 49, 50, 51, 52, 53, 54, 56, 57, 58, 59, 60, 61, 62};
const std::set<int> kFeatures = {0,    1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009,
                                 1010, 1011, 1022, 1023, 1024, 1025, 1026, 1027, 1029, 1030};

struct Task {
  int line = 0;
  std::string title;
  std::vector<std::string> brief, done;
  std::optional<int> goal;
  std::string picture;
  int reward = 0;
};

std::optional<int> number_of(const std::string& text) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  return std::stoi(text);
}

std::string record(const std::string& title, const std::vector<std::string>& brief, int goal,
                   const std::vector<std::string>& done, const std::string& picture, int reward) {
  datatool::Bytes b;
  b.text(title, 100);
  for (size_t i = 0; i < 3; ++i) b.text(i < brief.size() ? brief[i] : "", 120);
  b.i32(goal);
  for (size_t i = 0; i < 2; ++i) b.text(i < done.size() ? done[i] : "", 100);
  b.text(picture, 15);
  b.i32(reward);
  return b.str();
}

}  // namespace

int main(int argc, char** argv) {
  datatool::Diagnostics diag("coursetasks");
  if (argc != 4) return diag.usage("coursetasks SOURCE.txt OUTPUT.TAS PICTURES");
  std::optional<datatool::Source> src = datatool::read_source(argv[1], diag);
  if (!src) return diag.exit_code();
  const std::string& file = src->name;

  std::string course;
  std::optional<int> completion;
  std::vector<Task> tasks;
  for (const datatool::Line& line : src->lines) {
    const std::string text(datatool::trim(line.text));
    if (text.empty() || text[0] == '#') continue;
    const size_t colon = text.find(':');
    if (colon == std::string::npos) {
      diag.error(file, line.number, "a line is \"key: value\"");
      continue;
    }
    const std::string key = text.substr(0, colon);
    const std::string value(datatool::trim(text.substr(colon + 1)));
    // The letters the task screen shows of it, and where.
    auto fits = [&](int letters, const char* where) {
      if (value.size() <= size_t(letters)) return true;
      diag.error(file, line.number,
                 key + ": holds at most " + std::to_string(letters) + " characters, as many as " + where + " shows");
      return false;
    };
    if (key == "course") {
      if (!course.empty() || !tasks.empty()) diag.error(file, line.number, "course: comes once, first");
      if (value.empty()) diag.error(file, line.number, "course: needs a title");
      if (fits(layout::kCourseTitleLetters, "its box over the list of tasks")) course = value;
      continue;
    }
    if (key == "completion") {
      const std::optional<int> kind = number_of(value);
      if (!kind || *kind < 1 || *kind > 3) diag.error(file, line.number, "completion: is a kind 1..3");
      else completion = kind;
      continue;
    }
    if (key == "task") {
      if (completion) diag.error(file, line.number, "task: after completion:");
      if (value.empty()) diag.error(file, line.number, "task: needs a title");
      Task t;
      t.line = line.number;
      if (fits(layout::kTaskTitleLetters, "its line of the list of tasks")) t.title = value;
      tasks.push_back(t);
      continue;
    }
    if (tasks.empty()) {
      diag.error(file, line.number, key + ": belongs to a task:");
      continue;
    }
    Task& t = tasks.back();
    if (key == "brief") {
      if (t.brief.size() == 3) diag.error(file, line.number, "a task has at most three brief: lines");
      else if (fits(layout::kTopLineLetters, "the task's box")) t.brief.push_back(value);
    } else if (key == "done") {
      if (t.done.size() == 2) diag.error(file, line.number, "a task has at most two done: lines");
      else if (fits(layout::kTopLineLetters, "the task's box")) t.done.push_back(value);
    } else if (key == "goal") {
      const std::optional<int> goal = number_of(value);
      if (!goal || !kEvents.count(*goal)) diag.error(file, line.number, "goal: '" + value + "' is no event code");
      else t.goal = goal;
    } else if (key == "picture") {
      const bool pcx = value.size() > 4 && value.compare(value.size() - 4, 4, ".PCX") == 0;
      if (!pcx || value.size() > 12 || value.find_first_of("\\/:") != std::string::npos)
        diag.error(file, line.number, "picture: is a NAME.PCX of at most 12 characters");
      else if (const auto size = datatool::game_picture(argv[3], value); !size)
        diag.error(file, line.number, "the game has no picture " + value);
      else if (size->width > layout::kPictureMaxWidth || size->height > layout::kPictureMaxHeight)
        diag.error(file, line.number,
                   value + " is " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                       ": the task screen shows a picture of at most " + std::to_string(layout::kPictureMaxWidth) +
                       " x " + std::to_string(layout::kPictureMaxHeight) + " left of the panel behind the list of tasks");
      else t.picture = value;
    } else if (key == "reward") {
      const std::optional<int> reward = number_of(value);
      if (!reward || !kFeatures.count(*reward)) diag.error(file, line.number, "reward: '" + value + "' is no feature code");
      else t.reward = *reward;
    } else {
      diag.error(file, line.number, "unknown key " + key + ":");
    }
  }
  if (course.empty()) diag.error(file, 0, "no course: line");
  if (!completion) diag.error(file, 0, "no completion: line");
  if (tasks.size() != size_t(kTasks))
    diag.error(file, 0, "a course has 25 tasks, not " + std::to_string(tasks.size()));
  for (const Task& t : tasks)
    if (!t.goal) diag.error(file, t.line, "the task has no goal:");
  if (!diag.ok()) return diag.report();

  std::string out = record(course, {}, 0, {}, "", 0);
  for (const Task& t : tasks) out += record(t.title, t.brief, *t.goal, t.done, t.picture, t.reward);
  out += record("Course completed", {}, 0, {}, "", *completion);
  if (out.size() != kRecordBytes * (kTasks + 2)) return diag.fail("record size"), diag.exit_code();
  return datatool::write_output(argv[2], out, diag) ? 0 : diag.exit_code();
}
