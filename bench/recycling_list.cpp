// Recycling list scrolled end to end in steps: cost of one scroll event (the handler's recycle
// and fill passes) and of one whole engine frame with a scroll, for 100 to 10,000 items (flat
// in the count: only the visible rows exist). The rows created are reported and must stay
// within the visible count + 2.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/RecyclableListHandler.h"

namespace {

constexpr float kRowHeight = 100.0f;
constexpr float kViewportHeight = 600.0f;
constexpr float kScrollStep = 37.0f;  // not a divisor of the row height: rows enter part-way

class Row : public lumo::RecyclableListItem<int> {};

// A scroll view with a vertical list of `count` items on an overlay canvas.
struct ListScene {
  engine::testing::Harness harness;
  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;
  std::unique_ptr<lumo::RecyclableListHandler<int>> list;
  int created = 0;
  float scrollRange = 0.0f;
  float y = 0.0f;

  explicit ListScene(int count) {
    engine::Log::SetMuted(true);
    engine::Scene& scene = harness.scene();
    engine::GameObject* canvas = scene.CreateGameObject<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* view = scene.CreateGameObject<engine::RectTransform>("Scroll", canvas->transform());
    view->GetComponent<engine::RectTransform>()->SetSizeDelta({400.0f, kViewportHeight});
    engine::GameObject* contentObject = scene.CreateGameObject<engine::RectTransform>("Content", view->transform());
    content = contentObject->GetComponent<engine::RectTransform>();
    content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    contentObject->AddComponent<engine::VerticalLayoutGroup>()->childForceExpandHeight = false;
    scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = engine::Ref<engine::RectTransform>(content);
    scroll->horizontal = false;
    scroll->inertia = false;
    scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;

    engine::Prefab row("Row", [](engine::Scene& s, engine::Transform* parent) {
      engine::GameObject* go = s.CreateGameObject<engine::RectTransform>("Row", parent);
      go->GetComponent<engine::RectTransform>()->SetSizeDelta({400.0f, kRowHeight});
      go->AddComponent<engine::Image>();
      go->AddComponent<Row>();
      return go;
    });
    std::vector<int> items(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) items[static_cast<size_t>(i)] = i;
    list = std::make_unique<lumo::RecyclableListHandler<int>>(std::move(items), row,
                                                              engine::Vector2{400.0f, kRowHeight}, content, scroll);
    list->OnListItemCreated = [this](lumo::RecyclableListItem<int>*) { ++created; };
    list->Setup();
    harness.Step();
    scrollRange = count * kRowHeight - kViewportHeight;
  }
  ~ListScene() { engine::Log::SetMuted(false); }

  // The next position of an end-to-end pass; back at the top (a jump) after the end.
  void Advance() {
    y += kScrollStep;
    if (y > scrollRange) y = 0.0f;
    content->SetAnchoredPosition({0.0f, y});
  }
};

void Report(benchmark::State& state, const ListScene& scene) {
  const int visible = static_cast<int>(std::ceil(kViewportHeight / kRowHeight)) + 1;
  state.counters["rows_created"] = scene.created;
  state.counters["visible_max"] = visible;
  if (scene.created > visible + 2) state.SkipWithError("more rows than the visible count + 2");
}

// One scroll event as the scroll view delivers it: the recycle pass and the two fill passes.
void BM_ScrollEvent(benchmark::State& state) {
  ListScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    scene.Advance();
    scene.list->OnListScrolled(scene.scroll->normalizedPosition());
  }
  Report(state, scene);
}
BENCHMARK(BM_ScrollEvent)->Arg(100)->Arg(1000)->Arg(10000);

// One engine frame with a scroll: the scroll view notices the move and the list follows, plus
// layout and the headless render.
void BM_ScrollFrame(benchmark::State& state) {
  ListScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    scene.Advance();
    scene.harness.Step();
  }
  Report(state, scene);
}
BENCHMARK(BM_ScrollFrame)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
