#pragma once
// A fresh process of the running benchmark program (fork and exec, so that
// nothing of this one's heap, caches or tables is inherited) that times
// something once and sends one plain report back down a pipe: what a player
// waits for the first time a process does it. The child is the program
// itself, started with the given arguments and the pipe's descriptor last;
// its main hands those to the child's side, which writes the report with
// sendReport.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

template <class Report>
bool reportOfChild(const std::vector<std::string>& args, Report& out)
{
    static_assert(std::is_trivially_copyable_v<Report>);
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const std::string fdText = std::to_string(fds[1]);
        char self[] = "/proc/self/exe";
        std::vector<char*> argv{self};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(const_cast<char*>(fdText.c_str()));
        argv.push_back(nullptr);
        execv(self, argv.data());
        _exit(127);
    }
    close(fds[1]);
    const bool reported = child > 0 && read(fds[0], &out, sizeof out) == ssize_t(sizeof out);
    close(fds[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    return reported && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The child's side: the report down the pipe, and the child's exit status.
template <class Report>
int sendReport(int fd, const Report& report)
{
    static_assert(std::is_trivially_copyable_v<Report>);
    return write(fd, &report, sizeof report) == ssize_t(sizeof report) ? 0 : 1;
}

// The process's own processor time: less of the machine's load than the
// clock on the wall.
inline double processSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return (v[(n - 1) / 2] + v[n / 2]) / 2;
}

// Each iteration one fresh process, timed by its own report: run starts it
// and answers null with the report's seconds on the clock and of the
// child's processor, or why the report does not count (which ends the
// benchmark). median_ms is the figure.
template <class Run>
void timeFreshProcesses(benchmark::State& state, Run run)
{
    std::vector<double> times, cpuTimes;
    for (auto _ : state) {
        double seconds = 0, cpuSeconds = 0;
        if (const char* failure = run(seconds, cpuSeconds)) {
            state.SkipWithError(failure);
            return;
        }
        state.SetIterationTime(seconds);
        times.push_back(seconds);
        cpuTimes.push_back(cpuSeconds);
    }
    if (times.empty()) return;
    state.counters["median_ms"] = 1000 * median(times);
    state.counters["min_ms"] = 1000 * *std::min_element(times.begin(), times.end());
    state.counters["max_ms"] = 1000 * *std::max_element(times.begin(), times.end());
    state.counters["cpu_median_ms"] = 1000 * median(cpuTimes);
}
