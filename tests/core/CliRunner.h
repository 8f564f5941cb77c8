#pragma once
// Runs the zvukomat-cli binary that CMake built and captures what it prints.

#include "tests/core/TempFolder.h"

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace zv::test {

struct CliResult {
    int status = -1; // -1 when it did not exit
    int signal = 0;  // the signal that ended it, if one did
    std::string out;
    std::string err;
};

inline std::string ShellQuote(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// Standard output goes to a file whose text comes back in `out`, or to `stdoutPath` when given.
// `prefix` stands before the binary in the shell's command, such as "ulimit -v 50000; exec " or
// "exec timeout 10 ".
inline CliResult RunCli(const std::vector<std::string>& args, const std::string& stdoutPath = std::string(),
                        const std::string& prefix = std::string()) {
    TempFolder scratch;
    std::string command = prefix + ShellQuote(ZV_CLI_PATH);
    for (const std::string& arg : args) {
        command += ' ';
        command += ShellQuote(arg);
    }
    command += " >" + ShellQuote(stdoutPath.empty() ? scratch.File("out") : stdoutPath) + " 2>" +
               ShellQuote(scratch.File("err")) + " </dev/null";
    CliResult result;
    int raw = std::system(command.c_str());
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
    if (stdoutPath.empty())
        result.out = TempFolder::Read(scratch.File("out"));
    result.err = TempFolder::Read(scratch.File("err"));
    return result;
}

} // namespace zv::test
