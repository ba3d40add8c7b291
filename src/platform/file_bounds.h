// Every file the game or its runner reads is read within a bound: opened without blocking,
// refused at once when it is not a regular file or is larger than the limit of its kind, and
// never read past that limit. The system calls live in one file per system (posix/).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tess {

// The largest file of each kind, with room. The text files are read whole into memory: the
// largest legal one, a character sheet with every key of all ten motions and every attack-tip
// cell, is about 100 KB; a map is 16 KB.
constexpr std::uint64_t TextFileLimit = std::uint64_t{1} << 20;
// A picture at the pixel limit (picture_header.h) as an uncompressed 32-bit BMP is 32 MB.
constexpr std::uint64_t PictureFileLimit = std::uint64_t{48} << 20;
// Ten minutes of CD-quality WAV is 106 MB; music that long belongs in MP3 (10 MB at 128 kbit/s).
constexpr std::uint64_t SoundFileLimit = std::uint64_t{64} << 20;
// An input script or a replay: eight hours of play with a new pad word every pass is about
// 1.7 million lines of at most 30 bytes.
constexpr std::uint64_t ScriptFileLimit = std::uint64_t{128} << 20;

enum class FileFault {
  None,
  Missing,     // no such file (or a folder on its path is missing)
  Unreadable,  // it exists but cannot be opened (permission denied, ...)
  NotAFile,    // a folder, a FIFO, a device or a socket
  TooLarge,    // larger than the limit of its kind
  ReadFailed,  // opened, but a read failed
};

struct FileStatus {
  FileFault fault = FileFault::None;
  std::uint64_t size = 0;    // the size the file system gives, when it was opened
  int error = 0;             // the system's error number, when there is one
  const char* kind = "";     // for NotAFile: "a folder", "a FIFO", "a device", "a socket"
  bool ok() const { return fault == FileFault::None; }
};

// Reads the whole of `path` into `bytes`, which keeps its capacity, so reading into a buffer
// big enough already takes no memory. On a fault `bytes` is left empty.
FileStatus readBoundedFile(const char* path, std::uint64_t limit, std::vector<unsigned char>& bytes);

// Reads `path` in pieces of at most `chunk` bytes, handing each to `take` (false from it stops
// the read, and the status is still ok). For readers that keep no copy of the file.
using ChunkTaker = bool (*)(void* context, const unsigned char* bytes, std::size_t size);
FileStatus readBoundedChunks(const char* path, std::uint64_t limit, std::size_t chunk, ChunkTaker take,
                             void* context);

// Opens and looks at `path` as a read would, without reading it.
FileStatus probeFile(const char* path, std::uint64_t limit);

// Why a file name from the game's data would leave the data folder, or nullptr when it stays in
// it. Either slash separates; refused are an absolute path ("/etc/x", "\\x"), a network or
// "//" path ("\\\\host\\share", "//x"), a drive letter ("C:" at the start, with or without
// a slash after it) and any ".." step. Such a name is never opened: the game treats it as an
// unreadable file, and the checker reports it at the line that gives it.
const char* gamePathFault(const char* gamePath);

// "missing", "unreadable (Permission denied)", "not a regular file but a FIFO",
// "2147483648 bytes, larger than the 1048576 bytes allowed", "cannot be read (Input/output error)".
std::string describeFileStatus(const FileStatus& status, std::uint64_t limit);

}  // namespace tess
