// The bounds on what the platform reads: files refused before they are read (not regular, too
// large), reads that stop at the bound, and the sizes and playing times taken from picture and
// sound headers before anything is decoded.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/file_bounds.h"
#include "platform/platform.h"
#include "platform/recording/recording_backend.h"
#include "platform/picture_header.h"
#include "platform/sound_header.h"
#include "../support/scratch_dir.h"
#include "../support/files.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

class FileBounds : public ::testing::Test {
protected:
  ScratchDir scratch{"bounds"};
  fs::path dir = scratch.path();
};

TEST_F(FileBounds, WhatIsNotAFileWithinTheBoundIsRefusedUnread) {
  std::ofstream(dir / "ten") << "0123456789";
  std::ofstream(dir / "sparse").close();
  fs::resize_file(dir / "sparse", std::uintmax_t{1} << 40);  // a terabyte of holes
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  struct Case {
    fs::path path;
    std::uint64_t limit;
    FileFault fault;
    const char* described;
  };
  const Case cases[] = {
      {dir / "ten", 10, FileFault::None, "readable"},
      {dir / "ten", 9, FileFault::TooLarge, "10 bytes, more than the 9 bytes allowed"},
      {dir / "sparse", TextFileLimit, FileFault::TooLarge, "1099511627776 bytes, more than the 1048576 bytes allowed"},
      {dir / "fifo", TextFileLimit, FileFault::NotAFile, "not a regular file but a FIFO"},
      {dir / "folder", TextFileLimit, FileFault::NotAFile, "not a regular file but a folder"},
      {"/dev/zero", TextFileLimit, FileFault::NotAFile, "not a regular file but a device"},
      {dir / "missing", TextFileLimit, FileFault::Missing, "missing"},
      {dir / "ten" / "below", TextFileLimit, FileFault::Missing, "missing"},
      {"", TextFileLimit, FileFault::Missing, "missing"},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> bytes{1, 2, 3};
    const FileStatus read = readBoundedFile(c.path.c_str(), c.limit, bytes);
    EXPECT_EQ(read.fault, c.fault) << c.path;
    EXPECT_EQ(describeFileStatus(read, c.limit), c.described) << c.path;
    EXPECT_EQ(bytes.size(), c.fault == FileFault::None ? 10u : 0u) << c.path;
    EXPECT_EQ(probeFile(c.path.c_str(), c.limit).fault, c.fault) << c.path;
  }
}

// Root reads every file, so as root the read is made in a child that has become `nobody`, which
// answers through a pipe. Only where that user cannot be taken on (no right to change users)
// is the test skipped.
TEST_F(FileBounds, APermissionDeniedFileIsUnreadableNotMissing) {
  std::ofstream(dir / "locked") << "x";
  fs::permissions(dir / "locked", fs::perms::none);
  fs::permissions(dir, fs::perms::owner_all | fs::perms::others_exec);
  struct Answer {
    int dropped = 0;
    FileFault read = FileFault::None, probed = FileFault::None;
    char described[64] = {};
  };
  auto ask = [&] {
    Answer a;
    std::vector<unsigned char> bytes;
    const FileStatus read = readBoundedFile((dir / "locked").c_str(), TextFileLimit, bytes);
    a.dropped = 1;
    a.read = read.fault;
    a.probed = probeFile((dir / "locked").c_str(), TextFileLimit).fault;
    std::snprintf(a.described, sizeof a.described, "%s", describeFileStatus(read, TextFileLimit).c_str());
    return a;
  };
  Answer a;
  if (::geteuid() != 0) {
    a = ask();
  } else {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      Answer mine;
      const gid_t nobody = 65534;
      if (::setgroups(0, nullptr) == 0 && ::setresgid(nobody, nobody, nobody) == 0 &&
          ::setresuid(nobody, nobody, nobody) == 0)
        mine = ask();
      const bool sent = ::write(fds[1], &mine, sizeof mine) == static_cast<ssize_t>(sizeof mine);
      ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    const ssize_t got = ::read(fds[0], &a, sizeof a);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof a));
    if (!a.dropped) GTEST_SKIP() << "running as root without the right to become another user";
  }
  EXPECT_EQ(a.read, FileFault::Unreadable);
  EXPECT_EQ(a.probed, FileFault::Unreadable);
  EXPECT_STREQ(a.described, "unreadable (Permission denied)");
}

