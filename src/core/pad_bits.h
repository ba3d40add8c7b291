// The bits of the pad word: one bit a key or button, as the platform reports them and the
// game tests them. Bits 0x80 to 0x800 are read but no rule uses them.
#pragma once

namespace tess {

enum PadBit {
  PadDown = 0x1,
  PadLeft = 0x2,
  PadRight = 0x4,
  PadUp = 0x8,
  PadButton1 = 0x10,   // Z: confirm, attack, first magic
  PadButton2 = 0x20,   // X: throw, second magic
  PadButton3 = 0x40,   // C: third magic
  PadButton4 = 0x80,   // A
  PadButton5 = 0x100,  // S
  PadButton6 = 0x200,  // D
  PadButton7 = 0x400,  // Q
  PadButton8 = 0x800,  // W
  PadPause = 0x1000,   // Escape
  PadMagic = 0x2000,   // Space: magic modifier
};

}  // namespace tess
