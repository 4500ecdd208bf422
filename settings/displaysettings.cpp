// The display keys of the settings file, read with the same profile rules as
// every other key: a missing, malformed or impossible value gives the default.
#include "settings/displaysettings.h"

#include <algorithm>
#include <array>
#include <climits>

namespace sedma {
namespace {

constexpr const char* kDisplay = "display";

// Steps small enough near the fit for fine adjustment, larger further on.
constexpr std::array<int, 8> kZoomSteps = {100, 125, 150, 175, 200, 250, 300, 400};

// INT_MIN never comes out of a valid key within the bounds used here, so it
// marks a value that is missing or malformed.
int ReadBounded(const SettingsFile& file, const char* key, int low, int high) {
  int value = file.ReadInt(kDisplay, key, INT_MIN);
  return value >= low && value <= high ? value : INT_MIN;
}

}  // namespace

DisplaySettings LoadDisplaySettings(const SettingsFile& file, bool contrastDefault) {
  DisplaySettings settings;
  WindowPlacement& window = settings.window;
  int width = ReadBounded(file, "width", kMinWindowWidth, kMaxWindowSide);
  int height = ReadBounded(file, "height", kMinWindowHeight, kMaxWindowSide);
  // A size is kept whole or not at all: half of one is no size of the player's.
  if (width != INT_MIN && height != INT_MIN) {
    window.width = width;
    window.height = height;
  }
  int left = ReadBounded(file, "left", -kMaxWindowOffset, kMaxWindowOffset);
  int top = ReadBounded(file, "top", -kMaxWindowOffset, kMaxWindowOffset);
  if (left != INT_MIN && top != INT_MIN) {
    window.hasPosition = true;
    window.left = left;
    window.top = top;
  }
  window.maximized = file.ReadBool(kDisplay, "maximized", false);
  int zoom = ReadBounded(file, "zoom", kFitZoom, kMaxZoom);
  settings.zoom = zoom != INT_MIN ? zoom : kFitZoom;
  settings.highContrast = file.ReadBool(kDisplay, "contrast", contrastDefault);
  return settings;
}

void SaveWindowPlacement(SettingsFile& file, const WindowPlacement& window) {
  file.WriteInt(kDisplay, "width", window.width);
  file.WriteInt(kDisplay, "height", window.height);
  if (window.hasPosition) {
    file.WriteInt(kDisplay, "left", window.left);
    file.WriteInt(kDisplay, "top", window.top);
  }
  file.WriteBool(kDisplay, "maximized", window.maximized);
}

void SaveZoom(SettingsFile& file, int zoom) { file.WriteInt(kDisplay, "zoom", zoom); }

void SaveHighContrast(SettingsFile& file, bool on) { file.WriteBool(kDisplay, "contrast", on); }

int ZoomInStep(int zoom) {
  auto next = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom);
  return next != kZoomSteps.end() ? *next : std::max(zoom, kZoomSteps.back());
}

int ZoomOutStep(int zoom) {
  auto next = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom);
  return next != kZoomSteps.begin() ? *std::prev(next) : std::min(zoom, kZoomSteps.front());
}

WindowPlacement FitPlacement(WindowPlacement placement, const DesktopArea& area, const FrameWidths& frame) {
  int frameWidth = frame.left + frame.right;
  int frameHeight = frame.top + frame.bottom;
  placement.width = std::max(1, std::min(placement.width, area.width - frameWidth));
  placement.height = std::max(1, std::min(placement.height, area.height - frameHeight));
  if (placement.hasPosition) {
    // The left and top edges win where the area is too small for the frame.
    int right = area.left + area.width - (placement.width + frameWidth);
    int bottom = area.top + area.height - (placement.height + frameHeight);
    placement.left = std::max(area.left, std::min(placement.left, right));
    placement.top = std::max(area.top, std::min(placement.top, bottom));
  }
  return placement;
}

}  // namespace sedma
