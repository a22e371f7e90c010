// Names for screen readers, through Dynamic Annotation: the system's
// accessibility server (oleacc) answers with the name given here in place
// of the one it would take from the control's text or the label before it.
#pragma once

#include <windows.h>

#include <string>

namespace toolkit::backend::win32 {

// Gives the control's client object this name. Without the annotation
// service (a system that lacks it), the control keeps the name the system
// gives it.
void AnnotateName(HWND control, const std::u16string& name);
// Before the control goes: its annotations go with it.
void ClearAnnotations(HWND control);
// Stop: the service is let go before COM ends.
void ReleaseAnnotationService();

}  // namespace toolkit::backend::win32
