// The [display] keys: what a file holds read as the window's placement, the
// zoom and the contrast (a table of files, damaged ones among them), what is
// written read back, and the zoom's steps.
#include <gtest/gtest.h>

#include <ostream>

#include "settings/displaysettings.h"
#include "support/tempfiles.h"

namespace sedma {

// These tests feed small settings files to LoadDisplaySettings and compare the whole result with
// an expected DisplaySettings, then save values through the three Save functions and read them
// back. FitPlacement and the zoom steps are checked as plain calls on tables of numbers, with no
// file involved. Each test that needs a file makes its own TempFolder, so none depends on
// another's. The printing and comparing operators stand in sedma, beside DisplaySettings, because
// GoogleTest's templates find them there by argument-dependent lookup.
static std::ostream& operator<<(std::ostream& out, const DisplaySettings& s) {
  const WindowPlacement& w = s.window;
  return out << "{" << w.width << "x" << w.height << (w.hasPosition ? " at " : " unplaced ") << w.left << "," << w.top
             << (w.maximized ? " maximised" : "") << ", zoom " << s.zoom << ", contrast " << s.highContrast << "}";
}

// A field added to DisplaySettings must be added here too, or the tests will pass when it differs.
// The window part relies on WindowPlacement's own comparison.
static bool operator==(const DisplaySettings& a, const DisplaySettings& b) {
  return a.window == b.window && a.zoom == b.zoom && a.highContrast == b.highContrast;
}

}  // namespace sedma

