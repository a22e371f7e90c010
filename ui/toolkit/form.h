// A form: a top-level window with a retained drawing surface and the
// components of its description.
//
// The surface is an image the size of the client area, at the screen's own
// resolution (its device pixel ratio); the window only shows it, pixel for
// pixel. Drawing reaches the screen at most once per display frame, painted
// as the handler that drew returns, so that showing needs no wake-up of its
// own. While the window is minimised or fully covered drawing goes on into
// the surface and nothing is sent to the screen; once the window shows
// again, so does all that was drawn meanwhile. A paint request (the first
// show, an area newly uncovered by growing the window) fills that area
// with the form's colour, then runs OnPaint with lines clipped to it. A
// derived form binds its component fields and handlers by name and creates
// itself from its description.
#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <map>
#include <memory>

#include "ui/toolkit/canvas.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/exception.h"
#include "ui/toolkit/qt/cover_watch.h"
#include "ui/toolkit/qt/qt_colors.h"
#include "ui/toolkit/qt/qt_text.h"

namespace toolkit {

class TApplication;
struct FormDescription;

class TForm : public QWidget {
 public:
  explicit TForm(TApplication* owner);
  ~TForm() override;

  // All drawing goes here.
  TCanvas* Canvas;

  int32_t ClientWidth() const { return width(); }
  int32_t ClientHeight() const { return height(); }
  void SetClientWidth(int32_t w);
  void SetClientHeight(int32_t h);
  String Caption() const { return FromQString(windowTitle()); }
  void SetCaption(const String& caption) { setWindowTitle(ToQString(caption)); }
  TColor Color() const { return color_; }
  void SetColor(TColor color);

  TNotifyEvent OnPaint;

  // What the window shows, for screenshots and tests.
  const QImage& Surface() const {
    surfaceCanvas_->Flush();
    return surface_;
  }

 protected:
  // The names under which a form class offers its fields and handlers to
  // its description.
  class Published {
   public:
    template <class T>
    Published& Component(const String& name, T*& field) {
      components_[name] = [&field, name](QObject* object) {
        field = dynamic_cast<T*>(object);
        if (!field) throw Exception("component " + name + " is not of the declared class");
      };
      return *this;
    }
    Published& Handler(const String& name, TNotifyEvent handler) {
      handlers_[name] = std::move(handler);
      return *this;
    }

   private:
    friend class TForm;
    std::map<String, std::function<void(QObject*)>> components_;
    std::map<String, TNotifyEvent> handlers_;
  };

  // The inherited creation: builds the form and every component from the
  // description (a Qt resource path), with stored properties and events.
  void CreateFromDescription(const QString& path, const Published& published);

  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  void Build(const FormDescription& description, const Published& published);
  QRegion FitSurface();
  void RequestPaint(const QRegion& area);
  void HandlePaintRequest();
  void CanvasChanged();
  enum class Paint { Now, WithQt };
  void ShowFrame(Paint when = Paint::WithQt);
  bool OnScreen() const;

  QImage surface_;
  std::unique_ptr<TCanvas> surfaceCanvas_;
  TColor color_ = clBtnFace;
  QRegion toPaint_;  // paint requests not yet handled
  bool paintPosted_ = false;
  bool shownOnce_ = false;
  QSize surfaceSize_;         // in logical pixels
  bool framePosted_ = false;  // the changes go to the screen once this handler returns
  QElapsedTimer sinceFrame_;  // since the changes last went to the screen
  qint64 framePeriodNs_ = 0;
  QBasicTimer lastFrame_;  // shows the last changes when no more drawing follows
  QPointer<QWindow> watchedWindow_;
  std::unique_ptr<CoverWatch> coverWatch_;
};

}  // namespace toolkit
