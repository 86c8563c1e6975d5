/*
 * Drives a world frame by frame and checks which life-cycle calls components get and in what
 * order, read from a journal that all Recorder components share and append "label:Method" lines
 * to. A load, activation or destroy acts on the world, and Frames then runs the calls that wait
 * for a frame. The journal only grows, so it is cleared between steps to keep each comparison to
 * one action. Comparing whole lists catches an extra call as well as a missing or misplaced one.
 * The later tests turn to references, template instances, finders and messages.
 */
#include "engine/EngineFixture.h"
#include "engine/scene/Resources.h"

using namespace enginetest;
using engine::GameObject;
using Lines = std::vector<std::string>;

TEST_F(EngineTest, ActivationOrderFollowsAwakeEnableStartUpdate) {
    ASSERT_TRUE(Load("lifecycle"));
    // Inactive objects are not woken; a disabled component is woken but not enabled.
    EXPECT_EQ(journal(), (Lines{"a:Awake", "a:OnEnable", "d:Awake"}));
    journal().clear();

    Frames(1);
    // Awake and OnEnable ran within the load itself; Start waits for the first frame and comes
    // just before the first Update.
    EXPECT_EQ(journal(), (Lines{"a:Start", "a:Update"}));
    journal().clear();

    GameObject* b = world->Find("B") ? world->Find("B") : nullptr;
    ASSERT_EQ(b, nullptr) << "Find skips inactive objects";
    // Find cannot reach an inactive object, so B is taken by its place in the object list. This
    // ties the test to the order of objects in the scene.
    b = world->objects()[1].get();
    b->SetActive(true);
    // Activation runs down the tree: B finishes both its calls before its child C begins.
    EXPECT_EQ(journal(), (Lines{"b:Awake", "b:OnEnable", "c:Awake", "c:OnEnable"}));
    journal().clear();

    Frames(1);
    // All waiting Starts run before the first Update of the frame, so b and c start ahead of a's
    // Update although a comes first in the order.
    EXPECT_EQ(journal(), (Lines{"b:Start", "c:Start", "a:Update", "b:Update", "c:Update"}));
    journal().clear();

    b->SetActive(false);
    EXPECT_EQ(journal(), (Lines{"b:OnDisable", "c:OnDisable"}));
    journal().clear();
    b->SetActive(true);
    Frames(1);
    EXPECT_EQ(journal(), (Lines{"b:OnEnable", "c:OnEnable", "a:Update", "b:Update", "c:Update"}))
        << "Awake and Start run once only";
    journal().clear();

    // D was woken at load with its component disabled, so enabling it brings OnEnable and no
    // second Awake.
    Get<Recorder>("D")->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Of("d"), (Lines{"OnEnable", "Start", "Update"}));
}

TEST_F(EngineTest, DestroyDuringUpdateIsDeferredToTheEndOfTheFrame) {
    ASSERT_TRUE(Load("destroy"));
    // References rather than raw pointers, because they are asked about their objects after those
    // are destroyed.
    engine::Ref<GameObject> y = world->Find("Y");
    engine::Ref<Recorder> zRec = Get<Recorder>("Y/Z");
    journal().clear();

    Frames(1);
    // x destroys Y in its Update; Y still updates this frame, then goes with its child.
    EXPECT_EQ(journal(), (Lines{"x:Start", "y:Start", "z:Start", "x:Update", "y:Update", "z:Update", "y:OnDisable",
                                "z:OnDisable", "y:OnDestroy", "z:OnDestroy"}));
    EXPECT_FALSE(y);
    EXPECT_FALSE(zRec);
    EXPECT_EQ(y, nullptr);
    journal().clear();
    Frames(1);
    EXPECT_EQ(journal(), (Lines{"x:Update"}));
    EXPECT_EQ(world->Find("Y"), nullptr);
}

