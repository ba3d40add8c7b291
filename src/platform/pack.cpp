// Packs read with minizip from memory: the zip read whole within its bound, its central folder
// checked (entry count, names, methods, claimed sizes) before anything inflates, then each file
// inflated within the least of its kind's limit, its claim and what is left of the pack's.
#include "platform/pack.h"
#include "platform/native_path.h"

#include <unzip.h>

#include <algorithm>
#include <cstring>

namespace tess {
namespace {

// A zip in memory as minizip's file functions see it.
struct MemoryZip {
  // Borrowed from the caller of readPackInto, so the zip's bytes must stay unchanged in memory
  // until minizip has closed the archive.
  const std::vector<unsigned char>* bytes = nullptr;
  std::uint64_t position = 0;
};

voidpf ZCALLBACK openMemory(voidpf opaque, const void*, int mode) {
  // The stream handed back is the MemoryZip given as `opaque`, so no allocation is made and the
  // name passed to the open plays no part. A mode that would write is refused.
  if ((mode & ZLIB_FILEFUNC_MODE_WRITE) != 0) return nullptr;
  return opaque;
}
uLong ZCALLBACK readMemory(voidpf, voidpf stream, void* buffer, uLong size) {
  MemoryZip& z = *static_cast<MemoryZip*>(stream);
  const std::uint64_t total = z.bytes->size();
  const std::uint64_t left = z.position < total ? total - z.position : 0;
  // A read at the end is cut to what is left: with 100 bytes and the position at 90, a request for
  // 20 copies 10 and returns 10, and the next returns 0.
  const uLong n = static_cast<uLong>(std::min<std::uint64_t>(size, left));
  if (n > 0) std::memcpy(buffer, z.bytes->data() + z.position, n);
  z.position += n;
  return n;
}
uLong ZCALLBACK writeMemory(voidpf, voidpf, const void*, uLong) { return 0; }
ZPOS64_T ZCALLBACK tellMemory(voidpf, voidpf stream) { return static_cast<MemoryZip*>(stream)->position; }
long ZCALLBACK seekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  MemoryZip& z = *static_cast<MemoryZip*>(stream);
  std::uint64_t base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = z.position; break;
    case ZLIB_FILEFUNC_SEEK_END: base = z.bytes->size(); break;
    default: return -1;
  }
  // Written as a subtraction so that base + offset cannot wrap. With 100 bytes, base 90 and offset
  // 20, 90 is more than 80 and the seek fails with the position unmoved; offset 10 lands exactly
  // on the end, which is allowed.
  if (offset > z.bytes->size() || base > z.bytes->size() - offset) return -1;
  z.position = base + offset;
  return 0;
}
// Nothing is released here, since the MemoryZip and its bytes belong to readPackInto and its
// caller.
int ZCALLBACK closeMemory(voidpf, voidpf) { return 0; }
int ZCALLBACK errorMemory(voidpf, voidpf) { return 0; }

// A name as it may be shown in a message: plain characters only, and not too long.
std::string shown(const std::string& name) {
  std::string s;
  // Works byte by byte, so a UTF-8 letter of two bytes shows as two '?'. This keeps control
  // characters of a zip's own making out of the one-line messages.
  for (unsigned char c : name.substr(0, 120)) s += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
  return name.size() > 120 ? s + "..." : s;
}

bool endsWith(const std::string& s, const char* tail) {
  const std::size_t n = std::strlen(tail);
  if (s.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    const char c = s[s.size() - n + i];
    // Just the letters of `s` are lowered, so `tail` must be given in lower case: "MAP.PNG" ends
    // with ".png", but no name can end with ".PNG".
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != tail[i]) return false;
  }
  return true;
}

// The largest file of the name's kind, as the game reads it from a folder.
std::uint64_t limitOfKind(const std::string& name) {
  for (const char* picture : {".png", ".bmp", ".jpg", ".jpeg"})
    if (endsWith(name, picture)) return PictureFileLimit;
  for (const char* sound : {".wav", ".mp3"})
    if (endsWith(name, sound)) return SoundFileLimit;
  // Whatever is neither a picture nor a sound by its ending, pack.txt included, is held to the
  // text limit.
  return TextFileLimit;
}

std::string lowered(const std::string& s) {
  // For comparing names only; the entry keeps the case it was stored with.
  std::string l = s;
  for (char& c : l)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return l;
}

