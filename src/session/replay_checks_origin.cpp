// The data's fingerprint and the header lines that say what a replay was played on.
#include "session/replay_checks_origin.h"

#include <algorithm>
#include <cstring>

#include "platform/backend.h"
#include "platform/file_bounds.h"
#include "shell/world.h"
#include "session/input_script.h"
#include "session/replay_checks.h"

namespace tess {
namespace {

// Hashes the data files play reads into one number and puts it, as text, among a replay's header
// lines. dataFingerprint collects the names from the world's stage definitions, puts them in a
// fixed order and feeds each file to one running hash; replayHeaderLines formats the result
// through hashText.
constexpr std::uint64_t FnvOffset = 14695981039346656037ull;
constexpr std::uint64_t FnvPrime = 1099511628211ull;
// A length no file held in memory reaches, so an unreadable file hashes differently from an empty
// one, whose length is 0.
constexpr std::uint64_t Unreadable = ~std::uint64_t{0};

void feed(std::uint64_t& h, const unsigned char* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= FnvPrime;
  }
}

void feedLength(std::uint64_t& h, std::uint64_t n) {
  unsigned char b[8];
  for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(n >> (8 * i));
  feed(h, b, sizeof b);
}

template <std::size_t N>
std::string fieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

}  // namespace

std::uint64_t dataFingerprint(const World& world) {
  std::vector<std::string> names = {"chara\\chara.dat", "stage\\event.dat", "stage\\stages.dat"};
  for (const StageInfo& s : world.stageDefinitions) {
    if (s.MapFile[0] == '\0') continue;
    names.push_back(fieldText(s.MapFile));
    if (s.PassFile[0] != '\0') names.push_back(fieldText(s.PassFile));
  }
  std::sort(names.begin(), names.end());
  // unique drops only neighbouring repeats, so it relies on the sort; a map shared by two stages
  // is then hashed once.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  std::uint64_t h = FnvOffset;
  Backend* backend = installedBackend();
  std::vector<unsigned char> bytes;
  for (const std::string& name : names) {
    // The extra byte is the closing zero of c_str, which marks where the name ends.
    feed(h, reinterpret_cast<const unsigned char*>(name.c_str()), name.size() + 1);
    bytes.clear();
    // a name that would leave the data folder is never opened, as the game never opens it
    const bool read = backend && gamePathFault(name.c_str()) == nullptr && backend->readFile(name.c_str(), bytes);
    feedLength(h, read ? bytes.size() : Unreadable);
    if (read) feed(h, bytes.data(), bytes.size());
  }
  return h;
}

std::string hashText(std::uint64_t hash) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string text(16, '0');
  // Fills from the right, lowest four bits first, so 0x1f gives fourteen zeros and then 1f.
  for (int i = 15; i >= 0; --i, hash >>= 4) text[static_cast<std::size_t>(i)] = Hex[hash & 15];
  return text;
}

std::vector<std::string> replayHeaderLines(const World& world) {
  std::vector<std::string> lines{checkFormatLine(RecordedCheckFormat), "# data: " + hashText(dataFingerprint(world))};
  // Reads the rule the world holds now, so it must be set before this call.
  if (world.restartKeepsFeet == 0) lines.push_back("# restart: feet");
  return lines;
}

}  // namespace tess
