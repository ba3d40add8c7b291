// For the checker's tests: a text with its CRs taken out (as an editor that saves LF line ends
// leaves it). Whole files are read and written with tests/support/files.h.
#pragma once

#include <string>

#include "../support/files.h"

namespace tess::checktest {

inline std::string lfOnly(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != '\r') out += c;
  return out;
}

}  // namespace tess::checktest
