#pragma once
// The arithmetic of tone signals: which wave a voice plays and at what rate.
#include <cstdint>
#include <string>

namespace sedma {

// "snd", the voice number and the sound set, in decimal: voice 2 of set 5 is
// "snd25".
std::string ToneName(int voice, int soundSet);

// The playback rate of a one-period, 64-sample wave that sounds at frequency
// hz: 64 x hz truncated. Below 1 Hz (0, negative, not a number) it is 2 Hz, the
// slowest the waves can sound; very high frequencies are held at the fastest
// rate an item takes.
int ToneRate(double hz);

// The sound set a call plays: above 9 (or not a number) the last one; otherwise
// truncated and kept, like the last one, in 8 bits (so -1 is 255, a set that
// no collection holds).
std::uint8_t ToneSoundSet(double soundSet, std::uint8_t last);

// The duration a call plays, in whole milliseconds: negative (or not a number)
// gives the last one; longer than 2^31 - 1 ms is held there.
std::int32_t ToneDuration(double durationMs, std::int32_t last);

}  // namespace sedma
