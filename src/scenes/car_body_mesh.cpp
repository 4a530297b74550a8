#include "scenes/car_body_mesh.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "scenes/car_panel_mesh.h"
#include "scenes/smooth_mesh_builder.h"

namespace kerbside {

namespace {

constexpr int kHalfPoints = 11;  // round one side, roof middle to floor middle
// Round the right half, where the loft's points stand: the profile's own and the edges of the
// panes and panels, so each quad lies wholly on one of them.
constexpr float kAroundStops[] = {0, 1, 1.84f, 2, 2.12f, 2.88f, 3, 3.3f, 4, 5, 6, 6.8f, 7, 8, 9, 10};
constexpr int kHalfStops = int(std::size(kAroundStops));
constexpr int kLoopPoints = 2 * kHalfStops - 2;

constexpr float kFloorY = -0.30f, kSillY = -0.24f;
constexpr float kWellX = 0.62f;  // the wheel well's inner wall, inside the tyre's inner face
constexpr float kArchCentreY = -0.25f;
constexpr float kAxleZ[2] = {1.3f, -1.3f};
constexpr float kCreaseDegrees = 38;

struct Section {
    float z = 0;
    std::array<Vec3, kHalfPoints> points{};  // the right half
    std::array<float, kHalfPoints> shade{};
};

// 0 over the bonnet and the boot, 1 under the roof; between, up the windscreen and rear window.
float CabinHeight(float z) {
    if (z >= kCarWindscreenBaseZ || z <= kCarRearWindowBaseZ) return 0;
    if (z > kCarWindscreenTopZ) return (kCarWindscreenBaseZ - z) / (kCarWindscreenBaseZ - kCarWindscreenTopZ);
    if (z < kCarRearWindowTopZ) return (z - kCarRearWindowBaseZ) / (kCarRearWindowTopZ - kCarRearWindowBaseZ);
    return 1;
}

// The height of the lower body's top at its sides: the bonnet falls to the nose, the belt rises
// a little to the back.
float DeckY(float z) {
    if (z >= kCarWindscreenBaseZ) {
        float t = (z - kCarWindscreenBaseZ) / (kCarNoseZ - kCarWindscreenBaseZ);
        return 0.30f - 0.08f * t * std::sqrt(t);
    }
    if (z >= kCarRearWindowBaseZ)
        return Lerp(0.33f, 0.30f, (z - kCarRearWindowBaseZ) / (kCarWindscreenBaseZ - kCarRearWindowBaseZ));
    return Lerp(0.31f, 0.33f, (z - kCarTailZ) / (kCarRearWindowBaseZ - kCarTailZ));
}

float RoofY(float z) {
    float d = (z + 0.41f) / 0.51f;
    return 0.775f - 0.02f * d * d;
}

// 0 where the sides run straight, growing to 1 round the nose and the tail.
float EndRounding(float z) {
    if (z > 1.80f) return Clamp01((z - 1.80f) / (kCarNoseZ - 1.80f));
    if (z < -1.84f) return Clamp01((-1.84f - z) / (-1.84f - kCarTailZ));
    return 0;
}

// Near the foot of the windscreen or the rear window, where the bonnet and boot meet the glass.
float NearCabinFoot(float z) {
    float d = std::min(std::abs(z - kCarWindscreenBaseZ), std::abs(z - kCarRearWindowBaseZ));
    return Clamp01(1 - d / 0.14f);
}

// `axle` is the arch cut at z (-1 for none).
Section MakeSection(float z, int axle) {
    const float r = EndRounding(z), r2 = r * r, h = CabinHeight(z);
    const float halfW = kCarBodyHalfWidth - 0.06f * r2;
    const float deck = DeckY(z) - 0.07f * r2;
    const float floor = kFloorY + 0.05f * r2, sill = kSillY + 0.06f * r2;
    const float crown = Lerp(z > 0 ? 0.03f : 0.02f, 0.035f, h);
    const float top = Lerp(deck, RoofY(z), h);
    const float roofHalf = Lerp(0.72f, 0.63f, h) - 0.06f * r2;
    const bool open = axle >= 0;
    float bottom = sill;
    if (open) {
        float dz = z - kAxleZ[axle];
        bottom = kArchCentreY + std::sqrt(std::max(0.0f, kCarArchRadius * kCarArchRadius - dz * dz));
    }
    Section s;
    s.z = z;
    s.points = {Vec3{0, top + crown, z},
                {0.55f * roofHalf, top + 0.7f * crown, z},
                {roofHalf, top, z},
                {halfW - 0.075f, deck + 0.015f * h, z},
                {halfW - 0.03f, deck, z},
                {halfW, deck - 0.035f, z},
                {halfW, 0, z},
                {halfW, bottom, z},
                {kWellX, open ? bottom : floor, z},
                {kWellX, floor, z},
                {0, floor, z}};
    s.points[6].y = (s.points[5].y + s.points[7].y) / 2;

    // Baked occlusion: the cabin's foot, the underside, the wheel wells, round the arches.
    const float cabin = std::min(1.0f, 3 * h), foot = 1 - 0.25f * NearCabinFoot(z);
    s.shade = {foot,
               foot,
               0.95f * foot,
               Lerp(1, 0.72f, cabin),
               Lerp(1, 0.85f, cabin),
               1,
               0.88f,
               open ? 0.55f : 0.62f,
               open ? 0.25f : 0.45f,
               open ? 0.22f : 0.4f,
               0.35f};
    for (int i = 4; i <= 7; ++i)
        for (float axleZ : kAxleZ) {
            float dy = s.points[size_t(i)].y - kArchCentreY, dz = z - axleZ;
            float gap = std::sqrt(dy * dy + dz * dz) - kCarArchRadius;
            s.shade[size_t(i)] *= 1 - 0.35f * Clamp01(1 - gap / 0.22f);
        }
    return s;
}

int ArchCutAt(float z) {
    for (int axle = 0; axle < 2; ++axle)
        if (std::abs(z - kAxleZ[axle]) < kCarArchRadius - 1e-4f) return axle;
    return -1;
}

const CarSkinSpan kSpans[] = {kCarWindscreen, kCarRearWindow, kCarFrontSideWindow, kCarBackSideWindow,
                               kCarFrontDoor,  kCarBackDoor,    kCarBonnet,          kCarBoot};

// Tail to nose. Each arch's ends are two sections at one z, closed and cut, so the arch drops
// straight into the well.
std::vector<Section> MakeSections() {
    struct Stop {
        float z;
        int order;  // at one z: closed before cut behind an arch, cut before closed in front
        int axle;
        bool operator<(const Stop& o) const { return z != o.z ? z < o.z : order < o.order; }
    };
    std::vector<Stop> stops;
    for (float z : {kCarTailZ, -1.995f, -1.98f, -1.92f, -1.88f, -1.84f, kCarRearWindowBaseZ, kCarRearWindowTopZ,
                    -0.66f, -0.41f, -0.16f, kCarWindscreenTopZ, 0.45f, kCarWindscreenBaseZ, 1.80f, 1.86f, 1.95f,
                    1.98f, 1.995f, kCarNoseZ})
        stops.push_back({z, 0, ArchCutAt(z)});
    for (const CarSkinSpan& span : kSpans)
        for (float z : {span.z0, span.z1})
            if (std::none_of(stops.begin(), stops.end(), [z](const Stop& s) { return s.z == z; }))
                stops.push_back({z, 0, ArchCutAt(z)});
    for (int axle = 0; axle < 2; ++axle) {
        float axleZ = kAxleZ[axle];
        for (int i = 1; i < 10; ++i) {
            float z = axleZ + kCarArchRadius * std::cos(kPi * float(i) / 10);
            bool crowded =
                std::any_of(stops.begin(), stops.end(), [z](const Stop& s) { return std::abs(s.z - z) < 0.03f; });
            if (!crowded) stops.push_back({z, 0, axle});
        }
        stops.push_back({axleZ - kCarArchRadius, 0, -1});
        stops.push_back({axleZ - kCarArchRadius, 1, axle});
        stops.push_back({axleZ + kCarArchRadius, 0, axle});
        stops.push_back({axleZ + kCarArchRadius, 1, -1});
    }
    std::sort(stops.begin(), stops.end());
    std::vector<Section> sections;
    for (const Stop& stop : stops) sections.push_back(MakeSection(stop.z, stop.axle));
    return sections;
}

const std::vector<Section>& Sections() {
    static const std::vector<Section> sections = MakeSections();
    return sections;
}

Vec3 OnSection(const Section& s, float around) {
    float a = std::min(std::abs(around), float(kHalfPoints - 1));
    size_t i = std::min(size_t(a), size_t(kHalfPoints - 2));
    float f = a - float(i);
    Vec3 p = s.points[i] + (s.points[i + 1] - s.points[i]) * f;
    if (around < 0) p.x = -p.x;
    return p;
}

float ShadeOn(const Section& s, float around) {
    float a = std::min(std::abs(around), float(kHalfPoints - 1));
    size_t i = std::min(size_t(a), size_t(kHalfPoints - 2));
    return Lerp(s.shade[i], s.shade[i + 1], a - float(i));
}

// Round the whole section: the right half down, the left half back up.
float LoopAround(int i) {
    return i < kHalfStops ? kAroundStops[i] : -kAroundStops[kLoopPoints - i];
}

bool Within(const CarSkinSpan& span, float z, float around) {
    float a = std::abs(around);
    return z > span.z0 && z < span.z1 && a > std::min(span.a0, span.a1) && a < std::max(span.a0, span.a1);
}

// The three meshes the skin is cut into, and which one a quad about (z, around) goes to.
struct Skin {
    SmoothMeshBuilder paint{kCreaseDegrees}, glass{60}, openings{kCreaseDegrees};

