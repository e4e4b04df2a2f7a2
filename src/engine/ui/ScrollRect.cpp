// Scroll view dragging, inertia and elastic edges.
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// Moves a content rectangle within a view by dragging, by leftover velocity and by a pull back to
// the edges. OnBeginDrag records where pointer and content started, OnDrag places the content
// relative to that, and Update samples velocity during the drag and spends it after release. Edges
// are compared in the view's local space, where CalculateOffset supplies the correction that
// dragging, spring and clamping share. SendValueChangedIfMoved has to run last in Update, because
// it overwrites the previous position from which the velocity is measured.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // The result grows ever more slowly and stays below the view size: a stretch of 100 in a view of
  // 100 gives about 35.5.
  return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overStretching);
}

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Critically damped spring towards target: it settles as fast as it can without overshooting.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // The polynomial approximates e^x, making this the decay factor for the step.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True when the step reached or passed the target, such as 11 on the way from 0 to 10; the value
  // then lands on the target and the velocity becomes zero.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = dt > 0.0f ? (output - target) / dt : 0.0f;
  }
  return output;
}

}  // namespace

void ScrollRect::Awake() { gameObject()->AddComponent<RectTransform>(); }

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

Rect ScrollRect::viewBounds() const {
  RectTransform* v = viewRect();
  return v ? v->rect() : Rect();
}

Rect ScrollRect::contentBounds() const {
  RectTransform* c = content.get();
  RectTransform* v = viewRect();
  if (!c || !v) return Rect();
  // Going through world space takes in the content's own scale and rotation; the loop below then
  // takes the axis-aligned bounds of the result.
  Matrix2D toView = v->worldToLocalMatrix() * c->localToWorldMatrix();
  auto corners = c->GetLocalCorners();
  Vector2 lo(INFINITY, INFINITY), hi(-INFINITY, -INFINITY);
  for (const Vector3& corner : corners) {
    Vector2 p(toView.MultiplyPoint(corner));
    lo = Vector2::Min(lo, p);
    hi = Vector2::Max(hi, p);
  }
  Rect bounds = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
  // Content smaller than the view is treated as filling it, held at its pivot side.
  Rect view = viewBounds();
  Vector2 centre = bounds.center(), size = bounds.size();
  for (int axis = 0; axis < 2; ++axis) {
    float excess = At(view.size(), axis) - At(size, axis);
    if (excess > 0.0f) {
      // For a view 300 high and content 100 high with pivot y 1, the excess is 200: the centre
      // drops by 100 and the height becomes 300, so the top edge stays where it was.
      At(centre, axis) -= excess * (At(c->pivot(), axis) - 0.5f);
      At(size, axis) = At(view.size(), axis);
    }
  }
  return Rect(centre - size * 0.5f, size);
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Rect view = viewBounds(), bounds = contentBounds();
  // The bounds are tested as if already moved by delta, and the result is the extra move that
  // closes a gap at an edge. With a view from 0 to 100 and content from 0 to 300, a delta of 20 on
  // x gives an offset of -20.
  Vector2 min = bounds.min() + delta, max = bounds.max() + delta;
  if (horizontal) {
    if (min.x > view.xMin())
      offset.x = view.xMin() - min.x;
    else if (max.x < view.xMax())
      offset.x = view.xMax() - max.x;
  }
  if (vertical) {
    if (max.y < view.yMax())
      offset.y = view.yMax() - max.y;
    else if (min.y > view.yMin())
      offset.y = view.yMin() - min.y;
  }
  return offset;
}

float ScrollRect::horizontalNormalizedPosition() const {
  Rect view = viewBounds(), bounds = contentBounds();
  // With nothing hidden the division below would be by zero or nearly so, so the answer is just
  // one end or the other.
  if (bounds.width <= view.width + 0.001f) return view.xMin() > bounds.xMin() + 0.001f ? 1.0f : 0.0f;
  // View 0 to 100 and content 300 wide starting at -50 give 50 / 200 = 0.25.
  return (view.xMin() - bounds.xMin()) / (bounds.width - view.width);
}

