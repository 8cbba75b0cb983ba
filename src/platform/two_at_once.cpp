#include "platform/two_at_once.h"

#include <exception>
#include <system_error>
#include <thread>

namespace orlavin::platform {

void inTwoHalves(std::size_t count, const std::function<void(std::size_t, std::size_t)>& work) {
    if (count < kSecondThreadFrom) {
        work(0, count);
        return;
    }
    const std::size_t half = count / 2;
    std::exception_ptr otherFailed;
    std::thread other;
    try {
        other = std::thread([&] {
            try {
                work(half, count);
            } catch (...) {
                otherFailed = std::current_exception();  // told on this thread, after the join
            }
        });
    } catch (const std::system_error&) {
        work(0, count);  // no thread to be had: one after the other
        return;
    }
    try {
        work(0, half);
    } catch (...) {
        other.join();
        throw;
    }
    other.join();
    if (otherFailed) {
        std::rethrow_exception(otherFailed);
    }
}

}  // namespace orlavin::platform
