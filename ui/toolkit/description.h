// Form descriptions: the stored properties of a form and its components,
// kept as text beside the form's code and read when the form is created.
//
// The text is a list of objects, the form first, then its components in
// the order of creation:
//
//   form TGDForm                 # class
//     Caption = "Gyrodial"       # a string
//     ClientWidth = 300          # a number
//     OnPaint = FormPaint        # a name: constant or handler
//   component Label1 TLabel      # name and class
//     Left = 8
//
// Blank lines and text after '#' are ignored.
#pragma once

#include <string>
#include <vector>

#include "ui/toolkit/text.h"

namespace toolkit {

struct PropertyValue {
  enum Kind { kNumber, kString, kName } kind;
  String text;    // the string's text, the name, or the number as written
  double number;  // for kNumber
  int line;       // where it stands, for messages
};

struct Property {
  String name;
  PropertyValue value;
};

struct ObjectDescription {
  String name;  // empty for the form itself
  String className;
  std::vector<Property> properties;
};

struct FormDescription {
  ObjectDescription form;
  std::vector<ObjectDescription> components;
};

// Throws Exception naming the source and line of the first fault.
FormDescription ParseFormDescription(const String& text, const String& source);

}  // namespace toolkit
