#include "src/crashreport/send/web/web_address.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace crashnote::send::web {
namespace {

struct AddressCase {
  const char *text;
  WebAddress expected;
};

class ReadWebAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(ReadWebAddress, TakesThePartsApart) {
  EXPECT_EQ(readWebAddress(GetParam().text), GetParam().expected) << GetParam().text;
}

// {scheme, user, password, host, port, path}
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadWebAddress,
    testing::Values(
        AddressCase{"http://example.com", {"http", "", "", "example.com", 0, ""}},
        AddressCase{"  https://example.com/  ", {"https", "", "", "example.com", 0, ""}},
        AddressCase{"http://example.com/upload/form.php", {"http", "", "", "example.com", 0, "upload/form.php"}},
        AddressCase{"http://example.com/bugs/", {"http", "", "", "example.com", 0, "bugs"}},
        AddressCase{"http://example.com:8080", {"http", "", "", "example.com", 8080, ""}},
        AddressCase{"http://example.com:8080/", {"http", "", "", "example.com", 8080, ""}},
        // Only a port at the very end is one; elsewhere it is read as a user.
        AddressCase{"http://example.com:8080/path", {"http", "example.com", "", "8080", 0, "path"}},
        AddressCase{"http://example.com/path:81", {"http", "", "", "example.com", 81, "path"}},
        AddressCase{"ftp://joe:s3cret@files.example.com/in", {"ftp", "joe", "s3cret", "files.example.com", 0, "in"}},
        AddressCase{"ftp://joe:s3cret@10.0.0.7:2121/", {"ftp", "joe", "s3cret", "10.0.0.7", 2121, ""}},
        AddressCase{"ftp://s3cret@files.example.com/", {"ftp", "", "s3cret", "files.example.com", 0, ""}},
        // A part with other characters is not split off and stays in the path.
        AddressCase{"http://my_host/x", {"http", "", "", "", 0, "my_host/x"}},
        AddressCase{"http://joe:pa$$@host/", {"http", "joe", "", "", 0, "pa$$@host"}},
        AddressCase{"web+dav://host/", {"", "", "", "", 0, "web+dav://host"}},
        AddressCase{"example.com/report", {"", "", "", "example.com", 0, "report"}},
        AddressCase{"http://host:/", {"http", "host", "", "", 0, ""}},
        AddressCase{"http://host:99999999999/", {"http", "", "", "host", UINT32_MAX, ""}},
        AddressCase{"", {"", "", "", "", 0, ""}}));

TEST(TrackerAddress, AddsThePortAndTakesTheCredentialsAsTheyAre) {
  OptionValues options;
  options.webAddress = "https://tracker.example.com/mantis";
  EXPECT_EQ(trackerAddress(options), (WebAddress{"https", "", "", "tracker.example.com", 0, "mantis"}));
  EXPECT_EQ(trackerAddress(options).portOrDefault(), 443u);

  options.webAddress = "http://tracker.example.com/bugzilla/ ";
  options.webPort = 8081;
  options.webUser = "joe";
  options.webPassword = "p@ss:w/rd";
  EXPECT_EQ(trackerAddress(options),
            (WebAddress{"http", "joe", "p@ss:w/rd", "tracker.example.com", 8081, "bugzilla/"}));

  options.webAddress = "http://ann:pw@tracker.example.com";
  options.webPort = 0;
  options.webUser.clear();
  options.webPassword.clear();
  EXPECT_EQ(trackerAddress(options), (WebAddress{"http", "ann", "pw", "tracker.example.com", 0, ""}));
  EXPECT_EQ(trackerAddress(options).portOrDefault(), 80u);
}

TEST(UploadAddress, TakesPortAndCredentialsFromTheOptionsAndExpandsThem) {
  ::setenv("CRASHNOTE_TEST_UPLOAD_HOST", "upload.example.com", 1);
  OptionValues options;
  options.webAddress = "ftp://ann:pw@%CRASHNOTE_TEST_UPLOAD_HOST%/incoming:21";
  options.webPort = 2121;
  options.webUser = "joe";
  EXPECT_EQ(uploadAddress(options), (WebAddress{"ftp", "joe", "", "upload.example.com", 2121, "incoming"}));
}

}  // namespace
}  // namespace crashnote::send::web
