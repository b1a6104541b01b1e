// The file layer's platform primitives: what creating, flushing, replacing
// and telling files apart takes on one system. files_posix.cpp and
// files_win32.cpp each implement them, the build compiles one of the two;
// files.cpp builds the portable file layer on top. Internal to the core.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace files_platform {

// Room in the table of temporary files that RemovePendingTemporaryFiles
// deletes; a file that finds the table full is only removed by its AtomicFile.
inline constexpr int kPendingSlots = 24;

// Creates a new temporary file beside `target`, named by TemporaryName, open
// for writing in binary, and enters it into the table of pending temporary
// files. On success `temporary` is its path and `slot` its entry (-1 when the
// table was full). nullptr with errno set when it cannot, leaving nothing behind.
std::FILE* CreateTemporaryFile(const std::filesystem::path& target,
                               std::filesystem::path& temporary, int& slot);

// Appends a large piece to `file` after what its buffer holds, where the
// system allows straight to the file rather than copied through the buffer.
// 0, or the errno value of the failure.
int WriteLarge(std::FILE* file, std::string_view bytes);

// Makes what was written to `file`, already flushed, reach the disk.
// 0, or the errno value of the failure.
int SyncToDisk(std::FILE* file);

// Puts `temporary` in the place of `target` in one step, replacing a file
// there, and takes it out of the table. 0, or the errno value of the failure,
// with `temporary` left where it was.
int Replace(const std::filesystem::path& temporary, const std::filesystem::path& target, int& slot);

// Gives the file at `temporary` the name `target` only where no file is
// there yet. 0, EEXIST when a file is already there (it is left as it was),
// or the errno value of another failure. On success `temporary` may still be
// a second name of the file (where a hard link made the new one), for the
// caller to remove with RemoveTemporary; on a failure it stays where it was.
int PlaceNew(const std::filesystem::path& temporary, const std::filesystem::path& target,
             int& slot);

// Deletes a temporary file and takes it out of the table. 0 when it is gone
// (or was not there), or the errno value of the failure.
int RemoveTemporary(const std::filesystem::path& temporary, int& slot);

// What the system's identity of two existing files says about them.
enum class Identity { kSame, kDifferent, kUnknown };
// Compares two paths by the identity of the files they reach; kUnknown when
// that does not decide, for example when one is not there yet.
Identity CompareIdentity(const std::filesystem::path& a, const std::filesystem::path& b);

// Two resolved paths compared as the file system compares names.
bool SamePathText(const std::filesystem::path& a, const std::filesystem::path& b);

// The folders in which the system lets only administrators write, and the
// folder under which it keeps the writes of old programs redirected from
// them, all as UTF-8; empty where there are none.
struct ProtectedFolders {
    std::vector<std::string> programFiles;  // for example "C:\Program Files (x86)"
    std::string localAppData;               // for example "C:\Users\me\AppData\Local"
};
ProtectedFolders WriteProtectedFolders();

// An environment variable's value as UTF-8; empty when it is not set.
std::string EnvironmentValue(const char* name);
// A string value of the registry, the key named with its root
// ("HKLM\SOFTWARE\..."), read in the 32-bit programs' view and then the
// 64-bit one; empty when missing, and on systems without a registry.
std::string RegistryValue(const std::string& key, const std::string& value);
// The folder of the running program's executable, UTF-8; empty when unknown.
std::string ExecutableFolder();

}  // namespace files_platform

// Defined in files.cpp, the same on every system.

// The name of a temporary file beside the destination file name `name`: the
// name with a dot before and "." and `suffix` after; a name already near the
// file systems' limit of 255 gets a short one instead.
std::filesystem::path TemporaryName(const std::filesystem::path& name, const std::string& suffix);

// What to add to "Permission denied" when the destination, a Windows path
// as UTF-8, is refused because it is under one of the Program Files folders:
// that only administrators write there and where to write instead (the
// player's own folders, or the same folder under VirtualStore, where Windows
// keeps what an old game writes in its install folder). Empty for any other path.
std::string ProgramFilesHint(const std::string& path,
                             const files_platform::ProtectedFolders& folders);
