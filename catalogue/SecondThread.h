#pragma once
// The program's second thread, for work that comes in pieces split in two halves: the index build
// and the steps of an ordering of the index. The calling thread does the first half and this
// thread the second.
//
// Starting a thread for every piece would cost more than a piece saves: on a machine whose other
// processor sleeps, a new thread may wait milliseconds before it runs. So the thread is started
// once and stays awake (waiting actively) for a short while after each piece, long enough for the
// next piece of the same command; then it sleeps until work comes. A half that it has not taken
// up yet when the calling thread is done with its own is done by the calling thread, so nothing
// ever waits for the second thread to wake up.
//
// The thread starts on another processor than the one that starts it: left to itself, the system
// may put a new thread beside the one that made it, and some (virtual machines that pack their work
// onto few processors) leave the two taking turns there for milliseconds, the very stretch of work
// the second thread is for.

#include <atomic>
#include <exception>
#include <memory>
#include <type_traits>

namespace zv {

class SecondThread {
public:
    // The program's second thread; where the machine has only one processor, every piece of work
    // runs on the calling thread.
    static SecondThread& Shared();

    ~SecondThread();
    SecondThread(const SecondThread&) = delete;
    SecondThread& operator=(const SecondThread&) = delete;

    // Runs `first` here and `second` on the second thread, or both here. The two must not touch
    // the same memory. Returns when both are done. Called from one thread at a time, never from
    // inside a piece of work. When a half throws (the memory ran out), the other half still ends
    // before the exception goes on to the caller, the first half's before the second's.
    template <class First, class Second> void Run(First&& first, Second&& second) {
        if (!native_) {
            first();
            second();
            return;
        }
        std::exception_ptr secondFailed;
        auto guarded = [&second, &secondFailed] {
            try {
                second();
            } catch (...) {
                secondFailed = std::current_exception();
            }
        };
        work_ = static_cast<void*>(std::addressof(guarded));
        call_ = [](void* work) { (*static_cast<decltype(guarded)*>(work))(); };
        Post();
        std::exception_ptr firstFailed;
        try {
            first();
        } catch (...) {
            firstFailed = std::current_exception();
        }
        if (TakeBack()) {
            if (!firstFailed)
                guarded(); // not taken up yet: done here
        } else {
            WaitUntilDone();
        }
        if (firstFailed)
            std::rethrow_exception(firstFailed);
        if (secondFailed)
            std::rethrow_exception(secondFailed);
    }

    // No more work is coming soon: the thread goes to sleep now instead of staying awake.
    void Rest();

private:
    explicit SecondThread(bool start);
    void Post();
    bool TakeBack();
    void WaitUntilDone();
    void Serve();

    std::atomic<int> state_;
    std::atomic<bool> sleeping_{false};
    std::atomic<bool> rest_{false};
    void* work_ = nullptr;
    void (*call_)(void*) = nullptr;
    struct Native; // the running thread, if any
    std::unique_ptr<Native> native_;
};

} // namespace zv
