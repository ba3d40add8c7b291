// Hostile data: small files that claim huge sizes, a FIFO, a sparse file, a folder, extreme
// values. For each, the window program, the runner and the checker all end by themselves, stay
// small, exit as they should, and the checker names the file. The programs run under an
// address-space limit (not in sanitizer builds, whose shadow memory needs terabytes of it), so
// that a regression fails here instead of taking the machine's memory. The window program runs
// on SDL's dummy video driver: the GL drivers of a virtual display crash under such a limit.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "zip_fixture.h"
#include "../support/files.h"
#include "../support/scratch_dir.h"

extern char** environ;

namespace tess {
namespace {

namespace fs = std::filesystem;

constexpr long MemoryBoundKb = 300 * 1024;
constexpr std::uint64_t AddressSpaceLimit = std::uint64_t{300} << 20;
// Far longer than any of these runs takes; only a run that hangs reaches it.
constexpr auto HangGuard = std::chrono::seconds(120);

std::string le32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}
std::string be32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// 54 bytes: a BMP header claiming 30000 x 30000 pixels of 24 bits, and no pixels.
std::string hugeBmp() {
  std::string b = "BM" + le32(54 + 30000u * 30000u * 3) + le32(0) + le32(54);
  b += le32(40) + le32(30000) + le32(30000) + std::string("\x01\x00\x18\x00", 4) + le32(0) + le32(0) + le32(2835) +
       le32(2835) + le32(0) + le32(0);
  return b;
}

// A JPEG start and a baseline frame header claiming 30000 x 30000, then nothing.
std::string hugeJpeg() {
  std::string j = "\xFF\xD8\xFF\xE0" + std::string("\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 16);
  j += std::string("\xFF\xC0\x00\x11\x08", 5) + "\x75\x30\x75\x30" + std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
  return j;
}

// A PNG signature and IHDR claiming 30000 x 30000, then nothing.
std::string hugePng() {
  return std::string("\x89PNG\r\n\x1A\n", 8) + be32(13) + "IHDR" + be32(30000) + be32(30000) +
         std::string("\x08\x06\x00\x00\x00", 5) + be32(0);
}

// A WAV whose data chunk claims 4 GB of samples.
std::string hugeWav() {
  return "RIFF" + le32(36) + "WAVEfmt " + le32(16) + std::string("\x01\x00\x02\x00", 4) + le32(44100) +
         le32(44100 * 4) + std::string("\x04\x00\x10\x00", 4) + "data" + le32(0xFFFFFFF0u);
}

// 4 MB of the smallest MPEG audio frames (8 kbit/s at 8 kHz): about 70 minutes of sound.
std::string longMp3() {
  std::string frame(72, '\0');
  frame[0] = '\xFF';
  frame[1] = '\xE3';
  frame[2] = '\x18';
  frame[3] = '\xC4';
  std::string m;
  m.reserve(4 << 20);
  while (m.size() + frame.size() <= (4u << 20)) m += frame;
  return m;
}

std::string be16(unsigned v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }

// A 2 KB file whose first bytes are an MPEG layer II frame header: the sound library takes
// anything it does not know for MP3 or WAV for a tracker module.
std::string moduleLikeAFrame() { return "\xFF\xFD\x90\x04" + std::string(2044, '\x01'); }

// An hour of tiny frames behind an ID3 tag whose size is not sync-safe: read as a tag, it would
// hide all but the last 14 frames.
std::string mp3BehindABadTag() {
  const std::string frames = longMp3().substr(0, 72 * 50000);
  const std::uint32_t hidden = 72 * (50000 - 14);
  std::string t("ID3\x03\0\0", 6);
  t += static_cast<char>((hidden >> 21) & 0x7F);
  t += static_cast<char>((hidden >> 14) & 0x7F);
  t += static_cast<char>((hidden >> 7) & 0x7F);
  t += static_cast<char>((hidden & 0x7F) | 0x80);
  return t + frames;
}

// Two 'fmt ' chunks, the first at 100 Hz, and 2 MB of samples: 3 hours at the first rate.
std::string wavWithTwoFormats() {
  auto format = [](std::uint32_t rate, unsigned channels) {
    return "fmt " + le32(16) + std::string("\x01\x00", 2) + static_cast<char>(channels) + '\0' + le32(rate) +
           le32(rate * channels * 2) + static_cast<char>(channels * 2) + '\0' + std::string("\x10\x00", 2);
  };
  const std::string chunks = format(100, 1) + format(44100, 2) + "data" + le32(2 << 20) + std::string(2 << 20, '\0');
  return "RIFF" + le32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

// A progressive frame of 4096 x 2048 and 20000 scans.
std::string jpegOfManyScans() {
  std::string j = std::string("\xFF\xD8\xFF\xC2", 4) + be16(17) + "\x08" + be16(2048) + be16(4096) + "\x03" +
                  std::string("\x01\x22\x00\x02\x11\x01\x03\x11\x01", 9);
  for (int i = 0; i < 20000; ++i) j += std::string("\xFF\xDA", 2) + be16(8) + std::string("\x01\x01\x00\x01\x3F\x00", 6) + "\x12\x34";
  return j + "\xFF\xD9";
}

// A chunk with its CRC, so that a decoder reads on to the image data.
std::string pngChunk(const char* type, const std::string& data) {
  const std::string body = type + data;
  const auto sum = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  return be32(static_cast<std::uint32_t>(data.size())) + body + be32(static_cast<std::uint32_t>(sum));
}
std::string pngStart(std::uint32_t w, std::uint32_t h) {
  return std::string("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", be32(w) + be32(h) + std::string("\x08\x06\x00\x00\x00", 5));
}

// 100 compressed comments, each a megabyte of zero bytes in 1 KB of deflate (below).
std::string pngOfManyTexts(const std::string& deflated) {
  std::string p = pngStart(16, 16);
  for (int i = 0; i < 100; ++i) p += pngChunk("zTXt", std::string("Comment\0\0", 9) + deflated);
  return p + pngChunk("IEND", "");
}

// A zlib stream of fixed-code deflate that repeats one zero byte: each 13 bits give 258 more.
std::string zerosDeflated(std::size_t bytes) {
  std::string out("\x78\x01", 2);
  unsigned long long bits = 0;
  int count = 0;
  auto put = [&](unsigned value, int n) {  // least significant bit first
    bits |= static_cast<unsigned long long>(value) << count;
    count += n;
    while (count >= 8) {
      out += static_cast<char>(bits & 0xFF);
      bits >>= 8;
      count -= 8;
    }
  };
  auto code = [&](unsigned value, int n) {  // Huffman codes go most significant bit first
    for (int i = n - 1; i >= 0; --i) put((value >> i) & 1, 1);
  };
  put(0, 1);                 // not the last block
  put(1, 2);                 // fixed codes
  code(0x30, 8);             // the literal 0
  while (out.size() < bytes) {
    code(0xC5, 8);           // length 258
    code(0, 5);              // distance 1
  }
  return out;
}

// A `side` x `side` picture whose 4 MB of image data inflate to 635 MB: for 16 x 16, far past the
// data bound; for 2048 x 2048, within it and 38 times the picture's rows.
std::string pngOfHugeData(std::uint32_t side = 16) {
  return pngStart(side, side) + pngChunk("IDAT", zerosDeflated(4 << 20)) + pngChunk("IEND", "");
}

void sparse(const fs::path& file, std::uintmax_t size) {
  fs::remove(file);
  std::ofstream(file).close();
  fs::resize_file(file, size);
}

void edit(const fs::path& file, const std::string& from, const std::string& to) {
  std::string s = readFile(file);
  const std::size_t at = s.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  s.replace(at, from.size(), to);
  writeFile(file, s);
}

struct Hostile {
  const char* what;
  const char* file;  // the file the checker must name
  std::function<void(const fs::path& data)> make;
  const char* says = nullptr;  // what the checker must say of it, when that matters
};

const std::vector<Hostile>& hostileFiles() {
  static const std::vector<Hostile> cases = {
      {"a 54-byte BMP claiming 30000 x 30000", "media/teki.bmp",
       [](const fs::path& d) { writeFile(d / "media/teki.bmp", hugeBmp()); }},
      {"a JPEG header claiming 30000 x 30000", "media/bg_image01.jpg",
       [](const fs::path& d) { writeFile(d / "media/bg_image01.jpg", hugeJpeg()); }},
      {"a PNG header claiming 30000 x 30000", "media/face.png",
       [](const fs::path& d) { writeFile(d / "media/face.png", hugePng()); }},
      {"a FIFO for the character sheet", "chara/chara.dat",
       [](const fs::path& d) {
         fs::remove(d / "chara/chara.dat");
         ASSERT_EQ(::mkfifo((d / "chara/chara.dat").c_str(), 0600), 0);
       }},
      {"a sparse 1 GiB event file", "stage/event.dat",
       [](const fs::path& d) { sparse(d / "stage/event.dat", std::uintmax_t{1} << 30); }},
      {"a folder for a map", "stage/stage01.dat",
       [](const fs::path& d) {
         fs::remove(d / "stage/stage01.dat");
         fs::create_directory(d / "stage/stage01.dat");
       }},
      {"a WAV claiming 4 GB of samples", "sound/effect_sounds/menu_cursor.wav",
       [](const fs::path& d) { writeFile(d / "sound/effect_sounds/menu_cursor.wav", hugeWav()); }},
      {"an MP3 of an hour of tiny frames", "sound/Stage01.mp3",
       [](const fs::path& d) { writeFile(d / "sound/Stage01.mp3", longMp3()); }},
      {"a 2 KB module that starts like an MPEG frame", "sound/Stage01.mp3",
       [](const fs::path& d) { writeFile(d / "sound/Stage01.mp3", moduleLikeAFrame()); }},
      {"an MP3 behind an ID3 tag whose size is not sync-safe", "sound/Stage01.mp3",
       [](const fs::path& d) { writeFile(d / "sound/Stage01.mp3", mp3BehindABadTag()); }},
      {"a WAV with two fmt chunks, the first at 100 Hz", "sound/effect_sounds/menu_cursor.wav",
       [](const fs::path& d) { writeFile(d / "sound/effect_sounds/menu_cursor.wav", wavWithTwoFormats()); }},
      {"a progressive JPEG of 20000 scans", "media/bg_image01.jpg",
       [](const fs::path& d) { writeFile(d / "media/bg_image01.jpg", jpegOfManyScans()); }},
      {"a PNG with 100 compressed text chunks", "media/face.png",
       [](const fs::path& d) { writeFile(d / "media/face.png", pngOfManyTexts(zerosDeflated(1024))); }},
      {"a 16 x 16 PNG whose data inflate to 635 MB", "media/face.png",
       [](const fs::path& d) { writeFile(d / "media/face.png", pngOfHugeData()); }},
      {"a 2048 x 2048 PNG whose data inflate to 635 MB", "media/face.png",
       [](const fs::path& d) { writeFile(d / "media/face.png", pngOfHugeData(2048)); },
       "is refused (its image data inflate past the 16779264 bytes of its rows)"},
      {"a body 2^31 pixels wide", "chara/chara.dat",
       [](const fs::path& d) { edit(d / "chara/chara.dat", "x2=18", "x2=2147483647"); }},
      {"a 1 MB line in the character sheet", "chara/chara.dat",
       [](const fs::path& d) { edit(d / "chara/chara.dat", "Jump=9", "Jump=9" + std::string(1000000, '9')); }},
      {"100000 mistakes in the character sheet", "chara/chara.dat",
       [](const fs::path& d) {
         std::string lines;
         for (int i = 0; i < 100000; ++i) lines += "Jmup=9\r\n";
         edit(d / "chara/chara.dat", "Jump=9\r\n", "Jump=9\r\n" + lines);
       }},
  };
  return cases;
}

void PrintTo(const Hostile& h, std::ostream* os) { *os << h.what; }

struct Outcome {
  int exitCode = -1;
  bool hung = false;
  long maxRssKb = 0;
  std::string out;  // stdout and stderr
};

// Runs `args` with its output in `outFile`, under the address-space limit, and kills it at the
// hang guard.
Outcome runBounded(std::vector<std::string> args, const fs::path& outFile, const std::vector<std::string>& env = {}) {
#ifndef TESSERA_SANITIZED
  args.insert(args.begin(), {"prlimit", "--as=" + std::to_string(AddressSpaceLimit), "--"});
#endif
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envText(env);
  for (char** e = environ; *e; ++e) envText.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  Outcome r;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return r;
  const auto deadline = std::chrono::steady_clock::now() + HangGuard;
  int status = 0;
  rusage usage{};
  while (::wait4(pid, &status, WNOHANG, &usage) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      r.hung = true;
      ::kill(pid, SIGKILL);
      ::wait4(pid, &status, 0, &usage);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.maxRssKb = usage.ru_maxrss;
  r.out = readFile(outFile);
  return r;
}

// A scratch folder with a copy of the window program and its data beside it.
class HostileFilesBase : public ::testing::Test {
protected:
  void SetUp() override {
    // The window program finds its data beside itself: a copy of it with the hostile folder.
    fs::create_directories(scratch / "bin");
    fs::copy_file(TESSERA_GAME, scratch / "bin/tessera");
    fs::copy(fs::path(TESSERA_BINARY_DIR) / "data", scratch / "bin/data", fs::copy_options::recursive);
    // Down to "End" on the title and take it: the window program ends by itself.
    writeFile(scratch / "quit.txt", "# seed: 1\n30 -\n2 down\n5 -\n2 z\n120 -\n");
  }
  ScratchDir folder{"hostile"};
  fs::path scratch = folder.path();
};

class HostileFiles : public HostileFilesBase, public ::testing::WithParamInterface<Hostile> {
protected:
  void SetUp() override {
    HostileFilesBase::SetUp();
    GetParam().make(scratch / "bin/data");
  }

  void expectBounded(const Outcome& r, const std::string& who) {
    EXPECT_FALSE(r.hung) << who << " hung on " << GetParam().what;
    EXPECT_LT(r.maxRssKb, MemoryBoundKb) << who << " on " << GetParam().what;
  }
};

TEST_P(HostileFiles, BothProgramsEndSmallAndTheCheckerNamesTheFile) {
  const Hostile& h = GetParam();
  const std::string data = (scratch / "bin/data").string();

  const Outcome check = runBounded({TESSERA_SIM, "--check", "--data", data}, scratch / "check.txt");
  expectBounded(check, "the checker");
  EXPECT_EQ(check.exitCode, 1) << check.out;
  EXPECT_NE(check.out.find(std::string(h.file) + ":"), std::string::npos) << check.out;
  EXPECT_LT(check.out.size(), 64u * 1024) << "the checker's findings are bounded";
  if (h.says != nullptr) {
    EXPECT_NE(check.out.find(h.says), std::string::npos) << check.out;
  }

  const Outcome play = runBounded({TESSERA_SIM, "--data", data, "--input", (scratch / "quit.txt").string(), "--frames",
                               "300", "--dump", (scratch / "dump.jsonl").string()},
                              scratch / "play.txt");
  expectBounded(play, "the runner");
  EXPECT_EQ(play.exitCode, 0) << play.out;

  const Outcome window = runBounded({(scratch / "bin/tessera").string(), "--replay", (scratch / "quit.txt").string()},
                                scratch / "window.txt", {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
  expectBounded(window, "the window program");
  EXPECT_EQ(window.exitCode, 0) << window.out;
}

// Stage 1's file names pointed outside the data folder, at files the test watches: no program
// opens any of them, the checker names each at its line, and both programs play on.
TEST(HostilePaths, NoNameFromTheDataOpensAFileOutsideTheDataFolder) {
  const ScratchDir folder("paths");
  const fs::path& scratch = folder.path();
  fs::create_directories(scratch / "bin");
  fs::create_directories(scratch / "secret");
  fs::copy_file(TESSERA_GAME, scratch / "bin/tessera");
  fs::copy(fs::path(TESSERA_BINARY_DIR) / "data", scratch / "bin/data", fs::copy_options::recursive);
  const fs::path data = scratch / "bin/data";
  const std::string secret = (scratch / "secret").string();
  for (const char* name : {"passwd", "environ", "hostname.png", "tiles.png", "marker.bmp"})
    fs::copy_file(data / "media/tes.bmp", scratch / "secret" / name);
  const fs::path stages = data / "stage/stages.dat";
  edit(stages, "MapFile=stage\\stage01.dat", "MapFile=..\\..\\secret\\passwd");
  edit(stages, "PassFile=stage\\stage01pass.dat", "PassFile=" + secret + "/environ");
  edit(stages, "BackgroundImage=media\\bg_image01.jpg", "BackgroundImage=/" + secret + "/hostname.png");
  edit(stages, "TileImageFile=media\\stage01.png", "TileImageFile=C:" + secret + "/tiles.png");
  edit(stages, "MarkerImage=media\\tes.bmp", "MarkerImage=media\\..\\..\\..\\secret\\marker.bmp");
  writeFile(scratch / "quit.txt", "# seed: 1\n30 -\n2 down\n5 -\n2 z\n120 -\n");
  // a start into stage 1 too, which reads its map and pass codes
  writeFile(scratch / "walk.txt", "# seed: 1\n60 -\n30 right\n");

  const int watch = ::inotify_init1(IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, secret.c_str(), IN_OPEN | IN_ACCESS), 0);

  const Outcome check = runBounded({TESSERA_SIM, "--check", "--data", data.string()}, scratch / "check.txt");
  EXPECT_EQ(check.exitCode, 1) << check.out;
  for (const char* line : {"stage/stages.dat:3: error: TileImageFile names 'C:", "stage/stages.dat:4: error: PassFile names '/",
                           "stage/stages.dat:5: error: MapFile names '../../secret/passwd', which is outside the data folder",
                           "stage/stages.dat:7: error: BackgroundImage names '//",
                           "stage/stages.dat:15: error: MarkerImage names 'media/../../../secret/marker.bmp'"})
    EXPECT_NE(check.out.find(line), std::string::npos) << line << "\n" << check.out;
  const Outcome play = runBounded({TESSERA_SIM, "--data", data.string(), "--stage", "1", "--input",
                                   (scratch / "walk.txt").string(), "--frames", "120"},
                                  scratch / "play.txt");
  EXPECT_EQ(play.exitCode, 0) << play.out;
  const Outcome window = runBounded({(scratch / "bin/tessera").string(), "--replay", (scratch / "quit.txt").string()},
                                    scratch / "window.txt", {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
  EXPECT_EQ(window.exitCode, 0) << window.out;

  // what the watch saw: nothing at all
  alignas(inotify_event) char events[4096];
  const ssize_t got = ::read(watch, events, sizeof events);
  std::string opened;
  for (ssize_t at = 0; at < got;) {
    const auto* e = reinterpret_cast<const inotify_event*>(events + at);
    opened += std::string(e->len ? e->name : "?") + " ";
    at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
  }
  EXPECT_LE(got, 0) << "opened outside the data folder: " << opened;
  ::close(watch);
}

std::string caseName(const ::testing::TestParamInfo<Hostile>& info) {
  std::string name;
  for (const char* p = info.param.what; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, HostileFiles, ::testing::ValuesIn(hostileFiles()), caseName);

// Hostile packs: each is refused by all three programs before play, with one line that says
// why, within the same bounds.
struct HostilePack {
  const char* what;
  const char* says;  // in the refusal
  std::function<std::vector<testing::ZipEntry>()> entries;
};

const std::vector<HostilePack>& hostilePacks() {
  static const std::vector<HostilePack> cases = {
      {"a bomb that claims what it holds", "claims 134217728 bytes, more than",
       [] { return std::vector<testing::ZipEntry>{{"media/teki.bmp", "", false, 0, std::uint64_t{128} << 20}}; }},
      {"a bomb that claims a little", "'stage/stages.dat' is damaged",
       [] {
         return std::vector<testing::ZipEntry>{{"stage/stages.dat", "", true, 100, std::uint64_t{256} << 20}};
       }},
      {"a thousand entries", "holds 1000 entries, more than the 256",
       [] {
         std::vector<testing::ZipEntry> many;
         for (int i = 0; i < 1000; ++i) many.push_back({"stage/s" + std::to_string(i) + ".dat", "x"});
         return many;
       }},
      {"a name out of the pack", "'../chara/chara.dat' leads out of the pack",
       [] { return std::vector<testing::ZipEntry>{{"../chara/chara.dat", "x"}}; }},
      {"an absolute name", "'/tmp/chara.dat' has an absolute name",
       [] { return std::vector<testing::ZipEntry>{{"/tmp/chara.dat", "x"}}; }},
  };
  return cases;
}

void PrintTo(const HostilePack& h, std::ostream* os) { *os << h.what; }

class HostilePacks : public HostileFilesBase, public ::testing::WithParamInterface<HostilePack> {};

TEST_P(HostilePacks, AllThreeProgramsRefuseThePackWithItsReason) {
  const HostilePack& h = GetParam();
  const std::string pack = (scratch / "hostile.zip").string();
  ASSERT_TRUE(testing::writeZip(pack, h.entries()));
  const std::vector<std::pair<std::string, std::vector<std::string>>> runs = {
      {"the checker", {TESSERA_SIM, "--check", "--data", pack}},
      {"the runner", {TESSERA_SIM, "--data", pack, "--frames", "300"}},
      {"the window program", {(scratch / "bin/tessera").string(), "--data", pack}},
  };
  for (const auto& [who, args] : runs) {
    const Outcome r = runBounded(args, scratch / "out.txt", {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    EXPECT_FALSE(r.hung) << who << " hung on " << h.what;
    EXPECT_LT(r.maxRssKb, MemoryBoundKb) << who << " on " << h.what;
    EXPECT_EQ(r.exitCode, 2) << who << ": " << r.out;
    EXPECT_NE(r.out.find(h.says), std::string::npos) << who << ": " << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << who << ": one line, " << r.out;
  }
}

std::string packCaseName(const ::testing::TestParamInfo<HostilePack>& info) {
  std::string name;
  for (const char* p = info.param.what; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, HostilePacks, ::testing::ValuesIn(hostilePacks()), packCaseName);

}  // namespace
}  // namespace tess
