#include <cstdio>
#include <fstream>
#include <thread>

#include "engine/EngineFixture.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"

using namespace enginetest;
using Lines = std::vector<std::string>;

TEST_F(EngineTest, LoadingASceneReplacesObjectsButKeepsPersistentOnes) {
    ASSERT_TRUE(Load("first"));
    Frames(1);
    journal().clear();
    world->sceneManager().LoadScene("second");
    EXPECT_NE(world->Find("Old"), nullptr) << "a queued load waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(world->Find("Old"), nullptr);
    EXPECT_NE(world->Find("New"), nullptr);
    EXPECT_NE(world->Find("Keeper"), nullptr);
    EXPECT_EQ(world->sceneManager().activeSceneName(), "second");
    // The old scene goes before the new one wakes.
    const Lines& j = journal();
    auto pos = [&](const std::string& s) { return std::find(j.begin(), j.end(), s) - j.begin(); };
    EXPECT_LT(pos("old:OnDestroy"), pos("new:Awake"));
    EXPECT_EQ(std::count(j.begin(), j.end(), "keeper:OnDestroy"), 0);
}

namespace {
class Loader : public Recorder {
public:
    std::vector<float> progress;
    bool done = false;
    engine::Routine LoadSecond() {
        auto op = engine().sceneManager().LoadSceneAsync("second");
        while (!op->isDone()) {
            progress.push_back(op->progress());
            co_await engine::NextFrame{};
        }
        progress.push_back(op->progress());
        done = true;
    }
};
} // namespace

TEST_F(EngineTest, AsyncLoadReportsProgressUpToOneAndIsDone) {
    world->types().RegisterDerived<Loader, Recorder>("Loader");
    ASSERT_TRUE(Load("first"));
    auto* loader = world->Find("Keeper")->AddComponent<Loader>();
    loader->StartCoroutine(loader->LoadSecond());
    for (int i = 0; i < 500 && !loader->done; ++i) Frames(1);
    ASSERT_TRUE(loader->done);
    EXPECT_FLOAT_EQ(loader->progress.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(loader->progress.begin(), loader->progress.end()));
    EXPECT_NE(world->Find("New"), nullptr);
    EXPECT_EQ(world->Find("Old"), nullptr);
}

namespace {
// Asks for the second scene in its Update and waits there until it has been parsed.
class EagerLoader : public Recorder {
public:
    bool ask = false;
    void Update() override {
        if (!ask) return;
        ask = false;
        engine().sceneManager().LoadSceneAsync("second");
        while (engine().sceneManager().IsParsing()) std::this_thread::yield();
    }
};
} // namespace

// However quickly a scene parses, it does not come in at the end of the frame that asked for it:
// that frame's own changes (a loading screen) are seen for a frame.
TEST_F(EngineTest, AnAsyncLoadComesInAFrameAfterTheOneThatAskedForIt) {
    world->types().RegisterDerived<EagerLoader, Recorder>("EagerLoader");
    ASSERT_TRUE(Load("first"));
    auto* loader = world->Find("Keeper")->AddComponent<EagerLoader>();
    Frames(1);
    loader->ask = true;
    Frames(1);
    EXPECT_NE(world->Find("Old"), nullptr) << "parsed, but asked for in this frame";
    Frames(1);
    EXPECT_EQ(world->Find("Old"), nullptr);
    EXPECT_NE(world->Find("New"), nullptr);
}

// A template instance can change objects deep inside it by their path, besides its root and new
// children: the changed object keeps its components, and the file can point at it by a new id.
TEST_F(EngineTest, InstanceEntriesWithAPathChangeTheObjectsOfTheTemplate) {
    ASSERT_TRUE(Load("instance_overrides"));
    engine::GameObject* w = world->Find("W");
    ASSERT_NE(w, nullptr);
    engine::GameObject& tip = w->transform().Find("Holder/Tip")->gameObject();
    ASSERT_EQ(tip.components().size(), 1u) << "the recorder changed, not a second one added";
    EXPECT_EQ(tip.GetComponent<Recorder>()->label, "changed");
    EXPECT_FALSE(w->transform().Find("Part")->gameObject().activeSelf());
    EXPECT_EQ(w->transform().childCount(), 3) << "Part, Holder and the added Extra";
    engine::Transform* extra = w->transform().Find("Extra");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->gameObject().GetComponent<Recorder>()->target.Get(), &tip);
    // The template's own reference still points into this instance.
    EXPECT_EQ(w->GetComponent<Recorder>()->peer.Get(), tip.GetComponent<Recorder>());
}

