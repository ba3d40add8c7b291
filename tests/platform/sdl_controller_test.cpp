// The window face with a game controller: SDL's virtual controller stands in for a real one
// (dummy video driver). Every mapped button, the d-pad, the left stick past and short of its dead
// zone and both triggers give the pad bits the README's controller table promises, bit by bit;
// pulled out, its bits drop and the game goes on; plugged in again while the game runs, it is
// read again. A button pressed while the window's keys show (the pump waiting) is the window's
// until it is let go.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "key_events.h"
#include "platform/sdl/sdl_backend.h"
#include "shell/game.h"
#include "shell/world.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

constexpr Sint16 FullTravel = SDL_JOYSTICK_AXIS_MAX;
constexpr Sint16 QuarterTravel = SDL_JOYSTICK_AXIS_MAX / 4;
constexpr Sint16 HalfTravel = SDL_JOYSTICK_AXIS_MAX / 2;
// A trigger's axis runs over the whole range, from released at the bottom to fully pressed.
constexpr Sint16 TriggerQuarterPressed = SDL_JOYSTICK_AXIS_MIN + (SDL_JOYSTICK_AXIS_MAX - SDL_JOYSTICK_AXIS_MIN) / 4;

std::vector<std::string> cellsOf(const std::string& row) {
  std::vector<std::string> cells;
  std::stringstream in(row);
  std::string cell;
  std::getline(in, cell, '|');  // before the first bar
  while (std::getline(in, cell, '|')) {
    const std::size_t a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
    cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
  }
  return cells;
}

// The README's two tables: what each control of the controller does, as the bits of the key it
// stands for ("A" -> 0x10 through "Z"; "dpad up" and "stick up" -> 0x8 through the arrow keys).
std::map<std::string, int> readmeControllerBits() {
  std::ifstream readme(std::string(TESSERA_SOURCE_DIR) + "/README.md");
  std::map<std::string, int> keyBits, controls;
  const std::regex bitText(R"((?:(down|left|right|up) )?(0x[0-9a-fA-F]+))");
  bool inKeys = false, inController = false;
  for (std::string line; std::getline(readme, line);) {
    if (line.rfind("| Key | Pad bit", 0) == 0) inKeys = true;
    if (line.rfind("| Controller |", 0) == 0) inController = true;
    if (line.rfind("|", 0) != 0) inKeys = inController = false;
    const std::vector<std::string> cells = cellsOf(line);
    if (cells.size() < 2 || cells[0] == "Key" || cells[0] == "Controller" || cells[0].rfind("---", 0) == 0) continue;
    if (inKeys) {
      std::vector<std::string> names;
      std::stringstream words(cells[0]);
      for (std::string w; words >> w;) names.push_back(w);
      std::vector<int> bits;
      const std::string& bitCell = cells[1];
      for (auto it = std::sregex_iterator(bitCell.begin(), bitCell.end(), bitText); it != std::sregex_iterator(); ++it) {
        const int bit = std::stoi((*it)[2], nullptr, 16);
        if ((*it)[1].matched) keyBits["arrow " + (*it)[1].str()] = bit;
        bits.push_back(bit);
      }
      if (names.size() == bits.size())
        for (std::size_t i = 0; i < names.size(); ++i) keyBits[names[i]] = bits[i];
      else if (bits.size() == 1)
        keyBits[names[0]] = bits[0];
    }
    if (inController) {
      const std::string control = cells[0].substr(0, cells[0].find(' '));
      const std::string key = cells[1].substr(0, cells[1].find(' '));
      if (cells[0] == "d-pad, left stick") {
        for (const char* dir : {"down", "left", "right", "up"}) {
          controls[std::string("dpad ") + dir] = keyBits.at(std::string("arrow ") + dir);
          controls[std::string("stick ") + dir] = keyBits.at(std::string("arrow ") + dir);
        }
      } else {
        EXPECT_TRUE(keyBits.count(key)) << "the README's controller table names an unknown key: " << line;
        if (keyBits.count(key)) controls[control] = keyBits.at(key);
      }
    }
  }
  return controls;
}

// How the test works each control of the README's table on the virtual controller.
struct Control {
  const char* name;
  int button = -1;  // SDL_GameControllerButton, or
  int axis = -1;    // SDL_GameControllerAxis, moved to `value`
  Sint16 value = 0;
};

