// The top-level window of a form: its client area shows the current
// surface pixel for pixel, its controls sit on it, and it tells the layer
// of new sizes, resolutions and visibility. Bounds the layer gives are
// logical pixels, scaled by the window's dpi / 96 to the device pixels of
// the native window (per-monitor DPI awareness, version 2) as the layer
// scales its surface, rounded up: the client area is as large as the
// surface, and a control's edges are where the surface has their places.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/toolkit/backend.h"
#include "ui/toolkit/win32/tick_relay.h"

namespace toolkit::backend::win32 {

class Control;
class Surface;

class Window final : public WindowPeer {
 public:
  // Throws Exception when the system cannot create the window.
  explicit Window(WindowEvents& events);
  // Its controls are gone by then; its surfaces may outlive it.
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  std::unique_ptr<ControlPeer> MakeControl(ControlKind kind, ControlEvents& events) override;
  void SetTabOrder(const std::vector<ControlPeer*>& order) override;
  void SetCaption(const std::u16string& caption) override;
  void SetClientSize(int32_t width, int32_t height) override;
  int32_t ClientWidth() const override;
  int32_t ClientHeight() const override;
  int32_t Dpi() const override { return dpi_; }
  void SetColor(uint32_t rgb) override;
  void SetFont(const std::u16string& family, int32_t pixels) override;
  std::unique_ptr<SurfacePeer> MakeSurface(int32_t deviceWidth, int32_t deviceHeight,
                                           int32_t dpi) override;
  void Show() override;
  bool OnScreen() const override;
  void Present(const DeviceRect& area) override;
  double RefreshRate() const override;

  HWND Handle() const { return hwnd_; }
  HFONT Font() const { return font_; }
  // A logical place or extent in device pixels at the window's resolution,
  // by the layer's one rule, the surface's: rounded up (DeviceExtent).
  int32_t Device(int32_t logical) const { return DeviceExtent(logical, dpi_); }
  // A control or surface that is going away.
  void Forget(Control& control);
  void Forget(Surface& surface);
  // A label names a control: it goes right before it in z-order, which is
  // also the tab order, where screen readers look for a control's name.
  void LabelFor(Control& label, Control& named);

  static bool RegisterWindowClass();
  static void UnregisterWindowClass();
  // Whether the window is a form's, whose keyboard works as a dialog's.
  static bool IsForm(HWND hwnd);

 private:
  double MonitorRefreshRate() const;
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint(HDC dc, const RECT& area);
  void TellLayer();
  void TellLayerSoon();
  bool OnScreenNow() const;
  int32_t Logical(int32_t device, int32_t known) const;
  void ChangeDpi(int32_t dpi, const RECT& suggested);
  void RefitFont();
  void ArrangeZOrder();
  void Activated(bool active, bool minimised);
  Control* Find(HWND hwnd) const;

  // Holds back what the system sends during one of the window's own calls,
  // which then tells the layer once, as the window stands after it
  // (TellLayerSoon).
  struct Quiet {
    explicit Quiet(Window& window) : window_(window), was_(std::exchange(window.quiet_, true)) {}
    ~Quiet() { window_.quiet_ = was_; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
    Window& window_;
    bool was_;
  };
  struct Reported {
    int32_t width = 0, height = 0, dpi = 0;
    bool operator==(const Reported&) const = default;
  };

  WindowEvents& events_;
  HWND hwnd_ = nullptr;
  int32_t dpi_ = kBaseDpi;
  SIZE client_{0, 0};  // device pixels, the last size that was not minimised
  HBRUSH background_ = nullptr;
  std::u16string fontFamily_;  // empty: the desktop's message font
  int32_t fontPixels_ = 0;     // 0: the message font's own height
  HFONT font_ = nullptr;
  Surface* surface_ = nullptr;
  std::vector<Control*> controls_;  // in the order of their creation
  std::vector<Control*> tabOrder_;
  std::map<Control*, Control*> names_;  // label -> the control it names
  HWND lastFocus_ = nullptr;
  bool shown_ = false;
  bool tellPosted_ = false;         // a kTellMessage is on its way
  bool quiet_ = true;               // tells the layer nothing: being made, destroyed or rescaled
  Reported reported_;               // what the layer knows of the size
  bool onScreen_ = false;           // what the layer was told of the visibility
  mutable double refreshRate_ = 0;  // 0: to be found out again
  std::optional<NestedLoop> moving_, inMenu_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace toolkit::backend::win32
