#pragma once
// The texts of Qt's own dialogs (the open dialog, the message boxes) that Qt's catalogues lack
// in some of the program's languages, translated by the program's catalogue instead: a Qt
// translator that answers for those texts alone, and only where the catalogue has them.
#include <QTranslator>

#include <span>

namespace marbelin {

// One text as Qt asks for it (its class, its English, the note that tells its meanings apart)
// and the message that translates it in the program's catalogue (with a context of its own).
struct QtDialogText {
    const char* qtContext;
    const char* source;
    const char* disambiguation; // "" for none
    const char* message;
};

// Every text of the table, for the tests.
std::span<const QtDialogText> qtDialogTexts();

// Answers Qt's requests for the texts of the table in the language the program's texts are in;
// for every other text, and in English, it has nothing, so Qt's own catalogue or the English
// source speaks.
class QtDialogTextsTranslator : public QTranslator {
  public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }
};

} // namespace marbelin
