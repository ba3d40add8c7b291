// The world every unit test holds: the recording platform installed and a fresh world of the
// test's own (a world is too large for the stack, so it lives on the heap for the test's life).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/recording/recording_backend.h"
#include "shell/world.h"

namespace tess {

// A fresh world, owned by the holder.
struct OwnWorld {
  std::unique_ptr<World> own = std::make_unique<World>();
  World& world = *own;
};

class WorldTest : public ::testing::Test {
protected:
  RecordingBackend fake;
  std::unique_ptr<World> own = std::make_unique<World>();
  World& world = *own;

  void SetUp() override { installBackend(&fake); }
  void TearDown() override { installBackend(nullptr); }
};

}  // namespace tess
