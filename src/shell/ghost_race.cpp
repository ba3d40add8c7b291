// The ghost's world, played pass by pass on its own silent platform; its doors and the
// player's, compared; and the ghost's hero placed in the player's picture.
#include "shell/ghost_race.h"

#include "characters/motion_playback.h"
#include "core/saturating_math.h"
#include "shell/game.h"
#include "shell/test_play.h"

namespace tess {

GhostRace::GhostRace(std::string dataRoot, WordAt wordAt, std::int64_t passes, unsigned seed, GhostStart start)
    : world_(std::make_unique<World>()),
      face_(std::move(dataRoot)),
      side_(&face_),
      wordAt_(std::move(wordAt)),
      passes_(passes),
      seed_(seed),
      start_(start) {}

GhostRace::~GhostRace() {
  if (!started_) return;
  SidePlatform::Turn turn(side_);
  shutDownGame();
}

bool GhostRace::begin(std::string& why) {
  played_ = 0;
  ended_ = false;
  run_ = DoorLog{};
  ghost_ = DoorLog{};
  splitWaiting_ = false;
  const GhostStart& s = start_;
  world_->restartKeepsFeet = s.restartKeepsFeet ? 1 : 0;
  if (!s.given || startTestPlay(s.stage, s.atTile, s.column, s.row, *world_, s.doorCamera)) return true;
  why = "the ghost starts in stage " + std::to_string(s.stage) + ", which has no map in this data";
  ended_ = true;
  return false;
}

bool GhostRace::start(std::string& why) {
  SidePlatform::Turn turn(side_);
  if (startUpGame(GameOptions{true, seed_}, *world_) == -1) {
    why = "the ghost's game could not start";
    return false;
  }
  started_ = true;
  return begin(why);
}

bool GhostRace::restart(std::string& why) {
  if (!started_) return start(why);
  SidePlatform::Turn turn(side_);
  reloadGame(GameOptions{true, seed_}, *world_);
  return begin(why);
}

bool GhostRace::step() {
  if (!started_ || ended_) return false;
  // As the runner's pump ends a replay: after its last pass nothing more runs.
  face_.setClosed(played_ >= passes_);
  if (played_ < passes_) face_.setPad(wordAt_(played_));
  bool ran = false;
  {
    SidePlatform::Turn turn(side_);
    ran = runMainLoopPass(*world_, PassPicture::NotDrawn);  // its face shows nothing: no picture is made
  }
  if (!ran) {
    ended_ = true;
    return false;
  }
  Door door;
  if (tookDoor(ghost_.watch, *world_, door)) noteDoor(ghost_, run_, door, played_, false);
  ++played_;
  return true;
}

void GhostRace::readOnItsPlatform(const std::function<void(const World&)>& read) {
  SidePlatform::Turn turn(side_);
  read(*world_);
}

void GhostRace::noteRun(const World& run, std::int64_t pass) {
  Door door;
  if (tookDoor(run_.watch, run, door)) noteDoor(run_, ghost_, door, pass, true);
}

void GhostRace::noteDoor(DoorLog& own, const DoorLog& other, const Door& door, std::int64_t pass, bool isRun) {
  if (own.count >= MostDoorsKept) return;
  int before = 0;  // how often this door was taken before
  for (int i = 0; i < own.count; ++i)
    if (own.doors[i].from == door.from && own.doors[i].to == door.to) ++before;
  own.doors[own.count] = door;
  own.passes[own.count] = pass;
  ++own.count;
  for (int i = 0; i < other.count; ++i) {
    if (other.doors[i].from != door.from || other.doors[i].to != door.to) continue;
    if (before-- > 0) continue;
    split_.door = door;
    split_.runPass = isRun ? pass : other.passes[i];
    split_.ghostPass = isRun ? other.passes[i] : pass;
    splitWaiting_ = true;
    return;
  }
}

bool GhostRace::takeSplit(DoorSplit& split) {
  if (!splitWaiting_) return false;
  split = split_;
  splitWaiting_ = false;
  return true;
}

bool ghostSprite(const World& ghost, const World& run, GhostSprite& sprite) {
  if (ghost.GameState != StatePlay || run.GameState != StatePlay) return false;
  if (ghost.currentStage.StageNumber != run.currentStage.StageNumber) return false;
  const Chara& g = player(ghost);
  const Chara& p = player(run);
  const int shown = animationImage(g);
  if (shown == 0) return false;
  // The ghost's handles are its silent face's: the same cell of the same motion is the
  // player's handle of it.
  for (int k = 0; k < MotionCount; ++k)
    for (int c = 0; c < AnimCellCount; ++c) {
      if (g.MotionTable[k].Images[c] != shown) continue;
      sprite.handle = p.MotionTable[k].Images[c];
      // The hero is drawn where the ghost's camera put it, moved into the player's camera.
      sprite.x = clampedSum(static_cast<long long>(g.ScreenX) + ghost.camera.X, -static_cast<long long>(run.camera.X));
      sprite.y = clampedSum(static_cast<long long>(g.ScreenY) + ghost.camera.Y, -static_cast<long long>(run.camera.Y));
      sprite.mirrored = g.Facing != 1;
      return sprite.handle != 0;
    }
  return false;
}

}  // namespace tess
