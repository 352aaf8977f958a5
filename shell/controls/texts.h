#pragma once
// The window's side of the catalogue: a translated text (messages.h) as a QString.
#include "engine/messages.h"

#include <QString>

#include <initializer_list>
#include <string>
#include <vector>

namespace marbelin {

inline QString trText(const char* english) {
    return QString::fromUtf8(messages::tr(english));
}

// pattern translated, with %1, %2, ... replaced by the arguments in one pass.
inline QString trFormat(const char* pattern, std::initializer_list<QString> args) {
    std::vector<std::string> values;
    for (const QString& arg : args)
        values.push_back(arg.toStdString());
    return QString::fromStdString(messages::format(messages::tr(pattern), values));
}

} // namespace marbelin
