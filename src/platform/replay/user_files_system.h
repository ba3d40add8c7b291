// What the player's files ask of the system, one file per system (user_files_posix.cpp,
// user_files_windows.cpp): folders, whole files written under a temporary name, names given
// with or without replacing, and the local time. Errors are errno values (EEXIST: name taken).
#pragma once

#include <cstddef>
#include <ctime>
#include <string>

namespace tess::system_files {

// Makes `folder` and its parents; false with `why` when it cannot.
bool makeFolders(const std::string& folder, std::string& why);
// Writes everything to a new temporary file in `folder`; its name in `temp`. With `durable`,
// the data reaches the disk before this returns.
bool writeTemporary(const std::string& folder, const void* data, std::size_t size, bool durable, std::string& temp,
                    std::string& why);
// Gives `temp` the name `target` unless a file has it already (EEXIST then); 0 when done.
int nameWithoutReplacing(const std::string& temp, const std::string& target);
// Gives `temp` the name `target`, replacing the file of that name if there is one; 0 when done.
int nameReplacing(const std::string& temp, const std::string& target);
void removeFile(const std::string& path);
// The folder `path` is in ("." when it names none).
std::string folderOfFile(const std::string& path);
std::string errorText(int e);
// `when` in local time, and that time's offset from UTC as "+HHMM" or "-HHMM".
std::tm localTime(std::time_t when);
std::string utcOffset(std::time_t when, const std::tm& local);

}  // namespace tess::system_files
