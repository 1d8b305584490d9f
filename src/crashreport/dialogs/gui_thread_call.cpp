/*
 * Hands a function to the GUI thread and blocks the caller until it has run, with a handshake that
 * lets the caller give up when the GUI thread never starts it. The caller and the queued lambda
 * share a SharedCall through shared_ptr, so it lives as long as either side. Its state goes from
 * Pending to Running to Done, or from Pending to Abandoned when the pickup wait times out.
 */
#include "src/crashreport/dialogs/gui_thread_call.h"

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace crashnote::dialogs {

namespace {

enum class CallState { Pending, Running, Done, Abandoned };

struct SharedCall {
  std::mutex mutex;
  std::condition_variable changed;
  CallState state = CallState::Pending;
  std::exception_ptr error;
};

}  // namespace

bool runOnGuiThread(const std::function<void()> &work, std::chrono::milliseconds pickupTimeout) {
  QCoreApplication *app = QCoreApplication::instance();
  if (!app) return false;
  // On the GUI thread itself a queued call would wait on its own event loop, so the work runs
  // directly.
  if (QThread::currentThread() == app->thread()) {
    work();
    return true;
  }
  auto call = std::make_shared<SharedCall>();
  // Only a pointer is captured, which is why the lambda must test for Abandoned before calling
  // through it.
  const std::function<void()> *workPointer = &work;
  QMetaObject::invokeMethod(
      app,
      [call, workPointer] {
        {
          std::lock_guard lock(call->mutex);
          // The caller gave up and work no longer exists.
          if (call->state == CallState::Abandoned) return;
          call->state = CallState::Running;
          call->changed.notify_all();
        }
        std::exception_ptr error;
        try {
          (*workPointer)();
        } catch (...) {
          error = std::current_exception();
        }
        std::lock_guard lock(call->mutex);
        call->error = error;
        call->state = CallState::Done;
        call->changed.notify_all();
      },
      Qt::QueuedConnection);

  std::unique_lock lock(call->mutex);
  // Only the pickup is timed; once Running, the wait below is unbounded, since the work may keep a
  // window open.
  if (!call->changed.wait_for(lock, pickupTimeout, [&] { return call->state != CallState::Pending; })) {
    call->state = CallState::Abandoned;
    return false;
  }
  call->changed.wait(lock, [&] { return call->state == CallState::Done; });
  if (call->error) std::rethrow_exception(call->error);
  return true;
}

}  // namespace crashnote::dialogs
