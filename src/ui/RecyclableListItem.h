// Base of the rows of a recycling list, bound again and again to different data items.
#pragma once

#include "ui/ClickableListItem.h"

namespace lumo {

template <class T>
class RecyclableListItem : public ClickableListItem {
 public:
  // Once, when the row object is first created.
  virtual void Initialize(T dataObject) { (void)dataObject; }
  // Every time the row is bound to a data item.
  virtual void Setup(T dataObject) { (void)dataObject; }
  // When the row goes back to the pool.
  virtual void Removed() {}
};

}  // namespace lumo
