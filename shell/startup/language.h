#pragma once
// The window's language: gettext's catalogue for the program's own texts (engine/messages.h),
// and Qt's own catalogue, qtbase_<lang>.qm, for the texts of Qt's dialogs (the open dialog's
// "Look in:", "Open", "Cancel"; the error box's OK), both for the same language, and the texts
// Qt's catalogue lacks from the program's own (controls/qt_dialog_texts.h), and the window's
// face for Han characters in that language (window/fonts.h). Owns the two Qt translators it
// installs.
#include <string>

class QCoreApplication;

namespace marbelin {

// The user's language, as the environment chooses it (LANGUAGE, LC_ALL, LC_MESSAGES, LANG),
// English under C and POSIX and wherever no catalogue matches. For the program itself; the
// scenario driver and the tests stay English unless they choose a language.
void useUserLanguage();

// The language given ("de", "pt_BR"; "" for English), whatever the environment says. Windows
// made afterwards show it.
void useLanguage(const std::string& language);

// Loads Qt's catalogue for the language the program's texts are in (none for English), and
// sets the layout direction of the windows made afterwards to the language's: right to left
// for a language written so. Returns whether Qt's catalogue was found.
bool loadQtCatalogue();

} // namespace marbelin
