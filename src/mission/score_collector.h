#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/render_components.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_components.h"
#include "state/shared_flags.h"

namespace kerbside {

class AudioSource;
class CarController;
class CarCustomizer;
struct ItemKind;

// The mission controller of the driving scene, on the player car. It is one class with one
// reflection list, and its work is split by concern so that no file grows past what a reader can
// hold:
//   score_collector.cpp           fields and reflection, set-up, the per-frame order, the commands
//   score_collector_missions.cpp  the mission catalogue, offers, completion, rewards, their sequences
//   score_collector_triggers.cpp  what the car's trigger enters and contacts do
//   score_collector_fuel.cpp      fuel, the countdown, the weather cycle and the headlight
//   score_collector_boarding.cpp  passengers getting in and out
class ScoreCollector : public Behaviour {
    KERBSIDE_TYPE(ScoreCollector)
public:
    // Scene references, in the order the scene fills them.
    Ref<SceneObject> Snow;
    Ref<SceneObject> Rain;
    Ref<SceneObject> HeadLight;
    Ref<SceneObject> RewardText;
    Ref<SceneObject> RewardTextMinus;
    Ref<SceneObject> AdjustmentButton;
    Ref<SceneObject> AdNotAvailablePanel;
    Ref<SceneObject> WeatherPanel;
    Ref<SceneObject> GateOpenSound;
    Ref<SceneObject> WatchAdButton;
    Ref<SceneObject> RefillAlarm;
    Ref<SceneObject> PlayerCar;
    Ref<kerbside::Light> DirecLight;
    std::vector<Ref<SceneObject>> MapMarkerMissionsPoint;
    std::vector<Ref<SceneObject>> MissionsThingsOnMap;
    Ref<Image> SliderImage;
    std::vector<Ref<SceneObject>> Destination;
    std::vector<Ref<SceneObject>> PicKUpPoint;
    std::vector<Ref<SceneObject>> GiftPackMission;
    std::vector<Ref<SceneObject>> DiamondMissionList;
    std::vector<Ref<SceneObject>> PassengerPickUpList;
    std::vector<Ref<SceneObject>> TotalMissionList;
    std::vector<Ref<SceneObject>> PassJoan;
    std::vector<Ref<SceneObject>> CarBackBumper;
    std::vector<Ref<SceneObject>> CarFrontBumper;
    std::vector<Ref<SceneObject>> Light;
    std::vector<std::shared_ptr<const Texture>> TyreTexture;
    Ref<SceneObject> MissionList;
    Ref<SceneObject> CompleteScreen;
    Ref<SceneObject> Checkpoint;
    Ref<SceneObject> MissionDiscriptionMenu;
    Ref<SceneObject> Passenger;
    Ref<SceneObject> Gift;
    Ref<SceneObject> Diamond;
    Ref<SceneObject> MissionFailScreen;
    Ref<SceneObject> PetrolScreen;
    Ref<SceneObject> NotEnoughMoney;
    Ref<SceneObject> RemaningCheckPoints;
    Ref<SceneObject> TimerBox;
    Ref<SceneObject> MusicCkPoint;
    Ref<SceneObject> Door;
    Ref<SceneObject> SittingPossition;
    Ref<SceneObject> CoinImage;
    Ref<SceneObject> AdMayAppearScreen;
    Ref<Text> MinText;
    Ref<Text> SecText;
    Ref<Text> TotalMissionsObject;
    Ref<Text> TotalMissionsObjectDiscription;
    Ref<Text> CashRewarded;
    Ref<Material> Tyre;
    Ref<AudioSource> ButtonS;

    // Shared flags, at home in state/shared_flags.h with who sets and clears each.
    // The car reached an offroad track's destination.
    static constexpr bool& IsDestination = SharedFlags::IsDestination;
    // The car stopped at a passenger pick-up position.
    static constexpr bool& IsPassengerPick = SharedFlags::IsPassengerPick;
    // The first gift-pack or diamond mission is on offer or running.
    static constexpr bool& IsFirstLevel = SharedFlags::IsFirstLevel;

    // The mission, petrol, weather and headlight buttons. Unknown names do nothing.
    void OnWhichMission(const std::string& WhichMission);
    // The case number the button handler gives a name: its place in the table, or -1.
    static int CommandCase(std::string_view name);
    // More mission time after a rewarded video.
    void OnRewardedAd();

    // The mission under way, for those that point the way to it: None also while its offer is
    // still on screen.
    enum class Running { None, GiftPack, Diamond, Passenger };
    Running RunningMission() const {
        if (!ISSelectMission || (MissionDiscriptionMenu && MissionDiscriptionMenu->ActiveSelf()))
            return Running::None;
        if (IsGiftPAckMission) return Running::GiftPack;
        if (IsDiamondMission) return Running::Diamond;
        if (IsPassengerMission) return Running::Passenger;
        return Running::None;
    }
    // The running kind's mission number, which indexes its item groups or passenger sets.
    int32_t MissionNumber(Running kind) const {
        return kind == Running::GiftPack  ? GiftPackMiss
               : kind == Running::Diamond ? DiamondMissionNo
                                          : PassengerMissionNo;
    }
    // The passenger is in the car or on the way to it: the drop point is the way now.
    bool PassengerReached() const { return PossitonOfPassenger; }

