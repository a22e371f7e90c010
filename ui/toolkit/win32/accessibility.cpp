// Dynamic Annotation of the controls' names.
#include "ui/toolkit/win32/accessibility.h"

#include <initguid.h>  // the property and service identifiers, defined here

#include <oleacc.h>

#include "ui/toolkit/win32/utf16_text.h"

namespace toolkit::backend::win32 {
namespace {

// Created by the first AnnotateName and shared by all controls.
IAccPropServices* services = nullptr;
bool annotated = false;  // any annotation made, to be cleared

IAccPropServices* Services() {
  if (!services) {
    void* made = nullptr;
    // COM must already be running on this thread. A failure leaves the pointer null, so the next
    // call tries again.
    if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IAccPropServices, &made)))
      services = static_cast<IAccPropServices*>(made);
  }
  return services;
}

}  // namespace

void AnnotateName(HWND control, const std::u16string& name) {
  IAccPropServices* annotations = Services();
  if (!annotations) return;
  const std::wstring text = Wide(name);
  // Set only on success, and for all controls together: it does not tell which of them has a name.
  if (SUCCEEDED(annotations->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                            PROPID_ACC_NAME, text.c_str())))
    annotated = true;
}

void ClearAnnotations(HWND control) {
  // Looks at the pointer instead of calling Services(), so that destroying a control never creates
  // the service.
  if (!annotated || !services) return;
  MSAAPROPID name = PROPID_ACC_NAME;
  services->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &name, 1);
}

void ReleaseAnnotationService() {
  // With both reset, a second call does nothing and a later AnnotateName starts afresh.
  if (services) services->Release();
  services = nullptr;
  annotated = false;
}

}  // namespace toolkit::backend::win32
