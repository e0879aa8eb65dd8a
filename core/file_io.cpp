#include "core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
  std::string bytes;
  // In one read where the size is known; what a file that cannot tell its
  // size holds (or what it grew by meanwhile) follows byte by byte.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size > 0) {
    in.seekg(0, std::ios::beg);
    bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), size);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) return std::nullopt;
  in.clear();
  if (size <= 0) in.seekg(0, std::ios::beg);
  in.clear();
  bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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

std::string Reason(int number) {
  return std::error_code(number, std::generic_category()).message();
}

// Creates a new temporary file beside the target, with its final mode from
// the start: never an existing file, never through a symbolic link.
int CreateTemporary(const fs::path& file, mode_t mode, fs::path& temporary, int& why) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    temporary = TemporaryBeside(file);
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    why = errno;
    if (why != EEXIST) break;
  }
  return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool WriteFileAtomic(const fs::path& file, std::string_view bytes, bool ownerOnly,
                     std::string* error) {
  fs::path temporary;
  int why = 0;
  // Owner-only files are never readable by others, not even for a moment;
  // other files get the usual mode, less the user's mask.
  const int fd = CreateTemporary(file, ownerOnly ? 0600 : 0666, temporary, why);
  if (fd < 0) return Fail(error, "cannot create " + temporary.string() + ": " + Reason(why));
  std::error_code code;
  const bool written = WriteAll(fd, bytes);
  why = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    if (written) why = errno;
    fs::remove(temporary, code);
    return Fail(error, "cannot write " + file.string() + ": " + Reason(why));
  }
  fs::rename(temporary, file, code);
  if (code) {
    std::string message = code.message();
    fs::remove(temporary, code);
    return Fail(error, "cannot replace " + file.string() + ": " + message);
  }
  return true;
}

}  // namespace tessel
