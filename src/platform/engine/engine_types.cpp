/*
 * Fills the type registry with the static type descriptions of the engine's built-in components,
 * in a single pass over a fixed list.
 */
#include "platform/engine/engine_types.h"

#include "platform/engine/animator.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/map_marker.h"
#include "platform/engine/nav_agent.h"
#include "platform/engine/nav_obstacle.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/physics_components.h"
#include "platform/engine/render_components.h"
#include "platform/engine/skid_marks.h"
#include "platform/engine/steering_buttons.h"
#include "platform/engine/terrain.h"
#include "platform/engine/ui_components.h"

namespace kerbside {

// Until this has run, the types listed here have not been added by this code, so it belongs before
// the first lookup that needs one of them by name.
void RegisterEngineTypes() {
    // The list takes addresses, so StaticType() has to return a reference, and each class named
    // needs its header included above.
    for (const TypeInfo* t :
         {&Behaviour::StaticType(),    &RectLayout::StaticType(), &Text::StaticType(),
          &Image::StaticType(),        &Button::StaticType(),     &Slider::StaticType(),
          &Toggle::StaticType(),       &InputField::StaticType(), &Dropdown::StaticType(),
          &MeshRenderer::StaticType(), &Light::StaticType(),      &Precipitation::StaticType(),
          &Camera::StaticType(),       &RigidBody::StaticType(),  &Collider::StaticType(),
          &AudioSource::StaticType(),  &Animator::StaticType(),   &SteeringButtons::StaticType(),
          &MapMarker::StaticType(),    &NavAgent::StaticType(),   &Terrain::StaticType(),
          &ParticleSystem::StaticType(), &SkidMarks::StaticType(), &NavObstacle::StaticType()})
        TypeRegistry::Add(*t);
}

}  // namespace kerbside
