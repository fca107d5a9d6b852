// Also built alone under the thread sanitizer, so it uses nothing else of the game.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "analytics/qevstats/qev_stats_client.h"
#include "engine/services/http.h"
#include "support/temp_dir.h"

namespace mochi::qevstats {
namespace {

using namespace std::chrono_literals;
using engine::HttpRequest;
using engine::HttpResponse;
using testing::ElementsAre;

// "http://up/" accepts while `is_up`, "http://silent/" never answers, and any other says 204.
class Endpoints : public engine::Http {
 public:
  HttpResponse SendAndWait(HttpRequest request, std::stop_token stop) override {
    ++attempts;
    while (request.url.starts_with("http://silent/") && !stop.stop_requested()) std::this_thread::sleep_for(1ms);
    const bool accepts = is_up && request.url.starts_with("http://up/");
    const std::lock_guard lock(mutex_);
    urls_.push_back(request.url);
    if (accepts) received_ += request.body;
    return {.state = engine::HttpState::Finished, .status = accepts ? 200 : 204};
  }
  std::shared_ptr<engine::HttpTransfer> Send(HttpRequest, engine::HttpCallbacks) override { return nullptr; }
  void Poll() override {}

  std::string received() {
    const std::lock_guard lock(mutex_);
    return received_;
  }
  std::vector<std::string> urls() {
    const std::lock_guard lock(mutex_);
    return urls_;
  }

  std::atomic<bool> is_up = true;
  std::atomic<int> attempts = 0;

 private:
  std::mutex mutex_;
  std::string received_;
  std::vector<std::string> urls_;
};

bool Eventually(const auto& condition) {
  for (int i = 0; i < 10000 && !condition(); ++i) std::this_thread::sleep_for(1ms);
  return condition();
}

std::string Encode(const IStatsEvent& event) {
  Fields fields;
  event.getFields(fields, 1700000000);
  return engine::UrlEncode(fields);
}

class StatsClient : public testing::Test {
 protected:
  void Start(std::vector<std::string> urls = {"http://up/"}, const char* file = "nstats.log",
             QevStatsClient::Duration rotation = 2ms) {
    client_.emplace(endpoints_, [] { return 1700000000; });
    client_->pace = {.idle = 1ms, .rotation = rotation, .retry = 1ms, .paused = 1ms};
    client_->log_func = [](const std::string& line) { EXPECT_THAT(line, testing::Not(testing::HasSubstr("SeCrEt"))); };
    client_->start(folder_ / file, "SeCrEt", std::move(urls));
  }
  // Gives what the wire should carry for it.
  std::string Report(std::string name) {
    auto feature = std::make_unique<Feature>("abc", std::move(name), 1);
    std::string line = Encode(*feature) + ' ';
    client_->on(std::move(feature));
    return line;
  }
  void ExpectDelivered(const std::string& lines) {
    Eventually([&] { return endpoints_.received().size() >= lines.size(); });
    client_.reset();
    EXPECT_EQ(endpoints_.received(), lines);
  }

