// A room as the home screen lists it: the configuration it was made from and the prefab that
// builds a fresh copy (with its Room component and inactive furniture).
#pragma once

#include <memory>

#include "engine/core/Prefab.h"
#include "home/RoomPlan.h"

struct RoomTemplate {
  std::shared_ptr<const RoomPlan> plan;
  engine::Prefab prefab;
};
