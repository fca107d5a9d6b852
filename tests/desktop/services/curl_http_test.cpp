#include "desktop/services/curl_http.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <future>
#include <thread>

namespace desktop {
namespace {

using namespace engine;

class CurlHttpTest : public testing::Test {
 protected:
  CurlHttpTest() {
    server.Post("/echo", [](const auto& request, auto& response) {
      response.set_header("X-Seen", request.get_header_value("X-Sent"));
      response.set_content(request.body, "text/plain");
    });
    server.Get("/file", [this](const auto&, auto& response) { response.set_content(file, "application/x-file"); });
    server.Get("/broken", [](const auto&, auto& response) {
      response.status = 500;
      response.set_content("sorry", "text/plain");
    });
    server.Get("/hang", [this](const auto&, auto&) { released.wait(); });
    base = fmt::format("http://127.0.0.1:{}", server.bind_to_any_port("127.0.0.1"));
    thread = std::jthread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  ~CurlHttpTest() override {
    release.set_value();
    server.stop();
  }

  // A frame of a fixed-step run is enough for any loopback request.
  HttpResponse Fetch(HttpRequest request, HttpCallbacks callbacks = {}) {
    const auto transfer = http.Send(std::move(request), std::move(callbacks));
    EXPECT_FALSE(transfer->is_done());
    http.Poll();
    return transfer->response();
  }

  const std::string file = std::string(3'000'000, 'x') + "end";
  std::promise<void> release;
  std::shared_future<void> released = release.get_future();
  httplib::Server server;
  std::jthread thread;
  std::string base;
  CurlHttp http{true};
};

TEST_F(CurlHttpTest, PostsBytesAndForms) {
  const std::string body = std::string(5000, '\0') + "tail";
  const HttpResponse response = Fetch({.url = base + "/echo",
                                       .method = HttpMethod::Post,
                                       .headers = {{"X-Sent", "1.2"}, {"Accept-Encoding", "gzip, identity"}},
                                       .body = body});
  EXPECT_TRUE(response.is_success());
  EXPECT_EQ(response.body, body);
  EXPECT_EQ(response.Header("x-seen"), "1.2");
  EXPECT_EQ(response.Header("Content-Encoding"), "gzip");

  EXPECT_EQ(Fetch(HttpRequest::Form(base + "/echo", {{"a[0]", "x y/(é)"}, {"b", ""}})).body,
            "a%5B0%5D=x%20y%2F(%C3%A9)&b=");
}

TEST_F(CurlHttpTest, FetchesRanges) {
  HttpRequest request{.url = base + "/file"};
  request.SetRange(2'999'999, 3'000'001);
  const HttpResponse response = Fetch(request);
  EXPECT_EQ(response.body, "xen");
  EXPECT_EQ(response.content_range().value().last, 3'000'001);
  EXPECT_EQ(response.content_range().value().total, 3'000'003);

  request.method = HttpMethod::Head;
  EXPECT_EQ(Fetch(request).status, 206);

  for (const char* unsound : {"bytes */10", "bytes 0-4/*", "bytes 5-4/10", "bytes 0-10/10", ""}) {
    const HttpResponse answer{.headers = {{"Content-Range", unsound}}};
    EXPECT_FALSE(answer.content_range()) << unsound;
  }
}

TEST_F(CurlHttpTest, StreamsOverSeveralFramesWithoutWaitingForAHangingRequest) {
  CurlHttp realtime(false);
  std::string streamed;
  std::pair<int64_t, int64_t> progress;
  const auto hanging = realtime.Send({.url = base + "/hang"}, {});
  const auto download =
      realtime.Send({.url = base + "/file"}, {.on_progress = [&](int64_t done, int64_t all) { progress = {done, all}; },
                                              .on_fragment = [&](std::string_view part) { streamed += part; }});
  while (!download->is_done()) realtime.Poll();
  EXPECT_TRUE(streamed == file);
  EXPECT_EQ(progress, std::pair(int64_t{3'000'003}, int64_t{3'000'003}));
  EXPECT_FALSE(hanging->is_done());
}

TEST_F(CurlHttpTest, EveryFailureCallsBackOnce) {
  const std::pair<HttpRequest, HttpState> cases[] = {
      {{.url = base + "/broken"}, HttpState::Finished},
      {{.url = base + "/hang", .timeout = 0.05}, HttpState::TimedOut},
      {{.url = "http://127.0.0.1:1/"}, HttpState::Error},
      {{.url = base + "/file", .headers = {{"A", "b\r\nC: d"}}}, HttpState::Error},
  };
  for (const auto& [request, state] : cases) {
    int calls = 0;
    const HttpResponse response =
        Fetch(request, {.on_done = [&](auto&) { ++calls; }, .on_fragment = [](auto) { ADD_FAILURE(); }});
    http.Poll();
    EXPECT_EQ(response.state, state) << request.url;
    EXPECT_FALSE(response.is_success());
    EXPECT_EQ(response.error.empty(), response.has_answer());
    EXPECT_EQ(calls, 1);
  }
  EXPECT_EQ(http.SendAndWait({.url = "file:///etc/passwd"}, {}).state, HttpState::Error);
}

TEST_F(CurlHttpTest, AnAbortCallsBackInTheNextFrameAndLetsGoOfTheOwner) {
  auto heard = std::make_shared<HttpState>(HttpState::Processing);
  const auto transfer = http.Send({.url = base + "/hang"}, {.on_done = [heard](auto& reply) { *heard = reply.state; }});
  transfer->Abort();
  EXPECT_EQ(*heard, HttpState::Processing);
  http.Poll();
  EXPECT_EQ(*heard, HttpState::Aborted);
  EXPECT_EQ(heard.use_count(), 1);
}

TEST_F(CurlHttpTest, AWorkerCanWaitAndBeStopped) {
  std::promise<HttpResponse> first;
  HttpResponse second;
  std::jthread worker([&](std::stop_token stop) {
    first.set_value(http.SendAndWait({.url = base + "/broken"}, stop));
    second = http.SendAndWait({.url = base + "/hang"}, stop);
  });
  EXPECT_EQ(first.get_future().get().body, "sorry");
  worker = {};
  EXPECT_EQ(second.state, HttpState::Aborted);
}

}  // namespace
}  // namespace desktop
