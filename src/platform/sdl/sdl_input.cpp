// The pad word: the keyboard and the first connected game controller, merged. Controllers come
// and go at any time; the pump tells this file, and the first one still connected is used.
#include "platform/sdl/sdl_internal.h"

namespace tess {
namespace {

struct KeyBit {
  SDL_Scancode key;
  int bit;
};

constexpr KeyBit KeyBits[] = {
    {SDL_SCANCODE_DOWN, 0x1},    {SDL_SCANCODE_KP_2, 0x1},    {SDL_SCANCODE_LEFT, 0x2},
    {SDL_SCANCODE_KP_4, 0x2},    {SDL_SCANCODE_RIGHT, 0x4},   {SDL_SCANCODE_KP_6, 0x4},
    {SDL_SCANCODE_UP, 0x8},      {SDL_SCANCODE_KP_8, 0x8},    {SDL_SCANCODE_Z, 0x10},
    {SDL_SCANCODE_X, 0x20},      {SDL_SCANCODE_C, 0x40},      {SDL_SCANCODE_A, 0x80},
    {SDL_SCANCODE_S, 0x100},     {SDL_SCANCODE_D, 0x200},     {SDL_SCANCODE_Q, 0x400},
    {SDL_SCANCODE_W, 0x800},     {SDL_SCANCODE_ESCAPE, 0x1000}, {SDL_SCANCODE_SPACE, 0x2000},
};

struct ButtonBit {
  SDL_GameControllerButton button;
  int bit;
};

// Pad button k + 1 sets bit 4 + k.
constexpr ButtonBit ButtonBits[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0x1},      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0x2},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0x4},     {SDL_CONTROLLER_BUTTON_DPAD_UP, 0x8},
    {SDL_CONTROLLER_BUTTON_A, 0x10},             {SDL_CONTROLLER_BUTTON_B, 0x20},
    {SDL_CONTROLLER_BUTTON_X, 0x40},             {SDL_CONTROLLER_BUTTON_Y, 0x80},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x100}, {SDL_CONTROLLER_BUTTON_BACK, 0x200},
    {SDL_CONTROLLER_BUTTON_START, 0x1000},       {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x2000},
};

constexpr int LeftTriggerBit = 0x400;
constexpr int RightTriggerBit = 0x800;
// The left stick counts as a direction beyond about a third of its travel.
constexpr Sint16 StickDeadZone = 12000;
// A trigger counts as pressed beyond about half of its travel.
constexpr Sint16 TriggerThreshold = 16000;

}  // namespace

void SdlBackend::Impl::openFirstController() {
  for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i) controllerAdded(i);
}

void SdlBackend::Impl::controllerAdded(int deviceIndex) {
  if (controller || !SDL_IsGameController(deviceIndex)) return;
  controller = SDL_GameControllerOpen(deviceIndex);
  if (controller) controllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
}

void SdlBackend::Impl::controllerRemoved(SDL_JoystickID id) {
  if (!controller || id != controllerId) return;
  SDL_GameControllerClose(controller);
  controller = nullptr;
  controllerId = -1;
  openFirstController();
}

void SdlBackend::Impl::noteKeyDown(SDL_Scancode key) {
  for (const KeyBit& k : KeyBits)
    if (k.key == key) tappedBits |= k.bit;
}

void SdlBackend::Impl::noteButtonDown(int button) {
  for (const ButtonBit& b : ButtonBits)
    if (b.button == button) tappedBits |= b.bit;
}

// Reads the state the pump last brought in; it reads no events itself.
int SdlBackend::Impl::padWord() const {
  if (mode == Mode::Offscreen) return 0;
  int word = tappedBits;
  int keyCount = 0;
  const Uint8* keys = SDL_GetKeyboardState(&keyCount);
  for (const KeyBit& k : KeyBits)
    if (k.key < keyCount && keys[k.key]) word |= k.bit;
  if (controller) {
    for (const ButtonBit& b : ButtonBits)
      if (SDL_GameControllerGetButton(controller, b.button)) word |= b.bit;
    const Sint16 x = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    const Sint16 y = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
    if (x < -StickDeadZone) word |= 0x2;
    if (x > StickDeadZone) word |= 0x4;
    if (y > StickDeadZone) word |= 0x1;
    if (y < -StickDeadZone) word |= 0x8;
    if (SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > TriggerThreshold)
      word |= LeftTriggerBit;
    if (SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > TriggerThreshold)
      word |= RightTriggerBit;
  }
  return word;
}

}  // namespace tess
