// Startup notices: each one a popup over the first screen.
#include "scene/StartupNotices.h"

#include <algorithm>

#include "engine/core/Boxed.h"
#include "scene/NoticePopupBuilder.h"
#include "ui/PopupManager.h"

namespace lumo::pathgrid {

// Keeps a list of problems that the scene's builder fills before start-up, then shows them in
// order as popups. LevelRefused searches the same list for one popup id, so it answers without any
// popup being shown.
bool StartupNotices::LevelRefused() const {
  return std::any_of(notices.begin(), notices.end(),
                     [](const auto& notice) { return notice.first == NoticePopupBuilder::kLevelUnavailable; });
}

void StartupNotices::Start() {
  PopupManager* popups = PopupManager::Instance();
  if (!popups) return;
  // The message travels boxed as the popup's argument, and its id picks the popup.
  for (const auto& [id, message] : notices) popups->Show(id, engine::Box(message));
}

std::string StartupNotices::FoldPath(const std::string& path, size_t width) {
  std::string folded;
  size_t lineStart = 0;  // where the current line begins in `folded`
  size_t from = 0;
  while (from < path.size()) {
    // Searching from the next character keeps a leading slash with the first folder:
    // "/data/games/x" splits into "/data/", "games/" and "x".
    size_t slash = path.find('/', from + 1);
    const size_t end = slash == std::string::npos ? path.size() : slash + 1;
    const std::string piece = path.substr(from, end - from);
    // With width 10, "/data/" and "games/" make 12, so the line breaks between them. The first
    // test prevents empty lines, and a single piece longer than width stays whole on its own line.
    if (folded.size() > lineStart && folded.size() - lineStart + piece.size() > width) {
      folded += '\n';
      lineStart = folded.size();
    }
    folded += piece;
    from = end;
  }
  return folded;
}

}  // namespace lumo::pathgrid
