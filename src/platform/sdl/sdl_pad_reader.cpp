// The pad word: the keyboard and the first connected game controller, merged. Controllers come
// and go at any time; the pump tells this file, and the first one still connected is used. The
// window updates SDL's controllers itself: every pass while one is open, else twice a second.
#include "platform/sdl/sdl_pad_reader.h"

#include "core/pad_bits.h"

namespace tess {
namespace {

struct KeyBit {
  SDL_Scancode key;
  int bit;
};

constexpr KeyBit KeyBits[] = {
    {SDL_SCANCODE_DOWN, PadDown}, {SDL_SCANCODE_KP_2, PadDown}, {SDL_SCANCODE_LEFT, PadLeft},
    {SDL_SCANCODE_KP_4, PadLeft}, {SDL_SCANCODE_RIGHT, PadRight}, {SDL_SCANCODE_KP_6, PadRight},
    {SDL_SCANCODE_UP, PadUp}, {SDL_SCANCODE_KP_8, PadUp}, {SDL_SCANCODE_Z, PadButton1},
    {SDL_SCANCODE_X, PadButton2}, {SDL_SCANCODE_C, PadButton3}, {SDL_SCANCODE_A, PadButton4},
    {SDL_SCANCODE_S, PadButton5}, {SDL_SCANCODE_D, PadButton6}, {SDL_SCANCODE_Q, PadButton7},
    {SDL_SCANCODE_W, PadButton8}, {SDL_SCANCODE_ESCAPE, PadPause}, {SDL_SCANCODE_SPACE, PadMagic},
};

struct ButtonBit {
  SDL_GameControllerButton button;
  int bit;
};

// Pad button k + 1 sets bit 4 + k (PadButton<k + 1>).
constexpr ButtonBit ButtonBits[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadDown}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadRight}, {SDL_CONTROLLER_BUTTON_DPAD_UP, PadUp},
    {SDL_CONTROLLER_BUTTON_A, PadButton1}, {SDL_CONTROLLER_BUTTON_B, PadButton2},
    {SDL_CONTROLLER_BUTTON_X, PadButton3}, {SDL_CONTROLLER_BUTTON_Y, PadButton4},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton5}, {SDL_CONTROLLER_BUTTON_BACK, PadButton6},
    {SDL_CONTROLLER_BUTTON_START, PadPause}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadMagic},
};

constexpr int LeftTriggerBit = PadButton7;
constexpr int RightTriggerBit = PadButton8;
// The left stick counts as a direction beyond about a third of its travel.
constexpr Sint16 StickDeadZone = 12000;
// A trigger counts as pressed beyond about half of its travel.
constexpr Sint16 TriggerThreshold = 16000;

// With no controller open, the window looks for one plugged in this often. SDL finds new
// devices only as it updates its controllers, and doing that every pass was about a tenth of
// what the still title costs.
constexpr Uint64 ControllerLookMilliseconds = 500;

}  // namespace

void SdlPadReader::start(bool window) {
  // The page keeps SDL's own update as it pumps; the window's pump calls updateControllers.
  ownUpdates = window;
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, window ? "0" : "1");
  controllersStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (controllersStarted) openFirstController();
  controllersLookedAt = SDL_GetTicks64();
}

void SdlPadReader::stop() {
  if (controller) SDL_GameControllerClose(controller);
  controller = nullptr;
  controllerId = -1;
  controllersStarted = false;
}

void SdlPadReader::updateControllers() {
  if (!ownUpdates || !controllersStarted) return;
  const Uint64 now = SDL_GetTicks64();
  if (!controller && now - controllersLookedAt < ControllerLookMilliseconds) return;
  controllersLookedAt = now;
  SDL_GameControllerUpdate();
}

void SdlPadReader::openFirstController() {
  for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i) controllerAdded(i);
}

void SdlPadReader::controllerAdded(int deviceIndex) {
  if (controller || !SDL_IsGameController(deviceIndex)) return;
  controller = SDL_GameControllerOpen(deviceIndex);
  if (controller) controllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
}

void SdlPadReader::controllerRemoved(SDL_JoystickID id) {
  if (!controller || id != controllerId) return;
  SDL_GameControllerClose(controller);
  controller = nullptr;
  controllerId = -1;
  openFirstController();
}

void SdlPadReader::noteKeyDown(SDL_Scancode key) {
  for (const KeyBit& k : KeyBits)
    if (k.key == key) tappedBits |= k.bit;
}

void SdlPadReader::noteButtonDown(int button) {
  for (const ButtonBit& b : ButtonBits)
    if (b.button == button) tappedBits |= b.bit;
}

int SdlPadReader::word() const {
  int word = tappedBits;
  int keyCount = 0;
  const Uint8* keys = SDL_GetKeyboardState(&keyCount);
  // A key or button the window's layer took is not the game's until it is let go.
  for (const KeyBit& k : KeyBits)
    if (k.key < keyCount && keys[k.key] && !swallowedKeys.test(k.key)) word |= k.bit;
  if (controller) {
    for (const ButtonBit& b : ButtonBits)
      if (SDL_GameControllerGetButton(controller, b.button) && (swallowedButtons & (1u << b.button)) == 0)
        word |= b.bit;
    const Sint16 x = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    const Sint16 y = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
    if (x < -StickDeadZone) word |= PadLeft;
    if (x > StickDeadZone) word |= PadRight;
    if (y > StickDeadZone) word |= PadDown;
    if (y < -StickDeadZone) word |= PadUp;
    if (SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > TriggerThreshold)
      word |= LeftTriggerBit;
    if (SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > TriggerThreshold)
      word |= RightTriggerBit;
  }
  return word;
}

}  // namespace tess
