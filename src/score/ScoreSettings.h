#pragma once
// Where the score report goes and how long it may take. The server address
// and the check text are settings: the built-in values are a local test
// service and a test text, and the environment can replace both
// (VELTHORNE_SCORE_SERVER, VELTHORNE_SCORE_CHECK). Neither is ever printed.
#include <cstddef>
#include <string>

struct ScoreSettings {
    // Scheme, host and port, optionally with a path prefix; the report path
    // is appended. Without a scheme "http://" is assumed.
    std::string serverHost = "http://localhost:8780";
    // Opens every check text; agreed with the score service.
    std::string checkText = "velthorne-test:";
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 20000;
    // An answer longer than this counts as a failed transfer.
    std::size_t maxAnswerBytes = 64 * 1024;
};

// The program's settings, read from the environment on first use.
ScoreSettings& scoreSettings();
// Applies the environment's values to the settings given (empty or absent
// variables leave them as they are).
void applyScoreEnvironment(ScoreSettings& settings);
// "http://" in front when the host names no scheme, no trailing "/".
std::string scoreServerBase(const std::string& host);
