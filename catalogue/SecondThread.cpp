#include "catalogue/SecondThread.h"

#include <chrono>
#include <system_error>
#include <thread>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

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

#if defined(__linux__)

struct SecondThread::Native {
    pthread_t handle{};
    SecondThread* owner = nullptr;
    cpu_set_t processors{}; // the process's own, which the thread takes up once it runs
    bool placed = false;

    static void* Body(void* self) {
        auto* native = static_cast<Native*>(self);
        if (native->placed)
            pthread_setaffinity_np(pthread_self(), sizeof native->processors, &native->processors);
        native->owner->Serve();
        return nullptr;
    }

    // Starts the thread on a processor of the process other than this thread's, where there is
    // one and the system allows it, else wherever the system puts it; false when no thread starts.
    bool Start() {
        pthread_attr_t attributes;
        if (pthread_attr_init(&attributes) != 0)
            return false;
        const int here = sched_getcpu();
        if (here >= 0 && here < CPU_SETSIZE && sched_getaffinity(0, sizeof processors, &processors) == 0) {
            for (int cpu = 0; cpu < CPU_SETSIZE && !placed; ++cpu) {
                if (cpu == here || !CPU_ISSET(cpu, &processors))
                    continue;
                cpu_set_t there;
                CPU_ZERO(&there);
                CPU_SET(cpu, &there);
                placed = pthread_attr_setaffinity_np(&attributes, sizeof there, &there) == 0;
            }
        }
        bool started = pthread_create(&handle, &attributes, Body, this) == 0;
        if (!started && placed) {
            placed = false;
            started = pthread_create(&handle, nullptr, Body, this) == 0;
        }
        pthread_attr_destroy(&attributes);
        return started;
    }
    void Join() { pthread_join(handle, nullptr); }
};

#else

struct SecondThread::Native {
    std::thread thread;
    SecondThread* owner = nullptr;

    bool Start() {
        try {
            thread = std::thread([this] { owner->Serve(); });
        } catch (const std::system_error&) {
            return false;
        }
        return true;
    }
    void Join() { thread.join(); }
};

#endif

SecondThread::SecondThread(bool start) : state_(kIdle) {
    if (!start)
        return;
    auto native = std::make_unique<Native>();
    native->owner = this;
    if (native->Start())
        native_ = std::move(native);
}

SecondThread::~SecondThread() {
    if (!native_)
        return;
    state_.store(kStop);
    state_.notify_one();
    native_->Join();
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
