// A ghost race: a second world plays a saved run's pad words beside the player's, from that
// run's own start (its seed and its stage line), on a silent platform of its own, so that it
// draws, sounds and reads nothing of the player's; and the doors both go through, compared.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/side_platform.h"
#include "platform/silent_backend.h"
#include "shell/door_watch.h"
#include "shell/world.h"

namespace tess {

// Where the ghost's run started: at the title, or in test play (its replay's "# stage:" line),
// and the restart's rule it was recorded under (SharedState::restartKeepsFeet).
struct GhostStart {
  bool given = false;
  int stage = 0;
  bool atTile = false;
  int column = 0, row = 0;
  bool doorCamera = true;
  bool restartKeepsFeet = false;
};

// One door both went through (the same stages, as often before): the passes each came through.
// ticks() > 0: the player came through that many passes after the ghost (behind); < 0: ahead.
struct DoorSplit {
  Door door;
  std::int64_t runPass = 0, ghostPass = 0;
  std::int64_t ticks() const { return runPass - ghostPass; }
};

// What the window draws of the ghost over the player's picture: the player's own picture handle
// of the cell the ghost's hero shows, and where in the 640 x 480 picture.
struct GhostSprite {
  int handle = 0;  // in the player's world (and face)
  int x = 0, y = 0;
  bool mirrored = false;
};

constexpr int MostDoorsKept = 256;  // a longer race compares its first doors only

class GhostRace {
public:
  using WordAt = std::function<int(std::int64_t pass)>;
  // The ghost's world and face are made here, once; `wordAt` gives its pad word for each of its
  // `passes` passes.
  GhostRace(std::string dataRoot, WordAt wordAt, std::int64_t passes, unsigned seed, GhostStart start);
  ~GhostRace();
  GhostRace(const GhostRace&) = delete;
  GhostRace& operator=(const GhostRace&) = delete;

  // The ghost's start-up on its own platform. False with a reason when its start cannot be played.
  bool start(std::string& why);
  // F5: the ghost's world from its start again, its data read afresh, and no doors yet.
  bool restart(std::string& why);
  // The ghost's next pass, while its run lasts. False once it has ended: its last pass played,
  // or its game quit.
  bool step();
  // The ghost's world holds a pass of its run: started, and not yet ended.
  bool shown() const { return started_ && !ended_; }
  std::int64_t passesPlayed() const { return played_; }
  const World& world() const { return *world_; }
  // Runs `read` over the ghost's world on the ghost's own platform (its data files, as the
  // ghost's game reads them), then gives the player's platform back.
  void readOnItsPlatform(const std::function<void(const World&)>& read);
  // The ghost stops where it is and shows no more (its data changed under it).
  void retire() { ended_ = true; }

  // After the player's pass `pass`, with the player's world as it ended: its door, if it took one.
  void noteRun(const World& run, std::int64_t pass);
  // A door both have gone through since the last call: true, and the split.
  bool takeSplit(DoorSplit& split);

private:
  struct DoorLog {
    DoorWatch watch;
    Door doors[MostDoorsKept];
    std::int64_t passes[MostDoorsKept];
    int count = 0;
  };
  void noteDoor(DoorLog& own, const DoorLog& other, const Door& door, std::int64_t pass, bool isRun);
  bool begin(std::string& why);

  std::unique_ptr<World> world_;
  SilentBackend face_;
  SidePlatform side_;
  WordAt wordAt_;
  std::int64_t passes_;
  unsigned seed_;
  GhostStart start_;
  bool started_ = false, ended_ = false;
  std::int64_t played_ = 0;
  DoorLog run_, ghost_;
  bool splitWaiting_ = false;
  DoorSplit split_;
};

// The ghost's hero as the player would see it: only in play in both worlds, in the same stage,
// with a picture cell the player's world has too. False: nothing to draw.
bool ghostSprite(const World& ghost, const World& run, GhostSprite& sprite);

}  // namespace tess
