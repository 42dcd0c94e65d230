// The system share sheet.
#pragma once

#include <string>

namespace pb::runtime {

class Share {
 public:
  virtual ~Share() = default;
  // False where the platform has no share sheet; the caller then shares nothing.
  virtual bool available() const = 0;
  // Offers the text to the share sheet; false when it could not be handed over.
  virtual bool share(const std::string& text) = 0;
  // True where sharing copies the text to the clipboard (a desktop without a share sheet): the
  // person is then told, as nothing else shows that it happened.
  virtual bool copiesToClipboard() const { return false; }
};

}  // namespace pb::runtime
