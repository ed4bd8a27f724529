// What every request builder shares: the options' arguments and the group ids.

#include <gtest/gtest.h>

#include "backend/server/BaseOptions.h"
#include "backend/server/BaseServer.h"
#include "engine/json/JsonText.h"

namespace {

TEST(BaseOptions, OnlyTheLimitIsAlwaysWrittenTheRestWhenSet) {
    ZBServer::Requests::BaseOptions defaults;
    Engine::Json::Object args;
    defaults.UpdateArgs(args);
    EXPECT_EQ(Engine::Json::Write(args), R"({"limit":-1, "sort_by":"new"})");

    ZBServer::Requests::BaseOptions every;
    every.limit = 5;
    // Zero is still written, because what counts is that the value is set, not that it differs
    // from zero.
    every.hitsSize = 0;
    every.orderSize = 3;
    // Resetting removes the default "new", so sort_by is missing from the text below.
    every.sortBy.reset();
    every.filterBy = "f";
    every.queryText = "q";
    Engine::Json::Object all;
    all.Set("own", 1);  // the builder's own arguments stay
    every.UpdateArgs(all);
    EXPECT_EQ(Engine::Json::Write(all),
              R"({"own":1, "limit":5, "hits_size":0, "order_size":3, "query_text":"q", "filter_by":"f"})");
}

TEST(BaseServer, EveryInstanceGetsItsOwnGroupFromTheTypeNameAndARunningNumber) {
    const ZBServer::Requests::BaseServer first("ZBServer.Player.PlayerServer");
    const ZBServer::Requests::BaseServer second("ZBServer.Player.PlayerServer");
    const std::string prefix = "ZBServer.Player.PlayerServer";
    // A result of 0 means the group starts with the type name, which the cut by prefix length on
    // the next line relies on.
    ASSERT_EQ(first.GetRequestGroup().rfind(prefix, 0), 0u);
    // The running number depends on how many instances the process has already made, so the test
    // reads it and expects the next one: after 7 comes 8.
    const int firstNumber = std::stoi(first.GetRequestGroup().substr(prefix.size()));
    EXPECT_EQ(second.GetRequestGroup(), prefix + std::to_string(firstNumber + 1));
}

}  // namespace
