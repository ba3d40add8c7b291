// A fixture for tests on a cleared tile map: the recording platform installed, a fresh world,
// tile code '0' passable and '1' solid, and every tile code drawing image 500 + code.
#pragma once

#include <gtest/gtest.h>

#include "platform/recording/recording_backend.h"
#include "shell/world.h"
#include "stages/stage_files.h"
#include "../support/world_fixture.h"

namespace tess {

class TileMapTest : public WorldTest {
protected:
  RecordingBackend fake;
  void SetUp() override {
    installBackend(&fake);
    resetWorld(world);
    clearTileMap(world);
    world.currentStage.TileAttrs[0].PassCode = '0';
    world.currentStage.TileAttrs[1].PassCode = '1';
    for (int code = 0; code < TileCodeCount; ++code) world.currentStage.TileAttrs[code].Image = 500 + code;
  }
};

}  // namespace tess
