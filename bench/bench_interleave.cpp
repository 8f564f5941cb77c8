// Times whole commands against each other on a machine whose speed changes from moment to moment:
// the commands run in turn, one run of each per round, so that a slow stretch falls on all of
// them alike, and the median of each command's runs counts.
//
//   bench_interleave [--null] RUNS COMMAND ... [;; COMMAND ...]...
//
// Standard output of every run goes into a pipe that is read and thrown away, as a reader of the
// output would take it; with --null it goes to /dev/null, as `COMMAND > /dev/null` would send it,
// so that no reader shares the processors with the command. After three rounds to warm up, RUNS rounds are
// timed. Prints, per command, the median, mean and fastest wall time and the median processor time (user +
// sys), then the ratio of each command's median to the first command's. Exit status 1 when a command fails.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double wallMs = 0;
    double cpuMs = 0;
    bool ok = false;
};

double Milliseconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

Run RunOnce(std::vector<char*>& command, bool toNull) {
    Run run;
    int out[2];
    if (toNull) {
        out[0] = -1;
        out[1] = open("/dev/null", O_WRONLY);
        if (out[1] < 0)
            return run;
    } else if (pipe(out) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    if (!toNull)
        posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, command[0], &actions, nullptr, command.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::thread reader([fd = out[0]] {
        static char buffer[1 << 16];
        while (fd >= 0 && read(fd, buffer, sizeof buffer) > 0) {
        }
    });
    int status = 0;
    rusage usage{};
    const bool waited = spawned == 0 && wait4(pid, &status, 0, &usage) == pid;
    const auto end = std::chrono::steady_clock::now();
    reader.join();
    if (!toNull)
        close(out[0]);
    run.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
    run.cpuMs = Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
    run.ok = waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    const bool toNull = argc > 1 && std::strcmp(argv[1], "--null") == 0;
    const int first = toNull ? 2 : 1;
    const int rounds = argc > first + 1 ? std::atoi(argv[first]) : 0;
    if (rounds <= 0) {
        std::fprintf(stderr,
                     "Upotreba: bench_interleave [--null] BROJ_MERENJA KOMANDA ... [;; KOMANDA ...]...\n");
        return 1;
    }
    std::vector<std::vector<char*>> commands(1);
    for (int i = first + 1; i < argc; ++i) {
        if (std::strcmp(argv[i], ";;") == 0)
            commands.emplace_back();
        else
            commands.back().push_back(argv[i]);
    }
    for (std::vector<char*>& command : commands) {
        if (command.empty()) {
            std::fprintf(stderr, "Prazna komanda\n");
            return 1;
        }
        command.push_back(nullptr);
    }

    constexpr int kWarmUp = 3;
    std::vector<std::vector<double>> wall(commands.size());
    std::vector<std::vector<double>> cpu(commands.size());
    for (int round = -kWarmUp; round < rounds; ++round) {
        for (std::size_t c = 0; c < commands.size(); ++c) {
            const Run run = RunOnce(commands[c], toNull);
            if (!run.ok) {
                std::fprintf(stderr, "Komanda nije uspela : %s\n", commands[c][0]);
                return 1;
            }
            if (round >= 0) {
                wall[c].push_back(run.wallMs);
                cpu[c].push_back(run.cpuMs);
            }
        }
    }
    const double firstMedian = Median(wall[0]);
    for (std::size_t c = 0; c < commands.size(); ++c) {
        double mean = 0;
        for (double t : wall[c])
            mean += t / static_cast<double>(wall[c].size());
        std::string text;
        for (char** word = commands[c].data(); *word != nullptr; ++word) {
            if (!text.empty())
                text += ' ';
            text += *word;
        }
        if (text.size() > 70)
            text = text.substr(0, 67) + "...";
        const double median = Median(wall[c]);
        std::printf(
            "medijana %7.1f ms  srednje %7.1f ms  najbrze %7.1f ms  procesor %7.1f ms  odnos %5.2f  %s\n",
            median, mean, *std::min_element(wall[c].begin(), wall[c].end()), Median(cpu[c]),
            median / firstMedian, text.c_str());
    }
    return 0;
}
