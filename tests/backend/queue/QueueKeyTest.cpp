/*
 * Checks that a queue key depends on the url and the request's content but not on its time, so
 * that equal calls can be recognised as one.
 */
#include <gtest/gtest.h>

#include "backend/queue/QueueKey.h"
#include "core/utils/HashUtils.h"
#include "engine/json/JsonText.h"

namespace {

using ZBServer::Server::CreateQueueKey;

TEST(QueueKey, IdenticalCallsToTheSameUrlShareAKey) {
    ZBServer::Requests::Request first;
    first.requestData.args.Set("player_ids", Engine::Json::Array{"p1"});
    first.requestData.time = 1;
    ZBServer::Requests::Request second = first;
    second.requestData.time = 2;  // made later: the time is not part of the key
    EXPECT_EQ(CreateQueueKey(first, "https://h/users"), CreateQueueKey(second, "https://h/users"));
    EXPECT_EQ(CreateQueueKey(first, "https://h/users"),
              ZBCore::HashUtils::GetHMAC("https://h/users", R"({"player_ids":["p1"]})"));
    EXPECT_NE(CreateQueueKey(first, "https://h/users"), CreateQueueKey(first, "https://h/users/p1"));

    // The arguments copied from the first request are still set; a non-empty argsString takes
    // their place in the key.
    second.requestData.argsString = "raw body";
    EXPECT_EQ(CreateQueueKey(second, "https://h/users"), ZBCore::HashUtils::GetHMAC("https://h/users", "raw body"));
}

}  // namespace