// The title shown for a pack with no Name=: its file's name without the folder and ".zip".
std::string titleOfFile(const std::string& path) {
  // Either slash ends the folder part, whatever the system: "packs\Night.ZIP" gives "Night". A
  // file called just ".zip" leaves nothing, and the title falls back to "pack".
  std::size_t slash = path.find_last_of("/\\");
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (endsWith(base, ".zip")) base.resize(base.size() - 4);
  std::string title;
  for (unsigned char c : base)
    if (title.size() < MaxPackTitleBytes) title += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '_';
  return title.empty() ? "pack" : title;
}

// Closes the archive on every way out of readPackInto, which returns early at each fault.
struct Unzipped {
  unzFile zip = nullptr;
  ~Unzipped() {
    if (zip != nullptr) unzClose(zip);
  }
};

// Inflates the current entry into `out`, within `limit` bytes; false with why.
bool inflateEntry(unzFile zip, std::uint64_t claimed, std::uint64_t limit, std::vector<unsigned char>& out,
                  std::string& why) {
  if (unzOpenCurrentFile(zip) != UNZ_OK) {
    why = "cannot be opened";
    return false;
  }
  // One byte past the claim, to see a file that inflates to more than it says.
  const std::uint64_t room = std::min(claimed, limit) + 1;
  // The buffer grows to the room before reading and is cut to the real size at the end. For a
  // claim of 10 bytes the room is 11: a sound entry gives 10, then a read of 0 ends the loop,
  // while 7 bytes in all is refused as short of the claim.
  out.resize(static_cast<std::size_t>(room));
  std::uint64_t got = 0;
  bool ok = true;
  while (got < room) {
    const unsigned ask = static_cast<unsigned>(std::min<std::uint64_t>(room - got, 1u << 20));
    const int n = unzReadCurrentFile(zip, out.data() + got, ask);
    if (n < 0) {
      why = "is damaged (it does not inflate)";
      ok = false;
      break;
    }
    if (n == 0) break;
    got += static_cast<unsigned>(n);
  }
  if (ok && got > claimed) {
    why = "inflates to more than the " + std::to_string(claimed) + " bytes it claims";
    ok = false;
  } else if (ok && got != claimed) {
    why = "inflates to " + std::to_string(got) + " bytes, not the " + std::to_string(claimed) + " it claims";
    ok = false;
  }
  // minizip reports a wrong checksum at the close, once the entry has been read to its end, so the
  // result counts even after every read went well. The close also has to happen after a fault,
  // before the next entry is opened.
  const int closed = unzCloseCurrentFile(zip);
  if (ok && closed == UNZ_CRCERROR) {
    why = "is damaged (its checksum is wrong)";
    ok = false;
  }
  // A refused entry leaves `out` empty, so no half-inflated bytes reach the caller.
  out.resize(ok ? static_cast<std::size_t>(got) : 0);
  return ok;
}

struct Mount {
  std::string folder;
  const Pack* pack = nullptr;
};
// The one mount of the whole process: mountPack replaces it and packFileAt reads it at each
// lookup, with no lock between them.
Mount mount;

// `rest` names `name` when they are equal but for runs of '/' in `rest`; no memory is taken.
bool namesFile(const char* rest, const std::string& name) {
  std::size_t i = 0;
  for (const char* p = rest; *p; ++p) {
    // Skips a '/' at the start or after another one, so "stage//a.dat" and "/stage/a.dat" both
    // name "stage/a.dat". The stored name needs no such care, because packNameFault refuses empty
    // folders in it. Case must match exactly.
    if (*p == '/' && (p == rest || p[-1] == '/')) continue;
    if (i >= name.size() || name[i] != *p) return false;
    ++i;
  }
  return i == name.size();
}

}  // namespace

const PackFile* Pack::find(const std::string& name) const {
  // The name is compared exactly, case included; the pointer returned is into `files` and goes
  // stale when that vector changes.
  for (const PackFile& f : files)
    if (f.name == name) return &f;
  return nullptr;
}

