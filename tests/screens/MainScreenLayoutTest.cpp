// The main screen and the bars over window shapes: nothing overlaps, nothing leaves the room
// between the bars, and the type reads in landscape about as large as in portrait.
#include <gtest/gtest.h>

#include <algorithm>

#include "screens/BarFit.h"
#include "screens/MainScreenLayout.h"

namespace lumo::test {
using namespace lumo::pathgrid;
namespace {

using engine::Rect;
using engine::Vector2;

// The canvas keeps the whole 1080 x 1920 reference in view (its "expand" match).
float WindowScale(int w, int h) { return std::min(w / 1080.0f, h / 1920.0f); }
Vector2 CanvasSize(int w, int h) { return {w / WindowScale(w, h), h / WindowScale(w, h)}; }
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.xMin() >= outer.xMin() - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
         inner.yMin() >= outer.yMin() - 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
}

TEST(MainScreenLayout, EveryWindowKeepsBothGroupsApartBetweenTheBarsAndLegible) {
  const MainScreenLayout::Config config;
  struct Case {
    int w, h;
    bool side;
  };
  const Case cases[] = {{540, 960, false},  {1080, 1920, false}, {960, 540, true},   {1280, 720, true},
                        {1920, 1080, true}, {400, 1600, false},  {800, 800, false},  {1000, 800, false},
                        {2400, 600, true},  {700, 400, true},    {2000, 1000, true}, {600, 1300, false}};
  for (const Case& c : cases) {
    const Vector2 size = CanvasSize(c.w, c.h);
    const auto plan = MainScreenLayout::Arrange(size, config);
    const float bars = BarFit::ScaleFor(size.x, size.y);
    const Rect band(0, config.bottomBar * bars, size.x, size.y - (config.topBar + config.bottomBar) * bars);
    EXPECT_EQ(plan.side, c.side) << c.w << "x" << c.h;
    EXPECT_TRUE(Inside(plan.brand, band)) << c.w << "x" << c.h;
    EXPECT_TRUE(Inside(plan.actions, band)) << c.w << "x" << c.h;
    EXPECT_FALSE(plan.brand.Overlaps(plan.actions)) << c.w << "x" << c.h;
    // The bars' 54-unit header and the 40-unit captions: as large as at 540 x 960 (27 and 20
    // pixels) on a phone held either way, never tiny on a small landscape window.
    const float pixels = WindowScale(c.w, c.h);
    if (std::min(c.w, c.h) >= 540) {
      EXPECT_GE(54.0f * bars * pixels, 22.0f) << c.w << "x" << c.h;
      EXPECT_GE(40.0f * plan.scale * pixels, 16.0f) << c.w << "x" << c.h;
    }
  }
}

}  // namespace
}  // namespace lumo::test
