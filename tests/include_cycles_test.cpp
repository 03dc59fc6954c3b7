// No two files of the games include each other, directly or through others: the
// sources of ndv/, classic/ and caveforg/ (but their tests/, bench/ and standins/
// folders) form layers. A .h file and the .cpp of the same name count as one
// file, so a header and its code may include what the other needs. A failure
// names the files of each cycle; ndv/README.md and classic/README.md tell which
// folder may include which, and no file includes one of a folder above its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/game_code.h"

namespace {

namespace fs = std::filesystem;

// File (its path without the extension) -> the files it includes.
using IncludeGraph = std::map<std::string, std::set<std::string>>;

// The groups of files that reach each other through their includes (the
// strongly connected components with more than one file), each sorted.
std::vector<std::vector<std::string>> include_cycles(const IncludeGraph& graph) {
  std::map<std::string, int> index, low;
  std::vector<std::string> stack;
  std::set<std::string> on_stack;
  std::vector<std::vector<std::string>> cycles;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    index[v] = low[v] = next++;
    stack.push_back(v);
    on_stack.insert(v);
    if (auto it = graph.find(v); it != graph.end()) {
      for (const std::string& w : it->second) {
        if (!graph.count(w)) continue;
        if (!index.count(w)) {
          visit(w);
          low[v] = std::min(low[v], low[w]);
        } else if (on_stack.count(w)) {
          low[v] = std::min(low[v], index[w]);
        }
      }
    }
    if (low[v] != index[v]) return;
    std::vector<std::string> group;
    std::string w;
    do {
      w = stack.back();
      stack.pop_back();
      on_stack.erase(w);
      group.push_back(w);
    } while (w != v);
    if (group.size() > 1) {
      std::sort(group.begin(), group.end());
      cycles.push_back(group);
    }
  };
  for (const auto& [file, includes] : graph)
    if (!index.count(file)) visit(file);
  std::sort(cycles.begin(), cycles.end());
  return cycles;
}

using game_code::skipped;

// The include graph of the game sources, by paths from the top of the tree.
IncludeGraph game_include_graph() {
  const fs::path root = NDV_SOURCE_DIR;
  const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)\.(h|cpp)")re");
  IncludeGraph graph;
  for (const char* folder : {"ndv", "classic", "caveforg"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const fs::path& path = entry.path();
      if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) continue;
      const fs::path relative = fs::relative(path, root);
      if (skipped(relative)) continue;
      const std::string file = relative.parent_path().string() + "/" + relative.stem().string();
      std::set<std::string>& includes = graph[file];
      std::ifstream in(path);
      std::string line;
      std::smatch m;
      while (std::getline(in, line))
        if (std::regex_search(line, m, include) && m[1] != file) includes.insert(m[1]);
    }
  }
  return graph;
}

std::string joined(const std::vector<std::string>& files) {
  std::string text;
  for (const std::string& f : files) text += (text.empty() ? "" : ", ") + f;
  return text;
}

TEST(IncludeCycles, NoGameFilesIncludeEachOther) {
  const IncludeGraph graph = game_include_graph();
  ASSERT_GT(graph.size(), 100u) << "the scan found the game sources";
  for (const std::vector<std::string>& cycle : include_cycles(graph))
    ADD_FAILURE() << "these files include each other, directly or through others: " << joined(cycle)
                  << "; see ndv/README.md for the layers";
}

// A program's folders by their layer, from its README's table.
using Layers = std::map<std::string, int>;
// ndv's seven folders; the three rule folders share one layer.
const Layers kNdvLayers = {
    {"ndv/base", 1},  {"ndv/interface", 2}, {"ndv/world", 3}, {"ndv/creatures", 3},
    {"ndv/items", 3}, {"ndv/talk", 4},      {"ndv/shell", 5},
};
// classic's three folders: the core, the places on it, the program on both.
const Layers kClassicLayers = {{"classic/core", 1}, {"classic/places", 2}, {"classic/program", 3}};

// The layer of a file's folder, 0 outside the program's folders.
int layer_of(const Layers& layers, const std::string& file) {
  const auto it = layers.find(file.substr(0, file.rfind('/')));
  return it == layers.end() ? 0 : it->second;
}

// Each include of a file of the program's folders that reaches a folder above its own.
std::vector<std::string> upward_includes(const IncludeGraph& graph, const Layers& layers) {
  std::vector<std::string> found;
  for (const auto& [file, includes] : graph)
    for (const std::string& included : includes)
      if (layer_of(layers, file) && layer_of(layers, included) > layer_of(layers, file))
        found.push_back(file + " -> " + included);
  return found;
}

