#pragma once
// The program's texts in the device's code page. The game's sources keep their
// Slovak texts readable in UTF-8; the device prints and speaks CP1250.
#include <string>

namespace sedma {

// The program's own texts are written in UTF-8 in the source; this gives the
// device's CP1250 form, converted on first use and kept.
const std::string& Text(const char* utf8Literal);

}  // namespace sedma
