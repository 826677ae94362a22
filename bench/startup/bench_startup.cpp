// bench_startup [runs]: spawns the client and a bare Qt Quick window alternately, offscreen,
// and prints spawn-to-first-frame time and peak RSS for each, with their ratio.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {
struct Run {
    // Stays negative until the child's first-frame line is found, so main can tell a failed run
    // from a timed one.
    double ms = -1;
    long rssKb = 0;
};

long long nowNs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// Spawns one probe with its stdout on a pipe, reads until the pipe closes, then reaps the child. A
// failed pipe or spawn returns the default Run, whose ms of -1 makes main stop.
Run runOnce(const char* path) {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(path), nullptr};
    pid_t pid;
    const long long start = nowNs();
    if (posix_spawn(&pid, path, &actions, nullptr, argv, environ) != 0) return {};
    // The parent must drop its own write end, or the read loop would never see end of file after
    // the child exits.
    close(out[1]);
    std::string text;
    char buf[256];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, size_t(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    // wait4 reaps the child and fills in that child's usage alone, so one probe's peak memory
    // cannot leak into the other's figure.
    wait4(pid, &status, 0, &usage);
    Run run;
    run.rssKb = usage.ru_maxrss;
    const auto at = text.find("first-frame-ns ");
    // 15 is the length of the marker with its trailing space. A start of 2000000000 and a reported
    // 2150000000 give 150.0 ms.
    if (at != std::string::npos) run.ms = (std::atoll(text.c_str() + at + 15) - start) / 1e6;
    return run;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    // An even count takes the upper middle value: of four sorted values, index 2, the third.
    return v.empty() ? 0 : v[v.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
    // The 0 keeps a platform the caller has already set, while the 1 below replaces any logging
    // rules. Both probes inherit these through environ.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_LOGGING_RULES", "*.debug=false", 1);
    std::vector<double> appMs, bareMs, appRss, bareRss;
    for (int i = 0; i < runs; ++i) {
        const Run a = runOnce(PROBE_APP);
        const Run b = runOnce(PROBE_BARE);
        if (a.ms < 0 || b.ms < 0) {
            std::fprintf(stderr, "a probe did not report its first frame\n");
            return 1;
        }
        appMs.push_back(a.ms), bareMs.push_back(b.ms);
        appRss.push_back(a.rssKb / 1024.0), bareRss.push_back(b.rssKb / 1024.0);
    }
    const double am = median(appMs), bm = median(bareMs), ar = median(appRss), br = median(bareRss);
    std::printf("runs: %d (medians)\n", runs);
    std::printf("%-10s %10s %12s\n", "", "first ms", "peak RSS MB");
    std::printf("%-10s %10.1f %12.1f\n", "kestrelmed", am, ar);
    std::printf("%-10s %10.1f %12.1f\n", "bare", bm, br);
    std::printf("%-10s %10.2f %12.2f\n", "ratio", am / bm, ar / br);
    return 0;
}
