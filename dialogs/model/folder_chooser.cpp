/*
 * Holds the folder picked in the tree and makes new folders inside it, without moving the choice
 * to them.
 */
#include "dialogs/model/folder_chooser.h"

#include <filesystem>
#include <system_error>

namespace tessel {

void FolderChooserModel::SetStartDirectory(const std::string& folder) {
  std::string f = folder;
  // A lone separator stays, since dropping it would leave no path.
  if (f.size() > 1 && (f.back() == '\\' || f.back() == '/')) f.pop_back();
  selected_ = f;
}

void FolderChooserModel::Select(const std::string& folder) {
  selected_ = folder;
  Label = folder;
}

std::string FolderChooserModel::NewFolder(const std::optional<std::string>& answer) {
  if (!answer || answer->empty()) return std::string();
  const std::filesystem::path made = std::filesystem::path(selected_) / *answer;
  std::error_code error;
  // A folder that already exists gives false without an error, so it returns empty too.
  if (!std::filesystem::create_directory(made, error) || error) return std::string();
  return made.string();
}

}  // namespace tessel
