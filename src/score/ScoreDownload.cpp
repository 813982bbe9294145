#include "score/ScoreDownload.h"

#include "score/CurlLibrary.h"

#include <iostream>
#include <sstream>

namespace {

ScoreDownload* programDownload = nullptr;

} // namespace

std::size_t scoreWriteCallback(const char* bytes, std::size_t size, std::size_t count, void* userData)
{
    auto* buffer = static_cast<DownloadBuffer*>(userData);
    if (size != 0 && count > std::size_t(-1) / size) {
        buffer->overflowed = true;
        return 0;
    }
    const std::size_t n = size * count;
    if (n > buffer->limit || buffer->data.size() > buffer->limit - n) {
        // Taking fewer bytes than offered ends the transfer with an error.
        buffer->overflowed = true;
        return 0;
    }
    buffer->data.append(bytes, n);
    return n;
}

ScoreDownload::ScoreDownload(ScoreTransfer* transferForTests, std::string libraryName)
    : transferForTests_(transferForTests), libraryName_(std::move(libraryName))
{
}

ScoreDownload::~ScoreDownload()
{
    abandon();
    if (thread_.joinable()) thread_.join();
    if (curl_) curl_->global_cleanup();
}

bool ScoreDownload::start(const std::string& url, const ScoreSettings& settings)
{
    if (thread_.joinable()) {
        if (!abandon_) return false;
        thread_.join();
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = false;
    }
    // Here, on the main thread, while no transfer runs.
    if (!networkTried_ && !transferForTests_) {
        networkTried_ = true;
        if (const CurlLibrary* library = loadCurlLibrary(libraryName_, libraryProblem_)) {
            curl_ = library;
            curl_->global_init(CURL_GLOBAL_ALL);
        } else {
            std::cerr << "Online scores unavailable: " << libraryProblem_ << std::endl;
        }
    }
    abandon_ = false;
    url_ = url;
    settings_ = settings;
    buffer_.clear();
    buffer_.limit = settings.maxAnswerBytes;
    transferResult_ = 0;
    httpStatus_ = 0;
    try {
        thread_ = std::thread(&ScoreDownload::scoreDownloadThread, this);
    } catch (...) {
        // No thread: nothing is awaited, the screen keeps "Connecting...".
        return false;
    }
    return true;
}

int ScoreDownload::progress(void* self, long long, long long, long long, long long)
{
    return static_cast<ScoreDownload*>(self)->abandon_.load() ? 1 : 0;
}

void ScoreDownload::scoreDownloadThread()
{
    if (transferForTests_)
        transferForTests_->run(abandon_);
    else
        httpTransfer();
    std::lock_guard<std::mutex> lock(mutex_);
    done_ = true;
}

void ScoreDownload::httpTransfer()
{
    CURLcode result = CURLE_FAILED_INIT;
    long status = 0;
    if (!curl_) {
        // No library: the transfer fails as one that could not begin.
        transferResult_ = int(result);
        httpStatus_ = status;
        return;
    }
    CURL* handle = curl_->easy_init();
    CURLM* multi = handle ? curl_->multi_init() : nullptr;
    if (handle && multi) {
        curl_->easy_setopt(handle, CURLOPT_URL, url_.c_str());
        curl_->easy_setopt(handle, CURLOPT_WRITEFUNCTION, &scoreWriteCallback);
        curl_->easy_setopt(handle, CURLOPT_WRITEDATA, &buffer_);
        curl_->easy_setopt(handle, CURLOPT_USERAGENT, "libcurl-agent/1.0");
        // Signals cannot serve time-outs in a thread.
        curl_->easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_->easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, settings_.connectTimeoutMs);
        curl_->easy_setopt(handle, CURLOPT_TIMEOUT_MS, settings_.totalTimeoutMs);
        curl_->easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_->easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
        curl_->easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl_->easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &ScoreDownload::progress);
        curl_->easy_setopt(handle, CURLOPT_XFERINFODATA, this);
#if LIBCURL_VERSION_NUM >= 0x075700
        // An abandoned name look-up is left to end by itself, not waited for.
        curl_->easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);
#endif
        curl_->multi_add_handle(multi, handle);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            multi_ = multi;
        }
        // The transfer runs in steps between waits on its sockets; abandon
        // wakes the wait, so an abandoned transfer ends at once and not
        // when the library next looks at its progress (up to a second while
        // a server says nothing).
        bool finished = false;
        while (!abandon_ && !finished) {
            int running = 0;
            if (curl_->multi_perform(multi, &running) != CURLM_OK) break;
            if (running == 0) {
                finished = true;
                break;
            }
            if (curl_->multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) break;
        }
        if (abandon_) {
            result = CURLE_ABORTED_BY_CALLBACK;
        } else if (finished) {
            int left = 0;
            while (CURLMsg* msg = curl_->multi_info_read(multi, &left))
                if (msg->msg == CURLMSG_DONE && msg->easy_handle == handle) result = msg->data.result;
        }
        curl_->easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            multi_ = nullptr;
        }
        curl_->multi_remove_handle(multi, handle);
    }
    if (multi) curl_->multi_cleanup(multi);
    if (handle) curl_->easy_cleanup(handle);
    transferResult_ = int(result);
    httpStatus_ = status;
}

ScoreOutcome ScoreDownload::poll(bool answerWanted)
{
    if (!thread_.joinable()) return ScoreOutcome::None;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!done_) return ScoreOutcome::None;
    }
    thread_.join();
    // An answer whose game is over (a new one began) is never shown, nor is
    // the end of an abandoned transfer.
    if (!answerWanted || abandon_) {
        buffer_.clear();
        return ScoreOutcome::None;
    }
    const bool received = transferResult_ == CURLE_OK && httpStatus_ == 200 && !buffer_.overflowed &&
                          !buffer_.data.empty();
    if (!received) {
        buffer_.clear();
        return ScoreOutcome::ConnectionFailed;
    }
    // A zero byte ends the text, as it would in a zero-terminated buffer.
    const std::string text = buffer_.data.substr(0, buffer_.data.find('\0'));
    buffer_.clear();
    std::istringstream in(text);
    tables_.clear();
    bool last = false;
    for (int i = 0; i < 3; ++i) {
        ScoreTable table;
        last = parseScoreTable(in, table);
        tables_.push_back(std::move(table));
    }
    return last ? ScoreOutcome::Tables : ScoreOutcome::AttemptFailed;
}

void ScoreDownload::abandon()
{
    if (!thread_.joinable()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    abandon_ = true;
    if (multi_) curl_->multi_wakeup(static_cast<CURLM*>(multi_));
}

ScoreDownload& scoreDownload()
{
    static ScoreDownload download;
    programDownload = &download;
    return download;
}

void abandonScoreDownload()
{
    if (programDownload) programDownload->abandon();
}
