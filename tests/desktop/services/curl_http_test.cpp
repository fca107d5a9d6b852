/*
 * Exercises the curl-backed HTTP client against httplib servers on loopback, so that sockets, TLS
 * and timing all take part. The fixture runs one server with a route for each kind of answer; a
 * test sends a request, lets the client work in Poll or in a blocking wait, and then checks the
 * state, body and error of the response. A client built with true finishes its requests within one
 * Poll, while one built with false is polled until they are done. The deadline settings are static
 * members of HttpDeadline, so a changed value holds for every client until it is set back.
 */
#include "desktop/services/curl_http.h"

#include <gmock/gmock.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <future>
#include <thread>

namespace desktop {
namespace {

using namespace engine;

// Members are destroyed in reverse order: the client goes first, then the thread joins, and only
// then do the server and the future that its handlers wait on go. With `thread` declared above
// `server`, the server would be destroyed while its thread still runs in it.
class CurlHttpTest : public testing::Test {
 protected:
  CurlHttpTest() {
    // The reply is text/plain, a type that httplib compresses for a request that accepts gzip.
    // X-Seen carries a request header back, which shows that it arrived.
    server.Post("/echo", [](const auto& request, auto& response) {
      response.set_header("X-Seen", request.get_header_value("X-Sent"));
      response.set_content(request.body, "text/plain");
    });
    server.Get("/file", [this](const auto&, auto& response) { response.set_content(file, "application/x-file"); });
    server.Get("/broken", [](const auto&, auto& response) {
      response.status = 500;
      response.set_content("sorry", "text/plain");
    });
    // Holds a server thread until the destructor fulfils `release`. The future is shared because
    // several hanging requests may wait on it at once.
    server.Get("/hang", [this](const auto&, auto&) { released.wait(); });
    server.Get("/plain", [](const auto&, auto& response) { response.set_content("plain", "text/plain"); });
    // Sends the request on to the address in its query.
    server.Get("/to",
               [](const auto& request, auto& response) { response.set_redirect(request.get_param_value("at")); });
    server.Get("/slow", [](const auto&, auto& response) {
      // Ten pieces of 4,000 bytes, each after 50 ms, make the 40,000 bytes take at least half a
      // second, which is at best 80,000 bytes a second.
      response.set_content_provider(40'000, "application/x-file", [](size_t, size_t, httplib::DataSink& sink) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return sink.write(std::string(4'000, 's').data(), 4'000);
      });
    });
    // Says that it brings the largest answer, and sends two bytes at a time, now and then.
    server.Get("/claims", [this](const auto&, auto& response) {
      response.set_content_provider(
          HttpRequest::kLargestBody, "application/x-file", [this](size_t, size_t, httplib::DataSink& sink) {
            // The wait sets the pace, two bytes in 100 ms or about 20 a second, and is also the
            // way out: once `release` is fulfilled the provider returns false, which ends the
            // answer and frees the server's thread.
            const bool released_now = released.wait_for(std::chrono::milliseconds(100)) == std::future_status::ready;
            return !released_now && sink.write("cc", 2);
          });
    });
    server.Get("/endless", [](const auto&, auto& response) {
      // A chunked answer declares no length, so the client can find it too long only by counting
      // what arrives. The provider goes on until a write fails because the client has hung up.
      response.set_chunked_content_provider("application/x-file", [](size_t, httplib::DataSink& sink) {
        return sink.write(std::string(65536, 'x').data(), 65536);
      });
    });
    base = fmt::format("http://127.0.0.1:{}", server.bind_to_any_port("127.0.0.1"));
    // The port is bound before this thread starts, so `base` is complete by now. The constructor
    // then waits until the server runs, so that no test sends too early.
    thread = std::jthread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  ~CurlHttpTest() override {
    // Both calls must come before the thread's member is destroyed, as its join waits for the
    // listening loop and for the handlers: a handler still in /hang would keep it waiting forever.
    release.set_value();
    server.stop();
  }

