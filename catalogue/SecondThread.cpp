#include "catalogue/SecondThread.h"

#include <chrono>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zv {

namespace {

enum : int { kIdle, kPosted, kRunning, kDone, kStop };

// How long the thread stays awake after a piece of work: the pieces of one command follow each
// other within a few milliseconds.
constexpr auto kStayAwake = std::chrono::milliseconds(5);

void Pause() {
#if defined(__SSE2__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

} // namespace

SecondThread& SecondThread::Shared() {
    static SecondThread shared(std::thread::hardware_concurrency() >= 2);
    return shared;
}

SecondThread::SecondThread(bool start) : state_(kIdle) {
    if (start)
        thread_ = std::thread([this] { Serve(); });
}

SecondThread::~SecondThread() {
    if (!thread_.joinable())
        return;
    state_.store(kStop);
    state_.notify_one();
    thread_.join();
}

void SecondThread::Rest() {
    rest_.store(true, std::memory_order_relaxed);
}

void SecondThread::Post() {
    rest_.store(false, std::memory_order_relaxed);
    state_.store(kPosted);
    if (sleeping_.load())
        state_.notify_one();
}

bool SecondThread::TakeBack() {
    int posted = kPosted;
    return state_.compare_exchange_strong(posted, kIdle);
}

void SecondThread::WaitUntilDone() {
    while (state_.load(std::memory_order_acquire) != kDone)
        Pause();
    state_.store(kIdle, std::memory_order_relaxed);
}

void SecondThread::Serve() {
    using Clock = std::chrono::steady_clock;
    for (;;) {
        Clock::time_point awakeUntil = Clock::now() + kStayAwake;
        for (unsigned spins = 0;; ++spins) {
            int state = state_.load(std::memory_order_acquire);
            if (state == kStop)
                return;
            if (state == kPosted && state_.compare_exchange_strong(state, kRunning)) {
                call_(work_);
                state_.store(kDone, std::memory_order_release);
                awakeUntil = Clock::now() + kStayAwake;
                continue;
            }
            if (spins % 1024 == 0 && (rest_.load(std::memory_order_relaxed) || Clock::now() > awakeUntil))
                break;
            Pause();
        }
        // Asleep until work is posted. Post sets the state before it looks at `sleeping_`, and
        // this thread sets `sleeping_` before it looks at the state: one of the two sees the other.
        sleeping_.store(true);
        int state = state_.load();
        while (state != kPosted && state != kStop) {
            state_.wait(state);
            state = state_.load();
        }
        sleeping_.store(false);
    }
}

} // namespace zv
