#pragma once
// The colour schemes the window is tested under, as qt6ct colour scheme files in
// tests/support/schemes/, and the palette such a file gives a Qt program: the same colours, in
// the order of QPalette's colour roles, for the active, inactive and disabled groups.
#include <QPalette>
#include <QSettings>
#include <QString>
#include <QStringList>

namespace marbelin::test {

// The high-contrast schemes, by file name without ".conf"; the default scheme is no file.
inline const QStringList kHighContrastSchemes = {"black-cyan", "black-yellow", "white-purple"};

inline QString schemePath(const QString& name) {
    return QStringLiteral(MARBELIN_SCHEME_DIR "/") + name + QStringLiteral(".conf");
}

// The palette a scheme file describes on top of base; base itself if the file cannot be read.
inline QPalette schemePalette(const QString& name, QPalette base = QPalette()) {
    QSettings settings(schemePath(name), QSettings::IniFormat);
    const struct {
        const char* key;
        QPalette::ColorGroup group;
    } groups[] = {{"ColorScheme/active_colors", QPalette::Active},
                  {"ColorScheme/inactive_colors", QPalette::Inactive},
                  {"ColorScheme/disabled_colors", QPalette::Disabled}};
    for (const auto& g : groups) {
        const QStringList colours = settings.value(g.key).toStringList();
        for (int role = 0; role < colours.size() && role < QPalette::NColorRoles; ++role)
            base.setColor(g.group, static_cast<QPalette::ColorRole>(role),
                          QColor(colours[role].trimmed()));
    }
    return base;
}

} // namespace marbelin::test
