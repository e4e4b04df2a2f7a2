// A vertical scroll view for the menus.
#include "scene/ScrollListBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "scene/MenuKit.h"

namespace lumo::pathgrid {

// Builds a viewport that fills the parent and clips what lies outside it, with a content container
// inside, and returns the scroll component together with that container. The caller adds rows to
// the container and, without fitContent, also sets its height.
ScrollList ScrollListBuilder::Build(engine::Scene& scene, engine::RectTransform* parent, bool fitContent) {
  ScrollList list;
  engine::RectTransform* view = MenuKit::Ui(scene, "Scroll", parent);
  MenuKit::Stretch(view);
  // An invisible image catches drags between the rows.
  view->gameObject()->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0);
  view->gameObject()->AddComponent<engine::RectMask2D>();
  engine::RectTransform* content = MenuKit::Ui(scene, "Content", view);
  // Anchored across the top edge with the pivot on its own top, the content takes the view's width
  // and grows downwards, so the first row stays in place as rows are added.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  // Zero width means exactly the view's width here; zero height lasts until the fitter or the
  // caller sizes it.
  content->SetSizeDelta({0, 0});
  content->SetAnchoredPosition({0, 0});
  if (fitContent)
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
  list.scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  list.scroll->content = content;
  list.scroll->horizontal = false;
  list.scroll->movementType = engine::ScrollRect::MovementType::Elastic;
  list.content = content;
  return list;
}

}  // namespace lumo::pathgrid
