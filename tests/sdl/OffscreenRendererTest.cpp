// Drawing render lists through the software renderer: placement, rotation, tint, alpha,
// clipping, downscaled art and labels with colour runs, checked at chosen pixels.
#include "engine/headless/OffscreenRenderer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/sdl/SdlPainter.h"
#include "engine/ui/RichText.h"

namespace lumo::test {
using namespace engine;
namespace {

// Two and a half steps of an 8-bit channel. Rounding needs it: 0.55 is 140.25 steps, stored as
// 140.
constexpr float kTolerance = 2.5f / 255.0f;

// Alpha is not compared. `what` and the position go into the message, since many checks share
// these lines.
void ExpectColor(const OffscreenRenderer& r, int x, int y, Color want, const char* what) {
  const Color got = r.GetPixel(x, y);
  EXPECT_NEAR(got.r, want.r, kTolerance) << what << " at " << x << "," << y;
  EXPECT_NEAR(got.g, want.g, kTolerance) << what << " at " << x << "," << y;
  EXPECT_NEAR(got.b, want.b, kTolerance) << what << " at " << x << "," << y;
}

// `w` and `h` are full sizes in pixels, with y growing downwards. Without a texture the source
// rectangle keeps its default.
RenderItem Quad(Vector2 centre, float w, float h, float degrees, Color color,
                std::shared_ptr<Texture> texture = nullptr) {
  RenderItem item;
  item.color = color;
  item.texture = texture;
  if (texture) item.source = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  const float rad = degrees * 3.14159265f / 180.0f;
  // Half the width and half the height as rotated vectors. For 40 x 40 at 45 degrees they are
  // about (14.1, 14.1) and (-14.1, 14.1), so the first corner lies 28.3 px straight above the
  // centre.
  const Vector2 ax(std::cos(rad) * w / 2, std::sin(rad) * w / 2), ay(-std::sin(rad) * h / 2, std::cos(rad) * h / 2);
  // The corners go round the quad: top left, top right, bottom right, bottom left before rotation.
  item.corners[0] = centre - ax - ay;
  item.corners[1] = centre + ax - ay;
  item.corners[2] = centre + ax + ay;
  item.corners[3] = centre - ax + ay;
  return item;
}

class OffscreenRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // The list's size below must match this one, so that the coordinates in the tests are pixels
    // of the picture.
    renderer = OffscreenRenderer::Create(200, 100, &error);
    ASSERT_TRUE(renderer) << error;
    list.width = 200;
    list.height = 100;
    // Dark grey rather than black, so both an untouched pixel and one wrongly darkened can be told
    // apart.
    list.background = Color(0.1f, 0.1f, 0.1f);
  }
  std::unique_ptr<OffscreenRenderer> renderer;
  RenderList list;
};

TEST_F(OffscreenRendererTest, PlacesRotatesTintsAndBlendsQuads) {
  list.items.push_back(Quad({50, 50}, 40, 40, 45, Color(1, 0, 0)));
  list.items.push_back(Quad({150, 50}, 40, 20, 0, Color(0, 0, 1, 0.5f)));
  renderer->Draw(list);
  ExpectColor(*renderer, 50, 50, Color(1, 0, 0), "rotated centre");
  ExpectColor(*renderer, 50, 24, Color(1, 0, 0), "rotated tip (diamond reaches up 28 px)");
  // Inside the square if it were not rotated, which would span 30 to 70. Its offsets of 18 and 18
  // add up to 36, beyond the diamond's reach of 28.3.
  ExpectColor(*renderer, 32, 32, Color(0.1f, 0.1f, 0.1f), "corner cut away by the rotation");
  // Half of blue plus half of the grey: 0.5 x 0 + 0.5 x 0.1 = 0.05, and 0.5 x 1 + 0.05 = 0.55 for
  // the blue channel.
  ExpectColor(*renderer, 150, 50, Color(0.05f, 0.05f, 0.55f), "half-transparent blue over grey");
  ExpectColor(*renderer, 150, 35, Color(0.1f, 0.1f, 0.1f), "above the flat quad");
}

