// The trigger detector keeps shapes, their order and the overlapping pairs between
// steps and looks again only at what changed. These tests play long random runs of
// everything that can change a pair (moves, turns, scaling a parent, new parents,
// new sizes and trigger flags, colliders and bodies coming and going, bad places)
// and check every step's deliveries against pairs worked out from scratch over all
// colliders.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Overlap.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/WorldFixture.h"

namespace {

using Engine::Collider;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;
using PhysicsTest::TriggerRecorder;

constexpr double kFixedFrame = 0.02;

class TriggerCacheTest : public TestSupport::WorldFixture {
protected:
    struct Thing {
        GameObject* object;
        Collider* collider;
    };

    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(m_random); }
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(m_random); }

    // Spread along z like a stage; a few long ones reach over many others.
    Vector3 SomePlace() { return {Uniform(-4, 4), Uniform(-1, 2), Uniform(0, 60)}; }

    Thing& Make(GameObject* parent = nullptr) {
        GameObject& object = Create("o" + std::to_string(m_made++), parent ? &parent->GetTransform() : nullptr);
        object.GetTransform().SetPosition(SomePlace());
        Collider* collider = nullptr;
        switch (Pick(5)) {
            case 0: {
                auto& sphere = object.AddComponent<Engine::SphereCollider>();
                sphere.SetRadius(Uniform(0.2f, 1.5f));
                collider = &sphere;
                break;
            }
            case 1: {
                auto& box = object.AddComponent<Engine::BoxCollider>();
                box.SetSize({Uniform(0.2f, 3), Uniform(0.2f, 3), Uniform(0.2f, 3)});
                collider = &box;
                break;
            }
            case 2: {
                auto& box = object.AddComponent<Engine::BoxCollider>();
                box.SetSize({1, 1, Uniform(10, 40)});  // a wide one
                collider = &box;
                break;
            }
            case 3: {
                auto& box = object.AddComponent<Engine::BoxCollider>();
                box.SetSize({Uniform(0.5f, 2), 1, Uniform(0.5f, 2)});
                object.GetTransform().SetRotation(glm::angleAxis(Uniform(0, 3), glm::normalize(SomeDirection())));
                collider = &box;
                break;
            }
            default: {
                auto& capsule = object.AddComponent<Engine::CapsuleCollider>();
                capsule.SetRadius(Uniform(0.2f, 0.8f));
                capsule.SetHeight(Uniform(0.5f, 3));
                collider = &capsule;
                break;
            }
        }
        collider->SetIsTrigger(Chance(0.6));
        object.AddComponent<TriggerRecorder>().log = &m_log;
        m_things.push_back({&object, collider});
        return m_things.back();
    }

    // A trigger ball of radius 0.5.
    GameObject& Ball(const Vector3& at) {
        GameObject& object = Create("o" + std::to_string(m_made++));
        object.GetTransform().SetPosition(at);
        auto& sphere = object.AddComponent<Engine::SphereCollider>();
        sphere.SetRadius(0.5f);
        sphere.SetIsTrigger(true);
        object.AddComponent<TriggerRecorder>().log = &m_log;
        m_things.push_back({&object, &sphere});
        return object;
    }

    Vector3 SomeDirection() { return {Uniform(-1, 1), Uniform(0.1f, 1), Uniform(-1, 1)}; }

    // The colliders physics sees now.
    std::vector<Collider*> Live() const {
        std::vector<Collider*> live;
        for (const Thing& thing : m_things) {
            if (thing.collider->IsActiveAndEnabled() && !thing.collider->IsDestroyRequested()) {
                live.push_back(thing.collider);
            }
        }
        return live;
    }

    // The pairs overlapping now, from scratch, lower instance id first, sorted by ids.
    std::vector<std::pair<Collider*, Collider*>> OverlapsNow() const {
        std::vector<std::pair<Collider*, Collider*>> pairs;
        const std::vector<Collider*> live = Live();
        struct Seen {
            Engine::Shape shape;
            Engine::AxisAlignedBox bounds;
            const Engine::Rigidbody* body;
        };
        std::vector<Seen> seen;
        for (Collider* collider : live) {
            seen.push_back({collider->WorldShape(), collider->Bounds(), collider->AttachedRigidbody()});
        }
        for (std::size_t i = 0; i < live.size(); ++i) {
            for (std::size_t j = i + 1; j < live.size(); ++j) {
                Collider* a = live[i];
                Collider* b = live[j];
                if (!a->IsTrigger() && !b->IsTrigger()) continue;
                if (&a->GetGameObject() == &b->GetGameObject()) continue;
                if (seen[i].body && seen[i].body == seen[j].body) continue;
                if (!Placed(seen[i].bounds) || !Placed(seen[j].bounds)) continue;
                if (glm::any(glm::lessThan(seen[i].bounds.Max(), seen[j].bounds.Min())) ||
                    glm::any(glm::lessThan(seen[j].bounds.Max(), seen[i].bounds.Min())) ||
                    !Engine::Overlaps(seen[i].shape, seen[j].shape)) {
                    continue;
                }
                pairs.push_back(a->InstanceId() < b->InstanceId() ? std::pair(a, b) : std::pair(b, a));
            }
        }
        std::sort(pairs.begin(), pairs.end(), [](const auto& x, const auto& y) {
            return std::pair(x.first->InstanceId(), x.second->InstanceId()) <
                   std::pair(y.first->InstanceId(), y.second->InstanceId());
        });
        return pairs;
    }

    static bool Placed(const Engine::AxisAlignedBox& bounds) {
        return !glm::any(glm::isnan(bounds.center)) && !glm::any(glm::isnan(bounds.halfExtents));
    }

    // What delivery of those pairs logs: each side's object, then its body's object.
    static void Expect(Collider& self, const Collider& other, std::vector<std::string>& out) {
        out.push_back(self.Name() + "<-" + other.Name());
        if (const Engine::Rigidbody* body = self.AttachedRigidbody();
            body && &body->GetGameObject() != &self.GetGameObject()) {
            out.push_back(body->Name() + "<-" + other.Name());
        }
    }

    // One frame (one fixed step); the deliveries must be those of the pairs that began.
    // The pairs are worked out as the step sees the world: before the frame's end
    // carries out destroys.
    void StepAndCompare(int frame) {
        const auto now = OverlapsNow();
        m_log.clear();
        Step(1, kFixedFrame);
        std::vector<std::string> expected;
        for (const auto& pair : now) {
            const std::pair ids(pair.first->InstanceId(), pair.second->InstanceId());
            if (m_before.count(ids) != 0) continue;
            Expect(*pair.first, *pair.second, expected);
            Expect(*pair.second, *pair.first, expected);
        }
        ASSERT_EQ(m_log, expected) << "frame " << frame;
        m_before.clear();
        for (const auto& pair : now) m_before.insert({pair.first->InstanceId(), pair.second->InstanceId()});
        EXPECT_EQ(Engine::Physics::Of(GetWorld()).OverlappingPairCount(), now.size()) << "frame " << frame;
    }

    // One random change of the kinds that change pairs.
    void Change() {
        Thing& thing = m_things[static_cast<std::size_t>(Pick(static_cast<int>(m_things.size())))];
        Engine::Transform& transform = thing.object->GetTransform();
        switch (Pick(12)) {
            case 0:
            case 1:
            case 2:  // a small move: the shape is shifted
                transform.SetPosition(transform.Position() +
                                      Vector3(Uniform(-1, 1), Uniform(-0.3f, 0.3f), Uniform(-2, 2)));
                break;
            case 3:
                transform.SetRotation(glm::angleAxis(Uniform(0, 3), glm::normalize(SomeDirection())));
                break;
            case 4:
                transform.SetLocalScale(Vector3(Uniform(0.5f, 2)));
                break;
            case 5: {  // a new parent, or none
                Thing& other = m_things[static_cast<std::size_t>(Pick(static_cast<int>(m_things.size())))];
                if (&other != &thing && !other.object->GetTransform().IsChildOf(transform)) {
                    transform.SetParent(Chance(0.7) ? &other.object->GetTransform() : nullptr);
                }
                break;
            }
            case 6:
                thing.collider->SetIsTrigger(!thing.collider->IsTrigger());
                break;
            case 7:
                thing.collider->SetCenter({Uniform(-1, 1), 0, Uniform(-1, 1)});
                if (auto* sphere = dynamic_cast<Engine::SphereCollider*>(thing.collider))
                    sphere->SetRadius(Uniform(0.1f, 2));
                if (auto* box = dynamic_cast<Engine::BoxCollider*>(thing.collider))
                    box->SetSize(Vector3(Uniform(0.2f, 3)));
                if (auto* capsule = dynamic_cast<Engine::CapsuleCollider*>(thing.collider)) {
                    capsule->SetHeight(Uniform(0.5f, 3));
                    capsule->SetDirection(static_cast<Engine::CapsuleDirection>(Pick(3)));
                }
                break;
            case 8:  // on in one frame, off in another: a pair that ends begins anew
                thing.collider->SetEnabled(!thing.collider->Enabled());
                break;
            case 9:
                thing.object->SetActive(!thing.object->ActiveSelf());
                break;
            case 10:
                if (auto* body = thing.object->GetComponent<Engine::Rigidbody>()) {
                    Engine::Object::Destroy(body);
                } else {
                    thing.object->AddComponent<Engine::Rigidbody>();
                }
                break;
            default:
                if (Chance(0.5)) {
                    transform.SetPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
                } else {
                    Make(Chance(0.3) ? thing.object : nullptr);
                }
                break;
        }
    }

    std::mt19937 m_random{17};
    std::vector<Thing> m_things;
    std::vector<std::string> m_log;
    std::set<std::pair<std::int64_t, std::int64_t>> m_before;
    int m_made = 0;
};