TEST(IncludeCycles, NoNdvFolderIncludesAFolderAboveIt) {
  for (const std::string& include : upward_includes(game_include_graph(), kNdvLayers))
    ADD_FAILURE() << include << " reaches a folder above its own; see ndv/README.md for the layers";
  EXPECT_EQ(upward_includes({{"ndv/world/a", {"ndv/shell/b", "ndv/items/c", "ndv/base/d"}},
                             {"ndv/base/d", {"ndv/interface/e"}},
                             {"ndv/shell/b", {"ndv/talk/f", "platform/pc"}}},
                            kNdvLayers),
            (std::vector<std::string>{"ndv/base/d -> ndv/interface/e", "ndv/world/a -> ndv/shell/b"}));
}

TEST(IncludeCycles, NoClassicFolderIncludesAFolderAboveIt) {
  const IncludeGraph graph = game_include_graph();
  for (const std::string& include : upward_includes(graph, kClassicLayers))
    ADD_FAILURE() << include << " reaches a folder above its own; see classic/README.md for the layers";
  // A folder of classic's code outside the table would escape the check.
  for (const auto& [file, includes] : graph) {
    if (file.rfind("classic/", 0) == 0) {
      EXPECT_GT(layer_of(kClassicLayers, file), 0) << file << " lies in no folder of classic/README.md's table";
    }
  }
  EXPECT_EQ(upward_includes({{"classic/core/a", {"classic/places/b", "classic/core/c", "classic/program/d"}},
                             {"classic/places/b", {"classic/core/c", "classic/program/d"}},
                             {"classic/program/d", {"classic/places/b", "classic/core/c", "platform/pc"}},
                             {"classic/tests/t", {"classic/program/d"}}},
                            kClassicLayers),
            (std::vector<std::string>{"classic/core/a -> classic/places/b", "classic/core/a -> classic/program/d",
                                      "classic/places/b -> classic/program/d"}));
}

// Every source file of a program's folder named in its README's "Files"
// section, so that a newcomer finds any file's code from the README.
std::vector<std::string> files_missing_from_readme(const IncludeGraph& graph, const std::string& folder,
                                                   const std::string& readme) {
  std::vector<std::string> missing;
  for (const auto& [file, includes] : graph) {
    if (file.rfind(folder + "/", 0) != 0) continue;
    const std::string name = file.substr(file.rfind('/') + 1);
    if (readme.find("`" + name + "`") == std::string::npos) missing.push_back(file);
  }
  return missing;
}

TEST(IncludeCycles, EverySourceFileIsNamedInItsFoldersReadme) {
  const IncludeGraph graph = game_include_graph();
  for (const char* folder : {"ndv", "classic", "caveforg"}) {
    std::ifstream in(fs::path(NDV_SOURCE_DIR) / folder / "README.md");
    ASSERT_TRUE(in) << folder << "/README.md is readable";
    const std::string readme{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::vector<std::string> missing = files_missing_from_readme(graph, folder, readme);
    EXPECT_TRUE(missing.empty()) << "not named in " << folder << "/README.md: " << joined(missing)
                                 << "; add each as `name` with a few words to the README's \"Files\" section";
  }
  EXPECT_EQ(files_missing_from_readme({{"ndv/world/weather", {}}, {"ndv/items/tracks", {}}, {"classic/core/x", {}}},
                                      "ndv", "`weather` and tracks"),
            (std::vector<std::string>{"ndv/items/tracks"}));
}

TEST(IncludeCycles, TheCheckFindsEveryCycleAndOnlyCycles) {
  const struct {
    const char* what;
    IncludeGraph graph;
    std::vector<std::vector<std::string>> cycles;
  } cases[] = {
      {"a chain", {{"a", {"b"}}, {"b", {"c"}}, {"c", {}}}, {}},
      {"two files", {{"a", {"b"}}, {"b", {"a"}}}, {{"a", "b"}}},
      {"through a third", {{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}, {"d", {"a"}}}, {{"a", "b", "c"}}},
      {"two apart", {{"a", {"b"}}, {"b", {"a"}}, {"c", {"d"}}, {"d", {"c", "a"}}}, {{"a", "b"}, {"c", "d"}}},
      {"a diamond", {{"a", {"b", "c"}}, {"b", {"d"}}, {"c", {"d"}}, {"d", {}}}, {}},
      {"outside files", {{"a", {"platform/pc"}}, {"b", {"a"}}}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(include_cycles(c.graph), c.cycles) << c.what;
}

}  // namespace
