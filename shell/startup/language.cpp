#include "startup/language.h"

#include "controls/qt_dialog_texts.h"
#include "engine/messages.h"
#include "window/fonts.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace marbelin {

namespace {

QTranslator* qtCatalogue = nullptr;
QtDialogTextsTranslator* gapFiller = nullptr;

} // namespace

bool loadQtCatalogue() {
    if (qtCatalogue) {
        QCoreApplication::removeTranslator(qtCatalogue);
        delete qtCatalogue;
        qtCatalogue = nullptr;
    }
    const QString language = QString::fromStdString(messages::currentLanguage());
    const QLocale locale = language.isEmpty() ? QLocale::c() : QLocale(language);
    QLocale::setDefault(locale);
    // Windows made afterwards are laid out as the language is written: Arabic, Hebrew and
    // Persian from the right. Set from the language itself, so that a catalogue needs no
    // entry of its own for it, and whether or not Qt has a catalogue for the language.
    QGuiApplication::setLayoutDirection(locale.textDirection());
    installFontSubstitutes(messages::currentLanguage());
    if (language.isEmpty())
        return false;
    // Qt asks the translator installed last first: ours goes in before Qt's, so that it speaks
    // only for what Qt's catalogue lacks, and stays in place for every language that follows.
    if (!gapFiller) {
        gapFiller = new QtDialogTextsTranslator(QCoreApplication::instance());
        QCoreApplication::installTranslator(gapFiller);
    }
    auto* translator = new QTranslator(QCoreApplication::instance());
    // qtbase_pt_BR, else qtbase_pt: the catalogue's language may be more precise than Qt's.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load("qtbase_" + language, folder, "_")) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    qtCatalogue = translator;
    return true;
}

void useUserLanguage() {
    // QApplication has run setlocale(LC_ALL, ""); this also keeps the language of a messages
    // locale that is not installed.
    messages::setLocaleFromEnvironment();
    messages::useCatalogues(messages::installedLocaleDir());
    loadQtCatalogue();
}

void useLanguage(const std::string& language) {
    messages::useCatalogues(messages::installedLocaleDir());
    messages::useLanguage(language);
    loadQtCatalogue();
}

} // namespace marbelin