TEST_F(EngineTest, RefStaysValidUntilTheFrameEndsAndDestroyOfAComponentAlone) {
    ASSERT_TRUE(Load("lifecycle"));
    GameObject* a = world->Find("A");
    engine::Ref<Recorder> rec = a->GetComponent<Recorder>();
    world->Destroy(rec.Get());
    EXPECT_TRUE(rec) << "destruction waits for the end of the frame";
    journal().clear();
    Frames(1);
    EXPECT_FALSE(rec);
    EXPECT_EQ(journal(), (Lines{"a:Update", "a:OnDisable", "a:OnDestroy"})) << "it lives out the frame";
    EXPECT_NE(world->Find("A"), nullptr) << "the object stays";
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
}

TEST_F(EngineTest, InactiveTemplateInstancesWakeWhenActivatedAndKeepTheirOwnReferences) {
    engine::TemplatePtr widget = world->resources().LoadTemplate("Things/Widget");
    ASSERT_TRUE(widget);
    GameObject* first = world->Instantiate(widget, engine::Vector3(5, 0, 0), engine::Quaternion(1, 0, 0, 0));
    GameObject* second = world->Instantiate(widget);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(journal().empty()) << "an inactive instance is not woken";

    first->SetActive(true);
    EXPECT_EQ(journal(), (Lines{"w:Awake", "w:OnEnable", "tip:Awake", "tip:OnEnable"}));
    auto* r1 = first->GetComponent<Recorder>();
    auto* r2 = second->GetComponent<Recorder>();
    ASSERT_TRUE(r1->target && r2->target);
    // Comparing addresses shows that each instance's reference was turned to its own Part, not to
    // the template's or the other instance's.
    EXPECT_EQ(r1->target.Get(), &first->transform().Find("Part")->gameObject());
    EXPECT_EQ(r2->target.Get(), &second->transform().Find("Part")->gameObject());
    EXPECT_EQ(r1->peer.Get(), first->transform().Find("Holder/Tip")->gameObject().GetComponent<Recorder>());
    EXPECT_FLOAT_EQ(r1->target->transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(r1->target->transform().position().y, 1.0f);

    // A copy of a live object points into the copy, not at the original.
    GameObject* copy = world->Instantiate(first);
    ASSERT_TRUE(copy);
    auto* rc = copy->GetComponent<Recorder>();
    EXPECT_EQ(rc->target.Get(), &copy->transform().Find("Part")->gameObject());
    EXPECT_EQ(rc->label, "w");
}

TEST_F(EngineTest, FindersSeeActiveObjectsOnly) {
    ASSERT_TRUE(Load("lifecycle"));
    auto all = world->FindObjectsOfType<Recorder>();
    Lines labels;
    for (auto* r : all) labels.push_back(r->label);
    // The finder goes by whether the object is active: d is listed although its component is
    // disabled. Passing true adds b and c, which makes four.
    EXPECT_EQ(labels, (Lines{"a", "d"}));
    EXPECT_EQ(world->FindObjectsOfType<Recorder>(true).size(), 4u);

    GameObject* c = world->objects()[2].get();
    ASSERT_EQ(c->name(), "C");
    EXPECT_EQ(c->GetComponentInParent<Recorder>(), nullptr) << "parents of an inactive object are not searched";
    EXPECT_EQ(c->GetComponentInParent<Recorder>(true)->label, "c");
    // Only B is switched on, yet C counts as active from then on, since its parent was what held
    // it back.
    world->objects()[1]->SetActive(true);
    EXPECT_EQ(c->GetComponentInParent<Recorder>()->label, "c");
    EXPECT_EQ(world->objects()[1]->GetComponentsInChildren<Recorder>().size(), 2u);
}

TEST_F(EngineTest, SendMessageReachesEveryComponentThatHasTheMethod) {
    GameObject* g = world->CreateGameObject("G");
    g->AddComponent<Recorder>()->label = "one";
    g->AddComponent<Recorder>()->label = "two";
    journal().clear();
    EXPECT_TRUE(g->SendMessage("MarkWith", 3));
    EXPECT_EQ(journal(), (Lines{"one:Mark3", "two:Mark3"}));
    // The capture has to exist before the failing send, or the error would be logged unseen.
    engine::LogCapture log;
    EXPECT_FALSE(g->SendMessage("Nothing"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SendMessage Nothing has no receiver on G!"));
}
