// A report template, as any text: the parser keeps what it can read and
// reports the rest as diagnostics, never failing.
#include "reports/template_parser.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const reports::ReportTemplate t = reports::parseTemplate(text, QStringLiteral("fuzz"));
    for (const auto& d : t.diagnostics)
        if (d.line < 0)
            __builtin_trap();
    // The text-with-expressions reader on its own, as the designer uses it.
    QList<reports::Diagnostic> diagnostics;
    reports::parseTextTemplate(text, 1, &diagnostics);
    return 0;
}