std::string packNameFault(const std::string& name) {
  if (name.empty()) return "has an empty name";
  if (name.size() > MaxPackNameBytes)
    return "has a name longer than " + std::to_string(MaxPackNameBytes) + " characters";
  if (name.find('\\') != std::string::npos) return "has a backslash in its name (a pack's names take '/')";
  if (name[0] == '/') return "has an absolute name (a pack's names start at its data folder)";
  if (name.find(':') != std::string::npos) return "names a drive or a stream (':')";
  for (unsigned char c : name) {
    if (c < 0x20 || c >= 0x7F) return "has a character outside plain ASCII in its name";
    if (std::strchr("*?\"<>|", c) != nullptr) return "has a character no Windows file name holds";
  }
  std::size_t start = 0;
  // The bound is <=, so that a closing slash is seen as an empty last part: in "a/" the second
  // round starts at 2, the size, and is refused. readPackInto therefore takes the slash off a
  // folder's name before asking.
  while (start <= name.size()) {
    const std::size_t slash = std::min(name.find('/', start), name.size());
    const std::string part = name.substr(start, slash - start);
    if (part == "..") return "leads out of the pack ('..')";
    if (part.empty() || part == ".") return "has an empty or '.' folder in its name";
    start = slash + 1;
  }
  return {};
}

// On a fault the fields of earlier lines may already be set in `pack`, so callers must drop it:
// readPackBytes clears the pack, and chooseData reads into a local one.
bool readPackInfo(const std::vector<unsigned char>& text, Pack& pack, std::string& why) {
  std::size_t at = 0;
  int lineNumber = 0;
  while (at < text.size()) {
    std::size_t end = at;
    while (end < text.size() && text[end] != '\n') ++end;
    std::string line(text.begin() + static_cast<std::ptrdiff_t>(at), text.begin() + static_cast<std::ptrdiff_t>(end));
    at = end + 1;
    ++lineNumber;
    // Takes the '\r' of a Windows line end, which would otherwise be refused below as a control
    // character.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // An editor's UTF-8 byte order mark would otherwise become part of the first key, and "Name"
    // would not be recognized.
    if (lineNumber == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    if (line.empty() || line[0] == '#') continue;
    const std::string where = "pack.txt:" + std::to_string(lineNumber) + ": ";
    // A tab is refused too, while bytes from 0x80 up pass, so a title may be UTF-8. Comment lines
    // were skipped before this and may hold anything.
    for (unsigned char c : line)
      if (c < 0x20 || c == 0x7F) {
        why = where + "a control character";
        return false;
      }
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) {
      why = where + "not KEY=VALUE";
      return false;
    }
    // Split at the first '=', so a value may hold more of them: "Name=A=B" gives "A=B". Nothing is
    // trimmed, and a key given twice keeps its last value.
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "Name" || key == "Author") {
      if (value.size() > MaxPackTitleBytes) {
        why = where + key + " is longer than " + std::to_string(MaxPackTitleBytes) + " bytes";
        return false;
      }
      (key == "Name" ? pack.title : pack.author) = value;
    } else if (key == "Stages") {
      for (char c : value)
        if (!(c >= '0' && c <= '9') && c != ',' && c != ' ') {
          why = where + "Stages is a list of stage numbers 0 to 9, as \"3,4\"";
          return false;
        }
      pack.stages = value;
    }
    // other keys are for the tools that make packs
  }
  return true;
}

