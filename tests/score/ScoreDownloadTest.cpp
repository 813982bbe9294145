// The transfer against the project's score service on a loopback port: a
// report that is recorded and answered, and every way the service can fail.
// Time-outs are short, so each case ends within a few seconds.
#include "score/ScoreDownload.h"
#include "score/ScoreReport.h"

#include "common/ScoreServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <cstdio>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

const char* const testCheck = "velthorne-test:";

ScoreSettings quickSettings(const std::string& host)
{
    ScoreSettings s;
    s.serverHost = host;
    s.checkText = testCheck;
    s.connectTimeoutMs = 1000;
    s.totalTimeoutMs = 1500;
    s.maxAnswerBytes = 64 * 1024;
    return s;
}

ScoreReport reportFor(const std::string& name, std::uint32_t score, int league)
{
    ScoreReport r;
    r.score = score;
    r.level = 9;
    r.difficulty = 4;
    r.name = name;
    r.league = league;
    r.role = 3;
    r.avatar = 5;
    r.killer = 150;
    r.flagCode = "BAAAAAAAAAAAAAAAAAAAAAAAAAAA";
    return r;
}

std::string urlFor(const ScoreReport& r, const ScoreSettings& s)
{
    return scoreReportUrl(r, scoreServerBase(s.serverHost), scoreCheckValue(r, s.checkText));
}

// Polls as the frame loop does (every 40 ms) until the transfer is over;
// fails the test when it takes longer than the bound.
ScoreOutcome pollUntilDone(ScoreDownload& d, std::chrono::milliseconds bound = std::chrono::milliseconds(15000))
{
    const auto end = Clock::now() + bound;
    while (Clock::now() < end) {
        const bool wasBusy = d.busy();
        const ScoreOutcome o = d.poll(true);
        if (o != ScoreOutcome::None || !wasBusy) return o;
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    ADD_FAILURE() << "the transfer did not end in time";
    d.abandon();
    return ScoreOutcome::None;
}

// One service for the whole suite (python takes a while to start on a busy
// machine); only the first test's reports reach its ranking.
class ScoreService : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        char name[] = "/tmp/velthorne-scores-XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0) close(fd);
        record_ = name;
        server_ = std::make_unique<ScoreServer>(testCheck, record_, 5.0);
    }
    static void TearDownTestSuite()
    {
        server_.reset();
        std::remove(record_.c_str());
    }
    void SetUp() override { ASSERT_TRUE(server_->running()) << "python3 could not start the score service"; }
    static std::string record_;
    static std::unique_ptr<ScoreServer> server_;
};

std::string ScoreService::record_;
std::unique_ptr<ScoreServer> ScoreService::server_;

TEST_F(ScoreService, ReportIsRecordedAndAnsweredWithThreeTables)
{
    ScoreDownload d;
    const ScoreSettings s = quickSettings(server_->base());
    // Two earlier players, one in the same league.
    for (const auto& r : {reportFor("Bert", 500, 2), reportFor("Cora", 90, 7)}) {
        ASSERT_TRUE(d.start(urlFor(r, s), s));
        ASSERT_EQ(pollUntilDone(d), ScoreOutcome::Tables);
    }
    const ScoreReport mine = reportFor("Anne Marie", 300, 7);
    ASSERT_TRUE(d.start(urlFor(mine, s), s));
    ASSERT_EQ(pollUntilDone(d), ScoreOutcome::Tables);

    // The service checked the check value with its own MD5 and kept the report.
    const auto lines = readLines(record_);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.back().substr(0, 54), "g=2&s=300&l=9&d=4&n=Anne%20Marie&t=7&r=3&a=5&k=150&p=B");

    ASSERT_EQ(d.tables().size(), 3u);
    const ScoreTable& general = d.tables()[0];
    ASSERT_EQ(general.size(), 3u);
    EXPECT_EQ(general[0], (ScoreRow{"1", "Bert", "3", "5", "9", "500"}));
    EXPECT_EQ(general[1], (ScoreRow{"-> 2", "Anne Marie", "3", "5", "9", "300"}));
    const ScoreTable& league = d.tables()[1];
    ASSERT_EQ(league.size(), 2u);
    EXPECT_EQ(league[0][0], "-> 1");
    EXPECT_EQ(league[1][1], "Cora");
    EXPECT_EQ(d.tables()[2].size(), 3u);
    EXPECT_EQ(d.lastHttpStatus(), 200);
}

