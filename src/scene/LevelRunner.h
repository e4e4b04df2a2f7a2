// Plays levels one after the other until the game manager takes over: starts the first level
// of the shipped catalogue (or the level files it is given) and moves to the next one a second
// after the board reports the level completed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Boxed.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace lumo::pathgrid {

class GameGrid;
class LevelData;

class LevelRunner : public engine::Behaviour {
 public:
  engine::Ref<GameGrid> board;
  engine::Ref<engine::Text> titleText;
  std::vector<std::shared_ptr<LevelData>> levels;
  float nextLevelDelay = 1.0f;

  int currentIndex() const { return current_; }
  void StartLevel(int index);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnEvent(const std::string& eventId, const engine::Boxed& data);
  int current_ = -1;
  bool listening_ = false;
};

}  // namespace lumo::pathgrid