namespace {

bool readPackInto(const std::vector<unsigned char>& zipBytes, const std::string& label, Pack& pack, std::string& why) {
  const std::string who = "the pack '" + shown(nativePath(label)) + "'";
  MemoryZip memory{&zipBytes, 0};
  zlib_filefunc64_def functions{};
  functions.zopen64_file = openMemory;
  functions.zread_file = readMemory;
  functions.zwrite_file = writeMemory;
  functions.ztell64_file = tellMemory;
  functions.zseek64_file = seekMemory;
  functions.zclose_file = closeMemory;
  functions.zerror_file = errorMemory;
  functions.opaque = &memory;
  // Declared after `memory` and `functions` so that it is destroyed before them: unzClose still
  // calls closeMemory with a pointer to `memory`.
  Unzipped z;
  z.zip = unzOpen2_64("pack", &functions);
  if (z.zip == nullptr) {
    why = who + " is not a zip file";
    return false;
  }
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(z.zip, &global) != UNZ_OK) {
    why = who + " is not a zip file";
    return false;
  }
  // This count is the archive's own statement, so the walk below counts the entries again as it
  // meets them.
  if (global.number_entry > static_cast<ZPOS64_T>(MaxPackEntries)) {
    why = who + " holds " + std::to_string(global.number_entry) + " entries, more than the " +
          std::to_string(MaxPackEntries) + " a pack may hold";
    return false;
  }
  // The central folder first: every name and claim is looked at before anything inflates.
  struct Entry {
    std::string name;
    std::uint64_t claimed;
    bool folder;
  };
  std::vector<Entry> entries;
  std::uint64_t claimedTotal = 0;
  int status = unzGoToFirstFile(z.zip);
  while (status == UNZ_OK) {
    if (entries.size() >= static_cast<std::size_t>(MaxPackEntries)) {
      why = who + " holds more than the " + std::to_string(MaxPackEntries) + " entries a pack may hold";
      return false;
    }
    unz_file_info64 info{};
    // Room for a name of 200 characters, a folder's closing '/' and the final zero byte, so the
    // longest legal folder name is read whole.
    char nameBytes[MaxPackNameBytes + 2] = {};
    if (unzGetCurrentFileInfo64(z.zip, &info, nameBytes, sizeof nameBytes, nullptr, 0, nullptr, 0) != UNZ_OK) {
      why = who + " is damaged (its folder of entries does not read)";
      return false;
    }
    const std::size_t stored = std::min<std::size_t>(info.size_filename, sizeof nameBytes - 1);
    std::string name(nameBytes, stored);
    // The length is the one stored in the zip, not the one copied, so a name cut by the buffer is
    // refused and not taken for a shorter one. A file name of exactly 201 characters passes here
    // and is stopped by packNameFault.
    if (info.size_filename > MaxPackNameBytes + 1 || name.find('\0') != std::string::npos) {
      why = who + ": an entry has a name longer than " + std::to_string(MaxPackNameBytes) +
            " characters or with a zero byte in it";
      return false;
    }
    const bool folder = !name.empty() && name.back() == '/';
    const std::string bare = folder ? name.substr(0, name.size() - 1) : name;
    if (const std::string fault = packNameFault(bare); !fault.empty()) {
      why = who + ": the entry '" + shown(name) + "' " + fault;
      return false;
    }
    // Bit 0 of a zip entry's flags marks encryption.
    if ((info.flag & 1u) != 0) {
      why = who + ": '" + shown(name) + "' is encrypted";
      return false;
    }
    if (info.compression_method != 0 && info.compression_method != Z_DEFLATED) {
      why = who + ": '" + shown(name) + "' is compressed by a method other than deflate";
      return false;
    }
    if (!folder) {
      const std::uint64_t limit = limitOfKind(name);
      if (info.uncompressed_size > limit) {
        why = who + ": '" + shown(name) + "' claims " + std::to_string(info.uncompressed_size) +
              " bytes, more than the " + std::to_string(limit) + " bytes allowed";
        return false;
      }
      // Each claim has just passed its kind's limit and the entries are limited in number, so this
      // sum cannot overflow. Two pictures of 40 MB each pass alone, but together exceed the 64 MB
      // total.
      claimedTotal += info.uncompressed_size;
      if (claimedTotal > PackInflatedLimit) {
        why = who + " inflates to more than the " + std::to_string(PackInflatedLimit) + " bytes a pack may hold";
        return false;
      }
    }
    // Letter case is ignored, since "Map.dat" and "map.dat" are one file on Windows. Folders are
    // compared without their slash, so a folder "a/" and a file "a" clash as well.
    for (const Entry& e : entries)
      if (lowered(e.name) == lowered(bare)) {
        why = who + " holds '" + shown(bare) + "' twice";
        return false;
      }
    entries.push_back(Entry{bare, info.uncompressed_size, folder});
    status = unzGoToNextFile(z.zip);
  }
  // The end of the list is the one good way out of the walk; another status means the central
  // folder broke off midway.
  if (status != UNZ_END_OF_LIST_OF_FILE) {
    why = who + " is damaged (its folder of entries does not read)";
    return false;
  }
  // Then every file, in the same order, bounded by its claim (the total of claims is bounded).
  status = unzGoToFirstFile(z.zip);
  // Folders stay in `entries` though they hold no bytes, so that the list and minizip's cursor
  // step together and each claim meets its own entry.
  for (const Entry& e : entries) {
    if (status != UNZ_OK) {
      why = who + " is damaged (its folder of entries does not read)";
      return false;
    }
    if (!e.folder) {
      PackFile file{e.name, {}};
      std::string fault;
      if (!inflateEntry(z.zip, e.claimed, limitOfKind(e.name), file.bytes, fault)) {
        why = who + ": '" + shown(e.name) + "' " + fault;
        return false;
      }
      pack.files.push_back(std::move(file));
    }
    status = unzGoToNextFile(z.zip);
  }
  // pack.txt is optional and stays among the files, so it can also be read through the mount.
  if (const PackFile* info = pack.find("pack.txt")) {
    std::string fault;
    if (!readPackInfo(info->bytes, pack, fault)) {
      why = who + ": " + fault;
      return false;
    }
  }
  if (pack.title.empty()) pack.title = titleOfFile(label);
  return true;
}

}  // namespace

