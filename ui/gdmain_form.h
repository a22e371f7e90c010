// The main form's description, ui/gdmain.form, built into the program as
// text (the build makes gdmain_form.cpp from it).
#pragma once

extern const char kGDMainFormText[];