  // A frame of a fixed-step run is enough for any loopback request.
  HttpResponse Fetch(HttpRequest request, HttpCallbacks callbacks = {}) {
    const auto transfer = http.Send(std::move(request), std::move(callbacks));
    // Even a request that fails at once must not be done before Poll, so callers can rely on
    // callbacks coming from a frame and not from within Send.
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
  // The zero bytes show that the body is sent by its length and not as a C string.
  const std::string body = std::string(5000, '\0') + "tail";
  const HttpResponse response = Fetch({.url = base + "/echo",
                                       .method = HttpMethod::Post,
                                       .headers = {{"X-Sent", "1.2"}, {"Accept-Encoding", "gzip, identity"}},
                                       .body = body});
  EXPECT_TRUE(response.is_success());
  EXPECT_EQ(response.body, body);
  EXPECT_EQ(response.Header("x-seen"), "1.2");
  // The header still says gzip although the body compared above is already unpacked.
  EXPECT_EQ(response.Header("Content-Encoding"), "gzip");

  // Brackets, the space and the slash are escaped, é becomes its two UTF-8 bytes, parentheses stay
  // as they are, and an empty value keeps its equals sign.
  EXPECT_EQ(Fetch(HttpRequest::Form(base + "/echo", {{"a[0]", "x y/(é)"}, {"b", ""}})).body,
            "a%5B0%5D=x%20y%2F(%C3%A9)&b=");
}

TEST_F(CurlHttpTest, FetchesRanges) {
  HttpRequest request{.url = base + "/file"};
  // Both ends are inclusive and count from zero: 2,999,999 is the last x, and the next two bytes
  // are the e and n of "end".
  request.SetRange(2'999'999, 3'000'001);
  const HttpResponse response = Fetch(request);
  EXPECT_EQ(response.body, "xen");
  EXPECT_EQ(response.content_range().value().last, 3'000'001);
  EXPECT_EQ(response.content_range().value().total, 3'000'003);

  request.method = HttpMethod::Head;
  EXPECT_EQ(Fetch(request).status, 206);

  // In turn: no range, an unknown total, a last byte before the first, a last byte equal to the
  // total (10 bytes end at 9), and no value at all. Each gives an empty optional instead of a
  // partly filled range.
  for (const char* unsound : {"bytes */10", "bytes 0-4/*", "bytes 5-4/10", "bytes 0-10/10", ""}) {
    const HttpResponse answer{.headers = {{"Content-Range", unsound}}};
    EXPECT_FALSE(answer.content_range()) << unsound;
  }
}

TEST_F(CurlHttpTest, StreamsOverSeveralFramesWithoutWaitingForAHangingRequest) {
  CurlHttp realtime(false);
  std::string streamed;
  std::pair<int64_t, int64_t> progress;
  // Sent first and kept alive, so a client that took its transfers one after another would never
  // reach the download.
  const auto hanging = realtime.Send({.url = base + "/hang"}, {});
  const auto download =
      realtime.Send({.url = base + "/file"}, {.on_progress = [&](int64_t done, int64_t all) { progress = {done, all}; },
                                              .on_fragment = [&](std::string_view part) { streamed += part; }});
  while (!download->is_done()) realtime.Poll();
  // Compared inside EXPECT_TRUE so that a mismatch doesn't print three megabytes.
  EXPECT_TRUE(streamed == file);
  EXPECT_EQ(progress, std::pair(int64_t{3'000'003}, int64_t{3'000'003}));
  EXPECT_FALSE(hanging->is_done());
}

TEST_F(CurlHttpTest, EveryFailureCallsBackOnce) {
  HttpDeadline::floor_seconds = 0.2;
  // A status of 500 counts as Finished, because the server did answer: `error` stays empty and
  // only is_success() is false. The other cases have no answer and must give a reason. The last
  // one has a line break inside a header value, which would otherwise add a second header to the
  // request.
  const std::pair<HttpRequest, HttpState> cases[] = {
      {{.url = base + "/broken"}, HttpState::Finished},
      {{.url = base + "/hang", .timeout = 0.05}, HttpState::TimedOut},
      {{.url = base + "/hang"}, HttpState::TimedOut},  // By the deadline of a request that sets none.
      {{.url = "http://127.0.0.1:1/"}, HttpState::Error},
      {{.url = base + "/file", .headers = {{"A", "b\r\nC: d"}}}, HttpState::Error},
  };
  for (const auto& [request, state] : cases) {
    int calls = 0;
    // The fragment callback must stay silent even for /broken, whose "sorry" is the body of a
    // failed request and not part of the content asked for.
    const HttpResponse response =
        Fetch(request, {.on_done = [&](auto&) { ++calls; }, .on_fragment = [](auto) { ADD_FAILURE(); }});
    // A further frame would show a second call of on_done.
    http.Poll();
    EXPECT_EQ(response.state, state) << request.url;
    EXPECT_FALSE(response.is_success());
    EXPECT_EQ(response.error.empty(), response.has_answer());
    EXPECT_EQ(calls, 1);
  }
  EXPECT_EQ(http.SendAndWait({.url = "file:///etc/passwd"}, {}).state, HttpState::Error);
}

// A redirection is followed only on the origin of the request: its scheme, host and port.
TEST_F(CurlHttpTest, FollowsARedirectionOnlyOnTheSameOrigin) {
  httplib::Server elsewhere;
  // Atomic because the handler counts on the other server's threads while the test reads it here.
  std::atomic<int> reached = 0;
  elsewhere.Get(".*", [&](const auto&, auto& response) {
    ++reached;
    response.set_content("plain", "text/plain");
  });
  const int port = elsewhere.bind_to_any_port("127.0.0.1");
  const std::jthread listening([&] { elsewhere.listen_after_bind(); });
  while (!elsewhere.is_running()) std::this_thread::yield();
  const std::string own_port = base.substr(base.rfind(':') + 1);

  // Escapes everything but letters and digits, so that an address with its own ? and = stays a
  // single query value: "/plain" becomes "%2Fplain".
  const auto escaped = [](const std::string& text) {
    std::string escaped;
    for (const unsigned char c : text) escaped += std::isalnum(c) ? std::string(1, c) : fmt::format("%{:02X}", c);
    return escaped;
  };
  const auto to = [&](const std::string& at) { return Fetch({.url = base + "/to?at=" + escaped(at)}); };
  // An absolute address, one relative to /to, and a chain: the last goes to /to once more and from
  // there to /plain, hence the address escaped twice.
  for (const std::string& same : {base + "/plain", std::string("plain"), "/to?at=" + escaped("/plain")}) {
    const HttpResponse response = to(same);
    EXPECT_TRUE(response.is_success()) << same << ": " << response.error;
    EXPECT_EQ(response.body, "plain") << same;
  }
  // These differ in port, in host name (localhost is another origin even though it reaches the
  // same machine), in scheme, and in port again with a redirection behind it; the last can't be
  // parsed, and counts as foreign too.
  for (const std::string& other :
       {fmt::format("http://127.0.0.1:{}/plain", port), "http://localhost:" + own_port + "/plain",
        "https://127.0.0.1:" + own_port + "/plain", fmt::format("http://127.0.0.1:{}/to?at=/plain", port),
        std::string("http://[not an address/")}) {
    const HttpResponse response = to(other);
    EXPECT_EQ(response.state, HttpState::Error) << other;
    EXPECT_THAT(response.error, testing::HasSubstr("another origin than http://127.0.0.1:" + own_port)) << other;
    EXPECT_EQ(response.body, "") << other;
  }
  // Refusing the answer would not be enough: no request may reach the other server at all.
  EXPECT_EQ(reached, 0);
  // Ends the listening loop, without which the join of `listening` at the end of the scope would
  // not return.
  elsewhere.stop();
}

// Neither the response nor its fragments hold a byte past the limit, however much the server sends.
TEST_F(CurlHttpTest, AnAnswerPastItsLimitEndsInAnError) {
  // One path declares a length above the limit, the other declares none, so both an early refusal
  // and a count of the arriving bytes are covered.
  for (const char* path : {"/file", "/endless"}) {
    for (const bool streamed : {false, true}) {
      int64_t fragments = 0;
      HttpCallbacks callbacks;
      if (streamed) callbacks.on_fragment = [&](std::string_view part) { fragments += std::ssize(part); };
      const HttpResponse response = Fetch({.url = base + path, .max_body = 100'000}, std::move(callbacks));
      EXPECT_EQ(response.state, HttpState::Error) << path;
      EXPECT_EQ(response.error, "The answer is longer than the 100000 bytes that were asked for");
      EXPECT_LE(fragments + std::ssize(response.body), 100'000);
    }
  }
  // The limit is inclusive: an answer of exactly 3,000,003 bytes passes.
  EXPECT_EQ(Fetch({.url = base + "/file", .max_body = 3'000'003}).body, file);

  // An exchange that names no limit, such as a crash report, still holds no more than the largest answer.
  const double floor = std::exchange(HttpDeadline::floor_seconds, 3);
  // The floor of 3 seconds leaves time for more than kLargestBody to arrive. If the deadline came
  // first, the state would be TimedOut instead of Error.
  const HttpResponse endless = Fetch({.url = base + "/endless"});
  HttpDeadline::floor_seconds = floor;
  EXPECT_EQ(endless.state, HttpState::Error);
  EXPECT_LE(std::ssize(endless.body), HttpRequest::kLargestBody);
}

// Without a deadline of its own an exchange may take the time of the answer's bytes, as many as it says it has: a long
// answer at a slow pace gets through, and a server that says nothing is left at the floor.
TEST_F(CurlHttpTest, ADeadlineCountsTheAnswerThatComes) {
  const double rate = std::exchange(HttpDeadline::slow_bytes_per_second, 40'000);
  // At 40,000 bytes a second the declared 40,000 bytes are worth a second, which covers the half
  // second that they take, while the floor of 0.2 s alone would cut them off.
  const HttpResponse slow = Fetch({.url = base + "/slow", .deadline_floor = 0.2});
  const auto started = std::chrono::steady_clock::now();
  const HttpResponse stalled = Fetch({.url = base + "/hang", .deadline_floor = 0.2});
  const auto waited = std::chrono::steady_clock::now() - started;
  HttpDeadline::slow_bytes_per_second = rate;
  EXPECT_TRUE(slow.is_success()) << slow.error;
  EXPECT_EQ(slow.body.size(), 40'000u);
  EXPECT_EQ(stalled.state, HttpState::TimedOut);
  EXPECT_THAT(stalled.error, testing::HasSubstr("timed out"));
  // Well short of the floor that it would otherwise wait, 30 s, however busy the machine.
  EXPECT_LT(waited, std::chrono::seconds(10));
}

// What an answer claims of its length buys it time only while its bytes come: past the floor, one slower than the
// slowest pace over a stretch ends, whether the frame waits for it or polls it, and one at a slow connection's pace
// gets through.
TEST_F(CurlHttpTest, AnAnswerBelowThePaceEndsWhateverLengthItClaims) {
  const double stretch = std::exchange(HttpDeadline::pace_seconds, 0.3);
  const double rate = std::exchange(HttpDeadline::slow_bytes_per_second, 40'000);
  CurlHttp polled(false);
  // The first client waits inside its Poll and the second returns from each, so the pace has to be
  // checked on both ways through the client.
  for (CurlHttp* client : {&http, &polled}) {
    const auto started = std::chrono::steady_clock::now();
    const auto transfer = client->Send({.url = base + "/claims", .deadline_floor = 0.2}, {});
    while (!transfer->is_done()) client->Poll();
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(transfer->response().state, HttpState::TimedOut);
    EXPECT_THAT(transfer->response().error, testing::HasSubstr("below the 1024 a second"));
    // Its claim would have held it to the longest deadline, 600 s.
    EXPECT_LT(waited, std::chrono::seconds(10));
  }
  // About 24,000 bytes arrive in each stretch of 0.3 s, where 1024 a second asks for about 307;
  // /claims brings about 6.
  const HttpResponse slow = Fetch({.url = base + "/slow", .deadline_floor = 0.2});
  HttpDeadline::pace_seconds = stretch;
  HttpDeadline::slow_bytes_per_second = rate;
  EXPECT_TRUE(slow.is_success()) << slow.error;
}

TEST_F(CurlHttpTest, AnAbortCallsBackInTheNextFrameAndLetsGoOfTheOwner) {
  auto heard = std::make_shared<HttpState>(HttpState::Processing);
  const auto transfer = http.Send({.url = base + "/hang"}, {.on_done = [heard](auto& reply) { *heard = reply.state; }});
  // Abort only marks the transfer: on_done must not run inside the call, where its caller may not
  // expect it.
  transfer->Abort();
  EXPECT_EQ(*heard, HttpState::Processing);
  http.Poll();
  EXPECT_EQ(*heard, HttpState::Aborted);
  // The callback held the second reference. It must be gone although `transfer` is still alive, or
  // a kept transfer would keep the callback's owner alive too.
  EXPECT_EQ(heard.use_count(), 1);
}

TEST_F(CurlHttpTest, AWorkerCanWaitAndBeStopped) {
  std::promise<HttpResponse> first;
  HttpResponse second;
  // SendAndWait is called off the main thread, and nobody polls `http` meanwhile, so it has to
  // drive its request itself.
  std::jthread worker([&](std::stop_token stop) {
    first.set_value(http.SendAndWait({.url = base + "/broken"}, stop));
    second = http.SendAndWait({.url = base + "/hang"}, stop);
  });
  EXPECT_EQ(first.get_future().get().body, "sorry");
  // Assigning an empty thread requests a stop and joins, so `second` is written before it is read
  // below. The stop may come before or during the second request, and both must end as Aborted.
  worker = {};
  EXPECT_EQ(second.state, HttpState::Aborted);
}

// A server whose certificate nobody vouches for is refused, and the reason says so.
TEST(CurlHttpsTest, RefusesAnUntrustedCertificateAndSaysWhy) {
  const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
  const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
  X509* cert = certificate.get();
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // Valid from now for an hour, so the dates give no reason to refuse it.
  X509_gmtime_adj(X509_getm_notBefore(cert), 0);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key.get());
  // The name belongs to the certificate: the entry is added in place, and nothing here may free
  // it.
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer and subject are the same, which makes it self-signed, with no authority behind it.
  X509_set_issuer_name(cert, name);
  // Signing comes last because the signature covers the fields set above. It returns the
  // signature's size, or 0 when it fails.
  ASSERT_GT(X509_sign(cert, key.get(), EVP_sha256()), 0);

  httplib::SSLServer server(cert, key.get());
  server.Get("/", [](const auto&, auto& response) { response.set_content("hello", "text/plain"); });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::jthread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();

  CurlHttp http(true);
  const auto transfer = http.Send({.url = fmt::format("https://127.0.0.1:{}/", port)}, {});
  http.Poll();
  server.stop();
  EXPECT_EQ(transfer->response().state, HttpState::Error);
  EXPECT_THAT(transfer->response().error, testing::HasSubstr("certificate"));
}

}  // namespace
}  // namespace desktop