TEST_F(TriggerCacheTest, RandomRunsDeliverWhatWorkingFromScratchFinds) {
    for (int i = 0; i < 60; ++i) Make();
    for (int frame = 0; frame < 400; ++frame) {
        const int changes = frame % 50 == 25 ? 60 : Pick(4);  // now and then most of them at once
        for (int c = 0; c < changes; ++c) Change();
        // Things at a bad place come back after a frame there.
        StepAndCompare(frame);
        if (HasFatalFailure()) return;
        for (Thing& thing : m_things) {
            if (std::isnan(thing.object->GetTransform().Position().x))
                thing.object->GetTransform().SetPosition(SomePlace());
        }
    }
}

TEST_F(TriggerCacheTest, ARunnerPassingAStillStageMeetsEachThingOnce) {
    // The common case: only one thing moves, and only by translation.
    for (int i = 0; i < 100; ++i) Make();
    Thing& runner = Make();
    runner.collider->SetIsTrigger(true);
    for (int frame = 0; frame < 300; ++frame) {
        runner.object->GetTransform().SetPosition({0, 0.5f, static_cast<float>(frame) * 0.2f});
        StepAndCompare(frame);
        if (HasFatalFailure()) return;
    }
}

TEST_F(TriggerCacheTest, ThingsMovingInPlaceMeetWhatComesNearAndEachOther) {
    // Most things bob or sway without moving along the stage, some close enough to
    // reach each other at the top of a swing; a runner passes them all, and now and
    // then something else changes.
    // Spaced in three lanes, none long, so most have room around them.
    for (int i = 0; i < 80; ++i) {
        Thing& thing = Make();
        if (auto* box = dynamic_cast<Engine::BoxCollider*>(thing.collider); box && box->Size().z > 5) {
            box->SetSize({1, 1, 1});
        }
        thing.object->GetTransform().SetPosition(
            {static_cast<float>(i % 3 - 1) * 2.5f, 0, static_cast<float>(i - i % 3) / 3.0f * 2.5f});
        if (i % 4 == 0) {  // under a turned, grown parent: a small local move goes further
            GameObject& parent = Create("p" + std::to_string(i));
            parent.GetTransform().SetPosition(thing.object->GetTransform().Position());
            parent.GetTransform().SetRotation(glm::angleAxis(Uniform(0, 3), Vector3(0, 1, 0)));
            parent.GetTransform().SetLocalScale(Vector3(2.5f));
            thing.object->GetTransform().SetParent(&parent.GetTransform());
        }
    }
    GameObject* runner = Make().object;  // Make may grow m_things: keep objects, not things
    runner->GetComponent<Collider>()->SetIsTrigger(true);
    struct Swing {
        GameObject* object;
        Vector3 base;
        Vector3 reach;
        float phase;
    };
    std::vector<Swing> swings;
    for (std::size_t i = 0; i + 1 < m_things.size(); i += 2) {
        Thing& thing = m_things[i];
        swings.push_back({thing.object, thing.object->GetTransform().Position(),
                          (Chance(0.5) ? Vector3(0, 1, 0) : Vector3(1, 0, 0)) *
                              (Chance(0.5) ? Uniform(0.02f, 0.3f) : Uniform(1, 2.5f)),
                          Uniform(0, 6)});
    }
    for (int frame = 0; frame < 400; ++frame) {
        for (std::size_t i = 0; i < swings.size(); ++i) {
            // Each rests now and then, so one may stop in another's way.
            if ((frame / 12 + static_cast<int>(i)) % 3 == 0) continue;
            const Swing& swing = swings[i];
            const float at = std::sin(static_cast<float>(frame) * 0.15f + swing.phase);
            swing.object->GetTransform().SetPosition(swing.base + swing.reach * at);
        }
        runner->GetTransform().SetPosition({0, 0.5f, static_cast<float>(frame % 200) * 0.3f});
        if (frame % 10 == 5) Change();
        StepAndCompare(frame);
        if (HasFatalFailure()) return;
    }
}

