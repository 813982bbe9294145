// Writing the whole data folder.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace assetgen {

// Writes every picture and sound whose path starts with `only` into `out`,
// copies `font` as font1.ttf when given, and writes the sorted list of the
// files to `listFile` when given. False when anything could not be written.
bool generateData(const std::string& out, const std::string& font, const std::string& listFile,
                  const std::string& only = "");

// Runs fn(i) for i in [0, n) on all cores; false when any call returned false.
template <class Fn>
bool parallel(size_t n, Fn fn)
{
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    unsigned cores = std::thread::hardware_concurrency();
    unsigned threads = cores == 0 ? 1 : cores > 16 ? 16 : cores;
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (size_t i; (i = next++) < n;)
                if (!fn(i))
                    ok = false;
        });
    for (auto& th : pool)
        th.join();
    return ok;
}

} // namespace assetgen