namespace sedma::test {
namespace {

// Size, zoom and position come from the struct's own initial values, so the tests don't repeat
// them. Contrast is the one default that the caller of LoadDisplaySettings supplies.
DisplaySettings Defaults(bool contrast) {
  DisplaySettings settings;
  settings.highContrast = contrast;
  return settings;
}

// The result always has a position (hasPosition is true); an unplaced window has to start from
// Defaults or Only instead.
DisplaySettings Placed(int width, int height, int left, int top, bool maximized, int zoom, bool contrast) {
  DisplaySettings settings;
  settings.window = WindowPlacement{width, height, true, left, top, maximized};
  settings.zoom = zoom;
  settings.highContrast = contrast;
  return settings;
}

struct ReadCase {
  const char* name;
  // An empty string means that no file is made at all, so this table can't express a file of zero
  // bytes.
  std::string file;
  // Handed to LoadDisplaySettings as the contrast to use when the file gives no usable one.
  bool contrastDefault;
  DisplaySettings expected;
};

class ReadDisplay : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadDisplay, GivesTheStoredValuesOrTheDefaults) {
  const ReadCase& c = GetParam();
  TempFolder dir;
  SettingsFile file(dir.File("sedma.ini"));
  if (!c.file.empty()) WriteBytes(file.Path(), c.file);
  EXPECT_EQ(LoadDisplaySettings(file, c.contrastDefault), c.expected);
}

// Starts from contrast off, so it suits rows whose contrastDefault is false. The plain function
// pointer accepts lambdas without captures only.
DisplaySettings Only(void (*change)(DisplaySettings&)) {
  DisplaySettings settings = Defaults(false);
  change(settings);
  return settings;
}

// A missing, unreadable or out-of-range half gives the defaults for the whole size or position,
// while size, position, zoom and contrast fall back separately. Bounds are inclusive: 200 and
// 16384 pass, 199 and 16385 do not. 0x96 is 9*16+6 = 150, and a contrast of 2 counts as on. A zoom
// of 160 is kept as it is, not rounded to a step. PositionOnly leaves top at its initial value, so
// it counts on that being 0. Row names become test names, so they must be unique and hold no
// blanks.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadDisplay,
    ::testing::Values(ReadCase{"NoFile", "", false, Defaults(false)},
                      ReadCase{"NoFileDarkDesktop", "", true, Defaults(true)},
                      ReadCase{"NoSection", "[keyboard]\r\necho=1\r\n", true, Defaults(true)},
                      ReadCase{
                          "Everything",
                          "[Display]\r\nwidth=900\r\nheight=700\r\nleft=-40\r\ntop=25\r\nmaximized=1\r\nzoom=175\r\n"
                          "contrast=1\r\n",
                          false, Placed(900, 700, -40, 25, true, 175, true)},
                      ReadCase{"HexadecimalAndBlanks", "[display]\r\n zoom = 0x96 \r\ncontrast=2\r\n", false,
                               Only([](DisplaySettings& s) { s.zoom = 150, s.highContrast = true; })},
                      ReadCase{"StoredContrastOffWins", "[display]\r\ncontrast=0\r\n", true, Defaults(false)},
                      ReadCase{"ContrastNotANumber", "[display]\r\ncontrast=yes\r\n", true, Defaults(true)},
                      ReadCase{"SizeNotANumber", "[display]\r\nwidth=wide\r\nheight=600\r\n", false, Defaults(false)},
                      ReadCase{"HalfASize", "[display]\r\nwidth=900\r\n", false, Defaults(false)},
                      ReadCase{"SizeTooSmall", "[display]\r\nwidth=199\r\nheight=600\r\n", false, Defaults(false)},
                      ReadCase{"SizeAtTheBounds", "[display]\r\nwidth=200\r\nheight=16384\r\n", false,
                               Only([](DisplaySettings& s) { s.window.width = 200, s.window.height = 16384; })},
                      ReadCase{"SizeTooLarge", "[display]\r\nwidth=16385\r\nheight=600\r\n", false, Defaults(false)},
                      ReadCase{"NegativeSize", "[display]\r\nwidth=-800\r\nheight=-600\r\n", false, Defaults(false)},
                      ReadCase{"HalfAPosition", "[display]\r\nleft=10\r\ntop=x\r\n", false, Defaults(false)},
                      ReadCase{"PositionFarOut", "[display]\r\nleft=100001\r\ntop=0\r\n", false, Defaults(false)},
                      ReadCase{"PositionOnly", "[display]\r\nleft=100\r\ntop=0\r\n", false,
                               Only([](DisplaySettings& s) { s.window.hasPosition = true, s.window.left = 100; })},
                      ReadCase{"ZoomBelowTheFit", "[display]\r\nzoom=99\r\n", false, Defaults(false)},
                      ReadCase{"ZoomAboveTheLargest", "[display]\r\nzoom=401\r\n", false, Defaults(false)},
                      ReadCase{"ZoomBetweenSteps", "[display]\r\nzoom=160\r\n", false,
                               Only([](DisplaySettings& s) { s.zoom = 160; })},
                      ReadCase{"ZoomWithText", "[display]\r\nzoom=150%\r\n", false, Defaults(false)},
                      ReadCase{"MaximisedNotANumber", "[display]\r\nmaximized=yes\r\n", false, Defaults(false)},
                      ReadCase{"ValuesOutOfTheirSection", "[keyboard]\r\nzoom=200\r\nwidth=900\r\nheight=700\r\n",
                               false, Defaults(false)}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(WriteDisplay, WhatIsWrittenReadsBack) {
  TempFolder dir;
  SettingsFile file(dir.File("sedma.ini"));
  // The comment and the foreign section are there to show, in the byte comparison below, that
  // saving leaves them alone and adds [display] after them.
  WriteBytes(file.Path(), "; mine\r\n[keyboard]\r\necho=2\r\n");
  DisplaySettings written = Placed(1234, 567, -8, 30, true, 250, true);
  SaveWindowPlacement(file, written.window);
  SaveZoom(file, written.zoom);
  SaveHighContrast(file, written.highContrast);
  // The default passed is false, so the contrast of true can only have come from the file.
  EXPECT_EQ(LoadDisplaySettings(file, false), written);
  EXPECT_EQ(ReadBytes(file.Path()),
            "; mine\r\n[keyboard]\r\necho=2\r\n[display]\r\nwidth=1234\r\nheight=567\r\nleft=-8\r\ntop=30\r\n"
            "maximized=1\r\nzoom=250\r\ncontrast=1\r\n");
  // Without a position only the size and the state are written.
  SaveWindowPlacement(file, WindowPlacement{640, 480, false, 0, 0, false});
  // Left -8 and top 30 survive from the first save because their keys were not touched; zoom and
  // contrast stay for the same reason.
  EXPECT_EQ(LoadDisplaySettings(file, false), Placed(640, 480, -8, 30, false, 250, true));
}

TEST(FitPlacement, TheWholeFramedWindowLiesInsideTheArea) {
  // A 1024x768 screen with a 32-pixel panel at the top; a frame with a
  // 30-pixel title bar and 4-pixel borders.
  const DesktopArea area{0, 32, 1024, 736};
  // The second number is the title bar's height. Widths and heights in the cases exclude the
  // frame, while left and top are the frame's outer corner, so the largest size that fits is
  // 1024-4-4 = 1016 by 736-30-4 = 702.
  const FrameWidths frame{4, 30, 4, 4};
  // A window too large is shrunk first, then moved. With the bottom below the edge, the framed
  // height is 450+34 = 484 and the area ends at 32+736 = 768, so top becomes 284; likewise left
  // becomes 1024-708 = 316. Without a position only the size is limited, and 0,0 stays although
  // the panel covers it.
  const struct {
    const char* name;
    WindowPlacement stored;
    WindowPlacement fitted;
  } cases[] = {
      {"fits as it is", {700, 450, true, 30, 40, false}, {700, 450, true, 30, 40, false}},
      {"as tall as the screen", {700, 768, true, 0, 0, true}, {700, 702, true, 0, 32, true}},
      {"as wide as the screen", {1024, 400, true, 0, 100, false}, {1016, 400, true, 0, 100, false}},
      {"bottom below the edge", {700, 450, true, 100, 500, false}, {700, 450, true, 100, 284, false}},
      {"right beyond the edge", {700, 450, true, 600, 40, false}, {700, 450, true, 316, 40, false}},
      {"under the panel", {700, 450, true, 30, 0, false}, {700, 450, true, 30, 32, false}},
      {"left of the screen", {700, 450, true, -50, 40, false}, {700, 450, true, 0, 40, false}},
      {"placed by the desktop", {2000, 2000, false, 0, 0, false}, {1016, 702, false, 0, 0, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(FitPlacement(c.stored, area, frame), c.fitted) << c.name;
  // A second screen to the right: its own area counts.
  EXPECT_EQ(FitPlacement({700, 450, true, 1900, 900, false}, {1024, 0, 1280, 1024}, frame),
            (WindowPlacement{700, 450, true, 1596, 540, false}));
}

TEST(ZoomSteps, GoUpAndDownAndStopAtTheEnds) {
  struct Step {
    int from;
    int in;
    int out;
  };
  // A zoom between steps goes to the nearest step in the direction asked: 160 goes in to 175 and
  // out to 150, 390 to 400 and 300. At 100 and 400 the outward and inward steps return the same
  // value.
  const Step steps[] = {{100, 125, 100}, {125, 150, 100}, {160, 175, 150}, {175, 200, 150},
                        {200, 250, 175}, {300, 400, 250}, {390, 400, 300}, {400, 400, 300}};
  for (const Step& step : steps) {
    EXPECT_EQ(ZoomInStep(step.from), step.in) << step.from;
    EXPECT_EQ(ZoomOutStep(step.from), step.out) << step.from;
  }
}

}  // namespace
}  // namespace sedma::test
