// Game code reaches the machine only through the virtual PC: its sources
// (ndv/, classic/, caveforg/ but their tests/ and bench/ folders) include
// nothing of platform/ but "platform/pc.h" and call no host file or console
// function, since those bypass drive C:, its current folder, text mode and the
// front end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "tests/game_code.h"

namespace {

namespace fs = std::filesystem;

// The text with comments, string literals and character literals blanked, so
// that a word in a message or a note does not count.
std::string code_only(const std::string& text) {
  std::string out = text;
  size_t i = 0;
  while (i < out.size()) {
    if (out.compare(i, 2, "//") == 0) {
      while (i < out.size() && out[i] != '\n') out[i++] = ' ';
    } else if (out.compare(i, 2, "/*") == 0) {
      size_t end = out.find("*/", i + 2);
      end = end == std::string::npos ? out.size() : end + 2;
      for (; i < end; ++i)
        if (out[i] != '\n') out[i] = ' ';
    } else if (out[i] == '"' || out[i] == '\'') {
      const char quote = out[i++];
      while (i < out.size() && out[i] != quote && out[i] != '\n') {
        if (out[i] == '\\' && i + 1 < out.size()) out[i++] = ' ';
        out[i++] = ' ';
      }
      ++i;
    } else {
      ++i;
    }
  }
  return out;
}

struct Rule {
  const char* what;
  std::regex pattern;
  bool on_includes = false;  // looks at the #include lines as written
};

const std::vector<Rule>& rules() {
  static const std::vector<Rule> kRules = {
      {"host file streams", std::regex(R"(std::(i|o)?fstream\b|#\s*include\s*<fstream>)")},
      {"the host file system", std::regex(R"(std::filesystem|#\s*include\s*<filesystem>)")},
      {"host console streams", std::regex(R"(std::(cout|cerr|clog|cin)\b|#\s*include\s*<iostream>)")},
      {"C host files", std::regex(R"((^|[^\w:.>])(std::)?(fopen|freopen|fclose|fread|fwrite|fgets|fputs|fgetc|fputc|fseek|ftell|remove|rename|tmpfile)\s*\()")},
      {"C host console", std::regex(R"((^|[^\w:.>])(std::)?(printf|puts|putchar|getchar|vprintf|perror)\s*\(|\b(stdout|stderr|stdin)\b)")},
      {"host commands", std::regex(R"((^|[^\w:.>])(std::)?(system|popen|exec[lv]p?e?)\s*\()")},
      {"the machine's inner headers", std::regex(R"(^\s*#\s*include\s*"platform/(?!pc\.h")[^"]*")"), true},
  };
  return kRules;
}

using game_code::skipped;

TEST(GameSources, UseOnlyTheVirtualPc) {
  const fs::path root = NDV_SOURCE_DIR;
  size_t files = 0;
  for (const char* folder : {"ndv", "classic", "caveforg"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const fs::path& path = entry.path();
      if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) continue;
      if (skipped(fs::relative(path, root))) continue;
      ++files;
      std::ifstream in(path, std::ios::binary);
      const std::string raw(std::istreambuf_iterator<char>(in), {});
      const std::string code = code_only(raw);  // same length, same line breaks
      size_t line_start = 0;
      int line = 1;
      while (line_start < code.size()) {
        size_t end = code.find('\n', line_start);
        if (end == std::string::npos) end = code.size();
        const std::string text = code.substr(line_start, end - line_start);
        const std::string raw_text = raw.substr(line_start, end - line_start);
        for (const Rule& rule : rules())
          if (std::regex_search(rule.on_includes ? raw_text : text, rule.pattern))
            ADD_FAILURE() << fs::relative(path, root).string() << ":" << line << ": " << rule.what
                          << " in game code; use the virtual PC (platform/README.md)";
        line_start = end + 1;
        ++line;
      }
    }
  }
  EXPECT_GT(files, 3u) << "the scan found the game sources";
}

TEST(GameSources, TheScanSeesThroughCommentsAndStringsOnly) {
  auto flagged = [](const std::string& source) {
    const std::string code = code_only(source);
    for (const Rule& rule : rules())
      if (std::regex_search(rule.on_includes ? source : code, rule.pattern)) return true;
    return false;
  };
  EXPECT_TRUE(flagged("FILE* f = fopen(name, \"rb\");"));
  EXPECT_TRUE(flagged("std::ifstream in(path);"));
  EXPECT_TRUE(flagged("printf(\"%d\", x);"));
  EXPECT_TRUE(flagged("std::cout << x;"));
  EXPECT_TRUE(flagged("fprintf(stderr, \"x\");"));
  EXPECT_TRUE(flagged("#include \"platform/machine.h\""));
  EXPECT_TRUE(flagged("namespace fs = std::filesystem;"));
  EXPECT_FALSE(flagged("#include \"platform/pc.h\""));
  EXPECT_FALSE(flagged("pc::dos_fopen(name, \"r\"); pc::dos_fprintf(f, \"x\");"));
  EXPECT_FALSE(flagged("std::snprintf(buf, sizeof buf, \"%d\", x);"));
  EXPECT_FALSE(flagged("// fopen is not for game code\nint x = 0;"));
  EXPECT_FALSE(flagged("say(\"printf(\");"));
  EXPECT_FALSE(flagged("int rename_count = 0; obj.remove(3);"));
}

}  // namespace
