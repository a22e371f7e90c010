// The top-level window of a form: painting from the surface, sizes and
// resolutions in logical pixels, visibility, focus and the z-order that is
// also the tab order.
#include "ui/toolkit/win32/window.h"

#include <dwmapi.h>

#include <algorithm>
#include <functional>
#include <set>

#include "data/windows/resource_ids.h"
#include "ui/toolkit/exception.h"
#include "ui/toolkit/no_display.h"
#include "ui/toolkit/scale.h"
#include "ui/toolkit/win32/controls.h"
#include "ui/toolkit/win32/dpi.h"
#include "ui/toolkit/win32/error_text.h"
#include "ui/toolkit/win32/font.h"
#include "ui/toolkit/win32/loop.h"
#include "ui/toolkit/win32/surface.h"
#include "ui/toolkit/win32/utf16_text.h"

namespace toolkit::backend::win32 {
namespace {

constexpr wchar_t kFormClass[] = L"GyrodialForm";
// WS_CLIPCHILDREN: the surface is never drawn under the controls, which
// paint themselves.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kExtendedStyle = 0;
ATOM formClass = 0;

COLORREF ToColorRef(uint32_t rgb) {
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The window's size for a client area of these device pixels at this dpi.
SIZE FrameSize(int32_t clientWidth, int32_t clientHeight, int32_t dpi) {
  RECT frame{0, 0, clientWidth, clientHeight};
  AdjustFrameForDpi(frame, kStyle, FALSE, kExtendedStyle, static_cast<UINT>(dpi));
  return {frame.right - frame.left, frame.bottom - frame.top};
}

// A screen whose resolution the layer cannot draw at (scale.h) is refused
// as on every backend, with one error, rather than drawn into a surface of
// no pixels or of more than memory holds (CreateDIBSection failing at an
// arbitrary size, or succeeding slowly at a huge one).
void RefuseUndrawableDpi(int32_t dpi) {
  if (UsableDpi(dpi)) return;
  throw Exception(NoDisplayText("the screen shows at " +
                                UndrawableScaleText(static_cast<double>(dpi) / kBaseDpi)));
}

}  // namespace

bool Window::RegisterWindowClass() {
  WNDCLASSEXW form{};
  form.cbSize = sizeof form;
  // No CS_HREDRAW/VREDRAW: a resize repaints only what is new. A DC of the
  // window's own, for every frame is a GetDC: a common DC is made up afresh
  // each time (under wine with its font, which reads the X resources).
  form.style = CS_DBLCLKS | CS_OWNDC;
  form.lpfnWndProc = Procedure;
  form.hInstance = Instance();
  form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // The program's icon, where it has one, drawn at each size Windows asks.
  form.hIcon = static_cast<HICON>(LoadImageW(Instance(), MAKEINTRESOURCEW(MAINICON), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXICON),
                                             GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
  form.hIconSm = static_cast<HICON>(LoadImageW(Instance(), MAKEINTRESOURCEW(MAINICON), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  form.lpszClassName = kFormClass;
  formClass = RegisterClassExW(&form);
  return formClass != 0;
}

void Window::UnregisterWindowClass() {
  if (formClass) UnregisterClassW(kFormClass, Instance());
  formClass = 0;
}

bool Window::IsForm(HWND hwnd) {
  return formClass && GetClassLongPtrW(hwnd, GCW_ATOM) == formClass;
}

Window::Window(WindowEvents& events) : events_(events) {
  hwnd_ = CreateWindowExW(kExtendedStyle, kFormClass, L"", kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, Instance(), this);
  if (!hwnd_) {
    const DWORD error = GetLastError();
    // Wine without a display refuses top-level windows and gives no code.
    throw Exception("the window cannot be created: " +
                    (error ? ErrorText(error)
                           : "the system refused it without a reason"
                             " (is there a desktop to show it on?)"));
  }
  dpi_ = static_cast<int32_t>(WindowDpi(hwnd_));
  if (dpi_ <= 0) dpi_ = kBaseDpi;
  if (!UsableDpi(dpi_)) {
    // Nothing of this object is there yet for the window's last messages.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
    RefuseUndrawableDpi(dpi_);
  }
  background_ = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  font_ = MakeControlFont(fontFamily_, fontPixels_, dpi_);
  RECT client;
  GetClientRect(hwnd_, &client);
  client_ = {client.right, client.bottom};
  reported_ = {ClientWidth(), ClientHeight(), dpi_};
  quiet_ = false;
}

Window::~Window() {
  quiet_ = true;  // what destroying it sends is no news
  alive_.reset();
  if (surface_) surface_->Detach();
  moving_.reset();
  inMenu_.reset();
  DestroyWindow(hwnd_);
  if (font_) DeleteObject(font_);
  if (background_) DeleteObject(background_);
}

LRESULT CALLBACK Window::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  LRESULT result = 0;
  Guarded([&] { result = self->Receive(message, wParam, lParam); });
  return result;
}

LRESULT Window::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kTellMessage:
      tellPosted_ = false;
      TellLayer();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the surface covers the client area; Paint fills the rest
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(hwnd_, &paint);
      Paint(dc, paint.rcPaint);  // BeginPaint clips to the invalid area
      EndPaint(hwnd_, &paint);
      TellLayer();  // uncovered, perhaps
      return 0;
    }
    case WM_PRINTCLIENT: {
      RECT client;
      GetClientRect(hwnd_, &client);
      Paint(reinterpret_cast<HDC>(wParam), client);
      return 0;
    }
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) client_ = {LOWORD(lParam), HIWORD(lParam)};
      TellLayer();
      return 0;
    case WM_SHOWWINDOW: {
      const LRESULT result = DefWindowProcW(hwnd_, message, wParam, lParam);
      TellLayer();
      return result;
    }
    case WM_ACTIVATE:
      Activated(LOWORD(wParam) != WA_INACTIVE, HIWORD(wParam) != 0);
      if (HIWORD(wParam) != 0) return DefWindowProcW(hwnd_, message, wParam, lParam);
      return 0;  // not DefWindowProc, which would take the focus from the controls
    case WM_SETFOCUS:
      Activated(true, IsIconic(hwnd_));
      return 0;
    case WM_CLOSE:
      // Closing hides the window; the owner destroys it. The layer ends
      // Run when it is Run's window.
      ShowWindow(hwnd_, SW_HIDE);
      events_.Closed();
      return 0;
    case WM_COMMAND:
      if (Control* control = Find(reinterpret_cast<HWND>(lParam))) control->Command(HIWORD(wParam));
      return 0;
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
      if (Control* control = Find(header.hwndFrom)) return control->Notify(header);
      return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      // Labels, and the corners around a themed button, on the form's colour.
      const HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      LOGBRUSH brush;
      GetObjectW(background_, sizeof brush, &brush);
      SetBkColor(dc, brush.lbColor);
      return reinterpret_cast<LRESULT>(background_);
    }
    case WM_GETDPISCALEDSIZE: {
      // The same logical client size at the new resolution, exactly.
      const int32_t dpi = static_cast<int32_t>(wParam);
      *reinterpret_cast<SIZE*>(lParam) =
          FrameSize(DeviceExtent(ClientWidth(), dpi), DeviceExtent(ClientHeight(), dpi), dpi);
      return TRUE;
    }
    case WM_DPICHANGED:
      refreshRate_ = 0;
      ChangeDpi(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_MOVE:  // to another monitor, perhaps
    case WM_DISPLAYCHANGE:
      refreshRate_ = 0;
      return DefWindowProcW(hwnd_, message, wParam, lParam);
    // The system's own loops: the clock ticks on through them.
    case WM_ENTERSIZEMOVE:
      moving_.emplace();
      return 0;
    case WM_EXITSIZEMOVE:
      moving_.reset();
      return 0;
    case WM_ENTERMENULOOP:
      inMenu_.emplace();
      return 0;
    case WM_EXITMENULOOP:
      inMenu_.reset();
      return 0;
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

void Window::Paint(HDC dc, const RECT& area) {
  const int32_t width = surface_ ? surface_->Width() : 0;
  const int32_t height = surface_ ? surface_->Height() : 0;
  RECT shown;
  const RECT all{0, 0, width, height};
  if (surface_ && IntersectRect(&shown, &area, &all))
    BitBlt(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top,
           surface_->Dc(), shown.left, shown.top, SRCCOPY);
  // Where the surface does not reach: to the right of it, and below it.
  if (area.right > width) {
    const RECT right{std::max<LONG>(area.left, width), area.top, area.right, area.bottom};
    FillRect(dc, &right, background_);
  }
  if (area.bottom > height) {
    const RECT below{area.left, std::max<LONG>(area.top, height), std::min<LONG>(area.right, width),
                     area.bottom};
    if (below.left < below.right) FillRect(dc, &below, background_);
  }
}

// What changed since the layer last heard, told as it stands now, each
// change once. Told as the system says it, from inside the layer's calls
// too: the layer delivers it from the loop. Nothing while the window is
// being made, destroyed or moved to another resolution: the layer hears of
// a new resolution once all is in place.
void Window::TellLayer() {
  if (quiet_) return;
  if (!IsIconic(hwnd_)) {
    const Reported now{ClientWidth(), ClientHeight(), dpi_};
    if (now != reported_) {
      reported_ = now;
      const std::weak_ptr<bool> alive = alive_;
      events_.Resized(now.width, now.height, now.dpi);
      if (alive.expired()) return;  // delivered at once, and its handler destroyed the window
    }
  }
  const bool onScreen = OnScreenNow();
  if (onScreen != onScreen_) {
    onScreen_ = onScreen;
    events_.VisibilityChanged(onScreen);
  }
}

// After the window's own calls: what the system sent meanwhile is held
// back, and the window is told as it stands once the loop comes to it, so
// that calls in a row tell only where they end. Under Wine the window
// manager may carry out a show or a size a little later, through sizes in
// between (a client area a pixel short while its frame is being put on).
void Window::TellLayerSoon() {
  if (tellPosted_ || quiet_) return;
  tellPosted_ = PostMessageW(hwnd_, kTellMessage, 0, 0) != 0;
  if (!tellPosted_) TellLayer();
}

bool Window::OnScreenNow() const {
  if (!IsWindowVisible(hwnd_) || IsIconic(hwnd_)) return false;
  // On another virtual desktop the window is shown but cloaked.
  BOOL cloaked = FALSE;
  if (SUCCEEDED(DwmGetWindowAttribute(hwnd_, DWMWA_CLOAKED, &cloaked, sizeof cloaked)) && cloaked)
    return false;
  // Without composition a window wholly covered by others has nothing left
  // to draw on; with it (the desktop window manager, always on since
  // Windows 8) this is never so, and neither is it under Wine.
  const HDC dc = GetDC(hwnd_);
  RECT box;
  const int clip = GetClipBox(dc, &box);
  ReleaseDC(hwnd_, dc);
  return clip != NULLREGION;
}

bool Window::OnScreen() const {
  return onScreen_;  // as last told
}

void Window::Activated(bool active, bool minimised) {
  if (!active) {
    const HWND focus = GetFocus();
    if (focus && IsChild(hwnd_, focus)) lastFocus_ = focus;
    return;
  }
  if (minimised) return;
  // Back to the control that had the focus, else the first in tab order.
  HWND focus = lastFocus_;
  if (!focus || !IsWindow(focus) || !IsChild(hwnd_, focus) || !IsWindowVisible(focus) ||
      !IsWindowEnabled(focus))
    focus = GetNextDlgTabItem(hwnd_, nullptr, FALSE);
  if (focus) SetFocus(focus);
}

std::unique_ptr<ControlPeer> Window::MakeControl(ControlKind kind, ControlEvents& events) {
  std::unique_ptr<Control> control = MakeControlOf(kind, *this, events);
  controls_.push_back(control.get());
  return control;
}

Control* Window::Find(HWND hwnd) const {
  if (!hwnd) return nullptr;
  for (Control* control : controls_)
    if (control->Handle() == hwnd) return control;
  return nullptr;
}

void Window::Forget(Control& control) {
  std::erase(controls_, &control);
  std::erase(tabOrder_, &control);
  std::erase_if(
      names_, [&](const auto& name) { return name.first == &control || name.second == &control; });
}

void Window::Forget(Surface& surface) {
  if (surface_ != &surface) return;
  surface_ = nullptr;
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void Window::SetTabOrder(const std::vector<ControlPeer*>& order) {
  tabOrder_.clear();
  for (ControlPeer* peer : order) tabOrder_.push_back(static_cast<Control*>(peer));
  for (Control* control : controls_) {
    if (!control->TakesFocus()) continue;
    const bool stop = std::find(tabOrder_.begin(), tabOrder_.end(), control) != tabOrder_.end();
    const LONG_PTR style = GetWindowLongPtrW(control->Handle(), GWL_STYLE);
    SetWindowLongPtrW(control->Handle(), GWL_STYLE,
                      stop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
  }
  ArrangeZOrder();
}

void Window::LabelFor(Control& label, Control& named) {
  names_[&label] = &named;
  ArrangeZOrder();
}

// The controls in z-order: those of the tab order first, in its order, the
// others in the order of their creation; each label right before the
// control it names. IsDialogMessage tabs through the controls in z-order,
// and a screen reader takes a control's name from the label just before it.
void Window::ArrangeZOrder() {
  std::vector<Control*> sequence;
  std::set<Control*> placed;
  std::function<void(Control*)> place = [&](Control* control) {
    if (!placed.insert(control).second) return;
    for (const auto& [label, named] : names_)
      if (named == control) place(label);
    sequence.push_back(control);
  };
  for (Control* control : tabOrder_) place(control);
  for (Control* control : controls_) {
    // A label goes with the control it names (and that one with its own).
    Control* first = control;
    for (size_t i = 0; i < controls_.size(); ++i) {
      const auto named = names_.find(first);
      if (named == names_.end()) break;
      first = named->second;
    }
    place(first);
    place(control);
  }
  HWND after = HWND_TOP;
  for (Control* control : sequence) {
    SetWindowPos(control->Handle(), after, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    after = control->Handle();
  }
}

void Window::SetCaption(const std::u16string& caption) {
  SetWindowTextW(hwnd_, Wide(caption).c_str());
}

void Window::SetClientSize(int32_t width, int32_t height) {
  reported_ = {width, height, dpi_};  // the layer knows what it asked for
  const SIZE frame = FrameSize(Device(width), Device(height), dpi_);
  {
    const Quiet quiet(*this);
    SetWindowPos(hwnd_, nullptr, 0, 0, frame.cx, frame.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  TellLayerSoon();  // only if the system gave another size
}

int32_t Window::ClientWidth() const {
  return Logical(client_.cx, reported_.width);
}

int32_t Window::ClientHeight() const {
  return Logical(client_.cy, reported_.height);
}

// The logical extent of `device` pixels at the window's resolution: the
// one the layer knows, where it still scales to them, else the largest
// that fits in them (LogicalExtent). From 96 dpi up they are the same;
// below, several extents may scale to the same pixels, and the one the
// layer asked for (or heard) is told back as it was, at a new resolution
// too.
int32_t Window::Logical(int32_t device, int32_t known) const {
  return Device(known) == device ? known : LogicalExtent(device, dpi_);
}

void Window::SetColor(uint32_t rgb) {
  const HBRUSH brush = CreateSolidBrush(ToColorRef(rgb));
  if (!brush) return;  // keeps the old colour
  if (background_) DeleteObject(background_);
  background_ = brush;
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void Window::SetFont(const std::u16string& family, int32_t pixels) {
  fontFamily_ = family;
  fontPixels_ = pixels;
  RefitFont();
}

void Window::RefitFont() {
  const HFONT font = MakeControlFont(fontFamily_, fontPixels_, dpi_);
  if (!font) return;
  for (Control* control : controls_) control->UseFont(font);
  if (font_) DeleteObject(font_);
  font_ = font;
}

void Window::ChangeDpi(int32_t dpi, const RECT& suggested) {
  RefuseUndrawableDpi(dpi);  // before anything changes: the window stays as it was
  quiet_ = true;             // the layer hears of it once, when all is in place
  dpi_ = dpi;
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  RefitFont();  // and with the font, every control's place and size
  quiet_ = false;
  TellLayer();
}

std::unique_ptr<SurfacePeer> Window::MakeSurface(int32_t deviceWidth, int32_t deviceHeight,
                                                 int32_t dpi) {
  auto surface = std::make_unique<Surface>(*this, deviceWidth, deviceHeight, dpi);
  if (surface_) surface_->Detach();
  surface_ = surface.get();
  // From now on the window shows this one: what is not sent by Present
  // comes with the next paint.
  InvalidateRect(hwnd_, nullptr, FALSE);
  return surface;
}

void Window::Show() {
  // The first show takes what the program was started with (minimised,
  // say, from a shortcut).
  {
    const Quiet quiet(*this);
    ShowWindow(hwnd_, shown_ ? SW_SHOW : SW_SHOWDEFAULT);
  }
  shown_ = true;
  TellLayerSoon();
}

void Window::Present(const DeviceRect& area) {
  if (!surface_ || !IsWindowVisible(hwnd_) || IsIconic(hwnd_)) return;
  const LONG right = std::min({area.right, surface_->Width(), static_cast<int32_t>(client_.cx)});
  const LONG bottom = std::min({area.bottom, surface_->Height(), static_cast<int32_t>(client_.cy)});
  const LONG left = std::max(area.left, 0), top = std::max(area.top, 0);
  if (left >= right || top >= bottom) return;
  // Straight to the window's pixels, not through WM_PAINT: the frame shows
  // within the tick that drew it.
  const HDC dc = GetDC(hwnd_);
  BitBlt(dc, left, top, right - left, bottom - top, surface_->Dc(), left, top, SRCCOPY);
  ReleaseDC(hwnd_, dc);
  GdiFlush();
}

// Asked at every frame, and finding it out asks the system for the
// monitor's mode: kept until the window moves or the display changes.
double Window::RefreshRate() const {
  if (refreshRate_ <= 0) refreshRate_ = MonitorRefreshRate();
  return refreshRate_;
}

double Window::MonitorRefreshRate() const {
  MONITORINFOEXW monitor{};
  monitor.cbSize = sizeof monitor;
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  // 0 and 1 stand for the hardware's default rate, which says nothing.
  if (GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor) &&
      EnumDisplaySettingsW(monitor.szDevice, ENUM_CURRENT_SETTINGS, &mode) &&
      mode.dmDisplayFrequency > 1)
    return mode.dmDisplayFrequency;
  DWM_TIMING_INFO timing{};
  timing.cbSize = sizeof timing;
  if (SUCCEEDED(DwmGetCompositionTimingInfo(nullptr, &timing)) &&
      timing.rateRefresh.uiDenominator != 0 && timing.rateRefresh.uiNumerator != 0)
    return static_cast<double>(timing.rateRefresh.uiNumerator) / timing.rateRefresh.uiDenominator;
  return 60;
}

}  // namespace toolkit::backend::win32

namespace toolkit::platform {

std::unique_ptr<backend::WindowPeer> MakeWindow(backend::WindowEvents& events) {
  return std::make_unique<backend::win32::Window>(events);
}

}  // namespace toolkit::platform
