/*
 * Scans a text once from left to right and cuts it into plain, quoted and comment pieces given by
 * index ranges, then recovers the inner text of a quoted piece. At each character splitQuoted
 * tries every opening the rules allow. It finds the end with closingQuote, a comment's end or a
 * repeat of the dollar tag, and it emits any pending plain run before the piece it found. unquoted
 * strips the outer quotes and reads each doubled quote as one.
 */
#include "core/quoted_text.h"

namespace core {

namespace {

// A dollar-quote opening at `i` ("$$" or "$tag$"); its length, 0 when none.
qsizetype dollarTagAt(QStringView text, qsizetype i)
{
    if (text[i] != u'$')
        return 0;
    if (i > 0 && (text[i - 1].isLetterOrNumber() || text[i - 1] == u'_' || text[i - 1] == u'$'))
        return 0;  // part of a word (a name with $ in it)
    // A tag is empty or starts with a letter or underscore, then takes letters, digits or
    // underscores: "$tag$" gives 5, "$$" gives 2, "$1$" gives 0.
    qsizetype j = i + 1;
    if (j < text.size() && (text[j].isLetter() || text[j] == u'_')) {
        while (j < text.size() && (text[j].isLetterOrNumber() || text[j] == u'_'))
            ++j;
    }
    if (j < text.size() && text[j] == u'$')
        return j - i + 1;
    return 0;
}

qsizetype closingQuote(QStringView text, QChar quote, qsizetype from)
{
    // Returns one past the closing quote, or the text size when none closes. For 'it''s' scanned
    // from index 1, the pair at 3 and 4 is skipped and the result is 7.
    for (qsizetype j = from; j < text.size(); ++j) {
        if (text[j] != quote)
            continue;
        if (j + 1 < text.size() && text[j + 1] == quote) {
            ++j;  // a doubled quote stands for itself
            continue;
        }
        return j + 1;
    }
    return text.size();
}

}  // namespace

QList<TextPiece> splitQuoted(QStringView text, QuoteRules rules)
{
    QList<TextPiece> out;
    const bool sql = rules == QuoteRules::Sql;
    const qsizetype n = text.size();
    qsizetype plainStart = 0;
    auto flushPlain = [&](qsizetype upTo) {
        if (upTo > plainStart)
            out.append({TextPiece::Kind::Plain, plainStart, upTo, {}});
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = text[i];
        // end stays -1 when no piece opens here, and the character then joins the current plain
        // run.
        qsizetype end = -1;
        TextPiece::Kind kind = TextPiece::Kind::Quoted;
        QChar quote = c;
        if (c == u'\'' || c == u'"') {
            end = closingQuote(text, c, i + 1);
        } else if (sql && c == u'-' && i + 1 < n && text[i + 1] == u'-') {
            end = text.indexOf(u'\n', i);
            end = end < 0 ? n : end;
            kind = TextPiece::Kind::Comment;
            quote = QChar();
        } else if (sql && c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            end = text.indexOf(QStringView(u"*/"), i + 2);
            end = end < 0 ? n : end + 2;
            kind = TextPiece::Kind::Comment;
            quote = QChar();
        } else if (sql && c == u'$') {
            if (const qsizetype tag = dollarTagAt(text, i)) {
                const QStringView t = text.mid(i, tag);
                // Only the same tag closes the body; an unclosed body runs to the end of the text.
                end = text.indexOf(t, i + tag);
                end = end < 0 ? n : end + tag;
            }
        }
        if (end < 0) {
            ++i;
            continue;
        }
        flushPlain(i);
        out.append({kind, i, end, quote});
        i = end;
        plainStart = end;
    }
    flushPlain(n);
    return out;
}

QString unquoted(QStringView text, const TextPiece& piece)
{
    if (piece.kind != TextPiece::Kind::Quoted || piece.size() < 1)
        return text.mid(piece.begin, piece.size()).toString();
    const QChar q = piece.quote;
    QStringView inner = text.mid(piece.begin + 1, piece.size() - 1);
    if (inner.endsWith(q))
        inner.chop(1);
    QString out;
    out.reserve(inner.size());
    for (qsizetype i = 0; i < inner.size(); ++i) {
        out += inner[i];
        if (inner[i] == q && i + 1 < inner.size() && inner[i + 1] == q)
            ++i;
    }
    return out;
}

}  // namespace core
