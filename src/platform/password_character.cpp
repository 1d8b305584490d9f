/*
 * Makes a line edit hide its text behind a chosen character. Qt takes the mask character from a
 * style hint, so the box gets a proxy style that answers that one hint itself and passes every
 * other hint on to the application style.
 */
#include "src/platform/password_character.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace {

class PasswordCharacterStyle : public QProxyStyle {
 public:
  explicit PasswordCharacterStyle(char16_t character) : character_(character) {}
  int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                QStyleHintReturn *returnData) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return character_;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }

 private:
  char16_t character_;
};

}  // namespace

void setPasswordCharacter(QLineEdit *box, char16_t character) {
  auto *style = new PasswordCharacterStyle(character);
  // With the box as its parent, the style is deleted together with the box.
  style->setParent(box);
  box->setStyle(style);
  box->setEchoMode(QLineEdit::Password);
}
