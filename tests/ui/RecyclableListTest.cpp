// The recycling list over a long data list: rows only where the viewport shows them, reused
// while scrolling, recovered after a jump, rebound and clicked, and placed where laying out
// every row would put them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Prefab.h"
#include "engine/testing/PointerHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/RecyclableListHandler.h"

namespace lumo::test {
namespace {

// Drives a recycling list of integers through engine frames and checks which rows exist, what they
// are bound to and where they stand. The fixture builds the canvas and scroll view; MakeList then
// attaches a handler and must run before any helper that reads the list. ScrollTo moves the
// content and steps a frame, after which FilledIndices turns the rows on show into item indices
// that a test can compare. Item values are 1000 plus the index, so the last value a row was set up
// with tells which item it holds.
constexpr float kRowHeight = 100.0f;
constexpr float kViewportHeight = 600.0f;  // six rows

// Counts what the list does to it.
class CountingRow : public RecyclableListItem<int> {
 public:
  int initialized = 0;
  // Every value bound to this row, oldest first: the last entry is the current binding and the
  // size is the number of times the row was used.
  std::vector<int> setups;
  int removed = 0;
  void Initialize(int) override { ++initialized; }
  void Setup(int item) override { setups.push_back(item); }
  void Removed() override { ++removed; }
};

class RecyclableListTest : public UiFixture {
 protected:
  engine::GameObject* canvas = UI("Canvas");
  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;
  // Owned here and not by the scene, so a test can drop the handler while the rows and the scroll
  // view live on.
  std::unique_ptr<RecyclableListHandler<int>> list;
  // Borrowed pointers to rows in the order the handler made them. MakeList does not empty it, so a
  // test that builds a second list has to clear it first.
  std::vector<CountingRow*> created;

  void SetUp() override {
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* view = UI("Scroll", canvas->transform());
    RT(view)->SetSizeDelta({400.0f, kViewportHeight});
    view->AddComponent<engine::Image>();
    engine::GameObject* contentObject = UI("Content", view->transform());
    content = RT(contentObject);
    // Anchored and pivoted at the top edge, the content grows downwards, and its anchored y is the
    // distance scrolled down: y 250 puts the point 250 below the content's top at the viewport's
    // top.
    content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    content->SetSizeDelta({0.0f, 0.0f});
    auto* layout = contentObject->AddComponent<engine::VerticalLayoutGroup>();
    layout->childForceExpandHeight = false;
    scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = engine::Ref<engine::RectTransform>(content);
    // Without inertia and with unrestricted movement the scroll view leaves the content exactly
    // where ScrollTo puts it, even past the end of a short or empty list.
    scroll->horizontal = false;
    scroll->inertia = false;
    scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
  }

  // The row is as large as the size MakeList hands to the handler, and it carries the CountingRow
  // that the casts in MakeList and RowAt rely on.
  static engine::Prefab RowPrefab() {
    return engine::Prefab("Row", [](engine::Scene& scene, engine::Transform* parent) {
      engine::GameObject* row = scene.CreateGameObject<engine::RectTransform>("Row", parent);
      row->GetComponent<engine::RectTransform>()->SetSizeDelta({400.0f, kRowHeight});
      row->AddComponent<engine::Image>();
      row->AddComponent<engine::Button>();
      row->AddComponent<CountingRow>();
      return row;
    });
  }

  // A count of 0 is allowed and gives a list without items.
  void MakeList(int count) {
    std::vector<int> items(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) items[static_cast<size_t>(i)] = 1000 + i;
    list = std::make_unique<RecyclableListHandler<int>>(items, RowPrefab(), engine::Vector2{400.0f, kRowHeight},
                                                        content, scroll);
    // Attached before Setup, so that rows made during Setup are recorded as well.
    list->OnListItemCreated = [this](RecyclableListItem<int>* row) {
      created.push_back(static_cast<CountingRow*>(row));
    };
    list->Setup();
  }

