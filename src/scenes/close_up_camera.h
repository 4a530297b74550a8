#pragma once

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

// The garage's close-up camera: glides to the part whose animator flag on its own object was set
// last, and back to the orbit camera's view when every flag is clear. It starts each showing where
// the orbit camera stands, so the cut to it is not seen.
class CloseUpCamera : public Behaviour {
    KERBSIDE_TYPE(CloseUpCamera)
public:
    Ref<SceneObject> car;
    Ref<SceneObject> orbit;
    // Share of the way covered in a second; the glide slows as it arrives.
    float sharpness = 3;

    // Where the camera stands and what it looks at, in the car's frame, for one flag.
    struct Spot {
        std::string flag;
        Vec3 eye;
        Vec3 target;
    };
    static const std::vector<Spot>& Spots();

    // The flag set last that is still set, or empty.
    const std::string& Focus() const { return focus_; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void TrackFlags();

    std::vector<std::string> setOrder_;
    std::string focus_;
};

}  // namespace kerbside