TEST_F(FileBounds, ChunksComeInOrderAndTheTakerCanStop) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += std::to_string(i) + "\n";
  std::ofstream(dir / "lines") << text;
  struct Seen {
    std::string bytes;
    int pieces = 0;
    int stopAfter = 1 << 30;
  };
  auto take = [](void* context, const unsigned char* b, std::size_t n) {
    Seen& s = *static_cast<Seen*>(context);
    s.bytes.append(reinterpret_cast<const char*>(b), n);
    return ++s.pieces < s.stopAfter;
  };
  Seen all;
  EXPECT_TRUE(readBoundedChunks((dir / "lines").c_str(), ScriptFileLimit, 100, take, &all).ok());
  EXPECT_EQ(all.bytes, text);
  EXPECT_EQ(all.pieces, static_cast<int>((text.size() + 99) / 100));
  Seen two{"", 0, 2};
  EXPECT_TRUE(readBoundedChunks((dir / "lines").c_str(), ScriptFileLimit, 100, take, &two).ok());
  EXPECT_EQ(two.bytes, text.substr(0, 200));
  Seen none;
  EXPECT_EQ(readBoundedChunks((dir / "lines").c_str(), 100, 100, take, &none).fault, FileFault::TooLarge);
  EXPECT_EQ(none.pieces, 0) << "nothing of a file too large is read";
}

std::string le16(unsigned v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
std::string le32(std::uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }
std::string be16(unsigned v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }
std::string be32(std::uint32_t v) { return be16(v >> 16) + be16(v & 0xFFFF); }

std::string png(std::uint32_t w, std::uint32_t h, bool interlaced = false) {
  return std::string("\x89PNG\r\n\x1A\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) + std::string("\x08\x06\0\0", 4) +
         (interlaced ? "\x01" : std::string(1, '\0'));
}
std::string crc() { return std::string(4, '\0'); }  // the header checks no CRC
std::string chunk(const char* type, const std::string& data) { return be32(static_cast<std::uint32_t>(data.size())) + type + data + crc(); }
// `count` iTXt chunks, compressed or not, and as many zTXt when compressed.
std::string texts(int count, bool compressed) {
  std::string t;
  for (int i = 0; i < count; ++i)
    t += compressed && i % 2 ? chunk("zTXt", std::string("Comment\0\0\x78\x9C", 11))
                             : chunk("iTXt", std::string("Comment\0", 8) + (compressed ? "\x01" : std::string(1, '\0')) +
                                                 std::string("\0en\0\0x", 7));
  return t;
}
std::string deflated(const std::string& raw) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string out(size, '\0');
  EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                      static_cast<uLong>(raw.size()), 9),
            Z_OK);
  out.resize(size);
  return out;
}
// A zlib stream `stream` as image data in `pieces` chunks of about equal size, then the end.
std::string idatOf(const std::string& stream, std::size_t pieces = 2) {
  std::string out;
  for (std::size_t i = 0, at = 0; i < pieces; ++i) {
    const std::size_t end = stream.size() * (i + 1) / pieces;
    out += chunk("IDAT", stream.substr(at, end - at));
    at = end;
  }
  return out + chunk("IEND", "");
}
// Image data of `bytes` bytes in two chunks: a stream of `rows` zero bytes, then bytes past its end.
std::string idat(std::size_t bytes, std::size_t rows = 16 * 65) {
  std::string stream = deflated(std::string(rows, '\0'));
  stream.resize(bytes, '\0');
  return idatOf(stream);
}
std::string bmp(std::int32_t w, std::int32_t h, std::uint32_t info = 40) {
  std::string b = "BM" + le32(0) + le32(0) + le32(54) + le32(info);
  if (info == 12) return b + le16(static_cast<unsigned>(w)) + le16(static_cast<unsigned>(h)) + le16(1) + le16(24);
  return b + le32(static_cast<std::uint32_t>(w)) + le32(static_cast<std::uint32_t>(h)) + le16(1) + le16(24) +
         std::string(24, '\0');
}
// A JPEG start, an APP0 segment, optional restart-free markers, then frame header `sof`.
std::string jpeg(unsigned char sof, unsigned w, unsigned h) {
  std::string j = "\xFF\xD8";
  j += "\xFF\xE0" + be16(16) + std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14);
  j += "\xFF\xDB" + be16(4) + std::string("\0\0", 2);  // a (short) table segment before the frame
  j += std::string("\xFF", 1) + static_cast<char>(sof) + be16(17) + "\x08" + be16(h) + be16(w) + "\x03" +
       std::string(9, '\x11');
  return j;
}

