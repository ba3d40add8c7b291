// Shared by the desktop tests: a shell command run to its end, its output and exit code.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace desktoptest {

struct Output {
  int exitCode = -1;  // -1: it did not exit by itself
  std::string out;    // what it printed on stdout
};

// Runs `command` with /bin/sh; stderr goes where `command` sends it (add 2>&1 to read it too).
inline Output runCommand(const std::string& command) {
  Output result;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char chunk[4096];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) result.out.append(chunk, got);
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// A path as one shell word: inside single quotes, each quote in it written as '\''.
inline std::string shellQuoted(const std::filesystem::path& p) {
  std::string quoted(1, '\'');
  for (const char c : p.string()) {
    if (c == '\'') quoted += "'\\''";
    else quoted += c;
  }
  quoted += '\'';
  return quoted;
}

}  // namespace desktoptest
