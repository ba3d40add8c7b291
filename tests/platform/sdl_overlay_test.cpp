// The window layer's look, the record the window compares to know whether the layer changed:
// each change of what the layer shows changes it, and changes only the card that shows it (the
// one drawn again); what does not show, or shows the same, leaves it as it was. The lines the
// tests read are held to it, so that the look misses nothing they show.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "core/shared_state.h"
#include "platform/sdl/sdl_overlay.h"

namespace tess {
namespace {

constexpr Uint64 Start = 1000;  // the layer's clock when the case begins
constexpr int NoCard = -1;

// A layer with every card of its own showing: the keys closed, the hint, a message, a replay's
// counter, the life bar, a door's note, a running timer with two doors, the pad display, slow
// motion, and the ghost.
struct LayerScene {
  WindowLayer layer;
  RunTimer timer;
  RunPacing pacing;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
  GhostLook ghost{7, nullptr, SDL_Rect{0, 0, 16, 16}, 100, 200, false};
  std::int64_t pass = 0;

  LayerScene() {
    ghost.sheet = sheet;
    layer.start(Start);
    layer.showMessage("Replay saved: a.txt", Start);
    layer.setReplay(5, 100);
    layer.setLife(true, 30, 40);
    layer.showGhostNote("Door 1: 0:02.00 ahead", Start);
    timer.begin(StatePlay, 1);
    runTimer(30);
    timer.passEnded(pass++, StatePlay, 2, true);
    runTimer(20);
    timer.passEnded(pass++, StatePlay, 3, true);
    pacing.cycleSpeed();
    tools(0x14);
    layer.setGhost(true, ghost);
  }
  ~LayerScene() { SDL_FreeSurface(sheet); }
  LayerScene(const LayerScene&) = delete;
  LayerScene& operator=(const LayerScene&) = delete;