// A template's button may call a component that the instance adds to the template's object: the
// names are checked once the whole load, the instance's changes included, is built.
TEST_F(EngineTest, ATemplatesButtonMayCallAComponentItsInstanceAdds) {
    ASSERT_TRUE(Load("late_target")) << world->sceneManager().lastError();
    auto* press = Get<engine::Button>("L/Press");
    ASSERT_NE(press, nullptr);
    Frames(1);
    press->Press();
    EXPECT_EQ(journal().back(), "late:Mark3");
}

// A template instanced by code is checked as a scene is: a binding to no method gives no instance
// and an error naming the template's file and the binding's path.
TEST_F(EngineTest, InstancingATemplateWithAnUnknownMethodFailsNamingFileAndPath) {
    engine::LogCapture log;
    EXPECT_EQ(world->Instantiate(world->resources().LoadTemplate("Things/BadButton")), nullptr);
    EXPECT_TRUE(log.ContainsFragment(engine::LogLevel::Error,
                                     "Resources/Things/BadButton.json: /children/1/components/0/onClick/0/method: "
                                     "Recorder has no method \"Marc\""));
    Frames(1);
    EXPECT_EQ(world->Find("BadButton"), nullptr) << "nothing of it is left";
}

namespace {
struct BadCase {
    const char* file;
    const char* fragment;        // expected in the error, after the file name
    const char* named = nullptr; // the file the error names, when not the scene (under engine/)
};
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.file; }
class MalformedScenes : public EngineTest, public ::testing::WithParamInterface<BadCase> {};
} // namespace

TEST_P(MalformedScenes, FailCleanlyNamingFileAndPath) {
    ASSERT_TRUE(Load("first"));
    engine::LogCapture log;
    const std::string file = std::string(TRELLUNE_FIXTURE_DIR) + "/engine/bad/" + GetParam().file;
    EXPECT_FALSE(world->sceneManager().LoadSceneNow(file));
    const std::string& error = world->sceneManager().lastError();
    const std::string named =
        GetParam().named ? std::string(TRELLUNE_FIXTURE_DIR) + "/engine/" + GetParam().named : file;
    EXPECT_NE(error.find(named), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().fragment), std::string::npos) << error;
    EXPECT_TRUE(log.ContainsFragment(engine::LogLevel::Error, GetParam().fragment));
    // The old scene stands and nothing of the bad one is left.
    Frames(1);
    EXPECT_NE(world->Find("Old"), nullptr);
    EXPECT_EQ(world->Find("A"), nullptr);
    EXPECT_EQ(world->sceneManager().activeSceneName(), "first");
}

INSTANTIATE_TEST_SUITE_P(
    Files, MalformedScenes,
    ::testing::Values(
        BadCase{"syntax.json", "parse error at line 1"},
        BadCase{"unknown_type.json", ": /objects/0/components/0/type: unknown component type \"Nope\""},
        BadCase{"unknown_field.json", ": /objects/0/components/0/lable: unknown field \"lable\" of Recorder"},
        BadCase{"dangling.json", ": /objects/0/components/0/target: dangling reference \"ghost\""},
        BadCase{"wrong_type.json", ": /objects/0/children/0/position/1: expected a number"},
        BadCase{"missing_template.json", ": /objects/0/template: template \"Things/Missing\" cannot be loaded"},
        BadCase{"wrong_component.json", ": /objects/0/components/0/peer: object \"B\" has no component Recorder"},
        BadCase{"override_missing.json", ": /objects/0/children/0/path: no object \"Holder/Nowhere\" in the instance"},
        BadCase{"path_outside_instance.json",
                ": /objects/0/children/0/path: \"path\" names an object inside a template instance only"},
        BadCase{"absent.json", "cannot be opened"},
        BadCase{"number_overflow.json", ": [json.exception.out_of_range.406] number overflow parsing '1e999'"},
        BadCase{"deep_objects.json", "/children/0: objects nested deeper than 64 levels"},
        BadCase{"deep_json.json", ": nested deeper than 256 levels"},
        BadCase{"self_template.json",
                ": /children/0/template: template \"Things/Self\" includes itself: Things/Self -> Things/Self",
                "Resources/Things/Self.json"},
        BadCase{"template_cycle.json",
                ": /children/0/template: template \"Things/CycleA\" includes itself: Things/CycleA -> Things/CycleB "
                "-> Things/CycleA",
                "Resources/Things/CycleB.json"},
        BadCase{"template_bomb.json", ": more than 100000 objects in one load", "Resources/Things/Bomb0.json"},
        // What a button or tap area calls is found when its file loads, not when it is pressed.
        BadCase{"binding_unknown_component.json",
                ": /objects/0/components/1/onClick/0/component: unknown component type \"Recorderr\""},
        BadCase{"binding_missing_component.json",
                ": /objects/0/components/0/onClick/0/target: object \"B\" has no component Recorder"},
        BadCase{"binding_unknown_method.json",
                ": /objects/0/components/0/onClick/1/method: Recorder has no method \"Marc\""},
        BadCase{"binding_no_receiver.json",
                ": /objects/0/components/0/onClick/0/method: no component of \"B\" has a method \"Marc\""},
        BadCase{"binding_wrong_argument.json",
                ": /objects/0/components/1/onClick/0/argument: Recorder.MarkWith takes a whole number as its "
                "\"argument\""},
        BadCase{"binding_missing_argument.json",
                ": /objects/0/components/1/onTap/0/argument: Recorder.MarkWith takes a whole number as its "
                "\"argument\""},
        BadCase{"binding_no_target.json",
                ": /objects/0/components/1/onClick/0/target: a binding needs a target object"},
        BadCase{"binding_in_template.json",
                ": /children/1/components/0/onClick/0/method: Recorder has no method \"Marc\"",
                "Resources/Things/BadButton.json"}),
    [](const auto& info) {
        std::string n = info.param.file;
        return n.substr(0, n.find('.'));
    });

