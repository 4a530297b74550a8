#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/render_components.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_components.h"

namespace kerbside {

// The garage's parts shop: four kinds of part with seven items each, bought with coins and fitted
// on the showroom car, and the garage camera between its orbit and a close-up of each part.
// Item numbers are 1..7 wherever they are stored or passed; the scene lists are 0-based.
class MainUIManager : public Behaviour {
    KERBSIDE_TYPE(MainUIManager)
public:
    // Scene references, in the order the scene fills them.
    Ref<Material> Tyre;
    std::vector<std::shared_ptr<const Texture>> TyreTexture;

    // Shared flags.
    // The garage camera was sent back from a part close-up.
    static inline bool IsBackFromGarage = false;
    // The menu has finished loading; the garage camera sequence starts.
    static inline bool IsCamOn = false;

    Ref<SceneObject> MainCam;
    Ref<SceneObject> RotateCam;
    // Carries the animator with the four close-up flags.
    Ref<SceneObject> AnimatedCam;
    Ref<SceneObject> ButtonSound;
    // Item buttons, seven per kind; each has "Select", "Price" and "Outline" children.
    std::vector<Ref<Button>> WitchHatBtns;
    std::vector<Ref<Button>> WhichLightButton;
    std::vector<Ref<Button>> WhichBackBumperButton;
    std::vector<Ref<Button>> WhichTyreButton;
    // The part models on the showroom car.
    std::vector<Ref<SceneObject>> WitchHats;
    std::vector<Ref<SceneObject>> WhichLight;
    std::vector<Ref<SceneObject>> WhichBackBumper;

    int32_t CurrentHatShowing = 1;
    int32_t CurrentLightShowing = 1;
    int32_t CurrentBackBumperShowing = 1;
    int32_t CurrentTyreShowing = 1;

    Ref<Text> NotEnoughMoneyText;
    Ref<Text> TotalMoneyText;

    // Bound to the item buttons with their item number 1..7: fit an owned item, else buy and fit.
    void SelectOrPurchaseTyre(int32_t Tyrenumber);
    void SelectOrPurchaseHats(int32_t hatnumber);
    void SelectOrPurchaseBackBumper(int32_t BackBumpernumber);
    void SelectOrPurchaseLight(int32_t Lightnumber);
    // "Tyre", "FrontBumper", "BackBumper", "Light" show a close-up; "Back" returns to the orbit.
    void CamHandling(const std::string& WhichButton);

    // Fit and mark the kind's current item, and store its number.
    void SlectTyreInternal();
    void SlectHatInternal();
    void SlectBackBumperInternal();
    void SlectLightInternal();

    static constexpr int kItems = 7;
    static constexpr double kCameraSwitchSeconds = 5;
    static constexpr double kClickSeconds = 0.7;
    static constexpr double kNotEnoughMoneySeconds = 1;

protected:
    void Start() override;
    void Update() override;

private:
    Sequence PressButton();
    Sequence NotEnoughMoney();
    Sequence CamraHandler();

    // The four kinds, in the order the panels are set up.
    enum class Kind { Tyre, BackBumper, Light, Hat };
    struct Part;
    Part PartOf(Kind kind);
    void SetUpPanel(Kind kind);
    void Fit(Kind kind);
    void Release(Kind kind);
    void SelectOrPurchase(Kind kind, int32_t number);
};

}  // namespace kerbside
