// The web backend's window and controls: each is a copy, in the Worker, of
// what the page shows, so that the layer's questions (a control's text and
// place, the client size, the resolution) are answered at once from here,
// while every change goes to the page as a message.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/toolkit/backend.h"

namespace toolkit::backend::web {

// What the page last said of itself: copies, since the Worker cannot ask.
struct PageState {
  double pixelRatio = 1;
  bool visible = true;
  double refreshRate = 60;
  // The scale the surface is drawn at: the ratio's, held to the scales a
  // window can be drawn at (scale.h's DrawnScale), and its dpi.
  double Scale() const;
  int32_t Dpi() const;
  // The scale last told to the page, which shows the canvas at it; none
  // before the first.
  double toldScale = 0;
};
PageState& Page();

class WebSurface;

class WebWindow : public WindowPeer {
 public:
  explicit WebWindow(WindowEvents& events);
  ~WebWindow() override;
  std::unique_ptr<ControlPeer> MakeControl(ControlKind kind, ControlEvents& events) override;
  void SetTabOrder(const std::vector<ControlPeer*>& order) override;
  void SetCaption(const std::u16string& caption) override;
  void SetClientSize(int32_t width, int32_t height) override;
  int32_t ClientWidth() const override { return width_; }
  int32_t ClientHeight() const override { return height_; }
  int32_t Dpi() const override { return Page().Dpi(); }
  void SetColor(uint32_t rgb) override;
  void SetFont(const std::u16string& family, int32_t pixels) override;
  std::unique_ptr<SurfacePeer> MakeSurface(int32_t deviceWidth, int32_t deviceHeight,
                                           int32_t dpi) override;
  void Show() override;
  bool OnScreen() const override { return shown_ && Page().visible; }
  void Present(const DeviceRect& area) override;
  double RefreshRate() const override { return Page().refreshRate; }

  int32_t Id() const { return id_; }
  WindowEvents& Events() { return events_; }
  // The page shows again: it gets the whole surface, as a desktop window
  // that comes back shows its pixels by itself.
  void PresentAll();
  void Forget(const WebSurface* surface);

  // Every window alive, for the page's messages.
  static const std::vector<WebWindow*>& All();

 private:
  WindowEvents& events_;
  int32_t id_;
  int32_t width_ = 0, height_ = 0;
  bool shown_ = false;
  WebSurface* surface_ = nullptr;
};

// What the user did to a control, by the id the page knows it by; a
// control gone meanwhile hears nothing.
void ControlClicked(int32_t id);
void ControlTimeEdited(int32_t id, int32_t millisecondsOfDay);

}  // namespace toolkit::backend::web
