// Anchor layout of UI rectangles.
#include "engine/ui/RectTransform.h"

namespace engine {

// Works out placement on demand: rect() scales the parent's rectangle by the anchor span,
// AnchorReference() finds the zero point, and localPosition() adds the anchored position to it.
// Several setters solve the same formulas backwards for the stored values. These sums climb the
// parent chain, so the cast of the parent is kept until the parent pointer differs or
// OnParentChanged clears the flag; the pointer test alone would miss a new parent at a reused
// address.
const RectTransform* RectTransform::parentRectTransform() const {
  if (!castValid_ || castParent_ != parent()) {
    castParent_ = parent();
    rectParent_ = dynamic_cast<const RectTransform*>(castParent_);
    castValid_ = true;
  }
  return rectParent_;
}

void RectTransform::OnParentChanged(bool) {
  castValid_ = false;
  // Only a plain transform that this one replaced leaves x and y here (this class keeps them
  // in the anchored position): take them over so the object stays where it was.
  if (localPosition_.x != 0.0f || localPosition_.y != 0.0f) {
    anchoredPosition_ = Vector2(localPosition_) - AnchorReference();
    localPosition_.x = localPosition_.y = 0.0f;
  }
}

Rect RectTransform::parentRect() const {
  if (const RectTransform* p = parentRectTransform()) return p->rect();
  return Rect();
}

Rect RectTransform::rect() const {
  // With a parent 200 wide, anchors 0 and 1 and a size delta of -20, the width is 180. Equal
  // anchors cancel the parent term, leaving the size delta as the size.
  Vector2 size = parentRect().size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  return Rect(-pivot_ * size, size);
}

Vector2 RectTransform::AnchorReference() const {
  Rect p = parentRect();
  // Between spread anchors the reference follows the pivot: anchors 0.2 and 0.8 with pivot 0.5
  // give the parent's middle.
  Vector2 anchorAtPivot = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return p.min() + p.size() * anchorAtPivot;
}

Vector3 RectTransform::localPosition() const {
  Vector2 local = AnchorReference() + anchoredPosition_;
  return {local.x, local.y, localPosition_.z};
}

void RectTransform::SetLocalPosition(Vector3 position) {
  // Inverts localPosition() against the parent's present rectangle, so a later parent resize can
  // still move the object. Only z is stored directly.
  anchoredPosition_ = Vector2(position) - AnchorReference();
  localPosition_.z = position.z;
}

Matrix2D RectTransform::localMatrix() const { return Matrix2D::TRS(localPosition(), localEulerZ(), localScale()); }

void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  // Keeps the upper-right corner still: with pivot 0.25, an offset of 10 takes 10 off the size and
  // adds 7.5 to the position, so offsetMax() is unchanged.
  anchoredPosition_ += offset * (Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += offset * pivot_;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  // Solves the size formula of rect() for the size delta: parent 200, span 0.5 and size 150 give
  // 50.
  float parentSize = i == 0 ? parentRect().width : parentRect().height;
  float span = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
  (i == 0 ? sizeDelta_.x : sizeDelta_.y) = size - parentSize * span;
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  bool horizontal = edge == Edge::Left || edge == Edge::Right;
  bool fromMax = edge == Edge::Right || edge == Edge::Top;
  float anchor = fromMax ? 1.0f : 0.0f;
  if (horizontal) {
    anchorMin_.x = anchorMax_.x = anchor;
    sizeDelta_.x = size;
    // The anchored position refers to the pivot, not the edge: from the right, inset 10, size 100
    // and pivot 0.5 give -60.
    anchoredPosition_.x = fromMax ? -inset - size * (1.0f - pivot_.x) : inset + size * pivot_.x;
  } else {
    anchorMin_.y = anchorMax_.y = anchor;
    sizeDelta_.y = size;
    anchoredPosition_.y = fromMax ? -inset - size * (1.0f - pivot_.y) : inset + size * pivot_.y;
  }
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
          Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector3, 4> corners = GetLocalCorners();
  Matrix2D m = localToWorldMatrix();
  for (Vector3& c : corners) c = m.MultiplyPoint(c);
  return corners;
}

}  // namespace engine
