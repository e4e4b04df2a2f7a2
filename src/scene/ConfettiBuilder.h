// Builds the celebration's confetti over every screen, hidden until a level is solved.
#pragma once

namespace lumo::pathgrid {

struct SceneParts;

class ConfettiBuilder {
 public:
  static void Build(SceneParts& parts);
};

}  // namespace lumo::pathgrid
