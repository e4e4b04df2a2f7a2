// A handler of game events: (event id, boxed values); equal when it calls the same method on
// the same object, so that a handler can be unregistered by naming it again.
#pragma once

#include <string>

#include "engine/core/Boxed.h"
#include "engine/core/Event.h"

namespace lumo {

using EventHandler = engine::Handler<const std::string&, const engine::Boxed&>;

}  // namespace lumo
