// The transform of a UI element: a rectangle placed by anchors in its parent's rectangle.
// The anchored position (pivot relative to the anchor reference point) and the size delta are
// the stored values; the local position and the rectangle follow from them and from the
// parent's rectangle, so a child keeps its anchored placement when its parent resizes.
#pragma once

#include <array>

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"

namespace engine {

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  RectTransform() = default;

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  // Lower-left corner relative to the lower-left anchor; upper-right relative to upper-right.
  Vector2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
  Vector2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vector2::one() - pivot_); }

  // Anchors, pivot and anchored position keep the anchored position and size delta, so the
  // rectangle moves (as the usual component engines do).
  void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
  void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
  void SetAnchors(Vector2 min, Vector2 max) { anchorMin_ = min, anchorMax_ = max; }
  void SetPivot(Vector2 v) { pivot_ = v; }
  void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
  void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
  // Move one corner and keep the other where it is.
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Makes the rectangle `size` long on one axis with the current anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one parent edge, `inset` from it, `size` long (pivot unchanged).
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The rectangle in local space (the pivot at the origin).
  Rect rect() const;
  // The parent's rectangle, or an empty one when the parent is no RectTransform.
  Rect parentRect() const;

  // Corners in local or world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;

  Vector3 localPosition() const override;
  void SetLocalPosition(Vector3 position) override;
  Matrix2D localMatrix() const override;

 protected:
  void OnParentChanged(bool worldPositionStays) override;

 private:
  // The parent as a RectTransform, or null (the cast is remembered: rect() runs up the chain
  // for every matrix and corner).
  const RectTransform* parentRectTransform() const;

  // Where the pivot sits (in the parent's local space) when the anchored position is zero.
  Vector2 AnchorReference() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100.0f, 100.0f};
  mutable const Transform* castParent_ = nullptr;
  mutable const RectTransform* rectParent_ = nullptr;
  mutable bool castValid_ = false;
};

}  // namespace engine