bool readPackBytes(const std::vector<unsigned char>& zipBytes, const std::string& label, Pack& pack,
                   std::string& why) {
  // Starts from an empty pack, so fields and files of an earlier read do not mix with this one.
  pack = Pack{};
  if (readPackInto(zipBytes, label, pack, why)) return true;
  pack = Pack{};  // nothing of a refused pack is kept
  return false;
}

bool readPack(const std::string& zipPath, Pack& pack, std::string& why) {
  std::vector<unsigned char> zip;
  // The zip's bytes live only for this call; the files in `pack` hold their own inflated copies.
  const FileStatus status = readBoundedFile(zipPath.c_str(), PackFileLimit, zip);
  if (!status.ok()) {
    why = "the pack '" + shown(zipPath) + "' is " + describeFileStatus(status, PackFileLimit);
    return false;
  }
  return readPackBytes(zip, zipPath, pack, why);
}

void mountPack(const std::string& folder, const Pack* pack) {
  // Closing slashes are dropped because packFileAt expects the separator right after the folder:
  // "data/" is kept as "data", and "data/stage/a.dat" has its '/' at index 4.
  mount.folder = folder;
  while (mount.folder.size() > 1 && (mount.folder.back() == '/' || mount.folder.back() == '\\')) mount.folder.pop_back();
  mount.pack = pack;
}

const Pack* mountedPack() { return mount.pack; }

const PackFile* packFileAt(const char* path) {
  if (mount.pack == nullptr || path == nullptr) return nullptr;
  const std::size_t n = mount.folder.size();
  // path[n] is looked at only when the first n characters matched, so it is at worst the final
  // zero. It also keeps a mount on "data" from catching "data2/a.dat", where index 4 holds '2'.
  if (std::strncmp(path, mount.folder.c_str(), n) != 0 || (path[n] != '/' && path[n] != '\\')) return nullptr;
  for (const PackFile& f : mount.pack->files)
    if (namesFile(path + n + 1, f.name)) return &f;
  return nullptr;
}

bool chooseData(const std::string& given, const std::string& shippedRoot, DataChoice& choice, std::string& why) {
  choice = DataChoice{};
  if (given.empty()) {
    choice.root = shippedRoot;
    return true;
  }
  // The path decides by what it is, not by its ending: the probe refuses a folder as NotAFile, and
  // its kind tells it from a device or a FIFO.
  const FileStatus status = probeFile(given.c_str(), PackFileLimit);
  if (status.fault == FileFault::NotAFile && std::strcmp(status.kind, "a folder") == 0) {
    choice.root = given;
    // A folder may name itself as a pack does.
    std::vector<unsigned char> text;
    std::string folderPack = given;
    if (folderPack.back() != '/' && folderPack.back() != '\\') folderPack += '/';
    // A folder without a readable pack.txt is still good and just has no title; one that reads but
    // is malformed fails the choice.
    if (readBoundedFile((folderPack + "pack.txt").c_str(), TextFileLimit, text).ok()) {
      Pack named;
      std::string fault;
      if (!readPackInfo(text, named, fault)) {
        why = "--data '" + shown(given) + "': " + fault;
        return false;
      }
      choice.title = named.title;
    }
    return true;
  }
  // A file over the limit goes on to readPack, which refuses it with the message that gives its
  // size.
  if (status.fault != FileFault::None && status.fault != FileFault::TooLarge) {
    why = "--data '" + shown(nativePath(given)) + "' is neither a folder nor a pack: " + describeFileStatus(status, PackFileLimit);
    return false;
  }
  if (!readPack(given, choice.pack, why)) {
    why = "--data: " + why;
    return false;
  }
  // Nothing is mounted here: the caller lays choice.pack over this root, and `choice` must then
  // stay in place for as long as the mount lasts.
  choice.root = shippedRoot;
  choice.packGiven = true;
  choice.title = choice.pack.title;
  return true;
}

}  // namespace tess
