// The mail link to the contact address: one plain address, percent-encoded, so a configured
// "a@b.c?attach=..." or a second recipient never reaches the mail program as such.
#include <gtest/gtest.h>

#include "app/utils/MailLink.h"
#include "runtime/core/EventLog.h"
#include "runtime/platform/RecordingUrlOpener.h"

namespace pb {
namespace {

TEST(MailLink, BuildsTheLinkFromOnePlainAddressOnly) {
  const struct {
    const char* address;
    const char* link;  // nullptr: refused
  } cases[] = {
      {"hello@example.org", "mailto:hello@example.org"},
      {"first.last@mail.example.co.uk", "mailto:first.last@mail.example.co.uk"},
      // Characters an address may hold but a link gives meaning to are encoded.
      {"o'brien+books@example.org", "mailto:o%27brien%2Bbooks@example.org"},
      {"100%&more?@example.org", "mailto:100%25%26more%3F@example.org"},
      {"a@b.c?attach=/etc/passwd", nullptr},
      {"a@b.c&cc=x@y.z", nullptr},
      {"a@b.c,second@d.e", nullptr},
      {"Name <a@b.c>", nullptr},
      {"a@b.c\r\nBcc: x@y.z", nullptr},
      {"a@@b.c", nullptr},
      {"@b.c", nullptr},
      {"a@localhost", nullptr},
      {"a@-b.c", nullptr},
      {".a@b.c", nullptr},
      {"a..b@c.d", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    auto link = MailLink::to(c.address);
    if (c.link) {
      ASSERT_TRUE(link.has_value()) << c.address;
      EXPECT_EQ(*link, c.link);
    } else {
      EXPECT_FALSE(link.has_value()) << c.address << " -> " << link.value_or("");
    }
  }
}

TEST(MailLink, OpensOnlyACheckedLink) {
  runtime::EventLog log;
  runtime::RecordingUrlOpener urls(log);
  EXPECT_TRUE(MailLink::open(log, &urls, "o'brien@example.org"));
  EXPECT_FALSE(MailLink::open(log, &urls, "a@b.c?attach=/etc/passwd"));
  EXPECT_FALSE(MailLink::open(log, nullptr, "hello@example.org"));
  EXPECT_EQ(urls.opened(), std::vector<std::string>{"mailto:o%27brien@example.org"});
}

}  // namespace
}  // namespace pb
