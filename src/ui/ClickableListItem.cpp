// Base of list rows: an index and a data item, reported together when the row's button is clicked.
#include "ui/ClickableListItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace lumo {

engine::Button* ClickableListItem::UIButton() {
  if (!uiButton) uiButton = engine::Ref<engine::Button>(GetComponent<engine::Button>());
  return uiButton.get();
}

void ClickableListItem::Start() {
  engine::Button* button = UIButton();
  if (!button) {
    engine::Log::Error("[ClickableListItem] There is no Button component on this GameObject.");
    return;
  }
  button->onClick.AddListener(engine::Handler<>::Of(this, &ClickableListItem::OnButtonClicked));
}

void ClickableListItem::OnButtonClicked() {
  if (OnListItemClicked) {
    auto clicked = OnListItemClicked;  // the handler may rebind this row
    clicked(Index, Data);
  } else {
    engine::Log::Warning("[ClickableListItem] OnListItemClicked has not been set on object " + gameObject()->name);
  }
}

}  // namespace lumo
