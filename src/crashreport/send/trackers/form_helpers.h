#pragma once

// What a tracker dialogue reads from the last page: its form elements
// (through libxml2's HTML parser), the checks of its text, the values after
// a marker, and the fields of the next request copied from them.
//
// Pages are read as UTF-8 when their bytes are valid UTF-8 (what Mantis,
// Bugzilla and FogBugz serve), else as Latin-1. A value copied from a page is
// given back in the page's own encoding, so an unchanged field is posted
// back byte for byte as it came, and a character reference becomes the
// page's encoding of its character (one byte on a Latin-1 page).

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace crashnote::send::trackers {

using FormField = std::pair<std::string, std::string>;
using FormFields = std::vector<FormField>;

// What a step asks of the last page; an empty text is not checked.
struct PageCheck {
  std::string documentName;
  std::string mustContain;
  std::string mustNotContain;
};

// The last page as the checks see it: its document name (the file name of
// its path) and its text with every character below 32 made a blank.
bool pageMatches(std::string_view documentName, std::string_view body, const PageCheck &check);

// The text after the n-th (from 1) occurrence of the marker in the
// lower-cased body, up to a blank, quote, "&", "<", ">" or backslash; empty
// when there is no such occurrence. The marker is lower-cased as well.
std::string valueAfterMarker(std::string_view body, std::string_view marker, int n = 1);

// True when the lower-cased body holds the lower-cased text.
bool containsNoCase(std::string_view body, std::string_view text);

// The form elements of one page, parsed once. Names compare without regard
// to case.
class PageForm {
 public:
  // The page's bytes as they came (form values keep their line breaks).
  explicit PageForm(std::string_view page);

  // The value of the first input of that name whose value is not empty.
  std::optional<std::string> inputValue(std::string_view name) const;
  // The value of the first input of that name, empty or not.
  std::optional<std::string> firstInputValue(std::string_view name) const;
  // The trimmed content of the text area of that name.
  std::optional<std::string> textArea(std::string_view name) const;
  // The value of the first option marked selected in the select of that
  // name, empty when none is marked; absent without such a select.
  std::optional<std::string> selectedOption(std::string_view name) const;
  // The value of the option of that select whose shown text is the wanted
  // one, empty when none is; absent without such a select.
  std::optional<std::string> optionShowing(std::string_view name, std::string_view wanted) const;

 private:
  struct Option {
    std::string value;
    std::string shownText;  // UTF-8, untrimmed
    bool selected = false;
  };
  struct Select {
    std::string name;
    std::vector<Option> options;
  };
  struct Named {
    std::string name;
    std::string value;
  };
  friend class PageFormReader;

  std::string inPageEncoding(const std::string &utf8) const;

  bool latin1_ = false;
  std::vector<Named> inputs_;
  std::vector<Named> textAreas_;
  std::vector<Select> selects_;
};

// The fields of the next request, filled from the last page.
class FormFiller {
 public:
  FormFiller(const PageForm &page, FormFields &fields) : page_(page), fields_(fields) {}
  // The filler keeps the page: never a temporary one.
  FormFiller(PageForm &&, FormFields &) = delete;

  // Each input found with a value is added.
  void copyInputs(std::initializer_list<std::string_view> names);
  // Each text area found is added, trimmed.
  void copyTextAreas(std::initializer_list<std::string_view> names);
  // Each select found is added with its selected value.
  void copySelections(std::initializer_list<std::string_view> names);
  // Added when the select exists, with the value of the wanted option.
  void chooseOption(std::string_view name, std::string_view wanted);
  void set(std::string_view name, std::string_view value);
  // Raises the repeat count of the title in that input ("[v1.0 - 7]: ..."
  // becomes "[v1.0 - 8]: ..."). False, adding nothing, when the count is
  // already 9999 or more; a title without a count is added unchanged, and
  // nothing is added when the page has no such input.
  bool raiseCount(std::string_view name);

 private:
  const PageForm &page_;
  FormFields &fields_;
};

}  // namespace crashnote::send::trackers