  // Moves the content as a drag would and lets the scroll view report it.
  void ScrollTo(float y) {
    content->SetAnchoredPosition({0.0f, y});
    Step(1.0f / 60.0f);
  }

  // Returns null for an item that has no row at the moment; the cast keeps the null.
  CountingRow* RowAt(int index) const { return static_cast<CountingRow*>(list->RowAt(index)); }

  // Index of every item shown in a row, checked against what the row was bound to.
  std::vector<int> FilledIndices() const {
    // Walks the items in ascending order, so the result compares directly with Range. The binding
    // check expects 1000 + i, so a test that changes the item values cannot call this afterwards.
    std::vector<int> filled;
    for (int i = 0; i < static_cast<int>(list->dataObjects.size()); ++i) {
      CountingRow* row = RowAt(i);
      if (!row) continue;
      EXPECT_EQ(row->Index, i);
      EXPECT_EQ(row->setups.back(), 1000 + i) << "bound to its own item";
      EXPECT_TRUE(row->gameObject()->activeInHierarchy());
      EXPECT_EQ(row->transform()->parent(), content);
      filled.push_back(i);
    }
    // Catches rows the handler still counts but no item claims. For an empty list the loop does
    // not run, and this comparison alone proves that no row is left.
    EXPECT_EQ(static_cast<int>(filled.size()), list->shownRowCount()) << "every row shown belongs to an item";
    return filled;
  }
  // Both ends are included: Range(0, 5) has six entries.
  static std::vector<int> Range(int first, int last) {
    std::vector<int> r;
    for (int i = first; i <= last; ++i) r.push_back(i);
    return r;
  }
};

TEST_F(RecyclableListTest, TwoHundredItemsInSixRowsCreateAboutSevenRowsAndReuseThem) {
  MakeList(200);
  Step(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(content->rect().height, 200 * kRowHeight) << "the container holds every item's slot";
  EXPECT_EQ(FilledIndices(), Range(0, 5));
  EXPECT_EQ(list->topItemIndex, 0);
  EXPECT_EQ(list->bottomItemIndex, 5);

  std::set<int> boundItems;
  // A step of 37 is shorter than a row, so no item is skipped, and it does not divide 100, so the
  // edges cut rows at changing heights. The last step lands on 19388, which is why the end at
  // 19400 is visited separately below.
  for (float y = 0.0f; y <= 200 * kRowHeight - kViewportHeight; y += 37.0f) {
    ScrollTo(y);
    for (int i : FilledIndices()) boundItems.insert(i);
    // Between row edges the 600 high viewport shows five whole rows and parts of two, so seven is
    // the most ever needed at once.
    EXPECT_LE(created.size(), 7u) << "at y " << y;
  }
  ScrollTo(200 * kRowHeight - kViewportHeight);
  EXPECT_EQ(FilledIndices(), Range(194, 199));
  EXPECT_EQ(boundItems.size(), 200u) << "every item was shown on the way";
  EXPECT_GE(created.size(), 6u);
  for (CountingRow* row : created) {
    EXPECT_EQ(row->initialized, 1) << "Initialize runs once per created row, never on reuse";
    EXPECT_GT(row->setups.size(), 10u) << "each row was reused many times";
  }
  int removed = 0;
  for (CountingRow* row : created) removed += row->removed;
  // Items 0 to 193 have left the viewport by now, while 194 to 199 still hold their rows.
  EXPECT_EQ(removed, 194) << "each item scrolled out returned its row once";
}

TEST_F(RecyclableListTest, AJumpFindsTheVisibleRowsInTheDirectionOfTheJump) {
  MakeList(200);
  ScrollTo(0.0f);
  // The viewport now covers 12050 to 12650, so it cuts rows 120 and 126. None of the rows shown
  // before overlaps it, so the handler cannot get there by moving one neighbour at a time from a
  // row still in view.
  ScrollTo(120 * kRowHeight + 50.0f);
  EXPECT_EQ(FilledIndices(), Range(120, 126)) << "half rows at both ends";
  EXPECT_EQ(list->topItemIndex, 120);
  EXPECT_EQ(list->bottomItemIndex, 126);
  // This lands on a row edge and covers 1000 to 1600: rows 9 and 16 only touch it, which leaves
  // six rows.
  ScrollTo(10 * kRowHeight);
  EXPECT_EQ(FilledIndices(), Range(10, 15)) << "back up";
  EXPECT_LE(created.size(), 7u);
}

TEST_F(RecyclableListTest, AShorterListShrinksTheContainerAndScrollsToTheTop) {
  MakeList(200);
  ScrollTo(50 * kRowHeight);
  // The new data takes effect within the call: position, height and rows are checked without
  // stepping a frame.
  list->UpdateDataObjects({1000, 1001, 1002});
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(content->rect().height, 3 * kRowHeight);
  EXPECT_EQ(FilledIndices(), Range(0, 2));

  list->UpdateDataObjects({});
  Step(1.0f / 60.0f);
  EXPECT_TRUE(FilledIndices().empty());
  ScrollTo(30.0f);
  EXPECT_TRUE(FilledIndices().empty()) << "scrolling an emptied list brings no row back";
}

TEST_F(RecyclableListTest, RefreshRebindsEveryVisibleRowFromTopToBottom) {
  MakeList(50);
  ScrollTo(0.0f);
  ScrollTo(250.0f);  // rows 2 to 8 show, the top and bottom ones in part
  ASSERT_EQ(FilledIndices(), Range(2, 8));
  // Edits the handler's items in place, which rebinds nothing until Refresh. Item i goes from 1000
  // + i to 1001 + i.
  for (int& item : list->dataObjects) item += 1;
  list->Refresh();
  for (int i : {2, 5, 8}) {  // the top visible row, a middle one, the bottom visible row
    ASSERT_NE(RowAt(i), nullptr) << i;
    EXPECT_EQ(RowAt(i)->setups.back(), 1001 + i) << "row " << i << " rebound";
  }
}

TEST_F(RecyclableListTest, ClickingARowReportsItsDataItem) {
  std::vector<int> clicked;
  MakeList(50);
  list->OnListItemClicked = [&clicked](int item) { clicked.push_back(item); };
  list->Reset();  // rows bind the click when the handler has a listener
  Step(1.0f / 60.0f);
  engine::GameObject* second = RowAt(1)->gameObject();
  EXPECT_TRUE(engine::testing::Click(harness, second));
  EXPECT_EQ(clicked, std::vector<int>{1001});
}

TEST_F(RecyclableListTest, RowsAndScrollViewOutliveTheHandlerSafely) {
  std::vector<int> clicked;
  MakeList(50);
  list->OnListItemClicked = [&clicked](int item) { clicked.push_back(item); };
  list->Reset();
  // Taken from the recorded rows while the handler exists, because RowAt needs the handler.
  CountingRow* row = created.front();
  // Destroys the handler, unlike list->Reset() above, which is a call on it.
  list.reset();
  ScrollTo(500.0f);
  // Calls the row's click method directly; the row was bound while a listener was attached, so it
  // must cope with its handler being gone.
  row->OnButtonClicked();
  EXPECT_TRUE(clicked.empty()) << "the dropped handler is not called";
}

TEST_F(RecyclableListTest, AnEmptyListScrollsWithoutRows) {
  MakeList(0);
  ScrollTo(250.0f);
  EXPECT_FLOAT_EQ(content->rect().height, 0.0f);
  EXPECT_TRUE(created.empty());
  list->UpdateDataObjects({1000, 1001});
  // Two rows fill only 0 to 200, which is out of view at y 250, so both showing also means the
  // content went back to the top.
  EXPECT_EQ(FilledIndices().size(), 2u);
}

// The rows' arithmetic placement against its slow twin: a layout group laying out one object
// per item, with the visibility test on each, at scroll positions on and between the edges.
TEST_F(RecyclableListTest, RowsStandWhereLayingOutEveryRowPutsThem) {
  struct Case {
    const char* what;
    float top, bottom, left, right, spacing;
    engine::TextAnchor alignment;
  };
  const Case cases[] = {
      {"no padding", 0, 0, 0, 0, 0, engine::TextAnchor::UpperLeft},
      {"padding and spacing", 30, 10, 20, 5, 12, engine::TextAnchor::UpperCenter},
  };
  constexpr int kCount = 40;
  for (const Case& c : cases) {
    auto* layout = content->gameObject()->GetComponent<engine::VerticalLayoutGroup>();
    // Set before MakeList, so the handler finds the padding, spacing and alignment already in
    // place.
    layout->padding.top = c.top, layout->padding.bottom = c.bottom;
    layout->padding.left = c.left, layout->padding.right = c.right;
    layout->spacing = c.spacing;
    layout->childAlignment = c.alignment;
    created.clear();
    MakeList(kCount);
    // The twin: the same container laid out with one object per item.
    engine::GameObject* twinObject = UI("Twin", content->parent());
    engine::RectTransform* twin = RT(twinObject);
    twin->SetAnchors(content->anchorMin(), content->anchorMax());
    twin->SetPivot(content->pivot());
    auto* twinLayout = twinObject->AddComponent<engine::VerticalLayoutGroup>();
    twinLayout->childForceExpandHeight = false;
    twinLayout->padding = layout->padding;
    twinLayout->spacing = c.spacing;
    twinLayout->childAlignment = c.alignment;
    std::vector<engine::RectTransform*> slots;
    for (int i = 0; i < kCount; ++i) {
      slots.push_back(RT(UI("slot", twin)));
      slots.back()->SetSizeDelta({400.0f, kRowHeight});
    }
    twin->SetSizeDelta(content->sizeDelta());
    // Lays the slots out at once, since their positions are read before the next frame.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(twin);
    ASSERT_FLOAT_EQ(twin->rect().height, content->rect().height) << c.what << ": the container holds every slot";

    const float pitch = kRowHeight + c.spacing;
    // The positions sit on and beside edges. With padding 30 and pitch 112, 354 is the bottom of
    // row 2, 366 the top of row 3 and 366.5 just inside it; 550 puts the viewport's bottom on the
    // top of row 10. The final 100 jumps back up from the end.
    for (float y : {0.0f, 37.0f, c.top + 3 * pitch - c.spacing, c.top + 3 * pitch, c.top + 3 * pitch + 0.5f,
                    c.top + 10 * pitch - kViewportHeight, 1234.5f, content->rect().height - kViewportHeight, 100.0f}) {
      ScrollTo(y);
      std::vector<int> expected;
      for (int i = 0; i < kCount; ++i) {
        const float p = slots[static_cast<size_t>(i)]->anchoredPosition().y, h = kRowHeight;
        // A slot's anchored y is its centre, negative downwards: slot 0 without padding has -50
        // and so spans 0 to 100. The strict comparisons leave out a slot that only touches the
        // viewport's edge.
        if (-p - h / 2 < y + kViewportHeight && -p + h / 2 > y) expected.push_back(i);
      }
      EXPECT_EQ(FilledIndices(), expected) << c.what << " at y " << y;
      for (int i : expected) {
        // A missing row has already failed the comparison above; skipping it avoids reading
        // through null.
        if (!RowAt(i)) continue;
        // Local positions are relative to each container, so the twin need not be scrolled along.
        const engine::Vector3 row = RowAt(i)->transform()->localPosition();
        const engine::Vector3 slot = slots[static_cast<size_t>(i)]->localPosition();
        EXPECT_NEAR(row.x, slot.x, 1e-3f) << c.what << ": row " << i;
        EXPECT_NEAR(row.y, slot.y, 1e-3f) << c.what << ": row " << i;
      }
    }
    engine::Destroy(twinObject);
    list.reset();
    // Destroyed objects go away at the end of a frame, so this clears the twin before the next
    // case builds its own.
    Step(1.0f / 60.0f);
  }
}

}  // namespace
}  // namespace lumo::test
