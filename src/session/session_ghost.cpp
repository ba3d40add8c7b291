// The ghost race beside a session's run: reading and starting the ghost, its pass beside the
// run's, the notes at the doors and at its end, and its hero for the layer.
#include "session/session_ghost.h"

#include "session/ghost_replay.h"

namespace tess {

bool readSessionGhost(const std::string& file, SessionGhost& ghost, std::string& why) {
  ghost.file = file;
  return readGhostReplay(file, ghost.script, why);
}

// Needs ghost.script already read, since it is dereferenced here. On either failure the race is
// dropped, and a null race is what the functions below take as no ghost.
bool startSessionGhost(const std::string& dataRoot, const std::string& packTitle, SessionGhost& ghost,
                       std::string& why, int& exitCode) {
  exitCode = 2;
  ghost.packTitle = packTitle;
  ghost.race = makeGhostRace(ghost.script, dataRoot);
  const bool started = ghost.race->start(why);
  // Asked even after a failed start, and ahead of it: when other data is also why the start
  // failed, the caller gets the refusal and exit code 4, not 2.
  if (const std::string refusal = ghostDataRefusal(*ghost.script, packTitle, *ghost.race); !refusal.empty()) {
    why = printablePath(ghost.file) + ": " + refusal;
    exitCode = ExitGhostOnOtherData;
    ghost.race.reset();
    return false;
  }
  if (!started) {
    why = printablePath(ghost.file) + ": " + why;
    ghost.race.reset();
    return false;
  }
  return true;
}

bool openSessionGhost(const std::string& file, const std::string& dataRoot, const std::string& packTitle,
                      SessionGhost& ghost, std::string& why, int& exitCode) {
  exitCode = 2;
  // The && keeps the start from running on a script that was not read.
  return readSessionGhost(file, ghost, why) && startSessionGhost(dataRoot, packTitle, ghost, why, exitCode);
}

void stepSessionGhost(SessionGhost* ghost) {
  if (ghost && ghost->race) ghost->race->step();
}

const World* shownGhostWorld(const SessionGhost* ghost) {
  return ghost && ghost->race && ghost->race->shown() ? &ghost->race->world() : nullptr;
}

std::string splitNote(const DoorSplit& split) {
  const std::int64_t ticks = split.ticks();
  const std::string stage = "Stage " + std::to_string(split.door.to) + ": ";
  if (ticks == 0) return stage + "level with the ghost";
  // The sign only picks the wording: the run through at pass 120 and the ghost at 150 give -30,
  // told as "30 ticks ahead of the ghost".
  const std::int64_t apart = ticks < 0 ? -ticks : ticks;
  return stage + std::to_string(apart) + (apart == 1 ? " tick " : " ticks ") + (ticks < 0 ? "ahead of" : "behind") +
         " the ghost";
}

std::string takeGhostNote(SessionGhost* ghost, const World& run, std::int64_t pass) {
  if (!ghost || !ghost->race) return "";
  GhostRace& race = *ghost->race;
  // Must run after every pass of the run, since a door shows only against the pass before, and
  // ahead of takeSplit, so that a split made by this pass is told at once.
  race.noteRun(run, pass);
  DoorSplit split;
  if (race.takeSplit(split)) return splitNote(split);
  // A split returns first with endSaid still false, so an end in the same pass is told on the next
  // call.
  if (!race.shown() && !ghost->endSaid) {
    ghost->endSaid = true;
    return "The ghost's run ended after " + std::to_string(race.passesPlayed()) + " ticks";
  }
  return "";
}

std::string restartSessionGhost(SessionGhost* ghost) {
  if (!ghost || !ghost->race) return "";
  std::string why;
  ghost->endSaid = false;
  const bool started = ghost->race->restart(why);
  const std::string refusal = ghostDataRefusal(*ghost->script, ghost->packTitle, *ghost->race);
  if (started && refusal.empty()) return "";
  // Retired rather than reset: the race stays, so a later restart can bring the ghost back.
  // Setting endSaid keeps the end note from following this line.
  ghost->race->retire();
  ghost->endSaid = true;
  return "no ghost: " + printable(ghost->file, 256) + ": " + (refusal.empty() ? why : refusal);
}

bool sessionGhostSprite(const SessionGhost& ghost, const World* run, LayerSprite& sprite) {
  if (!ghost.race || !ghost.race->shown() || run == nullptr) return false;
  GhostSprite s;
  if (!ghostSprite(ghost.race->world(), *run, s)) return false;
  sprite = LayerSprite{s.handle, s.x, s.y, s.mirrored};
  return true;
}

}  // namespace tess
