// The key tables of the character sheet ([Status], [Motion]), of the event file and of the
// stage file ([Stage]).
#include "datafiles/sheet_keys.h"

#include <climits>
#include <cstring>

#include "core/shared_state.h"

namespace tess {
namespace {

constexpr int Any = INT_MIN;
constexpr int AnyHigh = INT_MAX;
constexpr int LastId = 9;
constexpr const char* NonZeroIsOn = "any value but 0 turns it on";

}  // namespace

const SheetKey statusKeys[] = {
    {.name = "Name", .rule = KeyRule::Text, .low = Any, .high = AnyHigh, .outside = nullptr},
    {.name = "Maxlife", .rule = KeyRule::Integer, .low = 1, .high = AnyHigh,
     .outside = "with no positive Maxlife the player has no life: it is never restarted and never falls",
     .charaField = &Chara::Maxlife},
    {.name = "Sp", .rule = KeyRule::Integer, .low = 0, .high = AnyHigh,
     .outside = "a negative Sp gives the magics no power", .charaField = &Chara::Sp},
    {.name = "Defence", .rule = KeyRule::Integer, .low = Any, .high = AnyHigh, .outside = nullptr,
     .charaField = &Chara::Defence},
    {.name = "Jump", .rule = KeyRule::Integer, .low = Any, .high = AnyHigh, .outside = nullptr,
     .charaField = &Chara::Jump},
};
const int statusKeyCount = sizeof statusKeys / sizeof statusKeys[0];

#define TESS_INT(key, lo, hi, what) \
  {.name = #key, .rule = KeyRule::Integer, .low = lo, .high = hi, .outside = what, .motionField = &Motion::key}

const SheetKey motionKeys[] = {
    {.name = "MotionID", .rule = KeyRule::Selector, .low = 0, .high = LastId,
     .outside = "the keys after it go nowhere until a MotionID from 0 to 9"},
    TESS_INT(gx, Any, AnyHigh, nullptr),
    TESS_INT(gy, Any, AnyHigh, nullptr),
    TESS_INT(gWidth, 1, AnyHigh, "a cell of no width draws nothing"),
    TESS_INT(gHeight, 1, AnyHigh, "a cell of no height draws nothing"),
    TESS_INT(x1, Any, AnyHigh, nullptr),
    TESS_INT(y1, Any, AnyHigh, nullptr),
    TESS_INT(x2, Any, AnyHigh, nullptr),
    TESS_INT(y2, Any, AnyHigh, nullptr),
    TESS_INT(centerx, Any, AnyHigh, nullptr),
    TESS_INT(centery, Any, AnyHigh, nullptr),
    {.name = "animpat", .rule = KeyRule::Clamped, .low = 0, .high = AnimCellCount,
     .outside = "the game keeps 0 to 10 cells", .motionField = &Motion::animpat},
    TESS_INT(vd, Any, AnyHigh, nullptr),
    TESS_INT(vx, Any, AnyHigh, nullptr),
    {.name = "vy", .rule = KeyRule::IntegerOrJump, .low = Any, .high = AnyHigh, .outside = nullptr,
     .motionField = &Motion::vy},
    {.name = "gfile", .rule = KeyRule::Text, .low = Any, .high = AnyHigh, .outside = nullptr,
     .textField = &Motion::gfile},
    TESS_INT(MotionTime, Any, AnyHigh, nullptr),
    TESS_INT(NextMotionID, 0, LastId, "a chain outside 0 to 9 goes to motion 0"),
    {.name = "AnimStart", .rule = KeyRule::Clamped, .low = 0, .high = AnimCellCount - 1,
     .outside = "the game keeps 0 to 9", .motionField = &Motion::AnimStart},
    {.name = "atari_x1", .rule = KeyRule::FloatInteger, .low = Any, .high = AnyHigh, .outside = nullptr,
     .floatField = &Motion::atari_x1},
    {.name = "atari_y1", .rule = KeyRule::FloatInteger, .low = Any, .high = AnyHigh, .outside = nullptr,
     .floatField = &Motion::atari_y1},
    TESS_INT(atari_x2, Any, AnyHigh, nullptr),
    TESS_INT(atari_y2, Any, AnyHigh, nullptr),
    TESS_INT(FAttackOn, 0, 1, NonZeroIsOn),
    {.name = "FAttack", .rule = KeyRule::Pair, .low = Any, .high = AnyHigh, .outside = nullptr},
    TESS_INT(AttackDamage, Any, AnyHigh, nullptr),
    TESS_INT(AttackKnockBack, Any, AnyHigh, nullptr),
    {.name = "AttackAreaTipX", .rule = KeyRule::TipCell, .low = Any, .high = AnyHigh, .outside = nullptr,
     .tipTable = &Motion::AttackAreaTipX},
    {.name = "AttackAreaTipY", .rule = KeyRule::TipCell, .low = Any, .high = AnyHigh, .outside = nullptr,
     .tipTable = &Motion::AttackAreaTipY},
    {.name = "AttackAreaTipWidth", .rule = KeyRule::TipCell, .low = Any, .high = AnyHigh, .outside = nullptr,
     .tipTable = &Motion::AttackAreaTipWidth},
    {.name = "AttackAreaTipHeight", .rule = KeyRule::TipCell, .low = Any, .high = AnyHigh, .outside = nullptr,
     .tipTable = &Motion::AttackAreaTipHeight},
    {.name = "AttackMotionDivTime", .rule = KeyRule::DivTimes, .low = Any, .high = AnyHigh, .outside = nullptr},
    TESS_INT(AddJumpBonus, 0, 1, NonZeroIsOn),
};
const int motionKeyCount = sizeof motionKeys / sizeof motionKeys[0];

#undef TESS_INT

const SheetKey eventKeys[] = {
    {.name = "EventID", .rule = KeyRule::Selector, .low = 0, .high = LastId,
     .outside = "the lines after it go nowhere until an EventID from 0 to 9"},
    {.name = "StageID", .rule = KeyRule::Selector, .low = 0, .high = LastId,
     .outside = "the lines after it go nowhere until a StageID from 0 to 9"},
    {.name = "PosX", .rule = KeyRule::Integer, .low = Any, .high = AnyHigh, .outside = nullptr},
    {.name = "PosY", .rule = KeyRule::Integer, .low = Any, .high = AnyHigh, .outside = nullptr},
    {.name = "EventType_Move", .rule = KeyRule::Integer, .low = 0, .high = 1, .outside = NonZeroIsOn},
    {.name = "ChangeStage", .rule = KeyRule::Triple, .low = Any, .high = AnyHigh, .outside = nullptr},
};
const int eventKeyCount = sizeof eventKeys / sizeof eventKeys[0];

#define TESS_STAGE_INT(key, rule_, lo, hi, what) \
  {.name = #key, .rule = KeyRule::rule_, .low = lo, .high = hi, .outside = what, .stageField = &StageInfo::key}
#define TESS_STAGE_TEXT(key, field) \
  {.name = key, .rule = KeyRule::Text, .low = Any, .high = AnyHigh, .outside = nullptr, .stageText = &StageInfo::field}

const SheetKey stageKeys[] = {
    TESS_STAGE_INT(StageNumber, Integer, 0, LastId, "a block without a StageNumber from 0 to 9 fills no stage"),
    TESS_STAGE_TEXT("TileImageFile", TileImageFile),
    TESS_STAGE_TEXT("PassFile", PassFile),
    TESS_STAGE_TEXT("MapFile", MapFile),
    TESS_STAGE_INT(MapRows, Clamped, 0, MapRowCount, "the game keeps 0 to 100 rows"),
    TESS_STAGE_TEXT("BackgroundImage", BackgroundFile),
    TESS_STAGE_INT(BgmNumber, Integer, 0, MusicTableSize - 1, "a music number outside 0 to 9 plays no music"),
    TESS_STAGE_INT(StartX, Clamped, 0, MapWidth * TileSize, "the game keeps the start inside the map's 12800 pixels"),
    TESS_STAGE_INT(StartY, Clamped, 0, MapRowCount * TileSize, "the game keeps the start inside the map's 3200 pixels"),
    TESS_STAGE_INT(EnemyCount, Clamped, 0, StageSlotCount, "the game keeps 0 to 31 enemies"),
    // -1 is the way to write "no warden"
    TESS_STAGE_INT(BossIndex, Integer, -1, StageSlotCount - 1, "a boss slot outside 0 to 30 sets up no warden (write -1 for none)"),
    TESS_STAGE_INT(ActiveCount, Clamped, 0, StageSlotCount, "the game keeps 0 to 31 active slots"),
    TESS_STAGE_INT(EventCount, Clamped, 0, EventSlotCount, "the game keeps 0 to 10 events"),
    TESS_STAGE_TEXT("MarkerImage", MarkerFile),
    {.name = "Enemy", .rule = KeyRule::Place, .low = -MapWidth * TileSize, .high = 2 * MapWidth * TileSize,
     .outside = "the game keeps a place within a map's width of the map"},
    {.name = "Boss", .rule = KeyRule::Place, .low = -MapWidth * TileSize, .high = 2 * MapWidth * TileSize,
     .outside = "the game keeps a place within a map's width of the map"},
};
const int stageKeyCount = sizeof stageKeys / sizeof stageKeys[0];

#undef TESS_STAGE_INT
#undef TESS_STAGE_TEXT

const SheetKey* findSheetKey(const SheetKey* table, int count, const char* key) {
  if (table == nullptr || key == nullptr) return nullptr;
  for (int i = 0; i < count; ++i)
    if (std::strcmp(table[i].name, key) == 0) return &table[i];
  return nullptr;
}

}  // namespace tess
