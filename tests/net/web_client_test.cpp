/*
 * Tests WebClient against a local HTTP server running on its own thread. Get only starts a
 * transfer and returns a shared Response; Poll, called repeatedly from the test thread, moves it
 * forward and fills in the result. Most tests therefore start a request, poll until the client is
 * idle and then inspect the response. The rest cover waking the world for polls, timeout values
 * and destroying the client in mid-transfer.
 */
#include "engine/net/web_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <thread>

#include "engine/core/world.h"
#include "tests/net/local_http_server.h"

namespace engine::net {
namespace {

using test_support::ClosedLocalPort;
using test_support::HttpReply;
using test_support::HttpRequest;
using test_support::LocalHttpServer;
using ::testing::HasSubstr;

constexpr size_t kMiB = size_t{1} << 20;

class WebClientTest : public ::testing::Test {
 protected:
  // A proxy from the developer's environment must not stand between us and 127.0.0.1.
  WebClientTest() { setenv("no_proxy", "127.0.0.1", 1); }

  // Drives the client the way the frame loop does, until nothing is in flight.
  void PollUntilIdle() {
    // The limit of 2000 rounds at 5 ms each, at least 10 s, turns a stuck transfer into a failed
    // assertion instead of a hang.
    for (int frame = 0; frame < 2000 && client_.Busy(); ++frame) {
      client_.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  // Starts a GET and checks nothing is reported before Poll() runs.
  std::shared_ptr<const Response> Get(const std::string& url) {
    // Holds for unusable URLs too: their failure is also delivered by Poll, not by Get.
    auto response = client_.Get(url);
    EXPECT_FALSE(response->done);
    EXPECT_TRUE(client_.Busy());
    return response;
  }

  WebClient client_;
};

struct ReplyCase {
  // Becomes part of the test's name, so it must be unique and use only letters, digits and
  // underscores.
  const char* name;
  std::vector<HttpReply> replies;  // one per connection the request makes
  bool ok;
  long status;
  std::string text;
  std::string error_part;  // expected inside the error when the request fails
};

// Test names and failure messages show the case name rather than a byte dump.
void PrintTo(const ReplyCase& c, std::ostream* out) {
  *out << c.name;
}

class WebClientReplyTest : public WebClientTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(WebClientReplyTest, ReportsWhatTheServerSent) {
  const ReplyCase& c = GetParam();
  LocalHttpServer server(c.replies);
  auto response = Get(server.Url("/deal"));
  PollUntilIdle();

  ASSERT_TRUE(response->done);
  EXPECT_EQ(response->ok, c.ok);
  EXPECT_EQ(response->status, c.status);
  EXPECT_EQ(response->text.size(), c.text.size());
  // A plain comparison inside EXPECT_TRUE keeps the two strings out of the failure message.
  EXPECT_TRUE(response->text == c.text);  // no 1 MiB dump when it differs
  if (c.ok) {
    EXPECT_EQ(response->error, "");
  } else {
    EXPECT_THAT(response->error, HasSubstr(c.error_part));
  }
}

HttpReply Redirect(const std::string& to) {
  return {302, "", {{"Location", to}}};
}

// The loop case supplies six redirects back to /deal. The client must give up within those six
// connections, since a seventh would get no answer and end in a timeout error instead of a
// redirect one. The size cases sit on both sides of the cap: 1048576 bytes pass, 1048577 fail with
// empty text although the status is still 200. The streamed case sends no Content-Length, so the
// client can only notice the excess while the body arrives.
INSTANTIATE_TEST_SUITE_P(
    Replies, WebClientReplyTest,
    ::testing::Values(
        ReplyCase{"Body", {{200, "seven of hearts"}}, true, 200, "seven of hearts", ""},
        ReplyCase{"EmptyBody", {{200, ""}}, true, 200, "", ""},
        ReplyCase{"NotFound", {{404, "no such deal"}}, false, 404, "no such deal", "HTTP 404"},
        ReplyCase{"ServerError", {{500, ""}}, false, 500, "", "HTTP 500"},
        ReplyCase{"Redirect", {Redirect("/moved"), {200, "here"}}, true, 200, "here", ""},
        ReplyCase{"RedirectLoop", std::vector<HttpReply>(6, Redirect("/deal")), false, 302, "",
                  "redirect"},
        ReplyCase{
            "BodyAtCap", {{200, std::string(kMiB, 'x')}}, true, 200, std::string(kMiB, 'x'), ""},
        ReplyCase{"DeclaredBodyOverCap",
                  {{200, std::string(kMiB + 1, 'x')}},
                  false,
                  200,
                  "",
                  "larger than 1 MiB"},
        ReplyCase{"StreamedBodyOverCap",
                  {{200, std::string(2 * kMiB, 'x'), {}, false}},
                  false,
                  200,
                  "",
                  "larger than 1 MiB"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebClientTest, RefusedConnectionIsAnError) {
  auto response = Get("http://127.0.0.1:" + std::to_string(ClosedLocalPort()) + "/");
  PollUntilIdle();

  ASSERT_TRUE(response->done);
  EXPECT_FALSE(response->ok);
  // No HTTP response was received, so there is no status to report.
  EXPECT_EQ(response->status, 0);
  EXPECT_NE(response->error, "");
}

TEST_F(WebClientTest, ServerThatNeverAnswersHitsTheTimeout) {
  LocalHttpServer server({HttpReply{.silent = true}});
  // Kept far below the 10 s or so that PollUntilIdle allows, so the client's own timeout ends the
  // wait.
  client_.SetTimeout(0.3);
  auto response = Get(server.Url());
  PollUntilIdle();

  ASSERT_TRUE(response->done);
  EXPECT_FALSE(response->ok);
  EXPECT_THAT(response->error, HasSubstr("Timeout"));
}

TEST_F(WebClientTest, SeveralRequestsInFlightAllComplete) {
  const std::vector<std::string> paths = {"/a", "/b", "/c", "/d"};
  // Echoing the path gives each response a distinct body, so results delivered to the wrong
  // request would be noticed.
  LocalHttpServer server(static_cast<int>(paths.size()), [](const HttpRequest& request) {
    return HttpReply{200, request.path};
  });
  std::vector<std::shared_ptr<const Response>> responses;
  // All four are started before the first poll, so they overlap on the client even though the
  // server takes one connection at a time.
  for (const auto& path : paths) responses.push_back(Get(server.Url(path)));
  PollUntilIdle();

  for (size_t i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(paths[i]);
    ASSERT_TRUE(responses[i]->done);
    EXPECT_TRUE(responses[i]->ok);
    EXPECT_EQ(responses[i]->text, paths[i]);
  }
}

TEST_F(WebClientTest, IntroducesItselfAsKlondike) {
  LocalHttpServer server({HttpReply{200, "hi"}});
  auto response = Get(server.Url());
  PollUntilIdle();

  ASSERT_EQ(server.Requests().size(), 1u);
  // The line breaks on both sides make this match a whole header line. The server keeps the final
  // line break in head, so it works for the last header as well.
  EXPECT_THAT(server.Requests()[0].head, HasSubstr("\r\nUser-Agent: Klondike\r\n"));
}

TEST_F(WebClientTest, UnusableUrlsFailInsteadOfFetching) {
  for (const char* url : {"", "not a url", "ftp://127.0.0.1:1/", "file:///etc/passwd"}) {
    SCOPED_TRACE(url);
    auto response = Get(url);
    PollUntilIdle();
    ASSERT_TRUE(response->done);
    EXPECT_FALSE(response->ok);
    // Empty text shows that no content came back, which matters most for the file URL, since that
    // file normally exists on a Unix system.
    EXPECT_EQ(response->text, "");
    EXPECT_NE(response->error, "");
  }
}

TEST_F(WebClientTest, DroppedResponseStillFinishesQuietly) {
  LocalHttpServer server({HttpReply{200, "nobody reads this"}});
  // Calls the client directly and discards the result, so the client itself has to keep alive
  // whatever the transfer writes to.
  client_.Get(server.Url());
  PollUntilIdle();

  EXPECT_FALSE(client_.Busy());
  EXPECT_EQ(server.Requests().size(), 1u);
}

// The frame loop sleeps while the world has nothing due; a transfer in flight must still be
// polled, and an idle client must not keep the world awake.
TEST_F(WebClientTest, AWorldWakesForItsPollOnlyWhileATransferIsInFlight) {
  World world;
  // The second callback tells the world how soon the hook needs to run again; the first does the
  // polling.
  world.AddFrameHook([this] { client_.Poll(); }, [this] { return client_.SecondsUntilPoll(); });
  world.Step(0);
  EXPECT_GT(world.SecondsUntilNextFrameNeeded(), 3600) << "nothing in flight";

  LocalHttpServer server({HttpReply{200, "up"}});
  auto response = Get(server.Url());
  // Above zero, so the world does not spin, yet at most 50 ms, so the transfer is not left
  // waiting.
  EXPECT_GT(world.SecondsUntilNextFrameNeeded(), 0);
  EXPECT_LE(world.SecondsUntilNextFrameNeeded(), 0.05) << "a transfer waits for its poll";
  // Only world.Step runs here, so the response can finish only if the hook does the polling.
  for (int frame = 0; frame < 2000 && !response->done; ++frame) {
    world.Step(0.005f);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(response->done);
  EXPECT_EQ(response->text, "up");
  EXPECT_GT(world.SecondsUntilNextFrameNeeded(), 3600) << "done: the world may sleep";
}

TEST_F(WebClientTest, NonsenseTimeoutsAreIgnored) {
  EXPECT_EQ(client_.Timeout(), 10.0);
  client_.SetTimeout(2.5);
  // NaN compares false with everything, so a simple check for values at or below zero would let it
  // through.
  for (double bad : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    client_.SetTimeout(bad);
  }
  EXPECT_EQ(client_.Timeout(), 2.5);
}

// Leaks or use-after-free here show up under the sanitizers.
TEST(WebClientLifetimeTest, DestroyingTheClientMidTransferReleasesEverything) {
  // Declared outside the inner block so the server outlives the client, and silent so the transfer
  // cannot complete.
  LocalHttpServer server({HttpReply{.silent = true}});
  std::shared_ptr<const Response> response;
  {
    WebClient client;
    response = client.Get(server.Url());
    // Waits until the server has recorded the request, which proves the transfer is under way when
    // the client is destroyed.
    for (int frame = 0; frame < 2000 && server.Requests().empty(); ++frame) {
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(server.Requests().size(), 1u);
  }
  // The response is shared and stays readable after the client is gone, but it is never marked as
  // done.
  EXPECT_FALSE(response->done);
}

}  // namespace
}  // namespace engine::net
