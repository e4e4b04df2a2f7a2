// A room as the home screen lists it: the configuration it was made from and the prefab that
// builds a fresh copy (with its Room component and inactive furniture).
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Prefab.h"
#include "home/RoomPlan.h"

struct RoomTemplate {
  std::shared_ptr<const RoomPlan> plan;
  engine::Prefab prefab;
  // Draws the room's pictures ahead on a worker thread, so that its first showing does not
  // wait for them (empty: nothing to draw ahead).
  std::function<void()> drawArtAhead;
};
