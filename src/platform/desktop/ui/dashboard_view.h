#pragma once

#include <string>

struct ImDrawList;

namespace kerbside {

class CarController;
class VehicleDashboard;
class FontSet;
class UiLayout;

// What the dashboard shows: from the scene's VehicleDashboard when there is one, else from the car.
struct DashboardReadout {
    float speedKmh = 0;
    std::string gear = "N";
    float revs = 0;  // 0..1 of the top revs
    bool minimal = false;

    static DashboardReadout Of(const VehicleDashboard& dashboard);
    static DashboardReadout Of(const CarController& car);
};

// The vehicle package's on-screen dashboard, bottom-centre: speed in km/h, the gear and a revs bar
// that turns red near the top (left out in the minimal display). Its row of top buttons is scene
// UI and drawn as such.
class DashboardView {
public:
    static void Draw(ImDrawList& list, const UiLayout& layout, const FontSet& fonts,
                     const DashboardReadout& readout);
};

}  // namespace kerbside
