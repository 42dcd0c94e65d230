// The store-rating component: the store's in-app review prompt and its rating page.
#pragma once

namespace pb::runtime {

class Rating {
 public:
  virtual ~Rating() = default;
  // False where the platform has no rating component.
  virtual bool available() const = 0;
  // Asks the store for its review prompt (the store decides whether it shows); false when the
  // component is missing.
  virtual bool requestReview() = 0;
  // Opens the application's rating page in the store; false when missing or failed, so the
  // caller can fall back to the store link.
  virtual bool openStorePage() = 0;
};

}  // namespace pb::runtime
