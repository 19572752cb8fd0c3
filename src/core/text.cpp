#include "core/text.h"

#include <QLocale>
#include <cmath>

namespace core {

QString turkishLower(const QString& text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        if (c == QChar(u'I'))
            s += QChar(u'ı');
        else if (c == QChar(u'İ'))
            s += QChar(u'i');
        else
            s += c.toLower();
    }
    return s;
}

std::optional<double> parseNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double roundedWhenSmall(double value)
{
    if (value <= 999.0)
        return std::round(value * 100.0) / 100.0;
    return value;
}

}  // namespace core
