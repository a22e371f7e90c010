// Who the program is, said once for every backend: the name its command
// and error line carry, the title people see (the error box's, the
// application's), the desktop's id for it, and its icon's picture. The
// window's caption is the main form's, from its description.
#pragma once

namespace toolkit {

inline constexpr char kProgramName[] = "gyrodial";
inline constexpr char16_t kProgramTitle[] = u"Gyrodial";
inline constexpr char kProgramId[] = "org.gyrodial.Gyrodial";
// The icon as SVG (data/gyrodial.svg, built in), for a backend that draws
// it at every size a desktop asks for, or hands it to a page as its icon.
// A Windows executable carries its own compiled icon resource instead.
extern const char kProgramIconSvg[];

}  // namespace toolkit
