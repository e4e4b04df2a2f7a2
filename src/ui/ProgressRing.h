// A progress ring drawn by two half-circle masks, each turning through 180 degrees.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/RectTransform.h"

namespace lumo {

class ProgressRing : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> firstHalf;
    engine::Ref<engine::RectTransform> secondHalf;

    // Starts empty unless a progress was set before the first frame.
    void Start() override;
    // A fraction from 0 to 1.
    void SetProgress(float percent);

private:
    bool progressSet = false;
};

}  // namespace lumo
