#include "platform/vcl/TypInfo.h"

#include "TestComponents.h"
#include "platform/vcl/SysUtils.h"

#include <gtest/gtest.h>

using namespace testvcl;

namespace {

namespace one {
class TDup : public TComponent {
    PLX_CLASS(TDup, TComponent)
    using TComponent::TComponent;
};
} // namespace one
namespace two {
class TDup : public TComponent {
    PLX_CLASS(TDup, TComponent)
    using TComponent::TComponent;
};
} // namespace two

class TOverride : public TTestLabel {
    PLX_CLASS(TOverride, TTestLabel)
    using TTestLabel::TTestLabel;
};

TEST(Registry, DescendantsInheritPropertiesAndMethods) {
    RegisterTestClasses();
    // TTestLabel registers nothing of its own: it finds TTestControl's and TComponent's.
    const TPropInfo* left = FindPropInfo(TTestLabel::StaticClass(), "left");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->Kind, pkInteger);
    EXPECT_EQ(left->Min, -32768);
    EXPECT_EQ(left->Max, 32767);
    EXPECT_NE(FindPropInfo(TTestLabel::StaticClass(), "Tag"), nullptr);
    EXPECT_EQ(FindPropInfo(TTestLabel::StaticClass(), "BevelInner"), nullptr); // a sibling's
    EXPECT_NE(FindPropInfo(TTestPanel::StaticClass(), "BevelInner"), nullptr);

    // Typed readers and writers reach the object through the TObject interface.
    TTestLabel label(nullptr);
    left->SetOrd(&label, 12);
    EXPECT_EQ(label.Left, 12);
    EXPECT_EQ(left->GetOrd(&label), 12);
    const TPropInfo* align = FindPropInfo(TTestLabel::StaticClass(), "Align");
    EXPECT_EQ(GetEnumValue(*align, "ALCLIENT"), 5);
    EXPECT_EQ(GetEnumName(*align, 1), "alTop");
    EXPECT_EQ(GetEnumValue(*align, "alMiddle"), -1);
    // A writer handed an object of another class refuses it.
    TTestSource source(nullptr);
    EXPECT_THROW(left->SetOrd(&source, 1), EInvalidCast);

    // A descendant registering a property of the same name replaces it for itself only.
    RegisterClass<TOverride>().Str(
        "Left", [](TOverride* o) { return IntToStr(o->Left); },
        [](TOverride* o, const String& s) { o->Left = static_cast<int16_t>(StrToInt(s)); });
    EXPECT_EQ(FindPropInfo(TOverride::StaticClass(), "Left")->Kind, pkString);
    EXPECT_EQ(FindPropInfo(TTestLabel::StaticClass(), "Left")->Kind, pkInteger);
    auto props = GetPropList(TOverride::StaticClass());
    int lefts = 0;
    for (const TPropInfo* p : props) lefts += p->Name == "Left";
    EXPECT_EQ(lefts, 1);
    EXPECT_EQ(props.front()->Name, "Name"); // the ancestors' first

    const TMethodInfo* m = FindMethodInfo(TTestForm::StaticClass(), "panelclick");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->EventType, std::type_index(typeid(TNotifyEvent)));
    EXPECT_EQ(FindMethodInfo(TTestControl::StaticClass(), "PanelClick"), nullptr);
}

TEST(Registry, ClassesByNameAndTheirErrors) {
    RegisterTestClasses();
    TTestForm owner(nullptr);
    TComponent* c = CreateComponentByName("ttestlabel", &owner);
    EXPECT_EQ(c->ClassName(), "TTestLabel");
    EXPECT_EQ(c->Owner(), &owner);
    try {
        CreateComponentByName("TNope", &owner);
        FAIL();
    } catch (const EFilerError& e) {
        EXPECT_STREQ(e.what(), "Class TNope not found");
    }
    EXPECT_THROW(CreateComponentByName("TTestFont", &owner), EFilerError); // not a component
    // Registering again is harmless; another class of the same name is refused.
    RegisterClass<one::TDup>();
    RegisterClass<one::TDup>();
    try {
        RegisterClass<two::TDup>();
        FAIL();
    } catch (const EFilerError& e) {
        EXPECT_STREQ(e.what(), "A class named TDup already exists");
    }
}

} // namespace
