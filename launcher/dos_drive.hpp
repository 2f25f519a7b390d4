#pragma once
// The launcher names the game by a fixed DOS path; this maps such a path onto
// the host. Drive C: is a host folder, each name in the path is matched
// without regard to case as DOS does, and nothing can lead out of the drive.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace launcher {

// Where the game program lives, as the launcher has always named it.
inline constexpr std::string_view kGamePath = "C:\\Brimholt\\Brimhol.exe";

// An absolute DOS path taken apart: the drive letter as a capital and the
// names from the root down.
struct DosPath {
  char drive = 0;
  std::vector<std::string> names;
  friend bool operator==(const DosPath&, const DosPath&) = default;
};

// Nothing for a path that is no absolute file name on a drive: no drive
// letter or root, an empty name, or "." or ".." (a way out of the drive).
// Both "\" and "/" separate names, as DOS allows.
std::optional<DosPath> SplitDosPath(std::string_view path);

// Two names are the same file to DOS when they differ only in the case of
// the letters A-Z.
bool SameDosName(std::string_view a, std::string_view b);

// Whether the canonical host path `path` is `root` or lies below it.
bool IsWithin(std::string_view root, std::string_view path);

// Drive C: when nothing says otherwise: the folder that holds the folder of
// the launcher's own program, so that the two programs, installed together in
// a folder named Brimholt, find each other wherever that folder is.
// "/opt/games/Brimholt/Brimholt" gives "/opt/games".
std::string DefaultDriveC(std::string_view own_program);

// The host folder of drive C: the environment's BRIMHOLT_DRIVE_C, otherwise
// DefaultDriveC of this program; empty when neither can be found.
std::string DriveCFromEnvironment();

// A file of a DOS drive found on the host: its canonical host path, or why it
// was not found as an errno value.
struct HostFile {
  std::string path;
  int error = 0;
};

// Looks `path` up on drive C:, which is the host folder `drive_c`.
// ENODEV: another drive letter, or drive C:'s folder is not there.
// ENOENT: a name has no match. EACCES: the path leads out of the drive (a
// symbolic link that points elsewhere). Anything else is what the host said.
HostFile FindOnDriveC(std::string_view drive_c, const DosPath& path);

}  // namespace launcher