TEST_F(ScoreService, WrongCheckValueIsRefusedByTheService)
{
    ScoreDownload d;
    ScoreSettings s = quickSettings(server_->base());
    s.checkText = "not-the-agreed!";
    const std::size_t recorded = readLines(record_).size();
    ASSERT_TRUE(d.start(urlFor(reportFor("Anne", 1, 0), s), s));
    EXPECT_EQ(pollUntilDone(d), ScoreOutcome::AttemptFailed);
    EXPECT_EQ(readLines(record_).size(), recorded);
}

TEST_F(ScoreService, FailingServicesEndTheTransferWithAFailure)
{
    ClosedPort closed;
    const struct {
        const char* what;
        std::string host;
        ScoreOutcome outcome;
    } cases[] = {
        {"down", closed.base(), ScoreOutcome::ConnectionFailed},
        {"slow past the time-out", server_->base("slow"), ScoreOutcome::ConnectionFailed},
        {"garbage", server_->base("garbage"), ScoreOutcome::AttemptFailed},
        {"huge", server_->base("huge"), ScoreOutcome::ConnectionFailed},
        {"cut in the middle", server_->base("cut"), ScoreOutcome::ConnectionFailed},
        {"HTTP error with a table-like body", server_->base("status500"), ScoreOutcome::ConnectionFailed},
        {"not the report page", server_->base("nothing"), ScoreOutcome::ConnectionFailed},
        {"refused", server_->base("end"), ScoreOutcome::AttemptFailed},
        {"CR LF lines still parse", server_->base("crlf"), ScoreOutcome::Tables},
    };
    ScoreDownload d;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScoreSettings s = quickSettings(c.host);
        const auto begin = Clock::now();
        ASSERT_TRUE(d.start(urlFor(reportFor("Anne", 1, 0), s), s));
        EXPECT_EQ(pollUntilDone(d), c.outcome);
        EXPECT_LT(Clock::now() - begin, std::chrono::milliseconds(6000));
        EXPECT_FALSE(d.busy());
    }
}

TEST_F(ScoreService, OneTransferAtATimeAndAnAbandonEndsItAtOnce)
{
    ScoreDownload d;
    ScoreSettings s = quickSettings(server_->base("slow"));
    s.totalTimeoutMs = 20000;
    const std::string url = urlFor(reportFor("Anne", 1, 0), s);
    ASSERT_TRUE(d.start(url, s));
    EXPECT_TRUE(d.busy());
    EXPECT_FALSE(d.start(url, s));
    EXPECT_EQ(d.poll(true), ScoreOutcome::None);
    const auto begin = Clock::now();
    d.abandon();
    EXPECT_LT(Clock::now() - begin, std::chrono::milliseconds(5000));
    EXPECT_FALSE(d.busy());
    EXPECT_EQ(d.poll(true), ScoreOutcome::None);
}

// A server that takes its time: the abandoned transfer ends as abandoned
// (woken from its wait), not by the server or a time-out, and its end is
// joined by the next poll without an answer.
TEST_F(ScoreService, AnAbandonedTransferEndsAsAbandoned)
{
    ScoreDownload d;
    ScoreSettings s = quickSettings(server_->base("slow"));
    s.connectTimeoutMs = 60000;
    s.totalTimeoutMs = 60000;
    ASSERT_TRUE(d.start(urlFor(reportFor("Anne", 1, 0), s), s));
    // Connected and waiting for the answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto begin = Clock::now();
    d.abandon();
    EXPECT_FALSE(d.busy());
    const auto end = Clock::now() + std::chrono::seconds(15);
    while (d.lastTransferResult() == 0 && Clock::now() < end) {
        EXPECT_EQ(d.poll(true), ScoreOutcome::None);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const long ms = long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - begin).count());
    EXPECT_EQ(d.lastTransferResult(), 42) << "CURLE_ABORTED_BY_CALLBACK";
    std::printf("the abandoned transfer ended %ld ms after the abandon\n", ms);
    RecordProperty("abandonedEndMs", int(ms));
    EXPECT_TRUE(d.tables().empty());
}