TEST_F(OffscreenRendererTest, ClipsToTheItemsClipRect) {
  RenderItem item = Quad({100, 50}, 180, 80, 0, Color(0, 1, 0));
  item.clipped = true;
  // Leaves x from 90 to 110 of a quad that spans 10 to 190, so the two outer points checked are
  // inside the quad and hidden by the clip alone.
  item.clip = Rect(90, 0, 20, 100);
  list.items.push_back(item);
  renderer->Draw(list);
  ExpectColor(*renderer, 100, 50, Color(0, 1, 0), "inside the clip");
  ExpectColor(*renderer, 80, 50, Color(0.1f, 0.1f, 0.1f), "left of the clip");
  ExpectColor(*renderer, 115, 50, Color(0.1f, 0.1f, 0.1f), "right of the clip");
}

TEST_F(OffscreenRendererTest, LargeArtDrawnSmallKeepsItsColourAndShape) {
  // A white disc on transparent pixels, 128 px, drawn at 24 px in orange.
  auto texture = Texture::Create("disc", 128, 128);
  // All zero, so the pixels around the disc are black as well as transparent; a careless average
  // would let that black into the rim.
  std::vector<uint8_t> px(128 * 128 * 4, 0);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x)
      if (std::hypot(x + 0.5f - 64, y + 0.5f - 64) < 60) {
        uint8_t* p = &px[(y * 128 + x) * 4];
        p[0] = p[1] = p[2] = p[3] = 255;
      }
  ASSERT_TRUE(texture->SetPixels(px));
  const Color orange(1, 0.5f, 0);
  // The scale is 24/128, so the disc's radius of 60 becomes 11.25 px, and the quad spans x 28 to
  // 52 and y 38 to 62.
  list.items.push_back(Quad({40, 50}, 24, 24, 0, orange, texture));
  renderer->Draw(list);
  ExpectColor(*renderer, 40, 50, orange, "centre of the small disc");
  // About 14.8 px from the centre, so inside the quad but outside the disc.
  ExpectColor(*renderer, 29, 39, Color(0.1f, 0.1f, 0.1f), "outside the disc's corner");
  // Near the rim the colour fades into the background without darkening below it.
  const Color rim = renderer->GetPixel(29, 50);
  // The pixel lies about 10.5 px from the centre, just within the rim, so its exact mix is left
  // open and only the range between background and orange is checked.
  EXPECT_GE(rim.r, 0.1f - kTolerance);
  EXPECT_LE(rim.r, 1.0f + kTolerance);
}

// Headless frames need no video subsystem (which would load a GL stack), and a picture whose
// pixels are made on first use is made when first drawn, once.
TEST_F(OffscreenRendererTest, RegionsOfAPictureAreFilledOnlyWhereTheyAreSolidWhite) {
  // 16 x 16: white with a transparent left column and one red pixel at the top right; the
  // regions drawn are the solid middle, a strip holding the transparent column, and one
  // holding the red pixel.
  auto texture = Texture::Create("panel", 16, 16);
  std::vector<uint8_t> px(16 * 16 * 4, 255);
  // Clears only the alpha; the colour stays white, so a test of colour alone would take this
  // column for solid.
  for (int y = 0; y < 16; ++y) px[(y * 16 + 0) * 4 + 3] = 0;
  // Clearing green and blue of the pixel at x 15, y 0 leaves opaque red.
  px[(0 * 16 + 15) * 4 + 1] = px[(0 * 16 + 15) * 4 + 2] = 0;
  ASSERT_TRUE(texture->SetPixels(px));
  auto piece = [&](Vector2 centre, Rect source, Color tint) {
    RenderItem item = Quad(centre, 40, 40, 0, tint, texture);
    // Replaces the whole-picture source set by Quad, so the piece is stretched over the same 40 x
    // 40 px.
    item.source = source;
    return item;
  };
  const Color tint(0, 0.5f, 1, 0.5f);
  list.items.push_back(piece({30, 50}, Rect(4, 4, 8, 8), tint));
  // Two columns over 40 px give 20 px each: the transparent one covers x 80 to 100, the white one
  // 100 to 120.
  list.items.push_back(piece({100, 50}, Rect(0, 4, 2, 8), Color(0, 0.5f, 1)));
  // Again 20 px for each source pixel. The red one covers x 170 to 190 and y 30 to 50, and (180,
  // 40) below is its middle.
  list.items.push_back(piece({170, 50}, Rect(14, 0, 2, 2), Color(1, 1, 1)));
  renderer->Draw(list);
  ExpectColor(*renderer, 30, 50, Color(0.05f, 0.3f, 0.55f), "solid middle: the tint over the background");
  ExpectColor(*renderer, 85, 50, Color(0.1f, 0.1f, 0.1f), "the transparent column stays see-through");
  ExpectColor(*renderer, 115, 50, Color(0, 0.5f, 1), "its white column takes the tint");
  const Color red = renderer->GetPixel(180, 40);  // filtered a little at its edges
  EXPECT_GT(red.r, 0.9f);
  EXPECT_LT(red.g, 0.25f) << "the red pixel stays red, not filled white";
  ExpectColor(*renderer, 160, 60, Color(1, 1, 1), "beside it, white");
}

