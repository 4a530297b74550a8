/*
 * Runs scenario scripts: the text is parsed into steps, Execute sends each step to the code for
 * its first word, and Check counts what the expectations and presses give. A step that cannot be
 * carried out throws and ends its script, while a failed expectation is only counted and the
 * script goes on. The runner holds at most one game, and opens the progress and settings stores on
 * first use. The game is given references to both stores, so it has to be closed before them.
 * Closing a store flushes its pending writes; Kill drops them.
 */
#include "app/scenario/scenario_runner.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/scenario/headless_scripted_game.h"
#include "app/scenario/value_match.h"
#include "platform/adnet/ad_simulation.h"
#include "platform/colorpicker/color_picker.h"
#include "platform/engine/game_settings.h"
#include "platform/engine/key_names.h"
#include "platform/engine/scripted_input.h"
#include "platform/engine/ui_components.h"
#include "platform/headless/headless_physics.h"
#include "scenes/game_scenes.h"

namespace kerbside {

namespace {

std::string Join(const std::vector<std::string>& words, size_t from) {
    std::string out;
    for (size_t i = from; i < words.size(); ++i) out += (i > from ? " " : "") + words[i];
    return out;
}

// `count` includes the verb itself, and the message leaves it out: `frames` needs 2 words and is
// reported as taking 1. The handlers index into the words without further checks, so this has to
// run first.
void NeedWords(const ScriptStep& step, size_t count) {
    if (step.words.size() != count)
        throw ScriptError("'" + step.words[0] + "' takes " + std::to_string(count - 1) + " word(s)");
}

// The upper bound of 100000000 also makes the cast to int lossless.
int WholeArg(const std::string& word) {
    auto n = ParseWhole(word);
    if (!n || *n < 0 || *n > 100000000) throw ScriptError("'" + word + "' is not a whole number");
    return int(*n);
}

// The folder temp_directory_path would use, as the environment names it, for an error.
std::string TempFolderSetting() {
    // A variable set to nothing is passed over, and the first one with a value is shown with its
    // name, as in TMPDIR=/some/folder.
    for (const char* name : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"})
        if (const char* value = std::getenv(name); value && *value) return std::string(name) + "=" + value;
    return "/tmp";
}

AdNetworkKind AdNetworkArg(const std::string& word) {
    auto network = AdNetworkFromName(word);
    if (!network) throw ScriptError("'" + word + "' is not an advert network (primary, video or third)");
    return *network;
}

AdFormat AdFormatArg(const std::string& word) {
    auto format = AdFormatFromName(word);
    if (!format)
        throw ScriptError("'" + word + "' is not an advert format (banner, interstitial or rewarded)");
    return *format;
}

}  // namespace

// The game's types are registered before a script can run, since steps find classes, fields and
// operations by name in the registry. A caller that gives no booter gets the headless driver with
// the game's scenes.
ScenarioRunner::ScenarioRunner(RunnerOptions options, std::ostream& out)
    : options_(std::move(options)), out_(out) {
    RegisterGameTypes();
    if (!options_.boot) options_.boot = HeadlessBooter(GameScenes);
}

// Passes false so that a game kept by `keepLastGame` is closed here too, its stores are flushed
// and the temporary folder is removed.
ScenarioRunner::~ScenarioRunner() {
    EndScript(false);
}

void ScenarioRunner::RunFile(const std::string& path) {
    file_ = path;
    std::ifstream in(path, std::ios::binary);
    // A folder opens as a stream but reads as nothing, which would pass as an empty script.
    std::error_code ec;
    if (!in || std::filesystem::is_directory(path, ec)) return Error(0, "cannot read the script");
    int errorLine = 0;
    std::string text;
    try {
        text = ReadScript(in, errorLine);
    } catch (const ScriptError& e) {
        return Error(errorLine, e.what());
    }
    RunText(text, path);
}

// The whole text is parsed before the first step runs, so a syntax error on the last line means
// that nothing was executed. An exception stops the steps but not this method, so EndScript still
// runs after a failed step.
void ScenarioRunner::RunText(std::string_view text, const std::string& name) {
    file_ = name;
    int errorLine = 0;
    std::vector<ScriptStep> steps;
    try {
        steps = ParseScript(text, errorLine);
        BeginScript();
    } catch (const ScriptError& e) {
        return Error(errorLine, e.what());
    }
    for (const ScriptStep& step : steps) {
        try {
            Execute(step);
        } catch (const ScriptError& e) {
            Error(step.line, e.what());
            break;
        } catch (const std::exception& e) {
            // Game code that throws stops this script, not the whole run and its summary.
            Error(step.line, std::string("the game failed: ") + e.what());
            break;
        }
    }
    EndScript(options_.keepLastGame);
}

// A malformed script is marked apart from the failed count, which holds only expectations and
// presses that did not come true.
void ScenarioRunner::Error(int line, std::string_view what) {
    out_ << file_ << ":" << line << ": error: " << ShortenedForError(what) << "\n";
    totals_.malformed = true;
}

void ScenarioRunner::BeginScript() {
    game_.reset();
    store_.reset();
    // Static fields and the advert fill outlive a game, so they are reset here; otherwise one
    // script's values would reach the next script of the same run.
    TypeRegistry::ResetStatics();
    adFill_.Reset();
    // One temporary folder serves whichever of the two paths was not given; the other keeps the
    // caller's path. With both given no folder is made.
    if (options_.storePath.empty() || options_.settingsPath.empty()) {
        // No folder for the fresh stores stops this script with an error, not the whole run.
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        std::string pattern = (base / "kerbside-sim-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so afterwards `pattern` is the path of
        // the new folder. If `ec` is set it is not called at all.
        if (ec || !mkdtemp(pattern.data())) {
            // When the lookup of the temporary folder itself failed there is no usable `base` to
            // show, so the environment's setting is named instead.
            const std::string where = ec ? TempFolderSetting() : base.string();
            const std::string why = ec ? ec.message() : std::strerror(errno);
            throw ScriptError(
                "cannot make a temporary folder for the script's fresh store in " + where + ": " + why +
                " (set TMPDIR to a folder that can be written, or give --store and --settings)");
        }
        // Recorded only once the folder exists, because EndScript deletes whatever `tempDir_`
        // names.
        tempDir_ = pattern;
    }
    const std::filesystem::path temp(tempDir_);
    storePath_ = options_.storePath.empty() ? (temp / "progress.db").string() : options_.storePath;
    settingsPath_ = options_.settingsPath.empty() ? (temp / "settings.db").string() : options_.settingsPath;
}

// With `keepGame` and a running game everything stays open, including the stores and the temporary
// folder the game may still write to. If no game is running there is nothing to keep, and the
// script is closed as usual.
void ScenarioRunner::EndScript(bool keepGame) {
    if (keepGame && game_) return;
    // The script's game ends as a player would close it.
    game_.reset();
    // Comes after the game is gone, so that what it wrote while closing is flushed, and before the
    // folder holding the files is removed.
    CloseStore();
    TypeRegistry::ResetStatics();
    if (!tempDir_.empty()) {
        std::error_code ec;
        // The overload with an error code does not throw for a folder it cannot remove, which
        // matters as the destructor also comes through here.
        std::filesystem::remove_all(tempDir_, ec);
        tempDir_.clear();
    }
}

// While Boot is opening the stores there is no game and so no log to write to. The lines wait in
// `storeLog_` until Boot copies them into the new game's log.
void ScenarioRunner::StoreLog(const std::string& line) {
    if (game_)
        game_->GetEngine().GetLog().Write(line);
    else
        storeLog_.push_back(line);
}

// Opened on first use after each boot, as a new process opens its files.
PrefsStore& ScenarioRunner::Opened(std::unique_ptr<PrefsStore>& store, const std::string& path,
                                   const char* givenAs) {
    if (!store) {
        StoreOptions options;
        options.path = path;
        options.log = [this](const std::string& line) { StoreLog(line); };
        options.pathGivenByPlayer = givenAs != nullptr;
        store = std::make_unique<PrefsStore>(std::move(options));
        // A file the command line named is used as given or not at all.
        if (givenAs != nullptr && (store->Refused() || store->HeldElsewhere())) {
            // The text has to be fetched before the reset destroys the store. The reset leaves the
            // pointer empty, so a later use tries to open the file again instead of returning the
            // refused store.
            const std::string problem = store->SaveProblem();
            store.reset();
            throw ScriptError(std::string(givenAs) + " " + path + ": " + problem + "; it is left as it is");
        }
    }
    return *store;
}

PrefsStore& ScenarioRunner::Store() {
    // A null second name marks a fresh store in the temporary folder. Otherwise it is the option
    // shown in the error, and tells Opened to be strict about the file.
    return Opened(store_, storePath_, options_.storePath.empty() ? nullptr : "--store");
}

PrefsStore& ScenarioRunner::Settings() {
    return Opened(settings_, settingsPath_, options_.settingsPath.empty() ? nullptr : "--settings");
}

// The key's prefix alone decides which file is used, so `set` and `expect store` need no word for
// it and agree on the place.
PrefsStore& ScenarioRunner::StoreFor(std::string_view key) {
    return key.starts_with(GameSettings::kKeyPrefix) ? Settings() : Store();
}

// Flushing comes before each reset so that pending writes reach the disk, which Kill avoids on
// purpose.
void ScenarioRunner::CloseStore() {
    if (store_) store_->Flush();
    store_.reset();
    if (settings_) settings_->Flush();
    settings_.reset();
}

ScriptedGame& ScenarioRunner::Game() {
    if (!game_) throw ScriptError("no game is running (boot first)");
    return *game_;
}

// Made anew for each use, so it sees the current game and does not keep the engine of one that was
// closed. Before a boot it gets null, and throws only when a path needs the engine.
PathResolver ScenarioRunner::Resolver() const {
    return PathResolver(game_ ? &game_->GetEngine() : nullptr);
}

// Booting over a running game closes that game normally first, with its writes saved; a script
// that wants them lost uses `kill` before it.
void ScenarioRunner::Boot() {
    game_.reset();
    // A new process reads the store from disk.
    CloseStore();
    storeLog_.clear();
    PrefsStore& store = Store();
    // Until this assignment `game_` is null, so lines logged by the stores during the boot go to
    // `storeLog_`. They are written to the game's log just below, where `expect log` can find
    // them.
    game_ = options_.boot(store, Settings(), options_.seed, adFill_);
    Log& log = game_->GetEngine().GetLog();
    for (const auto& line : storeLog_) log.Write(line);
    storeLog_.clear();
}

void ScenarioRunner::Kill() {
    if (!game_) throw ScriptError("no game is running to kill");
    // The game goes first, so what it writes while closing and leaves pending is dropped as well.
    // `store_` needs no null check below, because Boot opens it before it makes a game.
    game_.reset();
    // Writes since the last frame never reach the disk; committed frames do.
    store_->DiscardPending();
    store_.reset();
    if (settings_) settings_->DiscardPending();
    settings_.reset();
}

void ScenarioRunner::Frames(int count) {
    Game().RunFrames(count);
}

SceneObject& ScenarioRunner::RequireObject(std::string_view target) {
    SceneObject* object = Resolver().ResolveObject(target);
    if (!object) throw ScriptError("no object for " + std::string(target));
    return *object;
}

SceneObject& ScenarioRunner::PlayerCar() {
    SceneObject* car = Game().GetEngine().FindWithTag("Player");
    if (!car) throw ScriptError("no player car (an active object tagged Player) in the loaded scenes");
    return *car;
}

// The order of the tests matters: `=PATH` copies another value, and the word `missing` means no
// value even where text is expected. Only then is the word read by its kind. ParseWord signals a
// word that does not fit by a missing value, which becomes an error here.
Value ScenarioRunner::WordValue(std::string_view word, ArgKind kind) const {
    if (word.starts_with("=")) return Resolver().Resolve(word.substr(1)).value;
    if (word == "missing") return {};
    // A reference takes the object or component a target (and any path after it) names.
    if (kind == ArgKind::Other && IsTarget(word)) return Resolver().ResolveReference(word);
    Value v = ParseWord(word, kind);
    if (v.IsMissing()) throw ScriptError("'" + std::string(word) + "' does not fit here");
    return v;
}

// The handlers return void, so `return NeedWords(...), Boot()` checks the word count first and
// then runs the step. A verb that matches none of the tests reaches the throw at the end, so a
// misspelt step cannot be skipped silently.
void ScenarioRunner::Execute(const ScriptStep& step) {
    const auto& w = step.words;
    const std::string& verb = w[0];
    if (verb == "set") return Set(step);
    if (verb == "boot") return NeedWords(step, 1), Boot();
    if (verb == "kill") return NeedWords(step, 1), Kill();
    if (verb == "frames") return NeedWords(step, 2), Frames(WholeArg(w[1]));
    if (verb == "seconds") {
        NeedWords(step, 2);
        auto s = ParseNumber(w[1]);
        // Bounded as `frames` is, so the count fits an int.
        if (!s || *s < 0 || *s * 60.0 > 100000000)
            throw ScriptError("'" + w[1] + "' is not a number of seconds");
        // Seconds become frames at 60 a second, rounded up: 1.01 gives 60.6 and so 61 frames. The
        // small subtraction keeps a rounding error from adding a frame, so 30.0000000001 still
        // gives 30.
        return Frames(int(std::ceil(*s * 60.0 - 1e-9)));
    }
    if (verb == "load") {
        NeedWords(step, 2);
        Engine& engine = Game().GetEngine();
        int index = WholeArg(w[1]);
        if (index >= engine.SceneCount()) throw ScriptError("scene " + w[1] + " is not in the build");
        return engine.LoadScene(index);
    }
    if (verb == "call") return Call(step);
    if (verb == "assign") return Assign(step);
    if (verb == "touch") {
        NeedWords(step, 2);
        SceneObject& target = RequireObject(w[1]);
        // The same event as `enter`, with the player car as the body that goes in.
        return Game().InjectedPhysics().QueueTriggerEnter(PlayerCar(), target);
    }
    if (verb == "enter") {
        NeedWords(step, 3);
        SceneObject& body = RequireObject(w[1]);
        SceneObject& trigger = RequireObject(w[2]);
        return Game().InjectedPhysics().QueueTriggerEnter(body, trigger);
    }
    if (verb == "hit") {
        NeedWords(step, 3);
        SceneObject& target = RequireObject(w[1]);
        auto speed = ParseNumber(w[2]);
        if (!speed) throw ScriptError("'" + w[2] + "' is not a speed");
        // The speed becomes the z part of the contact's vector, with x and y zero.
        return Game().InjectedPhysics().QueueContact(PlayerCar(), target, {0, 0, float(*speed)});
    }
    if (verb == "place") {
        NeedWords(step, 5);
        SceneObject& target = RequireObject(w[1]);
        // All three are read before the object is moved, so a bad number leaves it where it was.
        auto x = ParseNumber(w[2]), y = ParseNumber(w[3]), z = ParseNumber(w[4]);
        if (!x || !y || !z) throw ScriptError("place needs three numbers");
        return target.SetPosition({float(*x), float(*y), float(*z)});
    }
    if (verb == "press") return Press(step);
    if (verb == "key") {
        NeedWords(step, 2);
        // A name no key has would press nothing, and the script would check a game never touched.
        if (!IsKeyName(w[1]))
            throw ScriptError("'" + w[1] +
                              "' is not a key name (as SDL names keys: A, Space, Return, Escape, " +
                              "Left Shift, Pad A ...)");
        return Game().Input().PressKey(w[1]);
    }
    if (verb == "finger" || verb == "fingers") return Finger(step);
    if (verb == "pick") return Pick(step);
    if (verb == "focus") {
        NeedWords(step, 2);
        if (w[1] != "lost" && w[1] != "gained")
            throw ScriptError("focus takes lost or gained, not '" + w[1] + "'");
        return Game().GetEngine().SetApplicationFocus(w[1] == "gained");
    }
    if (verb == "ads") return Ads(step);
    if (verb == "expect") return Expect(step);
    throw ScriptError("unknown step '" + verb + "'");
}

// The key picks the store before the value is read. While a game runs, the value is left to be
// saved with the game's own writes, so a `kill` can still drop it.
void ScenarioRunner::Set(const ScriptStep& step) {
    NeedWords(step, 4);
    const std::string& kind = step.words[1];
    const std::string& key = step.words[2];
    const std::string& word = step.words[3];
    PrefsStore& store = StoreFor(key);
    if (kind == "int") {
        auto v = ParseWhole(word);
        // Checked before the cast below, which would otherwise change the number: 2147483648 is
        // one too large and throws.
        if (!v || *v < INT32_MIN || *v > INT32_MAX) throw ScriptError("'" + word + "' is not a 32-bit int");
        store.SetInt(key, int32_t(*v));
    } else if (kind == "float") {
        auto v = ParseNumber(word);
        if (!v) throw ScriptError("'" + word + "' is not a number");
        store.SetFloat(key, float(*v));
    } else if (kind == "text") {
        store.SetText(key, word);
    } else {
        throw ScriptError("set takes int, float or text, not '" + kind + "'");
    }
    // With no game running this is what an earlier run left on disk.
    if (!game_) store.Flush();
}

void ScenarioRunner::Call(const ScriptStep& step) {
    if (step.words.size() != 2 && step.words.size() != 3)
        throw ScriptError("call takes Class.Operation [ARG]");
    const std::string& target = step.words[1];
    // The first dot splits the word, so everything after it is the operation's name; an operation
    // cannot be reached through a longer path.
    size_t dot = target.find('.');
    if (dot == std::string::npos) throw ScriptError("call needs Class.Operation");
    std::string className = target.substr(0, dot), opName = target.substr(dot + 1);
    const TypeInfo* type = TypeRegistry::Find(className);
    if (!type) throw ScriptError("no class named " + className);
    const OperationInfo* op = type->FindOperation(opName);
    if (!op) throw ScriptError(className + " has no operation " + opName);
    Value arg;
    if (step.words.size() == 3) {
        // Whether an argument is given has to agree with what the operation declares, in both
        // directions, before anything is invoked.
        if (op->arg == ArgKind::None) throw ScriptError(className + "." + opName + " takes no argument");
        arg = WordValue(step.words[2], op->arg);
    } else if (op->arg != ArgKind::None) {
        throw ScriptError(className + "." + opName + " needs an argument");
    }
    Component* self = nullptr;
    if (!op->isStatic) {
        self = Resolver().LiveBehaviour(*type);
        if (!self) throw ScriptError("no live " + className + " in the loaded scenes");
    }
    // An operation that takes an argument reports one it cannot use by returning a missing value.
    // Without an argument a missing result has no such meaning and is ignored.
    if (op->invoke(self, arg).IsMissing() && op->arg != ArgKind::None)
        throw ScriptError("'" + step.words[2] + "' does not fit " + className + "." + opName);
}

// The path is resolved first because its kind decides how the word is read. A setter returns false
// when it refuses the value, which ends the script with an error.
void ScenarioRunner::Assign(const ScriptStep& step) {
    NeedWords(step, 3);
    Resolved r = Resolver().Resolve(step.words[1]);
    if (!r.set) throw ScriptError(step.words[1] + " cannot be assigned");
    // The word is read as the field takes it; a field of no declared kind is read as what it holds.
    ArgKind kind = r.kind == ArgKind::Other ? KindOf(r.value) : r.kind;
    if (!r.set(WordValue(step.words[2], kind)))
        throw ScriptError("'" + step.words[2] + "' does not fit " + step.words[1]);
}

void ScenarioRunner::Press(const ScriptStep& step) {
    NeedWords(step, 2);
    const std::string& target = step.words[1];
    SceneObject* object = Resolver().ResolveObject(target);
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    // Stays empty when the press worked; otherwise it holds the first reason that applies. Click
    // is the last test, so it runs only on an active, enabled and interactable button. A target
    // that cannot be resolved at all throws before this and ends the script.
    std::string got;
    if (!object)
        got = "nothing at " + target;
    else if (!button)
        got = object->Name() + " has no button";
    else if (!object->ActiveInHierarchy())
        got = object->Name() + " is not active";
    else if (!button->enabled)
        got = object->Name() + " has its button disabled";
    else if (!button->interactable)
        got = object->Name() + " is not interactable";
    else if (!button->Click())
        got = object->Name() + " cannot be pressed";
    // A tap that cannot happen fails as an expectation does: the panel is not what the script says.
    Check(step, got.empty(), "a button to press at " + target, got);
}

void ScenarioRunner::Pick(const ScriptStep& step) {
    NeedWords(step, 4);
    float channels[3];
    for (int i = 0; i < 3; ++i) {
        auto v = ParseNumber(step.words[size_t(i) + 1]);
        // Both ends of the range are allowed. The three channels are red, green and blue, and the
        // alpha passed to the picker is fixed at 1.
        if (!v || *v < 0 || *v > 1) throw ScriptError("pick takes three channels from 0 to 1");
        channels[i] = float(*v);
    }
    auto* picker = Game().GetEngine().FindObjectOfType<ColorPicker>();
    if (!picker) throw ScriptError("no active colour picker control in the loaded scenes");
    // As the player's pick would: the picker tells its handlers.
    picker->SetColor({channels[0], channels[1], channels[2], 1});
}

// The fixed words are tried before the number, so what is neither `still`, `none` nor a number is
// an error. A number sets a moving finger with that DX.
void ScenarioRunner::Finger(const ScriptStep& step) {
    NeedWords(step, 2);
    const std::string& verb = step.words[0];
    const std::string& word = step.words[1];
    ScriptedInput& input = Game().Input();
    using Finger = ScriptedInput::Finger;
    if (verb == "fingers") {
        if (word != "2") throw ScriptError("fingers takes 2");
        return input.SetFinger(Finger::Two);
    }
    if (word == "still") return input.SetFinger(Finger::Still);
    if (word == "none") return input.SetFinger(Finger::None);
    auto dx = ParseNumber(word);
    if (!dx) throw ScriptError("finger takes DX, still or none");
    input.SetFinger(Finger::Moving, float(*dx));
}

// There are two forms: `ads NETWORK result OUTCOME` and `ads NETWORK FORMAT ready` or `empty`. The
// fill belongs to the runner and not to the game, so adverts can be set up before the first boot.
void ScenarioRunner::Ads(const ScriptStep& step) {
    NeedWords(step, 4);
    const auto& w = step.words;
    AdNetworkKind network = AdNetworkArg(w[1]);
    if (w[2] == "result") {
        auto outcome = RewardedOutcomeFromName(w[3]);
        if (!outcome)
            throw ScriptError("'" + w[3] + "' is not a result (finished, skipped, failed or closed)");
        return adFill_.SetOutcome(network, *outcome);
    }
    AdFormat format = AdFormatArg(w[2]);
    if (w[3] != "ready" && w[3] != "empty")
        throw ScriptError("ads " + w[1] + " " + w[2] + " takes ready or empty");
    adFill_.SetReady(network, format, w[3] == "ready");
}

// Does not throw on a failure, so one run of a script can report several. `want` and `got` are
// used only then, and a passed check prints nothing.
void ScenarioRunner::Check(const ScriptStep& step, bool ok, const std::string& want, const std::string& got) {
    if (ok) {
        ++totals_.passed;
        return;
    }
    ++totals_.failed;
    out_ << file_ << ":" << step.line << ": expected " << want << ", got " << got << "\n";
}

// The words `store`, `log`, `opened`, `shown` and `count` choose special forms, and anything else
// is a path for the resolver. Each form takes either an exact number of words or, where `between`
// is allowed, two bounds after it.
void ScenarioRunner::Expect(const ScriptStep& step) {
    const auto& w = step.words;
    if (w.size() < 3) throw ScriptError("expect needs a path and a value");
    const std::string& what = w[1];

    // `at` is the position of the word `between`: 2 after a path and 3 after a store key. Two
    // bounds must follow, so `expect PATH between 1 5` needs 2 + 3 = 5 words.
    auto between = [&](const Value& got, size_t at) {
        NeedWords(step, at + 3);
        // A bound written as a whole number is met exactly, like an expected whole number.
        auto bound = [&](const std::string& word) {
            auto n =
                word.starts_with("=") ? NumberOf(Resolver().Resolve(word.substr(1)).value) : NumberWord(word);
            if (!n) throw ScriptError("between needs two numbers");
            return *n;
        };
        ScriptNumber lo = bound(w[at + 1]), hi = bound(w[at + 2]);
        // Both bounds are inclusive. A value that is not a number, or is missing, makes the
        // expectation fail, while a bound that is not a number is an error in the script.
        auto n = NumberOf(got);
        bool ok = n && AtMost(lo, *n) && AtMost(*n, hi);
        Check(step, ok, "between " + w[at + 1] + " " + w[at + 2], got.ToString());
    };
    // A word starting with = is a path, and its value is compared with the first one; another word
    // is matched as the script wrote it.
    auto equals = [&](const Value& got, const std::string& want) {
        if (want.starts_with("=")) {
            Value other = Resolver().Resolve(want.substr(1)).value;
            return Check(step, ValuesEqual(got, other), other.ToString(), got.ToString());
        }
        Check(step, Matches(got, want), want, got.ToString());
    };

    if (what == "store") {
        if (w.size() < 4) throw ScriptError("expect store needs a key and a value");
        // Opens the store if needed, so this also works with no game running, for instance to see
        // what a `kill` left on disk.
        Value got = StoredValue(StoreFor(w[2]).Get(w[2]));
        if (w[3] == "between") return between(got, 3);
        NeedWords(step, 4);
        return equals(got, w[3]);
    }
    if (what == "log") {
        NeedWords(step, 3);
        // With no game there is no log, and the expectation fails without stopping the script.
        // `opened` and `shown` go through Game() instead, which throws.
        bool ok = game_ && game_->GetEngine().GetLog().Contains(w[2]);
        return Check(step, ok, "log line \"" + w[2] + "\"", "no such line");
    }
    if (what == "opened") {
        NeedWords(step, 3);
        const auto& urls = Game().OpenedLinks();
        // The link has to match in full; on a failure all opened links are printed, to show what
        // came instead.
        bool ok = std::find(urls.begin(), urls.end(), w[2]) != urls.end();
        return Check(step, ok, "opened " + w[2], urls.empty() ? "nothing opened" : "opened " + Join(urls, 0));
    }
    if (what == "shown") {
        NeedWords(step, 5);
        AdNetworkKind network = AdNetworkArg(w[2]);
        AdFormat format = AdFormatArg(w[3]);
        auto want = ParseWhole(w[4]);
        if (!want) throw ScriptError("'" + w[4] + "' is not a count");
        int got = Game().Ads().Shown(network, format);
        return Check(step, got == *want, w[4], std::to_string(got));
    }
    if (what == "count") {
        NeedWords(step, 4);
        auto want = ParseWhole(w[3]);
        if (!want) throw ScriptError("'" + w[3] + "' is not a count");
        // Matches active and inactive objects for a bare target, so a hidden panel still counts.
        int got = Resolver().Count(w[2]);
        return Check(step, got == *want, w[3], std::to_string(got));
    }
    // Resolved before the word after it is looked at, so an unknown name is a script error and not
    // a failed expectation. A missing value goes on to the comparison.
    Resolved r = Resolver().Resolve(what);
    if (w[2] == "between") return between(r.value, 2);
    NeedWords(step, 3);
    equals(r.value, w[2]);
}

}  // namespace kerbside
