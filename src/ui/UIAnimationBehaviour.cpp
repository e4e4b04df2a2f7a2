// A UI element whose shake hook does nothing.
#include "ui/UIAnimationBehaviour.h"

namespace lumo {

void UIAnimationBehaviour::Shake() {}

}  // namespace lumo
