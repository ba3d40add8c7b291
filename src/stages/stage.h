// The stage records: a tile code's attributes, a stage event, one stage definition,
// and the constants of the tile grid.
#pragma once

namespace tess {

constexpr int TileSize = 32;
constexpr int MapWidth = 400;
constexpr int MapStride = 401;  // column 400 takes the terminator of a full-width row
constexpr int MapRowCount = 100;
constexpr int TileCodeCount = 9;
constexpr int EventSlotCount = 10;
constexpr int StageDefinitionCount = 10;
constexpr int StagePathBytes = 64;
constexpr int StageSlotCount = 31;  // the enemy slots a stage can fill (records 1 to 31)
constexpr int NoWardenSlot = -1;    // BossIndex of a stage without a warden
constexpr int Gravity = 3;

struct TileAttr {
  int PassCode;
  int Image;
  int Damage;
  int Friction;
};

constexpr TileAttr NeutralTileAttr = {0, 0, 0, -1};

struct EventRecord {
  int Left, Top, Right, Bottom;
  int PosX, PosY;
  int WidthInTiles, HeightInTiles;
  bool EventType_Move;  // a door: touching it moves to ChangeStageNumber
  int ChangeStageX, ChangeStageY;
  int ChangeStageNumber;
  int Image;
};

// Where a stage puts one enemy, in pixels.
struct StagePlace {
  int X, Y;
};

struct StageInfo {
  int StageNumber;
  char TileImageFile[StagePathBytes];
  char PassFile[StagePathBytes];
  char MapFile[StagePathBytes];
  int ActiveCount;
  int BackgroundImage;
  int BgmNumber;
  int MapRows;
  int StartX, StartY;
  int BossIndex;
  int EnemyCount;
  int EventCount;
  TileAttr TileAttrs[TileCodeCount];
  EventRecord Events[EventSlotCount];
  // Read by start-up and the stage file: the pictures start-up loads into BackgroundImage and
  // the live events' Image, and the places of the first EnemyPlaceCount guards and of the
  // warden (BossPlaced); the others stand where the built-in set-up puts them.
  char BackgroundFile[StagePathBytes];
  char MarkerFile[StagePathBytes];
  int EnemyPlaceCount;
  StagePlace EnemyPlaces[StageSlotCount];
  bool BossPlaced;
  StagePlace BossPlace;
};

struct Camera {
  int X, Y;
};

}  // namespace tess