TEST_F(OffscreenRendererTest, DrawsWithoutVideoAndMakesPicturesWhenFirstDrawn) {
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  int makes = 0;
  auto texture = Texture::Create("made later", 4, 4);
  // The comma counts the call and then returns the pixels, so `makes` shows how often the source
  // was run.
  texture->SetPixelSource([&makes] { return ++makes, std::vector<uint8_t>(4 * 4 * 4, 255); });
  EXPECT_TRUE(texture->pixelsPending());
  list.items.push_back(Quad({150, 50}, 20, 20, 0, Color(0, 1, 0), texture));
  renderer->Draw(list);
  renderer->Draw(list);
  ExpectColor(*renderer, 150, 50, Color(0, 1, 0), "the made picture, tinted");
  EXPECT_EQ(makes, 1);
  auto wrong = Texture::Create("wrong size", 4, 4);
  wrong->SetPixelSource([] { return std::vector<uint8_t>(3); });
  // Asking for the pixels runs the source without a draw. It gives 3 bytes where 4 x 4 x 4 = 64
  // are needed.
  EXPECT_TRUE(wrong->pixels().empty()) << "a made image of the wrong size leaves the texture empty";
}

TEST_F(OffscreenRendererTest, LabelsShowTheirColourRuns) {
  // The box covers the whole picture, so centring puts the middle of the label at x = 100.
  RenderItem text = Quad({100, 50}, 200, 100, 0, Color(1, 1, 1));
  text.kind = RenderItem::Kind::Text;
  // The same letters on both sides of the blank make the halves equally wide, so the colour
  // changes at the middle of the picture.
  text.lines = {RichText::Parse("MM <color=#FF0000FF>MM</color>")};
  text.font = Font::Default();
  text.fontPixels = 40;
  text.hAlign = RenderItem::HAlign::Center;
  text.vAlign = RenderItem::VAlign::Middle;
  list.items.push_back(text);
  renderer->Draw(list);
  // The left half of the glyphs is white, the right half red; count the pixels of each.
  int white = 0, red = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      const Color c = renderer->GetPixel(x, y);
      // Green tells white from red. Blended pixels at the glyphs' edges may match neither test and
      // are then not counted.
      if (c.r > 0.9f && c.g > 0.9f) {
        ++white;
        EXPECT_LT(x, 100);
      }
      if (c.r > 0.9f && c.g < 0.2f) {
        ++red;
        EXPECT_GT(x, 100);
      }
    }
  // Without a minimum count, a label that was not drawn at all would pass the checks on position.
  EXPECT_GT(white, 100);
  EXPECT_GT(red, 100);
  // One entry for the whole label, although it has two colour runs.
  EXPECT_EQ(renderer->painter().cachedTextCount(), 1u);
  renderer->Draw(list);  // the same label again comes from the cache
  EXPECT_EQ(renderer->painter().cachedTextCount(), 1u);
}

TEST_F(OffscreenRendererTest, SavesThePngItShows) {
  list.items.push_back(Quad({100, 50}, 50, 50, 0, Color(1, 1, 0)));
  renderer->Draw(list);
  // TempDir ends with a separator, so the name is simply appended.
  const std::string path = ::testing::TempDir() + "offscreen.png";
  std::string error;
  ASSERT_TRUE(renderer->SavePng(path, &error)) << error;
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char head[8] = {};
  EXPECT_EQ(std::fread(head, 1, 8, f), 8u);
  std::fclose(f);
  // A PNG file carries these three letters in its second to fourth byte; the first is not a letter
  // and is not checked.
  EXPECT_EQ(head[1], 'P');
  EXPECT_EQ(head[2], 'N');
  EXPECT_EQ(head[3], 'G');
}

}  // namespace
}  // namespace lumo::test