  test::TempDir folder_;
  Endpoints endpoints_;
  std::optional<QevStatsClient> client_;
};

TEST(StatsRecords, HaveTheirWireForms) {
  Feature feature("abc", "payment/by_levels/first/01-05", 1);
  feature.data_filters = {{"level", "3"}};
  EXPECT_EQ(Encode(feature), "t=1700000000&a=f&p=abc&f=payment%2Fby_levels%2Ffirst%2F01-05&c=1&d%5Blevel%5D=3");

  Payment payment("abc");
  payment.money = 1.5;
  payment.game_currency = "Diamonds (paid)";
  payment.game_amount = 900;
  EXPECT_EQ(Encode(payment),
            "a=p&time=1700000000&id=&player=abc&currency=&money=1.5&game_currency=Diamonds%20(paid)&game_amount=900");

  PlayerInfo info("abc");
  info.user_os_id = "x";
  EXPECT_EQ(Encode(info), "t=1700000000&a=pi&p=abc&d%5Bc%5D=0&d%5Bl%5D=0&d%5Bos_id%5D=x");
}

TEST_F(StatsClient, FilesRotateAtTheLimitAndGoInTheOrderOfTheirNumbers) {
  for (const char* name : {"log.3", "log.10", "log.0", "log.old"}) std::ofstream(folder_ / name) << name;
  EventsWriter writer(folder_ / "log", 10);
  for (const char* line : {"aaaa", "bbbb", "c"}) EXPECT_TRUE(writer.write(line));
  writer.rotate();
  writer.rotate();

  std::vector<std::string> sent;
  while (const auto file = writer.getFileForSend()) {
    std::getline(std::ifstream(*file), sent.emplace_back());
    std::filesystem::remove(*file);
  }
  EXPECT_THAT(sent, ElementsAre("log.3", "log.10", "aaaa bbbb ", "c "));
}

// A link in the log's place, which could lead the events into any file of the player's, is not followed: the line is
// refused, and the log starts again as a file of its own.
TEST_F(StatsClient, ALinkInTheLogsPlaceLeadsNoEventElsewhere) {
  std::ofstream(folder_ / "theirs") << "theirs";
  std::filesystem::create_symlink(folder_ / "theirs", folder_ / "log");
  EventsWriter writer(folder_ / "log", 100);
  EXPECT_FALSE(writer.write("aaaa"));
  EXPECT_TRUE(writer.write("bbbb"));
  EXPECT_FALSE(std::filesystem::is_symlink(folder_ / "log"));
  std::string theirs;
  std::getline(std::ifstream(folder_ / "theirs"), theirs);
  EXPECT_EQ(theirs, "theirs");
}

TEST_F(StatsClient, WhatWaitedForTheNetworkOutlastsARestartAndArrivesOnceInOrder) {
  endpoints_.is_up = false;
  Start();
  std::string lines = Report("rotated");
  ASSERT_TRUE(Eventually([&] { return endpoints_.attempts > 2; }));
  client_->pause();
  lines += Report("still queued at the exit");
  client_.reset();

  endpoints_.is_up = true;
  Start();
  for (int i = 0; i < 3000; ++i) lines += Report("new " + std::to_string(i));
  ExpectDelivered(lines);
}

// The folder of the events taken away while they are written costs none of them: what the open file held, and what
// was written into it after, come back with the folder, and arrive after a restart once each, in order.
TEST_F(StatsClient, EventsWrittenAsTheirFolderIsTakenAwayArriveAfterARestartOnceInOrder) {
  const std::filesystem::path game = folder_ / "game";
  std::optional<engine::KeptFolder> kept(std::in_place, game);
  Start({"http://up/"}, "game/nstats.log", std::chrono::hours(1));
  std::string lines = Report("before");
  ASSERT_TRUE(Eventually([&] {
    const auto status = engine::StatusOf(game / "nstats.log");
    return status && status->size > 0;
  }));
  std::filesystem::remove_all(game);
  lines += Report("while it is gone");
  client_.reset();
  kept->Keep();  // As the game does at its end.
  kept.reset();

  kept.emplace(game);
  Start({"http://up/"}, "game/nstats.log");
  lines += Report("after the restart");
  ExpectDelivered(lines);
}

// A line that the disk refuses is kept in memory, and costs none of those that the file holds whole.
TEST_F(StatsClient, AFailedWriteKeepsTheLinesWrittenBefore) {
  EventsWriter writer(folder_ / "log", 100);
  EXPECT_TRUE(writer.write("aaaa"));
  {
    const engine::FileFaults full({.error = ENOSPC, .steps = {engine::FileStep::Write}});
    EXPECT_FALSE(writer.write("bbbb"));
  }
  EXPECT_TRUE(writer.write("cccc"));
  writer.rotate();
  std::string kept;
  std::getline(std::ifstream(folder_ / "log.1"), kept);
  EXPECT_EQ(kept, "aaaa cccc ");
}

TEST_F(StatsClient, ALineThatTheFileRefusesGoesToTheNextEndpointUnderOneRequestId) {
  Start({"http://no/", "http://up/"}, "missing/nstats.log");
  ExpectDelivered(Report("direct"));
  const std::vector<std::string> urls = endpoints_.urls();
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_THAT(urls[0], testing::MatchesRegex("http://no/.k=SeCrEt&t=1700000000&_v=u2&ruid=[-0-9a-f]{36}"));
  EXPECT_EQ(urls[0].substr(9), urls[1].substr(9));
}

TEST_F(StatsClient, StoppingBreaksOffARequestAndKeepsItsFile) {
  Start({"http://silent/"});
  Report("unanswered");
  ASSERT_TRUE(Eventually([&] { return endpoints_.attempts > 0; }));
  client_.reset();
  EXPECT_TRUE(std::filesystem::exists(folder_ / "nstats.log.1"));
}

}  // namespace
}  // namespace mochi::qevstats
