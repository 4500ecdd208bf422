#pragma once
// The [display] section of the settings file: the window's size, position and
// maximised state, the zoom and the high contrast, so that the window comes
// back as the player left it. A damaged value reads as its default.
#include "settings/settingsfile.h"

namespace sedma {

// The window's size when nothing (or nothing usable) is stored.
constexpr int kDefaultWindowWidth = 500;
constexpr int kDefaultWindowHeight = 350;
// A stored size outside these bounds is taken as damaged.
constexpr int kMinWindowWidth = 200;
constexpr int kMinWindowHeight = 150;
constexpr int kMaxWindowSide = 16384;
// A stored position further out than this is taken as damaged.
constexpr int kMaxWindowOffset = 100000;

// The zoom is a size in percent of the largest size at which the whole screen
// fits the window; 100 is that fit.
constexpr int kFitZoom = 100;
constexpr int kMaxZoom = 400;

struct WindowPlacement {
  // The size and place of the window when it is not maximised: the window's
  // client size and its frame's top left corner.
  int width = kDefaultWindowWidth;
  int height = kDefaultWindowHeight;
  bool hasPosition = false;  // without one the desktop places the window
  int left = 0;
  int top = 0;
  bool maximized = false;

  bool operator==(const WindowPlacement&) const = default;
};

// A rectangle of the desktop (a screen's area without its panels) and the
// widths of the frame the desktop draws around a window.
struct DesktopArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};
struct FrameWidths {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The placement moved, and where it must shrunk, so that the whole window with
// its frame lies inside the area: a window taller than the screen hides its
// status bar below the edge. Without a position only the size is fitted.
WindowPlacement FitPlacement(WindowPlacement placement, const DesktopArea& area, const FrameWidths& frame);

struct DisplaySettings {
  WindowPlacement window;
  int zoom = kFitZoom;
  bool highContrast = false;
};

// contrastDefault stands for a missing or damaged contrast value: the
// desktop's own preference on a first start.
DisplaySettings LoadDisplaySettings(const SettingsFile& file, bool contrastDefault);

// Each writes its own keys only. Throw SettingsWriteError.
void SaveWindowPlacement(SettingsFile& file, const WindowPlacement& window);
void SaveZoom(SettingsFile& file, int zoom);
void SaveHighContrast(SettingsFile& file, bool on);

// The zoom one step larger or smaller; the largest and the fit stay as they
// are. A zoom between two steps goes to the neighbouring step.
int ZoomInStep(int zoom);
int ZoomOutStep(int zoom);

}  // namespace sedma
