/*
 * Runs the CUtils connection checks through a real WebClient against a local HTTP server. The
 * fixture hands the client to the world and polls it from a frame hook, so a reply reaches a check
 * only while frames are stepped. Each test points ProbeSettings at a server or a closed port,
 * starts a check on the owner behaviour, steps frames until something is observed, then looks at
 * callbacks or recorded requests.
 */
#include <chrono>
#include <optional>
#include <thread>

#include "engine/net/web_client.h"
#include "framework/cutils.h"
#include "net/local_http_server.h"
#include "services_fixture.h"

using namespace klondike;
using test_support::HttpReply;
using test_support::LocalHttpServer;

namespace {

struct ProbeTest : ServicesTest {
  engine::Behaviour* owner = nullptr;
  void SetUp() override {
    ServicesTest::SetUp();
    auto web = std::make_shared<engine::net::WebClient>();
    h.world().SetWeb(web);
    // The hook keeps its own shared pointer to the client. Without this poll no transfer would
    // progress and every wait would run out of frames.
    h.world().AddFrameHook([web] { web->Poll(); });
    owner = &h.world().CreateNode("searcher").Add<engine::Behaviour>();
    ProbeSettings::Current().timeoutSeconds = 2;
  }
  void PointAt(const std::string& url) { ProbeSettings::Current().url = url; }
  // Frames with a little real time between them, so the local server can answer.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      h.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asks once more after the loop, so a condition met by the very last frame still counts.
    return done();
  }
};

TEST_F(ProbeTest, ConnectionProbeReportsItsThreeCodes) {
  struct Case {
    const char* what;
    std::optional<HttpReply> reply;  // none: nothing listens
    int code;
  };
  const std::vector<Case> cases = {
      {"content", HttpReply{200, "<html>up</html>"}, CUtils::kConnected},
      {"empty answer", HttpReply{200, ""}, CUtils::kEmptyResponse},
      {"server error", HttpReply{503, "busy"}, CUtils::kRequestFailed},
      {"refused", std::nullopt, CUtils::kRequestFailed},
  };
  for (const Case& c : cases) {
    std::optional<LocalHttpServer> server;
    if (c.reply) {
      server.emplace(std::vector<HttpReply>{*c.reply});
      PointAt(server->Url("/probe"));
    } else {
      PointAt("http://127.0.0.1:" + std::to_string(test_support::ClosedLocalPort()) + "/");
    }
    std::vector<int> codes;
    CUtils::CheckConnection(*owner, [&](int code) { codes.push_back(code); });
    ASSERT_TRUE(RunUntil([&] { return !codes.empty(); })) << c.what;
    // Extra frames after the first report, so that a second callback would show up as a second
    // element in codes.
    h.Frames(5);
    EXPECT_EQ(codes, (std::vector<int>{c.code})) << c.what;
  }
}

TEST_F(ProbeTest, DisconnectionIsReportedOnlyWhenASecondRequestTwoSecondsLaterFailsToo) {
  struct Case {
    const char* what;
    std::vector<HttpReply> replies;
    std::size_t requests;
    int reports;
  };
  const std::vector<Case> cases = {
      {"reachable", {{200, "ok"}}, 1, 0},
      {"a blip", {{500, ""}, {200, "ok"}}, 2, 0},
      {"gone", {{500, ""}, {502, ""}}, 2, 1},
  };
  for (const Case& c : cases) {
    LocalHttpServer server(c.replies);
    PointAt(server.Url("/"));
    int reports = 0;
    CUtils::CheckDisconnection(*owner, [&] { ++reports; });
    // The server records a request before it answers, so this can return while the first reply is
    // still on its way.
    ASSERT_TRUE(RunUntil([&] { return server.Requests().size() >= 1; })) << c.what;
    h.RunFor(1.5f);  // less than the 2 s between the two requests
    EXPECT_EQ(server.Requests().size(), 1u) << c.what;
    RunUntil([&] { return owner->RunningSequences() == 0; });
    EXPECT_EQ(server.Requests().size(), c.requests) << c.what;
    EXPECT_EQ(reports, c.reports) << c.what;
  }
}

TEST_F(ProbeTest, AProbeWhoseOwnerGoesAwayNeverReports) {
  LocalHttpServer server({HttpReply{200, "late"}});
  PointAt(server.Url("/"));
  int reports = 0;
  CUtils::CheckConnection(*owner, [&](int) { ++reports; });
  h.world().Destroy(owner->node());
  // The result is not asserted: the point is only to give a late reply its chance to arrive.
  RunUntil([&] { return server.Requests().size() == 1; });
  h.RunFor(1);
  EXPECT_EQ(reports, 0);
}

}  // namespace
