/*
 * Checks the CoroutineUtils blends that write a colour or an alpha into an object: images, canvas
 * groups, sprites, materials and renderers. Small fake types take the place of the last three, and
 * the blends reach them through their getters and setters. The tests settle what a blend reads
 * once at the call, what it fetches again in later steps, and that a destroyed target ends it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/toolkit/motion/MotionFixture.h"
#include "toolkit/motion/CoroutineUtils.h"

namespace {

using Engine::Color;
using ZBGameplay::CoroutineUtils;
using Type = ZBGameplay::ZBEase::Type;

// Red and blue differ in r and b and share alpha 1, so the midpoint (0.5, 0, 0.5, 1) can be
// mistaken for neither end.
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

// Stand-ins for the render model: a sprite renderer with a colour, a material whose
// main colour reads as Color(), and a renderer that hands out its current material.
class FakeSpriteRenderer : public Engine::Component {
public:
    Color GetColor() const { return m_color; }
    void SetColor(const Color& colour) { m_color = colour; }
    Color m_color = Engine::Colors::White;
};

struct FakeMaterial {
    // Inside this struct the name Color means this method, which is why the type is written as
    // Engine::Color.
    Engine::Color Color() const { return m_color; }
    void SetColor(const Engine::Color& colour) { m_color = colour; }
    Engine::Color m_color = Engine::Colors::White;
};

class FakeRenderer : public Engine::Component {
public:
    FakeMaterial* GetMaterial() { return m_current; }
    FakeMaterial m_first;
    FakeMaterial m_second;
    // Points into the same object, so a copied FakeRenderer would refer to the other one's
    // material. A test swaps it to imitate a change of material.
    FakeMaterial* m_current = &m_first;
};

class ObjectsTest : public MotionTest::MotionFixture {};

TEST_F(ObjectsTest, ColourFormsWriteTheObjectThenReportTheSameColour) {
    Engine::Image& image = Create("Image").AddComponent<Engine::Image>();
    FakeSpriteRenderer& sprite = Create("Sprite").AddComponent<FakeSpriteRenderer>();
    FakeMaterial material;

    // Generic over the target type; read fetches its colour, as the getters have different names.
    // The starting frame and three ticks cover writes at t = 0.5, 1 and 1.5 and the closing step.
    auto check = [&](auto& target, auto read, Engine::Routine routine, std::vector<Color>& reports) {
        StartInFrame(std::move(routine));
        Tick(3);
        // A failed ASSERT leaves just this lambda, so the remaining targets are still checked.
        ASSERT_EQ(reports.size(), 3u);
        EXPECT_EQ(reports.front(), (Color{0.5f, 0.0f, 0.5f, 1.0f}));
        EXPECT_EQ(read(target), kBlue);
        EXPECT_EQ(reports.back(), kBlue);
    };
    std::vector<Color> imageReports;
    std::vector<Color> spriteReports;
    std::vector<Color> materialReports;
    auto recordTo = [](Engine::Image* written, std::vector<Color>& reports) {
        // Holds the vector by reference, so it must outlive the routine. A null written skips the
        // order check, which is done for the image alone.
        return [written, &reports](const Color& colour) {
            // The object holds the colour before the callback hears of it.
            if (written) {
                EXPECT_EQ(written->GetColor(), colour);
            }
            reports.push_back(colour);
        };
    };
    check(
        image, [](Engine::Image& i) { return i.GetColor(); },
        CoroutineUtils::LerpGraphicColour(image, kRed, kBlue, 0.25f, Type::LINEAR, recordTo(&image, imageReports)),
        imageReports);
    check(
        sprite, [](FakeSpriteRenderer& s) { return s.GetColor(); },
        CoroutineUtils::LerpSpriteColour(sprite, kRed, kBlue, 0.25f, Type::LINEAR, recordTo(nullptr, spriteReports)),
        spriteReports);
    check(
        material, [](FakeMaterial& m) { return m.Color(); },
        CoroutineUtils::LerpMaterialColour(material, kRed, kBlue, 0.25f, nullptr, recordTo(nullptr, materialReports)),
        materialReports);
}

TEST_F(ObjectsTest, LerpAlphaKeepsTheColourReadWhenItWasCalled) {
    Engine::Image& image = Create("Image").AddComponent<Engine::Image>();
    image.SetColor({1.0f, 0.5f, 0.0f, 0.2f});
    std::vector<float> alphas;
    Engine::Routine fade = CoroutineUtils::LerpAlpha(image, 1.0f, 0.0f, 0.25f, Type::LINEAR,
                                                     [&](float alpha) { alphas.push_back(alpha); });
    image.SetColor(kBlue);  // after the call, before the routine starts
    StartInFrame(std::move(fade));
    Tick(2);

    // Halfway is 0.5; the next two steps, at t = 1 and the clamped 1.5, both write 0. The image's
    // old alpha 0.2 plays no part.
    EXPECT_EQ(alphas, (std::vector<float>{0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(image.GetColor(), (Color{1.0f, 0.5f, 0.0f, 0.0f}));
}

TEST_F(ObjectsTest, CanvasGroupAlphaStartsFromTheGivenAlpha) {
    Engine::CanvasGroup& group = Create("Panel").AddComponent<Engine::CanvasGroup>();
    group.SetAlpha(0.9f);
    std::vector<float> alphas;
    StartInFrame(CoroutineUtils::LerpAlpha(group, 0.0f, 1.0f, 0.5f, Type::LINEAR,
                                           [&](float alpha) { alphas.push_back(alpha); }));
    // 1/8 s of a 1/2 s blend is 0.25; the 0.9 set before is overwritten.
    EXPECT_EQ(alphas, std::vector<float>{0.25f});
    EXPECT_FLOAT_EQ(group.Alpha(), 0.25f);
    Tick(5);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
}

TEST_F(ObjectsTest, RendererColourKeepsItsMaterialWhileRendererAlphaFetchesItEachStep) {
    FakeRenderer& colourRenderer = Create("Colour").AddComponent<FakeRenderer>();
    FakeRenderer& alphaRenderer = Create("Alpha").AddComponent<FakeRenderer>();
    alphaRenderer.m_first.SetColor(kRed);
    alphaRenderer.m_second.SetColor(kBlue);

    StartInFrame(CoroutineUtils::LerpRendererColour(colourRenderer, kRed, kBlue, 0.25f));
    StartInFrame(CoroutineUtils::LerpAlpha(alphaRenderer, 1.0f, 0.0f, 0.5f, Type::LINEAR));
    // The swap comes after both blends have taken their first step. That step left alpha 0.75 on
    // the alpha renderer's first material, where it stays because later steps go to the second.
    colourRenderer.m_current = &colourRenderer.m_second;
    alphaRenderer.m_current = &alphaRenderer.m_second;
    Tick(6);

    EXPECT_EQ(colourRenderer.m_first.Color(), kBlue);
    EXPECT_EQ(colourRenderer.m_second.Color(), Engine::Colors::White);
    // r, g, b come from the material read at the call; the alpha lands on the one in use.
    EXPECT_EQ(alphaRenderer.m_second.Color(), (Color{1.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(alphaRenderer.m_first.Color().a, 0.75f);
}

TEST_F(ObjectsTest, ARoutineWhoseTargetIsDestroyedEndsWithoutCallingBack) {
    Engine::GameObject& panel = Create("Panel");
    Engine::Image& image = panel.AddComponent<Engine::Image>();
    Engine::CanvasGroup& group = panel.AddComponent<Engine::CanvasGroup>();
    int finished = 0;
    StartInFrame(CoroutineUtils::LerpGraphicColour(image, kRed, kBlue, 1.0f, Type::LINEAR, {}, [&] { ++finished; }));
    StartInFrame(CoroutineUtils::LerpAlpha(group, 0.0f, 1.0f, 1.0f, Type::LINEAR, {}, [&] { ++finished; }));
    EXPECT_EQ(GetWorld().Routines().RunningCount(), 2u);

    Engine::Object::Destroy(&panel);
    // 12 frames are 1.5 s, past the end of the 1 s blends, so a missing callback is not just a
    // late one.
    Tick(12);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(GetWorld().Routines().RunningCount(), 0u);
}

}  // namespace
