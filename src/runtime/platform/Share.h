// The system share sheet.
#pragma once

#include <string>

namespace pb::runtime {

class Share {
 public:
  virtual ~Share() = default;
  // False where the platform has no share sheet; the caller then shares nothing.
  virtual bool available() const = 0;
  // Offers the text to the share sheet.
  virtual void share(const std::string& text) = 0;
};

}  // namespace pb::runtime
