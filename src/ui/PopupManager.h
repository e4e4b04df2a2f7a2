// Registry of popups by id: shows them with input data and closes the topmost on the back key.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Boxed.h"
#include "engine/core/Ref.h"
#include "engine/core/SingletonComponent.h"
#include "ui/Popup.h"

namespace lumo {

class PopupManager : public engine::SingletonComponent<PopupManager> {
 public:
  struct PopupInfo {
    std::string popupId;
    engine::Ref<Popup> popup;
  };

  // Scene data.
  std::vector<PopupInfo> popupInfos;
  // Shown and not yet hiding, in showing order; the last is the top.
  std::vector<engine::Ref<Popup>> activePopups;

  void Awake() override;

  void Show(const std::string& id);
  void Show(const std::string& id, const engine::Boxed& inData);
  void Show(const std::string& id, const engine::Boxed& inData, PopupClosed popupClosed);
  // Whether the back key was taken by a popup (also by one that may not be closed by it).
  bool CloseActivePopup();
  // Closes the top popup (cancelled) whether or not the back key may close it: for the code
  // that opened a popup and now knows it is done, such as the time-up popup once extra time
  // is granted. False when none is open.
  bool HideActivePopup();
  void OnPopupHiding(Popup* popup);
  Popup* GetPopupById(const std::string& id) const;

 private:
  Popup* TopPopup();
};

}  // namespace lumo
