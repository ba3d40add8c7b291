// The data checker of the stage editor's page (web/editor.html): `tessera-sim --check` over a
// folder of this module's file system, answered as JSON, and the game's Shift-JIS reader, which
// the editor inverts to write its files as the game reads them.
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/platform.h"
#include "check/data_check.h"

namespace {
std::string answer;  // the text the last call returned, kept until the next
}

// {"findings": [{"file", "line", "severity", "text", "summary"}], "errors", "warnings", "files"}
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessera_check(const char* dataRoot) {
  const tess::DataCheckResult result = tess::checkDataFolder(dataRoot ? dataRoot : "");
  nlohmann::json findings = nlohmann::json::array();
  for (const tess::DataFinding& f : result.findings)
    findings.push_back({{"file", f.file},
                        {"line", f.line},
                        {"severity", f.error ? "error" : "warning"},
                        {"text", f.message},
                        {"summary", f.summary}});
  const nlohmann::json all = {{"findings", findings},
                              {"errors", result.errors()},
                              {"warnings", result.warnings()},
                              {"files", result.files}};
  answer = all.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return answer.c_str();
}

// The game's reading of a Shift-JIS (CP932) text as UTF-8 (U+FFFD for each bad byte).
// The editor passes every code at once, one a line, to build its table.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessera_legacy_to_utf8(const char* text) {
  const std::string in = text ? text : "";
  answer.assign(in.size() * 3 + 1, '\0');
  tess::legacyToUtf8(in.c_str(), answer.data(), static_cast<int>(answer.size()));
  answer.resize(std::char_traits<char>::length(answer.c_str()));
  return answer.c_str();
}

int main() { return 0; }
