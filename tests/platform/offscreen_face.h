// The offscreen SDL face started for real over a temporary data folder, for the tests that
// draw into its picture; the transparent colour is the game's (255, 0, 255).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace tess {

class OffscreenFace : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessera-sdl-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    backend = std::make_unique<SdlBackend>(SdlBackend::Mode::Offscreen, root.string());
    installBackend(backend.get());
    setWindowedMode();
    ASSERT_EQ(startPlatform(), 0);
    setTransparentColour(255, 0, 255);
  }
  void TearDown() override {
    shutDownPlatform();
    installBackend(nullptr);
    backend.reset();
    std::filesystem::remove_all(root);
  }

  std::filesystem::path root;
  std::unique_ptr<SdlBackend> backend;
};

}  // namespace tess
