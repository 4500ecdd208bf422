#pragma once
// The device's key codes: the one-character texts that a key which types no
// character puts into KeyBuffer. Every front end makes them and the built-in
// program reads them, so they are named once, here.
namespace sedma::devkey {

using Code = unsigned char;

constexpr Code F7 = 7;
constexpr Code Backspace = 8;        // also F6
constexpr Code Enter = 13;           // also F8
constexpr Code ShiftBackspace = 25;  // Backspace or F6 with Shift
constexpr Code Esc = 27;

// An arrow's code is ArrowBase plus the bits of every arrow held with it, of
// Shift and of Space held meanwhile.
constexpr int ArrowBase = 128;
constexpr int UpBit = 1;
constexpr int DownBit = 2;
constexpr int LeftBit = 4;
constexpr int RightBit = 8;
constexpr int ShiftBit = 16;
constexpr int SpaceBit = 32;

constexpr Code Arrows(int bits) { return static_cast<Code>(ArrowBase + bits); }

constexpr Code Up = Arrows(UpBit);
constexpr Code Down = Arrows(DownBit);
constexpr Code Left = Arrows(LeftBit);
constexpr Code Right = Arrows(RightBit);
constexpr Code ShiftUp = Arrows(UpBit | ShiftBit);
constexpr Code ShiftDown = Arrows(DownBit | ShiftBit);
constexpr Code ShiftLeft = Arrows(LeftBit | ShiftBit);
constexpr Code ShiftRight = Arrows(RightBit | ShiftBit);

// Ctrl+Left and Ctrl+Right replace whatever the arrows held made. Their codes
// (133 and 137) are those of Up+Left and Up+Right.
constexpr Code CtrlLeft = Arrows(UpBit | LeftBit);
constexpr Code CtrlRight = Arrows(UpBit | RightBit);

}  // namespace sedma::devkey
