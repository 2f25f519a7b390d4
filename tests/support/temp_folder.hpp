#pragma once
// A folder of the test's own in the system's temporary folder, removed with
// everything in it at the end.

#include <filesystem>
#include <string>
#include <string_view>

namespace support {

class TempFolder {
 public:
  // Named brimholt-<purpose>-XXXXXX. Every user may enter it, for a test
  // that runs a program as another user.
  explicit TempFolder(std::string_view purpose);
  // Removes it even where a test has taken away the right to enter a folder.
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // A file with `contents` and permissions `mode`, folders made on the way.
  void File(const std::filesystem::path& relative, const std::string& contents, unsigned mode);

 private:
  std::filesystem::path path_;
};

}  // namespace support
