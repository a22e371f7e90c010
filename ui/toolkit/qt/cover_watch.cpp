// Telling the window it is covered, from the X server's visibility events.
#include "ui/toolkit/qt/cover_watch.h"

#include <QGuiApplication>

#ifdef GYRODIAL_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace toolkit {

// Adds visibility changes to the X events of one window and, as a filter on the application's
// native events, turns visibility and expose events into one covered flag. Where X cannot be used
// the constructor returns early, id_ stays 0 and the flag stays false.
CoverWatch::CoverWatch(QWindow* window, std::function<void()> changed)
    : changed_(std::move(changed)) {
#ifndef GYRODIAL_HAVE_XCB
  (void)window;
#else
  if (!window || QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  // Ask for visibility changes besides the events Qt already takes.
  xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, id), nullptr);
  if (!attributes) return;
  // Setting the mask replaces this client's whole selection, so the bits Qt already chose are read
  // first and kept.
  const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
  std::free(attributes);
  xcb_change_window_attributes(connection, id, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection);
  // Set just before the filter is installed, so the destructor can take a non-zero id_ as the sign
  // that there is one to remove.
  id_ = id;
  QCoreApplication::instance()->installNativeEventFilter(this);
#endif
}

CoverWatch::~CoverWatch() {
  if (id_ && QCoreApplication::instance())
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool CoverWatch::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
#ifndef GYRODIAL_HAVE_XCB
  (void)type;
  (void)message;
  return false;
#else
  if (type != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  bool covered;
  // The top bit only marks an event sent by another client, so it is masked off before comparing.
  switch (event->response_type & 0x7f) {
    case XCB_VISIBILITY_NOTIFY: {
      const auto* visibility = static_cast<const xcb_visibility_notify_event_t*>(message);
      if (visibility->window != id_) return false;
      covered = visibility->state == XCB_VISIBILITY_FULLY_OBSCURED;
      break;
    }
    case XCB_EXPOSE:  // an area to draw is an area that shows
      if (static_cast<const xcb_expose_event_t*>(message)->window != id_) return false;
      covered = false;
      break;
    default:
      return false;
  }
  if (covered == covered_) return false;
  // Stored before the callback runs, so that Covered() already gives the new state inside it.
  covered_ = covered;
  if (changed_) changed_();
  return false;  // Qt may want it too
#endif
}

}  // namespace toolkit
