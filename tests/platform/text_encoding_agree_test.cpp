// The CP932 text of the data files reads the same on every system: every single byte and every
// two-byte sequence that starts with a byte above 0x7F gives, per first byte, the UTF-8 whose
// digest cp932_digests.txt holds. That file is written from the desktop's converter (glibc's
// CP932) with TESSERA_WRITE_CP932=<folder>, which also writes the whole table beside it; the
// Windows build (code page 932) is held to the same digests under Wine.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/platform.h"

namespace {

// The row of a first byte: 0 is the single bytes 0x01..0xFF, 0x80..0xFF the pairs it leads.
std::string inputOf(int row, int column) {
  std::string in;
  if (row != 0) in.push_back(static_cast<char>(row));
  in.push_back(static_cast<char>(column));
  return in;
}

std::string converted(const std::string& in) {
  char out[64];
  const int n = tess::legacyToUtf8(in.c_str(), out, sizeof out);
  return std::string(out, static_cast<std::size_t>(n));
}

std::string hex(const std::string& bytes) {
  std::string text;
  char two[3];
  for (unsigned char b : bytes) {
    std::snprintf(two, sizeof two, "%02X", b);
    text += two;
  }
  return text;
}

// FNV-1a over each output and its length, so that a moved boundary changes the digest too.
std::uint64_t rowDigest(int row) {
  std::uint64_t h = 14695981039346656037ull;
  auto mix = [&h](unsigned char b) {
    h ^= b;
    h *= 1099511628211ull;
  };
  for (int column = 1; column <= 0xFF; ++column) {
    const std::string out = converted(inputOf(row, column));
    mix(static_cast<unsigned char>(out.size()));
    for (unsigned char b : out) mix(b);
  }
  return h;
}

std::map<int, std::uint64_t> fixture() {
  std::ifstream in(TESSERA_SOURCE_DIR "/tests/platform/cp932_digests.txt");
  std::map<int, std::uint64_t> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string row, digest;
    fields >> row >> digest;
    rows[std::stoi(row, nullptr, 16)] = std::stoull(digest, nullptr, 16);
  }
  return rows;
}

std::vector<int> allRows() {
  std::vector<int> rows{0};
  for (int lead = 0x80; lead <= 0xFF; ++lead) rows.push_back(lead);
  return rows;
}

TEST(TextEncodingAgrees, EverySingleByteAndPairGivesTheDesktopsText) {
  if (const char* folder = std::getenv("TESSERA_WRITE_CP932")) {
    std::ofstream digests(std::string(folder) + "/cp932_digests.txt");
    std::ofstream table(std::string(folder) + "/cp932_table.txt");
    digests << "# first byte (00: single bytes), FNV-1a 64 of the UTF-8 of its 255 sequences\n";
    for (int row : allRows()) {
      char line[40];
      std::snprintf(line, sizeof line, "%02X %016llX\n", row, static_cast<unsigned long long>(rowDigest(row)));
      digests << line;
      for (int column = 1; column <= 0xFF; ++column) {
        const std::string in = inputOf(row, column);
        table << hex(in) << ' ' << hex(converted(in)) << '\n';
      }
    }
  }
  const std::map<int, std::uint64_t> expected = fixture();
  ASSERT_EQ(expected.size(), allRows().size()) << "cp932_digests.txt is missing rows";
  for (int row : allRows()) {
    std::string sample;
    for (int column : {0x40, 0x7F, 0x80, 0x9F, 0xFC, 0xFD}) sample += hex(converted(inputOf(row, column))) + " ";
    EXPECT_EQ(rowDigest(row), expected.at(row)) << "first byte " << std::hex << row << "; some outputs: " << sample;
  }
}

// What the desktop's converter is known to give, by hand, so that the table is no circle.
TEST(TextEncodingAgrees, KnownSequences) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"A", "A"},
      {"\x80", "\xEF\xBF\xBD"},              // no character: one replacement
      {"\xA0", "\xEF\xBF\xBD"},
      {"\xFD", "\xEF\xBF\xBD"},
      {"\xB1", "\xEF\xBD\xB1"},              // half-width katakana A
      {"\x82\xA0", "\xE3\x81\x82"},          // hiragana A
      {"\x81\x5F", "\xEF\xBC\xBC"},          // CP932's full-width reverse solidus
      {"\x87\x40", "\xE2\x91\xA0"},          // NEC row 13: circled one
      {"\x82", "\xEF\xBF\xBD"},              // a lead byte at the end
      {"\x82" "A", "\xEF\xBF\xBD" "A"},      // a lead byte before a byte that is no trail
  };
  for (const auto& c : cases) EXPECT_EQ(converted(c.in), c.out) << hex(c.in);
}

}  // namespace
