#pragma once
// Windows virtual-key codes, as the key handlers and the held-key table use
// them. The device key codes that the handlers put into the key buffer are in
// runtime/devicekeys.h.
namespace sedma::vk {

constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Alt = 18;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int F1 = 112;
constexpr int F4 = 115;
constexpr int F6 = 117;
constexpr int F7 = 118;
constexpr int F8 = 119;
constexpr int F12 = 123;
// The dot keys of the braille keyboard: dots 1 to 6 are F D S J K L.
constexpr int DotKeys[6] = {'F', 'D', 'S', 'J', 'K', 'L'};

}  // namespace sedma::vk
