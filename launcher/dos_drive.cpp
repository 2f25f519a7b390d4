/*
 * Turns a DOS path into a canonical host path by walking down one folder at a time. SplitDosPath
 * supplies the names; FindOnDriveC starts at the resolved root and, for each name, lets
 * MatchInFolder pick the entry, resolves its links and checks with IsWithin that the walk is still
 * below the root. DriveCFromEnvironment can supply that root. Lookup failures travel as errno
 * values in HostFile, where 0 means success, and nothing is kept between calls.
 */
#include "launcher/dos_drive.hpp"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace launcher {
namespace {

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Parent(std::string_view path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

std::string Join(const std::string& folder, std::string_view name) {
  return folder == "/" ? "/" + std::string(name) : folder + "/" + std::string(name);
}

// The canonical form of an existing path, or errno.
HostFile Canonical(const std::string& path) {
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr) return {{}, errno};
  return {resolved, 0};
}

struct CloseDir {
  void operator()(DIR* dir) const { closedir(dir); }
};

// The entry of `folder` that DOS would take for `name`: the one spelt exactly
// so if there is one, otherwise the first in byte order that differs only in
// case, so that the choice never depends on the order of the directory.
HostFile MatchInFolder(const std::string& folder, std::string_view name) {
  const std::unique_ptr<DIR, CloseDir> dir(opendir(folder.c_str()));
  if (!dir) return {{}, errno};
  std::optional<std::string> match;
  // readdir returns null both at the end of the folder and on an error; only errno tells them
  // apart, so it has to be cleared before the loop.
  errno = 0;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view candidate = entry->d_name;
    if (candidate == name) return {Join(folder, candidate), 0};
    if (SameDosName(candidate, name) && (!match || candidate < *match)) match = candidate;
  }
  if (errno != 0) return {{}, errno};
  if (!match) return {{}, ENOENT};
  return {Join(folder, *match), 0};
}

}  // namespace

std::optional<DosPath> SplitDosPath(std::string_view path) {
  const auto is_separator = [](char c) { return c == '\\' || c == '/'; };
  if (path.size() < 3 || path[1] != ':' || !is_separator(path[2])) return std::nullopt;
  const char drive = Upper(path[0]);
  if (drive < 'A' || drive > 'Z') return std::nullopt;
  DosPath split{drive, {}};
  std::string_view rest = path.substr(3);
  for (;;) {
    std::size_t end = 0;
    while (end < rest.size() && !is_separator(rest[end])) ++end;
    const std::string_view name = rest.substr(0, end);
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string_view::npos) {
      return std::nullopt;
    }
    split.names.emplace_back(name);
    // "C:\Brimholt\Brimhol.exe" ends here with the names "Brimholt" and "Brimhol.exe". After a
    // trailing separator one more round runs with an empty name and refuses the path, as it does
    // for "C:\" alone.
    if (end == rest.size()) return split;
    rest.remove_prefix(end + 1);
  }
}

bool SameDosName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

bool IsWithin(std::string_view root, std::string_view path) {
  if (root == "/") return path.starts_with('/');
  // The character after the root must be a slash: "/opt/games2" starts with "/opt/games" but does
  // not lie below it.
  return path.starts_with(root) && (path.size() == root.size() || path[root.size()] == '/');
}

std::string DefaultDriveC(std::string_view own_program) {
  if (own_program.empty()) return {};
  return Parent(Parent(own_program));
}

std::string DriveCFromEnvironment() {
  if (const char* named = std::getenv("BRIMHOLT_DRIVE_C"); named && *named) return named;
  char own[PATH_MAX];
  // readlink writes no terminating zero, so the text is taken by its returned length.
  const ssize_t n = readlink("/proc/self/exe", own, sizeof own - 1);
  if (n <= 0) return {};
  return DefaultDriveC(std::string_view(own, static_cast<std::size_t>(n)));
}

HostFile FindOnDriveC(std::string_view drive_c, const DosPath& path) {
  if (path.drive != 'C' || drive_c.empty()) return {{}, ENODEV};
  const HostFile root = Canonical(std::string(drive_c));
  struct stat status {};
  if (root.error != 0 || stat(root.path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    return {{}, ENODEV};
  }
  HostFile found = root;
  for (const std::string& name : path.names) {
    const HostFile entry = MatchInFolder(found.path, name);
    if (entry.error != 0) return entry;
    // Links are resolved at each step, not just at the end, so a folder that leads out of the
    // drive is refused before the next name is looked up in it.
    found = Canonical(entry.path);
    if (found.error != 0) return found;
    if (!IsWithin(root.path, found.path)) return {{}, EACCES};
  }
  return found;
}

}  // namespace launcher
