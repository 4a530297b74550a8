/*
 * Runs the driving scene's mission controller: set-up, the checks made on each frame, and the
 * mission, petrol, advert and weather buttons. Start loads the stored part, fuel and mission
 * numbers, and corrects those that could not serve as an index or a fill level. Update then
 * watches the flags and counters that the buttons set, so accepting an offer only raises requests
 * that the next frames act on. A button name becomes a table position, then a Command, then one
 * handler. Leaving a screen takes two steps, restoring the engine's time scale and unfreezing the
 * car, and the handlers that return to driving do both.
 */
#include "mission/score_collector.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "mission/passenger_pick_up.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/command_table.h"
#include "platform/engine/engine.h"
#include "platform/engine/map_marker.h"
#include "platform/engine/physics_components.h"
#include "platform/store/prefs_store.h"
#include "platform/vehicle/car_controller.h"
#include "services/ads_manager.h"
#include "state/car_customizer.h"
#include "state/coin_balance.h"
#include "state/scene_numbers.h"
#include "state/scene_refs.h"
#include "state/shared_flags.h"

namespace kerbside {

KERBSIDE_REFLECT(ScoreCollector, Behaviour) {
    KERBSIDE_FIELDS(Snow, Rain, HeadLight, RewardText, RewardTextMinus, AdjustmentButton, AdNotAvailablePanel,
                    WeatherPanel, GateOpenSound, WatchAdButton, RefillAlarm, PlayerCar, TimerForWeather,
                    DirecLight, MapMarkerMissionsPoint, MissionsThingsOnMap, SliderImage, custmizer, IsPetrol,
                    IsTime, IsHeadLight, Destination, PicKUpPoint, GiftPackMission, DiamondMissionList,
                    PassengerPickUpList, TotalMissionList, PassJoan, CarBackBumper, CarFrontBumper, Light);
    // Shown as a list of texture names. A missing texture still adds an empty Value, so a position
    // in the list stays equal to its index in TyreTexture.
    t.Property("TyreTexture", ArgKind::Other, [](ScoreCollector& s) {
        ValueList names;
        for (const auto& texture : s.TyreTexture) names.push_back(texture ? Value(texture->name) : Value());
        return Value(std::move(names));
    });
    KERBSIDE_FIELDS(MissionList, CompleteScreen, Checkpoint, MissionDiscriptionMenu, Passenger, Gift, Diamond,
                    MissionFailScreen, PetrolScreen, NotEnoughMoney, RemaningCheckPoints, TimerBox,
                    MusicCkPoint, Door, SittingPossition, CoinImage, AdMayAppearScreen, objectCounter,
                    TotalCounter, CollectPointCounter, ISSelectMission, IsWeather, Timer, MinText, SecText,
                    TotalMissionsObject, TotalMissionsObjectDiscription, CashRewarded, Tyre, MissionReward,
                    GiftPackMiss, DiamondMissionNo, PassengerMissionNo, WhichTyreNo, WhichFrontBumper,
                    WhichBackBumper, WhichLight, IsGiftPAckMission, IsDiamondMission, IsPassengerMission,
                    PossitonOfPassenger, IsAdForPetrol, IsAdForCoins, CarControl, ButtonS, impactsCharged);
    KERBSIDE_STATICS(IsDestination, IsPassengerPick, IsFirstLevel);
    KERBSIDE_OPS(OnWhichMission, OnRewardedAd);
    KERBSIDE_ROUTINES(CompleteC, FailC, NomissThings, OnMapObjects, NoAdAvailablePanel, NotEnoughMoneyC,
                      RewardTextEnable, RewardTextMinusEnable, MusicCheckPoint, PetrolSlider, Refill,
                      TimerForLevel, PassengerCont);
}

namespace {

// The button names in case order, and the cases by name.
constexpr std::array<std::string_view, 14> kCommandNames = {"TimeTrial",
                                                            "Restart",
                                                            "Ok",
                                                            "OnMissionAccept",
                                                            "OnNoMissionClick",
                                                            "OnPetrolClose",
                                                            "OnBuyPetrol",
                                                            "OnHeadLightClick",
                                                            "RewardedAd",
                                                            "WatchAdForPetrol",
                                                            "Rain",
                                                            "Snow",
                                                            "Auto",
                                                            "NotInterested"};
// The enumerators stand in the same order as kCommandNames, because OnWhichMission casts a table
// position straight to a Command. "Ok" is at position 2, for example, and so is Command::Ok. A new
// button needs its name and its enumerator at the same place in both lists.
enum class Command {
    TimeTrial,
    Restart,
    Ok,
    AcceptMission,
    DeclineMission,
    ClosePetrol,
    BuyPetrol,
    HeadLight,
    RewardedAd,
    WatchAdForPetrol,
    Rain,
    Snow,
    AutoWeather,
    NotInterested
};
// NotInterested is 13, so 14 names are required. This compares lengths only, so the matching order
// has to be kept by hand, and a command added after NotInterested has to replace it here.
static_assert(kCommandNames.size() == size_t(Command::NotInterested) + 1);

// Built on the first call and kept for the program's life, so repeated button presses share one
// table.
const CommandTable& Commands() {
    static const CommandTable table(kCommandNames);
    return table;
}

// Start pairs these with its counters by position: passenger, gift pack, diamond. Reordering one
// list without the other would load a count into the wrong kind of mission.
constexpr const char* kMissionKeys[] = {"PassengerMissionNo", "GiftPackMissionNo", "DiamondPackMissionNo"};

}  // namespace

int ScoreCollector::CommandCase(std::string_view name) {
    return Commands().CaseOf(name);
}

SceneObject* ScoreCollector::Entry(const std::vector<Ref<SceneObject>>& list, int index,
                                   const char* listName) const {
    return SceneEntry(list, index, "ScoreCollector", listName, GetLog());
}

// Switches the marker component only; whether the object itself is active does not change. Empty
// references and objects without a marker are passed over.
void ScoreCollector::SetMarkers(const std::vector<Ref<SceneObject>>& objects, bool enabled) const {
    for (const auto& object : objects)
        if (object)
            if (auto* marker = object->GetComponent<MapMarker>()) marker->enabled = enabled;
}

// A kinematic body is not moved by forces, which holds the car in place while a screen is open.
// Without a car or a body the call does nothing.
void ScoreCollector::Freeze(bool frozen) const {
    if (!PlayerCar) return;
    if (auto* body = PlayerCar->GetComponent<RigidBody>()) body->kinematic = frozen;
}

void ScoreCollector::Click() const {
    if (ButtonS) ButtonS->Play();
}

// Takes a signed amount: with a balance of 1200, passing -500 stores 700. It does not ask whether
// the balance covers the amount, so a caller that spends has to compare first, as BuyPetrol does.
bool ScoreCollector::ChangeCoins(int32_t coins) {
    if (!custmizer) return false;
    custmizer->TotalMoney = ChangedBalance(custmizer->TotalMoney, coins);
    // Commit the coin total: stored, then read back into the wallet and its display.
    Prefs().SetInt(CarCustomizer::kCoinsKey, custmizer->TotalMoney);
    // Has to come after the write, since a refresh from the store before it would bring the old
    // total back.
    custmizer->RefreshWallet();
    return true;
}

void ScoreCollector::Start() {
    // A one-time request: cleared as it is read, so a later reload of the scene does not open the
    // weather panel again unless the flag is set anew.
    if (SharedFlags::ISWeatherr) {
        SharedFlags::ISWeatherr = false;
        SetActive(WeatherPanel, true);
    }
    Engine& engine = Owner().GetEngine();
    // Restart loads the scene without touching the time scale, so a scene left while paused gets
    // its normal speed back here.
    engine.Time().timeScale = 1.0;
    CarControl = engine.FindObjectOfType<CarController>();
    if (!SharedFlags::WhichLevel) StartSequence(OnMapObjects());

    PrefsStore& prefs = Prefs();
    // Holds the field by reference, so the loop below corrects the member itself and not a copy.
    struct Fitted {
        int32_t& number;
        const char* key;
    };
    for (Fitted part : {Fitted{WhichTyreNo, "CurrentTyre"}, Fitted{WhichFrontBumper, "CurrentHat"},
                        Fitted{WhichLight, "CurrentLight"}, Fitted{WhichBackBumper, "CurrentBackBumper"}}) {
        // A key that was never stored gives 0, which fails the range test like any bad number: 0
        // and 8 both become part 1, while 7 is kept. Only the field is corrected; the store keeps
        // what it had.
        part.number = prefs.GetInt(part.key, 0);
        // A stored part number outside the seven parts would index past the models: fit part 1.
        if (part.number >= 1 && part.number <= kPartVariants) continue;
        GetLog().Write(std::string("Stored ") + part.key + " " + std::to_string(part.number) +
                       " is not a part number; part 1 is fitted");
        part.number = 1;
    }
    // Part numbers count from 1 and the scene arrays from 0, so part 3 is entry 2. These lines
    // rely on the loop above having brought the numbers into range.
    if (SceneObject* o = Entry(CarBackBumper, WhichBackBumper - 1, "CarBackBumper")) o->SetActive(true);
    if (SceneObject* o = Entry(CarFrontBumper, WhichFrontBumper - 1, "CarFrontBumper")) o->SetActive(true);
    if (SceneObject* o = Entry(Light, WhichLight - 1, "Light")) o->SetActive(true);
    if (Tyre) {
        size_t i = size_t(WhichTyreNo - 1);
        // The part number is at least 1 by now, so the subtraction cannot go below zero before the
        // cast. The size is still tested, as the scene may list fewer textures than there are part
        // numbers.
        if (i < TyreTexture.size() && TyreTexture[i])
            Tyre->mainTexture = TyreTexture[i];
        else
            GetLog().Write("ScoreCollector.TyreTexture has no entry " + std::to_string(i));
    }

    // Without a wallet in the scene, ChangeCoins returns false and BuyPetrol goes to the
    // not-enough-money notice.
    custmizer = engine.FindObjectOfType<CarCustomizer>();
    // With no stored level the slider keeps the fill the scene gave it.
    if (SliderImage && prefs.HasKey("Fuel")) {
        // A level that is not a number is one the game never writes: the tank is full, as when
        // none is stored, and the real number is what goes back.
        const float fuel = prefs.GetFloat("Fuel", 0);
        // Refuses infinities as well as NaN.
        if (std::isfinite(fuel))
            SliderImage->SetFill(fuel);
        else
            GetLog().Write("Stored Fuel is not a number; the tank is full");
    }

    int32_t* counters[] = {&PassengerMissionNo, &GiftPackMiss, &DiamondMissionNo};
    for (int i = 0; i < 3; ++i) {
        if (prefs.HasKey(kMissionKeys[i])) {
            *counters[i] = prefs.GetInt(kMissionKeys[i], 0);
            // The game counts up from 0; below it a mission would have nothing to collect and
            // complete at once. Such a count is read, and kept, as the first mission.
            if (*counters[i] < 0) {
                // Has to be written before the counter is set to 0, or the log would show the
                // corrected number.
                GetLog().Write(std::string("Stored ") + kMissionKeys[i] + " " + std::to_string(*counters[i]) +
                               " is below the first mission; mission 1 is offered");
                *counters[i] = 0;
                // Update tests the stored number and not the field, so both have to be put right
                // together.
                prefs.SetInt(kMissionKeys[i], 0);
            }
        } else {
            *counters[i] = 0;
            prefs.SetInt(kMissionKeys[i], 0);
        }
    }
}

void ScoreCollector::Update() {
    if (IsWeather) WeatherCycle();

    // A counter at its limit starts its kind again, in a fresh driving scene.
    PrefsStore& prefs = Prefs();
    // The wrap check below runs on each frame, before the mission checks, so those already see a
    // counter that was set back to 0.
    Engine& engine = Owner().GetEngine();
    // Joins a store key to the member that mirrors it, so that both are reset in one pass.
    struct Wrap {
        const char* key;
        int32_t& counter;
        int32_t limit;
    };
    for (Wrap w :
         {Wrap{"DiamondPackMissionNo", DiamondMissionNo, 5}, Wrap{"GiftPackMissionNo", GiftPackMiss, 5},
          Wrap{"PassengerMissionNo", PassengerMissionNo, 4}}) {
        // The limit is the first number past the last mission: with a limit of 5, missions 0 to 4
        // are played and a stored 5 starts again at 0.
        if (prefs.GetInt(w.key, 0) < w.limit) continue;
        w.counter = 0;
        engine.LoadScene(kDrivingScene);
        // Without this the stored number would stay at its limit, and the check would ask for the
        // scene again.
        prefs.SetInt(w.key, 0);
    }

    // Stands outside the mission test below, so it is started on each frame in free roam as well.
    StartSequence(PetrolSlider());

    // This gate is needed because both counters begin at 0: without it they would count as equal,
    // and a mission would complete before one was accepted.
    if (ISSelectMission) {
        if (objectCounter == TotalCounter) CompleteMission();
        if (IsPassengerMission) ShowPassengerDistance();
        if (passengerPickUp::IsPassengerSit) {
            // Cleared before the sequence starts, so one passenger sitting down starts one
            // boarding sequence and not another on the next frame.
            passengerPickUp::IsPassengerSit = false;
            StartSequence(PassengerCont());
        }
    }

    // AcceptOffer raises IsTime, and the countdown begins on the first frame that finds the box
    // visible. Until then the request waits; clearing it here keeps a second countdown from
    // starting on the next frame.
    if (TimerBox && TimerBox->ActiveInHierarchy() && IsTime) {
        IsTime = false;
        StartSequence(TimerForLevel());
    }

    RelayAdvertResults();
}

void ScoreCollector::OnWhichMission(const std::string& WhichMission) {
    const int number = CommandCase(WhichMission);
    // Leaves before the click, so an unknown name makes no sound either.
    if (number == CommandTable::kNoCase) return;
    const Command command = Command(number);
    if (command != Command::TimeTrial) Click();
    switch (command) {
        case Command::TimeTrial:
            StartTimeTrial();
            break;
        case Command::Restart:
            GetEngine().LoadScene(kDrivingScene);
            break;
        case Command::Ok:
            EndMission();
            break;
        case Command::AcceptMission:
            AcceptOffer();
            break;
        case Command::DeclineMission:
            DeclineOffer();
            break;
        case Command::ClosePetrol:
            ClosePetrolScreen();
            break;
        case Command::BuyPetrol:
            BuyPetrol();
            break;
        case Command::HeadLight:
            ToggleHeadLight();
            break;
        case Command::RewardedAd:
            AskRewardedAd(false);
            break;
        case Command::WatchAdForPetrol:
            AskRewardedAd(true);
            break;
        case Command::Rain:
            ChooseFallingWeather(Rain);
            break;
        case Command::Snow:
            ChooseFallingWeather(Snow);
            break;
        case Command::AutoWeather:
            ChooseChangingWeather();
            break;
        case Command::NotInterested:
            ChooseClearWeather();
            break;
        default:
            break;
    }
}

// Sets the figures and shows the clock texts, no more. The countdown waits for IsTime and the
// completion check for ISSelectMission, neither of which is raised here.
void ScoreCollector::StartTimeTrial() {
    Timer = 100;
    TotalCounter = 8;
    if (MinText) MinText->enabled = true;
    if (SecText) SecText->enabled = true;
}

// "Ok" on the complete or fail screen: back to free roam with the mission points on the map.
void ScoreCollector::EndMission() {
    // Hides the groups of all kinds, so the handler need not know which mission has just ended.
    for (const auto& group : TotalMissionList) SetActive(group, false);
    for (const auto& point : MapMarkerMissionsPoint) {
        if (!point) continue;
        // The marker and its object are switched separately, so both are turned on to bring the
        // point back.
        if (auto* marker = point->GetComponent<MapMarker>()) marker->enabled = true;
        point->SetActive(true);
    }
    IsFirstLevel = false;
    Freeze(false);
    GetEngine().Time().timeScale = 1.0;
    SetActive(Passenger, false);
    SetActive(Diamond, false);
    SetActive(Gift, false);
    // The next mission counts its items from 0; a leftover count would bring it closer to
    // completion before anything was collected.
    objectCounter = 0;
    // The mission is over whatever its kind: a later completion must not advance this one.
    IsPassengerMission = false;
    IsGiftPAckMission = false;
    IsDiamondMission = false;
    ISSelectMission = false;
    EndCountdown();
    SetActive(CompleteScreen, false);
    SetActive(MissionFailScreen, false);
    SetActive(Checkpoint, true);
    SetActive(RemaningCheckPoints, false);
    SetActive(TimerBox, false);
    // Hidden while a passenger gets in: a ride that ended before they were seated would
    // leave it hidden for good.
    SetActive(AdjustmentButton, true);
}

void ScoreCollector::AcceptOffer() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
    SetActive(MissionDiscriptionMenu, false);
    SetActive(Checkpoint, false);
    GetEngine().Time().timeScale = 1.0;
    SetActive(RemaningCheckPoints, true);
    // Has to be visible for Update to act on the IsTime request made below.
    SetActive(TimerBox, true);
    Freeze(false);
    StartSequence(OnMapObjects());
    IsTime = true;
    // From here on Update compares the item counters and, on a passenger ride, shows the distance.
    ISSelectMission = true;
    if (DiamondMissionNo == 0 || GiftPackMiss == 0) SetMarkers(MissionsThingsOnMap, true);
}

