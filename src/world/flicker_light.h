#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/render_components.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

// Makes the light on its object flicker: random targets for intensity, range and colour within
// their bands, eased towards after every frame, in game time.
class FlickerLight : public Behaviour {
    KERBSIDE_TYPE(FlickerLight)
public:
    float lampSpeed = 0.1f;
    float intens_Speed = 9;
    float minIntens = 0.8f;
    float maxIntens = 3.5f;
    bool loopEnd = false;
    float range_Speed = 12;
    float minRange = 2.8f;
    float maxRange = 13.5f;
    Color col_Main{1, 1, 1, 1};
    float col_Speed = 1.5f;
    Color col_Blend1{1, 0.92156863f, 0.015686275f, 1};
    Color col_Blend2{1, 0, 0, 1};

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Sequence Timer();
    void Draw();
    Light* OwnLight() const;

    Color refCol{1, 1, 1, 1};
    float intens = 0;
    float randomIntens = 0;
    float range = 0;
    float randomRange = 0;
    Ref<SceneObject> lamp;
};

}  // namespace kerbside
