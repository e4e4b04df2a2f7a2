// Keeps the content read at start-up alive as long as the scene: the one owner of the
// catalogue, ranks and styles that the builders and managers were handed.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "scene/GameContent.h"

namespace lumo::pathgrid {

class SceneContent : public engine::Behaviour {
 public:
  explicit SceneContent(std::unique_ptr<GameContent> content) : content_(std::move(content)) {}
  const GameContent& content() const { return *content_; }

 private:
  std::unique_ptr<GameContent> content_;
};

}  // namespace lumo::pathgrid
