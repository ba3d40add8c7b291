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
  int EventType_Move;
  int ChangeStageX, ChangeStageY;
  int ChangeStageNumber;
  int Image;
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
};

struct Camera {
  int X, Y;
};

}  // namespace tess
