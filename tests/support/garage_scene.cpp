/*
 * Sets up and tears down the garage world for a test. SetUp prepares the type registry and makes a
 * TestWorld whose three scenes share one callback into Build. Start then loads a scene by index
 * and runs one frame, and the test drives the garage through the pointers that Build filled. Each
 * Build overwrites those pointers, so after a scene change they refer to the newest scene.
 */
#include "support/garage_scene.h"

#include <vector>

#include "platform/engine/log.h"
#include "scenes/game_scenes.h"

namespace kerbside::testing {

void GarageScene::SetUp() {
    RegisterGameTypes();
    // Static fields outlive a world, so they are reset both here and in TearDown to keep one test
    // from seeing another's values.
    TypeRegistry::ResetStatics();
    auto build = [this](Engine& e) { Build(e); };
    world = std::make_unique<TestWorld>(
        std::vector<SceneDefinition>{{"Sample", build}, {"MAINSCENE", build}, {"Showroom", build}});
    world->engine.Services().Set<VehicleRegistry>(&registry);
}

void GarageScene::TearDown() {
    // The world goes before the fixture's members do, because its engine holds the address of
    // `registry` and its scene callback captures `this`.
    world.reset();
    TypeRegistry::ResetStatics();
}

void GarageScene::Start(int scene) {
    world->engine.LoadScene(scene);
    world->Frames(1);
}

void GarageScene::RunFor(double seconds) {
    // Rounds up to whole steps of 0.1: 0.25 runs three frames. Ten additions of 0.1 come to just
    // under 1.0, so without the 1e-9 slack one second would run eleven frames instead of ten.
    for (double t = 0; t < seconds - 1e-9; t += 0.1) world->engine.RunFrame(0.1);
}

int GarageScene::LogCount(const std::string& line) const {
    int n = 0;
    // The comparison adds 0 or 1, and only a line equal to the whole text counts.
    for (const std::string& l : world->engine.GetLog().Lines()) n += l == line;
    return n;
}

namespace {

template <class T>
T& Control(Engine& e, const char* name) {
    return e.CreateObject(name).AddComponent<T>();
}

Slider& WideSlider(Engine& e, const char* name) {
    Slider& s = Control<Slider>(e, name);
    s.minValue = -1e6f;
    s.maxValue = 1e6f;
    return s;
}

SceneObject& Animated(Engine& e, const char* name) {
    SceneObject& o = e.CreateObject(name);
    o.AddComponent<Animator>();
    return o;
}

}  // namespace

void GarageScene::Build(Engine& e) {
    // Cleared first because with `withCar` false nothing below would replace a pointer left from
    // an earlier scene.
    car = nullptr;
    if (withCar) car = &e.CreateObject("PlayerCar").AddComponent<CarController>();

    SceneObject& holder = e.CreateObject("CarCustomizer");
    custom = &holder.AddComponent<CarCustomizer>();
    CarCustomizer& c = *custom;
    moneyText = &Control<Text>(e, "MoneyText");
    noMoney = &Control<Text>(e, "NoMoneyText");
    noMoney->enabled = false;
    price = &Control<Text>(e, "TotalPurchasePrice");
    c.MoneyText = moneyText;
    c.NoMoneyText = noMoney;
    c.TotalPurchasePrice = price;
    for (int i = 0; i < 3; ++i) {
        // All three objects share one name, so the index is what tells them apart: `levels[i]` is
        // the same text as entry i of LevelText.
        levels[i] = &Control<Text>(e, "Level");
        levels[i]->text = "1";
        c.LevelText.push_back(levels[i]);
    }
    buy = &Control<Button>(e, "UpgradeButton");
    c.UpgradeButton = buy;
    // The chained assignments keep the fixture's pointer and the customizer's field on the same
    // object.
    c.RaceButton = race = &Animated(e, "RaceButton");
    c.BrakeButton = brake = &Animated(e, "BrakeButton");
    c.EngineButton = engine = &Animated(e, "EngineButton");
    c.NosButton = nos = &Animated(e, "NosButton");
    c.UpgradeButtn = buyAnim = &Animated(e, "UpgradeButtn");
    sound = &e.CreateObject("ButtonSound");
    // Starts inactive, so that finding it active later shows something switched it on.
    sound->SetActive(false);
    c.ButtonSound = sound;

    c.wheelsMenu = wheelsMenu = &e.CreateObject("wheelsMenu");
    c.configurationMenu = configurationMenu = &e.CreateObject("configurationMenu");
    c.steeringAssistancesMenu = assistsMenu = &e.CreateObject("steeringAssistancesMenu");
    c.colorsMenu = colorsMenu = &e.CreateObject("colorsMenu");

    c.frontCamber = &WideSlider(e, "frontCamber");
    c.rearCamber = &WideSlider(e, "rearCamber");
    c.frontSuspensionDistances = &WideSlider(e, "frontSuspensionDistances");
    c.rearSuspensionDistances = &WideSlider(e, "rearSuspensionDistances");
    c.frontSuspensionDampers = &WideSlider(e, "frontSuspensionDampers");
    c.rearSuspensionDampers = &WideSlider(e, "rearSuspensionDampers");
    c.frontSuspensionSprings = &WideSlider(e, "frontSuspensionSprings");
    c.rearSuspensionSprings = &WideSlider(e, "rearSuspensionSprings");
    c.gearShiftingThreshold = &WideSlider(e, "gearShiftingThreshold");
    c.clutchThreshold = &WideSlider(e, "clutchThreshold");
    // Gives each of the twelve fields its own Toggle, though the objects share a name. The fixture
    // keeps no pointers to them, so a test reaches them through `custom`.
    for (Ref<Toggle>* t : {&c.TCS, &c.ABS, &c.ESP, &c.SH, &c.counterSteering, &c.steeringSensitivity, &c.NOS,
                           &c.turbo, &c.exhaustFlame, &c.revLimiter, &c.clutchMargin, &c.transmission})
        *t = &Control<Toggle>(e, "toggle");
    c.maxSpeed = &Control<InputField>(e, "maxSpeed");
    c.maxBrake = &Control<InputField>(e, "maxBrake");
    c.maxTorque = &Control<InputField>(e, "maxTorque");
    c.drivetrainMode = &Control<Dropdown>(e, "drivetrainMode");
}

}  // namespace kerbside::testing
