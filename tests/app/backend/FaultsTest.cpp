/*
 * Drives the backend's admin/faults endpoint, where POST adds faults, GET lists them and DELETE
 * clears them. The usual pattern is to post a fault through Admin, make an ordinary call to see
 * its effect, and call again to see normal service return. Faults stay in the running backend
 * until they are used up or cleared, so the number and order of calls within a test matter. The
 * last test passes a fault in BackendOptions instead.
 */
#include <chrono>

#include "tests/app/backend/BackendFixture.h"

namespace BackendTests {
namespace {

class Faults : public BackendTest {
protected:
    // The player is created before a test posts its faults, so the creation call cannot use one
    // up.
    void SetUp() override {
        BackendTest::SetUp();
        m_player = m_client->CreatePlayer();
    }

    Reply Levels() {
        CallSpec spec;
        spec.path = "palvern/levels";
        spec.player = &m_player;
        return m_client->Call(spec);
    }

    // Builds the request by hand instead of through Build or Call, because this endpoint takes
    // plain JSON and not a player call. An empty body sends none, as GET and DELETE need.
    Reply Admin(const char* method, const std::string& body = {}) {
        Engine::HttpRequest request;
        request.method = method;
        request.url = m_client->BaseUrl() + "admin/faults";
        if (!body.empty()) request.SetJsonBody(body);
        return m_client->Send(request);
    }

    // Exceptions are switched off, so a body that is not JSON gives a discarded value instead of a
    // parse error thrown here.
    nlohmann::json AdminList(const Reply& reply) { return nlohmann::json::parse(reply.text, nullptr, false); }

    Player m_player;
};

TEST_F(Faults, StatusAndConditionFaultsAnswerWithTheChosenCode) {
    struct Case {
        const char* fault;
        long httpStatus;
        int code;
        bool envelope;
    };
    // A status fault answers in the plain error form, a condition fault in the normal envelope.
    // The HTTP status follows the condition code unless http_status overrides it: 404 with
    // http_status 200 arrives as HTTP 200 with 404 inside. Condition 0 also travels as HTTP 200,
    // with code 0 in the envelope.
    const Case cases[] = {
        {R"({"kind": "status", "status": 503})", 503, 503, false},
        {R"({"kind": "status", "status": 401, "message": "Nope"})", 401, 401, false},
        {R"({"kind": "condition", "status": 202})", 202, 202, true},
        {R"({"kind": "condition", "status": 421})", 421, 421, true},
        {R"({"kind": "condition", "status": 423})", 423, 423, true},
        {R"({"kind": "condition", "status": 426})", 426, 426, true},
        {R"({"kind": "condition", "status": 428})", 428, 428, true},
        {R"({"kind": "condition", "status": 503})", 503, 503, true},
        {R"({"kind": "condition", "status": 404, "http_status": 200})", 200, 404, true},
        {R"({"kind": "condition", "status": 0})", 200, 0, true},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Admin("POST", c.fault).httpStatus, 200) << c.fault;
        const Reply faulted = Levels();
        EXPECT_EQ(faulted.httpStatus, c.httpStatus) << c.fault;
        EXPECT_EQ(faulted.Code(), c.code) << c.fault;
        EXPECT_EQ(faulted.answer.has_value(), c.envelope) << c.fault << ": " << faulted.text;
        EXPECT_EQ(faulted.errorForm.has_value(), !c.envelope) << c.fault;
        // The second call must succeed, which also keeps a leftover fault from spilling into the
        // next case.
        EXPECT_EQ(Levels().Code(), 200) << "one use by default: " << c.fault;
    }
    Admin("POST", R"({"kind": "status", "status": 401, "message": "Nope"})");
    EXPECT_EQ((*Levels().errorForm)["message"], "Nope");
}

TEST_F(Faults, BrokenTransportsFailTheTransferOrTheBody) {
    ASSERT_EQ(Admin("POST", R"({"kind": "drop"})").httpStatus, 200);
    const Reply dropped = Levels();
    EXPECT_EQ(dropped.httpStatus, 0) << "no answer at all";
    EXPECT_NE(dropped.error, "OK");

    Admin("POST", R"({"kind": "malformed"})");
    const Reply malformed = Levels();
    EXPECT_EQ(malformed.httpStatus, 200);
    EXPECT_EQ(malformed.error, "OK") << "the transfer completes";
    EXPECT_FALSE(malformed.text.empty());
    EXPECT_TRUE(nlohmann::json::parse(malformed.text, nullptr, false).is_discarded()) << malformed.text;

    // Unlike a drop, the status and part of the body arrive before the transfer fails. A client
    // that looked only at the 200 would take the partial text for an answer.
    Admin("POST", R"({"kind": "truncated"})");
    const Reply truncated = Levels();
    EXPECT_EQ(truncated.httpStatus, 200) << "the status line came";
    EXPECT_NE(truncated.error, "OK") << "but the body broke off";
    EXPECT_FALSE(truncated.text.empty());
    EXPECT_FALSE(truncated.answer);

    EXPECT_EQ(Levels().Code(), 200);
}

TEST_F(Faults, ADelayHoldsTheAnswerForThatLong) {
    Admin("POST", R"({"kind": "delay", "delay_ms": 80})");
    const auto start = std::chrono::steady_clock::now();
    const Reply delayed = Levels();
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(delayed.Code(), 200);
    // Only the lower bound is checked, since a busy machine can lengthen the wait but not shorten
    // it. The steady clock keeps changes of the system time out of the measurement.
    EXPECT_GE(waited, std::chrono::milliseconds(80));
}

TEST_F(Faults, CountsEndpointsAndClearingDecideWhichCallsAreHit) {
    Admin("POST", R"([{"kind": "status", "status": 500, "endpoint": "/users/", "count": 2},
                      {"kind": "status", "status": 503, "count": -1}])");
    // The second fault has no endpoint and would hit every ordinary call, yet this GET still
    // returns the list: admin calls are exempt, so faults can always be inspected and cleared.
    const nlohmann::json listed = AdminList(Admin("GET"));
    ASSERT_EQ(listed["faults"].size(), 2u);
    // The endpoint is stored without its outer slashes, and it also matches the paths below it,
    // such as users/ followed by an id.
    EXPECT_EQ(listed["faults"][0]["endpoint"], "users");

