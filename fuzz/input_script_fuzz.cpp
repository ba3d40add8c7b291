// Fuzzes the headless runner's input script: a script that reads is played on the shipped game,
// its pad words from the first pass on (standing on the door included).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_play.h"
#include "session/input_script.h"

namespace {
constexpr int PlayedPasses = 160;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  tess::InputScript script;
  tess::ScriptError error;
  if (!tess::parseInputScript(text, script, error)) {
    if (error.line < 1 || error.what.empty()) __builtin_trap();  // a refusal always says where and why
    return 0;
  }
  std::vector<int> keys;
  for (int pass = 0; pass < PlayedPasses; ++pass) keys.push_back(script.wordAt(pass));
  fuzzplay::play(nullptr, std::string(), keys);
  return 0;
}
