/*
 * Verifies that a component's fields can be set from scene files, survive copying and reject wrong
 * values with exact messages. The fixture registers AllFields with the world's type table, under
 * the names that scene text uses as keys. Loading and instantiating then go through one shared set
 * of expectations, given the object that should own the internal references. The parameterised
 * part builds a small document around one bad value at a time, and compares the whole error before
 * checking that the world kept no trace of it.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/JsonDocument.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneError.h"
#include "engine/sound/AudioClip.h"
#include "engine/ui/ButtonBinding.h"

using namespace enginetest;

namespace {

// The numeric values matter, because registration below pairs the names with 0 and 1.
enum class Hue { Red, Green };

// One field of every type scene files can set.
class AllFields : public engine::Component {
public:
    int count = 0;
    float speed = 0;
    bool on = false;
    std::string label;
    engine::Vector2 size{0};
    engine::Vector3 offset{0};
    engine::Quaternion turn{1, 0, 0, 0};
    engine::Color tint;
    Hue hue = Hue::Red;
    std::vector<int> steps;
    engine::Ref<engine::GameObject> target;
    engine::Ref<AllFields> peer;
    std::vector<engine::Ref<AllFields>> peers;
    engine::TemplatePtr widget;
    engine::AssetPath sprite;
    engine::AudioClipPtr clip;
    engine::ButtonBinding onClick;
    // Does nothing; it gives the button binding a registered method to name.
    void Ping() {}
};

class FieldTypes : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, since the registration below uses the world.
        EngineTest::SetUp();
        world->types()
            .Register<AllFields>("AllFields")
            .Enum<Hue>("AllFields.Hue", {{"Red", 0}, {"Green", 1}})
            .Field("count", &AllFields::count)
            .Field("speed", &AllFields::speed)
            .Field("on", &AllFields::on)
            .Field("label", &AllFields::label)
            .Field("size", &AllFields::size)
            .Field("offset", &AllFields::offset)
            .Field("turn", &AllFields::turn)
            .Field("tint", &AllFields::tint)
            .Field("hue", &AllFields::hue)
            .Field("steps", &AllFields::steps)
            .Field("target", &AllFields::target)
            .Field("peer", &AllFields::peer)
            .Field("peers", &AllFields::peers)
            .Field("widget", &AllFields::widget)
            .Field("sprite", &AllFields::sprite)
            .Field("clip", &AllFields::clip)
            .Field("onClick", &AllFields::onClick)
            .Method("Ping", &AllFields::Ping);
    }

    // Every field as loaded from fields.json, whatever object holds the copy.
    void ExpectLoadedValues(const AllFields& f, engine::GameObject& owner, AllFields* b) {
        // The owner is passed in so that the same checks fit the loaded object and its copy:
        // references within the tree are compared with the owner's own parts, while b is the
        // component outside it. Since b is dereferenced for the click target, it must not be null.
        EXPECT_EQ(f.count, -3);
        EXPECT_FLOAT_EQ(f.speed, 2.5f);
        EXPECT_TRUE(f.on);
        EXPECT_EQ(f.label, "all");
        EXPECT_EQ(f.size, engine::Vector2(1, 2));
        EXPECT_EQ(f.offset, engine::Vector3(1, 2, 3));
        // Two unit quaternions for the same rotation have a dot product of 1, which allows for
        // rounding better than comparing components. The opposite sign would describe the same
        // turn but fail here.
        EXPECT_NEAR(glm::dot(f.turn, engine::EulerDegrees({0, 90, 0})), 1.0f, 1e-5f);
        EXPECT_FLOAT_EQ(f.tint.r, 1.0f);
        EXPECT_FLOAT_EQ(f.tint.g, 0.0f);
        // An alpha byte of 0x80 is 128, about 0.502 once divided by 255.
        EXPECT_NEAR(f.tint.a, 128 / 255.0f, 1e-6f);
        EXPECT_EQ(f.hue, Hue::Green);
        EXPECT_EQ(f.steps, (std::vector<int>{4, 5, 6}));
        EXPECT_EQ(f.target.Get(),
                  owner.transform().Find("Child") ? &owner.transform().Find("Child")->gameObject() : nullptr);
        EXPECT_EQ(f.peer.Get(), b);
        // Stops here on a wrong size, before the elements are indexed.
        ASSERT_EQ(f.peers.size(), 2u);
        // The first entry points back at the component itself, so in a copy it has to lead to the
        // copy and not to the original.
        EXPECT_EQ(f.peers[0].Get(), owner.GetComponent<AllFields>());
        EXPECT_EQ(f.peers[1].Get(), b);
        ASSERT_TRUE(f.widget);
        EXPECT_EQ(f.widget->resourcePath, "Things/Widget");
        EXPECT_EQ(f.sprite.path, "images/dot.png");
        ASSERT_TRUE(f.clip);
        EXPECT_EQ(f.clip->assetPath, "tone.wav");
        EXPECT_EQ(f.onClick.target.Get(), &b->gameObject());
        EXPECT_EQ(f.onClick.component, "AllFields");
        EXPECT_EQ(f.onClick.method, "Ping");
        // The argument has to keep its type as well as its number, so it is compared as a Value
        // holding a float.
        EXPECT_EQ(f.onClick.argument, engine::Value(2.5f));
    }
};

} // namespace

TEST_F(FieldTypes, SceneFilesSetEveryFieldType) {
    // On failure the scene manager's last error is printed, which tells which field was refused.
    ASSERT_TRUE(Load("fields")) << world->sceneManager().lastError();
    engine::GameObject* a = world->Find("A");
    ASSERT_NE(a, nullptr);
    ExpectLoadedValues(*a->GetComponent<AllFields>(), *a, Get<AllFields>("B"));
}

TEST_F(FieldTypes, CopiesKeepEveryFieldAndPointIntoTheCopy) {
    ASSERT_TRUE(Load("fields"));
    engine::GameObject* copy = world->Instantiate(world->Find("A"));
    ASSERT_NE(copy, nullptr);
    // Without this check the expectations below could pass on the original object.
    ASSERT_NE(copy, world->Find("A"));
    // References inside the copied tree move to the copy; B, outside it, stays.
    ExpectLoadedValues(*copy->GetComponent<AllFields>(), *copy, Get<AllFields>("B"));
}

namespace {
// One refused value: the key to set, the raw text placed after it and the message it must cause.
// String values therefore carry their own quotes.
struct BadField {
    const char* field;
    const char* value; // JSON text
    const char* error; // the whole message after the file name
};
// Takes the registered types from FieldTypes and adds the parameter, so each case starts with a
// fresh world.
class BadFieldValues : public FieldTypes, public ::testing::WithParamInterface<BadField> {};
} // namespace

TEST_P(BadFieldValues, NameTheFileThePathAndWhatWasExpected) {
    const BadField& c = GetParam();
    std::string error;
    // The field and value are spliced into the component, so the first case ends in "count": 1.5.
    // The object A stands second, which is why the expected path starts with
    // /objects/1/components/0/. Plain comes before it as a reference target that exists but has no
    // AllFields component.
    const auto doc = engine::Resources::ParseJson(std::string(R"({"objects": [{"name": "Plain"},
        {"name": "A", "components": [{"type": "AllFields", ")") +
                                                      c.field + "\": " + c.value + "}]}]}",
                                                  "inline.json", error);
    // The text itself must be valid JSON, so that a failure can come from the field's value and
    // not from the syntax.
    ASSERT_TRUE(doc) << error;
    engine::LogCapture log;
    try {
        engine::SceneBuilder::BuildDocument(*world, doc->root(), "inline.json");
        // Reached when no exception was thrown, which means that the bad value was accepted.
        FAIL() << "loaded";
    } catch (const engine::SceneError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("inline.json: /objects/1/components/0/") + c.error);
    }
    // A frame passes before the lookup, so the check sees the world after an update and not just
    // in the moment of the failure.
    Frames(1);
    EXPECT_EQ(world->Find("A"), nullptr) << "nothing of a failed file is left";
}

// Messages inside arrays carry the index of the faulty element: [1, 2, "z"] fails at offset/2, and
// in peers the leading null is accepted, so the error names peers/1. The number 3000000000 is
// whole but above 2147483647, the largest 32-bit int, and so gets a range error instead. The case
// names join the field and the running index, as in count0 and count1, because several cases share
// a field and test names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadFieldValues,
    ::testing::Values(
        BadField{"count", "1.5", "count: expected a whole number"},
        BadField{"count", "3000000000", "count: number out of range"},
        BadField{"speed", "\"fast\"", "speed: expected a number"}, BadField{"on", "1", "on: expected true or false"},
        BadField{"label", "3", "label: expected a string"}, BadField{"size", "[1]", "size: expected [x, y]"},
        BadField{"offset", "[1, 2, \"z\"]", "offset/2: expected a number"},
        BadField{"turn", "[0, 0, 0, 0]", "turn: a quaternion may not be zero"},
        BadField{"tint", "\"#12345\"", "tint: expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]"},
        BadField{"hue", "\"Blue\"", "hue: \"Blue\" is not a member of AllFields.Hue"},
        BadField{"hue", "true", "hue: expected an enumeration member name"},
        BadField{"steps", "{}", "steps: expected an array"},
        BadField{"steps", "[1, 2.5]", "steps/1: expected a whole number"},
        BadField{"target", "\"Plain\"", "target: expected {\"ref\": ...} or null"},
        BadField{"target", "{\"ref\": \"ghost\"}", "target: dangling reference \"ghost\""},
        BadField{"peer", "{\"ref\": \"Plain\"}", "peer: object \"Plain\" has no component AllFields"},
        BadField{"peers", "[null, {\"ref\": \"Plain\"}]", "peers/1: object \"Plain\" has no component AllFields"},
        BadField{"widget", "\"Things/Missing\"", "widget: template \"Things/Missing\" cannot be loaded"},
        BadField{"sprite", "5", "sprite: expected an asset file path"},
        BadField{"clip", "5", "clip: expected an audio file path"},
        BadField{"onClick", "{\"target\": null}", "onClick/method: expected a method name"},
        BadField{"onClick", "{\"method\": \"Ping\", \"argument\": []}",
                 "onClick/argument: expected a number, true/false or a string"}),
    [](const auto& info) { return std::string(info.param.field) + std::to_string(info.index); });