  void runTimer(int passes) {
    for (int i = 0; i < passes; ++i) timer.passEnded(pass++, StatePlay, timer.stage(), false);
  }
  void tools(int padWord) { layer.setRunTools(&timer, padWord, pacing); }
};

struct LookCase {
  const char* what;
  std::function<void(LayerScene&)> change;
  Uint64 later;  // milliseconds on the layer's clock after the change
  int card;      // the one card that reads differently, NoCard: none; LayerCardCount: the ghost
};

const LookCase Cases[] = {
    {"nothing changes", [](LayerScene&) {}, 0, NoCard},
    {"time passes within the message's two seconds", [](LayerScene&) {}, MessageMilliseconds - 1, NoCard},
    {"the same message again", [](LayerScene& s) { s.layer.showMessage("Replay saved: a.txt", Start); }, 0, NoCard},
    {"another message", [](LayerScene& s) { s.layer.showMessage("Screenshot saved: b.png", Start); }, 0, MessageCard},
    {"the replay's next pass", [](LayerScene& s) { s.layer.setReplay(6, 100); }, 0, ReplayCard},
    {"a longer replay", [](LayerScene& s) { s.layer.setReplay(5, 101); }, 0, ReplayCard},
    {"a life lost", [](LayerScene& s) { s.layer.setLife(true, 29, 40); }, 0, LifeCard},
    {"more life to have", [](LayerScene& s) { s.layer.setLife(true, 30, 41); }, 0, LifeCard},
    {"the same note again", [](LayerScene& s) { s.layer.showGhostNote("Door 1: 0:02.00 ahead", Start); }, 0, NoCard},
    {"another note", [](LayerScene& s) { s.layer.showGhostNote("Door 2: 0:01.00 behind", Start); }, 0, GhostNoteCard},
    {"a tick of the timer", [](LayerScene& s) { s.runTimer(1); }, 0, TimerCard},
    {"a door", [](LayerScene& s) { s.timer.passEnded(s.pass++, StatePlay, 4, true); }, 0, TimerCard},
    {"the timer stopped at the title", [](LayerScene& s) { s.timer.passEnded(s.pass++, StateTitle, 4, false); }, 0, TimerCard},
    {"another pad word", [](LayerScene& s) { s.tools(0x15); }, 0, PadCard},
    {"another speed", [](LayerScene& s) { s.pacing.cycleSpeed(); s.tools(0x14); }, 0, PacingCard},
    {"paused as well", [](LayerScene& s) { s.pacing.togglePause(); s.tools(0x14); }, 0, PacingCard},
    {"a step asked for while running", [](LayerScene& s) { s.pacing.stepWanted = true; s.tools(0x14); }, 0, NoCard},
    {"the ghost moves", [](LayerScene& s) { s.ghost.x += 1; s.layer.setGhost(true, s.ghost); }, 0, LayerCardCount},
    {"the ghost turns", [](LayerScene& s) { s.ghost.mirrored = true; s.layer.setGhost(true, s.ghost); }, 0, LayerCardCount},
    {"the ghost's next cell", [](LayerScene& s) { s.ghost.handle = 8; s.layer.setGhost(true, s.ghost); }, 0, LayerCardCount},
};

// Whether the two looks read alike card by card, the ghost counted as a card of its own.
std::vector<int> cardsThatDiffer(const LayerLook& a, const LayerLook& b) {
  std::vector<int> differ;
  for (int i = 0; i < LayerCardCount; ++i)
    if (a.showing[i] != b.showing[i] || !LayerLook::sameCard(static_cast<LayerCard>(i), a, b)) differ.push_back(i);
  if (a.ghostOn != b.ghostOn || a.ghostHandle != b.ghostHandle || a.ghostX != b.ghostX || a.ghostY != b.ghostY ||
      a.ghostMirrored != b.ghostMirrored)
    differ.push_back(LayerCardCount);
  return differ;
}

TEST(WindowLayerLook, EachChangeChangesTheLookOfItsOwnCardAndNothingElse) {
  for (const LookCase& c : Cases) {
    SCOPED_TRACE(c.what);
    LayerScene scene;
    const LayerLook before = scene.layer.look(Start);
    const std::vector<std::string> linesBefore = scene.layer.lines(Start);
    for (int i = 0; i < LayerCardCount; ++i) ASSERT_TRUE(before.showing[i] || i == KeysCard) << "card " << i;
    c.change(scene);
    const LayerLook after = scene.layer.look(Start + c.later);
    const std::vector<int> differ = cardsThatDiffer(before, after);
    EXPECT_EQ(differ, c.card == NoCard ? std::vector<int>{} : std::vector<int>{c.card});
    EXPECT_EQ(after != before, c.card != NoCard);
    EXPECT_EQ(after != before, scene.layer.lines(Start + c.later) != linesBefore)
        << "the look and the lines the layer shows disagree";
  }
}

// Cards come and go with the layer's clock and the program's switches; what a hidden card
// would read is no part of the look.
TEST(WindowLayerLook, WhatDoesNotShowIsNoPartOfIt) {
  WindowLayer layer;
  layer.start(Start);
  const LayerLook fresh = layer.look(Start);
  EXPECT_TRUE(fresh.showing[HintCard]);
  EXPECT_FALSE(layer.look(Start + HintMilliseconds).showing[HintCard]) << "the hint goes by itself";
  layer.showKeys(true);
  EXPECT_TRUE(layer.look(Start).showing[KeysCard]);
  EXPECT_FALSE(layer.look(Start).showing[HintCard]) << "the keys end the hint";
  layer.showKeys(false);

  const LayerLook none = layer.look(Start);
  layer.setLife(false, 12, 40);
  RunTimer timer;
  RunPacing pacing;
  layer.setRunTools(nullptr, -1, pacing);
  layer.setReplay(3, 0);  // no replay: the counter is not shown, whatever it counts
  EXPECT_EQ(layer.look(Start), none);
  layer.showMessage("Replay saved: a.txt", Start);
  EXPECT_NE(layer.look(Start), none);
  EXPECT_EQ(layer.look(Start + MessageMilliseconds), none) << "the message has gone";

  // A stopped timer at the title looks the same pass after pass.
  timer.begin(StateTitle, 1);
  layer.setRunTools(&timer, -1, pacing);
  const LayerLook title = layer.look(Start);
  EXPECT_TRUE(title.showing[TimerCard]);
  timer.passEnded(0, StateTitle, 1, false);
  EXPECT_EQ(layer.look(Start), title);
}

}  // namespace
}  // namespace tess