    CallSpec users;
    users.path = "users/" + m_player.id;
    users.player = &m_player;
    // Both faults match this call and the one added first wins. Its count of 2 gives 500 twice,
    // after which the unlimited fault answers 503.
    EXPECT_EQ(m_client->Call(users).Code(), 500);
    EXPECT_EQ(m_client->Call(users).Code(), 500);
    EXPECT_EQ(m_client->Call(users).Code(), 503) << "after two uses the endpoint fault is gone";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Levels().Code(), 503) << "-1 stays until cleared";

    const Reply cleared = Admin("DELETE");
    EXPECT_EQ(AdminList(cleared)["faults"].size(), 0u);
    EXPECT_EQ(Levels().Code(), 200);
    EXPECT_EQ(m_client->Call(users).Code(), 200);
}

TEST_F(Faults, UnreadableFaultsAreRefusedAndNothingIsAdded) {
    // The list with a valid drop followed by an unknown kind shows that a batch is taken whole or
    // not at all: had the drop been kept, the empty list and the 200 after the loop would fail.
    for (const char* body : {R"({"kind": "explode"})", R"({"status": 500})", R"({"kind": "status"})",
                             R"({"kind": "status", "status": 99})", R"({"kind": "delay", "delay_ms": -5})",
                             R"({"kind": "drop", "count": 0})", R"([{"kind": "drop"}, {"kind": "nope"}])", "{oops"}) {
        const Reply refused = Admin("POST", body);
        EXPECT_EQ(refused.httpStatus, 400) << body;
        EXPECT_TRUE(refused.errorForm) << body;
    }
    EXPECT_EQ(AdminList(Admin("GET"))["faults"].size(), 0u);
    EXPECT_EQ(Levels().Code(), 200);
}

TEST_F(Faults, FaultsGivenAtStartApplyFromTheFirstCall) {
    std::string error;
    auto fault = RefBackend::ParseFault(nlohmann::json::parse(R"({"kind": "condition", "status": 428})"), error);
    ASSERT_TRUE(fault) << error;
    RefBackend::BackendOptions options;
    options.faults.push_back(*fault);
    // The restart keeps the data folder, so the player made in SetUp is still known. Creating a
    // new one here would use up the single-use fault.
    StartBackend(options);
    EXPECT_EQ(Levels().Code(), 428);
    EXPECT_EQ(Levels().Code(), 200);
}

}  // namespace
}  // namespace BackendTests
