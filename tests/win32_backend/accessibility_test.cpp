// Names for screen readers: the picker's through Dynamic Annotation, the
// labels' by their place right before the controls they name.
#include <gtest/gtest.h>

#include <initguid.h>

#include <oleacc.h>

#include <string>
#include <vector>

#include "tests/win32_backend/support.h"
#include "ui/toolkit/win32/accessibility.h"

namespace toolkit::backend::win32::testing {
namespace {

// An annotation service of the test's own, registered in the process in
// place of the system's: it keeps what it is asked to annotate.
class RecordingServices final : public IAccPropServices, public IClassFactory {
 public:
  // One call to SetHwndPropStr, argument for argument. The text is copied into a string of its
  // own, so it can still be compared after the call has returned and the caller's buffer is gone.
  struct Annotation {
    HWND hwnd;
    DWORD object, child;
    GUID property;
    std::u16string text;
  };
  std::vector<Annotation> annotations;

  // One object answers as both the class factory and the service. IUnknown is reached through the
  // IAccPropServices base for every request, since both bases derive from IUnknown and COM
  // identity needs one and the same pointer each time. An unknown interface nulls the out pointer
  // before E_NOINTERFACE is returned.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (id == IID_IUnknown || id == IID_IAccPropServices)
      *out = static_cast<IAccPropServices*>(this);
    else if (id == IID_IClassFactory)
      *out = static_cast<IClassFactory*>(this);
    else
      return *out = nullptr, E_NOINTERFACE;
    return S_OK;
  }
  // The counts are constants, so no Release ever destroys the object; its lifetime is that of the
  // variable in the test.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // lives on the test's stack
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  // Hands out this same object instead of a new one, so whatever is annotated through the created
  // service lands in the vector the test reads. Aggregation is refused, as there is no inner
  // object to wrap.
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID id, void** out) override {
    return outer ? CLASS_E_NOAGGREGATION : QueryInterface(id, out);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

  // The one method that records. The text must be non-null and zero-terminated for wcslen; wchar_t
  // has 16 bits on Windows, so the range copies unit for unit into the u16string.
  HRESULT STDMETHODCALLTYPE SetHwndPropStr(HWND hwnd, DWORD object, DWORD child,
                                           MSAAPROPID property, LPCWSTR text) override {
    annotations.push_back(
        {hwnd, object, child, property, std::u16string(text, text + wcslen(text))});
    return S_OK;
  }
  // Reports success but removes nothing: the vector is a log of what was set, not the current
  // state.
  HRESULT STDMETHODCALLTYPE ClearHwndProps(HWND, DWORD, DWORD, const MSAAPROPID*, int) override {
    return S_OK;
  }
  // From here on the overrides exist because the interface's methods are pure virtual and the
  // class must be instantiable. E_NOTIMPL makes a call to one of them fail visibly to its caller.
  HRESULT STDMETHODCALLTYPE SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int,
                                          IAccPropServer*, AnnoScope) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetHwndProp(HWND, DWORD, DWORD, MSAAPROPID, VARIANT) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID*, int,
                                              IAccPropServer*, AnnoScope) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE**, DWORD*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE DecomposeHwndIdentityString(const BYTE*, DWORD, HWND*, DWORD*,
                                                        DWORD*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID*, int,
                                               IAccPropServer*, AnnoScope) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE ClearHmenuProps(HMENU, DWORD, const MSAAPROPID*, int) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE ComposeHmenuIdentityString(HMENU, DWORD, BYTE**, DWORD*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE DecomposeHmenuIdentityString(const BYTE*, DWORD, HMENU*,
                                                         DWORD*) override {
    return E_NOTIMPL;
  }
};

// What a screen reader hears as the window's name, through the system's
// accessibility server.
std::u16string AccessibleName(HWND hwnd) {
  // Failures come back as bracketed texts instead of an empty string, so a failed comparison shows
  // which step gave nothing.
  IAccessible* accessible = nullptr;
  if (FAILED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&accessible))))
    return u"(no accessible object)";
  VARIANT self;
  VariantInit(&self);
  // An integer variant holding CHILDID_SELF asks for the name of the object itself, not of an
  // element inside it.
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  std::u16string result = u"(no name)";
  // An object without a name may answer S_FALSE and leave the pointer null, so both are checked.
  // The BSTR belongs to the caller: its stored length bounds the copy, then it is freed.
  if (accessible->get_accName(self, &name) == S_OK && name) {
    result.assign(name, name + SysStringLen(name));
    SysFreeString(name);
  }
  accessible->Release();
  return result;
}

