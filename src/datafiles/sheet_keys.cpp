// The key tables of the character sheet ([Status], [Motion]), of the event file and of the
// stage file ([Stage]).
#include "datafiles/sheet_keys.h"

#include <climits>
#include <cstring>

#include "core/shared_state.h"

namespace tess {
namespace {

// The two ends of int. A row with both as its bounds accepts every value: keptInteger tests v >=
// low and v <= high, which no int can fail, so an unlimited key is never clamped or noted as out
// of range. The Text, Pair, Triple, TipCell and DivTimes rows carry them too, since one low and
// high would not describe their values.
constexpr int Any = INT_MIN;
// Used with a real lower bound it makes a one-sided range: Maxlife runs from 1 to AnyHigh, so 0
// and -5 lie outside while no large value does.
constexpr int AnyHigh = INT_MAX;
// Inclusive, so the ids are 0 to 9 and 10 is already outside. The stage reader tests a StageNumber
// against this bound and, when the block closes, against StageDefinitionCount as well; a block
// fills a stage only if both agree. The `outside` texts spell out "0 to 9" by hand and must change
// along with it.
constexpr int LastId = 9;
// Shared by the Flag rows. Their range of 0 to 1 names the sensible values only: a 2 lies outside
// it and still means on, which is what this text tells.
constexpr const char* NonZeroIsOn = "any value but 0 turns it on";

}  // namespace

// The initializers must keep the order in which SheetKey declares its members, and a member left
// out stays null. Name has no charaField because that pointer type reaches only int members, so
// its text has to be stored by the code that handles the key. Names match with case: "Maxlife" is
// found, "MaxLife" is not.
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
// Counted here because the header declares the array without a size, so sizeof cannot work on it
// elsewhere. A new row is counted by itself; the five rows above give 5.
const int statusKeyCount = sizeof statusKeys / sizeof statusKeys[0];

// The [Motion] keys. The sheets write these names; the fields they fill are named for
// what they mean (the sprite cell, the body and hit boxes, the speeds, the weapon launch).
const SheetKey motionKeys[] = {
    {.name = "MotionID", .rule = KeyRule::Selector, .low = 0, .high = LastId,
     .outside = "the keys after it go nowhere until a MotionID from 0 to 9"},
    {.name = "gx", .rule = KeyRule::Integer, .low = Any, .high = AnyHigh, .outside = nullptr,
     .motionInt = [](Motion& m) -> int& { return m.CellX; }},
    {.name = "gy", .rule = KeyRule::Integer, .low = Any, .high = AnyHigh, .outside = nullptr,
     .motionInt = [](Motion& m) -> int& { return m.CellY; }},
    {.name = "gWidth", .rule = KeyRule::Integer, .low = 1, .high = AnyHigh,
     .outside = "a cell of no width draws nothing",
     .motionInt = [](Motion& m) -> int& { return m.CellWidth; }},
    {.name = "gHeight", .rule = KeyRule::Integer, .low = 1, .high = AnyHigh,
     .outside = "a cell of no height draws nothing", .motionInt = [](Motion& m) -> int& { return m.CellHeight; }},
    {.name = "x1", .rule = KeyRule::Integer, .low = Any, .high = AnyHigh, .outside = nullptr,
     .motionInt = [](Motion& m) -> int& { return m.BodyOffset.left; }},
    {.name = "y1", .rule = KeyRule::Integer, .low = Any, .high = AnyHigh, .outside = nullptr,
     .motionInt = [](Motion& m) -> int& { return m.BodyOffset.top; }},
    {.name = "x2", .rule = KeyRule::Integer, .low = Any, .high = AnyHigh, .outside = nullptr,
     .motionInt = [](Motion& m) -> int& { return m.BodyOffset.right; }},
    {.name = "y2", .rule = KeyRule::Integer, .low = Any, .high = AnyHigh, .outside = nullptr,
     .motionInt = [](Motion& m) -> int& { return m.BodyOffset.bottom; }},
    {.name = "centerx", .rule = KeyRule::Integer, .low = Any, .high = AnyHigh, .outside = nullptr,
     .motionInt = [](Motion& m) -> int& { return m.AnchorX; }},
    {.name = "centery", .rule = KeyRule::Integer, .low = Any, .high = AnyHigh, .outside = nullptr,
     .motionInt = [](Motion& m) -> int& { return m.AnchorY; }},
    {.name = "animpat", .rule = KeyRule::Clamped, .low = 0, .high = AnimCellCount,
     .outside = "the game keeps 0 to 10 cells", .motionInt = [](Motion& m) -> int& { return m.CellCount; }},
    {.name = "vd", .rule = KeyRule::Integer, .low = Any, .high = AnyHigh, .outside = nullptr,
     .motionInt = [](Motion& m) -> int& { return m.SpeedRule; }},
    {.name = "vx", .rule = KeyRule::Integer, .low = Any, .high = AnyHigh, .outside = nullptr,
     .motionInt = [](Motion& m) -> int& { return m.SpeedForward; }},
    {.name = "vy", .rule = KeyRule::IntegerOrJump, .low = Any, .high = AnyHigh, .outside = nullptr,
     .motionInt = [](Motion& m) -> int& { return m.SpeedRise; }},
    {.name = "gfile", .rule = KeyRule::Text, .low = Any, .high = AnyHigh, .outside = nullptr,
     .textField = &Motion::SheetFile},
    {.name = "MotionTime", .rule = KeyRule::Integer, .low = Any, .high = AnyHigh, .outside = nullptr,
     .motionInt = [](Motion& m) -> int& { return m.MotionTime; }},
    {.name = "NextMotionID", .rule = KeyRule::Integer, .low = 0, .high = LastId,
     .outside = "a chain outside 0 to 9 goes to motion 0",
     .motionInt = [](Motion& m) -> int& { return m.NextMotionID; }},
    {.name = "AnimStart", .rule = KeyRule::Clamped, .low = 0, .high = AnimCellCount - 1,
     .outside = "the game keeps 0 to 9", .motionInt = [](Motion& m) -> int& { return m.FirstCell; }},
    {.name = "atari_x1", .rule = KeyRule::FloatInteger, .low = Any, .high = AnyHigh, .outside = nullptr,
     .motionFloat = [](Motion& m) -> float& { return m.HitOffset.left; }},
    {.name = "atari_y1", .rule = KeyRule::FloatInteger, .low = Any, .high = AnyHigh, .outside = nullptr,
     .motionFloat = [](Motion& m) -> float& { return m.HitOffset.top; }},
    {.name = "atari_x2", .rule = KeyRule::FloatInteger, .low = Any, .high = AnyHigh, .outside = nullptr,
     .motionFloat = [](Motion& m) -> float& { return m.HitOffset.right; }},
    {.name = "atari_y2", .rule = KeyRule::FloatInteger, .low = Any, .high = AnyHigh, .outside = nullptr,
     .motionFloat = [](Motion& m) -> float& { return m.HitOffset.bottom; }},
    {.name = "FAttackOn", .rule = KeyRule::Flag, .low = 0, .high = 1, .outside = NonZeroIsOn,
     .motionFlag = [](Motion& m) -> bool& { return m.LaunchesWeapon; }},
    {.name = "FAttack", .rule = KeyRule::Pair, .low = Any, .high = AnyHigh, .outside = nullptr},
    {.name = "AttackDamage", .rule = KeyRule::Integer, .low = Any, .high = AnyHigh, .outside = nullptr,
     .motionInt = [](Motion& m) -> int& { return m.AttackDamage; }},
    {.name = "AttackKnockBack", .rule = KeyRule::Integer, .low = Any, .high = AnyHigh, .outside = nullptr,
     .motionInt = [](Motion& m) -> int& { return m.AttackKnockBack; }},
    {.name = "AttackAreaTipX", .rule = KeyRule::TipCell, .low = Any, .high = AnyHigh, .outside = nullptr,
     .tipTable = &Motion::AttackAreaTipX},
    {.name = "AttackAreaTipY", .rule = KeyRule::TipCell, .low = Any, .high = AnyHigh, .outside = nullptr,
     .tipTable = &Motion::AttackAreaTipY},
    {.name = "AttackAreaTipWidth", .rule = KeyRule::TipCell, .low = Any, .high = AnyHigh, .outside = nullptr,
     .tipTable = &Motion::AttackAreaTipWidth},
    {.name = "AttackAreaTipHeight", .rule = KeyRule::TipCell, .low = Any, .high = AnyHigh, .outside = nullptr,
     .tipTable = &Motion::AttackAreaTipHeight},
    {.name = "AttackMotionDivTime", .rule = KeyRule::DivTimes, .low = Any, .high = AnyHigh, .outside = nullptr},
    {.name = "AddJumpBonus", .rule = KeyRule::Flag, .low = 0, .high = 1, .outside = NonZeroIsOn,
     .motionFlag = [](Motion& m) -> bool& { return m.AddJumpBonus; }},
};
// Gives 33 for the rows above. Those rows reach their numbers through small functions, not member
// pointers, because a member pointer cannot name a nested field such as BodyOffset.left. The
// functions capture nothing, which is what lets them convert to the plain function pointers
// SheetKey holds.
const int motionKeyCount = sizeof motionKeys / sizeof motionKeys[0];

// No row here has a field pointer, as SheetKey offers none for event records. The table gives only
// the name, rule and range, so a new row also needs code that stores its value.
const SheetKey eventKeys[] = {
    {.name = "EventID", .rule = KeyRule::Selector, .low = 0, .high = LastId,
     .outside = "the lines after it go nowhere until an EventID from 0 to 9"},
    {.name = "StageID", .rule = KeyRule::Selector, .low = 0, .high = LastId,
     .outside = "the lines after it go nowhere until a StageID from 0 to 9"},
    {.name = "PosX", .rule = KeyRule::Integer, .low = Any, .high = AnyHigh, .outside = nullptr},
    {.name = "PosY", .rule = KeyRule::Integer, .low = Any, .high = AnyHigh, .outside = nullptr},
    {.name = "EventType_Move", .rule = KeyRule::Flag, .low = 0, .high = 1, .outside = NonZeroIsOn},
    {.name = "ChangeStage", .rule = KeyRule::Triple, .low = Any, .high = AnyHigh, .outside = nullptr},
};
// Six rows, so 6. It belongs with eventKeys alone: a search given another table's count could run
// past the end or miss the last rows.
const int eventKeyCount = sizeof eventKeys / sizeof eventKeys[0];

// applyStageKey picks its branch by the pointers: stageText first, then StageNumber, known by its
// stageField, then any other stageField, and last the names Boss and Enemy. A new text or integer
// row therefore needs no reader code, but one with neither pointer would be dropped without a
// note. The rule decides what is kept: EnemyCount 40 is clamped to 31, while BossIndex 40 is noted
// and stored as 40. Place rows use one range for x and y, -12800 to 25600, so "30000,5" becomes
// 25600,5.
const SheetKey stageKeys[] = {
    {.name = "StageNumber", .rule = KeyRule::Integer, .low = 0, .high = LastId,
     .outside = "a block without a StageNumber from 0 to 9 fills no stage", .stageField = &StageInfo::StageNumber},
    {.name = "TileImageFile", .rule = KeyRule::Text, .low = Any, .high = AnyHigh, .outside = nullptr,
     .stageText = &StageInfo::TileImageFile},
    {.name = "PassFile", .rule = KeyRule::Text, .low = Any, .high = AnyHigh, .outside = nullptr,
     .stageText = &StageInfo::PassFile},
    {.name = "MapFile", .rule = KeyRule::Text, .low = Any, .high = AnyHigh, .outside = nullptr,
     .stageText = &StageInfo::MapFile},
    {.name = "MapRows", .rule = KeyRule::Clamped, .low = 0, .high = MapRowCount,
     .outside = "the game keeps 0 to 100 rows", .stageField = &StageInfo::MapRows},
    {.name = "BackgroundImage", .rule = KeyRule::Text, .low = Any, .high = AnyHigh, .outside = nullptr,
     .stageText = &StageInfo::BackgroundFile},
    {.name = "BgmNumber", .rule = KeyRule::Integer, .low = 0, .high = MusicTableSize - 1,
     .outside = "a music number outside 0 to 9 plays no music", .stageField = &StageInfo::BgmNumber},
    {.name = "StartX", .rule = KeyRule::Clamped, .low = 0, .high = MapWidth * TileSize,
     .outside = "the game keeps the start inside the map's 12800 pixels", .stageField = &StageInfo::StartX},
    {.name = "StartY", .rule = KeyRule::Clamped, .low = 0, .high = MapRowCount * TileSize,
     .outside = "the game keeps the start inside the map's 3200 pixels", .stageField = &StageInfo::StartY},
    {.name = "EnemyCount", .rule = KeyRule::Clamped, .low = 0, .high = StageSlotCount,
     .outside = "the game keeps 0 to 31 enemies", .stageField = &StageInfo::EnemyCount},
    // -1, or no BossIndex line in the block, is "no warden"
    {.name = "BossIndex", .rule = KeyRule::Integer, .low = -1, .high = StageSlotCount - 1,
     .outside = "a boss slot outside 0 to 30 sets up no warden (write -1 for none)",
     .stageField = &StageInfo::BossIndex},
    {.name = "ActiveCount", .rule = KeyRule::Clamped, .low = 0, .high = StageSlotCount,
     .outside = "the game keeps 0 to 31 active slots", .stageField = &StageInfo::ActiveCount},
    {.name = "EventCount", .rule = KeyRule::Clamped, .low = 0, .high = EventSlotCount,
     .outside = "the game keeps 0 to 10 events", .stageField = &StageInfo::EventCount},
    {.name = "MarkerImage", .rule = KeyRule::Text, .low = Any, .high = AnyHigh, .outside = nullptr,
     .stageText = &StageInfo::MarkerFile},
    {.name = "Enemy", .rule = KeyRule::Place, .low = -MapWidth * TileSize, .high = 2 * MapWidth * TileSize,
     .outside = "the game keeps a place within a map's width of the map"},
    {.name = "Boss", .rule = KeyRule::Place, .low = -MapWidth * TileSize, .high = 2 * MapWidth * TileSize,
     .outside = "the game keeps a place within a map's width of the map"},
};
// Sixteen rows, so 16; applyStageKey passes it together with stageKeys for each key it looks up.
const int stageKeyCount = sizeof stageKeys / sizeof stageKeys[0];


// Whole names are compared, so "EnemyCount" never matches the Enemy row. The result points into
// the table itself: the caller must not free it, and for the tables above it stays valid for the
// whole run.
const SheetKey* findSheetKey(const SheetKey* table, int count, const char* key) {
  // strcmp must not be given a null pointer, so a null key ends here as "not found". Row names are
  // not tested, so every row needs one.
  if (table == nullptr || key == nullptr) return nullptr;
  // The first match wins, so a second row with the same name would never be reached. A count of 0
  // or less skips the loop and gives null.
  for (int i = 0; i < count; ++i)
    if (std::strcmp(table[i].name, key) == 0) return &table[i];
  // Null is the normal answer for a key the table lacks, an empty one included, so callers must
  // test it before use; applyStageKey notes UnknownKey and leaves the block as it was.
  return nullptr;
}

}  // namespace tess
