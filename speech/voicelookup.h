#pragma once
// Finds the installed espeak-ng voice that a user names: by its name, its
// identifier or its language, letter case aside. Kept apart from the engine so
// that the command line and the voice dialog agree on what a name means.
#include <optional>
#include <string_view>
#include <vector>

#include "speech/ttsmodeinfo.h"

namespace sedma {

// The first of modes (in their order) that wanted names, trying in turn: the
// voice's name ("Slovak"), its identifier ("zlw/sk"), the last part of the
// identifier ("sk" for "zlw/sk", "en" for "gmw/en"), its language ("en-us"),
// then a language of which wanted is the main part ("en" for "en-gb").
// Nothing for an empty name or one that no mode answers to.
std::optional<TtsModeInfo> FindVoice(const std::vector<TtsModeInfo>& modes, std::string_view wanted);

}  // namespace sedma
