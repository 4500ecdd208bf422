#pragma once
// Whether a screen reader speaks for the player: then the dialogs leave the
// announcing of their controls to it, and the player hears each control once.
// The desktop tells when it started one; a reader started by hand leaves no
// trace, so the player's own setting in [environment] screenreader (1 or 0)
// overrides the guess.
#include <functional>
#include <optional>

#include "settings/settingsfile.h"

namespace sedma {

// The accessibility bus's org.a11y.Status.ScreenReaderEnabled, which a desktop
// sets when it starts a screen reader from its own setting (the bus takes it
// from gsettings' org.gnome.desktop.a11y.applications screen-reader-enabled).
// False when there is no bus or it does not answer within half a second.
bool DesktopScreenReaderEnabled();

// [environment] screenreader: 1 or 0 as the player set it; nothing when it is
// missing or holds anything else (then the desktop's word holds).
std::optional<bool> LoadScreenReaderSetting(const SettingsFile& file);
void SaveScreenReaderSetting(SettingsFile& file, bool on);

// The setting, or the desktop's word without one.
bool ScreenReaderRuns(const SettingsFile& file, const std::function<bool()>& desktop);

}  // namespace sedma
