// The window back end on SDL's offscreen driver: platform events become the engine's pointer
// stream, keys, pauses and quit requests; frames are drawn only when they change.
#include "engine/sdl/SdlBackend.h"

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace lumo::test {
using namespace engine;
namespace {

// Feeds platform events into SDL's own queue and checks what a game sees once the engine has
// stepped. Mouse and Window build events addressed to the backend's window, Push queues them, and
// the tests call engine->Step before they look at the outcome. That outcome is read from static
// state in Input and Application, from the backend's draw record, or from PauseProbe, a component
// that keeps the pause callbacks in the order they came.
class PauseProbe : public Behaviour {
 public:
  std::vector<bool> pauses;
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Application's state is static and outlives the engine, so a quit request from one test would
    // still be set in the next.
    Application::ResetForTests();
    SdlBackend::Options options;
    options.width = 200;
    options.height = 100;
    std::string error;
    auto made = SdlBackend::Create(options, &error);
    ASSERT_TRUE(made) << error;
    // The engine takes ownership on the next line, so the raw pointer is taken first; it is good
    // only while the engine lives.
    backend = made.get();
    engine = std::make_unique<Engine>(std::move(made));
    probe = engine->scene().CreateGameObject("Probe")->AddComponent<PauseProbe>();
  }
  void TearDown() override {
    engine.reset();
    Application::ResetForTests();
  }
  void Push(SDL_Event e) { SDL_PushEvent(&e); }
  // SDL_Event is a union: motion and button events keep their coordinates in different members, so
  // the type decides which one is filled in.
  SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
      e.motion.windowID = SDL_GetWindowID(backend->window());
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
      e.button.windowID = SDL_GetWindowID(backend->window());
    }
    return e;
  }
  SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = SDL_GetWindowID(backend->window());
    return e;
  }
  SdlBackend* backend = nullptr;
  std::unique_ptr<Engine> engine;
  PauseProbe* probe = nullptr;
};

TEST_F(SdlBackendTest, MouseAndTouchMakeOnePointerStreamWithYUp) {
  EXPECT_EQ(Screen::width(), 200);
  EXPECT_EQ(Screen::height(), 100);
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 30, 10));
  Push(Mouse(SDL_MOUSEMOTION, 40, 20));
  engine->Step(1.0f / 60);
  Vector2 at;
  // Both events fall in one step and the pointer ends at the later position: 20 px down in a 100
  // px tall window is y = 80 counted from the bottom.
  ASSERT_TRUE(Input::IsPointerDown(-1, &at));
  EXPECT_EQ(at, Vector2(40, 80));

  // A finger: its own pointer id from 0; SDL's mouse copy of it is dropped.
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  // Finger coordinates are fractions of the window: 0.5 of 200 is x = 100, and 0.25 of 100 is 25
  // down, so y = 75. The large SDL id shows that engine ids are handed out from 0 rather than
  // copied.
  finger.tfinger.fingerId = 987654;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  Push(finger);
  Push(Mouse(SDL_MOUSEBUTTONUP, 100, 25, SDL_TOUCH_MOUSEID));
  engine->Step(1.0f / 60);
  ASSERT_TRUE(Input::IsPointerDown(0, &at));
  EXPECT_EQ(at, Vector2(100, 75));
  EXPECT_TRUE(Input::IsPointerDown(-1)) << "the touch's mouse copy must not release the mouse";

  // SDL_PushEvent copied the earlier event, so the struct can be reused; the unchanged fingerId
  // ties the release to pointer 0.
  finger.type = SDL_FINGERUP;
  Push(finger);
  Push(Mouse(SDL_MOUSEBUTTONUP, 40, 20));
  engine->Step(1.0f / 60);
  EXPECT_FALSE(Input::IsPointerDown(0));
  EXPECT_FALSE(Input::IsPointerDown(-1));
}

TEST_F(SdlBackendTest, EscapeIsBackAndClosingQuits) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  key.key.windowID = SDL_GetWindowID(backend->window());
  Push(key);
  engine->Step(1.0f / 60);
  EXPECT_TRUE(Input::GetKeyDown(Key::Back));
  EXPECT_FALSE(Application::isQuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  engine->Step(1.0f / 60);
  EXPECT_TRUE(Application::isQuitRequested());
}

// Being minimised and lacking focus both hold the pause. Two causes give a single true, and false
// arrives only after both have ended.
TEST_F(SdlBackendTest, MinimiseAndFocusLossPauseOnceAndReturnResumes) {
  Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Push(Window(SDL_WINDOWEVENT_MINIMIZED));
  engine->Step(1.0f / 60);
  EXPECT_EQ(probe->pauses, std::vector<bool>{true});
  Push(Window(SDL_WINDOWEVENT_RESTORED));
  engine->Step(1.0f / 60);
  EXPECT_EQ(probe->pauses, std::vector<bool>{true}) << "still without focus";
  Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  engine->Step(1.0f / 60);
  EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
}

TEST_F(SdlBackendTest, DrawsOnlyWhenTheFrameChanges) {
  GameObject* canvasObject = engine->scene().CreateGameObject<RectTransform>("Canvas");
  canvasObject->AddComponent<Canvas>();
  auto* box = engine->scene().CreateGameObject<RectTransform>("Box", canvasObject->transform());
  box->AddComponent<Image>();
  engine->Step(1.0f / 60);
  EXPECT_TRUE(backend->drewLastFrame());
  engine->Step(1.0f / 60);
  EXPECT_FALSE(backend->drewLastFrame());
  box->GetComponent<RectTransform>()->SetAnchoredPosition({5, 0});
  engine->Step(1.0f / 60);
  EXPECT_TRUE(backend->drewLastFrame());
  Push(Window(SDL_WINDOWEVENT_EXPOSED));  // the window lost its pixels: draw again
  engine->Step(1.0f / 60);
  EXPECT_TRUE(backend->drewLastFrame());
  // The draws are the first frame, the moved box and the exposed window; the unchanged second step
  // adds none.
  EXPECT_EQ(backend->framesDrawn(), 3);
}

}  // namespace
}  // namespace lumo::test
