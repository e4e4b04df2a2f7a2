// Letters on the dots and line ends, one per line colour, so that players who cannot tell
// some colours apart can still match a pair. Sits on the board; its cell views ask it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace lumo::pathgrid {

class ColorLabels : public engine::Behaviour {
 public:
  // The board's line colours and the letter of each, in the same order.
  std::vector<engine::Color> colors;
  std::vector<std::string> letters;
  // The player's saved choice, read on the first frame (the preferences are loaded by then).
  std::function<bool()> savedShown;

  void Start() override;

  bool Shown() const { return shown_; }
  // Shows or hides the letters on every cell view under this object.
  void SetShown(bool shown);
  // The letter of a line colour; empty when none is configured for it.
  const std::string& LetterFor(const engine::Color& color) const;

 private:
  bool shown_ = false;
};

}  // namespace lumo::pathgrid