void ScoreCollector::DeclineOffer() {
    GetEngine().Time().timeScale = 1.0;
    SetActive(Checkpoint, true);
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
    SetActive(MissionDiscriptionMenu, false);
    SetActive(Passenger, false);
    SetActive(Diamond, false);
    SetActive(Gift, false);
    IsGiftPAckMission = false;
    IsDiamondMission = false;
    IsPassengerMission = false;
    // Back to free roam: a declined offer is not completed by its items taken on the way.
    ISSelectMission = false;
    EndCountdown();
    Freeze(false);
    IsFirstLevel = false;
    // Unlike EndMission, this handler does not hide the item groups itself. They go a second later
    // through this sequence, or sooner if a new offer arrives.
    StartSequence(NomissThings());
}

// Closes without a purchase: no coins are taken, IsPetrol stays as it was and the engine is not
// started.
void ScoreCollector::ClosePetrolScreen() {
    SetActive(PetrolScreen, false);
    Freeze(false);
    GetEngine().Time().timeScale = 1.0;
}

void ScoreCollector::BuyPetrol() {
    Engine& engine = GetEngine();
    // A balance of exactly 500 buys petrol and leaves 0, while 499 brings the notice. A missing
    // wallet is treated as too little money. Both outcomes let the game run on.
    if (!custmizer || custmizer->TotalMoney < kPetrolPrice) {
        SetActive(PetrolScreen, false);
        engine.Time().timeScale = 1.0;
        Freeze(false);
        StartSequence(NotEnoughMoneyC());
        return;
    }
    ChangeCoins(-kPetrolPrice);
    // The slider is not touched here; the purchase is only noted in this flag.
    IsPetrol = true;
    engine.Time().timeScale = 1.0;
    Freeze(false);
    SetActive(PetrolScreen, false);
    if (CarControl) CarControl->StartEngine();
}

