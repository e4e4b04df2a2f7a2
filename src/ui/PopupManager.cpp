// Registry of popups by id: shows them with input data and closes the topmost on the back key.
#include "ui/PopupManager.h"

#include <utility>

#include "engine/core/Log.h"

namespace lumo {

void PopupManager::Awake() {
  SetInstance();
  activePopups.clear();
  for (PopupInfo& info : popupInfos)
    if (info.popup) info.popup->Initialize();
}

void PopupManager::Show(const std::string& id) { Show(id, {}, nullptr); }

void PopupManager::Show(const std::string& id, const engine::Boxed& inData) { Show(id, inData, nullptr); }

void PopupManager::Show(const std::string& id, const engine::Boxed& inData, PopupClosed popupClosed) {
  Popup* popup = GetPopupById(id);
  if (!popup) {
    engine::Log::Error("[PopupController] Popup with id " + id + " does not exist");
    return;
  }
  if (popup->Show(inData, std::move(popupClosed))) activePopups.emplace_back(popup);
}

bool PopupManager::CloseActivePopup() {
  Popup* top = TopPopup();
  if (!top) return false;
  if (top->CanAndroidBackClosePopup()) top->Hide(true, {});
  return true;
}

bool PopupManager::HideActivePopup() {
  Popup* top = TopPopup();
  if (top) top->Hide(true, {});
  return top != nullptr;
}

Popup* PopupManager::TopPopup() {
  // Forget popups destroyed behind our back rather than handing out a dead one.
  std::erase_if(activePopups, [](const engine::Ref<Popup>& p) { return !p; });
  return activePopups.empty() ? nullptr : activePopups.back().get();
}

void PopupManager::OnPopupHiding(Popup* popup) {
  for (auto it = activePopups.rbegin(); it != activePopups.rend(); ++it) {
    if (it->get() == popup) {
      activePopups.erase(std::next(it).base());
      return;
    }
  }
}

Popup* PopupManager::GetPopupById(const std::string& id) const {
  for (const PopupInfo& info : popupInfos)
    if (info.popupId == id) return info.popup.get();
  return nullptr;
}

}  // namespace lumo
