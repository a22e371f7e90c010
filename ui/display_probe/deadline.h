// Waiting no longer than a deadline. Awaited hands one result from the
// thread that makes it to one that waits for it within the deadline; a
// waiter that gives up leaves the result, whenever it comes, to its maker.
// RunWithin runs a blocking task on a thread of its own with it, so that no
// call into a display server, name look-ups included, can hold the program
// up longer than the deadline; the Qt backend's start-up guard waits on it
// for Qt's own start.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace toolkit {

template <class Result>
class Awaited {
 public:
  // Hands `result` over. False when the waiter has given up: the result is
  // still the caller's (a socket to close).
  bool Deliver(Result& result) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (abandoned_) return false;
    result_ = std::move(result);
    delivered_.notify_one();
    return true;
  }

  // The result, or nothing when none came within `deadline`; from then on
  // the waiter has given up on it.
  std::optional<Result> Await(std::chrono::milliseconds deadline) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!delivered_.wait_for(lock, deadline, [this] { return result_.has_value(); }))
      abandoned_ = true;
    return std::move(result_);
  }

 private:
  std::mutex mutex_;
  std::condition_variable delivered_;
  std::optional<Result> result_;
  bool abandoned_ = false;
};

// A blocking task with a deadline: it runs on a thread of its own, and the
// caller waits for its result no longer than the deadline. A task still
// blocked by then (a server that accepted the connection and never
// answers) is abandoned: it keeps running, owns everything it touches, and
// whatever it makes once it does finish goes to `discard`.
template <class Result, class Task, class Discard>
std::optional<Result> RunWithin(std::chrono::milliseconds deadline, Task task, Discard discard) {
  auto awaited = std::make_shared<Awaited<Result>>();
  try {
    std::thread([awaited, task, discard]() mutable {
      Result result = task();
      if (!awaited->Deliver(result)) discard(result);
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the task runs here (its copy above is gone),
    // without its deadline, as it would have without this wrapper.
    return task();
  }
  return awaited->Await(deadline);
}

}  // namespace toolkit
