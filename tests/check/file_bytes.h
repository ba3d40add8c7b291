// Whole files as bytes for the checker's tests, and a text with its CRs taken out (as an editor
// that saves LF line ends leaves it).
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tess::checktest {

inline std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeAll(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline std::string lfOnly(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != '\r') out += c;
  return out;
}

}  // namespace tess::checktest
