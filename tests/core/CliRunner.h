#pragma once
// Runs the zvukomat-cli binary that CMake built and captures what it prints.

#include "tests/core/TempFolder.h"

#include <cstdio>
#include <string>
#include <vector>
#ifdef _WIN32
#include "base/PlatformWindows.h"
#else
#include <sys/wait.h>
#endif

namespace zv::test {

struct CliResult {
    int status = -1; // -1 when it did not exit
    int signal = 0;  // the signal that ended it, if one did
    std::string out;
    std::string err;
};

#ifdef _WIN32
// One argument as the C run time of the started program splits its command line again: in
// double quotes, with the backslashes before a quote doubled.
inline std::wstring CommandLineArgument(const std::wstring& arg) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

inline HANDLE OutputFile(const std::string& path) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return ::CreateFileW(WideText(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The path that swallows what is written to it.
constexpr const char* kNullDevice = "NUL";

// Windows runs the tool directly, its arguments as wide text; there is no shell to put a limit
// before it, so `prefix` must be empty (tests that need one are skipped there).
inline CliResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::string& stdoutPath, const std::string& prefix) {
    CliResult result;
    if (!prefix.empty()) {
        ADD_FAILURE() << "no shell to run " << prefix << " in";
        return result;
    }
    TempFolder scratch;
    const std::string outPath = stdoutPath.empty() ? scratch.File("out") : stdoutPath;
    std::wstring command = CommandLineArgument(WideText(program));
    for (const std::string& arg : args)
        command += L" " + CommandLineArgument(WideText(arg));
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE in = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    HANDLE out = OutputFile(outPath);
    HANDLE err = OutputFile(scratch.File("err"));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    if (::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                         &process)) {
        ::WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        if (::GetExitCodeProcess(process.hProcess, &code))
            result.status = static_cast<int>(code);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    } else {
        ADD_FAILURE() << "cannot start " << program;
    }
    for (HANDLE h : {in, out, err})
        if (h != INVALID_HANDLE_VALUE)
            ::CloseHandle(h);
    if (stdoutPath.empty())
        result.out = TempFolder::Read(outPath);
    result.err = TempFolder::Read(scratch.File("err"));
    return result;
}
#else
constexpr const char* kNullDevice = "/dev/null";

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
inline CliResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::string& stdoutPath, const std::string& prefix) {
    TempFolder scratch;
    std::string command = prefix + ShellQuote(program);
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

#endif

// Runs zvukomat-cli, as RunProgram runs any program.
inline CliResult RunCli(const std::vector<std::string>& args, const std::string& stdoutPath = std::string(),
                        const std::string& prefix = std::string()) {
    return RunProgram(ZV_CLI_PATH, args, stdoutPath, prefix);
}

} // namespace zv::test
