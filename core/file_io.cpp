#include "core/file_io.h"

#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace tessel {

namespace fs = std::filesystem;

std::optional<std::string> ReadWholeFile(const fs::path& file) {
  std::error_code code;
  if (fs::is_directory(file, code)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

namespace {

fs::path TemporaryBeside(const fs::path& file) {
  std::random_device random;
  static const char kHex[] = "0123456789abcdef";
  std::string suffix;
  for (int i = 0; i < 8; ++i) suffix += kHex[random() % 16];
  return file.parent_path() / ("." + file.filename().string() + "." + suffix + ".tmp");
}

bool Fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

}  // namespace

bool WriteFileAtomic(const fs::path& file, std::string_view bytes, bool ownerOnly,
                     std::string* error) {
  fs::path temporary = TemporaryBeside(file);
  std::error_code code;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return Fail(error, "cannot create " + temporary.string());
    if (ownerOnly) {
      fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_write,
                      fs::perm_options::replace, code);
      if (code) {
        out.close();
        fs::remove(temporary, code);
        return Fail(error, "cannot restrict the access of " + temporary.string());
      }
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      fs::remove(temporary, code);
      return Fail(error, "cannot write " + file.string());
    }
  }
  fs::rename(temporary, file, code);
  if (code) {
    std::string why = code.message();
    fs::remove(temporary, code);
    return Fail(error, "cannot replace " + file.string() + ": " + why);
  }
  return true;
}

}  // namespace tessel
