#include "controls/qt_dialog_texts.h"

#include "engine/messages.h"

#include <cstring>

namespace marbelin {

namespace {

// What the open dialog's Type column says where Qt's file type names are wanting: of the
// program's languages, Qt 6.4 has them in German alone. The column names a regular file by its
// MIME type's comment, which shared-mime-info translates.
constexpr QtDialogText kTexts[] = {
    // TRANSLATORS: the open dialog's Type column for a folder, as the desktop's file manager
    // names it.
    {"QAbstractFileIconProvider", "Folder", "All other platforms", NC_("file type", "Folder")},
    // TRANSLATORS: the open dialog's Type column for the root folder "/".
    {"QAbstractFileIconProvider", "Drive", "", NC_("file type", "Drive")},
    // TRANSLATORS: the open dialog's Type column for a symbolic link whose target is gone.
    {"QAbstractFileIconProvider", "Shortcut", "All other platforms", NC_("file type", "Shortcut")},
    // TRANSLATORS: the open dialog's Type column for what is neither file nor folder (a named
    // pipe, a socket).
    {"QAbstractFileIconProvider", "Unknown", "", NC_("file type", "Unknown")},
};

bool same(const char* a, const char* b) {
    return std::strcmp(a ? a : "", b ? b : "") == 0;
}

} // namespace

std::span<const QtDialogText> qtDialogTexts() {
    return kTexts;
}

QString QtDialogTextsTranslator::translate(const char* context, const char* sourceText,
                                           const char* disambiguation, int /*n*/) const {
    for (const QtDialogText& text : kTexts) {
        if (!same(context, text.qtContext) || !same(sourceText, text.source))
            continue;
        // Qt looks a text up with its note, then without: either way finds it here.
        if (!same(disambiguation, text.disambiguation) && !same(disambiguation, ""))
            continue;
        const char* translated = messages::tr(text.message);
        // Untranslated, tr() gives the English without its context: leave it to Qt.
        if (same(translated, text.source))
            return {};
        return QString::fromUtf8(translated);
    }
    return {};
}

} // namespace marbelin