    static constexpr float kCoinPenaltySpeed = 10;
    static constexpr int32_t kImpactPenalty = 30;
    // A contact that may cost the impact penalty: a city thing met faster than kCoinPenaltySpeed.
    // OnContact charges a breakaway prop once only; impactsCharged counts what it charged.
    static bool CostsCoins(const Contact& contact);
    // Impact penalties charged in this scene, for the mission summary to count from.
    int32_t impactsCharged = 0;
    static constexpr int kPetrolPrice = 500;
    static constexpr int kPartVariants = 7;

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(SceneObject& other) override;
    void OnContact(const Contact& contact) override;

private:
    // Part numbers and mission numbers come from the store and index scene arrays: an entry
    // that is not there is logged and skipped.
    SceneObject* Entry(const std::vector<Ref<SceneObject>>& list, int index, const char* listName) const;
    void SetMarkers(const std::vector<Ref<SceneObject>>& objects, bool enabled) const;
    void Freeze(bool frozen) const;
    void Click() const;
    // Adds to the wallet's balance (held within 32 bits) and stores it; false without a wallet.
    bool ChangeCoins(int32_t coins);

    // What the buttons do, step by step (score_collector.cpp).
    void StartTimeTrial();
    void EndMission();
    void AcceptOffer();
    void DeclineOffer();
    void ClosePetrolScreen();
    void BuyPetrol();
    // A rewarded video for more mission time, or with `forPetrol` for petrol.
    void AskRewardedAd(bool forPetrol);
    // Rain or snow: the sun goes.
    void ChooseFallingWeather(const Ref<SceneObject>& weather);
    void ChooseChangingWeather();
    void ChooseClearWeather();

    // score_collector_missions.cpp
    void OfferGiftPack();
    void OfferDiamond();
    void OfferItems(const ItemKind& kind, const std::vector<Ref<SceneObject>>& groups, int32_t n);
    void OfferPassenger();
    void CompleteMission();
    void EndCountdown();
    void EndDeclinedOffer();
    void HideMissionGroups();
    void ShowProgress();
    void RelayAdvertResults();
    Sequence CompleteC();
    Sequence FailC();
    Sequence NomissThings();
    Sequence OnMapObjects();
    Sequence NoAdAvailablePanel();
    Sequence NotEnoughMoneyC();
    Sequence RewardTextEnable();
    Sequence RewardTextMinusEnable();
    Sequence MusicCheckPoint();
    Sequence ShowFor(Ref<SceneObject> notice, double seconds);
    Sequence CoinNotice(Ref<SceneObject> notice);

    // score_collector_triggers.cpp
    void ReactToTrigger(SceneObject& other);

    // score_collector_fuel.cpp
    Sequence PetrolSlider();
    Sequence Refill();
    Sequence TimerForLevel();
    void WeatherCycle();
    void ToggleHeadLight();

    // score_collector_boarding.cpp
    void ShowPassengerDistance();
    Sequence PassengerCont();

    Ref<CarCustomizer> custmizer;
    Ref<CarController> CarControl;
    float TimerForWeather = 0;
    bool IsPetrol = false;
    bool IsTime = false;
    bool IsHeadLight = false;
    int32_t objectCounter = 0;
    int32_t TotalCounter = 0;
    int32_t CollectPointCounter = 0;
    bool ISSelectMission = false;
    bool IsWeather = false;
    int32_t Timer = 0;
    int32_t MissionReward = 0;
    int32_t GiftPackMiss = 0;
    int32_t DiamondMissionNo = 0;
    int32_t PassengerMissionNo = 0;
    int32_t WhichTyreNo = 1;
    int32_t WhichFrontBumper = 1;
    int32_t WhichBackBumper = 1;
    int32_t WhichLight = 1;
    bool IsGiftPAckMission = false;
    bool IsDiamondMission = false;
    bool IsPassengerMission = false;
    bool PossitonOfPassenger = false;
    bool IsAdForPetrol = false;
    bool IsAdForCoins = false;

    // Each countdown belongs to one mission: a countdown whose mission ended (completed, declined,
    // "Ok", a new offer) stops at its next step instead of failing a mission that is not running.
    uint32_t countdownMission_ = 0;
    // A declined offer's groups go a second after the decline, or at once when a new offer comes
    // sooner: hidden later, they would take the new offer's items with them.
    uint32_t offers_ = 0;
    bool declinePending_ = false;
};

}  // namespace kerbside
