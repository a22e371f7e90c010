// The window side's one kind of error: an exception carrying a message text,
// shown to the user by the application object's error box.
#pragma once

#include <exception>

#include "ui/toolkit/text.h"

namespace toolkit {

class Exception : public std::exception {
 public:
  explicit Exception(String message) : Message(std::move(message)) {}
  const char* what() const noexcept override { return Message.c_str(); }

  String Message;
};

}  // namespace toolkit