const Control Controls[] = {
    {"A", SDL_CONTROLLER_BUTTON_A},
    {"B", SDL_CONTROLLER_BUTTON_B},
    {"X", SDL_CONTROLLER_BUTTON_X},
    {"Y", SDL_CONTROLLER_BUTTON_Y},
    {"LB", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"RB", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {"Back", SDL_CONTROLLER_BUTTON_BACK},
    {"Start", SDL_CONTROLLER_BUTTON_START},
    {"LT", -1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, FullTravel},
    {"RT", -1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, FullTravel},
    {"dpad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"dpad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"dpad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {"dpad up", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"stick down", -1, SDL_CONTROLLER_AXIS_LEFTY, HalfTravel},
    {"stick left", -1, SDL_CONTROLLER_AXIS_LEFTX, -HalfTravel},
    {"stick right", -1, SDL_CONTROLLER_AXIS_LEFTX, HalfTravel},
    {"stick up", -1, SDL_CONTROLLER_AXIS_LEFTY, -HalfTravel},
};

// Touches that stay short of what counts: the stick inside its dead zone, the triggers barely
// pressed, the right stick (not mapped at all).
const Control LightTouches[] = {
    {"stick a quarter left", -1, SDL_CONTROLLER_AXIS_LEFTX, -QuarterTravel},
    {"stick a quarter right", -1, SDL_CONTROLLER_AXIS_LEFTX, QuarterTravel},
    {"stick a quarter down", -1, SDL_CONTROLLER_AXIS_LEFTY, QuarterTravel},
    {"stick a quarter up", -1, SDL_CONTROLLER_AXIS_LEFTY, -QuarterTravel},
    {"LT touched", -1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, TriggerQuarterPressed},
    {"RT touched", -1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, TriggerQuarterPressed},
    {"right stick full left", -1, SDL_CONTROLLER_AXIS_RIGHTX, -FullTravel},
    {"right stick full up", -1, SDL_CONTROLLER_AXIS_RIGHTY, -FullTravel},
};

class VirtualController {
public:
  VirtualController() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Tessera test controller";
    deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
    if (deviceIndex_ >= 0) joystick_ = SDL_JoystickOpen(deviceIndex_);
  }
  ~VirtualController() { pullOut(); }
  VirtualController(const VirtualController&) = delete;
  VirtualController& operator=(const VirtualController&) = delete;

  bool attached() const { return joystick_ != nullptr; }
  void work(const Control& c, bool on) {
    if (c.button >= 0) SDL_JoystickSetVirtualButton(joystick_, c.button, on ? SDL_PRESSED : SDL_RELEASED);
    // Triggers rest at one end of their travel, sticks in the middle.
    const bool trigger = c.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || c.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    if (c.axis >= 0) SDL_JoystickSetVirtualAxis(joystick_, c.axis, on ? c.value : (trigger ? SDL_JOYSTICK_AXIS_MIN : 0));
  }
  void pullOut() {
    if (!joystick_) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  }

private:
  int deviceIndex_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

class SdlController : public WorldTest {
protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The dummy driver's window never has the focus, and SDL drops the controller's input
    // while none of the program's windows has it.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    backend = new SdlBackend(SdlBackend::Mode::Window, std::string(TESSERA_BINARY_DIR) + "/data");
    started = backend->startUp() == 0;
  }
  void TearDown() override {
    if (started) backend->shutDown();
    delete backend;
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS");
  }
  // What the next pad read gives once the pump has brought in the controller's state.
  int padAfterPump() {
    EXPECT_EQ(backend->pumpMessages(), 0);
    return backend->readPad();
  }
  SdlBackend* backend = nullptr;
  bool started = false;
};

TEST_F(SdlController, EveryControlGivesTheBitsOfTheReadmeTable) {
  ASSERT_TRUE(started) << "SDL's dummy video driver is not available";
  const std::map<std::string, int> readme = readmeControllerBits();
  std::map<std::string, bool> worked;
  for (const auto& [name, bit] : readme) worked[name] = false;
  VirtualController pad;
  ASSERT_TRUE(pad.attached()) << SDL_GetError();
  ASSERT_EQ(padAfterPump(), 0);
  for (const Control& c : Controls) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(readme.count(c.name)) << "the README's controller table does not list it";
    worked[c.name] = true;
    pad.work(c, true);
    EXPECT_EQ(padAfterPump(), readme.at(c.name));
    EXPECT_EQ(padAfterPump(), readme.at(c.name)) << "held, it reads the same in the next pass";
    pad.work(c, false);
    EXPECT_EQ(padAfterPump(), 0) << "let go, it leaves no bit behind";
  }
  for (const auto& [name, done] : worked) EXPECT_TRUE(done) << "the README lists '" << name << "', the test does not work it";
}

TEST_F(SdlController, ControlsHeldTogetherGiveTheirBitsTogether) {
  ASSERT_TRUE(started) << "SDL's dummy video driver is not available";
  const std::map<std::string, int> readme = readmeControllerBits();
  VirtualController pad;
  ASSERT_TRUE(pad.attached()) << SDL_GetError();
  // Plugged in first: SDL takes an axis's first value as its resting place.
  ASSERT_EQ(padAfterPump(), 0);
  int want = 0;
  for (const Control& c : Controls) {
    const std::string name = c.name;
    if (name == "stick right" || name == "stick down") continue;  // the stick is at one place at a time
    pad.work(c, true);
    want |= readme.at(name);
  }
  EXPECT_EQ(padAfterPump(), want);
}

