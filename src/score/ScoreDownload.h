#pragma once
// The transfer of one score report: a worker thread makes the HTTP request
// into a buffer and says when it is done; the main loop polls once a frame,
// joins the worker and reads the three tables of the answer. At most one
// transfer runs at a time. Whatever the server does (nothing, too slowly,
// garbage, too much, a cut answer), the transfer ends within the settings'
// time-out and the poll reports a failure.
#include "score/ScoreSettings.h"
#include "score/ScoreTable.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct CurlLibrary;

// The bytes of the current answer.
struct DownloadBuffer {
    std::string data;
    // The answer grew past this; the transfer is ended and counts as failed.
    std::size_t limit = 0;
    bool overflowed = false;
    void clear()
    {
        data.clear();
        data.shrink_to_fit();
        overflowed = false;
    }
};

// The transfer's write callback (libcurl's contract): appends size x count
// bytes, or takes none when the answer would grow past its limit.
std::size_t scoreWriteCallback(const char* bytes, std::size_t size, std::size_t count, void* buffer);

enum class ScoreOutcome {
    None,             // no transfer, still running, or an answer for a game that is over
    ConnectionFailed, // no answer: no connection, a time-out, an HTTP error, a cut or oversized answer
    AttemptFailed,    // an answer that is not three score tables
    Tables,           // the tables are in tables()
};

// In place of the HTTP request, for tests: the worker runs it with the flag
// that abandon raises; the answer stays empty. It lets the abandon path be
// tested against a transfer that never ends on its own.
class ScoreTransfer {
public:
    virtual ~ScoreTransfer() = default;
    virtual void run(const std::atomic<bool>& abandoned) = 0;
};

class ScoreDownload {
public:
    // Call on the main thread. The program passes no transfer; a test's
    // must outlive the download. The transfer library (the named one) is
    // loaded and started with the first transfer; when it cannot be, that
    // is said once on the error stream and every transfer fails.
    explicit ScoreDownload(ScoreTransfer* transferForTests = nullptr,
                           std::string libraryName = "libcurl.so.4");
    // Ends a running transfer at once and waits for its worker.
    ~ScoreDownload();
    ScoreDownload(const ScoreDownload&) = delete;
    ScoreDownload& operator=(const ScoreDownload&) = delete;

    // Starts the worker on the URL; false while an earlier transfer is
    // under way, or when no thread can be started. An abandoned worker is
    // joined first (it was told to stop and woken, so it ends promptly).
    bool start(const std::string& url, const ScoreSettings& settings);
    // A transfer is under way whose answer is still wanted.
    bool busy() const { return thread_.joinable() && !abandon_.load(); }
    // Once a frame: nothing until the worker has finished; then joins it and,
    // when the answer still counts (its game has sent it and goes on), reads
    // the tables.
    ScoreOutcome poll(bool answerWanted);
    // Drops the running transfer, for leaving the program or the game: the
    // worker is told to stop and woken from its wait, and this returns at
    // once, whatever the server does; the worker is joined by the next poll
    // or start, or by the destructor. Its answer is never read.
    void abandon();

    // The three tables of the last answer that was read (kept from one
    // answer to the next).
    const std::vector<ScoreTable>& tables() const { return tables_; }
    // What the last joined transfer ended with, for messages and tests.
    int lastTransferResult() const { return transferResult_; }
    long lastHttpStatus() const { return httpStatus_; }
    // Why the transfer library could not be loaded; empty while it could,
    // or before the first transfer.
    const std::string& libraryProblem() const { return libraryProblem_; }

private:
    void scoreDownloadThread();
    void httpTransfer();
    static int progress(void* self, long long, long long, long long, long long);

    std::mutex mutex_;
    bool done_ = false;      // guarded by mutex_
    void* multi_ = nullptr;  // the worker's transfer set while it waits; guarded by mutex_
    std::thread thread_;
    std::atomic<bool> abandon_{false};
    ScoreTransfer* transferForTests_ = nullptr;
    // The network library is loaded and started with the first download,
    // not with the program: loading it and its own libraries, and its start
    // (the TLS library's), cost the title several ms.
    std::string libraryName_;
    bool networkTried_ = false;
    // Loaded for the whole process and started here; null until then, or
    // when it could not be loaded.
    const CurlLibrary* curl_ = nullptr;
    std::string libraryProblem_;
    // Owned by the worker while it runs; the main thread reads them only
    // after the join.
    std::string url_;
    ScoreSettings settings_;
    DownloadBuffer buffer_;
    int transferResult_ = 0;
    long httpStatus_ = 0;
    std::vector<ScoreTable> tables_;
};

// The program's one transfer, made on first use (on the main thread).
ScoreDownload& scoreDownload();
// Ends the program's transfer if one was ever made (leaving a session).
void abandonScoreDownload();
