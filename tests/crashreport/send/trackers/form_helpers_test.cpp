// The trackers' form helpers on small pages: which element and which value
// each helper picks, and what it adds to the next request.
#include "src/crashreport/send/trackers/form_helpers.h"

#include <gtest/gtest.h>
#include <string>

using namespace crashnote::send::trackers;

namespace {

// One table row: a label shown on failure, an HTML fragment, the element name to look up, and the
// expected result. std::nullopt means the helper returns nothing, which differs from an empty
// string.
struct ElementCase {
  const char *what;
  std::string page;
  const char *name;
  std::optional<std::string> expected;
};

// The label is streamed after each failing expectation, so the failing row can be identified.
std::string withCase(const ElementCase &c) { return c.what; }

TEST(TrackerFormHelpers, CopyInputTakesTheFirstInputOfThatNameWithAValue) {
  // The rows show that names and tags match in any case and that quoting may be double, single or
  // absent. References are decoded, and an empty value is skipped in favour of the next input of
  // that name, so "build" gives "b2". An id attribute never counts as a name, and "m_idx" does not
  // match "m_id".
  const ElementCase cases[] = {
      {"double quotes", R"(<input type="hidden" name="m_id" value="42">)", "m_id", "42"},
      {"single quotes", R"(<input type='hidden' name='m_id' value='42'>)", "m_id", "42"},
      {"no quotes, blanks around =", "<input type=hidden name = m_id value = 42 >", "m_id", "42"},
      {"tag, attributes and name in any case", R"(<INPUT NAME="M_ID" VALUE="42">)", "m_id", "42"},
      {"named and numeric references", R"(<input name="t" value="a &amp; b &lt;&#65;&gt; &quot;q&quot;">)", "t",
       "a & b <A> \"q\""},
      {"an accented reference on a UTF-8 page", R"(<input name="t" value="S&atilde;o Jos&eacute;">)", "t",
       "S\xC3\xA3o Jos\xC3\xA9"},
      {"an empty value is passed over",
       R"(<input name="build" value=""><input name="build" value="b2"><input name="build" value="b3">)", "build", "b2"},
      {"only empty values", R"(<input name="build" value=""><input name="build">)", "build", std::nullopt},
      {"another name only", R"(<input name="m_idx" value="1"><input id="m_id" value="2">)", "m_id", std::nullopt},
      {"an input inside a select's neighbour form",
       R"(<form><select name="s"><option>x</select>)"
       R"(<input name="os" value="Linux"></form>)",
       "os", "Linux"},
  };
  // Each row builds its own PageForm, so no parsing state carries over between rows.
  for (const ElementCase &c : cases) EXPECT_EQ(PageForm(c.page).inputValue(c.name), c.expected) << withCase(c);
}

TEST(TrackerFormHelpers, TextAreaIsTrimmedAndKeepsItsLineBreaks) {
  // The text is trimmed only at its ends: the leading "\r\n  " and trailing "  " go, while the
  // inner "\r\n" stays. An empty textarea gives "" rather than std::nullopt, and one never closed
  // runs to the end of the page.
  const ElementCase cases[] = {
      {"trimmed, references decoded", "<textarea name=\"description\">\r\n  a &lt;b&gt;\r\nc  </textarea>",
       "description", "a <b>\r\nc"},
      {"name in any case", "<TEXTAREA Name=Bugnote_Text></TEXTAREA>", "bugnote_text", ""},
      {"missing", "<textarea name=\"other\">x</textarea>", "description", std::nullopt},
      {"never closed", "<textarea name=\"description\">open to the end", "description", "open to the end"},
  };
  for (const ElementCase &c : cases) EXPECT_EQ(PageForm(c.page).textArea(c.name), c.expected) << withCase(c);
}

TEST(TrackerFormHelpers, SelectionIsTheFirstOptionMarkedSelected) {
  // When two options are marked, the first wins (30, not 40). With none marked the result is ""
  // but with no select it is std::nullopt. An option without a value gives its trimmed text, and
  // options of a following select are not counted for the one before it.
  const ElementCase cases[] = {
      {"marked with a bare attribute",
       R"(<select name="severity"><option value="10">feature<option value="50" selected>minor</select>)", "severity",
       "50"},
      {"marked selected=selected, two marked",
       R"(<SELECT name=priority><option value=20>low</option>)"
       R"(<option value=30 SELECTED="selected">normal</option>)"
       R"(<option value=40 selected>high</option></SELECT>)",
       "priority", "30"},
      {"none marked gives empty", R"(<select name="status"><option value="10">new</option></select>)", "status", ""},
      {"an option without a value gives its text", R"(<select name="version"><option selected> 1.0 </select>)",
       "version", "1.0"},
      {"in an option group", R"(<select name="c"><optgroup><option value="7" selected>x</optgroup></select>)", "c",
       "7"},
      {"options of another select stay there",
       R"(<select name="a"><option value="1">a</option></select><select name="b">)"
       R"(<option value="2" selected>b</option></select>)",
       "a", ""},
      {"missing", R"(<select name="other"><option selected value="1">x</select>)", "status", std::nullopt},
  };
  for (const ElementCase &c : cases) EXPECT_EQ(PageForm(c.page).selectedOption(c.name), c.expected) << withCase(c);
}

TEST(TrackerFormHelpers, ChosenOptionIsTheOneShowingTheWantedText) {
  struct Case {
    const char *what;
    std::string page;
    const char *wanted;
    std::optional<std::string> expected;
  };
  // Each option's shown text exercises one rule: blanks around it, &nbsp; with &raquo;, an
  // ampersand inside the name, a reference-like run at the start, and one at the end.
  const std::string projects = R"(<select name="project_id">)"
                               R"(<option value="0">All Projects</option>)"
                               R"(<option value="1">  Register  </option>)"
                               R"(<option value="2">&nbsp;&nbsp;&raquo; Labels</option>)"
                               R"(<option value="3">R&amp;D Lab</option>)"
                               R"(<option value="4">&amp;x Pharmacy</option>)"
                               R"(<option value="5">Tools &amp;more</option>)"
                               R"(</select>)";
  // "Pharmacy" finds 4 because the run "&x " is dropped, and "Tools" finds 5 because "&more" at
  // the end is dropped. "R&D Lab" still finds 3 by its text as shown. The wanted "» Labels" is
  // given in UTF-8 and matches because the non-breaking spaces count as trimmed blanks. The
  // comparison is case-sensitive; no match gives "", and a missing select gives std::nullopt.
  const Case cases[] = {
      {"trimmed text", projects, "Register", "1"},
      {"a run from \"&\" to the blank removed", projects, "Pharmacy", "4"},
      {"a run to the end removed", projects, "Tools", "5"},
      {"a non-breaking space is a blank", projects, "\xC2\xBB Labels", "2"},
      {"a text with \"&\" shown exactly", projects, "R&D Lab", "3"},
      {"none shows it", projects, "Stock", ""},
      {"case matters in the shown text", projects, "register", ""},
      {"the select is missing", "<select name=\"other\"></select>", "Register", std::nullopt},
  };
  for (const Case &c : cases) EXPECT_EQ(PageForm(c.page).optionShowing("project_id", c.wanted), c.expected) << c.what;
}

// The page is not valid UTF-8, so raw bytes come back unchanged and &ccedil; comes back as the
// single byte 0xE7. optionShowing is still given UTF-8 wanted text and finds 9.
TEST(TrackerFormHelpers, Latin1PagesGiveTheirValuesBackInLatin1) {
  // "Descrição" in Latin-1 bytes, and a reference to the same character.
  const PageForm page(
      "<input name=\"t\" value=\"Descri\xE7\xE3o\"><input name=\"r\" value=\"n&ccedil;\">"
      "<select name=\"s\"><option value=\"9\">S\xE3o Paulo</option></select>");
  EXPECT_EQ(page.inputValue("t"), "Descri\xE7\xE3o");
  EXPECT_EQ(page.inputValue("r"), "n\xE7");
  EXPECT_EQ(page.optionShowing("s", "S\xC3\xA3o Paulo"), "9");
}

// The fields a filler adds for the Mantis update page's kind of form.
TEST(TrackerFormHelpers, FillerAddsOnlyWhatThePageHas) {
  // Only some of the names asked for below exist here, and "os" has an empty value, so the
  // expected fields show what each helper leaves out.
  const PageForm page(R"(<input name="update_mode" value="1"><input name="os" value="">)"
                      R"(<select name="category"><option value="3" selected>General</select>)"
                      R"(<select name="handler_id"><option value="0"></option><option value="8">ana</select>)"
                      R"(<textarea name="description"> d </textarea>)");
  FormFields fields;
  FormFiller form(page, fields);
  // "platform" is absent and "os" is empty, so only update_mode=1 is added.
  form.copyInputs({"update_mode", "os", "platform"});
  form.copySelections({"category", "resolution"});
  // handler_id finds "ana" as value 8. reporter_id has no select, so that call adds nothing.
  form.chooseOption("handler_id", "ana");
  form.chooseOption("reporter_id", "ana");
  form.copyTextAreas({"description", "bugnote_text"});
  // set adds its field regardless of the page, unlike the copy and choose helpers.
  form.set("bug_id", "12");
  const FormFields expected = {
      {"update_mode", "1"}, {"category", "3"}, {"handler_id", "8"}, {"description", "d"}, {"bug_id", "12"}};
  EXPECT_EQ(fields, expected);
}

TEST(TrackerFormHelpers, RaiseCountWritesTheNextCountOrStopsAt9999) {
  struct Case {
    const char *what;
    std::string title;
    bool raised;
    std::optional<std::string> added;
  };
  // The number after " - " is raised by one and written back to the field with true returned, so 7
  // gives 8 and 9998 gives 9999. At 9999, or with a count too long to read, raiseCount returns
  // false and adds nothing. A title with no count or a non-numeric one is still written back
  // unchanged (references decoded) with true, and brackets are not required ("crash - 41" gives
  // 42).
  const Case cases[] = {
      {"first repeat", "[v1.0.0.0 - 1]: EClass (ABCD)", true, "[v1.0.0.0 - 2]: EClass (ABCD)"},
      {"seventh", "[v1.0.0.0 - 7]: EClass (ABCD)", true, "[v1.0.0.0 - 8]: EClass (ABCD)"},
      {"to the limit", "[v2.1 - 9998]: E (1)", true, "[v2.1 - 9999]: E (1)"},
      {"at the limit", "[v1.0.0.0 - 9999]: EClass (ABCD)", false, std::nullopt},
      {"past the limit, too long to read", "[v1 - 12345678901234567890]: E", false, std::nullopt},
      {"no closing bracket", "crash - 41", true, "crash - 42"},
      {"no count", "[v1.0.0.0]: EClass (ABCD)", true, "[v1.0.0.0]: EClass (ABCD)"},
      {"no number after the dash", "[v1 - x]: E", true, "[v1 - x]: E"},
      {"references decoded first", "[v1 - 3]: E&amp;F", true, "[v1 - 4]: E&F"},
  };
  for (const Case &c : cases) {
    const PageForm page("<input name=\"summary\" value=\"" + c.title + "\">");
    FormFields fields;
    FormFiller form(page, fields);
    EXPECT_EQ(form.raiseCount("summary"), c.raised) << c.what;
    // A std::nullopt in the row means no field was added at all.
    const FormFields expected = c.added ? FormFields{{"summary", *c.added}} : FormFields{};
    EXPECT_EQ(fields, expected) << c.what;
  }
  // A page with no such input still returns true and adds nothing, so false only signals a count
  // at or past its limit.
  FormFields fields;
  const PageForm withoutTitle("<p>no title here</p>");
  FormFiller form(withoutTitle, fields);
  EXPECT_TRUE(form.raiseCount("summary"));
  EXPECT_TRUE(fields.empty());
}

TEST(TrackerFormHelpers, PageChecksLookAtNameAndText) {
  const std::string body = R"(<form name="login"><select name="project_id"></select>)";
  struct Case {
    const char *what;
    std::string_view documentName;
    PageCheck check;
    bool matches;
  };
  // The check's three parts are, in order, the document name, text that must occur and text that
  // must not occur. The name is compared ignoring case, the body text with case. Empty parts ask
  // nothing, so {} matches even an empty name.
  const Case cases[] = {
      {"name and text", "login_select_proj_page.php", {"login_select_proj_page.php", "name=\"project_id\"", ""}, true},
      {"name in another case", "Login_Select_Proj_Page.PHP", {"login_select_proj_page.php", "", ""}, true},
      {"another page", "login_page.php", {"login_select_proj_page.php", "name=\"project_id\"", ""}, false},
      {"text missing", "login_select_proj_page.php", {"login_select_proj_page.php", "relogin", ""}, false},
      {"text that must not occur", "x", {"", "", "project_id"}, false},
      {"the text's case matters", "x", {"", "NAME=\"PROJECT_ID\"", ""}, false},
      {"nothing asked", "", {}, true},
  };
  for (const Case &c : cases) EXPECT_EQ(pageMatches(c.documentName, body, c.check), c.matches) << c.what;
}

TEST(TrackerFormHelpers, ValueAfterMarkerEndsAtTheFirstDelimiter) {
  // The markers occur in mixed case, with values ended by a quote, by "&amp;", by a blank, by a
  // literal backslash, or by the end of the text.
  const std::string body = R"(<a href="bug_update_page.php?bug_id=17">x</a> <a href='BUG_UPDATE_PAGE.PHP?BUG_ID=A9'>)"
                           R"( default.asp?pg=pgEditBug&amp;ixBug=305&amp;x ixBug=12\n ixBug=)";
  struct Case {
    std::string_view marker;
    int n;
    std::string expected;
  };
  // The marker is found ignoring case and n counts occurrences from 1. The value runs to the first
  // delimiter and comes back lowercased ("A9" gives "a9"). The third "ixBug=" sits at the very
  // end, so its value is "". A missing occurrence, an absent marker or an empty marker all give
  // "".
  const Case cases[] = {
      {"bug_update_page.php?bug_id=", 1, "17"},
      {"bug_update_page.php?bug_id=", 2, "a9"},
      {"bug_update_page.php?bug_id=", 3, ""},
      {"ixBug=", 1, "305"},
      {"ixbug=", 2, "12"},
      {"ixBug=", 3, ""},
      {"show_bug.cgi?id=", 1, ""},
      {"", 1, ""},
  };
  for (const Case &c : cases) EXPECT_EQ(valueAfterMarker(body, c.marker, c.n), c.expected) << c.marker << c.n;
  EXPECT_TRUE(containsNoCase(body, "default.asp?pg=pgeditbug"));
  EXPECT_FALSE(containsNoCase(body, "show_bug.cgi?id="));
}

// Hostile pages: read to the end without recursion, and in bounded time.
TEST(TrackerFormHelpers, HostilePagesAreReadWithoutHarm) {
  // Past libxml2's bound on depth the rest of the page is dropped; what came
  // before is read.
  std::string nested = "<input name=\"before\" value=\"1\">";
  // Each pass opens two elements, so the nesting reaches 400000 levels, far past the parser's
  // depth bound.
  for (int i = 0; i < 200000; ++i) nested += "<div><span>";
  nested += "<input name=\"deep\" value=\"2\">";
  const PageForm deep(nested);
  EXPECT_EQ(deep.inputValue("before"), "1");
  EXPECT_EQ(deep.inputValue("deep"), std::nullopt);

  std::string flood = "<textarea name=\"t\">";
  // 300000 copies of four references. The first 13 bytes of the result are "&", "A", "é" as two
  // UTF-8 bytes, "&bogus;" kept as written, then the next "&A".
  for (int i = 0; i < 300000; ++i) flood += "&amp;&#65;&eacute;&bogus;";
  flood += "</textarea>";
  const std::optional<std::string> area = PageForm(flood).textArea("t");
  ASSERT_TRUE(area);
  EXPECT_EQ(area->substr(0, 13), "&A\xC3\xA9&bogus;&A");

  // The explicit length 64 keeps the embedded NUL and ends the buffer inside "<option selected
  // va". The input's value therefore stops at the NUL ("x"), and the unfinished select yields
  // nothing.
  const std::string binary("<input name=\"a\" value=\"x\0y\">\xFF\xFE<select name=s><option selected value=", 64);
  const PageForm damaged(binary);
  EXPECT_EQ(damaged.inputValue("a"), "x");
  EXPECT_EQ(damaged.selectedOption("s"), std::nullopt);
}

}  // namespace
