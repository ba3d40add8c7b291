// The window's ghost race: reading and starting the ghost, its pass beside the player's, the
// notes at the doors and at its end, and its hero for the layer.
#include "shell/main/window_ghost.h"

#include <cstdio>

#include "sim/ghost_replay.h"

namespace tess {

bool openWindowGhost(const std::string& file, const std::string& dataRoot, const std::string& packTitle,
                     WindowGhost& ghost, std::string& why, int& exitCode) {
  exitCode = 2;
  ghost.file = file;
  ghost.packTitle = packTitle;
  if (!readGhostReplay(file, ghost.script, why)) return false;
  ghost.race = makeGhostRace(ghost.script, dataRoot);
  const bool started = ghost.race->start(why);
  if (const std::string refusal = ghostDataRefusal(*ghost.script, packTitle, *ghost.race); !refusal.empty()) {
    why = printablePath(file) + ": " + refusal;
    exitCode = ExitGhostOnOtherData;
    ghost.race.reset();
    return false;
  }
  if (!started) {
    why = printablePath(file) + ": " + why;
    ghost.race.reset();
    return false;
  }
  return true;
}

void stepWindowGhost(WindowGhost* ghost) {
  if (ghost && ghost->race) ghost->race->step();
}

std::string splitNote(const DoorSplit& split) {
  const std::int64_t ticks = split.ticks();
  const std::string stage = "Stage " + std::to_string(split.door.to) + ": ";
  if (ticks == 0) return stage + "level with the ghost";
  const std::int64_t apart = ticks < 0 ? -ticks : ticks;
  return stage + std::to_string(apart) + (apart == 1 ? " tick " : " ticks ") + (ticks < 0 ? "ahead of" : "behind") +
         " the ghost";
}

std::string takeGhostNote(WindowGhost* ghost, const World& run, std::int64_t pass) {
  if (!ghost || !ghost->race) return "";
  GhostRace& race = *ghost->race;
  race.noteRun(run, pass);
  DoorSplit split;
  if (race.takeSplit(split)) return splitNote(split);
  if (!race.shown() && !ghost->endSaid) {
    ghost->endSaid = true;
    return "The ghost's run ended after " + std::to_string(race.passesPlayed()) + " ticks";
  }
  return "";
}

void noteWindowGhost(WindowGhost* ghost, const World& run, std::int64_t pass, SdlBackend& backend) {
  if (const std::string note = takeGhostNote(ghost, run, pass); !note.empty()) backend.showGhostNote(note);
}

void restartWindowGhost(WindowGhost* ghost, SdlBackend& backend) {
  if (!ghost || !ghost->race) return;
  std::string why;
  ghost->endSaid = false;
  const bool started = ghost->race->restart(why);
  const std::string refusal = ghostDataRefusal(*ghost->script, ghost->packTitle, *ghost->race);
  if (started && refusal.empty()) return;
  ghost->race->retire();
  ghost->endSaid = true;
  const std::string message = "no ghost: " + printable(ghost->file, 256) + ": " + (refusal.empty() ? why : refusal);
  std::fprintf(stderr, "tessera: %s\n", message.c_str());
  backend.showGhostNote(message);
}

bool windowGhostSprite(const WindowGhost& ghost, const World* run, LayerSprite& sprite) {
  if (!ghost.race || !ghost.race->shown() || run == nullptr) return false;
  GhostSprite s;
  if (!ghostSprite(ghost.race->world(), *run, s)) return false;
  sprite = LayerSprite{s.handle, s.x, s.y, s.mirrored};
  return true;
}

}  // namespace tess
