#pragma once

#include <QString>
#include <QStringList>

namespace db {

// Cuts a script into statements at ";" outside quotes, comments,
// dollar-quoted bodies ($$ ... $$) and trigger bodies (BEGIN ... END, with
// CASE ... END nesting inside), and at lines that hold only "GO". Each
// statement keeps its text as written (trimmed, without the ";"); pieces that
// hold only comments are dropped. The schema installer and the free SQL page
// both read scripts through it.
QStringList splitSqlScript(const QString& text);

// The first `count` words of a statement, upper case, comments skipped.
QStringList leadingWords(const QString& statement, int count);

}  // namespace db
