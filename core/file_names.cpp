/*
 * Turns names written with either slash, and perhaps a drive letter, into paths on disk, matching
 * components ignoring case. Both resolvers build an ordered list of candidate folders from the
 * PathContext and the folder choice, then look for the name below each in turn. When nothing is
 * found, they answer with the place in the first candidate where a new file would go.
 * ResolveFileName accepts absolute names and may shorten the caller's text, while
 * ResolveDataFileName takes relative names only and refuses results outside the candidate folder.
 * The remaining functions mostly edit path texts without looking at the disk.
 */
#include "core/file_names.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/strings.h"

namespace tessel {

namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// The components of a name, split at both separators; empty and "."
// components are dropped.
std::vector<std::string> SplitComponents(std::string_view name) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The loop runs one step past the last character so that the final component is stored as well.
  // "a\.//b" gives "a" and "b"; ".." is kept, and callers must deal with it.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || IsSeparator(name[i])) {
      std::string_view part = name.substr(start, i - start);
      if (!part.empty() && part != ".") parts.emplace_back(part);
      start = i + 1;
    }
  }
  return parts;
}

// A name written for another system: a drive letter or a leading backslash.
bool IsForeignAbsolute(std::string_view name) {
  // A colon anywhere counts, not only one after a single letter.
  return (!name.empty() && name.front() == '\\') || name.find(':') != std::string_view::npos;
}

bool IsNativeAbsolute(std::string_view name) {
  return !name.empty() && name.front() == '/';
}

// The entry of folder whose name equals component ignoring case: the exact
// name when it exists, else the first such name in byte order, so that the
// choice does not depend on the order the folder lists its entries.
std::optional<fs::path> FindEntry(const fs::path& folder, const std::string& component) {
  std::error_code error;
  fs::path exact = folder / component;
  // ".." is passed through without a look at the disk, so a result from here need not exist.
  if (component == ".." || fs::exists(exact, error)) return exact;
  std::optional<std::string> best;
  fs::directory_iterator it(folder, error);
  if (error) return std::nullopt;
  for (const fs::directory_iterator end; it != end; it.increment(error)) {
    if (error) break;
    std::string entry = it->path().filename().string();
    if (SameText(entry, component) && (!best || entry < *best)) best = entry;
  }
  if (!best) return std::nullopt;
  return folder / *best;
}

// The path of root + components as it lies on disk; none when a component is
// missing.
std::optional<fs::path> FindOnDisk(const fs::path& root, const std::vector<std::string>& parts) {
  fs::path at = root;
  for (const std::string& part : parts) {
    std::optional<fs::path> next = FindEntry(at, part);
    if (!next) return std::nullopt;
    at = *next;
  }
  // Needed although each part was looked up: parts may be empty, ".." is not checked by FindEntry,
  // and a listed entry can be a link to nothing.
  std::error_code error;
  if (!fs::exists(at, error)) return std::nullopt;
  return at;
}

// As FindOnDisk, but the components from the first missing one on are
// appended as given: the place where a new file would be created.
fs::path MapOnDisk(const fs::path& root, const std::vector<std::string>& parts) {
  fs::path at = root;
  // Once a part is missing, nothing below it is looked up. With "logs" on disk under /home/u, the
  // parts Logs, New, a.txt give /home/u/logs/New/a.txt.
  bool found = true;
  for (const std::string& part : parts) {
    std::optional<fs::path> next = found ? FindEntry(at, part) : std::nullopt;
    if (next) {
      at = *next;
    } else {
      found = false;
      at /= part;
    }
  }
  return at;
}

std::vector<std::string> Joined(const std::vector<std::string>& a,
                                const std::vector<std::string>& b) {
  std::vector<std::string> all = a;
  all.insert(all.end(), b.begin(), b.end());
  return all;
}

// One candidate folder: a root folder taken as it is, and sub-folders below
// it that are matched ignoring case.
struct Candidate {
  fs::path root;
  std::vector<std::string> parts;
  std::string text;  // root/parts/ as a text, to find the folder inside a name
};

