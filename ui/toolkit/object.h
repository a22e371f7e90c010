// TObject: what raises an event, a form or a component, handed to an event
// handler as its Sender.
#pragma once

#include "ui/toolkit/text.h"

namespace toolkit {

// Named, so that a handler shared by several components can tell which one
// raised the event; not copied, since handlers hold it by address.
class TObject {
 public:
  TObject() = default;
  virtual ~TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;

  const String& Name() const { return name_; }
  void SetName(const String& name) { name_ = name; }

 private:
  String name_;
};

}  // namespace toolkit
