#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace core {

// A run of a text: plain text, a quoted run or a comment.
struct TextPiece {
    enum class Kind { Plain, Quoted, Comment };
    Kind kind = Kind::Plain;
    qsizetype begin = 0;
    qsizetype end = 0;  // one past the last character
    QChar quote;        // for Quoted: ' or " (or $ for a dollar-quoted body)

    qsizetype size() const { return end - begin; }
    bool plain() const { return kind == Kind::Plain; }
};

// What counts as quoted or commented besides '...' and "...".
enum class QuoteRules {
    Format,  // display formats: '...' and "..." only
    Sql,     // SQL: also -- and /* */ comments and PostgreSQL $tag$ ... $tag$ bodies
};

// Cuts `text` into plain runs and quoted runs (quotes included; a doubled
// quote stands for itself inside its run; an unclosed quote runs to the end),
// and for SQL also comments. Every character belongs to exactly one piece, in
// order. The one scanner of quoted text: statements, scripts and display
// formats all read their text through it.
QList<TextPiece> splitQuoted(QStringView text, QuoteRules rules);

// The text inside a quoted piece, a doubled quote read as one.
QString unquoted(QStringView text, const TextPiece& piece);

}  // namespace core
