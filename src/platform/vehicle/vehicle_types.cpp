/*
 * Passes the static type records of the car controller and the dashboard to the type registry in
 * turn.
 */
#include "platform/vehicle/vehicle_types.h"

#include "platform/engine/type_info.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_dashboard.h"

namespace kerbside {

void RegisterVehicleTypes() {
    for (const TypeInfo* t : {&CarController::StaticType(), &VehicleDashboard::StaticType()})
        TypeRegistry::Add(*t);
}

}  // namespace kerbside
