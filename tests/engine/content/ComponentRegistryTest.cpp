#include <gtest/gtest.h>

#include <cstdio>
#include <typeindex>

#include "engine/content/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"

namespace {

class First : public Engine::Component {
public:
    int m_a = 0;
};

class Second : public Engine::Component {
public:
    int m_b = 0;
};

// Release builds, where the assert is gone, must still say why a type's fields are
// missing from content: the clash is logged in every build.
TEST(ComponentRegistryTest, ANameOrTypeRegisteredTwiceIsLoggedAndTheFirstRegistrationKept) {
    Engine::RegisterComponent<First>("TestRegistryFirst").Field("m_a", &First::m_a);
    const auto registerClashes = [] {
        Engine::RegisterComponent<Second>("TestRegistryFirst").Field("m_b", &Second::m_b);
        Engine::RegisterComponent<First>("TestRegistryRenamed");
    };
#ifdef NDEBUG
    Engine::LogCapture capture;
    registerClashes();
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error,
                                 "the content type name \"TestRegistryFirst\" is registered for another C++ type"));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "this C++ type is registered as \"TestRegistryFirst\""));
#else
    // The line is logged before the assert stops the program; a sink shows it on stderr
    // whatever the console level.
    const auto logThenRegister = [&](auto registration) {
        Engine::Log::AddSink(
            [](const Engine::LogLine& line) { std::fprintf(stderr, "logged: %s\n", line.message.c_str()); });
        registration();
    };
    EXPECT_DEATH(logThenRegister([] { Engine::RegisterComponent<Second>("TestRegistryFirst"); }),
                 "logged: the content type name \"TestRegistryFirst\" is registered for another C\\+\\+ type");
    EXPECT_DEATH(logThenRegister([] { Engine::RegisterComponent<First>("TestRegistryRenamed"); }),
                 "logged: this C\\+\\+ type is registered as \"TestRegistryFirst\"");
    (void)registerClashes;
#endif
    const Engine::ContentType* kept = Engine::ComponentRegistry::Instance().Find("TestRegistryFirst");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->type, std::type_index(typeid(First)));
    EXPECT_NE(kept->FindField("m_a"), nullptr);
    EXPECT_EQ(Engine::ComponentRegistry::Instance().Find("TestRegistryRenamed"), nullptr);
}

}  // namespace