std::string CandidateText(const fs::path& root, const std::vector<std::string>& parts) {
  std::string text = root.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  // Every text ends in exactly one slash, and the root "/" already has it. Candidates compares
  // these texts to spot duplicates, so the form must be uniform.
  if (text != "/") text += '/';
  for (const std::string& part : parts) text += part + '/';
  return text;
}

// The root and the sub-folders of a folder choice.
void ChoiceRoot(const PathContext& context, int choice, std::string_view other, fs::path& root,
                std::vector<std::string>& parts, bool& isUserFolder) {
  parts.clear();
  isUserFolder = false;
  if (choice == 1) {
    root = context.CurrentFolder();
    return;
  }
  // Choice 2 without a usable folder falls through to the user folder, as does any choice other
  // than 1 and 2.
  if (choice == 2 && !other.empty() && !IsForeignAbsolute(other)) {
    root = IsNativeAbsolute(other) ? fs::path("/") : context.CurrentFolder();
    // The components go into parts rather than root, so that they too are matched ignoring case,
    // even for an absolute folder.
    parts = SplitComponents(other);
    return;
  }
  root = context.UserFolder();
  isUserFolder = true;
}

// Lists the folders in search order, from the most specific to the plain current and user folders,
// with the program folder's counterparts last. The first shape always enters result, so callers
// may use front(). With choice 0, sub1 "logs", no sub2 and three distinct folders, the order is
// user/logs, user, current, program/logs, program.
std::vector<Candidate> Candidates(const PathContext& context, int choice, std::string_view sub1,
                                  std::string_view sub2, std::string_view other) {
  struct Shape {
    int choice;
    bool withSub1, withSub2;
  };
  const Shape shapes[] = {{choice, true, true},
                          {choice, true, false},
                          {choice, false, false},
                          {1, false, false},
                          {0, false, false}};
  std::vector<std::string> s1 = SplitComponents(sub1);
  // The second sub-folder lies below the first, so it is ignored when there is no first.
  std::vector<std::string> s2 = s1.empty() ? std::vector<std::string>() : SplitComponents(sub2);

  std::vector<Candidate> result;
  std::vector<Candidate> programVariants;
  auto add = [&result](std::vector<Candidate>& into, fs::path root,
                       std::vector<std::string> parts) {
    std::string text = CandidateText(root, parts);
    // The earlier of two equal folders stays, which keeps the search order. Texts are compared
    // with their case, so folders differing only in case both remain.
    for (const Candidate& c : result) {
      if (c.text == text) return;
    }
    for (const Candidate& c : into) {
      if (c.text == text) return;
    }
    into.push_back(Candidate{std::move(root), std::move(parts), std::move(text)});
  };
  for (const Shape& shape : shapes) {
    fs::path root;
    std::vector<std::string> parts;
    bool isUserFolder;
    ChoiceRoot(context, shape.choice, other, root, parts, isUserFolder);
    std::vector<std::string> subs;
    if (shape.withSub1) subs = s1;
    if (shape.withSub2) subs = Joined(subs, s2);
    parts = Joined(parts, subs);
    // Held back in a list of its own so that all user and current folders are searched before any
    // program folder.
    if (isUserFolder) add(programVariants, context.ProgramFolder(), parts);
    add(result, std::move(root), std::move(parts));
  }
  for (Candidate& c : programVariants) add(result, std::move(c.root), std::move(c.parts));
  return result;
}

// Whether path lies inside folder once symbolic links are followed.
bool IsInside(const fs::path& path, const fs::path& folder) {
  std::error_code error;
  // Resolves the part that exists and keeps the rest, so a file not yet created can be tested too.
  // On an error the answer is false, which makes the caller refuse the name.
  fs::path p = fs::weakly_canonical(path, error);
  if (error) return false;
  fs::path f = fs::weakly_canonical(folder, error);
  if (error) return false;
  auto pi = p.begin();
  // Comparing whole components keeps /a/bc from counting as inside /a/b, which a text prefix test
  // would allow. The folder itself counts as inside.
  for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
    if (fi->empty()) continue;  // the trailing "" of a path ending in "/"
    if (pi == p.end() || *pi != *fi) return false;
  }
  return true;
}

