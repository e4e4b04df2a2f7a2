// A scrolling list that keeps real rows only where the viewport shows them; rows go back to a
// pool as they scroll out and are rebound as they come in. Rows are placed arithmetically (the
// slot of item i starts i row pitches below the top), so nothing stands for the items out of
// view and a frame costs the same for a hundred items or ten thousand.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "services/ObjectPool.h"
#include "ui/RecyclableListItem.h"

namespace lumo {

template <class T>
class RecyclableListHandler {
 public:
  using Item = RecyclableListItem<T>;

  // Where item i's slot lies in the list container, measured down from its top edge.
  struct Slot {
    float top = 0.0f;
    float height = 0.0f;
  };

  std::vector<T> dataObjects;
  engine::Prefab listItemTemplate;
  engine::Ref<engine::RectTransform> listContainer;
  engine::Ref<engine::ScrollRect> listScrollRect;
  std::unique_ptr<ObjectPool> listItemPool;
  int topItemIndex = 0;
  int bottomItemIndex = 0;
  std::function<void(Item*)> OnListItemCreated;
  std::function<void(T)> OnListItemClicked;
  // Items side by side in a row (a grid of tiles); 1 is a plain list. Rows of a grid are
  // `columnSpacing` apart across, and the block of columns is aligned as one row would be.
  int columns = 1;
  float columnSpacing = 0.0f;

  // `listItemSize` is the size of one row's slot. A vertical layout group on the container
  // lends its padding, spacing and horizontal alignment; the rows themselves are out of its
  // layout, and the handler sizes the container to hold every slot.
  RecyclableListHandler(std::vector<T> data, engine::Prefab rowTemplate, engine::Vector2 listItemSize,
                        engine::RectTransform* container, engine::ScrollRect* scrollRect)
      : dataObjects(std::move(data)),
        listItemTemplate(std::move(rowTemplate)),
        listContainer(container),
        listScrollRect(scrollRect),
        itemSize(listItemSize) {
    engine::Transform* poolContainer = ObjectPool::CreatePoolContainer(container, "pool_container");
    listItemPool =
        std::make_unique<ObjectPool>(listItemTemplate, 0, poolContainer, ObjectPool::PoolBehaviour::HostObject);
  }

  RecyclableListHandler(const RecyclableListHandler&) = delete;
  RecyclableListHandler& operator=(const RecyclableListHandler&) = delete;

  ~RecyclableListHandler() {
    if (listScrollRect && scrollListener) listScrollRect->onValueChanged.RemoveListener(scrollListener);
  }

  engine::Vector2 ListItemSize() const { return itemSize; }

  void Setup() {
    if (listScrollRect && !scrollListener) {
      std::weak_ptr<RecyclableListHandler*> self = alive;
      scrollListener = listScrollRect->onValueChanged.AddListener([self](engine::Vector2 position) {
        if (auto handler = self.lock()) (*handler)->OnListScrolled(position);
      });
    }
    Reset();
  }

  void UpdateDataObjects(std::vector<T> newDataObjects) {
    dataObjects = std::move(newDataObjects);
    Reset();
  }

  // Back to the top, every row returned, the container sized to the data, the visible rows
  // bound afresh.
  void Reset() {
    if (!listContainer) return;
    listContainer->SetAnchoredPosition({0.0f, 0.0f});
    RemoveAllListItems();
    SizeListContainer();
    UpdateList(true);
  }

  // Rebinds the visible rows after the data changed in place.
  void Refresh() {
    for (int i = topItemIndex; i <= bottomItemIndex && i < Count(); ++i)
      if (Item* row = RowAt(i)) row->Setup(dataObjects[static_cast<size_t>(i)]);
  }

  void OnListScrolled(engine::Vector2) { UpdateList(false); }

  // The container's height holds every slot, so that the scroll range stays exact.
  void SizeListContainer() {
    if (!listContainer) return;
    const Spacing s = ReadSpacing();
    const int n = RowCount();
    const float height = s.top + s.bottom + n * itemSize.y + std::max(0, n - 1) * s.between;
    const engine::Vector2 size = listContainer->sizeDelta();
    // The container's own height: its anchors may stretch it with the parent.
    const float stretch = listContainer->rect().height - size.y;
    listContainer->SetSizeDelta({size.x, height - stretch});
  }

