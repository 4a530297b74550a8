/*
 * Exercises the engine's reflection layer: members are found by name in a type's TypeInfo, driven
 * with Value arguments, and the outcome is checked on the real C++ members. Gadget is registered
 * through the macro lists and property calls, and GadgetTest gives each of its tests a fresh
 * Gadget in its own world. Static members outlive those worlds, so the fixture adds the type to
 * TypeRegistry first and resets its statics afterwards. The later tests cover enum range checks,
 * integer limits, component references and colour text, partly on the shared Recorder component.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/ui_components.h"
#include "support/recorder.h"

namespace kerbside::testing {
namespace {

enum class Gear { Low, Mid, High };
// Gives the accepted range, Low to High inclusive. The enumerators count from 0, so 0 to 2 fit and
// 3 is refused.
KERBSIDE_ENUM_RANGE(Gear, Low, High);

struct Tuning {
    // Lives in a second base that is not a Behaviour, so reflecting it shows that a list can name
    // members from any base of Gadget.
    float gain = 1;
};

// One member of each form the member lists and the property pair reflect.
class Gadget : public Behaviour, public Tuning {
    KERBSIDE_TYPE(Gadget)
public:
    int count = 0;
    Gear gear = Gear::Low;
    static inline bool Armed = false;
    static inline int Launches = 0;
    std::vector<std::string> journal;

    void Clear() { count = 0; }
    void Add(int n) { count += n; }
    static void Launch() { ++Launches; }
    // Stores the first two arguments and returns the third joined to the first, so a test can see
    // both that the call happened and that the order was kept: Mix(4, 0.5, "x") leaves count 4 and
    // gain 0.5 and returns "x4".
    std::string Mix(int n, float by, const std::string& label) {
        count = n;
        gain = by;
        return label + std::to_string(n);
    }
    // A coroutine whose journal shows how far it ran: "on" is written before the suspension, "off"
    // only once a later frame resumes it.
    Sequence Blink() {
        journal.push_back("on");
        co_await NextFrame{};
        journal.push_back("off");
    }

    float Level() const { return level_; }
    // Returns nothing, so it cannot refuse a number; it bends it into 0 to 1 instead. SetCode is
    // the other kind of setter, whose bool result can report a refusal.
    void SetLevel(float level) { level_ = Clamp01(level); }
    // Four characters or nothing changes.
    const std::string& Code() const { return code_; }
    bool SetCode(std::string code) {
        if (code.size() != 4) return false;
        code_ = std::move(code);
        return true;
    }
    int Secret() const { return secret; }

private:
    int secret = 7;
    int readings = 3;
    float level_ = 0;
    std::string code_ = "0000";
};

}  // namespace

KERBSIDE_REFLECT(Gadget, Behaviour) {
    // One list mixes a public int, an enum, a private int and an inherited float; their kinds are
    // not spelled out here, and the tests check what was deduced.
    KERBSIDE_FIELDS(count, gear, secret, gain);
    KERBSIDE_READONLY(readings);
    KERBSIDE_STATICS(Armed, Launches);
    KERBSIDE_OPS(Clear, Add, Launch);
    KERBSIDE_ROUTINES(Blink);
    t.Property("level", &Gadget::Level, &Gadget::SetLevel).Property("code", &Gadget::Code, &Gadget::SetCode);
    // With no setter given, the resulting field has an empty set, which the tests check as false.
    t.Property("secretCopy", &Gadget::Secret);
    t.OpList("Mix", &Gadget::Mix);
}

namespace {

// Each item expands to +1, so the leading 0 and 64 items add up to 64. If the macro dropped or
// repeated an item, the build would stop here.
#define KERBSIDE_TEST_COUNT_ONE(x) +1
static_assert(0 KERBSIDE_PP_FOR_EACH(KERBSIDE_TEST_COUNT_ONE, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                                     15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32,
                                     33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50,
                                     51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64) == 64,
              "a member list takes 64 members");

struct GadgetTest : ::testing::Test {
    void SetUp() override { TypeRegistry::Add(Gadget::StaticType()); }
    // Without this, a Launches of 1 left by one test would still be there when the next one
    // starts.
    void TearDown() override { TypeRegistry::ResetStatics(); }
    const FieldInfo& Field(std::string_view name) {
        const FieldInfo* f = type.FindField(name);
        if (!f) ADD_FAILURE() << "no field " << name;
        return *f;
    }
    // Members are initialised in declaration order: world must come before gadget, which is
    // created in it, and gadget before type, which is read from it.
    TestWorld world;
    Gadget& gadget = world.engine.CreateObject("gadget").AddComponent<Gadget>();
    const TypeInfo& type = gadget.Type();
};

TEST_F(GadgetTest, ListedFieldsAreReachableByTheMembersNamesPrivateAndInheritedOnesToo) {
    ASSERT_TRUE(Field("count").set(&gadget, Value(5)));
    EXPECT_EQ(gadget.count, 5);
    EXPECT_EQ(Field("count").kind, ArgKind::Int);

    EXPECT_EQ(Field("secret").get(&gadget).Number(), 7);
    ASSERT_TRUE(Field("secret").set(&gadget, Value(9)));
    EXPECT_EQ(gadget.Secret(), 9);

    ASSERT_TRUE(Field("gain").set(&gadget, Value(2.5)));
    // Exact comparison is fine because 2.5 has an exact float form, as do the 0.5 and 1.25 used
    // further down.
    EXPECT_EQ(gadget.gain, 2.5f);
    EXPECT_EQ(Field("gain").kind, ArgKind::Float);

    EXPECT_EQ(Field("readings").get(&gadget).Number(), 3);
    EXPECT_FALSE(Field("readings").set);
    EXPECT_FALSE(Field("readings").isStatic);
}

TEST_F(GadgetTest, ListedStaticsAreSharedAndResetToTheirTypesDefault) {
    ASSERT_TRUE(Field("Armed").isStatic);
    // A static field needs no instance, so the object pointer is null.
    ASSERT_TRUE(Field("Armed").set(nullptr, Value(true)));
    ASSERT_TRUE(Field("Launches").set(nullptr, Value(4)));
    EXPECT_TRUE(Gadget::Armed);
    EXPECT_EQ(Gadget::Launches, 4);
    TypeRegistry::ResetStatics();
    EXPECT_FALSE(Gadget::Armed);
    EXPECT_EQ(Gadget::Launches, 0);
}

TEST_F(GadgetTest, ListedOperationsTakeTheirArgumentAndRoutinesStartARun) {
    const OperationInfo* add = type.FindOperation("Add");
    const OperationInfo* clear = type.FindOperation("Clear");
    const OperationInfo* launch = type.FindOperation("Launch");
    ASSERT_TRUE(add && clear && launch);
    EXPECT_EQ(add->arg, ArgKind::Int);
    EXPECT_EQ(clear->arg, ArgKind::None);
    // This checks that the result holds a bool, not that the bool is true. Add returns void, yet
    // its call still yields a value, which sets it apart from the missing result of a refused
    // argument.
    EXPECT_TRUE(add->invoke(&gadget, Value(3)).As<bool>());
    EXPECT_EQ(gadget.count, 3);
    EXPECT_TRUE(add->invoke(&gadget, Value("three")).IsMissing());
    clear->invoke(&gadget, {});
    EXPECT_EQ(gadget.count, 0);
    EXPECT_TRUE(launch->isStatic);
    launch->invoke(nullptr, {});
    EXPECT_EQ(Gadget::Launches, 1);

    const OperationInfo* blink = type.FindOperation("Blink");
    ASSERT_NE(blink, nullptr);
    EXPECT_TRUE(blink->isRoutine);
    EXPECT_TRUE(gadget.StartSequence("Blink"));
    // The start itself runs the routine up to its first co_await, before any frame has passed.
    EXPECT_EQ(gadget.journal, std::vector<std::string>{"on"});
    world.Frames(2);
    EXPECT_EQ(gadget.journal, (std::vector<std::string>{"on", "off"}));
}

TEST_F(GadgetTest, AListOperationTakesItsArgumentsInOrderAsValuesOrAsAScriptsWords) {
    const OperationInfo* mix = type.FindOperation("Mix");
    ASSERT_NE(mix, nullptr);
    EXPECT_EQ(mix->arg, ArgKind::Other);
    EXPECT_FALSE(mix->isStatic || mix->isRoutine);

    Value got = mix->invoke(&gadget, Value(ValueList{Value(4), Value(0.5), Value("x")}));
    ASSERT_TRUE(got.As<std::string>());
    EXPECT_EQ(*got.As<std::string>(), "x4");
    EXPECT_EQ(gadget.count, 4);
    EXPECT_EQ(gadget.gain, 0.5f);

    // A script's word: numbers among the words are read as the argument takes them.
    got = mix->invoke(&gadget, Value("  7 1.25   y "));
    // Leading, trailing and repeated spaces produce no empty words, so exactly three arguments
    // arrive.
    ASSERT_TRUE(got.As<std::string>());
    EXPECT_EQ(*got.As<std::string>(), "y7");
    EXPECT_EQ(gadget.count, 7);
    EXPECT_EQ(gadget.gain, 1.25f);

    // Refused, and nothing called: too few, too many, an item that does not fit, no list at all.
    for (const Value& wrong : {Value("1 2"), Value("1 2 z extra"), Value("1.5 2 z"), Value("one 2 z"),
                               Value(ValueList{Value(1), Value(true), Value("z")}), Value(3), Value()}) {
        EXPECT_TRUE(mix->invoke(&gadget, wrong).IsMissing()) << wrong.ToString();
        // Still 7 from the last accepted call. Had "1 2" reached Mix, count would now be 1. "1.5 2
        // z" fails because 1.5 is not whole, and the list with true fails because a bool is not
        // taken for the float.
        EXPECT_EQ(gadget.count, 7);
    }
}

TEST_F(GadgetTest, APropertyPairReadsThroughTheGetterAndWritesThroughTheSetter) {
    const FieldInfo& level = Field("level");
    EXPECT_EQ(level.kind, ArgKind::Float);
    // An int is accepted for a float field, and set reports success even though the stored number
    // becomes 1, not 3.
    ASSERT_TRUE(level.set(&gadget, Value(3)));
    EXPECT_EQ(gadget.Level(), 1);  // the setter's clamp applies
    EXPECT_EQ(level.get(&gadget).Number(), 1);
    EXPECT_FALSE(level.set(&gadget, Value("high")));
    EXPECT_EQ(gadget.Level(), 1);

    const FieldInfo& code = Field("code");
    EXPECT_EQ(code.kind, ArgKind::Text);
    EXPECT_TRUE(code.set(&gadget, Value("1234")));
    EXPECT_FALSE(code.set(&gadget, Value("12")));  // the setter refused it
    // The refused "12" left the earlier code in place.
    EXPECT_EQ(*code.get(&gadget).As<std::string>(), "1234");

    const FieldInfo& copy = Field("secretCopy");
    EXPECT_EQ(copy.kind, ArgKind::Int);
    EXPECT_EQ(copy.get(&gadget).Number(), 7);
    EXPECT_FALSE(copy.set);  // a getter alone is read-only
}

struct EnumCase {
    const char* name;
    Value value;
    bool fits;
    // The gear expected afterwards; for refused cases this is Mid, the value the test starts from.
    Gear stored;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes.
void PrintTo(const EnumCase& c, std::ostream* out) {
    *out << c.name;
}

class EnumFieldTest : public ::testing::TestWithParam<EnumCase> {};

TEST_P(EnumFieldTest, TakesOnlyTheEnumerationsValues) {
    TestWorld world;
    Gadget& gadget = world.engine.CreateObject("gadget").AddComponent<Gadget>();
    // No accepted case stores Mid, so a write is always visible.
    gadget.gear = Gear::Mid;
    const EnumCase& c = GetParam();
    EXPECT_EQ(gadget.Type().FindField("gear")->set(&gadget, c.value), c.fits);
    EXPECT_EQ(gadget.gear, c.stored);
}

// A plain cast would turn 1.5 into 1 and -0.5 into 0, both valid gears, so fractions need their
// own refusal. 1.5 would even land on Mid, where only the returned bool reveals the mistake.
INSTANTIATE_TEST_SUITE_P(Reflection, EnumFieldTest,
                         ::testing::Values(EnumCase{"First", Value(0), true, Gear::Low},
                                           EnumCase{"Last", Value(2), true, Gear::High},
                                           EnumCase{"WholeAsDouble", Value(2.0), true, Gear::High},
                                           EnumCase{"BelowFirst", Value(-1), false, Gear::Mid},
                                           EnumCase{"AfterLast", Value(3), false, Gear::Mid},
                                           EnumCase{"Fraction", Value(1.5), false, Gear::Mid},
                                           EnumCase{"NegativeFraction", Value(-0.5), false, Gear::Mid},
                                           EnumCase{"Huge", Value(1e30), false, Gear::Mid},
                                           EnumCase{"NotANumber", Value(std::nan("")), false, Gear::Mid},
                                           EnumCase{"Infinity", Value(HUGE_VAL), false, Gear::Mid},
                                           EnumCase{"Text", Value("1"), false, Gear::Mid}),
                         [](const ::testing::TestParamInfo<EnumCase>& caseInfo) {
                             // Becomes part of the test's name, so each must be unique and hold
                             // only letters and digits here.
                             return std::string(caseInfo.param.name);
                         });

TEST(Reflection, FieldsAndOperationsAreReachableByName) {
    TestWorld world;
    auto& r = world.engine.CreateObject("r").AddComponent<Recorder>();
    const TypeInfo& type = r.Type();
    EXPECT_EQ(type.name, "Recorder");
    EXPECT_TRUE(type.IsA(Behaviour::StaticType()));

    ASSERT_TRUE(type.FindField("value")->set(&r, Value(41)));
    EXPECT_EQ(r.value, 41);
    EXPECT_FALSE(type.FindField("value")->set(&r, Value("text")));
    EXPECT_FALSE(type.FindField("value")->set(&r, Value(1.5)));

    const OperationInfo* bump = type.FindOperation("Bump");
    ASSERT_NE(bump, nullptr);
    EXPECT_EQ(bump->arg, ArgKind::Int);
    bump->invoke(&r, Value(2));
    // 41 + 2: the two refused writes above left 41 untouched.
    EXPECT_EQ(r.value, 43);
    EXPECT_TRUE(bump->invoke(&r, Value("no")).IsMissing());  // argument does not fit

    type.FindOperation("Rename")->invoke(&r, Value("car"));
    EXPECT_EQ(r.text, "car");

    ASSERT_NE(type.FindField("enabled"), nullptr);  // inherited from Behaviour
    type.FindField("enabled")->set(&r, Value(false));
    EXPECT_FALSE(r.IsEnabled());
}

TEST(Reflection, WholeNumbersAnIntFieldCannotHoldAreRefusedNotWrapped) {
    TestWorld world;
    auto& r = world.engine.CreateObject("r").AddComponent<Recorder>();
    const FieldInfo& field = *r.Type().FindField("value");
    struct Case {
        Value value;
        bool fits;
        int stored;
    };
    // The sums are done in int64_t so that they do not overflow themselves. 4294967297 is 2^32 + 1
    // and would wrap to a harmless-looking 1 if it were merely narrowed.
    for (const Case& c :
         {Case{Value(int64_t(INT32_MAX)), true, INT32_MAX}, Case{Value(int64_t(INT32_MIN)), true, INT32_MIN},
          Case{Value(-7.0), true, -7}, Case{Value(int64_t(INT32_MAX) + 1), false, 0},
          Case{Value(int64_t(4294967297)), false, 0}, Case{Value(int64_t(INT32_MIN) - 1), false, 0},
          Case{Value(1e30), false, 0}, Case{Value(-1e30), false, 0}}) {
        // Start from 0, which no accepted case stores, so a refused value that was written anyway
        // would show.
        r.value = 0;
        EXPECT_EQ(field.set(&r, c.value), c.fits) << c.value.ToString();
        EXPECT_EQ(r.value, c.stored) << c.value.ToString();
    }
}

TEST(Reflection, StaticStateResetsAsANewProcessHasIt) {
    TypeRegistry::Add(Recorder::StaticType());
    Recorder::Flag = true;
    Recorder::Calls = 5;
    Recorder::StaticType().FindOperation("Count")->invoke(nullptr, {});
    EXPECT_EQ(Recorder::Calls, 6);
    TypeRegistry::ResetStatics();
    EXPECT_FALSE(Recorder::Flag);
    EXPECT_EQ(Recorder::Calls, 0);
    // A reset restores the values but keeps the type registered, under the same TypeInfo object.
    EXPECT_EQ(TypeRegistry::Find("Recorder"), &Recorder::StaticType());
}

TEST(Reflection, ReferencesReadAsObjectsAndBecomeMissingWhenDestroyed) {
    TestWorld world;
    SceneObject& label = world.engine.CreateObject("label");
    Text& text = label.AddComponent<Text>();
    Ref<Text> ref(&text);
    Value v = ValueTraits<Ref<Text>>::To(ref);
    // A component reference reads as the object that owns the component.
    EXPECT_EQ(v.Object(), &label);
    world.engine.DestroyImmediate(label);
    // The value still holds a Component pointer, and that pointer is null: a destroyed target
    // keeps its kind instead of turning into an empty value.
    EXPECT_TRUE(ValueTraits<Ref<Text>>::To(ref).As<Component*>() != nullptr);
    EXPECT_EQ(*ValueTraits<Ref<Text>>::To(ref).As<Component*>(), nullptr);
}

TEST(Reflection, AnObjectAssignedToAComponentReferenceGivesItsComponentOfThatType) {
    TestWorld world;
    SceneObject& label = world.engine.CreateObject("label");
    Text& text = label.AddComponent<Text>();
    SceneObject& empty = world.engine.CreateObject("empty");
    Ref<Text> ref;
    EXPECT_TRUE(ValueTraits<Ref<Text>>::From(Value(&label), ref));
    EXPECT_EQ(ref.Get(), &text);
    // An object without a Text is refused.
    EXPECT_FALSE(ValueTraits<Ref<Text>>::From(Value(&empty), ref));
    EXPECT_EQ(ref.Get(), &text);  // a refused value leaves the field as it was
}

TEST(Reflection, ColoursPrintAsEightHexDigits) {
    // The order is red, green, blue, alpha, and 55 is 37 in hex.
    EXPECT_EQ(Color::FromBytes(0, 255, 55, 255).ToHex(), "00FF37FF");
    // Six digits are enough: alpha is then filled in as FF. Lower case is read, upper case is
    // printed.
    EXPECT_EQ(Color::FromHex("ff0000")->ToHex(), "FF0000FF");
    // Four digits are a wrong length; the next case has the right length but G is no hex digit.
    EXPECT_FALSE(Color::FromHex("FF00").has_value());
    EXPECT_FALSE(Color::FromHex("GG0000FF").has_value());
}

}  // namespace
}  // namespace kerbside::testing
