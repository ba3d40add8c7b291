// The renderer probe: a child process opens the display, makes an OpenGL context and writes the
// name of its renderer into a pipe, so the GL driver (and its compiler) never loads in the game.
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/sdl/sdl_present.h"

namespace tess {
namespace {

// The probe's answer is one line; a longer name is cut here.
constexpr std::size_t LongestName = 512;
constexpr unsigned GlRenderer = 0x1F01;  // GL_RENDERER

// The child: open the display, make a context, write its renderer's name, and leave at once.
[[noreturn]] void probeInChild(int out) {
  const int null = ::open("/dev/null", O_WRONLY);
  if (null >= 0) ::dup2(null, 2);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) ::_exit(1);
  SDL_Window* window = SDL_CreateWindow("tessera renderer probe", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = context ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
  const unsigned char* name = getString ? getString(GlRenderer) : nullptr;
  if (!name) ::_exit(1);
  const std::size_t length = std::min(std::strlen(reinterpret_cast<const char*>(name)), LongestName);
  const ssize_t written = ::write(out, name, length);
  ::_exit(written == static_cast<ssize_t>(length) ? 0 : 1);
}

}  // namespace

bool RendererProbe::gpuDeviceSeen() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return std::filesystem::exists("/dev/nvidiactl", ec) || std::filesystem::exists("/dev/nvidia0", ec);
}

void RendererProbe::start() {
  abandon();
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    probeInChild(ends[1]);
  }
  ::close(ends[1]);
  if (child < 0) {
    ::close(ends[0]);
    return;
  }
  pid_ = child;
  pipe_ = ends[0];
}

std::string RendererProbe::finish(int milliseconds) {
  std::string name;
  if (pid_ < 0) return name;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  char buffer[256];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      name.clear();  // a probe that hangs gets no say
      ::kill(pid_, SIGKILL);
      break;
    }
    pollfd p{pipe_, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    const ssize_t got = ::read(pipe_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    name.append(buffer, static_cast<std::size_t>(got));
    if (name.size() > LongestName) name.resize(LongestName);
  }
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) name.clear();
  ::close(pipe_);
  pid_ = pipe_ = -1;
  return name;
}

void RendererProbe::abandon() {
  if (pid_ < 0) return;
  ::kill(pid_, SIGKILL);
  while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
  ::close(pipe_);
  pid_ = pipe_ = -1;
}

}  // namespace tess