// Exactly one of the two flags is true afterwards: asking for petrol after asking for coins leaves
// only IsAdForPetrol set. They are set before the advert is requested, so its result finds them in
// place. Without an AdsManager the flags still change but no advert is requested.
void ScoreCollector::AskRewardedAd(bool forPetrol) {
    // The reward goes to what the player asked for last.
    IsAdForCoins = !forPetrol;
    IsAdForPetrol = forPetrol;
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardedAdMirel();
}

// The light stays at 0 until something raises it again, as ChooseClearWeather does by setting 1.
void ScoreCollector::ChooseFallingWeather(const Ref<SceneObject>& weather) {
    SetActive(weather, true);
    if (DirecLight) DirecLight->intensity = 0;
    SetActive(WeatherPanel, false);
}

// Changes no weather itself: Update calls WeatherCycle on each frame while IsWeather is true.
void ScoreCollector::ChooseChangingWeather() {
    IsWeather = true;
    SetActive(WeatherPanel, false);
}

// Switches both kinds off without asking which was on, so it also works when neither was.
void ScoreCollector::ChooseClearWeather() {
    SetActive(Snow, false);
    SetActive(Rain, false);
    if (DirecLight) DirecLight->intensity = 1;
    SetActive(WeatherPanel, false);
}

}  // namespace kerbside