    void AddQuad(const Section& back, const Section& front, int i) {
        int j = (i + 1) % kLoopPoints;
        // Which side does not matter (the spans mirror), and the loop meets itself under the floor.
        float z = (back.z + front.z) / 2, around = (std::abs(LoopAround(i)) + std::abs(LoopAround(j))) / 2;
        const CarSkinSpan* pane = nullptr;
        for (const CarSkinSpan* p : {&kCarWindscreen, &kCarRearWindow, &kCarFrontSideWindow, &kCarBackSideWindow})
            if (Within(*p, z, around)) pane = p;
        auto corner = [&](const Section& s, int k) {
            float a = LoopAround(k);
            SmoothMeshBuilder::Corner c{OnSection(s, a), ShadeOn(s, a)};
            if (pane) {
                c.shade = 1;
                float fz = (s.z - pane->z0) / (pane->z1 - pane->z0);
                float fa = pane->a0 < 0 ? (a - pane->a0) / (pane->a1 - pane->a0)
                                        : (std::abs(a) - pane->a0) / (pane->a1 - pane->a0);
                c.u = fa;
                c.v = pane == &kCarWindscreen ? 1 - fz : pane == &kCarRearWindow ? fz : 1 - fa;
            }
            return c;
        };
        bool opening = false;
        for (const CarSkinSpan* p : {&kCarFrontDoor, &kCarBackDoor, &kCarBonnet, &kCarBoot})
            opening = opening || Within(*p, z, around);
        SmoothMeshBuilder& mesh = pane ? glass : opening ? openings : paint;
        mesh.Quad(corner(back, i), corner(back, j), corner(front, j), corner(front, i));
    }

