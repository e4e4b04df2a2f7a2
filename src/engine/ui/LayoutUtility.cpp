// Layout sizes of an element.
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Resolves one size of one element on one axis by asking sources in turn, with a negative number
// meaning that a source has no answer. Element and Group return null for a missing, disabled or
// inactive component, so the getters can fall through to the next source. Nothing is stored here:
// group totals are read as they stand at the time of the call.
const LayoutElement* Element(const RectTransform* rect) {
  if (rect->gameObject()->componentCount() == 1) return nullptr;  // only the transform
  auto* e = rect->gameObject()->GetComponent<LayoutElement>();
  return e && e->isActiveAndEnabled() ? e : nullptr;
}

const LayoutGroup* Group(const RectTransform* rect) {
  if (rect->gameObject()->componentCount() == 1) return nullptr;
  auto* g = rect->gameObject()->GetComponent<LayoutGroup>();
  return g && g->isActiveAndEnabled() ? g : nullptr;
}

// The member pointers pick the width and height fields, so one helper serves all three kinds of
// size. A null element reads the same as an unset, negative field.
float Override(const LayoutElement* e, int axis, float LayoutElement::*w, float LayoutElement::*h) {
  return e ? (axis == 0 ? e->*w : e->*h) : -1.0f;
}

}  // namespace

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
  const LayoutElement* e = Element(rect);
  return e && e->ignoreLayout;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  float v = Override(Element(rect), axis, &LayoutElement::minWidth, &LayoutElement::minHeight);
  // Zero counts as set: a minWidth of 0 hides the group's minimum.
  if (v >= 0.0f) return v;
  if (const LayoutGroup* g = Group(rect)) return g->totalMinSize(axis);
  return 0.0f;
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  float min = GetMinSize(rect, axis);
  float v = Override(Element(rect), axis, &LayoutElement::preferredWidth, &LayoutElement::preferredHeight);
  if (v < 0.0f) {
    if (const LayoutGroup* g = Group(rect)) {
      v = g->totalPreferredSize(axis);
    } else {
      // Graphics count only without an active group, and the largest wins: 40 and 60 give 60.
      for (const Graphic* graphic : rect->gameObject()->GetComponents<Graphic>()) {
        if (!graphic->isActiveAndEnabled()) continue;
        v = std::max(v, axis == 0 ? graphic->preferredWidth() : graphic->preferredHeight());
      }
    }
  }
  // The inner max turns an unset -1 into 0; the outer one lifts a preferred 30 to a minimum of 50.
  return std::max(min, std::max(v, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  float v = Override(Element(rect), axis, &LayoutElement::flexibleWidth, &LayoutElement::flexibleHeight);
  if (v >= 0.0f) return v;
  if (const LayoutGroup* g = Group(rect)) return g->totalFlexibleSize(axis);
  return 0.0f;
}

}  // namespace engine
