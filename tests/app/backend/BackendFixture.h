#pragma once
// A reference backend on a free loopback port with a fresh data folder and the seed
// levels, and a protocol client that trusts its certificate.

#include <gtest/gtest.h>

#include <memory>

#include "app/backend/ReferenceBackend.h"
#include "engine/log/Log.h"
#include "tests/app/backend/ProtocolClient.h"
#include "tests/support/TempDir.h"

namespace BackendTests {

class BackendTest : public ::testing::Test {
protected:
    void SetUp() override { StartBackend(); }

    void StartBackend(RefBackend::BackendOptions options = {}) {
        m_client.reset();
        m_backend.reset();
        if (options.dataDir.empty()) options.dataDir = m_dir.Path();
        if (options.seedFile.empty()) options.seedFile = RefBackend::DefaultSeedFile();
        m_backend = std::make_unique<RefBackend::ReferenceBackend>(std::move(options));
        ASSERT_TRUE(m_backend->Start());
        m_client = std::make_unique<ProtocolClient>(*m_backend);
    }

    // The client goes first so the server is not left waiting on its open connections.
    void TearDown() override {
        m_client.reset();
        m_backend.reset();
    }

    Engine::LogCapture m_log;  // refusals log warnings; keep them off the console
    TestSupport::TempDir m_dir;
    std::unique_ptr<RefBackend::ReferenceBackend> m_backend;
    std::unique_ptr<ProtocolClient> m_client;
};

}  // namespace BackendTests