// Huffman tables (marker 0xC4, inside the frame markers' range) before a baseline frame.
std::string jpegWithTablesFirst(unsigned w, unsigned h) {
  std::string j = "\xFF\xD8";
  j += "\xFF\xC4" + be16(21) + std::string("\0", 1) + std::string(1, '\x01') + std::string(15, '\0') + "\x05\x05";
  return j + "\xFF\xC0" + be16(11) + "\x08" + be16(h) + be16(w) + "\x01" + std::string("\x01\x11\0", 3);
}
// `count` scans, each a header and coded data with a stuffed 0xFF and a restart marker, then the end.
std::string scans(int count) {
  std::string s;
  for (int i = 0; i < count; ++i)
    s += "\xFF\xDA" + be16(8) + std::string("\x01\x01\0\0\x3F\0", 6) + std::string("\x12\xFF\0\x34\xFF\xD0\x56", 7);
  return s + "\xFF\xD9";
}

TEST(PictureHeader, SizesComeFromTheHeaderAndTheBoundIsKept) {
  struct Case {
    const char* what;
    std::string bytes;
    PictureFormat format;
    std::int64_t w, h;
    const char* refusal;  // "" when the picture may be decoded
  };
  const Case cases[] = {
      {"PNG", png(640, 480), PictureFormat::Png, 640, 480, ""},
      {"PNG at the side limit", png(8192, 1024), PictureFormat::Png, 8192, 1024, ""},
      {"PNG past the side limit", png(8193, 1), PictureFormat::Png, 8193, 1, "8193 x 1 pixels, more than"},
      {"PNG past the pixel limit", png(4096, 2049), PictureFormat::Png, 4096, 2049, "more than the 8192 x 8192 and"},
      {"PNG claiming 2^32 - 1", png(0xFFFFFFFFu, 0xFFFFFFFFu), PictureFormat::Png, 0xFFFFFFFFll, 0xFFFFFFFFll,
       "4294967295 x 4294967295 pixels"},
      {"PNG cut in its header", png(640, 480).substr(0, 20), PictureFormat::Png, 0, 0, "its header gives no size"},
      {"BMP", bmp(320, 200), PictureFormat::Bmp, 320, 200, ""},
      {"BMP drawn top down", bmp(320, -200), PictureFormat::Bmp, 320, 200, ""},
      {"BMP with the core header", bmp(64, 32, 12), PictureFormat::Bmp, 64, 32, ""},
      {"BMP claiming 30000 x 30000", bmp(30000, 30000), PictureFormat::Bmp, 30000, 30000, "30000 x 30000 pixels"},
      {"BMP with a negative width", bmp(-5, 5), PictureFormat::Bmp, -5, 5, "its header gives -5 x 5 pixels"},
      {"BMP at the lowest height", bmp(1, INT32_MIN), PictureFormat::Bmp, 1, 2147483648ll, "1 x 2147483648"},
      {"JPEG", jpeg(0xC0, 640, 480), PictureFormat::Jpeg, 640, 480, ""},
      {"progressive JPEG", jpeg(0xC2, 100, 50), PictureFormat::Jpeg, 100, 50, ""},
      {"JPEG claiming 30000 x 30000", jpeg(0xC0, 30000, 30000), PictureFormat::Jpeg, 30000, 30000, "30000 x 30000"},
      {"JPEG whose height comes later", jpeg(0xC0, 640, 0), PictureFormat::Jpeg, 640, 0, "640 x 0 pixels"},
      {"JPEG without a frame", "\xFF\xD8\xFF\xDA" + be16(2), PictureFormat::Jpeg, 0, 0, "its header gives no size"},
      {"JPEG with its Huffman tables before its frame", jpegWithTablesFirst(320, 240), PictureFormat::Jpeg, 320, 240, ""},
      {"progressive JPEG of 100 scans", jpeg(0xC2, 64, 64) + scans(100), PictureFormat::Jpeg, 64, 64, ""},
      {"progressive JPEG of 101 scans", jpeg(0xC2, 64, 64) + scans(101), PictureFormat::Jpeg, 64, 64,
       "101 scans, more than the 100 allowed"},
      {"progressive JPEG of 20000 scans", jpeg(0xC2, 64, 64) + scans(20000), PictureFormat::Jpeg, 64, 64,
       "20000 scans"},
      {"PNG with 16 compressed texts", png(16, 16) + crc() + texts(16, true), PictureFormat::Png, 16, 16, ""},
      {"PNG with 17 compressed texts", png(16, 16) + crc() + texts(17, true), PictureFormat::Png, 16, 16,
       "17 compressed text chunks, more than the 16 allowed"},
      {"PNG with 100 plain international texts", png(16, 16) + crc() + texts(100, false), PictureFormat::Png, 16, 16, ""},
      {"16 x 16 PNG with its bound of data", png(16, 16) + crc() + idat(2 * 16 * 65 + 65536), PictureFormat::Png, 16, 16,
       ""},
      {"16 x 16 PNG with a byte more", png(16, 16) + crc() + idat(2 * 16 * 65 + 65537), PictureFormat::Png, 16, 16,
       "67617 bytes of image data, more than the 67616 allowed for 16 x 16"},
      {"interlaced 16 x 16 PNG with a byte more", png(16, 16, true) + crc() + idat(2 * 1054 + 65537), PictureFormat::Png,
       16, 16, "67645 bytes of image data, more than the 67644 allowed"},
      {"GIF", "GIF89a\x10\0\x10\0", PictureFormat::Unknown, 0, 0, "not a PNG, JPEG or BMP file"},
      {"nothing", "", PictureFormat::Unknown, 0, 0, "not a PNG, JPEG or BMP file"},
  };
  for (const Case& c : cases) {
    const PictureHeader h =
        readPictureHeader(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size());
    EXPECT_EQ(h.format, c.format) << c.what;
    EXPECT_EQ(h.width, c.w) << c.what;
    EXPECT_EQ(h.height, c.h) << c.what;
    const std::string refusal = pictureRefusal(h);
    if (c.refusal[0] == '\0') {
      EXPECT_EQ(refusal, "") << c.what;
    } else {
      EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.what << ": " << refusal;
    }
  }
}

