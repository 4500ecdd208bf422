#pragma once
// Qt's key events in the terms of the key handlers: the virtual-key code, the
// shift state and the typed character in code page 1250.
#include <optional>
#include <string>

#include "keyboard/keyboardinput.h"

class QKeyEvent;

namespace sedma {

// The Windows virtual-key code of the key. Letters, digits and the named keys
// have their own codes; a key that types some other character gets a code of
// the punctuation range, so that its release still delivers what it typed; 0
// for a key that no code stands for.
int VirtualKeyOf(const QKeyEvent& event);

ShiftState ShiftStateOf(const QKeyEvent& event);

// The typed character as one CP1250 byte ('?' when the code page lacks it);
// nothing when the key types no character.
std::optional<char> TypedCharacterOf(const QKeyEvent& event);

// Shift, Ctrl, Alt, AltGr, the Windows keys, Caps Lock and Num Lock: keys that
// only change what another key does (in Qt's key codes).
bool IsModifierKey(int qtKey);

}  // namespace sedma