void ShortenByCandidates(std::string& name, const std::vector<Candidate>& candidates) {
  for (const Candidate& c : candidates) {
    // Only the first candidate that occurs in the name is cut out, so search order also decides
    // how the name is shortened.
    std::string shortened = RemoveDirFromPath(name, c.text);
    if (shortened != name) {
      name = shortened;
      return;
    }
  }
}

}  // namespace

std::string FileNameOfPath(std::string_view path) {
  auto it = std::find_if(path.rbegin(), path.rend(), IsPathDelimiter);
  // The distance to rend is the index just after the last delimiter, or 0 without one: "a/b.txt"
  // gives 2 and so "b.txt".
  return std::string(path.substr(static_cast<std::size_t>(path.rend() - it)));
}

std::string NameWithoutExt(std::string_view path) {
  std::string name = FileNameOfPath(path);
  std::size_t dot = name.rfind('.');
  // Only the last extension goes: "a.tar.gz" becomes "a.tar", and ".profile" becomes empty.
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

std::string DirectoryOfPath(std::string_view path) {
  auto it = std::find_if(path.rbegin(), path.rend(), IsPathDelimiter);
  if (it == path.rend()) return std::string();
  auto at = static_cast<std::size_t>(path.rend() - it) - 1;
  // A root keeps its delimiter, since without it the meaning would change: "/x" gives "/" and
  // "C:\x" gives "C:\", while "/a/b" gives "/a".
  if (at == 0) return std::string(path.substr(0, 1));
  if (path[at] == ':' || path[at - 1] == ':') return std::string(path.substr(0, at + 1));
  return std::string(path.substr(0, at));
}

std::string AddBackslash(std::string_view path) {
  std::string result(path);
  // An empty path stays empty; a lone slash would turn it into the root folder.
  if (result.empty() || IsPathDelimiter(result.back())) return result;
  std::size_t last = result.find_last_of("\\/");
  // Repeats the separator the path used last, so "a\b" becomes "a\b\" and a name without any gets
  // "/".
  result += last == std::string::npos ? '/' : result[last];
  return result;
}

bool DirExists(std::string_view path, const PathContext& context) {
  if (path.empty() || IsForeignAbsolute(path)) return false;
  fs::path root = IsNativeAbsolute(path) ? fs::path("/") : context.CurrentFolder();
  std::optional<fs::path> found = FindOnDisk(root, SplitComponents(path));
  std::error_code error;
  return found && fs::is_directory(*found, error);
}

std::string RemoveDirFromPath(std::string_view path, std::string_view folder) {
  if (folder.empty()) return std::string(path);
  std::string wanted(folder);
  if (!IsSeparator(wanted.back())) wanted += '/';
  auto fold = [](std::string_view text) {
    std::string out(text);
    // Folding replaces characters one for one, so a position found in the folded text also fits
    // the original. Folder "logs" is found at 8 in "C:\Game\Logs\a.txt", and erasing five
    // characters leaves "C:\Game\a.txt".
    for (char& c : out) c = c == '\\' ? '/' : LowerChar(c);
    return out;
  };
  std::size_t at = fold(path).find(fold(wanted));
  if (at == std::string::npos) return std::string(path);
  std::string result(path);
  result.erase(at, wanted.size());
  return result;
}

void DefaultTxtName(std::string& name) {
  std::size_t cut = name.find_last_of("\\/");
  if (cut != std::string::npos) name.erase(0, cut + 1);
  cut = name.find_last_of(':');
  if (cut != std::string::npos) name.erase(0, cut + 1);
  // Folder and drive are gone by now, so a dot in a folder name cannot suppress the extension:
  // "C:\v1.2\today" becomes "today.TXT".
  if (name.find('.') == std::string::npos) name += ".TXT";
  bool dotsOnly = name.find_first_not_of('.') == std::string::npos;
  for (std::string_view ext : {".EXE", ".HLP", ".MUD"}) {
    // These extensions are looked for anywhere in the name, so "A.EXE.TXT" is cleared as well. An
    // empty name tells the caller that no default is available.
    if (FindText(name, ext) != std::string::npos) dotsOnly = true;
  }
  if (dotsOnly) name.clear();
}

std::string ResolveFileName(std::string& name, int choice, std::string_view sub1,
                            std::string_view sub2, std::string_view other,
                            const PathContext& context) {
  std::vector<Candidate> candidates = Candidates(context, choice, sub1, sub2, other);
  const Candidate& first = candidates.front();

  if (IsNativeAbsolute(name)) {
    // The full path must be worked out first, because shortening changes name, which is the
    // caller's own text.
    std::string full = MapOnDisk("/", SplitComponents(name)).string();
    ShortenByCandidates(name, candidates);
    return full;
  }

  if (IsForeignAbsolute(name)) {
    std::string_view rest = name;
    std::size_t colon = rest.rfind(':');
    if (colon != std::string_view::npos) rest.remove_prefix(colon + 1);
    std::vector<std::string> parts = SplitComponents(rest);
    std::string result;
    // Longer tails come first, each tried in all candidates: for "C:\Game\Logs\a.txt" that is
    // Game/Logs/a.txt, then Logs/a.txt, then a.txt. A longer match in a late candidate therefore
    // beats a shorter one in the first.
    for (std::size_t k = 0; k < parts.size() && result.empty(); ++k) {
      std::vector<std::string> tail(parts.begin() + static_cast<std::ptrdiff_t>(k), parts.end());
      for (const Candidate& c : candidates) {
        if (auto found = FindOnDisk(c.root, Joined(c.parts, tail))) {
          result = found->string();
          break;
        }
      }
    }
    if (result.empty()) {
      // The foreign folders mean nothing here, so a new file keeps only its last component.
      std::vector<std::string> fileName;
      if (!parts.empty()) fileName.push_back(parts.back());
      result = MapOnDisk(first.root, Joined(first.parts, fileName)).string();
    }
    ShortenByCandidates(name, candidates);
    return result;
  }

  std::vector<std::string> parts = SplitComponents(name);
  for (const Candidate& c : candidates) {
    if (auto found = FindOnDisk(c.root, Joined(c.parts, parts))) return found->string();
  }
  return MapOnDisk(first.root, Joined(first.parts, parts)).string();
}

std::optional<std::string> ResolveDataFileName(std::string_view name, int choice,
                                               std::string_view sub1, std::string_view sub2,
                                               std::string_view other, const PathContext& context) {
  if (name.empty() || IsNativeAbsolute(name) || IsForeignAbsolute(name)) return std::nullopt;
  // System calls end a path at a NUL, so the file opened would differ from the name checked.
  if (name.find('\0') != std::string_view::npos) return std::nullopt;
  std::vector<std::string> parts = SplitComponents(name);
  // A name such as "./" has no components and would stand for the folder itself.
  if (parts.empty()) return std::nullopt;
  for (const std::string& part : parts) {
    // FindEntry follows ".." upwards, so it is refused before any lookup.
    if (part == "..") return std::nullopt;
  }

  std::vector<Candidate> candidates = Candidates(context, choice, sub1, sub2, other);
  for (const Candidate& c : candidates) {
    if (auto found = FindOnDisk(c.root, Joined(c.parts, parts))) {
      // Found, but a symbolic link leads out of the folder: refuse rather
      // than look further, the name is not what it seems.
      if (!IsInside(*found, MapOnDisk(c.root, c.parts))) return std::nullopt;
      return found->string();
    }
  }
  const Candidate& first = candidates.front();
  fs::path target = MapOnDisk(first.root, Joined(first.parts, parts));
  // The file does not exist yet, but a sub-folder on the way to it may be a link leading
  // elsewhere.
  if (!IsInside(target, MapOnDisk(first.root, first.parts))) return std::nullopt;
  return target.string();
}

}  // namespace tessel
