#pragma once

// File names as the settings and scripts hold them, and their mapping onto
// the disk.
//
// Names inside settings files may have been written on Windows: "\" as the
// separator, drive letters, any letter case. So every operation here treats
// "\", "/" and ":" as delimiters, and every lookup on disk matches each path
// component ignoring letter case (A-Z/a-z) when the exact name is missing.
// There is no length cap on names.

#include <optional>
#include <string>
#include <string_view>

#include "core/path_context.h"

namespace tessel {

// True for "\", "/" and ":".
constexpr bool IsPathDelimiter(char c) {
  return c == '\\' || c == '/' || c == ':';
}

// The text after the last delimiter (all of it when there is none).
std::string FileNameOfPath(std::string_view path);
// FileNameOfPath without the text from its last "." on.
std::string NameWithoutExt(std::string_view path);
// The text before the last delimiter: empty when there is none; the first
// character alone when the delimiter is the first character ("\x" gives "\");
// a separator right after a ":" stays ("C:\f" gives "C:\"); a ":" delimiter
// stays ("C:f" gives "C:"); any other trailing separator is dropped.
std::string DirectoryOfPath(std::string_view path);
// Appends a separator unless the path is empty or ends with a delimiter. The
// separator is the last one the path already uses ("C:\dir" gives "C:\dir\"),
// "/" when it uses none.
std::string AddBackslash(std::string_view path);
// True when the path names an existing folder (matched ignoring case). A
// relative path counts from the current folder of the context.
bool DirExists(std::string_view path, const PathContext& context = PathContext::Process());
// Removes the first occurrence of folder (with a separator appended when it
// lacks one) from path, comparing without regard to letter case and taking
// "\" and "/" as the same; the rest keeps its case. Without an occurrence, or
// for an empty folder, path comes back unchanged.
std::string RemoveDirFromPath(std::string_view path, std::string_view folder);
// Turns a requested log or text file name into a plain file name: drops
// everything up to the last separator and then up to the last ":", appends
// ".TXT" when no "." remains, and empties the name when it contains ".EXE",
// ".HLP" or ".MUD" in any letter case (so that a log cannot overwrite
// program or settings files) or is made of dots only.
void DefaultTxtName(std::string& name);

// Finds a file from a folder choice (0 the user folder, 1 the current folder,
// 2 the other folder; see PathContext::ChoiceFolder). The candidate folders, in
// order:
//   choice/sub1/sub2, choice/sub1, choice, the current folder, the user folder
// (sub2 counts only together with sub1; repeated folders are tried once),
// followed by the same candidates over the program folder wherever the user
// folder was used, for read-only data shipped with the program. Sub-folders
// may hold separators.
//
// - A relative name: the first candidate in which the name exists (file or
//   folder, each component matched ignoring case) gives the result; when none
//   has it, the first candidate does (where a new file is to be created).
// - An absolute name ("/..."): the result is the name as it lies on disk. The
//   name itself is shortened by the first candidate folder it contains, so
//   that the caller stores it relative to a known folder.
// - A name written for another system (a drive letter, a leading "\"): it
//   cannot exist here, so its trailing parts are looked up instead, the
//   longest first ("C:\prog\sets\a.mud" tries "prog\sets\a.mud", "sets\a.mud",
//   then "a.mud"), falling back to the first candidate and the file name.
// The result is a full path with "/" separators.
std::string ResolveFileName(std::string& name, int choice, std::string_view sub1,
                            std::string_view sub2, std::string_view other,
                            const PathContext& context = PathContext::Process());

// ResolveFileName for names that come from outside the user's own settings
// (the server's sound tags, for example). Refuses an empty name, absolute
// names, drive letters, ".." components and zero bytes; the result must lie
// inside the candidate folder it was found in (or would be created in) once
// symbolic links are followed. Sub-folders ("weather/rain.wav") are fine.
// No value for a refused name.
std::optional<std::string> ResolveDataFileName(std::string_view name, int choice,
                                               std::string_view sub1, std::string_view sub2,
                                               std::string_view other,
                                               const PathContext& context = PathContext::Process());

}  // namespace tessel