TEST(Accessibility, ThePickerIsNamedThroughAnnotation) {
  static RecordingServices services;  // the backend keeps it until told to let go
  DWORD cookie = 0;
  // Must precede the naming of the picker: a class object registered in the process answers
  // CoCreateInstance for its CLSID. Multiple use lets it serve more than one request.
  ASSERT_EQ(CoRegisterClassObject(CLSID_AccPropServices, static_cast<IClassFactory*>(&services),
                                  CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie),
            S_OK);
  {
    // The inner scope destroys the picker and the form before the service is withdrawn below.
    Form form;
    RecordedControl events;
    auto picker = form.window->MakeControl(ControlKind::kTimePicker, events);
    picker->SetAccessibleName(u"Time to set");
    // An assertion, not an expectation, because the next line indexes the first element.
    ASSERT_EQ(services.annotations.size(), 1u);
    const auto& annotation = services.annotations[0];
    EXPECT_EQ(annotation.hwnd, HandleOf(*picker));
    EXPECT_EQ(annotation.object, static_cast<DWORD>(OBJID_CLIENT));
    EXPECT_EQ(annotation.child, static_cast<DWORD>(CHILDID_SELF));
    EXPECT_TRUE(IsEqualGUID(annotation.property, PROPID_ACC_NAME));
    EXPECT_EQ(annotation.text, u"Time to set");
  }
  // Both steps are needed for later tests in the process to meet the system's service: the first
  // stops new requests from reaching the recorder, the second makes the backend drop the one it
  // holds.
  CoRevokeClassObject(cookie);
  ReleaseAnnotationService();
}

// The system's own service, as a screen reader meets it. Wine's oleacc
// annotates nothing (SetHwndPropStr is not implemented there), so this
// runs only where the service takes annotations.
TEST(Accessibility, AScreenReaderHearsThePickersName) {
  Form form;
  RecordedControl events;
  auto picker = form.window->MakeControl(ControlKind::kTimePicker, events);
  IAccPropServices* system = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                             IID_IAccPropServices, reinterpret_cast<void**>(&system)),
            S_OK);
  // The probe sets a description on the form, not a name on the picker, so it cannot supply the
  // answer the test looks for.
  const HRESULT annotates = system->SetHwndPropStr(form.Handle(), static_cast<DWORD>(OBJID_CLIENT),
                                                   CHILDID_SELF, PROPID_ACC_DESCRIPTION, L"probe");
  system->Release();
  // Only E_NOTIMPL skips; after any other failure the test goes on and the name comparison
  // decides.
  if (annotates == E_NOTIMPL) GTEST_SKIP() << "this system's oleacc takes no annotations (Wine)";
  picker->SetAccessibleName(u"Time to set");
  EXPECT_EQ(AccessibleName(HandleOf(*picker)), u"Time to set");
}

TEST(Accessibility, EachLabelStandsRightBeforeTheControlItNames) {
  Form form;
  RecordedControl events;
  // In the form's order of creation: labels first, then what they name.
  auto hours = form.window->MakeControl(ControlKind::kLabel, events);
  auto minutes = form.window->MakeControl(ControlKind::kLabel, events);
  auto hoursValue = form.window->MakeControl(ControlKind::kLabel, events);
  auto minutesValue = form.window->MakeControl(ControlKind::kLabel, events);
  auto button = form.window->MakeControl(ControlKind::kButton, events);
  auto picker = form.window->MakeControl(ControlKind::kTimePicker, events);
  // Created after the picker it names, so here the label has to move ahead of an earlier sibling.
  auto pickerLabel = form.window->MakeControl(ControlKind::kLabel, events);
  hours->SetText(u"h:");
  minutes->SetText(u"min:");
  button->SetText(u"Set Time");
  pickerLabel->SetText(u"Time:");
  // In creation order the window right before hoursValue would be minutes, not hours, so the pairs
  // hold only if SetLabelFor moves windows.
  hours->SetLabelFor(*hoursValue);
  minutes->SetLabelFor(*minutesValue);
  pickerLabel->SetLabelFor(*picker);
  // Comes after the labels are tied, so the checks below also show that ordering the button and
  // the picker leaves each label next to its control.
  form.window->SetTabOrder({button.get(), picker.get()});
  // The previous sibling in z-order, or null for the first child, which would then fail the
  // comparison.
  const auto before = [](ControlPeer& control) {
    return GetWindow(HandleOf(control), GW_HWNDPREV);
  };
  EXPECT_EQ(before(*hoursValue), HandleOf(*hours));
  EXPECT_EQ(before(*minutesValue), HandleOf(*minutes));
  EXPECT_EQ(before(*picker), HandleOf(*pickerLabel));
  // The tab order is the z-order's: the button first, the picker after it.
  EXPECT_EQ(GetWindow(form.Handle(), GW_CHILD), HandleOf(*button));
  // FALSE searches forward. The picker's label stands between the two, but the search stops only
  // at controls with the tab stop style.
  EXPECT_EQ(GetNextDlgTabItem(form.Handle(), HandleOf(*button), FALSE), HandleOf(*picker));
  // A screen reader names the button by its caption.
  EXPECT_EQ(AccessibleName(HandleOf(*button)), u"Set Time");
}

}  // namespace
}  // namespace toolkit::backend::win32::testing
