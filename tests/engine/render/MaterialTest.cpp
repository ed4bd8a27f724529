/*
 * Checks how a material keeps its colours and floats, and how mesh renderers share one material or
 * draw with a copy of their own. A renderer draws its own copy if it has one, otherwise the shared
 * material of the slot, otherwise the default. GetMaterial is the call that makes the copy, while
 * DrawnMaterial and GetSharedMaterial look without making one. The last tests load materials from
 * resources and scene JSON, both sound and faulty.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using Engine::Color;
using Engine::Material;
using Engine::MeshRenderer;

TEST(MaterialProperties, KeepTheMainColourAndNamedValuesApart) {
    Material material("Gate", Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(material.GetColor(), Color(1.0f, 0.5f, 0.0f, 1.0f));
    // The main colour can be read without a name or as "_Color", and both must give the same
    // value.
    EXPECT_EQ(material.GetColor(Material::kMainColor), material.GetColor());
    EXPECT_TRUE(material.HasColor("_Color"));
    EXPECT_FALSE(material.HasProperty("_Glow"));
    // An unset colour reads as Clear and an unset float as 0, so only the Has calls tell "unset"
    // from a value that happens to equal those.
    EXPECT_EQ(material.GetColor("_Glow"), Engine::Colors::Clear);
    EXPECT_FLOAT_EQ(material.GetFloat("_Glow"), 0.0f);

    // Taken before the setters run. The check at the end asks only for a higher number, not for
    // one step per change.
    const auto revision = material.Revision();
    material.SetColor("_Color", Engine::Colors::Red);  // the main colour by name
    material.SetColor("_EmissionColor", Engine::Colors::Blue);
    material.SetFloat("_Glossiness", 0.25f);
    EXPECT_EQ(material.GetColor(), Engine::Colors::Red);
    EXPECT_EQ(material.GetColor("_EmissionColor"), Engine::Colors::Blue);
    EXPECT_FLOAT_EQ(material.GetFloat("_Glossiness"), 0.25f);
    EXPECT_FALSE(material.HasFloat("_EmissionColor"));
    EXPECT_EQ(material.ColorProperties().Entries().size(), 1u);  // the main colour is not listed twice
    EXPECT_GT(material.Revision(), revision);
}

class MaterialInstances : public RenderTest::RenderFixture {
protected:
    // Passing the same pointer to several calls makes those renderers share one material object.
    MeshRenderer& AddRenderer(const char* name, std::shared_ptr<Material> material) {
        auto& renderer = Create(name).AddComponent<MeshRenderer>();
        renderer.SetMesh(Engine::PrimitiveType::Cube);
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }
};

TEST_F(MaterialInstances, ARenderersOwnCopyLeavesTheSharedMaterialAlone) {
    auto shared = std::make_shared<Material>("Track", Engine::Colors::White);
    MeshRenderer& first = AddRenderer("First", shared);
    MeshRenderer& second = AddRenderer("Second", shared);

    // The first call copies the shared material and adds " (Instance)" to the name. Later calls
    // return the same copy, so edits made through separate calls add up.
    Material* own = first.GetMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(own->Name(), "Track (Instance)");
    EXPECT_EQ(first.GetMaterial(), own);  // made once
    own->SetColor(Engine::Colors::Red);

    EXPECT_EQ(shared->GetColor(), Engine::Colors::White);
    EXPECT_EQ(&first.DrawnMaterial(0), own);
    EXPECT_EQ(first.DrawnMaterial(0).GetColor(), Engine::Colors::Red);
    // Compares addresses, not colours: the second renderer must draw the shared object itself,
    // since an equal copy would miss later changes to it.
    EXPECT_EQ(&second.DrawnMaterial(0), shared.get());
    EXPECT_FALSE(second.HasOwnMaterial());

    // The shared one still reaches every renderer that has no copy of its own.
    shared->SetColor(Engine::Colors::Green);
    EXPECT_EQ(second.DrawnMaterial(0).GetColor(), Engine::Colors::Green);
    EXPECT_EQ(first.DrawnMaterial(0).GetColor(), Engine::Colors::Red);
}

TEST_F(MaterialInstances, AnOwnCopyStaysAtItsAddressWhenTheSlotIsReplaced) {
    MeshRenderer& renderer = AddRenderer("Gate", std::make_shared<Material>("Old", Engine::Colors::Blue));
    // Callers may hold this raw pointer for long, so the copy must stay alive at the same address
    // even after the slot gets another material.
    Material* own = renderer.GetMaterial();

    auto replacement = std::make_shared<Material>("New", Engine::Colors::Green);
    // A new shared material takes the copy out of use: the renderer draws the replacement directly
    // until GetMaterial is called again.
    renderer.SetSharedMaterial(replacement);
    EXPECT_FALSE(renderer.HasOwnMaterial());
    EXPECT_EQ(&renderer.DrawnMaterial(0), replacement.get());
    own->SetColor(Engine::Colors::Red);  // a holder of the old pointer writes harmlessly
    EXPECT_EQ(replacement->GetColor(), Engine::Colors::Green);

    EXPECT_EQ(renderer.GetMaterial(), own);  // refreshed in place from the new material
    // The red written while the copy was out of use is gone, because the refresh took green and
    // the name from the replacement.
    EXPECT_EQ(own->GetColor(), Engine::Colors::Green);
    EXPECT_EQ(own->Name(), "New (Instance)");
}

TEST_F(MaterialInstances, EmptySlotsDrawTheDefaultAndCopyItOnRequest) {
    auto& renderer = Create("Bare").AddComponent<MeshRenderer>();
    EXPECT_EQ(&renderer.DrawnMaterial(0), &Material::Default());
    // Asking for a shared slot that does not exist gives null and adds no slot; the count of 2
    // further down comes from GetMaterial(1).
    EXPECT_EQ(renderer.GetSharedMaterial(2), nullptr);
    // Slot 1 does not exist yet, so the call grows the list to two slots and copies the white
    // default into this one. The red set below must not reach the default, which other renderers
    // also draw.
    Material* own = renderer.GetMaterial(1);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetColor(), Engine::Colors::White);
    EXPECT_EQ(renderer.MaterialCount(), 2u);
    own->SetColor(Engine::Colors::Red);
    EXPECT_EQ(Material::Default().GetColor(), Engine::Colors::White);
}

class MaterialContent : public RenderTest::RenderFixture {};

TEST_F(MaterialContent, ResourcesAreSharedPerPathAndInlineMaterialsAreTheirOwn) {
    // The resource has to be written before the scene loads, because loading the scene looks up
    // its path.
    WriteResource("Materials/GateFrame", R"({"name": "GateFrame", "color": "#FF8000", "transparent": true,
        "colors": {"_EmissionColor": [0.2, 0.1, 0, 1]}, "floats": {"_Glossiness": 0.4}})");
    ASSERT_NE(LoadSceneJson(R"({"objects": [
        {"name": "Left", "components": [{"type": "MeshRenderer", "m_mesh": "Cube",
           "m_materials": [{"resource": "Materials/GateFrame"}, {"color": [0, 0, 1], "floats": {"_Glow": 2}}]}]},
        {"name": "Right", "components": [{"type": "MeshRenderer", "m_mesh": "Cube",
           "m_materials": [{"resource": "Materials/GateFrame"}]}]}]})"),
              nullptr);
    MeshRenderer& left = Get<MeshRenderer>("Left");
    MeshRenderer& right = Get<MeshRenderer>("Right");
    ASSERT_EQ(left.MaterialCount(), 2u);
    Material* frame = left.GetSharedMaterial(0);
    ASSERT_NE(frame, nullptr);
    // Two renderers and a direct Load name the same path and get one object, so a change to it
    // would show on both.
    EXPECT_EQ(frame, right.GetSharedMaterial(0));
    EXPECT_EQ(frame, Material::Load("Materials/GateFrame").get());
    EXPECT_EQ(frame->Name(), "GateFrame");
    // Hex 80 is 128, so green is 128/255, about 0.50196. The tolerance is tight enough to reject a
    // plain 0.5.
    EXPECT_NEAR(frame->GetColor().g, 128.0f / 255.0f, 1e-6f);
    EXPECT_TRUE(frame->Transparent());
    EXPECT_FLOAT_EQ(frame->GetColor("_EmissionColor").r, 0.2f);
    EXPECT_FLOAT_EQ(frame->GetFloat("_Glossiness"), 0.4f);

    const Material* inlined = left.GetSharedMaterial(1);
    ASSERT_NE(inlined, nullptr);
    // The scene gives three numbers, [0, 0, 1], so equality with Blue also checks the alpha that
    // loading fills in.
    EXPECT_EQ(inlined->GetColor(), Engine::Colors::Blue);
    EXPECT_FLOAT_EQ(inlined->GetFloat("_Glow"), 2.0f);
}

TEST_F(MaterialContent, MissingOrBrokenMaterialsAreReportedAndLeftEmpty) {
    // Three fields are wrong: a colour that is a plain word, the main colour listed under
    // "colors", and a float given as text. Only "_Ok" is good.
    WriteResource("Materials/Odd", R"({"color": "orange", "colors": {"_Color": [1, 0, 0]},
        "floats": {"_Glow": "bright", "_Ok": 1}})");
    Engine::LogCapture log;
    ASSERT_NE(LoadSceneJson(R"({"objects": [
        {"name": "Lost", "components": [{"type": "MeshRenderer", "m_materials": [{"resource": "Materials/Nope"}]}]},
        {"name": "Odd", "components": [{"type": "MeshRenderer", "m_materials": [{"resource": "Materials/Odd"}]}]}]})"),
              nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "missing material \"Materials/Nope\""));
    // A missing resource leaves the slot null and the rest of the scene still loads.
    EXPECT_EQ(Get<MeshRenderer>("Lost").GetSharedMaterial(0), nullptr);
    const Material* odd = Get<MeshRenderer>("Odd").GetSharedMaterial(0);
    ASSERT_NE(odd, nullptr);  // the good fields still count
    // Neither "orange" nor the red under "_Color" is applied, so the colour stays white.
    EXPECT_EQ(odd->GetColor(), Engine::Colors::White);
    EXPECT_FLOAT_EQ(odd->GetFloat("_Ok"), 1.0f);
    EXPECT_FALSE(odd->HasFloat("_Glow"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "the main colour is the material's \"color\" field"));
    // One error for the missing material and one for each of the three wrong fields make four;
    // further messages are allowed.
    EXPECT_GE(log.Count(Engine::LogLevel::Error), 4u);
    EXPECT_EQ(Material::Load("Materials/Nope"), nullptr);
}

}  // namespace