  void RemoveAllListItems() {
    while (!shownRows.empty()) RemoveListItem(shownRows.front().first);
  }

  void UpdateList(bool reset) {
    if (reset) {
      topItemIndex = 0;
      bottomItemIndex = FillList(0, 1);
    } else {
      RecycleList();
      topItemIndex = FillList(topItemIndex, -1);
      bottomItemIndex = FillList(bottomItemIndex, 1);
    }
  }

  // Fills rows from startIndex in one direction while slots are visible; returns the last
  // visible index, or startIndex itself when that one is out of range or not visible.
  int FillList(int startIndex, int indexInc) {
    int last = startIndex;
    for (int i = startIndex; i >= 0 && i < Count(); i += indexInc) {
      if (!IsVisible(i)) break;
      if (!RowAt(i)) AddListItem(i, indexInc == -1);
      last = i;
    }
    return last;
  }

  void RecycleList() {
    if (Count() == 0) return;
    while (topItemIndex <= bottomItemIndex && topItemIndex < Count()) {
      if (IsVisible(topItemIndex)) break;
      RemoveListItem(topItemIndex);
      ++topItemIndex;
    }
    while (bottomItemIndex >= topItemIndex && bottomItemIndex >= 0) {
      if (bottomItemIndex < Count() && IsVisible(bottomItemIndex)) break;
      RemoveListItem(bottomItemIndex);
      --bottomItemIndex;
    }
    // Rows left outside the kept range (the data shrank under them) go back too.
    for (size_t k = shownRows.size(); k-- > 0;) {
      const int index = shownRows[k].first;
      if (index < topItemIndex || index > bottomItemIndex || index >= Count()) RemoveListItem(index);
    }
    if (topItemIndex <= bottomItemIndex) return;
    // Nothing filled is visible any more (a long jump): the first visible slot in the
    // direction of the jump, worked out from the scroll position.
    const int i = topItemIndex < Count() ? topItemIndex : std::max(0, std::min(bottomItemIndex, Count() - 1));
    const auto [first, last] = VisibleRange();
    if (first > last) return;
    const bool forward = listContainer->anchoredPosition().y > SlotOf(i).top + itemSize.y / 2.0f;
    if (forward && i <= last) topItemIndex = bottomItemIndex = std::max(i, first);
    if (!forward && i >= first) topItemIndex = bottomItemIndex = std::min(i, last);
  }

  // The slot overlaps the band the viewport shows (exclusive at both ends).
  bool IsVisible(int index) const {
    if (!listContainer || !listScrollRect || index < 0 || index >= Count()) return false;
    const Slot slot = SlotOf(index);
    const float c = listContainer->anchoredPosition().y;
    return slot.top < c + ViewportHeight() && slot.top + slot.height > c;
  }

  Slot SlotOf(int index) const {
    const Spacing s = ReadSpacing();
    return {s.top + (index / Columns()) * (itemSize.y + s.between), itemSize.y};
  }

  // The row bound to the item at `index`, or null when it is not shown.
  Item* RowAt(int index) const {
    for (const auto& [shown, row] : shownRows)
      if (shown == index) return row.get();
    return nullptr;
  }
  int shownRowCount() const { return static_cast<int>(shownRows.size()); }

  void AddListItem(int index, bool /*addingOnTop*/) {
    bool instantiated = false;
    Item* row = listItemPool->template GetObject<Item>(listContainer.get(), instantiated);
    if (!row) return;
    if (instantiated) {
      // The container's layout group leaves rows to the handler.
      engine::GameObject* host = row->gameObject();
      auto* element = host->template GetComponent<engine::LayoutElement>();
      if (!element) element = host->template AddComponent<engine::LayoutElement>();
      element->ignoreLayout = true;
    }
    Place(row, index);
    shownRows.emplace_back(index, engine::Ref<Item>(row));
    const T& data = dataObjects[static_cast<size_t>(index)];
    row->Index = index;
    if (OnListItemClicked) {
      row->Data = data;
      std::weak_ptr<RecyclableListHandler*> self = alive;
      row->OnListItemClicked = [self](int i, const std::any& d) {
        if (auto handler = self.lock()) (*handler)->OnItemClicked(i, d);
      };
    }
    if (instantiated) {
      if (OnListItemCreated) OnListItemCreated(row);
      row->Initialize(data);
    }
    row->Setup(data);
  }

