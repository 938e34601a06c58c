#include "game/tutorial/highlight/FTUEPointer.h"

#include "engine/ui/Image.h"

namespace tolvaris {

void FTUEPointer::OnUpdate() {
    timer = glm::fract(timer + DeltaTime() * speed);
    root->SetLocalPosition({0, -offset.Evaluate(timer) * offsetAmount, 0});

    const float tilt = rotation.Evaluate(timer) * rotationAmount;
    finger->SetLocalEulerAngles({0, 0, fingerStartRotation + (flipped ? 90 - tilt : tilt)});
    finger->SetLocalScale({flipped ? -1 : 1, 1, 1});

    const float growth = circleCurve.Evaluate(glm::fract(timer + circleStartTime));
    circle->SetColor(Color::White().WithAlpha(1 - growth));
    circle->Object().SetLocalScale(growth * circleSize);
}

} // namespace tolvaris
