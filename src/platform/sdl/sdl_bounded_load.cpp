// The bounded loads of pictures (PNG, JPEG, BMP through SDL2_image) and sounds (WAV, MP3
// through SDL2_mixer); see sdl_bounded_load.h.
#include "platform/sdl/sdl_bounded_load.h"

#include <SDL2/SDL_image.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/file_bounds.h"
#include "platform/picture_header.h"
#include "platform/sound_header.h"

namespace tess {
namespace {

// The decode budget: while a sound decodes, what SDL and the sound library allocate on the
// decoding thread is counted, and an allocation past the budget fails, as when memory runs out;
// the library then gives the load up. Every allocation still goes to the functions SDL had.
// Other threads (the audio device's) pass uncounted: they see another thread's id in
// `budgetThread`, and only the decoding thread ever reads `activeBudget`. (An id and not
// thread-local storage, which the page's single-threaded build does not have.)
struct Budget {
  std::uint64_t left = 0;
};
std::atomic<SDL_threadID> budgetThread{0};
Budget* activeBudget = nullptr;
SDL_malloc_func baseMalloc = nullptr;
SDL_calloc_func baseCalloc = nullptr;
SDL_realloc_func baseRealloc = nullptr;
SDL_free_func baseFree = nullptr;

bool spend(std::size_t bytes) {
  if (budgetThread.load(std::memory_order_acquire) != SDL_ThreadID()) return true;
  Budget* b = activeBudget;
  if (b == nullptr) return true;
  if (bytes > b->left) {
    b->left = 0;
    return false;
  }
  b->left -= bytes;
  return true;
}

void* SDLCALL budgetMalloc(std::size_t size) { return spend(size) ? baseMalloc(size) : nullptr; }
void* SDLCALL budgetCalloc(std::size_t count, std::size_t size) {
  if (size != 0 && count > SIZE_MAX / size) return nullptr;
  return spend(count * size) ? baseCalloc(count, size) : nullptr;
}
// A grown block counts whole: the few the decoders grow make that a small overcount.
void* SDLCALL budgetRealloc(void* block, std::size_t size) { return spend(size) ? baseRealloc(block, size) : nullptr; }
void SDLCALL budgetFree(void* block) { baseFree(block); }

void installBudget() {
  static const bool installed = [] {
    SDL_GetMemoryFunctions(&baseMalloc, &baseCalloc, &baseRealloc, &baseFree);
    return SDL_SetMemoryFunctions(budgetMalloc, budgetCalloc, budgetRealloc, budgetFree) == 0;
  }();
  (void)installed;
}

// The budget in force for one decode on this thread.
class DecodeBudget {
public:
  explicit DecodeBudget(std::uint64_t bytes) {
    installBudget();
    budget_.left = bytes;
    activeBudget = &budget_;
    budgetThread.store(SDL_ThreadID(), std::memory_order_release);
  }
  ~DecodeBudget() {
    budgetThread.store(0, std::memory_order_release);
    activeBudget = nullptr;
  }
  DecodeBudget(const DecodeBudget&) = delete;
  DecodeBudget& operator=(const DecodeBudget&) = delete;
  bool spent() const { return budget_.left == 0; }

private:
  Budget budget_;
};

LoadFault readWithin(const std::string& file, std::uint64_t limit, std::vector<unsigned char>& bytes,
                     std::string& why) {
  const FileStatus status = readBoundedFile(file.c_str(), limit, bytes);
  if (status.ok()) return LoadFault::None;
  why = describeFileStatus(status, limit);
  return LoadFault::File;
}

// The file's bytes when its sound header is within bounds.
LoadFault readSound(const std::string& file, std::vector<unsigned char>& bytes, std::string& why) {
  if (readWithin(file, SoundFileLimit, bytes, why) != LoadFault::None) return LoadFault::File;
  const SoundHeader header = readSoundHeader(bytes.data(), bytes.size());
  why = soundRefusal(header);
  if (why.empty()) return LoadFault::None;
  const bool claim = header.overclaims || (header.fault.empty() && header.format != SoundFormat::Unknown);
  return claim ? LoadFault::Refused : LoadFault::Undecoded;
}

LoadFault failed(LoadFault kind, LoadFault* fault) {
  if (fault != nullptr) *fault = kind;
  return kind;
}

}  // namespace

SDL_Surface* loadBoundedPicture(const std::string& file, std::string& why, LoadFault* fault) {
  failed(LoadFault::None, fault);
  std::vector<unsigned char> bytes;
  if (readWithin(file, PictureFileLimit, bytes, why) != LoadFault::None) {
    failed(LoadFault::File, fault);
    return nullptr;
  }
  const PictureHeader header = readPictureHeader(bytes.data(), bytes.size());
  why = pictureRefusal(header);
  if (!why.empty()) {
    const bool broken = header.inflate == PictureHeader::Inflate::Malformed || header.inflate == PictureHeader::Inflate::Short;
    const bool oversized = header.sized && header.width > 0 && header.height > 0 && !broken;
    failed(oversized ? LoadFault::Refused : LoadFault::Undecoded, fault);
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (rw == nullptr) {
    why = SDL_GetError();
    failed(LoadFault::Undecoded, fault);
    return nullptr;
  }
  SDL_Surface* s = header.format == PictureFormat::Png    ? IMG_LoadPNG_RW(rw)
                   : header.format == PictureFormat::Jpeg ? IMG_LoadJPG_RW(rw)
                                                          : IMG_LoadBMP_RW(rw);
  SDL_RWclose(rw);
  if (s == nullptr) {
    why = IMG_GetError();
    failed(LoadFault::Undecoded, fault);
    return nullptr;
  }
  // The decoder's own idea of the size is the one drawn; it must keep to the bound as well.
  if (static_cast<std::int64_t>(s->w) != header.width || static_cast<std::int64_t>(s->h) != header.height) {
    why = "it decodes to " + std::to_string(s->w) + " x " + std::to_string(s->h) + " pixels, not the " +
          std::to_string(header.width) + " x " + std::to_string(header.height) + " its header gives";
    SDL_FreeSurface(s);
    failed(LoadFault::Undecoded, fault);
    return nullptr;
  }
  return s;
}

LoadFault checkBoundedSound(const std::string& file, std::string& why) {
  std::vector<unsigned char> bytes;
  return readSound(file, bytes, why);
}

Mix_Chunk* loadBoundedSound(const std::string& file, std::string& why, LoadFault* fault, std::uint64_t budget) {
  std::vector<unsigned char> bytes;
  if (failed(readSound(file, bytes, why), fault) != LoadFault::None) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = nullptr;
  bool spent = false;
  {
    const DecodeBudget within(budget);
    chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    spent = within.spent();
  }
  if (chunk != nullptr && (spent || chunk->alen > budget / 2)) {
    Mix_FreeChunk(chunk);
    chunk = nullptr;
    spent = true;
  }
  if (chunk == nullptr) {
    why = spent ? "decoding it takes more than the " + std::to_string(budget) + " bytes allowed" : Mix_GetError();
    failed(spent ? LoadFault::Refused : LoadFault::Undecoded, fault);
  }
  return chunk;
}

}  // namespace tess
