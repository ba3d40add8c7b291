// Shared fixture of the menu tests: a recording platform, a fresh world with the menu fonts and
// colours, frames driven the way the main loop drives them, and the drawing of a frame as text.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "core/shared_state.h"
#include "platform/recording/recording_backend.h"
#include "shell/world.h"
#include "view/menu_view.h"
#include "../support/world_fixture.h"

namespace tess::testing {

constexpr int LargeFontHandle = 71;
constexpr int SmallFontHandle = 72;

inline Colour rgb(int r, int g, int b) { return makeColour(r, g, b); }

// One draw call as a line: "box x1 y1 x2 y2 #rrggbb", "text x y #rrggbb font 'label'", "image x y h t".
inline std::string describe(const RecordedCall& c) {
  char line[256];
  if (c.op == "box") {
    std::snprintf(line, sizeof line, "box %d %d %d %d #%06x", c.x, c.y, c.x2, c.y2, static_cast<unsigned>(c.colour));
  } else if (c.op == "text") {
    std::snprintf(line, sizeof line, "text %d %d #%06x f%d '%s'", c.x, c.y, static_cast<unsigned>(c.colour), c.font,
                  c.text.c_str());
  } else if (c.op == "image" || c.op == "mirrored") {
    std::snprintf(line, sizeof line, "%s %d %d h%d t%d", c.op.c_str(), c.x, c.y, c.handle, c.flag);
  } else {
    return c.op;
  }
  return line;
}

inline std::string box(int x1, int y1, int x2, int y2, Colour c) {
  return describe({.op = "box", .x = x1, .y = y1, .x2 = x2, .y2 = y2, .colour = c});
}
inline std::string text(int x, int y, const std::string& s, Colour c, int font) {
  return describe({.op = "text", .x = x, .y = y, .colour = c, .font = font, .text = s});
}
inline std::string image(int x, int y, int handle, int transparent) {
  return describe({.op = "image", .x = x, .y = y, .handle = handle, .flag = transparent});
}

class MenuTest : public WorldTest {
protected:
  RecordingBackend fake;

  void SetUp() override {
    installBackend(&fake);
    resetWorld(world);
    world.largeFont = LargeFontHandle;
    world.smallFont = SmallFontHandle;
    initMenuPalette(world);
    world.magicDefs[kindIndex(MagicKind::Heal)] = {.name = "Heal", .kind = MagicKind::Heal, .description = "体力を回復"};
    world.magicDefs[kindIndex(MagicKind::JumpUp)] = {.name = "JumpUp", .kind = MagicKind::JumpUp, .description = "ジャンプ力を上昇"};
    world.magicDefs[kindIndex(MagicKind::DefUp)] = {.name = "DefUP", .kind = MagicKind::DefUp, .description = "防御力を上昇"};
    world.emptyMagicSlot = {};
  }

  void TearDown() override { installBackend(nullptr); }

  // Runs a handler: a step of the test's own, or a screen's procedure given the test's world
  // for each part of the state it takes.
  template <typename Handler>
  void call(Handler handler) {
    if constexpr (std::is_invocable_v<Handler>) handler();
    else if constexpr (std::is_invocable_v<Handler, World&>) handler(world);
    else if constexpr (std::is_invocable_v<Handler, World&, World&>) handler(world, world);
    else handler(world, world, world);
  }

  // One frame with `pad` held: the handler runs, then the end-of-frame latch as in the main loop,
  // which also clears what the last pass showed before the frame.
  template <typename Handler>
  void frame(int pad, Handler handler) {
    world.padState.current = pad;
    world.shown = MenuShown{};
    call(handler);
    endFramePadLatch(world.padState);
  }

  // A press: one frame with the key down, one with every key up.
  template <typename Handler>
  void press(int pad, Handler handler) {
    frame(pad, handler);
    frame(0, handler);
  }

  // The drawing of one frame of a handler, as lines: what the handler draws itself, then the
  // picture of the screens it showed.
  template <typename Handler>
  std::vector<std::string> drawnBy(int pad, Handler handler) {
    fake.forget();
    frame(pad, handler);
    drawMenus(world, world, world);
    std::vector<std::string> out;
    for (const RecordedCall& c : fake.calls)
      if (c.op == "box" || c.op == "text" || c.op == "image" || c.op == "mirrored") out.push_back(describe(c));
    return out;
  }

  // The texts drawn by one frame of a handler.
  template <typename Handler>
  std::vector<std::string> textsBy(int pad, Handler handler) {
    fake.forget();
    frame(pad, handler);
    drawMenus(world, world, world);
    std::vector<std::string> out;
    for (const RecordedCall& c : fake.callsOf("text")) out.push_back(c.text);
    return out;
  }
};

}  // namespace tess::testing
