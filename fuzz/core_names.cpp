// Outside bytes through the core text helpers: file names from the server,
// numbers from captures, brackets from typed lines, and stream fields from a
// file. None may crash, and a confined file name must stay in its folders.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/bin_stream.h"
#include "core/file_names.h"
#include "core/strings.h"

namespace {

namespace fs = std::filesystem;

struct Tree {
  Tree() {
    std::string pattern = (fs::temp_directory_path() / "tessel-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root = pattern;
    fs::create_directories(root / "user/Sounds/weather");
    fs::create_directories(root / "prog");
    fs::create_directories(root / "cur");
    std::ofstream(root / "user/Sounds/weather/Rain.wav") << "x";
    std::ofstream(root / "secret.txt") << "x";
    fs::create_symlink(root / "secret.txt", root / "user/Sounds/out.wav");
  }
  ~Tree() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  fs::path root;
};

bool Inside(const fs::path& path, const fs::path& folder) {
  fs::path p = fs::weakly_canonical(path);
  fs::path f = fs::weakly_canonical(folder);
  auto [fi, pi] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
  return fi == f.end() || (fi->empty() && std::next(fi) == f.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Longer inputs only repeat what shorter ones reach, more slowly.
  if (size > 4096) return 0;
  static Tree tree;
  static tessel::PathContext paths(tree.root / "prog", tree.root / "user", tree.root / "cur");
  std::string text(reinterpret_cast<const char*>(data), size);

  tessel::TryStrToIntLoose(text);
  tessel::HexToInt(text);
  std::string stripped = text;
  tessel::StripQuotes(stripped);
  int position = 1;
  tessel::SkipToMatchingBracket(position, text, '{', '}');
  if (position < 1 || static_cast<size_t>(position) > text.size() + 1) std::abort();

  std::string logName = text;
  tessel::DefaultTxtName(logName);
  if (logName.find_first_of("/\\:") != std::string::npos) std::abort();

  if (size < 512) {
    if (auto found = tessel::ResolveDataFileName(text, 0, "Sounds", "", "", paths)) {
      // Sound names may fall back to the current folder; nothing else.
      if (!Inside(*found, tree.root / "user/Sounds") && !Inside(*found, tree.root / "user") &&
          !Inside(*found, tree.root / "cur") && !Inside(*found, tree.root / "prog")) {
        std::abort();
      }
      if (Inside(*found, tree.root / "secret.txt")) std::abort();
    }
  }

  tessel::BinStream stream(text);
  try {
    while (!stream.AtEnd()) {
      switch (stream.ReadU8() % 4) {
        case 0:
          stream.ReadText();
          break;
        case 1:
          stream.ReadI32();
          break;
        case 2:
          stream.ReadBytes(stream.ReadU16());
          break;
        default:
          stream.ReadF64();
          break;
      }
    }
  } catch (const tessel::StreamError&) {
  }
  return 0;
}
