// Where a kill test stops a run: not at every file-changing call of a long
// run, but at every call around each commit of a set of files (from a few
// calls before its mark is put in place until a few after the mark is
// removed, the set finished) and at calls spread evenly over the rest. One
// run without a fault names the calls; a run in a child process hands them on
// in a file.
#pragma once
#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos/file_faults_internal.h"

namespace pc::testing {

// The last part of a DOS or host path, in capitals.
inline std::string last_name_upper(const std::string& path) {
  std::string name = path.substr(path.find_last_of("\\/:") == std::string::npos ? 0 : path.find_last_of("\\/:") + 1);
  for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// Each commit of a set among the renames and removals `named` (what
// file_names_changed() gave): the call that put one of the `marks` in place
// and the one that removed it next, under its own name or the going name it
// takes as its set goes in ("~" for its last character), the set finished
// (`to` when the run ended before).
struct Commit {
  long marked = 0, finished = 0;
};
inline std::vector<Commit> commits_of(const std::vector<NamedFileChange>& named, const std::vector<std::string>& marks,
                                      long to) {
  std::vector<Commit> commits;
  for (size_t i = 0; i < named.size(); ++i) {
    if (named[i].removal || std::find(marks.begin(), marks.end(), last_name_upper(named[i].name)) == marks.end())
      continue;
    Commit commit{named[i].at, to};
    std::string going = last_name_upper(named[i].name);
    going.back() = '~';
    for (size_t j = i + 1; j < named.size(); ++j)
      if (named[j].removal &&
          (last_name_upper(named[j].name) == last_name_upper(named[i].name) || last_name_upper(named[j].name) == going)) {
        commit.finished = named[j].at;
        break;
      }
    commits.push_back(commit);
  }
  return commits;
}

// The calls numbered from `from` up to `to` (not `to` itself) that a kill test
// tries: every one from `around` before each commit to `around` after its
// set is finished (or, for a set of many files, `around` on each side of its
// commit and of its finish), and every `stride`-th of the rest, the first and
// the last among them.
inline std::vector<long> kill_points(long from, long to, const std::vector<Commit>& commits, long around, long stride) {
  std::set<long> points;
  for (const Commit& commit : commits) {
    const bool many = commit.finished - commit.marked > 6 * around;
    for (long at = commit.marked - around; at <= (many ? commit.marked : commit.finished) + around; ++at) points.insert(at);
    for (long at = commit.finished - around; at <= commit.finished + around; ++at) points.insert(at);
  }
  for (long at = from; at < to; at += std::max(1L, stride)) points.insert(at);
  points.insert(to - 1);
  std::vector<long> out;
  for (long at : points)
    if (at >= from && at < to) out.push_back(at);
  return out;
}

// The renames and removals as lines of a file, and back.
inline std::string named_changes_text(const std::vector<NamedFileChange>& named) {
  std::string text;
  for (const NamedFileChange& change : named)
    text += std::to_string(change.at) + (change.removal ? " - " : " > ") + change.name + "\n";
  return text;
}
inline std::vector<NamedFileChange> named_changes_of(const std::string& text) {
  std::vector<NamedFileChange> named;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    NamedFileChange change;
    const size_t space = line.find(' ');
    if (space == std::string::npos || line.size() < space + 3) continue;
    change.at = std::stol(line.substr(0, space));
    change.removal = line[space + 1] == '-';
    change.name = line.substr(space + 3);
    named.push_back(change);
  }
  return named;
}

}  // namespace pc::testing
