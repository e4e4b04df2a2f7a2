// A scroll view: drags move `content` (a child of `viewport`) inside the viewport, with
// inertia after release and elastic (or clamped) edges. normalizedPosition is 0..1 per axis
// (x: 0 = left edge shown; y: 0 = bottom, 1 = top). onValueChanged fires once per frame in
// which the content moved, with the normalized position.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  // The visible area; this object's own rectangle when not set.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  // Seconds the content takes to spring back from beyond an edge.
  float elasticity = 0.1f;
  bool inertia = true;
  // Fraction of the speed left after one second.
  float decelerationRate = 0.135f;
  Event<Vector2> onValueChanged;

  RectTransform* viewRect() const;
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = Vector2::zero(); }
  bool isDragging() const { return dragging_; }

  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vector2 value);
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  // These three notify onValueChanged at once when the content moved.
  void SetHorizontalNormalizedPosition(float value);
  void SetVerticalNormalizedPosition(float value);

  // Sends onValueChanged now if the content moved since the last notice (the scroll view also
  // does this once per frame by itself).
  void SendValueChangedIfMoved();

  // The viewport's rectangle and the content's bounds, both in the viewport's local space.
  Rect viewBounds() const;
  Rect contentBounds() const;

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void SetNormalizedPositionOnAxis(float value, int axis);
  void SetContentAnchoredPosition(Vector2 position);
  // How far the content must move (after moving by `delta`) to be back inside the edges.
  Vector2 CalculateOffset(Vector2 delta) const;

  Vector2 velocity_;
  bool dragging_ = false;
  int dragPointer_ = 0;
  Vector2 pointerStartLocal_;
  Vector2 contentStartPosition_;
  Vector2 previousPosition_;
  Rect previousContentBounds_;
  Rect previousViewBounds_;
  bool hasPrevious_ = false;
};

}  // namespace engine
