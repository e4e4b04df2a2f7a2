// What the UI framework asks of the game manager: is a timed challenge level being played?
#pragma once

namespace lumo {

// The game manager implements this beside its singleton base; the screen manager finds the one
// component of the scene that does. With none in the scene there is no challenge.
class IChallengeState {
 public:
  virtual ~IChallengeState() = default;
  virtual bool InChallenge() const = 0;
};

}  // namespace lumo
