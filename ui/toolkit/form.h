// A form: a top-level window with a retained drawing surface and the
// components of its description.
//
// The surface has the client area's size at the screen's own resolution
// (its dpi); the window only shows it, pixel for pixel. Drawing reaches the
// screen at most once per display frame, presented as the handler that drew
// returns, so that showing needs no wake-up of its own. While the window is
// minimised or fully covered drawing goes on into the surface and nothing
// is sent to the screen; once the window shows again, so does all that was
// drawn meanwhile. A paint request (the first show, an area newly uncovered
// by growing the window) fills that area with the form's colour, then runs
// OnPaint with lines clipped to it. A derived form binds its component
// fields and handlers by name and creates itself from its description.
//
// Controls stand where caption_fit.h puts them. From its first show on, the
// form grows, as a resize by the user would, when its controls need more
// room than it has and more than they needed before: the dial keeps the
// place construction gave it from the description's size, and a window
// the user made smaller stays so until a caption needs more.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "ui/toolkit/canvas.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/event_loop.h"
#include "ui/toolkit/exception.h"
#include "ui/toolkit/frame_clock.h"
#include "ui/toolkit/handlers.h"

namespace toolkit {

class TApplication;
struct FormDescription;

class TForm : public TObject, private backend::WindowEvents, private TControlParent {
 public:
  explicit TForm(TApplication* owner);
  ~TForm() override;

  // All drawing goes here.
  TCanvas* Canvas;

  int32_t ClientWidth() const { return peer_->ClientWidth(); }
  int32_t ClientHeight() const { return peer_->ClientHeight(); }
  void SetClientWidth(int32_t w);
  void SetClientHeight(int32_t h);
  const String& Caption() const { return caption_; }
  void SetCaption(const String& caption);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  void SetFont(const String& family, int32_t pixels);

  TNotifyEvent OnPaint;
  // The resolution is about to change (a move to a screen of another
  // scale, a zoom): the surface still has the old one. What it holds is
  // then taken over to the new resolution, each new pixel from the old one
  // under its centre; what the handler leaves out of it is not.
  TNotifyEvent OnBeforeMonitorDpiChanged;

  // Shows the window; the first show paints it.
  void Show();

  // What the window shows, in device pixels at its dpi.
  PixelBuffer Surface() const { return pixels_; }
  int32_t SurfaceDpi() const { return dpi_; }
  uint32_t SurfacePixel(int32_t x, int32_t y) const {
    return pixels_.pixels[static_cast<size_t>(y) * pixels_.stride + x];
  }

  // What frame pacing reads as now, from here on (the steady clock unless
  // set).
  void SetFrameClock(FrameClockSource now) { now_ = std::move(now); }

  // The component of that name, or null.
  TObject* FindComponent(const String& name) const;
  backend::WindowPeer& Peer() const { return *peer_; }

 protected:
  // The names under which a form class offers its fields and handlers to
  // its description.
  class Published {
   public:
    template <class T>
    Published& Component(const String& name, T*& field) {
      components_[name] = [&field, name](TObject* object) {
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
    friend struct FormBuild;
    std::map<String, std::function<void(TObject*)>> components_;
    std::map<String, TNotifyEvent> handlers_;
  };

  // The inherited creation: builds the form and every component from the
  // description (its text, and where it comes from for messages), with
  // stored properties and events.
  void CreateFromDescription(const String& text, const String& source, const Published& published);

 private:
  friend struct FormBuild;
  void Build(const FormDescription& description, const Published& published);
  // backend::WindowEvents
  void Resized(int32_t width, int32_t height, int32_t dpi) override;
  void VisibilityChanged(bool onScreen) override;
  // TControlParent
  void ArrangeControls() override;

  void FitSurface();
  void FillDevice(const DeviceRect& area);
  void RequestPaint(const DeviceRect& area);
  void HandlePaintRequest();
  void CanvasChanged();
  void DecideFrame();
  void ShowFrame(FrameClock::time_point now);
  void PostToSelf(std::function<void()> action);

  std::unique_ptr<backend::WindowPeer> peer_;
  std::vector<std::unique_ptr<TObject>> components_;  // in the order of creation
  String caption_;
  TColor color_ = clBtnFace;

  std::unique_ptr<backend::SurfacePeer> surface_;
  PixelBuffer pixels_{nullptr, 0, 0, 0};
  int32_t dpi_ = kBaseDpi;
  int32_t width_ = 0, height_ = 0;  // the surface's, in logical pixels
  TCanvas surfaceCanvas_;

  std::vector<DeviceRect> toPaint_;  // paint requests not yet handled
  bool paintPosted_ = false;
  bool shownOnce_ = false;

  bool arranging_ = false;
  bool roomForCaptions_ = false;  // from the first show on
  int32_t arrangedDpi_ = kBaseDpi;
  int32_t neededWidth_ = 0, neededHeight_ = 0;  // what the form last made room for

  using Clock = FrameClock;
  FrameClockSource now_ = [] { return Clock::now(); };
  bool frameToDecide_ = false;  // as this handler returns: whether the changes go to the screen
  bool framesShown_ = false;
  Clock::time_point lastFrame_;  // when the changes last went to the screen
  Clock::duration framePeriod_{};
  std::unique_ptr<backend::TimerPeer> lastFrameTimer_;  // the last changes, if no more follow
  bool lastFrameWaiting_ = false;
  // Posted actions check that the form still lives.
  std::shared_ptr<TForm*> self_ = std::make_shared<TForm*>(this);
};

}  // namespace toolkit