// The image data are inflated before decoding and must come to the picture's filtered rows at
// most, as one whole stream over the IDAT chunks in order.
TEST(PictureHeader, TheImageDataInflateWithinTheRows) {
  const std::string rows(16 * 65, '\x07'), interlacedRows(1054, '\x07');
  std::string badCheck = deflated(rows);
  badCheck.back() ^= 1;
  struct Case {
    const char* what;
    std::string bytes;
    const char* refusal;  // "" when the picture may be decoded
  };
  const Case cases[] = {
      {"16 x 16 PNG inflating to its rows", png(16, 16) + crc() + idatOf(deflated(rows)), ""},
      {"the same stream in one chunk a byte each", png(16, 16) + crc() + idatOf(deflated(rows), deflated(rows).size()), ""},
      {"interlaced 16 x 16 PNG inflating to its seven passes", png(16, 16, true) + crc() + idatOf(deflated(interlacedRows)), ""},
      {"16 x 16 PNG inflating a byte past its rows", png(16, 16) + crc() + idatOf(deflated(rows + "x")),
       "its image data inflate past the 1040 bytes of its rows"},
      {"interlaced 16 x 16 PNG a byte past its passes", png(16, 16, true) + crc() + idatOf(deflated(interlacedRows + "x")),
       "inflate past the 1054 bytes"},
      {"PNG with fewer rows than its header", png(16, 16) + crc() + idatOf(deflated(rows.substr(0, 100))), ""},
      {"PNG whose stream is cut short", png(16, 16) + crc() + idatOf(deflated(rows).substr(0, 10)),
       "its image data end before their compressed stream does"},
      {"PNG whose data are no zlib stream", png(16, 16) + crc() + idatOf(std::string(100, 'x')),
       "its image data do not inflate (incorrect header check)"},
      {"PNG whose stream's check is wrong", png(16, 16) + crc() + idatOf(badCheck),
       "its image data do not inflate (incorrect data check)"},
      {"PNG with no image data", png(16, 16) + crc() + chunk("IEND", ""), ""},
  };
  for (const Case& c : cases) {
    const PictureHeader h = readPictureHeader(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size());
    const std::string refusal = pictureRefusal(h);
    if (c.refusal[0] == '\0') {
      EXPECT_EQ(refusal, "") << c.what;
    } else {
      EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.what << ": " << refusal;
    }
  }
}

