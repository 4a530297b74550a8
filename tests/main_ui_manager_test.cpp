/*
 * Runs MainUIManager inside a small built garage scene and checks what it leaves behind: stored
 * values, labels, buttons, models, cameras and log lines. A test first writes the stored values it
 * needs, then calls Start(), which loads the scene through Build and runs one frame. After that it
 * calls the shop directly and lets time pass with RunFor. The ShopKindTest cases repeat the same
 * checks for each entry of kKinds, while the ShopTest cases cover a missing price and the cameras.
 * The store and the static flags of MainUIManager are shared state, so each test gets a new world
 * and reset statics.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "garage/main_ui_manager.h"
#include "platform/engine/animator.h"
#include "platform/engine/log.h"
#include "scenes/game_scenes.h"
#include "state/game_manager.h"
#include "support/recorder.h"

namespace kerbside::testing {
namespace {

using SelectOp = void (MainUIManager::*)(int32_t);

// What differs between the four kinds of part, as the tests see them.
struct Kind {
    const char* name;
    // Builds the store keys, such as "CurrentHat" and "Hat3IsUnlocked", and the object names, and
    // is the key of the buttons and models maps. It can differ from name: the front bumper is
    // stored under "Hat".
    const char* prefix;
    SelectOp select;
    bool hasModels;  // tyres are fitted by texture
};

// The order matters in one place: AMissingPriceCostsNothing takes kKinds[0] to be the tyres.
const Kind kKinds[] = {
    {"Tyre", "Tyre", &MainUIManager::SelectOrPurchaseTyre, false},
    {"FrontBumper", "Hat", &MainUIManager::SelectOrPurchaseHats, true},
    {"BackBumper", "BackBumper", &MainUIManager::SelectOrPurchaseBackBumper, true},
    {"Light", "Light", &MainUIManager::SelectOrPurchaseLight, true},
};

// A garage with the shop's references: seven buttons per kind, each with a "Select" child whose
// label sits one level below it, a "Price" child with its text and a hidden "Outline"; hidden
// models; seven tyre textures; the three cameras with the close-up animator. Unless told
// otherwise the start-up defaults are written first, as on a first run.
class ShopTest : public ::testing::Test {
public:
    void SetUp() override {
        RegisterGameTypes();
        TypeRegistry::ResetStatics();
        // The lambda runs when the scene is loaded, not here, so a test can still change defaults
        // and the store between SetUp and Start().
        world = std::make_unique<TestWorld>(
            std::vector<SceneDefinition>{{"Sample", [this](Engine& e) { Build(e); }}});
    }
    void TearDown() override {
        // The world goes first, so the statics are reset once its components are gone. The raw
        // pointers of the fixture are invalid from here on.
        world.reset();
        TypeRegistry::ResetStatics();
    }

    // Build fills shop, buttons and the other pointers, so they can be used only after this call.
    // Stored values meant for start-up must be written before it.
    void Start() {
        world->engine.LoadScene(0);
        world->Frames(1);
    }
    void RunFor(double seconds) {
        // The small tolerance keeps rounding from adding a frame. For 0.8, eight additions of 0.1
        // give slightly less than 0.8, so a plain t < seconds would run a ninth frame.
        for (double t = 0; t < seconds - 1e-9; t += 0.1) world->engine.RunFrame(0.1);
    }

    // Items count from 1 as in the shop, so item 3 is index 2. The index is unchecked: n must lie
    // between 1 and kItems.
    Button& Btn(const Kind& kind, int n) { return *buttons[kind.prefix][size_t(n - 1)]; }
    Text& Label(const Kind& kind, int n) {
        return *Btn(kind, n).Owner().FindChild("Select/Label")->GetComponent<Text>();
    }
    SceneObject& Child(const Kind& kind, int n, const char* name) {
        return *Btn(kind, n).Owner().FindChild(name);
    }
    const std::string& Price(const Kind& kind, int n) {
        return Child(kind, n, "Price").GetComponent<Text>()->text;
    }
    // Whether item n is on the showroom car.
    bool OnCar(const Kind& kind, int n) {
        // Compares the texture pointers, not their contents. The one tyre material holds a single
        // texture, so fitting a tyre replaces the one before.
        if (!kind.hasModels) return tyre->mainTexture == textures[size_t(n - 1)];
        return models[kind.prefix][size_t(n - 1)]->ActiveSelf();
    }
    void Select(const Kind& kind, int n) { (shop->*kind.select)(n); }

    // The look of a fitted item, and of an owned item that is not fitted.
    void ExpectFitted(const Kind& kind, int n) {
        // The trace puts the kind and item into each failure message; otherwise a failure would
        // point only at this helper, which many tests call.
        SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(n) + " fitted");
        EXPECT_EQ(Label(kind, n).text, "SELECTED");
        EXPECT_EQ(Label(kind, n).color, (Color{0, 0, 0, 1}));
        EXPECT_TRUE(Child(kind, n, "Select").ActiveSelf());
        EXPECT_TRUE(Child(kind, n, "Outline").ActiveSelf());
        EXPECT_FALSE(Child(kind, n, "Price").ActiveSelf());
        // A fitted item cannot be clicked again until another one takes its place.
        EXPECT_FALSE(Btn(kind, n).interactable);
        EXPECT_TRUE(OnCar(kind, n));
    }
    void ExpectReleased(const Kind& kind, int n) {
        SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(n) + " released");
        EXPECT_EQ(Label(kind, n).text, "SELECT");
        EXPECT_EQ(Label(kind, n).color, (Color{1, 1, 1, 1}));
        EXPECT_FALSE(Child(kind, n, "Outline").ActiveSelf());
        EXPECT_TRUE(Btn(kind, n).interactable);
        // Tyres have no model to switch off, so only the other kinds are checked for leaving the
        // car.
        if (kind.hasModels) {
            EXPECT_FALSE(OnCar(kind, n));
        }
    }

    PrefsStore& Store() { return world->store; }
    bool Logged(const std::string& line) { return world->engine.GetLog().Contains(line); }

    // Read by Build, so it has to be cleared before Start() to have an effect.
    bool defaults = true;
    std::unique_ptr<TestWorld> world;
    MainUIManager* shop = nullptr;
    // Both maps are keyed by Kind::prefix, with item n at index n - 1. The models map gets no
    // items for tyres.
    std::map<std::string, std::vector<Button*>> buttons;
    std::map<std::string, std::vector<SceneObject*>> models;
    std::shared_ptr<Material> tyre;
    std::vector<std::shared_ptr<const Texture>> textures;
    SceneObject *mainCam = nullptr, *rotateCam = nullptr, *animatedCam = nullptr, *sound = nullptr;
    Animator* camFlags = nullptr;
    Text *notEnough = nullptr, *money = nullptr;

private:
    void Build(Engine& e) {
        // Without this object the store holds no prices and no owned items, which is what
        // AMissingPriceCostsNothing relies on.
        if (defaults) e.CreateObject("GameManager").AddComponent<GameManager>();
        mainCam = &e.CreateObject("MainCam");
        rotateCam = &e.CreateObject("RotateCam");
        rotateCam->SetActive(false);
        animatedCam = &e.CreateObject("AnimatedCam");
        animatedCam->SetActive(false);
        camFlags = &animatedCam->AddComponent<Animator>();
        sound = &e.CreateObject("ButtonSound");
        sound->SetActive(false);
        notEnough = &e.CreateObject("NotEnoughMoneyText").AddComponent<Text>();
        // Only the component is off; its object stays active, and the short balance test tells the
        // two apart.
        notEnough->enabled = false;
        money = &e.CreateObject("TotalMoneyText").AddComponent<Text>();
        tyre = std::make_shared<Material>("Tyre");
        // Emptied first, as are the maps below, so that loading the scene again would not leave
        // old entries in front of the new ones.
        textures.clear();
        for (int n = 1; n <= MainUIManager::kItems; ++n)
            textures.push_back(
                std::make_shared<const Texture>(Texture{"tyre" + std::to_string(n), 0, 0, {}}));

        buttons.clear();
        models.clear();
        for (const Kind& kind : kKinds) {
            // The part panels are closed as the garage starts; the shop fills them all the same.
            SceneObject& panel = e.CreateObject(std::string(kind.prefix) + "Panel");
            // Since the parent is off, the checks read ActiveSelf, the switch of each child
            // itself, rather than whether it is shown.
            panel.SetActive(false);
            for (int n = 1; n <= MainUIManager::kItems; ++n) {
                SceneObject& b = e.CreateObject(std::string(kind.prefix) + std::to_string(n), &panel);
                buttons[kind.prefix].push_back(&b.AddComponent<Button>());
                // The inner call creates "Select" under the button and the outer one puts "Label"
                // under that, giving the path "Select/Label" that Label() looks up.
                e.CreateObject("Label", &e.CreateObject("Select", &b)).AddComponent<Text>();
                e.CreateObject("Price", &b).AddComponent<Text>();
                e.CreateObject("Outline", &b).SetActive(false);
                if (!kind.hasModels) continue;
                SceneObject& model = e.CreateObject(std::string(kind.prefix) + "Model" + std::to_string(n));
                model.SetActive(false);
                models[kind.prefix].push_back(&model);
            }
        }

        // The component is added before its references are set. They are all in place when Build
        // returns, ahead of the frame that Start() runs.
        shop = &e.CreateObject("MainUIManager").AddComponent<MainUIManager>();
        shop->Tyre = tyre.get();
        // The copied list shares the same texture objects, which is what lets OnCar compare
        // pointers.
        shop->TyreTexture = textures;
        shop->MainCam = mainCam;
        shop->RotateCam = rotateCam;
        shop->AnimatedCam = animatedCam;
        shop->ButtonSound = sound;
        // Turns the raw pointers into references in the same order, so index 0 stays item 1 for
        // the shop too.
        auto refs = [](const std::vector<Button*>& list) {
            return std::vector<Ref<Button>>(list.begin(), list.end());
        };
        auto objects = [](const std::vector<SceneObject*>& list) {
            return std::vector<Ref<SceneObject>>(list.begin(), list.end());
        };
        shop->WitchHatBtns = refs(buttons["Hat"]);
        shop->WhichLightButton = refs(buttons["Light"]);
        shop->WhichBackBumperButton = refs(buttons["BackBumper"]);
        shop->WhichTyreButton = refs(buttons["Tyre"]);
        shop->WitchHats = objects(models["Hat"]);
        shop->WhichLight = objects(models["Light"]);
        shop->WhichBackBumper = objects(models["BackBumper"]);
        shop->NotEnoughMoneyText = notEnough;
        shop->TotalMoneyText = money;
    }
};

class ShopKindTest : public ShopTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(ShopKindTest, FirstRunFitsItemOneAndOffersTheOthersAtTheirPrices) {
    const Kind& kind = GetParam();
    Start();
    ExpectFitted(kind, 1);
    EXPECT_EQ(Store().GetInt(std::string("Current") + kind.prefix), 1);
    const char* prices[] = {"75", "150", "225", "300", "375", "450"};
    for (int n = 2; n <= MainUIManager::kItems; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Label(kind, n).text, "BUY");
        EXPECT_TRUE(Child(kind, n, "Price").ActiveSelf());
        // Item 1 is already owned, so the list begins with item 2: prices[0] is 75, and item 3
        // finds 150 at index 1.
        EXPECT_EQ(Price(kind, n), prices[n - 2]);
        EXPECT_FALSE(Child(kind, n, "Outline").ActiveSelf());
        EXPECT_FALSE(OnCar(kind, n));
    }
}

TEST_P(ShopKindTest, ExactBalanceBuysAndFitsTheItemAndReleasesThePreviousOne) {
    const Kind& kind = GetParam();
    // Exactly the price of item 3, so 150 - 150 leaves 0. A shop that demanded more than the price
    // would fail here.
    Store().SetInt("TotalCurrency", 150);
    Start();
    Select(kind, 3);

    EXPECT_EQ(Store().GetInt("TotalCurrency"), 0);
    EXPECT_EQ(Store().GetText(std::string(kind.prefix) + "3IsUnlocked"), "Yes");
    EXPECT_EQ(Store().GetInt(std::string("Current") + kind.prefix), 3);
    EXPECT_EQ(money->text, "0");
    EXPECT_TRUE(Logged("Purchase And Select"));
    ExpectFitted(kind, 3);
    ExpectReleased(kind, 1);
    // Checks both ways: the line must be there for "Hat" and must be absent for the other kinds.
    EXPECT_EQ(Logged("vv 3"), std::string(kind.prefix) == "Hat");

    // The click sounds for its own time only.
    EXPECT_TRUE(sound->ActiveSelf());
    RunFor(0.8);
    EXPECT_FALSE(sound->ActiveSelf());
}

TEST_P(ShopKindTest, ShortBalanceLeavesTheItemAsItWasAndShowsTheTextForASecond) {
    const Kind& kind = GetParam();
    // One coin short of the 150 that item 3 costs.
    Store().SetInt("TotalCurrency", 149);
    Start();
    Select(kind, 3);

    EXPECT_EQ(Store().GetInt("TotalCurrency"), 149);
    EXPECT_EQ(Store().GetText(std::string(kind.prefix) + "3IsUnlocked"), "No");
    EXPECT_EQ(Label(kind, 3).text, "BUY");
    ExpectFitted(kind, 1);
    EXPECT_TRUE(Logged("Not Enough Coins"));
    EXPECT_FALSE(Logged("Purchase And Select"));
    // The text itself is switched, not its object.
    EXPECT_TRUE(notEnough->enabled);
    EXPECT_TRUE(notEnough->Owner().ActiveSelf());
    // Checks at 0.9 and 1.1 seconds lie on either side of the one-second limit, so rounding in the
    // 0.1 steps cannot decide the result.
    RunFor(0.9);
    EXPECT_TRUE(notEnough->enabled);
    RunFor(0.2);
    EXPECT_FALSE(notEnough->enabled);
    EXPECT_TRUE(notEnough->Owner().ActiveSelf());
}

TEST_P(ShopKindTest, AnOwnedItemIsFittedForNothing) {
    const Kind& kind = GetParam();
    Store().SetText(std::string(kind.prefix) + "5IsUnlocked", "Yes");
    Start();
    EXPECT_EQ(Label(kind, 5).text, "SELECT");
    EXPECT_FALSE(Child(kind, 5, "Price").ActiveSelf());

    Select(kind, 5);
    ExpectFitted(kind, 5);
    ExpectReleased(kind, 1);
    // Item 5 has a price of 300 and the balance is 0, so this selection succeeds only because the
    // item is owned.
    EXPECT_EQ(Store().GetInt("TotalCurrency"), 0);
    EXPECT_FALSE(Logged("Purchase And Select"));

    // Back to the first: the fifth is released in its turn.
    Select(kind, 1);
    ExpectFitted(kind, 1);
    ExpectReleased(kind, 5);
    EXPECT_EQ(Store().GetInt(std::string("Current") + kind.prefix), 1);
}

TEST_P(ShopKindTest, StoredFittedNumberOutsideTheItemsFitsItemOne) {
    const Kind& kind = GetParam();
    const std::string key = std::string("Current") + kind.prefix;
    Store().SetInt(key, 9);
    Start();
    EXPECT_TRUE(Logged("Stored " + key + " 9 is not a part number; part 1 is fitted"));
    ExpectFitted(kind, 1);
    // The corrected number is also written back, so the bad value does not stay in the store.
    EXPECT_EQ(Store().GetInt(key), 1);
}

TEST_P(ShopKindTest, ItemNumberOutsideTheItemsDoesNothing) {
    const Kind& kind = GetParam();
    // More than any item costs, so a refusal cannot come from a lack of coins.
    Store().SetInt("TotalCurrency", 10000);
    Start();
    const size_t lines = world->engine.GetLog().Lines().size();
    for (int n : {0, 8, -1}) Select(kind, n);
    // Each of the three bad numbers adds exactly one log line. 0 and 8 are the nearest values
    // outside 1 to 7.
    EXPECT_EQ(world->engine.GetLog().Lines().size(), lines + 3);
    EXPECT_FALSE(sound->ActiveSelf());
    EXPECT_EQ(Store().GetInt("TotalCurrency"), 10000);
    ExpectFitted(kind, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShopKindTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& kind) {
                             // GoogleTest needs these suffixes to be unique and made of letters,
                             // digits or underscores.
                             return std::string(kind.param.name);
                         });

TEST_F(ShopTest, AMissingPriceCostsNothing) {
    defaults = false;
    // With no defaults written, the test itself has to make item 1 owned and fitted.
    Store().SetText("Tyre1IsUnlocked", "Yes");
    Store().SetInt("CurrentTyre", 1);
    Start();
    // The absent price is shown as "0", and a balance of 0 is enough to buy at that price.
    EXPECT_EQ(Price(kKinds[0], 2), "0");
    Select(kKinds[0], 2);
    ExpectFitted(kKinds[0], 2);
    EXPECT_EQ(Store().GetText("Tyre2IsUnlocked"), "Yes");
    EXPECT_EQ(Store().GetInt("TotalCurrency"), 0);
}

TEST_F(ShopTest, CloseUpsKeepTheirFlagsUntilBack) {
    Start();
    rotateCam->SetActive(true);
    shop->CamHandling("Tyre");
    EXPECT_TRUE(animatedCam->ActiveSelf());
    EXPECT_FALSE(rotateCam->ActiveSelf());
    shop->CamHandling("Light");
    // Moving to a second close-up adds its flag without clearing the first.
    EXPECT_TRUE(camFlags->GetBool("IsTyre"));
    EXPECT_TRUE(camFlags->GetBool("IsLight"));
    EXPECT_FALSE(camFlags->GetBool("IsFrontBumper"));

    // An empty name, an unknown one and one in the wrong case: names must match exactly, and
    // others change nothing.
    for (const char* ignored : {"", "Wheels", "tyre"}) shop->CamHandling(ignored);
    EXPECT_TRUE(animatedCam->ActiveSelf());
    EXPECT_FALSE(MainUIManager::IsBackFromGarage);

    shop->CamHandling("Back");
    for (const char* flag : {"IsTyre", "IsFrontBumper", "IsBackBumper", "IsLight"})
        EXPECT_FALSE(camFlags->GetBool(flag)) << flag;
    EXPECT_FALSE(animatedCam->ActiveSelf());
    EXPECT_TRUE(rotateCam->ActiveSelf());
    EXPECT_TRUE(MainUIManager::IsBackFromGarage);
}

// The orbit camera comes on only when a close-up is being left. Here the main camera stays on, yet
// the flag is still raised.
TEST_F(ShopTest, BackWithoutACloseUpLeavesTheCamerasButTellsTheMenu) {
    Start();
    shop->CamHandling("Back");
    EXPECT_TRUE(mainCam->ActiveSelf());
    EXPECT_FALSE(rotateCam->ActiveSelf());
    EXPECT_FALSE(animatedCam->ActiveSelf());
    EXPECT_TRUE(MainUIManager::IsBackFromGarage);
}

TEST_F(ShopTest, CamOnSwitchesToTheOrbitFiveScaledSecondsLater) {
    Start();
    world->engine.Time().timeScale = 0.5;
    MainUIManager::IsCamOn = true;
    world->Frames(1);
    // The flag is a one-time request: the frame that sees it clears it and the wait begins.
    EXPECT_FALSE(MainUIManager::IsCamOn);
    RunFor(9.8);  // 4.9 scaled seconds
    EXPECT_TRUE(mainCam->ActiveSelf());
    EXPECT_FALSE(rotateCam->ActiveSelf());
    // Brings the total to 10.2 unscaled seconds, which at half speed is 5.1 and so past the
    // five-second wait.
    RunFor(0.4);
    EXPECT_FALSE(mainCam->ActiveSelf());
    EXPECT_TRUE(rotateCam->ActiveSelf());
}

}  // namespace
}  // namespace kerbside::testing