TEST_F(ScoreService, AnAnswerForAGameThatIsOverIsDropped)
{
    ScoreDownload d;
    const ScoreSettings s = quickSettings(server_->base("crlf"));
    ASSERT_TRUE(d.start(urlFor(reportFor("Anne", 1, 0), s), s));
    const auto end = Clock::now() + std::chrono::seconds(15);
    ScoreOutcome o = ScoreOutcome::None;
    while (d.busy() && Clock::now() < end) {
        o = d.poll(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(d.busy());
    EXPECT_EQ(o, ScoreOutcome::None);
    EXPECT_TRUE(d.tables().empty());
    // Polls after that do nothing.
    EXPECT_EQ(d.poll(true), ScoreOutcome::None);
}

TEST(ScoreWriteCallback, TakesBytesUpToTheLimit)
{
    DownloadBuffer b;
    b.limit = 10;
    EXPECT_EQ(scoreWriteCallback("abcdef", 1, 6, &b), 6u);
    EXPECT_EQ(scoreWriteCallback("ghij", 2, 2, &b), 4u);
    EXPECT_EQ(b.data, "abcdefghij");
    EXPECT_FALSE(b.overflowed);
    EXPECT_EQ(scoreWriteCallback("k", 1, 1, &b), 0u);
    EXPECT_TRUE(b.overflowed);
    EXPECT_EQ(scoreWriteCallback("k", std::size_t(1) << 40, std::size_t(1) << 40, &b), 0u);
    b.clear();
    EXPECT_TRUE(b.data.empty());
    EXPECT_FALSE(b.overflowed);
}

// Leaving a session while the transfer hangs where nothing can wake it:
// the main thread does not wait for the worker, and the next transfer joins
// it once it is over.
TEST(ScoreAbandon, LeavingDoesNotWaitForAHangingTransfer)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> workerEnded{false};
    std::atomic<int> transfers{0};
    struct Hanging : ScoreTransfer {
        std::shared_future<void>& released;
        std::atomic<bool>& workerEnded;
        std::atomic<int>& transfers;
        Hanging(std::shared_future<void>& r, std::atomic<bool>& e, std::atomic<int>& t)
            : released(r), workerEnded(e), transfers(t)
        {
        }
        void run(const std::atomic<bool>&) override
        {
            if (++transfers == 1) released.wait_for(std::chrono::seconds(30));
            workerEnded = true;
        }
    } hanging(released, workerEnded, transfers);
    ScoreDownload d(&hanging);
    ASSERT_TRUE(d.start("http://127.0.0.1:9/report", ScoreSettings()));
    EXPECT_TRUE(d.busy());
    EXPECT_FALSE(d.start("http://127.0.0.1:9/report", ScoreSettings())) << "one transfer at a time";
    d.abandon();
    EXPECT_FALSE(workerEnded) << "abandon waited for the worker";
    EXPECT_FALSE(d.busy()) << "an abandoned transfer is not under way";
    EXPECT_EQ(d.poll(true), ScoreOutcome::None);
    release.set_value();
    // The next report joins the abandoned worker, then runs its own.
    ASSERT_TRUE(d.start("http://127.0.0.1:9/report", ScoreSettings()));
    EXPECT_TRUE(workerEnded);
    const auto end = Clock::now() + std::chrono::seconds(15);
    while (d.busy() && Clock::now() < end) d.poll(true);
    EXPECT_EQ(transfers, 2);
}

// The transfer library is loaded with the first transfer. One that cannot
// be loaded, or that is not libcurl, is named once on the error stream, and
// every transfer then fails as one that could not begin, without a crash.
TEST(ScoreLibrary, AMissingOrWrongLibraryFailsEveryTransferWithAClearMessage)
{
    struct Case {
        const char* library;
        const char* said;
    };
    for (const Case& k : {Case{"libvelthorne-no-such-curl.so.4", "cannot load libvelthorne-no-such-curl.so.4"},
                          Case{"libm.so.6", "libm.so.6 lacks curl_global_init"}}) {
        ScoreDownload d(nullptr, k.library);
        ::testing::internal::CaptureStderr();
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(d.start("http://127.0.0.1:9/report", ScoreSettings())) << k.library;
            EXPECT_EQ(pollUntilDone(d), ScoreOutcome::ConnectionFailed) << k.library;
            EXPECT_EQ(d.lastTransferResult(), 2) << "CURLE_FAILED_INIT";
        }
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("Online scores unavailable: " + std::string(k.said)), 0u) << err;
        EXPECT_EQ(err.find("Online scores", 1), std::string::npos) << "said once: " << err;
        EXPECT_EQ(d.libraryProblem().find(k.said), 0u) << d.libraryProblem();
    }
}

} // namespace