// A large picture within the data bound whose data inflate 16 times past its rows: the
// pass stops one scratch buffer past the rows.
TEST(PictureHeader, TheInflatePassStopsAtTheRows) {
  const std::string stream = deflated(std::string(std::size_t{64} << 20, '\0'));  // 64 MB of zeros
  const std::string bytes = png(1024, 1024) + crc() + idatOf(stream, 4);
  const PictureHeader h = readPictureHeader(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  EXPECT_EQ(h.filteredBytes, 1024 * (1 + 4096));
  EXPECT_LT(h.dataBytes, 2 * h.filteredBytes);  // the data bound alone would let it through
  EXPECT_EQ(h.inflate, PictureHeader::Inflate::PastRows);
  EXPECT_GT(h.inflatedBytes, h.filteredBytes);
  EXPECT_LE(h.inflatedBytes, h.filteredBytes + PngInflateScratch);
  EXPECT_NE(pictureRefusal(h).find("inflate past the 4195328 bytes"), std::string::npos) << pictureRefusal(h);
}

std::string wav(std::uint32_t dataClaim, std::size_t dataBytes, unsigned channels = 2, unsigned bits = 16,
                std::uint32_t rate = 44100) {
  std::string w = "RIFF" + le32(static_cast<std::uint32_t>(36 + dataBytes)) + "WAVE";
  w += "fmt " + le32(16) + le16(1) + le16(channels) + le32(rate) + le32(rate * channels * bits / 8) +
       le16(channels * bits / 8) + le16(bits);
  return w + "data" + le32(dataClaim) + std::string(dataBytes, '\0');
}

std::string mp3Frames(int count) {
  std::string frame(72, '\0');  // MPEG 2.5 layer III, 8 kbit/s at 8 kHz: 576 samples
  frame[0] = '\xFF';
  frame[1] = '\xE3';
  frame[2] = '\x18';
  frame[3] = '\xC4';
  std::string m;
  for (int i = 0; i < count; ++i) m += frame;
  return m;
}

// An ID3v2 tag of `size` bytes; `spoilt` sets the top bit of a size byte, which a sync-safe size never has.
std::string id3(std::uint32_t size, bool spoilt) {
  std::string t("ID3\x03\0\0", 6);
  t += static_cast<char>((size >> 21) & 0x7F);
  t += static_cast<char>((size >> 14) & 0x7F);
  t += static_cast<char>((size >> 7) & 0x7F);
  t += static_cast<char>((size & 0x7F) | (spoilt ? 0x80 : 0));
  return t;
}
std::string fmtChunk(unsigned channels, std::uint32_t rate) {
  return "fmt " + le32(16) + le16(1) + le16(channels) + le32(rate) + le32(rate * channels * 2) + le16(channels * 2) +
         le16(16);
}
std::string riff(const std::string& chunks, int overclaim = 0) {
  return "RIFF" + le32(static_cast<std::uint32_t>(4 + chunks.size() + static_cast<std::size_t>(overclaim))) + "WAVE" + chunks;
}
std::string twoFormats() {
  return riff(fmtChunk(1, 100) + fmtChunk(2, 44100) + "data" + le32(176400) + std::string(176400, '\0'));
}
// A LIST chunk of three bytes, its pad byte, then a second of CD sound.
std::string oddChunkFirst() {
  return riff(fmtChunk(2, 44100) + "LIST" + le32(3) + "abc" + std::string(1, '\0') + "data" + le32(176400) +
              std::string(176400, '\0'));
}
std::string riffClaim(int over) { return riff(fmtChunk(2, 44100) + "data" + le32(176400) + std::string(176400, '\0'), over); }

TEST(SoundHeader, PlayingTimeComesFromTheBytesAndTheBoundIsKept) {
  struct Case {
    const char* what;
    std::string bytes;
    SoundFormat format;
    double seconds;
    const char* refusal;
  };
  const std::string shippedWav = readFile(fs::path(TESSERA_SOURCE_DIR) / "data/sound/effect_sounds/menu_cursor.wav");
  const std::string shippedMp3 = readFile(fs::path(TESSERA_SOURCE_DIR) / "data/sound/Stage01.mp3");
  const Case cases[] = {
      {"a second of CD sound", wav(176400, 176400), SoundFormat::Wav, 1.0, ""},
      {"4-bit mono at 8 kHz", wav(4000, 4000, 1, 4, 8000), SoundFormat::Wav, 1.0, ""},
      {"a data chunk claiming 4 GB", wav(0xFFFFFFF0u, 16), SoundFormat::Wav, 0, "claims 4294967280 bytes, but only 16"},
      {"a RIFF claiming more than the file", "RIFF" + le32(1000) + "WAVE", SoundFormat::Wav, 0, "RIFF header claims"},
      {"no data chunk", "RIFF" + le32(28) + wav(0, 0).substr(8, 28), SoundFormat::Wav, 0, "no data chunk"},
      {"an hour of tiny MP3 frames", mp3Frames(50000), SoundFormat::Mp3, 50000 * 576 / 8000.0, "3600 seconds"},
      {"a second of them", mp3Frames(14), SoundFormat::Mp3, 14 * 576 / 8000.0, ""},
      {"an ID3 tag and no frame", id3(2, false) + std::string(2, '\0'), SoundFormat::Mp3, 0,
       "no MPEG audio frame"},
      {"an Ogg file", "OggS" + std::string(40, '\0'), SoundFormat::Unknown, 0, "not a WAV or MP3 file"},
      {"a module starting like a layer II frame", "\xFF\xFD\x90\x04" + mp3Frames(14), SoundFormat::Unknown, 0,
       "not a WAV or MP3 file"},
      {"a tag skipped whole", id3(72 * 1000, false) + mp3Frames(1014), SoundFormat::Mp3, 14 * 576 / 8000.0, ""},
      {"a tag whose size is not sync-safe", id3(72 * 49990, true) + mp3Frames(50000), SoundFormat::Mp3,
       50000 * 576 / 8000.0, "3600 seconds"},
      {"a tag running past the end", id3(72 * 50000, false) + mp3Frames(49990), SoundFormat::Mp3, 49990 * 576 / 8000.0,
       "3599 seconds"},
      {"two fmt chunks, the first at 100 Hz", twoFormats(), SoundFormat::Wav, 0, "more than one 'fmt ' chunk"},
      {"an odd chunk and its pad byte before the data", oddChunkFirst(), SoundFormat::Wav, 1.0, ""},
      {"a RIFF size one byte past the file", riffClaim(1), SoundFormat::Wav, 1.0, ""},
      {"a RIFF size two bytes past the file", riffClaim(2), SoundFormat::Wav, 0, "RIFF header claims 176438 bytes"},
  };
  for (const Case& c : cases) {
    const SoundHeader h = readSoundHeader(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size());
    EXPECT_EQ(h.format, c.format) << c.what;
    if (c.seconds > 0) {
      EXPECT_NEAR(h.seconds, c.seconds, 1e-6) << c.what;
    }
    const std::string refusal = soundRefusal(h);
    if (c.refusal[0] == '\0') {
      EXPECT_EQ(refusal, "") << c.what;
    } else {
      EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.what << ": " << refusal;
    }
  }
  // The shipped sounds are well inside the bound. The music plays 32 seconds; its bound is
  // above that by the frame headers its data holds by chance (runs of 0xFF bytes).
  const SoundHeader effect = readSoundHeader(reinterpret_cast<const unsigned char*>(shippedWav.data()), shippedWav.size());
  EXPECT_EQ(soundRefusal(effect), "");
  const SoundHeader music = readSoundHeader(reinterpret_cast<const unsigned char*>(shippedMp3.data()), shippedMp3.size());
  EXPECT_EQ(soundRefusal(music), "");
  EXPECT_GT(music.seconds, 32.0);
  EXPECT_LT(music.seconds, 2 * 32.0);
}

TEST(GamePath, ANameThatWouldLeaveTheDataFolderIsRefused) {
  struct Case {
    const char* path;
    const char* fault;  // nullptr: it stays inside
  };
  const Case cases[] = {
      {"media\\face.png", nullptr},
      {"stage/stage01.dat", nullptr},
      {"media\\..face.png", nullptr},  // a name that starts with two dots is no step up
      {"media\\face..png", nullptr},
      {"./media/face.png", nullptr},
      {"C", nullptr},
      {"..", "a '..' step"},
      {"..\\..\\..\\etc\\passwd", "a '..' step"},
      {"media/../../x.png", "a '..' step"},
      {"media\\..", "a '..' step"},
      {"/etc/hostname", "an absolute path"},
      {"\\etc\\hostname", "an absolute path"},
      {"\\\\host\\share\\x.png", "a network or '//' path"},
      {"//host/share/x.png", "a network or '//' path"},
      {"/\\host\\x.png", "a network or '//' path"},
      {"C:\\Windows\\win.ini", "a drive letter"},
      {"c:win.ini", "a drive letter"},
      {"z:/x", "a drive letter"},
  };
  for (const Case& c : cases) {
    const char* fault = gamePathFault(c.path);
    if (c.fault == nullptr)
      EXPECT_EQ(fault, nullptr) << c.path << ": " << fault;
    else
      EXPECT_STREQ(fault, c.fault) << c.path;
  }
}

// Such a name never reaches a face: the load gives no handle, and nothing is asked of the backend.
TEST(GamePath, ARefusedNameReachesNoFace) {
  RecordingBackend fake;
  fake.dataRoot = TESSERA_SOURCE_DIR "/data";
  installBackend(&fake);
  int cells[4] = {7, 7, 7, 7};
  EXPECT_EQ(loadImage("/etc/hostname"), 0);
  loadDividedImage("..\\data\\media\\teki.bmp", 4, 4, 1, 8, 8, cells);
  EXPECT_EQ(loadSound("\\\\host\\share\\x.wav"), 0);
  EXPECT_EQ(openFile("C:\\stage\\event.dat"), 0);
  EXPECT_EQ(openFile("stage\\..\\stage\\event.dat"), 0);
  for (int c : cells) EXPECT_EQ(c, 0);
  EXPECT_TRUE(fake.calls.empty()) << fake.calls.front().op << " " << fake.calls.front().text;
  // the same names inside the folder reach it
  const int file = openFile("stage\\event.dat");
  EXPECT_NE(file, 0);
  closeFile(file);
  installBackend(nullptr);
}

}  // namespace
}  // namespace tess
