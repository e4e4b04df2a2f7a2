// The gift box goes back to its closed place whatever state an earlier opening left it in.
#include "screens/GiftBox.h"

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "ui/UIAnimation.h"

namespace lumo::test {
namespace {

class GiftBoxTest : public ScreensFixture {};

// Puts the box in its closed place, disturbs everything an opening can change, and expects
// ResetUI() to undo all of it, including animations still running.
TEST_F(GiftBoxTest, ResetPutsTheBoxBackClosedOpaqueAndStill) {
  engine::GameObject* home = UI("giftHome");
  engine::GameObject* box = UI("giftBox", home->transform());
  RT(box)->SetAnchoredPosition({40.0f, -60.0f});
  box->transform()->SetLocalScale({0.8f, 0.8f, 1.0f});
  auto part = [&](const char* name) {
    engine::GameObject* go = UI(name, box->transform());
    return go->AddComponent<engine::CanvasGroup>();
  };
  engine::CanvasGroup* base = part("giftBase");
  engine::CanvasGroup* top = part("giftTop");
  engine::CanvasGroup* contents = part("giftContainer");
  // The box stays inactive while the component is added and its parts are assigned, so it never
  // becomes active with parts missing.
  box->SetActive(false);
  auto* gift = box->AddComponent<pathgrid::GiftBox>();
  gift->giftBase = base;
  gift->giftTop = top;
  gift->giftContainer = contents;
  // ResetUI() is not told where home is, so the gift box has to note parent, scale and position
  // before the box is moved below.
  box->SetActive(true);

  // An opening left it elsewhere, bigger, lid off and flying, contents out and fading.
  engine::GameObject* layer = UI("giftAnimContainer");
  box->transform()->SetParent(layer->transform(), false);
  box->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
  RT(box)->SetAnchoredPosition({300.0f, 300.0f});
  RT(top->gameObject())->SetAnchoredPosition({0.0f, 200.0f});
  RT(contents->gameObject())->SetAnchoredPosition({0.0f, 90.0f});
  // Both animations last a second and are only two frames in when the reset comes.
  UIAnimation::PositionY(RT(top->gameObject()), 400.0f, 1.0f)->Play();
  UIAnimation::Alpha(contents, 0.0f, 1.0f)->Play();
  base->alpha = 0.3f;
  top->gameObject()->SetActive(false);
  Frames(2);

  gift->ResetUI();
  // Gives an animation that survived the reset time to move the lid or fade the contents, which
  // the checks below would then catch.
  Frames(4);
  EXPECT_EQ(box->transform()->parent(), home->transform());
  EXPECT_FLOAT_EQ(box->transform()->localScale().x, 0.8f);
  EXPECT_FLOAT_EQ(RT(box)->anchoredPosition().x, 40.0f);
  EXPECT_FLOAT_EQ(RT(box)->anchoredPosition().y, -60.0f);
  // The contents end up hidden, yet their alpha and position are restored too, ready for the next
  // opening.
  EXPECT_FALSE(contents->gameObject()->activeSelf());
  EXPECT_TRUE(base->gameObject()->activeSelf());
  EXPECT_TRUE(top->gameObject()->activeSelf());
  for (engine::CanvasGroup* g : {base, top, contents}) EXPECT_FLOAT_EQ(g->alpha, 1.0f);
  EXPECT_FLOAT_EQ(RT(top->gameObject())->anchoredPosition().y, 0.0f) << "the lid's flight was stopped";
  EXPECT_FLOAT_EQ(RT(contents->gameObject())->anchoredPosition().y, 0.0f);
}

}  // namespace
}  // namespace lumo::test
