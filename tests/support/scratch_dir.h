// A scratch folder of a test's own under the system's temporary folder, made fresh and removed
// with everything in it when the test is done; and a copy of the built data folder inside it.
#pragma once

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace tess {

class ScratchDir {
public:
  // `name` says whose folder it is (tessera-<name>-<number>); the folder is made here and did
  // not exist before, so tests running at the same time never share one.
  explicit ScratchDir(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path();
    std::mt19937 pick(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = base / ("tessera-" + name + "-" + std::to_string(pick()));
      std::error_code ec;
      if (fs::create_directory(path_, ec)) return;
    }
    throw std::runtime_error("no scratch folder could be made in " + base.string());
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

}  // namespace tess
