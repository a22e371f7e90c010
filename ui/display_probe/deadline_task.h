// A blocking task with a deadline: it runs on a thread of its own, and the
// caller waits for its result no longer than the deadline. A task still
// blocked by then (a server that accepted the connection and never
// answers) is abandoned: it keeps running, owns everything it touches, and
// whatever it makes once it does finish goes to `discard` (a socket to
// close). The display probe uses it so that no call into a server, name
// look-ups included, can hold the program up longer than the deadline.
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

template <class Result, class Task, class Discard>
std::optional<Result> RunWithin(std::chrono::milliseconds deadline, Task task, Discard discard) {
  struct Shared {
    std::mutex mutex;
    std::condition_variable finished;
    std::optional<Result> result;
    bool abandoned = false;
  };
  auto shared = std::make_shared<Shared>();
  try {
    std::thread([shared, task, discard]() mutable {
      Result result = task();
      const std::lock_guard<std::mutex> lock(shared->mutex);
      if (shared->abandoned) {
        discard(result);
        return;
      }
      shared->result = std::move(result);
      shared->finished.notify_one();
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the task runs here (its copy above is gone),
    // without its deadline, as it would have without this wrapper.
    return task();
  }
  std::unique_lock<std::mutex> lock(shared->mutex);
  if (!shared->finished.wait_for(lock, deadline, [&] { return shared->result.has_value(); }))
    shared->abandoned = true;
  return std::move(shared->result);
}

}  // namespace toolkit
