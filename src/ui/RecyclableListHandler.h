// A scrolling list that keeps one empty placeholder per data item but real rows only where the
// viewport shows them; rows go back to a pool as they scroll out and are rebound as they come in.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "services/ObjectPool.h"
#include "ui/RecyclableListItem.h"

namespace lumo {

template <class T>
class RecyclableListHandler {
 public:
  using Item = RecyclableListItem<T>;

  std::vector<T> dataObjects;
  engine::Prefab listItemTemplate;
  engine::Ref<engine::RectTransform> listContainer;
  engine::Ref<engine::ScrollRect> listScrollRect;
  std::unique_ptr<ObjectPool> listItemPool;
  // One per data item, at the same index; each holds no child or exactly one row.
  std::vector<engine::Ref<engine::RectTransform>> listItemPlaceholders;
  int topItemIndex = 0;
  int bottomItemIndex = 0;
  std::function<void(Item*)> OnListItemCreated;
  std::function<void(T)> OnListItemClicked;

  // `listItemSize` is the row template's size: every placeholder gets it.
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
    SyncPlaceholdersObjects();
    RebuildLayout();
    Reset();
  }

  void UpdateDataObjects(std::vector<T> newDataObjects) {
    dataObjects = std::move(newDataObjects);
    SyncPlaceholdersObjects();
    Reset();
  }

  // Back to the top, every row returned, the visible ones bound afresh.
  void Reset() {
    if (!listContainer) return;
    listContainer->SetAnchoredPosition({0.0f, 0.0f});
    RemoveAllListItems();
    RebuildLayout();
    UpdateList(true);
  }

  // Rebinds the visible rows after the data changed in place.
  void Refresh() {
    for (int i = topItemIndex; i <= bottomItemIndex && i < Count(); ++i)
      if (Item* row = RowAt(i)) row->Setup(dataObjects[static_cast<size_t>(i)]);
  }

  void OnListScrolled(engine::Vector2) { UpdateList(false); }

  void SyncPlaceholdersObjects() {
    const int count = Count();
    for (int i = 0; i < count && i < static_cast<int>(listItemPlaceholders.size()); ++i)
      if (auto& p = listItemPlaceholders[static_cast<size_t>(i)]) p->gameObject()->SetActive(true);
    while (static_cast<int>(listItemPlaceholders.size()) < count) {
      engine::GameObject* go = listContainer->scene()->template CreateGameObject<engine::RectTransform>("list_item");
      auto* rt = go->template GetComponent<engine::RectTransform>();
      rt->SetParent(listContainer.get(), false);
      rt->SetSizeDelta(ListItemSize());
      listItemPlaceholders.emplace_back(rt);
    }
    for (int i = count; i < static_cast<int>(listItemPlaceholders.size()); ++i)
      if (auto& p = listItemPlaceholders[static_cast<size_t>(i)]) p->gameObject()->SetActive(false);
  }

  void RemoveAllListItems() {
    for (auto& placeholder : listItemPlaceholders) RemoveListItem(placeholder.get());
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

  // Fills rows from startIndex in one direction while placeholders are visible; returns the
  // last visible index, or startIndex itself when that one is out of range or not visible.
  int FillList(int startIndex, int indexInc) {
    int last = startIndex;
    for (int i = startIndex; i >= 0 && i < Count(); i += indexInc) {
      engine::RectTransform* placeholder = PlaceholderAt(i);
      if (!IsVisible(i, placeholder)) break;
      if (placeholder->childCount() == 0) AddListItem(i, placeholder, indexInc == -1);
      last = i;
    }
    return last;
  }

  void RecycleList() {
    if (Count() == 0) return;
    while (topItemIndex <= bottomItemIndex && topItemIndex < Count()) {
      engine::RectTransform* placeholder = PlaceholderAt(topItemIndex);
      if (IsVisible(topItemIndex, placeholder)) break;
      RemoveListItem(placeholder);
      ++topItemIndex;
    }
    while (bottomItemIndex >= topItemIndex && bottomItemIndex >= 0) {
      engine::RectTransform* placeholder = PlaceholderAt(bottomItemIndex);
      if (bottomItemIndex < Count() && IsVisible(bottomItemIndex, placeholder)) break;
      RemoveListItem(placeholder);
      --bottomItemIndex;
    }
    if (topItemIndex <= bottomItemIndex) return;
    // Nothing filled is visible any more (a long jump): find the first visible placeholder
    // in the direction of the jump and fill from there.
    const int i = topItemIndex < Count() ? topItemIndex : std::max(0, std::min(bottomItemIndex, Count() - 1));
    const bool forward = listContainer->anchoredPosition().y > -PlaceholderAt(i)->anchoredPosition().y;
    const int step = forward ? 1 : -1;
    for (int j = i; j >= 0 && j < Count(); j += step) {
      if (IsVisible(j, PlaceholderAt(j))) {
        topItemIndex = bottomItemIndex = j;
        return;
      }
    }
  }

  bool IsVisible(int, engine::RectTransform* placeholder) const {
    if (!placeholder || !listContainer || !listScrollRect) return false;
    const float p = placeholder->anchoredPosition().y;
    const float h = placeholder->rect().height;
    const float c = listContainer->anchoredPosition().y;
    engine::RectTransform* viewport = listScrollRect->viewRect();
    const float v = viewport ? viewport->rect().height : 0.0f;
    return -p - h / 2.0f < c + v && -p + h / 2.0f > c;
  }

  void AddListItem(int index, engine::RectTransform* placeholder, bool /*addingOnTop*/) {
    bool instantiated = false;
    Item* row = listItemPool->template GetObject<Item>(placeholder, instantiated);
    if (!row) return;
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

  void RemoveListItem(engine::RectTransform* placeholder) {
    if (!placeholder || placeholder->childCount() != 1) return;
    engine::GameObject* host = placeholder->GetChild(0)->gameObject();
    Item* row = host->template GetComponent<Item>();
    ObjectPool::ReturnObjectToPool(host);
    if (row) row->Removed();
  }

  void OnItemClicked(int, const std::any& dataObject) {
    if (!OnListItemClicked) return;
    if (const T* data = std::any_cast<T>(&dataObject)) OnListItemClicked(*data);
  }

 private:
  int Count() const { return static_cast<int>(dataObjects.size()); }
  engine::RectTransform* PlaceholderAt(int i) const { return listItemPlaceholders[static_cast<size_t>(i)].get(); }
  Item* RowAt(int i) const {
    engine::RectTransform* p = PlaceholderAt(i);
    if (!p || p->childCount() != 1) return nullptr;
    return p->GetChild(0)->gameObject()->template GetComponent<Item>();
  }
  void RebuildLayout() {
    if (listContainer) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(listContainer.get());
  }

  engine::Vector2 itemSize;
  int scrollListener = 0;
  // Rows and the scroll view outlive this handler; their callbacks check it is still there.
  std::shared_ptr<RecyclableListHandler*> alive = std::make_shared<RecyclableListHandler*>(this);
};

}  // namespace lumo
