// Plain JSON calls outside the queue, announced through static events.

#include "backend/server/HTTPRequester.h"
#include "engine/json/JsonText.h"
#include "tests/backend/server/ServerFixture.h"

namespace ServerTests {
namespace {

using ZBServer::Server::HTTPRequester;
using ZBServer::Server::ServerData;

// The error form of the backend: {"status": <code>, "message": "<why>"}.
class StatusRecord : public ServerData {
public:
    std::int32_t status = 0;
    std::string message;

    // Builds a new record instead of filling this one, so the instance passed to a call only tells
    // which type to make. Text that is not a JSON object gives null. A missing or wrongly typed
    // field keeps its default, so {} yields status 0 and an empty message.
    std::shared_ptr<ServerData> CreateFromJSON(std::string_view json) const override {
        const auto parsed = Engine::Json::Read(json);
        const Engine::Json::Object* object = parsed ? parsed->AsObject() : nullptr;
        if (!object) return nullptr;
        auto record = std::make_shared<StatusRecord>();
        if (const auto* code = object->Find("status"); code && code->Get<std::int32_t>()) {
            record->status = *code->Get<std::int32_t>();
        }
        if (const auto* text = object->Find("message"); text && text->AsString()) record->message = *text->AsString();
        return record;
    }
};

class HTTPRequesterTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        // These events are static and outlive the fixture, so TearDown has to remove the same two
        // handlers, or a later call would reach an object that is gone.
        HTTPRequester::HTTPResponseReceived.Add(this, &HTTPRequesterTest::OnResponse);
        HTTPRequester::HTTPErrorReceived.Add(this, &HTTPRequesterTest::OnError);
    }
    void TearDown() override {
        HTTPRequester::HTTPResponseReceived.Remove(this, &HTTPRequesterTest::OnResponse);
        HTTPRequester::HTTPErrorReceived.Remove(this, &HTTPRequesterTest::OnError);
        ServerTest::TearDown();
    }
    void OnResponse(const std::shared_ptr<ServerData>& data) { responses.push_back(data); }
    void OnError(const std::string& error) { errors.push_back(error); }

    std::vector<std::shared_ptr<ServerData>> responses;
    std::vector<std::string> errors;
};

TEST_F(HTTPRequesterTest, AnAnswerWithAnErrorStatusIsReadLikeASuccessAndABrokenCallIsAnError) {
    const auto type = std::make_shared<StatusRecord>();
    // The backend answers this path with a 404 and a JSON body. That body is parsed into a
    // StatusRecord and arrives through the response event, not the error event.
    HTTPRequester::PostRequest(m_backend->BaseUrl() + "no/such/endpoint", type);
    ASSERT_TRUE(RunUntil([&] { return !responses.empty() || !errors.empty(); }));
    ASSERT_EQ(responses.size(), 1u);
    const auto* record = dynamic_cast<const StatusRecord*>(responses.front().get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->status, 404);
    EXPECT_FALSE(record->message.empty());

    // A replaced call is never announced; the one that replaced it is.
    HTTPRequester::PostRequest(m_backend->BaseUrl() + "first", type);
    HTTPRequester::GetData("https://127.0.0.1:1/", type);
    ASSERT_TRUE(RunUntil([&] { return !errors.empty(); }));
    // The extra half second lets a late answer of the replaced call show up. responses must stay
    // at the 1 from the first part, and errors at the single failed connection.
    StepRealSeconds(0.5);
    EXPECT_EQ(responses.size(), 1u);
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace ServerTests
