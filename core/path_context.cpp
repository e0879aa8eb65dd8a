#include "core/path_context.h"

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>

namespace tessel {

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::unique_ptr<PathContext>& ProcessContext() {
  static std::unique_ptr<PathContext> context;
  return context;
}

}  // namespace

PathContext::PathContext(fs::path programFolder, fs::path userFolder, fs::path currentFolder)
    : programFolder_(std::move(programFolder)),
      userFolder_(std::move(userFolder)),
      currentFolder_(std::move(currentFolder)) {}

PathContext PathContext::FromEnvironment() {
  return PathContext(ExecutableFolder(), UserFolderFromEnvironment());
}

fs::path PathContext::ExecutableFolder() {
  std::error_code error;
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error || exe.empty()) return fs::current_path(error);
  return exe.parent_path();
}

fs::path PathContext::UserFolderFromEnvironment() {
  std::string home = Env("TESSEL_HOME");
  if (!home.empty()) return fs::path(home);
  // Relative values of XDG_DATA_HOME are invalid and are ignored.
  std::string data = Env("XDG_DATA_HOME");
  if (!data.empty() && data.front() == '/') return fs::path(data) / "tessel";
  std::string user = Env("HOME");
  if (!user.empty()) return fs::path(user) / ".local" / "share" / "tessel";
  // No home at all (a stripped-down service account): keep the files beside
  // the program rather than in whatever the current folder happens to be.
  return ExecutableFolder();
}

const PathContext& PathContext::Process() {
  auto& context = ProcessContext();
  if (!context) context = std::make_unique<PathContext>(FromEnvironment());
  return *context;
}

void PathContext::SetProcess(PathContext context) {
  ProcessContext() = std::make_unique<PathContext>(std::move(context));
}

const fs::path& PathContext::UserFolder() const {
  if (!userFolderMade_) {
    userFolderMade_ = true;
    // The folder holds the character database and its passwords: made for
    // its owner alone. One that exists already keeps the mode it has.
    std::error_code ignored;
    if (!userFolder_.empty() && !fs::exists(userFolder_, ignored)) {
      fs::path folder = userFolder_.lexically_normal();
      if (!folder.has_filename()) folder = folder.parent_path();
      if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), ignored);
      ::mkdir(folder.c_str(), 0700);
    }
  }
  return userFolder_;
}

fs::path PathContext::CurrentFolder() const {
  if (!currentFolder_.empty()) return currentFolder_;
  std::error_code error;
  fs::path current = fs::current_path(error);
  return error ? fs::path(".") : current;
}

fs::path PathContext::ChoiceFolder(int choice, std::string_view other) const {
  if (choice == 1) return CurrentFolder();
  if (choice == 2 && !other.empty()) {
    bool foreign = other.front() == '\\' || other.find(':') != std::string_view::npos;
    if (!foreign) {
      std::string local(other);
      for (char& c : local) {
        if (c == '\\') c = '/';
      }
      fs::path folder(local);
      return folder.is_absolute() ? folder : CurrentFolder() / folder;
    }
  }
  return UserFolder();
}

}  // namespace tessel
