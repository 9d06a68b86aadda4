/*
 * Tests web requests in three layers: the request object alone, a fake network whose answers the
 * test supplies, and the libcurl client talking to a loopback server. The libcurl tests drive
 * transfers by calling Pump in a loop, as a game's frames would, then read the outcome from the
 * shared request object. Tests that care about what was really sent ask the server for its
 * recorded paths instead of trusting the request's own result. The last tests cover the client's
 * lifetime: when it opens the library, what shutdown does to open requests, and what happens when
 * the library can't be loaded.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/log/log.h"
#include "engine/services/curl_network.h"
#include "engine/services/network.h"
#include "loopback_server.h"

namespace engine {
namespace {

using testing::LoopbackServer;

TEST(WebRequest, ProgressErrorAndStatus) {
  WebRequest r("http://example.org/list");
  EXPECT_EQ(r.progress(), 0.0f) << "size unknown";
  r.SetExpectedBytes(10);
  r.AppendBody("abcde");
  // 5 of the 10 expected bytes have arrived, hence 0.5; without an expected size the value stays 0
  // until the finish.
  EXPECT_FLOAT_EQ(r.progress(), 0.5f);
  EXPECT_FALSE(r.isDone());
  r.AppendBody("fghij");
  r.Finish(404, {});
  EXPECT_TRUE(r.isDone());
  // The status decides the outcome: all 10 bytes arrived, yet a 404 is still a failure.
  EXPECT_FALSE(r.succeeded());
  EXPECT_EQ(r.error(), "HTTP error 404");
  EXPECT_EQ(r.statusCode(), 404);
  EXPECT_EQ(r.progress(), 1.0f);
  r.Finish(200, {});  // a second finish changes nothing
  EXPECT_EQ(r.statusCode(), 404);
}

TEST(WebRequest, AbortEndsItAtOnce) {
  WebRequest r("http://example.org/list");
  r.Abort();
  EXPECT_TRUE(r.isDone());
  EXPECT_TRUE(r.aborted());
  EXPECT_EQ(r.error(), "aborted");
}

TEST(FetchableAddress, HttpAndHttpsOnly) {
  EXPECT_TRUE(IsFetchableAddress("http://example.org/list.txt"));
  EXPECT_TRUE(IsFetchableAddress("HTTPS://example.org/icon=s256"));
  EXPECT_FALSE(IsFetchableAddress("file:///etc/passwd"));
  EXPECT_FALSE(IsFetchableAddress("ftp://example.org/"));
  // Three slashes leave the host empty, so a matching scheme alone is not enough.
  EXPECT_FALSE(IsFetchableAddress("https:///nohost"));
  EXPECT_FALSE(IsFetchableAddress("https://example.org/a b"));
  EXPECT_FALSE(IsFetchableAddress("gopher://example.org"));
  EXPECT_FALSE(IsFetchableAddress(""));
  EXPECT_TRUE(IsHttpsAddress("HTTPS://example.org/icon"));
  EXPECT_FALSE(IsHttpsAddress("http://example.org/icon"));
  EXPECT_FALSE(IsHttpsAddress("https:///nohost"));
}

TEST(FakeNetwork, RequestsWaitForTheTest) {
  FakeNetwork net;
  auto list = net.Get("https://example.org/list");
  auto refused = net.Get("file:///etc/passwd");
  EXPECT_TRUE(refused->isDone());
  EXPECT_FALSE(refused->error().empty());
  // The refused address was finished inside Get, so only the list request is left waiting for an
  // answer.
  ASSERT_EQ(net.pending().size(), 1u);
  EXPECT_TRUE(net.Respond("https://example.org/list", 200, "x*a"));
  EXPECT_TRUE(list->succeeded());
  EXPECT_EQ(list->body(), "x*a");
  // Answering a request takes it off the pending list, so a second answer to the same address
  // finds nothing to complete.
  EXPECT_FALSE(net.Respond("https://example.org/list", 200, "again"));
  auto missing = net.Get("https://example.org/gone");
  // Complete acts on the request it is given, with no lookup by address.
  FakeNetwork::Complete(*missing, 404, "");
  EXPECT_EQ(missing->error(), "HTTP error 404");
  net.state = NetworkReachability::NotReachable;
  EXPECT_FALSE(net.reachable());
  // Refused addresses are counted too: the list, the file address and the missing page make 3.
  EXPECT_EQ(net.requested().size(), 3u);
}

// Pumps the client as frames would, with a bound so a broken transfer fails the test instead of hanging it.
bool PumpUntilDone(CurlNetwork& net, const WebRequest& r, double seconds = 10) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!r.isDone() && std::chrono::steady_clock::now() < until) {
    net.Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Gives the client one more turn after the request has ended, before callers look at
  // activeTransfers().
  net.Pump();
  return r.isDone();
}

// Each test gets its own server and client, so hits() starts empty. Members are destroyed in
// reverse order, so the client goes first, while the server is still there; keep the server
// declared above it.
class CurlLoopback : public ::testing::Test {
 protected:
  static std::map<std::string, std::string> Routes() {
    // 200000 bytes is well past the 65536-byte cap used below, so both big routes must overrun it.
    const std::string big(200000, 'x');
    return {
        {"/list", LoopbackServer::Response(200, "OK", "x*\n0,promo_a,App A*")},
        {"/missing", LoopbackServer::Response(404, "Not Found", "gone")},
        {"/big", LoopbackServer::Response(200, "OK", big)},
        {"/big-unsized", LoopbackServer::Response(200, "OK", big, {}, false)},
        {"/to-file", LoopbackServer::Response(302, "Found", "", "Location: file:///etc/passwd\r\n")},
        {"/to-ftp", LoopbackServer::Response(302, "Found", "", "Location: ftp://127.0.0.1/list\r\n")},
        {"/hop", LoopbackServer::Response(302, "Found", "", "Location: /list\r\n")},
        {"/loop", LoopbackServer::Response(302, "Found", "", "Location: /loop\r\n")},
        {"/stall", LoopbackServer::kStall},
    };
  }
  LoopbackServer server{Routes()};
  CurlNetwork net;
};

TEST_F(CurlLoopback, FetchesAText) {
  ASSERT_NE(server.port(), 0);
  auto r = net.Get(server.Url("/list"));
  ASSERT_TRUE(PumpUntilDone(net, *r));
  EXPECT_TRUE(r->succeeded()) << r->error();
  EXPECT_EQ(r->statusCode(), 200);
  EXPECT_EQ(r->body(), "x*\n0,promo_a,App A*");
  EXPECT_EQ(r->progress(), 1.0f);
  EXPECT_EQ(net.activeTransfers(), 0u);
}

TEST_F(CurlLoopback, AnErrorStatusIsAnError) {
  auto r = net.Get(server.Url("/missing"));
  ASSERT_TRUE(PumpUntilDone(net, *r));
  EXPECT_EQ(r->statusCode(), 404);
  EXPECT_EQ(r->error(), "HTTP error 404");
}

TEST_F(CurlLoopback, ABodyPastTheCapEndsWithAnError) {
  RequestOptions small;
  small.maxBytes = 64 * 1024;
  // The first route announces its length, so the header alone can give the excess away. The second
  // sends no Content-Length, so the excess shows only as bytes arrive. Both must end with the same
  // message.
  for (const char* path : {"/big", "/big-unsized"}) {
    auto r = net.Get(server.Url(path), small);
    ASSERT_TRUE(PumpUntilDone(net, *r)) << path;
    EXPECT_EQ(r->error(), "response larger than 65536 bytes") << path;
    // The chunk that crosses the cap must not be kept, so the count never ends above it.
    EXPECT_LE(r->bytesReceived(), small.maxBytes) << path;
  }
}

TEST_F(CurlLoopback, RedirectsStayOnHttp) {
  for (const char* path : {"/to-file", "/to-ftp"}) {
    auto r = net.Get(server.Url(path));
    ASSERT_TRUE(PumpUntilDone(net, *r)) << path;
    EXPECT_FALSE(r->succeeded()) << path;
    EXPECT_FALSE(r->error().empty()) << path;
    // The password file normally has a line starting with "root:", so finding it would mean the
    // redirect had read a local file.
    EXPECT_EQ(r->body().find("root:"), std::string::npos) << path;
  }
  // The counterpart: a relative Location that stays on http is followed, and the body is that of
  // /list.
  auto hop = net.Get(server.Url("/hop"));
  ASSERT_TRUE(PumpUntilDone(net, *hop));
  EXPECT_TRUE(hop->succeeded()) << hop->error();
  EXPECT_EQ(hop->body(), "x*\n0,promo_a,App A*");
}

TEST_F(CurlLoopback, AnHttpsOnlyRequestNeverGoesOutOverHttp) {
  RequestOptions httpsOnly;
  httpsOnly.httpsOnly = true;
  auto r = net.Get(server.Url("/hop"), httpsOnly);
  ASSERT_TRUE(PumpUntilDone(net, *r));
  EXPECT_FALSE(r->succeeded());
  // A failed result alone would not show whether the request had gone out, so the server's record
  // is checked as well.
  for (const std::string& hit : server.hits()) EXPECT_NE(hit, "/hop") << "refused before anything was sent";
}

TEST_F(CurlLoopback, AtMostThreeRedirects) {
  // This route redirects to itself, so nothing but the client's own limit ends the chain.
  auto r = net.Get(server.Url("/loop"));
  ASSERT_TRUE(PumpUntilDone(net, *r));
  EXPECT_FALSE(r->succeeded());
  const auto hits = server.hits();
  EXPECT_EQ(std::count(hits.begin(), hits.end(), "/loop"), 4) << "the first request and three redirects";
}

TEST_F(CurlLoopback, AStalledTransferTimesOutOrIsAborted) {
  RequestOptions quick;
  quick.totalTimeoutSeconds = 0.3;
  auto timed = net.Get(server.Url("/stall"), quick);
  ASSERT_TRUE(PumpUntilDone(net, *timed));
  EXPECT_FALSE(timed->succeeded());
  // A timeout has to be told apart from a cancellation by the caller, which reports "aborted".
  EXPECT_NE(timed->error(), "aborted");

  auto aborted = net.Get(server.Url("/stall"));
  // At least 40 ms of pumping gives the transfer time to get under way, so the abort below meets
  // an open request and not one that has yet to start.
  for (int i = 0; i < 20; ++i) {
    net.Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(aborted->isDone());
  aborted->Abort();
  // Abort ends the request object; the client lets go of the transfer when it is next pumped, so
  // this must come before the count is checked.
  net.Pump();
  EXPECT_EQ(aborted->error(), "aborted");
  EXPECT_EQ(net.activeTransfers(), 0u);
}

TEST_F(CurlLoopback, RefusedSchemesNeverStart) {
  auto r = net.Get("ftp://127.0.0.1/list");
  EXPECT_TRUE(r->isDone());
  EXPECT_EQ(r->error(), "address not allowed");
  EXPECT_EQ(net.activeTransfers(), 0u);
}

TEST(CurlNetwork, ShuttingDownEndsOpenRequests) {
  LoopbackServer server(std::map<std::string, std::string>{{"/stall", LoopbackServer::kStall}});
  // Declared outside the inner block so that the request outlives its client. Destroying the
  // client must finish what is still open, or code holding the request would wait on it forever.
  std::shared_ptr<WebRequest> r;
  {
    CurlNetwork net;
    r = net.Get(server.Url("/stall"));
    net.Pump();
  }
  EXPECT_TRUE(r->isDone());
  EXPECT_EQ(r->error(), "network shut down");
}

TEST(CurlNetwork, OpensTheWebClientOnlyOnTheFirstRequest) {
  LoopbackServer server(std::map<std::string, std::string>{{"/list", LoopbackServer::Response(200, "OK", "x")}});
  CurlNetwork net;
  // Neither a pump with nothing to do nor a refused address may load the library; the first
  // address that passes the check does.
  net.Pump();
  EXPECT_FALSE(net.clientStarted());
  auto refused = net.Get("file:///etc/passwd");
  EXPECT_FALSE(net.clientStarted());
  auto r = net.Get(server.Url("/list"));
  EXPECT_TRUE(net.clientStarted());
  ASSERT_TRUE(PumpUntilDone(net, *r));
  EXPECT_TRUE(r->succeeded()) << r->error();
}

TEST(CurlNetwork, AMissingWebClientFailsEveryRequestAndSaysSoOnce) {
  ScopedLogCapture log;
  CurlNetwork net("libcurl-not-installed.so.0");
  auto first = net.Get("https://example.org/list");
  EXPECT_TRUE(first->isDone());
  EXPECT_FALSE(first->succeeded());
  EXPECT_EQ(first->error(), "web client unavailable");
  EXPECT_TRUE(log.ContainsError("libcurl-not-installed.so.0"));
  auto second = net.Get("https://example.org/other");
  EXPECT_EQ(second->error(), "web client unavailable");
  // Two requests have failed by now but only one error is logged: the failure is remembered by the
  // client object, so the second client below brings the count to 2.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  net.Pump();
  EXPECT_EQ(net.activeTransfers(), 0u);
  // A refused address still says why, client or none.
  EXPECT_EQ(net.Get("ftp://example.org/list")->error(), "address not allowed");
  // Another client of the same missing library fails the same way, and says so itself.
  CurlNetwork again("libcurl-not-installed.so.0");
  EXPECT_EQ(again.Get("https://example.org/list")->error(), "web client unavailable");
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(CurlNetwork, ReachabilityIsASettingThatDefaultsToReachable) {
  CurlNetwork net;
  EXPECT_TRUE(net.reachable());
  net.SetReachability(NetworkReachability::NotReachable);
  EXPECT_FALSE(net.reachable());
}

}  // namespace
}  // namespace engine
