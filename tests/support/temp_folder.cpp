/*
 * Makes a uniquely named folder, fills it with files on request and deletes the whole tree on
 * destruction.
 */
#include "temp_folder.hpp"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace support {
namespace fs = std::filesystem;

TempFolder::TempFolder(std::string_view purpose) {
  std::string pattern =
      (fs::temp_directory_path() / ("brimholt-" + std::string(purpose) + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
  path_ = pattern;
  // mkdtemp gives rights to the owner alone.
  fs::permissions(path_, fs::perms(0755));
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  for (auto it = fs::recursive_directory_iterator(path_, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    // The iterator enters a folder only on the next increment, so the rights are back in time.
    // Links are left out because permissions would follow them.
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
      fs::permissions(it->path(), fs::perms(0755), ignored);
    }
  }
  fs::remove_all(path_, ignored);
}

void TempFolder::File(const fs::path& relative, const std::string& contents, unsigned mode) {
  const fs::path file = path_ / relative;
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << contents;
  // Set last, so that a read-only mode cannot stop the writing.
  fs::permissions(file, fs::perms(mode));
}

}  // namespace support
