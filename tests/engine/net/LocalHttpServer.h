#pragma once
// A cpp-httplib server on a free loopback port, serving from its own thread for the
// lifetime of the object. Plain HTTP, or HTTPS with a given identity.

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/TlsIdentity.h"
#include "tests/support/TempDir.h"

namespace TestSupport {

class LocalHttpServer {
public:
    LocalHttpServer() : m_server(std::make_unique<httplib::Server>()) {}

    // HTTPS with the identity written to files in a temp folder (httplib loads files).
    explicit LocalHttpServer(const Engine::TlsIdentity& identity) {
        const auto certFile = m_files / "cert.pem";
        const auto keyFile = m_files / "key.pem";
        std::ofstream(certFile) << identity.certificatePem;
        std::ofstream(keyFile) << identity.privateKeyPem;
        m_server = std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str());
    }

    ~LocalHttpServer() {
        m_server->stop();
        if (m_thread.joinable()) m_thread.join();
    }

    httplib::Server& Routes() { return *m_server; }

    // Binds and serves; call after adding the routes.
    void Start() {
        m_port = m_server->bind_to_any_port("127.0.0.1");
        if (m_port <= 0) {
            ADD_FAILURE() << "the test server cannot bind a loopback port";
            return;
        }
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        // stop() is lost on a server whose loop has not begun yet.
        while (!m_server->is_running()) std::this_thread::yield();
    }

    int Port() const { return m_port; }
    std::string Url(const std::string& scheme, const std::string& path, const std::string& host = "127.0.0.1") const {
        return scheme + "://" + host + ":" + std::to_string(m_port) + path;
    }

private:
    TempDir m_files;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = -1;
};

}  // namespace TestSupport
