/*
 * Reads tracker pages into what their forms would send, and checks pages for expected text.
 * PageForm parses a page with libxml2's lenient HTML parser into flat lists of named inputs, text
 * areas and selects, with every form of the page merged together. It answers lookups by name
 * ignoring ASCII case, and turns values back into Latin-1 when the page was not valid UTF-8.
 * FormFiller collects the fields of the next request in the order they are set, either copied from
 * that PageForm or given outright. The free functions match a page against a PageCheck and read
 * values that follow a marker.
 */
#include "src/crashreport/send/trackers/form_helpers.h"

#include "src/crashreport/send/trackers/ascii_text.h"

#include <algorithm>
#include <charconv>
#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <memory>
#include <mutex>
#include <QString>
#include <QStringDecoder>

namespace crashnote::send::trackers {

namespace {

// A hostile page of more is read only up to here: the forms of a tracker's
// pages sit well within it.
constexpr std::size_t kLargestParsedPage = 8u << 20;
// raiseCount never raises a title count to this value or past it.
constexpr long kHighestCount = 9999;

// Case is folded for ASCII only; all other bytes must match exactly.
bool sameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

// A non-breaking space (UTF-8) shows as a blank.
std::string withPlainBlanks(std::string text) {
  // Each two-byte sequence becomes one space and the search resumes at that space, so two in a row
  // give two spaces.
  for (std::size_t at = text.find("\xC2\xA0"); at != std::string::npos; at = text.find("\xC2\xA0", at))
    text.replace(at, 2, " ");
  return text;
}

// The shown text as a choice compares it: trimmed, and with every run from
// "&" to the next blank removed.
std::string comparableOptionText(std::string_view shown) {
  std::string text = withPlainBlanks(std::string(shown));
  // For example, "Web &raquo;" loses "&raquo;" and trims to "Web". A "&" with no blank after it
  // cuts to the end of the text. The search resumes at the cut.
  for (std::size_t at = text.find('&'); at != std::string::npos; at = text.find('&', at)) {
    const std::size_t end = text.find(' ', at);
    text.erase(at, end == std::string::npos ? std::string::npos : end - at);
  }
  return trimmedAscii(text);
}

bool isValidUtf8(std::string_view bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
  [[maybe_unused]] const QString text = decoder(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
  return !decoder.hasError();
}

struct DocumentFree {
  void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};
using Document = std::unique_ptr<xmlDoc, DocumentFree>;

// The next node in document order below `top`, without recursion: hostile
// pages nest deeply.
xmlNode *nextNode(xmlNode *node, const xmlNode *top) {
  // Goes to the children first, then to the next sibling of the node or of its nearest ancestor
  // below top; climbing back to top ends the walk.
  if (node->children) return node->children;
  for (; node && node != top; node = node->parent)
    if (node->next) return node->next;
  return nullptr;
}

bool isElement(const xmlNode *node, const char *name) {
  // Element names match ignoring case.
  return node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, BAD_CAST name) == 0;
}

std::optional<std::string> attribute(xmlNode *node, const char *name) {
  xmlChar *value = xmlGetProp(node, BAD_CAST name);
  // A missing attribute gives nullopt, unlike a present empty one, which gives "".
  if (!value) return std::nullopt;
  std::string result(reinterpret_cast<const char *>(value));
  xmlFree(value);
  return result;
}

// The text below an element, in document order.
std::string textBelow(xmlNode *element) {
  std::string text;
  // Text and CDATA nodes are joined without separators, so "<b>a</b>b" gives "ab".
  for (xmlNode *node = element->children; node; node = nextNode(node, element))
    if ((node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) && node->content)
      text += reinterpret_cast<const char *>(node->content);
  return text;
}

void initialiseLibxml() {
  static std::once_flag once;
  // xmlInitParser runs once per process, even when several threads build pages.
  std::call_once(once, [] { xmlInitParser(); });
}

}  // namespace

bool pageMatches(std::string_view documentName, std::string_view body, const PageCheck &check) {
  // Each empty part of the check is skipped. The document name compares ignoring ASCII case, and
  // the texts compare exactly. For example, {"buglist.cgi", "href=\"query.cgi?", ""} needs that
  // name and that text, and forbids nothing.
  if (!check.documentName.empty() && !sameNoCase(documentName, check.documentName)) return false;
  if (!check.mustContain.empty() && body.find(check.mustContain) == std::string_view::npos) return false;
  return check.mustNotContain.empty() || body.find(check.mustNotContain) == std::string_view::npos;
}

bool containsNoCase(std::string_view body, std::string_view text) {
  // Both texts are lowered copies, so the whole body is copied on each call.
  return loweredAscii(body).find(loweredAscii(text)) != std::string::npos;
}

// Finds the n-th occurrence of marker, counting from 1 and ignoring case, with each search
// starting after the last match. It returns what follows, up to a blank, quote, &, <, > or
// backslash: "a.asp?ixBug=42&x" with ixBug= and 1 gives "42". The value comes back lower-cased. It
// is empty when the marker is empty, when n is below 1, or when the marker occurs fewer than n
// times.
std::string valueAfterMarker(std::string_view body, std::string_view marker, int n) {
  if (marker.empty() || n < 1) return {};
  const std::string text = loweredAscii(body);
  const std::string wanted = loweredAscii(marker);
  std::size_t at = std::string::npos;
  for (std::size_t from = 0; n > 0; --n, from = at + wanted.size()) {
    at = text.find(wanted, from);
    if (at == std::string::npos) return {};
  }
  const std::size_t start = at + wanted.size();
  const std::size_t end = text.find_first_of(" \"&'<>\\", start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Reads the form elements out of a parsed page.
class PageFormReader {
 public:
  static void read(PageForm &form, xmlDoc *doc) {
    xmlNode *top = reinterpret_cast<xmlNode *>(doc);
    for (xmlNode *node = doc->children; node; node = nextNode(node, top)) {
      if (node->type != XML_ELEMENT_NODE) continue;
      const std::optional<std::string> name = attribute(node, "name");
      if (isElement(node, "input")) {
        // Inputs without a name are skipped; a missing value gives "".
        if (name) form.inputs_.push_back({*name, attribute(node, "value").value_or(std::string())});
      } else if (isElement(node, "textarea")) {
        if (name) form.textAreas_.push_back({*name, trimmedAscii(textBelow(node))});
      } else if (isElement(node, "select")) {
        if (name) form.selects_.push_back({*name, options(node)});
        // Its options belong to it alone.
        node = lastBelow(node);
      }
    }
  }

 private:
  static std::vector<PageForm::Option> options(xmlNode *select) {
    std::vector<PageForm::Option> result;
    for (xmlNode *node = select->children; node; node = nextNode(node, select)) {
      if (!isElement(node, "option")) continue;
      PageForm::Option option;
      option.shownText = textBelow(node);
      // An option without a value sends its text, as a browser does.
      option.value = attribute(node, "value").value_or(trimmedAscii(withPlainBlanks(option.shownText)));
      // An option is selected by the attribute's presence, whatever its value, and several may be.
      option.selected = xmlHasProp(node, BAD_CAST "selected") != nullptr;
      result.push_back(std::move(option));
    }
    return result;
  }

  // The last node below `element` in document order (the element itself
  // when it has none), so that the walk goes on after it.
  static xmlNode *lastBelow(xmlNode *element) {
    xmlNode *node = element;
    while (node->last) node = node->last;
    return node;
  }
};

PageForm::PageForm(std::string_view page) {
  initialiseLibxml();
  page = page.substr(0, std::min(page.size(), kLargestParsedPage));
  // A page that is not valid UTF-8 is taken as ISO-8859-1. HTML_PARSE_IGNORE_ENC makes the parser
  // ignore the page's own charset declaration in favour of this choice, and HTML_PARSE_NONET stops
  // it from fetching anything.
  latin1_ = !isValidUtf8(page);
  const int options =
      HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | HTML_PARSE_IGNORE_ENC;
  const Document doc(htmlReadMemory(page.data(), int(page.size()), nullptr, latin1_ ? "ISO-8859-1" : "UTF-8", options));
  // A page the parser rejects leaves every list empty, so every lookup gives nullopt.
  if (doc) PageFormReader::read(*this, doc.get());
}

std::string PageForm::inPageEncoding(const std::string &utf8) const {
  // libxml2 hands back UTF-8. For a Latin-1 page the value is turned back into Latin-1, so it is
  // sent in the page's own encoding.
  return latin1_ ? QString::fromUtf8(utf8).toLatin1().toStdString() : utf8;
}

// Returns the first input of that name with a non-empty value: inputs id="" and id="17" give "17",
// whereas firstInputValue gives "".
std::optional<std::string> PageForm::inputValue(std::string_view name) const {
  for (const Named &input : inputs_)
    if (sameNoCase(input.name, name) && !input.value.empty()) return inPageEncoding(input.value);
  return std::nullopt;
}

std::optional<std::string> PageForm::firstInputValue(std::string_view name) const {
  for (const Named &input : inputs_)
    if (sameNoCase(input.name, name)) return inPageEncoding(input.value);
  return std::nullopt;
}

std::optional<std::string> PageForm::textArea(std::string_view name) const {
  for (const Named &area : textAreas_)
    if (sameNoCase(area.name, name)) return inPageEncoding(area.value);
  return std::nullopt;
}

// Only the first select of that name counts. It gives the value of its first selected option, ""
// when none is selected, and nullopt only when there is no such select.
std::optional<std::string> PageForm::selectedOption(std::string_view name) const {
  for (const Select &select : selects_) {
    if (!sameNoCase(select.name, name)) continue;
    for (const Option &option : select.options)
      if (option.selected) return inPageEncoding(option.value);
    return std::string();
  }
  return std::nullopt;
}

// The same first-select rule applies. It gives "" when the select exists but no option shows
// wanted, and chooseOption then sends the field empty.
std::optional<std::string> PageForm::optionShowing(std::string_view name, std::string_view wanted) const {
  for (const Select &select : selects_) {
    if (!sameNoCase(select.name, name)) continue;
    // A text that shows exactly as wanted comes first: cutting the "&" runs
    // would make a wanted "R&D Lab" find nothing, or another option.
    for (const Option &option : select.options)
      if (trimmedAscii(withPlainBlanks(option.shownText)) == wanted) return inPageEncoding(option.value);
    for (const Option &option : select.options)
      if (comparableOptionText(option.shownText) == wanted) return inPageEncoding(option.value);
    return std::string();
  }
  return std::nullopt;
}

void FormFiller::copyInputs(std::initializer_list<std::string_view> names) {
  // Inputs with an empty value are not copied, because inputValue skips them.
  for (std::string_view name : names)
    if (auto value = page_.inputValue(name)) set(name, *value);
}

void FormFiller::copyTextAreas(std::initializer_list<std::string_view> names) {
  for (std::string_view name : names)
    if (auto value = page_.textArea(name)) set(name, *value);
}

void FormFiller::copySelections(std::initializer_list<std::string_view> names) {
  // A select with nothing selected is still sent, with an empty value.
  for (std::string_view name : names)
    if (auto value = page_.selectedOption(name)) set(name, *value);
}

void FormFiller::chooseOption(std::string_view name, std::string_view wanted) {
  if (auto value = page_.optionShowing(name, wanted)) set(name, *value);
}

void FormFiller::set(std::string_view name, std::string_view value) {
  // Appends even when the name is already set, so every repeated name is sent, in order.
  fields_.emplace_back(std::string(name), std::string(value));
}

// Raises the count after " - " in a title input by one and sets the field: "Crash [x - 3]" becomes
// "Crash [x - 4]". The number ends at "]" or at the end of the title, and blanks around it are
// dropped. A title without " - ", or with no plain number there, is sent unchanged, and a missing
// title input sets nothing; each of these returns true. False means the count is 9999 or more, and
// then nothing is set.
bool FormFiller::raiseCount(std::string_view name) {
  const std::optional<std::string> title = page_.firstInputValue(name);
  if (!title) return true;
  const std::size_t dash = title->find(" - ");
  if (dash == std::string::npos) {
    set(name, *title);
    return true;
  }
  std::size_t start = dash + 3;
  std::size_t end = std::min(title->find(']', start), title->size());
  while (start < end && (*title)[start] == ' ') ++start;
  while (end > start && (*title)[end - 1] == ' ') --end;
  const std::string_view digits = std::string_view(*title).substr(start, end - start);
  const bool isNumber =
      !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!isNumber) {
    set(name, *title);
    return true;
  }
  long count = kHighestCount;
  // A number too long to read is past the highest count too.
  if (digits.size() < 6) std::from_chars(digits.data(), digits.data() + digits.size(), count);
  if (count >= kHighestCount) return false;
  set(name, title->substr(0, start) + std::to_string(count + 1) + title->substr(end));
  return true;
}

}  // namespace crashnote::send::trackers
