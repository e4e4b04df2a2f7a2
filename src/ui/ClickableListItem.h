// Base of list rows: an index and a data item, reported together when the row's button is clicked.
#pragma once

#include <any>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "ui/UIElementBehaviour.h"

namespace lumo {

class ClickableListItem : public UIElementBehaviour {
 public:
  using ClickedCallback = std::function<void(int index, const std::any& data)>;

  engine::Ref<engine::Button> uiButton;
  int Index = 0;
  std::any Data;
  ClickedCallback OnListItemClicked;

  // The host's button, looked up on first use.
  engine::Button* UIButton();

  void Start() override;
  void OnButtonClicked();
};

}  // namespace lumo
