// The URL, the query string and the configured base addresses of backend calls.

#include <gtest/gtest.h>

#include "backend/server/ServerEndpoints.h"
#include "backend/server/ServerUrl.h"

namespace {

using ZBServer::Server::ServerEndpoints;

TEST(ServerUrl, ObjectIdsAndActionsStayOnePathSegment) {
    ZBServer::Requests::Request request;
    request.endpoint = "users";
    // With neither an object id nor an action, the URL ends at the endpoint, without a trailing
    // slash.
    EXPECT_EQ(ZBServer::Server::CreateAuthURLPrefix("https://h:743/", request), "https://h:743/users");
    request.uriObject = "4f0c";
    request.action = "facebook-authenticate";
    EXPECT_EQ(ZBServer::Server::CreateAuthURLPrefix("https://h:743/", request),
              "https://h:743/users/4f0c/facebook-authenticate");
    // Left unescaped, the slashes would lead to another path and the question mark would start a
    // query. Escaped, they stay inside the id, while the dots remain as they are.
    request.uriObject = "../admin/faults?x=1";
    request.action = "a b";
    EXPECT_EQ(ZBServer::Server::CreateAuthURLPrefix("https://h:743/", request),
              "https://h:743/users/..%2Fadmin%2Ffaults%3Fx%3D1/a%20b");
}

TEST(ServerUrl, APayloadBecomesAnEscapedQueryWithEveryValueAsText) {
    Engine::Json::Object nested;
    nested.Set("g", "b");
    Engine::Json::Object payload;
    // A bare plus sign in a query reads as a space, so it has to become %2B to arrive unchanged.
    payload.Set("install_id", "a+b/c=");
    payload.Set("utc_offset", std::int64_t{-1234567890123});
    payload.Set("small", 7);
    payload.Set("flag", true);
    payload.Set("none", nullptr);
    // Already a string, so it is escaped as it stands, inner spaces included. A space becomes +
    // here, whereas a path segment uses %20.
    payload.Set("request_data", R"({"args":{}, "uri":"https://h/x y"})");
    // An object is first written as compact JSON, {"g":"b"}, and that text is then escaped like
    // any other value. Pairs keep the order in which they were set.
    payload.Set("groups", nested);
    EXPECT_EQ(ZBServer::Server::SerializePayload(payload),
              "install_id=a%2Bb%2Fc%3D&utc_offset=-1234567890123&small=7&flag=true&none=null"
              "&request_data=%7B%22args%22%3A%7B%7D%2C+%22uri%22%3A%22https%3A%2F%2Fh%2Fx+y%22%7D"
              "&groups=%7B%22g%22%3A%22b%22%7D");
}

TEST(ServerEndpointsTest, TheConfigurationNamesTwoHostsOnPort743ByDefault) {
    std::string error;
    const auto endpoints =
        ServerEndpoints::FromConfigText(R"({"liveHost": "live.example", "testHost": "uat.example"})", error);
    ASSERT_TRUE(endpoints) << error;
    EXPECT_EQ(endpoints->liveBaseURI, "https://live.example:743/");
    EXPECT_EQ(endpoints->testBaseURI, "https://uat.example:743/");

    // One fault per text: not JSON, a missing test host, a host carrying a path and a query mark,
    // a port given as a string, and a port above 65535.
    const char* broken[] = {
        "not json",
        R"({"liveHost": "live.example"})",
        R"({"liveHost": "live.example/evil?", "testHost": "uat.example"})",
        R"({"liveHost": "a", "testHost": "b", "port": "743"})",
        R"({"liveHost": "a", "testHost": "b", "port": 70000})",
    };
    for (const char* text : broken) {
        std::string why;
        EXPECT_FALSE(ServerEndpoints::FromConfigText(text, why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

TEST(ServerEndpointsTest, AGivenTestAddressMustBeAnHttpsBaseAddress) {
    struct Case {
        const char* given;
        const char* expected;  // null: refused
    };
    // The accepted addresses come out with exactly one closing slash, added where it is absent,
    // and a path is kept. The refused ones have, in turn, plain HTTP, no host, a user name, a
    // query and a space.
    const Case cases[] = {
        {"https://127.0.0.1:8443/", "https://127.0.0.1:8443/"},
        {"https://127.0.0.1:8443", "https://127.0.0.1:8443/"},
        {"https://backend.example/api/", "https://backend.example/api/"},
        {"http://127.0.0.1:8443/", nullptr},
        {"https://", nullptr},
        {"https://user@host/", nullptr},
        {"https://host/?x=1", nullptr},
        {"https://host/ a", nullptr},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto address = ServerEndpoints::NormaliseBaseAddress(c.given, error);
        if (c.expected) {
            // A refusal becomes a text that matches no expected address, so the check fails with
            // the reason shown and never reads an empty optional.
            EXPECT_EQ(address.value_or("<refused: " + error + ">"), c.expected) << c.given;
        } else {
            EXPECT_FALSE(address) << c.given;
        }
    }
}

TEST(ServerEndpointsTest, ARefusedAddressIsEchoedWithoutItsPassword) {
    // The second and third addresses break another rule besides the credentials, so the password
    // must stay hidden whichever check refuses first.
    for (const char* given : {"https://user:pw@host/", "http://user:pw@host/", "https://user:pw@host/?x"}) {
        std::string error;
        EXPECT_FALSE(ServerEndpoints::NormaliseBaseAddress(given, error)) << given;
        EXPECT_EQ(error.find("pw"), std::string::npos) << error;
        EXPECT_EQ(error.find("user:"), std::string::npos) << error;
        // The host must still be echoed, so that the reader can tell which address was refused.
        EXPECT_NE(error.find("host/"), std::string::npos) << error;
    }
}

}  // namespace
