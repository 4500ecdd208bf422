#pragma once
// Which bytes of code page 1250 are letters: the printing joins a word that the
// program prints in two pieces, so that the voice reads it as one word.
namespace sedma {

// ASCII letters and the code page's accented and other national letters.
bool IsCp1250Letter(unsigned char byte);

}  // namespace sedma