    void AddCap(const Section& s, Vec3 outward) {
        SmoothMeshBuilder::Corner centre{{0, (s.points[0].y + s.points[10].y) / 2, s.z}, 0.8f};
        auto corner = [&](int k) { return SmoothMeshBuilder::Corner{OnSection(s, LoopAround(k)), ShadeOn(s, LoopAround(k))}; };
        for (int i = 0; i < kLoopPoints; ++i) paint.Triangle(centre, corner(i), corner((i + 1) % kLoopPoints), outward);
    }
};

void MakeSkin(CarBodyMeshes& made) {
    const auto& sections = Sections();
    Skin skin;
    for (size_t k = 0; k + 1 < sections.size(); ++k)
        for (int i = 0; i < kLoopPoints; ++i) skin.AddQuad(sections[k], sections[k + 1], i);
    skin.AddCap(sections.front(), {0, 0, -1});
    skin.AddCap(sections.back(), {0, 0, 1});
    made.body = std::make_shared<const Mesh>(skin.paint.Build("CarBody"));
    made.glass = std::make_shared<const Mesh>(skin.glass.Build("CarGlass"));
    made.openings = std::make_shared<const Mesh>(skin.openings.Build("CarOpenings"));
}

}  // namespace

Vec3 CarBodySurface(float z, float around) {
    const auto& sections = Sections();
    z = Clamp(z, kCarTailZ, kCarNoseZ);
    size_t k = 0;
    while (k + 2 < sections.size() && sections[k + 1].z < z) ++k;
    const Section &a = sections[k], &b = sections[k + 1];
    float t = b.z > a.z ? (z - a.z) / (b.z - a.z) : 1;
    Vec3 pa = OnSection(a, around), pb = OnSection(b, around);
    return pa + (pb - pa) * Clamp01(t);
}

Vec3 CarBodyNormal(float z, float around) {
    const float e = 0.01f;
    Vec3 across = CarBodySurface(z, around + e) - CarBodySurface(z, around - e);
    Vec3 along = CarBodySurface(z + e, around) - CarBodySurface(z - e, around);
    Vec3 n = Vec3::Cross(across, along).Normalized();
    Vec3 fromMiddle = CarBodySurface(z, around) - Vec3{0, 0.1f, z};
    return Vec3::Dot(n, fromMiddle) < 0 ? -n : n;
}

const CarBodyMeshes& CarBody() {
    static const CarBodyMeshes meshes = [] {
        CarBodyMeshes made;
        MakeSkin(made);
        made.gates = MakeCarGates();
        return made;
    }();
    return meshes;
}

}  // namespace kerbside
