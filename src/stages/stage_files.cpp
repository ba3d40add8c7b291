// The stage definitions filled at start-up, the tile grid, and the readers of the map file
// and the passability file with the tile image; also the default tile attributes and the
// rectangles of the stage events.
#include "stages/stage_files.h"

#include <cstring>

#include "core/saturating_math.h"
#include "core/sheet_values.h"
#include "platform/platform.h"
#include "stages/stage_state.h"

namespace tess {
namespace {

constexpr int LoadOk = MapWidth;  // what the loaders return on success
constexpr int TileSheetColumns = 5;
constexpr int TileSheetRows = 5;
constexpr int TileSheetCells = TileSheetColumns * TileSheetRows;
constexpr int DamagingTileDamage = 1000;
constexpr int SlidingTileFriction = 1;
constexpr int OrdinaryFriction = -1;

void fillDefinition(StageInfo& s, int number, const char* mapFile, int activeCount, int mapRows, int startX,
                    int startY, int bossIndex, int enemyCount, int eventCount) {
  s.StageNumber = number;
  copyTextField(s.TileImageFile, StagePathBytes, "media\\stage01.png");
  copyTextField(s.PassFile, StagePathBytes, "stage\\stage01pass.dat");
  copyTextField(s.MapFile, StagePathBytes, mapFile);
  s.ActiveCount = activeCount;
  s.BgmNumber = 1;
  s.MapRows = mapRows;
  s.StartX = startX;
  s.StartY = startY;
  s.BossIndex = bossIndex;
  s.EnemyCount = enemyCount;
  s.EventCount = eventCount;
}

bool named(const char* field) { return field[0] != '\0'; }

}  // namespace

int tileCodeOf(unsigned char mapCharacter) {
  // Only "1" to "3" are tiles; "0", the 0 byte and every other character are empty.
  if (mapCharacter >= '1' && mapCharacter <= '3') return mapCharacter - '0';
  return 0;
}

// A cleared grid holds the map character of an empty tile in every cell.
constexpr char EmptyMapCharacter = '0';

void clearTileMap(StageState& stages) { std::memset(stages.TileMap, EmptyMapCharacter, sizeof stages.TileMap); }

int loadTileMap(StageState& stages, const StageInfo& stage) {
  const int file = openFile(stage.MapFile);
  if (file == 0) {
    consolePrint("読み込みエラー1");
    return 0;
  }
  for (int r = 0; r < stage.MapRows; ++r) {
    char line[MapLineBuffer];
    const int length = readLine(line, MapLineBuffer, file);
    if (length < 0) {
      closeFile(file);
      return 0;
    }
    // Rows past the grid are read but have nowhere to go.
    if (r >= MapRowCount) continue;
    // A row keeps at most MapWidth characters; its terminator then lands in column 400.
    const int kept = length < MapWidth ? length : MapWidth;
    std::memcpy(stages.TileMap[r], line, static_cast<std::size_t>(kept));
    stages.TileMap[r][kept] = 0;
  }
  closeFile(file);
  return LoadOk;
}

int loadTileSet(StageInfo& stage) {
  int cells[TileSheetCells] = {};
  loadDividedImage(stage.TileImageFile, TileSheetCells, TileSheetColumns, TileSheetRows, TileSize, TileSize, cells);

  const int file = openFile(stage.PassFile);
  if (file == 0) {
    consolePrint("読み込みエラー2");
    return 0;
  }
  // Positions after a short read's terminator read as 0.
  char reads[PassReads][PassReadBuffer] = {};
  for (char* buf : reads) {
    if (readLine(buf, PassReadBuffer, file) < 0) {
      closeFile(file);
      return 0;
    }
  }
  for (int i = 0; i < PassReads; ++i) {
    for (int j = 0; j < 3; ++j) {
      TileAttr& a = stage.TileAttrs[3 * i + j];
      a.PassCode = static_cast<signed char>(reads[i][j]);
      a.Image = cells[3 * i + j];
    }
  }
  closeFile(file);
  return LoadOk;
}

void setDefaultTileAttrs(StageInfo& stage) {
  const int damage[4] = {0, 0, DamagingTileDamage, 0};
  const int friction[4] = {OrdinaryFriction, OrdinaryFriction, OrdinaryFriction, SlidingTileFriction};
  for (int code = 0; code < 4; ++code) {
    stage.TileAttrs[code].Damage = damage[code];
    stage.TileAttrs[code].Friction = friction[code];
  }
}

int loadStageFiles(StageState& stages, StageInfo& stage) {
  if (loadTileMap(stages, stage) == 0) return 0;
  loadTileSet(stage);
  setDefaultTileAttrs(stage);
  return LoadOk;
}

void computeEventRect(EventRecord& e) {
  e.Left = clampToInt(static_cast<long long>(e.PosX) * TileSize);
  e.Top = clampToInt(static_cast<long long>(e.PosY) * TileSize);
  e.Right = clampToInt((static_cast<long long>(e.PosX) + e.WidthInTiles) * TileSize);
  e.Bottom = clampToInt((static_cast<long long>(e.PosY) + e.HeightInTiles) * TileSize);
}

void fillStageDefinitions(StageState& stages) {
  // number, map file, active slots, map rows, start x, start y, boss slot, enemies, events
  fillDefinition(stages.stageDefinitions[1], 1, "stage\\stage01.dat", 11, 40, 55, 200, 10, 10, 1);
  fillDefinition(stages.stageDefinitions[2], 2, "stage\\stage0102.dat", 0, 17, 0, 0, 0, 0, 0);
  copyTextField(stages.stageDefinitions[1].BackgroundFile, StagePathBytes, "media\\bg_image01.jpg");
  copyTextField(stages.stageDefinitions[1].MarkerFile, StagePathBytes, "media\\tes.bmp");
}

void loadStageBackgrounds(StageState& stages) {
  for (StageInfo& s : stages.stageDefinitions)
    if (named(s.BackgroundFile)) s.BackgroundImage = loadImage(s.BackgroundFile);
}

void loadStageMarkers(StageState& stages) {
  for (StageInfo& s : stages.stageDefinitions) {
    if (!named(s.MarkerFile)) continue;
    const int image = loadImage(s.MarkerFile);
    for (int i = 0; i < eventsInUse(s); ++i) s.Events[i].Image = image;
  }
}

}  // namespace tess
