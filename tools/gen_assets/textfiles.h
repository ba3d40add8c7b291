// The text data files: character sheet, event file, stage file, pass codes and stage maps,
// written with CR LF line ends (and Shift-JIS for the character sheet).
#pragma once

#include <string>

namespace gen {

// Each returns false and fills `error` when a source is unreadable or a limit is broken.
bool writeCharaSheet(const std::string& toolsDir, const std::string& outDir, std::string& error);
bool writeEventFile(const std::string& toolsDir, const std::string& outDir, std::string& error);
bool writeStagesFile(const std::string& toolsDir, const std::string& outDir, std::string& error);
bool writePassFile(const std::string& toolsDir, const std::string& outDir, std::string& error);
bool writeStageMaps(const std::string& toolsDir, const std::string& outDir, std::string& error);

bool writeBytes(const std::string& path, const std::string& bytes);

}  // namespace gen