TEST_F(TriggerCacheTest, SomethingStoppingNextToAThingMovingInPlaceIsMetWhenThatThingReachesIt) {
    GameObject& bobbing = Ball({0, 0, 0});
    GameObject& coming = Ball({6, 0, 0});
    Ball({0, 0, 30});  // the things spread along z: moves across it are in place
    StepAndCompare(0);
    bobbing.GetTransform().SetPosition({0.01f, 0, 0});  // a tiny move, nothing near
    StepAndCompare(1);
    coming.GetTransform().SetPosition({1.3f, 0, 0});  // close, not touching
    StepAndCompare(2);
    bobbing.GetTransform().SetPosition({0.35f, 0, 0});  // a small step more, into it
    StepAndCompare(3);
    EXPECT_EQ(m_log.size(), 2u);
}

TEST_F(TriggerCacheTest, AMoveThroughTheParentReachesWhatIsNear) {
    // A ball under a parent four times its size moves by 0.8 in the world, into a ball
    // next to it, after a tiny move of its own.
    struct Case {
        const char* name;
        void (*move)(Engine::Transform& parent, Engine::Transform& child);
    };
    const Case cases[] = {
        {"a small local move",
         [](Engine::Transform&, Engine::Transform& child) {
             child.SetLocalPosition({0.2f, 0, 0});
         }},
        {"the parent moving", [](Engine::Transform& parent,
                                 Engine::Transform&) { parent.SetPosition(parent.Position() + Vector3(0.8f, 0, 0)); }},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const float z = static_cast<float>(i) * 100.0f;
        GameObject& parent = Create("parent");
        parent.GetTransform().SetPosition({0, 0, z});
        parent.GetTransform().SetLocalScale(Vector3(4.0f));
        GameObject& child = Ball({0, 0, z});
        child.GetTransform().SetParent(&parent.GetTransform());  // the ball keeps its size
        Ball({1.7f, 0, z});                                      // near, not touching
        Ball({0, 0, z + 30});
        StepAndCompare(0);
        child.GetTransform().SetLocalPosition({0.01f, 0, 0});
        StepAndCompare(1);
        cases[i].move(parent.GetTransform(), child.GetTransform());
        StepAndCompare(2);
        EXPECT_EQ(m_log.size(), 2u) << cases[i].name;
    }
}

TEST_F(TriggerCacheTest, LeavingAndComingBackInBulkKeepsTheRestRight) {
    for (int i = 0; i < 120; ++i) Make();
    StepAndCompare(0);
    // Most go at once (a scene unloads), more come (the next one loads).
    for (std::size_t i = 0; i < m_things.size(); ++i) {
        if (i % 4 != 0) Engine::Object::Destroy(m_things[i].object);
    }
    // Children of the ones going go with them.
    std::erase_if(m_things, [](const Thing& thing) { return thing.object->IsDestroyRequested(); });
    StepAndCompare(1);
    for (int frame = 2; frame < 40; ++frame) {
        for (int i = 0; i < 10; ++i) Make();
        Change();
        StepAndCompare(frame);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
