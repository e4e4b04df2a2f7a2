// A constant spin about the z axis.
#include "screens/ZRotation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void ZRotation::Update() {
  const float step = rotationSpeed * engine::Time::deltaTime();
  engine::Transform* t = transform();
  if (isSelf)
    t->SetLocalEulerZ(t->localEulerZ() + step);
  else
    t->SetEulerZ(t->eulerZ() + step);
}