float ScrollRect::verticalNormalizedPosition() const {
  Rect view = viewBounds(), bounds = contentBounds();
  if (bounds.height <= view.height + 0.001f) return view.yMin() > bounds.yMin() + 0.001f ? 1.0f : 0.0f;
  return (view.yMin() - bounds.yMin()) / (bounds.height - view.height);
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
  // Both axes are set before the one notification, so listeners don't see a half-applied position.
  SetNormalizedPositionOnAxis(value.x, 0);
  SetNormalizedPositionOnAxis(value.y, 1);
  SendValueChangedIfMoved();
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  SetNormalizedPositionOnAxis(value, 0);
  SendValueChangedIfMoved();
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  SetNormalizedPositionOnAxis(value, 1);
  SendValueChangedIfMoved();
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
  RectTransform* c = content.get();
  if (!c) return;
  Rect view = viewBounds(), bounds = contentBounds();
  float hidden = At(bounds.size(), axis) - At(view.size(), axis);
  // Inverts the normalized position getters: 0.25 with 200 hidden and a view starting at 0 puts
  // the content's minimum at -50.
  float wantedMin = At(view.min(), axis) - value * hidden;
  // The content is a child of the viewport, so a move in view space is the same move of its
  // anchored position.
  Vector2 ap = c->anchoredPosition();
  At(ap, axis) += wantedMin - At(bounds.min(), axis);
  c->SetAnchoredPosition(ap);
  // Left-over speed would otherwise carry the content away from the requested position.
  At(velocity_, axis) = 0.0f;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  Vector2 current = c->anchoredPosition();
  // A locked axis keeps its present value, whatever the caller worked out for it.
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position.x != current.x || position.y != current.y) c->SetAnchoredPosition(position);
}

// Clears the speed at the press, so sliding content stops even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vector2::zero(); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* c = content.get();
  // The first pointer owns the drag; a second one is ignored until the first ends.
  if (dragging_ || !c) return;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera.get(),
                                                                pointerStartLocal_)) {
    return;
  }
  contentStartPosition_ = c->anchoredPosition();
  dragging_ = true;
  dragPointer_ = e.pointerId;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = content.get();
  if (!dragging_ || e.pointerId != dragPointer_ || !c) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera.get(),
                                                                local))
    return;
  // Measured from the start of the drag rather than summed per event, so resistance at an edge
  // does not build up an error between pointer and content.
  Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
  // CalculateOffset works from where the content is now, so it needs the remaining move, not the
  // whole drag.
  Vector2 offset = CalculateOffset(position - c->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    Rect view = viewBounds();
    // The offset has already put the content back at the edge; this returns part of the overshoot.
    // Pulling 100 too far in a view of 100 leaves it about 35.5 past the edge.
    if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.height);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.pointerId == dragPointer_) dragging_ = false;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = Vector2::zero();
}

void ScrollRect::Update() {
  RectTransform* c = content.get();
  if (!c) return;
  float dt = Time::unscaledDeltaTime();
  // A zero delta asks how far the content is out of place at this moment.
  Vector2 offset = CalculateOffset(Vector2::zero());
  if (!dragging_ && dt > 0.0f && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
    Vector2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& v = At(velocity_, axis);
      // Each axis chooses for itself, so one can spring back while the other still glides. The
      // spring starts from the velocity left by the drag.
      if (movementType == MovementType::Elastic && At(offset, axis) != 0.0f) {
        float target = At(position, axis) + At(offset, axis);
        At(position, axis) = SmoothDamp(At(position, axis), target, v, elasticity, dt);
        if (std::fabs(v) < 1.0f) v = 0.0f;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of frame rate: a rate of 0.25
        // halves the speed in half a second, however many frames that takes.
        v *= std::pow(decelerationRate, dt);
        // The decay alone would never reach zero; cutting it off lets the outer condition turn
        // false and the movement end.
        if (std::fabs(v) < 1.0f) v = 0.0f;
        At(position, axis) += v * dt;
      } else {
        v = 0.0f;
      }
    }
    if (movementType == MovementType::Clamped) {
      // The glide is corrected before it is written, so clamped content isn't placed past an edge
      // even for one frame.
      position += CalculateOffset(position - c->anchoredPosition());
    }
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0.0f && hasPrevious_) {
    Vector2 newVelocity = (c->anchoredPosition() - previousPosition_) / dt;
    // Blending evens out jerky frames: at dt 0.02 the new sample counts for 20 percent.
    velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.0f);
  }
  SendValueChangedIfMoved();
}

void ScrollRect::SendValueChangedIfMoved() {
  RectTransform* c = content.get();
  if (!c) return;  // content destroyed or never set: nothing moved
  Rect bounds = contentBounds(), view = viewBounds();
  // Bounds are compared too, so resizing the content or the view also notifies listeners.
  bool moved = !hasPrevious_ || c->anchoredPosition() != previousPosition_ || bounds != previousContentBounds_ ||
               view != previousViewBounds_;
  // The first call only records a starting state, as there is nothing to compare it with.
  bool first = !hasPrevious_;
  // Stored before the callback, so a listener that sets the position again is compared with this
  // state and the same move is not reported twice.
  previousPosition_ = c->anchoredPosition();
  previousContentBounds_ = bounds;
  previousViewBounds_ = view;
  hasPrevious_ = true;
  if (moved && !first) onValueChanged.Invoke(normalizedPosition());
}

}  // namespace engine
