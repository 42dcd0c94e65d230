// The application/x-www-form-urlencoded body of a form post.
#pragma once

#include <string>

#include "runtime/net/HttpClient.h"

namespace pb::runtime {

class FormEncoding {
 public:
  // name=value pairs joined by '&', both percent-encoded (space as %20, unreserved kept).
  static std::string encode(const HttpFields& fields);
  static std::string escape(const std::string& text);
};

}  // namespace pb::runtime
