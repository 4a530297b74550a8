#include <gtest/gtest.h>

#include "platform/engine/ui_components.h"
#include "support/recorder.h"

namespace kerbside::testing {
namespace {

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
    for (const Case& c :
         {Case{Value(int64_t(INT32_MAX)), true, INT32_MAX}, Case{Value(int64_t(INT32_MIN)), true, INT32_MIN},
          Case{Value(-7.0), true, -7}, Case{Value(int64_t(INT32_MAX) + 1), false, 0},
          Case{Value(int64_t(4294967297)), false, 0}, Case{Value(int64_t(INT32_MIN) - 1), false, 0},
          Case{Value(1e30), false, 0}, Case{Value(-1e30), false, 0}}) {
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
    EXPECT_EQ(TypeRegistry::Find("Recorder"), &Recorder::StaticType());
}

TEST(Reflection, ReferencesReadAsObjectsAndBecomeMissingWhenDestroyed) {
    TestWorld world;
    SceneObject& label = world.engine.CreateObject("label");
    Text& text = label.AddComponent<Text>();
    Ref<Text> ref(&text);
    Value v = ValueTraits<Ref<Text>>::To(ref);
    EXPECT_EQ(v.Object(), &label);
    world.engine.DestroyImmediate(label);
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
    EXPECT_FALSE(ValueTraits<Ref<Text>>::From(Value(&empty), ref));
    EXPECT_EQ(ref.Get(), &text);  // a refused value leaves the field as it was
}

TEST(Reflection, ColoursPrintAsEightHexDigits) {
    EXPECT_EQ(Color::FromBytes(0, 255, 55, 255).ToHex(), "00FF37FF");
    EXPECT_EQ(Color::FromHex("ff0000")->ToHex(), "FF0000FF");
    EXPECT_FALSE(Color::FromHex("FF00").has_value());
    EXPECT_FALSE(Color::FromHex("GG0000FF").has_value());
}

}  // namespace
}  // namespace kerbside::testing