// Files too big or too deep to ship as fixtures, written for the test: each is refused with an
// error naming it, before the loader's stack or memory can suffer.
TEST_F(EngineTest, HugeAndDeepScenesAreRefusedNamingTheFile) {
    struct Case {
        const char* name;
        std::string text;
        const char* fragment;
    };
    std::string deepChildren = "{\"objects\":[";
    for (int i = 0; i < 20000; ++i) deepChildren += "{\"name\":\"D\",\"children\":[";
    for (int i = 0; i < 20000; ++i) deepChildren += "]}";
    deepChildren += "]}";
    const Case cases[] = {
        {"deep_children.json", deepChildren, ": nested deeper than 256 levels"},
        {"oversized.json", "{\"objects\":[]}" + std::string((16u << 20) + 1, ' '),
         ": 16777231 bytes; a scene or template file holds at most 16777216"},
    };
    ASSERT_TRUE(Load("first"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = ::testing::TempDir() + "/trellune-" + c.name;
        std::ofstream(file, std::ios::binary) << c.text;
        engine::LogCapture log;
        EXPECT_FALSE(world->sceneManager().LoadSceneNow(file));
        EXPECT_NE(world->sceneManager().lastError().find(file + c.fragment), std::string::npos)
            << world->sceneManager().lastError();
        std::remove(file.c_str());
        EXPECT_NE(world->Find("Old"), nullptr);
    }
}

// The bounds are the engine's settings: a world made bigger on purpose raises them, a tighter
// one refuses what passes the defaults, with the same errors naming the bound in force.
TEST(LoadLimits, TheBoundsOfALoadAreTheEnginesSettings) {
    struct Case {
        const char* what;
        engine::LoadLimits limits;
        const char* fragment; // "" when the load succeeds
    };
    const std::string nested =
        "{\"objects\":[{\"name\":\"A\",\"children\":[{\"name\":\"B\",\"children\":[{\"name\":"
        "\"C\"}]}]},{\"name\":\"D\"}]}";
    const Case cases[] = {
        {"defaults", {}, ""},
        {"few objects", {.maxObjects = 3}, ": /objects/1: more than 3 objects in one load"},
        {"shallow objects",
         {.maxObjectDepth = 2},
         ": /objects/0/children/0/children/0: objects nested deeper than 2 levels"},
        {"shallow text", {.maxJsonDepth = 4}, ": nested deeper than 4 levels"},
        {"small files", {.maxFileBytes = 20}, ": 91 bytes; a scene or template file holds at most 20"},
        {"room enough", {.maxFileBytes = 91, .maxJsonDepth = 7, .maxObjectDepth = 3, .maxObjects = 4}, ""},
    };
    const std::string file = ::testing::TempDir() + "/trellune-limits.json";
    std::ofstream(file, std::ios::binary) << nested;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::EngineConfig config;
        config.loadLimits = c.limits;
        engine::Engine world(config);
        engine::LogCapture log;
        const bool loaded = world.sceneManager().LoadSceneNow(file);
        EXPECT_EQ(loaded, std::string(c.fragment).empty()) << world.sceneManager().lastError();
        if (!loaded) {
            EXPECT_NE(world.sceneManager().lastError().find(file + c.fragment), std::string::npos)
                << world.sceneManager().lastError();
        }
        if (loaded) {
            EXPECT_NE(world.Find("A/B/C"), nullptr);
        }
    }
    std::remove(file.c_str());
}