TEST_F(SdlController, LightTouchesAndTheRightStickSetNoBit) {
  ASSERT_TRUE(started) << "SDL's dummy video driver is not available";
  VirtualController pad;
  ASSERT_TRUE(pad.attached()) << SDL_GetError();
  ASSERT_EQ(padAfterPump(), 0);
  for (const Control& c : LightTouches) {
    SCOPED_TRACE(c.name);
    pad.work(c, true);
    EXPECT_EQ(padAfterPump(), 0);
    pad.work(c, false);
  }
}

// What an SDL timer does later, on SDL's timer thread, while the pump waits.
struct Later {
  Later(Uint32 ms, std::function<void()> act) : act(std::move(act)) { id = SDL_AddTimer(ms, &Later::fire, this); }
  ~Later() { SDL_RemoveTimer(id); }
  Later(const Later&) = delete;
  Later& operator=(const Later&) = delete;
  static Uint32 fire(Uint32, void* self) {
    auto* me = static_cast<Later*>(self);
    me->act();
    me->fired = true;
    return 0;
  }
  std::function<void()> act;
  SDL_TimerID id = 0;
  std::atomic<bool> fired{false};
};

void pressKey(SDL_Scancode code) {
  pushKey(SDL_KEYDOWN, code);
  pushKey(SDL_KEYUP, code);
}

// F1 shows the keys and the pump waits; A goes down meanwhile and Escape closes the keys. The
// pump must have read the controller while it waited: A, still held, is not the game's, and
// only a new press is.
TEST_F(SdlController, AButtonPressedWhileTheKeysShowIsNotTheGamesUntilLetGo) {
  ASSERT_TRUE(started) << "SDL's dummy video driver is not available";
  const Control& a = Controls[0];
  ASSERT_STREQ(a.name, "A");
  const int bitOfA = readmeControllerBits().at("A");
  VirtualController pad;
  ASSERT_TRUE(pad.attached()) << SDL_GetError();
  ASSERT_EQ(padAfterPump(), 0);
  pressKey(SDL_SCANCODE_F1);
  {
    Later press(200, [&] { pad.work(a, true); });
    Later close(1200, [] { pressKey(SDL_SCANCODE_ESCAPE); });
    EXPECT_EQ(backend->pumpMessages(), 0);
    EXPECT_TRUE(press.fired);
    EXPECT_TRUE(close.fired) << "the pump went on while the keys showed";
  }
  EXPECT_EQ(backend->readPad(), 0) << "A went down while the keys showed";
  EXPECT_EQ(padAfterPump(), 0) << "held, it is still the window's";
  pad.work(a, false);
  EXPECT_EQ(padAfterPump(), 0);
  pad.work(a, true);
  EXPECT_EQ(padAfterPump(), bitOfA) << "pressed again after the keys closed, it is the game's";
}

// The game itself runs on the window face: its pad word follows the controller, loses it
// when it is pulled out while the keyboard still counts, and finds it again when it comes back.
TEST_F(SdlController, PulledOutAndPluggedInAgainWhileTheGameRuns) {
  ASSERT_TRUE(started) << "SDL's dummy video driver is not available";
  const std::map<std::string, int> readme = readmeControllerBits();
  // Buttons the title menu does not act on, so the game stays where it is.
  const Control& held = Controls[3];
  const Control& later = Controls[4];
  ASSERT_STREQ(held.name, "Y");
  ASSERT_STREQ(later.name, "LB");
  installBackend(backend);
  resetWorld(world);
  ASSERT_EQ(startUpGame(GameOptions{}, world), 0);
  auto pass = [this] { return runMainLoopPass(world); };

  VirtualController first;
  ASSERT_TRUE(first.attached()) << SDL_GetError();
  ASSERT_TRUE(pass());
  first.work(held, true);
  ASSERT_TRUE(pass());
  EXPECT_EQ(world.padState.current, readme.at("Y"));

  first.pullOut();  // held as it goes
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(pass()) << "the game stopped when the controller went";
    EXPECT_EQ(world.padState.current, 0);
  }
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.state = SDL_PRESSED;
  key.key.keysym.scancode = SDL_SCANCODE_X;
  SDL_PushEvent(&key);
  ASSERT_TRUE(pass());
  EXPECT_EQ(world.padState.current, 0x20) << "the keyboard still counts";

  VirtualController second;
  ASSERT_TRUE(second.attached()) << SDL_GetError();
  ASSERT_TRUE(pass());
  second.work(later, true);
  ASSERT_TRUE(pass());
  EXPECT_EQ(world.padState.current, readme.at("LB"));
  second.work(later, false);
  ASSERT_TRUE(pass());
  EXPECT_EQ(world.padState.current, 0);
  shutDownGame();
  installBackend(nullptr);
  started = false;  // the game shut the platform down
}

}  // namespace
}  // namespace tess