  void RemoveListItem(int index) {
    auto it = std::find_if(shownRows.begin(), shownRows.end(), [index](const auto& s) { return s.first == index; });
    if (it == shownRows.end()) return;
    Item* row = it->second.get();
    shownRows.erase(it);
    if (!row) return;
    ObjectPool::ReturnObjectToPool(row->gameObject());
    row->Removed();
  }

  void OnItemClicked(int, const std::any& dataObject) {
    if (!OnListItemClicked) return;
    if (const T* data = std::any_cast<T>(&dataObject)) OnListItemClicked(*data);
  }

 private:
  struct Spacing {
    float top = 0, bottom = 0, left = 0, right = 0, between = 0, alignX = 0;
  };

  int Count() const { return static_cast<int>(dataObjects.size()); }
  int Columns() const { return std::max(1, columns); }
  int RowCount() const { return (Count() + Columns() - 1) / Columns(); }

  Spacing ReadSpacing() const {
    Spacing s;
    if (!listContainer) return s;
    auto* group = listContainer->gameObject()->template GetComponent<engine::VerticalLayoutGroup>();
    if (!group || !group->enabled()) return s;
    s.top = group->padding.top;
    s.bottom = group->padding.bottom;
    s.left = group->padding.left;
    s.right = group->padding.right;
    s.between = group->spacing;
    s.alignX = engine::HorizontalFraction(group->childAlignment);
    return s;
  }

  float ViewportHeight() const {
    engine::RectTransform* viewport = listScrollRect ? listScrollRect->viewRect() : nullptr;
    return viewport ? viewport->rect().height : 0.0f;
  }

  // The first and last visible index (first > last when none is): the band from the scroll
  // position down one viewport, divided by the row pitch, then settled on the exact test.
  std::pair<int, int> VisibleRange() const {
    const int n = Count();
    const Spacing s = ReadSpacing();
    const float pitch = itemSize.y + s.between;
    const float c = listContainer->anchoredPosition().y;
    int first = 0;
    if (pitch > 0.0f)
      first = std::clamp(static_cast<int>(std::floor((c - s.top - itemSize.y) / pitch)) * Columns(), 0, n);
    while (first < n && !IsVisible(first) && SlotOf(first).top < c + ViewportHeight()) ++first;
    while (first > 0 && IsVisible(first - 1)) --first;
    if (first >= n || !IsVisible(first)) return {0, -1};
    int last = first;
    while (last + 1 < n && IsVisible(last + 1)) ++last;
    return {first, last};
  }

  // The row's centre on its slot's centre; across, the slot sits where the layout group's
  // alignment puts a child of the slot's width.
  void Place(Item* row, int index) {
    auto* rt = row->gameObject()->template GetComponent<engine::RectTransform>();
    if (!rt) return;
    const Spacing s = ReadSpacing();
    const Slot slot = SlotOf(index);
    const float f = s.alignX;
    const engine::Vector2 size = rt->rect().size();
    const engine::Vector2 pivot = rt->pivot();
    rt->SetAnchors({f, 1.0f}, {f, 1.0f});
    rt->SetSizeDelta(size);
    // The block of columns as one child of its width, then the item's column within it.
    const float block = Columns() * itemSize.x + (Columns() - 1) * columnSpacing;
    const float centreX = s.left * (1.0f - f) - s.right * f - block * f +
                          (index % Columns()) * (itemSize.x + columnSpacing) + itemSize.x / 2.0f;
    const float centreY = -(slot.top + slot.height / 2.0f);
    rt->SetAnchoredPosition({centreX + (pivot.x - 0.5f) * size.x, centreY + (pivot.y - 0.5f) * size.y});
  }

  engine::Vector2 itemSize;
  // The rows now shown, with the index of the item each is bound to (a handful: the viewport's).
  std::vector<std::pair<int, engine::Ref<Item>>> shownRows;
  int scrollListener = 0;
  // Rows and the scroll view outlive this handler; their callbacks check it is still there.
  std::shared_ptr<RecyclableListHandler*> alive = std::make_shared<RecyclableListHandler*>(this);
};

}  // namespace lumo
