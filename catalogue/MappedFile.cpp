#include "catalogue/MappedFile.h"

#if defined(__linux__)
#include <cstdint>
#include <fcntl.h>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zv {

#if defined(__linux__)

namespace {

// The file mapped on this thread, if any. Read by the signal handler: a variable of the program
// itself, reached without a call.
[[gnu::tls_model("initial-exec")]] thread_local MappedFile::Guard* tGuard = nullptr;

struct sigaction gPrevious {};
std::uintptr_t gPageSize = 4096;

// A bus error while a list file is mapped on this thread, at an address of that file: the page
// becomes one of zeros, the file is marked damaged, and the read that failed is made again. Any
// other bus error goes where it would have gone without this handler.
void OnBusError(int signal, siginfo_t* info, void* context) {
    MappedFile::Guard* guard = tGuard;
    const char* at = static_cast<const char*>(info->si_addr);
    if (guard != nullptr && info->si_code > 0 && at >= guard->begin && at < guard->end) {
        void* page = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(at) & ~(gPageSize - 1));
        if (mmap(page, gPageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
            guard->damaged = 1;
            return;
        }
    }
    if ((gPrevious.sa_flags & SA_SIGINFO) != 0 && gPrevious.sa_sigaction != nullptr) {
        gPrevious.sa_sigaction(signal, info, context);
    } else if (gPrevious.sa_handler == SIG_IGN) {
        return;
    } else if (gPrevious.sa_handler != SIG_DFL && gPrevious.sa_handler != nullptr) {
        gPrevious.sa_handler(signal);
    } else {
        // The default: the program ends with the signal, as it would have.
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        sigaction(SIGBUS, &fallback, nullptr);
        raise(signal);
    }
}

// Installs the handler once; false where the system refuses it, and then no file is mapped.
bool HandlerInstalled() {
    static std::once_flag once;
    static bool installed = false;
    std::call_once(once, [] {
        const long page = sysconf(_SC_PAGESIZE);
        if (page > 0)
            gPageSize = static_cast<std::uintptr_t>(page);
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        installed = sigaction(SIGBUS, &action, &gPrevious) == 0;
    });
    return installed;
}

} // namespace

bool MappedFile::Map(const std::string& path) {
    Unmap();
    if (tGuard != nullptr || !HandlerInstalled())
        return false;
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    struct stat st {};
    void* data = MAP_FAILED;
    if (fstat(file, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        data = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, file, 0);
    close(file); // the mapping keeps the file
    if (data == MAP_FAILED)
        return false;
    data_ = static_cast<const char*>(data);
    size_ = static_cast<std::size_t>(st.st_size);
    guard_.begin = data_;
    guard_.end = data_ + size_;
    guard_.damaged = 0;
    tGuard = &guard_;
    return true;
}

void MappedFile::Unmap() {
    if (data_ == nullptr)
        return;
    if (tGuard == &guard_)
        tGuard = nullptr;
    munmap(const_cast<char*>(data_), size_);
    data_ = nullptr;
    size_ = 0;
}

void MappedFile::Release(std::size_t offset) {
    const std::size_t whole = offset / gPageSize * gPageSize; // the mapping starts on a page
    if (data_ != nullptr && whole > 0 && whole <= size_)
        madvise(const_cast<char*>(data_), whole, MADV_DONTNEED);
}

#else

bool MappedFile::Map(const std::string&) {
    return false;
}
void MappedFile::Unmap() {}
void MappedFile::Release(std::size_t) {}

#endif

} // namespace zv
